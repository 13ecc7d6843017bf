#include "CandidatiDaElencare.h"

#include "platform/text/NameKey.h"

#include <algorithm>
#include <utility>

namespace {

bool contiene(const QStringList &nomi, const QString &nome)
{
    const QString chiave = NameKey::of(nome);
    return std::any_of(nomi.begin(), nomi.end(), [&](const QString &n) { return NameKey::of(n) == chiave; });
}

} // namespace

void CandidatiDaElencare::classifica(const QStringList &nomi)
{
    for (const QString &nome : nomi)
        if (!contiene(m_classificati, nome) && !contiene(m_inAttesa, nome))
            m_inAttesa << nome;
    m_classificati = nomi;
}

QStringList CandidatiDaElencare::prendi()
{
    return std::exchange(m_inAttesa, {});
}
