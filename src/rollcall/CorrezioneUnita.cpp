/*
 * Checks and converts the five typed texts one field at a time, then stores all the values with
 * one storeValues call. A refusal at any field therefore returns before anything is written.
 */
#include "CorrezioneUnita.h"

#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"

namespace CorrezioneUnita {

const QStringList &campi()
{
    static const QStringList nomi{QStringLiteral("Palazzina"), QStringLiteral("Scala"), QStringLiteral("Interno"),
                                  QStringLiteral("Nominativo"), QStringLiteral("Millesimi")};
    return nomi;
}

bool salva(Recordset &unita, const QStringList &testi, const NormalizzazioneTesto::PerCampo &normalizza, AppError *error)
{
    // No current unit: nothing to store, and the call succeeds.
    if (!unita.hasCurrent())
        return true;
    Recordset::Values valori;
    for (int i = 0; i < campi().size(); ++i) {
        const int colonna = unita.fieldIndex(campi().at(i));
        // A field missing from the recordset refuses the whole correction with UnknownField.
        if (colonna < 0) {
            setError(error, {ErrorNumber::UnknownField, QStringLiteral("Il campo %1 non è nell'elenco.").arg(campi().at(i))});
            return false;
        }
        const RecordsetField &campo = unita.field(colonna);
        // testi.value gives an empty text when fewer than five texts are passed.
        const QString testo = NormalizzazioneTesto::daMemorizzare(normalizza, unita, colonna, testi.value(i));
        // The length is checked after normalisation, and only for text fields of known size: 25
        // characters for a field of 20 are refused.
        if (campo.type == FieldType::Text && campo.size > 0 && testo.size() > campo.size) {
            if (error)
                *error = {ErrorNumber::TextTooLong,
                          QStringLiteral("Il testo del campo %1 è lungo %2 caratteri: il campo ne accetta al massimo %3.")
                              .arg(campo.name)
                              .arg(testo.size())
                              .arg(campo.size)};
            return false;
        }
        QVariant valore;
        // The text is converted by the field's type; a failure leaves its error in *error.
        if (!FieldFormat::fromText(testo, campo.type, campo.name, &valore, error))
            return false;
        valori.append({campi().at(i), valore});
    }
    // One write for all five fields.
    return unita.storeValues(valori, error);
}

} // namespace CorrezioneUnita
