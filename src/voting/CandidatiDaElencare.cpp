#include "CandidatiDaElencare.h"

#include <utility>

void CandidatiDaElencare::classifica(const QStringList &nomi)
{
    for (const QString &nome : nomi)
        if (!m_classificati.contains(nome, Qt::CaseInsensitive) && !m_inAttesa.contains(nome, Qt::CaseInsensitive))
            m_inAttesa << nome;
    m_classificati = nomi;
}

QStringList CandidatiDaElencare::prendi()
{
    return std::exchange(m_inAttesa, {});
}
