/*
 * Restores presences, proxies, holders and yes/no votes of a condominium from a point's stored
 * minutes, and builds the texts shown before and after. esegui first writes a snapshot of the
 * present or represented rows, then reads the minutes through LetturaVerbale and matches each
 * listed id against the units as stored now. In one JoinedTransaction it clears every unit and
 * sets the flags again through BloccoId::aggiorna; for minutes with vote lists it recounts inside
 * the same write, so that avviso can set the printed result against the counted one. The minutes
 * then go to ModificaVerbale, and the id sets gathered while matching feed messaggioIgnorati.
 */
#include "RipristinoVotazione.h"

#include "BloccoId.h"
#include "LetturaVerbale.h"
#include "ModificaVerbale.h"
#include "RigheVerbale.h"

#include "platform/database/Connection.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace RipristinoVotazione {

namespace {

// Maps a stored flag to the snapshot's words: Null gives an empty text, any nonzero integer "Vero"
// and 0 "Falso".
QString siNo(const QVariant &valore)
{
    if (valore.isNull())
        return QString();
    return valore.toLongLong() != 0 ? QStringLiteral("Vero") : QStringLiteral("Falso");
}

// Whether the minutes' holder name is the stored one (as the minutes write it) but for "?" at
// some of its letters: an editor saved the file in a code page that lacks them, whichever
// letters those are.
bool conPuntiInterrogativi(const QString &letto, const QString &memorizzato)
{
    // Without a "?" in the minutes' name no letter was lost, and an empty stored name has no
    // letters to match: both give false.
    if (!letto.contains(QLatin1Char('?')) || memorizzato.isEmpty())
        return false;
    // Compared as code points, so that each position is one character however many UTF-16 units it
    // takes.
    const QList<uint> minuti = letto.toUcs4();
    for (const QString &forma : LetturaVerbale::delegatoRiletto(memorizzato)) {
        const QList<uint> nome = forma.normalized(QString::NormalizationForm_C).toUcs4();
        // A form of another length cannot be the same name with letters replaced one for one, and
        // a form equal to the minutes' name holds its "?" itself, so no letter was lost.
        if (nome.size() != minuti.size() || nome == minuti)
            continue;
        bool soloPuntiInterrogativi = true;
        // Every position must match or hold "?" in the minutes: "Nicol?" passes against a stored
        // "Nicolò", "Nicola" does not.
        for (qsizetype i = 0; soloPuntiInterrogativi && i < nome.size(); ++i)
            soloPuntiInterrogativi = nome.at(i) == minuti.at(i) || minuti.at(i) == '?';
        if (soloPuntiInterrogativi)
            return true;
    }
    return false;
}

} // namespace

QString domanda()
{
    return QStringLiteral("La procedura ripristina le astanze ed i delegati dell'assemblea e ripristina le votazioni effettuate"
                          "\r\nVuoi continuare?");
}

QString titolo()
{
    return QStringLiteral("Ripristino votazioni");
}

QString messaggioNessunaUnita()
{
    return QStringLiteral("Il verbale di questo punto non elenca alcun condomino di questo condominio: il ripristino non "
                          "è stato eseguito, presenze e votazioni restano come sono.");
}

namespace {

// Joins the ids in the order given, "8, 999"; esegui sorts each list before it reaches here.
QString elencoId(const QList<int> &id)
{
    QStringList elenco;
    for (int v : id)
        elenco << QString::number(v);
    return elenco.join(QStringLiteral(", "));
}

} // namespace

// Each non-empty list adds one sentence, in the order unknown ids, other names, unreadable
// holders, joined by CR LF; three empty lists give an empty text, which avviso takes as nothing to
// tell.
QString messaggioIgnorati(const QList<int> &id, const QList<int> &idAltroNominativo, const QList<int> &idDelegatoIlleggibile)
{
    QStringList frasi;
    if (!id.isEmpty())
        frasi << QStringLiteral("Il verbale elenca condomini che non sono di questo condominio e che non sono stati ripristinati "
                                "(id: %1).")
                     .arg(elencoId(id));
    if (!idAltroNominativo.isEmpty())
        frasi << QStringLiteral("Il verbale elenca condomini con un nominativo diverso da quello dell'unità che ha oggi lo "
                                "stesso id, che non sono stati ripristinati (id: %1).")
                     .arg(elencoId(idAltroNominativo));
    if (!idDelegatoIlleggibile.isEmpty())
        frasi << QStringLiteral("Il verbale riporta per alcuni condomini per delega un nome del delegato non leggibile: "
                                "è stato mantenuto il delegato memorizzato (id: %1).")
                     .arg(elencoId(idDelegatoIlleggibile));
    return frasi.join(QStringLiteral("\r\n"));
}

