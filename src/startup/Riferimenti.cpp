#include "Riferimenti.h"

namespace Riferimenti {

namespace {

bool stessa(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const QVector<Riferimento> &tutti()
{
    static const QVector<Riferimento> elenco{
        {QStringLiteral("ANAGRAFICA"), QStringLiteral("IdCondominio"), QStringLiteral("Condomini"), QStringLiteral("ID")},
        {QStringLiteral("Deleghe"), QStringLiteral("IdCondominio"), QStringLiteral("Condomini"), QStringLiteral("ID")},
        {QStringLiteral("Assemblea"), QStringLiteral("IdCondominio"), QStringLiteral("Condomini"), QStringLiteral("ID")},
        {QStringLiteral("OrdineGiorno"), QStringLiteral("IdAssemblea"), QStringLiteral("Assemblea"), QStringLiteral("id")},
        {QStringLiteral("OrdineGiorno"), QStringLiteral("idcondominio"), QStringLiteral("Condomini"), QStringLiteral("ID")},
    };
    return elenco;
}

QVector<Riferimento> da(const QString &tabella)
{
    QVector<Riferimento> scelti;
    for (const Riferimento &r : tutti())
        if (stessa(r.tabella, tabella))
            scelti << r;
    return scelti;
}

QVector<Riferimento> verso(const QString &tabellaMadre)
{
    QVector<Riferimento> scelti;
    for (const Riferimento &r : tutti())
        if (stessa(r.tabellaMadre, tabellaMadre))
            scelti << r;
    return scelti;
}

} // namespace Riferimenti
