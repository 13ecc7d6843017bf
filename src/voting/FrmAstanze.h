#pragma once

#include "rollcall/AppelloPresenze.h"
#include "rollcall/ConteggioAstanze.h"
#include "rollcall/ContestoAppello.h"
#include "rollcall/PassiAppello.h"
#include "rollcall/TabellaPalazzine.h"

#include "recordform/RecordForm.h"

#include <functional>
#include <memory>
#include <optional>

class FieldBinder;
class ModelloColonne;
class ModelloGrigliaAppello;
class PannelloDeleghe;
class PanelStatusBar;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

// The window in which an assembly is held: the roll call of the condominium's owners
// (the roll call's own operations, with the vote boxes following the owner's presence),
// the agenda points of the assembly, the live count of heads and thousandths against the
// majority with the totals stored on the assembly, the building filter, the proxy limits,
// the attendance list and the owner search. The record-form frame reduced to browsing.
class FrmAstanze : public RecordForm, private PassiAppello
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "FrmAstanze";
    static constexpr const char *TestoModificaAnagrafica = "Modifica Anagrafica";

    explicit FrmAstanze(const ContestoAppello &contesto, QWidget *parent = nullptr);
    ~FrmAstanze() override;

    // A new window on what the main window shows, modally; returns when it has closed.
    static void apri(QWidget *parent, const ContestoAppello &contesto);

    const ContestoAppello &contesto() const { return m_contesto; }
    bool inCaricamento() const { return m_inCaricamento; }
    // FiltroPalazzina and the building it restricts to (empty without the filter).
    bool filtroPalazzina() const { return m_filtroPalazzina; }
    QString palazzinaFiltrata() const { return m_filtroPalazzina ? *m_palazzina : QString(); }
    Recordset *RsOrdineGiorno() const { return m_rsOrdineGiorno.get(); }
    // The last attendance count: ambito holds the totals the minutes print.
    PannelloDeleghe *Frame4() const { return m_pannello; }

    // The recount of the current point's vote, which moves, the first display and the
    // unit's correction run; empty until the vote is wired.
    void setRicontoVoto(std::function<void()> riconto) { m_ricontoVoto = std::move(riconto); }

    // Commands.
    void ContaAstanze();
    void MnuMillesimi_Click();
    void Command2_Click();
    void Command3_Click();
    void Munstampaastanze_Click();
    void mnuAnagrafica_Click();
    void Command11_Click();
    void Combo1_Change(const QString &testo);
    // A unit chosen in the search grid: the owners list moves to it and its state is
    // stored again; a unit the list does not hold keeps the current owner.
    void sceltaRicerca(int riga);
    void VerificaNew();
    void Command9_Click();

    void done(int risultato) override;

