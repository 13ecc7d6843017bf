#pragma once

#include <QString>

#include <vector>

// The key (NameKey) of each unit's name in a list of units, computed once and kept with the
// name it was computed from, so that a search by name does not key the whole list again at
// each key typed. A row whose name is no longer the one kept (corrected, read again after
// another workstation's change, another row in its place after a reload) is keyed again when
// next asked for: a key kept never answers for another name.
class ChiaviNomi
{
public:
    // The key of nome, the name the loaded row riga (Recordset::loadedValue) now holds.
    const QString &di(int riga, const QString &nome);

private:
    struct Voce
    {
        QString nome;
        QString chiave;
        bool calcolata = false;
    };
    std::vector<Voce> m_voci;
};
