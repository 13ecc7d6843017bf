/*
 * Tests the minutes' layout settings kept in a small text file: reading them into the panel's
 * texts and box, checking a typed margin and line length, and writing them back. Before each test,
 * init makes a new temporary directory the program root, so the settings file is absent unless a
 * test writes it with scriviFile. The file holds three lines: the margin, the line length and the
 * box as " 1" or " 0". A zero or empty figure gives the defaults 10 and 80, and a line missing
 * from the file keeps what the panel held.
 */
#include "voting/ImpostazioniVerbale.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ImpostazioniVerbale::Pannello;

namespace {

// Overwrites the settings file with exactly these bytes, so a test chooses the line ends; a failed
// QVERIFY returns only from this helper.
void scriviFile(const QByteArray &byte)
{
    QFile file(ImpostazioniVerbale::percorso());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(byte);
}

} // namespace

class TestImpostazioniVerbale : public QObject
{
    Q_OBJECT

private slots:
    // Replacing the unique_ptr destroys the previous QTemporaryDir and its files, so no settings
    // file carries over between rows.
    void init()
    {
        m_cartella = std::make_unique<QTemporaryDir>();
        ProgramFolder::setRoot(m_cartella->path());
    }

    // On a default Pannello with no file, leggi gives the defaults, and scrivi writes them with
    // CRLF ends and the box as " 1", with a leading blank.
    void primoUsoSenzaFile()
    {
        const Pannello p = ImpostazioniVerbale::leggi(Pannello());
        QCOMPARE(p.margine, QStringLiteral("10"));
        QCOMPARE(p.lunghezzaRiga, QStringLiteral("80"));
        QVERIFY(p.specificaCondomini);
        QVERIFY(ImpostazioniVerbale::scrivi(p));
        QFile file(ImpostazioniVerbale::percorso());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("10\r\n80\r\n 1\r\n"));
    }

    void lettura_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("margine");
        QTest::addColumn<QString>("lunghezza");
        QTest::addColumn<bool>("specifica");
        // The panel held "7", "60" and a ticked box before opening.
        QTest::newRow("three lines") << QByteArray("5\r\n40\r\n 0\r\n") << "5" << "40" << false;
        // Bare LF ends read as well, and a third line of 1 with no blank still ticks the box.
        QTest::newRow("LF line ends") << QByteArray("5\n40\n1\n") << "5" << "40" << true;
        // A margin of 0 and an empty length fall back to the defaults, not to the panel's 7 and
        // 60.
        QTest::newRow("zero and empty become the defaults") << QByteArray("0\r\n\r\n 1\r\n") << "10" << "80" << true;
        // abc and x80 both read as 0, which then becomes the default.
        QTest::newRow("no leading number reads 0") << QByteArray("abc\r\nx80\r\n 1\r\n") << "10" << "80" << true;
        // Only the margin line is present, so the length and the box stay as the panel had them.
        QTest::newRow("short file keeps what the panel held") << QByteArray("12\r\n") << "12" << "60" << true;
        QTest::newRow("empty file") << QByteArray() << "7" << "60" << true;
        // A third line other than 0 or 1 leaves the box as the panel had it.
        QTest::newRow("bad third line keeps the box") << QByteArray("5\r\n40\r\n 2\r\n") << "5" << "40" << true;
        QTest::newRow("third line not a number") << QByteArray("5\r\n40\r\nsi\r\n") << "5" << "40" << true;
    }

    void lettura()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, margine);
        QFETCH(QString, lunghezza);
        QFETCH(bool, specifica);
        scriviFile(file);
        // The panel's values differ from the defaults, so each row shows whether a figure came
        // from the file, from the defaults or from the panel.
        const Pannello p = ImpostazioniVerbale::leggi({QStringLiteral("7"), QStringLiteral("60"), true});
        QCOMPARE(p.margine, margine);
        QCOMPARE(p.lunghezzaRiga, lunghezza);
        QCOMPARE(p.specificaCondomini, specifica);
    }

    void impaginazione_data()
    {
        QTest::addColumn<QString>("margine");
        QTest::addColumn<QString>("lunghezza");
        QTest::addColumn<int>("margineAtteso"); // -1: refused
        QTest::addColumn<int>("lunghezzaAttesa");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("typed") << "5" << "40" << 5 << 40 << "";
        QTest::newRow("blanks around") << " 12 " << "100" << 12 << 100 << "";
        // The defaults apply after parsing here as well: a margin of 0 gives 10.
        QTest::newRow("zero margin is the default") << "0" << "80" << 10 << 80 << "";
        QTest::newRow("empty length is the default") << "8" << "" << 8 << 80 << "";
        // Both limits are inclusive; one more, 256 or 1001, is refused below.
        QTest::newRow("limits") << "255" << "1000" << 255 << 1000 << "";
        QTest::newRow("negative margin") << "-3" << "80" << -1 << 0 << "Margine sx";
        // A refused field makes the error description start with that field's name.
        QTest::newRow("fractional margin") << "2.5" << "80" << -1 << 0 << "Margine sx";
        QTest::newRow("margin with letters") << "12abc" << "80" << -1 << 0 << "Margine sx";
        QTest::newRow("margin too large") << "256" << "80" << -1 << 0 << "Margine sx";
        QTest::newRow("length too large") << "10" << "1001" << -1 << 0 << "Lunghezza riga";
        QTest::newRow("length with comma") << "10" << "80,5" << -1 << 0 << "Lunghezza riga";
    }

    void impaginazione()
    {
        QFETCH(QString, margine);
        QFETCH(QString, lunghezza);
        QFETCH(int, margineAtteso);
        QFETCH(int, lunghezzaAttesa);
        QFETCH(QString, messaggio);
        AppError errore;
        const auto i = ImpostazioniVerbale::impaginazione({margine, lunghezza, false}, &errore);
        // On refusal the expected-length column is not checked.
        if (margineAtteso < 0) {
            QVERIFY(!i);
            QVERIFY2(errore.description.startsWith(messaggio), qPrintable(errore.description));
            return;
        }
        QVERIFY2(i, qPrintable(errore.description));
        QCOMPARE(i->margine, margineAtteso);
        QCOMPARE(i->lunghezzaRiga, lunghezzaAttesa);
        QVERIFY(!i->specificaCondomini);
    }

    void scritturaComeDigitato()
    {
        // The file keeps the texts as typed (after the defaults) and the box as " 0".
        QVERIFY(ImpostazioniVerbale::scrivi(ImpostazioniVerbale::conPredefiniti({QStringLiteral("0"), QStringLiteral(" 60"), false})));
        // Margin 0 was written as 10, and the length keeps its leading blank.
        QCOMPARE(TextFile::readLines(ImpostazioniVerbale::percorso()),
                 (QStringList{QStringLiteral("10"), QStringLiteral(" 60"), QStringLiteral(" 0")}));
    }

private:
    std::unique_ptr<QTemporaryDir> m_cartella;
};

QTEST_GUILESS_MAIN(TestImpostazioniVerbale)
#include "tst_impostazioniverbale.moc"
