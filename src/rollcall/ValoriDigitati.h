#pragma once

#include "PassiRinviati.h"
#include "ModificheAltrui.h"

#include "platform/AppError.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class Recordset;

// The one way a value typed for an owner reaches the file, in the three boxes that store when
// left (the holder chooser, the holder box, the candidate box). Whatever signal a box sends
// (a key, Enter, Tab, a click elsewhere, a name picked from its list, the focus taken by a box
// disabled, a move, closing, another command's write of the row), the window hands it here and
// the decision is taken once:
// - put off while the window holds the file (attesa()), with the refusals (which wait for the
//   click too) and the error boxes;
// - nothing, when the text left is the one the box showed when the typing began;
// - refused, on an owner the window put on the form, or so soon after another workstation's
//   change of him that the typing was aimed at what was shown before (modifiche());
// - else stored by the window's own step, which compares the owner, inside its write, with
//   what the window showed of him when the typing began (comeNelFile).
// A change of the owner the window showed less than ModificheAltrui::Riguardo before the first
// key counts as not seen, unless a box has told it (detto()): the typing is compared with the
// owner as he was before it. A refusal names the value not stored and its box.
class ValoriDigitati
{
public:
    enum class Casella { SceltaDelegato, Delegato, Candidato };

    struct Inizio
    {
        qlonglong unita = 0;
        QVariantList mostrato; // the owner as the typing is compared with, in the order of campi()
        QString testo;         // what the box showed when the typing began
    };

    // What a box left comes to.
    struct Presa
    {
        enum class Esito { Nulla, Rifiutata, DaRegistrare };
        Esito esito = Esito::Nulla;
        QString motivo; // why refused, for the box
        Inizio inizio;
    };

    // elenco: the window's owners list, whose current row is the owner shown; the file is read
    // through the shared connection. finestra: the window whose click and boxes the notices
    // put off wait for.
    explicit ValoriDigitati(std::function<Recordset *()> elenco = {}, QWidget *finestra = nullptr);

    // What is kept of the owner: PRESENZA, DELEGA, Delegato, NomeScelto, Approva, NonApprova,
    // Astenuto.
    static const QStringList &campi();
    // The field a box stores: Delegato or NomeScelto.
    static QString campo(Casella casella);
    // What a box's store compares: presence, proxy and the box's own field.
    static QStringList confrontati(Casella casella);
    // The box as the window labels it, for the messages.
    static QString etichetta(Casella casella);
    // A value typed in the box, as the notices name it ("il delegato digitato «ROSSI MARIO»").
    static QString descrizione(Casella casella, const QString &testo);
    // The title of the box that tells a value typed in the box was not stored.
    static QString titoloNonRegistrato(Casella casella);
    // That box's words for a value dropped for a reason (perche, the sentence said first): "Il
    // database è in uso da un'altra postazione. Il delegato digitato «ROSSI» non è stato
    // registrato."
    static QString nonRegistrato(Casella casella, const QString &testo, const QString &perche);

    // The window's notice of a command, or a typed value, on an owner it shows for want of the
    // one meant, when what that one was is gone (a unit, the condominium's units, its
    // assembly); none when nothing is. Asked while no owner is on the form, or the one on it
    // was put there by the window.
    using Cancellati = std::function<std::optional<QString>(const ModificheAltrui::NonRegistrato &esito)>;
    void seCancellati(Cancellati cancellati) { m_cancellati = std::move(cancellati); }

    PassiRinviati &attesa() { return m_attesa; }
    ModificheAltrui &modifiche() { return m_modifiche; }

    // The idle check changed these units at adesso (ms of a steady clock) and made
    // diventataCorrente current, when it did; prima: the current owner before it, as shown.
    void cambiatiAltrove(const QSet<qlonglong> &unita, qint64 adesso, std::optional<qlonglong> diventataCorrente,
                         const std::optional<QPair<qlonglong, QVariantList>> &prima);

