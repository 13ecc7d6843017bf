#pragma once

#include <QString>

// The program's version record: numbers, file description and legal notice. The
// windows take it as a value, so that another version can be shown where needed.
struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString fileDescription;
    QString legalNotice;
    QString programName; // the executable's file name, without extension

    // The record of the program being run.
    static ProgramVersion current();

    // "2.2.95"
    QString dotted() const;
    // "2295": the numbers one after the other, as the notice file's name carries them.
    QString compact() const;
};
