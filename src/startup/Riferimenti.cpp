/*
 * Keeps the fixed list of columns that name a row of another table, and picks entries from it by
 * the referring table or by the table named. Names are matched without regard to case, and the
 * list's order is kept in every result.
 */
#include "Riferimenti.h"

namespace Riferimenti {

namespace {

// The references whose field (the referring table or the table named) is tabella.
QVector<Riferimento> scelti(QString Riferimento::*campo, const QString &tabella)
{
    // campo is a pointer to member, so one loop serves both da (matching tabella) and verso
    // (matching tabellaMadre).
    QVector<Riferimento> elenco;
    for (const Riferimento &r : tutti())
        if ((r.*campo).compare(tabella, Qt::CaseInsensitive) == 0)
            elenco << r;
    return elenco;
}

} // namespace

const QVector<Riferimento> &tutti()
{
    // Built on the first call and then shared. OrdineGiorno's assembly entry stands before its
    // condominium entry, which gives da its nearest-first order.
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
    return scelti(&Riferimento::tabella, tabella);
}

QVector<Riferimento> verso(const QString &tabellaMadre)
{
    return scelti(&Riferimento::tabellaMadre, tabellaMadre);
}

} // namespace Riferimenti
