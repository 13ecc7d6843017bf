// The roll-call window's search list (Combo3) on one condominium of 10,000 units, through its
// widgets: one key typed into it, which finds the first owner of the name's key (NameKey) among
// every unit and shows him. The keys are a letter that makes the last unit's name one nobody
// has, then Backspace, which finds him again: each a search through all the units. Budget:
// within 16 ms a key. The units' names:
//   BM_AdunataSearchKey          every other one with an accented letter and the typographic
//                                apostrophe ("D’ANGELO NICOLÒ 2"), the rest plain ASCII
//                                ("CONDOMINO NUMERO 1");
//   BM_AdunataSearchKeyPlain     all plain and short;
//   BM_AdunataSearchKeyAccented  all short, with accents and the typographic apostrophe;
//   BM_AdunataSearchKeyLong      all of about 220 characters with accents, told apart only by
//                                their last characters.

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

enum class Nomi { Misti, Semplici, Accentati, Lunghi };

QString nome(Nomi nomi, int i)
{
    // About 210 characters, accents among them; with the number, about 220.
    static const QString lungo = QStringLiteral(
        "SOCIETÀ COOPERATIVA EDILIZIA D’ANGELO NICOLÒ E PELLICANÒ MARIA TERESA PER LA GESTIONE "
        "DELLE UNITÀ IMMOBILIARI DI VIA GIUSEPPE GARIBALDI 12, ATTIVITÀ DI MANUTENZIONE E RIQUALIFICAZIONE "
        "ENERGETICA - PRATICA N. ");
    switch (nomi) {
    case Nomi::Misti:
        return (i % 2 ? QStringLiteral("CONDOMINO NUMERO %1") : QStringLiteral("D’ANGELO NICOLÒ %1")).arg(i);
    case Nomi::Semplici:
        return QStringLiteral("CONDOMINO NUMERO %1").arg(i);
    case Nomi::Accentati:
        return QStringLiteral("D’ANGELO NICOLÒ %1").arg(i);
    case Nomi::Lunghi:
        return lungo + QStringLiteral("%1 BIS").arg(i, 5, 10, QLatin1Char('0'));
    }
    return {};
}

// One condominium of n units (buildings A and B) named as nomi says, none present, and its
// assembly, as the shared connection.
struct RicercaDatabase
{
    QTemporaryDir dir;
    int unita = 0;
    Nomi nomi;
    RecordingLauncher launcher;

    RicercaDatabase(int n, Nomi tipo) : unita(n), nomi(tipo)
    {
        auto db = newBenchDatabase(dir, Password);
        {
            Transaction t(*db);
            for (int i = 1; i <= n; ++i)
                db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                        "Millesimi) VALUES (?,?,?,?,?,?,?)"),
                         {i, Condominio, QString(QChar(u'A' + i % 2)), QString::number(i % 4), QString::number(i),
                          nome(tipo, i), 1.0});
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

RicercaDatabase &database(int n, Nomi nomi)
{
    static std::unique_ptr<RicercaDatabase> attuale;
    if (!attuale || attuale->unita != n || attuale->nomi != nomi) {
        Database::closeShared();
        attuale.reset();
        attuale = std::make_unique<RicercaDatabase>(n, nomi);
    }
    return *attuale;
}

void tastiNellaRicerca(benchmark::State &state, Nomi nomi)
{
    const int n = int(state.range(0));
    database(n, nomi);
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

void BM_AdunataSearchKey(benchmark::State &state) { tastiNellaRicerca(state, Nomi::Misti); }
void BM_AdunataSearchKeyPlain(benchmark::State &state) { tastiNellaRicerca(state, Nomi::Semplici); }
void BM_AdunataSearchKeyAccented(benchmark::State &state) { tastiNellaRicerca(state, Nomi::Accentati); }
void BM_AdunataSearchKeyLong(benchmark::State &state) { tastiNellaRicerca(state, Nomi::Lunghi); }

const bool registrati = registraPerMisura({1000, 10000}, {{"BM_AdunataSearchKey", BM_AdunataSearchKey},
                                                          {"BM_AdunataSearchKeyPlain", BM_AdunataSearchKeyPlain},
                                                          {"BM_AdunataSearchKeyAccented", BM_AdunataSearchKeyAccented},
                                                          {"BM_AdunataSearchKeyLong", BM_AdunataSearchKeyLong}});

} // namespace

CORVELTA_WINDOW_BENCHMARK_MAIN()
