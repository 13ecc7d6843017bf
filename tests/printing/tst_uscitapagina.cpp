/*
 * Exercises UscitaPagina::Esegui_Stampa, which prints one picture into a rectangle given in
 * millimetres, once per requested copy. Most tests run it against RecordingPrintSystem, which
 * records each document, page, setting and call it receives and can be told to fail a chosen step.
 * AvvisiStampaRegistrati collects errors in errori and questions in domande, answering questions
 * from the queued risposte. Each test fills a Richiesta (stampante borrowed from an opened device,
 * rettangolo, immagine, copie), calls Esegui_Stampa, and checks the return value, the messages and
 * the recorded documents. The later tests write real PDF files through PdfFilePrinter into a
 * temporary program folder, and check copy naming and the printer list of QtPrintSystem.
 */
#include "support/FileProva.h"
#include "support/RecordingPrintSystem.h"

#include "printing/AvvisiStampa.h"
#include "printing/PdfFilePrinter.h"
#include "printing/QPrinterJob.h"
#include "printing/QtPrintSystem.h"
#include "printing/UscitaPagina.h"

#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Step = RecordingPrintSystem::Step;
using Risposta = AvvisiStampa::Risposta;
using R = GeometriaStampa::RettangoloMm;

// Registers the rectangle type with Qt's meta-type system so that it can be held in a QVariant, as
// QTest data columns require.
Q_DECLARE_METATYPE(GeometriaStampa::RettangoloMm)

namespace {

// A 60 x 40 picture. Tests check that this pixel size reaches each recorded page unchanged, while
// the placement is carried by the page's target rectangle.
QImage picture()
{
    QImage image(60, 40, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    return image;
}

// A landscape A4 printer whose printable area is 297 x 210 mm at 10 dots per mm.
RecordingPrintSystem::Printer landscapeA4(const QString &name = QStringLiteral("Laser"))
{
    // Only the name and orientation are set here. Dots per mm, measurability and job creation keep
    // the Printer defaults, which single tests override one at a time.
    RecordingPrintSystem::Printer p;
    p.name = name;
    p.orientation = ImpostazioniStampante::Orizzontale;
    return p;
}

} // namespace

class TestUscitaPagina : public QObject
{
    Q_OBJECT

private slots:
    void oneDocumentOfOnePagePerCopy_data();
    void oneDocumentOfOnePagePerCopy();
    void rectangleInDevicePixels();
    void shrinkQuestion_data();
    void shrinkQuestion();
    void fittingRectangleIsNotQuestioned();
    void failingStep_data();
    void failingStep();
    void noPrinterReportsAndPrintsNothing();
    void unmeasurableSheetPrintsNothing();
    void fileNameGivenUpPrintsNothingSilently();
    void printerMakesOneCopyOfEachDocument();

    void pdfFileNamesPerCopy_data();
    void pdfFileNamesPerCopy();
    void pdfFileIsWritten();
    void pdfCopiesNeverReplaceAFile();
    void pdfFileThatCannotBeWritten_data();
    void pdfFileThatCannotBeWritten();
    void pdfFileIsAlwaysOffered();
};

// Each copy is printed as its own document, so the expected document count follows the copy count.
// Zero and negative counts are taken as one copy.
void TestUscitaPagina::oneDocumentOfOnePagePerCopy_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("documents");
    QTest::newRow("3 copies") << 3 << 3;
    QTest::newRow("1 copy") << 1 << 1;
    QTest::newRow("empty box (0): one copy") << 0 << 1;
    QTest::newRow("negative: one copy") << -2 << 1;
}

