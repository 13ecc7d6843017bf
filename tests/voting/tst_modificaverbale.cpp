/*
 * Tests the editing of a point's minutes through a text file. ModificaVerbale writes a point's
 * minutes to the file and remembers which point it wrote them for, and salva reads the file back
 * into that point's Verbale column. Each test builds a fresh Archivio fixture, and scriviFile puts
 * arbitrary bytes in the file as an outside editor would. The cases cover the empty line added on
 * writing, the conversions on saving, the confirmation guard, refused files and the choice of the
 * file to open for a point.
 */
#include "VotazioneProva.h"

#include "voting/ModificaVerbale.h"

#include <QtTest>

using namespace VotazioneProva;

namespace {

// Two CRLF-terminated lines; the file and the stored text are expected to gain one more CRLF.
const QString Verbale = QStringLiteral("RIGA UNO\r\nL ASSEMBLEA APPROVA\r\n");

QString verbaleDelPunto(Archivio &archivio, int id)
{
    return archivio.valore(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = ?"), {id}).toString();
}

// Writes raw bytes to the edit file so a test controls encoding and line ends; a failed QVERIFY
// returns only from this helper.
void scriviFile(const QByteArray &byte)
{
    QFile file(ModificaVerbale::percorsoFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(byte);
}

} // namespace

class TestModificaVerbale : public QObject
{
    Q_OBJECT

private slots:
    // Writing and saving are not inverses: the file gains an empty line, and the point then stores
    // the text with that extra CRLF.
    void visualizzaESalvaAggiungeUnaRigaVuota()
    {
        Archivio archivio;
        ModificaVerbale modifica;
        QVERIFY(modifica.scrivi(Punto, Verbale));
        QCOMPARE(leggiByte(ModificaVerbale::percorsoFile()), QByteArray("RIGA UNO\r\nL ASSEMBLEA APPROVA\r\n\r\n"));
        // Right after scrivi for the same point, no confirmation is needed.
        QVERIFY(!modifica.serveConferma(Punto));
        auto punti = archivio.punti();
        QVERIFY(modifica.salva(*punti));
        QCOMPARE(verbaleDelPunto(archivio, Punto), Verbale + QStringLiteral("\r\n"));
    }

    void salvaConverteVirgoleEApostrofi_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("memorizzato");
        // Commas and apostrophes become dots and blanks on saving, inside figures too: 1.234,50 is
        // stored as 1.234.50.
        QTest::newRow("typed commas and apostrophes") << QByteArray("D'ACCORDO, 1.234,50\r\n")
                                                      << QStringLiteral("D ACCORDO. 1.234.50\r\n");
        // LF line ends are stored as CRLF.
        QTest::newRow("saved back with LF") << QByteArray("UNO\nDUE\n") << QStringLiteral("UNO\r\nDUE\r\n");
        // Valid UTF-8 is kept as decoded; the typographic apostrophe is not converted.
        QTest::newRow("saved back as UTF-8") << QByteArray("PERCH\xC3\x89 \xE2\x80\x99\n")
                                             << QStringLiteral("PERCHÉ \u2019\r\n");
        // A byte that is not valid UTF-8 is read as Windows-1252.
        QTest::newRow("Windows-1252") << QByteArray("PERCH\xC9\r\n") << QStringLiteral("PERCHÉ\r\n");
        // A file written as UTF-8 where an editor left one byte of Windows-1252: each line read on its own.
        QTest::newRow("UTF-8 with one Windows-1252 line")
            << QByteArray("WANG \xE7\x8E\x8B\xE8\x8A\xB3\r\nPOPESCU \xC8\x98TEFAN\r\nPERCH\xC9\r\n")
            << QStringLiteral("WANG 王芳\r\nPOPESCU ȘTEFAN\r\nPERCHÉ\r\n");
    }

    void salvaConverteVirgoleEApostrofi()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, memorizzato);
        Archivio archivio;
        scriviFile(file);
        ModificaVerbale modifica;
        auto punti = archivio.punti();
        QVERIFY(modifica.salva(*punti));
        QCOMPARE(verbaleDelPunto(archivio, Punto), memorizzato);
    }

    void guardia()
    {
        Archivio archivio;
        ModificaVerbale modifica;
        // A fresh instance has written nothing, so every point needs confirmation.
        QVERIFY(modifica.serveConferma(Punto)); // a file this window did not write
        QVERIFY(modifica.scrivi(Punto, Verbale));
        QVERIFY(!modifica.serveConferma(Punto));
        // The guard remembers only the last point written: after writing 22, Punto needs
        // confirmation again.
        QVERIFY(modifica.serveConferma(22)); // written for another point
        QVERIFY(modifica.scrivi(22, Verbale));
        QVERIFY(modifica.serveConferma(Punto));
        QVERIFY(!modifica.serveConferma(22));
    }

    void senzaFileNienteMemorizzato()
    {
        Archivio archivio;
        // The check below reads this row through Punto, so Id 21 is the point under test.
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'PRIMA' WHERE Id = 21"));
        ModificaVerbale modifica;
        auto punti = archivio.punti();
        AppError errore;
        // Without a file, salva fails with the dedicated message and the stored text stays as it
        // was.
        QVERIFY(!modifica.salva(*punti, &errore));
        QCOMPARE(errore.description, ModificaVerbale::messaggioNessunVerbale());
        QCOMPARE(verbaleDelPunto(archivio, Punto), QStringLiteral("PRIMA"));
    }

    // A file that cannot be minutes is refused with the reason, and the point keeps what it
    // held; up to the bound a file is stored.
    void fileNonVerbale_data()
    {
        // Lines of 80 bytes and a shorter last one, as long as the bound.
        const qint64 massimo = ModificaVerbale::DimensioneMassima;
        // 80 bytes per line, CRLF included.
        const QByteArray riga = QByteArray(78, 'X') + "\r\n";
        // Whole lines up to the bound, then one shorter line: with a bound of 1000, 12 lines give
        // 960 bytes, then 38 X and CRLF make exactly 1000. The sum equals the bound only when the
        // remainder is at least 2.
        const QByteArray alLimite = riga.repeated(massimo / riga.size()) + QByteArray(massimo % riga.size() - 2, 'X') + "\r\n";
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("motivo"); // empty: stored
        // The explicit length keeps the embedded NUL, where a plain literal would end.
        QTest::newRow("a NUL inside a line") << QByteArray("RIGA UNO\r\nRI\0GA DUE\r\n", 20) << "caratteri nulli";
        // UTF-16 puts a NUL after each ASCII character, so it is refused as holding nulls.
        QTest::newRow("saved as UTF-16") << QByteArray("R\0I\0G\0A\0\r\0\n\0", 12) << "caratteri nulli";
        QTest::newRow("one byte over the bound") << alLimite + "X" << "troppo grande";
        QTest::newRow("at the bound") << alLimite << QString();
    }

    void fileNonVerbale()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, motivo);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'PRIMA' WHERE Id = 21"));
        scriviFile(file);
        ModificaVerbale modifica;
        auto punti = archivio.punti();
        AppError errore;
        // salva succeeds exactly for the rows with no reason.
        QCOMPARE(modifica.salva(*punti, &errore), motivo.isEmpty());
        if (motivo.isEmpty()) {
            // The stored size equals the file's byte count, so a file at the bound is stored whole
            // with no line added.
            QCOMPARE(verbaleDelPunto(archivio, Punto).size(), file.size());
            return;
        }
        QCOMPARE(errore.number, ErrorNumber::InvalidValue);
        QVERIFY2(errore.description.contains(motivo), qPrintable(errore.description));
        // The message also names the file as INI/Verbale.txt.
        QVERIFY(errore.description.contains(QStringLiteral("INI/Verbale.txt")));
        QCOMPARE(verbaleDelPunto(archivio, Punto), QStringLiteral("PRIMA"));
    }

    void senzaPuntoNienteMemorizzato()
    {
        Archivio archivio;
        // With no agenda rows, salva gives NoCurrentRecord even though the file was written.
        archivio.esegui(QStringLiteral("DELETE FROM OrdineGiorno"));
        ModificaVerbale modifica;
        QVERIFY(modifica.scrivi(Punto, Verbale));
        auto punti = archivio.punti();
        AppError errore;
        QVERIFY(!modifica.salva(*punti, &errore));
        QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
    }

    void fileDaAprire_data()
    {
        QTest::addColumn<bool>("conDirectory");
        QTest::addColumn<bool>("fileEsiste");
        QTest::addColumn<bool>("conVerbale");
        QTest::addColumn<QString>("atteso"); // "file", "temp" or "KO"
        QTest::newRow("minutes file") << true << true << true << "file";
        QTest::newRow("file gone: the stored copy") << true << false << true << "temp";
        QTest::newRow("file gone, nothing stored") << true << false << false << "KO";
        // Without a Directory, the stored text is not used either.
        QTest::newRow("no Directory, text stored") << false << false << true << "KO";
    }

    void fileDaAprire()
    {
        QFETCH(bool, conDirectory);
        QFETCH(bool, fileEsiste);
        QFETCH(bool, conVerbale);
        QFETCH(QString, atteso);
        // Each row gets its own root, so a file made by one row is gone in the next.
        QTemporaryDir cartella;
        ProgramFolder::setRoot(cartella.path());
        const QString percorso = cartella.filePath(QStringLiteral("Documenti/21150320249.txt"));
        if (fileEsiste) {
            QDir(cartella.path()).mkpath(QStringLiteral("Documenti"));
            QFile file(percorso);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        AppError errore;
        // An absent Directory or Verbale is passed as an invalid QVariant.
        const auto aprire = ModificaVerbale::fileDaAprire(conDirectory ? QVariant(percorso) : QVariant(),
                                                         conVerbale ? QVariant(Verbale) : QVariant(), &errore);
        if (atteso == QLatin1String("KO")) {
            QVERIFY(!aprire);
            QCOMPARE(errore.description, ModificaVerbale::messaggioNessunVerbale());
        } else if (atteso == QLatin1String("file")) {
            // An existing minutes file is opened as it is, even when text is stored.
            QCOMPARE(*aprire, percorso);
        } else {
            // With the file gone, the stored text goes to a temporary file with one empty line
            // added, as scrivi does.
            QCOMPARE(*aprire, ModificaVerbale::percorsoTemp());
            QCOMPARE(leggiByte(*aprire), QByteArray("RIGA UNO\r\nL ASSEMBLEA APPROVA\r\n\r\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestModificaVerbale)
#include "tst_modificaverbale.moc"
