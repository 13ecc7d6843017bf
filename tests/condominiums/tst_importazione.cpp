/*
 * Tests how condominium units are imported from a spreadsheet into the ANAGRAFICA table. The first
 * tests cover the per-cell rules of RigaImportazione: reading the thousandths, cleaning names and
 * text, filling defaults for blank cells and detecting the end of the data. The later tests run
 * whole imports through ImportazioneUnita::importaFile against a fresh database. For every test,
 * init creates a temporary folder and a DatabaseFixture that holds condominiums 7 and 8, and
 * cleanup releases both. The helpers write rows as .xlsx through CartellaProva::scrivi or as .xls
 * through scriviXls, import them into condominium 7 unless told otherwise, and read the stored
 * units back in ID order so each column can be compared.
 */
#include "CartellaProva.h"

#include "support/DatabaseFixture.h"
#include "support/XlsFixture.h"

#include "condominiums/ImportazioneUnita.h"
#include "condominiums/RigaImportazione.h"

#include "startup/ChiaviNuove.h"
#include "startup/ProcedureComuni.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Registers Riga with the meta-type system, so a row, or a QList of rows, can be a column in the
// QTest data tables used by interruzione_data and fineDeiDati_data.
Q_DECLARE_METATYPE(CartellaProva::Riga)

namespace {

using CartellaProva::Riga;

// Builds a QString from a UTF-8 literal, so expectations with accented letters compare against the
// right characters.
QString s(const char *testo)
{
    return QString::fromUtf8(testo);
}

// Columns come in the sheet's order: building, staircase, flat, name, thousandths, phone, email.
// The thousandths are passed through as given, so a test can supply a double, a text or an empty
// QVariant.
Riga riga(const char *palazzina, const char *scala, const char *interno, const char *nome, const QVariant &millesimi,
          const char *telefono = nullptr, const char *email = nullptr)
{
    // A null pointer gives an invalid QVariant, which stands for a cell that is never written. An
    // empty literal such as "" gives a valid cell holding empty text.
    auto cella = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    return {cella(palazzina), cella(scala), cella(interno), cella(nome), millesimi, cella(telefono), cella(email)};
}

// The same rows as an .xls: a double is a number, a text "=formula|value" a formula with
// its last computed value (a number when it reads as one), any other text a text.
bool scriviXls(const QString &percorso, const QList<Riga> &dati)
{
    // The workbook has a single sheet, "Foglio1", filled row by row from the list.
    XlsFixture xls;
    xls.sheet(QStringLiteral("Foglio1"));
    // The headings come first, so list index r becomes sheet row r + 1. The first data row
    // therefore lands on sheet row 2, as it does in the .xlsx helper.
    QList<Riga> righe{CartellaProva::Intestazioni};
    righe.append(dati);
    for (int r = 0; r < righe.size(); ++r) {
        for (int c = 0; c < righe.at(r).size(); ++c) {
            const QVariant v = righe.at(r).at(c);
            // Invalid cells are skipped, so that cell is left empty in the sheet; this is how
            // tests build an empty row or a row without thousandths.
            if (!v.isValid())
                continue;
            // Numeric QVariants become number cells. For example, riga(..., 10.0) writes 10 as a
            // number, not as the text "10".
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
                xls.number(r + 1, c + 1, v.toDouble());
                continue;
            }
            // Text that does not start with '=' is written as plain text, including blanks and
            // control characters.
            const QString testo = v.toString();
            if (!testo.startsWith(QLatin1Char('='))) {
                xls.text(r + 1, c + 1, testo);
                continue;
            }
            const QString valore = testo.section(QLatin1Char('|'), 1);
            bool numero = false;
            const double n = valore.toDouble(&numero);
            if (numero)
                xls.formula(r + 1, c + 1, n);
            else
                xls.textFormula(r + 1, c + 1, valore);
        }
    }
    // Returns whether the writer saved the file. Callers stop on false, through qFatal or QVERIFY.
    return xls.write(percorso);
}

} // namespace

// Each private slot is one QtTest case; a slot paired with a _data slot runs once per row of that
// table. init and cleanup run around every case, so no database state or workbook carries over
// from one case to the next.
class TestImportazione : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // A row of the sheet as it becomes a unit.
    void millesimi_data();
    void millesimi();
    void nominativo_data();
    void nominativo();
    void testoPulito_data();
    void testoPulito();
    void celleVuote();

    // Runs on the database.
    void primaImportazione();
    void secondaImportazioneSaltaTutto();
    void duplicatiNellaStessaCartella();
    void univocoConApostrofi();
    void confrontoComeIlDatabase_data();
    void confrontoComeIlDatabase();
    void interruzione_data();
    void interruzione();
    void condominioCancellato();
    void chiaviMaiRidate();
    void fineDeiDati_data();
    void fineDeiDati();
    void avvisoRigheNonLette_data();
    void avvisoRigheNonLette();
    void fileNonImportabile_data();
    void fileNonImportabile();
    void cartellaXls();
    void formulaNeiMillesimi_data();
    void formulaNeiMillesimi();
    void formulaInAltreColonneXls();
    void caratteriDiControllo_data();
    void caratteriDiControllo();
    void avanzamentoPerRiga();

private:
    // Every file is written inside this test's temporary folder, so the same file names can be
    // reused by every case.
    QString percorso(const QString &nome) const { return m_cartella->filePath(nome); }
    // Writes the rows as .xlsx and imports them. Condominium 7 is the default target; 8 is passed
    // to show that units are scoped per condominium.
    ImportazioneUnita::Esito importa(const QList<Riga> &righe, int condominio = 7);
    // Any format other than "xlsx" is written as .xls and always imported into condominium 7.
    ImportazioneUnita::Esito importaNelFormato(const QString &formato, const QList<Riga> &righe);
    // Reads the stored units of one condominium in the column order listed in the query.
    QueryResult unita(int condominio = 7);

    // Created in init and released in cleanup; holds every workbook that a case writes.
    std::unique_ptr<QTemporaryDir> m_cartella;
    // A fresh database for each case, opened in init.
    std::unique_ptr<DatabaseFixture> m_db;
};