void TestUscitaPagina::oneDocumentOfOnePagePerCopy()
{
    QFETCH(int, copies);
    QFETCH(int, documents);
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    // The request borrows the device through a raw pointer, so device must stay alive until
    // Esegui_Stampa returns.
    request.stampante = device.get();
    request.rettangolo = R{0, 0, 100, 50};
    request.nomeDocumento = QStringLiteral("Prova stampa: Form tutta pagina");
    request.immagine = picture();
    request.copie = copies;
    QVERIFY(UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QCOMPARE(messages.errori, QStringList());
    QCOMPARE(system.documents.size(), documents);
    // Every copy must be a complete document: the same name and printer, exactly one page, and
    // closed with its end step.
    for (const auto &document : system.documents) {
        QCOMPARE(document.name, QStringLiteral("Prova stampa: Form tutta pagina"));
        QCOMPARE(document.printer, QStringLiteral("Laser"));
        QCOMPARE(document.pages.size(), 1);
        QVERIFY(document.ended);
        QCOMPARE(document.pages.first().picture.size(), QSize(60, 40));
    }
}

void TestUscitaPagina::rectangleInDevicePixels()
{
    RecordingPrintSystem::Printer printer = landscapeA4();
    printer.dotsPerMm = 16.0; // 4752 x 3360
    RecordingPrintSystem system({printer}, printer.name);
    auto device = system.open(printer.name);
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{10, 20, 100, 50};
    request.immagine = picture();
    QVERIFY(UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QCOMPARE(system.documents.size(), 1);
    // Millimetres become device pixels by multiplying by dots per mm. With 16, the rectangle 10,
    // 20, 100, 50 gives 160, 320, 1600, 800.
    QCOMPARE(system.documents.first().pages.first().target, QRect(160, 320, 1600, 800));
}

// The 400 x 300 mm rectangle exceeds the 297 x 210 mm sheet, so a question is asked. The yes row
// matches one factor for both sides: 210 / 300 = 0.7, which also turns 400 into 280, giving 2800 x
// 2100 pixels at 10 dots per mm. No keeps 4000 x 3000 and lets the sheet cut it. Cancel prints
// nothing.
void TestUscitaPagina::shrinkQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QRect>("target");
    QTest::newRow("yes: shrunk to 280 x 210") << int(Risposta::Si) << true << QRect(0, 0, 2800, 2100);
    QTest::newRow("no: printed as asked, cut by the sheet") << int(Risposta::No) << true << QRect(0, 0, 4000, 3000);
    QTest::newRow("cancel: nothing") << int(Risposta::Annulla) << false << QRect();
}

void TestUscitaPagina::shrinkQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, printed);
    QFETCH(QRect, target);
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    // The answer is queued before the call. With two copies, the single entry in domande shows
    // that the question is asked once per request, not once per copy.
    messages.risposte << Risposta(answer);
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{0, 0, 400, 300};
    request.immagine = picture();
    request.copie = 2;
    // Cancelling makes the call return false without any error message, since errori stays empty
    // for every row.
    QCOMPARE(UscitaPagina::Esegui_Stampa(request, messages, nullptr), printed);
    QCOMPARE(messages.domande,
             QStringList{QStringLiteral(" Errore di Scala|Le dimensioni di stampa richieste\nsono superiori a quelle "
                                        "del foglio\ndella stampante selezionata.\n\nPosso cambiare la scala?")});
    QCOMPARE(messages.errori, QStringList());
    QCOMPARE(system.documents.size(), printed ? 2 : 0);
    if (printed)
        QCOMPARE(system.documents.last().pages.first().target, target);
}

void TestUscitaPagina::fittingRectangleIsNotQuestioned()
{
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{-5, 0, 100, 100}; // 95 <= 297: fits; 5 mm are cut at the left
    request.immagine = picture();
    QVERIFY(UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QVERIFY(messages.domande.isEmpty());
    // The rectangle is neither moved nor questioned: its negative offset stays in the pixel
    // target, with -5 mm becoming -50 pixels.
    QCOMPARE(system.documents.first().pages.first().target, QRect(-50, 0, 1000, 1000));
}

// Each row makes one step fail on one copy. The four R lines are 1 or 0 as listed. A page-start
// failure shows R1 and R2 at 0 and still ends one document. A page-end failure leaves R3 and R4 at
// 0 and no document is ended. A document-start failure has its own short report.
void TestUscitaPagina::failingStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("failingCopy");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("documentsEnded");
    // A second document that cannot start leaves only the first, completed copy ended.
    QTest::newRow("start of the second document") << int(Step::StartDocument) << 2
                                                  << QStringLiteral("Errore di StartDoc.\n") << 1;
    QTest::newRow("page start") << int(Step::StartPage) << 1
                                << QStringLiteral("Stampa interrotta.\nR1 = 0\nR2 = 0\nR3 = 1\nR4 = 1\n") << 1;
    // When drawing fails on the third copy, that copy's document is still ended, so all three
    // recorded documents are ended.
    QTest::newRow("drawing on the third copy") << int(Step::DrawImage) << 3
                                               << QStringLiteral("Stampa interrotta.\nR1 = 1\nR2 = 0\nR3 = 1\nR4 = 1\n")
                                               << 3;
    QTest::newRow("page end: the document is not ended")
        << int(Step::EndPage) << 1 << QStringLiteral("Stampa interrotta.\nR1 = 1\nR2 = 1\nR3 = 0\nR4 = 0\n") << 0;
    QTest::newRow("document end") << int(Step::EndDocument) << 2
                                  << QStringLiteral("Stampa interrotta.\nR1 = 1\nR2 = 1\nR3 = 1\nR4 = 0\n") << 1;
}

