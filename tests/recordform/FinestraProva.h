#pragma once

// A small record window on the agenda table, to drive the record-form frame in tests:
// four data boxes (Id, ordinegiorno, approvano, DataInserimento) and counters of the
// steps the frame asks of a window.

#include "FinestraDiProva.h"

class FinestraProva : public FinestraDiProva
{
public:
    static Impostazioni impostazioni()
    {
        return FinestraDiProva::impostazioni(QStringLiteral("FinestraProva"), QStringLiteral("OrdineGiorno"),
                                             QStringLiteral("SELECT * FROM OrdineGiorno ORDER BY Id"),
                                             QStringLiteral("Prova"), QStringLiteral("Gestione Prova "));
    }

    explicit FinestraProva(QWidget *parent = nullptr) : FinestraProva(impostazioni(), parent) {}

    explicit FinestraProva(const Impostazioni &impostazioni, QWidget *parent = nullptr)
        : FinestraDiProva(impostazioni,
                          {QStringLiteral("Id"), QStringLiteral("ordinegiorno"), QStringLiteral("approvano"),
                           QStringLiteral("DataInserimento")},
                          parent)
    {
        carica();
    }

    int aggiornamenti = 0;
    int chiusure = 0;
    QList<int> spostamenti;

protected:
    void aggiornamento() override { ++aggiornamenti; }
    void primaDellaChiusura() override { ++chiusure; }
    void dopoSpostamento(int id) override { spostamenti << id; }
};
