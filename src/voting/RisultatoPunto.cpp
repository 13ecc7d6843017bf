/*
 * Decides and writes the result stored on an agenda point. leggi copies the current row into
 * Memorizzato, daMemorizzare applies the rule for the occasion and gives the fields to write or
 * none, and memorizza writes them together with whatever the row holds pending. Sums are compared
 * after ConteggioAstanze::arrotonda, so stored and counted values that round alike count as
 * unchanged.
 */
#include "RisultatoPunto.h"

#include "platform/database/Recordset.h"

namespace RisultatoPunto {

namespace {

// Null or invalid never equals, so a point never stored is written even when the count is 0.
bool uguale(const QVariant &memorizzato, double contato)
{
    return !memorizzato.isNull() && memorizzato.isValid()
           && ConteggioAstanze::arrotonda(memorizzato.toDouble()) == ConteggioAstanze::arrotonda(contato);
}

} // namespace

Memorizzato leggi(const Recordset &punti)
{
    Memorizzato m;
    if (!punti.hasCurrent())
        return m;
    m.approvano = punti.value(QStringLiteral("approvano"));
    m.nonApprovano = punti.value(QStringLiteral("NonApprovano"));
    m.astenuti = punti.value(QStringLiteral("Astenuti"));
    m.approvato = punti.value(QStringLiteral("Approvato")).toBool();
    m.unanimita = punti.value(QStringLiteral("Unanimita")).toBool();
    const QVariant verbale = punti.value(QStringLiteral("Verbale"));
    // Any non-Null Verbale counts, an empty text included.
    m.conVerbale = verbale.isValid() && !verbale.isNull();
    return m;
}

bool conVoti(const Memorizzato &punto)
{
    // Null, 0, 0 gives false; any sum that does not round to 0 gives true.
    for (const QVariant *v : {&punto.approvano, &punto.nonApprovano, &punto.astenuti}) {
        if (!v->isNull() && v->isValid() && ConteggioAstanze::arrotonda(v->toDouble()) != 0)
            return true;
    }
    return false;
}

std::optional<Recordset::Values> daMemorizzare(Occasione occasione, const ConteggioVoti::RisultatoVoto &contato,
                                               const Memorizzato &punto)
{
    ConteggioVoti::RisultatoVoto risultato;
    switch (occasione) {
    case Occasione::Ricalcolo:
        return std::nullopt;
    case Occasione::Azzeramento:
        if (punto.conVerbale)
            return std::nullopt;
        break; // all 0
    case Occasione::Voto:
        risultato = contato;
        break;
    }
    const bool approvato = risultato.approvato();
    // The row already holds this result: no write, since the database would rewrite the whole row.
    if (uguale(punto.approvano, risultato.approvano.millesimi) && uguale(punto.nonApprovano, risultato.nonApprovano.millesimi)
        && uguale(punto.astenuti, risultato.astenuti.millesimi) && punto.approvato == approvato)
        return std::nullopt;
    return Recordset::Values{{QStringLiteral("approvano"), risultato.approvano.millesimi},
                             {QStringLiteral("NonApprovano"), risultato.nonApprovano.millesimi},
                             {QStringLiteral("Astenuti"), risultato.astenuti.millesimi},
                             {QStringLiteral("Approvato"), approvato}};
}

bool memorizza(Recordset &punti, Occasione occasione, const ConteggioVoti::RisultatoVoto &contato, AppError *error)
{
    if (!punti.hasCurrent()) {
        clearError(error);
        return true;
    }
    const std::optional<Recordset::Values> valori = daMemorizzare(occasione, contato, leggi(punti));
    // Nothing to store and nothing pending: no write. A row under edit is stored even with no
    // values, so its pending edits are written.
    if (!valori && !punti.isEditing()) {
        clearError(error);
        return true;
    }
    return punti.storeValues(valori.value_or(Recordset::Values()), error);
}

} // namespace RisultatoPunto
