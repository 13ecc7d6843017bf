// Owner import timings. Budget: importing a 2,000-row .xlsx workbook into an empty
// condominium (reading the sheet, the duplicate check of every row and the inserts)
// within 1 s, also when the database already holds the units of other condominiums.

#include "condominiums/ImportazioneUnita.h"
#include "platform/database/Connection.h"
#include "platform/workbook/Workbook.h"

#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-2");
// Each run must add exactly this many units; the millesimi column shares 1,000 among them, so
// every row carries 1000 / 2000 = 0.5.
constexpr int RowCount = 2000;
// These units go to condominiums 1 to 20 (i % 20 + 1), never to Target 99, so the import's
// duplicate check reads a full table but finds no clash.
constexpr int OtherUnits = 10000;
constexpr int Target = 99;

// Writes the sheet with libxlsxwriter: headings at row 0, one unit per row at rows 1 to RowCount;
// false if the workbook cannot be made or its closing, which writes the file, fails.
bool writeWorkbook(const QString &path)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Foglio1");
    const char *headings[] = {"Palazzina", "Scala", "Interno", "Nominativo", "Millesimi", "Telefono", "Email"};
    // The seven headings match the seven columns each data row fills below.
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headings[c], nullptr);
    for (int i = 1; i <= RowCount; ++i) {
        const lxw_row_t r = lxw_row_t(i);
        // The building letter cycles through A to E by i % 5: row 7 gets 'A' + 2, that is "C".
        worksheet_write_string(sheet, r, 0, QByteArray(1, char('A' + i % 5)).constData(), nullptr);
        worksheet_write_number(sheet, r, 1, i % 4 + 1, nullptr);
        // Interno is the row number, so no two rows of the sheet share it.
        worksheet_write_number(sheet, r, 2, i, nullptr);
        worksheet_write_string(sheet, r, 3, QStringLiteral("Condòmino numero %1").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 4, 1000.0 / RowCount, nullptr);
        // The phone number is padded to four digits: row 7 gives "06 5550007".
        worksheet_write_string(sheet, r, 5, QStringLiteral("06 555%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, r, 6, QStringLiteral("condomino%1@example.it").arg(i).toUtf8().constData(), nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// One workbook and two databases: one empty, one with other condominiums' units.
struct BenchImport
{
    QTemporaryDir dir;
    QString workbook;
    std::unique_ptr<Connection> empty;
    std::unique_ptr<Connection> populated;

    BenchImport()
    {
        workbook = dir.filePath(QStringLiteral("condomini.xlsx"));
        if (!writeWorkbook(workbook))
            qFatal("workbook not written");
        AppError error;
        // Both creations share one AppError, so the message shown is that of the later failure.
        empty = Connection::create(dir.filePath(QStringLiteral("Vuoto.db")), Password, &error);
        populated = Connection::create(dir.filePath(QStringLiteral("Pieno.db")), Password, &error);
        if (!empty || !populated)
            qFatal("%s", qPrintable(error.description));
        // The units are imported into a condominium of the file.
        for (Connection *db : {empty.get(), populated.get()})
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'DESTINAZIONE')"), {Target});
        // One transaction for the 10,000 inserts, so they commit once.
        Transaction t(*populated);
        for (int i = 1; i <= OtherUnits; ++i)
            populated->exec(QStringLiteral("INSERT INTO ANAGRAFICA (IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                           "Millesimi) VALUES (?, ?, ?, ?, ?, ?)"),
                            {i % 20 + 1, QString(QChar(u'A' + i % 5)), QString::number(i % 4 + 1), QString::number(i),
                             QStringLiteral("CONDOMINO %1").arg(i), 0.5});
        t.commit();
    }
};

BenchImport &bench()
{
    // Built on first call and shared by all three benchmarks, so the workbook and both databases
    // are made once per run.
    static BenchImport instance;
    return instance;
}

void importInto(benchmark::State &state, Connection &db)
{
    for (auto _ : state) {
        // Target is empty here each time, because the previous iteration deleted its units outside
        // the timed part.
        const ImportazioneUnita::Esito esito = ImportazioneUnita::importaFile(db, Target, bench().workbook);
        // Stops at the first failure or at any count other than RowCount.
        if (esito.errore || esito.aggiunte != RowCount) {
            state.SkipWithError(esito.errore ? qPrintable(esito.errore.description) : "wrong number of units");
            break;
        }
        // Emptying the condominium again is the next run's set-up.
        state.PauseTiming();
        db.exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = ?"), {Target});
        state.ResumeTiming();
    }
    // Reported per benchmark, so the time per row can be worked out.
    state.counters["rows"] = RowCount;
}

void BM_ImportIntoEmptyDatabase(benchmark::State &state)
{
    importInto(state, *bench().empty);
}
BENCHMARK(BM_ImportIntoEmptyDatabase)->Unit(benchmark::kMillisecond);

void BM_ImportBesideOtherUnits(benchmark::State &state)
{
    importInto(state, *bench().populated);
}
BENCHMARK(BM_ImportBesideOtherUnits)->Unit(benchmark::kMillisecond);

// The reading alone, for comparison.
void BM_ReadWorkbook(benchmark::State &state)
{
    for (auto _ : state) {
        AppError error;
        auto workbook = Workbook::open(bench().workbook, &error);
        // Opens the sheet only when the workbook opened; either failure leaves its message in
        // error.
        auto sheet = workbook ? workbook->sheet(QStringLiteral("Foglio1"), &error) : nullptr;
        if (!sheet) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
        // Keeps the cell count used, so the reading is not dropped.
        benchmark::DoNotOptimize(sheet->cellCount());
    }
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_BENCHMARK_MAIN()
