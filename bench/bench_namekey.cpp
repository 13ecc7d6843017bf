// The key of a name (NameKey), in the program and in the database's function, over the names of
// 10,000 units: plain ASCII ("CONDOMINO NUMERO 1", "DELL'ORTO MARIO 2"), with accents and the
// typographic apostrophe ("D’ANGELO NICOLÒ 1"), and names of about 220 characters with accents.
// Budget: the whole register keyed within 16 ms, as a key typed into a search list may ask.

#include "platform/database/Connection.h"
#include "platform/text/NameKey.h"

#include <benchmark/benchmark.h>
#include "BenchMain.h"
#include "BenchMisure.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Units = 10000;

enum class Names { Ascii, Accented, Long };

QString nameOf(Names names, int i)
{
    switch (names) {
    case Names::Ascii:
        return (i % 2 ? QStringLiteral("CONDOMINO NUMERO %1") : QStringLiteral("DELL'ORTO MARIO %1")).arg(i);
    case Names::Accented:
        return QStringLiteral("D’ANGELO NICOLÒ %1").arg(i);
    case Names::Long:
        return QStringLiteral("SOCIETÀ IMMOBILIARE PERÙ DI D’ANGELO NICOLÒ E FIGLI ").repeated(4) + QString::number(i);
    }
    return QString();
}

QStringList namesOf(Names names)
{
    QStringList list;
    for (int i = 1; i <= (misuraMinima() ? 10 : Units); ++i)
        list << nameOf(names, i);
    return list;
}

void keyEvery(benchmark::State &state, Names names)
{
    const QStringList list = namesOf(names);
    for (auto _ : state) {
        for (const QString &name : list)
            benchmark::DoNotOptimize(NameKey::of(name));
    }
    if (NameKey::of(list.first()).isEmpty())
        state.SkipWithError("a name without a key");
}

// The names stored as the units' names of one database, made once per kind of name.
Connection &database(Names names)
{
    static QTemporaryDir dir;
    static std::unique_ptr<Connection> db[3];
    std::unique_ptr<Connection> &made = db[int(names)];
    if (!made) {
        AppError error;
        made = Connection::create(dir.filePath(QStringLiteral("Bench%1.db").arg(int(names))), QStringLiteral("Bench-Chiave-9"),
                                  &error);
        if (!made)
            qFatal("%s", qPrintable(error.description));
        Transaction t(*made);
        const QStringList list = namesOf(names);
        for (int i = 0; i < list.size(); ++i)
            made->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (?, 1, ?)"),
                       {i + 1, list.at(i)});
        t.commit();
    }
    return *made;
}

void keyEveryStored(benchmark::State &state, Names names)
{
    Connection &db = database(names);
    const QString wanted = NameKey::of(nameOf(names, 1));
    for (auto _ : state) {
        AppError error;
        const QVariant found = db.scalar(
            QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE %1 = ?").arg(NameKey::sql("Nominativo")), {wanted}, &error);
        if (error || found.toInt() != 1) {
            state.SkipWithError("the name was not found by its key");
            break;
        }
    }
}

void BM_NameKeyAscii(benchmark::State &state) { keyEvery(state, Names::Ascii); }
void BM_NameKeyAccented(benchmark::State &state) { keyEvery(state, Names::Accented); }
void BM_NameKeyLong(benchmark::State &state) { keyEvery(state, Names::Long); }
void BM_NameKeySqlAscii(benchmark::State &state) { keyEveryStored(state, Names::Ascii); }
void BM_NameKeySqlAccented(benchmark::State &state) { keyEveryStored(state, Names::Accented); }

const bool registered = [] {
    for (const auto &[name, function] :
         {OperazioneBench{"BM_NameKeyAscii", BM_NameKeyAscii}, OperazioneBench{"BM_NameKeyAccented", BM_NameKeyAccented},
          OperazioneBench{"BM_NameKeyLong", BM_NameKeyLong}, OperazioneBench{"BM_NameKeySqlAscii", BM_NameKeySqlAscii},
          OperazioneBench{"BM_NameKeySqlAccented", BM_NameKeySqlAccented}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

CORVELTA_BENCHMARK_MAIN()
