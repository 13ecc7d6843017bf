#pragma once

#include "platform/AppError.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class Connection;

// The rows a record edit may touch, as the database held them before the edit, and what the
// edit itself wrote into them, so that a cancel gives back only that: the fields the edit
// wrote take back their stored values (Null stays Null), the rows the edit added are
// withdrawn, and whatever another workstation stored meanwhile, in other fields or other
// rows, stays as the file holds it.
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
    // The edit has just written these fields (the file's names) of the taken row with this
    // key; what they hold now is read at once, so that a field written back to its taken
    // value needs no restore. A row not taken, or added, is left to the rest. False (and
    // *error) when the fields cannot be read: they are then restored whatever they hold.
    bool scritto(Connection &db, qlonglong chiave, const QStringList &campi, AppError *error = nullptr);

    bool contiene(qlonglong chiave) const;
    bool isEmpty() const { return m_righe.isEmpty() && m_nuove.isEmpty(); }
    void svuota();

    // In one transaction, by key: deletes the added rows and gives each field the edit wrote
    // the value it was taken with, where the edit left it otherwise, each row in one bound
    // statement. Nothing to give back writes nothing; a failure changes nothing.
    bool ripristina(Connection &db, AppError *error = nullptr) const;

    // The keys taken, and the values taken for a key (empty when none).
    QVector<qlonglong> chiaviPrese() const;
    QVariantList valori(qlonglong chiave) const;
    QStringList campi() const { return m_campi; }

private:
    struct Riga
    {
        qlonglong chiave = 0;
        QVariantList valori; // as taken, in the order of m_campi
        // The fields the edit wrote, by index in m_campi, with what they held just after
        // its last write (none: unknown).
        QMap<int, std::optional<QVariant>> scritti;
    };
    Riga *presa(qlonglong chiave);

    QString m_tabella;
    QString m_chiave;
    QStringList m_campi;                          // as the database names them
    QVector<Riga> m_righe;
    QVector<qlonglong> m_nuove;
};
