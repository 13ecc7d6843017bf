#pragma once

#include "platform/AppError.h"

#include <QStringList>

class Connection;

// Whether a database can serve the program: every table of the schema with every column
// the program reads, each declared with a type that keeps the program's values as they
// are (a number column must not turn numbers into text, a text column must not turn
// "007" into 7). Checked before a database is used, at start-up and when another is chosen.
namespace SchemaCheck {

// What the database lacks, one Italian phrase per table ("manca la tabella Deleghe",
// "nella tabella Condomini manca la colonna NDeleghe", ...); empty when it serves.
// A read that fails sets *error and returns an empty list.
QStringList shortcomings(Connection &connection, AppError *error);

// True when the database serves; otherwise ErrorNumber::DatabaseInvalid naming the file
// and what is missing (or the error of the failed read).
bool verify(Connection &connection, AppError *error);

} // namespace SchemaCheck
