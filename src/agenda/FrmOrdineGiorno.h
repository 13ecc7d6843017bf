#pragma once

#include "recordform/RecordForm.h"

#include <memory>

class CasellaMultiriga;
class GrigliaSegueRecord;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class CaptionedRecordsetModel;

// The agenda of one assembly of one condominium: the points (table OrdineGiorno) one at a
// time, the text of the current point in the multi-line box TxtFields(3), the list of the
// points in the grid MyGriglianew, "Visualizza Verbale" for a point's minutes. Opened only
// by the assemblies window, modally; on closing, every blank point of the table goes.
class FrmOrdineGiorno : public RecordForm
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "FrmOrdineGiorno";

    // What the assemblies window hands over when it opens the agenda.
    struct Apertura
    {
        int idCondominio = 0;
        int idAssemblea = 0;      // below 1: every point of the condominium
        int idPuntoOrdine = 0;    // the point to show first; 0: the first point
        bool inInserimento = false; // start on a new point
        QString testoScelta;      // the text of the assemblies window's condominium chooser
    };

    explicit FrmOrdineGiorno(const Apertura &apertura, QWidget *parent = nullptr);
    ~FrmOrdineGiorno() override;

    // Opens the window modally and returns when it has closed. A set insert flag is
    // consumed: apriInInserimento is false afterwards.
    static void apri(QWidget *parent, int idCondominio, int idAssemblea, int idPuntoOrdine, bool &apriInInserimento,
                     const QString &testoScelta);
    // The assemblies window's way in: the ids and the insert flag it has set, and the text of
    // its condominium chooser for the heading.
    static void apriDallAssemblea(QWidget *parent);

    QLabel *Intesta() const { return m_intesta; }
    CasellaMultiriga *testoPunto() const { return m_testo; }
    QTableView *MyGriglianew() const { return m_griglia; }
    QPushButton *Command1() const { return m_command1; }

    // "Visualizza Verbale".
    void Command1_Click();

    // Every way of closing passes here: a change typed on a point while browsing is stored,
    // a new point not saved is dropped, then the blank points go.
    void done(int risultato) override;

protected:
    bool valoriNuovoRecord(Recordset &rs) override;
    void primaVisualizzazione() override;
    QString campoRicerca() const override;
    QString avvisoRigaCancellata(const AppError &errore) const override;

private:
    void costruisciControlli();
    void collegaDati();
    void rigaScelta(int riga);
    void vaiAlPunto(int idPunto);
    void passiDiChiusura();

    Apertura m_apertura;
    QLabel *m_intesta = nullptr;
    CasellaMultiriga *m_testo = nullptr;
    CasellaMultiriga *m_verbale = nullptr;
    QCheckBox *m_approvato = nullptr;
    QTableView *m_griglia = nullptr;
    GrigliaSegueRecord *m_segueRecord = nullptr; // the grid's
    QPushButton *m_command1 = nullptr;
    std::unique_ptr<CaptionedRecordsetModel> m_modello;
    bool m_chiusa = false;
    QString m_dataAssemblea; // read at the opening: the assembly may be deleted meanwhile
};
