
/*
 * Tests reading a table's columns from the fixture database into DescrizioneTabella, where each
 * entry has a name, a two-letter kind code and a size. They also test the check that the mandatory
 * fields ID, DATAINSERIMENTO and PREDEFINITO are present, and the warning text shown when they are
 * not. AdattaCampi::adatta is tested on texts typed into fields of each kind; it returns an
 * outcome and the resulting text. The last tests build a menu bar and check the .mnu file that
 * FileMenu::scriviSeManca writes under the program folder, and that it leaves an existing file
 * alone.
 */
#include "support/DatabaseFixture.h"

#include "recordform/AdattaCampi.h"
#include "recordform/DescrizioneCampi.h"
#include "recordform/FileMenu.h"

#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The warning text separates lines with a bare carriage return, not CR LF.
const QString Cr(QChar(13));
// A ruler of 44 underscores that frames the list of missing fields.
const QString Riga(44, QLatin1Char('_'));

// Builds an entry the way a schema field would describe it: the code comes from the field's type
// number and the size from definedSize().
VoceCampo voce(FieldType tipo, int dimensione)
{
    const Schema::Field f{QStringLiteral("Campo"), tipo, dimensione};
    return {f.name, DescrizioneCampi::TipoCampo(f.typeNumber()), f.definedSize(), tipo};
}

} // namespace

// Lets VoceCampo be used as a QTest data column.
Q_DECLARE_METATYPE(VoceCampo)

class TestCampi : public QObject
{
    Q_OBJECT

private slots:
    void descrizioneDiUnaTabellaDelDatabase();
    void campiObbligatori_data();
    void campiObbligatori();
    void tabellaAssente();
    void adatta_data();
    void adatta();
    void fileMenu();
    void fileMenuNonRiscritto();
};

void TestCampi::descrizioneDiUnaTabellaDelDatabase()
{
    DatabaseFixture f;
    DescrizioneTabella d;
    // The fixture's Condomini table must be read and must conform, with its columns in the order
    // listed below.
    QVERIFY(DescrizioneCampi::leggi(*f.db, QStringLiteral("Condomini"), &d));
    QVERIFY(d.conforme());
    struct Atteso { const char *nome; const char *codice; int dimensione; };
    // Expected entries: ID and NDeleghe as NI of 4, the text columns as TT of 255, MillesimiTotale
    // as NC of 8, DataInserimento as ND of 8, and PREDEFINITO as LL of 2.
    const Atteso attesi[] = {
        {"ID", "NI", 4}, {"Condominio", "TT", 255}, {"Indirizzo", "TT", 255}, {"Comune", "TT", 255},
        {"CodiceFiscale", "TT", 255}, {"MillesimiTotale", "NC", 8}, {"DataInserimento", "ND", 8},
        {"NDeleghe", "NI", 4}, {"PREDEFINITO", "LL", 2},
    };
    QCOMPARE(d.campi.size(), qsizetype(std::size(attesi)));
    for (int i = 0; i < d.campi.size(); ++i) {
        QCOMPARE(d.campi.at(i).nome, QString::fromLatin1(attesi[i].nome));
        QCOMPARE(d.campi.at(i).codice, QString::fromLatin1(attesi[i].codice));
        QCOMPARE(d.campi.at(i).dimensione, attesi[i].dimensione);
    }
    // Entries are found by the exact name only.
    QVERIFY(d.voce(QStringLiteral("Condominio")));
    QVERIFY(!d.voce(QStringLiteral("condominio")));
}

// Mandatory fields are matched without regard to case, as the first row and the lower-case id of
// the last row show. Each missing field adds its own line. Expected texts are compared exactly,
// spacing included.
void TestCampi::campiObbligatori_data()
{
    QTest::addColumn<QString>("creazione");
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("avviso"); // empty: the table conforms

    QTest::newRow("all present, mixed case")
        << QStringLiteral("CREATE TABLE Prova (Id INTEGER, DataInserimento TEXT, Predefinito INTEGER)")
        << QStringLiteral("Prova") << QString();
    QTest::newRow("PREDEFINITO missing")
        << QStringLiteral("CREATE TABLE Prova (ID INTEGER, DATAINSERIMENTO TEXT, Nome VARCHAR(30))")
        << QStringLiteral("Prova")
        << QStringLiteral("La tabella  Prova non contiene") + Cr + QStringLiteral("uno o più campi obligatori:") + Cr + Riga + Cr
               + Cr + QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN") + Cr + Riga;
    // TabellaDalNomeMoltoLungo has 24 characters; the warning keeps the first 20,
    // TabellaDalNomeMoltoL.
    QTest::newRow("all missing, long name cut to 20")
        << QStringLiteral("CREATE TABLE TabellaDalNomeMoltoLungo (Nome TEXT)")
        << QStringLiteral("TabellaDalNomeMoltoLungo")
        << QStringLiteral("La tabella  TabellaDalNomeMoltoL non contiene") + Cr + QStringLiteral("uno o più campi obligatori:")
               + Cr + Riga + Cr + Cr + QStringLiteral("Manca campo ID - tipo LONG") + Cr
               + QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE") + Cr
               + QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN") + Cr + Riga;
    QTest::newRow("date missing")
        << QStringLiteral("CREATE TABLE Prova (id INTEGER, PREDEFINITO INTEGER)") << QStringLiteral("Prova")
        << QStringLiteral("La tabella  Prova non contiene") + Cr + QStringLiteral("uno o più campi obligatori:") + Cr + Riga + Cr
               + Cr + QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE") + Cr + Cr + Riga;
}

