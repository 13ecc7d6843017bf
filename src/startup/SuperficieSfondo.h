#pragma once

#include <QString>

// What the rest of the program shows on the background window: the banner that names
// the open window, the error picture and the status-bar panels. The background window
// installs itself here; until it does, every call does nothing.
class SuperficieSfondo
{
public:
    virtual ~SuperficieSfondo() = default;

    virtual void mostraScritta(const QString &text) = 0;
    virtual void nascondiScritta() = 0;
    virtual void mostraImmagineErrore() = 0;
    virtual void nascondiImmagineErrore() = 0;
    // panel is 1-based, as the status bar numbers its panels.
    virtual void scriviPannelloStato(int panel, const QString &text) = 0;
    virtual QString testoPannelloStato(int panel) const = 0;

    // The surface in use, or nullptr.
    static SuperficieSfondo *inUso();
    static void installa(SuperficieSfondo *surface);
};
