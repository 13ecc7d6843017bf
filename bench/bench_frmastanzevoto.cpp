// The voting window's vote on one condominium of 1,000 and of 10,000 units, every unit present
// or represented and the first agenda point current, through its widgets, each beside a floor
// timed in the same run on the same file: one BEGIN IMMEDIATE, a one-row UPDATE and COMMIT,
// the least a stored change costs. Budgets: a vote tick (the owner's vote, the assembly's
// totals and the point's sums in one write, the boxes and the result shown) within 2 floors
// at 1,000 units and within 16 ms at 10,000; a move between owners commits nothing; the
// unanimous vote and "Resetta Votazione" within 100 ms at 1,000 units; the yes/no minutes of
// the present owners written through the panel, and the restore of the vote from them, within
// 300 ms at 1,000 units. Beside them, the one-row reading of the current point a command makes
// in its write (BM_AstanzePointRead). The idle window showing what another workstation committed
// (BM_AstanzeRefresh) within the window's own opening at the same size (BM_AstanzeOpening), and
// its check when nothing was committed (BM_AstanzeIdleCheck), which reads no table. Counters:
// mean_ms and max_ms per operation, floors (mean over the floor of the same size), commits per
// operation.

#include "support/RecordingLauncher.h"

#include "voting/FrmAstanze.h"

#include "recordform/DomandaSistema.h"
#include "startup/MessaggioSfondo.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>
#include "BenchAppello.h"
#include "BenchFolder.h"
#include "BenchMisure.h"
#include "BenchWindowMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-4");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// One condominium of n units (buildings A and B), four in five present and the fifth
// represented, the votes in thirds; an assembly with three points; the shared connection, a
// recording launcher and the boxes answered by title.
struct VotoDatabase
{
    QTemporaryDir dir;
    int unita = 0;
    RecordingLauncher launcher;
    QHash<QString, QMessageBox::StandardButton> risposte; // DomandaSistema, by title
    QStringList inattese;                                 // boxes no benchmark expects

