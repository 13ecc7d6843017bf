/*
 * Turns the seven cell texts of one workbook row into a unit: blank texts get fixed replacements,
 * the name loses its quotes, and the thousandths text is parsed and range-checked. unita drives
 * the others and reports the first reason the row cannot become a unit.
 */
#include "RigaImportazione.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Schema.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace RigaImportazione {

bool vuota(const QString &testo)
{
    // Only the space character counts as blank; an empty text is blank too.
    for (const QChar c : testo)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString oppure(const QString &testo, const QString &sostituto)
{
    return vuota(testo) ? sostituto : testo;
}

QString nominativo(const QString &cella)
{
    QString nome = ProcedureComuni::testoPulito(cella);
    // A name made only of quotes becomes blanks here and so turns into "n.n. " below.
    nome.replace(QLatin1Char('\''), QLatin1Char(' '));
    nome.replace(QLatin1Char('"'), QLatin1Char(' '));
    return oppure(nome, QStringLiteral("n.n. "));
}

bool fineDati(const Celle &celle)
{
    return celle.millesimi.isEmpty() && !celle.millesimiFormula;
}

std::optional<double> millesimi(const QString &testo, AppError *error)
{
    const QStringList pezzi = testo.split(QLatin1Char('.'));
    const bool unPezzo = pezzi.size() == 1;
    // Rebuilds the text with a decimal comma: "120" becomes "120,00", "333.33" becomes "333,33",
    // and in "1.2.3" the third piece is dropped.
    const QString numero = unPezzo ? pezzi.at(0) + QStringLiteral(",00") : pezzi.at(0) + QLatin1Char(',') + pezzi.at(1);
    // Blanks around the number are tolerated; anything else is not a number. The cell
    // itself must hold a digit: the ",00" added to a whole number is not one.
    static const QRegularExpression forma(QStringLiteral("^ *([+-]?)([0-9]*),([0-9]*) *$"));
    const QRegularExpressionMatch m = forma.match(numero);
    // A lone ",00" must not count as a digit: "" gives ",00" and fails, while ".5" gives ",5" and
    // reads as 0.5.
    const bool cifre = !m.captured(2).isEmpty() || (!unPezzo && !m.captured(3).isEmpty());
    if (m.hasMatch() && cifre) {
        const QString intero = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
        const QString decimali = m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3);
        bool ok = false;
        const double v = QLocale::c().toDouble(m.captured(1) + intero + QLatin1Char('.') + decimali, &ok);
        // A value that parses but lies outside Schema::ThousandthsRange gets its own error, not
        // NotANumber.
        if (ok && !Schema::ThousandthsRange.accepts(v)) {
            if (error)
                *error = {ErrorNumber::ValueOutOfRange,
                          QStringLiteral("I millesimi \"%1\" non sono ammessi: servono numeri %2.")
                              .arg(testo, Schema::ThousandthsRange.description())};
            return std::nullopt;
        }
        if (ok)
            return v == 0 ? 0.0 : v;   // no negative zero
    }
    if (error)
        *error = {ErrorNumber::NotANumber,
                  QStringLiteral("I millesimi \"%1\" non sono un numero.").arg(testo)};
    return std::nullopt;
}

std::optional<Unita> unita(const Celle &celle, AppError *error)
{
    // Checked first, because a formula cell's text is its last computed value and would otherwise
    // read as a number.
    if (celle.millesimiFormula) {
        if (error)
            *error = {ErrorNumber::NotANumber,
                      QStringLiteral("I millesimi sono calcolati da una formula: nella colonna Millesimi va scritto "
                                     "il numero, non una formula.")};
        return std::nullopt;
    }
    const std::optional<double> valore = millesimi(celle.millesimi, error);
    if (!valore)
        return std::nullopt;
    Unita u;
    u.palazzina = oppure(ProcedureComuni::testoPulito(celle.palazzina), QStringLiteral("n.p."));
    u.scala = oppure(ProcedureComuni::testoPulito(celle.scala), QStringLiteral("n.s."));
    u.interno = oppure(ProcedureComuni::testoPulito(celle.interno), QStringLiteral("n.i."));
    u.nominativo = nominativo(celle.nominativo);
    u.millesimi = *valore;
    // Passing an empty replacement turns a blank phone or email into an empty text.
    u.telefono = oppure(ProcedureComuni::testoPulito(celle.telefono), QString());
    u.email = oppure(ProcedureComuni::testoPulito(celle.email), QString());
    return u;
}

} // namespace RigaImportazione
