#pragma once

#include "printing/ImpostazioniStampante.h"

#include <QDialog>

class ModuloStampa;
class QComboBox;
class QPushButton;

// The printer set-up: the printer to use and its own properties (paper, orientation,
// copies). What is confirmed with OK becomes the print module's printer in use and
// settings, from which the next print starts; Annulla changes nothing.
class ImpostaStampante : public QDialog
{
    Q_OBJECT

public:
    enum class Esito { Confermata, Annullata, Fallita };
    // The dialog's result when a printer could not be reached from it.
    static constexpr int RisultatoFallito = 2;

    // The command: shows the dialog on the module's printer in use and applies the choice.
    // Fallita when there is no printer to choose or the printer chosen cannot be opened.
    static Esito esegui(ModuloStampa &modulo, QWidget *parent = nullptr);

    ImpostaStampante(ModuloStampa &modulo, QWidget *parent = nullptr);

    QString stampanteScelta() const;
    const ImpostazioniStampante &impostazioni() const { return m_impostazioni; }

    QComboBox *cboStampanti() const { return m_cboStampanti; }
    QPushButton *cmdProprieta() const { return m_cmdProprieta; }

private:
    void cambioStampante();
    void proprieta();

    ModuloStampa &m_modulo;
    QString m_stampanteIniziale;
    ImpostazioniStampante m_impostazioni;
    QComboBox *m_cboStampanti = nullptr;
    QPushButton *m_cmdProprieta = nullptr;
};
