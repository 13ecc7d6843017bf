#include "ChiaviNomi.h"

#include "platform/text/NameKey.h"

const QString &ChiaviNomi::di(int riga, const QString &nome)
{
    if (riga >= int(m_voci.size()))
        m_voci.resize(size_t(riga) + 1);
    Voce &voce = m_voci[size_t(riga)];
    // The name of a row not changed since shares its text with the one kept: no characters
    // compared, nor keyed.
    const bool stessoTesto = voce.calcolata && voce.nome.size() == nome.size()
                             && (voce.nome.constData() == nome.constData() || voce.nome == nome);
    if (!stessoTesto) {
        voce.chiave = NameKey::of(nome);
        voce.nome = nome;
        voce.calcolata = true;
    }
    return voce.chiave;
}
