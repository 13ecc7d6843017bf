/*
 * Runs the checks before preparing convocations in a fixed order: current assembly, date present,
 * date valid, line length, then condominium row. It returns at the first failure with its message
 * and the objectName of the box to focus. Only the last check reads the database.
 */
#include "ControlloPreparazione.h"

#include "DatiCondominio.h"

#include "platform/database/FieldFormat.h"

namespace ControlloPreparazione {

Risultato verifica(Connection &connessione, bool assembleaCorrente, const QString &dataAssemblea, int lunghezzaRiga,
                   int idCondominio)
{
    if (!assembleaCorrente)
        return {Esito::NessunaAssemblea,
                QStringLiteral("Nessuna assemblea corrente: aggiungere o scegliere un'assemblea prima di preparare le convocazioni."),
                QString()};
    // A blank date is caught before parsing, so it gets its own message instead of the "not a
    // date" one.
    if (dataAssemblea.trimmed().isEmpty())
        return {Esito::DataAssembleaMancante,
                QStringLiteral("Manca la Data Assemblea: inserirla prima di preparare le convocazioni."),
                QStringLiteral("TxtFields(2)")};
    QVariant data;
    // Only whether the conversion succeeds matters here; the converted value left in data is not
    // used afterwards.
    if (!FieldFormat::fromText(dataAssemblea, FieldType::Date, QStringLiteral("DataAssemblea"), &data, nullptr))
        return {Esito::DataAssembleaNonValida,
                QStringLiteral("La Data Assemblea \"%1\" non è una data: indicarla nella forma gg/mm/aaaa.").arg(dataAssemblea.trimmed()),
                QStringLiteral("TxtFields(2)")};
    if (lunghezzaRiga < 1)
        return {Esito::LunghezzaRigaNonValida,
                QStringLiteral("La \"Lunghezza riga\" deve essere di almeno 1 carattere."),
                QStringLiteral("Text1(3)")};
    AppError errore;
    // A missing row and a failed read are told apart by the error number. Only the missing row
    // sends the focus to the chooser DataCombo1.
    if (!DatiCondominio::leggi(connessione, idCondominio, &errore)) {
        if (errore.number == ErrorNumber::RecordNotFound)
            return {Esito::CondominioMancante,
                    QStringLiteral("Il condominio dell'assemblea (%1) non si trova nell'archivio: sceglierne uno esistente.")
                        .arg(idCondominio),
                    QStringLiteral("DataCombo1")};
        return {Esito::ErroreLettura,
                QStringLiteral("Impossibile leggere il condominio dell'assemblea: %1").arg(errore.description), QString()};
    }
    // The default Risultato: Pronto, with an empty message and no box.
    return {};
}

} // namespace ControlloPreparazione
