#pragma once

#include "ConteggioVoti.h"
#include "TotaliPresenze.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

// The lines of a point's minutes, for a yes/no vote and for a vote by candidate name, as
// pure functions of what the window holds when the minutes are written. A line break stored
// inside a value is written as a blank: every value stays on its line. Both kinds share
// the heading, the wrapped point text, the totals, the list of present owners between the
// markers "(*1)" and "(/1)" and the signatures; the yes/no minutes add the approving,
// opposing and abstaining lists ("(*2)" to "(/4)"), which the restore reads back.
namespace RigheVerbale {

struct Impaginazione
{
    int margine = 10;         // blanks before most lines
    int lunghezzaRiga = 80;   // where the point text is wrapped (a word crossing it is completed)
    bool specificaCondomini = true; // yes/no minutes only: the four owner lists are written
};

// A present or represented unit as the minutes list it; Null texts are empty, thousandths 0.
struct Unita
{
    int id = 0;
    QString palazzina;
    QString scala;
    QString interno;
    QString nominativo;
    double millesimi = 0;
    bool delega = false;
    QString delegato;
    bool approva = false;
    bool nonApprova = false;
    bool astenuto = false;
    QString nomeScelto;
};

// The unit's id, building, staircase, flat and name from the first five values of a row read
// in that order (ID, Palazzina, Scala, Interno, Nominativo); the rest left as it is.
Unita unitaDaRiga(const QVariantList &riga);

// A name of a vote by candidate, with the units of the condominium that chose it.
struct Candidato
{
    QString nome;   // as shown
    int voti = 0;
    double millesimi = 0;
    QString chiave; // the key (NameKey) of its units' choices; empty: the key of nome
};

struct Dati
{
    Impaginazione impaginazione;
    QString testoCondominio;             // the condominium chooser's text: id, " | ", name
    std::optional<QString> palazzina;    // the building of the filter, when on
    QString dataAssemblea;               // as shown, "15/03/2024"
    QDateTime adesso;                    // the clock
    QString testoPunto;                  // the panel's point text
    QString premessa;                    // the panel's premise
    TotaliPresenze totali;
    ConteggioVoti::RisultatoVoto risultato; // yes/no: after the recount
    QVector<Unita> unita;                // present or represented, whole condominium, by building, staircase, flat
    QVector<Candidato> graduatoria;      // candidate vote: in ranking order, the winner first
    QString percorsoFile;                // the full path the last line names
};

QStringList verbaleSiNo(const Dati &dati);
// The winner line holds a lone CR (its second half, "per millesimi", on the next line in an editor).
QStringList verbaleNominativo(const Dati &dati);

// The heading: the condominium's name (from the chooser's text), then, while the building filter
// is on, " Palazzina " and the building, on one line. The restore reads the building back from it.
QString condominioInIntestazione(const QString &testoCondominio);
QString palazzinaInIntestazione(const QString &palazzina);

// Shared pieces, for the tests.
// The point text (and the premise, when it holds more than blanks) without line breaks, cut at
// lunghezza and completed to the end of the word that crosses it; rest: what is left after the
// last piece (empty or blanks only).
QStringList avvolgi(const QString &testo, int lunghezza, QString *resto = nullptr);
// The owner's columns every list begins with, in two pieces: the id and " : " in 11 and the
// building, staircase and flat in 4 each; then the name cut to 34, in 34: in its composed form,
// without invisible characters, its characters counted as they are shown (a letter with its
// combining marks one), so that the columns after it stay straight.
QString colonneLuogo(const Unita &unita);
QString colonnaNominativo(const Unita &unita);
// The name column as minutes written before wrote it, the name as stored cut to 34 UTF-16
// units: it differs only for a name with combining marks or invisible characters, and the
// restore still reads such minutes.
QString colonnaNominativoPrecedente(const Unita &unita);
// The owner line of the present list (without the margin).
QString rigaPresente(const Unita &unita);
// The line of a vote list: the owner's columns and the thousandths in 12.
QString rigaVoto(const Unita &unita);
// The line of a candidate's voter: the owner's columns and the thousandths in 10.
QString rigaVotante(const Unita &unita);
// The line a vote list holds when no unit voted so (without the margin).
QString rigaNessunVoto();

} // namespace RigheVerbale
