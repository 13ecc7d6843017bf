// Roll-call timings on 1,000 units of one condominium among 10,000. Budgets: opening
// (units, name list, building limits, first owner shown, first recount stored) within
// 300 ms; a presence click (store, holder count, recount, stored totals) within 16 ms;
// the present-or-represented filter on and off within 50 ms; the attendance list of
// 1,000 present owners within 200 ms.

#include "rollcall/AppelloPresenze.h"
#include "rollcall/ConteggioAstanze.h"
#include "rollcall/ElencoPresenti.h"
#include "rollcall/PassiAppello.h"
#include "rollcall/RicercaAnagrafica.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <benchmark/benchmark.h>
#include "BenchFolder.h"
#include "BenchMain.h"
#include "BenchUnita.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-1");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// 10,000 units in 10 condominiums (1,000 each, buildings A to E), a Deleghe row and an
// assembly for condominium 1; made once per run.
struct RollCallDatabase
{
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;

    RollCallDatabase()
    {
        db = newBenchDatabase(dir, Password);
        Transaction t(*db);
        inserisciAppelloBench(*db, Condominio, Assemblea);
        t.commit();
    }
};

RollCallDatabase &rollCallDatabase()
{
    static RollCallDatabase instance;
    return instance;
}

// The window's recount: the count and the stored totals.
struct Riconto : PassiAppello
{
    void riconta() override
    {
        ConteggioAstanze::ContaAstanze(*rollCallDatabase().db, Condominio, Assemblea, QString());
    }
};

// The roll call as the window holds it: the condominium's units, the recount and the
// presence operations on them.
struct Appello
{
    std::unique_ptr<Recordset> unita;
    Riconto passi;
    AppelloPresenze presenze;

    explicit Appello(Connection &db)
        : unita(RicercaAnagrafica::apriUnita(db, Condominio)),
          presenze(db, *unita, passi, {QStringLiteral("Adunata"), Condominio, true})
    {
    }
};

void BM_RollCallOpening(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    for (auto _ : state) {
        Appello appello(db);
        const auto nomi = RicercaAnagrafica::nomiCondominio(db, Condominio);
        const auto tabella = TabellaPalazzine::leggi(db, Condominio);
        appello.presenze.impostaTabellaPalazzine(*tabella);
        appello.presenze.impostaCaricamento(true);
        appello.presenze.dopoSpostamento(true);
        appello.presenze.impostaCaricamento(false);
        appello.passi.riconta();
        benchmark::DoNotOptimize(nomi);
        if (appello.unita->recordCount() != 1000)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        appello.unita.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RollCallOpening)->Unit(benchmark::kMillisecond);

void BM_PresenceClick(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    Appello appello(db);
    appello.presenze.impostaTabellaPalazzine(*TabellaPalazzine::leggi(db, Condominio));
    appello.unita->setAbsolutePosition(500);
    appello.presenze.AggiornaStato();
    bool presente = false;
    for (auto _ : state) {
        presente = !presente;
        if (presente)
            appello.presenze.sceltaDelegato(QStringLiteral("DELEGATO 1"));
        else
            appello.presenze.Command6_Click();
    }
}
BENCHMARK(BM_PresenceClick)->Unit(benchmark::kMillisecond);

void BM_FilterOnOff(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    Appello appello(db);
    for (auto _ : state) {
        appello.presenze.Check5_Click(true);
        benchmark::DoNotOptimize(RicercaAnagrafica::nomiPresenti(db, Condominio));
        appello.presenze.Check5_Click(false);
    }
}
BENCHMARK(BM_FilterOnOff)->Unit(benchmark::kMillisecond);

void BM_AttendanceList(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    db.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE IdCondominio = ?"), {Condominio});
    for (auto _ : state) {
        const QString percorso = ElencoPresenti::scrivi(db, Condominio, QString(), QStringLiteral(" CONDOMINIO"),
                                                        QStringLiteral("1"), QStringLiteral("15/03/2024"));
        if (percorso.isEmpty())
            state.SkipWithError("not written");
    }
    db.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE IdCondominio = ?"), {Condominio});
}
BENCHMARK(BM_AttendanceList)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_BENCHMARK_MAIN()
