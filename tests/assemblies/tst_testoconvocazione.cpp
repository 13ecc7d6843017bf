/*
 * Checks how an assembly's call is written: testoGrezzo lays out a raw text with a marked heading
 * and marked points, avvolgi folds it to a line length, AccodaPuntoOrdine appends one point and
 * TogliVbCrLf cleans a text. componi runs the whole way, from a test archive to the finished
 * letter. Each table-driven slot pairs a _data method, which adds the rows, with a method that
 * reads them by column name, so the names and types in each _data slot must match the QFETCH calls
 * of its partner.
 */
#include "ConvocazioniProva.h"

#include "assemblies/TestoConvocazione.h"

#include <QtTest>

using namespace TestoConvocazione;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// The heading line as the composed text carries it; componeDallArchivio finds it by this exact
// value to tell paragraph lines from the order of the day.
const QString Intestazione = QString(31, QLatin1Char(' ')) + QStringLiteral("ORDINE DEL GIORNO:");

// A raw text as testoGrezzo builds it, around a paragraph of our own.
QString grezzo(const QString &paragrafo, const QStringList &punti)
{
    // The heading sits between the InizioIntestazione and FineIntestazione marks, and each point
    // is set between "*|" and "|* " with a line end on both sides, so avvolgi meets the same marks
    // a real raw text has.
    QString testo = paragrafo + InizioIntestazione + QStringLiteral("|ORDINE DEL GIORNO:|") + FineIntestazione;
    for (const QString &punto : punti)
        testo += CrLf + QStringLiteral("*|") + punto + QStringLiteral("|* ") + CrLf;
    // The closing point is appended even when there are no points, matching the ending that
    // testoGrezzoHaLeParti checks.
    return testo + CrLf + QStringLiteral("*|Varie ed eventuali |* ") + CrLf;
}

// Puts a line end after each entry, so an empty entry stands for an empty line and an empty list
// gives an empty text.
QString righe(const QStringList &linee)
{
    QString testo;
    for (const QString &linea : linee)
        testo += linea + CrLf;
    return testo;
}

// Date, time and place used by both testoGrezzo and componi; its date makes 14/03/2024 the first
// call's day.
const DatiAssemblea Assemblea7{QStringLiteral("15/03/2024"), QStringLiteral("18"), QStringLiteral("SALA CONDOMINIALE")};

} // namespace

class TestTestoConvocazione : public QObject
{
    Q_OBJECT

private slots:
    void avvolgi_data()
    {
        QTest::addColumn<QString>("grezzo");
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<QString>("atteso");

        const QString g = grezzo(QStringLiteral("uno due tre quattro cinque "), {QStringLiteral("BILANCIO")});
        QTest::newRow("line length above the raw text: nothing placed") << g << int(g.size() + 1) << QString();
        // "uno due t" + "re " | "quattro c" + "inque " | then the mark opens the next piece.
        QTest::newRow("a line ending just before the mark: two empty lines")
            << g << 9
            << righe({QStringLiteral("uno due tre "), QStringLiteral("quattro cinque "), QString(), QString(), Intestazione, QString(),
                      QStringLiteral(" - BILANCIO"), QString(), QStringLiteral(" -  - Varie ed eventuali ")});
        // The whole paragraph is the piece; its extension reaches into the mark.
        const QString h = grezzo(QStringLiteral("uno due tre quattro cinque"), {QStringLiteral("BILANCIO")});
        // Without the trailing blank the paragraph is 26 characters, so a length of 26 takes it as
        // one piece; the expected text then has one empty line above the heading instead of two,
        // and an empty line after the closing point.
        QTest::newRow("a piece ending just before the mark: one empty line")
            << h << 26
            << righe({QStringLiteral("uno due tre quattro cinque"), QString(), Intestazione, QString(), QStringLiteral(" - BILANCIO"),
                      QString(), QStringLiteral(" - Varie ed eventuali "), QString()});
        // A length past the paragraph, 40 here, gives the same text as 26.
        QTest::newRow("the mark inside the first piece")
            << h << 40
            << righe({QStringLiteral("uno due tre quattro cinque"), QString(), Intestazione, QString(), QStringLiteral(" - BILANCIO"),
                      QString(), QStringLiteral(" - Varie ed eventuali "), QString()});
        // The points "   " and empty leave no line; at length 4 "SCALE E ANDRONI" folds after
        // "SCALE " and the closing point after "Varie ", each first line with the doubled prefix.
        const QString p = grezzo(QStringLiteral("uno "), {QStringLiteral("   "), QString(), QStringLiteral("SCALE E ANDRONI")});
        QTest::newRow("blank and empty points add nothing; a long one folds")
            << p << 4
            << righe({QStringLiteral("uno "), QString(), Intestazione, QString(), QStringLiteral(" -  - SCALE "),
                      QStringLiteral("E ANDRONI"), QString(), QStringLiteral(" -  - Varie "), QStringLiteral("ed eventuali"),
                      QString()});
    }

