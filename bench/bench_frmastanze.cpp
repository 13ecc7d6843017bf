// The voting window's timings on 1,000 units of one condominium among 10,000 and 20 agenda
// points, through its widgets. Budgets: opening (load, lists, agenda, first display,
// count) within 300 ms; a presence click (store, holder count, count, quorum, stored
// totals, status line) within 16 ms; a move within 16 ms; "Seleziona" on a building of
// 500 units within 100 ms; the attendance list of 1,000 present units within 200 ms.

#include "support/RecordingLauncher.h"

#include "voting/FrmAstanze.h"

#include "recordform/DomandaSistema.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>
#include "BenchAppello.h"
#include "BenchFolder.h"
#include "BenchUnita.h"
#include "BenchWindowMain.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-1");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// 10,000 units in 10 condominiums (1,000 each, buildings A and B of 500), a Deleghe row,
// an assembly with 20 points for condominium 1, as the shared connection; made once.
struct AstanzeDatabase
{
    QTemporaryDir dir;
    RecordingLauncher launcher;

    AstanzeDatabase()
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            for (int i = 1; i <= UnitaBench; ++i)
                inserisciUnitaBench(*db, i, QChar(u'A' + (i - 1) / 10 % 2), false,
                                    i % 7 == 0 ? QStringLiteral("DELEGATO %1").arg(i % 3) : QString());
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'BENCH')"), {Condominio});
            db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2) "
                                    "VALUES (?, 'A', 500, 'B', 500)"),
                     {Condominio});
            db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (?, ?)"), {Assemblea, Condominio});
            for (int p = 1; p <= 20; ++p)
                db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) "
                                        "VALUES (?, ?, ?, ?)"),
                         {p, Condominio, Assemblea, QStringLiteral("Punto %1").arg(p)});
            t.commit();
        }
        Database::setShared(std::move(db));
        DesktopLauncher::install(&launcher);
        // The count box of "Seleziona" answered at once.
        DomandaSistema::impostaRisponditore([](const QString &, const QString &) { return QMessageBox::Ok; });
    }
};

AstanzeDatabase &database()
{
    static AstanzeDatabase instance;
    return instance;
}

std::unique_ptr<FrmAstanze> aperta()
{
    return apertaBench<FrmAstanze>(Condominio, Assemblea);
}

void BM_AstanzeOpening(benchmark::State &state)
{
    database();
    misuraApertura<FrmAstanze>(state, Condominio, Assemblea,
                               [](const FrmAstanze &w) { return w.RsOrdineGiorno()->recordCount() == 20; });
}
BENCHMARK(BM_AstanzeOpening)->Unit(benchmark::kMillisecond);

void BM_AstanzePresenceClick(benchmark::State &state)
{
    database();
    misuraClicPresenza<FrmAstanze>(state, Condominio, Assemblea);
}
BENCHMARK(BM_AstanzePresenceClick)->Unit(benchmark::kMillisecond);

void BM_AstanzeMove(benchmark::State &state)
{
    database();
    auto w = aperta();
    for (auto _ : state)
        w->cmdNext_Click();
}
BENCHMARK(BM_AstanzeMove)->Unit(benchmark::kMillisecond);

void BM_AstanzeSeleziona(benchmark::State &state)
{
    database();
    auto w = aperta();
    w->findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("A"));
    for (auto _ : state) {
        w->Command2_Click();
        if (w->DatPrimaryRs()->recordCount() != 500)
            state.SkipWithError("not filtered");
    }
}
BENCHMARK(BM_AstanzeSeleziona)->Unit(benchmark::kMillisecond);

void BM_AstanzeAttendanceList(benchmark::State &state)
{
    misuraElencoPresenti<FrmAstanze>(state, database().launcher, Condominio, Assemblea);
}
BENCHMARK(BM_AstanzeAttendanceList)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
