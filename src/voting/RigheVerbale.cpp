#include "RigheVerbale.h"

#include "startup/ProcedureComuni.h"

#include "rollcall/ConteggioAstanze.h"
#include "rollcall/ContestoAppello.h"

#include "platform/text/NameKey.h"
#include "platform/text/NameWords.h"

#include <QDir>

#include <cmath>

namespace RigheVerbale {

namespace {

using ConteggioAstanze::testoNumero; // every thousandths figure but the vote lists' "####.00"
using ConteggioAstanze::numeroInColonna;

QString stelle(int n) { return QString(n, QLatin1Char('*')); }
QString blanchi(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }

// A value in a column: the value, then blanks up to the width; a longer value is not cut.
QString colonna(const QString &valore, int larghezza) { return valore.leftJustified(larghezza, QLatin1Char(' '), false); }

bool aCapo(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// A stored value as one piece of a line: each line break in it (a name stored with one, typed
// or pasted before the boxes cleaned it) a blank, so that it can neither split an owner line
// nor start a line that reads as a list's marker.
QString inRiga(const QString &valore)
{
    QString testo = valore;
    for (QChar &c : testo) {
        if (aCapo(c))
            c = QLatin1Char(' ');
    }
    return testo;
}

// A combining mark stands on the character before it: it takes no column of its own.
bool segnoCombinante(char32_t u)
{
    const QChar::Category categoria = QChar::category(u);
    return categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_Enclosing;
}

// A stored name in its column of an owner line: in its composed form, without the control and
// invisible characters a paste or another program can leave in it (ProcedureComuni::testoPulito,
// line breaks as blanks), cut to larghezza characters as they are shown (a letter with its
// combining marks one, a character beyond U+FFFF one) and padded to them, so that the columns
// after it stand where they stand on every other line.
QString colonnaNome(const QString &valore, int larghezza)
{
    const QString testo = ProcedureComuni::testoPulito(valore);
    int mostrati = 0;
    qsizetype fine = 0;
    for (qsizetype i = 0, dopo = 0; i < testo.size(); i = dopo) {
        const char32_t u = NameWords::characterAt(testo, i, dopo);
        const bool proprio = !segnoCombinante(u) || i == 0;
        if (proprio && mostrati == larghezza)
            break;
        mostrati += proprio ? 1 : 0;
        fine = dopo;
    }
    return testo.left(fine) + blanchi(larghezza - mostrati);
}

bool soloBlanchi(const QString &testo)
{
    for (const QChar c : testo) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// Thousandths in the pattern "####.00": read as typed as the sums are, then written
// as the roll call writes a percentage (",50"), the sign before the comma ("-,50").
QString dueDecimali(double valore)
{
    valore = ConteggioAstanze::arrotonda(valore);
    const QString testo = ConteggioAstanze::testoPercentuale(std::fabs(valore));
    return valore < 0 ? QLatin1Char('-') + testo : testo;
}

// The owner's columns shared by every list.
QString colonneUnita(const Unita &u)
{
    return colonneLuogo(u) + colonnaNominativo(u);
}

// What both kinds write from the top to the percentage line and the empty line after it.
void intestazioneETotali(const Dati &d, const QString &m, QStringList &righe, QString *restoTesto)
{
    const QString condominio = condominioInIntestazione(d.testoCondominio);
    const QString filtro = d.palazzina ? palazzinaInIntestazione(*d.palazzina) : QString();
    righe << m + stelle(74) << m + condominio + filtro << m + stelle(74)
          << m + blanchi(25) + QStringLiteral("Assemblea del #") + inRiga(d.dataAssemblea) + QLatin1Char('#')
          << blanchi(38) + QStringLiteral("Ore : ") + QLatin1Char(' ') + d.adesso.time().toString(QStringLiteral("HH:mm:ss"))
          << QString() << m + QStringLiteral("Risultato votazione sull'Ordine del giorno recante il seguente titolo:");

    QString testo = d.testoPunto;
    if (!d.premessa.trimmed().isEmpty())
        testo += QStringLiteral(" - Premessa : ") + d.premessa;
    for (const QString &pezzo : avvolgi(testo, d.impaginazione.lunghezzaRiga, restoTesto))
        righe << m + pezzo;

    const TotaliPresenze &t = d.totali;
    const QString n = QStringLiteral("n.  ");
    righe << QString() << m + stelle(74) << m + QStringLiteral("Per il citato ordine del giorno si comunica quanto segue:")
          << QString();
    righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("N. Condomini Presenti"), 30) + n
                 + numeroInColonna(QString::number(t.numeroPresenti), 6);
    if (t.numeroDeleganti > 0)
        righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("N. Condomini deleganti"), 30) + n
                     + numeroInColonna(QString::number(t.numeroDeleganti), 6);
    righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("Totale Condomini Assemblea"), 30) + n
                 + numeroInColonna(QString::number(t.totaleCondomini), 6)
          << m + QString(75, QLatin1Char('-'))
          << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral(" - Millesimi Presenti"), 30) + n
                 + numeroInColonna(testoNumero(t.millesimiPresenti), 6);
    if (t.millesimiDeleganti > 0)
        righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral(" - Millesimi deleganti"), 30) + n
                     + numeroInColonna(testoNumero(t.millesimiDeleganti), 6) + QLatin1Char(' ');
    righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral(" - Totale Millesimi"), 34)
                 + numeroInColonna(testoNumero(t.totaleMillesimi), 6)
          << QString()
          << m + QStringLiteral("% millesimi presenti  ") + testoNumero(t.percentualeMillesimi) + QStringLiteral(" su ")
                 + testoNumero(t.totaleMillesimi) + QStringLiteral(" % millesimi totali ")
          << QString();
}