    void avvolgi()
    {
        QFETCH(QString, grezzo);
        QFETCH(int, lunghezza);
        QFETCH(QString, atteso);
        QCOMPARE(TestoConvocazione::avvolgi(grezzo, lunghezza), atteso);
    }

    void accodaPuntoOrdine_data()
    {
        QTest::addColumn<QString>("punto");
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<QString>("atteso");

        QTest::newRow("short") << QStringLiteral("BILANCIO 2023") << 80 << righe({QStringLiteral(" - BILANCIO 2023"), QString()});
        // A point exactly as long as the line length, 5 here, stays on one line with a single
        // prefix.
        QTest::newRow("exactly the line length") << QStringLiteral("ABCDE") << 5 << righe({QStringLiteral(" - ABCDE"), QString()});
        QTest::newRow("line ends inside the point are dropped")
            << QStringLiteral("NOMINA\r\nREVISORE") << 80 << righe({QStringLiteral(" - NOMINAREVISORE"), QString()});
        // At length 8 the 31-character point breaks once, after "NOMINA DEL ", and its first line
        // gets the doubled prefix " -  - ".
        QTest::newRow("long, folded at the blanks")
            << QStringLiteral("NOMINA DEL NUOVO AMMINISTRATORE") << 8
            << righe({QStringLiteral(" -  - NOMINA DEL "), QStringLiteral("NUOVO AMMINISTRATORE"), QString()});
        // At length 6 the folds come after every second word; the first line has the doubled
        // prefix, the second a single one and the last none.
        QTest::newRow("long, three lines")
            << QStringLiteral("AAAA BBBB CCCC DDDD EEEE") << 6
            << righe({QStringLiteral(" -  - AAAA BBBB "), QStringLiteral(" - CCCC DDDD "), QStringLiteral("EEEE"), QString()});
        // With no blank to break at, a point longer than the line stays whole.
        QTest::newRow("long without blanks: one line")
            << QStringLiteral("ABCDEFGHIJKL") << 5 << righe({QStringLiteral(" - ABCDEFGHIJKL"), QString()});
        QTest::newRow("empty") << QString() << 80 << QString();
        QTest::newRow("blanks only") << QStringLiteral("    ") << 80 << QString();
    }

    void accodaPuntoOrdine()
    {
        QFETCH(QString, punto);
        QFETCH(int, lunghezza);
        QFETCH(QString, atteso);
        // The text starts non-empty, so the check shows the point is appended after what is there,
        // with nothing between.
        QString testo = QStringLiteral("prima");
        AccodaPuntoOrdine(testo, punto, lunghezza);
        QCOMPARE(testo, QStringLiteral("prima") + atteso);
    }

