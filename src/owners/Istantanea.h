#pragma once

#include "platform/AppError.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Connection;

// The rows a record edit may touch, as the database held them before the edit, so that a
// cancel gives every one of them back: the rows taken by key, with their exact stored
// values (Null stays Null), and the rows the edit added, which the cancel withdraws.
class Istantanea
{
public:
    explicit Istantanea(const QString &tabella = QStringLiteral("ANAGRAFICA"));

    // Takes the stored values of the row with this key, unless it is already taken or was
    // added by the edit. A key no row holds takes nothing. False (and *error) when the
    // row cannot be read.
    bool prendi(Connection &db, qlonglong chiave, AppError *error = nullptr);
    // A row the edit added and stored: the restore deletes it.
    void aggiungiNuovo(qlonglong chiave);

    bool contiene(qlonglong chiave) const;
    bool isEmpty() const { return m_righe.isEmpty() && m_nuove.isEmpty(); }
    void svuota();

    // In one transaction, by key: deletes the added rows and writes every taken row back
    // with the values it had, each in one bound statement. A failure changes nothing.
    bool ripristina(Connection &db, AppError *error = nullptr) const;

    // The keys taken, and the values taken for a key (empty when none).
    QVector<qlonglong> chiaviPrese() const;
    QVariantList valori(qlonglong chiave) const;
    QStringList campi() const { return m_campi; }

private:
    QString m_tabella;
    QString m_chiave;
    QStringList m_campi;                          // as the database names them
    QVector<QPair<qlonglong, QVariantList>> m_righe;
    QVector<qlonglong> m_nuove;
};
