#include "VotazioneNominativa.h"

#include "BloccoId.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

#include <algorithm>

namespace VotazioneNominativa {

QString nessunaScelta()
{
    return QStringLiteral(" Nessuna Scelta");
}

std::optional<QVector<RigheVerbale::Candidato>> candidati(Connection &connessione, int idCondominio, AppError *error)
{
    clearError(error);
    // Each spelling of each name (its key, NameKey): of a name, the most chosen spelling first,
    // of equals the one chosen by the unit entered first.
    const QueryResult righe =
        connessione.query(QStringLiteral("SELECT %1, trim(NomeScelto), Count(*), Sum(Millesimi), "
                                         "min(ID) FROM ANAGRAFICA WHERE IdCondominio = ? AND NomeScelto <> '' "
                                         "AND %1 <> '' GROUP BY 1, 2 ORDER BY 1, 3 DESC, 5")
                              .arg(NameKey::sql("NomeScelto")),
                          {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    // One candidate per name, shown in that first spelling, with the votes and thousandths of
    // every spelling.
    QVector<RigheVerbale::Candidato> elenco;
    QString chiave;
    for (const QVariantList &r : righe.rows) {
        if (elenco.isEmpty() || r.at(0).toString() != chiave) {
            chiave = r.at(0).toString();
            elenco << RigheVerbale::Candidato{r.at(1).toString(), 0, 0};
        }
        elenco.last().voti += r.at(2).toInt();
        elenco.last().millesimi += r.at(3).toDouble();
    }
    // Rounded once summed, as the count of a single spelling was.
    for (RigheVerbale::Candidato &c : elenco)
        c.millesimi = ConteggioAstanze::arrotonda(c.millesimi);
    return elenco;
}

std::optional<QVector<Voce>> conteggio(Connection &connessione, int idCondominio, AppError *error)
{
    const std::optional<QVector<RigheVerbale::Candidato>> elenco = candidati(connessione, idCondominio, error);
    if (!elenco)
        return std::nullopt;
    QVector<Voce> voci;
    voci.reserve(elenco->size());
    for (const RigheVerbale::Candidato &c : *elenco)
        voci << Voce{c.nome, c.voti};
    std::sort(voci.begin(), voci.end(), [](const Voce &a, const Voce &b) {
        return a.voti != b.voti ? a.voti > b.voti : a.nome < b.nome;
    });
    return voci;
}

QStringList righeElenco(const QVector<Voce> &voci)
{
    QStringList righe;
    for (const Voce &v : voci)
        righe << QStringLiteral("Voti n. ") + QString::number(v.voti) + QStringLiteral(" - ") + v.nome;
    return righe;
}

std::optional<QStringList> nomiScelti(Connection &connessione, int idCondominio, AppError *error)
{
    const std::optional<QVector<RigheVerbale::Candidato>> elenco = candidati(connessione, idCondominio, error);
    if (!elenco)
        return std::nullopt;
    QStringList nomi;
    for (const RigheVerbale::Candidato &c : *elenco)
        nomi << c.nome.toUpper();
    std::sort(nomi.begin(), nomi.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return nomi;
}

int aggiungiAllElenco(QStringList &elenco, const QString &nome)
{
    const QString maiuscolo = nome.toUpper();
    for (int i = 0; i < elenco.size(); ++i) {
        if (NameKey::same(elenco.at(i), nome))
            return i;
    }
    const auto posto = std::lower_bound(elenco.begin(), elenco.end(), maiuscolo, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int indice = int(posto - elenco.begin());
    elenco.insert(indice, maiuscolo);
    return indice;
}

QString sceltaDigitata(const QString &testo)
{
    return ProcedureComuni::testoPulito(testo).trimmed().toUpper();
}

std::optional<QString> sceltaDelCorrente(const Recordset &anagrafica, const QString &testo)
{
    const QString scelta = sceltaDigitata(testo);
    if (NameKey::of(scelta).isEmpty() || !anagrafica.hasCurrent())
        return std::nullopt;
    return scelta;
}

bool impostaScelta(Recordset &anagrafica, const QString &testo, AppError *error)
{
    clearError(error);
    const std::optional<QString> scelta = sceltaDelCorrente(anagrafica, testo);
    return !scelta || anagrafica.setValue(QStringLiteral("NomeScelto"), *scelta, error);
}

bool registraScelta(Recordset &anagrafica, const QString &testo, AppError *error)
{
    clearError(error);
    const std::optional<QString> scelta = sceltaDelCorrente(anagrafica, testo);
    return !scelta || anagrafica.storeValues({{QStringLiteral("NomeScelto"), *scelta}}, error);
}

bool cancellaScelte(Connection &connessione, const QList<int> &id, AppError *error)
{
    return BloccoId::aggiornaInsieme(connessione, QStringLiteral("NomeScelto = ''"), {}, id, error);
}

Domanda domandaCancellazione()
{
    return {QStringLiteral("OK"),
            QStringLiteral("Questa operazione cancellerà tutte le votazioni 'PER NOMINATIVO' espresse per il presente ordine "
                           "del giorno suddiviso in tante votazioni secondo l'esame dei preventivi, sei sicuro di voler "
                           "cancellare i dati?")};
}

Domanda conclusioneCancellazione()
{
    return {QStringLiteral("OK"), QStringLiteral("Operazione terminata con successo")};
}

} // namespace VotazioneNominativa
