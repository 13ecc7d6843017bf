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
// withdrawn, and whatever another workstation stored meanwhile, in other fields, in the
// same fields after the edit wrote them, or in other rows, stays as the file holds it.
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

    // What a restore could not give back.
    struct Esito
    {
        // By key, the fields the edit wrote (the file's names, in the table's order) that
        // another workstation stored over afterwards: they stay as the file holds them.
        QMap<qlonglong, QStringList> lasciati;
        // The taken rows the file no longer holds: nothing is given back to them.
        QVector<qlonglong> sparite;
    };

    // In one transaction, by key: deletes the added rows and gives each field the edit wrote
    // the value it was taken with, where the file still holds what the edit's last write
    // left there (or that is unknown) and not already the taken value, each row read and
    // written in that transaction, in one bound statement. With nothing it could write it
    // only looks for the rows gone, and writes nothing. A failure changes nothing and gives
    // none (and *error).
    std::optional<Esito> ripristina(Connection &db, AppError *error = nullptr) const;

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
