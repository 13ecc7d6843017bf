
/*
 * Exercises the ElencoCondomini list against a fresh AmbienteProva for each test. init stores five
 * units of condominium 1 and one of condominium 2, makes 1 the current condominium, and installs a
 * MessaggioSistema responder that records each box title in m_titoli and answers Ok, so no box
 * waits for a user. The tests read the grid through MyGriglia()'s model, switch a unit's
 * ConvocaEmail by double-clicking its row, and read the stored value back with convoca.
 * ElencoRegistrato records the current condominium where the owners window would open, so the menu
 * path runs without a second window.
 */
#include "support/AmbienteProva.h"
#include "support/TextFits.h"

#include "owners/ElencoCondomini.h"

#include "startup/MessaggioSistema.h"

#include "platform/database/Recordset.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Shows the widget and waits until it is exposed, so later clicks and geometry reads act on a
// mapped window.
void mostra(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Double-clicks the centre of cell (riga, colonna); the default column 5 is the one captioned
// "Condomino", the owner's name.
void doppioClic(QTableView *griglia, int riga, int colonna = 5)
{
    // As the user does it: the first click, then the second one that makes the double click.
    const QRect cella = griglia->visualRect(griglia->model()->index(riga, colonna));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, cella.center());
}

// The list with the owners window's opening recorded instead of shown.
class ElencoRegistrato : public ElencoCondomini
{
public:
    QList<int> aperture; // the condominium each opening was on

protected:
    // menuEAvviso's call to mnuAnagrafica_Click reaches this override, which stores the current
    // condominium as it stands when the opening is asked for.
    void apriAnagrafica() override { aperture << VariabiliComuni::IdCondominioCorrente; }
};

} // namespace

class TestElencoCondomini : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void righeEColonne();
    void cambioConvocazione();
    void condominioSenzaUnita();
    void salvataggioNonRiuscito();
    void dimensioni();
    void colonneIntere();
    void menuEAvviso();

private:
    // Inserts one unit with millesimi fixed at 12.5 and name, telephone and e-mail built from the
    // id; for id 7 the name is "CONDOMINO 7". The email flag is stored as ConvocaEmail.
    void unita(int id, int condominio, const char *palazzina, const char *scala, const char *interno, bool email)
    {
        m_ambiente->esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                          "Millesimi, Telefono, Email, ConvocaEmail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {id, condominio, QString::fromLatin1(palazzina), QString::fromLatin1(scala),
                            QString::fromLatin1(interno), QStringLiteral("CONDOMINO %1").arg(id), 12.5,
                            QStringLiteral("06 %1").arg(id), QStringLiteral("c%1@example.it").arg(id), email});
    }
    // Reads the unit's ConvocaEmail back through conta: 1 for a unit switched on, 0 for one
    // switched off.
    int convoca(int id)
    {
        return m_ambiente->conta(QStringLiteral("SELECT ConvocaEmail FROM ANAGRAFICA WHERE ID = ?"), {id});
    }

    std::unique_ptr<AmbienteProva> m_ambiente;
    // Titles of every box MessaggioSistema was asked for since init; an empty list means no box
    // appeared.
    QStringList m_titoli;
};

void TestElencoCondomini::init()
{
    m_ambiente = std::make_unique<AmbienteProva>();
    m_titoli.clear();
    // Answers Ok to every request, so a box raised by a failure ends at once and is only recorded.
    MessaggioSistema::impostaRisponditore([this](const MessaggioSistema::Richiesta &r) {
        m_titoli << r.titolo;
        return QMessageBox::Ok;
    });
    // Units 2 and 5 share building A, staircase 1, flat 1; unit 3's building is a lower-case "a";
    // only unit 5 starts with ConvocaEmail on; unit 6 belongs to condominium 2 and must neither
    // appear nor change.
    unita(7, 1, "C", "1", "1", false);
    unita(5, 1, "A", "1", "1", true);
    unita(2, 1, "A", "1", "1", false);
    unita(3, 1, "a", "2", "1", false);
    unita(4, 1, "A", "1", "2", false);
    unita(6, 2, "A", "1", "1", false);
    VariabiliComuni::IdCondominioCorrente = 1;
}