namespace {

using ConteggioVoti::testoMillesimi;
using ConteggioVoti::testoSomma;

// A figure as the minutes print it: two decimals.
QString dueDecimali(double valore)
{
    // Two sums that round to the same two decimals give the same text, so they compare as the
    // minutes print them.
    return QString::number(ConteggioAstanze::arrotonda(valore), 'f', 2);
}

} // namespace

QString messaggioRisultato(const ConteggioVoti::RisultatoVoto &risultato)
{
    return QStringLiteral("Risultato registrato per il punto: approvano %1, non approvano %2, astenuti %3: %4.")
        .arg(testoSomma(risultato.approvano), testoSomma(risultato.nonApprovano), testoSomma(risultato.astenuti),
             ConteggioVoti::testoRisultato(risultato));
}

// The printed part gives only thousandths, as the minutes' totals hold them; the counted part
// gives thousandths and heads over the scope of the recount.
QString messaggioRisultatoDiverso(const ConteggioVoti::RisultatoVoto &stampato, const ConteggioVoti::RisultatoVoto &contato,
                                  const std::optional<QString> &palazzina)
{
    const QString ambito =
        palazzina ? QStringLiteral("per la Palazzina ") + *palazzina : QStringLiteral("per l'intero condominio");
    return QStringLiteral("Risultato registrato per il punto, come riportato nel verbale: approvano %1, non approvano %2, "
                          "astenuti %3: %4.")
               .arg(testoMillesimi(stampato.approvano.millesimi), testoMillesimi(stampato.nonApprovano.millesimi),
                    testoMillesimi(stampato.astenuti.millesimi), ConteggioVoti::testoRisultato(stampato))
           + QStringLiteral("\r\nI voti ripristinati, contati %1, danno invece: approvano %2, non approvano %3, astenuti %4.")
                 .arg(ambito, testoSomma(contato.approvano), testoSomma(contato.nonApprovano), testoSomma(contato.astenuti));
}

// Compared as text at two decimals rather than as doubles, so sums that differ only beyond what
// the minutes print count as equal; heads and the verdict are not compared.
bool stessoRisultato(const ConteggioVoti::RisultatoVoto &stampato, const ConteggioVoti::RisultatoVoto &contato)
{
    return dueDecimali(stampato.approvano.millesimi) == dueDecimali(contato.approvano.millesimi)
           && dueDecimali(stampato.nonApprovano.millesimi) == dueDecimali(contato.nonApprovano.millesimi)
           && dueDecimali(stampato.astenuti.millesimi) == dueDecimali(contato.astenuti.millesimi);
}

QString avviso(const Esito &esito)
{
    QStringList frasi;
    if (const QString ignorati = messaggioIgnorati(esito.idIgnorati, esito.idAltroNominativo, esito.idDelegatoIlleggibile);
        !ignorati.isEmpty())
        frasi << ignorati;
    // Both are there exactly for minutes with the vote lists.
    if (esito.stampato && esito.contato) {
        // A matching result is added only when something else is already told: a restore with
        // matching totals and no skipped ids gives an empty notice.
        if (!stessoRisultato(*esito.stampato, *esito.contato))
            frasi << messaggioRisultatoDiverso(*esito.stampato, *esito.contato, esito.palazzina);
        else if (!frasi.isEmpty())
            frasi << messaggioRisultato(*esito.contato);
    }
    return frasi.join(QStringLiteral("\r\n"));
}

// The INI folder is created before its path is returned, so that the snapshot file can be written
// into it.
QString percorsoIstantanea()
{
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    return ProgramFolder::resolve(QStringLiteral("INI/RecordsetOriginale.txt"));
}

