
/*
 * Tests the ProcedureComuni helpers against one database file made in a temporary directory by
 * initTestCase and shared by every slot. Rows one test inserts stay for the next unless a test
 * deletes them, which is why some tests pick their own keys or empty the tables first. The cases
 * cover the new-key rule of NuovoId, which looks at every key still named for a table, and the
 * cleaning and apostrophe-to-accent rules for texts. They also cover the numeric check, the rights
 * given by VariabiliComuni::LivelloUtente, the proxy count, and number and column formatting.
 */
#include "support/DatabaseTemplate.h"

#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"
#include "platform/database/Connection.h"
#include "platform/text/NameKey.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ProcedureComuni;

class TestProcedureComuni : public QObject
{
    Q_OBJECT

private:
    // The directory lives as long as the test object, so the database file stays through every
    // slot.
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;

    // Adds count units to ANAGRAFICA for one condominium. A failed QVERIFY returns only from this
    // helper, though the failure is still recorded.
    void insertUnits(int idCondominio, int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(m_db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (IdCondominio, Nominativo) VALUES (?, ?)"),
                               {idCondominio, QStringLiteral("ROSSI %1").arg(i)}));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppError error;
        // On failure the test database factory fills error, whose description becomes the failure
        // message.
        m_db = newTestDatabase(m_dir.filePath(QStringLiteral("prova.db")), QStringLiteral("segreta"), &error);
        QVERIFY2(m_db, qPrintable(error.description));
    }

    void nuovoId()
    {
        // An empty table gives 1; once key 41 exists the next is 42, one above the highest key.
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Assemblea")), 1);
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (41, 1)")));
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Assemblea")), 42);
        // A key of 0 (or below) still gives a usable key, never 0.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO OrdineGiorno (Id) VALUES (-1)")));
        // A highest key of -1 gives 1, so the result never falls to 0 or below.
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("OrdineGiorno")), 1);
        // Only the tables with a computed key, and never without a connection.
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Inesistente")), 0);
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Deleghe")), 1);
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Condomini; DROP TABLE Condomini")), 0);
        QCOMPARE(NuovoId(nullptr, QStringLiteral("Condomini")), 0);
        // No condominium yet, but assembly 41 names condominium 1.
        QCOMPARE(NuovoId(m_db.get(), QStringLiteral("Condomini")), 2);
    }

    // A new key is above every key the file still names for the table: its own rows' and
    // those of the rows that refer to it, left behind by a deletion whose groups were kept.
    void nuovoIdSopraLeRigheCheLoNominano_data()
    {
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<int>("atteso");
        // Each template's %1, %2 and %3 are filled in order by arg, for the key first and then the
        // keys it refers to.
        const QString condominio = QStringLiteral("INSERT INTO Condomini (ID) VALUES (%1)");
        const QString unita = QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (%1, %2)");
        const QString deleghe = QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio) VALUES (%1, %2)");
        const QString assemblea = QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (%1, %2)");
        const QString punto = QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea) VALUES (%1, %2, %3)");

        QTest::newRow("condominium: an empty file") << QStringList{} << "Condomini" << 1;
        QTest::newRow("condominium: its own rows") << QStringList{condominio.arg(3)} << "Condomini" << 4;
        // A unit left behind naming condominium 7 lifts the next condominium key to 8, although
        // the highest own row is 1.
        QTest::newRow("condominium: units left") << QStringList{condominio.arg(1), unita.arg(1).arg(7)} << "Condomini" << 8;
        QTest::newRow("condominium: proxies row left") << QStringList{condominio.arg(1), deleghe.arg(1).arg(5)} << "Condomini" << 6;
        QTest::newRow("condominium: assemblies left") << QStringList{assemblea.arg(2).arg(9)} << "Condomini" << 10;
        QTest::newRow("condominium: points left") << QStringList{condominio.arg(2), punto.arg(1).arg(4).arg(1)} << "Condomini" << 5;
        // Only the columns that name a condominium count: the units', assemblies' and points' own
        // keys 40, 30 and 50 are ignored, so condominium 2 gives 3.
        QTest::newRow("condominium: other keys do not count")
            << QStringList{condominio.arg(2), unita.arg(40).arg(2), assemblea.arg(30).arg(2), punto.arg(50).arg(2).arg(30)}
            << "Condomini" << 3;
        // References of 0 and -3 count as none, so the result is 1.
        QTest::newRow("condominium: keys of 0 and below") << QStringList{unita.arg(1).arg(0), assemblea.arg(1).arg(-3)}
                                                          << "Condomini" << 1;
        QTest::newRow("assembly: its own rows") << QStringList{assemblea.arg(6).arg(1)} << "Assemblea" << 7;
        // A point naming assembly 6 gives the next assembly key 7, above the own row 2.
        QTest::newRow("assembly: points left") << QStringList{assemblea.arg(2).arg(1), punto.arg(1).arg(1).arg(6)} << "Assemblea" << 7;
        QTest::newRow("assembly: a condominium's key does not count") << QStringList{assemblea.arg(2).arg(30)} << "Assemblea" << 3;
        QTest::newRow("unit: its own rows") << QStringList{unita.arg(12).arg(40)} << "ANAGRAFICA" << 13;
        QTest::newRow("point: its own rows") << QStringList{punto.arg(8).arg(40).arg(20)} << "OrdineGiorno" << 9;
        // ChiaviDate records the last key given for a table. The new key is above both that record
        // and the rows: a record of 20 with unit 12 gives 21.
        const QString data = QStringLiteral("INSERT INTO ChiaviDate (Tabella, Ultima) VALUES ('%1', %2)");
        QTest::newRow("unit: a key given before, its row gone")
            << QStringList{unita.arg(12).arg(40), data.arg(QStringLiteral("ANAGRAFICA")).arg(20)} << "ANAGRAFICA" << 21;
        // A recorded 4 with a unit naming condominium 9 gives 10, so the higher of the two wins.
        QTest::newRow("condominium: a key given below one named")
            << QStringList{data.arg(QStringLiteral("Condomini")).arg(4), unita.arg(1).arg(9)} << "Condomini" << 10;
        QTest::newRow("proxies row: its own rows") << QStringList{deleghe.arg(3).arg(1)} << "Deleghe" << 4;
    }

    void nuovoIdSopraLeRigheCheLoNominano()
    {
        QFETCH(QStringList, righe);
        QFETCH(QString, tabella);
        QFETCH(int, atteso);
        // All six tables, ChiaviDate included, are emptied before each row, so keys from earlier
        // rows or slots cannot lift the result.
        for (const char *t : {"Condomini", "ANAGRAFICA", "Deleghe", "Assemblea", "OrdineGiorno", "ChiaviDate"})
            QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        for (const QString &riga : std::as_const(righe))
            QVERIFY2(m_db->exec(riga), qPrintable(riga));
        QCOMPARE(NuovoId(m_db.get(), tabella), atteso);
    }

    // A box of several lines keeps its line breaks; every other control goes as on one line.
    void testoPulitoSuPiuRighe_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // With ACapo::Tenuti, CR LF and LF stay, a tab becomes a blank, and ESC and SOH are
        // dropped. A right-to-left override is dropped too, while U+2028 and U+2029 become blanks.
        QTest::newRow("CR LF and LF kept") << "PUNTO 1\r\nPUNTO 2\nFINE" << "PUNTO 1\r\nPUNTO 2\nFINE";
        QTest::newRow("tab a blank") << "A\tB" << "A B";
        // The literal is split after \x01 so that the B is not read as one more hex digit of that
        // escape.
        QTest::newRow("escape and SOH dropped") << "\x1b[1mA\x01" "B" << "[1mAB";
        QTest::newRow("override dropped") << QStringLiteral("A") + QChar(0x202E) + QStringLiteral("B") << "AB";
        QTest::newRow("line separators a blank") << QStringLiteral("A\u2028B\u2029C\r\nD") << "A B C\r\nD";
    }
    void testoPulitoSuPiuRighe()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(testoPulito(input, ACapo::Tenuti), expected);
    }

    void sostituisciApici_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // An apostrophe after a vowel becomes that vowel with a grave accent, in the same case,
        // and every other apostrophe becomes U+2019.
        QTest::newRow("accented capital") << "PERCHE'" << QString::fromUtf8("PERCHÈ");
        QTest::newRow("elision") << "DELL'ANNO" << QString::fromUtf8("DELL\u2019ANNO");
        QTest::newRow("lower case") << "po'" << QString::fromUtf8("pò");
        QTest::newRow("every vowel") << "a'e'i'o'u'A'E'I'O'U'" << QString::fromUtf8("àèìòùÀÈÌÒÙ");
        QTest::newRow("lone apostrophes") << "'X''" << QString::fromUtf8("\u2019X\u2019\u2019");
        QTest::newRow("unchanged") << "VIA ROMA 12" << "VIA ROMA 12";
        QTest::newRow("empty") << "" << "";
        // The apostrophe that closes a quote is no accent.
        QTest::newRow("quoted word") << "IMPRESA 'EDILE'" << QStringLiteral("IMPRESA ’EDILE’");
        QTest::newRow("quoted words") << "IMPRESA 'DUE TORRI'" << QStringLiteral("IMPRESA ’DUE TORRI’");
        QTest::newRow("quoted name") << "'NICOLO'" << QStringLiteral("’NICOLO’");
        // A quote opened by U+2018 is also closed by the apostrophe, which stays an apostrophe.
        QTest::newRow("opened by the left quotation mark") << QStringLiteral("STUDIO ‘ROSSI'") << QStringLiteral("STUDIO ‘ROSSI’");
        QTest::newRow("elision inside a quote") << "IMPRESA 'DELL'ARCO'" << QStringLiteral("IMPRESA ’DELL’ARCO’");
        // The first quote is closed by NICOLO', D' is an elision, and with no quote open the final
        // O' is read as an accent.
        QTest::newRow("quote, then a vowel and apostrophe") << "'NICOLO' D'ANGELO'" << QStringLiteral("’NICOLO’ D’ANGELÒ");
        // An elision opens no quote, so the O' that ends the text becomes Ò.
        QTest::newRow("an elision opens no quote") << "L'IMPRESA DI NICOLO'" << QStringLiteral("L’IMPRESA DI NICOLÒ");
        // The accent depends on the vowel before the apostrophe, not on what follows, so a vowel
        // and apostrophe inside a word is accented too.
        QTest::newRow("vowel and apostrophe inside a word") << "DE'ROSA" << QStringLiteral("DÈROSA");
        // The zero-width space between vowel and apostrophe is passed over: the vowel takes the
        // accent and the space stays after it.
        QTest::newRow("invisible between vowel and apostrophe") << QStringLiteral("PERCHE\u200B'") << QStringLiteral("PERCHÈ\u200B");
    }

    // The rule writes what the name's key reads: the text and its result have one key.
    void sostituisciApici()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString result = SostituisciApici(input);
        QCOMPARE(result, expected);
        // No ASCII apostrophe may remain in the result.
        QVERIFY(!result.contains(QLatin1Char('\'')));
        QCOMPARE(NameKey::of(result), NameKey::of(input));
    }

    // The chooser's step: the same accents, the other apostrophes as typed, the case as typed.
    void vocaliAccentate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // VocaliAccentate accents only a vowel and apostrophe outside a quote, keeps the case as
        // typed, and leaves elisions, quote marks and typographic apostrophes unchanged.
        QTest::newRow("vowel and apostrophe, elision") << "nicolo' d'angelo" << QStringLiteral("nicolò d'angelo");
        QTest::newRow("quoted word") << "impresa 'edile'" << "impresa 'edile'";
        QTest::newRow("quoted name") << "'Nicolo'" << "'Nicolo'";
        QTest::newRow("typographic apostrophe kept") << QStringLiteral("PERCHE’ PO'") << QStringLiteral("PERCHE’ PÒ");
    }

    void vocaliAccentate()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(VocaliAccentate(input), expected);
    }

    // Every text is given in its composed form, without what cannot be seen even between a
    // letter and its accent; compatibility forms stay as they are.
    void testoPulitoComposto_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Texts come out composed (NFC): a combining grave accent joins its U, and a zero-width
        // space is dropped even between letter and accent so that they can join. Two accents
        // compose into one character, and fullwidth letters are not folded.
        QTest::newRow("decomposed accent") << QStringLiteral("CANTU\u0300 LUCA") << QStringLiteral("CANTÙ LUCA");
        QTest::newRow("invisible between letter and accent") << QStringLiteral("CANTU\u200B\u0300") << QStringLiteral("CANTÙ");
        QTest::newRow("two accents") << QStringLiteral("e\u0302\u0301") << QStringLiteral("ế");
        QTest::newRow("fullwidth kept") << QStringLiteral("ＲＯＳＳＩ") << QStringLiteral("ＲＯＳＳＩ");
    }

    void testoPulitoComposto()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(testoPulito(input), expected);
        // Keeping line breaks must not change composition, so both modes give the same result.
        QCOMPARE(testoPulito(input, ACapo::Tenuti), expected);
    }

    void verificaNumerico_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("expected");
        // Digits with dot grouping and a decimal comma pass, and so does the empty text. A minus,
        // an inner blank, a letter or non-ASCII digits fail.
        QTest::newRow("italian number") << "1.234,50" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("minus") << "-5" << false;
        QTest::newRow("blank inside") << "12 5" << false;
        QTest::newRow("letter") << "12a" << false;
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("١٢") << false;
    }

    void verificaNumerico()
    {
        QFETCH(QString, input);
        QFETCH(bool, expected);
        QCOMPARE(VerificaNumerico(input), expected);
    }

    void rights_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("remove");
        // Inserting is allowed from level 3 upward and deleting from level 4 upward.
        QTest::newRow("2") << 2 << false << false;
        QTest::newRow("3") << 3 << true << false;
        QTest::newRow("4") << 4 << true << true;
        QTest::newRow("6") << 6 << true << true;
    }

    void rights()
    {
        QFETCH(int, level);
        VariabiliComuni::LivelloUtente = level;
        QTEST(PuoInserire(), "insert");
        QTEST(PuoCancellare(), "remove");
        // Level 6, which allows both, is restored for the slots that follow.
        VariabiliComuni::LivelloUtente = 6;
    }

    void numeroMaxDeleghe_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("expected");
        // The expected values are the unit count divided by five, rounded down: 24 gives 4, 25
        // gives 5, 4 gives 0.
        QTest::newRow("24 units") << 24 << 4;
        QTest::newRow("4 units") << 4 << 0;
        QTest::newRow("no units") << 0 << 0;
        QTest::newRow("25 units") << 25 << 5;
    }

    void numeroMaxDeleghe()
    {
        QFETCH(int, units);
        QFETCH(int, expected);
        // Each row uses its own condominium id, 100 plus the count, because units from earlier
        // rows stay in the shared database.
        const int idCondominio = 100 + units;
        insertUnits(idCondominio, units);
        insertUnits(idCondominio + 1000, 7); // another condominium does not count
        AppError error;
        const std::optional<int> result = NumeroMaxDeleghe(m_db.get(), idCondominio, &error);
        QVERIFY2(result, qPrintable(error.description));
        QCOMPARE(*result, expected);
    }

    void aggiornaNDeleghe()
    {
        // Two condominiums exist so the update can be shown to touch only ID 7.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (7, 'A'), (8, 'B')")));
        AppError error;
        QVERIFY(AggiornaNDeleghe(m_db.get(), 7, 3, &error));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT NDeleghe FROM Condomini WHERE ID = 7")).toInt(), 3);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT NDeleghe FROM Condomini WHERE ID = 8")).toInt() != 3);
        // Without a connection the call returns false and fills error.
        QVERIFY(!AggiornaNDeleghe(nullptr, 7, 3, &error));
        QVERIFY(error.isError());
    }

    void formattaNumero_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // The result always has two decimals, dot grouping and left padding to width. A longer
        // result is not cut, a value below one has no leading zero (0,5 gives ,50 padded to 5),
        // and 333,456 rounds to 333,46. Zero stays a bare 0.
        QTest::newRow("thousands") << "1234,5" << 10 << "  1.234,50";
        QTest::newRow("zero stays") << "0" << 6 << "     0";
        QTest::newRow("as wide as the column") << "123456" << 6 << "123456";
        QTest::newRow("longer, not cut") << "1234567,25" << 6 << "1.234.567,25";
        QTest::newRow("below one") << "0,5" << 5 << "  ,50";
        QTest::newRow("typed with thousands") << "1.234,5" << 9 << " 1.234,50";
        QTest::newRow("rounded") << "333,456" << 8 << "  333,46";
        QTest::newRow("negative") << "-1234,5" << 9 << "-1.234,50";
    }

    void formattaNumero()
    {
        QFETCH(QString, input);
        QFETCH(int, width);
        QFETCH(QString, expected);
        AppError error;
        const std::optional<QString> result = FormattaNumero(input, width, &error);
        QVERIFY2(result, qPrintable(error.description));
        QCOMPARE(*result, expected);
    }

    void formattaNumeroRefusesText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        // Empty text, letters and a point used as the decimal mark are each refused with
        // ErrorNumber::NotANumber.
        QTest::newRow("point decimal") << "12.5.3";
    }

    void formattaNumeroRefusesText()
    {
        QFETCH(QString, input);
        AppError error;
        QVERIFY(!FormattaNumero(input, 10, &error));
        QCOMPARE(error.number, ErrorNumber::NotANumber);
    }

    void incolonna()
    {
        // IncolonnaDestra pads on the left to width and keeps only the first width characters of a
        // longer text; a negative width gives no result and fills error.
        QCOMPARE(*IncolonnaDestra(QStringLiteral("12"), 5), QStringLiteral("   12"));
        QCOMPARE(*IncolonnaDestra(QStringLiteral("ABCDEFG"), 5), QStringLiteral("ABCDE"));
        QCOMPARE(*IncolonnaDestra(QString(), 0), QString());
        AppError error;
        QVERIFY(!IncolonnaDestra(QStringLiteral("AB"), -1, &error));
        QVERIFY(error.isError());

        const QString label = QStringLiteral("N. Condomini Presenti");
        // A length of 21 makes the 9 padding spaces below follow from 30 minus 21.
        QCOMPARE(label.size(), 21);
        // IncolonnaSinistra pads on the right and cuts a longer text to width; a negative width
        // gives an empty string, not an error.
        QCOMPARE(IncolonnaSinistra(label, 30), label + QString(9, QLatin1Char(' ')));
        QCOMPARE(IncolonnaSinistra(QStringLiteral("ABCDEFG"), 3), QStringLiteral("ABC"));
        QCOMPARE(IncolonnaSinistra(QStringLiteral("ABC"), -2), QString());
    }
};

QTEST_GUILESS_MAIN(TestProcedureComuni)
#include "tst_procedurecomuni.moc"
