// The voting window's vote on 1,000 units of one condominium among 10,000, every unit
// present or represented and the first agenda point current, through its widgets. Budgets:
// a vote tick (the owner's vote, the assembly's totals and the point's sums in one write,
// the boxes and the result shown) within 16 ms; the unanimous vote and "Resetta Votazione"
// within 100 ms each; the yes/no minutes of 1,000 present owners written through the panel
// within 300 ms; the restore of the vote from those minutes within 300 ms.

#include "voting/FrmAstanze.h"

#include "recordform/DomandaSistema.h"
#include "startup/MessaggioSfondo.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/SharedConnection.h"
#include "platform/desktop/DesktopLauncher.h"

#include <benchmark/benchmark.h>
#include "BenchAppello.h"
#include "BenchFolder.h"
#include "BenchUnita.h"
#include "BenchWindowMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-4");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// 10,000 units in 10 condominiums (1,000 each, buildings A and B of 500), four in five
// present and the fifth represented, the votes in thirds; an assembly of condominium 1 with
// three points; the shared connection, a recording launcher and the boxes answered by title.
struct VotoDatabase
{
    QTemporaryDir dir;
    RecordingLauncher launcher;
    QHash<QString, QMessageBox::StandardButton> risposte; // DomandaSistema, by title
    QStringList inattese;                                 // boxes no benchmark expects

    VotoDatabase()
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            for (int i = 1; i <= UnitaBench; ++i) {
                const bool delega = i % 5 == 0;
                inserisciUnitaBench(*db, i, QChar(u'A' + (i - 1) / 10 % 2), !delega,
                                    delega ? QStringLiteral("DELEGATO %1").arg(i % 40) : QString());
            }
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'BENCH')"), {Condominio});
            db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2) "
                                    "VALUES (?, 'A', 500, 'B', 500)"),
                     {Condominio});
            db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (?, ?)"), {Assemblea, Condominio});
            for (int p = 1; p <= 3; ++p)
                db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) "
                                        "VALUES (?, ?, ?, ?)"),
                         {p, Condominio, Assemblea, QStringLiteral("APPROVAZIONE DEL PUNTO %1").arg(p)});
            t.commit();
        }
        Database::setShared(std::move(db));
        votiMisti();
        DesktopLauncher::install(&launcher);
        DomandaSistema::setRisponditore([this](const QString &titolo, const QString &testo) {
            const auto r = risposte.constFind(titolo);
            if (r != risposte.cend())
                return *r;
            inattese << titolo + QStringLiteral(": ") + testo;
            return QMessageBox::Ok;
        });
        MessaggioSfondo::setResponder([this](const MessaggioSfondo &box) {
            if (box.windowTitle() == QStringLiteral("Votazione all'unanimità"))
                return 1; // "si Approva"
            inattese << box.windowTitle() + QStringLiteral(": ") + box.text();
            return box.buttonCount();
        });
    }

    // The votes in thirds again, as the file holds them.
    void votiMisti()
    {
        Database::shared()->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = (ID % 3 = 0), NonApprova = (ID % 3 = 1), "
                                                "Astenuto = (ID % 3 = 2), Unanimita = 0 WHERE IdCondominio = ?"),
                                 {Condominio});
    }

    // Stops the benchmark on a box it did not expect or an error the window logged.
    void verifica(benchmark::State &state)
    {
        if (!inattese.isEmpty())
            state.SkipWithError(qPrintable(QStringLiteral("unexpected box: ") + inattese.first()));
        else if (!QDir(dir.filePath(QStringLiteral("Errori"))).isEmpty())
            state.SkipWithError("the window logged an error");
        inattese.clear();
    }
};

VotoDatabase &database()
{
    static VotoDatabase instance;
    return instance;
}

// The slowest single operation of a run beside the library's mean: a budget holds for each
// operation, not only on average.
class Picco
{
public:
    void inizio() { m_timer.start(); }
    void fine() { m_massimo = std::max(m_massimo, m_timer.nsecsElapsed()); }
    void riporta(benchmark::State &state) const { state.counters["max_ms"] = double(m_massimo) / 1e6; }

private:
    QElapsedTimer m_timer;
    qint64 m_massimo = 0;
};

std::unique_ptr<FrmAstanze> aperta()
{
    return apertaBench<FrmAstanze>(Condominio, Assemblea);
}

template <typename T>
T *figlio(const FrmAstanze &w, const char *nome)
{
    T *c = w.findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        qFatal("no %s in the voting window", nome);
    return c;
}

qint64 conta(const QString &sql)
{
    return Database::shared()->scalar(sql, {Condominio}).toLongLong();
}

