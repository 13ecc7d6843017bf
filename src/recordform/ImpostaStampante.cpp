/*
 * Shows a printer choice and its properties, and turns a confirmed choice into the print module's
 * printer in use and settings. The dialog works on a copy of the settings (m_impostazioni): it is
 * reset on each change of printer and is edited only through the printer's own properties window.
 * esegui() runs the dialog, tells apart OK, Annulla and a printer that could not be reached, and
 * writes to modulo.stato() only after the chosen printer has accepted the settings. Any failure
 * leaves the state as it was.
 */
#include "ImpostaStampante.h"

#include "printing/ModuloStampa.h"
#include "printing/PrintSystem.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WheelSafeComboBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ImpostaStampante::ImpostaStampante(ModuloStampa &modulo, QWidget *parent) : QDialog(parent), m_modulo(modulo)
{
    setObjectName(QStringLiteral("ImpostaStampante"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Impostazione Stampante"));

    m_cboStampanti = new WheelSafeComboBox(this);
    m_cboStampanti->setObjectName(QStringLiteral("cboStampanti"));
    // With at least one name, the list already stands on the first printer, which is where it
    // stays when the printer in use is not in the list.
    m_cboStampanti->addItems(modulo.sistema().printerNames());
    m_cmdProprieta = new QPushButton(QStringLiteral("&Proprietà..."), this);
    m_cmdProprieta->setObjectName(QStringLiteral("cmdProprieta"));
    m_cmdProprieta->setAutoDefault(false);

    auto *riga = new QHBoxLayout;
    riga->addWidget(m_cboStampanti, 1);
    riga->addWidget(m_cmdProprieta);
    // The label names the printer list, which its mnemonic (Alt+N) reaches: a row made of a
    // layout gives its label no buddy, and one without shows the "&" as written.
    auto *modulo_ = new QFormLayout;
    modulo_->addRow(Controls::label(this, QStringLiteral("lblNome"), QStringLiteral("&Nome:"), {.buddy = m_cboStampanti}),
                    riga);

    auto *pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->setObjectName(QStringLiteral("pulsanti"));
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdAnnulla"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));

    auto *colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo_);
    colonna->addWidget(pulsanti);

    // The dialog starts on the printer in use with its settings.
    m_stampanteIniziale = modulo.stato().nomeStampante;
    // With no printer in use yet, the list starts on the system's default printer.
    if (m_stampanteIniziale.isEmpty())
        m_stampanteIniziale = modulo.sistema().defaultPrinterName();
    const int indice = m_cboStampanti->findText(m_stampanteIniziale);
    if (indice >= 0)
        m_cboStampanti->setCurrentIndex(indice);
    // The first call is explicit because the connection to currentIndexChanged is only made below,
    // so setCurrentIndex above reaches no slot.
    cambioStampante();

    connect(m_cboStampanti, &QComboBox::currentIndexChanged, this, &ImpostaStampante::cambioStampante);
    connect(m_cmdProprieta, &QPushButton::clicked, this, &ImpostaStampante::proprieta);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ImpostaStampante::stampanteScelta() const
{
    return m_cboStampanti->currentText();
}

void ImpostaStampante::cambioStampante()
{
    // Another printer starts from its own settings; the printer in use from those in force.
    const bool inUso = stampanteScelta() == m_modulo.stato().nomeStampante && !stampanteScelta().isEmpty();
    m_impostazioni = inUso ? m_modulo.stato().devModeCorrente : ImpostazioniStampante{};
}

void ImpostaStampante::proprieta()
{
    std::unique_ptr<PrinterDevice> stampante = m_modulo.sistema().open(stampanteScelta());
    // A printer that cannot be opened or refuses the settings ends the dialog with
    // RisultatoFallito; esegui() reads any result other than Accepted or Rejected as Fallita.
    if (!stampante || !stampante->applySettings(m_impostazioni)) {
        done(RisultatoFallito);
        return;
    }
    // The properties window works on a copy, so cancelling it leaves m_impostazioni as it was.
    ImpostazioniStampante modificate = m_impostazioni;
    if (stampante->showProperties(this, modificate))
        m_impostazioni = modificate;
}

ImpostaStampante::Esito ImpostaStampante::esegui(ModuloStampa &modulo, QWidget *parent)
{
    // With no printers the dialog never opens, so it never shows an empty list.
    if (modulo.sistema().printerNames().isEmpty())
        return Esito::Fallita;
    ImpostaStampante dialogo(modulo, parent);
    const int risultato = dialogo.exec();
    if (risultato == QDialog::Rejected)
        return Esito::Annullata;
    if (risultato != QDialog::Accepted || dialogo.stampanteScelta().isEmpty())
        return Esito::Fallita;

    // The printer must take the settings before they become the ones in force.
    std::unique_ptr<PrinterDevice> stampante = modulo.sistema().open(dialogo.stampanteScelta());
    ImpostazioniStampante impostazioni = dialogo.impostazioni();
    // If the printer cannot be opened or refuses the settings, neither the printer in use nor its
    // settings change.
    if (!stampante || !stampante->applySettings(impostazioni))
        return Esito::Fallita;
    modulo.stato().nomeStampante = dialogo.stampanteScelta();
    modulo.stato().devModeCorrente = impostazioni;
    return Esito::Confermata;
}
