/*
 * Counts a point's vote from the ANAGRAFICA flags and stores it. Sums and counts come from a
 * single SELECT of conditional aggregates, read back as one row: risultatoDa takes the columns in
 * (millesimi, count) pairs in Voto order. conta adds the roll call's totals to the same query.
 * VerificaVoti stores those totals and, when a points recordset is given, the point's result.
 * Esito and approval compare rounded millesimi.
 */
#include "ConteggioVoti.h"

#include "RisultatoPunto.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QStringList>

namespace ConteggioVoti {

using ConteggioAstanze::arrotonda;

bool approvato(double approvano, double nonApprovano, double astenuti)
{
    // Approval needs more than the non-approvals and abstentions together: 500 against 300 + 200
    // is not approved.
    return arrotonda(approvano) > arrotonda(nonApprovano + astenuti);
}

Esito esito(double approvano, double nonApprovano, double astenuti)
{
    const double a = arrotonda(approvano);
    const double n = arrotonda(nonApprovano);
    const double s = arrotonda(astenuti);
    // Nothing counted gives Nessuno.
    if (a == 0 && n == 0 && s == 0)
        return Esito::Nessuno;
    if (a > n && a > s)
        return Esito::Approvano;
    if (n > a && n > s)
        return Esito::NonApprovano;
    if (s > a && s > n)
        return Esito::Astenuti;
    // Only a strict largest sum wins: 400/400/100 gives Nessuno. The rule differs from approvato:
    // 400/300/300 gives Approvano here, yet approvato is false since 400 is not above 600.
    return Esito::Nessuno; // the largest sum is shared
}

bool RisultatoVoto::approvato() const
{
    return ConteggioVoti::approvato(approvano.millesimi, nonApprovano.millesimi, astenuti.millesimi);
}

Esito RisultatoVoto::esito() const
{
    return ConteggioVoti::esito(approvano.millesimi, nonApprovano.millesimi, astenuti.millesimi);
}

QString suggerimento(Voto voto, int conto)
{
    // A count of zero gives an empty suggestion.
    if (conto == 0)
        return QString();
    QString prefisso;
    switch (voto) {
    case Voto::Approva: prefisso = QStringLiteral(" Approvano      n. "); break;
    case Voto::NonApprova: prefisso = QStringLiteral(" NON Approvano  n. "); break;
    case Voto::Astenuto: prefisso = QStringLiteral(" ASTENUTI       n. "); break;
    }
    // Approva with 3 gives " Approvano      n. 3 per Millesimi ", without the millesimi figure.
    return prefisso + QString::number(conto) + QStringLiteral(" per Millesimi ");
}

QString testoRisultato(const RisultatoVoto &risultato)
{
    // Goes by esito, not approvato: ties and an empty count also read NON APPROVA.
    return risultato.esito() == Esito::Approvano ? QStringLiteral("L'ASSEMBLEA APPROVA")
                                                 : QStringLiteral("L'ASSEMBLEA NON APPROVA");
}

QString testoMillesimi(double millesimi)
{
    return QStringLiteral("%1 millesimi").arg(ConteggioAstanze::testoNumero(millesimi));
}

QString testoSomma(const Somma &somma)
{
    return testoMillesimi(somma.millesimi) + QStringLiteral(" (%1)").arg(somma.conto);
}

namespace {

// The positions must match Voto's values 0, 1, 2, because registraVoto and ritiraVoto index by
// int(voto).
const char *const CampiVoto[] = {"Approva", "NonApprova", "Astenuto"}; // in the order of Voto

// The three sums' columns, over the rows where condizione holds (empty: every row read).
QString colonneVoti(const QString &condizione)
{
    // The flag first: most units fail it, and the rest of the test is not evaluated.
    const QString e = condizione.isEmpty() ? QString() : QStringLiteral(" AND ") + condizione;
    QStringList colonne;
    for (const char *flag : CampiVoto) {
        // For Approva with a building: "Approva <> 0 AND (PRESENZA <> 0 OR DELEGA <> 0) AND
        // Palazzina = ?2".
        const QString quando = QStringLiteral("%1 <> 0 AND (PRESENZA <> 0 OR DELEGA <> 0)%2").arg(QString::fromLatin1(flag), e);
        // A CASE without ELSE yields NULL, which Sum and Count skip. A Sum over no matching rows
        // is NULL, read as 0 below.
        colonne << QStringLiteral("Sum(CASE WHEN ") + quando + QStringLiteral(" THEN Millesimi END)")
                << QStringLiteral("Count(CASE WHEN ") + quando + QStringLiteral(" THEN 1 END)");
    }
    return colonne.join(QStringLiteral(", "));
}

RisultatoVoto risultatoDa(const QVariantList &riga, int primo)
{
    RisultatoVoto risultato;
    Somma *somme[] = {&risultato.approvano, &risultato.nonApprovano, &risultato.astenuti};
    // From primo the columns are: approvano sum and count, then nonApprovano, then astenuti.
    for (int i = 0; i < 3; ++i) {
        somme[i]->millesimi = arrotonda(riga.value(primo + 2 * i).toDouble()); // Null: 0
        somme[i]->conto = riga.value(primo + 2 * i + 1).toInt();
    }
    return risultato;
}

} // namespace

std::optional<RisultatoVoto> contaVoti(Connection &connessione, int idCondominio, const std::optional<QString> &palazzina,
                                       AppError *error)
{
    QString sql = QStringLiteral("SELECT ") + colonneVoti(QString())
                  + QStringLiteral(" FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0)");
    QVariantList valori{idCondominio};
    // nullopt counts the whole condominium, while an empty string filters on an empty building.
    if (palazzina) {
        sql += QStringLiteral(" AND Palazzina = ?");
        valori << *palazzina;
    }
    clearError(error);
    const QueryResult righe = connessione.query(sql, valori, error);
    if (!righe.ok)
        return std::nullopt;
    // An aggregate SELECT returns one row; should none come, value(0) is empty and every sum reads
    // 0.
    return risultatoDa(righe.rows.value(0), 0);
}

std::optional<Conteggio> conta(Connection &connessione, int idCondominio, const QString &palazzina, AppError *error)
{
    // One pass over the condominium's units for the roll call's totals and the vote's sums.
    QString sql = QStringLiteral("SELECT ") + ConteggioAstanze::colonneTotali();
    QVariantList valori{idCondominio};
    QString edificio;
    if (!palazzina.isEmpty()) {
        // Numbered parameters let the building test appear in many columns while bound once, as
        // ?2; the condominium is ?1.
        edificio = QStringLiteral("Palazzina = ?2");
        sql += QStringLiteral(", ") + ConteggioAstanze::colonneTotali(edificio);
        valori << palazzina;
    }
    // The WHERE keeps every unit of the condominium, and the vote columns apply the presence test
    // themselves.
    sql += QStringLiteral(", ") + colonneVoti(edificio) + QStringLiteral(" FROM ANAGRAFICA WHERE IdCondominio = ?1");
    clearError(error);
    const QueryResult righe = connessione.query(sql, valori, error);
    if (!righe.ok)
        return std::nullopt;
    const QVariantList riga = righe.rows.value(0);
    // With N total columns the row holds the condominium's totals from 0, the building's from N
    // when a building is given, and then the vote pairs.
    const int colonneEdificio = palazzina.isEmpty() ? 0 : ConteggioAstanze::NumeroColonneTotali;
    Conteggio conteggio;
    conteggio.presenze = ConteggioAstanze::componi(ConteggioAstanze::totaliDa(riga, 0), palazzina,
                                                   ConteggioAstanze::totaliDa(riga, ConteggioAstanze::NumeroColonneTotali));
    conteggio.voto = risultatoDa(riga, ConteggioAstanze::NumeroColonneTotali + colonneEdificio);
    return conteggio;
}

namespace {

// The owner's flags as given, written on the current row of the owners list.
bool scriviFlag(Recordset &anagrafica, const Recordset::Values &flag, AppError *error)
{
    // Without a current row nothing is written and NoCurrentRecord is set.
    if (!anagrafica.hasCurrent()) {
        setError(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun condomino corrente: il voto non è stato registrato.")});
        return false;
    }
    return anagrafica.storeValues(flag, error);
}

} // namespace

bool registraVoto(Recordset &anagrafica, Voto voto, AppError *error)
{
    Recordset::Values flag;
    // The chosen flag becomes true and the other two false, so a unit holds at most one vote.
    // ritiraVoto clears only the named flag.
    for (int i = 0; i < 3; ++i)
        flag.append({QString::fromLatin1(CampiVoto[i]), int(voto) == i});
    return scriviFlag(anagrafica, flag, error);
}

bool ritiraVoto(Recordset &anagrafica, Voto voto, AppError *error)
{
    return scriviFlag(anagrafica, {{QString::fromLatin1(CampiVoto[int(voto)]), false}}, error);
}

std::optional<Conteggio> VerificaVoti(Connection &connessione, Recordset *punti, const Ambito &ambito,
                                      RisultatoPunto::Occasione occasione, AppError *error)
{
    std::optional<Conteggio> conteggio = conta(connessione, ambito.idCondominio, ambito.palazzina, error);
    if (!conteggio)
        return std::nullopt;
    AppError failure;
    // The totals are stored even without a points recordset, and a failure here skips the point's
    // result. The count is returned even when storing failed, with error telling.
    bool ok = ConteggioAstanze::memorizzaTotali(connessione, ambito.idCondominio, ambito.idAssemblea,
                                                conteggio->presenze.condominio, &failure);
    ok = ok && (!punti || RisultatoPunto::memorizza(*punti, occasione, conteggio->voto, &failure));
    setError(error, ok ? AppError() : failure);
    return conteggio;
}

} // namespace ConteggioVoti
