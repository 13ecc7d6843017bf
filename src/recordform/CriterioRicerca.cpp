/*
 * Builds a search criterion from an answer, upper-cased with apostrophes replaced. The criterion
 * is then rendered as a literal prefix pattern for the recordset's find, or as readable text.
 */
#include "CriterioRicerca.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Recordset.h"

CriterioRicerca CriterioRicerca::daRisposta(const QString &campo, const QString &risposta)
{
    CriterioRicerca c;
    if (risposta.isEmpty())
        return c;
    c.m_campo = campo;
    c.m_testo = ProcedureComuni::SostituisciApici(risposta.toUpper());
    return c;
}

QString CriterioRicerca::modello() const
{
    return Recordset::likeLiteral(m_testo) + QLatin1Char('%');
}

QString CriterioRicerca::descrizione() const
{
    if (isEmpty())
        return QString();
    return m_campo + QStringLiteral(" like '") + m_testo + QStringLiteral("%'");
}
