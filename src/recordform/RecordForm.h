#pragma once

#include "CriterioRicerca.h"
#include "DescrizioneCampi.h"
#include "MappaPannelli.h"
#include "NormalizzazioneTesto.h"
#include "TabellaTasti.h"
#include "TestiStato.h"

#include "platform/AppError.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>

class Connection;
class FieldBinder;
class FoglioDati;
class GrigliaSegueRecord;
class ImmagineStirata;
class PanelStatusBar;
class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;
class Recordset;
class CasellaMultiriga;

// The record status box's text while a long operation runs.
inline const QString TestoElaborazione = QStringLiteral("Elaborazione in corso ... Attendere prego ..");

// The frame every record window is built on: a main recordset DatPrimaryRs on the
// window's table with the data boxes TxtFields bound to it, the mode letter Modo
// ("V" browsing, "I" inserting, "M" modifying), the navigation bar, a status bar whose
// panels act as keys, the Record menu and the commands of the edit cycle.
//
// A record window derives from it, passes its settings (name, table, query, caption,
// banner, panels, kind) to the constructor, edits the frame's menu where it differs
// (nascondiVoce, mostraVoce, togliTasto), builds its own controls in areaDati() (and, when it
// has one, its panel in areaPannello()), registers its data boxes with registraCampo(),
// adds its extra top-level commands with aggiungiComandoExtra(), and ends its constructor
// with carica(). What belongs to the window comes through the virtual steps below.
//
// Keys: the window sees every key before the focused control and passes it on; the
// key table decides (TabellaTasti). Menu items show their function keys, but the keys
// themselves go through the key table only, which gives F12 to the save also while
// browsing when the menu bar shows the save item ("Modifica" of a window without its own).
class RecordForm : public QDialog
{
    Q_OBJECT

public:
    // The kinds of record window: what changes together from one kind to the next.
    enum class Genere {
        // The condominium window: the record-position text with its leading blank and the
        // add's counter; the caption's suffix "           - (Name.cpp)".
        Completa,
        // The owners, assemblies and agenda windows: the record-position text without its
        // leading blank, the add writing no counter; the suffix "          (Name.cpp)".
        Compatta,
        // The roll call, reduced to browsing: the "&Record" menu and the key panels are
        // hidden, the window adding its own menus, which may carry the frame's items
        // (voceMenu); of the keys only F8 (page print) and Esc (close) act. No caption
        // suffix, no notice about missing fields and no menu list file. It never starts on a
        // new record, whatever ApriInInserimento says, and leaves that flag as it found it.
        // Its boxes are its own to lock and unlock: the frame does not lock them when there
        // is no current record.
        Consultazione,
    };

    struct Impostazioni
    {
        QString nomeFinestra;  // the window's name: error log, notes, caption, menu list file
        QString tabella;       // the table the window edits
        QString query;         // the query of DatPrimaryRs (fixed text; values in parametri)
        QVariantList parametri;
        // Opens DatPrimaryRs instead of query and parametri.
        std::function<std::unique_ptr<Recordset>(Connection &, AppError *)> apertura;
        QString didascalia;    // the caption before the frame's suffix
        // The banner shown on the background window while the window is open; empty, no
        // banner is shown at opening nor hidden at closing.
        QString avviso;
        MappaPannelli pannelli = MappaPannelli::predefinita();
        Genere genere = Genere::Completa;
        // The box bound to the key ID cannot be typed in, in any mode: the key of a stored
        // record is what other tables refer to.
        bool chiaveSolaLettura = false;
        // The table check and the menu list file once per program run, though the window
        // object is made at each opening; the search's criterion kept for the run.
        bool unaVoltaPerEsecuzione = false;
        // "Modifica" (F9) enters the mode "M" with the edit menus and panels; F9 acts only
        // while "&Record" is enabled. The data boxes and controls are enabled only while
        // editing (AttivaTxt).
        bool modificaPropria = false;
        // The window's own first display (primaVisualizzazione) in place of the frame's:
        // the frame only loads the pictures (no status text, no add for ApriInInserimento,
        // no banner).
        bool primaVisualizzazionePropria = false;
        // No field table: no table check; the field fitting finds no field to fit.
        bool senzaTabellaCampi = false;
        // The search's prompt.
        QString richiestaRicerca = QStringLiteral("Inserisci IL NOMINATIVO da ricercare");
        // No menu list file INI/<name>.mnu.
        bool senzaFileMenu = false;
        // A confirmed cancel of an add shows again the record current before the add,
        // instead of moving to the first record.
        bool annullaSulPrecedente = false;
        // The delete refused ("Operazione NON consentita") below user level 6.
        bool cancellaSoloAmministratore = false;
    };