void TestCampi::campiObbligatori()
{
    QFETCH(QString, creazione);
    QFETCH(QString, tabella);
    QFETCH(QString, avviso);
    DatabaseFixture f;
    // The table is created in the fixture's database before it is read.
    QVERIFY(f.db->exec(creazione));
    DescrizioneTabella d;
    QVERIFY(DescrizioneCampi::leggi(*f.db, tabella, &d));
    // Conformity and an empty expected warning must agree. The text is compared only for rows that
    // do not conform.
    QCOMPARE(d.conforme(), avviso.isEmpty());
    if (!avviso.isEmpty())
        QCOMPARE(DescrizioneCampi::testoAvviso(tabella, d), avviso);
    // A column the schema does not know takes its kind and size from its declaration.
    if (const VoceCampo *nome = d.voce(QStringLiteral("Nome"))) {
        // Only the rows that declare Nome reach here. VARCHAR(30) gives TT with size 30, while
        // plain TEXT gives ZZ with the memo size.
        const bool conDimensione = creazione.contains(QLatin1String("VARCHAR(30)"));
        QCOMPARE(nome->codice, conDimensione ? QStringLiteral("TT") : QStringLiteral("ZZ"));
        QCOMPARE(nome->dimensione, conDimensione ? 30 : Schema::MemoDefinedSize);
    }
}

void TestCampi::tabellaAssente()
{
    DatabaseFixture f;
    DescrizioneTabella d;
    AppError errore;
    // A table that does not exist makes leggi return false and fill the error, and the column list
    // stays empty.
    QVERIFY(!DescrizioneCampi::leggi(*f.db, QStringLiteral("Manca"), &d, &errore));
    QVERIFY(errore.isError());
    QVERIFY(d.campi.isEmpty());
}

