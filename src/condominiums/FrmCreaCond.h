#pragma once

#include "recordform/RecordForm.h"

#include <QVector>

#include <memory>
#include <optional>

class FieldBinder;
class PannelloDeleghe;
class QGroupBox;
class QLabel;
class QPushButton;

// The register of condominiums: the record window over the table Condomini, with the
// proxies-per-building panel in its lower half, the cascade deletion of a condominium
// with what belongs to it, and the commands to import units and to list them.
class FrmCreaCond : public RecordForm
{
    Q_OBJECT

public:
    // nomeNuovoCondominio: the name a caller proposes for a condominium that the window
    // starts on (VariabiliComuni::ApriInInserimento); empty for none.
    explicit FrmCreaCond(QWidget *parent = nullptr, const QString &nomeNuovoCondominio = QString());
    ~FrmCreaCond() override;

    // Opens the window modally, on the condominium VariabiliComuni::IdCondominioCorrente (0: the
    // first), or on a new one when VariabiliComuni::ApriInInserimento is set. Returns the text the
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

    // The proxies-per-building panel: shows the Deleghe row of a condominium (0, or a
    // condominium without a row: the empty panel), proposes the missing limits and lays
    // the panel out. Edits not saved are dropped.
    void VerificaNew(int idCondominio);
    // After an import into VariabiliComuni::IdCondominioCorrente: recounts the units into Label2,
    // creates the condominium's Deleghe row from its buildings when it has none, and lays
    // the panel out again.
    // False when the condominium proved deleted meanwhile: the user was told and the window
    // shows what is left.
    bool InserisciVerifica();
    // "Salva modifiche": stores what the panel's boxes hold into the row of the condominium
    // on screen, the proposals where no limit is stored yet; with no row, nothing is written.
    void Command1_Click();
    // The tooltip of limit box indice (21 to 30): how its proposal is computed.
    void TxtFields2_MouseMove(int indice);

    // The condominium the panel was last loaded with.
    int idPannello() const;
    // The stored ID of the condominium on screen: the panel shows its Deleghe row.
    // 0 on no row and on a new record not stored yet.
    int idSulloSchermo() const;
    // The panel's boxes: 1-10 names, 11-20 units, 21-30 limits, 66 and 67 hidden.
    QLineEdit *TxtFields2(int indice) const;
    QPushButton *Command1() const;
    // Frame1's width in twips, as the panel's layout set it.
    int larghezzaFrame1() const;
    // The panel's recordset: the Deleghe row shown.
    Recordset *DelegheRs() const;

    QLabel *Label2() const { return m_label2; }
    QGroupBox *Frame1() const;

protected:
    bool valoriNuovoRecord(Recordset &rs) override;
    void dopoSpostamento(int id) override;
    void aggiornamento() override;
    void primaDellaChiusura() override;
    void primaVisualizzazione() override;
    // The search looks for the condominium's name.
    QString campoRicerca() const override { return QStringLiteral("Condominio"); }
    // "Il condominio «ALFA» è stato cancellato da un'altra postazione: …", by the name shown.
    QString avvisoRigaCancellata(const AppError &errore) const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The import window and the list of units, modally.
    virtual void apriImportazione(int idCondominio, const QString &condominio, const QString &indirizzo,
                                  const QString &millesimiTotale);
    virtual void apriElencoUnita(int idCondominio, const QString &nomeCondominio);

private:
    void costruisciControlli();
    void costruisciPannello();
    // Loads the panel on a condominium; toccaPulsante: whether Command1 follows the row.
    void caricaPannello(int idCondominio, bool toccaPulsante);
    void centraPannello();

    QString m_nomeNuovo;
    std::optional<QString> m_testoPerMenu;
    int m_idAggiunto = 0; // the key the last add gave, until it is saved
    QMetaObject::Connection m_panelloSegueLaRiga;
    QMetaObject::Connection m_panelloSegueLaRilettura;
    QLabel *m_label2 = nullptr;
    PannelloDeleghe *m_pannello = nullptr; // Frame1
};
