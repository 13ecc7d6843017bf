#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

class QTime;

// What the idle check has just shown of another workstation's changes to the owners: the
// units whose presence, holder or votes changed under the user's eyes, or that became current
// because the current one was deleted, and when. A vote clicked on such an owner a moment
// later was aimed at what the screen showed before.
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
    // Whether the check made the unit current less than Riguardo before adesso.
    bool appenaDiventataCorrente(qlonglong unita, qint64 adesso) const;
    // The user has been told about the unit: his next click on it counts.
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
    // The notice of a command on such an owner, or on owners changed meanwhile, not taken.
    // altroCorrente: the owner the command was given on is no longer the current one, and the
    // form shows mostrato now (empty: no owner).
    static QString avvisoNonRegistrato(bool altroCorrente = false, const QString &mostrato = QString());

private:
    QHash<qlonglong, qint64> m_segnate; // unit, moment of the change
    std::optional<QPair<qlonglong, qint64>> m_diventataCorrente; // unit, moment
};
