#include "VerbaleMemorizzato.h"

#include "platform/database/Connection.h"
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

// Whether the point's minutes are stored: as the file holds them now, else as punti read them.
bool verbaleMemorizzato(Connection *archivio, const Recordset &punti)
{
    if (archivio) {
        AppError errore;
        const QueryResult letto =
            archivio->query(QStringLiteral("SELECT Verbale IS NOT NULL FROM OrdineGiorno WHERE Id = ?"),
                            {punti.value(QStringLiteral("Id"))}, &errore);
        if (letto.ok)
            return !letto.rows.isEmpty() && letto.rows.first().value(0).toBool();
    }
    return !punti.value(QStringLiteral("Verbale")).isNull();
}

} // namespace

bool VerbaleMemorizzato::daChiedere(Connection *archivio, const Recordset &punti) const
{
    if (!punti.hasCurrent() || m_consentito == idCorrente(punti))
        return false;
    return verbaleMemorizzato(archivio, punti);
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

Domanda VerbaleMemorizzato::domanda(const QString &testoPunto, Cambio cambio)
{
    QString nome = testoPunto.simplified();
    if (nome.size() > LunghezzaNome)
        nome = nome.left(LunghezzaNome - 3).trimmed() + QStringLiteral("...");
    QStringList righe{QStringLiteral("Il punto \"%1\" ha già il verbale memorizzato:").arg(nome)};
    if (cambio == Cambio::Voto)
        righe << QStringLiteral("il nuovo voto sostituisce subito il risultato memorizzato del punto,")
              << QStringLiteral("mentre il verbale e il suo file restano come sono finché non lo si scrive")
              << QStringLiteral("di nuovo con \"Salva e Stampa Votazione\".");
    else
        righe << QStringLiteral("scriverne di nuovo il verbale sostituisce subito")
              << QStringLiteral("il verbale memorizzato e il suo file.");
    righe << QStringLiteral("Vuoi proseguire?");
    return {QStringLiteral("Verbale già memorizzato"), righe.join(QStringLiteral("\r\n"))};
}
