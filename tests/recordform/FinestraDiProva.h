#pragma once

// The common part of the small record windows that drive the frame in tests: one data
// box TxtFields(n) per field named, bound to that field.

#include "recordform/RecordForm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QStringList>

class FinestraDiProva : public RecordForm
{
public:
    static Impostazioni impostazioni(const QString &nome, const QString &tabella, const QString &query,
                                     const QString &didascalia, const QString &avviso)
    {
        Impostazioni i;
        i.nomeFinestra = nome;
        i.tabella = tabella;
        i.query = query;
        i.didascalia = didascalia;
        i.avviso = avviso;
        return i;
    }

protected:
    FinestraDiProva(const Impostazioni &impostazioni, const QStringList &campi, QWidget *parent)
        : RecordForm(impostazioni, parent)
    {
        auto *modulo = new QFormLayout(areaDati());
        for (int n = 0; n < campi.size(); ++n) {
            auto *casella = new QLineEdit(areaDati());
            casella->setObjectName(QStringLiteral("TxtFields(%1)").arg(n));
            modulo->addRow(campi[n], casella);
            registraCampo(casella, campi[n]);
        }
    }
};
