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

#include <QTemporaryDir>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-1");
constexpr int UnitCount = 10000;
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
        for (int i = 1; i <= UnitCount; ++i) {
            db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                    "Millesimi, PRESENZA, DELEGA, Delegato) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {i, (i - 1) % 10 + 1, QString(QChar(u'A' + i % 5)), QString::number(i % 4), QString::number(i),
                      QStringLiteral("CONDOMINO NUMERO %1").arg(i), 1.0, false, i % 7 == 0,
                      i % 7 == 0 ? QStringLiteral("DELEGATO %1").arg(i % 3) : QString()});
        }
        db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2, pal3Nome, pal3) "
                                "VALUES (?, 'A', 200, 'B', 200, 'C', 200)"),
                 {Condominio});
        db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (?, ?)"), {Assemblea, Condominio});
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
    Connection &db;
    explicit Riconto(Connection &c) : db(c) {}
    void riconta() override { ConteggioAstanze::ContaAstanze(db, Condominio, Assemblea, QString()); }
};

void BM_RollCallOpening(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    for (auto _ : state) {
        auto unita = RicercaAnagrafica::apriUnita(db, Condominio);
        const auto nomi = RicercaAnagrafica::nomiCondominio(db, Condominio);
        const auto tabella = TabellaPalazzine::leggi(db, Condominio);
        Riconto passi(db);
        AppelloPresenze appello(db, *unita, passi, {QStringLiteral("Adunata"), Condominio, true});
        appello.setTabellaPalazzine(*tabella);
        appello.setCaricamento(true);
        appello.dopoSpostamento(true);
        appello.setCaricamento(false);
        passi.riconta();
        benchmark::DoNotOptimize(nomi);
        if (unita->recordCount() != 1000)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        unita.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RollCallOpening)->Unit(benchmark::kMillisecond);

void BM_PresenceClick(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    auto unita = RicercaAnagrafica::apriUnita(db, Condominio);
    Riconto passi(db);
    AppelloPresenze appello(db, *unita, passi, {QStringLiteral("Adunata"), Condominio, true});
    appello.setTabellaPalazzine(*TabellaPalazzine::leggi(db, Condominio));
    unita->setAbsolutePosition(500);
    appello.AggiornaStato();
    bool presente = false;
    for (auto _ : state) {
        presente = !presente;
        if (presente)
            appello.sceltaDelegato(QStringLiteral("DELEGATO 1"));
        else
            appello.Command6_Click();
    }
}
BENCHMARK(BM_PresenceClick)->Unit(benchmark::kMillisecond);

void BM_FilterOnOff(benchmark::State &state)
{
    Connection &db = *rollCallDatabase().db;
    auto unita = RicercaAnagrafica::apriUnita(db, Condominio);
    Riconto passi(db);
    AppelloPresenze appello(db, *unita, passi, {QStringLiteral("Adunata"), Condominio, true});
    for (auto _ : state) {
        appello.Check5_Click(true);
        benchmark::DoNotOptimize(RicercaAnagrafica::nomiPresenti(db, Condominio));
        appello.Check5_Click(false);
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
