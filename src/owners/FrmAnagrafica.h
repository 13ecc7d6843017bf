#pragma once

#include "Istantanea.h"

#include "recordform/RecordForm.h"

#include <memory>

class GrigliaSegueRecord;
class GrigliaUnita;
class ModelloGriglia;
class QCheckBox;
class QComboBox;
class QTableView;

// The register of the units and owners of one condominium (VariabiliComuni::IdCondominioCorrente):
// the record window over ANAGRAFICA, one unit at a time in building, staircase, flat and
// owner order, with the condominium chooser DataCombo1, the e-mail convocation switch
// Check1 (stored at once while browsing) and the grid MyGriglia. "Modifica" (F9) takes a
// snapshot of the unit; a cancel confirmed with "OK" gives back, in every unit the edit
// stored, the fields it wrote that no other workstation stored over since, withdraws a new
// unit already stored, and says which fields it left and which units are gone.
class FrmAnagrafica : public RecordForm
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "FrmAnagrafica";

    explicit FrmAnagrafica(QWidget *parent = nullptr);
    ~FrmAnagrafica() override;

    // Opens the window modally on VariabiliComuni::IdCondominioCorrente (on a new unit when
    // VariabiliComuni::ApriInInserimento is set) and returns when it has closed.
    static void apri(QWidget *parent);

    QComboBox *DataCombo1() const { return m_dataCombo1; }
    QCheckBox *Check1() const { return m_check1; }
    QTableView *MyGriglia() const;
    // Whether the grid's cells take typing.
    bool grigliaModificabile() const;

    // "Griglia" of "Utility": shows the grid where it stands in the window, or hides it.
    void mnuGriglia_Click();
    // The panel "Griglia": the grid in front, then shown (read-only while browsing,
    // editable while modifying) or hidden; while inserting only brought in front.
    void pannelloGriglia();
    void MyGriglia_DblClick();
    // The switch clicked: stored at once while browsing, part of the record while editing.
    void Check1_Click();

protected:
    bool valoriNuovoRecord(Recordset &rs) override;
    bool primaDellaModifica() override;
    void annullamentoConfermato() override;
    QString avvisoRigaCancellata(const AppError &errore) const override;
    void pannelloProprio(const QString &chiave) override;
    void aggiornamento() override;
    void primaVisualizzazione() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void costruisciControlli();
    void collegaDati();
    void unitaCorrenteCambiata();
    void rigaGrigliaScelta(int riga);
    void posizionaGriglia(int larghezza);
    void vaiAllUnita(qlonglong id);
    // The sentences that tell a cancel's outcome: the record given back, the fields left as
    // another workstation stored them, the units it deleted.
    QStringList avvisoRipristino(const Istantanea::Esito &esito) const;

    QComboBox *m_dataCombo1 = nullptr;
    QCheckBox *m_check1 = nullptr;
    GrigliaUnita *m_griglia = nullptr;
    GrigliaSegueRecord *m_segueRecord = nullptr; // the grid's
    std::unique_ptr<ModelloGriglia> m_modello;
    std::unique_ptr<Recordset> m_condominiRs;
    Istantanea m_istantanea;
    qlonglong m_idCorrente = 0;          // the unit last current with nothing pending
    qlonglong m_idModificato = 0;        // the unit "Modifica" was pressed on
    qlonglong m_idPrimaDellAggiunta = 0; // the unit current before the add
    bool m_primaVisualizzazioneFatta = false;
};
