/*
 * Checks a convocation request, then turns the condominium's data and its ANAGRAFICA units into
 * one letter file per unit plus a mailing list, writing through FileDocumento and opening the
 * results with the launcher. esegui calls verifica itself, so callers need not call it first. It
 * also does every database read before any write, so a failed read leaves the folder untouched.
 * Failures along the way return no Esito, with *error set. Only the final save of the assembly row
 * reports its failure inside the Esito. titoloDopo and messaggioSenzaEmail build the texts the
 * window shows after a run.
 */
#include "StampaConvocazioni.h"

#include "LayoutConvocazione.h"
#include "NomiFileLettere.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "FileDocumento.h"

#include <QDir>

namespace StampaConvocazioni {

namespace {

// The longest protocol accepted: 10 characters pass, 11 are refused.
constexpr int LunghezzaProtocollo = 10;

// Sets *error and returns false, so each check can refuse in one return statement; esegui ignores
// the false and returns no value of its own.
bool rifiuta(AppError *error, int numero, const QString &messaggio)
{
    setError(error, {numero, messaggio});
    return false;
}

using LetteraConvocazione::Unita;

// The condominium's units, as the letters name them; the SQL text around the bound id is
// fixed in this file.
std::optional<QVector<Unita>> leggiUnita(Connection &connessione, int idCondominio, const QString &condizione,
                                         const QString &ordine, AppError *error)
{
    clearError(error);
    // condizione is appended right after the bound id, so it must start with " AND" or be empty;
    // ordine follows ORDER BY as given. Only the condominium id is bound.
    const QueryResult righe = connessione.query(
        QStringLiteral("SELECT Nominativo, Palazzina, Scala, Interno, Recapito, Email FROM ANAGRAFICA WHERE IdCondominio = ?")
            + condizione + QStringLiteral(" ORDER BY ") + ordine,
        {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    QVector<Unita> unita;
    unita.reserve(righe.rows.size());
    // Columns map by position onto Unita's fields in the SELECT's order. A condominium without
    // units gives an empty list, not a failure.
    for (const QVariantList &r : righe.rows)
        unita.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), r.at(4).toString(),
                      r.at(5).toString()});
    return unita;
}

// How the closing message names an owner: the name and the unit.
QString nomeConUnita(const Unita &u)
{
    // A unit line that is blank after trimming leaves the owner's name alone, without empty
    // parentheses.
    const QString unita = LetteraConvocazione::rigaUnita(u).trimmed();
    return unita.isEmpty() ? u.nominativo : u.nominativo + QStringLiteral(" (") + unita + QLatin1Char(')');
}

} // namespace

bool verifica(const Richiesta &richiesta, AppError *error)
{
    clearError(error);
    // The checks run in a fixed order and only the first failure is reported: missing date,
    // unreadable date, protocol too long, then the three layout values.
    if (richiesta.dataSpedizione.trimmed().isEmpty())
        return rifiuta(error, ErrorNumber::InvalidValue, QStringLiteral("Manca la Data Spedizione delle convocazioni."));
    QVariant data;
    if (!FieldFormat::fromText(richiesta.dataSpedizione, FieldType::Date, QStringLiteral("DataSpedizione"), &data, nullptr))
        return rifiuta(error, ErrorNumber::InvalidValue,
                       QStringLiteral("La Data Spedizione \"%1\" non è una data: indicarla nella forma gg/mm/aaaa.")
                           .arg(richiesta.dataSpedizione.trimmed()));
    // Counts the characters of the text as given, untrimmed, so blanks count toward the 10.
    if (richiesta.protocollo.size() > LunghezzaProtocollo)
        return rifiuta(error, ErrorNumber::InvalidValue,
                       QStringLiteral("Il Protocollo \"%1\" supera i %2 caratteri ammessi.")
                           .arg(richiesta.protocollo).arg(LunghezzaProtocollo));
    // Pairs each layout box with its value, so a refusal names the first box, in this order, whose
    // value LayoutConvocazione does not allow.
    const std::pair<int, int> valori[] = {{LayoutConvocazione::MargineSinistro, richiesta.impaginazione.margine},
                                          {LayoutConvocazione::RigheVuote, richiesta.impaginazione.righeVuote},
                                          {LayoutConvocazione::MargineIndirizzo, richiesta.impaginazione.margineIndirizzo}};
    for (const auto &[casella, valore] : valori)
        if (!LayoutConvocazione::valoreAmmesso(valore))
            return rifiuta(error, ErrorNumber::InvalidValue,
                           LayoutConvocazione::messaggioValoreNonAmmesso(casella, QString::number(valore)));
    return true;
}