    enum class Spostamento { Primo, Precedente, Successivo, Ultimo };

    explicit RecordForm(const Impostazioni &impostazioni, QWidget *parent = nullptr);
    ~RecordForm() override;

    // State.
    QString nomeFinestra() const { return m_impostazioni.nomeFinestra; }
    QString Modo() const { return m_modo; }
    bool AnnullaRichiesto() const { return m_annullaRichiesto; }
    bool SalvataggioOK() const { return m_salvataggioOK; }
    Recordset *DatPrimaryRs() const { return m_rs.get(); }
    const DescrizioneTabella &DescrizioneCampi() const { return m_descrizione; }

    // Controls.
    PanelStatusBar *StatusBar1() const { return m_barraStato; }
    QWidget *picStatBox() const { return m_picStatBox; }
    QLabel *lblStatus() const { return m_lblStatus; }
    // The box of index indice of the control array (the index given at registration).
    QLineEdit *TxtFields(int indice) const;
    // The box of index indice, line or multi-line.
    QWidget *casellaDati(int indice) const;
    int numeroCampi() const { return int(m_campi.size()); }
    QAction *voceMenu(const QString &nome) const;

    // Edit cycle.
    void MnuAdd_Click();
    // With modificaPropria: the position test ("Recordset non posizionato"), the window's
    // primaDellaModifica(), then the mode "M"; otherwise shows the save and cancel items.
    void mnuModifica_Click();
    void mnuDuplica_Click();
    void MnuAnnulla_Click();
    void MnuSalva_Click();
    // Stores the current record. With no current record and no new one started it stores
    // nothing and tells the user to press F5.
    void MnuUpdate_Click();
    virtual void MnuDelete_Click();
    bool ConfermaCancellazione(const QString &testo);
    void MnuRefresh_Click();
    void MnuClose_Click();
    void MnuEsci_Click();

    // Navigation, keys and panels.
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void StatusBar1_PanelClick(int pannello);
    void Tasto(int keyAscii);
    void MnuCalcola_Click();
    // Enables or disables the data boxes and the controls registered with them.
    void AttivaTxt(bool attiva);

    // A new program run for the settings kept once per run (the tests' fresh start).
    static void nuovaEsecuzione();

    // Field fitting and the apostrophe check.
    void SettaLenTxt();
    // Fits the boxes' texts to their fields and stores the record. False when a notice
    // stopped it (nothing stored) or when storing failed (the window is then closing).
    bool AggiustaCasini();
    void MnuContrChar_Click();

    // Search, print and operator services.
    // The search by name (F4) and its continuation (F7): names in the search field that
    // begin with the text typed; not found, the window goes back to where it was.
    virtual void MnuRicerca_Click();
    virtual void MnuSuccessivo_Click();
    // The whole window printed as a picture through the print dialog (F8).
    virtual void MnuStampa_Click();
    // The printer to use and its settings.
    virtual void mnuImposta_Click();
    // The window's table of the report database in the datasheet window.
    virtual void MnuMostraTabella_Click();
    // The window's error log in the text editor, or the notice that there is none.
    virtual void mnuLog_Click();
    // A new message to the support address.
    virtual void MnuEmail_Click();
    // The operator's notes file: a double click on the window's background or its picture.
    virtual void Form_DblClick();
    void ImgZelmi_DblClick();

    // The search's criterion (empty before a search and after an empty answer).
    const CriterioRicerca &criterioRicerca() const { return m_criterioRicerca; }
    // The datasheet the last table view opened, while it is open.
    FoglioDati *foglioDati() const;

