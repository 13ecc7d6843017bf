#include "LetturaVerbale.h"

#include "FileVerbale.h"
#include "RigheVerbale.h"

#include "rollcall/ConteggioAstanze.h"
#include "startup/ProcedureComuni.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace LetturaVerbale {

namespace {

const QLatin1String MarcaDelega("* Delegato");
// The line that opens the ranking of a vote by candidate (without its margin).
const QLatin1String RigaGraduatoria("Dalla votazione risulta la seguente graduatoria:");

// The eight markers in the order the lists stand in the minutes: "(*1)" "(/1)" ... "(*4)" "(/4)".
QString marcaInOrdine(int indice)
{
    return QStringLiteral("(%1%2)").arg(indice % 2 == 0 ? QLatin1Char('*') : QLatin1Char('/')).arg(indice / 2 + 1);
}

// The marker a line opens with (its index in the order above), or none.
std::optional<int> marcaDellaRiga(const QString &riga)
{
    if (riga.size() < 4 || riga.at(0) != QLatin1Char('(') || riga.at(3) != QLatin1Char(')'))
        return std::nullopt;
    for (int indice = 0; indice < 8; ++indice) {
        if (riga.startsWith(marcaInOrdine(indice)))
            return indice;
    }
    return std::nullopt;
}

// The unit's id of an owner line (blanks removed at both ends), which begins with the id as the
// writer writes it (QString::number of an int: no sign, no leading zero) and " :"; no value
// for any other line.
std::optional<int> idRiga(const QString &riga)
{
    static const QRegularExpression forma(QStringLiteral("^([0-9]+) :"));
    const QRegularExpressionMatch m = forma.match(riga);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int id = m.captured(1).toInt(&ok);
    // "06" or an id past an int's range reads as a number, but no unit's line was written so.
    if (!ok || QString::number(id) != m.captured(1))
        return std::nullopt;
    return id;
}

// The holder's name of a present owner's line (blanks removed at both ends), empty when the line
// names none; no value when the line is no unit by proxy.
std::optional<QString> delegatoDellaRiga(const QString &riga)
{
    const qsizetype marca = riga.indexOf(MarcaDelega);
    if (marca < 0)
        return std::nullopt;
    // Minutes edited by hand may hold control or invisible characters: never into the stored name.
    return ProcedureComuni::testoPulito(riga.mid(marca + MarcaDelega.size() + 1, 100)).trimmed();
}

bool graduatoriaDopo(const QStringList &righe, int dopo)
{
    for (int i = dopo + 1; i < righe.size(); ++i) {
        if (righe.at(i).trimmed() == RigaGraduatoria)
            return true;
    }
    return false;
}

// A figure of the totals as FormattaNumero writes it, "0" or "1.234,50" (in the stored copy
// "1.234.50": the last "." stands before the decimals).
std::optional<double> cifraTotale(const QString &testo)
{
    static const QRegularExpression forma(QStringLiteral("^(-?)((?:[0-9]{1,3}(?:\\.[0-9]{3})*)?)[.,]([0-9]{2})$"));
    if (testo == QLatin1String("0"))
        return 0.0;
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return std::nullopt;
    QString intero = m.captured(2);
    intero.remove(QLatin1Char('.'));
    const QString numero = (intero.isEmpty() ? QStringLiteral("0") : intero) + QLatin1Char('.') + m.captured(3);
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return m.captured(1).isEmpty() ? valore : -valore;
}

// The figure of the thousandths present: as a total's, or, as wide as its column of six, the
// number as the texts show it, which FormattaNumero leaves as it is ("1000,5"; "1000.5" in
// the stored copy).
std::optional<double> cifraPresenti(const QString &testo)
{
    static const QRegularExpression larga(QStringLiteral("^-?[0-9]+(?:[.,][0-9]+)?$"));
    if (const std::optional<double> cifra = cifraTotale(testo))
        return cifra;
    if (testo.size() != 6 || !larga.match(testo).hasMatch())
        return std::nullopt;
    return QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

const QLatin1String EtichetteTotali[3] = {QLatin1String("Approvano"), QLatin1String("Contrari"),
                                          QLatin1String("Astenuti")};

// The totals after the vote lists (from the line dopo on): the first line that opens with
// "Approvano" and a blank, and the two lines after it, "Contrari" and "Astenuti", each the
// label, blanks and a figure.
bool leggiTotali(const QStringList &righe, qsizetype dopo, ConteggioVoti::RisultatoVoto *totali)
{
    ConteggioVoti::Somma *somme[3] = {&totali->approvano, &totali->nonApprovano, &totali->astenuti};
    qsizetype prima = dopo;
    while (prima < righe.size() && !righe.at(prima).trimmed().startsWith(EtichetteTotali[0] + QLatin1Char(' ')))
        ++prima;
    for (int k = 0; k < 3; ++k) {
        const QString riga = righe.value(prima + k).trimmed();
        if (!riga.startsWith(EtichetteTotali[k]) || riga.size() == EtichetteTotali[k].size() || !riga.at(EtichetteTotali[k].size()).isSpace())
            return false;
        const std::optional<double> cifra = cifraTotale(riga.mid(EtichetteTotali[k].size()).trimmed());
        if (!cifra)
            return false;
        *somme[k] = {*cifra, 0};
    }
    return true;
}

// The thousandths present the heading prints (its last line " - Millesimi Presenti", "n." and
// the figure, before the line prima). The writer prints the line in every minutes with the
// vote lists: none without it, or with a figure that does not read, is out of its layout.
std::optional<double> millesimiPresenti(const QStringList &righe, qsizetype prima)
{
    const QLatin1String etichetta("- Millesimi Presenti");
    qsizetype riga = prima - 1;
    while (riga >= 0 && !righe.at(riga).trimmed().startsWith(etichetta))
        --riga;
    if (riga < 0)
        return std::nullopt;
    const QString numero = righe.at(riga).trimmed().mid(etichetta.size()).trimmed();
    if (!numero.startsWith(QLatin1String("n.")))
        return std::nullopt;
    return cifraPresenti(numero.mid(2).trimmed());
}

// A figure named in a refusal as the minutes print their totals, without the column:
// "1.210,00", "-340,00", "0".
QString cifraStampata(double valore)
{
    return ConteggioAstanze::numeroInColonna(ConteggioAstanze::testoNumero(valore), 0);
}

// The totals no vote of the present units gives, each with its label and figure, joined by
// "; ": a negative total, with the thousandths present it is read against; or, none negative,
// all three together above the thousandths present but for the rounding of the four figures
// to two decimals (half a hundredth each, so that the writer's own minutes always fit), the
// three and the thousandths present, since no one of them alone is the wrong one. Empty when
// a vote can give them.
QString totaliImpossibili(const ConteggioVoti::RisultatoVoto &totali, double presenti)
{
    const double cifre[3] = {totali.approvano.millesimi, totali.nonApprovano.millesimi, totali.astenuti.millesimi};
    QStringList negativi, tutti;
    for (int k = 0; k < 3; ++k) {
        const QString totale = EtichetteTotali[k] + QLatin1Char(' ') + cifraStampata(cifre[k]);
        tutti << totale;
        if (cifre[k] < 0)
            negativi << totale;
    }
    const QString nominati = QStringLiteral("Millesimi Presenti ") + cifraStampata(presenti);
    if (!negativi.isEmpty())
        return (negativi << nominati).join(QStringLiteral("; "));
    // In millionths, so that binary fractions cannot tip a difference of just the tolerance.
    const double eccesso = cifre[0] + cifre[1] + cifre[2] - presenti;
    if (std::round(eccesso * 1e6) <= std::round(4 * 0.005 * 1e6))
        return QString();
    return (tutti << nominati).join(QStringLiteral("; "));
}

const QRegularExpression &fineRiga()
{
    static const QRegularExpression forma(QStringLiteral("\r\n|\r|\n"));
    return forma;
}

bool rigaDiStelle(const QString &riga)
{
    const QString testo = riga.trimmed();
    return !testo.isEmpty() && testo.count(QLatin1Char('*')) == testo.size();
}

QString senzaBianchiIniziali(const QString &testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo.at(i).isSpace())
        ++i;
    return testo.mid(i);
}

void rifiuta(AppError *error)
{
    if (error)
        *error = {ErrorNumber::InvalidValue,
                  QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma attesa: "
                                 "nessuna presenza e nessun voto sono stati modificati.")};
}

