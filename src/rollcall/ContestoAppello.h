#pragma once

#include <QString>

// What the roll-call and voting windows read of the main window when they open: the
// condominium chooser's text and the current assembly's id and date as its boxes show
// them, with the ids as numbers. The windows never read the main window themselves.
struct ContestoAppello
{
    QString testoScelta;        // the chooser: id, three blanks, " | " and the name
    QString idAssembleaTesto;   // TxtFields(0), as shown
    QString dataAssembleaTesto; // TxtFields(4), as shown (dd/MM/yyyy)
    int idCondominio = 0;
    int idAssemblea = 0;

    // The chooser's text from the character after its first "|" (the leading blank
    // kept), at most 100 characters; the whole text when it holds no "|".
    QString nomeCondominio() const { return nomeDaScelta(testoScelta); }
    static QString nomeDaScelta(const QString &testoScelta);
    // "Assemblea Condominio " and the name: the roll-call window's caption.
    QString didascaliaFinestra() const;
    // "Condominio : " and the name: the owners grid's caption.
    QString didascaliaGriglia() const;
};