    void togliVbCrLf_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("plain") << QStringLiteral("testo") << QStringLiteral("testo");
        QTest::newRow("line ends") << QStringLiteral("a\r\nb\rc\nd\r\n") << QStringLiteral("abcd");
        // The pattern "-  -" becomes " - ": " " + "-  -" + " NOMINA" turns into " " + " - " + "
        // NOMINA".
        QTest::newRow("doubled prefix") << QStringLiteral(" -  - NOMINA") << QStringLiteral("  -  NOMINA");
        // After the first "-  -" is replaced the scan goes on past it, so the last dash, which
        // would form a match with the middle one, is not matched again.
        QTest::newRow("left to right, not overlapping") << QStringLiteral("-  -  -") << QStringLiteral(" -   -");
        QTest::newRow("one blank between dashes stays") << QStringLiteral("- -") << QStringLiteral("- -");
        // Line ends are removed first; that leaves "-  -", which then becomes " - ".
        QTest::newRow("line end inside the pattern") << QStringLiteral("- \r\n -") << QStringLiteral(" - ");
        QTest::newRow("empty") << QString() << QString();
    }

    void togliVbCrLf()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(TogliVbCrLf(testo), atteso);
    }

    void testoGrezzoHaLeParti()
    {
        const QString g = testoGrezzo(Assemblea7, QStringLiteral("VIA ROMA 12"), {QStringLiteral("P1")});
        QVERIFY(g.startsWith(QStringLiteral("      Quale comproprietario")));
        // First call the day before, second call the assembly's own day; the time twice.
        QVERIFY(g.contains(QStringLiteral("alle ore 23:00 del giorno 14/03/2024  presso lo studio dello scrivente in VIA ROMA 12 e mancando")));
        QVERIFY(g.contains(QStringLiteral("il giorno 15/03/2024 alle ore 18  presso  SALA CONDOMINIALE alle ore 18 per discutere del seguente ")));
        // The point is set between "*|" and "|* " as grezzo builds it, and the closing point comes
        // after one more line end.
        QVERIFY(g.endsWith(QStringLiteral("\r\n*|P1|* \r\n\r\n*|Varie ed eventuali |* \r\n")));
        // The day before the first of a month, across a year.
        QVERIFY(testoGrezzo({QStringLiteral("01/01/2025"), {}, {}}, {}, {}).contains(QStringLiteral("del giorno 31/12/2024 ")));
    }

    void componeDallArchivio()
    {
        ConvocazioniProva::Archivio archivio;
        AppError errore;
        // Condominium 3 and assembly 7 of the test archive, folded at 80 columns; on failure the
        // error's description becomes the failure message.
        const std::optional<QString> testo = componi(*archivio.db, 3, 7, Assemblea7, 80, &errore);
        QVERIFY2(testo, qPrintable(errore.description));
        QVERIFY(ConvocazioniProva::confrontaConAtteso(testo->toLatin1(), QStringLiteral("Lettera-80.txt")));

        // None of the raw text's marks is left, and the paragraph lines keep their width.
        for (const QString marca : {QString(InizioIntestazione), QString(FineIntestazione), QStringLiteral("*|"), QStringLiteral("|* ")})
            QVERIFY2(!testo->contains(marca), qPrintable(marca));
        const QStringList linee = testo->split(CrLf);
        const int intestazione = int(linee.indexOf(Intestazione));
        // Above 1 means the heading was found, since indexOf gives -1 otherwise, and has lines
        // above it.
        QVERIFY(intestazione > 1);
        // The three lines just above the heading are left out, which leaves room for a shorter
        // last paragraph line and the empty lines before the heading.
        for (int i = 0; i < intestazione - 3; ++i) {
            QVERIFY2(linee.at(i).size() >= 80 && linee.at(i).endsWith(QLatin1Char(' ')), qPrintable(linee.at(i)));
        }
        // At width 80 the closing point keeps its trailing blank and is followed by four empty
        // lines.
        QVERIFY(testo->endsWith(QStringLiteral(" - Varie ed eventuali \r\n\r\n\r\n\r\n\r\n")));
        // The point of assembly 8 is not there; the points come by Id.
        QVERIFY(!testo->contains(QStringLiteral("ASCENSORE")));
        QVERIFY(testo->indexOf(QStringLiteral("BILANCIO")) < testo->indexOf(QStringLiteral("FACCIATA")));
        QVERIFY(testo->indexOf(QStringLiteral("FACCIATA")) < testo->indexOf(QStringLiteral("NOMINA")));
    }

    void componeCasiLimite()
    {
        ConvocazioniProva::Archivio archivio;
        // Longer than the whole raw text: only the closing point.
        std::optional<QString> testo = componi(*archivio.db, 3, 7, Assemblea7, 5000);
        QVERIFY(testo);
        // At this length the closing point loses its trailing blank and is followed by three empty
        // lines, not four.
        QCOMPARE(*testo, QStringLiteral(" - Varie ed eventuali\r\n\r\n\r\n\r\n"));
        // An assembly without points: the heading and the closing point.
        archivio.esegui(QStringLiteral("DELETE FROM OrdineGiorno WHERE IdAssemblea = ?"), {8});
        testo = componi(*archivio.db, 3, 8, {QStringLiteral("10/06/2024"), QStringLiteral("21"), QStringLiteral("STUDIO")}, 80);
        QVERIFY(testo);
        // The text ends with the heading, an empty line, the closing point and four empty lines.
        QVERIFY(testo->endsWith(righe({Intestazione, QString(), QStringLiteral(" - Varie ed eventuali "), QString(), QString(),
                                       QString(), QString()})));
        // No condominium row: no text.
        AppError errore;
        QVERIFY(!componi(*archivio.db, 99, 7, Assemblea7, 80, &errore));
        // A missing condominium makes componi return no value and set RecordNotFound in the error
        // it was given.
        QCOMPARE(errore.number, ErrorNumber::RecordNotFound);
    }
};

QTEST_GUILESS_MAIN(TestTestoConvocazione)
#include "tst_testoconvocazione.moc"