void TestImportazione::init()
{
    // A temporary directory that cannot be created fails the case before any workbook is written.
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    m_db = std::make_unique<DatabaseFixture>();
    // Both condominiums exist in every case. 7 is the usual target, and 8 is used to show that
    // duplicates and keys behave across condominiums.
    QVERIFY(m_db->db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (7, 'SETTE'), (8, 'OTTO')")));
}

void TestImportazione::cleanup()
{
    // Releases the two in the reverse of the order init created them.
    m_db.reset();
    m_cartella.reset();
}

ImportazioneUnita::Esito TestImportazione::importa(const QList<Riga> &righe, int condominio)
{
    // The old workbook is removed first, so a second importa in the same case writes a fresh file.
    // secondaImportazioneSaltaTutto relies on this.
    const QString file = percorso(QStringLiteral("condomini.xlsx"));
    QFile::remove(file);
    // A failed write calls qFatal, which stops the whole test program rather than failing a single
    // case.
    if (!CartellaProva::scrivi(file, righe))
        qFatal("workbook not written");
    return ImportazioneUnita::importaFile(*m_db->db, condominio, file);
}

ImportazioneUnita::Esito TestImportazione::importaNelFormato(const QString &formato, const QList<Riga> &righe)
{
    // In .xlsx the formula text is kept and its value is left to the spreadsheet. Section 0 of
    // "=E2+E3|30" is "=E2+E3", so the cached value never reaches the .xlsx.
    if (formato == QLatin1String("xlsx")) {
        // The .xlsx keeps the formula's text; its value is left to the spreadsheet.
        QList<Riga> senzaValori = righe;
        for (Riga &r : senzaValori)
            for (QVariant &v : r)
                if (v.typeId() == QMetaType::QString && v.toString().startsWith(QLatin1Char('=')))
                    v = v.toString().section(QLatin1Char('|'), 0, 0);
        return importa(senzaValori);
    }
    // The .xls gets the full "=formula|value" texts, because scriviXls stores only the value part.
    const QString file = percorso(QStringLiteral("condomini.xls"));
    if (!scriviXls(file, righe))
        qFatal("workbook not written");
    return ImportazioneUnita::importaFile(*m_db->db, 7, file);
}

QueryResult TestImportazione::unita(int condominio)
{
    // Other tests read these columns by position. Index 5 is Nominativo in interruzione, and the
    // expected lists in primaImportazione follow this exact order.
    return m_db->db->query(QStringLiteral("SELECT ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                                          "Telefono, Email, ConvocaEmail, DataInserimento FROM ANAGRAFICA "
                                          "WHERE IdCondominio = ? ORDER BY ID"),
                           {condominio});
}

// ---- A row of the sheet --------------------------------------------------------------

void TestImportazione::millesimi_data()
{
    // Each row holds the cell text, whether a value is expected, that value, and the ErrorNumber
    // expected when the cell is rejected.
    QTest::addColumn<QString>("cella");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valore");
    QTest::addColumn<int>("numeroErrore");
    QTest::newRow("decimals") << "333.33" << true << 333.33 << 0;
    QTest::newRow("three decimals") << "83.333" << true << 83.333 << 0;
    QTest::newRow("whole") << "120" << true << 120.0 << 0;
    // Only the point is a decimal separator. "1.000" reads as 1, "1.25.7" keeps 1.25 and drops
    // what follows the second point, and a comma fails as NotANumber.
    QTest::newRow("thousands point is a decimal point") << "1.000" << true << 1.0 << 0;
    QTest::newRow("further pieces dropped") << "1.25.7" << true << 1.25 << 0;
    QTest::newRow("leading blank") << " 12" << true << 12.0 << 0;
    QTest::newRow("decimals only") << ".5" << true << 0.5 << 0;
    QTest::newRow("decimal comma") << "83,5" << false << 0.0 << ErrorNumber::NotANumber;
    QTest::newRow("formula") << "=E2+E3" << false << 0.0 << ErrorNumber::NotANumber;
    QTest::newRow("blanks only") << "   " << false << 0.0 << ErrorNumber::NotANumber;
    QTest::newRow("a word") << "cento" << false << 0.0 << ErrorNumber::NotANumber;
    QTest::newRow("a lone point") << "." << false << 0.0 << ErrorNumber::NotANumber;
    // Zero is accepted in both signs. Values are accepted up to seven integer digits, so
    // 9999999.999 passes and 10000000 is out of range.
    QTest::newRow("zero") << "0" << true << 0.0 << 0;
    QTest::newRow("negative zero") << "-0" << true << 0.0 << 0;
    QTest::newRow("seven digits") << "9999999.999" << true << 9999999.999 << 0;
    const int fuoriScala = ErrorNumber::ValueOutOfRange;
    // Negative values are rejected with ValueOutOfRange, not NotANumber, because they parse as
    // numbers but fall outside the allowed range.
    QTest::newRow("negative") << "-5" << false << 0.0 << fuoriScala;
    QTest::newRow("negative decimals") << "-0.5" << false << 0.0 << fuoriScala;
    QTest::newRow("eight digits") << "10000000" << false << 0.0 << fuoriScala;
    QTest::newRow("eleven digits") << "99999999999" << false << 0.0 << fuoriScala;
    // "1" followed by 308 zeros is the text form of 1e308. It must be rejected as out of range,
    // like any value of eight or more digits.
    QTest::newRow("largest double as the sheet writes it")
        << QStringLiteral("1") + QString(308, QLatin1Char('0')) << false << 0.0 << fuoriScala;
}

void TestImportazione::millesimi()
{
    QFETCH(QString, cella);
    QFETCH(bool, numero);
    QFETCH(double, valore);
    QFETCH(int, numeroErrore);
    AppError errore;
    // millesimi returns no value on rejection and fills errore. On success it must leave errore
    // unset.
    const std::optional<double> v = RigaImportazione::millesimi(cella, &errore);
    QCOMPARE(v.has_value(), numero);
    if (numero) {
        QCOMPARE(*v, valore);
        // "-0" must come back as positive zero, which QCOMPARE alone cannot tell apart from
        // negative zero.
        QVERIFY(!std::signbit(*v));
        QVERIFY(!errore);
    } else {
        QCOMPARE(errore.number, numeroErrore);
        // The message must quote the rejected cell text itself. The qPrintable argument shows the
        // actual message when this check fails.
        QVERIFY2(errore.description.contains(cella), qPrintable(errore.description));
    }
}

void TestImportazione::nominativo_data()
{
    // Apostrophes and double quotes each become one blank: Bar "Roma" gives "Bar  Roma ", with two
    // blanks after Bar. A name that is empty, blank or made only of apostrophes becomes "n.n. "
    // with its trailing blank. Surrounding blanks are kept, and a leading '=' stays as text.
    QTest::addColumn<QString>("cella");
    QTest::addColumn<QString>("nome");
    QTest::newRow("apostrophe") << "D'Angelo" << "D Angelo";
    QTest::newRow("quotes") << "Bar \"Roma\"" << "Bar  Roma ";
    QTest::newRow("empty") << "" << "n.n. ";
    QTest::newRow("blanks") << "   " << "n.n. ";
    QTest::newRow("apostrophes only") << "''" << "n.n. ";
    QTest::newRow("formula kept as text") << "=A1&B1" << "=A1&B1";
    QTest::newRow("blanks around kept") << " Rossi " << " Rossi ";
}

void TestImportazione::nominativo()
{
    QFETCH(QString, cella);
    QFETCH(QString, nome);
    QCOMPARE(RigaImportazione::nominativo(cella), nome);
}

void TestImportazione::testoPulito_data()
{
    // Controls (C0, DEL, C1) and invisible format characters are removed. Line breaks, tabs, NEL
    // and the line and paragraph separators each become one blank, so "A\r\nB\tC" gives "A  B C".
    // For an escape sequence only ESC goes, and the visible "[31m" stays.
    QTest::addColumn<QString>("cella");
    QTest::addColumn<QString>("testo");
    QTest::newRow("plain") << s("Città già più") << s("Città già più");
    QTest::newRow("NUL") << QStringLiteral("Ro") + QChar(0) + QStringLiteral("ssi") << "Rossi";
    QTest::newRow("escape sequence") << "\x1b[31mROSSI\x1b[0m" << "[31mROSSI[0m";
    QTest::newRow("bell and delete") << "A\aB\x7f" << "AB";
    QTest::newRow("C1 control") << QStringLiteral("A") + QChar(0x9B) + QStringLiteral("B") << "AB";
    QTest::newRow("line break becomes a blank") << "ROSSI\nMARIO" << "ROSSI MARIO";
    QTest::newRow("CR LF and tab") << "A\r\nB\tC" << "A  B C";
    QTest::newRow("next line") << QStringLiteral("A") + QChar(0x85) + QStringLiteral("B") << "A B";
    QTest::newRow("right-to-left override") << QStringLiteral("ROSSI ") + QChar(0x202E) + QStringLiteral("fdp.exe")
                                            << "ROSSI fdp.exe";
    QTest::newRow("every embedding and override")
        << QString(QChar(0x202A)) + QChar(0x202B) + QStringLiteral("A") + QChar(0x202C) + QChar(0x202D) + QChar(0x202E)
        << "A";
    QTest::newRow("isolates") << QString(QChar(0x2066)) + QStringLiteral("A") + QChar(0x2067) + QChar(0x2068)
                                     + QStringLiteral("B") + QChar(0x2069)
                              << "AB";
    QTest::newRow("zero-width space and joiners") << QStringLiteral("RO\u200BSSI\u200C MA\u200DRIO\u2060")
                                                  << "ROSSI MARIO";
    QTest::newRow("direction marks") << QStringLiteral("\u200EA\u200FB\u061C") << "AB";
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFFROSSI") << "ROSSI";
    QTest::newRow("soft hyphen") << QStringLiteral("LU\u00ADCA") << "LUCA";
    // Format characters beyond U+FFFF (language tags) go whole, both halves of the pair.
    QTest::newRow("tag characters") << QStringLiteral("A\U000E0001\U000E0069\U000E007FB") << "AB";
    QTest::newRow("line and paragraph separators") << QStringLiteral("ROSSI\u2028MARIO\u2029BIANCHI")
                                                   << "ROSSI MARIO BIANCHI";
    // Letters beyond U+FFFF and emoji survive while the zero-width space between two emoji is
    // removed, so removal works on whole characters and never splits a surrogate pair.
    QTest::newRow("letters, accents, CJK and emoji kept")
        << QStringLiteral("\u00C0\u00F1 \u6771\u4EAC \U00020000 \U0001F600\u200B\U0001F3E0")
        << QStringLiteral("\u00C0\u00F1 \u6771\u4EAC \U00020000 \U0001F600\U0001F3E0");
    QTest::newRow("controls only") << "\x01\x02" << "";
}

void TestImportazione::testoPulito()
{
    QFETCH(QString, cella);
    QFETCH(QString, testo);
    QCOMPARE(ProcedureComuni::testoPulito(cella), testo);
    // Every text of a unit is cleaned; a cell of controls only is blank.
    RigaImportazione::Celle c{cella, cella, cella, cella, QStringLiteral("10"), cella, cella};
    const std::optional<RigaImportazione::Unita> u = RigaImportazione::unita(c);
    QVERIFY(u);
    for (const QString &t : {u->palazzina, u->scala, u->interno, u->nominativo, u->telefono, u->email}) {
        for (const QChar ch : t)
            QVERIFY2(ch.category() != QChar::Other_Control && ch.unicode() != 0x202E, qPrintable(t));
    }
    // When cleaning leaves nothing, the building falls back to "n.p." and the name to "n.n. ".
    // Otherwise the cleaned text is stored as it is.
    if (testo.isEmpty()) {
        QCOMPARE(u->palazzina, s("n.p."));
        QCOMPARE(u->nominativo, s("n.n. "));
    } else {
        QCOMPARE(u->palazzina, testo);
        QCOMPARE(u->email, testo);
    }
}

void TestImportazione::celleVuote()
{
    // Building and staircase are null or blank, the flat " 3 " has surrounding blanks, and the
    // phone is a lone blank, so each default rule can be checked in one row.
    RigaImportazione::Celle c{QString(), QStringLiteral("  "), QStringLiteral(" 3 "), QString(), QStringLiteral("10"),
                              QStringLiteral(" "), QStringLiteral("a@b.it")};
    const std::optional<RigaImportazione::Unita> u = RigaImportazione::unita(c);
    QVERIFY(u);
    QCOMPARE(u->palazzina, s("n.p."));
    QCOMPARE(u->scala, s("n.s."));
    // A flat that is not blank keeps its blanks unchanged. The phone has no default, so a blank
    // phone becomes empty text.
    QCOMPARE(u->interno, s(" 3 "));
    QCOMPARE(u->nominativo, s("n.n. "));
    QCOMPARE(u->telefono, QString());
    QCOMPARE(u->email, s("a@b.it"));
    // fineDati looks at the thousandths cell: "10" means data continues.
    QVERIFY(!RigaImportazione::fineDati(c));
    c.millesimi = QStringLiteral(" ");
    QVERIFY(!RigaImportazione::fineDati(c)); // a blank is not the end: it is an error
    c.millesimi.clear();
    // Only empty thousandths text marks the end of the data.
    QVERIFY(RigaImportazione::fineDati(c));
}

// ---- Runs ----------------------------------------------------------------------------

void TestImportazione::primaImportazione()
{
    // Another condominium's unit holds the largest key so far.
    m_db->addUnit(50, 3, QStringLiteral("Z"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ALTRO"), 10);
    // The third row has only thousandths, given as the text "83.5", which is read like a number.
    // The second row gives staircase, flat and phone as numbers.
    const ImportazioneUnita::Esito esito =
        importa({riga("A", nullptr, nullptr, "Rossi Mario", 333.33, "061234567", "rossi@example.it"),
                 {s("B"), 2.0, 12.0, s("D'Amico Luca"), 120.0, 3331234567.0, QVariant()},
                 riga(nullptr, nullptr, nullptr, nullptr, QStringLiteral("83.5"))});
    QVERIFY2(!esito.errore, qPrintable(esito.errore.description));
    // A rigaInterruzione of 0 means no row stopped the run.
    QCOMPARE(esito.aggiunte, 3);
    QCOMPARE(esito.rigaInterruzione, 0);

    const QueryResult r = unita();
    QCOMPARE(r.rows.size(), 3);
    // The keys continue from 50, which belongs to condominium 3, so keys are taken across all
    // condominiums. Numbers are stored without decimals: 2.0 becomes "2" and 3331234567.0 becomes
    // "3331234567". ConvocaEmail starts at 0 and DataInserimento stays NULL.
    const QVariantList attese[3] = {
        {51, 7, s("A"), s("n.s."), s("n.i."), s("Rossi Mario"), 333.33, s("061234567"), s("rossi@example.it"), 0, QVariant()},
        {52, 7, s("B"), s("2"), s("12"), s("D Amico Luca"), 120.0, s("3331234567"), QString(), 0, QVariant()},
        {53, 7, s("n.p."), s("n.s."), s("n.i."), s("n.n. "), 83.5, QString(), QString(), 0, QVariant()},
    };
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < r.columns.size(); ++c) {
            const QVariant atteso = attese[i].at(c);
            const QVariant letto = r.rows.at(i).at(c);
            // Doubles are compared by value. An invalid expectation requires SQL NULL. Everything
            // else is compared as text, so whether the database stores a number or a text does not
            // matter.
            if (atteso.typeId() == QMetaType::Double)
                QCOMPARE(letto.toDouble(), atteso.toDouble());
            else if (!atteso.isValid())
                QVERIFY2(!letto.isValid(), qPrintable(r.columns.at(c)));
            else
                QCOMPARE(letto.toString(), atteso.toString());
        }
    }
}

void TestImportazione::secondaImportazioneSaltaTutto()
{
    // Units are matched on building, staircase and flat. "B" with no staircase is stored with
    // "n.s.", so it cannot clash with the "A" rows.
    const QList<Riga> righe{riga("A", "1", "1", "Uno", 10.0), riga("A", "1", "2", "Due", 20.0),
                            riga("B", nullptr, "1", "Tre", 30.0)};
    QCOMPARE(importa(righe).aggiunte, 3);
    // Importing the same sheet a second time skips every row without raising an error.
    const ImportazioneUnita::Esito seconda = importa(righe);
    QVERIFY(!seconda.errore);
    QCOMPARE(seconda.aggiunte, 0);
    QCOMPARE(unita().rows.size(), 3);
    // The same units go into another condominium all the same.
    QCOMPARE(importa(righe, 8).aggiunte, 3);
}

void TestImportazione::duplicatiNellaStessaCartella()
{
    // Blank cells compare as the texts stored; letter case does not count.
    const ImportazioneUnita::Esito esito = importa({riga(nullptr, nullptr, nullptr, "Primo", 10.0),
                                                    riga("  ", nullptr, " ", "Secondo", 20.0),
                                                    riga("a", "b", "c", "Terzo", 30.0),
                                                    riga("A", "B", "C", "Quarto", 40.0),
                                                    riga("A", "B", "D", "Quinto", 50.0)});
    QVERIFY(!esito.errore);
    // Row 2 stores the same defaults as row 1, "n.p.", "n.s." and "n.i.", so it is skipped.
    // "A","B","C" matches the earlier "a","b","c". The first of each pair is the one kept, so
    // Primo, Terzo and Quinto are stored.
    QCOMPARE(esito.aggiunte, 3);
    const QueryResult r = unita();
    QCOMPARE(r.value(0, QStringLiteral("Nominativo")).toString(), s("Primo"));
    QCOMPARE(r.value(1, QStringLiteral("Nominativo")).toString(), s("Terzo"));
    QCOMPARE(r.value(2, QStringLiteral("Nominativo")).toString(), s("Quinto"));
}

void TestImportazione::univocoConApostrofi()
{
    // The stored texts contain apostrophes and double quotes. The checks below must match them
    // exactly as texts.
    m_db->addUnit(1, 7, s("L'A"), s("\"1\""), s("x' OR 1=1"), s("ROSSI"), 10);
    Connection &db = *m_db->db;
    // Univoco returns false when that condominium already has a unit with the same three texts,
    // and true when it does not.
    QCOMPARE(ImportazioneUnita::Univoco(db, 7, s("L'A"), s("\"1\""), s("x' OR 1=1")), std::optional<bool>(false));
    // Letter case is ignored in every one of the three fields.
    QCOMPARE(ImportazioneUnita::Univoco(db, 7, s("l'a"), s("\"1\""), s("X' or 1=1")), std::optional<bool>(false));
    QCOMPARE(ImportazioneUnita::Univoco(db, 7, s("L'A"), s("\"1\""), s("x")), std::optional<bool>(true));
    // The same texts in condominium 8 are unique, because the check is limited to one condominium.
    QCOMPARE(ImportazioneUnita::Univoco(db, 8, s("L'A"), s("\"1\""), s("x' OR 1=1")), std::optional<bool>(true));
}

// The run's duplicate check in memory answers as the one-query check does.
void TestImportazione::confrontoComeIlDatabase_data()
{
    QTest::addColumn<QStringList>("presente");
    QTest::addColumn<QStringList>("candidata");
    QTest::addColumn<bool>("stessaUnita");
    // Accented capitals compare equal to their lowercase forms, but a missing accent makes a
    // different unit. A trailing blank also counts. Each field is compared separately, so "AB","1"
    // is not "A","B1".
    QTest::newRow("same") << QStringList{"A", "1", "2"} << QStringList{"A", "1", "2"} << true;
    QTest::newRow("letter case") << QStringList{"a", "b", "int"} << QStringList{"A", "B", "INT"} << true;
    QTest::newRow("accented letters") << QStringList{"À", "è", "città"} << QStringList{"à", "È", "CITTÀ"} << true;
    QTest::newRow("accent differs") << QStringList{"A", "e", "citta"} << QStringList{"A", "è", "citta"} << false;
    QTest::newRow("trailing blank counts") << QStringList{"A ", "1", "2"} << QStringList{"A", "1", "2"} << false;
    QTest::newRow("texts do not run into each other") << QStringList{"AB", "1", "2"} << QStringList{"A", "B1", "2"}
                                                      << false;
    // A NULL staircase matches nothing, not even empty text, while empty text does match empty
    // text.
    QTest::newRow("missing staircase matches nothing") << QStringList{"A", "<null>", "2"} << QStringList{"A", "", "2"}
                                                       << false;
    QTest::newRow("empty staircase") << QStringList{"A", "", "2"} << QStringList{"A", "", "2"} << true;
}

void TestImportazione::confrontoComeIlDatabase()
{
    QFETCH(QStringList, presente);
    QFETCH(QStringList, candidata);
    QFETCH(bool, stessaUnita);
    // The unit has ID 1 in condominium 7, followed by the three texts. "<null>" is stored as SQL
    // NULL.
    QVariantList valori{1, 7};
    for (const QString &t : presente)
        valori << (t == QLatin1String("<null>") ? QVariant() : QVariant(t));
    QVERIFY(m_db->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           valori));
    const std::optional<bool> univoco =
        ImportazioneUnita::Univoco(*m_db->db, 7, candidata.at(0), candidata.at(1), candidata.at(2));
    QCOMPARE(univoco, std::optional<bool>(!stessaUnita));
    ImportazioneUnita::UnitaPresenti presenti;
    QVERIFY(presenti.carica(*m_db->db, 7));
    // UnitaPresenti, the in-memory set a run uses, must agree with the one-query check on every
    // row of the table.
    QCOMPARE(presenti.contiene(candidata.at(0), candidata.at(1), candidata.at(2)), !*univoco);
    ImportazioneUnita::UnitaPresenti altro;
    QVERIFY(altro.carica(*m_db->db, 8));
    // Loaded for condominium 8, the set must not contain the unit stored under 7.
    QVERIFY(!altro.contiene(candidata.at(0), candidata.at(1), candidata.at(2)));
}

