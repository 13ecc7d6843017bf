
#include "support/DatabaseFixture.h"

#include "recordform/GrigliaSegueRecord.h"

#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// A grid over a recordset of units, shown, with the recordset on the first row.
class TestGrigliaSegueRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void colonnaDellaSelezione_data();
    void colonnaDellaSelezione();
    void senzaRecord_data();
    void senzaRecord();
    void scorre_data();
    void scorre();
    void soloLaRigaDellUtenteEScelta();
    void rigaNonDiventataCorrente_data();
    void rigaNonDiventataCorrente();
    void rigaRifiutataDetta_data();
    void rigaRifiutataDetta();

private:
    std::unique_ptr<DatabaseFixture> m_f;
    std::unique_ptr<Recordset> m_rs;
    std::unique_ptr<RecordsetModel> m_modello;
    std::unique_ptr<QTableView> m_griglia;
    GrigliaSegueRecord *m_segue = nullptr;
};

void TestGrigliaSegueRecord::init()
{
    m_f = std::make_unique<DatabaseFixture>();
    const char *nomi[] = {"ROSSI", "BIANCHI", "VERDI", "NERI", "GIALLI", "BRUNI", "NEGRI", "BASSI"};
    for (int i = 0; i < 8; ++i)
        m_f->addUnit(i + 1, 1, QStringLiteral("A"), QStringLiteral("1"), QString::number(i + 1), QString::fromLatin1(nomi[i]), 100);
    AppError errore;
    m_rs = Recordset::open(*m_f->db, QStringLiteral("SELECT ID, Palazzina, Interno, Nominativo, Millesimi FROM ANAGRAFICA ORDER BY ID"),
                           {}, QStringLiteral("ANAGRAFICA"), &errore);
    QVERIFY2(m_rs, qPrintable(errore.description));
    m_modello = std::make_unique<RecordsetModel>(m_rs.get());
    m_griglia = std::make_unique<QTableView>();
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setModel(m_modello.get());
    m_griglia->resize(400, 300);
    m_griglia->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_griglia.get()));
    QVERIFY(m_rs->moveFirst());
    m_segue = new GrigliaSegueRecord(m_griglia.get());
    connect(m_rs.get(), &Recordset::currentChanged, m_segue, &GrigliaSegueRecord::sincronizza);
}

void TestGrigliaSegueRecord::cleanup()
{
    m_griglia.reset();
    m_modello.reset();
    m_rs.reset();
    m_f.reset();
}

// The cell the current index stands on: a fixed column, the grid's current one, or the
// column shown leftmost (here Nominativo, moved first, with ID hidden).
void TestGrigliaSegueRecord::colonnaDellaSelezione_data()
{
    QTest::addColumn<int>("colonna");
    QTest::addColumn<int>("attesa");
    QTest::newRow("fissa") << 2 << 2;
    QTest::newRow("corrente") << int(GrigliaSegueRecord::ColonnaCorrente) << 4;
    QTest::newRow("prima mostrata") << int(GrigliaSegueRecord::PrimaMostrata) << 3;
}

void TestGrigliaSegueRecord::colonnaDellaSelezione()
{
    QFETCH(int, colonna);
    QFETCH(int, attesa);
    m_griglia->setColumnHidden(0, true);
    m_griglia->horizontalHeader()->moveSection(3, 0);
    m_griglia->selectionModel()->setCurrentIndex(m_modello->index(0, 4), QItemSelectionModel::NoUpdate);
    m_segue->collega(m_modello.get(), colonna);

    QVERIFY(m_rs->moveLast());
    QCOMPARE(m_griglia->currentIndex(), m_modello->index(7, attesa));
    QVERIFY(m_griglia->selectionModel()->isRowSelected(7, {}));
    QCOMPARE(m_griglia->selectionModel()->selectedRows().size(), 1);
}

// With no current record the grid is emptied of its selection, or left as it is.
void TestGrigliaSegueRecord::senzaRecord_data()
{
    QTest::addColumn<bool>("svuota");
    QTest::newRow("svuota") << true;
    QTest::newRow("lascia") << false;
}

