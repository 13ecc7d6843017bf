#pragma once

#include "CandidatiDaElencare.h"
#include "ConteggioVoti.h"
#include "Domanda.h"
#include "ModificaVerbale.h"
#include "RisultatoPunto.h"
#include "SostituzioneVerbale.h"
#include "VerbaleMemorizzato.h"
#include "VotazioneCollettiva.h"

#include "rollcall/FinestraAppello.h"

#include "platform/database/JoinedTransaction.h"

#include <functional>
#include <memory>
#include <optional>

class FieldBinder;
class CaptionedRecordsetModel;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

// The window in which an assembly is held: the roll call of the condominium's owners
// (the roll call's own operations, with the vote boxes following the owner's presence),
// the agenda points of the assembly, the live count of heads and thousandths against the
// majority with the totals stored on the assembly, the building filter, the proxy limits,
// the attendance list and the owner search. The record-form frame reduced to browsing.
class FrmAstanze : public FinestraAppello
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "FrmAstanze";
    // What a refused write tells was not stored, after what is gone.
    static inline const QString VotazioneNonSalvata = QStringLiteral("la votazione non è stata salvata");

    explicit FrmAstanze(const ContestoAppello &contesto, QWidget *parent = nullptr);
    ~FrmAstanze() override;

    // A unit, or the condominium's units, gone under a command: told as a point gone is.
    QString comandoNonSalvato() const override { return VotazioneNonSalvata; }

    // A new window on what the main window shows, modally; returns when it has closed.
    static void apri(QWidget *parent, const ContestoAppello &contesto);

    // FiltroPalazzina and the building it restricts to (empty without the filter).
    bool filtroPalazzina() const { return !m_palazzina->isEmpty(); }
    QString palazzinaFiltrata() const override { return *m_palazzina; }
    Recordset *RsOrdineGiorno() const { return m_rsOrdineGiorno.get(); }

    // The result of the last recount of the current point's vote.
    const std::optional<ConteggioVoti::RisultatoVoto> &risultatoVoto() const { return m_risultatoVoto; }

    // Commands.
    void Command2_Click();
    void Command3_Click();
    void mnuAnagrafica_Click() override;
    void Combo1_Change(const QString &testo);
    // A unit chosen in the search grid: the owners list moves to it and its state is
    // stored again; a unit the list does not hold keeps the current owner.
    void sceltaRicerca(int riga);
    void VerificaNew() override;

    // The vote (FrmAstanzeVoto.cpp).
    void check_Click(ConteggioVoti::Voto voto);
    void Check7_Click();
    // The recount of the current point: the attendance and the three sums, shown with the
    // result; the assembly's totals stored when they differ, and the point's result as the
    // occasion asks (RisultatoPunto): a recount of a move or a display stores none.
    void VerificaVoti(RisultatoPunto::Occasione occasione = RisultatoPunto::Occasione::Ricalcolo);
    void mnuVotazioneUnanimita_Click();
    void Command8_Click();
    void AzzeraVotazione_Click();
    void mnuAnnullavotazione_Click();

    // The vote by candidate (FrmAstanzeNominativo.cpp).
    void SceltaNome_Click();
    void Combo4_LostFocus();
    void ElencaScelteNominativo();
    bool VerificaVotazione();
    void Command10_Click();

    // The minutes (FrmAstanzeVerbale.cpp).
    void Command1_Click();
    void mnuvotastampa_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuVisualizza_Click();
    void mnuSalvaVerbaleModificato_Click();
    void MyGriglianew_DblClick();
    void mnuRipristina_Click();

protected:
    void dopoSpostamento(int id) override;
    void primaVisualizzazione() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void salvaAllaChiusura() override;
    void disponiColonne(Recordset &rs) override;
    void elencaPresenti(Connection &db) override;
    void centraPannello() override;
    void mostraConteggioDelFile(Connection &db) override;
    // The idle check follows the candidates chosen too.
    QStringList campiSeguiti() const override;
    // The candidate box Combo4 is the third typed box.
    QString testoCasella(Casella casella) const override;
    void mostraCasella(Casella casella) override;
    void registraDigitato(Casella casella, const QString &testo, const ValoriDigitati::Inizio &inizio) override;
    // The point's panel, or the candidates' ranking, recounted as after a move.
    void dopoComandoPresenza() override;
    // A write refused on a point another workstation deleted: "Il punto «…» è stato cancellato
    // da un'altra postazione: la votazione non è stata salvata.", by its text as held. Any
    // other error by its own description.
    QString avvisoRigaCancellata(const AppError &errore) const override;