protected:
    void dopoSpostamento(int id) override;
    void primaVisualizzazione() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmAstanze(const ContestoAppello &contesto, std::shared_ptr<QString> palazzina, QWidget *parent);

    // PassiAppello.
    void riconta() override { ContaAstanze(); }
    std::optional<QString> chiediMassimo(int proposta) override;
    void erroreRiportato(const QString &procedura, const AppError &errore) override;
    void dopoRilettura(bool partecipa) override;
    void dopoOpzione(bool partecipa) override;
    void dopoAssenza(bool partecipa) override;
    void statoMostrato(bool haCorrente, bool partecipa) override;

    // Building (FrmAstanzeControlli.cpp).
    void costruisciControlli();
    QWidget *costruisciSinistra(QWidget *genitore);
    QWidget *costruisciDestra(QWidget *genitore);
    QWidget *costruisciSchedaOrdine();
    QWidget *costruisciSchedaVotazione();
    QWidget *costruisciSchedaRicerca();
    QWidget *costruisciSchedaDeleghe();
    void costruisciFrame2();
    void costruisciMenu();

    // Loading.
    void collegaUnita();
    void lasciaUnita();
    void ricaricaUnita();
    void caricaOrdineGiorno();
    void riempiElenchi(const QStringList &nomi);
    void riempiElenchiCondominio();
    void mostraRinvio();

    void mostraStato();
    void mostraConteggio(const ConteggioAstanze::Riconto &riconto);
    void abilitaVoto(bool partecipa);
    void ricontaVoto();
    void scegliDelegato(const QString &testo);
    void Check5_Click(bool spuntato);
    void sincronizzaGriglia();
    void rigaGrigliaScelta(int riga);
    void scriviContatore();
    void centraPannello();
    int elencati() const;

    ContestoAppello m_contesto;
    std::shared_ptr<QString> m_palazzina; // the building the units are opened on
    bool m_filtroPalazzina = false;
    bool m_inCaricamento = true;
    bool m_sincronizzando = false;
    std::unique_ptr<AppelloPresenze> m_appello;
    std::unique_ptr<ModelloGrigliaAppello> m_modello;
    std::optional<ConteggioAstanze::Riconto> m_riconto;
    TabellaPalazzine m_tabella;
    std::function<void()> m_ricontoVoto;

    std::unique_ptr<Recordset> m_rsOrdineGiorno;
    std::unique_ptr<FieldBinder> m_binderOrdine;
    std::unique_ptr<ModelloColonne> m_modelloOrdine;
    std::unique_ptr<Recordset> m_rsAppoggio;
    std::unique_ptr<ModelloColonne> m_modelloRicerca;

    // Left.
    QLabel *m_didascaliaGriglia = nullptr;
    QTableView *m_griglia = nullptr;
    QCheckBox *m_check5 = nullptr;
    // Right.
    QToolButton *m_navigazione2[4] = {};
    QButtonGroup *m_opzioni = nullptr;
    QRadioButton *m_option1[3] = {};
    QPushButton *m_command6 = nullptr;
    QCheckBox *m_ckPresenza = nullptr;
    QCheckBox *m_delega = nullptr;
    QComboBox *m_combo2 = nullptr;
    QLineEdit *m_text8 = nullptr;
    QPushButton *m_command7 = nullptr;
    QTabWidget *m_ssTab1 = nullptr;
    // Tab "Ordine giorno".
    QPlainTextEdit *m_text6 = nullptr;
    QCheckBox *m_check6 = nullptr;
    QCheckBox *m_check7 = nullptr;
    QPushButton *m_azzeraVotazione = nullptr;
    QTableView *m_grigliaOrdine = nullptr;
    QLineEdit *m_text21 = nullptr;
    QLineEdit *m_text22 = nullptr;
    QLineEdit *m_text23 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QLineEdit *m_text9 = nullptr;
    QLineEdit *m_text10 = nullptr;
    QLineEdit *m_text11 = nullptr;
    // Tab "Votazione".
    QTabWidget *m_ssTab2 = nullptr;
    QPlainTextEdit *m_text7 = nullptr;
    QPlainTextEdit *m_text13 = nullptr;
    QPushButton *m_command8 = nullptr;
    QPushButton *m_command11 = nullptr;
    QComboBox *m_combo3 = nullptr;
    QLabel *m_label12 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QCheckBox *m_check[3] = {};
    QLineEdit *m_risultato[3] = {}; // Text1 to Text3
    QLabel *m_esito[3] = {};        // Label2 to Label4
    QPushButton *m_command1 = nullptr;
    QGroupBox *m_frame6 = nullptr;
    QComboBox *m_combo4 = nullptr;
    QListWidget *m_list1 = nullptr;
    QPushButton *m_command12 = nullptr;
    QCheckBox *m_sceltaNome = nullptr;
    QPushButton *m_command10 = nullptr;
    // Tab " Ricerca e filtri".
    QComboBox *m_combo1 = nullptr;
    QTableView *m_griglia2 = nullptr;
    QLineEdit *m_text5 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    // Tab "Deleghe".
    QGroupBox *m_frame3 = nullptr;
    PannelloDeleghe *m_pannello = nullptr;
    // Minutes panel (floating, hidden).
    QGroupBox *m_frame2 = nullptr;
    // Bottom.
    QLabel *m_label1 = nullptr;
    PanelStatusBar *m_statusBar2 = nullptr;
    QAction *m_mnuAnagrafica = nullptr;
};