    explicit VotoDatabase(int n) : unita(n)
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            for (int i = 1; i <= n; ++i) {
                const bool delega = i % 5 == 0;
                db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                        "Millesimi, PRESENZA, DELEGA, Delegato) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                         {i, Condominio, QString(QChar(u'A' + (i - 1) / 10 % 2)), QString::number(i % 4), QString::number(i),
                          QStringLiteral("CONDOMINO NUMERO %1").arg(i), 1.0, !delega, delega,
                          delega ? QVariant(QStringLiteral("DELEGATO %1").arg(i % 40)) : QVariant()});
            }
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'BENCH')"), {Condominio});
            db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2) VALUES (?, 'A', ?, 'B', ?)"),
                     {Condominio, n / 2, n / 2});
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
        DomandaSistema::impostaRisponditore([this](const QString &titolo, const QString &testo) {
            const auto r = risposte.constFind(titolo);
            if (r != risposte.cend())
                return *r;
            inattese << titolo + QStringLiteral(": ") + testo;
            return QMessageBox::Ok;
        });
        MessaggioSfondo::impostaRisponditore([this](const MessaggioSfondo &box) {
            if (box.windowTitle() == QStringLiteral("Votazione all'unanimità"))
                return 1; // "si Approva"
            inattese << box.windowTitle() + QStringLiteral(": ") + box.text();
            return box.numeroPulsanti();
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

// The database of the size a benchmark asks for: made once, the shared connection on it.
VotoDatabase &database(int n)
{
    static std::unique_ptr<VotoDatabase> attuale;
    if (!attuale || attuale->unita != n) {
        Database::closeShared();
        attuale.reset();
        attuale = std::make_unique<VotoDatabase>(n);
    }
    return *attuale;
}

// The floor's mean per size, for the operations timed after it.
std::map<int, double> &pavimenti()
{
    static std::map<int, double> p;
    return p;
}

// The write transactions committed on the shared connection.
class Scritture
{
public:
    Scritture() { sqlite3_commit_hook(Database::shared()->handle(), &Scritture::conta, &m_conto); }
    ~Scritture() { sqlite3_commit_hook(Database::shared()->handle(), nullptr, nullptr); }
    int conto() const { return m_conto; }

private:
    static int conta(void *conto)
    {
        ++*static_cast<int *>(conto);
        return 0;
    }
    int m_conto = 0;
};

// Each operation's time: the slowest beside the mean, and the mean in floors of its size.
class Tempi
{
public:
    void inizio() { m_timer.start(); }
    void fine()
    {
        const qint64 t = m_timer.nsecsElapsed();
        m_massimo = std::max(m_massimo, t);
        m_totale += t;
        ++m_volte;
    }
    double media() const { return m_volte ? double(m_totale) / m_volte : 0; }
    void riporta(benchmark::State &state, int scritture = -1) const
    {
        state.counters["max_ms"] = double(m_massimo) / 1e6;
        state.counters["mean_ms"] = media() / 1e6;
        const auto p = pavimenti().find(int(state.range(0)));
        if (p != pavimenti().end() && p->second > 0)
            state.counters["floors"] = media() / p->second;
        if (scritture >= 0 && m_volte)
            state.counters["commits"] = double(scritture) / m_volte;
    }

private:
    QElapsedTimer m_timer;
    qint64 m_massimo = 0;
    qint64 m_totale = 0;
    qint64 m_volte = 0;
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

// The least a stored change costs on this file: BEGIN IMMEDIATE, one row, COMMIT.
void BM_AstanzeFloor(benchmark::State &state)
{
    database(int(state.range(0)));
    Connection &db = *Database::shared();
    Tempi tempi;
    int i = 0;
    for (auto _ : state) {
        tempi.inizio();
        Transaction t(db);
        db.exec(QStringLiteral("UPDATE ANAGRAFICA SET Orario = ? WHERE ID = 1"), {QTime(9, 0).addSecs(++i % 3600)});
        t.commit();
        tempi.fine();
    }
    pavimenti()[int(state.range(0))] = tempi.media();
    tempi.riporta(state);
}

// What reading the current point as the file holds it adds to a command: one bound one-row
// SELECT by key on the agenda, its result and whether its minutes are stored, inside the
// command's write transaction (the BEGIN and the ROLLBACK around it not timed).
void BM_AstanzePointRead(benchmark::State &state)
{
    database(int(state.range(0)));
    Connection &db = *Database::shared();
    Tempi tempi;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Transaction> t(std::in_place, db);
        state.ResumeTiming();
        tempi.inizio();
        const QueryResult punto = db.query(QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, Verbale IS NOT NULL "
                                                          "FROM OrdineGiorno WHERE Id = ?"),
                                           {1});
        tempi.fine();
        if (!punto.ok || punto.rows.size() != 1)
            state.SkipWithError("the point was not read");
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    tempi.riporta(state);
}

// Next and previous in turn with the upper buttons, between owners in different states.
void BM_AstanzeMove(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    auto w = aperta();
    w->DatPrimaryRs()->setAbsolutePosition(d.unita / 2);
    QToolButton *avanti = figlio<QToolButton>(*w, "cmdNext2");
    QToolButton *indietro = figlio<QToolButton>(*w, "cmdPrevious2");
    Tempi tempi;
    Scritture scritture;
    bool su = false;
    for (auto _ : state) {
        su = !su;
        tempi.inizio();
        (su ? avanti : indietro)->click();
        tempi.fine();
    }
    tempi.riporta(state, scritture.conto());
    d.verifica(state);
}

void BM_AstanzeUnanimousVote(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    auto w = aperta();
    QAction *unanimita = figlio<QAction>(*w, "mnuVotazioneUnanimita");
    Tempi tempi;
    for (auto _ : state) {
        tempi.inizio();
        unanimita->trigger();
        tempi.fine();
        state.PauseTiming();
        if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva <> 0")) != d.unita)
            state.SkipWithError("not every owner approves");
        d.votiMisti();
        state.ResumeTiming();
    }
    tempi.riporta(state);
    d.verifica(state);
}

void BM_AstanzeResetVote(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    d.risposte = {{QStringLiteral("Azzera ogni Flag di Votazione"), QMessageBox::Yes}, {QStringLiteral("OK!"), QMessageBox::Ok}};
    auto w = aperta();
    QPushButton *azzera = figlio<QPushButton>(*w, "AzzeraVotazione");
    Tempi tempi;
    for (auto _ : state) {
        tempi.inizio();
        azzera->click();
        tempi.fine();
        state.PauseTiming();
        if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva + NonApprova + Astenuto <> 0")))
            state.SkipWithError("the votes were not reset");
        d.votiMisti();
        state.ResumeTiming();
    }
    tempi.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}

// The stored-minutes question, answered as a user who means the change: Sì.
const QString VerbaleGiaMemorizzato = QStringLiteral("Verbale già memorizzato");

// "Salva && Stampa verbale" opens the panel, "Salva e Stampa Votazione" writes the minutes;
// the reset offered afterwards is declined.
void scriviVerbale(const FrmAstanze &w)
{
    figlio<QPushButton>(w, "Command1")->click();
    figlio<QPushButton>(w, "Command5")->click();
}

// Ticks on the current point, whose row holds its minutes when conVerbale.
void misuraSpunta(benchmark::State &state, bool conVerbale)
{
    VotoDatabase &d = database(int(state.range(0)));
    auto w = aperta();
    // On a point with minutes the first tick asks, and the user's Sì holds for the rest.
    if (conVerbale) {
        d.risposte = {{QStringLiteral("Azzeramento votazione precedente"), QMessageBox::No},
                      {VerbaleGiaMemorizzato, QMessageBox::Yes}};
        scriviVerbale(*w);
        if (w->RsOrdineGiorno()->value(QStringLiteral("Verbale")).isNull())
            state.SkipWithError("no minutes on the point");
    }
    w->DatPrimaryRs()->setAbsolutePosition(d.unita / 2);
    QCheckBox *approva = figlio<QCheckBox>(*w, "check1");
    QCheckBox *nonApprova = figlio<QCheckBox>(*w, "check2");
    if (!approva->isEnabled() || !w->RsOrdineGiorno()->hasCurrent())
        state.SkipWithError("no vote on the current owner");
    // Each click ticks the box the owner's row does not hold.
    bool primo = approva->isChecked();
    Tempi tempi;
    Scritture scritture;
    for (auto _ : state) {
        primo = !primo;
        QCheckBox *box = primo ? approva : nonApprova;
        tempi.inizio();
        box->click();
        tempi.fine();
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
    tempi.riporta(state, scritture.conto());
    d.risposte.clear();
    d.verifica(state);
}

void BM_AstanzeVoteTick(benchmark::State &state)
{
    misuraSpunta(state, false);
}

// The same once the point's minutes are stored: its row, minutes included, is written again
// with each new result.
void BM_AstanzeVoteTickWithMinutes(benchmark::State &state)
{
    misuraSpunta(state, true);
}

// From the second writing on, each replaces the minutes of the one before: asked, and Sì.
void BM_AstanzeMinutesYesNo(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    d.risposte = {{QStringLiteral("Azzeramento votazione precedente"), QMessageBox::No},
                  {VerbaleGiaMemorizzato, QMessageBox::Yes}};
    d.votiMisti();
    auto w = aperta();
    const qsizetype prima = d.launcher.requests.size();
    Tempi tempi;
    for (auto _ : state) {
        tempi.inizio();
        scriviVerbale(*w);
        tempi.fine();
    }
    if (d.launcher.requests.size() - prima != qsizetype(state.iterations()) || w->RsOrdineGiorno()->value(QStringLiteral("Verbale")).isNull()
        || conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva + NonApprova + Astenuto <> 0")) != d.unita)
        state.SkipWithError("minutes not written");
    tempi.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}

void BM_AstanzeRestore(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    d.risposte = {{QStringLiteral("Azzeramento votazione precedente"), QMessageBox::No},
                  {VerbaleGiaMemorizzato, QMessageBox::Yes},
                  {QStringLiteral("Ripristino votazioni"), QMessageBox::Yes}};
    d.votiMisti();
    auto w = aperta();
    scriviVerbale(*w);
    QAction *ripristina = figlio<QAction>(*w, "mnuRipristina");
    if (!ripristina->isEnabled())
        state.SkipWithError("no minutes to restore from");
    Tempi tempi;
    for (auto _ : state) {
        // The roll call and the votes lost, as the restore is there for.
        state.PauseTiming();
        Database::shared()->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = NULL, "
                                                "Approva = 0, NonApprova = 0, Astenuto = 0 WHERE IdCondominio = ?"),
                                 {Condominio});
        state.ResumeTiming();
        tempi.inizio();
        ripristina->trigger();
        tempi.fine();
    }
    if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0) = (ID % 5 <> 0) "
                             "AND (DELEGA <> 0) = (ID % 5 = 0) AND (Approva <> 0) = (ID % 3 = 0) "
                             "AND (NonApprova <> 0) = (ID % 3 = 1) AND (Astenuto <> 0) = (ID % 3 = 2)"))
        != d.unita)
        state.SkipWithError("the vote was not restored");
    tempi.riporta(state);
    d.risposte.clear();
    d.verifica(state);
}

