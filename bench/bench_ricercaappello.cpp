// The roll-call window's search list (Combo3) on one condominium of 10,000 units, through its
// widgets: one key typed into it, which finds the first owner of the name's key (NameKey) among
// every unit and shows him. Every other name holds an accented letter and the typographic
// apostrophe ("D’ANGELO NICOLÒ 2"), the rest are plain ASCII ("CONDOMINO NUMERO 1"). The keys
// are a letter that makes the last unit's name one nobody has, then Backspace, which finds him
// again: each a search through all the units. Budget: within 16 ms a key.

#include "support/RecordingLauncher.h"

#include "rollcall/Adunata.h"

#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <benchmark/benchmark.h>
#include "BenchAppello.h"
#include "BenchFolder.h"
#include "BenchMisure.h"
#include "BenchWindowMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Password = QStringLiteral("Bench-Chiave-7");
constexpr int Condominio = 1;
constexpr int Assemblea = 1;

// One condominium of n units (buildings A and B), none present, and its assembly, as the
// shared connection.
struct RicercaDatabase
{
    QTemporaryDir dir;
    int unita = 0;
    RecordingLauncher launcher;

    explicit RicercaDatabase(int n) : unita(n)
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            for (int i = 1; i <= n; ++i)
                db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                        "Millesimi) VALUES (?,?,?,?,?,?,?)"),
                         {i, Condominio, QString(QChar(u'A' + i % 2)), QString::number(i % 4), QString::number(i),
                          (i % 2 ? QStringLiteral("CONDOMINO NUMERO %1") : QStringLiteral("D’ANGELO NICOLÒ %1")).arg(i),
                          1.0});
            db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'BENCH')"), {Condominio});
            db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2) VALUES (?, 'A', ?, 'B', ?)"),
                     {Condominio, n / 2, n / 2});
            db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (?, ?)"), {Assemblea, Condominio});
            t.commit();
        }
        Database::setShared(std::move(db));
        DesktopLauncher::install(&launcher);
    }
};

RicercaDatabase &database(int n)
{
    static std::unique_ptr<RicercaDatabase> attuale;
    if (!attuale || attuale->unita != n) {
        Database::closeShared();
        attuale.reset();
        attuale = std::make_unique<RicercaDatabase>(n);
    }
    return *attuale;
}

void BM_AdunataSearchKey(benchmark::State &state)
{
    const int n = int(state.range(0));
    database(n);
    auto w = apertaBench<Adunata>(Condominio, Assemblea);
    Recordset *unita = w->DatPrimaryRs();
    const QString ultimo = unita->valueAt(unita->recordCount() - 1, unita->fieldIndex(QStringLiteral("Nominativo"))).toString();
    auto *combo3 = w->findChild<QComboBox *>(QStringLiteral("Combo3"));
    QLineEdit *nome = w->findChild<QLineEdit *>(QStringLiteral("TxtFields(3)"));
    combo3->setFocus();
    combo3->setEditText(ultimo);
    bool lettera = false;
    for (auto _ : state) {
        lettera = !lettera;
        QTest::keyClick(combo3, lettera ? Qt::Key_X : Qt::Key_Backspace);
    }
    if (unita->recordCount() != n || (!lettera && nome->text() != ultimo))
        state.SkipWithError("the search did not find him");
}

const bool registrati = registraPerMisura({1000, 10000}, {{"BM_AdunataSearchKey", BM_AdunataSearchKey}});

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