void BM_AstanzeVoteTick(benchmark::State &state)
{
    VotoDatabase &d = database();
    auto w = aperta();
    w->DatPrimaryRs()->setAbsolutePosition(500);
    QCheckBox *approva = figlio<QCheckBox>(*w, "check1");
    QCheckBox *nonApprova = figlio<QCheckBox>(*w, "check2");
    if (!approva->isEnabled() || !w->RsOrdineGiorno()->hasCurrent())
        state.SkipWithError("no vote on the current owner");
    // Each click ticks the box the owner's row does not hold.
    bool primo = approva->isChecked();
    Picco picco;
    for (auto _ : state) {
        primo = !primo;
        QCheckBox *box = primo ? approva : nonApprova;
        picco.inizio();
        box->click();
        picco.fine();
        if (!box->isChecked() || (primo ? nonApprova : approva)->isChecked())
            state.SkipWithError("the tick was not taken");
    }
    const int id = w->DatPrimaryRs()->value(QStringLiteral("ID")).toInt();
    const QVariantList riga =
        Database::shared()->query(QStringLiteral("SELECT Approva, NonApprova FROM ANAGRAFICA WHERE ID = ?"), {id}).rows.value(0);
    if (riga.value(0).toBool() != primo || riga.value(1).toBool() == primo
        || conta(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE idcondominio = ? AND Id = 1"))
               != qint64(w->risultatoVoto()->approvano.millesimi))
        state.SkipWithError("the vote is not in the file");
    picco.riporta(state);
    d.verifica(state);
}
BENCHMARK(BM_AstanzeVoteTick)->Unit(benchmark::kMillisecond);

void BM_AstanzeUnanimousVote(benchmark::State &state)
{
    VotoDatabase &d = database();
    auto w = aperta();
    QAction *unanimita = figlio<QAction>(*w, "mnuVotazioneUnanimita");
    Picco picco;
    for (auto _ : state) {
        picco.inizio();
        unanimita->trigger();
        picco.fine();
        state.PauseTiming();
        if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva <> 0")) != 1000)
            state.SkipWithError("not every owner approves");
        d.votiMisti();
        state.ResumeTiming();
    }
    picco.riporta(state);
    d.verifica(state);
}
BENCHMARK(BM_AstanzeUnanimousVote)->Unit(benchmark::kMillisecond);

void BM_AstanzeResetVote(benchmark::State &state)
{
    VotoDatabase &d = database();
    d.risposte = {{QStringLiteral("Azzera ogni Flag di Votazione"), QMessageBox::Yes}, {QStringLiteral("OK!"), QMessageBox::Ok}};
    auto w = aperta();
    QPushButton *azzera = figlio<QPushButton>(*w, "AzzeraVotazione");
    Picco picco;
    for (auto _ : state) {
        picco.inizio();
        azzera->click();
        picco.fine();
        state.PauseTiming();
        if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva + NonApprova + Astenuto <> 0")))
            state.SkipWithError("the votes were not reset");
        d.votiMisti();
        state.ResumeTiming();
    }
    picco.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}
BENCHMARK(BM_AstanzeResetVote)->Unit(benchmark::kMillisecond);

// "Salva && Stampa verbale" opens the panel, "Salva e Stampa Votazione" writes the minutes;
// the reset offered afterwards is declined.
void scriviVerbale(const FrmAstanze &w)
{
    figlio<QPushButton>(w, "Command1")->click();
    figlio<QPushButton>(w, "Command5")->click();
}

void BM_AstanzeMinutesYesNo(benchmark::State &state)
{
    VotoDatabase &d = database();
    d.risposte = {{QStringLiteral("Azzeramento votazione precedente"), QMessageBox::No}};
    d.votiMisti();
    auto w = aperta();
    const qsizetype prima = d.launcher.requests.size();
    Picco picco;
    for (auto _ : state) {
        picco.inizio();
        scriviVerbale(*w);
        picco.fine();
    }
    if (d.launcher.requests.size() - prima != qsizetype(state.iterations()) || w->RsOrdineGiorno()->value(QStringLiteral("Verbale")).isNull()
        || conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva + NonApprova + Astenuto <> 0")) != 1000)
        state.SkipWithError("minutes not written");
    picco.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}
BENCHMARK(BM_AstanzeMinutesYesNo)->Unit(benchmark::kMillisecond);

void BM_AstanzeRestore(benchmark::State &state)
{
    VotoDatabase &d = database();
    d.risposte = {{QStringLiteral("Azzeramento votazione precedente"), QMessageBox::No},
                  {QStringLiteral("Ripristino votazioni"), QMessageBox::Yes}};
    d.votiMisti();
    auto w = aperta();
    scriviVerbale(*w);
    QAction *ripristina = figlio<QAction>(*w, "mnuRipristina");
    if (!ripristina->isEnabled())
        state.SkipWithError("no minutes to restore from");
    Picco picco;
    for (auto _ : state) {
        // The roll call and the votes lost, as the restore is there for.
        state.PauseTiming();
        Database::shared()->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = NULL, "
                                                "Approva = 0, NonApprova = 0, Astenuto = 0 WHERE IdCondominio = ?"),
                                 {Condominio});
        state.ResumeTiming();
        picco.inizio();
        ripristina->trigger();
        picco.fine();
    }
    if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0) = (ID % 5 <> 0) "
                             "AND (DELEGA <> 0) = (ID % 5 = 0) AND (Approva <> 0) = (ID % 3 = 0) "
                             "AND (NonApprova <> 0) = (ID % 3 = 1) AND (Astenuto <> 0) = (ID % 3 = 2)"))
        != 1000)
        state.SkipWithError("the vote was not restored");
    picco.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}
BENCHMARK(BM_AstanzeRestore)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
