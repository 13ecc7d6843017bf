/*
 * Builds the lines of one unit's convocation letter and of a condominium's mailing list, and the
 * file names they are saved under. Both line builders take the layout from Impaginazione and the
 * shared data from Intestazione, and both end with the same greeting and a signature indented
 * RientroFirma blanks past the margin. The letter splits the convocation text into separate lines,
 * while the mailing list keeps it as one entry with its own CR LF. File names drop separators from
 * the date and the name and then pass through ProgramFolder::safeFileName.
 */
#include "LetteraConvocazione.h"

#include "TestoConvocazione.h"

#include "platform/files/ProgramFolder.h"

namespace LetteraConvocazione {

namespace {

const QString Firma = QStringLiteral("L'amministratore ");
const QString Saluti = QStringLiteral("Cordiali saluti.");
constexpr int RientroFirma = 50;

QString spazi(int n)
{
    // std::max turns a negative count into 0, so a negative margin gives no blanks.
    return QString(std::max(n, 0), QLatin1Char(' '));
}

bool haTesto(const QString &testo)
{
    return !testo.trimmed().isEmpty();
}

QString senzaBarre(const QString &data)
{
    return QString(data).remove(QLatin1Char('/'));
}

} // namespace

QString rigaUnita(const Unita &unita)
{
    QString riga;
    // Each later part brings its own leading blank, so a unit with no building but staircase "2"
    // gives " Scala 2".
    if (haTesto(unita.palazzina))
        riga += QStringLiteral("Pal. ") + unita.palazzina;
    if (haTesto(unita.scala))
        riga += QStringLiteral(" Scala ") + unita.scala;
    if (haTesto(unita.interno))
        riga += QStringLiteral(" Interno ") + unita.interno;
    return riga;
}

QStringList righeLettera(const Impaginazione &impaginazione, const Intestazione &intestazione, const Unita &unita)
{
    const QString m = spazi(impaginazione.margine);
    // The recipient block is indented by the margin plus the address margin: 10 + 55 puts it after
    // 65 blanks.
    const QString destinatario = m + spazi(impaginazione.margineIndirizzo);
    const DatiCondominio &condominio = intestazione.condominio;
    QStringList righe;
    for (int i = 0; i < impaginazione.righeVuote; ++i)
        righe << QString();
    if (intestazione.protocollo.trimmed().isEmpty())
        righe << m + QStringLiteral("Data  : ") + intestazione.dataSpedizione;
    else
        righe << m + QStringLiteral("Protocollo : ") + intestazione.protocollo + QStringLiteral(" -  Data  : ") + intestazione.dataSpedizione;
    righe << m + condominio.nome << m + condominio.indirizzo << m + condominio.comune << m + condominio.codiceFiscale;
    righe << destinatario + QStringLiteral("Destinatario") << destinatario + unita.nominativo;
    const QString unitaRiga = rigaUnita(unita);
    if (!unitaRiga.isEmpty())
        righe << destinatario + unitaRiga;
    // The unit's address replaces the condominium's only when it has text and differs exactly.
    // Otherwise the condominium's address and town fill two lines.
    if (haTesto(unita.recapito) && unita.recapito != condominio.indirizzo)
        righe << destinatario + unita.recapito;
    else
        righe << destinatario + condominio.indirizzo << destinatario + condominio.comune;
    righe << QString() << QString();
    righe << m + QStringLiteral("Oggetto : Convocazione Assemblea");
    righe << QString() << QString();
    QStringList righeTesto = intestazione.testo.split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into "a", "b", "" and keeps "a", "b", while "a\r\nb" keeps only "a". An
    // empty text splits into one empty item, so removeLast always has something to remove.
    righeTesto.removeLast(); // what follows the last CR LF has no line end of its own
    for (const QString &riga : righeTesto)
        righe << m + TestoConvocazione::TogliVbCrLf(riga);
    righe << m + Saluti;
    righe << QString() << QString();
    righe << spazi(impaginazione.margine + RientroFirma) + Firma;
    righe << m;
    return righe;
}

QStringList righeMailingList(const Impaginazione &impaginazione, const Intestazione &intestazione, const QString &dataAssemblea,
                             const QStringList &email)
{
    const QString m = spazi(impaginazione.margine);
    const QString cancelletti(30, QLatin1Char('#'));
    const DatiCondominio &condominio = intestazione.condominio;
    QStringList righe;
    righe << m + QStringLiteral("Mail List Convocazione del ") + dataAssemblea + QStringLiteral(" Protocollo ") + intestazione.protocollo;
    righe << QString();
    righe << m + QStringLiteral("Condominio :     ") + condominio.nome;
    righe << m + QStringLiteral("Indirizzo :      ") + condominio.indirizzo;
    righe << m + QStringLiteral("Comune :         ") + condominio.comune;
    righe << m + QStringLiteral("Codice Fiscale : ") + condominio.codiceFiscale;
    righe << m;
    righe << m + cancelletti << m + QStringLiteral("        @Email List") << m + cancelletti;
    righe << m;
    // One line per address, each ending in ';', in the order given.
    for (const QString &indirizzo : email)
        righe << m + indirizzo + QLatin1Char(';');
    righe << QString();
    righe << QStringLiteral("#################     testo convocazione da trasmettere     ############################");
    righe << QString();
    // The text with its own line ends, then one more: written as it stands.
    righe << intestazione.testo;
    righe << m + Saluti;
    righe << QString() << QString();
    righe << spazi(impaginazione.margine + RientroFirma) + Firma;
    righe << QString();
    righe << QStringLiteral("       #################     Fine testo convocazione     ############################");
    righe << QString();
    return righe;
}

QString nomeFileLettera(const QString &dataSpedizione, const QString &nominativo)
{
    QString nome = nominativo;
    // "D'Angelo M." dated "10/10/2022" becomes "10102022DAngeloM.Txt" before safeFileName.
    for (const QChar tolto : {QLatin1Char(' '), QLatin1Char('\''), QLatin1Char('.'), QLatin1Char('/')})
        nome.remove(tolto);
    return ProgramFolder::safeFileName(senzaBarre(dataSpedizione) + nome + QStringLiteral(".Txt"));
}

QString nomeFileMailingList(int idCondominio, const QString &dataSpedizione)
{
    // Condominium 7 dated "10/10/2022" gives "MailListid7-10102022.txt".
    return ProgramFolder::safeFileName(QStringLiteral("MailListid%1-%2.txt").arg(idCondominio).arg(senzaBarre(dataSpedizione)));
}

QStringList modelliNomiFile()
{
    return {QStringLiteral("*.Txt"), QStringLiteral("MailListid*.txt")};
}

} // namespace LetteraConvocazione
