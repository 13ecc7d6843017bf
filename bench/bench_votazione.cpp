// Voting timings at 1,000 units, and at 10,000 for how they grow. Budgets at 1,000: a vote tick
// (the owner's row stored, the point recounted and its result stored) within 16 ms; the
// unanimous vote and "Resetta Votazione" within 100 ms; yes/no minutes listing 1,000 present owners, written, read back and stored,
// within 300 ms; candidate minutes for 1,000 owners and 50 names within 300 ms; the restore
// from the yes/no minutes within 300 ms. The assembly's totals on a tick are the roll call's
// count, timed with it.

#include "voting/ConteggioVoti.h"
#include "voting/ModificaVerbale.h"
#include "voting/RipristinoVotazione.h"
#include "voting/RisultatoPunto.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneCollettiva.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <benchmark/benchmark.h>
#include "BenchFolder.h"
#include "BenchMain.h"
#include "BenchMisure.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace {

// The password the bench database is created with by newBenchDatabase.
const QString Password = QStringLiteral("Bench-Chiave-3");
// Candidates are "DITTA 0" to "DITTA 49": each unit gets i % 50, so with 1,000 units each name is
// chosen by 20 owners.
constexpr int NameCount = 50;

// One condominium of n units, all present or represented, voting in thirds, each with one
// of 50 candidate names; an assembly with two points.
struct BenchArchive
{
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    // The size the archive was built for; archive() compares it with the benchmark's range to
    // decide whether to rebuild.
    int units = 0;

    explicit BenchArchive(int n) : units(n)
    {
        db = newBenchDatabase(dir, Password);
        // All inserts go in one transaction, committed once after the last unit.
        Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'CONDOMINIO DI PROVA')"));
        db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (1, 1, ?)"), {QDate(2025, 5, 20)});
        db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES "
                                "(1, 1, 1, 'APPROVAZIONE DEI LAVORI DI MANUTENZIONE STRAORDINARIA DEL TETTO'), (2, 1, 1, 'VARIE')"));
        // For unit i: building 'A' + i % 6 (A to F); present when i % 5 != 0, otherwise delegated
        // to "DELEGATO " + i % 40; approves when i % 3 == 0, does not approve when 1, abstains
        // when 2. For example, i = 10 is in building E, delegated to DELEGATO 10, and does not
        // approve.
        for (int i = 1; i <= n; ++i)
            db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                                    "PRESENZA, DELEGA, Delegato, Approva, NonApprova, Astenuto, NomeScelto) "
                                    "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {i, QString(QChar(u'A' + i % 6)), QString::number(i % 4), QString::number(i), QStringLiteral("CONDOMINO NUMERO %1").arg(i),
                      1.0, i % 5 != 0, i % 5 == 0, i % 5 == 0 ? QStringLiteral("DELEGATO %1").arg(i % 40) : QString(), i % 3 == 0,
                      i % 3 == 1, i % 3 == 2, QStringLiteral("DITTA %1").arg(i % NameCount)});
        t.commit();
    }

    // The condominium's owners in the voting window's order.
    std::unique_ptr<Recordset> owners()
    {
        return open(QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = 1 ORDER BY Palazzina, Scala, Interno, ID"),
                    QStringLiteral("ANAGRAFICA"));
    }

    std::unique_ptr<Recordset> points()
    {
        return open(QStringLiteral("SELECT * FROM OrdineGiorno WHERE idcondominio = 1 ORDER BY Id"), QStringLiteral("OrdineGiorno"));
    }

    // The votes in thirds again.
    void votesInThirds()
    {
        // Puts back the constructor's split, which the unanimous vote and the reset on the shared
        // archive overwrite. At 1,000 units that is 333 approving, 334 not approving and 333
        // abstaining.
        db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = (ID % 3 = 0), NonApprova = (ID % 3 = 1), Astenuto = (ID % 3 = 2)"));
    }

    // Any failure to open stops the whole run with the error's description, so no benchmark is
    // timed without its rows.
    std::unique_ptr<Recordset> open(const QString &sql, const QString &table)
    {
        AppError error;
        auto rs = Recordset::open(*db, sql, {}, table, &error);
        if (!rs)
            qFatal("%s", qPrintable(error.description));
        return rs;
    }

    ScritturaVerbale::Richiesta request(ScritturaVerbale::Tipo tipo)
    {
        ScritturaVerbale::Richiesta r;
        r.tipo = tipo;
        r.idCondominio = 1;
        r.idAssemblea = 1;
        r.dati.testoCondominio = QStringLiteral("1    | CONDOMINIO DI PROVA");
        r.dati.dataAssemblea = QStringLiteral("20/05/2025");
        r.dati.adesso = QDateTime(QDate(2025, 5, 20), QTime(18, 0));
        r.dati.testoPunto = QStringLiteral("APPROVAZIONE DEI LAVORI DI MANUTENZIONE STRAORDINARIA DEL TETTO");
        // The first two totals, units * 4 / 5 and units / 5, equal the counts of i % 5 != 0 and i
        // % 5 == 0 rows the constructor wrote: 800 and 200 at 1,000 units.
        r.dati.totali = {units * 4 / 5, units / 5, units, double(units), units / 5.0, double(units), 100};
        // Counted from the table as it stands when the request is built, so callers set the votes
        // or names they want before calling this.
        r.dati.risultato = *ConteggioVoti::contaVoti(*db, 1, std::nullopt);
        return r;
    }
};

