// The owners window's timings on a table of 10,000 units, the condominium shown holding
// 1,000 of them. Budgets: opening the window until its first unit shows within 50 ms; a
// search and a find-next within 5 ms each; the apostrophe clean-up of the 1,000 units
// within 300 ms.

#include "owners/FrmAnagrafica.h"

#include "recordform/CriterioRicerca.h"

#include "startup/MessaggioSfondo.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>
#include "BenchWindowMain.h"
#include "BenchFolder.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int UnitCount = 10000;
constexpr int Shown = 1; // the condominium of the window: every tenth unit

// The program folder and the shared database, made once per run.
struct Ambiente
{
    QTemporaryDir dir;

    Ambiente()
    {
        auto db = newBenchDatabase(dir, QStringLiteral("Bench-Chiave-2"));
        Transaction t(*db);
        for (int c = 1; c <= 10; ++c)
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, ?)"), {c, QStringLiteral("CONDOMINIO %1").arg(c)});
        for (int i = 1; i <= UnitCount; ++i)
            db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                                    "Telefono, Email, Recapito, ConvocaEmail, DataInserimento) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {i, i % 10 + 1, QString(QChar(u'A' + i % 6)), QString::number(i % 4), QString::number(i % 40),
                      QStringLiteral("CONDOMINO NUMERO %1").arg(i, 5, 10, QLatin1Char('0')), 1.0 * (i % 7 + 1),
                      QStringLiteral("06 5550%1").arg(i), QStringLiteral("condomino%1@example.org").arg(i),
                      QStringLiteral("VIA DEL CORSO %1").arg(i), i % 3 == 0, QDate(2024, 1, 1).addDays(i % 365)});
        t.commit();
        Database::setShared(std::move(db));
        VariabiliComuni::LivelloUtente = 6;
        VariabiliComuni::IdCondominioCorrente = Shown + 1;
        VariabiliComuni::DataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // No box waits for a user.
        MessaggioSfondo::impostaRisponditore([](const MessaggioSfondo &) { return 1; });
    }
};

Ambiente &ambiente()
{
    static Ambiente instance;
    return instance;
}

void BM_AperturaFinoAllaPrimaUnita(benchmark::State &state)
{
    ambiente();
    for (auto _ : state) {
        auto w = std::make_unique<FrmAnagrafica>();
        w->show();
        if (w->lblStatus()->text() != QLatin1String("Record: 1\\1000")) {
            state.SkipWithError(qPrintable(w->lblStatus()->text()));
            break;
        }
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AperturaFinoAllaPrimaUnita)->Unit(benchmark::kMillisecond);

// The search once its box is answered: the first unit, then the find over the loaded units
// (the last unit of the condominium's order matches).
void BM_Ricerca(benchmark::State &state)
{
    ambiente();
    FrmAnagrafica w;
    Recordset *rs = w.DatPrimaryRs();
    const CriterioRicerca criterio = CriterioRicerca::daRisposta(QStringLiteral("Nominativo"), QStringLiteral("condomino numero 09991"));
    for (auto _ : state) {
        rs->moveFirst();
        if (!rs->find(criterio.campo(), Recordset::Match::Like, criterio.modello()) || rs->recordCount() != 1000) {
            state.SkipWithError("not found");
            break;
        }
    }
}
BENCHMARK(BM_Ricerca)->Unit(benchmark::kMillisecond);

// F7 through the window, from the first unit to a match near the end of the order.
void BM_RicercaSuccessiva(benchmark::State &state)
{
    ambiente();
    FrmAnagrafica w;
    Recordset *rs = w.DatPrimaryRs();
    // A search answered once sets the criterion F7 goes on with.
    QTimer risposta;
    QObject::connect(&risposta, &QTimer::timeout, [&risposta] {
        if (auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            risposta.stop();
            box->setTextValue(QStringLiteral("condomino numero 09991"));
            box->accept();
        }
    });
    risposta.start(1);
    w.MnuRicerca_Click();
    const int posizione = rs->absolutePosition();
    for (auto _ : state) {
        state.PauseTiming();
        rs->moveFirst();
        state.ResumeTiming();
        w.MnuSuccessivo_Click();
        if (rs->absolutePosition() != posizione) {
            state.SkipWithError("find-next did not reach the match");
            break;
        }
    }
}
BENCHMARK(BM_RicercaSuccessiva)->Unit(benchmark::kMillisecond);

void BM_PulituraApici(benchmark::State &state)
{
    ambiente();
    Connection &db = *Database::shared();
    FrmAnagrafica w;
    for (auto _ : state) {
        state.PauseTiming();
        db.exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'D''' || Nominativo, Recapito = 'L''' || Recapito "
                               "WHERE IdCondominio = ?"),
                {Shown + 1});
        w.MnuRefresh_Click();
        state.ResumeTiming();
        w.MnuContrChar_Click();
        state.PauseTiming();
        const int rimasti = db.scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND "
                                                     "(Nominativo LIKE '%''%' OR Recapito LIKE '%''%')"),
                                      {Shown + 1}).toInt();
        state.ResumeTiming();
        if (rimasti != 0) {
            state.SkipWithError("apostrophes left");
            break;
        }
    }
}
BENCHMARK(BM_PulituraApici)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