// An error stops the import at its row; the rows before it stay.
void TestImportazione::interruzione_data()
{
    QTest::addColumn<QList<Riga>>("righe");
    QTest::addColumn<int>("aggiunte");
    QTest::addColumn<int>("rigaInterruzione");
    QTest::addColumn<int>("numeroErrore");
    // Sheet row equals list index + 2. In "building too long", "ABCDE" is the third data row, so
    // the run stops at sheet row 4 with 2 units added. The limits shown: a five-letter building,
    // the staircase "SCALA", and an eleven-character flat are all too long.
    const Riga uno = riga("A", "1", "1", "Uno", 10.0);
    const Riga due = riga("A", "1", "2", "Due", 20.0);
    const Riga dopo = riga("A", "1", "9", "Dopo", 20.0);
    QTest::newRow("building too long") << QList<Riga>{uno, due, riga("ABCDE", "1", "3", "Tre", 30.0), dopo} << 2 << 4
                                       << ErrorNumber::TextTooLong;
    QTest::newRow("staircase too long") << QList<Riga>{uno, riga("A", "SCALA", "3", "Tre", 30.0), dopo} << 1 << 3
                                        << ErrorNumber::TextTooLong;
    QTest::newRow("flat too long") << QList<Riga>{riga("A", "1", "12345678901", "Tre", 30.0), dopo} << 0 << 2
                                   << ErrorNumber::TextTooLong;
    QTest::newRow("decimal comma") << QList<Riga>{uno, riga("A", "1", "3", "Tre", QStringLiteral("83,5")), dopo} << 1
                                   << 3 << ErrorNumber::NotANumber;
    QTest::newRow("formula thousandths") << QList<Riga>{uno, due, riga("A", "1", "3", "Tre", QStringLiteral("=E2+E3"))}
                                         << 2 << 4 << ErrorNumber::NotANumber;
    QTest::newRow("blank thousandths") << QList<Riga>{uno, riga("A", "1", "3", "Tre", QStringLiteral("  ")), dopo} << 1
                                       << 3 << ErrorNumber::NotANumber;
    QTest::newRow("negative thousandths") << QList<Riga>{uno, riga("A", "1", "3", "Tre", -5.0), dopo} << 1 << 3
                                          << ErrorNumber::ValueOutOfRange;
    QTest::newRow("eleven-digit thousandths") << QList<Riga>{uno, riga("A", "1", "3", "Tre", 99999999999.0), dopo} << 1
                                              << 3 << ErrorNumber::ValueOutOfRange;
    // Both rows exceed the range, and the run stops at the first one, row 3.
    QTest::newRow("largest double") << QList<Riga>{uno, riga("A", "1", "3", "Tre", 1e308), riga("A", "1", "4", "Tre", 1e308)}
                                    << 1 << 3 << ErrorNumber::ValueOutOfRange;
}