    // Every way of closing passes here: the banner is hidden.
    void done(int risultato) override;

signals:
    // Modo has become the given letter.
    void modoCambiato(const QString &modo);

protected:
    // Building the window.
    QWidget *areaDati() const { return m_areaDati; }
    QWidget *areaPannello() const { return m_areaPannello; }
    QMenuBar *barraMenu() const { return m_barraMenu; }
    // The window's own edits of the frame's menu, made once after the frame is built.
    // Hides the item (a window without that command).
    void nascondiVoce(const QString &nome);
    // Shows and enables an item the frame keeps hidden (the Utility menu's "Griglia").
    void mostraVoce(const QString &nome);
    // The item shows no function key (its key acts through the key table all the same).
    void togliTasto(const QString &nome);
    // Registers a data box as TxtFields(n) bound to a field; returns n. n is the next
    // index unless the window gives its own (a control array with gaps).
    int registraCampo(QLineEdit *casella, const QString &nomeCampo, int indice = -1);
    // A multi-line box, with the line boxes' Enter, normalisation and field size; its
    // field keeps the lines ended by CR LF.
    int registraCampo(CasellaMultiriga *casella, const QString &nomeCampo, int indice = -1);
    // A data control that AttivaTxt switches with the boxes (the window binds it itself).
    void registraControlloDati(QWidget *controllo);
    // A switch that stores at once while browsing, which AttivaTxt leaves enabled: it takes
    // the blank only once the user has put the focus on it (FuocoScelto).
    void registraInterruttoreImmediato(QAbstractButton *interruttore);
    // A top-level command of the window, hidden while editing; placed before "&Esci  ".
    QAction *aggiungiComandoExtra(const QString &nome, const QString &didascalia);
    // The last step of a derived constructor: the menu list file, then the load.
    void carica();

    // Steps a window supplies.
    // The values of a new record, right after the new row is started. The frame's own:
    // the key from NuovoId and DataInserimento today. False refuses the add (the window
    // has told the user why).
    virtual bool valoriNuovoRecord(Recordset &rs);
    // Before each of the four moves, while the record to leave is still current.
    virtual void primaDelloSpostamento() {}
    // After every move, with the ID of the current record (0 with no records).
    virtual void dopoSpostamento(int id);
    // After a save.
    virtual void aggiornamento();
    // Before the window closes by F11, Esc, "&Chiudi" or "&Esci  ".
    virtual void primaDellaChiusura();
    // The window's own steps of the first display, after the frame's.
    virtual void primaVisualizzazione();
    // With modificaPropria, before the mode "M" is entered on a positioned record; false
    // keeps the window browsing.
    virtual bool primaDellaModifica();
    // The cancel question answered "OK". The frame's: the pending changes dropped, the
    // mode "V", the cancel marked as requested, the move to the first record.
    virtual void annullamentoConfermato();
    // A status-bar panel that names no key of the key table ("GRI"); its key as given.
    virtual void pannelloProprio(const QString &chiave);
    // The field the search looks in. The frame's is Nominativo; a window whose table lacks
    // it still shows the search notice before every search and continuation.
    virtual QString campoRicerca() const;
    // The words of the box telling that the record was not stored because another workstation
    // deleted it (errore RecordNotFound: an edit) or its condominium or assembly
    // (CondominiumDeleted, AssemblyDeleted); read while the record still holds its values, since
    // the file no longer has them. The frame's names neither the record nor what is gone.
    virtual QString avvisoRigaCancellata(const AppError &errore) const;
    // What a refused write did not store, for those words: "le modifiche non sono state
    // salvate" for an edit of a stored record, nuovo ("il nuovo record non è stato salvato")
    // for a new one.
    QString nonSalvato(const QString &nuovo) const;

