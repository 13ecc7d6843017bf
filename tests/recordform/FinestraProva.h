#pragma once

// A small record window on the agenda table, to drive the record-form frame in tests:
// four data boxes (Id, ordinegiorno, approvano, DataInserimento) and counters of the
// steps the frame asks of a window.

#include "recordform/RecordForm.h"

#include <QFormLayout>
#include <QLineEdit>

class FinestraProva : public RecordForm
{
public:
    static Impostazioni impostazioni()
    {
        Impostazioni i;
        i.nomeFinestra = QStringLiteral("FinestraProva");
        i.tabella = QStringLiteral("OrdineGiorno");
        i.query = QStringLiteral("SELECT * FROM OrdineGiorno ORDER BY Id");
        i.didascalia = QStringLiteral("Prova");
        i.avviso = QStringLiteral("Gestione Prova ");
        return i;
    }

    explicit FinestraProva(QWidget *parent = nullptr) : RecordForm(impostazioni(), parent)
    {
        auto *modulo = new QFormLayout(areaDati());
        const char *campi[] = {"Id", "ordinegiorno", "approvano", "DataInserimento"};
        for (int n = 0; n < 4; ++n) {
            auto *casella = new QLineEdit(areaDati());
            casella->setObjectName(QStringLiteral("TxtFields(%1)").arg(n));
            modulo->addRow(QString::fromLatin1(campi[n]), casella);
            registraCampo(casella, QString::fromLatin1(campi[n]));
        }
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