// The archive of the size a benchmark asks for: made once.
BenchArchive &archive(const benchmark::State &state)
{
    static std::unique_ptr<BenchArchive> current;
    const int n = int(state.range(0));
    // Benchmarks of the same size share one archive, and each sees the rows the ones before it
    // left.
    if (!current || current->units != n) {
        // The old archive and its temporary folder go before the new one is built, so only one
        // database exists at a time.
        current.reset();
        current = std::make_unique<BenchArchive>(n);
    }
    return *current;
}

void BM_VoteTick(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    auto owners = a.owners();
    auto points = a.points();
    // Every tick votes for the same owner, the one halfway down the window's order.
    owners->setAbsolutePosition(a.units / 2);
    int i = 0;
    for (auto _ : state) {
        AppError error;
        // i++ % 3 cycles the vote through three values on successive ticks. A call that returns
        // true but leaves an error set still counts as failed.
        if (!ConteggioVoti::registraVoto(*owners, ConteggioVoti::Voto(i++ % 3), &error)
            || !ConteggioVoti::VerificaVoti(*a.db, points.get(), {1, 1, QString()}, RisultatoPunto::Occasione::Voto, &error)
            || error)
            state.SkipWithError(qPrintable(error.description));
    }
}

void BM_UnanimousVote(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    auto points = a.points();
    for (auto _ : state) {
        AppError error;
        // Each iteration repeats the unanimous vote on the points recordset's current point.
        if (!VotazioneCollettiva::votoUnanime(*a.db, *points, {{1, 1, QString()}, false},
                                              VotazioneCollettiva::RispostaUnanimita::Approva, &error))
            state.SkipWithError(qPrintable(error.description));
    }
}

void BM_ResetOwners(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    auto owners = a.owners();
    for (auto _ : state) {
        AppError error;
        // After the reset is written through the connection, risincronizza brings the held owners
        // recordset back in line, keyed by ID.
        if (!VotazioneCollettiva::azzeraVotazione(*a.db, nullptr, {{1, 1, QString()}, false}, &error)
            || !VotazioneCollettiva::risincronizza(*owners, QStringLiteral("ID"), &error))
            state.SkipWithError(qPrintable(error.description));
    }
}

void BM_MinutesYesNo(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    // Needed because BM_UnanimousVote and BM_ResetOwners, registered before this one, leave every
    // owner with the same vote or none.
    a.votesInThirds();
    auto points = a.points();
    const ScritturaVerbale::Richiesta request = a.request(ScritturaVerbale::Tipo::SiNo);
    for (auto _ : state)
        if (!ScritturaVerbale::esegui(*a.db, *points, request))
            state.SkipWithError("minutes not written");
}

void BM_MinutesByCandidate(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    // Puts back the constructor's 50 candidate names, which this expression reproduces, before the
    // request's count is taken.
    a.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA ' || (ID % 50)"));
    auto points = a.points();
    // The last point, "VARIE", is the one the candidate minutes are written for.
    points->moveLast();
    const ScritturaVerbale::Richiesta request = a.request(ScritturaVerbale::Tipo::Nominativo);
    for (auto _ : state)
        if (!ScritturaVerbale::esegui(*a.db, *points, request))
            state.SkipWithError("minutes not written");
}

void BM_Restore(benchmark::State &state)
{
    BenchArchive &a = archive(state);
    a.votesInThirds();
    auto points = a.points();
    const ScritturaVerbale::Richiesta request = a.request(ScritturaVerbale::Tipo::SiNo);
    // The minutes are written once, outside the timed loop; each iteration restores from the same
    // text.
    const auto minutes = ScritturaVerbale::esegui(*a.db, *points, request);
    if (!minutes)
        qFatal("minutes not written");
    // One editing state is shared by every restore in the loop.
    ModificaVerbale editing;
    for (auto _ : state)
        if (!RipristinoVotazione::esegui(*a.db, 1, request.dati.testoCondominio, QStringLiteral("20/05/2025"), 1,
                                         minutes->verbale, editing))
            state.SkipWithError("the vote was not restored");
}

// Every operation at 1,000 units, then at 10,000.
const bool registered = registraPerMisura({1000, 10000}, {
    {"BM_VoteTick", BM_VoteTick},
    {"BM_UnanimousVote", BM_UnanimousVote},
    {"BM_ResetOwners", BM_ResetOwners},
    {"BM_MinutesYesNo", BM_MinutesYesNo},
    {"BM_MinutesByCandidate", BM_MinutesByCandidate},
    {"BM_Restore", BM_Restore},
});

} // namespace

CORVELTA_BENCHMARK_MAIN()
