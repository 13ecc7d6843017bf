#pragma once

// A new row stored as the program stores one, on any connection (another workstation's too):
// its key given by the key rule inside the write that inserts it.

#include "startup/ChiaviNuove.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <QStringList>
#include <QVariantList>

// The key the row took; 0 when it was not stored. campi are the test's fixed field names.
inline int nuovaRiga(Connection &db, const QString &tabella, const QStringList &campi = {}, const QVariantList &valori = {})
{
    const Schema::Table *t = Schema::table(tabella);
    if (!t || campi.size() != valori.size())
        return 0;
    Transaction scrittura(db);
    const std::optional<int> chiave = ChiaviNuove::libera(db, t->name, QVariant());
    if (!scrittura.isActive() || !chiave)
        return 0;
    QStringList nomi{Schema::quoted(t->keyField)};
    for (const QString &campo : campi)
        nomi << Schema::quoted(campo);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Schema::quoted(t->name), nomi.join(QStringLiteral(", ")),
                                 QStringList(nomi.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!db.exec(sql, QVariantList{*chiave} + valori) || !scrittura.commit())
        return 0;
    return *chiave;
}