// Each row gives a field, a typed text, the expected outcome and the text after fitting. Only
// Tagliato changes the text; for every other outcome, rejections included, the text comes back as
// typed.
void TestCampi::adatta_data()
{
    QTest::addColumn<VoceCampo>("campo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QString>("risultato");

    using E = AdattaCampi::Esito;
    const QString sessanta(60, QLatin1Char('x'));
    // Text longer than its size is cut to that size: 60 characters become 50.
    QTest::newRow("text cut to size") << voce(FieldType::Text, 50) << sessanta << int(E::Tagliato) << sessanta.left(50);
    QTest::newRow("digits in a text field are text") << voce(FieldType::Text, 5) << QStringLiteral("123456")
                                                     << int(E::Tagliato) << QStringLiteral("12345");
    QTest::newRow("text within size") << voce(FieldType::Text, 4) << QStringLiteral("abcd") << int(E::Invariato)
                                      << QStringLiteral("abcd");
    // A ten-character date fits an eight-wide text field unchanged, but a date with a time gives
    // DataEccessiva.
    QTest::newRow("date of 10 in a short field") << voce(FieldType::Text, 8) << QStringLiteral("12/03/2024")
                                                 << int(E::Invariato) << QStringLiteral("12/03/2024");
    QTest::newRow("date and time in a short field") << voce(FieldType::Text, 8) << QStringLiteral("12/03/2024 10:30")
                                                    << int(E::DataEccessiva) << QStringLiteral("12/03/2024 10:30");
    QTest::newRow("memo holding digits") << voce(FieldType::Memo, 0) << QStringLiteral("12345") << int(E::Invariato)
                                         << QStringLiteral("12345");
    QTest::newRow("whole number beyond 16 bits") << voce(FieldType::Integer, 0) << QStringLiteral("40000")
                                                 << int(E::Invariato) << QStringLiteral("40000");
    // 2147483648 is one past the largest signed 32-bit value, so it is refused, while 40000, past
    // 16 bits, is accepted.
    QTest::newRow("whole number beyond 32 bits") << voce(FieldType::Integer, 0) << QStringLiteral("2147483648")
                                                 << int(E::ValoreNonAmmesso) << QStringLiteral("2147483648");
    QTest::newRow("decimals in a whole number") << voce(FieldType::Integer, 0) << QStringLiteral("1,5")
                                                << int(E::ValoreNonAmmesso) << QStringLiteral("1,5");
    QTest::newRow("letters in a whole number") << voce(FieldType::Integer, 0) << QStringLiteral("abcdef")
                                               << int(E::ValoreNonAmmesso) << QStringLiteral("abcdef");
    QTest::newRow("empty number") << voce(FieldType::Integer, 0) << QString() << int(E::Invariato) << QString();
    // A comma is accepted as the decimal mark in a Double but refused in an Integer.
    QTest::newRow("decimal with comma") << voce(FieldType::Double, 0) << QStringLiteral("1000,5") << int(E::Invariato)
                                        << QStringLiteral("1000,5");
    QTest::newRow("letters in a decimal") << voce(FieldType::Double, 0) << QStringLiteral("mille")
                                          << int(E::ValoreNonAmmesso) << QStringLiteral("mille");
    QTest::newRow("date in a date field") << voce(FieldType::Date, 0) << QStringLiteral("12/03/2024")
                                          << int(E::Invariato) << QStringLiteral("12/03/2024");
    // 31 February does not exist, so the date is refused.
    QTest::newRow("impossible date") << voce(FieldType::Date, 0) << QStringLiteral("31/02/2024")
                                     << int(E::ValoreNonAmmesso) << QStringLiteral("31/02/2024");
    QTest::newRow("date and time in a date field") << voce(FieldType::Date, 0) << QStringLiteral("12/03/2024 10:30")
                                                   << int(E::DataEccessiva) << QStringLiteral("12/03/2024 10:30");
}

void TestCampi::adatta()
{
    QFETCH(VoceCampo, campo);
    QFETCH(QString, testo);
    QFETCH(int, esito);
    QFETCH(QString, risultato);
    const AdattaCampi::Risultato r = AdattaCampi::adatta(testo, campo);
    QCOMPARE(int(r.esito), esito);
    QCOMPARE(r.testo, risultato);
}

// Builds a bar with a menu that holds a hidden action, a separator and a submenu, plus an action
// on the bar itself, then checks the file written from it.
void TestCampi::fileMenu()
{
    QTemporaryDir cartella;
    ProgramFolder::setRoot(cartella.path());

    QMenuBar barra;
    auto *menu = new QMenu(QStringLiteral("&Record"), &barra);
    menu->menuAction()->setObjectName(QStringLiteral("MnuView"));
    barra.addMenu(menu);
    menu->addAction(QStringLiteral("&Aggiungi"))->setObjectName(QStringLiteral("MnuAdd"));
    QAction *nascosta = menu->addAction(QStringLiteral("&Salva"));
    nascosta->setObjectName(QStringLiteral("MnuUpdate"));
    nascosta->setVisible(false);
    menu->addSeparator()->setObjectName(QStringLiteral("mnuAddBar2"));
    auto *sotto = new QMenu(QStringLiteral("Utility"), menu);
    sotto->menuAction()->setObjectName(QStringLiteral("mnuUtility"));
    menu->addMenu(sotto);
    sotto->addAction(QStringLiteral("Calcolatrice"))->setObjectName(QStringLiteral("MnuCalcola"));
    menu->addAction(QStringLiteral("Altro"))->setObjectName(QStringLiteral("AzioneQualunque"));
    barra.addAction(QStringLiteral("&Esci  "))->setObjectName(QStringLiteral("MnuEsci"));

    // The file goes to INI/<window name>.mnu under the program folder, and the INI folder is
    // created in the empty temporary root.
    QVERIFY(FileMenu::scriviSeManca(QStringLiteral("FinestraProva"), &barra));
    QFile file(cartella.filePath(QStringLiteral("INI/FinestraProva.mnu")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // There is one line per item, written as objectName=text and ended by CR LF, in menu order,
    // with the submenu's items after its own entry. A separator is written as -, texts keep & and
    // trailing spaces, the hidden MnuUpdate is included, and AzioneQualunque is left out.
    QCOMPARE(file.readAll(), QByteArray("MnuView=&Record\r\nMnuAdd=&Aggiungi\r\nMnuUpdate=&Salva\r\nmnuAddBar2=-\r\n"
                                        "mnuUtility=Utility\r\nMnuCalcola=Calcolatrice\r\nMnuEsci=&Esci  \r\n"));
    // The settings folder made here carries its SDIForm.ini.
    QVERIFY(QFile::exists(cartella.filePath(QStringLiteral("INI/SDIForm.ini"))));
}

void TestCampi::fileMenuNonRiscritto()
{
    QTemporaryDir cartella;
    ProgramFolder::setRoot(cartella.path());
    // An empty .mnu file already exists under a lower-case ini folder.
    QVERIFY(QDir(cartella.path()).mkpath(QStringLiteral("ini")));
    QFile vuoto(cartella.filePath(QStringLiteral("ini/FinestraProva.mnu")));
    QVERIFY(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();

    QMenuBar barra;
    barra.addAction(QStringLiteral("&Esci  "))->setObjectName(QStringLiteral("MnuEsci"));
    // The call still succeeds, and the existing file stays empty.
    QVERIFY(FileMenu::scriviSeManca(QStringLiteral("FinestraProva"), &barra));
    QCOMPARE(QFileInfo(vuoto.fileName()).size(), 0);
    // This holds both where folder names differ by case, so that INI has no such file, and where
    // ini and INI are the same folder, so that the file is the same empty one.
    QVERIFY(!QFile::exists(cartella.filePath(QStringLiteral("INI/FinestraProva.mnu")))
            || QFileInfo(cartella.filePath(QStringLiteral("INI/FinestraProva.mnu"))).size() == 0);
}

QTEST_MAIN(TestCampi)
#include "tst_campi.moc"