void TestUscitaPagina::failingStep()
{
    QFETCH(int, step);
    QFETCH(int, failingCopy);
    QFETCH(QString, report);
    QFETCH(int, documentsEnded);
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    // The failure is armed before the device is opened. The copy number counts from 1, as the rows
    // for the first and third copy show.
    system.failAt(Step(step), failingCopy);
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{0, 0, 100, 50};
    request.immagine = picture();
    request.copie = 3;
    // Whatever step fails, the call returns false and reports exactly one error. That error is the
    // step's report followed by a fixed closing text with error code 482.
    QVERIFY(!UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QCOMPARE(messages.errori.size(), 1);
    QCOMPARE(messages.errori.first(),
             QStringLiteral(" Errore in frmStampaFCPB/Print_FCPB|") + report
                 + QStringLiteral("La funzione di Stampa\nha trovato una situazione imprevista.\n\n"
                                  "Codice di errore = 482\nErrore della stampante."));
    // Counts the documents that received their end step, to check which copies were closed after
    // the failure.
    int ended = 0;
    for (const auto &document : system.documents)
        ended += document.ended ? 1 : 0;
    QCOMPARE(ended, documentsEnded);
    // No copy is started after the failing one.
    QVERIFY(system.documents.size() <= failingCopy);
}

// With no printer the call fails before anything else. Even though the rectangle is oversized, no
// scale question is asked, and the error starts with prhDC = 0.
void TestUscitaPagina::noPrinterReportsAndPrintsNothing()
{
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.rettangolo = R{0, 0, 400, 300};
    request.immagine = picture();
    QVERIFY(!UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QVERIFY(messages.domande.isEmpty());
    QCOMPARE(messages.errori.size(), 1);
    QVERIFY(messages.errori.first().startsWith(QStringLiteral(" Errore in frmStampaFCPB/Print_FCPB|prhDC = 0\n")));

    RecordingPrintSystem::Printer printer = landscapeA4();
    // A printer that makes no jobs also fails. Because messages is reused, the second error brings
    // the count to two, and no document is recorded.
    printer.makesJobs = false;
    RecordingPrintSystem system({printer}, printer.name);
    auto device = system.open(printer.name);
    request.stampante = device.get();
    QVERIFY(!UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QCOMPARE(messages.errori.size(), 2);
    QVERIFY(system.documents.isEmpty());
}

void TestUscitaPagina::unmeasurableSheetPrintsNothing()
{
    RecordingPrintSystem::Printer printer = landscapeA4();
    // A sheet whose size cannot be read stops the print before the scale question, with one error
    // and no document.
    printer.measurable = false;
    RecordingPrintSystem system({printer}, printer.name);
    auto device = system.open(printer.name);
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{0, 0, 100, 100};
    request.immagine = picture();
    QVERIFY(!UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QVERIFY(messages.domande.isEmpty());
    QCOMPARE(messages.errori.size(), 1);
    QVERIFY(messages.errori.first().contains(QStringLiteral("Non posso misurare il foglio")));
    QVERIFY(system.documents.isEmpty());
}

void TestUscitaPagina::fileNameGivenUpPrintsNothingSilently()
{
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    // Setting prepareAnswer to false makes the prepare step decline. Esegui_Stampa then returns
    // false without any error, and the call log shows that prepare was called with the document
    // name.
    system.prepareAnswer = false;
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    request.rettangolo = R{0, 0, 100, 100};
    request.nomeDocumento = QStringLiteral("Doc");
    request.immagine = picture();
    QVERIFY(!UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QVERIFY(messages.errori.isEmpty());
    QVERIFY(system.documents.isEmpty());
    QVERIFY(system.calls.contains(QStringLiteral("prepare Doc")));
}

void TestUscitaPagina::printerMakesOneCopyOfEachDocument()
{
    RecordingPrintSystem system({landscapeA4()}, QStringLiteral("Laser"));
    auto device = system.open(QStringLiteral("Laser"));
    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = device.get();
    // The printer settings ask for one copy while the request asks for two. Every document must
    // still carry copie 1, so copies come from repeating documents rather than from the printer's
    // own copy count.
    request.impostazioni.copie = 1;
    request.rettangolo = R{0, 0, 100, 100};
    request.immagine = picture();
    request.copie = 2;
    QVERIFY(UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    for (const auto &document : system.documents)
        QCOMPARE(document.settings.copie, 1);
}

// Copy 1 keeps the chosen name. Copy n inserts " (n)" before the extension, or at the end when
// there is no extension.
void TestUscitaPagina::pdfFileNamesPerCopy_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("file");
    QTest::newRow("first copy") << QStringLiteral("/tmp/a/Stampa.pdf") << 1 << QStringLiteral("/tmp/a/Stampa.pdf");
    QTest::newRow("second copy") << QStringLiteral("/tmp/a/Stampa.pdf") << 2
                                 << QStringLiteral("/tmp/a/Stampa (2).pdf");
    QTest::newRow("no extension") << QStringLiteral("/tmp/a/Stampa") << 3 << QStringLiteral("/tmp/a/Stampa (3)");
}

void TestUscitaPagina::pdfFileNamesPerCopy()
{
    QFETCH(QString, first);
    QFETCH(int, copy);
    QFETCH(QString, file);
    QCOMPARE(QPrinterJob::fileForDocument(first, copy), file);
}

void TestUscitaPagina::pdfFileIsWritten()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Points the program folder at the temporary folder, so the proposed name can be checked to
    // lie inside it.
    ProgramFolder::setRoot(folder.path());
    QString proposed;
    const QString chosen = folder.filePath(QStringLiteral("uscita.pdf"));
    PdfFilePrinter printer(QStringLiteral("File PDF"), [&](QWidget *, const QString &path) {
        proposed = path;
        return chosen;
    });
    ImpostazioniStampante settings;
    settings.orientamento = ImpostazioniStampante::Orizzontale;
    // Landscape A4 must measure 297 x 210 mm on the PDF printer.
    QVERIFY(printer.applySettings(settings));
    QCOMPARE(settings.codiceCarta(), 9); // A4
    QCOMPARE(printer.sheetMillimetres(), QSize(297, 210));

    AvvisiStampaRegistrati messages;
    UscitaPagina::Richiesta request;
    request.stampante = &printer;
    request.impostazioni = settings;
    request.rettangolo = R{10, 10, 100, 60};
    // This document name contains a colon and a slash; the proposed file name built from it is
    // checked below.
    request.nomeDocumento = QStringLiteral("Prova: stampa/1");
    request.immagine = picture();
    request.copie = 2;
    QVERIFY(UscitaPagina::Esegui_Stampa(request, messages, nullptr));
    QCOMPARE(messages.errori, QStringList());
    QVERIFY(proposed.startsWith(folder.path()));
    QVERIFY(proposed.endsWith(QStringLiteral(".pdf")));
    QVERIFY(!QFileInfo(proposed).fileName().contains(QLatin1Char('/')));
    // Two copies write the chosen file and its " (2)" sibling, each beginning with the PDF header.
    for (const QString &file : {chosen, folder.filePath(QStringLiteral("uscita (2).pdf"))}) {
        QFile pdf(file);
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(file));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
}

namespace {

// Prints copies of a picture to the PDF file chosen.
bool printToPdf(const QString &chosen, int copies, AvvisiStampaRegistrati &messages)
{
    // The chooser ignores the proposed path and always returns chosen, as if the user had
    // confirmed it.
    PdfFilePrinter printer(QStringLiteral("File PDF"), [&](QWidget *, const QString &) { return chosen; });
    UscitaPagina::Richiesta request;
    request.stampante = &printer;
    // Applies the request's default settings to the PDF printer before printing.
    printer.applySettings(request.impostazioni);
    request.rettangolo = R{10, 10, 100, 60};
    request.nomeDocumento = QStringLiteral("Prova");
    request.immagine = picture();
    request.copie = copies;
    return UscitaPagina::Esegui_Stampa(request, messages, nullptr);
}

} // namespace

void TestUscitaPagina::pdfCopiesNeverReplaceAFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ProgramFolder::setRoot(folder.path());
    // The names that copies 2 and 3 would take already exist, each holding "vecchio".
    for (const char *name : {"uscita (2).pdf", "uscita (3).pdf"}) {
        QFile old(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("vecchio");
    }
    AvvisiStampaRegistrati messages;
    // The first file is the one the user named and confirmed; the other copies take free names.
    QVERIFY(printToPdf(folder.filePath(QStringLiteral("uscita.pdf")), 3, messages));
    QCOMPARE(messages.errori, QStringList());
    QCOMPARE(FileProva::leggiByte(folder.filePath(QStringLiteral("uscita (2).pdf"))), QByteArray("vecchio"));
    QCOMPARE(FileProva::leggiByte(folder.filePath(QStringLiteral("uscita (3).pdf"))), QByteArray("vecchio"));
    for (const char *name : {"uscita.pdf", "uscita (4).pdf", "uscita (5).pdf"})
        QVERIFY2(FileProva::leggiByte(folder.filePath(QString::fromLatin1(name))).startsWith("%PDF-"), name);
    // Copies 2 and 3 move on to the next free numbers, 4 and 5, and no sixth file is made, so
    // three copies write exactly three files.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("uscita (6).pdf"))));
}

void TestUscitaPagina::pdfFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("file");   // under the test's folder
    QTest::addColumn<QString>("folder"); // made there first; empty: none
    QTest::addColumn<QString>("reason");
    // A missing parent folder and an existing folder at the file's path each give their own
    // reason.
    QTest::newRow("folder that does not exist") << "mancante/uscita.pdf" << "" << ": la cartella non esiste.";
    QTest::newRow("a folder of that name") << "uscita.pdf" << "uscita.pdf" << ": è una cartella.";
}

void TestUscitaPagina::pdfFileThatCannotBeWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    ProgramFolder::setRoot(root.path());
    if (!folder.isEmpty())
        QVERIFY(QDir(root.path()).mkpath(folder));
    const QString path = root.filePath(file);
    AvvisiStampaRegistrati messages;
    QVERIFY(!printToPdf(path, 1, messages));
    // The error quotes the path with native separators and ends with the reason.
    QCOMPARE(messages.errori, QStringList{QStringLiteral(" Errore in frmStampaFCPB/Print_FCPB|Impossibile scrivere il file \"")
                                          + QDir::toNativeSeparators(path) + QLatin1Char('"') + reason});
}

void TestUscitaPagina::pdfFileIsAlwaysOffered()
{
    // Whatever printers the machine has, the PDF file is the last choice, and a machine
    // without printers uses it as its default.
    QtPrintSystem system([](QWidget *, const QString &) { return QString(); });
    const QStringList names = system.printerNames();
    QCOMPARE(names.last(), QStringLiteral("File PDF"));
    QCOMPARE(names.count(QStringLiteral("File PDF")), 1);
    QVERIFY(!system.defaultPrinterName().isEmpty());
    if (!system.hasInstalledPrinters())
        QCOMPARE(system.defaultPrinterName(), QStringLiteral("File PDF"));
    auto pdf = system.open(QStringLiteral("File PDF"));
    QVERIFY(pdf);
    ImpostazioniStampante settings;
    QVERIFY(pdf->applySettings(settings));
    // With default settings the PDF device's sheet is portrait A4, 210 x 297 mm.
    QCOMPARE(pdf->sheetMillimetres(), QSize(210, 297));
    // An unknown printer name opens nothing.
    QVERIFY(!system.open(QStringLiteral("Nessuna stampante con questo nome")));
}

QTEST_MAIN(TestUscitaPagina)
#include "tst_uscitapagina.moc"