void TestImportazione::interruzione()
{
    QFETCH(QList<Riga>, righe);
    QFETCH(int, aggiunte);
    QFETCH(int, rigaInterruzione);
    QFETCH(int, numeroErrore);
    const ImportazioneUnita::Esito esito = importa(righe);
    QCOMPARE(esito.errore.number, numeroErrore);
    QCOMPARE(esito.aggiunte, aggiunte);
    QCOMPARE(esito.rigaInterruzione, rigaInterruzione);
    const QueryResult r = unita();
    QCOMPARE(r.rows.size(), aggiunte);
    // The row after the failing one, named "Dopo", must never be stored. Index 5 is Nominativo in
    // unita().
    for (const QVariantList &u : r.rows)
        QVERIFY(u.at(5).toString() != QStringLiteral("Dopo"));
}

// A condominium deleted by another workstation after it was chosen takes no unit, nor its
// proxies row a recount.
void TestImportazione::condominioCancellato()
{
    // A proxies row for building A with a count of 4 is set up, so the check can confirm the
    // failed run leaves it unchanged.
    QVERIFY(m_db->db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1) VALUES (7, 'A', 4)")));
    QVERIFY(m_db->db->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 7")));
    const ImportazioneUnita::Esito esito = importa({riga("A", "1", "1", "Uno", 10.0), riga("A", "1", "2", "Due", 20.0)});
    QCOMPARE(esito.errore.number, ErrorNumber::CondominiumDeleted);
    QCOMPARE(esito.aggiunte, 0);
    // The failure is reported with rigaInterruzione left at 0 rather than a sheet row.
    QCOMPARE(esito.rigaInterruzione, 0);
    QCOMPARE(unita().rows.size(), 0);
    QCOMPARE(m_db->db->scalar(QStringLiteral("SELECT pal1 FROM Deleghe WHERE IdCondominio = 7")).toInt(), 4);
    // After the failure no transaction may be left open on the connection.
    QVERIFY(!m_db->db->inTransaction());
}

// Units imported take keys never given before: not those of units another workstation
// deleted since, also after a compaction, nor those of units a window stored.
void TestImportazione::chiaviMaiRidate()
{
    // A unit with key 4 already exists, so the import must give keys 5 and 6.
    QVERIFY(m_db->db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio) VALUES (4, 7)")));
    QCOMPARE(importa({riga("A", "1", "1", "Uno", 10.0), riga("A", "1", "2", "Due", 20.0)}).aggiunte, 2);
    QCOMPARE(m_db->db->scalar(QStringLiteral("SELECT group_concat(ID) FROM ANAGRAFICA")).toString(), QStringLiteral("4,5,6"));
    AppError errore;
    // A second connection to the same file acts as the other workstation.
    auto altra = Connection::open(m_db->path, TestPassword, &errore);
    QVERIFY2(altra, qPrintable(errore.description));
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID >= 5")));
    QVERIFY(altra->exec(QStringLiteral("VACUUM")));
    // Keys 5 and 6 were deleted and the file compacted, yet the new unit gets 7, not 5. The next
    // key therefore does not come from the rows left in the table.
    QCOMPARE(importa({riga("B", "1", "1", "Tre", 30.0)}, 8).aggiunte, 1);
    QCOMPARE(m_db->db->scalar(QStringLiteral("SELECT max(ID) FROM ANAGRAFICA WHERE IdCondominio = 8")).toInt(), 7);
    // The next unit stored any other way goes on from there.
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 7")));
    // After 7 is deleted, ChiaviNuove::prossima still answers 8.
    QCOMPARE(ChiaviNuove::prossima(*m_db->db, QStringLiteral("ANAGRAFICA")), std::optional<int>(8));
}

// The first empty thousandths cell ends the data; what it leaves unread is told.
void TestImportazione::fineDeiDati_data()
{
    // rigaFine is the sheet row where reading stopped. rigaFineCompilata tells whether that row
    // has other cells filled. righeCompilateSotto counts the rows below it that hold real text in
    // the first seven columns.
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QList<Riga>>("righe");
    QTest::addColumn<int>("aggiunte");
    QTest::addColumn<int>("rigaFine");
    QTest::addColumn<bool>("rigaFineCompilata");
    QTest::addColumn<int>("righeCompilateSotto");
    const Riga uno = riga("A", "1", "1", "Uno", 10.0);
    const Riga due = riga("A", "1", "2", "Due", 20.0);
    const Riga dopo = riga("B", "1", "1", "Dopo", 5.0);
    const Riga vuota;
    const Riga senzaMillesimi = riga("A", "1", "2", "Senza", QVariant());
    QTest::newRow("row 2 without thousandths") << "xlsx" << QList<Riga>{senzaMillesimi, dopo} << 0 << 2 << true << 1;
    QTest::newRow("row 3 without thousandths") << "xlsx" << QList<Riga>{uno, senzaMillesimi, dopo} << 1 << 3 << true << 1;
    QTest::newRow("the last row without thousandths") << "xlsx" << QList<Riga>{uno, senzaMillesimi} << 1 << 3 << true << 0;
    QTest::newRow("headings only") << "xlsx" << QList<Riga>{} << 0 << 2 << false << 0;
    QTest::newRow("ends after its last row") << "xlsx" << QList<Riga>{uno, due} << 2 << 4 << false << 0;
    // Rows 2 and 3 are read and the empty row 4 ends the data. Below it, the two "Dopo" rows and
    // the "Nota" row count as 3, and the empty row between them does not count.
    QTest::newRow("empty row between buildings")
        << "xlsx" << QList<Riga>{uno, due, vuota, dopo, riga("B", "1", "2", "Dopo", 5.0), vuota, riga("", "", "", "Nota", QVariant())}
        << 2 << 4 << false << 3;
    QTest::newRow("empty row between buildings, .xls") << "xls" << QList<Riga>{uno, vuota, vuota, dopo} << 1 << 3 << false << 1;
    // An empty first data row ends the run at once, leaving both rows below it unread.
    QTest::newRow("empty row 2") << "xlsx" << QList<Riga>{vuota, uno, due} << 0 << 2 << false << 2;
    // A row with only blanks or empty texts below the end does not count as filled.
    QTest::newRow("blanks only below") << "xlsx" << QList<Riga>{uno, vuota, riga(" ", "", "", "   ", QVariant())}
                                       << 1 << 3 << false << 0;
    // A cell in the eighth column lies outside the seven columns read, so it is not counted.
    QTest::newRow("a note past the seventh column below")
        << "xlsx" << QList<Riga>{uno, vuota, Riga{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                                  QVariant(), QStringLiteral("nota")}}
        << 1 << 3 << false << 0;
}

void TestImportazione::fineDeiDati()
{
    QFETCH(QString, formato);
    QFETCH(QList<Riga>, righe);
    QFETCH(int, aggiunte);
    QFETCH(int, rigaFine);
    QFETCH(bool, rigaFineCompilata);
    QFETCH(int, righeCompilateSotto);
    // Ending at an empty thousandths cell is not an error, whatever is left below.
    const ImportazioneUnita::Esito esito = importaNelFormato(formato, righe);
    QVERIFY(!esito.errore);
    QCOMPARE(esito.aggiunte, aggiunte);
    QCOMPARE(unita().rows.size(), aggiunte);
    QCOMPARE(esito.rigaFine, rigaFine);
    QCOMPARE(esito.rigaFineCompilata, rigaFineCompilata);
    QCOMPARE(esito.righeCompilateSotto, righeCompilateSotto);
}

// The lines under the closing message: the sheet row the data ended at and what was left.
void TestImportazione::avvisoRigheNonLette_data()
{
    QTest::addColumn<int>("rigaFine");
    QTest::addColumn<bool>("rigaFineCompilata");
    QTest::addColumn<int>("righeCompilateSotto");
    QTest::addColumn<QString>("avviso");
    // The wording tells an empty end row from one without thousandths, and one unread row from
    // several. "Ended after the last row" and "stopped by an error" (rigaFine 0) give no message.
    QTest::newRow("empty row, filled rows below")
        << 9 << false << 8
        << s("Importazione fermata alla riga 9 del foglio, vuota:\r\nle 8 righe compilate sotto di essa non sono state lette.");
    QTest::newRow("empty row, one filled row below")
        << 2 << false << 1
        << s("Importazione fermata alla riga 2 del foglio, vuota:\r\nla riga compilata sotto di essa non è stata letta.");
    QTest::newRow("a row without thousandths, the last")
        << 5 << true << 0 << s("Importazione fermata alla riga 5 del foglio, senza millesimi:\r\nquella riga non è stata letta.");
    QTest::newRow("a row without thousandths, one below")
        << 5 << true << 1
        << s("Importazione fermata alla riga 5 del foglio, senza millesimi:\r\nquella riga e la riga compilata sotto di "
             "essa non sono state lette.");
    QTest::newRow("a row without thousandths, three below")
        << 5 << true << 3
        << s("Importazione fermata alla riga 5 del foglio, senza millesimi:\r\nquella riga e le 3 righe compilate sotto "
             "di essa non sono state lette.");
    QTest::newRow("ended after the last row") << 40 << false << 0 << QString();
    QTest::newRow("stopped by an error") << 0 << false << 0 << QString();
}

void TestImportazione::avvisoRigheNonLette()
{
    QFETCH(int, rigaFine);
    QFETCH(bool, rigaFineCompilata);
    QFETCH(int, righeCompilateSotto);
    QFETCH(QString, avviso);
    // The Esito is built by hand, so the message depends only on the fields set here.
    ImportazioneUnita::Esito esito;
    esito.aggiunte = 3;
    esito.rigaFine = rigaFine;
    esito.rigaFineCompilata = rigaFineCompilata;
    esito.righeCompilateSotto = righeCompilateSotto;
    QCOMPARE(ImportazioneUnita::avvisoRigheNonLette(esito), avviso);
}

void TestImportazione::fileNonImportabile_data()
{
    // "missing" writes nothing, so the path names a file that does not exist.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("numeroErrore");
    QTest::newRow("damaged") << "damaged" << ErrorNumber::WorkbookDamaged;
    QTest::newRow("not a workbook") << "text" << ErrorNumber::WorkbookUnknownFormat;
    QTest::newRow("missing file") << "missing" << ErrorNumber::WorkbookOpenFailed;
    QTest::newRow("no sheet Foglio1") << "sheet" << ErrorNumber::WorksheetNotFound;
}

void TestImportazione::fileNonImportabile()
{
    QFETCH(QString, caso);
    QFETCH(int, numeroErrore);
    const QString file = percorso(QStringLiteral("cartella.xlsx"));
    const QList<Riga> righe{riga("A", "1", "1", "Uno", 10.0)};
    if (caso == QLatin1String("sheet")) {
        // The workbook is valid but its only sheet is named "Dati", so the expected "Foglio1" is
        // not found.
        QVERIFY(CartellaProva::scrivi(file, righe, QStringLiteral("Dati")));
    } else if (caso == QLatin1String("damaged")) {
        QVERIFY(CartellaProva::scrivi(file, righe));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A valid workbook is cut to half its size.
        QVERIFY(f.resize(f.size() / 2));
    } else if (caso == QLatin1String("text")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Semicolon text saved under an .xlsx name, so the content matches no workbook format.
        f.write("Palazzina;Scala;Interno\r\nA;1;1\r\n");
    }
    const ImportazioneUnita::Esito esito = ImportazioneUnita::importaFile(*m_db->db, 7, file);
    QCOMPARE(esito.errore.number, numeroErrore);
    // Every failure must come with a description, add no unit and point at no row.
    QVERIFY(!esito.errore.description.isEmpty());
    QCOMPARE(esito.aggiunte, 0);
    QCOMPARE(esito.rigaInterruzione, 0);
    QCOMPARE(m_db->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), 0);
}