    // A key typed into the box for the current owner: the typing begins, unless it goes on.
    void digitato(Casella casella);
    // Typing in the box for the unit, compared with mostrato, the box showing testo. A typing
    // already begun for the same unit keeps what it kept; one begun for another unit is dropped.
    void inizia(Casella casella, qlonglong unita, const QVariantList &mostrato, const QString &testo = QString());
    // What was kept when typing began in the box; none while nothing is typed there.
    std::optional<Inizio> inizio(Casella casella) const;
    // Whether a value is being typed in the box for the unit.
    bool per(Casella casella, qlonglong unita) const;
    // The typed value taken or dropped: nothing is being typed in the box.
    std::optional<Inizio> prendi(Casella casella);
    void lascia(Casella casella) { m_inizi.remove(casella); }
    // The window itself stored these fields of the unit, which now hold ora (in the order of
    // campi()): the user saw them change.
    void scritto(qlonglong unita, const QStringList &campiScritti, const QVariantList &ora);
    // A box has told the user what the file holds of the unit now: his next click counts, and a
    // typing begun after it is compared with the unit as told, however soon.
    void detto(qlonglong unita);

    // A typed value's store in course: the presence command that stores it compares the owner,
    // inside its write, with inizio (comeNelFile), not with what the window shows now.
    struct InCorso
    {
        Casella casella;
        Inizio inizio;
        QString testo; // the value typed
    };
    void registra(Casella casella, const Inizio &inizio, const QString &testo) { m_inCorso = InCorso{casella, inizio, testo}; }
    void registrato() { m_inCorso.reset(); }
    const std::optional<InCorso> &inCorso() const { return m_inCorso; }

    // The box left holding testo: the decision, the typing taken. A refusal names the value.
    Presa lasciata(Casella casella, const QString &testo);
    // The text a box is left holding, as it counts: one with no name in it (no key, NameKey:
    // no letter or digit in it) is the box emptied.
    static QString testoLasciato(const QString &testo);
    // Why a command, or a typed value, on the current owner is not taken, none when it is; the
    // user counts as told once a box has said it (detto()). mostrato: the owner as the command or the typing was aimed at him
    // (else as shown before the idle check's last change of him), for the box to say what the
    // file holds now; esito: what the box says was not stored.
    std::optional<QString> motivoRifiuto(const std::optional<QVariantList> &mostrato = std::nullopt,
                                         const ModificheAltrui::NonRegistrato &esito = {});
    // Whether the file holds the owner a value was typed for with the fields the box compares
    // as they were when the typing began: one bound reading of his row, for inside the store's
    // write. False when he is gone; none, with *errore, when it cannot be read.
    std::optional<bool> comeNelFile(Casella casella, const Inizio &inizio, AppError *errore) const;

    // The current owner's unit, none without one.
    std::optional<qlonglong> idCorrente() const;
    // The current owner's fields of campi() as the window shows them; none without one.
    std::optional<QVariantList> statoMostrato() const;
    // The current owner's unit by owner and place, as RigheMadri::lUnita names it ("L'unità di
    // ROSSI PIA (B/2/6)"); empty without one.
    QString unitaMostrata() const;
    // The current owner as the boxes name him: his name, followed by his unit when the
    // condominium has another unit of that name ("ROSSI MARIO (A/1/4)"); his unit without a
    // name; empty without one.
    QString condominoMostrato() const;
    // A typed value longer than its field in the list holds; none when it fits.
    std::optional<AppError> troppoLungo(Casella casella, const QString &testo) const;

    // What the file holds of the owner (fields of campi()) where it differs from what was
    // shown, in words: "ora è presente", "ora ha delegato VERDI", "ora ha scelto DITTA
    // BIANCHI", "ora approva", "non è più nell'archivio" (nelFile none); words that fit any
    // owner. Empty when none differs.
    static QString cambiato(const QVariantList &mostrato, const std::optional<QVariantList> &nelFile);
    // A typed value longer than its field holds, refused before anything is written; none when
    // it fits.
    static std::optional<AppError> troppoLungo(Casella casella, const QString &testo, int lunghezzaMassima);

private:
    // The window's owners list, none without one.
    Recordset *elenco() const;
    // The current owner as he was before the idle check's changes of him shown since adesso
    // minus Riguardo; none when there were none.
    std::optional<QVariantList> primaDeiCambi(qlonglong unita, qint64 adesso) const;

    struct Cambio
    {
        qint64 quando = 0;
        qlonglong unita = 0;
        QVariantList prima;
    };

    std::function<Recordset *()> m_elenco;
    Cancellati m_cancellati;
    PassiRinviati m_attesa;
    ModificheAltrui m_modifiche;
    QMap<Casella, Inizio> m_inizi;
    std::optional<InCorso> m_inCorso;
    QList<Cambio> m_cambi; // the current owner's, shown in the last Riguardo, oldest first
};
