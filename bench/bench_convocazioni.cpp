// Convocation timings. Budgets: the letters and the mailing list of a condominium of
// 1,000 units (half convoked by e-mail) within 500 ms; composing a text of 50 agenda
// points within 5 ms.

#include "support/RecordingLauncher.h"

#include "assemblies/StampaConvocazioni.h"
#include "assemblies/TestoConvocazione.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <benchmark/benchmark.h>
#include "BenchFolder.h"
#include "BenchMain.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace {

// Shared with the other benchmark programs that make a database of the same kind; here it only
// opens the encrypted file made in the temporary folder.
const QString Password = QStringLiteral("Bench-Chiave-2");
// The letter count each run of the print must report; a result with any other count counts as a
// failed run.
constexpr int UnitCount = 1000;
constexpr int PointCount = 50;

// One condominium of 1,000 units (every second one convoked by e-mail) and an assembly
// of 50 points, in a temporary program folder, made once per run.
struct BenchArchive
{
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    QString text;

    BenchArchive()
    {
        // Points the program folder at the temporary directory before the file is made; the whole
        // run stops if the database cannot be created.
        db = newBenchDatabase(dir, Password);
        // One transaction for every insert, committed only after the agenda points, so the setup
        // writes the file once instead of once per row.
        Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio, Indirizzo, Comune, CodiceFiscale) VALUES (1, ?, ?, ?, ?)"),
                 {QStringLiteral("CONDOMINIO DI PROVA"), QStringLiteral("VIA ROMA 1"), QStringLiteral("MILANO"), QStringLiteral("80000000000")});
        db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea, Luogo, orario) VALUES (1, 1, ?, ?, ?)"),
                 {QDate(2025, 5, 20), QStringLiteral("SALA RIUNIONI"), QStringLiteral("18")});
        // Building from i % 6 (unit 7 is in B), the condominium's own address for every third
        // unit, and ConvocaEmail for even i, so 500 of the 1,000 are convoked by e-mail.
        for (int i = 1; i <= UnitCount; ++i)
            db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Recapito, Email, "
                                    "ConvocaEmail) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                     {i, QString(QChar(u'A' + i % 6)), QString::number(i % 4), QString::number(i % 40),
                      QStringLiteral("CONDOMINO NUMERO %1").arg(i), i % 3 == 0 ? QStringLiteral("VIA ROMA 1") : QStringLiteral("VIA VERDI %1").arg(i),
                      QStringLiteral("condomino%1@example.org").arg(i), i % 2 == 0});
        for (int p = 1; p <= PointCount; ++p)
            db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?, 1, 1, ?)"),
                     {p, QStringLiteral("PUNTO %1: APPROVAZIONE DEI LAVORI DI MANUTENZIONE STRAORDINARIA DEL TETTO, DELLE GRONDAIE "
                                        "E DEI CANALI DI SCOLO, CON RIPARTIZIONE DELLA SPESA").arg(p)});
        t.commit();
        // Composed once here, with the same arguments the composing benchmark times, so the
        // letters benchmark reuses the text without paying for it.
        text = *TestoConvocazione::componi(*db, 1, 1, assembly(), 80);
    }

    // The date, hour and place of the Assemblea row inserted above, in the form the composer
    // receives them.
    static TestoConvocazione::DatiAssemblea assembly()
    {
        return {QStringLiteral("20/05/2025"), QStringLiteral("18"), QStringLiteral("SALA RIUNIONI")};
    }
};

BenchArchive &benchArchive()
{
    // Built on the first call, before any timing loop starts, so the setup is never timed and is
    // shared by both benchmarks.
    static BenchArchive instance;
    return instance;
}

void BM_ComposeFiftyPoints(benchmark::State &state)
{
    BenchArchive &archive = benchArchive();
    for (auto _ : state) {
        AppError error;
        const std::optional<QString> text = TestoConvocazione::componi(*archive.db, 1, 1, BenchArchive::assembly(), 80, &error);
        if (!text) {
            state.SkipWithError(qPrintable(error.description));
            break;
        }
        // Using the length keeps the composed text from being optimised away.
        benchmark::DoNotOptimize(text->size());
    }
}
BENCHMARK(BM_ComposeFiftyPoints)->Unit(benchmark::kMillisecond);

void BM_LettersAndMailingList(benchmark::State &state)
{
    BenchArchive &archive = benchArchive();
    AppError error;
    // Opened once outside the loop, so each timed run starts from the same assemblies recordset.
    auto assemblies = Recordset::open(*archive.db, QStringLiteral("SELECT * FROM Assemblea WHERE IdCondominio = ?"), {1},
                                      QStringLiteral("Assemblea"), &error);
    StampaConvocazioni::Richiesta request;
    request.idCondominio = 1;
    request.dataSpedizione = QStringLiteral("05/05/2025");
    request.protocollo = QStringLiteral("7/2025");
    request.dataAssemblea = QStringLiteral("20/05/2025");
    request.testo = archive.text;
    // Passed to the print as its launcher; what it records is not checked here.
    RecordingLauncher launcher;
    for (auto _ : state) {
        const std::optional<StampaConvocazioni::Esito> result =
            StampaConvocazioni::esegui(*archive.db, *assemblies, request, launcher, &error);
        // A run counts only if every unit got a letter and the count was stored.
        if (!result || result->lettere != UnitCount || !result->conteggioSalvato) {
            state.SkipWithError(result ? "wrong letter count" : qPrintable(error.description));
            break;
        }
    }
}
BENCHMARK(BM_LettersAndMailingList)->Unit(benchmark::kMillisecond);

} // namespace

// No application object is made: these timings need no window.
CORVELTA_BENCHMARK_MAIN()