// Vote lists in the writer's layout without the heading's thousandths present: the message
// names that line, not the lists.
void rifiutaPresenti(AppError *error)
{
    if (error)
        *error = {ErrorNumber::InvalidValue,
                  QStringLiteral("Il verbale memorizzato non contiene la riga \" - Millesimi Presenti\" con una cifra "
                                 "leggibile: nessuna presenza e nessun voto sono stati modificati.")};
}

// Totals that read but that no vote gives: the minutes are in the writer's layout, their figures
// are not, and the message names those.
void rifiutaTotali(AppError *error, const QString &totali)
{
    if (error)
        *error = {ErrorNumber::InvalidValue,
                  QStringLiteral("I totali stampati nel verbale non possono risultare dalla votazione (%1): "
                                 "nessuna presenza e nessun voto sono stati modificati.")
                      .arg(totali)};
}

} // namespace

std::optional<Contenuto> leggi(const QString &verbale, AppError *error)
{
    const QStringList righe = verbale.split(fineRiga());

    // Every marker at most once, and those found in their order: the present list alone (the
    // minutes of a vote by candidate) or all four lists. Anything else is not the writer's
    // layout: a cut copy pasted before the whole minutes, a name that ran onto a line of its
    // own, a list cut away.
    QList<int> righeMarche; // the line of each marker, in the order found
    for (int i = 0; i < righe.size(); ++i) {
        const std::optional<int> indice = marcaDellaRiga(righe.at(i));
        if (!indice)
            continue;
        if (*indice != righeMarche.size()) {
            rifiuta(error);
            return std::nullopt;
        }
        righeMarche << i;
    }
    if (righeMarche.size() != 2 && righeMarche.size() != 8) {
        rifiuta(error);
        return std::nullopt;
    }
    Contenuto contenuto;
    contenuto.conVoti = righeMarche.size() == 8;
    // Minutes cut after the present list would otherwise pass for presences only; vote lists
    // beside a ranking are two kinds of minutes run together.
    if (graduatoriaDopo(righe, righeMarche.at(1)) == contenuto.conVoti) {
        rifiuta(error);
        return std::nullopt;
    }

    // The owner lines of list k (1 present, 2 approving, 3 opposing, 4 abstaining). Any other
    // line but an empty one and the line of no vote is not the writer's: an id edited by hand,
    // a word typed in, half of an older name that ran onto a line of its own. Skipping it would
    // restore the rest without that unit, and nobody would be told.
    bool estranea = false;
    auto elenco = [&](int k, const auto &perRiga) {
        for (int i = righeMarche.at(2 * k - 2) + 1; i < righeMarche.at(2 * k - 1); ++i) {
            const QString riga = righe.at(i).trimmed();
            if (riga.isEmpty() || riga == RigheVerbale::rigaNessunVoto())
                continue;
            const std::optional<int> id = idRiga(riga);
            if (!id) {
                estranea = true;
                continue;
            }
            contenuto.righe[*id] << riga;
            perRiga(*id, riga);
        }
    };
    QSet<int> presenti;
    bool doppio = false;
    elenco(1, [&](int id, const QString &riga) {
        doppio = doppio || presenti.contains(id);
        presenti.insert(id);
        Presente p;
        p.id = id;
        if (const std::optional<QString> delegato = delegatoDellaRiga(riga)) {
            p.delega = true;
            p.delegato = *delegato;
        }
        contenuto.presenti << p;
    });
    if (contenuto.conVoti) {
        // A unit gives one vote: in one list, once.
        QSet<int> votanti;
        QList<int> *elenchi[] = {nullptr, nullptr, &contenuto.approvano, &contenuto.nonApprovano, &contenuto.astenuti};
        for (int k = 2; k <= 4; ++k) {
            elenco(k, [&](int id, const QString &) {
                doppio = doppio || votanti.contains(id);
                votanti.insert(id);
                *elenchi[k] << id;
            });
        }
    }
    std::optional<double> presentiStampati;
    if (contenuto.conVoti)
        presentiStampati = millesimiPresenti(righe, righeMarche.at(0));
    if (doppio || estranea || (contenuto.conVoti && !leggiTotali(righe, righeMarche.at(7) + 1, &contenuto.totali))) {
        rifiuta(error);
        return std::nullopt;
    }
    if (contenuto.conVoti && !presentiStampati) {
        rifiutaPresenti(error);
        return std::nullopt;
    }
    if (presentiStampati) {
        if (const QString impossibili = totaliImpossibili(contenuto.totali, *presentiStampati); !impossibili.isEmpty()) {
            rifiutaTotali(error, impossibili);
            return std::nullopt;
        }
    }
    clearError(error);
    return contenuto;
}

