/*
 * Tests for StampaConvocazioni::esegui, which writes one letter per unit of condominium 3 and a
 * mailing list into the convocations folder, stores the number of letters sent on assembly 7, and
 * asks the launcher to open what it wrote. They also cover the pieces the run relies on:
 * FileDocumento::scriviRighe and its CR LF, Windows-1252 and whole-or-nothing writing, the
 * LetteraConvocazione line and name builders, and NomiFileLettere. init gives each test a new
 * Archivio, with the assemblies table from which the run is made, and a RecordingLauncher that
 * only records open requests. Refused runs must leave no folder, no stored count and no request.
 */
#include "ConvocazioniProva.h"

#include "support/RecordingLauncher.h"

#include "assemblies/FileDocumento.h"
#include "assemblies/NomiFileLettere.h"
#include "assemblies/StampaConvocazioni.h"
#include "assemblies/TestoConvocazione.h"

#include "platform/files/TextFile.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace StampaConvocazioni;
using ConvocazioniProva::Archivio;
using ConvocazioniProva::cartellaConvocazioni;
using ConvocazioniProva::fileScritti;

namespace {

// The three letters of assembly 7, in the run's order. Each name is the sending date without
// slashes, then the owner's name with blanks, apostrophes and dots dropped, then ".Txt".
const QStringList Lettere{QStringLiteral("01032024ROSSIMARIO.Txt"), QStringLiteral("01032024ALFASNC.Txt"),
                          QStringLiteral("01032024DAMICOLUCA.Txt")};
// The mailing list name carries the condominium id 3 and the sending date.
const QString MailingList = QStringLiteral("MailListid3-01032024.txt");

// Assembly 7 as the window hands it over, with the text composed at 80 characters.
Richiesta richiesta7(Connection &db)
{
    Richiesta r;
    r.idCondominio = 3;
    r.dataSpedizione = QStringLiteral("01/03/2024");
    r.protocollo = QStringLiteral("12/2024");
    r.dataAssemblea = QStringLiteral("15/03/2024");
    // The optional returned by componi is dereferenced directly, so composing the text for
    // assembly 7 has to succeed.
    r.testo = *TestoConvocazione::componi(db, 3, 7, {r.dataAssemblea, QStringLiteral("18"), QStringLiteral("SALA CONDOMINIALE")}, 80);
    // The same three values that the layout file starts with (10, 5, 55); the rifiuti test changes
    // them one at a time.
    r.impaginazione = {10, 5, 55};
    return r;
}

// While it lives, no file of the process can grow past a number of bytes: a write beyond
// fails as on a full disk.
class LimiteDimensioneFile
{
public:
    explicit LimiteDimensioneFile(rlim_t byte)
    {
        // By default SIGXFSZ ends the process when the limit is crossed; once it is ignored, the
        // write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN); // the failed write is reported, the process goes on
        getrlimit(RLIMIT_FSIZE, &m_prima);
        rlimit limite = m_prima;
        // Only the soft limit is lowered, and the hard one is kept. If setrlimit refuses, attivo()
        // returns false and the test that relies on it fails instead of passing without a limit.
        limite.rlim_cur = byte;
        m_attivo = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    // Restoring the saved limit when the object is destroyed confines the limit to the scope that
    // created it.
    ~LimiteDimensioneFile() { setrlimit(RLIMIT_FSIZE, &m_prima); }
    bool attivo() const { return m_attivo; }

private:
    rlimit m_prima{};
    bool m_attivo = false;
};

} // namespace

class TestStampaConvocazioni : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new Archivio per test; cleanup destroys it, so no database row or folder content
        // carries over.
        m_archivio = std::make_unique<Archivio>();
        // The launcher is a member that lives across tests, so its recorded requests are cleared
        // here.
        m_launcher.requests.clear();
    }

    void cleanup()
    {
        m_archivio.reset();
    }

    void letteraEMailingList()
    {
        auto assemblee = m_archivio->assemblee(7);
        AppError errore;
        // An empty result means the run was refused or failed, and errore says why.
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher, &errore);
        QVERIFY2(esito, qPrintable(errore.description));

        QCOMPARE(esito->lettere, 3);
        QStringList attesi = Lettere;
        QCOMPARE(esito->fileLettere.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QFileInfo(esito->fileLettere.at(i)).fileName(), attesi.at(i)); // building, staircase, flat
        attesi << MailingList;
        // Sorted so that it can be compared with fileScritti as a list.
        attesi.sort();
        QCOMPARE(fileScritti(), attesi);
        const bool uguali = ConvocazioniProva::scrittiComeAttesi(attesi);
        QVERIFY(uguali);

        QVERIFY(esito->conteggioSalvato);
        // NSpedito stores the three letters written.
        QCOMPARE(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).toInt(), 3);
        // Two requests in order: the mailing list opened as text, then the folder.
        QCOMPARE(m_launcher.requests.size(), 2);
        QCOMPARE(m_launcher.requests.at(0).kind, QStringLiteral("text"));
        QCOMPARE(m_launcher.requests.at(0).target, cartellaConvocazioni() + QLatin1Char('/') + MailingList);
        QCOMPARE(m_launcher.requests.at(1).kind, QStringLiteral("folder"));
        QCOMPARE(m_launcher.requests.at(1).target, cartellaConvocazioni());
        QCOMPARE(titoloDopo(esito->lettere), QStringLiteral("FrmAssemblea - Elaborati n. 3"));
    }

    // The preview writes the first letter and leaves the count of the letters sent alone.
    void anteprimaComeLaPrimaLettera()
    {
        // The count is set to 30 beforehand so that a preview which wrote its single letter as the
        // count would show up.
        m_archivio->esegui(QStringLiteral("UPDATE Assemblea SET NSpedito = 30 WHERE id = ?"), {7});
        auto assemblee = m_archivio->assemblee(7);
        Richiesta r = richiesta7(*m_archivio->db);
        r.anteprima = true;
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, r, m_launcher);
        QVERIFY(esito);
        // The preview writes only the first letter, along with the full mailing list.
        QCOMPARE(esito->lettere, 1);
        QStringList attesi{Lettere.first(), MailingList};
        attesi.sort();
        QCOMPARE(fileScritti(), attesi);
        const QByteArray anteprima = ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + Lettere.first());
        const QByteArray lista = ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + MailingList);
        // conteggioSalvato is true even though the preview stores no new count.
        QVERIFY(esito->conteggioSalvato);
        QCOMPARE(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).toInt(), 30);
        QCOMPARE(m_launcher.requests.size(), 2);
        QCOMPARE(m_launcher.requests.at(0).kind, QStringLiteral("text"));
        // In a preview the letter is opened first, then the mailing list, and no folder is
        // requested.
        QCOMPARE(m_launcher.requests.at(0).target, cartellaConvocazioni() + QLatin1Char('/') + Lettere.first());
        QCOMPARE(m_launcher.requests.at(1).target, cartellaConvocazioni() + QLatin1Char('/') + MailingList);

        // The full run writes the same first letter and the same list.
        r.anteprima = false;
        // The same request run in full rewrites both files byte for byte, and the count goes from
        // 30 to 3.
        QVERIFY(esegui(*m_archivio->db, *assemblee, r, m_launcher));
        QCOMPARE(ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + Lettere.first()), anteprima);
        QCOMPARE(ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + MailingList), lista);
        QCOMPARE(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).toInt(), 3);
    }

    void senzaUnita()
    {
        // Condominium 3 left without any unit.
        m_archivio->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = ?"), {3});
        auto assemblee = m_archivio->assemblee(7);
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher);
        QVERIFY(esito);
        QCOMPARE(esito->lettere, 0);
        // No units gives no letters and no mailing list. A count of 0 is still stored, and only
        // the folder is opened.
        QVERIFY(esito->fileMailingList.isEmpty());
        QVERIFY(fileScritti().isEmpty());
        QCOMPARE(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).toInt(), 0);
        QCOMPARE(m_launcher.requests.size(), 1);
        QCOMPARE(m_launcher.requests.at(0).kind, QStringLiteral("folder"));
    }

    // "ROSSI MARIO" and "ROSSI. MARIO" give one file name: the later unit's letter takes a
    // name of its own, and each letter names its own unit.
    void stessoNomeUnaLetteraPerUnita()
    {
        m_archivio->aggiungiUnita(5, 3, QStringLiteral("Z"), QVariant(), QVariant(), QStringLiteral("ROSSI. MARIO"),
                                  QStringLiteral("VIA NUOVA 1"), QString(), false);
        auto assemblee = m_archivio->assemblee(7);
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher);
        QVERIFY(esito);
        QCOMPARE(esito->lettere, 4);
        // The second unit with a colliding reduced name takes a suffix from its building, Z.
        QStringList attesi = Lettere + QStringList{QStringLiteral("01032024ROSSIMARIO_PalZ.Txt"), MailingList};
        attesi.sort();
        QCOMPARE(fileScritti(), attesi); // four letters and the list
        QCOMPARE(titoloDopo(esito->lettere), QStringLiteral("FrmAssemblea - Elaborati n. 4"));
        const QByteArray prima = ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + Lettere.first());
        QVERIFY(prima.contains("ROSSI MARIO\r\n"));
        QVERIFY(prima.contains("Pal. A Scala 1 Interno 3\r\n"));
        const QByteArray seconda =
            ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + QStringLiteral("01032024ROSSIMARIO_PalZ.Txt"));
        QVERIFY(seconda.contains("ROSSI. MARIO\r\n"));
        QVERIFY(seconda.contains("Pal. Z\r\n"));
        // The first letter is the same as without the second unit.
        QVERIFY(ConvocazioniProva::confrontaConAtteso(prima, Lettere.first()));
    }

    void testoSenzaFineRigaFinale()
    {
        auto assemblee = m_archivio->assemblee(7);
        Richiesta r = richiesta7(*m_archivio->db);
        // The last line has no CR LF ending.
        r.testo = QStringLiteral("Prima riga\r\nUltima riga senza fine");
        QVERIFY(esegui(*m_archivio->db, *assemblee, r, m_launcher));
        const QByteArray lettera = ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + Lettere.first());
        const QByteArray lista = ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + MailingList);
        // In the letter only complete lines are kept, indented by the 10-character margin, so the
        // unfinished last line is dropped. The mailing list below keeps every line as typed; the
        // closing greeting is indented in both.
        QVERIFY(lettera.contains("          Prima riga\r\n          Cordiali saluti.\r\n"));
        QVERIFY(!lettera.contains("Ultima"));
        QVERIFY(lista.contains("\r\nPrima riga\r\nUltima riga senza fine\r\n          Cordiali saluti.\r\n"));
    }

    void salvataggioFinaleFallito()
    {
        // A pending change the table refuses: the letters are written, the count is not
        // stored and the run says so.
        auto assemblee = m_archivio->assemblee(7);
        // A 300-character Luogo is accepted now and refused only when the row is saved, at the end
        // of the run.
        QVERIFY(assemblee->setValue(QStringLiteral("Luogo"), QString(300, QLatin1Char('X'))));
        AppError errore;
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QCOMPARE(esito->lettere, 3);
        QVERIFY(!esito->conteggioSalvato);
        QCOMPARE(esito->erroreSalvataggio.number, ErrorNumber::TextTooLong);
        // The failed save leaves the row in editing, with the new count of 3 still pending and
        // NSpedito still null in the database.
        QVERIFY(assemblee->isEditing()); // still pending, count included
        QCOMPARE(assemblee->value(QStringLiteral("NSpedito")).toInt(), 3);
        QVERIFY(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).isNull());
        // The three letters and the list are written even though the save fails.
        QCOMPARE(fileScritti().size(), 4);
    }

    void byteDelDocumento()
    {
        // Line ends inside a line become CR LF; the typographic apostrophe is byte 0x92.
        const QString file = ProgramFolder::root() + QStringLiteral("/prova.txt");
        // "a\nb" becomes two lines. "c\rd\r\n" gives c, d and an empty line, because its own
        // trailing CR LF is followed by the line's CR LF. É and the typographic apostrophe come
        // out as Windows-1252 single bytes.
        QVERIFY(FileDocumento::scriviRighe(file, {QStringLiteral("a\nb"), QStringLiteral("c\rd\r\n"), QStringLiteral("PERCHÉ D\u2019AMICO")}));
        QCOMPARE(ConvocazioniProva::leggiByte(file), QByteArray("a\r\nb\r\nc\r\nd\r\n\r\nPERCH\xC9 D\x92" "AMICO\r\n"));
        AppError errore;
        // The root is a folder, so writing to that path fails with FileWriteFailed.
        QVERIFY(!FileDocumento::scriviRighe(ProgramFolder::root(), {QStringLiteral("x")}, &errore));
        QCOMPARE(errore.number, ErrorNumber::FileWriteFailed);
    }

    // A name Windows-1252 cannot hold is written whole: that letter is UTF-8; the other letters
    // and the mailing list stay Windows-1252 byte for byte.
    void letteraConOgniCarattere()
    {
        // A name for unit 1 with characters Windows-1252 has no byte for.
        m_archivio->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 1"), {QStringLiteral("WANG 王芳")});
        auto assemblee = m_archivio->assemblee(7);
        AppError errore;
        const std::optional<Esito> esito = esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QCOMPARE(esito->fileLettere.size(), 3);
        const QByteArray lettera = ConvocazioniProva::leggiByte(esito->fileLettere.first()); // building A, staircase 1, flat 3
        QVERIFY(lettera.contains(QStringLiteral("WANG 王芳").toUtf8()));
        // Decoding and re-encoding to UTF-8 gives back the same bytes, so the whole letter, not
        // just the name, is UTF-8.
        QCOMPARE(TextFile::decode(lettera).toUtf8(), lettera);
        // The letters of the other units and the mailing list still match their expected files.
        QVERIFY(ConvocazioniProva::scrittiComeAttesi({Lettere.at(1), Lettere.at(2), MailingList}));
    }

    // A letter is in place whole or not at all: a write that fails half way (a full disk,
    // like a program killed while writing) leaves the old letter as it was and no part of
    // the new one, under any name.
    void letteraMaiTroncata_data()
    {
        // Checked both when no letter exists yet and when an older letter is being replaced.
        QTest::addColumn<bool>("giaScritta");
        QTest::newRow("nuova") << false;
        QTest::newRow("scritta di nuovo") << true;
    }

    void letteraMaiTroncata()
    {
        QFETCH(bool, giaScritta);
        QTemporaryDir cartella;
        const QString nome = QStringLiteral("01032024ROSSIMARIO.Txt");
        const QString file = cartella.filePath(nome);
        if (giaScritta)
            QVERIFY(FileDocumento::scriviRighe(file, {QStringLiteral("LETTERA DELLA VOLTA PRIMA")}));
        const QByteArray prima = giaScritta ? ConvocazioniProva::leggiByte(file) : QByteArray();
        // Each 70-character line plus CR LF is 72 bytes, so 200 lines make 14,400 bytes, well past
        // the 4,096-byte limit below.
        const QStringList lunga(200, QString(70, QLatin1Char('X'))); // 14,400 bytes
        {
            // The limit ends at the closing brace, so the second write further down has room.
            LimiteDimensioneFile limite(4096);
            QVERIFY(limite.attivo());
            AppError errore;
            QVERIFY(!FileDocumento::scriviRighe(file, lunga, &errore));
            QCOMPARE(errore.number, ErrorNumber::FileWriteFailed);
        }
        // Hidden is included so that a leftover copy whose name starts with a dot would still be
        // listed.
        const QDir::Filters tutti = QDir::Files | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(cartella.path()).entryList(tutti), giaScritta ? QStringList{nome} : QStringList{});
        if (giaScritta)
            QCOMPARE(ConvocazioniProva::leggiByte(file), prima);

        // With room, the letter is written whole, and alone.
        QVERIFY(FileDocumento::scriviRighe(file, lunga));
        // 200 lines of 72 bytes each are 14,400 bytes.
        QCOMPARE(ConvocazioniProva::leggiByte(file).size(), 200 * 72);
        QCOMPARE(QDir(cartella.path()).entryList(tutti), QStringList{nome});
    }

    // The closing message names the first fifteen owners without an address and counts the rest.
    void messaggioSenzaEmail()
    {
        QStringList nomi;
        // Seventeen names: fifteen are listed one per line, and the remaining two are only
        // counted.
        for (int i = 1; i <= 17; ++i)
            nomi << QStringLiteral("N%1").arg(i);
        const QString testo = StampaConvocazioni::messaggioSenzaEmail(nomi);
        QVERIFY(testo.startsWith(QStringLiteral("Convocati via e-mail senza indirizzo e-mail: 17\r\n - N1\r\n")));
        QVERIFY(testo.contains(QStringLiteral(" - N15\r\n ... e altri 2\r\n")));
        QVERIFY(!testo.contains(QStringLiteral("N16")));
    }

    void righeDelDestinatario_data()
    {
        QTest::addColumn<QString>("palazzina");
        QTest::addColumn<QString>("scala");
        QTest::addColumn<QString>("interno");
        QTest::addColumn<QString>("atteso");
        // rigaUnita joins "Pal.", "Scala" and "Interno" for the parts that are present, and gives
        // an empty string when none are.
        QTest::newRow("all three") << "A" << "2" << "7" << "Pal. A Scala 2 Interno 7";
        QTest::newRow("building and flat") << "A" << "" << "3" << "Pal. A Interno 3";
        QTest::newRow("blanks count as empty") << "  " << " " << "3" << " Interno 3";
        QTest::newRow("none") << "" << "" << "" << "";
    }

    void righeDelDestinatario()
    {
        QFETCH(QString, palazzina);
        QFETCH(QString, scala);
        QFETCH(QString, interno);
        QFETCH(QString, atteso);
        LetteraConvocazione::Unita unita;
        unita.nominativo = QStringLiteral("X");
        unita.palazzina = palazzina;
        unita.scala = scala;
        unita.interno = interno;
        QCOMPARE(LetteraConvocazione::rigaUnita(unita), atteso);
        // Margins {0, 0, 2} put the unit line right after the name, at row 7, indented by two
        // spaces. With no unit line, row 7 is the empty address with its two spaces.
        const QStringList righe = LetteraConvocazione::righeLettera({0, 0, 2}, {QStringLiteral("01/03/2024"), QString(), {}, {}}, unita);
        // Without a unit line the address follows the name at once.
        QCOMPARE(righe.at(7), atteso.isEmpty() ? QStringLiteral("  ") : QStringLiteral("  ") + atteso);
    }

    void senzaProtocollo()
    {
        // A protocol of one blank counts as none: the first row is empty, and the date follows
        // with a two-space margin.
        const QStringList righe = LetteraConvocazione::righeLettera({2, 1, 0}, {QStringLiteral("01/03/2024"), QStringLiteral(" "), {}, {}}, {});
        QCOMPARE(righe.at(0), QString());
        QCOMPARE(righe.at(1), QStringLiteral("  Data  : 01/03/2024"));
    }

    void nomiDeiFile_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("nominativo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("company") << "10/10/2022" << "ALFA S.N.C." << "10102022ALFASNC.Txt";
        QTest::newRow("apostrophe") << "01/03/2024" << "D'AMICO LUCA" << "01032024DAMICOLUCA.Txt";
        QTest::newRow("slash removed") << "01/03/2024" << "ROSSI/BIANCHI" << "01032024ROSSIBIANCHI.Txt";
        // Dots are dropped and backslashes become underscores, so the name cannot climb out of the
        // folder.
        QTest::newRow("no way out of the folder") << "01/03/2024" << "..\\..\\x" << "01032024__x.Txt";
        // Each character not allowed in a file name becomes an underscore.
        QTest::newRow("characters a file name cannot hold") << "01/03/2024" << "A:B*C?" << "01032024A_B_C_.Txt";
        QTest::newRow("accents stay") << "01/03/2024" << QStringLiteral("NICOLÒ") << QStringLiteral("01032024NICOLÒ.Txt");
        // An empty name leaves just the date digits and the extension.
        QTest::newRow("no name: the date alone") << "01/03/2024" << "" << "01032024.Txt";
    }

    void nomiDeiFile()
    {
        QFETCH(QString, data);
        QFETCH(QString, nominativo);
        QFETCH(QString, atteso);
        QCOMPARE(LetteraConvocazione::nomeFileLettera(data, nominativo), atteso);
    }

    // The names of one run's letters: each unit its own file, the first of a name as always.
    void nomiDiUnaSpedizione_data()
    {
        // Each entry is split on '|' into name, building, staircase and flat.
        QTest::addColumn<QStringList>("unita"); // "name|building|staircase|flat", in the run's order
        QTest::addColumn<QStringList>("attesi");
        QTest::newRow("different names") << QStringList{"ROSSI MARIO|A|1|3", "BIANCHI|A|1|4"}
                                         << QStringList{"01032024ROSSIMARIO.Txt", "01032024BIANCHI.Txt"};
        // A second unit with the same name gets a suffix made from its non-empty parts, here
        // building B and flat 12.
        QTest::newRow("one owner, two flats") << QStringList{"ROSSI MARIO|A|1|3", "ROSSI MARIO|B||12"}
                                              << QStringList{"01032024ROSSIMARIO.Txt", "01032024ROSSIMARIO_PalB_Int12.Txt"};
        // All three reduce to DAMICO. The third also collides with the second's suffixed name, so
        // it gets _2 on top.
        QTest::newRow("equal once reduced") << QStringList{"D'AMICO|A|1|3", "D AMICO|A|1|3", "DAMICO|A|1|3"}
                                            << QStringList{"01032024DAMICO.Txt", "01032024DAMICO_PalA_Sc1_Int3.Txt",
                                                           "01032024DAMICO_PalA_Sc1_Int3_2.Txt"};
        // With no parts, or only blanks, there is nothing to build a suffix from, so the repeats
        // are numbered _2 and _3.
        QTest::newRow("no building, staircase or flat: a number") << QStringList{"ROSSI|||", "ROSSI|||", "ROSSI| | |"}
                                                                    << QStringList{"01032024ROSSI.Txt", "01032024ROSSI_2.Txt",
                                                                                   "01032024ROSSI_3.Txt"};
        // Names that differ only in letter case count as the same file, so the second takes a
        // suffix.
        QTest::newRow("letter case: one file where the folder ignores it")
            << QStringList{"Rossi|A||", "ROSSI|A||"} << QStringList{"01032024Rossi.Txt", "01032024ROSSI_PalA.Txt"};
        // The parts go through the same reduction as the name: "n.p." gives np, "A/B" gives AB and
        // "1 bis" gives 1bis.
        QTest::newRow("the parts reduced as the name") << QStringList{"ROSSI|n.p.|A/B|1 bis", "ROSSI|n.p.|A/B|1 bis"}
                                                       << QStringList{"01032024ROSSI.Txt", "01032024ROSSI_Palnp_ScAB_Int1bis.Txt"};
        const QString lungo(300, QLatin1Char('X'));
        // For a 300-character name, the second file is only checked for its suffix; the name part
        // is cut so the suffix fits.
        QTest::newRow("a name too long for a file keeps its suffix")
            << QStringList{lungo + QStringLiteral("|A||"), lungo + QStringLiteral("|A||")}
            << QStringList{LetteraConvocazione::nomeFileLettera(QStringLiteral("01/03/2024"), lungo), QStringLiteral("_PalA.Txt")};
    }

    void nomiDiUnaSpedizione()
    {
        QFETCH(QStringList, unita);
        QFETCH(QStringList, attesi);
        // One NomiFileLettere for the whole run: it remembers the names it has already given, so
        // the same unit data can get a different name depending on what came before.
        NomiFileLettere nomi(QStringLiteral("01/03/2024"));
        QStringList dati;
        for (int i = 0; i < unita.size(); ++i) {
            const QStringList parti = unita.at(i).split(QLatin1Char('|'));
            LetteraConvocazione::Unita u;
            u.nominativo = parti.at(0);
            u.palazzina = parti.at(1);
            u.scala = parti.at(2);
            u.interno = parti.at(3);
            const QString nome = nomi.perUnita(u);
            if (attesi.at(i).startsWith(QLatin1Char('_'))) { // the end of a name cut to the longest a file takes
                QVERIFY2(nome.endsWith(attesi.at(i)), qPrintable(nome));
                // The cut name is no longer, in UTF-8 bytes, than the first letter's name.
                QVERIFY(nome.toUtf8().size() <= dati.first().toUtf8().size());
            } else {
                QCOMPARE(nome, attesi.at(i));
            }
            dati << nome;
        }
    }

    void rifiuti_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("messaggio");
        // Each row breaks one field of an otherwise good request; the message checked names the
        // field at fault.
        QTest::newRow("no sending date") << "data" << "  " << "Manca la Data Spedizione";
        QTest::newRow("sending date not a date") << "data" << "31/02/2024" << "non è una data";
        QTest::newRow("protocol beyond its field") << "protocollo" << "12345678901" << "supera i 10 caratteri";
        QTest::newRow("negative margin") << "margine" << "-1" << "Margine SX";
        QTest::newRow("too many top lines") << "righe" << "1001" << "Righe vuote prima del testo";
        QTest::newRow("address margin beyond 1,000") << "indirizzo" << "5000" << "Margine Indirizzo";
        // Condominium 99 has no row.
        QTest::newRow("condominium without a row") << "condominio" << "99" << "non si trova";
        QTest::newRow("no current assembly") << "assemblea" << "" << "Nessuna assemblea corrente";
    }

    void rifiuti()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valore);
        QFETCH(QString, messaggio);
        auto assemblee = m_archivio->assemblee(7);
        Richiesta r = richiesta7(*m_archivio->db);
        if (campo == QLatin1String("data"))
            r.dataSpedizione = valore;
        else if (campo == QLatin1String("protocollo"))
            r.protocollo = valore;
        else if (campo == QLatin1String("margine"))
            r.impaginazione.margine = valore.toInt();
        else if (campo == QLatin1String("righe"))
            r.impaginazione.righeVuote = valore.toInt();
        else if (campo == QLatin1String("indirizzo"))
            r.impaginazione.margineIndirizzo = valore.toInt();
        else if (campo == QLatin1String("condominio"))
            r.idCondominio = valore.toInt();
        else
            QVERIFY(assemblee->moveLast() && assemblee->moveNext()); // past the last row

        AppError errore;
        QVERIFY(!esegui(*m_archivio->db, *assemblee, r, m_launcher, &errore));
        QVERIFY2(errore.description.contains(messaggio), qPrintable(errore.description));
        // A refusal comes before the convocations folder is even created.
        QVERIFY(!QFileInfo::exists(cartellaConvocazioni()));
        QVERIFY(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).isNull());
        QVERIFY(m_launcher.requests.isEmpty());
    }

    void cartellaNonScrivibile()
    {
        // A plain file where the convocations folder should be created.
        QFile ostacolo(cartellaConvocazioni());
        QVERIFY(ostacolo.open(QIODevice::WriteOnly)); // a file where the folder should be
        ostacolo.close();
        auto assemblee = m_archivio->assemblee(7);
        AppError errore;
        QVERIFY(!esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher, &errore));
        QVERIFY2(errore.description.contains(QStringLiteral("Convocazioni")), qPrintable(errore.description));
        QVERIFY(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).isNull());
        QVERIFY(m_launcher.requests.isEmpty());
    }

    void fileNonScrivibile()
    {
        // A folder in place of the second letter stops the run there.
        QVERIFY(QDir().mkpath(cartellaConvocazioni() + QLatin1Char('/') + Lettere.at(1)));
        auto assemblee = m_archivio->assemblee(7);
        AppError errore;
        QVERIFY(!esegui(*m_archivio->db, *assemblee, richiesta7(*m_archivio->db), m_launcher, &errore));
        QVERIFY2(errore.description.contains(Lettere.at(1)), qPrintable(errore.description));
        // The first letter, written before the failure, stays; nothing after it is written, no
        // count is stored and nothing is opened.
        QCOMPARE(fileScritti(), QStringList{Lettere.first()});
        QVERIFY(m_archivio->valore(QStringLiteral("SELECT NSpedito FROM Assemblea WHERE id = 7")).isNull());
        QVERIFY(m_launcher.requests.isEmpty());
    }

    // A run killed while writing leaves the hidden copy of the file it was writing
    // (".<name>.tmp"); the next run, a preview too, removes from the folder such copies of
    // letters and mailing lists, written again or not, and no other file.
    void copieInterrotteRimosse_data()
    {
        QTest::addColumn<bool>("anteprima");
        QTest::newRow("lettere") << false;
        QTest::newRow("anteprima") << true;
    }

    void copieInterrotteRimosse()
    {
        QFETCH(bool, anteprima);
        // Hidden copies named "." plus a letter or mailing-list name plus ".tmp", whether or not
        // this run writes that name again.
        const QStringList copie{QStringLiteral(".01022024VERDIANNA.Txt.tmp"), QStringLiteral(".") + Lettere.at(1) + QStringLiteral(".tmp"),
                                QStringLiteral(".MailListid3-01022024.txt.tmp")};
        // Each of these differs in one respect (no leading dot, no .tmp, or not a letter or list
        // name) and must survive with its content.
        const QStringList altri{QStringLiteral(".01022024VERDIANNA.Txt"), QStringLiteral("01022024VERDIANNA.Txt.tmp"),
                                QStringLiteral(".appunti.tmp"), QStringLiteral(".appunti.txt.tmp"),
                                QStringLiteral("01022024VERDIANNA.Txt")};
        // A folder with a name matching the pattern is not removed.
        QVERIFY(QDir().mkpath(cartellaConvocazioni() + QStringLiteral("/.ARCHIVIO.Txt.tmp"))); // a folder stays
        for (const QString &nome : copie + altri) {
            QFile file(cartellaConvocazioni() + QLatin1Char('/') + nome);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PARTE");
        }
        auto assemblee = m_archivio->assemblee(7);
        Richiesta r = richiesta7(*m_archivio->db);
        r.anteprima = anteprima;
        AppError errore;
        QVERIFY2(esegui(*m_archivio->db, *assemblee, r, m_launcher, &errore), qPrintable(errore.description));

        const QStringList nascosti =
            QDir(cartellaConvocazioni()).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // Only the three copies are gone; the folder and the hidden files that do not match stay.
        QCOMPARE(nascosti, (QStringList{".01022024VERDIANNA.Txt", ".ARCHIVIO.Txt.tmp", ".appunti.tmp", ".appunti.txt.tmp"}));
        for (const QString &nome : altri)
            QCOMPARE(ConvocazioniProva::leggiByte(cartellaConvocazioni() + QLatin1Char('/') + nome), QByteArray("PARTE"));
        // After the cleanup, the run still writes its first letter.
        QVERIFY(fileScritti().contains(Lettere.first()));
    }

private:
    std::unique_ptr<Archivio> m_archivio;
    // Records open requests instead of performing them; cleared in init.
    RecordingLauncher m_launcher;
};

QTEST_GUILESS_MAIN(TestStampaConvocazioni)
#include "tst_stampaconvocazioni.moc"
