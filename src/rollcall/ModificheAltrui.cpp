#include "ModificheAltrui.h"

#include <QTime>

void ModificheAltrui::segna(const QSet<qlonglong> &unita, qint64 adesso, std::optional<qlonglong> diventataCorrente)
{
    // The marks that no longer count go, so that the table stays as small as one check.
    m_segnate.removeIf([adesso](const auto &segnata) { return adesso - segnata.value() >= Riguardo; });
    for (qlonglong u : unita)
        m_segnate.insert(u, adesso);
    if (diventataCorrente) {
        m_segnate.insert(*diventataCorrente, adesso);
        m_diventataCorrente = qMakePair(*diventataCorrente, adesso);
    }
}

bool ModificheAltrui::appenaDiventataCorrente(qlonglong unita, qint64 adesso) const
{
    return m_diventataCorrente && m_diventataCorrente->first == unita && adesso - m_diventataCorrente->second < Riguardo;
}

bool ModificheAltrui::appenaCambiata(qlonglong unita, qint64 adesso) const
{
    const auto segnata = m_segnate.constFind(unita);
    return segnata != m_segnate.cend() && adesso - *segnata < Riguardo;
}

void ModificheAltrui::dimentica(qlonglong unita)
{
    m_segnate.remove(unita);
    if (m_diventataCorrente && m_diventataCorrente->first == unita)
        m_diventataCorrente.reset();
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
    return QStringLiteral("Condomini cambiati da un'altra postazione ") + alle;
}

QString ModificheAltrui::avvisoNonRegistrato(bool altroCorrente, const QString &mostrato)
{
    const QString cambiati = QStringLiteral("Un'altra postazione ha appena registrato modifiche ai condomini");
    if (!altroCorrente)
        return cambiati + QStringLiteral(": la finestra li mostra ora come sono registrati. Nulla è stato registrato: "
                                         "ripeti l'operazione se serve.");
    // Another owner on the form: a repeat would act on him, not on the one the command was for.
    const QString scheda = mostrato.isEmpty() ? QStringLiteral("la scheda non mostra più alcun condomino")
                                              : QStringLiteral("la scheda mostra ora ") + mostrato;
    return cambiati + QStringLiteral(" e il condomino del comando non è più quello corrente: ") + scheda
           + QStringLiteral(". Nulla è stato registrato.");
}