    // Frame services for windows.
    void impostaModo(const QString &modo);
    // The mode "V" with the browse menus, panels and navigation bar.
    void tornaInConsultazione();
    void scriviStato(TestiStato::Forma forma);
    // Steps 1 to 3 of a delete: a current record (a beep otherwise), the refusal below user
    // level 6 with cancellaSoloAmministratore, the user's confirmation. False when one of
    // them stopped it.
    bool cancellazioneConfermata();
    // Steps 4 and 5 of a delete: show the row that followed the deleted one, or the last
    // move on an empty recordset, then the plain status text.
    void spostamentoDopoCancellazione();
    // Deletes the current row; the keys its table's rows name stay given.
    bool cancellaCorrente(AppError *errore);
    // A store refused because the record, or the condominium or assembly of a new one, was
    // deleted meanwhile by another workstation (errore): logged, the box (avvisoRigaCancellata)
    // and what is left shown (mostraRigheRimaste); true. Any other error: false, nothing done.
    bool rigaCancellataAltrove(const QString &procedura, const AppError &errore);
    // The same with the window's words for a write of its own (avviso) in place of avvisoRigaCancellata.
    bool rigaCancellataAltrove(const QString &procedura, const AppError &errore, const QString &avviso);
    // Whether errore tells a row gone: the record stored (RecordNotFound) or what it belongs to.
    static bool cancellazioneAltrui(const AppError &errore);
    // errore as the user reads it: a row gone told in the window's words (avvisoRigaCancellata),
    // its own description kept as the detail the log writes; any other error as it is.
    AppError detto(const AppError &errore) const;
    // The pending record dropped, the records read again, the mode "V" with the browse menus
    // and the first record left shown; a failed reading is logged under procedura.
    void mostraRigheRimaste(const QString &procedura);
    // Beeps and answers false when the recordset stands on no record.
    bool controllaRecordCorrente();
    // The background window's activity panel.
    void testoPannelloSfondo(const QString &testo);
    // The error log of this window, under the procedure's name as given.
    void registraErrore(const QString &procedura, const AppError &errore);
    // Logs and tells the user (background message box) that an operation failed.
    void segnalaErrore(const QString &procedura, const QString &titolo, const AppError &errore);
    // A row of the grid refused because the record left could not be stored: told as
    // "Salvataggio non riuscito", logged under procedura.
    void segnalaRigheRifiutate(GrigliaSegueRecord *griglia, const QString &procedura);
    // The ID of the current record, 0 when there is none.
    int idCorrente() const;
    // What a text typed for a field becomes when stored: the rule of the field's data box in
    // the current mode (a field without a box: a line box's, or a memo field's lines kept).
    // For the window's other ways of editing its fields (a grid, a correction).
    NormalizzazioneTesto::PerCampo normalizzazioneCampi() const;
    // Browsing with no current record and no new one started (never in a window reduced to
    // browsing): what is typed would reach no record.
    bool senzaRecord() const;
    // A box of the window outside the data boxes (a panel's) that, like them, takes no typing
    // while senzaRecord() holds.
    void bloccaSenzaRecord(QLineEdit *casella);
    // Sets a box's text as if typed, so that the binding stores it.
    void impostaTesto(QLineEdit *casella, const QString &testo);
    void impostaTesto(QWidget *casella, const QString &testo);
    FieldBinder *legameCampi() const { return m_legameCampi.get(); }
    // DatPrimaryRs opened again through the opening setting and the data boxes bound to
    // it (a window whose query depends on a choice of its own, such as a building). What
    // the window bound to the old recordset must let go of it first. False when it could
    // not be opened (logged): the window then has no recordset.
    bool riapriRecordset();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // The last of the four moves, for dopoSpostamento().
    Spostamento ultimoSpostamento() const { return m_ultimoSpostamento; }
    // A move's command, as the error log names it ("cmdNext_Click ").
    static QString nomeSpostamento(Spostamento spostamento);

private:
    struct Campo
    {
        QWidget *casella = nullptr; // a QLineEdit or a CasellaMultiriga
        QString nomeCampo;
        int indice = 0;
        // Made read-only by the frame because there is no record to type into.
        bool bloccataSenzaRecord = false;
    };

