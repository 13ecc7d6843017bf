#pragma once

#include "AppelloPresenze.h"
#include "ConteggioAstanze.h"
#include "ContestoAppello.h"
#include "ModificheAltrui.h"
#include "PassiAppello.h"
#include "StatoUnita.h"
#include "TabellaPalazzine.h"
#include "ValoriDigitati.h"

#include "recordform/RecordForm.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class GrigliaSegueRecord;
class NameComboBox;
class ModelloGrigliaAppello;
class PannelloDeleghe;
class PanelStatusBar;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// What the roll-call window and the voting window do the same way on the roll call: the
// units grid kept on the current owner, the owner's state shown, the presence commands
// wired, the attendance counted and shown, the proxies panel. The count is the whole
// condominium's unless a window filters a building.
class FinestraAppello : public RecordForm, private PassiAppello
{
    Q_OBJECT

public:
    // The correction command's caption while the unit's boxes are locked.
    static constexpr const char *TestoModificaAnagrafica = "Modifica Anagrafica";
    // The heading of the date box TxtFields(9).
    static constexpr const char *DidascaliaData = "Data Assemblea";

    ~FinestraAppello() override;

    const ContestoAppello &contesto() const { return m_contesto; }
    bool inCaricamento() const { return m_inCaricamento; }
    PannelloDeleghe *Frame4() const { return m_pannello; }

    // Commands.
    void ContaAstanze();
    void MnuMillesimi_Click();
    void Munstampaastanze_Click();
    void Command11_Click();
    virtual void mnuAnagrafica_Click() = 0;
    // The proxies panel loaded on the condominium and the table of limits refilled.
    virtual void VerificaNew();
    // "Salva modifiche": the limits stored, then the panel loaded again; a failed store is
    // shown and keeps the typed values.
    void Command9_Click();

    void done(int risultato) override;

    // What a command of the window not stored comes to, as the sentence that tells that what it
    // acted on is gone closes it: "nulla è stato registrato".
    virtual QString comandoNonSalvato() const { return QStringLiteral("nulla è stato registrato"); }

    // How often the idle window looks whether another workstation committed to the file.
    static constexpr int IntervalloAltrePostazioni = 1000;
    // Run by the idle check: when another workstation has committed to the file since the
    // window last read its owners, they are shown as the file holds them (mostraIlFile). Not
    // while the window is loading, hidden, or a question or menu of it is open; never waiting
    // for a file another workstation holds. When that changed the presence, holder or votes of
    // owners, or made another owner current, the line LblAltrePostazioni says so until the
    // user's next click or key in the window (one given within ModificheAltrui::Riguardo of it
    // leaves it).
    void seguiAltrePostazioni();

protected:

    FinestraAppello(const Impostazioni &impostazioni, const ContestoAppello &contesto, QWidget *parent);
    // The frame reduced to browsing the condominium's units.
    static Impostazioni impostazioniAppello(const char *nomeFinestra, const ContestoAppello &contesto);

    // The building the counts and the attendance list are restricted to; empty for all.
    virtual QString palazzinaFiltrata() const { return QString(); }
    // What a window stores of its own on closing, after the owner's row.
    virtual void salvaAllaChiusura() {}
    // The grid's columns placed before they are sized.
    virtual void disponiColonne(Recordset &rs) { Q_UNUSED(rs); }
    // The name lists refilled with the owners present or represented.
    virtual void elencaPresenti(Connection &db) = 0;
    virtual void centraPannello() = 0;
    virtual void mostraStato();

