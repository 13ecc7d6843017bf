#include "ConteggioVoti.h"

#include "rollcall/LetturaArchivio.h"
#include "rollcall/MemorizzazioneRiga.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"

#include <cmath>

namespace ConteggioVoti {

double arrotonda(double millesimi)
{
    if (!std::isfinite(millesimi))
        return 0;
    const double arrotondato = std::round(millesimi * 1e6) / 1e6;
    return arrotondato == 0 ? 0 : arrotondato; // never -0
}

bool approvato(double approvano, double nonApprovano, double astenuti)
{
    return arrotonda(approvano) > arrotonda(nonApprovano + astenuti);
}

Esito esito(double approvano, double nonApprovano, double astenuti)
{
    const double a = arrotonda(approvano);
    const double n = arrotonda(nonApprovano);
    const double s = arrotonda(astenuti);
    if (a == 0 && n == 0 && s == 0)
        return Esito::Nessuno;
    if (a > n && a > s)
        return Esito::Approvano;
    if (n > a && n > s)
        return Esito::NonApprovano;
    if (s > a && s > n)
        return Esito::Astenuti;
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

QString testoSomma(double millesimi)
{
    return FieldFormat::decimalText(arrotonda(millesimi));
}

QString suggerimento(Voto voto, int conto)
{
    if (conto == 0)
        return QString();
    QString prefisso;
    switch (voto) {
    case Voto::Approva: prefisso = QStringLiteral(" Approvano      n. "); break;
    case Voto::NonApprova: prefisso = QStringLiteral(" NON Approvano  n. "); break;
    case Voto::Astenuto: prefisso = QStringLiteral(" ASTENUTI       n. "); break;
    }
    return prefisso + QString::number(conto) + QStringLiteral(" per Millesimi ");
}

QString testoRisultato(const RisultatoVoto &risultato)
{
    return risultato.esito() == Esito::Approvano ? QStringLiteral("L'ASSEMBLEA APPROVA")
                                                 : QStringLiteral("L'ASSEMBLEA NON APPROVA");
}

std::optional<RisultatoVoto> contaVoti(Connection &connessione, int idCondominio, const std::optional<QString> &palazzina,
                                       AppError *error)
{
    QString sql = QStringLiteral(
        "SELECT Sum(CASE WHEN Approva <> 0 THEN Millesimi END), Count(CASE WHEN Approva <> 0 THEN 1 END), "
        "Sum(CASE WHEN NonApprova <> 0 THEN Millesimi END), Count(CASE WHEN NonApprova <> 0 THEN 1 END), "
        "Sum(CASE WHEN Astenuto <> 0 THEN Millesimi END), Count(CASE WHEN Astenuto <> 0 THEN 1 END) "
        "FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0)");
    QVariantList valori{idCondominio};
    if (palazzina) {
        sql += QStringLiteral(" AND Palazzina = ?");
        valori << *palazzina;
    }
    const std::optional<QVector<QVariantList>> righe = LetturaArchivio::righe(connessione, sql, valori, error);
    if (!righe)
        return std::nullopt;
    RisultatoVoto risultato;
    if (!righe->isEmpty()) {
        const QVariantList &r = righe->first();
        Somma *somme[] = {&risultato.approvano, &risultato.nonApprovano, &risultato.astenuti};
        for (int i = 0; i < 3; ++i) {
            somme[i]->millesimi = arrotonda(r.at(2 * i).toDouble()); // Null: 0
            somme[i]->conto = r.at(2 * i + 1).toInt();
        }
    }
    return risultato;
}

bool registraVoto(Recordset &anagrafica, Voto voto, AppError *error)
{
    if (!anagrafica.hasCurrent()) {
        if (error)
            *error = {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun condomino corrente: il voto non è stato registrato.")};
        return false;
    }
    return MemorizzazioneRiga::memorizza(anagrafica,
                                         {{QStringLiteral("Approva"), voto == Voto::Approva},
                                          {QStringLiteral("NonApprova"), voto == Voto::NonApprova},
                                          {QStringLiteral("Astenuto"), voto == Voto::Astenuto}},
                                         error);
}

bool registraSulPunto(Recordset &punti, const RisultatoVoto &risultato, AppError *error)
{
    if (!punti.hasCurrent()) {
        if (error)
            *error = AppError();
        return true;
    }
    return MemorizzazioneRiga::memorizza(punti,
                                         {{QStringLiteral("approvano"), risultato.approvano.millesimi},
                                          {QStringLiteral("NonApprovano"), risultato.nonApprovano.millesimi},
                                          {QStringLiteral("Astenuti"), risultato.astenuti.millesimi},
                                          {QStringLiteral("Approvato"), risultato.approvato()}},
                                         error);
}

std::optional<RisultatoVoto> VerificaVoti(Connection &connessione, Recordset &punti, int idCondominio,
                                          const std::optional<QString> &palazzina, AppError *error)
{
    std::optional<RisultatoVoto> risultato = contaVoti(connessione, idCondominio, palazzina, error);
    if (risultato)
        registraSulPunto(punti, *risultato, error); // sets or clears *error: a failed store keeps the sums
    return risultato;
}

} // namespace ConteggioVoti