// The present list, from the star line before its marker to the empty line after "(/1)".
// Returns the last owner line written (without the margin), or nothing.
std::optional<QString> elencoPresenti(const Dati &d, const QString &m, QStringList &righe)
{
    std::optional<QString> ultima;
    righe << m + stelle(75) << QStringLiteral("(*1)                Condomini presenti all'assemblea o delegati :") << QString();
    for (const Unita &u : d.unita) {
        ultima = rigaPresente(u);
        righe << m + *ultima;
    }
    righe << QStringLiteral("(/1)") << QString();
    return ultima;
}

void firme(const QString &m, const QString &percorso, QStringList &righe)
{
    righe << m + QLatin1Char(' ') << m + QLatin1Char(' ')
          << m + QStringLiteral("      IL SEGRETARIO                            IL PRESIDENTE");
    for (int i = 0; i < 4; ++i)
        righe << m + QLatin1Char(' ');
    righe << QStringLiteral(" Documento ") + inRiga(QDir::toNativeSeparators(percorso));
}

} // namespace

Unita unitaDaRiga(const QVariantList &riga)
{
    Unita u;
    u.id = riga.value(0).toInt();
    u.palazzina = riga.value(1).toString();
    u.scala = riga.value(2).toString();
    u.interno = riga.value(3).toString();
    u.nominativo = riga.value(4).toString();
    return u;
}

QString condominioInIntestazione(const QString &testoCondominio)
{
    return inRiga(ContestoAppello::nomeDaScelta(testoCondominio));
}

QString palazzinaInIntestazione(const QString &palazzina)
{
    return QStringLiteral(" Palazzina ") + inRiga(palazzina);
}

QStringList avvolgi(const QString &testo, int lunghezza, QString *resto)
{
    lunghezza = qMax(1, lunghezza);
    // CR and LF are dropped (the words on either side join); any other line break is a blank.
    QString rimanente = testo;
    rimanente.remove(QLatin1Char('\n'));
    rimanente.remove(QLatin1Char('\r'));
    rimanente = inRiga(rimanente);
    QStringList pezzi;
    do {
        QString pezzo = rimanente.left(lunghezza);
        rimanente = rimanente.mid(lunghezza);
        const qsizetype blank = rimanente.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            pezzo += rimanente.left(blank);
            rimanente = rimanente.mid(blank + 1);
        }
        pezzi << pezzo;
    } while (!soloBlanchi(rimanente));
    if (resto)
        *resto = rimanente;
    return pezzi;
}

QString colonneLuogo(const Unita &u)
{
    const QString id = QString::number(u.id);
    return id + QStringLiteral(" : ") + blanchi(8 - int(id.size())) + colonna(inRiga(u.palazzina), 4)
           + colonna(inRiga(u.scala), 4) + colonna(inRiga(u.interno), 4);
}

QString colonnaNominativo(const Unita &u)
{
    return colonnaNome(u.nominativo, 34);
}

QString colonnaNominativoPrecedente(const Unita &u)
{
    return colonna(inRiga(u.nominativo.left(34)), 34);
}

QString rigaPresente(const Unita &u)
{
    QString riga = colonneUnita(u);
    if (u.delega)
        riga += QStringLiteral(" * Delegato ") + colonna(inRiga(u.delegato.left(40)), 40);
    return riga;
}

QString rigaVoto(const Unita &u)
{
    return colonneUnita(u) + numeroInColonna(dueDecimali(u.millesimi), 12);
}

QString rigaVotante(const Unita &u)
{
    return colonneUnita(u) + numeroInColonna(testoNumero(u.millesimi), 10);
}

QString rigaNessunVoto()
{
    return QStringLiteral("*=============*    Nessun Voto    *==================*");
}

