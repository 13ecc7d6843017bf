#pragma once

#include "ChiaviNomi.h"
#include "PassiRinviati.h"
#include "TabellaPalazzine.h"

#include "platform/AppError.h"
#include "platform/database/Connection.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class PassiAppello;
class Recordset;

// The roll call of the current owner (the current row of the window's units recordset):
// present, represented by a holder or absent, each change stored at once; the holder's
// proxies against the limit in force; and the state the owner's controls show. Windows
// turn their widgets' events into these calls and show stato() when statoCambiato()
// is emitted; the widgets bound to the recordset follow its rows themselves.
//
// Wiring: an option button clicked -> selezionaOpzione and "X (No Presente)" -> Command6_Click,
// both with Origine::Utente;
// a holder picked from the chooser's list or typed and confirmed with Enter ->
// sceltaDelegato (then the chooser is emptied); the holder box edited by the user ->
// TxtFields_Change with its text, and left -> sceltaDelegato as typed; the counter double-clicked -> Text8_DblClick; the frame's
// move done -> dopoSpostamento; a row chosen by the user in the grid -> SelezioneRigaGriglia;
// a grid double click -> DoppioClickGriglia; the filter box -> Check5_Click (after the
// name lists are refilled); the search box -> Combo3_Change; closing -> salvaInChiusura.
// The first display: impostaCaricamento(true), dopoSpostamento(true), impostaCaricamento(false),
// then the recount.
//
// Lifetime: it holds the connection and the recordset it was made with, so the window
// makes a new one whenever it opens a new recordset and drops it with the recordset.
class AppelloPresenze : public QObject
{
    Q_OBJECT

public:
    enum class Opzione { Presenza = 0, Delega = 1, Nessuno = 2 };
    // Who gives a presence command: the user, on the owner the window showed him, which is
    // compared with the file inside the command's write; or the program, on a row it has just
    // read again.
    enum class Origine { Programma, Utente };
    // The pad shown green behind the options.
    enum class Pad { Nessuno, Presenza, Delega };

    // The holder's proxy counter Text8.
    struct Contatore
    {
        QString testo;        // empty, or the number of proxies
        bool avviso = false;  // warning colours: above the limit
        QString suggerimento; // its tooltip
    };

    struct Stato
    {
        std::optional<Opzione> opzione; // the option selected; none until one is
        Pad pad = Pad::Nessuno;
        bool sceltaAbilitata = false;   // the holder chooser Combo2
        bool delegatoAbilitato = true;  // the holder box TxtFields(6)
        Contatore contatore;
    };

    struct Impostazioni
    {
        QString finestra = QStringLiteral("Adunata"); // its error log is Errori/Err<finestra>.txt
        int idCondominio = 0;
        bool padOpzioni = true; // the voting window has no pads
        // Where the window puts off what must wait for the file; none: a wait of its own.
        PassiRinviati *attesa = nullptr;
    };

    AppelloPresenze(Connection &db, Recordset &unita, PassiAppello &passi, const Impostazioni &impostazioni,
                    QObject *parent = nullptr);

    // The limits of the last layout of the proxies panel.
    void impostaTabellaPalazzine(const TabellaPalazzine &tabella) { m_tabella = tabella; }
    // InCaricamento: while loading, no holder count and no recount.
    void impostaCaricamento(bool caricamento) { m_caricamento = caricamento; }
    // The clock that stamps arrival times (tests set their own).
    void impostaOrologio(std::function<QTime()> orologio) { m_orologio = std::move(orologio); }

    const Stato &stato() const { return m_stato; }

