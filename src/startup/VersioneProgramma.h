#pragma once

#include <QString>

// The program's version record: numbers, file description and legal notice. The
// windows take it as a value, so that another version can be shown where needed.
struct VersioneProgramma
{
    int maggiore = 0;
    int minore = 0;
    int revisione = 0;
    QString descrizioneFile;
    QString notaLegale;
    QString nomeProgramma; // the executable's file name, without extension

    // The record of the program being run.
    static VersioneProgramma attuale();

    // "2.2.95"
    QString conPunti() const;
    // "2295": the numbers one after the other, as the notice file's name carries them.
    QString compatta() const;
};
