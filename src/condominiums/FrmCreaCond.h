#pragma once

#include "recordform/RecordForm.h"

#include <optional>

class QGroupBox;
class QLabel;

// The register of condominiums: the record window over the table Condomini, with the
// proxies-per-building panel in its lower half, the cascade deletion of a condominium
// with what belongs to it, and the commands to import units and to list them.
class FrmCreaCond : public RecordForm
{
    Q_OBJECT

public:
    // nomeNuovoCondominio: the name a caller proposes for a condominium that the window
    // starts on (Shared::ApriInInserimento); empty for none.
    explicit FrmCreaCond(QWidget *parent = nullptr, const QString &nomeNuovoCondominio = QString());

    // Opens the window modally, on the condominium Shared::IdCondominioCorrente (0: the
    // first), or on a new one when Shared::ApriInInserimento is set. Returns the text the
    // main window puts in its Label5 when the window was closed by Esc, F11, "&Chiudi" or
    // "&Esci  "; nothing when it was closed by its close box.
    static std::optional<QString> apri(QWidget *parent, const QString &nomeNuovoCondominio = QString());

    // What apri() returns, once the window has closed.
    std::optional<QString> testoPerMenu() const { return m_testoPerMenu; }

    // The cascade deletion: units and proxies row, assemblies with their agenda points,
    // then the condominium, each group behind its own confirmation.
    void MnuDelete_Click() override;
    void mnuImporta_Click();
    void mnuVisual_Click();

    // The proxies-per-building panel: shows the Deleghe row of a condominium (0: empty).
    void VerificaNew(int idCondominio);
    // After an import: recounts the units into Label2 and creates the Deleghe row.
    void InserisciVerifica();
    // The condominium the panel was last loaded with.
    int idPannello() const { return m_idPannello; }

    QLabel *Label2() const { return m_label2; }
    QGroupBox *Frame1() const { return m_frame1; }

protected:
    bool valoriNuovoRecord(Recordset &rs) override;
    void dopoSpostamento(int id) override;
    void aggiornamento() override;
    void primaDellaChiusura() override;
    void primaVisualizzazione() override;
    // The search looks for the condominium's name.
    QString campoRicerca() const override { return QStringLiteral("Condominio"); }

    // The import window and the list of units: each beeps until that window exists.
    virtual void apriImportazione(int idCondominio);
    virtual void apriElencoUnita(int idCondominio, const QString &nomeCondominio);

private:
    void costruisciControlli();

    QString m_nomeNuovo;
    std::optional<QString> m_testoPerMenu;
    int m_idPannello = 0;
    QLabel *m_label2 = nullptr;
    QGroupBox *m_frame1 = nullptr;
};