QStringList delegatoRiletto(const QString &delegato)
{
    RigheVerbale::Unita unita;
    unita.delega = true;
    unita.delegato = delegato;
    QStringList nomi;
    for (const QString &riga : FileVerbale::comeNelleCopie(RigheVerbale::rigaPresente(unita)))
        nomi << delegatoDellaRiga(riga.trimmed()).value_or(QString());
    return nomi;
}

bool nominaUnita(const QString &riga, const RigheVerbale::Unita &unita)
{
    // The name stands where the writer puts it after this unit's id, building, staircase and
    // flat; the line has lost its blanks at the end, the name column the same.
    const QStringList luoghi = FileVerbale::comeNelleCopie(RigheVerbale::colonneLuogo(unita));
    for (const QString &colonna : {RigheVerbale::colonnaNominativo(unita), RigheVerbale::colonnaNominativoPrecedente(unita)}) {
        const QStringList nomi = FileVerbale::comeNelleCopie(colonna);
        for (qsizetype forma = 0; forma < nomi.size(); ++forma) {
            const QString &nome = nomi.at(forma);
            if (riga.mid(luoghi.at(forma).size(), nome.size()).trimmed() == nome.trimmed())
                return true;
        }
    }
    return false;
}

std::optional<QString> palazzinaIntestazione(const QString &verbale, const QString &testoCondominio,
                                             const QStringList &palazzine)
{
    const QStringList righe = verbale.split(fineRiga());
    qsizetype riga = 0;
    while (riga < righe.size() && !rigaDiStelle(righe.at(riga)))
        ++riga;
    ++riga;
    while (riga < righe.size() && righe.at(riga).trimmed().isEmpty())
        ++riga;
    const QString intestazione = senzaBianchiIniziali(righe.value(riga));

    // The words after the name; a heading that no longer begins with it, after its last " Palazzina ".
    QString dopoIlNome = intestazione;
    for (const QString &nome : FileVerbale::comeNelleCopie(RigheVerbale::condominioInIntestazione(testoCondominio))) {
        const QString senzaMargine = senzaBianchiIniziali(nome);
        if (!senzaMargine.isEmpty() && intestazione.startsWith(senzaMargine)) {
            dopoIlNome = intestazione.mid(senzaMargine.size());
            break;
        }
    }
    const QLatin1String parola(" Palazzina ");
    const qsizetype dove = dopoIlNome.startsWith(parola) ? 0 : dopoIlNome.lastIndexOf(parola);
    if (dove < 0)
        return std::nullopt;
    const QString parole = dopoIlNome.mid(dove + parola.size()).trimmed();
    if (parole.isEmpty())
        return std::nullopt;
    for (const QString &palazzina : palazzine) {
        for (const QString &forma : FileVerbale::comeNelleCopie(RigheVerbale::palazzinaInIntestazione(palazzina))) {
            // As the building filter compares: the file's NOCASE collation, letter case ignored.
            if (forma.mid(parola.size()).trimmed().compare(parole, Qt::CaseInsensitive) == 0)
                return palazzina;
        }
    }
    return parole;
}

std::optional<QTime> oraScrittura(const QString &verbale)
{
    const QLatin1String etichetta("Ore :");
    for (const QString &riga : verbale.split(fineRiga())) {
        if (marcaDellaRiga(riga))
            break;
        const QString testo = riga.trimmed();
        if (!testo.startsWith(etichetta))
            continue;
        const QTime ora = QTime::fromString(testo.mid(etichetta.size()).trimmed(), QStringLiteral("HH:mm:ss"));
        return ora.isValid() ? std::optional<QTime>(ora) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace LetturaVerbale
