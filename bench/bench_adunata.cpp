// The roll-call window's timings on 1,000 units of one condominium among 10,000, through
// its widgets. Budgets: opening (load, lists, first display, panel, first recount) within
// 300 ms; a presence click (store, re-read, holder count, recount, stored totals) within
// 16 ms; the filter on or off within 50 ms; the attendance list of 1,000 present within
// 200 ms.

#include "support/RecordingLauncher.h"

#include "rollcall/Adunata.h"

#include "platform/database/Connection.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>
#include "BenchAppello.h"
#include "BenchFolder.h"
#include "BenchUnita.h"
#include "BenchWindowMain.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-1");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// 10,000 units in 10 condominiums (1,000 each, buildings A to E), a Deleghe row and an
// assembly for condominium 1, as the shared connection; made once per run.
struct AdunataDatabase
{
    QTemporaryDir dir;
    RecordingLauncher launcher;

    AdunataDatabase()
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            inserisciAppelloBench(*db, Condominio, Assemblea);
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'BENCH')"), {Condominio});
            t.commit();
        }
        Database::setShared(std::move(db));
        DesktopLauncher::install(&launcher);
    }
};

AdunataDatabase &database()
{
    static AdunataDatabase instance;
    return instance;
}

void BM_AdunataOpening(benchmark::State &state)
{
    database();
    misuraApertura<Adunata>(state, Condominio, Assemblea);
}
BENCHMARK(BM_AdunataOpening)->Unit(benchmark::kMillisecond);

void BM_AdunataPresenceClick(benchmark::State &state)
{
    database();
    misuraClicPresenza<Adunata>(state, Condominio, Assemblea);
}
BENCHMARK(BM_AdunataPresenceClick)->Unit(benchmark::kMillisecond);

void BM_AdunataFilterOnOff(benchmark::State &state)
{
    database();
    auto w = apertaBench<Adunata>(Condominio, Assemblea);
    auto *filtro = w->findChild<QCheckBox *>(QStringLiteral("Check5"));
    for (auto _ : state) {
        filtro->click();
        filtro->click();
    }
}
BENCHMARK(BM_AdunataFilterOnOff)->Unit(benchmark::kMillisecond);

void BM_AdunataAttendanceList(benchmark::State &state)
{
    misuraElencoPresenti<Adunata>(state, database().launcher, Condominio, Assemblea);
}
BENCHMARK(BM_AdunataAttendanceList)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
