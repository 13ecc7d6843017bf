
/*
 * Tests for LayoutConvocazione: turning a typed value into a number, filling the four layout texts
 * with defaults, and reading and writing their file in the INI folder under the program root. init
 * gives every test function, and every data row, a new temporary folder as the program root, so
 * files written by one test are never seen by another. Testi holds the four texts by position.
 * scrivi reports one of four Scrittura outcomes, and each of the last three tests checks one of
 * them together with the message and the file left behind.
 */
#include "support/FileProva.h"

#include "assemblies/LayoutConvocazione.h"

#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace LayoutConvocazione;

// Registered so that Testi and Scrittura can be columns of the data-driven nonScrive test.
Q_DECLARE_METATYPE(LayoutConvocazione::Testi)
Q_DECLARE_METATYPE(LayoutConvocazione::Scrittura)

using FileProva::leggiByte;
using FileProva::scriviByte;

class TestLayoutConvocazione : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QTest calls init before each data row, so replacing the pointer deletes the previous
        // temporary folder along with everything written in it.
        m_cartella = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_cartella->path());
    }

    void valore_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("atteso");
        QTest::newRow("number") << "80" << 80;
        QTest::newRow("leading blanks") << "  12" << 12;
        QTest::newRow("digits then text") << "15 righe" << 15;
        QTest::newRow("negative") << "-5" << -5;
        // Reading stops at the comma, so only the whole part 7 is returned.
        QTest::newRow("decimal: whole part") << "7,5" << 7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        // A number too large for an int gives the int maximum, not 0 and not a wrapped value.
        QTest::newRow("beyond the int range") << "99999999999999" << std::numeric_limits<int>::max();
    }

    void valore()
    {
        QFETCH(QString, testo);
        QFETCH(int, atteso);
        QCOMPARE(LayoutConvocazione::valore(testo), atteso);
    }

    void valoriSostitutivi()
    {
        // Going by position, "0", empty and non-numeric texts take the defaults 10, 5, 65 and 80;
        // values already present, even with leading blanks, are kept as typed.
        QCOMPARE(conValoriSostitutivi({"0", "", "abc", "0"}), (Testi{"10", "5", "65", "80"}));
        QCOMPARE(conValoriSostitutivi({"12", "3", "55", " 75"}), (Testi{"12", "3", "55", " 75"}));
        // A negative value is not 0: kept, for the checks to refuse.
        QCOMPARE(conValoriSostitutivi({"-1", "3", "55", "-4"})[LunghezzaRiga], QStringLiteral("-4"));
    }

    void leggeIlFile()
    {
        const Testi iniziali = testiIniziali();
        // The starting texts differ from the defaults above in the third place (55 against 65).
        QCOMPARE(iniziali, (Testi{"10", "5", "55", "80"}));
        AppError errore;
        QCOMPARE(leggi(iniziali, &errore), iniziali); // no file: nothing changes, no error
        QVERIFY(!errore);

        // The folder and file found without regard to case; LF line ends accepted.
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("ini")));
        // A lowercase folder, a bare LF after the first value and a fifth line that is ignored.
        QVERIFY(scriviByte(m_cartella->filePath(QStringLiteral("ini/convoca.txt")), "12\n3\r\n60\r\n75\r\nin piu\r\n"));
        QCOMPARE(leggi(iniziali, &errore), (Testi{"12", "3", "60", "75"}));
        QVERIFY(!errore);

        // A file with only two lines: those two values are taken, the last two stay as they were,
        // and the error says the read failed.
        QVERIFY(scriviByte(m_cartella->filePath(QStringLiteral("ini/convoca.txt")), "12\r\n3\r\n"));
        QCOMPARE(leggi(iniziali, &errore), (Testi{"12", "3", "55", "80"}));
        QCOMPARE(errore.number, ErrorNumber::FileReadFailed);
    }

    void scriveIlFile()
    {
        AppError errore;
        QCOMPARE(scrivi({"12", "3", "60", "75"}, &errore), Scrittura::Scritta);
        // The file is looked up as INI/Convoca.txt; each value, the last one too, ends with CR LF.
        QCOMPARE(leggiByte(m_cartella->filePath(QStringLiteral("INI/Convoca.txt"))), QByteArray("12\r\n3\r\n60\r\n75\r\n"));
        // As typed: blanks and a text that is no number are written unconverted.
        QCOMPARE(scrivi({" 8", "4", "abc", ""}, &errore), Scrittura::Scritta);
        QCOMPARE(leggiByte(m_cartella->filePath(QStringLiteral("INI/Convoca.txt"))), QByteArray(" 8\r\n4\r\nabc\r\n\r\n"));
        // leggi is also callable without an error argument.
        QCOMPARE(leggi(testiIniziali()), (Testi{" 8", "4", "abc", ""}));
    }

    void nonScrive_data()
    {
        QTest::addColumn<Testi>("testi");
        QTest::addColumn<Scrittura>("atteso");
        QTest::addColumn<QString>("messaggio");
        // An empty field means the file is left alone with no message; a value below 0 or above
        // 1,000 is refused with a message that names the field.
        QTest::newRow("left margin empty") << Testi{"", "5", "55", "80"} << Scrittura::Tralasciata << QString();
        QTest::newRow("top lines empty") << Testi{"10", "", "55", "80"} << Scrittura::Tralasciata << QString();
        QTest::newRow("below 0") << Testi{"10", "5", "-1", "80"} << Scrittura::Rifiutata << "Margine Indirizzo";
        QTest::newRow("above 1,000") << Testi{"10", "5", "55", "1001"} << Scrittura::Rifiutata << "Lunghezza riga";
        QTest::newRow("1,000 is the last accepted") << Testi{"1000", "0", "0", "80"} << Scrittura::Scritta << QString();
    }

    void nonScrive()
    {
        QFETCH(Testi, testi);
        QFETCH(Scrittura, atteso);
        QFETCH(QString, messaggio);
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("INI")));
        const QString file = m_cartella->filePath(QStringLiteral("INI/Convoca.txt"));
        // Known content written beforehand lets the row check that an outcome other than Scritta
        // leaves the file exactly as it was.
        QVERIFY(scriviByte(file, "1\r\n2\r\n3\r\n4\r\n"));
        AppError errore;
        QCOMPARE(scrivi(testi, &errore), atteso);
        // When messaggio is empty, contains() is always true, so only the refused rows really
        // check the text.
        QVERIFY2(errore.description.contains(messaggio), qPrintable(errore.description));
        if (atteso != Scrittura::Scritta)
            QCOMPARE(leggiByte(file), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    }

    void cartellaNonCreabile()
    {
        // A plain file named INI stands where the folder has to be created.
        QVERIFY(scriviByte(m_cartella->filePath(QStringLiteral("INI")), "un file, non una cartella"));
        AppError errore;
        QCOMPARE(scrivi(testiIniziali(), &errore), Scrittura::Fallita);
        QVERIFY2(errore.description.contains(QStringLiteral("INI")), qPrintable(errore.description));
    }

private:
    // Owned by the test object so the folder lasts for the whole test function.
    std::unique_ptr<QTemporaryDir> m_cartella;
};

QTEST_GUILESS_MAIN(TestLayoutConvocazione)
#include "tst_layoutconvocazione.moc"
