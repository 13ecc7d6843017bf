#pragma once

#include "platform/AppError.h"
#include "Schema.h"

#include <QString>
#include <QVariant>

// How a field's value is written in a box and read back from what the user typed,
// in the program's Italian form: dates dd/MM/yyyy, times HH:mm:ss, decimals with a
// comma and no thousands separator, yes/no as "Sì" / "No". Null is the empty text.
namespace FieldFormat {

QString toText(const QVariant &value, FieldType type);

// Reads typed text as a value of the field's type: empty text (blanks only) is null,
// false for a yes/no field. A text the type cannot hold gives false and an
// ErrorNumber::InvalidValue error naming fieldName.
bool fromText(const QString &text, FieldType type, const QString &fieldName, QVariant *value, AppError *error);

// A decimal in the Italian form without thousands separator ("333,5", "1000").
QString decimalText(double value);

} // namespace FieldFormat