void TestGrigliaSegueRecord::senzaRecord()
{
    QFETCH(bool, svuota);
    GrigliaSegueRecord::Scelte scelte;
    scelte.senzaRecord = svuota ? GrigliaSegueRecord::SenzaRecord::Svuota : GrigliaSegueRecord::SenzaRecord::Lascia;
    m_segue->collega(m_modello.get(), scelte);
    QVERIFY(m_rs->moveLast());
    QVERIFY(m_griglia->selectionModel()->isRowSelected(7, {}));

    QVERIFY(m_rs->moveNext());
    QVERIFY(!m_rs->hasCurrent());
    QCOMPARE(m_griglia->selectionModel()->hasSelection(), !svuota);
    QCOMPARE(m_griglia->currentIndex().isValid(), !svuota);
    if (!svuota)
        QCOMPARE(m_griglia->currentIndex().row(), 7);
}

// The row selected is brought into view only when asked (the grid's own scrolling off).
void TestGrigliaSegueRecord::scorre_data()
{
    QTest::addColumn<bool>("scorre");
    QTest::newRow("scorre") << true;
    QTest::newRow("ferma") << false;
}

void TestGrigliaSegueRecord::scorre()
{
    QFETCH(bool, scorre);
    m_griglia->setAutoScroll(false);
    m_griglia->resize(400, m_griglia->horizontalHeader()->height() + 3 * m_griglia->rowHeight(0));
    GrigliaSegueRecord::Scelte scelte;
    scelte.scorre = scorre;
    m_segue->collega(m_modello.get(), scelte);
    QTRY_VERIFY(m_griglia->verticalScrollBar()->maximum() > 0);
    QCOMPARE(m_griglia->verticalScrollBar()->value(), 0);

    QVERIFY(m_rs->moveLast());
    QVERIFY(m_griglia->selectionModel()->isRowSelected(7, {}));
    const QRect riga = m_griglia->visualRect(m_modello->index(7, 0));
    QCOMPARE(m_griglia->viewport()->rect().intersects(riga), scorre);
}

// A row the user clicks is handed on; a row the grid selects to follow the recordset never is.
void TestGrigliaSegueRecord::soloLaRigaDellUtenteEScelta()
{
    m_segue->collega(m_modello.get());
    QSignalSpy scelte(m_segue, &GrigliaSegueRecord::rigaScelta);
    QVERIFY(m_rs->moveNext());
    QVERIFY(m_rs->moveLast());
    m_segue->sincronizza();
    QCOMPARE(scelte.size(), 0);
    QCOMPARE(m_griglia->currentIndex().row(), 7);

    const QRect cella = m_griglia->visualRect(m_modello->index(2, 1));
    QTest::mouseClick(m_griglia->viewport(), Qt::LeftButton, {}, cella.center());
    QCOMPARE(scelte.size(), 1);
    QCOMPARE(scelte.first().first().toInt(), 2);
}

// A row the user moves to with the keys that has not become current once the window has
// had it (the row left could not be stored, or the window kept it) does not stay selected:
// the grid goes back to the current record. A row that became current stays.
void TestGrigliaSegueRecord::rigaNonDiventataCorrente_data()
{
    QTest::addColumn<QString>("esito");
    QTest::newRow("rifiutata dal recordset") << QStringLiteral("rifiutata");
    QTest::newRow("tenuta dalla finestra") << QStringLiteral("tenuta");
    QTest::newRow("accettata") << QStringLiteral("accettata");
}

