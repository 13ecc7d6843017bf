#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// How the proxies-per-building panel lays out a Deleghe row: which of its thirty boxes
// are shown, which limits it proposes, how wide its frame is. Box n (1 to 30) is at
// index n - 1: names 1-10, counts 11-20, limits 21-30; column k holds boxes k, k + 10
// and k + 20.
namespace DisposizioneDeleghe {

inline constexpr int Colonne = 10;
inline constexpr int Caselle = 30;
// Frame widths in twips.
inline constexpr int LarghezzaPiena = 8175;
inline constexpr int LarghezzaNessunEdificio = 3255;

// The value of a box: the number its text begins with (leading blanks skipped), 0 when
// it begins with none. "12" is 12, " 7 piani" is 7, "" and "A" are 0.
double valore(const QString &testo);

// The proposed limit for a building: the whole part of a fifth of its units (12 -> 2, 4 -> 0).
qint64 proposta(double unita);

// The frame's width when the first building without a name is column k (2 to 10);
// with no name missing the frame is LarghezzaPiena.
int larghezzaPrimoVuoto(int k);

struct Stato
{
    QStringList testi;      // the 30 boxes' texts
    QVector<bool> visibili; // the 30 boxes shown
};

struct Esito
{
    bool nessunEdificio = false; // the first name is empty: the panel shows no building
    int larghezza = LarghezzaNessunEdificio;
};

// The pass over the ten columns of a loaded row: a limit of 0 with a count gets the
// proposal, empty names are hidden, counts of 0 are hidden, a limit is shown when its
// building has units or when it is not 0, and the first
// empty name sets the frame's width. An empty first name ends the pass at once with
// the no-building layout (columns 1 to 3 hidden); the later columns keep the
// visibility they had. The proposals change stato.testi.
Esito disponi(Stato &stato);

// The no-building layout: the boxes of columns 1 to 3 hidden.
void nascondiNessunEdificio(Stato &stato);

} // namespace DisposizioneDeleghe
