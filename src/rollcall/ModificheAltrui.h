#pragma once

#include "startup/RigheMadri.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QTime;

// What a notice of other workstations' changes says was not stored: the command given ("Nulla è
// stato registrato"), and the values typed for the owner that were dropped, each as
// ModificheAltrui::digitato() names it.
struct NonRegistrato
{
    bool comando = true;
    QStringList digitati;
    // What the command's sentence says in place of "Nulla è stato registrato...", when the
    // command has more to tell (what stays stored instead); empty: that sentence.
    QString frase = {};
};

// What the idle check has just shown of another workstation's changes to the owners: the
// units whose presence, holder or votes changed under the user's eyes, and when, and the owner
// the window itself made current because the current one left the list. A vote clicked on a
// changed owner a moment later was aimed at what the screen showed before; one on the owner the
// window put on the form, at any time, was aimed at the one who left, until the user chooses
// him.
class ModificheAltrui
{
public:
    // How long after the check a vote on a changed owner is not taken, in milliseconds.
    static constexpr qint64 Riguardo = 2000;

    // The units the check changed at the moment adesso (milliseconds of a steady clock), and
    // the one it made current, when it made one.
    void segna(const QSet<qlonglong> &unita, qint64 adesso, std::optional<qlonglong> diventataCorrente = std::nullopt);
    // Whether the check changed the unit less than Riguardo before adesso.
    bool appenaCambiata(qlonglong unita, qint64 adesso) const;
    // Whether the unit is on the form because the window made it current, the user not having
    // chosen it since.
    bool postaDallaFinestra(qlonglong unita) const { return m_postaDallaFinestra == unita; }
    // The user chose the owner now current (a move, a row of the grid, the search, a filter).
    void sceltaDallUtente()
    {
        m_postaDallaFinestra.reset();
        m_cancellata.clear();
    }
    // The unit the form showed was deleted by another workstation (chi: as RigheMadri::lUnita
    // names it, by owner and place); told until the user chooses an owner.
    void cancellata(const QString &chi) { m_cancellata = chi; }
    const QString &cancellata() const { return m_cancellata; }
    // The user has been told about the unit's change: his next click on it counts.
    void dimentica(qlonglong unita);

    // What the check did to the current owner.
    enum class Corrente {
        Invariato,   // the same owner is current
        Eliminato,   // deleted: another one is current now
        FuoriElenco, // still in the file, but no longer among those the list shows
    };

    // The window's line after such a check, made at ora: "Condomini cambiati da un'altra
    // postazione alle 10:42:17" (whatever of them changed: presences, holders, votes, choices,
    // thousandths, units), "Il condomino corrente è stato eliminato da un'altra postazione
    // alle 10:42:17", or "Il condomino corrente non è più nell'elenco (cambiato da un'altra
    // postazione alle 10:42:17)".
    static QString avviso(Corrente corrente, const QTime &ora);
    using NonRegistrato = ::NonRegistrato;
    // The notice of a command on owners changed meanwhile, or of a typed value, not taken.
    // altroCorrente: the owner acted on is no longer the current one, and the form shows
    // mostrato now (empty: no owner). Otherwise mostrato names the owner changed (empty: the
    // command was on many), and cambiato says what the file holds of him now.
    static QString avvisoNonRegistrato(bool altroCorrente = false, const QString &mostrato = QString(),
                                       const QString &cambiato = QString(), const NonRegistrato &esito = {});
    // The notice of a command, or a typed value, on the owner mostrato, whom the window put on
    // the form and the user has not chosen yet.
    static QString avvisoNonScelto(const QString &mostrato, const NonRegistrato &esito = {});
    // The notice of a command, or a typed value, given while no owner is on the form (a search
    // that found nobody): "Nessun condomino è selezionato: ..." and what was not stored.
    static QString avvisoNessunCondomino(const NonRegistrato &esito = {});
    // The notice of a command, or a typed value, not taken because what it acted on is gone:
    // "L'unità di ROSSI PIA (B/2/6) è stata cancellata da un'altra postazione: nulla è stato
    // registrato." (RigheMadri::cancellato; nonSalvato: the window's words for the command, the
    // esito's own sentence when it has one), each value typed named after it, then the owner the
    // form shows now (mostrato, none: empty), whom no command reaches until the user chooses him.
    static QString avvisoCancellato(const QString &chi, RigheMadri::Genere genere, const QString &nonSalvato,
                                    const NonRegistrato &esito = {}, const QString &mostrato = QString());
    // What a notice says was not stored, in its closing sentences: "Nulla è stato registrato."
    // for the command ("...: ripeti l'operazione se serve." when ripeti: a repeat would act on
    // the owner meant), then one sentence for each value typed, "Il delegato digitato «ROSSI»
    // non è stato registrato.".
    static QString nonRegistrato(const NonRegistrato &esito, bool ripeti = false);
    // A typed value as the notices name it: "il delegato digitato «ROSSI MARIO»" (cosa
    // "delegato"), "il valore «16/12/2026» digitato in «Data Assemblea»" (cosa empty, casella the
    // box's caption); an emptied box, "lo svuotamento della casella «Delegato»".
    static QString digitato(const QString &cosa, const QString &casella, const QString &testo);

private:
    QHash<qlonglong, qint64> m_segnate; // unit, moment of the change
    std::optional<qlonglong> m_postaDallaFinestra;
    QString m_cancellata;
};