    void primaDelloSpostamento() override;
    void dopoSpostamento(int id) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Loading.
    void collegaGriglia(Recordset *rs, bool conVoto);
    void apriAppello(Recordset &rs, bool padOpzioni);
    void lasciaUnita();
    void collegaComandi(bool aggiornaRicerca);
    void collegaPannello();
    // The load over: the window and its roll call count again.
    void caricamentoFinito();
    // The first owner shown, or the state of none when the list is empty.
    void mostraPrimo();
    // The owners read again and shown as the file holds them now, with their totals and the
    // status line, keeping the current owner, the filter, the selection and what is being
    // typed in the owner's boxes. Writes nothing. False when they could not be read. Run
    // within mostraAltrePostazioni's hold of the file.
    bool mostraIlFile(const QString &procedura);
    // A command on the current owner (a vote, a presence option, "X") given less than
    // ModificheAltrui::Riguardo after the idle check changed what it showed of him
    // (campiSeguiti) was aimed at what was shown before: not taken, and the user told why and
    // what changed (avvisaCambiati); his next click counts. One on an owner the window made
    // current is not taken until the user chooses him. True when refused.
    bool rifiutatoPerAltrePostazioni() { return rifiutatoSulCorrente(true); }
    // A command on the current owner (a presence option, "X", a vote): false when refused
    // (rifiutatoPerAltrePostazioni); else what was typed for him is stored first, by itself
    // (lasciaCondomino), a busy file asking about it.
    bool comandoSulCorrente(const QString &procedura);
    // The same rule for a command (comando) or, alone, for what was typed into the owner's bound
    // boxes: refused, those boxes show his stored values again and one box says why and names
    // what they held. True when refused.
    bool rifiutatoSulCorrente(bool comando);
    // The user chose the owner current now: commands on him count.
    void sceltoDallUtente() { m_digitati.modifiche().sceltaDallUtente(); }
    // A command not taken because another workstation changed what it acts on: the owner's
    // controls show the file's state again, and a box says so in testo.
    virtual void avvisaCambiati(const QString &testo);
    // The same notice, of what was not taken on the owner unita (none: on many), shown neither
    // while the file is held nor under a pressed mouse button: a click that left a typed box
    // runs first, the box after it. The window closing under the pressed button shows it before
    // it goes. Once shown it tells the change: the user's next click and typing on him count
    // (ValoriDigitati::detto).
    void avvisaSuCondomino(std::optional<qlonglong> unita, const QString &testo);
    // A command given up, inside its write, because the file no longer held what the window
    // showed (the write already let go): the window shows the file as the idle check does, and
    // the box says why, naming the owner now shown when another one became current; else, for
    // a command on the current owner (suCondomino) whom the other workstation changed, naming
    // him and saying what the file holds of him that differs from mostrato (by default, what
    // the window showed of him before the reading).
    // esito: what the box says was not stored (by default the command).
    void rifiutaSulFile(const QString &procedura, bool suCondomino = true,
                        const std::optional<QVariantList> &mostrato = std::nullopt,
                        const ModificheAltrui::NonRegistrato &esito = {});
    // The notice of a command, or a typed value (esito), aimed at what another workstation
    // deleted: with no owner on the form, the condominium, its units or its assembly, when one is
    // gone (CancellatiAltrove); else the unit the window last showed the user, when it was
    // deleted and he has not chosen an owner since, naming the owner shown now. None otherwise.
    std::optional<QString> avvisoCancellati(const ModificheAltrui::NonRegistrato &esito);
    // The units the list holds, in its order: ID, owner and place.
    struct UnitaElencata
    {
        qlonglong id = 0;
        QString nominativo;
        QString posto; // "A/1/4"
    };
    QList<UnitaElencata> unitaElencate() const;
    // The notice of a command on many owners (esito) refused because another workstation deleted
    // units of those listed before the reading (prima): naming them by owner and place; none
    // when none of them was deleted.
    std::optional<QString> avvisoUnitaCancellate(const QList<UnitaElencata> &prima, const ModificheAltrui::NonRegistrato &esito);
    // Whether the current owner's fields are in the file as the window shows them. Only when
    // another workstation has committed since the window read its owners is his row read (one
    // bound reading). True without a current owner; none, with *errore, when it cannot be read.
    std::optional<bool> correnteComeNelFile(const QStringList &campi, AppError *errore);
    // The idle check's reading: the owners shown as the file holds them, and the line telling
    // that another workstation changed what the window shows of them (campiSeguiti). False
    // when they could not be read.
    bool mostraAltrePostazioni(const QString &procedura);
    // What the idle check follows of each owner: presence, holder, votes, thousandths, building.
    virtual QStringList campiSeguiti() const;
    using Casella = ValoriDigitati::Casella;
    // What the user typed for the current owner and has not left yet, taken as leaving its box
    // does: before a move, on closing, before another write of his row.
    void prendiDigitato();
    // A typed box left, whatever way: its value taken by the one step (ValoriDigitati), put off
    // while the window holds the file.
    void lasciaCasella(Casella casella);
    // What the box holds now.
    virtual QString testoCasella(Casella casella) const;
    // The box shows the current owner's stored value, unless one is being typed for him (the
    // chooser: empty).
    virtual void mostraCasella(Casella casella);
    // A typed value to store for the owner, compared inside its write with inizio.
    virtual void registraDigitato(Casella casella, const QString &testo, const ValoriDigitati::Inizio &inizio);
    // A store of typed values (digitati, as the notices name them) whose write cannot begin:
    // another workstation holds the file beyond the wait (errore, logged). The user is asked
    // "Riprova / Annulla", the values named (never while the window holds the file): true for
    // Riprova. Else they are dropped: mostraIlFile puts the stored values back in the boxes, and a
    // box titled titolo says why and names them (once the file is let go).
    bool riprovaDigitati(const QStringList &digitati, const QString &titolo, const AppError &errore,
                         const std::function<void()> &mostraIlFile);
    // The same for the value typed in a box, which shows it while asked.
    bool riprovaDigitato(Casella casella, const QString &testo, const AppError &errore);
    // What was typed into the owner's bound boxes is not stored on an owner the window made
    // current and the user has not chosen, nor so soon after the idle check changed him: dropped,
    // the user told why and what (once the file is let go, within a write). Before the owner is
    // left, on closing, and before any other write of his row.
    void lasciaDigitatoNonPreso() { rifiutatoSulCorrente(false); }
    // What is typed into the owner's bound boxes and not yet stored, as the notices name it.
    QStringList digitatiNelLegame() const;
    // The current owner left, by a move, a search, a command that writes or counts, or closing
    // (procedura, for the error log): what was typed for him in the three boxes is taken, and
    // what was typed into his bound boxes (a date) is stored, unless it is not to be taken on
    // him (lasciaDigitatoNonPreso). A busy file asks about the values typed, naming them:
    // Riprova stores them, once; Annulla drops them, the boxes showing the file. False when the
    // store failed otherwise: the values stay typed, and the move or write that follows meets
    // the failure as before.
    bool lasciaCondomino(const QString &procedura);
    // The bound boxes show the owner's stored values again, what was typed there dropped.
    void scartaDigitatiNelLegame();
    // After a user's presence command was stored.
    virtual void dopoComandoPresenza() {}
    // The current owner's unit, none without one.
    std::optional<qlonglong> idCorrente() const { return m_digitati.idCorrente(); }
    // The counts as the file holds them, shown; stores nothing.
    virtual void mostraConteggioDelFile(Connection &db);
    // The file's data_version, taken before the owners are read (none: unknown, so that the
    // next check reads them).
    void annotaVersione();

