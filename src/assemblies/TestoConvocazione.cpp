/*
 * Builds the convocation text in two stages. testoGrezzo writes the paragraph, a marked heading
 * and marked points as one unbroken string, and avvolgi then cuts it into lines. paragrafo breaks
 * the paragraph until it meets the heading's opening mark, intestazione swaps the marked heading
 * for a fixed indented one, and punti splits the rest at each "|*" and hands every point to
 * AccodaPuntoOrdine. These helpers share the text built so far and the rest still to place, both
 * passed by reference and changed in step. componi adds the closing point when the wrap placed
 * none, and its database form first reads the address and the points.
 */
#include "TestoConvocazione.h"

#include "ArchivioAssemblee.h"
#include "DatiCondominio.h"

#include "platform/app/ItalianLocale.h"
#include "platform/database/FieldFormat.h"

namespace TestoConvocazione {

namespace {

const QLatin1String FineRiga("\r\n");
const QLatin1String ApriPunto("*|");
// The closing mark carries a blank, which punti keeps when it cuts a point three characters past
// "|*".
const QLatin1String ChiudiPunto("|* ");
const QLatin1String VarieEdEventuali("Varie ed eventuali ");
// Blanks that push "ORDINE DEL GIORNO:" toward the middle of the line, whatever the line length.
constexpr int RientroIntestazione = 31;
// The most of a point kept past its first line; points are far shorter.
constexpr int MassimoResto = 10000;

// Trim of blanks only: line ends and other white space stay.
QString togliSpazi(const QString &testo)
{
    // Only ' ' is trimmed: "  a\r\n " gives "a\r\n", so the line ends that punti checks survive.
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

bool soloSpazi(const QString &testo)
{
    // An empty text counts as blanks only, which ends the loops that test it.
    for (const QChar c : testo)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString giornoPrima(const QString &dataAssemblea)
{
    QVariant data;
    // A text that is not a date, or reads as an empty date, leaves the first convocation's day
    // empty instead of failing. Otherwise the date goes back one day, so the first of a month
    // gives the previous month's last day.
    if (!FieldFormat::fromText(dataAssemblea, FieldType::Date, QStringLiteral("DataAssemblea"), &data, nullptr) || data.isNull())
        return QString();
    return ItalianLocale::shortDate(data.toDate().addDays(-1));
}

// The heading in place of the piece that holds its opening mark; the rest then goes on
// after the closing mark.
void intestazione(QString &testo, const QString &pezzo, QString &resto)
{
    const qsizetype inizio = pezzo.indexOf(InizioIntestazione);
    // The piece up to the mark ends the paragraph's last line. The text between the marks is
    // dropped, because the heading is written anew.
    testo += pezzo.left(inizio) + FineRiga;
    testo += FineRiga + QString(RientroIntestazione, QLatin1Char(' ')) + QStringLiteral("ORDINE DEL GIORNO:") + FineRiga + FineRiga;
    const qsizetype fineNelPezzo = pezzo.indexOf(FineIntestazione);
    // The closing mark may fall in the piece, or in the rest when the piece was cut before it;
    // either way, only what follows the mark stays in resto.
    if (fineNelPezzo >= 0) {
        resto = pezzo.mid(fineNelPezzo + 1) + resto;
    } else {
        const qsizetype fineNelResto = resto.indexOf(FineIntestazione);
        resto = resto.mid(fineNelResto + 1);
    }
}

// The paragraph, line by line, until the heading. False when the text holds no heading.
bool paragrafo(QString &testo, QString &resto, int lunghezza)
{
    for (;;) {
        // Example with length 10 and rest "abc defghij klm": the piece is "abc defghi", then it
        // gains "j " up to the next blank, giving the line "abc defghij " and the rest "klm". With
        // no blank left, the piece is cut at the length alone.
        QString pezzo = resto.left(lunghezza);
        resto = resto.mid(lunghezza);
        if (pezzo.contains(InizioIntestazione)) {
            intestazione(testo, pezzo, resto);
            return true;
        }
        const qsizetype spazio = resto.indexOf(QLatin1Char(' '));
        pezzo += resto.left(spazio + 1);
        resto = togliSpazi(resto.mid(spazio + 1));
        // Extending to the blank can bring in the opening mark, so the mark is looked for again
        // before the line is written.
        if (pezzo.contains(InizioIntestazione)) {
            intestazione(testo, pezzo, resto);
            return true;
        }
        testo += pezzo + FineRiga;
        // Reaching the end without a mark means there is no heading, and avvolgi then places no
        // points.
        if (resto.isEmpty())
            return false;
    }
}

void punti(QString &testo, QString &resto, int lunghezza)
{
    while (!soloSpazi(resto)) {
        // Each point in the raw text is "\r\n*|text|* \r\n". Cutting three past "|*" keeps the
        // closing mark with its blank, and AccodaPuntoOrdine removes the leading line end.
        const qsizetype marca = resto.indexOf(QLatin1String("|*"));
        QString punto;
        // Text without a closing mark is taken whole as the last point.
        if (marca < 0) {
            punto = resto;
            resto.clear();
        } else {
            punto = resto.left(marca + 3);
            resto = togliSpazi(resto.mid(marca + 3));
        }
        punto.remove(ChiudiPunto);
        punto.remove(ApriPunto);
        AccodaPuntoOrdine(testo, punto, lunghezza);
        // What is left after the closing point: its line end alone.
        if (resto.contains(FineRiga) && QString(resto).remove(QLatin1Char(' ')).size() == 2)
            return;
    }
}

} // namespace

QString testoGrezzo(const DatiAssemblea &assemblea, const QString &indirizzoCondominio, const QStringList &puntiOrdine)
{
    QString grezzo;
    grezzo += QStringLiteral("      Quale comproprietario del condominio in oggetto, e' invitata ad intervenire alla riunione ");
    grezzo += QStringLiteral(" di assemblea Ordinaria che sara' tenuta in prima convocazione, alle ore 23:00 del giorno ");
    grezzo += giornoPrima(assemblea.dataAssemblea);
    grezzo += QLatin1Char(' ');
    grezzo += QStringLiteral(" presso lo studio dello scrivente in ");
    grezzo += indirizzoCondominio;
    grezzo += QStringLiteral(" e mancando  eventualmente il numero ");
    grezzo += QStringLiteral(" legale, in seconda convocazione il giorno ");
    grezzo += assemblea.dataAssemblea;
    grezzo += QStringLiteral(" alle ore ");
    grezzo += assemblea.orario;
    grezzo += QStringLiteral("  presso  ");
    grezzo += assemblea.luogo;
    grezzo += QStringLiteral(" alle ore ");
    grezzo += assemblea.orario;
    grezzo += QStringLiteral(" per discutere del seguente ");
    grezzo += InizioIntestazione + QStringLiteral("|ORDINE DEL GIORNO:|") + FineIntestazione;
    for (const QString &punto : puntiOrdine)
        grezzo += FineRiga + ApriPunto + punto + ChiudiPunto + FineRiga;
    grezzo += FineRiga + ApriPunto + VarieEdEventuali + ChiudiPunto + FineRiga;
    return grezzo;
}

QString avvolgi(const QString &grezzo, int lunghezzaRiga)
{
    const int lunghezza = std::max(lunghezzaRiga, 1);
    QString testo;
    // A length above the raw text's size returns an empty text, which componi then completes with
    // the closing point alone.
    if (lunghezza > grezzo.size())
        return testo;
    QString resto = grezzo;
    if (paragrafo(testo, resto, lunghezza))
        punti(testo, resto, lunghezza);
    return testo;
}

void AccodaPuntoOrdine(QString &testoLettera, const QString &punto, int lunghezzaRiga)
{
    const int lunghezza = std::max(lunghezzaRiga, 1);
    QString resto = punto;
    // Line ends inside the point are removed first, so the point is wrapped as one line of words.
    resto.remove(FineRiga);
    bool prima = true;
    while (!soloSpazi(resto)) {
        // Example with length 5 and point "aaa bbbbb cc": the first line is " -  - aaa bbbbb ",
        // extended to the blank after "bbbbb". The rest "cc" has no blank after it, so it is
        // appended bare and followed by an empty line.
        QString riga = resto.left(lunghezza);
        if (prima)
            riga.prepend(QStringLiteral(" - "));
        prima = false;
        // Text past lunghezza plus MassimoResto characters is dropped from the point.
        const QString seguito = resto.mid(lunghezza, MassimoResto);
        const qsizetype spazio = seguito.indexOf(QLatin1Char(' '));
        // No blank in what follows also covers a short point, whose seguito is empty: its single
        // line, prefixed once, closes the point with an empty line.
        if (spazio < 0) {
            testoLettera += riga + seguito + FineRiga + FineRiga;
            return;
        }
        riga += seguito.left(spazio + 1);
        resto = togliSpazi(seguito.mid(spazio + 1));
        testoLettera += QStringLiteral(" - ") + riga + FineRiga;
    }
}

QString TogliVbCrLf(const QString &testo)
{
    QString risultato = testo;
    risultato.remove(QLatin1Char('\r'));
    risultato.remove(QLatin1Char('\n'));
    // Line ends go first, so a long point's first line, written " -  - ", turns back into a single
    // " - ".
    risultato.replace(QLatin1String("-  -"), QLatin1String(" - "));
    return risultato;
}

QString componi(const DatiAssemblea &assemblea, const QString &indirizzoCondominio, const QStringList &puntiOrdine,
                int lunghezzaRiga)
{
    QString testo = avvolgi(testoGrezzo(assemblea, indirizzoCondominio, puntiOrdine), lunghezzaRiga);
    // The wrap places no closing point only when it placed no points at all: no heading found, or
    // a length above the raw text.
    if (!testo.contains(QLatin1String("Varie ed eventuali")))
        testo += QStringLiteral(" - Varie ed eventuali") + FineRiga;
    testo += FineRiga + FineRiga + FineRiga;
    return testo;
}

std::optional<QString> componi(Connection &connessione, int idCondominio, int idAssemblea, const DatiAssemblea &assemblea,
                               int lunghezzaRiga, AppError *error)
{
    // The condominium is read before the agenda points. If either read fails, no value is returned
    // and *error is left as that read set it.
    const std::optional<DatiCondominio> condominio = DatiCondominio::leggi(connessione, idCondominio, error);
    if (!condominio)
        return std::nullopt;
    const std::optional<QStringList> puntiOrdine = ArchivioAssemblee::testiOrdineDelGiorno(connessione, idCondominio, idAssemblea, error);
    if (!puntiOrdine)
        return std::nullopt;
    return componi(assemblea, condominio->indirizzo, *puntiOrdine, lunghezzaRiga);
}

} // namespace TestoConvocazione