void TestGrigliaSegueRecord::rigaNonDiventataCorrente()
{
    QFETCH(QString, esito);
    m_segue->collega(m_modello.get());
    m_segue->sincronizza();
    // The window makes the row current, as the record windows do, unless it keeps its own.
    connect(m_segue, &GrigliaSegueRecord::rigaScelta, this, [this, esito](int riga) {
        if (esito != QLatin1String("tenuta"))
            m_modello->setCurrentRow(riga);
    });
    AppError errore;
    QVERIFY(m_rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("ROSSI MARIO"), &errore));
    if (esito == QLatin1String("rifiutata"))
        QVERIFY(m_f->db->exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ANAGRAFICA "
                                             "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END"),
                              {}, &errore));
    m_griglia->setFocus();

    QTest::keyClick(m_griglia.get(), Qt::Key_Down);
    QTest::qWait(20);
    const int attesa = esito == QLatin1String("accettata") ? 1 : 0;
    QCOMPARE(m_rs->absolutePosition(), attesa + 1);
    QCOMPARE(m_griglia->currentIndex().row(), attesa);
    QVERIFY(m_griglia->selectionModel()->isRowSelected(attesa, {}));
    QCOMPARE(m_griglia->selectionModel()->selectedRows().size(), 1);
}

// Why a row did not become current is told once, with the recordset's error, only when the
// record left could not be stored, and with the grid already back on that record, by key
// or by click. A row the window keeps is not a refusal, even after an earlier failure.
void TestGrigliaSegueRecord::rigaRifiutataDetta_data()
{
    QTest::addColumn<QString>("esito");
    QTest::addColumn<bool>("clic");
    QTest::newRow("rifiutata col tasto") << QStringLiteral("rifiutata") << false;
    QTest::newRow("rifiutata col clic") << QStringLiteral("rifiutata") << true;
    QTest::newRow("tenuta dopo un rifiuto") << QStringLiteral("tenuta") << false;
    QTest::newRow("accettata") << QStringLiteral("accettata") << true;
}

void TestGrigliaSegueRecord::rigaRifiutataDetta()
{
    QFETCH(QString, esito);
    QFETCH(bool, clic);
    m_segue->collega(m_modello.get());
    m_segue->sincronizza();
    connect(m_segue, &GrigliaSegueRecord::rigaScelta, this, [this, esito](int riga) {
        if (esito != QLatin1String("tenuta"))
            m_modello->setCurrentRow(riga);
    });
    struct Avviso
    {
        QString testo;
        int rigaGriglia;
        QList<int> righeScelte;
    };
    QList<Avviso> avvisi;
    connect(m_segue, &GrigliaSegueRecord::rigaRifiutata, this, [this, &avvisi](const AppError &errore) {
        QList<int> righe;
        for (const QModelIndex &i : m_griglia->selectionModel()->selectedRows())
            righe << i.row();
        avvisi.append({errore.description, m_griglia->currentIndex().row(), righe});
    });
    AppError errore;
    QVERIFY(m_rs->setValue(QStringLiteral("Nominativo"), QStringLiteral("ROSSI MARIO"), &errore));
    if (esito != QLatin1String("accettata")) {
        QVERIFY(m_f->db->exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ANAGRAFICA "
                                             "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END"),
                              {}, &errore));
        if (esito == QLatin1String("tenuta"))
            QVERIFY(!m_rs->moveNext());
    }
    m_griglia->setFocus();

    if (clic)
        QTest::mouseClick(m_griglia->viewport(), Qt::LeftButton, {}, m_griglia->visualRect(m_modello->index(2, 1)).center());
    else
        QTest::keyClick(m_griglia.get(), Qt::Key_Down);
    QTest::qWait(20);
    if (esito == QLatin1String("rifiutata")) {
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi.first().testo.contains(QStringLiteral("riga bloccata")), qPrintable(avvisi.first().testo));
        QCOMPARE(avvisi.first().rigaGriglia, 0);
        QCOMPARE(avvisi.first().righeScelte, QList<int>{0});
    } else {
        QCOMPARE(avvisi.size(), 0);
    }
    const int attesa = esito == QLatin1String("accettata") ? 2 : 0;
    QCOMPARE(m_rs->absolutePosition(), attesa + 1);
    QCOMPARE(m_griglia->currentIndex().row(), attesa);
    QCOMPARE(m_griglia->selectionModel()->selectedRows().size(), 1);
    QVERIFY(m_griglia->selectionModel()->isRowSelected(attesa, {}));
}

QTEST_MAIN(TestGrigliaSegueRecord)
#include "tst_grigliaseguerecord.moc"