    // Building (FinestraAppelloControlli.cpp).
    // The current owner's boxes TxtFields(0..4), locked and bound to their fields, each with
    // its heading LbLabel(1..5), and the hidden TxtFields(5) of the unit's ID. They are made
    // in the order given (which is their tab order) and handed back by box number for the
    // window to lay out.
    struct CasellaCondomino
    {
        QLabel *didascalia = nullptr;
        QLineEdit *casella = nullptr;
    };
    struct AspettoCondomino
    {
        QFont didascalie;
        quint32 coloreDidascalie = 0;
        QFont caselle;
        std::optional<quint32> coloreCaselle;  // the boxes' text; else the palette's
        bool lunghezzaCampo = false;            // a box takes no more than its field holds
        std::array<int, 5> ordine = {0, 1, 2, 3, 4};
    };
    std::array<CasellaCondomino, 5> creaCaselleCondomino(QWidget *genitore, const AspettoCondomino &aspetto);
    // A grid of whole rows, one chosen at a time, that nobody edits in place.
    static QTableView *grigliaSolaLettura(QWidget *genitore, const QString &nome);
    // The longest values the owner's boxes are laid out for: a name of 34 characters and
    // thousandths with three decimals.
    static inline const QString NomeLungo = QStringLiteral("IMMOBILIARE BIANCHI MARIO & C. SNC");
    static inline const QString MillesimiLunghi = QStringLiteral("1000,125");
    // The heading of the owner's box bound to the field (the field's name for one without).
    static QString didascaliaCampo(const QString &campo);
    QLabel *creaDidascaliaGriglia(QWidget *genitore);
    QTableView *creaGriglia(QWidget *genitore);
    // An editable list of names whose text is only ever what the user typed or picked.
    static NameComboBox *elencoNomi(QWidget *genitore, const QString &nome);
    NameComboBox *creaSceltaDelegato(QWidget *genitore);
    void creaImmagini(QWidget *genitore, int lato);
    // The status bar, and above it the line of other workstations' changes (empty, its
    // height kept, while there is nothing to say).
    void creaBarraStato(QWidget *genitore);
    void aggiungiAnagrafica();

    // The unit's correction (FinestraAppelloCorrezione.cpp): the boxes opened when locked (true),
    // else what was typed stored on the unit, the boxes locked and the totals recounted (false
    // if it failed). On a busy file the user is asked, the values typed named: Annulla locks the
    // boxes again on the stored values.
    bool apriAnagrafica();
    bool salvaAnagrafica(Recordset &rs);

