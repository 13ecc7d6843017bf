#pragma once

#include "RigheVerbale.h"

#include "platform/AppError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// Reads the owner lists back from a point's stored minutes: each list stands between its
// markers "(*k)" and "(/k)" at the start of a line (1 present, 2 approving, 3 opposing,
// 4 abstaining); an owner line begins, after its blanks, with the unit's id as the writer
// writes it (digits only, no sign, no leading zero, within an int) and " :". A present
// owner's line that holds "* Delegato" is a unit represented by proxy, the holder's name
// following the marker and one blank (without control or invisible characters: ProcedureComuni::testoPulito).
// Minutes without the vote lists are the minutes of a vote by candidate only when they hold the
// line of the ranking, after the present list: otherwise they were cut short. Minutes with the
// vote lists print the thousandths present in their heading (" - Millesimi Presenti", "n." and
// the figure, before the present list) and their totals after the lists, one line each in this
// order, the label first and the thousandths last ("Approvano", "Contrari", "Astenuti"; the
// figure as FormattaNumero writes it, "," or "." before its two decimals); without a present
// line whose figure reads they are out of the layout. The totals are those a vote of the
// present units gives: none negative, and together no more than the thousandths present but
// for 0.005 for each of the four figures, the rounding of their decimals.
// A marker is a line that opens with it. The minutes are read only in the writer's layout:
// each marker once, in the order "(*1)" "(/1)" "(*2)" "(/2)" "(*3)" "(/3)" "(*4)" "(/4)";
// each line between a list's markers, its blanks at both ends removed, empty, the line of no
// vote (RigheVerbale::rigaNessunVoto) or an owner line; each unit once in the present list and
// at most once in the vote lists.
namespace LetturaVerbale {

struct Presente
{
    int id = 0;
    bool delega = false;
    QString delegato; // empty when the line names no holder
};

struct Contenuto
{
    QList<Presente> presenti;
    QList<int> approvano;
    QList<int> nonApprovano;
    QList<int> astenuti;
    bool conVoti = false; // false for the minutes of a vote by candidate: presences only
    ConteggioVoti::RisultatoVoto totali; // with the vote lists: the thousandths printed (no heads)
    QHash<int, QStringList> righe; // every owner line of the lists (blanks at both ends removed), by id
};

// No value, with a message ("... nella forma attesa ..."), for minutes out of the layout above:
// a marker missing, repeated or out of order (so also one inside another list), a line inside
// a list that is none of the writer's, a unit named twice, vote lists together with the
// ranking, neither the vote lists nor the ranking, vote lists without the totals' lines. No
// value, with a message that names the line (" - Millesimi Presenti"), for vote lists otherwise
// in the layout without the heading's thousandths present, or with a figure there that does not
// read. No value, with a message that names them with their figures ("I totali stampati nel
// verbale non possono risultare dalla votazione (...)"), for minutes in the layout whose totals
// no vote of the present units gives.
std::optional<Contenuto> leggi(const QString &verbale, AppError *error = nullptr);

// The holder's name leggi() gives back from the stored minutes of a unit whose holder was
// delegato: the name as the minutes writer puts it in its column (cut to the column's width),
// through the minutes file and its stored copy, then read from the line as leggi() reads it.
// One name for each form a stored copy may hold (FileVerbale::comeNelleCopie).
QStringList delegatoRiletto(const QString &delegato);

// Whether an owner line of leggi() names the unit as stored now: where the writer puts the name
// after the unit's own id, building, staircase and flat, the line holds the unit's name as the
// minutes write it (column, cut, file bytes and stored copy).
bool nominaUnita(const QString &riga, const RigheVerbale::Unita &unita);

// The scope the minutes' heading names: the words after the condominium's name (as the chooser's
// text testoCondominio gives it, in any form a stored copy may hold) and " Palazzina ", at both
// ends without blanks; none when nothing follows the name: the whole condominium. The heading
// is the first line with text after the first line of stars. When the heading does not begin
// with the name (the condominium renamed since), the words after its last " Palazzina ".
// Words that are one of the stored buildings compared as the building filter compares them
// (letter case ignored; a building in any form a stored copy may hold) give that
// building as stored; other words come back as they are.
std::optional<QString> palazzinaIntestazione(const QString &verbale, const QString &testoCondominio,
                                             const QStringList &palazzine);

// The time the minutes were written at, as their heading records it: the line "Ore :" after the
// assembly's date, before the first list. None when the heading holds no such line that reads
// (minutes out of the writer's layout). The minutes record neither the day nor the workstation.
std::optional<QTime> oraScrittura(const QString &verbale);

} // namespace LetturaVerbale
