
/*
 * Qt Test checks that RecordsetModel and CaptionedRecordsetModel present a Recordset over the
 * ANAGRAFICA table as a Qt item model. Before each test, init builds a fresh fixture database with
 * three units, opens the recordset with a computed Testo column, wraps it in a model and attaches
 * a QAbstractItemModelTester; cleanup tears all four down again. The tests change data through the
 * recordset (addNew/update, deleteCurrent, filters, requery) or through the model's setData. They
 * then check the model's signals, row counts and cell text, and what was written to the database.
 */
#include "support/DatabaseFixture.h"

#include "platform/database/CaptionedRecordsetModel.h"
#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

class TestRecordsetModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsRowsAsTheBoxesDo();
    void followsInsertDeleteFilterRequery();
    void editsGoThroughTheRecordset();
    void worksInViewAndCombo();
    void captionsPerFieldOthersHidden();

private:
    std::unique_ptr<DatabaseFixture> m_f;
    std::unique_ptr<Recordset> m_rs;
    std::unique_ptr<RecordsetModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Looks the index up by field name in the recordset, so the tests do not depend on the column
    // order in the SELECT.
    int column(const char *name) const { return m_rs->fieldIndex(QString::fromLatin1(name)); }
};

void TestRecordsetModel::init()
{
    m_f = std::make_unique<DatabaseFixture>();
    // The trailing flags set PRESENZA and DELEGA; the filter test relies on unit 1 being present
    // and unit 3 holding a delegation.
    m_f->addUnit(1, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ROSSI MARIO"), 333.5, true);
    m_f->addUnit(2, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BIANCHI ANNA"), 1000);
    m_f->addUnit(3, 1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("VERDI LUCA"), 0.25, false, true);
    AppError error;
    // Testo is an expression column, so it can be shown but not edited; edits to the other fields
    // are written back to ANAGRAFICA.
    m_rs = Recordset::open(*m_f->db,
                           QStringLiteral("SELECT ID, Nominativo, Millesimi, PRESENZA, DELEGA, DataInserimento, "
                                          "ID || '   | ' || Nominativo AS Testo FROM ANAGRAFICA ORDER BY ID"),
                           {}, QStringLiteral("ANAGRAFICA"), &error);
    // A failed open aborts the test function here, before any model is built on a null recordset.
    QVERIFY2(m_rs, qPrintable(error.description));
    m_model = std::make_unique<RecordsetModel>(m_rs.get());
    // In QtTest mode every breach of the item-model contract during a test becomes a test failure.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestRecordsetModel::cleanup()
{
    // Torn down outermost first: the tester watches the model, the model wraps the recordset, and
    // the recordset reads the fixture's database.
    m_tester.reset();
    m_model.reset();
    m_rs.reset();
    m_f.reset();
}

void TestRecordsetModel::showsRowsAsTheBoxesDo()
{
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->columnCount(), 7);
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nominativo"));
    // Numbers are shown with a decimal comma and dates as day/month/year, as the form's text boxes
    // show them.
    QCOMPARE(m_model->index(0, column("Millesimi")).data().toString(), QStringLiteral("333,5"));
    QCOMPARE(m_model->index(2, column("Millesimi")).data().toString(), QStringLiteral("0,25"));
    QCOMPARE(m_model->index(0, column("DataInserimento")).data().toString(), QStringLiteral("01/03/2024"));
    QCOMPARE(m_model->index(0, column("PRESENZA")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m_model->index(1, column("PRESENZA")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Boolean fields answer only the check-state role, so views draw a checkbox and no text.
    QVERIFY(!m_model->index(0, column("PRESENZA")).data(Qt::DisplayRole).isValid());
    QCOMPARE(m_model->index(2, column("Testo")).data().toString(), QStringLiteral("3   | VERDI LUCA"));
    // Read-only unless asked.
    QVERIFY(!(m_model->flags(m_model->index(0, 1)) & Qt::ItemIsEditable));
}

void TestRecordsetModel::followsInsertDeleteFilterRequery()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    AppError error;
    QVERIFY(m_rs->addNew(&error));
    QVERIFY(m_rs->setValue(QStringLiteral("ID"), 9));
    QVERIFY(m_rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("NUOVO")));
    // A pending new record does not count as a row until update writes it.
    QCOMPARE(m_model->rowCount(), 3); // not a row until written
    QVERIFY2(m_rs->update(&error), qPrintable(error.description));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->index(3, 1).data().toString(), QStringLiteral("NUOVO"));
    // The written record is appended as row 3 and becomes the current row.
    QCOMPARE(m_model->currentRow(), 3);

    // Row 1 is ID 2, so deleting it moves VERDI LUCA up to row 1.
    QVERIFY(m_model->setCurrentRow(1));
    QVERIFY(m_rs->deleteCurrent(&error));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->index(1, 1).data().toString(), QStringLiteral("VERDI LUCA"));

    // Field names match in any case, and any-equals is an OR: ID 1 matches on presenza and ID 3 on
    // delega, ID 9 on neither, giving 2.
    QVERIFY(m_rs->setFilterAnyEquals({{QStringLiteral("presenza"), true}, {QStringLiteral("delega"), true}}));
    QCOMPARE(m_model->rowCount(), 2);
    // Inserted behind the recordset's back, the unit shows up only after requery; it is present,
    // so the count goes from 2 to 3.
    m_f->addUnit(10, 1, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ULTIMO"), 1, true);
    QVERIFY(m_rs->requery(&error));
    QCOMPARE(m_model->rowCount(), 3);
    // Both the filter and the requery reset the model.
    QVERIFY(reset.count() >= 2);
}

void TestRecordsetModel::editsGoThroughTheRecordset()
{
    m_model->setEditable(true);
    const QModelIndex nome = m_model->index(1, 1);
    QVERIFY(m_model->flags(nome) & Qt::ItemIsEditable);
    QVERIFY(!(m_model->flags(m_model->index(1, column("Testo"))) & Qt::ItemIsEditable));
    QVERIFY(m_model->flags(m_model->index(1, column("DELEGA"))) & Qt::ItemIsUserCheckable);

    QSignalSpy current(m_model.get(), &RecordsetModel::currentRowChanged);
    // Editing a cell makes its row the current one and emits currentRowChanged.
    QVERIFY(m_model->setData(nome, QStringLiteral("BIANCHI A.")));
    QCOMPARE(m_model->currentRow(), 1);
    QVERIFY(current.count() >= 1);
    QCOMPARE(nome.data().toString(), QStringLiteral("BIANCHI A."));
    QVERIFY(m_model->setData(m_model->index(1, column("Millesimi")), QStringLiteral("999,5")));
    // Text that does not parse as a number is refused.
    QVERIFY(!m_model->setData(m_model->index(1, column("Millesimi")), QStringLiteral("molti")));
    // Editing another row writes this one first.
    QVERIFY(m_model->setData(m_model->index(2, column("DELEGA")), int(Qt::Unchecked), Qt::CheckStateRole));
    // Moving to row 2 wrote row 1's two pending edits, and the database already holds them.
    const QueryResult r = m_f->db->query(QStringLiteral("SELECT Nominativo, Millesimi FROM ANAGRAFICA WHERE ID = 2"));
    QCOMPARE(r.rows.at(0), (QVariantList{QStringLiteral("BIANCHI A."), 999.5}));
    // The check-box edit on row 2 is still pending until this update.
    QVERIFY(m_rs->update());
    QCOMPARE(m_f->db->scalar(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 3")).toInt(), 0);

    // An over-long text stays pending and the other row cannot be reached.
    QVERIFY(m_model->setData(m_model->index(0, 1), QString(300, QLatin1Char('X'))));
    // The 300-character name cannot be written, so leaving row 0 fails and the edit stays pending
    // until cancelUpdate discards it.
    QVERIFY(!m_model->setData(m_model->index(1, 1), QStringLiteral("ALTRO")));
    QCOMPARE(m_model->currentRow(), 0);
    m_rs->cancelUpdate();
    QCOMPARE(m_model->index(0, 1).data().toString(), QStringLiteral("ROSSI MARIO"));
}

void TestRecordsetModel::worksInViewAndCombo()
{
    QTableView view;
    view.setModel(m_model.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.model()->rowCount(), 3);

    QComboBox combo;
    combo.setModel(m_model.get());
    // The combo shows the computed Testo column, one item per recordset row.
    combo.setModelColumn(column("Testo"));
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(1), QStringLiteral("2   | BIANCHI ANNA"));
    QVERIFY(m_rs->setFilterAnyEquals({{QStringLiteral("PRESENZA"), true}}));
    // Only ID 1 is present, so the filter leaves one item.
    QCOMPARE(combo.count(), 1);
}

void TestRecordsetModel::captionsPerFieldOthersHidden()
{
    // Captions named in any letter case and in an order of their own.
    CaptionedRecordsetModel model(m_rs.get(), {{QStringLiteral("testo"), QStringLiteral("Elenco")},
                                               {QStringLiteral("ID"), QStringLiteral("Id")},
                                               {QStringLiteral("NOMINATIVO"), QStringLiteral("Condomino")}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Uncaptioned columns stay in the model; hiding them is left to the view.
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(column("ID"), Qt::Horizontal).toString(), QStringLiteral("Id"));
    QCOMPARE(model.headerData(column("Nominativo"), Qt::Horizontal).toString(), QStringLiteral("Condomino"));
    QCOMPARE(model.headerData(column("Testo"), Qt::Horizontal).toString(), QStringLiteral("Elenco"));
    // A field without a caption keeps its name and its column is one the grid hides.
    QCOMPARE(model.headerData(column("Millesimi"), Qt::Horizontal).toString(), QStringLiteral("Millesimi"));
    // Uncaptioned fields are listed in field order, not in caption order.
    QCOMPARE(model.hiddenColumns(),
             (QList<int>{column("Millesimi"), column("PRESENZA"), column("DELEGA"), column("DataInserimento")}));
    // The vertical header numbers rows from 1: row 2 shows 3.
    QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
    QCOMPARE(model.index(2, column("Nominativo")).data().toString(), QStringLiteral("VERDI LUCA"));
    QCOMPARE(model.index(0, column("Millesimi")).data().toString(), QStringLiteral("333,5"));
    // No captions at all: every column hidden, headers the field names.
    CaptionedRecordsetModel bare(m_rs.get(), {});
    // With no captions, all seven fields are hidden.
    QCOMPARE(bare.hiddenColumns().size(), 7);
    QCOMPARE(bare.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nominativo"));

    // The rows follow the recordset with the tester watching.
    {
        QTableView view;
        view.setModel(&model);
        for (int c : model.hiddenColumns())
            view.setColumnHidden(c, true);
        // Positions count from 1: position 2 is ID 2, so afterwards row 1 holds ID 3.
        QVERIFY(m_rs->setAbsolutePosition(2));
        QVERIFY(m_rs->deleteCurrent());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1, column("ID")).data().toString(), QStringLiteral("3"));
        QVERIFY(m_rs->requery());
        QCOMPARE(model.rowCount(), 2);
        // The requery keeps the same columns, so the view's hidden flags survive it.
        QVERIFY(view.isColumnHidden(column("Millesimi")));
        QVERIFY(!view.isColumnHidden(column("Nominativo")));
    }

    // An empty combo box asks for the data of an invalid index: nothing, and no warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!model.data(QModelIndex()).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::TextAlignmentRole).isValid());
}

// QTEST_MAIN creates the application object that the QTableView and QComboBox need; the moc
// include is required because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestRecordsetModel)
#include "tst_recordsetmodel.moc"