    void Check5_Click(bool spuntato);
    // The search list's text changed (FinestraAppelloRicerca.cpp): the owner of that name, or
    // none, made current as a move does, his state shown when aggiorna, the counter following.
    void Combo3_Change(const QString &testo, bool aggiorna);
    // A typed box left: its decision taken, and what follows shown or stored.
    void prendiCasella(Casella casella);
    // The holder box shows the current owner's holder, unless the user is typing one for him;
    // what was typed for another owner is dropped.
    void mostraDelegatoCorrente();
    // The chooser emptied, without a choice.
    void svuotaSceltaDelegato();
    // A name list refilled: nothing chosen, nothing typed, no signal sent.
    static void riempiElenco(QComboBox *elenco, const QStringList &nomi);
    void rigaGrigliaScelta(int riga);
    void scriviContatore();
    int elencati() const;
    // What is pending on the current owner written (true with nothing pending), after
    // lasciaCondomino(procedura).
    bool salvaCondominoInCorso(AppError *errore, const QString &procedura);
    // A count shown: the summary line, the total boxes, the majority light.
    void mostraConteggio(const ConteggioAstanze::Riconto &riconto);
    // A failure, already logged, shown in the background window's box: at once, or once the
    // file is no longer held when the idle check reads it or a command's write is open.
    void mostraErrore(const QString &titolo, const AppError &errore);
    // A notice in the system box, with its OK button.
    void informa(const QString &titolo, const QString &testo);

    ContestoAppello m_contesto;
    bool m_inCaricamento = true;
    std::unique_ptr<AppelloPresenze> m_appello;
    std::unique_ptr<ModelloGrigliaAppello> m_modello;
    std::optional<ConteggioAstanze::Riconto> m_riconto;
    // The file's data_version when the window last read its owners.
    std::optional<qint64> m_versioneLetta;
    // The typed boxes' one way to the file, the marks of other workstations' changes, the steps
    // put off while the window holds the file or a click is not over.
    ValoriDigitati m_digitati;
    qint64 m_avvisoAltrePostazioniDalle = 0; // when the line was last set (steady clock, ms)
    // A step run on each key typed is under way: it waits for no other workstation's write, and
    // shows no box when one holds the file.
    bool m_perTasto = false;
    TabellaPalazzine m_tabella;

    QTableView *m_griglia = nullptr;
    GrigliaSegueRecord *m_segueRecord = nullptr; // the grid's
    QCheckBox *m_check5 = nullptr;
    QButtonGroup *m_opzioni = nullptr;
    QRadioButton *m_option1[3] = {};
    QPushButton *m_command6 = nullptr;
    QCheckBox *m_ckPresenza = nullptr;
    QCheckBox *m_delega = nullptr;
    NameComboBox *m_combo2 = nullptr;
    QLineEdit *m_text8 = nullptr;
    QComboBox *m_combo3 = nullptr;
    QPushButton *m_command11 = nullptr;
    QTabWidget *m_ssTab1 = nullptr;
    PannelloDeleghe *m_pannello = nullptr;
    QLineEdit *m_text21 = nullptr;
    QLineEdit *m_text22 = nullptr;
    QLineEdit *m_text23 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QLabel *m_label1 = nullptr;
    PanelStatusBar *m_statusBar2 = nullptr;
    QLabel *m_avvisoAltrePostazioni = nullptr;
    QAction *m_mnuAnagrafica = nullptr;

private:
    // The owners the last reading changed, told and marked (seguiAltrePostazioni).
    void notaModificheAltrui(const StatoUnita::Stati &prima, std::optional<qlonglong> correntePrima,
                             const std::optional<QVariantList> &mostratoPrima, const QString &unitaPrima);
    // What the reading did to the owner current before it.
    ModificheAltrui::Corrente sortiDelCorrente(std::optional<qlonglong> correntePrima) const;
    // A value being typed for an owner, as the reading found it.
    struct DigitatoInCorso
    {
        qlonglong unita = 0;
        QString descrizione; // as the notices name it, with the owner it was typed for
    };
    // The values typed in the three boxes that would be stored if left now.
    QList<DigitatoInCorso> digitatiInCorso() const;
    // Those of them whose owner the reading took off the form were dropped: the user is told,
    // once the file is let go.
    void diDigitatiPersi(const QList<DigitatoInCorso> &primaDellaLettura);

    // PassiAppello.
    void riconta() override { ContaAstanze(); }
    std::optional<bool> correnteComeMostrato(AppError *errore) override;
    void correnteCambiato() override;
    // A typed holder's store asks whether to try again (riprovaDigitato).
    FileOccupato fileOccupato(const AppError &errore) override;
    std::optional<QString> chiediMassimo(int proposta) override;
    void erroreRiportato(const QString &procedura, const AppError &errore) override;
};
