#include "ModificheAltrui.h"

#include <QTime>

void ModificheAltrui::segna(const QSet<qlonglong> &unita, qint64 adesso)
{
    // The marks that no longer count go, so that the table stays as small as one check.
    m_segnate.removeIf([adesso](const auto &segnata) { return adesso - segnata.value() >= Riguardo; });
    for (qlonglong u : unita)
        m_segnate.insert(u, adesso);
}

bool ModificheAltrui::appenaCambiata(qlonglong unita, qint64 adesso) const
{
    const auto segnata = m_segnate.constFind(unita);
    return segnata != m_segnate.cend() && adesso - *segnata < Riguardo;
}

void ModificheAltrui::dimentica(qlonglong unita)
{
    m_segnate.remove(unita);
}

QString ModificheAltrui::avviso(Corrente corrente, const QTime &ora)
{
    const QString alle = QStringLiteral("alle ") + ora.toString(QStringLiteral("HH:mm:ss"));
    switch (corrente) {
    case Corrente::Eliminato:
        return QStringLiteral("Il condomino corrente è stato eliminato da un'altra postazione ") + alle;
    case Corrente::FuoriElenco:
        return QStringLiteral("Il condomino corrente non è più nell'elenco (cambiato da un'altra postazione ") + alle
               + QLatin1Char(')');
    case Corrente::Invariato:
        break;
    }
    return QStringLiteral("Presenze o voti cambiati da un'altra postazione ") + alle;
}

QString ModificheAltrui::avvisoNonRegistrato()
{
    return QStringLiteral("Presenze o voti sono stati cambiati da un'altra postazione: la finestra mostra ora quelli "
                          "registrati. Nulla è stato registrato: ripeti l'operazione se serve.");
}
