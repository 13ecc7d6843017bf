#pragma once

// A small record window on the owners table, whose field Nominativo the frame's search
// looks in: two data boxes (ID, Nominativo) and a counter of the after-move steps.

#include "recordform/RecordForm.h"

#include <QFormLayout>
#include <QLineEdit>

class FinestraNominativi : public RecordForm
{
public:
    static Impostazioni impostazioni()
    {
        Impostazioni i;
        i.nomeFinestra = QStringLiteral("FinestraNominativi");
        i.tabella = QStringLiteral("ANAGRAFICA");
        i.query = QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID");
        i.didascalia = QStringLiteral("Nominativi");
        i.avviso = QStringLiteral("Gestione Nominativi ");
        return i;
    }

    explicit FinestraNominativi(QWidget *parent = nullptr) : RecordForm(impostazioni(), parent)
    {
        auto *modulo = new QFormLayout(areaDati());
        const char *campi[] = {"ID", "Nominativo"};
        for (int n = 0; n < 2; ++n) {
            auto *casella = new QLineEdit(areaDati());
            casella->setObjectName(QStringLiteral("TxtFields(%1)").arg(n));
            modulo->addRow(QString::fromLatin1(campi[n]), casella);
            registraCampo(casella, QString::fromLatin1(campi[n]));
        }
        resize(700, 400);
        carica();
    }

    int spostamenti = 0;

protected:
    void dopoSpostamento(int) override { ++spostamenti; }
};