// The window opened on the condominium, until its first display is over; the closing not timed.
void BM_AstanzeOpening(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    Tempi tempi;
    for (auto _ : state) {
        tempi.inizio();
        auto w = aperta();
        tempi.fine();
        if (w->DatPrimaryRs()->recordCount() != d.unita || w->inCaricamento())
            state.SkipWithError("not opened");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    tempi.riporta(state);
    d.verifica(state);
}

// Another workstation changes the votes of one unit in ten; the idle window's check then shows
// every owner, the totals and the result as the file holds them.
void BM_AstanzeRefresh(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    auto w = aperta();
    AppError errore;
    auto altra = Connection::open(d.dir.filePath(QStringLiteral("Bench.db")), Password, &errore);
    if (!altra) {
        state.SkipWithError("no second connection");
        return;
    }
    Tempi tempi;
    Scritture scritture;
    bool approvano = false;
    for (auto _ : state) {
        state.PauseTiming();
        approvano = !approvano;
        altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Approva = ?, NonApprova = ?, Astenuto = 0 "
                                   "WHERE IdCondominio = ? AND ID % 10 = 0"),
                    {approvano, !approvano, Condominio});
        state.ResumeTiming();
        tempi.inizio();
        w->seguiAltrePostazioni();
        tempi.fine();
    }
    if (conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND Approva <> 0"))
        != w->risultatoVoto()->approvano.conto)
        state.SkipWithError("the window does not show the file");
    else if (scritture.conto() != 0)
        state.SkipWithError("the refresh wrote to the file");
    tempi.riporta(state, scritture.conto());
    altra.reset();
    d.votiMisti();
    d.verifica(state);
}

