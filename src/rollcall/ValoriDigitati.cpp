#include "ValoriDigitati.h"

#include "platform/database/Recordset.h"

namespace {

enum Campo { Presenza, Delega, Delegato, NomeScelto };

} // namespace

const QStringList &ValoriDigitati::campi()
{
    static const QStringList campi = {QStringLiteral("PRESENZA"), QStringLiteral("DELEGA"), QStringLiteral("Delegato"),
                                      QStringLiteral("NomeScelto")};
    return campi;
}

QStringList ValoriDigitati::confrontati(Casella casella)
{
    return {campi().at(Presenza), campi().at(Delega), campo(casella)};
}

QString ValoriDigitati::campo(Casella casella)
{
    return campi().at(casella == Casella::Candidato ? NomeScelto : Delegato);
}

QString ValoriDigitati::etichetta(Casella casella)
{
    return casella == Casella::Candidato ? QStringLiteral("Specifica Votazione") : QStringLiteral("Delegato");
}

void ValoriDigitati::inizia(Casella casella, qlonglong unita, const QVariantList &mostrato)
{
    const auto iniziato = m_inizi.constFind(casella);
    if (iniziato != m_inizi.cend() && iniziato->unita == unita)
        return;
    m_inizi.insert(casella, {unita, mostrato});
}

std::optional<ValoriDigitati::Inizio> ValoriDigitati::inizio(Casella casella) const
{
    const auto iniziato = m_inizi.constFind(casella);
    if (iniziato == m_inizi.cend())
        return std::nullopt;
    return *iniziato;
}

bool ValoriDigitati::per(Casella casella, qlonglong unita) const
{
    const auto iniziato = m_inizi.constFind(casella);
    return iniziato != m_inizi.cend() && iniziato->unita == unita;
}

std::optional<ValoriDigitati::Inizio> ValoriDigitati::prendi(Casella casella)
{
    const std::optional<Inizio> preso = inizio(casella);
    m_inizi.remove(casella);
    return preso;
}

void ValoriDigitati::scritto(qlonglong unita, const QStringList &campiScritti, const QVariantList &ora)
{
    for (Inizio &i : m_inizi) {
        if (i.unita != unita)
            continue;
        for (int c = 0; c < campi().size() && c < i.mostrato.size() && c < ora.size(); ++c)
            if (campiScritti.contains(campi().at(c), Qt::CaseInsensitive))
                i.mostrato[c] = ora.at(c);
    }
}

QString ValoriDigitati::cambiato(const QVariantList &mostrato, const std::optional<QVariantList> &nelFile)
{
    if (!nelFile)
        return QStringLiteral("è stato eliminato");
    const auto diverso = [&](int c) { return mostrato.value(c) != nelFile->value(c); };
    QStringList detti;
    if (diverso(Presenza) || diverso(Delega) || diverso(Delegato)) {
        const QString delegato = nelFile->value(Delegato).toString().trimmed();
        if (nelFile->value(Presenza).toBool())
            detti << QStringLiteral("ora è presente");
        else if (!nelFile->value(Delega).toBool())
            detti << QStringLiteral("ora è assente");
        else if (delegato.isEmpty())
            detti << QStringLiteral("ora è rappresentato per delega");
        else
            detti << QStringLiteral("ora è rappresentato da ") + delegato;
    }
    if (diverso(NomeScelto)) {
        const QString scelta = nelFile->value(NomeScelto).toString();
        const QString ora = detti.isEmpty() ? QStringLiteral("ora ") : QString();
        detti << ora + (scelta.trimmed().isEmpty() ? QStringLiteral("non ha alcuna scelta") : QStringLiteral("ha scelto ") + scelta);
    }
    return detti.join(QStringLiteral(" e "));
}

std::optional<AppError> ValoriDigitati::troppoLungo(Casella casella, const QString &testo, int lunghezzaMassima)
{
    return Recordset::textTooLong(etichetta(casella), testo, lunghezzaMassima);
}