QStringList verbaleSiNo(const Dati &d)
{
    const QString m = blanchi(d.impaginazione.margine);
    QStringList righe;
    QString restoTesto;
    intestazioneETotali(d, m, righe, &restoTesto);

    // The line under which the totals are underlined: the last owner line written, or what
    // the wrapping of the point text left.
    QString rigaLavoro = restoTesto;
    if (d.impaginazione.specificaCondomini) {
        righe << QString();
        if (const std::optional<QString> ultima = elencoPresenti(d, m, righe))
            rigaLavoro = *ultima;
        righe << m + stelle(75) << QString();

        const QString nessunVoto = m + rigaNessunVoto();
        struct Elenco
        {
            bool Unita::*flag;
            QString apertura, chiusura, titolo, titoloConMillesimi;
        };
        const Elenco elenchi[] = {
            {&Unita::approva, QStringLiteral("(*2)"), QStringLiteral("(/2)"), QStringLiteral("     Approvano i seguenti Condomini"),
             QStringLiteral("     Approvano i seguenti Condomini                      Millesimi")},
            {&Unita::nonApprova, QStringLiteral("(*3)"), QStringLiteral("(/3)"), QStringLiteral("     NON Approvano i seguenti Condomini"),
             QStringLiteral("     NON Approvano i seguenti Condomini                 Millesimi")},
            {&Unita::astenuto, QStringLiteral("(*4)"), QStringLiteral("(/4)"), QStringLiteral("     Astenuti i seguenti Condomini"),
             QStringLiteral("     Astenuti i seguenti Condomini                      Millesimi")},
        };
        bool primo = true;
        for (const Elenco &elenco : elenchi) {
            QStringList votanti;
            for (const Unita &u : d.unita) {
                if (u.*(elenco.flag))
                    votanti << rigaVoto(u);
            }
            if (votanti.isEmpty()) {
                righe << elenco.apertura + m + elenco.titolo << nessunVoto;
            } else {
                if (primo)
                    righe << m + stelle(75) << m + blanchi(32) + QStringLiteral("Hanno votato:") << QString();
                righe << elenco.apertura + m + elenco.titoloConMillesimi << QString();
                for (const QString &v : std::as_const(votanti))
                    righe << m + v;
                rigaLavoro = votanti.last();
            }
            righe << elenco.chiusura << QString();
            primo = false;
        }
    }

    if (!rigaLavoro.isEmpty())
        righe << blanchi(int(rigaLavoro.size()) - 10) + QStringLiteral(" -------------------");
    const ConteggioVoti::RisultatoVoto &r = d.risultato;
    righe << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("Approvano"), 13)
                 + numeroInColonna(testoNumero(r.approvano.millesimi), 27)
          << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("Contrari"), 13)
                 + numeroInColonna(testoNumero(r.nonApprovano.millesimi), 27)
          << m + ProcedureComuni::IncolonnaSinistra(QStringLiteral("Astenuti"), 13)
                 + numeroInColonna(testoNumero(r.astenuti.millesimi), 27)
          << QString() << m + stelle(75) << QString() << m + ConteggioVoti::testoRisultato(r);
    firme(m, d.percorsoFile, righe);
    return righe;
}

QStringList verbaleNominativo(const Dati &d)
{
    const QString m = blanchi(d.impaginazione.margine);
    QStringList righe;
    intestazioneETotali(d, m, righe, nullptr);
    righe << QString();
    elencoPresenti(d, m, righe);
    righe << m + stelle(75) << m + QStringLiteral("      Dalla votazione risulta la seguente graduatoria:") << m;

    // A choice belongs to the candidate of its key (NameKey), as the ranking grouped them.
    QStringList chiavi;
    chiavi.reserve(d.unita.size());
    for (const Unita &u : d.unita)
        chiavi << NameKey::of(u.nomeScelto);
    for (const Candidato &c : d.graduatoria) {
        const QString chiave = c.chiave.isEmpty() ? NameKey::of(c.nome) : c.chiave;
        righe << m << m + inRiga(c.nome)
              << m + QStringLiteral(" n. ") + ProcedureComuni::IncolonnaDestra(QString::number(c.voti), 5).value_or(QString())
                     + QStringLiteral(" voti - per millesimi ") + QString(25, QLatin1Char('.')) + numeroInColonna(testoNumero(c.millesimi), 11)
              << m;
        for (qsizetype i = 0; i < d.unita.size(); ++i) {
            if (chiavi.at(i) == chiave)
                righe << m + rigaVotante(d.unita.at(i));
        }
    }

    righe << QString() << m + stelle(75) << QString();
    if (d.graduatoria.isEmpty()) {
        righe << m + QStringLiteral("Non risulta nessun vincitore");
    } else {
        const Candidato &vincitore = d.graduatoria.first();
        righe << m + QStringLiteral("Risulta vincitore : ") + inRiga(vincitore.nome) + QLatin1Char('\r') + m + QStringLiteral("per millesimi")
                     + QString(45, QLatin1Char('.')) + numeroInColonna(testoNumero(vincitore.millesimi), 9);
    }
    righe << QString() << m + stelle(75) << QString();
    firme(m, d.percorsoFile, righe);
    return righe;
}

} // namespace RigheVerbale
