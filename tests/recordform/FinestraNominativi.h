#pragma once

// A small record window on the owners table, whose field Nominativo the frame's search
// looks in: two data boxes (ID, Nominativo) and a counter of the after-move steps.

#include "FinestraDiProva.h"

class FinestraNominativi : public FinestraDiProva
{
public:
    static Impostazioni impostazioni()
    {
        return FinestraDiProva::impostazioni(QStringLiteral("FinestraNominativi"), QStringLiteral("ANAGRAFICA"),
                                             QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID"),
                                             QStringLiteral("Nominativi"), QStringLiteral("Gestione Nominativi "));
    }

    explicit FinestraNominativi(QWidget *parent = nullptr)
        : FinestraDiProva(impostazioni(), {QStringLiteral("ID"), QStringLiteral("Nominativo")}, parent)
    {
        resize(700, 400);
        carica();
    }

    int spostamenti = 0;

protected:
    void dopoSpostamento(int) override { ++spostamenti; }
};
