#pragma once

#include "LetteraConvocazione.h"

#include <QSet>
#include <QString>

// The file names of one run's letters, one file per unit. The first unit of a name keeps
// the name LetteraConvocazione::nomeFileLettera gives it; a later unit whose name would take
// a file already written by the run (two owners of one name, one owner of two flats) gets
// its building, staircase and flat after it ("10102022ROSSIMARIO_PalA_Sc1_Int3.Txt"), and a
// number when that is taken too ("..._2.Txt"). Names differing only in letter case count as
// the same: the folder may be opened where they are one file.
class NomiFileLettere
{
public:
    explicit NomiFileLettere(const QString &dataSpedizione);

    // The name of the unit's letter, not given before in this run.
    QString perUnita(const LetteraConvocazione::Unita &unita);

private:
    bool libero(const QString &nome) const;

    QString m_dataSpedizione;
    QSet<QString> m_dati; // the names given, in upper case
};
