/*
 * Decides, for one data box's text and its field entry, whether the text stays, is cut or is
 * refused. adatta first sorts the text as text or number from the field's code letter and the
 * numeric check. Text and memo fields are then judged by length, with sembraData sparing
 * date-shaped texts from the cut. Every other field is handed to the field format's own parser
 * through accettatoDalTipo.
 */
#include "AdattaCampi.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/FieldFormat.h"

#include <QDate>
#include <QRegularExpression>

namespace AdattaCampi {

namespace {

bool campoDiTesto(const VoceCampo &voce)
{
    return voce.tipo == FieldType::Text || voce.tipo == FieldType::Memo;
}

// The parsed value is thrown away: only whether the type's parser accepts the text matters.
bool accettatoDalTipo(const QString &testo, const VoceCampo &voce)
{
    QVariant valore;
    return FieldFormat::fromText(testo, voce.tipo, voce.nome, &valore, nullptr);
}

} // namespace

bool sembraData(const QString &testo)
{
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,4})(\\s+\\d{1,2}[:.]\\d{2}([:.]\\d{2})?)?\\s*$"));
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return false;
    // A four-digit first group means year, month, day; otherwise the first group is the day and
    // the second the month.
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    const int c = m.captured(3).toInt();
    // Year first (2024-03-12) or last (12/03/2024, 12/03/24).
    if (m.captured(1).size() == 4)
        return QDate(a, b, c).isValid();
    // A one- or two-digit last group is a year of this century, so 12/03/24 is checked as 12 March
    // 2024; a three-digit group is taken as it is.
    const int anno = m.captured(3).size() <= 2 ? 2000 + c : c;
    return QDate(anno, b, a).isValid();
}

Risultato adatta(const QString &testo, const VoceCampo &voce)
{
    const QChar k = voce.lettera();
    const bool numerico = ProcedureComuni::VerificaNumerico(testo);
    const bool comeTesto = k == QLatin1Char('T') || k == QLatin1Char('M') || !numerico;
    const int lunghezza = int(testo.size());

    if (campoDiTesto(voce)) {
        // The text stays when it is numeric under a numeric code, when the size is unknown (zero
        // or less) or when it fits; with size 5, "ABCDEFG" goes on to be cut to "ABCDE".
        if (!comeTesto || voce.dimensione <= 0 || lunghezza <= voce.dimensione)
            return {Esito::Invariato, testo};
        if (sembraData(testo))
            return {lunghezza > 10 ? Esito::DataEccessiva : Esito::Invariato, testo};
        return {Esito::Tagliato, testo.left(voce.dimensione)};
    }

    // A number, date or yes/no field: what it holds must be a value of its type.
    if (comeTesto) {
        // A long date gets its own notice only when it also exceeds the field's size; otherwise
        // the type's parser judges it.
        if (sembraData(testo) && lunghezza > 10 && lunghezza > voce.dimensione)
            return {Esito::DataEccessiva, testo};
        return {accettatoDalTipo(testo, voce) ? Esito::Invariato : Esito::ValoreNonAmmesso, testo};
    }
    if (k == QLatin1Char('Z'))
        return {Esito::Invariato, testo};
    return {accettatoDalTipo(testo, voce) ? Esito::Invariato : Esito::ValoreNonAmmesso, testo};
}

} // namespace AdattaCampi
