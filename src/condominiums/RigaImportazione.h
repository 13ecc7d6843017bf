#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

// One data row of the owners' workbook as it becomes a unit: the blank cells replaced,
// the name cleaned, the thousandths read.
namespace RigaImportazione {

// The texts of the seven columns of one row, as the workbook reader gives them.
struct Celle
{
    QString palazzina;
    QString scala;
    QString interno;
    QString nominativo;
    QString millesimi;
    QString telefono;
    QString email;
    // The thousandths cell holds a formula (an .xls gives its last value as the text).
    bool millesimiFormula = false;
};

struct Unita
{
    QString palazzina;
    QString scala;
    QString interno;
    QString nominativo;
    double millesimi = 0;
    QString telefono;
    QString email;
};

// Blank: empty or blanks only.
bool vuota(const QString &testo);
// The text, or the replacement when it is blank; a text that is not blank stays as it is.
QString oppure(const QString &testo, const QString &sostituto);
// Apostrophes and double quotes become blanks; a blank result becomes "n.n. ".
QString nominativo(const QString &cella);

// The data end at the first row whose thousandths cell is empty (a blank is not empty,
// nor is a formula with an empty result).
bool fineDati(const Celle &celle);

// The thousandths of a cell: its text cut at each point, the first piece the whole part
// and the second the decimals (further pieces dropped), read with a decimal comma:
// "333.33" is 333.33, "120" is 120, "1.000" is 1. A text that does not read as a
// number ("83,5", a formula, blanks only) is an error, and so are thousandths that are
// negative or have more than 7 digits before the comma.
std::optional<double> millesimi(const QString &testo, AppError *error = nullptr);

// The unit of a row that is not the end of the data, its texts cleaned
// (ProcedureComuni::testoPulito, line breaks made blanks);
// nullopt and *error when its thousandths are not a number, are out of range or are
// computed by a formula.
std::optional<Unita> unita(const Celle &celle, AppError *error = nullptr);

} // namespace RigaImportazione
