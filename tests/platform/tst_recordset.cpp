
/*
 * Tests Recordset, a navigable and editable view of a query's rows, over a fresh DatabaseFixture
 * built in init with five units of condominium 1 and one of condominium 2. Recordset::open binds
 * the query's parameters and names the base table that writes go to; without that table, or
 * without its key among the columns, the recordset refuses writes. Edits stay pending in the
 * current row until update, a move, findOrFirst or storeValues stores them. A store that fails
 * keeps both the edit and the current row. Each test checks the recordset's state and signals
 * against what the database holds afterwards.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/Recordset.h"

#include <sqlite3.h>

#include <QSignalSpy>
#include <QTest>
#include <QTime>

namespace {
// The sort keys put the condominium 1 units in the order the tests rely on: A/1/1 (ID 11) comes
// first and C/1/1 (ID 14) comes last, with B's unit 10 just before it.
const QString UnitsQuery = QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY Palazzina, Scala, Interno, ID");
}

class TestRecordset : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedValuesAndMetadata();
    void computedColumnsAreReadOnly();
    void navigation_data();
    void navigation();
    void emptyRecordset();
    void find_data();
    void find();
    void likeLiteralBracketsEveryWildcard();
    void findBackwardAndNext();
    void findOrFirst_data();
    void findOrFirst();
    void filterIsCaseInsensitiveAndCounts();
    void filterByPredicateAndClear();
    void editWrittenByKeyAndRefreshed();
    void movingStoresThePendingEdit();
    void overLongTextRefusedNothingWritten();
    void failedStoreKeepsEditAndBlocksMove();
    void addNewWithAndWithoutKey();
    void newRowKeyChosenInTheWrite();
    void newRowCheckedInTheWrite();
    void cancelUpdateDiscards();
    void refreshCurrentKeepsThePendingEdit();
    void refreshAllKeepsTheCurrentRowAndItsEdit();
    void storeValues_data();
    void storeValues();
    void deleteRemovesRowByKey();
    void requerySeesNewRowsAndKeepsFilter();
    void valueConversions_data();
    void valueConversions();
    void readOnlyRecordsetRefusesWrites();

private:
    // Replaced in init and released in cleanup, so every test starts from the same six units.
    std::unique_ptr<DatabaseFixture> m_f;
    std::unique_ptr<Recordset> openUnits(int condominio = 1);
};

void TestRecordset::init()
{
    m_f = std::make_unique<DatabaseFixture>();
    // Condominium 1: five units, listed by building, staircase, flat.
    m_f->addUnit(10, 1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("VERDI GIUSEPPE"), 120.5, true);
    // The eighth argument sets PRESENZA and the ninth sets DELEGA, as the filter rows below show:
    // 10 and 14 are present, while 12 has only a delegation.
    m_f->addUnit(11, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ROSSI MARIO"), 200);
    m_f->addUnit(12, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BIANCHI ANNA"), 150, false, true);
    m_f->addUnit(13, 1, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("ROSSINI LUCA"), 300);
    m_f->addUnit(14, 1, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("D’ANGELO PIA"), 229.5, true);
    // Condominium 2's unit lies outside every view that openUnits opens; it shows only in counts
    // over the whole table.
    m_f->addUnit(20, 2, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ALTRO"), 1000);
}

void TestRecordset::cleanup()
{
    m_f.reset();
}

std::unique_ptr<Recordset> TestRecordset::openUnits(int condominio)
{
    AppError error;
    // {condominio} binds the ? in UnitsQuery, and ANAGRAFICA is the table that edits are written
    // to.
    auto rs = Recordset::open(*m_f->db, UnitsQuery, {condominio}, QStringLiteral("ANAGRAFICA"), &error);
    if (!rs)
        qWarning("%s", qPrintable(error.description));
    // Null on failure; each caller checks the result before using it.
    return rs;
}

void TestRecordset::typedValuesAndMetadata()
{
    // Orario is stored through a bound QTime before opening, so the read below checks that a time
    // survives the round trip.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Orario = ? WHERE ID = 11"), {QTime(18, 30, 0)}));
    auto rs = openUnits();
    QVERIFY(rs);
    QCOMPARE(rs->recordCount(), 5);
    QCOMPARE(rs->fieldCount(), 24);
    // Field names are matched without regard to case: "id" finds ID.
    QCOMPARE(rs->value(QStringLiteral("id")), QVariant(11));
    QCOMPARE(rs->value(QStringLiteral("Millesimi")).typeId(), QMetaType::Double);
    QCOMPARE(rs->value(QStringLiteral("Millesimi")).toDouble(), 200.0);
    // A yes/no column reads as bool, not as the integer it is stored as.
    QCOMPARE(rs->value(QStringLiteral("presenza")), QVariant(false));
    QCOMPARE(rs->value(QStringLiteral("DataInserimento")), QVariant(QDate(2024, 3, 1)));
    QCOMPARE(rs->value(QStringLiteral("Orario")), QVariant(QTime(18, 30, 0)));
    QCOMPARE(rs->value(QStringLiteral("Nominativo")), QVariant(QStringLiteral("ROSSI MARIO")));
    QVERIFY(rs->value(QStringLiteral("Telefono")).isNull());
    // An unknown name gives an invalid QVariant, which is different from the null QVariant of an
    // empty column.
    QVERIFY(!rs->value(QStringLiteral("NonEsiste")).isValid());

    const RecordsetField &pal = rs->field(rs->fieldIndex(QStringLiteral("PALAZZINA")));
    QCOMPARE(pal.name, QStringLiteral("Palazzina"));
    QCOMPARE(pal.type, FieldType::Text);
    QCOMPARE(pal.definedSize, 4);
    QCOMPARE(pal.typeNumber, 202);
    QVERIFY(pal.writable);
    QCOMPARE(rs->field(rs->fieldIndex(QStringLiteral("ConvocaEmail"))).type, FieldType::YesNo);
}

void TestRecordset::computedColumnsAreReadOnly()
{
    AppError error;
    auto rs = Recordset::open(*m_f->db,
                              QStringLiteral("SELECT ID, Nominativo AS Nome, Millesimi * 2 AS Doppio, ID || '   | ' || Nominativo AS Testo, "
                                             "count(*) OVER () AS n FROM ANAGRAFICA"),
                              {}, QStringLiteral("ANAGRAFICA"), &error);
    QVERIFY2(!rs, "window functions are not in this SQLite: the query must fail cleanly");
    // A query that cannot be prepared gives no recordset and reports SqlFailed.
    QCOMPARE(error.number, ErrorNumber::SqlFailed);

    rs = Recordset::open(*m_f->db,
                         QStringLiteral("SELECT ID, Nominativo AS Nome, Millesimi * 2 AS Doppio, ID || '   | ' || Nominativo AS Testo, "
                                        "length(Nominativo) AS Lung FROM ANAGRAFICA ORDER BY ID"),
                         {}, QStringLiteral("ANAGRAFICA"), &error);
    QVERIFY2(rs, qPrintable(error.description));
    const RecordsetField &nome = rs->field(1);
    QCOMPARE(nome.name, QStringLiteral("Nome"));
    // An alias of a base column stays writable and records the column it comes from in baseName.
    QVERIFY(nome.writable);
    QCOMPARE(nome.baseName, QStringLiteral("Nominativo"));
    QCOMPARE(nome.definedSize, 255);
    QCOMPARE(rs->field(2).type, FieldType::Double);
    // An expression has no base column, so it is read-only even though its type is known.
    QVERIFY(!rs->field(2).writable);
    QCOMPARE(rs->field(3).type, FieldType::Text);
    // ORDER BY ID makes unit 10 the first row here, unlike the order of UnitsQuery.
    QCOMPARE(rs->value(QStringLiteral("Testo")).toString(), QStringLiteral("10   | VERDI GIUSEPPE"));
    QCOMPARE(rs->field(4).type, FieldType::Integer);
    // length() counts the 14 characters of the first row's Nominativo and is typed Integer.
    QCOMPARE(rs->value(4), QVariant(14));

    QVERIFY(!rs->setValue(QStringLiteral("Testo"), QStringLiteral("x"), &error));
    // A single read-only column is refused with the same error number as a read-only recordset.
    QCOMPARE(error.number, ErrorNumber::ReadOnlyRecordset);
    // An alias of a base column writes to that column.
    QVERIFY(rs->setValue(QStringLiteral("Nome"), QStringLiteral("VERDI G."), &error));
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 10")).toString(), QStringLiteral("VERDI G."));
}

void TestRecordset::navigation_data()
{
    // Moves from the first row, then the state the recordset must show.
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<int>("id");
    QTest::newRow("opened") << QStringList{} << 1 << false << false << 11;
    QTest::newRow("next") << QStringList{"next"} << 2 << false << false << 12;
    QTest::newRow("last") << QStringList{"last"} << 5 << false << false << 14;
    // Past the last row the position is 0 with EOF set, not 6, and reads give null.
    QTest::newRow("past the last") << QStringList{"last", "next"} << 0 << false << true << -1;
    // Before the first row the position is also 0, with BOF set instead.
    QTest::newRow("before the first") << QStringList{"previous"} << 0 << true << false << -1;
    QTest::newRow("back from EOF") << QStringList{"last", "next", "previous"} << 5 << false << false << 14;
    QTest::newRow("forward from BOF") << QStringList{"previous", "next"} << 1 << false << false << 11;
    QTest::newRow("absolute 3") << QStringList{"abs3"} << 3 << false << false << 13;
    QTest::newRow("absolute 3 then first") << QStringList{"abs3", "first"} << 1 << false << false << 11;
}

void TestRecordset::navigation()
{
    QFETCH(QStringList, moves);
    QFETCH(int, position);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    QFETCH(int, id);
    auto rs = openUnits();
    // Each successful move emits currentChanged once, so the count has to equal the number of
    // moves.
    QSignalSpy current(rs.get(), &Recordset::currentChanged);
    for (const QString &m : moves) {
        bool ok = false;
        if (m == QLatin1String("next")) ok = rs->moveNext();
        else if (m == QLatin1String("previous")) ok = rs->movePrevious();
        else if (m == QLatin1String("first")) ok = rs->moveFirst();
        else if (m == QLatin1String("last")) ok = rs->moveLast();
        else if (m == QLatin1String("abs3")) ok = rs->setAbsolutePosition(3);
        QVERIFY2(ok, qPrintable(m));
    }
    QCOMPARE(current.count(), moves.size());
    QCOMPARE(rs->absolutePosition(), position);
    QCOMPARE(rs->isBOF(), bof);
    QCOMPARE(rs->isEOF(), eof);
    QCOMPARE(rs->recordCount(), 5);
    // An id of -1 marks an end position, where ID reads as a null QVariant.
    if (id > 0)
        QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), id);
    else
        QVERIFY(rs->value(QStringLiteral("ID")).isNull());

    // Past either end a further move in that direction is an error and changes nothing.
    AppError error;
    if (eof) {
        QVERIFY(!rs->moveNext(&error));
        QCOMPARE(error.number, ErrorNumber::NoCurrentRecord);
        QVERIFY(rs->isEOF());
    }
    if (bof) {
        QVERIFY(!rs->movePrevious(&error));
        QVERIFY(rs->isBOF());
    }
}

void TestRecordset::emptyRecordset()
{
    // Condominium 99 has no units, so the view opens empty.
    auto rs = openUnits(99);
    QVERIFY(rs);
    QCOMPARE(rs->recordCount(), 0);
    QVERIFY(rs->isBOF());
    QVERIFY(rs->isEOF());
    QCOMPARE(rs->absolutePosition(), 0);
    // On an empty view moveFirst and moveLast succeed but leave both BOF and EOF set, while
    // positioning, deleting and editing fail.
    QVERIFY(rs->moveFirst());
    QVERIFY(rs->moveLast());
    QVERIFY(rs->isEOF() && rs->isBOF());
    AppError error;
    QVERIFY(!rs->setAbsolutePosition(1, &error));
    QVERIFY(!rs->deleteCurrent(&error));
    QCOMPARE(error.number, ErrorNumber::NoCurrentRecord);
    QVERIFY(!rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("X"), &error));
    QCOMPARE(error.number, ErrorNumber::NoCurrentRecord);
}

void TestRecordset::find_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("match");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("foundId"); // 0: not found
    // Enum values are stored as int so they fit a data column; find casts them back.
    const int eq = int(Recordset::Match::Equals);
    const int like = int(Recordset::Match::Like);
    QTest::newRow("equals ignores case") << "Nominativo" << eq << QVariant("bianchi anna") << 0 << 12;
    // Equals compares the whole value, so a surname alone matches nothing.
    QTest::newRow("equals is whole") << "Nominativo" << eq << QVariant("BIANCHI") << 0 << 0;
    QTest::newRow("prefix like") << "nominativo" << like << QVariant("rossi%") << 0 << 11;
    // A skip of 1 passes over the current row 11, so the next match for the prefix is unit 13.
    QTest::newRow("prefix like skipping current") << "Nominativo" << like << QVariant("ROSSI%") << 1 << 13;
    // '*' matches any run like '%', and '_' matches exactly one character.
    QTest::newRow("star wildcard") << "Nominativo" << like << QVariant("*anna") << 0 << 12;
    QTest::newRow("one-character wildcard") << "Nominativo" << like << QVariant("ross_ mario") << 0 << 11;
    QTest::newRow("typographic apostrophe") << "Nominativo" << like << QVariant(QStringLiteral("d’angelo%")) << 0 << 14;
    // '.' is no wildcard, so a dot in place of the blank matches no name.
    QTest::newRow("dot is literal") << "Nominativo" << like << QVariant("ROSSI.MARIO") << 0 << 0;
    QTest::newRow("bracketed letter is itself") << "Nominativo" << like << QVariant("[r]ossi%") << 0 << 11;
    // A bracketed underscore matches only an underscore, and no name contains one.
    QTest::newRow("bracketed underscore is no wildcard") << "Nominativo" << like << QVariant("ross[_] mario") << 0 << 0;
    // likeLiteral turns * into [*], so only a name ending in a literal star would match.
    QTest::newRow("literal of a wildcard text") << "Nominativo" << like << QVariant(Recordset::likeLiteral("ROSSI*")) << 0 << 0;
    QTest::newRow("literal then any run") << "Nominativo" << like << QVariant(Recordset::likeLiteral("bianchi") + "%") << 0 << 12;
    QTest::newRow("number") << "Millesimi" << eq << QVariant(300) << 0 << 13;
    // Text is compared numerically with a Double field, so "229.5" finds 229.5.
    QTest::newRow("number given as text") << "Millesimi" << eq << QVariant("229.5") << 0 << 14;
    QTest::newRow("yes/no") << "DELEGA" << eq << QVariant(true) << 0 << 12;
    QTest::newRow("date") << "DataInserimento" << eq << QVariant(QDate(2024, 3, 1)) << 0 << 11;
    // A null QVariant matches a null column; every phone is empty at the start, so the first row
    // is found.
    QTest::newRow("null") << "Telefono" << eq << QVariant() << 0 << 11;
    QTest::newRow("not there") << "Nominativo" << like << QVariant("ZETA%") << 0 << 0;
}

void TestRecordset::find()
{
    QFETCH(QString, field);
    QFETCH(int, match);
    QFETCH(QVariant, value);
    QFETCH(int, skip);
    QFETCH(int, foundId);
    auto rs = openUnits();
    AppError error;
    // Searches forward starting at the current first row. A miss leaves EOF set and must not set
    // an error.
    const bool found = rs->find(field, Recordset::Match(match), value, skip, Recordset::Direction::Forward, &error);
    QVERIFY(!error.isError());
    QCOMPARE(found, foundId != 0);
    if (found)
        QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), foundId);
    else
        QVERIFY(rs->isEOF());
}

void TestRecordset::likeLiteralBracketsEveryWildcard()
{
    // Each of %, _, *, ? and [ is wrapped in brackets while ] is left alone, so "[a]" becomes
    // "[[]a]".
    QCOMPARE(Recordset::likeLiteral(QStringLiteral("50%_*?[a]")), QStringLiteral("50[%][_][*][?][[]a]"));
    // Bracketed, each one matches only itself.
    RecordsetField text;
    // matches only needs the field's type, so a bare RecordsetField is enough here.
    text.type = FieldType::Text;
    const QString typed = QStringLiteral("A%B_C*D?E[F]");
    QVERIFY(Recordset::matches(text, typed, Recordset::Match::Like, Recordset::likeLiteral(typed)));
    // Each of these patterns puts an x in place of one bracketed character, and every one must now
    // fail to match.
    QVERIFY(!Recordset::matches(text, QStringLiteral("AxB_C*D?E[F]"), Recordset::Match::Like, Recordset::likeLiteral(typed)));
    QVERIFY(!Recordset::matches(text, QStringLiteral("A%BxC*D?E[F]"), Recordset::Match::Like, Recordset::likeLiteral(typed)));
    QVERIFY(!Recordset::matches(text, QStringLiteral("A%B_CxxD?E[F]"), Recordset::Match::Like, Recordset::likeLiteral(typed)));
    QVERIFY(!Recordset::matches(text, QStringLiteral("A%B_C*DxE[F]"), Recordset::Match::Like, Recordset::likeLiteral(typed)));
}

void TestRecordset::findBackwardAndNext()
{
    auto rs = openUnits();
    QVERIFY(rs->moveLast());
    // From the last row, 14 (building C), a backward search with skip 0 passes 10 (B) and stops at
    // 13, the last A row.
    QVERIFY(rs->find(QStringLiteral("Palazzina"), Recordset::Match::Equals, QStringLiteral("a"), 0, Recordset::Direction::Backward));
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 13);
    // Find next: skip the current row.
    QVERIFY(rs->find(QStringLiteral("Palazzina"), Recordset::Match::Equals, QStringLiteral("a"), 1, Recordset::Direction::Backward));
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 12);
    QVERIFY(rs->find(QStringLiteral("Palazzina"), Recordset::Match::Equals, QStringLiteral("a"), 1, Recordset::Direction::Backward));
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 11);
    // No A row comes before 11, so the search ends at BOF.
    QVERIFY(!rs->find(QStringLiteral("Palazzina"), Recordset::Match::Equals, QStringLiteral("a"), 1, Recordset::Direction::Backward));
    QVERIFY(rs->isBOF());
    // From BOF forward the search starts at the first row.
    QVERIFY(rs->find(QStringLiteral("Palazzina"), Recordset::Match::Equals, QStringLiteral("A")));
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 11);
    AppError error;
    // An unknown field is an error in its own right, not simply a miss.
    QVERIFY(!rs->find(QStringLiteral("Nessuno"), Recordset::Match::Equals, 1, 0, Recordset::Direction::Forward, &error));
    QCOMPARE(error.number, ErrorNumber::UnknownField);
}

void TestRecordset::findOrFirst_data()
{
    // Rows in order: 11, 12, 13, 10, 14 (condominium 99 has none).
    QTest::addColumn<int>("condominium");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("start");        // absolute position made current first
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<bool>("overlongEdit"); // a pending edit of the start row that cannot be written
    QTest::addColumn<int>("currentId");     // 0: no current row
    const int first = int(Recordset::SearchFrom::FirstRow);
    const int current = int(Recordset::SearchFrom::CurrentRow);
    // Position 4 is unit 10. FirstRow searches from the top, so 12, which lies before the current
    // row, is still found.
    QTest::newRow("from the first row, before the current") << 1 << first << 4 << QVariant(12) << false << 12;
    QTest::newRow("from the current row, after it") << 1 << current << 2 << QVariant(14) << false << 14;
    QTest::newRow("from the current row, the current itself") << 1 << current << 3 << QVariant(13) << false << 13;
    // CurrentRow only looks from the current row onward; 12 lies before position 4, so the result
    // falls back to the first row, 11.
    QTest::newRow("from the current row, before it: the first") << 1 << current << 4 << QVariant(12) << false << 11;
    // A key given as text is compared with the integer ID.
    QTest::newRow("key given as text") << 1 << current << 1 << QVariant("10") << false << 10;
    QTest::newRow("no such key: the first") << 1 << first << 5 << QVariant(99) << false << 11;
    QTest::newRow("no such key from the current: the first") << 1 << current << 5 << QVariant(99) << false << 11;
    // On an empty view the call succeeds and leaves no current row.
    QTest::newRow("empty view") << 99 << current << 0 << QVariant(1) << false << 0;
    // The 11-character Interno cannot be stored, so findOrFirst cannot leave unit 12 and fails
    // whatever key it is given.
    QTest::newRow("row that cannot be left, from the first") << 1 << first << 2 << QVariant(14) << true << 12;
    QTest::newRow("row that cannot be left, from the current") << 1 << current << 2 << QVariant(99) << true << 12;
}

void TestRecordset::findOrFirst()
{
    QFETCH(int, condominium);
    QFETCH(int, from);
    QFETCH(int, start);
    QFETCH(QVariant, key);
    QFETCH(bool, overlongEdit);
    QFETCH(int, currentId);
    auto rs = openUnits(condominium);
    QVERIFY(rs);
    if (start > 0)
        QVERIFY(rs->setAbsolutePosition(start));
    if (overlongEdit)
        QVERIFY(rs->setValue(QStringLiteral("Interno"), QStringLiteral("12345678901")));
    QSignalSpy failed(rs.get(), &Recordset::storeFailed);

    AppError error;
    const bool ok = rs->findOrFirst(QStringLiteral("ID"), key, Recordset::SearchFrom(from), &error);
    QCOMPARE(ok, !overlongEdit);
    QCOMPARE(error.number, overlongEdit ? ErrorNumber::TextTooLong : 0);
    // A row that cannot be left is tried once, stays current and keeps its edit.
    QCOMPARE(failed.count(), overlongEdit ? 1 : 0);
    QCOMPARE(rs->editMode(), overlongEdit ? Recordset::EditMode::Edit : Recordset::EditMode::None);
    if (currentId == 0) {
        QVERIFY(!rs->hasCurrent());
    } else {
        QVERIFY(rs->hasCurrent());
        QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), currentId);
    }

    // The edit is dropped first, so the failure below can only come from the unknown field name.
    rs->cancelUpdate();
    QVERIFY(!rs->findOrFirst(QStringLiteral("Nessuno"), 1, Recordset::SearchFrom(from), &error));
    QCOMPARE(error.number, ErrorNumber::UnknownField);
}

void TestRecordset::filterIsCaseInsensitiveAndCounts()
{
    auto rs = openUnits();
    QVERIFY(rs->moveLast());
    // "Presenza = true or Delega = true", named in other letter cases.
    QVERIFY(rs->setFilterAnyEquals({{QStringLiteral("Presenza"), true}, {QStringLiteral("delega"), true}}));
    QVERIFY(rs->isFiltered());
    QCOMPARE(rs->recordCount(), 3);
    // Applying a filter makes the first filtered row current; the earlier moveLast does not carry
    // over.
    QCOMPARE(rs->absolutePosition(), 1);
    QList<int> ids;
    QVERIFY(rs->moveFirst());
    while (!rs->isEOF()) {
        ids << rs->value(QStringLiteral("ID")).toInt();
        QVERIFY(rs->moveNext());
    }
    // Filtered rows keep the query's order: A's unit 12, then B's 10, then C's 14.
    QCOMPARE(ids, (QList<int>{12, 10, 14}));
    // find only searches the filtered rows, and unit 11 is filtered out.
    QVERIFY(!rs->find(QStringLiteral("Nominativo"), Recordset::Match::Equals, QStringLiteral("ROSSI MARIO")));

    // A new filter replaces the old one. "a" matches building A without regard to case, which
    // gives units 11, 12 and 13.
    QVERIFY(rs->setFilterAnyEquals({{QStringLiteral("Palazzina"), QStringLiteral("a")}}));
    QCOMPARE(rs->recordCount(), 3);
    QVERIFY(rs->clearFilter());
    QVERIFY(!rs->isFiltered());
    QCOMPARE(rs->recordCount(), 5);
    QCOMPARE(rs->absolutePosition(), 1);
}

void TestRecordset::filterByPredicateAndClear()
{
    auto rs = openUnits();
    // The predicate looks up the column in lower case. Only 300 (unit 13) and 229.5 (unit 14) are
    // above 200; unit 11's 200 is not.
    QVERIFY(rs->setFilter([](const Recordset::FilterRow &row) { return row.value(QStringLiteral("millesimi")).toDouble() > 200; }));
    QCOMPARE(rs->recordCount(), 2);
    QVERIFY(rs->setFilter([](const Recordset::FilterRow &) { return false; }));
    QCOMPARE(rs->recordCount(), 0);
    // A filter that keeps nothing leaves BOF and EOF set together.
    QVERIFY(rs->isEOF() && rs->isBOF());
    QVERIFY(rs->clearFilter());
    QCOMPARE(rs->recordCount(), 5);
}

void TestRecordset::editWrittenByKeyAndRefreshed()
{
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(2)); // ID 12
    QSignalSpy changed(rs.get(), &Recordset::rowChanged);
    QSignalSpy written(rs.get(), &Recordset::rowWritten);
    AppError error;
    QVERIFY(rs->setValue(QStringLiteral("nominativo"), QStringLiteral("BIANCHI ANNA MARIA"), &error));
    QVERIFY(rs->setValue(QStringLiteral("Millesimi"), 151.25, &error));
    QVERIFY(rs->setValue(QStringLiteral("PRESENZA"), true, &error));
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);
    // isFieldChanged reports per column, by index, which fields the pending edit touched.
    QVERIFY(rs->isFieldChanged(rs->fieldIndex(QStringLiteral("Millesimi"))));
    QVERIFY(!rs->isFieldChanged(rs->fieldIndex(QStringLiteral("Scala"))));
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("BIANCHI ANNA MARIA"));
    // Nothing is written before update().
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 12")).toString(), QStringLiteral("BIANCHI ANNA"));

    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(rs->editMode(), Recordset::EditMode::None);
    // Only a minimum is required, since rowChanged may be emitted once per setValue or once for
    // the update.
    QVERIFY(changed.count() >= 1);
    // Said once, with the row's key and the table's names of the fields written, no others.
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toInt(), 12);
    QStringList campi = written.at(0).at(1).toStringList();
    campi.sort();
    QCOMPARE(campi, (QStringList{QStringLiteral("Millesimi"), QStringLiteral("Nominativo"), QStringLiteral("PRESENZA")}));
    const QueryResult r = m_f->db->query(QStringLiteral("SELECT Nominativo, Millesimi, PRESENZA FROM ANAGRAFICA WHERE ID = 12"));
    // SQLite returns the stored yes/no value as the integer 1.
    QCOMPARE(r.rows.at(0), (QVariantList{QStringLiteral("BIANCHI ANNA MARIA"), 151.25, qlonglong(1)}));
    // Only that row changed.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE PRESENZA = 1")).toInt(), 3);
    QCOMPARE(rs->value(QStringLiteral("PRESENZA")), QVariant(true));
    // update leaves the row where it was in the view.
    QCOMPARE(rs->absolutePosition(), 2);
}

void TestRecordset::movingStoresThePendingEdit()
{
    auto rs = openUnits();
    QVERIFY(rs->setValue(QStringLiteral("Telefono"), QStringLiteral("0612345")));
    QVERIFY(rs->moveNext());
    QCOMPARE(rs->editMode(), Recordset::EditMode::None);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Telefono FROM ANAGRAFICA WHERE ID = 11")).toString(), QStringLiteral("0612345"));
    // valueAt counts rows from 0, while absolutePosition counts from 1, so row 0 is unit 11.
    QCOMPARE(rs->valueAt(0, rs->fieldIndex(QStringLiteral("Telefono"))).toString(), QStringLiteral("0612345"));
}

void TestRecordset::overLongTextRefusedNothingWritten()
{
    auto rs = openUnits();
    AppError error;
    // Palazzina's defined size is 4, so five characters are too many. setValue still accepts them;
    // the size is only checked when the row is stored.
    QVERIFY(rs->setValue(QStringLiteral("Palazzina"), QStringLiteral("ABCDE"), &error));
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("NUOVO NOME"), &error));
    QVERIFY(!rs->update(&error));
    QCOMPARE(error.number, ErrorNumber::TextTooLong);
    QVERIFY2(error.description.contains(QStringLiteral("Palazzina")), qPrintable(error.description));
    // lastError keeps the error after the call has returned it.
    QCOMPARE(rs->lastError().number, ErrorNumber::TextTooLong);
    // Not even the fields that fit were written.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 11")).toString(), QStringLiteral("ROSSI MARIO"));
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);

    // At the size exactly it goes through.
    QVERIFY(rs->setValue(QStringLiteral("Palazzina"), QStringLiteral("ABCD"), &error));
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Palazzina || Nominativo FROM ANAGRAFICA WHERE ID = 11")).toString(),
             QStringLiteral("ABCDNUOVO NOME"));
}

void TestRecordset::failedStoreKeepsEditAndBlocksMove()
{
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(2));
    QVERIFY(rs->setValue(QStringLiteral("Interno"), QStringLiteral("12345678901")));
    QSignalSpy failed(rs.get(), &Recordset::storeFailed);
    QSignalSpy written(rs.get(), &Recordset::rowWritten);
    AppError error;
    // The move first stores the pending edit; when that fails, the move is not made and the row
    // stays at position 2.
    QVERIFY(!rs->moveNext(&error));
    QCOMPARE(error.number, ErrorNumber::TextTooLong);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(written.count(), 0);
    QCOMPARE(rs->absolutePosition(), 2);
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);
    QCOMPARE(rs->value(QStringLiteral("Interno")).toString(), QStringLiteral("12345678901"));
    // find and requery also refuse to leave a row whose edit cannot be stored.
    QVERIFY(!rs->find(QStringLiteral("ID"), Recordset::Match::Equals, 14, 0, Recordset::Direction::Forward, &error));
    QVERIFY(!rs->requery(&error));
    QCOMPARE(rs->absolutePosition(), 2);

    // Fixed, the move goes through and stores it.
    QVERIFY(rs->setValue(QStringLiteral("Interno"), QStringLiteral("2B")));
    QVERIFY(rs->moveNext(&error));
    QCOMPARE(rs->absolutePosition(), 3);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Interno FROM ANAGRAFICA WHERE ID = 12")).toString(), QStringLiteral("2B"));
    QCOMPARE(written.count(), 1);
    // Only Interno is reported, since it is the only field this edit changed.
    QCOMPARE(written.at(0).at(1).toStringList(), QStringList{QStringLiteral("Interno")});
}

// The rule for a new row's key runs in the transaction of the insert: the row goes under the
// key it gives, shown in the row; a rule that fails stores nothing and leaves the row pending.
void TestRecordset::newRowKeyChosenInTheWrite()
{
    auto rs = openUnits();
    QList<QVariant> proposed;
    bool inWrite = false;
    // An empty optional makes the rule fail, and the rule then sets its own error.
    std::optional<QVariant> answer = QVariant(300);
    rs->setNewRowKey([&](Connection &db, const QVariant &key, AppError *error) {
        proposed << key;
        // Records whether the rule runs inside the write's transaction.
        inWrite = db.inTransaction();
        if (!answer)
            setError(error, ErrorNumber::SqlFailed, QStringLiteral("no key"));
        return answer;
    });
    QSignalSpy shown(rs.get(), &Recordset::valueChanged);
    AppError error;
    QVERIFY(rs->addNew(&error));
    QVERIFY(rs->setValue(QStringLiteral("ID"), 15));
    QVERIFY(rs->setValue(QStringLiteral("IdCondominio"), 1));
    // Earlier signals are cleared, so only what update itself emits is counted.
    shown.clear();
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    // The rule is asked once, with the key set before update.
    QCOMPARE(proposed, QList<QVariant>{15});
    QVERIFY(inWrite);
    QVERIFY(!m_f->db->inTransaction());
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 300);
    // A single valueChanged shows the ID going from 15 to the 300 the rule gave.
    QCOMPARE(shown.count(), 1);
    // Only one of the two keys exists, so the row was stored under 300 alone.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID IN (15, 300)")).toInt(), 1);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT IdCondominio FROM ANAGRAFICA WHERE ID = 300")).toInt(), 1);

    // An edit of a stored row does not ask.
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("ALTRO")));
    QVERIFY(rs->update(&error));
    QCOMPARE(proposed.size(), 1);

    // From here on the rule fails.
    answer.reset();
    QVERIFY(rs->addNew(&error));
    QVERIFY(rs->setValue(QStringLiteral("IdCondominio"), 1));
    QVERIFY(!rs->update(&error));
    QCOMPARE(error.description, QStringLiteral("no key"));
    QCOMPARE(rs->editMode(), Recordset::EditMode::AddNew);
    QVERIFY(!m_f->db->inTransaction());
    // 7 = the fixture's 6 units plus unit 300; the refused insert left nothing behind.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), 7);
}

// The check of a new row runs in the transaction of the insert, with the row's values, also
// without a key rule: refused, nothing is stored, the row stays pending and its error is given.
void TestRecordset::newRowCheckedInTheWrite()
{
    auto rs = openUnits();
    QList<QVariant> seen;
    bool inWrite = false;
    bool accept = false;
    // The check receives the recordset itself, so it reads the pending values through value().
    rs->setRowCheck([&](Connection &db, const Recordset &row, AppError *error) {
        seen << row.value(QStringLiteral("IdCondominio"));
        inWrite = db.inTransaction();
        if (!accept)
            setError(error, ErrorNumber::CondominiumDeleted, QStringLiteral("gone"));
        return accept;
    });
    // Taken before the insert, so the count afterwards shows that the refused row was not stored.
    const int units = m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt();
    AppError error;
    QVERIFY(rs->addNew(&error));
    QVERIFY(rs->setValue(QStringLiteral("ID"), 15));
    QVERIFY(rs->setValue(QStringLiteral("IdCondominio"), 4));
    QVERIFY(!rs->update(&error));
    QCOMPARE(error.number, ErrorNumber::CondominiumDeleted);
    QCOMPARE(rs->lastError().number, ErrorNumber::CondominiumDeleted);
    QCOMPARE(seen, QList<QVariant>{4});
    QVERIFY(inWrite);
    QVERIFY(!m_f->db->inTransaction());
    QCOMPARE(rs->editMode(), Recordset::EditMode::AddNew);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), units);

    accept = true;
    // The same pending row is stored again, and this time the check accepts it.
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT IdCondominio FROM ANAGRAFICA WHERE ID = 15")).toInt(), 4);

    // An edit of a stored row asks too, in its write; refused, its update is rolled back and
    // the edit stays pending.
    inWrite = false;
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("ALTRO")));
    QVERIFY(rs->update(&error));
    // 3 calls so far: the refused insert, the accepted insert and the accepted edit.
    QCOMPARE(seen.size(), 3);
    QVERIFY(inWrite);
    accept = false;
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("ANCORA")));
    QVERIFY(!rs->update(&error));
    QCOMPARE(error.number, ErrorNumber::CondominiumDeleted);
    QVERIFY(!m_f->db->inTransaction());
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);
    // The refused edit was rolled back, so the row still holds the previously accepted value.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 15")).toString(), QStringLiteral("ALTRO"));
}

void TestRecordset::addNewWithAndWithoutKey()
{
    auto rs = openUnits();
    QSignalSpy inserted(rs.get(), &Recordset::rowInserted);
    AppError error;
    QVERIFY(rs->addNew(&error));
    QCOMPARE(rs->editMode(), Recordset::EditMode::AddNew);
    QVERIFY(!rs->isEOF() && !rs->isBOF());
    // The pending new row sits at position 6, after the five stored rows, but recordCount only
    // counts stored rows.
    QCOMPARE(rs->absolutePosition(), 6);
    QCOMPARE(rs->recordCount(), 5);
    // A new row starts with its yes/no fields false rather than null.
    QCOMPARE(rs->value(QStringLiteral("PRESENZA")), QVariant(false));
    QVERIFY(rs->setValue(QStringLiteral("ID"), 100));
    QVERIFY(rs->setValue(QStringLiteral("IdCondominio"), 1));
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("NUOVO")));
    QVERIFY(rs->setValue(QStringLiteral("DataInserimento"), QDate(2025, 1, 2)));
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(rs->recordCount(), 6);
    QCOMPARE(rs->absolutePosition(), 6);
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 100);
    QCOMPARE(rs->value(QStringLiteral("DELEGA")), QVariant(false));
    // The date is stored as ISO text.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT DataInserimento FROM ANAGRAFICA WHERE ID = 100")).toString(), QStringLiteral("2025-01-02"));

    // Without a key the database gives the next one, read back into the row.
    QSignalSpy written(rs.get(), &Recordset::rowWritten);
    QVERIFY(rs->addNew(&error));
    QVERIFY(rs->setValue(QStringLiteral("IdCondominio"), 1));
    QVERIFY(rs->setValue(QStringLiteral("Palazzina"), QStringLiteral("Z")));
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    // With no key given, the database assigns the next one after 100, and the recordset reads it
    // back into the row.
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 101);
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toInt(), 101);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Palazzina FROM ANAGRAFICA WHERE ID = 101")).toString(), QStringLiteral("Z"));

    // A taken key is refused and the new row stays pending.
    QVERIFY(rs->addNew(&error));
    QVERIFY(rs->setValue(QStringLiteral("ID"), 100));
    QVERIFY(!rs->update(&error));
    // A duplicate key fails in SQL. recordCount is 7 = 5 plus the two stored rows, without the one
    // still pending.
    QCOMPARE(error.number, ErrorNumber::SqlFailed);
    QCOMPARE(rs->editMode(), Recordset::EditMode::AddNew);
    QCOMPARE(rs->recordCount(), 7);
}

void TestRecordset::cancelUpdateDiscards()
{
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(3));
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("CAMBIATO")));
    rs->cancelUpdate();
    QCOMPARE(rs->editMode(), Recordset::EditMode::None);
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("ROSSINI LUCA"));
    // Moving after cancelUpdate stores nothing.
    QVERIFY(rs->moveNext());
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 13")).toString(), QStringLiteral("ROSSINI LUCA"));

    // A cancelled new row is never stored and the row that was current is again.
    QVERIFY(rs->setAbsolutePosition(2));
    QVERIFY(rs->addNew());
    QVERIFY(rs->setValue(QStringLiteral("ID"), 77));
    rs->cancelUpdate();
    // Cancelling the new row makes position 2 current again.
    QCOMPARE(rs->absolutePosition(), 2);
    QCOMPARE(rs->recordCount(), 5);
    QVERIFY(rs->moveLast());
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 77")).toInt(), 0);
}

// Another connection's write reaches the current row; what the user set and has not stored
// stays, and only the values that changed are signalled.
void TestRecordset::refreshCurrentKeepsThePendingEdit()
{
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(3)); // ID 13
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("CAMBIATO")));
    // The table changes behind the recordset while its edit of Nominativo is still pending.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 333, Nominativo = 'ALTRA' WHERE ID = 13")));
    QSignalSpy cambiati(rs.get(), &Recordset::valueChanged);
    QSignalSpy corrente(rs.get(), &Recordset::currentChanged);
    AppError error;
    QVERIFY2(rs->refreshCurrent(&error), qPrintable(error.description));
    QCOMPARE(rs->value(QStringLiteral("Millesimi")).toDouble(), 333.0);
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("CAMBIATO"));
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);
    // Only Millesimi is signalled, because the pending Nominativo hides the table's new value.
    QCOMPARE(cambiati.count(), 1);
    QCOMPARE(cambiati.first().first().toInt(), rs->fieldIndex(QStringLiteral("Millesimi")));
    QCOMPARE(corrente.count(), 0);
    rs->cancelUpdate();
    // Once the edit is cancelled, the refreshed table value shows through.
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("ALTRA"));

    // A row gone from the table is said so.
    QVERIFY(m_f->db->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 13")));
    QVERIFY(!rs->refreshCurrent(&error));
    QCOMPARE(error.number, ErrorNumber::RecordNotFound);
}

// Another workstation's changes read into the list: the same row current, what the user set on
// it kept, the view told only of what changed, nothing written.
void TestRecordset::refreshAllKeepsTheCurrentRowAndItsEdit()
{
    auto rs = openUnits();
    QVERIFY(rs->setFilterAnyEquals({{QStringLiteral("PRESENZA"), true}, {QStringLiteral("DELEGA"), true}}));
    QCOMPARE(rs->recordCount(), 3); // 12, 10, 14
    QVERIFY(rs->setAbsolutePosition(2)); // ID 10
    QVERIFY(rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("IN CORSO")));
    QSignalSpy righe(rs.get(), &Recordset::rowChanged);
    QSignalSpy reset(rs.get(), &Recordset::viewReset);
    QSignalSpy valori(rs.get(), &Recordset::valueChanged);
    QSignalSpy corrente(rs.get(), &Recordset::currentChanged);
    AppError error;

    // The same rows: only those changed are signalled, and the current row's changed values.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'VERDI' WHERE ID = 14")));
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 99, Nominativo = 'ALTRO' WHERE ID = 10")));
    // The connection's running count of changed rows, taken after the two UPDATEs above.
    const int dopoAltri = sqlite3_total_changes(m_f->db->handle());
    QVERIFY2(rs->refreshAll(&error), qPrintable(error.description));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(righe.count(), 2);
    // Indexes count the view from 0: in 12, 10, 14 index 1 is unit 10 and index 2 is unit 14,
    // signalled in view order.
    QCOMPARE(righe.at(0).first().toInt(), 1);
    QCOMPARE(righe.at(1).first().toInt(), 2);
    // Only Millesimi is signalled for the current row, because its pending Nominativo hides the
    // table's new value.
    QCOMPARE(valori.count(), 1);
    QCOMPARE(valori.first().first().toInt(), rs->fieldIndex(QStringLiteral("Millesimi")));
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 10);
    QCOMPARE(rs->value(QStringLiteral("Millesimi")).toDouble(), 99.0);
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("IN CORSO"));
    QCOMPARE(rs->editMode(), Recordset::EditMode::Edit);

    // A unit now present joins the filtered view before the current one: reset, same row.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 13")));
    QVERIFY2(rs->refreshAll(&error), qPrintable(error.description));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rs->recordCount(), 4);
    QCOMPARE(rs->absolutePosition(), 3);
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 10);
    QCOMPARE(rs->value(QStringLiteral("Nominativo")).toString(), QStringLiteral("IN CORSO"));
    // The same row stays current, so currentChanged is not emitted even though the view was reset.
    QCOMPARE(corrente.count(), 0);
    QCOMPARE(sqlite3_total_changes(m_f->db->handle()), dopoAltri + 1); // only the test's own UPDATE

    // The current row gone: the first row, without the edit.
    QVERIFY(m_f->db->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 10")));
    QVERIFY2(rs->refreshAll(&error), qPrintable(error.description));
    QCOMPARE(rs->editMode(), Recordset::EditMode::None);
    QCOMPARE(rs->absolutePosition(), 1);
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 12);
    // Losing the current row emits currentChanged once, and the pending edit is discarded, not
    // written.
    QCOMPARE(corrente.count(), 1);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Nominativo = 'IN CORSO'")).toInt(), 0);
}

void TestRecordset::storeValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("stepRefuses"); // a flush step refuses without saying why
    QTest::addColumn<int>("errorNumber");  // 0: written
    QTest::newRow("written with what was pending") << "Interno" << QVariant("2B") << false << 0;
    QTest::newRow("text too long") << "Interno" << QVariant("12345678901") << false << ErrorNumber::TextTooLong;
    QTest::newRow("field not there") << "Nessuno" << QVariant(1) << false << ErrorNumber::UnknownField;
    // The step returns false without setting an error, yet the caller still gets SqlFailed with a
    // description.
    QTest::newRow("refused before the write") << "Interno" << QVariant("2B") << true << ErrorNumber::SqlFailed;
}

void TestRecordset::storeValues()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, stepRefuses);
    QFETCH(int, errorNumber);
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(2)); // unit 12
    // The test object is passed as the step's owner, which removeFlushSteps uses to take the step
    // away at the end.
    if (stepRefuses)
        rs->addFlushStep(this, [](AppError *) { return false; });
    QVERIFY(rs->setValue(QStringLiteral("Telefono"), QStringLiteral("0612345")));
    // Pre-filled so that a successful call has to clear it to 0.
    AppError error{ErrorNumber::SqlFailed, QStringLiteral("from before")};

    // Scala and the given field are set together with the Telefono already pending, and all three
    // are written or none.
    const bool ok = rs->storeValues({{QStringLiteral("Scala"), QStringLiteral("3")}, {field, value}}, &error);
    QCOMPARE(ok, errorNumber == 0);
    QCOMPARE(error.number, errorNumber);
    QVERIFY(!error.description.isEmpty() || errorNumber == 0);
    // Written whole or not at all: nothing stays pending either way.
    QCOMPARE(rs->editMode(), Recordset::EditMode::None);
    const QVariantList stored =
        m_f->db->query(QStringLiteral("SELECT Telefono, Scala, Interno FROM ANAGRAFICA WHERE ID = 12")).rows.value(0);
    // On failure unit 12 keeps its fixture values: no phone, staircase 1, flat 2, so the pending
    // Telefono is dropped as well.
    const QVariantList expected = ok ? QVariantList{"0612345", "3", "2B"} : QVariantList{QVariant(), "1", "2"};
    QCOMPARE(stored, expected);
    // What the recordset shows has to match what was stored.
    QCOMPARE(rs->value(QStringLiteral("Scala")).toString(), expected.at(1).toString());
    QCOMPARE(rs->absolutePosition(), 2);
    rs->removeFlushSteps(this);
}

void TestRecordset::deleteRemovesRowByKey()
{
    auto rs = openUnits();
    QVERIFY(rs->setAbsolutePosition(2)); // ID 12
    QSignalSpy removed(rs.get(), &Recordset::rowRemoved);
    AppError error;
    QVERIFY2(rs->deleteCurrent(&error), qPrintable(error.description));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(rs->recordCount(), 4);
    // After a delete the row that followed becomes current.
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 13); // the row that followed
    // 5 = the six fixture units less unit 12.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")).toInt(), 5);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 12")).toInt(), 0);

    QVERIFY(rs->moveLast());
    QVERIFY(rs->deleteCurrent(&error));
    // Deleting the last row leaves the view at EOF.
    QVERIFY(rs->isEOF());
    QCOMPARE(rs->recordCount(), 3);

    // Deleting under a filter removes the row from both.
    QVERIFY(rs->setFilterAnyEquals({{QStringLiteral("Palazzina"), QStringLiteral("B")}}));
    // After the deletes, unit 10 is the only row in building B.
    QCOMPARE(rs->recordCount(), 1);
    QVERIFY(rs->deleteCurrent(&error));
    QCOMPARE(rs->recordCount(), 0);
    QVERIFY(rs->clearFilter());
    // The filtered delete also reached the underlying rows, leaving units 11 and 13.
    QCOMPARE(rs->recordCount(), 2);
    QList<int> ids;
    for (; !rs->isEOF(); rs->moveNext())
        ids << rs->value(QStringLiteral("ID")).toInt();
    QCOMPARE(ids, (QList<int>{11, 13}));
}

void TestRecordset::requerySeesNewRowsAndKeepsFilter()
{
    auto rs = openUnits();
    QVERIFY(rs->setFilterAnyEquals({{QStringLiteral("PRESENZA"), true}}));
    // Units 10 and 14 are present.
    QCOMPARE(rs->recordCount(), 2);
    m_f->addUnit(30, 1, QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("NUOVO PRESENTE"), 10, true);
    m_f->addUnit(31, 1, QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("NUOVO ASSENTE"), 10, false);
    // Rows added in the database are not seen until requery.
    QCOMPARE(rs->recordCount(), 2);
    QVERIFY(rs->moveLast());
    QSignalSpy reset(rs.get(), &Recordset::viewReset);
    AppError error;
    QVERIFY2(rs->requery(&error), qPrintable(error.description));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rs->recordCount(), 3);
    // Unit 30 (A/0/0) sorts first and passes the filter, while 31 does not, which gives 3 rows
    // with 30 at position 1.
    QCOMPARE(rs->absolutePosition(), 1);
    QCOMPARE(rs->value(QStringLiteral("ID")).toInt(), 30);
    QVERIFY(rs->clearFilter());
    // 7 = the five original units plus 30 and 31.
    QCOMPARE(rs->recordCount(), 7);
}

void TestRecordset::valueConversions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored"); // invalid: refused
    QTest::newRow("whole double to integer") << "IdCondominio" << QVariant(3.0) << QVariant(3);
    // Surrounding blanks are ignored when text is read as an integer.
    QTest::newRow("digits to integer") << "IdCondominio" << QVariant(" 42 ") << QVariant(42);
    QTest::newRow("fraction refused") << "IdCondominio" << QVariant(2.5) << QVariant();
    // 3000000000 exceeds the signed 32-bit maximum of 2147483647.
    QTest::newRow("beyond 32 bits refused") << "IdCondominio" << QVariant(qlonglong(3000000000LL)) << QVariant();
    QTest::newRow("word refused") << "IdCondominio" << QVariant("tre") << QVariant();
    QTest::newRow("integer to double") << "Millesimi" << QVariant(7) << QVariant(7.0);
    QTest::newRow("ISO text to date") << "DataInserimento" << QVariant("2024-02-29") << QVariant(QDate(2024, 2, 29));
    QTest::newRow("Italian text to date") << "DataInserimento" << QVariant("29/02/2024") << QVariant(QDate(2024, 2, 29));
    // The 30th of February does not exist, so the text is refused.
    QTest::newRow("impossible date refused") << "DataInserimento" << QVariant("30/02/2024") << QVariant();
    // Any nonzero number is yes.
    QTest::newRow("number to yes/no") << "PRESENZA" << QVariant(-1) << QVariant(true);
    QTest::newRow("zero to yes/no") << "PRESENZA" << QVariant(0) << QVariant(false);
    QTest::newRow("null to yes/no is false") << "PRESENZA" << QVariant() << QVariant(false);
    QTest::newRow("time text") << "Orario" << QVariant("9:05") << QVariant(QTime(9, 5));
    QTest::newRow("date-time gives the time") << "Orario" << QVariant(QDateTime(QDate(2024, 1, 1), QTime(8, 0, 1))) << QVariant(QTime(8, 0, 1));
    QTest::newRow("date kept as text in DATAPRESENZA") << "DATAPRESENZA" << QVariant("15/06/2024") << QVariant("15/06/2024");
}

void TestRecordset::valueConversions()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    auto rs = openUnits();
    AppError error;
    const bool ok = rs->setValue(field, input, &error);
    QCOMPARE(ok, stored.isValid());
    if (!ok) {
        // A refused value gives InvalidValue, and the message names the field in the table's
        // spelling.
        QCOMPARE(error.number, ErrorNumber::InvalidValue);
        QVERIFY(error.description.contains(rs->field(rs->fieldIndex(field)).name));
        return;
    }
    QVERIFY2(rs->update(&error), qPrintable(error.description));
    QCOMPARE(rs->value(field), stored);
    // Read back from the file, the value has the same type.
    auto again = Recordset::open(*m_f->db, QStringLiteral("SELECT * FROM ANAGRAFICA WHERE ID = 11"), {}, QString(), &error);
    QVERIFY(again);
    QCOMPARE(again->value(field), stored);
}

void TestRecordset::readOnlyRecordsetRefusesWrites()
{
    AppError error;
    // Without a table name nothing can be written.
    auto rs = Recordset::open(*m_f->db, QStringLiteral("SELECT ID, Nominativo FROM ANAGRAFICA"), {}, QString(), &error);
    QVERIFY(rs);
    QVERIFY(!rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("X"), &error));
    QCOMPARE(error.number, ErrorNumber::ReadOnlyRecordset);
    QVERIFY(!rs->addNew(&error));
    QVERIFY(!rs->deleteCurrent(&error));
    QCOMPARE(error.number, ErrorNumber::ReadOnlyRecordset);

    // A base table whose key is not selected cannot be written either.
    rs = Recordset::open(*m_f->db, QStringLiteral("SELECT Nominativo FROM ANAGRAFICA"), {}, QStringLiteral("ANAGRAFICA"), &error);
    QVERIFY(!rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("X"), &error));
    QCOMPARE(error.number, ErrorNumber::ReadOnlyRecordset);

    // Naming a table that is unknown fails at open.
    QVERIFY(!Recordset::open(*m_f->db, QStringLiteral("SELECT 1"), {}, QStringLiteral("Verbali"), &error));
    QCOMPARE(error.number, ErrorNumber::UnknownTable);
    // A ? with no value bound to it is refused as an invalid argument.
    QVERIFY(!Recordset::open(*m_f->db, QStringLiteral("SELECT * FROM ANAGRAFICA WHERE ID = ?"), {}, QString(), &error));
    QCOMPARE(error.number, ErrorNumber::InvalidArgument);
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
