#pragma once

#include "platform/AppError.h"

#include <QList>
#include <QString>

#include <optional>

// Reads the owner lists back from a point's stored minutes: each list stands between its
// markers "(*k)" and "(/k)" at the start of a line (1 present, 2 approving, 3 opposing,
// 4 abstaining); an owner line begins, after its blanks, with the unit's id and ":". A present
// owner's line that holds "* Delegato" is a unit represented by proxy, the holder's name
// following the marker and one blank (without control or invisible characters: ProcedureComuni::testoPulito).
// Minutes without the vote lists are the minutes of a vote by candidate only when they hold the
// line of the ranking, after the present list: otherwise they were cut short.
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
};

// No value, with a message, for minutes without the present list ("(*1)" ... "(/1)"), for
// a vote list opened and never closed, or closed before it opens, and for minutes with neither
// the vote lists nor the ranking.
std::optional<Contenuto> leggi(const QString &verbale, AppError *error = nullptr);

// The holder's name leggi() gives back from the stored minutes of a unit whose holder was
// delegato: the name as the minutes writer puts it in its column (cut to the column's width),
// through the minutes file and its stored copy, then read from the line as leggi() reads it.
QString delegatoRiletto(const QString &delegato);

} // namespace LetturaVerbale
