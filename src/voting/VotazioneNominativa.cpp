/*
 * Counts and lists the vote by candidate name and keeps the window's candidate list, all built on
 * candidati(), which reads each unit's stored choice grouped by its name key and picks one
 * spelling to show per key. conteggio() ranks those candidates by votes, and nomiScelti() lists
 * them in upper case in alphabetical order. aggiungiAllElenco() and togliAltraGrafia() edit the
 * candidate box's list, which must stay sorted without regard to case. sceltaDigitata() cleans a
 * typed choice; impostaScelta() and registraScelta() then put it on the owners list's current row,
 * and cancellaScelte() empties the choice on a set of units in one update.
 */
#include "VotazioneNominativa.h"

#include "BloccoId.h"
#include "NomeCandidato.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

#include <algorithm>
#include <utility>

namespace VotazioneNominativa {

QString nessunaScelta()
{
    return QStringLiteral(" Nessuna Scelta");
}

namespace {

// The spellings of one candidate's choices as shown (NomeCandidato), each with its votes and
// the first unit that chose it.
struct Grafia
{
    // The spelling as NomeCandidato::mostrato gives it, so stored choices that differ only in a
    // way it hides fall into one Grafia.
    QString nome;
    // Units whose choice reads as this spelling, summed over every stored form that shows alike.
    int voti = 0;
    // Lowest ANAGRAFICA ID among those units; it settles ties on voti.
    qlonglong primaUnita = 0;
};

// The spelling the candidate is shown by: the one most of his voters' choices read as, of
// equals the one of the unit entered first (the lowest ID).
QString grafiaMostrata(const QVector<Grafia> &grafie)
{
    // Stays null only for an empty list, which then gives an empty name.
    const Grafia *scelta = nullptr;
    // More votes wins, and equal votes go to the lower unit ID: spellings with 3 votes from unit
    // 12 and 3 votes from unit 7 give the one of unit 7.
    for (const Grafia &g : grafie) {
        if (!scelta || g.voti > scelta->voti || (g.voti == scelta->voti && g.primaUnita < scelta->primaUnita))
            scelta = &g;
    }
    return scelta ? scelta->nome : QString();
}

} // namespace

std::optional<QVector<RigheVerbale::Candidato>> candidati(Connection &connessione, int idCondominio, AppError *error)
{
    clearError(error);
    // Each stored spelling of each name (its key, NameKey), with its votes, thousandths and
    // first unit.
    const QueryResult righe =
        connessione.query(QStringLiteral("SELECT %1, NomeScelto, Count(*), Sum(Millesimi), min(ID) FROM ANAGRAFICA "
                                         "WHERE IdCondominio = ? AND NomeScelto <> '' AND %1 <> '' GROUP BY 1, 2 ORDER BY 1")
                              .arg(NameKey::sql("NomeScelto")),
                          {idCondominio}, error);
    // On a failed query the error is already in error, and no partial list comes back.
    if (!righe.ok)
        return std::nullopt;
    // One candidate per name, with the votes and thousandths of every spelling, shown by one.
    QVector<RigheVerbale::Candidato> elenco;
    QVector<Grafia> grafie;
    // Names the last candidate from the spellings gathered for it, and std::exchange empties
    // grafie so that the next key starts with none.
    const auto chiudi = [&] {
        if (!elenco.isEmpty())
            elenco.last().nome = grafiaMostrata(std::exchange(grafie, {}));
    };
    for (const QVariantList &r : righe.rows) {
        const QString chiave = r.at(0).toString();
        // A key differing from the last candidate's starts a new candidate; the name stays empty
        // until chiudi() runs.
        if (elenco.isEmpty() || chiave != elenco.last().chiave) {
            chiudi();
            elenco << RigheVerbale::Candidato{QString(), 0, 0, chiave};
        }
        RigheVerbale::Candidato &candidato = elenco.last();
        const int voti = r.at(2).toInt();
        // Votes and thousandths add up over every stored spelling of the key, whichever spelling
        // ends up shown.
        candidato.voti += voti;
        candidato.millesimi += r.at(3).toDouble();
        const QString nome = NomeCandidato::mostrato(r.at(1).toString());
        const qlonglong prima = r.at(4).toLongLong();
        // Two stored spellings can show alike, so a match here is merged into the existing entry
        // instead of being listed twice.
        const auto grafia = std::find_if(grafie.begin(), grafie.end(), [&](const Grafia &g) { return g.nome == nome; });
        if (grafia == grafie.end()) {
            grafie << Grafia{nome, voti, prima};
        } else {
            grafia->voti += voti;
            // The merged entry keeps the lower first unit, which grafiaMostrata() uses to settle
            // ties.
            grafia->primaUnita = qMin(grafia->primaUnita, prima);
        }
    }
    // Closes the last candidate, which no change of key reaches inside the loop.
    chiudi();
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
    // Most votes first, then the name in ascending order with the case kept: 5 VERDI, 3 BIANCHI, 3
    // ROSSI.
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
    // The first item with the same key is kept, even when it is spelled differently; its index
    // comes back and the list is left as it is.
    for (int i = 0; i < elenco.size(); ++i) {
        if (NameKey::same(elenco.at(i), nome))
            return i;
    }
    const QString mostrato = NomeCandidato::mostrato(nome);
    // lower_bound assumes the list is already sorted without regard to case; the new shown name
    // goes in at the first position that keeps that order.
    const auto posto = std::lower_bound(elenco.begin(), elenco.end(), mostrato, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int indice = int(posto - elenco.begin());
    elenco.insert(indice, mostrato);
    return indice;
}

int togliAltraGrafia(QStringList &elenco, const QString &nome)
{
    const QString mostrato = NomeCandidato::mostrato(nome);
    // Only the first item with the name's key is looked at.
    for (int i = 0; i < elenco.size(); ++i) {
        if (NameKey::same(elenco.at(i), nome)) {
            // Nothing leaves the list when the item already has the shown spelling, or when it is
            // the " Nessuna Scelta" item.
            if (elenco.at(i) == mostrato || elenco.at(i) == nessunaScelta())
                return -1;
            elenco.removeAt(i);
            return i;
        }
    }
    return -1;
}

QString sceltaDigitata(const QString &testo)
{
    // Cleaned before trimming, so blanks that stood next to removed characters are trimmed as
    // well.
    return ProcedureComuni::testoPulito(testo).trimmed().toUpper();
}

std::optional<QString> sceltaDelCorrente(const Recordset &anagrafica, const QString &testo)
{
    const QString scelta = sceltaDigitata(testo);
    // A text with an empty key, or no current owner, gives no choice; the callers then write
    // nothing and report success.
    if (NameKey::of(scelta).isEmpty() || !anagrafica.hasCurrent())
        return std::nullopt;
    return scelta;
}

bool impostaScelta(Recordset &anagrafica, const QString &testo, AppError *error)
{
    clearError(error);
    const std::optional<QString> scelta = sceltaDelCorrente(anagrafica, testo);
    // Success when there was no choice to set; otherwise whatever setValue reports.
    return !scelta || anagrafica.setValue(QStringLiteral("NomeScelto"), *scelta, error);
}

bool registraScelta(Recordset &anagrafica, const QString &testo, AppError *error)
{
    clearError(error);
    const std::optional<QString> scelta = sceltaDelCorrente(anagrafica, testo);
    // Stored at once through storeValues, along with whatever else the row holds pending.
    return !scelta || anagrafica.storeValues({{QStringLiteral("NomeScelto"), *scelta}}, error);
}

bool cancellaScelte(Connection &connessione, const QList<int> &id, AppError *error)
{
    // One update over every listed ID with no bound values; an empty list is passed as it is to
    // aggiornaInsieme.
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