void TestElencoCondomini::cleanup()
{
    // The responder captures this test object, so it is removed before the object's next init or
    // destruction.
    MessaggioSistema::impostaRisponditore({});
    m_ambiente.reset();
}

void TestElencoCondomini::righeEColonne()
{
    ElencoCondomini w;
    QAbstractItemModel *modello = w.MyGriglia()->model();
    // The tester checks the model's consistency while the test runs and reports any breach as a
    // QtTest failure.
    QAbstractItemModelTester tester(modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modello->columnCount(), 10);
    const char *didascalie[] = {"Id", "Condominio", "Edificio", "Scala", "Interno", "Condomino", "Millesimi", "Telefono",
                                "Convocazione in Email", "Email"};
    const Qt::Alignment allineamenti[] = {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                          Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                          Qt::AlignHCenter, Qt::AlignHCenter};
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(modello->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(didascalie[c]));
        const auto a = Qt::Alignment(modello->index(0, c).data(Qt::TextAlignmentRole).toInt());
        QCOMPARE(a & Qt::AlignHorizontal_Mask, allineamenti[c]);
    }
    // Building, staircase, flat; units equal in all three in the table's order.
    QList<int> ordine;
    for (int r = 0; r < modello->rowCount(); ++r)
        ordine << modello->index(r, 0).data().toInt();
    // Sorted: A/1/1 (units 2 then 5), A/1/2 (4), a/2/1 (3, its lower-case building ranked with A),
    // C/1/1 (7).
    QCOMPARE(ordine, (QList<int>{2, 5, 4, 3, 7}));
    QCOMPARE(modello->index(1, 5).data().toString(), QStringLiteral("CONDOMINO 5"));
    QCOMPARE(modello->index(1, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(modello->index(0, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The column shows a check state but is not user-checkable: it changes only through the double
    // click tested below.
    QVERIFY(!(modello->flags(modello->index(0, 8)) & Qt::ItemIsUserCheckable));
}

void TestElencoCondomini::cambioConvocazione()
{
    ElencoCondomini w;
    mostra(w);
    QTableView *griglia = w.MyGriglia();
    doppioClic(griglia, 0); // unit 2, off
    QCOMPARE(convoca(2), 1);
    QCOMPARE(griglia->model()->index(0, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    doppioClic(griglia, 1); // unit 5, on
    QCOMPARE(convoca(5), 0);
    // A second double click on the same row switches it back, so each double click toggles the
    // stored flag.
    doppioClic(griglia, 1);
    QCOMPARE(convoca(5), 1);
    QCOMPARE(griglia->model()->index(1, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(convoca(6), 0); // another condominium's unit untouched
    // A successful switch raises no box.
    QVERIFY(m_titoli.isEmpty());
}

void TestElencoCondomini::condominioSenzaUnita()
{
    VariabiliComuni::IdCondominioCorrente = 9;
    ElencoCondomini w;
    mostra(w);
    QCOMPARE(w.MyGriglia()->model()->rowCount(), 0);
    // Neither a double click on the empty viewport nor a direct cambiaConvocazione(0) has a row to
    // act on; the call returns false.
    QTest::mouseDClick(w.MyGriglia()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!w.cambiaConvocazione(0));
    QVERIFY(m_titoli.isEmpty());
    // Only unit 5 had ConvocaEmail on at init, so a count still equal to 1 means nothing was
    // written.
    QCOMPARE(m_ambiente->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ConvocaEmail <> 0")), 1);
}

void TestElencoCondomini::salvataggioNonRiuscito()
{
    ElencoCondomini w;
    mostra(w);
    // Unit 4, grid row 2, is removed from the table while the list still shows it, so its switch
    // cannot be stored.
    m_ambiente->esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 4"));
    doppioClic(w.MyGriglia(), 2);
    QCOMPARE(m_titoli, QStringList{QStringLiteral("Convocazione in Email")});
    // The failure is both shown, in one box titled with the column caption, and logged under the
    // environment's Errori folder.
    QVERIFY(QFile::exists(m_ambiente->cartella() + QStringLiteral("/Errori/ErrElencoCondomini.txt")));
    QCOMPARE(w.MyGriglia()->model()->index(2, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The recordset has left edit mode after the failure, which lets the double click on row 0
    // below store normally.
    QVERIFY(!w.recordset()->isEditing());
    // The other rows still switch.
    doppioClic(w.MyGriglia(), 0);
    QCOMPARE(convoca(2), 1);
}

void TestElencoCondomini::dimensioni()
{
    ElencoCondomini w;
    mostra(w);
    QCOMPARE(w.size(), QSize(891, 537));
    const int barra = w.findChild<QMenuBar *>()->height();
    w.resize(700, 400);
    // At 700x400 the grid starts 10 pixels below the menu bar and is 7 pixels narrower and 60
    // shorter than the window: 693x340.
    QCOMPARE(w.rettangoloGriglia(), QRect(0, barra + 10, 700 - 7, 400 - 60));
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    // Maximized, the 10-pixel gap is gone and the grid sits right under the menu bar; QTRY waits
    // for the new geometry to arrive.
    QTRY_COMPARE(w.rettangoloGriglia().top(), barra);
    QCOMPARE(w.rettangoloGriglia().height(), w.height() - 60);
    QCOMPARE(w.rettangoloGriglia().width(), w.width() - 7);
}

// A name of 34 characters, a long address and telephone: every caption whole and every
// column on view without scrolling, the window within the screen.
void TestElencoCondomini::colonneIntere()
{
    m_ambiente->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'IMMOBILIARE BIANCHI MARIO & C. SNC', "
                                      "Telefono = '06 1234 5678', Email = 'amministrazione.bianchi@example.it' WHERE ID = 2"));
    ElencoCondomini w;
    mostra(w);
    // frameGeometry includes the title bar and borders, so the whole window, not just its client
    // area, must fit the available screen area.
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    const QString tagliate = TextFits::headers(w.MyGriglia());
    QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate));
    const QString fuori = TextFits::columnsOutOfView(w.MyGriglia());
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori));
    // A maximum of zero means the horizontal scroll bar has no range: all ten columns fit the
    // viewport width.
    QCOMPARE(w.MyGriglia()->horizontalScrollBar()->maximum(), 0);
}

void TestElencoCondomini::menuEAvviso()
{
    ElencoRegistrato w;
    // ElencoRegistrato is used so the menu action below records an opening instead of showing a
    // window.
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    w.setWindowTitle(w.windowTitle() + QStringLiteral(" * Condominio ALFA"));
    mostra(w);
    auto *anagrafica = w.findChild<QAction *>(QStringLiteral("mnuAnagrafica"));
    QCOMPARE(anagrafica->text(), QStringLiteral("Anagrafica Proprietari"));
    QVERIFY(anagrafica->isEnabled());
    // The caption over the grid repeats the window title, suffix included.
    QCOMPARE(w.didascaliaGriglia()->text(), QStringLiteral("Elenco Condomini * Condominio ALFA"));
    // The notice label lives on the environment's background window, not in the list, and is shown
    // only while the list is open.
    QLabel *avviso = m_ambiente->sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
    QCOMPARE(avviso->text(), QStringLiteral("Elenco Unita Immobiliari e Proprietari (Selezionare Check Spedizione "
                                            "Convocazione per Email)"));
    QVERIFY(!avviso->isHidden());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(avviso->isHidden());

    // The owners window's way back: the list read again on the current row's condominium.
    VariabiliComuni::IdCondominioCorrente = 0;
    w.mnuAnagrafica_Click();
    QCOMPARE(w.aperture, QList<int>{1});
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
    QCOMPARE(w.MyGriglia()->model()->rowCount(), 5);
}

QTEST_MAIN(TestElencoCondomini)
#include "tst_elencocondomini.moc"