// The idle window's check when nobody committed: the file's data_version, no table read.
void BM_AstanzeIdleCheck(benchmark::State &state)
{
    VotoDatabase &d = database(int(state.range(0)));
    auto w = aperta();
    Tempi tempi;
    for (auto _ : state) {
        tempi.inizio();
        w->seguiAltrePostazioni();
        tempi.fine();
    }
    tempi.riporta(state);
    d.verifica(state);
}

// Every operation at 1,000 units, then at 10,000, each size after its floor.
const bool registrati = registraPerMisura({1000, 10000}, {
    {"BM_AstanzeFloor", BM_AstanzeFloor},
    {"BM_AstanzePointRead", BM_AstanzePointRead},
    {"BM_AstanzeVoteTick", BM_AstanzeVoteTick},
    {"BM_AstanzeMove", BM_AstanzeMove},
    {"BM_AstanzeUnanimousVote", BM_AstanzeUnanimousVote},
    {"BM_AstanzeResetVote", BM_AstanzeResetVote},
    {"BM_AstanzeMinutesYesNo", BM_AstanzeMinutesYesNo},
    {"BM_AstanzeRestore", BM_AstanzeRestore},
    {"BM_AstanzeVoteTickWithMinutes", BM_AstanzeVoteTickWithMinutes},
    {"BM_AstanzeOpening", BM_AstanzeOpening},
    {"BM_AstanzeRefresh", BM_AstanzeRefresh},
    {"BM_AstanzeIdleCheck", BM_AstanzeIdleCheck},
});

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
