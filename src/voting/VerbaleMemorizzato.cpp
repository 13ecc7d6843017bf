#include "VerbaleMemorizzato.h"

#include "platform/database/Recordset.h"

#include <QStringList>

namespace {

// The point's text as the question names it: one line, cut where it would not fit the box.
constexpr int LunghezzaNome = 60;

std::optional<int> idCorrente(const Recordset &punti)
{
    if (!punti.hasCurrent())
        return std::nullopt;
    return punti.value(QStringLiteral("Id")).toInt();
}

} // namespace

bool VerbaleMemorizzato::daChiedere(const Recordset &punti) const
{
    if (!punti.hasCurrent() || punti.value(QStringLiteral("Verbale")).isNull())
        return false;
    return m_consentito != idCorrente(punti);
}

void VerbaleMemorizzato::consenti(const Recordset &punti)
{
    m_consentito = idCorrente(punti);
}

void VerbaleMemorizzato::puntoCorrente(const Recordset &punti)
{
    if (m_consentito != idCorrente(punti))
        m_consentito.reset();
}

Domanda VerbaleMemorizzato::domanda(const QString &testoPunto)
{
    QString nome = testoPunto.simplified();
    if (nome.size() > LunghezzaNome)
        nome = nome.left(LunghezzaNome - 3).trimmed() + QStringLiteral("...");
    return {QStringLiteral("Verbale già memorizzato"),
            QStringList{QStringLiteral("Il punto \"%1\" ha già il verbale memorizzato:").arg(nome),
                        QStringLiteral("cambiarne la votazione o scriverne di nuovo il verbale"),
                        QStringLiteral("sostituisce il risultato e il verbale memorizzati."),
                        QStringLiteral("Vuoi proseguire?")}
                .join(QStringLiteral("\r\n"))};
}
