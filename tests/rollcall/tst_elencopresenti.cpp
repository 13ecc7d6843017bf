
/*
 * Checks ElencoPresenti's list of present and delegating owners: scriviEApri writes a fixed-width
 * CR LF text into Documenti under the program folder, named from the assembly id and date, and
 * asks the installed launcher to open it as text. init gives each test a fresh temporary program
 * folder, an emptied recording launcher and a database whose condominium 7 mixes present,
 * delegating, absent and nearly empty units beside one unit of another condominium. The expected
 * bytes are built here from a header, one padded line per listed owner and a closing with the
 * signatures.
 */
#include "support/DatabaseFixture.h"
#include "support/RecordingLauncher.h"

#include "rollcall/ContestoAppello.h"
#include "rollcall/ElencoPresenti.h"

#include "platform/files/ProgramFolder.h"

#include <QtTest>

namespace {

constexpr int Condominio = 7;

// An owner line from its eight cells, each padded here by hand to its column.
QByteArray riga(const QList<QByteArray> &celle)
{
    QByteArray r("         |");
    for (const QByteArray &c : celle)
        r += c + " | ";
    return r;
}

// Ten blanks and 102 stars, the rule above and below the column titles.
const QByteArray Stelle102 = QByteArray(10, ' ') + QByteArray(102, '*');

// The header for the name " VILLA ROSA", leading blank included, with the assembly date written
// between # signs.
QByteArray intestazione()
{
    return QByteArray(10, ' ') + QByteArray(77, '*') + "\r\n"
        + QByteArray(10, ' ') + " VILLA ROSA\r\n"
        + QByteArray(10, ' ') + QByteArray(74, '*') + "\r\n"
        + QByteArray(10, ' ') + "          Presenti  Assemblea del  #15/03/2024#\r\n"
        + "\r\n\r\n"
        + Stelle102 + "\r\n"
        + QByteArray(10, ' ') + "Pal | Scala | Interno | Nominativo           | Millesimi | presenza  | Delega |  Delegato            |\r\n"
        + Stelle102 + "\r\n";
}

QByteArray chiusura()
{
    return Stelle102 + "\r\n\r\n" + QByteArray(10, ' ') + " \r\n" + QByteArray(10, ' ') + " \r\n" + QByteArray(10, ' ')
        + "      IL SEGRETARIO                            IL PRESIDENTE\r\n";
}

// 12.5 thousandths show as "12,50" right-aligned in 9, and 1000 as " 1.000,00" with a point for
// thousands; presence shows " VERO" or blanks, and delegation "Delega" or blanks.
const QByteArray RigaBianchi = riga({"A  ", "1    ", "1      ", "BIANCHI MARIO       ", "    12,50", " VERO    ",
                                     "      ", "                    "});
const QByteArray RigaRossi = riga({"A  ", "1    ", "2      ", "ROSSI               ", " 1.000,00", "         ",
                                   "Delega", "VERDI GIUSEPPE      "});
// Long name and holder cut to 20; both flags; thousandths 0 as "0".
const QByteArray RigaNicolo = riga({"A  ", "2    ", "10     ", "NICOL\xD2 COSTRUZIONI I", "        0", " VERO    ",
                                    "Delega", "AMMINISTRAZIONE COND"});
// Missing values are blanks of their width; an empty holder too.
const QByteArray RigaVuota = riga({"B  ", "     ", "       ", "                    ", "         ", "         ",
                                   "Delega", "                    "});
// A thousandths text of more than 9 characters is cut to 9 and left as it is.
const QByteArray RigaGialli = riga({"B  ", "1    ", "1      ", "GIALLI              ", "333,33333", " VERO    ",
                                    "      ", "                    "});

} // namespace

class TestElencoPresenti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void elenco_data();
    void elenco();
    void nomeFile_data();
    void nomeFile();
    void cartellaNonScrivibile();

private:
    std::unique_ptr<QTemporaryDir> m_cartella;
    std::unique_ptr<DatabaseFixture> m_f;
    RecordingLauncher m_launcher;
};

void TestElencoPresenti::init()
{
    // A new temporary folder per test as program root keeps one test's Documenti away from the
    // next.
    m_cartella = std::make_unique<QTemporaryDir>();
    ProgramFolder::setRoot(m_cartella->path());
    m_launcher.requests.clear();
    // The recording launcher stands in for the desktop, so open requests are only recorded.
    DesktopLauncher::install(&m_launcher);
    m_f = std::make_unique<DatabaseFixture>();
    DatabaseFixture &f = *m_f;
    f.addUnit(1, Condominio, "A", "1", "1", "BIANCHI MARIO", 12.5, true);
    f.addUnit(2, Condominio, "A", "1", "2", "ROSSI", 1000, false, true);
    f.addUnit(3, Condominio, "A", "2", "10", QString::fromUtf8("NICOLÒ COSTRUZIONI IMMOBILIARI SRL"), 0, true, true);
    // Neither present nor delegating, so never in the list.
    f.addUnit(4, Condominio, "A", "1", "3", "ASSENTE", 100);
    f.addUnit(5, Condominio, "B", "1", "1", "GIALLI", 333.333333, true);
    // Present, but of condominium 8, so never in the list.
    f.addUnit(6, Condominio + 1, "A", "1", "1", "ALTRO CONDOMINIO", 500, true);
    QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {"VERDI GIUSEPPE"}));
    QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 3"), {"AMMINISTRAZIONE CONDOMINIALE"}));
    // Unit 7 has only a building, its delegation and a holder of two blanks, which the list prints
    // as an empty holder.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, DELEGA, Delegato) "
                                      "VALUES (7, ?, 'B', 1, '  ')"),
                       {Condominio}));
}