    // Selecting an option (a user's click or the program): runs Option1_Click only when
    // the option was not selected.
    bool selezionaOpzione(Opzione opzione, Origine origine = Origine::Programma);
    // The option's step itself: flags and arrival time (and the holder, when given) written
    // and stored at once, then the recount. False when the row could not be stored (the stored
    // state is shown) or, for the user's command, when another workstation had changed the
    // owner's presence, proxy or holder (PassiAppello::correnteCambiato): nothing is stored.
    // A user's command whose write meets the file held by another workstation asks the window
    // whether to try again (PassiAppello::fileOccupato).
    // delegato: the holder written with it (an empty one too); none: the holder kept.
    bool Option1_Click(Opzione opzione, Origine origine = Origine::Programma,
                       const std::optional<QString> &delegato = std::nullopt);
    // "X (No Presente)".
    bool Command6_Click(Origine origine = Origine::Programma);
    // A holder chosen by the user from the list or typed and confirmed: stored for the current
    // owner, who becomes represented, as a user's Option1_Click; then the holder's proxies in
    // the whole condominium against the building's limit, asking the maximum when that limit is 0.
    // The chooser's text loses its apostrophes; one typed into the holder box (comeDigitato)
    // is stored as typed, and an empty one there takes his holder's name away, his presence and
    // proxy as they are. Either way without the blanks around the name, the control and
    // invisible characters, in its composed form (ProcedureComuni::testoPulito); a text of no
    // name (no key, NameKey: a lone apostrophe) is an empty one.
    bool sceltaDelegato(const QString &scelta, bool comeDigitato = false);
    // The holder box's text typed: his proxies in the current owner's building against its
    // limit; none counted for a text of no name. Run on each key, it never waits for the file:
    // while another workstation holds it, no count and no box (false).
    bool TxtFields_Change(const QString &testoDelegato);
    // N.° shows the holder the owner's row holds (empty without one), as after a move: a holder
    // typed and refused before its store leaves no count of the name as typed.
    void mostraContatoreMemorizzato();
    // The counter's double click: the per-holder maximum asked and stored on the
    // condominium. Cancel or an answer that is not a whole number stores nothing.
    bool Text8_DblClick();
    // Shows the current owner's state (after a move or a search); with none, no option, pad or count.
    void AggiornaStato();
    // The current owner's state as his row holds it, after the rows were read again from the
    // file: shown only, nothing stored and nothing recounted.
    void mostraMemorizzato();
    // A user's row change in the grid (never the program's moves): the owner shown as
    // after a move to the first or the next one.
    void SelezioneRigaGriglia();
    // A double click in the grid: the row's flags made consistent (not stored yet).
    void DoppioClickGriglia();
    // After one of the four moves, or any other way an owner becomes current: his row read
    // again from the file first; primoOSuccessivo: the move to the first or the next owner,
    // which empties the counter for an owner without holder.
    void dopoSpostamento(bool primoOSuccessivo);
    // The present-or-represented filter ticked or unticked: the recount, then the current
    // owner's state stored again.
    bool Check5_Click(bool spuntato);
    // The search by name (the text as typed): the first owner so named becomes current,
    // none when no owner is; then, when aggiorna or when it found nobody, AggiornaStato.
    // Run on each key, it never waits for the file: while another workstation holds it, the
    // owner found is shown as the list read him, and nothing of it is told.
    bool Combo3_Change(const QString &testo, bool aggiorna = true);
    // Closing: what is pending on the current owner is stored, as leaving the row would.
    bool salvaInChiusura();

signals:
    void statoCambiato();

private:
    bool segnato(const char *campo) const;
    bool partecipa() const;
    Opzione opzioneMemorizzata() const;
    // Whether the row holds the flags of this option, presence and proxy exclusive.
    bool memorizzata(Opzione opzione) const;
    Pad padPer(Opzione opzione) const;
    bool imposta(const char *campo, const QVariant &valore, const QString &procedura);
    void timbraOrario(const QString &procedura);
    bool memorizza(const QString &procedura);
    // A user's command given up on PassiAppello::correnteComeMostrato's answer (not true), its
    // write already let go: false.
    bool rifiutato(const QString &procedura, std::optional<bool> uguale, const AppError &errore,
                   std::optional<PassiRinviati::Tenuta> &tenuta);
    // The write of a command on the current row begun in scrittura, the file held (tenuta)
    // while it lasts. One that cannot begin is logged; while another workstation holds the file,
    // a user's command asks the window whether to try again (PassiAppello::fileOccupato), with
    // nothing held. False when not begun: the failure shown, or the command given up as the
    // window answered.
    bool iniziaScrittura(std::optional<Transaction> &scrittura, std::optional<PassiRinviati::Tenuta> &tenuta,
                         const QString &procedura, bool utente);
    void rileggiDalFile();
    void ricontaSeLibero();
    // Logged, and shown once the file is let go: no other workstation waits on the box.
    void riporta(const QString &procedura, const AppError &errore);
    // The same failure, already logged, shown once the file is let go.
    void mostraRiportato(const QString &procedura, const AppError &errore);
    void contatoreVuoto();
    // The counter of delegato's proxies in the current owner's building; false (and *errore)
    // when the file could not be read.
    bool contaNellEdificio(const QString &delegato, AppError *errore);
    // The counter of delegato shown (none counted while loading, for a text of no name, without
    // a current owner); false, with *errore, when the file could not be read.
    bool contaDelegato(const QString &delegato, AppError *errore);
    // The same for the holder shown with the owner (a move, a reading), a failure reported.
    void contaDelegatoMostrato(const QString &delegato);
    // The counter of the holder the owner's row holds, in his building (a reading); none
    // without a holder, or while another workstation holds the file.
    void contaMemorizzato(const QString &procedura);

    std::unique_ptr<Connection> m_db; // a follower: fails cleanly once the connection is replaced
    Recordset &m_unita;
    ChiaviNomi m_chiaviNomi; // the units' name keys, for the search list
    PassiAppello &m_passi;
    Impostazioni m_impostazioni;
    TabellaPalazzine m_tabella;
    bool m_caricamento = false;
    std::unique_ptr<PassiRinviati> m_attesaPropria;
    PassiRinviati &m_attesa;
    bool m_presenzaMostrata = false;
    std::function<QTime()> m_orologio;
    Stato m_stato;
};
