/*
 * Compares each ranking's names with the previous one and queues the new ones until prendi hands
 * them over.
 */
#include "CandidatiDaElencare.h"

#include "platform/text/NameKey.h"

#include <utility>

void CandidatiDaElencare::classifica(const QStringList &nomi)
{
    for (const QString &nome : nomi) {
        // Names of the previous ranking, or already waiting, are skipped.
        if (m_classificati.contains(nome) || m_inAttesa.contains(nome))
            continue;
        // Waiting in another spelling: the ranking's now.
        const QString chiave = NameKey::of(nome);
        // A waiting name with the same key, say "Rossi Mario" before "ROSSI MARIO", is dropped for
        // the new spelling.
        m_inAttesa.removeIf([&](const QString &n) { return NameKey::of(n) == chiave; });
        m_inAttesa << nome;
    }
    // The previous ranking is replaced whole.
    m_classificati = nomi;
}

QStringList CandidatiDaElencare::prendi()
{
    return std::exchange(m_inAttesa, {});
}