void TestImportazione::cartellaXls()
{
    // Row 4's thousandths are a formula: the import stops there, as for the same .xlsx.
    const ImportazioneUnita::Esito esito = ImportazioneUnita::importaFile(*m_db->db, 7, CartellaProva::fileXls());
    QCOMPARE(esito.errore.number, ErrorNumber::NotANumber);
    QCOMPARE(esito.rigaInterruzione, 4);
    QCOMPARE(esito.aggiunte, 2);
    const QueryResult r = unita();
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.value(0, QStringLiteral("Millesimi")).toDouble(), 333.33);
    // The second unit has no staircase in the sheet, so "n.s." is stored.
    QCOMPARE(r.value(1, QStringLiteral("Scala")).toString(), s("n.s."));
    QCOMPARE(r.value(1, QStringLiteral("Email")).toString(), s("bianchi@example.it"));
}

// A formula in the thousandths stops the import with the same answer in both formats,
// whatever its result, an empty one included (it is not the end of the data).
void TestImportazione::formulaNeiMillesimi_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("formula");
    // Each case runs in both formats. The value after '|' is used only by .xls, since the .xlsx
    // receives just the formula text.
    for (const char *formato : {"xlsx", "xls"}) {
        QTest::addRow("%s: number", formato) << formato << "=E2+E3|30";
        QTest::addRow("%s: text", formato) << formato << "=TESTO(E2)|10";
        // The formula's result is empty text, yet the run still stops with an error instead of
        // treating the cell as the end of the data.
        QTest::addRow("%s: empty text", formato) << formato << "=\"\"|";
    }
}

