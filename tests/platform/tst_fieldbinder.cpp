
/*
 * Checks FieldBinder, which ties widgets to the fields of a Recordset, and the FieldFormat
 * conversions between values and their display text. Each case starts from init: a fresh fixture
 * database with three ANAGRAFICA units, a recordset over them ordered by ID, a shown window of
 * boxes, and a binder holding one binding per box. Recordset moves drive the binder: leaving a row
 * first writes any pending edit, a failed write stops the move, and arriving refills the boxes.
 * Results are read back by querying the database directly, not through the recordset.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

class TestFieldBinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatText_data();
    void formatText();
    void parseText_data();
    void parseText();

    void boxesShowTheCurrentRow();
    void editWrittenWhenTheRowChanges();
    void editWrittenBySave();
    void cancelUpdateDiscardsTheEdit();
    void typedEditsAreTheTextBoxesTypedIn();
    void failedStoreKeepsTheEditAndDoesNotMove();
    void unparsableTextStopsTheMove();
    void newRowTakesTheBoxes();
    void dataComboListsOneColumnAndStoresAnother();
    void multiLineBoxKeepsCrLfInTheRow();
    void multiLineBoxShowingTheValueIsNotRefilled();

private:
    std::unique_ptr<DatabaseFixture> m_f;
    std::unique_ptr<Recordset> m_rs;
    std::unique_ptr<QWidget> m_window;
    // Raw pointers into widgets owned by m_window, valid from init until cleanup.
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_millesimi = nullptr;
    QLineEdit *m_data = nullptr;
    QLineEdit *m_palazzina = nullptr;
    QCheckBox *m_presenza = nullptr;
    QPlainTextEdit *m_recapito = nullptr;
    QComboBox *m_delegato = nullptr;
    QLabel *m_id = nullptr;
    // Destroyed first among the members, as in cleanup, since it refers to the recordset and the
    // widgets.
    std::unique_ptr<FieldBinder> m_binder;
    // Replaces a line edit's text through key events, the way a user would.
    void type(QLineEdit *box, const QString &text);
};

void TestFieldBinder::init()
{
    // A new fixture for each case, so every case starts from the same three rows.
    m_f = std::make_unique<DatabaseFixture>();
    // Only this unit passes the trailing true, and the first row is the one shown below with
    // PRESENZA checked.
    m_f->addUnit(1, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ROSSI MARIO"), 333.5, true);
    m_f->addUnit(2, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BIANCHI ANNA"), 1000);
    m_f->addUnit(3, 1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("VERDI LUCA"), 0.25);
    AppError error;
    m_rs = Recordset::open(*m_f->db, QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID"), {}, QStringLiteral("ANAGRAFICA"), &error);
    // When open fails, error holds the reason, and QVERIFY2 prints it.
    QVERIFY2(m_rs, qPrintable(error.description));

    m_window = std::make_unique<QWidget>();
    m_nome = new QLineEdit(m_window.get());
    m_millesimi = new QLineEdit(m_window.get());
    m_data = new QLineEdit(m_window.get());
    m_palazzina = new QLineEdit(m_window.get());
    m_presenza = new QCheckBox(m_window.get());
    m_recapito = new QPlainTextEdit(m_window.get());
    m_delegato = new QComboBox(m_window.get());
    // Editable, so setEditText can put in a name that is not among the items.
    m_delegato->setEditable(true);
    m_id = new QLabel(m_window.get());
    m_binder = std::make_unique<FieldBinder>(m_rs.get());
    QVERIFY(m_binder->bind(m_nome, QStringLiteral("Nominativo")));
    // "millesimi" binds although the SQL below spells the column Millesimi, so field names match
    // regardless of case.
    QVERIFY(m_binder->bind(m_millesimi, QStringLiteral("millesimi")));
    QVERIFY(m_binder->bind(m_data, QStringLiteral("DataInserimento")));
    QVERIFY(m_binder->bind(m_palazzina, QStringLiteral("Palazzina")));
    QVERIFY(m_binder->bind(m_presenza, QStringLiteral("PRESENZA")));
    QVERIFY(m_binder->bind(m_recapito, QStringLiteral("Recapito")));
    QVERIFY(m_binder->bind(m_delegato, QStringLiteral("Delegato")));
    QVERIFY(m_binder->bind(m_id, QStringLiteral("ID")));
    // The failed bind reports UnknownField, and m_nome still shows Nominativo in the later cases.
    QVERIFY(!m_binder->bind(m_nome, QStringLiteral("Inesistente"), &error));
    QCOMPARE(error.number, ErrorNumber::UnknownField);
    // Shown, so that focus and key clicks reach the boxes.
    m_window->show();
}

void TestFieldBinder::cleanup()
{
    // Teardown goes in reverse order of creation, so nothing outlives an object it refers to:
    // binder, widgets, recordset, then the database.
    m_binder.reset();
    m_window.reset();
    m_rs.reset();
    m_f.reset();
}

void TestFieldBinder::type(QLineEdit *box, const QString &text)
{
    // Select all and then Delete empties the box through a key event, so even empty text counts as
    // typed. keyClicks then sends the new characters one by one.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void TestFieldBinder::formatText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Decimals use a comma and no grouping, whole values drop the fraction, and small ones never
    // switch to an exponent.
    QTest::newRow("decimal comma") << QVariant(333.5) << int(FieldType::Double) << "333,5";
    QTest::newRow("no thousands separator") << QVariant(1234567.25) << int(FieldType::Double) << "1234567,25";
    QTest::newRow("whole decimal") << QVariant(1000.0) << int(FieldType::Double) << "1000";
    QTest::newRow("small decimal, no exponent") << QVariant(0.0001) << int(FieldType::Double) << "0,0001";
    // Dates show as dd/MM/yyyy and times as hh:mm:ss, each with leading zeros.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << int(FieldType::Date) << "05/03/2024";
    QTest::newRow("time") << QVariant(QTime(9, 5, 0)) << int(FieldType::Time) << "09:05:00";
    QTest::newRow("yes") << QVariant(true) << int(FieldType::YesNo) << "Sì";
    // A null value shows as empty text, whatever its type.
    QTest::newRow("null") << QVariant() << int(FieldType::Double) << "";
    QTest::newRow("integer") << QVariant(1234567) << int(FieldType::Integer) << "1234567";
}

void TestFieldBinder::formatText()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(FieldFormat::toText(value, FieldType(type)), text);
}

void TestFieldBinder::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value"); // invalid with ok false: refused
    QTest::addColumn<bool>("ok");
    QTest::newRow("decimal comma") << "333,5" << int(FieldType::Double) << QVariant(333.5) << true;
    // A point is accepted only as a thousands separator before a group of three digits, so
    // "1.000,5" parses and "333.5" does not.
    QTest::newRow("thousands point well placed") << "1.000,5" << int(FieldType::Double) << QVariant(1000.5) << true;
    QTest::newRow("decimal point refused") << "333.5" << int(FieldType::Double) << QVariant() << false;
    QTest::newRow("letters refused") << "12a" << int(FieldType::Double) << QVariant() << false;
    QTest::newRow("empty is null") << "  " << int(FieldType::Double) << QVariant() << true;
    QTest::newRow("whole number") << " 42 " << int(FieldType::Integer) << QVariant(42) << true;
    QTest::newRow("fraction for whole number") << "4,5" << int(FieldType::Integer) << QVariant() << false;
    // 3000000000 exceeds 2147483647, the largest 32-bit signed value, so it is refused rather than
    // wrapped.
    QTest::newRow("beyond 32 bits") << "3000000000" << int(FieldType::Integer) << QVariant() << false;
    QTest::newRow("date") << "05/03/2024" << int(FieldType::Date) << QVariant(QDate(2024, 3, 5)) << true;
    QTest::newRow("date without zeros") << "5/3/2024" << int(FieldType::Date) << QVariant(QDate(2024, 3, 5)) << true;
    // February 2024 has 29 days, so the 31st is rejected and not rolled into March.
    QTest::newRow("impossible date") << "31/02/2024" << int(FieldType::Date) << QVariant() << false;
    QTest::newRow("month first refused") << "2024/03/05" << int(FieldType::Date) << QVariant() << false;
    QTest::newRow("time") << "18:30" << int(FieldType::Time) << QVariant(QTime(18, 30)) << true;
    QTest::newRow("yes") << "sì" << int(FieldType::YesNo) << QVariant(true) << true;
    // Empty yes/no text gives false, not null, unlike the empty decimal and text rows.
    QTest::newRow("empty yes/no is no") << "" << int(FieldType::YesNo) << QVariant(false) << true;
    QTest::newRow("text kept as typed") << " A b " << int(FieldType::Text) << QVariant(" A b ") << true;
    QTest::newRow("empty text is null") << "" << int(FieldType::Text) << QVariant() << true;
}

void TestFieldBinder::parseText()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QVariant parsed;
    AppError error;
    // fromText returns whether it accepted the text. The parsed value is checked only on success,
    // and a refusal's description must name the field label passed in.
    QCOMPARE(FieldFormat::fromText(text, FieldType(type), QStringLiteral("Campo"), &parsed, &error), ok);
    if (ok) {
        QCOMPARE(parsed, value);
    } else {
        QCOMPARE(error.number, ErrorNumber::InvalidValue);
        QVERIFY(error.description.contains(QStringLiteral("Campo")));
    }
}

void TestFieldBinder::boxesShowTheCurrentRow()
{
    QCOMPARE(m_nome->text(), QStringLiteral("ROSSI MARIO"));
    QCOMPARE(m_millesimi->text(), QStringLiteral("333,5"));
    QCOMPARE(m_data->text(), QStringLiteral("01/03/2024"));
    QVERIFY(m_presenza->isChecked());
    QCOMPARE(m_id->text(), QStringLiteral("1"));
    // maxLength follows the field: 4 for Palazzina, and 10 for the date box, the length of
    // "05/03/2024".
    QCOMPARE(m_palazzina->maxLength(), 4);
    QCOMPARE(m_data->maxLength(), 10);
    QVERIFY(m_rs->moveNext());
    QCOMPARE(m_nome->text(), QStringLiteral("BIANCHI ANNA"));
    QCOMPARE(m_millesimi->text(), QStringLiteral("1000"));
    QVERIFY(!m_presenza->isChecked());
    QVERIFY(m_rs->moveLast());
    QCOMPARE(m_millesimi->text(), QStringLiteral("0,25"));
    QVERIFY(m_rs->moveNext());
    // Past the last row the recordset is at EOF, and every box is emptied.
    QVERIFY(m_rs->isEOF());
    QCOMPARE(m_nome->text(), QString());
    QCOMPARE(m_id->text(), QString());
}

void TestFieldBinder::editWrittenWhenTheRowChanges()
{
    QSignalSpy edited(m_binder.get(), &FieldBinder::edited);
    type(m_nome, QStringLiteral("ROSSI MARIA"));
    type(m_millesimi, QStringLiteral("400,75"));
    m_presenza->click();
    m_recapito->setPlainText(QStringLiteral("VIA PO 1"));
    m_delegato->setEditText(QStringLiteral("BIANCHI ANNA"));
    // Five edits to the same row raise edited only once.
    QCOMPARE(edited.count(), 1);
    QVERIFY(m_binder->isModified());
    // Nothing reaches the file while the row stays current.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ROSSI MARIO"));

    AppError error;
    // Leaving the row writes every pending box in one go.
    QVERIFY2(m_rs->moveNext(&error), qPrintable(error.description));
    QCOMPARE(m_nome->text(), QStringLiteral("BIANCHI ANNA"));
    QVERIFY(!m_binder->isModified());
    const QueryResult r = m_f->db->query(QStringLiteral("SELECT Nominativo, Millesimi, PRESENZA, Recapito, Delegato FROM ANAGRAFICA WHERE ID = 1"));
    // PRESENZA reads back as integer 0 because the click cleared the first row's tick, and
    // "400,75" was parsed to 400.75.
    QCOMPARE(r.rows.at(0), (QVariantList{QStringLiteral("ROSSI MARIA"), 400.75, qlonglong(0), QStringLiteral("VIA PO 1"), QStringLiteral("BIANCHI ANNA")}));
    // The other rows are untouched.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Nominativo IN ('BIANCHI ANNA', 'VERDI LUCA')")).toInt(), 2);
}

void TestFieldBinder::editWrittenBySave()
{
    type(m_data, QStringLiteral("15/06/2024"));
    AppError error;
    QVERIFY2(m_binder->save(&error), qPrintable(error.description));
    // The date is stored as ISO text while the box keeps its dd/MM/yyyy form.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT DataInserimento FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("2024-06-15"));
    QCOMPARE(m_data->text(), QStringLiteral("15/06/2024"));
    // Positions count from 1 here: the first row is 1 and the next is 2.
    QCOMPARE(m_rs->absolutePosition(), 1);
    // Emptied, a date box stores null.
    type(m_data, QString());
    QVERIFY(m_binder->save(&error));
    QVERIFY(m_f->db->scalar(QStringLiteral("SELECT DataInserimento FROM ANAGRAFICA WHERE ID = 1")).isNull());
}

void TestFieldBinder::cancelUpdateDiscardsTheEdit()
{
    type(m_nome, QStringLiteral("CAMBIATO"));
    // commit moves the typed text into the recordset's edit buffer, putting it in Edit mode
    // without writing to the database.
    QVERIFY(m_binder->commit());
    QCOMPARE(m_rs->editMode(), Recordset::EditMode::Edit);
    m_rs->cancelUpdate();
    // cancelUpdate refills the box from the stored row.
    QCOMPARE(m_nome->text(), QStringLiteral("ROSSI MARIO"));
    QVERIFY(!m_binder->isModified());

    // Typed and not yet committed: cancel drops it as well.
    type(m_nome, QStringLiteral("CAMBIATO ANCORA"));
    m_rs->cancelUpdate();
    QCOMPARE(m_nome->text(), QStringLiteral("ROSSI MARIO"));
    QVERIFY(m_rs->moveNext());
    // Leaving and coming back confirms that nothing was written on the way out.
    QVERIFY(m_rs->moveFirst());
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ROSSI MARIO"));
}

// What the user typed and has not stored, box by box: a check box ticked is no typed text, a
// box reverted holds none, and nothing is written.
void TestFieldBinder::typedEditsAreTheTextBoxesTypedIn()
{
    QVERIFY(m_binder->typedEdits().isEmpty());
    type(m_data, QStringLiteral("16/12/2026"));
    m_presenza->click();
    type(m_nome, QString());
    const QVector<FieldBinder::TypedEdit> edits = m_binder->typedEdits();
    // The tick is not typed text, and the emptied Nominativo box still counts, with empty text.
    QCOMPARE(edits.size(), 2);
    // Edits come in binding order: m_nome was bound before m_data, although it was typed after it.
    QCOMPARE(edits.at(0).widget, m_nome);
    QCOMPARE(edits.at(0).fieldName, QStringLiteral("Nominativo"));
    QCOMPARE(edits.at(0).text, QString());
    QCOMPARE(edits.at(1).widget, m_data);
    QCOMPARE(edits.at(1).text, QStringLiteral("16/12/2026"));
    // revert refills just that box from the row, without touching the other edits.
    m_binder->revert(m_data);
    m_binder->revert(m_nome);
    QVERIFY(m_binder->typedEdits().isEmpty());
    QVERIFY(m_binder->isModified()); // the check box
    QCOMPARE(m_nome->text(), QStringLiteral("ROSSI MARIO"));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ROSSI MARIO"));
}

void TestFieldBinder::failedStoreKeepsTheEditAndDoesNotMove()
{
    // Longer than the field's size (typed past the box limit by code, as a paste might).
    m_palazzina->setMaxLength(100);
    // "PALAZZO" has 7 characters, more than the 4 the Palazzina field holds.
    type(m_palazzina, QStringLiteral("PALAZZO"));
    type(m_nome, QStringLiteral("ROSSI M."));
    QSignalSpy failed(m_binder.get(), &FieldBinder::storeFailed);
    AppError error;
    // The write is all or nothing: the valid Nominativo edit is not stored either, and the
    // recordset stays in Edit mode.
    QVERIFY(!m_rs->moveNext(&error));
    QCOMPARE(error.number, ErrorNumber::TextTooLong);
    QCOMPARE(failed.count(), 1);
    // storeFailed carries the AppError as its first argument.
    QCOMPARE(failed.at(0).at(0).value<AppError>().number, ErrorNumber::TextTooLong);
    QCOMPARE(m_rs->absolutePosition(), 1);
    QCOMPARE(m_palazzina->text(), QStringLiteral("PALAZZO"));
    QCOMPARE(m_nome->text(), QStringLiteral("ROSSI M."));
    QCOMPARE(m_rs->editMode(), Recordset::EditMode::Edit);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("ROSSI MARIO"));

    // Corrected, the next move stores both fields and moves.
    type(m_palazzina, QStringLiteral("PAL"));
    QVERIFY2(m_rs->moveNext(&error), qPrintable(error.description));
    QCOMPARE(m_rs->absolutePosition(), 2);
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Palazzina || '|' || Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(),
             QStringLiteral("PAL|ROSSI M."));
}

void TestFieldBinder::unparsableTextStopsTheMove()
{
    type(m_millesimi, QStringLiteral("tanti"));
    AppError error;
    QVERIFY(!m_rs->moveNext(&error));
    QCOMPARE(error.number, ErrorNumber::InvalidValue);
    // The message spells the field Millesimi, as the recordset does, not "millesimi" as it was
    // bound.
    QVERIFY2(error.description.contains(QStringLiteral("Millesimi")), qPrintable(error.description));
    QCOMPARE(m_rs->absolutePosition(), 1);
    QCOMPARE(m_millesimi->text(), QStringLiteral("tanti"));
    // save refuses the same text, and the stored 333.5 is left as it was.
    QVERIFY(!m_binder->save(&error));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).toDouble(), 333.5);
}

void TestFieldBinder::newRowTakesTheBoxes()
{
    AppError error;
    // addNew empties every box and leaves the check box clear.
    QVERIFY(m_rs->addNew(&error));
    QCOMPARE(m_nome->text(), QString());
    QVERIFY(!m_presenza->isChecked());
    // Values the window sets show in their boxes.
    QVERIFY(m_rs->setValue(QStringLiteral("ID"), 50));
    QVERIFY(m_rs->setValue(QStringLiteral("Millesimi"), 1000));
    QCOMPARE(m_id->text(), QStringLiteral("50"));
    QCOMPARE(m_millesimi->text(), QStringLiteral("1000"));
    type(m_nome, QStringLiteral("NUOVO CONDOMINO"));
    type(m_millesimi, QStringLiteral("12,5"));
    QVERIFY2(m_binder->save(&error), qPrintable(error.description));
    // After the save the recordset counts the new row as its fourth.
    QCOMPARE(m_rs->recordCount(), 4);
    const QueryResult r = m_f->db->query(QStringLiteral("SELECT Nominativo, Millesimi FROM ANAGRAFICA WHERE ID = 50"));
    QCOMPARE(r.rows.at(0), (QVariantList{QStringLiteral("NUOVO CONDOMINO"), 12.5}));
}

void TestFieldBinder::dataComboListsOneColumnAndStoresAnother()
{
    AppError error;
    QVERIFY(m_f->db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'ALFA'), (2, 'BETA'), (3, 'GAMMA')")));
    // Key 9 matches no row of the list.
    QVERIFY(m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET IdCondominio = 9 WHERE ID = 3")));
    // requery, so the bound recordset sees the changed key of row 3.
    QVERIFY(m_rs->requery(&error));
    // Sorted descending, so the items appear as GAMMA, BETA, ALFA, in an order unlike that of
    // their keys.
    auto list = Recordset::open(*m_f->db, QStringLiteral("SELECT * FROM Condomini ORDER BY Condominio DESC"), {}, QString(), &error);
    QVERIFY(list);
    auto *combo = new QComboBox(m_window.get());
    // The combo shows Condominio and stores ID into idcondominio, whose name is matched regardless
    // of case.
    QVERIFY(m_binder->bindList(combo, QStringLiteral("idcondominio"), list.get(), QStringLiteral("Condominio"),
                               QStringLiteral("ID"), &error));
    // "Nome" is not a column of the list, so this bind is refused, and the combo keeps the earlier
    // binding with its three items.
    QVERIFY(!m_binder->bindList(combo, QStringLiteral("IdCondominio"), list.get(), QStringLiteral("Nome"),
                                QStringLiteral("ID"), &error));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("GAMMA"));
    // The first row's key 1 selects ALFA, the last item.
    QCOMPARE(combo->currentText(), QStringLiteral("ALFA"));

    // The user's choice is stored as the chosen row's key, with the row.
    m_window->show();
    combo->setFocus();
    // Key_Up moves from ALFA at index 2 to BETA at index 1, whose key is 2.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("BETA"));
    QVERIFY(m_binder->isModified());
    QVERIFY(m_rs->moveNext(&error));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT IdCondominio FROM ANAGRAFICA WHERE ID = 1")).toInt(), 2);
    // A key no row of the list holds shows no choice, and leaving the row stores nothing.
    QVERIFY(m_rs->moveLast(&error));
    // With no match for key 9 the combo shows no item, and that refill is not counted as an edit.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(!m_binder->isModified());
    QVERIFY(m_rs->moveFirst(&error));
    QCOMPARE(combo->currentText(), QStringLiteral("BETA"));
    // Leaving row 3 kept its unmatched key 9 instead of storing the empty choice.
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT IdCondominio FROM ANAGRAFICA WHERE ID = 3")).toInt(), 9);
    // The list read again is not a choice of the user.
    QVERIFY(list->requery(&error));
    QCOMPARE(combo->currentText(), QStringLiteral("BETA"));
    QVERIFY(!m_binder->isModified());
    delete combo;
}

void TestFieldBinder::multiLineBoxKeepsCrLfInTheRow()
{
    // Stored with CR LF, the editor shows plain line breaks, and an edit is stored with CR LF again.
    m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Recapito = ? WHERE ID = 2"), {QStringLiteral("VIA PO 1\r\nTORINO")});
    QVERIFY(m_rs->requery());
    QVERIFY(m_rs->moveNext());
    QCOMPARE(m_recapito->toPlainText(), QStringLiteral("VIA PO 1\nTORINO"));
    m_recapito->setPlainText(QStringLiteral("VIA PO 1\nTORINO\nITALIA"));
    AppError error;
    // commit moves the editor's text into the row, and save writes it.
    QVERIFY2(m_binder->commit(&error) && m_binder->save(&error), qPrintable(error.description));
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT Recapito FROM ANAGRAFICA WHERE ID = 2")).toString(),
             QStringLiteral("VIA PO 1\r\nTORINO\r\nITALIA"));
}

void TestFieldBinder::multiLineBoxShowingTheValueIsNotRefilled()
{
    // Rows 1 and 2 hold the same address, row 3 another one.
    const QString indirizzo = QStringLiteral("VIA PO 1\r\nTORINO");
    // Rows 1 and 2 get the bound parameter and row 3 gets the literal.
    m_f->db->exec(QStringLiteral("UPDATE ANAGRAFICA SET Recapito = CASE WHEN ID = 3 THEN 'CORSO ITALIA 5' ELSE ? END"), {indirizzo});
    QVERIFY(m_rs->requery());
    QCOMPARE(m_recapito->toPlainText(), QStringLiteral("VIA PO 1\nTORINO"));
    m_recapito->moveCursor(QTextCursor::End);
    // The cursor position is the probe: it stays at the end only if the box is not refilled.
    const int fine = m_recapito->textCursor().position();

    // Showing the same text again leaves the box as the user left it.
    QVERIFY(m_rs->moveNext());
    QCOMPARE(m_recapito->textCursor().position(), fine);
    // refresh with an unchanged value leaves the box alone as well.
    m_binder->refresh();
    QCOMPARE(m_recapito->textCursor().position(), fine);

    // What was typed is still dropped, and another value is shown.
    m_recapito->setFocus();
    QTest::keyClicks(m_recapito, QStringLiteral(" CENTRO"));
    QVERIFY(m_binder->isModified());
    // Once the text differs from the field, refresh drops the typing and shows the stored value.
    m_binder->refresh();
    QCOMPARE(m_recapito->toPlainText(), QStringLiteral("VIA PO 1\nTORINO"));
    QVERIFY(!m_binder->isModified());
    QVERIFY(m_rs->moveNext());
    QCOMPARE(m_recapito->toPlainText(), QStringLiteral("CORSO ITALIA 5"));
}

// QTEST_MAIN creates the QApplication that the widgets and key events need.
QTEST_MAIN(TestFieldBinder)
#include "tst_fieldbinder.moc"
