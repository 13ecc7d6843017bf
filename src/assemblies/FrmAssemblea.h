#pragma once

#include "LayoutConvocazione.h"

#include "recordform/RecordForm.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ModelloOrdineDelGiorno;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The assemblies of one condominium (VariabiliComuni::IdCondominioCorrente at opening): the record
// window over Assemblea, its boxes editable while browsing, the condominium chooser
// DataCombo1 (open to a pick only while a new assembly is entered), the agenda points of
// the assembly on screen in MyGriglianew, and the convocation panel Frame1 with the
// convocation text, its layout numbers and the letters.
class FrmAssemblea : public RecordForm
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "FrmAssemblea";

    explicit FrmAssemblea(QWidget *parent = nullptr);
    ~FrmAssemblea() override;

    // Opens the window modally and returns when it has closed.
    static void apri(QWidget *parent);

    // The agenda window, opened modally over this one once the shared ids are set. Until
    // one is given, Command1 is disabled and a double click on the agenda list does nothing.
    using ApriOrdineDelGiorno = std::function<void(QWidget *parent)>;
    static void impostaApriOrdineDelGiorno(ApriOrdineDelGiorno apri);
    // The chooser text of the open assemblies window ("7    | NAME"), which the agenda
    // window shows as its heading; empty when no assemblies window is open.
    static QString testoDataCombo1();

    // Controls.
    QComboBox *DataCombo1() const { return m_dataCombo1; }
    QTableView *MyGriglianew() const { return m_griglia; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *MyCampoMemo() const { return m_myCampoMemo; }
    QGroupBox *Frame1() const { return m_frame1; }
    QPlainTextEdit *Lettera() const { return m_lettera; } // TxtFields(11)
    QLineEdit *Text1(int indice) const { return m_text1.at(indice); }
    QLabel *Label1() const { return m_label1; }

    // The agenda list: the points of the assembly on screen, by Id; empty when there is
    // none or they cannot be read.
    void SettaRelazione();
    void Command1_Click();
    void MyGriglianew_DblClick();
    void DataCombo1_Click();
    // The date boxes filled with today's date when empty (and "18" in the time box), unless
    // they are read-only (no assembly on screen).
    void TxtFields_DblClick(int indice);
    // Deletes the current assembly with its agenda points; refused below user level 6.
    void MnuDelete_Click() override;

    // The convocation panel.
    void MyCampoMemo_Click();   // "Prepara Convocazioni"
    void Command2_Click();      // "Salva modifiche"
    void Command4_Click();      // "X"
    void StampaConvocazioni_Click();
    void Command3_Click();      // the preview
    void Text1_LostFocus(int indice);

protected:
    bool valoriNuovoRecord(Recordset &rs) override;
    void dopoSpostamento(int id) override;
    void primaVisualizzazione() override;
    QString campoRicerca() const override;
    QString avvisoRigaCancellata(const AppError &errore) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void costruisciControlli();
    void costruisciPannello();
    void collegaDati();
    void aggiornaApriOrdineDelGiorno();
    void apriOrdineDelGiorno();
    bool assembleaSalvata() const;
    LayoutConvocazione::Testi testiLayout() const;
    void impostaTestiLayout(const LayoutConvocazione::Testi &testi);
    void mostraPannello();
    void mostraMenuRecord(bool mostra);
    void avvisa(const QString &titolo, const QString &testo);
    void mettiFuoco(const QString &nomeControllo);
    // Today's date as the boxes show dates.
    static QString oggi();
    // Asks whether today's date is the missing sending date; on no the focus goes to its box.
    bool dataOdiernaPerSpedizione();
    void eseguiStampa(bool anteprima);
    // Asks a layout number that its box leaves at 0; nullopt when cancelled or refused.
    std::optional<int> chiediNumero(int casella, const QString &richiesta, const QString &titolo, int proposta);

    int m_idCondominio = 0; // the condominium the window was opened on
    QComboBox *m_dataCombo1 = nullptr;
    QTableView *m_griglia = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_myCampoMemo = nullptr;
    QLabel *m_label1 = nullptr;
    QCheckBox *m_ckValida = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QPlainTextEdit *m_lettera = nullptr;
    std::array<QLineEdit *, LayoutConvocazione::NumeroCaselle> m_text1{};
    std::unique_ptr<Recordset> m_condominiRs;
    std::unique_ptr<Recordset> m_relRs;
    std::unique_ptr<ModelloOrdineDelGiorno> m_modello;
};
