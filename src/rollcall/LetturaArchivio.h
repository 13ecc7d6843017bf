#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

class Connection;

// How the roll-call and voting units read the archive: one query with bound values, whose
// rows come back with *error cleared, or no value with *error saying why.
namespace LetturaArchivio {

std::optional<QVector<QVariantList>> righe(Connection &connessione, const QString &sql, const QVariantList &valori,
                                           AppError *error = nullptr);

} // namespace LetturaArchivio