void TestImportazione::formulaNeiMillesimi()
{
    QFETCH(QString, formato);
    QFETCH(QString, formula);
    const Riga dopo = riga("A", "1", "9", "Dopo", 20.0);
    const ImportazioneUnita::Esito esito = importaNelFormato(
        formato, {riga("A", "1", "1", "Uno", 10.0), riga("A", "1", "2", "Due", 20.0), riga("A", "1", "3", "Tre", formula), dopo});
    QCOMPARE(esito.errore.number, ErrorNumber::NotANumber);
    // The message must say that the cell holds a formula.
    QVERIFY2(esito.errore.description.contains(QStringLiteral("formula")), qPrintable(esito.errore.description));
    QCOMPARE(esito.rigaInterruzione, 4);
    QCOMPARE(esito.aggiunte, 2);
    QCOMPARE(unita().rows.size(), 2);
}

// An .xls keeps no formula text: the other columns give the formula's last value.
void TestImportazione::formulaInAltreColonneXls()
{
    // A single row on sheet row 2. Building, staircase, name, phone and email are formulas whose
    // cached values are stored. "=1|1" is written as a numeric formula and stored as "1".
    const ImportazioneUnita::Esito esito = importaNelFormato(
        QStringLiteral("xls"), {{s("=\"A\"|A"), s("=1|1"), 3.0, s("=D1&\"!\"|Rossi Mario"), 120.0, s("=3331234567|3331234567"),
                                 s("=\"x@y.it\"|x@y.it")}});
    QVERIFY2(!esito.errore, qPrintable(esito.errore.description));
    QCOMPARE(esito.aggiunte, 1);
    const QueryResult r = unita();
    QCOMPARE(r.value(0, QStringLiteral("Palazzina")).toString(), s("A"));
    QCOMPARE(r.value(0, QStringLiteral("Scala")).toString(), s("1"));
    QCOMPARE(r.value(0, QStringLiteral("Nominativo")).toString(), s("Rossi Mario"));
    QCOMPARE(r.value(0, QStringLiteral("Telefono")).toString(), s("3331234567"));
    QCOMPARE(r.value(0, QStringLiteral("Email")).toString(), s("x@y.it"));
}