    // The kind's ways (Genere).
    bool soloConsultazione() const { return m_impostazioni.genere == Genere::Consultazione; }
    bool statoSenzaSpazio() const { return m_impostazioni.genere != Genere::Completa; }
    bool senzaAvviso() const { return m_impostazioni.avviso.isEmpty(); }
    void costruisciMenu();
    void costruisciBarraNavigazione();
    QAction *nuovaVoce(QMenu *menu, const QString &nome, const QString &didascalia, int tasto = 0);
    QAction *nuovoSeparatore(QMenu *menu, const QString &nome);
    void controllaTabella();
    void Form_Load();
    void primaVisualizzazioneCondivisa();
    void caricaImmagini();
    void AttivaMenuModifica(bool attiva);
    void sposta(Spostamento spostamento, bool giaAvanzato = false);
    void eseguiAzione(TabellaTasti::Azione azione);
    TabellaTasti::Stato statoTasti() const;
    int registraCasella(QWidget *casella, const QString &nomeCampo, int indice);
    // Tells the user that a text pasted into a data box was cut to the field's length.
    void avvisaTestoTagliato(int lunghezza);
    static QString testoCasella(const QWidget *casella);
    // The box's text was typed, pasted or dropped since the record was shown.
    static bool casellaCambiata(const QWidget *casella);
    static void lunghezzaCasella(QWidget *casella, int lunghezza);
    NormalizzazioneTesto::Regola regolaCasella(const QWidget *casella) const;
    NormalizzazioneTesto::Regola regolaCampo(const QString &nomeCampo) const;
    void normalizzaCampo(QWidget *casella);
    // Before a store or a move: the texts that will be written, normalised.
    void normalizzaCampiDaScrivere();
    bool scriviRecordCorrente(AppError *errore);
    // The first data box, in the order Tab follows, that takes typing now (shown, enabled,
    // writable): none when every box is read-only.
    QWidget *primaCasellaDaScrivere() const;
    // The data boxes (and those of bloccaSenzaRecord) read-only while senzaRecord() holds,
    // writable again as soon as a record is current or a new one started; a box the window
    // made read-only itself stays so. Runs at every change of DatPrimaryRs's current row or
    // edit mode.
    void caselleSenzaRecord();
    void segnoAvanzamento();
    TestiStato::Forma forma(TestiStato::Forma richiesta) const;
    void ricordaCriterio();
    void nascondiImmagineErrore();
    void chiudi(bool passiPrimaDellaChiusura);
    void applicaLunghezze();
    bool apriRecordset(const QString &procedura);
    // Search services.
    void avvisoRicerca();
    void cercaDallaPosizione(int posizione, const QString &procedura);
    void tornaAllaPosizione(int posizione, const QString &procedura);
    void note(const QString &procedura);

    Impostazioni m_impostazioni;
    QString m_modo = QStringLiteral("V");
    bool m_annullaRichiesto = false;
    bool m_salvataggioOK = false;
    bool m_caricata = false;
    bool m_primaVisualizzazioneFatta = false;
    bool m_primaVoltaNellEsecuzione = true;
    Spostamento m_ultimoSpostamento = Spostamento::Primo;
    DescrizioneTabella m_descrizione;
    std::unique_ptr<Recordset> m_rs;
    std::unique_ptr<FieldBinder> m_legameCampi;
    QVector<Campo> m_campi;
    struct CasellaSenzaRecord
    {
        QPointer<QLineEdit> casella; // a panel may go before the frame
        bool bloccata = false;
    };
    QVector<CasellaSenzaRecord> m_caselleSenzaRecord;
    QVector<QPointer<QWidget>> m_controlliDati; // a window may delete its own before the frame goes
    QString m_testoAvanzamento;
    QEvent *m_tastoInCorso = nullptr;
    CriterioRicerca m_criterioRicerca;
    std::unique_ptr<FoglioDati> m_foglioDati;

    QMenuBar *m_barraMenu = nullptr;
    QHash<QString, QAction *> m_voci;
    QMenu *m_menuVisualizza = nullptr;
    QVector<QAction *> m_comandiExtra;
    PanelStatusBar *m_barraStato = nullptr;
    QWidget *m_picStatBox = nullptr;
    QToolButton *m_cmdFirst = nullptr;
    QToolButton *m_cmdPrevious = nullptr;
    QToolButton *m_cmdNext = nullptr;
    QToolButton *m_cmdLast = nullptr;
    QLabel *m_lblStatus = nullptr;
    QWidget *m_areaDati = nullptr;
    QWidget *m_areaPannello = nullptr;
    ImmagineStirata *m_imgZelmi = nullptr;
    ImmagineStirata *m_logoPosta = nullptr;
};