std::optional<QStringList> righeIstantanea(Connection &connessione, int idCondominio, AppError *error)
{
    // Cleared first so that a successful call leaves no earlier error behind.
    clearError(error);
    const QueryResult righe = connessione.query(
        QStringLiteral("SELECT ID, PRESENZA, DELEGA, Delegato, Approva, NonApprova, Astenuto, Unanimita, Rimandato "
                       "FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0) ORDER BY ID"),
        {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    QStringList testo{QStringLiteral("Rs!ID  |  Rs!Presenza  |  Rs!Delega  |  Rs!delegato  |  Rs!Presenza  |  Rs!Approva  | "
                                     "Rs!NonApprova  |  Rs!Astenuto  |  Rs!Presenza  |  Rs!Unanimita  |  Rs!Rimandato")};
    for (const QVariantList &r : righe.rows) {
        // Read once and written in the three columns the header names Presenza.
        const QString presenza = siNo(r.at(1));
        testo << QStringList{r.at(0).toString(), presenza, siNo(r.at(2)), r.at(3).toString(), presenza, siNo(r.at(4)),
                             siNo(r.at(5)), siNo(r.at(6)), presenza, siNo(r.at(7)), siNo(r.at(8))}
                     .join(QLatin1Char('|'));
    }
    return testo;
}

std::optional<Esito> esegui(Connection &connessione, int idCondominio, const QString &testoCondominio,
                            const QString &dataAssemblea, int idPunto, const QVariant &verbale, ModificaVerbale &modifica,
                            AppError *error)
{
    // The snapshot is written before the minutes are read, so it records the roll call as it was
    // even when the minutes are refused; a failed query or write stops everything.
    const std::optional<QStringList> istantanea = righeIstantanea(connessione, idCondominio, error);
    if (!istantanea || !TextFile::writeLines(percorsoIstantanea(), *istantanea, error))
        return std::nullopt;

    Esito esito;
    // No minutes: only the snapshot has been written and the database is untouched.
    if (verbale.isNull()) {
        esito.nessunVerbale = true;
        clearError(error);
        return esito;
    }
    // Minutes the reader cannot take stop here with the reader's error, before any unit is read.
    const std::optional<LetturaVerbale::Contenuto> contenuto = LetturaVerbale::leggi(verbale.toString(), error);
    if (!contenuto)
        return std::nullopt;

    clearError(error);
    // Every unit of the condominium, not only the present ones, since the minutes may list a unit
    // now absent.
    const QueryResult unita = connessione.query(
        QStringLiteral("SELECT ID, Palazzina, Scala, Interno, Nominativo, Delegato FROM ANAGRAFICA WHERE IdCondominio = ?"),
        {idCondominio}, error);
    if (!unita.ok)
        return std::nullopt;
    // A line is given only to the unit it names: ids are reused (a new unit takes the largest
    // id plus one), so a unit entered after the minutes may hold the id of one they list.
    QSet<int> riconosciute;    // units of the condominium that every line of their id names
    QSet<int> altroNominativo; // units of the condominium whose id the minutes give another name
    QHash<int, QString> delegatiMemorizzati;
    QSet<QString> palazzine;
    for (const QVariantList &r : unita.rows) {
        if (const QString palazzina = r.at(1).toString(); !palazzina.isEmpty())
            palazzine.insert(palazzina);
        RigheVerbale::Unita u = RigheVerbale::unitaDaRiga(r);
        const QStringList righe = contenuto->righe.value(u.id);
        // An id the minutes do not list has no lines, and all_of over none is true: the unit
        // counts as recognised and is simply not set later. A single line naming another owner
        // moves the unit to altroNominativo, even when its other lines name it.
        const bool nominata = std::all_of(righe.cbegin(), righe.cend(),
                                          [&](const QString &riga) { return LetturaVerbale::nominaUnita(riga, u); });
        (nominata ? riconosciute : altroNominativo).insert(u.id);
        delegatiMemorizzati.insert(u.id, r.at(5).toString());
    }
    QSet<int> ignorati;
    // Keeps recognised ids, drops those of units named otherwise (reported through
    // idAltroNominativo) and adds any other id to ignorati: from 3, 8, 999 with 3 recognised, 8
    // named otherwise and 999 no unit, it returns [3] and ignores 999.
    auto conosciuti = [&](const QList<int> &id) {
        QList<int> validi;
        for (int v : id) {
            if (riconosciute.contains(v))
                validi << v;
            else if (!altroNominativo.contains(v))
                ignorati.insert(v);
        }
        return validi;
    };

    QList<int> presenti, deleganti;
    QList<LetturaVerbale::Presente> conDelegato;
    for (const LetturaVerbale::Presente &p : contenuto->presenti) {
        if (!riconosciute.contains(p.id)) {
            if (!altroNominativo.contains(p.id))
                ignorati.insert(p.id);
            continue;
        }
        (p.delega ? deleganti : presenti) << p.id;
        // Only represented units whose minutes give a holder get one written; every other unit
        // keeps the empty holder the clear gives it.
        if (p.delega && !p.delegato.isEmpty()) {
            // The minutes hold the name cut to its column (older ones with the letters outside
            // Windows-1252 replaced): a stored name that reads back as the minutes' name is the
            // same holder, kept as it was spelt. A name with a character the file lost is
            // nobody's, one that differs from the stored name only by "?" is his with letters
            // lost: either way the stored holder stays, and the user is told which units.
            LetturaVerbale::Presente delega = p;
            const QString memorizzato = delegatiMemorizzati.value(p.id);
            if (p.delegato.contains(QChar::ReplacementCharacter) || conPuntiInterrogativi(p.delegato, memorizzato)) {
                delega.delegato = memorizzato;
                esito.idDelegatoIlleggibile << p.id;
            } else {
                // When one of the forms the stored name reads back as equals the minutes' name,
                // the stored spelling is written again; otherwise the minutes' name, cut to 255
                // UTF-16 units.
                delega.delegato =
                    LetturaVerbale::delegatoRiletto(memorizzato).contains(p.delegato) ? memorizzato : p.delegato.left(255);
            }
            conDelegato << delega;
        }
    }
    // In order, so that two buildings the heading cannot tell apart always give the same one.
    QStringList elencoPalazzine = palazzine.values();
    elencoPalazzine.sort();
    // The scope the minutes' heading names, read from the condominium's text and the sorted
    // buildings; the recount below uses it.
    esito.palazzina = LetturaVerbale::palazzinaIntestazione(verbale.toString(), testoCondominio, elencoPalazzine);
    const QList<int> approvano = conosciuti(contenuto->approvano);
    const QList<int> nonApprovano = conosciuti(contenuto->nonApprovano);
    const QList<int> astenuti = conosciuti(contenuto->astenuti);
    // QSet gives no order, so the ids are sorted for the messages.
    esito.idAltroNominativo = altroNominativo.values();
    std::sort(esito.idAltroNominativo.begin(), esito.idAltroNominativo.end());
    std::sort(esito.idDelegatoIlleggibile.begin(), esito.idDelegatoIlleggibile.end());
    // Minutes of another condominium (or of nobody present) would only empty the roll call.
    if (presenti.isEmpty() && deleganti.isEmpty() && approvano.isEmpty() && nonApprovano.isEmpty() && astenuti.isEmpty()) {
        QString messaggio = messaggioNessunaUnita();
        // The ids named otherwise are added so the user sees why units the minutes list were not
        // taken; nothing has been written.
        if (!esito.idAltroNominativo.isEmpty())
            messaggio += QStringLiteral("\r\n") + messaggioIgnorati({}, esito.idAltroNominativo);
        setError(error, {ErrorNumber::InvalidValue, messaggio});
        return std::nullopt;
    }

    AppError failure;
    JoinedTransaction transazione(connessione);
    failure = transazione.startError();
    // The && chain stops at the first failing step and failure keeps its error. The clear runs
    // before the sets, so every unit the minutes do not set, those named otherwise included, ends
    // cleared, each with the assembly's date as DATAPRESENZA.
    bool ok = transazione.isActive()
              && connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = '', DELEGA = 0, PRESENZA = 0, Approva = 0, "
                                                 "NonApprova = 0, Astenuto = 0, Unanimita = 0, Rimandato = 0, DATAPRESENZA = ? "
                                                 "WHERE IdCondominio = ?"),
                                  {dataAssemblea, idCondominio}, &failure)
              && BloccoId::aggiorna(connessione, QStringLiteral("PRESENZA = 1"), {}, presenti, &failure)
              && BloccoId::aggiorna(connessione, QStringLiteral("DELEGA = 1"), {}, deleganti, &failure)
              && BloccoId::aggiorna(connessione, QStringLiteral("Approva = 1"), {}, approvano, &failure)
              && BloccoId::aggiorna(connessione, QStringLiteral("NonApprova = 1"), {}, nonApprovano, &failure)
              && BloccoId::aggiorna(connessione, QStringLiteral("Astenuto = 1"), {}, astenuti, &failure);
    // Holders are written one statement per unit, after the flags, only while every earlier step
    // succeeded.
    for (int i = 0; ok && i < conDelegato.size(); ++i)
        ok = connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE IdCondominio = ? AND ID = ?"),
                              {conDelegato.at(i).delegato, idCondominio, conDelegato.at(i).id}, &failure);
    // The restored votes over the minutes' scope, read within the write.
    if (ok && contenuto->conVoti) {
        esito.stampato = contenuto->totali;
        esito.contato = ConteggioVoti::contaVoti(connessione, idCondominio, esito.palazzina, &failure);
        ok = esito.contato.has_value();
    }
    // The commit is tried only when every step succeeded; a failed commit is reported like a
    // failed step.
    if (!ok || !transazione.commit(&failure)) {
        setError(error, failure);
        return std::nullopt; // the transaction rolls back
    }

    // Counted from the filtered lists, so skipped ids are not included; presenti sums present and
    // represented units.
    esito.presenti = int(presenti.size() + deleganti.size());
    esito.voti = int(approvano.size() + nonApprovano.size() + astenuti.size());
    esito.conVoti = contenuto->conVoti;
    esito.idIgnorati = ignorati.values();
    std::sort(esito.idIgnorati.begin(), esito.idIgnorati.end());
    // Written after the commit, so a failure here cannot undo the restore: the Esito is still
    // returned, with error set to the failure or cleared.
    esito.verbaleInModificaScritto = modifica.scrivi(idPunto, verbale.toString(), &failure);
    setError(error, esito.verbaleInModificaScritto ? AppError() : failure);
    return esito;
}

} // namespace RipristinoVotazione