private:
    FrmAstanze(const ContestoAppello &contesto, std::shared_ptr<QString> palazzina, QWidget *parent);
    static Impostazioni impostazioni(const ContestoAppello &contesto, const std::shared_ptr<QString> &palazzina);

    // PassiAppello.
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
    void ricaricaUnita();
    void caricaOrdineGiorno();
    void riempiElenchi(const QStringList &nomi);
    void riempiElenchiCondominio();
    void mostraRinvio(bool rimandato, bool completo);

    void abilitaVoto(bool partecipa);
    // VerificaVoti, or the candidates' ranking while the vote is by candidate.
    void ricontaVoto();
    // VerificaVoti's counts and stores within the write in course; the error of a result not
    // stored, for the caller to tell once that write is over.
    std::optional<AppError> contaVoti(Connection &db, RisultatoPunto::Occasione occasione);
    void mostraRisultato(const ConteggioVoti::RisultatoVoto &risultato);
    void mostraConteggioVoti(const ConteggioVoti::Conteggio &conteggio);
    // Something typed or set on the owner or the point and not yet stored.
    bool inSospeso() const;
    ConteggioVoti::Ambito ambito() const;
    VotazioneCollettiva::Riconto riconto() const;
    // A write on the vote of many owners: what is pending on the owner and the point, the
    // operation (which ends with the recount) in one transaction; the count shown. A failure
    // leaves the file as it was, reads the lists again and is shown (false).
    // cambio: the change it makes to the point, asked for on a point with minutes (apriScrittura).
    // confronta: the operation counts the owners as the window shows them (comeMostrato).
    bool scritturaCollettiva(const QString &procedura, const QString &titolo,
                             std::optional<VerbaleMemorizzato::Cambio> cambio,
                             const std::function<std::optional<ConteggioVoti::Conteggio>(Connection &, AppError *)> &operazione,
                             bool confronta = false);
    // How a command's write on the current point begins.
    enum class Apertura { Pronta, Rinunciata, Fallita };
    // Begins the write of a command on the current point in *scrittura (none: a reading only,
    // for a question before the command's other steps) and reads the point there as the file
    // holds it now (PuntoMemorizzato), the window's copy brought to it. For a change of its
    // votes or minutes (cambio), minutes the user has not agreed to replace are asked for
    // outside any write, and after his Sì the write begins and reads again, so a decision is
    // never taken on minutes other than those he agreed to. A begin or a read that fails is
    // logged and shown (another workstation's lock with the question that offers to retry,
    // which names what waits for the file: inAttesa, each as RiprovaSulFileOccupato::chiedi
    // takes it): Fallita. No to the question: Rinunciata. Neither leaves a write begun. Before
    // minutes are written over stored ones, the question says what they replace and record
    // (SostituzioneVerbale), read with the point; before minutes by candidate are written for
    // a point voted yes or no, the user is told (avvisoNominativo).
    Apertura apriScrittura(std::optional<JoinedTransaction> *scrittura, Connection &db, const QString &procedura,
                           const QString &titolo, std::optional<VerbaleMemorizzato::Cambio> cambio,
                           const QStringList &inAttesa = {});
    // Within a command's write, after the point's reading: whether the owners the window shows
    // are those the file holds. Only when another workstation has committed since the window
    // read them are the units and what the commands count of them compared (PresenzeEVoti):
    // of the presences, holders and votes, only soloCondomino's when given, the command acting
    // on him alone. When any differs, the write is given up, the window shows the file and says
    // so: false. A reading that fails gives the write up too, shown. *altriCambiati tells
    // whether another workstation committed meanwhile, for the window to show it once the
    // command is stored.
    // nonRegistrato: what the refusal says the command did not store.
    bool comeMostrato(JoinedTransaction &scrittura, Connection &db, const QString &procedura,
                      std::optional<qlonglong> soloCondomino = std::nullopt, bool *altriCambiati = nullptr,
                      const ModificheAltrui::NonRegistrato &nonRegistrato = {});
    // A vote not taken because another workstation changed the owners: the vote boxes show
    // the file's votes, and the "Votazione" box says why.
    void avvisaCambiati(const QString &testo) override;
    // The building the vote's sums cover, while the filter is on.
    std::optional<QString> palazzinaDelVoto() const;
    // The point read again from the file, without what was pending on it.
    void rileggiPunto(const QString &procedura);
    // A write refused: the refusal is told in the point's words as shown, after the point (and,
    // with unita, the units) are read again from the file.
    void rifiutoDopoRilettura(const QString &procedura, const QString &titolo, const AppError &errore, bool unita = false);
    // The current point, or a message saying there is none (false).
    bool puntoCorrente(const QString &titolo);
    // Whether the votes or the minutes of the current point may change, as its row was just
    // read from the file: when its minutes are stored, the user is asked for them
    // (VerbaleMemorizzato: once for its votes, at each writing of its minutes), with the lines
    // dettagli; minutes by candidate for a point voted yes or no are told first
    // (avvisoNominativo). No, and nothing may change.
    bool votoConsentito(VerbaleMemorizzato::Cambio cambio, const QStringList &dettagli = {});
    // Whether votoConsentito has anything to ask for the change, on the point as just read.
    bool daChiedere(VerbaleMemorizzato::Cambio cambio) const;
    // Minutes about to be written by candidate ("Votazione scelta Nominativo" ticked) for a
    // point voted yes or no, not yet agreed to within the command: the notice to give first.
    std::optional<Domanda> avvisoNominativo(VerbaleMemorizzato::Cambio cambio) const;
    // Within apriScrittura's reading, after the point's: before minutes are written over stored
    // ones the user has not agreed to replace (cambio Verbale), what they replace and record, in
    // *sostituzione; else none. False, with *errore, when the reading fails.
    bool leggiSostituzione(Connection &db, std::optional<VerbaleMemorizzato::Cambio> cambio,
                           std::optional<SostituzioneVerbale::Sostituzione> *sostituzione, AppError *errore);
    // A tick (dato) or an untick of the current owner as the busy question names it: "il voto SI
    // per ROSSI MARIO", "il ritiro del voto NO di ROSSI MARIO".
    QString descrizioneVoto(ConteggioVoti::Voto voto, bool dato) const;
    // The minutes of the current point as the busy question names them: "il verbale del punto "...""
    QString descrizioneVerbale() const;
    // What the refusal of "Salva e Stampa Votazione" says it did not store, on the point as just
    // read within its write: on a point with stored minutes, that they and their result stay
    // (written by another workstation when they are not those the window showed before the
    // command, verbaleMostrato), and that the new minutes were not written.
    ModificheAltrui::NonRegistrato verbaleNonScritto(const QVariant &verbaleMostrato) const;
    // A Yes / No system box; No is the default where asked.
    bool conferma(const Domanda &domanda, bool noPredefinito = true);
    // The shared connection, or none after the error is shown (the database is not open).
    Connection *connessioneAperta(const QString &procedura, const QString &titolo);
    // What is pending on the current owner stored: the shared connection for the writes
    // that follow, or none (*errore saying why) without a database or when the store fails.
    Connection *salvaCondominoCorrente(AppError *errore, const QString &procedura);
    // The owners list and the point read again after writes made around them.
    void risincronizzaUnita(const QString &procedura, bool primaRiga = false);
    void rigaOrdineCambiata();
    // The restore enabled while the point's row holds minutes (letto: the row was read).
    void abilitaRipristino(bool letto = true);
    // What the user typed in the point's boxes, stored; true when nothing was pending,
    // false with *errore when the store failed.
    bool memorizzaPunto(AppError *errore);
    // The same, a failure shown (false).
    bool salvaPunto(const QString &procedura);
    void collegaVoto();
    // Combo4 shows the current owner's choice, unless the user is typing one for him; what was
    // typed for another owner is dropped.
    void mostraSceltaCorrente();
    // A choice typed for the current owner stored at once, compared inside its write with the
    // owner as inizio holds him: when his presence, proxy or stored choice differ, nothing is
    // stored and the box says what the file holds (rifiutaSulFile). Its write held off by another
    // workstation asks whether to try again (riprovaDigitato).
    void registraScelta(const QString &testo, const ValoriDigitati::Inizio &inizio);
    // The names join Combo4's list, each as shown (NomeCandidato) at its place unless the list
    // holds it; names of the ranking (dallaGraduatoria) take the place of another spelling of
    // theirs. The box's text, cursor and selection stay as they were.
    void elencaNomi(const QStringList &nomi, bool dallaGraduatoria = false);
    // The names the ranking brought (CandidatiDaElencare) join the list, unless it is open or a
    // name is being typed in the box: then they wait for that to end.
    void elencaCandidatiNuovi();
    void posizionaFrame6();

    // The building the units are opened on: empty for the whole condominium, else the
    // building of the filter, which is on only while that building lists a unit.
    std::shared_ptr<QString> m_palazzina;
    std::optional<ConteggioVoti::RisultatoVoto> m_risultatoVoto;
    ModificaVerbale m_modificaVerbale;
    VerbaleMemorizzato m_verbaleMemorizzato;
    QVariant m_puntoLetto; // the point last read from the file on becoming current
    CandidatiDaElencare m_candidatiDaElencare;

    std::unique_ptr<Recordset> m_rsOrdineGiorno;
    std::unique_ptr<FieldBinder> m_legameOrdine;
    std::unique_ptr<CaptionedRecordsetModel> m_modelloOrdine;
    std::unique_ptr<Recordset> m_rsAppoggio;
    std::unique_ptr<CaptionedRecordsetModel> m_modelloRicerca;

    // Right.
    QToolButton *m_navigazione2[4] = {};
    // Tab "Ordine giorno".
    QPlainTextEdit *m_text6 = nullptr;
    QCheckBox *m_check6 = nullptr;
    QCheckBox *m_check7 = nullptr;
    QPushButton *m_azzeraVotazione = nullptr;
    QTableView *m_grigliaOrdine = nullptr;
    GrigliaSegueRecord *m_segueOrdine = nullptr; // the agenda grid's
    QLineEdit *m_text9 = nullptr;
    QLineEdit *m_text10 = nullptr;
    QLineEdit *m_text11 = nullptr;
    // Tab "Votazione".
    QTabWidget *m_ssTab2 = nullptr;
    QPlainTextEdit *m_text7 = nullptr;
    QPlainTextEdit *m_text13 = nullptr;
    QPushButton *m_command8 = nullptr;
    QLabel *m_label12 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QCheckBox *m_check[3] = {};
    QLineEdit *m_risultato[3] = {}; // Text1 to Text3
    QLabel *m_didascaliaSomma[3] = {}; // LbLabel(0), (11), (12): the counts in their tool tips
    QLabel *m_esito[3] = {};        // Label2 to Label4
    QPushButton *m_command1 = nullptr;
    QGroupBox *m_frame6 = nullptr;
    NameComboBox *m_combo4 = nullptr;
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
    // Minutes panel (floating, hidden).
    QGroupBox *m_frame2 = nullptr;
    QPlainTextEdit *m_text4 = nullptr;
    QPlainTextEdit *m_text12 = nullptr;
    QLineEdit *m_text14 = nullptr;
    QLineEdit *m_text15 = nullptr;
    QCheckBox *m_check4 = nullptr;
    QPushButton *m_command5 = nullptr;
    QPushButton *m_command4 = nullptr;
    // Menu "&Votazioni e Verbali".
    QAction *m_mnuRipristina = nullptr;
    QAction *m_mnuSalvaVerbaleModificato = nullptr;
};