void TestElencoPresenti::elenco_data()
{
    QTest::addColumn<QString>("palazzina");
    QTest::addColumn<bool>("nessuno");
    QTest::addColumn<QByteArray>("righe");

    // The expected order puts unit 7, with no stair, before unit 5 in building B, so the lines do
    // not follow the IDs.
    QTest::newRow("whole condominium") << QString() << false
                                       << RigaBianchi + "\r\n" + RigaRossi + "\r\n" + RigaNicolo + "\r\n" + RigaVuota + "\r\n"
                                              + RigaGialli + "\r\n";
    QTest::newRow("one building") << QString("B") << false << RigaVuota + "\r\n" + RigaGialli + "\r\n";
    // With nobody present the file still has its header and closing, but no owner line.
    QTest::newRow("nobody present") << QString() << true << QByteArray();
}

void TestElencoPresenti::elenco()
{
    QFETCH(QString, palazzina);
    QFETCH(bool, nessuno);
    QFETCH(QByteArray, righe);

    if (nessuno)
        QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0")));
    ContestoAppello contesto{QStringLiteral("7   | VILLA ROSA"), QStringLiteral("12"), QStringLiteral("15/03/2024"),
                             Condominio, 12};
    AppError e;
    const QString percorso = ElencoPresenti::scriviEApri(*m_f->db, Condominio, palazzina, contesto.nomeCondominio(),
                                                         contesto.idAssembleaTesto, contesto.dataAssembleaTesto, &e);
    QVERIFY2(!percorso.isEmpty() && !e, qPrintable(e.description));
    // The name is Presenti, the id, the date's digits and the id again: 12, 15032024, 12.
    QCOMPARE(percorso, m_cartella->path() + QStringLiteral("/Documenti/Presenti121503202412.txt"));

    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    QCOMPARE(scritto, intestazione() + righe + chiusura());
    QCOMPARE(RigaBianchi.size(), 113); // the bars under the header's bars

    QCOMPARE(m_launcher.requests.size(), 1);
    QCOMPARE(m_launcher.requests.first().kind, QStringLiteral("text"));
    QCOMPARE(m_launcher.requests.first().target, percorso);

    // Written again: replaced, not appended.
    QVERIFY(!ElencoPresenti::scrivi(*m_f->db, Condominio, palazzina, contesto.nomeCondominio(), "12", "15/03/2024").isEmpty());
    QVERIFY(file.seek(0));
    QCOMPARE(QFile(percorso).size(), scritto.size());
}

void TestElencoPresenti::nomeFile_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("nome");
    QTest::newRow("usual") << "12" << "15/03/2024" << "Presenti121503202412.txt";
    QTest::newRow("no assembly") << "" << "" << "Presenti.txt";
    QTest::newRow("a date with its time") << "7" << "12/03/2022 10:30:00" << "Presenti7120320221030007.txt";
    // Bars, points, backslashes, colons and blanks are dropped from id and date, so the name
    // cannot climb out of Documenti.
    QTest::newRow("no way out of the folder") << "../../x" << "a\\b" << "Presentixabx.txt";
}

void TestElencoPresenti::nomeFile()
{
    QFETCH(QString, id);
    QFETCH(QString, data);
    QFETCH(QString, nome);
    QCOMPARE(ElencoPresenti::nomeFile(id, data), nome);
}

// A Documenti that cannot be made: an error, no file, no editor.
void TestElencoPresenti::cartellaNonScrivibile()
{
    QFile ostacolo(m_cartella->filePath(QStringLiteral("Documenti")));
    // A plain file named Documenti stops the folder from being made.
    QVERIFY(ostacolo.open(QIODevice::WriteOnly)); // a file where the folder should be
    ostacolo.close();
    AppError e;
    const QString percorso = ElencoPresenti::scriviEApri(*m_f->db, Condominio, QString(), " VILLA ROSA", "12", "15/03/2024", &e);
    QVERIFY(percorso.isEmpty());
    QCOMPARE(e.number, ErrorNumber::FileWriteFailed);
    // No launch is requested when writing failed.
    QVERIFY(m_launcher.requests.isEmpty());
}

QTEST_GUILESS_MAIN(TestElencoPresenti)
#include "tst_elencopresenti.moc"
