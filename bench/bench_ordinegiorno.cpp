// The agenda window's timing on a table of 20,000 agenda points, the assembly shown holding
// 100 of them. Budget: opening the window until its first point shows and closing it, the
// removal of blank points over the whole table included, within 100 ms.

#include "agenda/FrmOrdineGiorno.h"

#include "startup/MessaggioSfondo.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>
#include "BenchFolder.h"
#include "BenchWindowMain.h"

#include <QDate>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int PointCount = 20000;
constexpr int Assemblies = 200; // 100 points each
constexpr int Shown = 7;        // the assembly of the window

struct Ambiente
{
    QTemporaryDir dir;

    Ambiente()
    {
        auto db = newBenchDatabase(dir, QStringLiteral("Bench-Chiave-2"));
        Transaction t(*db);
        for (int i = 1; i <= PointCount; ++i) {
            const int assemblea = i % Assemblies;
            db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, approvano, "
                                    "Verbale, DataInserimento) VALUES (?,?,?,?,?,?,?)"),
                     {i, assemblea % 20 + 1, assemblea,
                      QStringLiteral("APPROVAZIONE DEL PUNTO NUMERO %1\r\nCON LE SPESE RELATIVE").arg(i), 1.0 * (i % 500),
                      QStringLiteral("VERBALE DEL PUNTO %1").arg(i), QDate(2024, 1, 1).addDays(i % 365)});
        }
        t.commit();
        Database::setShared(std::move(db));
        VariabiliComuni::LivelloUtente = 6;
        VariabiliComuni::DataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        MessaggioSfondo::impostaRisponditore([](const MessaggioSfondo &) { return 1; });
    }
};

Ambiente &ambiente()
{
    static Ambiente instance;
    return instance;
}

void BM_AperturaEChiusura(benchmark::State &state)
{
    ambiente();
    Connection &db = *Database::shared();
    int prossimo = PointCount + 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A blank point of another assembly for the closing to remove.
        db.exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?, 1, 1, '  ')"),
                {prossimo++});
        state.ResumeTiming();
        auto w = std::make_unique<FrmOrdineGiorno>(
            FrmOrdineGiorno::Apertura{Shown % 20 + 1, Shown, 0, false, QStringLiteral("8   | CONDOMINIO")});
        w->show();
        if (w->lblStatus()->text() != QLatin1String("Record: 1\\100")) {
            state.SkipWithError(qPrintable(w->lblStatus()->text()));
            break;
        }
        w->close();
        w.reset();
        state.PauseTiming();
        const int vuoti = db.scalar(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE trim(ordinegiorno) = ''")).toInt();
        state.ResumeTiming();
        if (vuoti != 0) {
            state.SkipWithError("blank point left");
            break;
        }
    }
}
BENCHMARK(BM_AperturaEChiusura)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