// Control characters from a cell never reach the database: an .xlsx escape "_x0000_" is
// no NUL in the stored text, nor an ESC or a right-to-left override from an .xls.
void TestImportazione::caratteriDiControllo_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("memorizzato");
    // In .xlsx a "_xHHHH_" escape stands for a character. "_x000A_" becomes a blank and "_x001B_"
    // is removed, while the visible "[1m" is kept.
    QTest::newRow("xlsx NUL escape") << "xlsx" << "Rossi_x0000_Mario" << "RossiMario";
    QTest::newRow("xlsx escape escapes") << "xlsx" << "Bianchi_x001B_[1m_x000A_Anna" << "Bianchi[1m Anna";
    QTest::newRow("xls NUL") << "xls" << QStringLiteral("Rossi") + QChar(0) + QStringLiteral("Mario") << "RossiMario";
    QTest::newRow("xls override") << "xls" << QStringLiteral("Verdi ") + QChar(0x202E) + QChar(0x1B) + QStringLiteral("Ugo")
                                  << "Verdi Ugo";
}

void TestImportazione::caratteriDiControllo()
{
    QFETCH(QString, formato);
    QFETCH(QString, nome);
    QFETCH(QString, memorizzato);
    // The same text goes into name, phone and email, so all three stored fields are checked.
    const ImportazioneUnita::Esito esito = importaNelFormato(formato, {{s("A"), s("1"), s("2"), nome, 10.0, nome, nome}});
    QVERIFY2(!esito.errore, qPrintable(esito.errore.description));
    QCOMPARE(esito.aggiunte, 1);
    const QueryResult r = m_db->db->query(
        QStringLiteral("SELECT length(Nominativo), Nominativo, Telefono, Email FROM ANAGRAFICA WHERE IdCondominio = 7"));
    QCOMPARE(r.rows.size(), 1);
    // SQL counts every character that was stored, a NUL included.
    QCOMPARE(r.rows.at(0).at(0).toInt(), int(memorizzato.size()));
    // Columns 1 to 3 are Nominativo, Telefono and Email, and each must equal the cleaned text.
    for (int c = 1; c < 4; ++c)
        QCOMPARE(r.rows.at(0).at(c).toString(), memorizzato);
}

void TestImportazione::avanzamentoPerRiga()
{
    const QString file = percorso(QStringLiteral("condomini.xlsx"));
    // The second row has no name. Sheet row 4 is empty and ends the data.
    QVERIFY(CartellaProva::scrivi(file, {riga("A", "1", "1", "O'Neil", 10.0), riga("A", "1", "2", nullptr, 20.0)}));
    QList<QPair<int, QString>> viste;
    // The callback receives the sheet row and the name as it will be stored, apostrophe already
    // turned into a blank.
    ImportazioneUnita::importaFile(*m_db->db, 7, file,
                                   [&](int r, const QString &nome) { viste.append({r, nome}); });
    // Every row read is announced, the end row included.
    const QList<QPair<int, QString>> attese{{2, s("O Neil")}, {3, s("n.n. ")}, {4, s("n.n. ")}};
    QCOMPARE(viste, attese);
}

// Runs the cases without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestImportazione)
#include "tst_importazione.moc"