std::optional<Esito> esegui(Connection &connessione, Recordset &assemblee, const Richiesta &richiesta, DesktopLauncher &launcher,
                            AppError *error)
{
    if (!verifica(richiesta, error))
        return std::nullopt;
    // Checked after verifica, so an invalid request is reported ahead of a missing assembly.
    if (!assemblee.hasCurrent()) {
        rifiuta(error, ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna assemblea corrente: le convocazioni non sono state scritte."));
        return std::nullopt;
    }
    // Everything is read before the first file is written.
    std::optional<DatiCondominio> condominio = DatiCondominio::leggi(connessione, richiesta.idCondominio, error);
    if (!condominio)
        return std::nullopt;
    // Letters follow building, staircase and unit number, with ID breaking ties, so the order is
    // stable from run to run.
    const std::optional<QVector<Unita>> unita =
        leggiUnita(connessione, richiesta.idCondominio, QString(), QStringLiteral("Palazzina, Scala, Interno, ID"), error);
    if (!unita)
        return std::nullopt;
    // The units convoked by e-mail, in the mailing list's order.
    const std::optional<QVector<Unita>> convocatiEmail = leggiUnita(
        connessione, richiesta.idCondominio, QStringLiteral(" AND ConvocaEmail <> 0"), QStringLiteral("ID"), error);
    if (!convocatiEmail)
        return std::nullopt;
    QStringList email;
    QStringList senzaEmail;
    // Every convoked unit adds a line to the mailing list, a blank address included, so the list
    // keeps one line per unit. Units with blank addresses are also collected by name for the
    // closing message.
    for (const Unita &u : *convocatiEmail) {
        email << u.email;
        if (u.email.trimmed().isEmpty())
            senzaEmail << nomeConUnita(u);
    }

    const QString cartella = ProgramFolder::ensureFolder(QLatin1String(ProgramFolder::Convocazioni));
    // Here ensureFolder reports failure with an empty path; the message shows the resolved path
    // with the platform's separators.
    if (cartella.isEmpty()) {
        rifiuta(error, ErrorNumber::FileWriteFailed,
                QStringLiteral("Impossibile creare la cartella \"%1\": le convocazioni non sono state scritte.")
                    .arg(QDir::toNativeSeparators(ProgramFolder::resolve(QLatin1String(ProgramFolder::Convocazioni)))));
        return std::nullopt;
    }

    // A run killed while writing left the hidden copy of the file it was on: gone before this
    // run writes, whether it writes that name again or not.
    FileDocumento::rimuoviCopieInterrotte(cartella, LetteraConvocazione::modelliNomiFile());

    const LetteraConvocazione::Intestazione intestazione{richiesta.dataSpedizione, richiesta.protocollo, *condominio, richiesta.testo};
    Esito esito;
    // One NomiFileLettere names every letter of this run and is called once per unit, in the order
    // read above.
    NomiFileLettere nomi(richiesta.dataSpedizione);
    for (const Unita &u : *unita) {
        const QString file = cartella + QLatin1Char('/') + nomi.perUnita(u);
        // A failed write stops the run with *error set by scriviRighe. Letters written before it
        // stay in the folder, and NSpedito is not touched.
        if (!FileDocumento::scriviRighe(file, LetteraConvocazione::righeLettera(richiesta.impaginazione, intestazione, u), error))
            return std::nullopt;
        ++esito.lettere;
        esito.fileLettere << file;
        // A preview writes and opens only the first unit's letter, so esito.lettere ends at 1, or
        // at 0 when the condominium has no units.
        if (richiesta.anteprima) {
            launcher.openTextFile(file);
            break;
        }
    }

    // email is empty only when no unit is convoked by e-mail; units with blank addresses still
    // cause the list to be written.
    if (!email.isEmpty()) {
        const QString file = cartella + QLatin1Char('/') + LetteraConvocazione::nomeFileMailingList(richiesta.idCondominio, richiesta.dataSpedizione);
        if (!FileDocumento::scriviRighe(file, LetteraConvocazione::righeMailingList(richiesta.impaginazione, intestazione,
                                                                             richiesta.dataAssemblea, email),
                                  error))
            return std::nullopt;
        esito.fileMailingList = file;
        esito.senzaEmail = senzaEmail;
        launcher.openTextFile(file);
    }

    // A preview sends nothing: the count of the letters sent stays as the last run left it.
    esito.conteggioSalvato =
        (richiesta.anteprima || assemblee.setValue(QStringLiteral("NSpedito"), esito.lettere, &esito.erroreSalvataggio))
        && assemblee.update(&esito.erroreSalvataggio);
    if (!richiesta.anteprima)
        launcher.openFolder(cartella);
    // A failed save lives only in esito.erroreSalvataggio, so *error is cleared and the caller
    // sees a successful run. Because && short-circuits, a failed setValue skips update, while a
    // preview skips setValue and still calls update.
    clearError(error);
    return esito;
}

QString titoloDopo(int lettere)
{
    // Example: titoloDopo(12) gives "FrmAssemblea - Elaborati n. 12".
    return QStringLiteral("FrmAssemblea - Elaborati n. ") + QString::number(lettere);
}

QString messaggioSenzaEmail(const QStringList &senzaEmail)
{
    constexpr int MassimoNomi = 15; // a message that still fits the screen
    const QString crLf = QStringLiteral("\r\n");
    QString testo = QStringLiteral("Convocati via e-mail senza indirizzo e-mail: %1").arg(senzaEmail.size()) + crLf;
    // With 18 names, the first 15 are listed and the next check adds " ... e altri 3". An empty
    // list gives only the count 0 and the advice.
    for (const QString &nome : senzaEmail.mid(0, MassimoNomi))
        testo += QStringLiteral(" - ") + nome + crLf;
    if (senzaEmail.size() > MassimoNomi)
        testo += QStringLiteral(" ... e altri %1").arg(senzaEmail.size() - MassimoNomi) + crLf;
    // Every line ends with CR LF, and a blank line separates the names from the advice.
    return testo + crLf
           + QStringLiteral("Nella lista @Email la loro riga non ha indirizzo: inserirlo in Anagrafe Proprietari, "
                            "oppure spedire loro la lettera.");
}

} // namespace StampaConvocazioni
