// Database layer timings. Budgets: opening and walking a recordset of 10,000 units on
// an open connection within 50 ms; a new key and a bound one-row update within 1 ms each.

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "startup/ProcedureComuni.h"

#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace {

// The key of the encrypted file made for this run alone.
const QString Password = QStringLiteral("Bench-Chiave-1");
constexpr int UnitCount = 10000;

// One encrypted database with 10,000 units in 20 condominiums, made once per run.
struct BenchDatabase
{
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;

    BenchDatabase()
    {
        AppError error;
        // Created directly, not through newBenchDatabase, so no program folder is set and no
        // shared connection is installed.
        db = Connection::create(dir.filePath(QStringLiteral("Bench.db")), Password, &error);
        if (!db)
            qFatal("%s", qPrintable(error.description));
        Transaction t(*db);
        for (int i = 1; i <= UnitCount; ++i) {
            // i % 20 + 1 spreads the units over condominiums 1 to 20, 500 each; Millesimi is 2 ×
            // (i % 7 + 1), so 2 to 14 (unit 7 gets 2.0); even units are present, every fifth one
            // has a delegation.
            db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                                    "Telefono, Email, ConvocaEmail, DataInserimento, PRESENZA, DELEGA, DATAPRESENZA) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {i, i % 20 + 1, QString(QChar(u'A' + i % 6)), QString::number(i % 4), QString::number(i % 40),
                      QStringLiteral("CONDOMINO NUMERO %1").arg(i), 1000.0 / 500 * (i % 7 + 1), QStringLiteral("06 5550%1").arg(i),
                      QStringLiteral("condomino%1@example.org").arg(i), i % 3 == 0, QDate(2024, 1, 1).addDays(i % 365), i % 2 == 0,
                      i % 5 == 0, QStringLiteral("01/06/2025")});
        }
        t.commit();
    }
};

BenchDatabase &benchDatabase()
{
    static BenchDatabase instance;
    return instance;
}

void BM_OpenAndWalkUnits(benchmark::State &state)
{
    Connection &db = *benchDatabase().db;
    for (auto _ : state) {
        AppError error;
        auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY Palazzina, Scala, Interno, Nominativo"), {},
                                  QStringLiteral("ANAGRAFICA"), &error);
        if (!rs) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
        // Looked up once, so the walk reads each row by index.
        const int millesimi = rs->fieldIndex(QStringLiteral("Millesimi"));
        double sum = 0;
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext())
            sum += rs->value(millesimi).toDouble();
        benchmark::DoNotOptimize(sum);
        // Checked after the walk, so a short recordset still records its timing before the error.
        if (rs->recordCount() != UnitCount)
            state.SkipWithError("wrong row count");
        // Freeing the snapshot belongs to closing the window, not to opening it.
        state.PauseTiming();
        rs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndWalkUnits)->Unit(benchmark::kMillisecond);

void BM_BoundOneRowUpdate(benchmark::State &state)
{
    Connection &db = *benchDatabase().db;
    int i = 0;
    for (auto _ : state) {
        ++i;
        AppError error;
        if (!db.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = ?, Delegato = ?, Orario = ? WHERE ID = ?"),
                     {i % 2 == 0, QStringLiteral("DELEGATO %1").arg(i), QStringLiteral("10:00:00"), i % UnitCount + 1}, &error)) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
    }
}
BENCHMARK(BM_BoundOneRowUpdate)->Unit(benchmark::kMicrosecond);

void BM_RecordsetUpdateByKey(benchmark::State &state)
{
    Connection &db = *benchDatabase().db;
    AppError error;
    // Condominium 3 holds the 500 units with i % 20 == 2; the recordset is opened once and each
    // iteration stores a new name on its current row.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ?"), {3}, QStringLiteral("ANAGRAFICA"), &error);
    int i = 0;
    for (auto _ : state) {
        rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("NOME %1").arg(++i));
        if (!rs->update(&error)) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
    }
}
BENCHMARK(BM_RecordsetUpdateByKey)->Unit(benchmark::kMicrosecond);

void BM_NuovoId(benchmark::State &state)
{
    Connection &db = *benchDatabase().db;
    for (auto _ : state) {
        const int id = ProcedureComuni::NuovoId(&db, QStringLiteral("ANAGRAFICA"));
        // IDs run 1 to 10,000 and no benchmark inserts rows, so every call must give 10,001.
        if (id != UnitCount + 1) {
            state.SkipWithError("wrong new key");
            break;
        }
    }
}
// Microseconds, since a single key lookup is far below a millisecond.
BENCHMARK(BM_NuovoId)->Unit(benchmark::kMicrosecond);

} // namespace

CORVELTA_BENCHMARK_MAIN()
