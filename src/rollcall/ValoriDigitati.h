#pragma once

#include "platform/AppError.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the user is typing for an owner in the boxes that store when left (the holder chooser,
// the holder box, the candidate box), and the owner's presence, proxy, holder and candidate as
// the window showed them when the typing began. The store compares the file with these, not
// with the row the idle check may have read again meanwhile: a change another workstation made
// to that owner while the user typed is never taken as seen.
class ValoriDigitati
{
public:
    enum class Casella { SceltaDelegato, Delegato, Candidato };

    struct Inizio
    {
        qlonglong unita = 0;
        QVariantList mostrato; // in the order of campi()
    };

    // What is kept of the owner: PRESENZA, DELEGA, Delegato, NomeScelto.
    static const QStringList &campi();
    // The field a box stores: Delegato or NomeScelto.
    static QString campo(Casella casella);
    // What a box's store compares: presence, proxy and the box's own field.
    static QStringList confrontati(Casella casella);
    // The box as the window labels it, for the messages.
    static QString etichetta(Casella casella);

    // Typing in the box for the unit, shown as mostrato. A typing already begun for the same
    // unit keeps what it kept; one begun for another unit is dropped.
    void inizia(Casella casella, qlonglong unita, const QVariantList &mostrato);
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

    // What the file holds of the owner (fields of campi()) where it differs from what was
    // shown, in words: "ora è presente", "ora è rappresentato da VERDI", "ora ha scelto DITTA
    // BIANCHI", "è stato eliminato" (nelFile none). Empty when none of them differs.
    static QString cambiato(const QVariantList &mostrato, const std::optional<QVariantList> &nelFile);
    // A typed value longer than its field holds, refused before anything is written; none when
    // it fits.
    static std::optional<AppError> troppoLungo(Casella casella, const QString &testo, int lunghezzaMassima);

private:
    QMap<Casella, Inizio> m_inizi;
};
