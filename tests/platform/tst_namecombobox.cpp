// The list of names a user types into or picks from: only a name taken from its open list is
// told as picked, an arrow key as a step from the text typed; opening the list, moving in it,
// Esc, Return on no name, leaving the box and the mouse wheel choose nothing. The open list
// stands on the name typed and shows every name whole, within the screen; keys typed while it is
// open edit the text, however the keyboard delivers their characters, and its first arrow key
// after the typing goes where it goes in the closed box.

#include "platform/widgets/NameComboBox.h"

#include "support/ApriElenco.h"
#include "support/Rotella.h"
#include "support/TastiDellaPiattaforma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestNameComboBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_pagina;
    NameComboBox *m_nomi = nullptr;
    QLineEdit *m_altra = nullptr;

private slots:
    void init()
    {
        m_pagina = std::make_unique<QWidget>();
        auto *colonna = new QVBoxLayout(m_pagina.get());
        m_nomi = new NameComboBox(m_pagina.get());
        m_nomi->addItems({QStringLiteral("BIANCHI"), QStringLiteral("NERI"), QStringLiteral("ROSSI")});
        m_nomi->setCurrentIndex(-1);
        // As the windows make it: no completion, the text is what is typed.
        m_nomi->setCompleter(nullptr);
        m_altra = new QLineEdit(m_pagina.get());
        colonna->addWidget(m_nomi);
        colonna->addWidget(m_altra);
        m_pagina->show();
        QApplication::setActiveWindow(m_pagina.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pagina.get()));
        m_nomi->setFocus();
    }
    void cleanup() { m_pagina.reset(); }

    void elenco_data()
    {
        QTest::addColumn<int>("corrente");     // Qt's own current item before the typing: none (-1), or the first row (0)
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("apertura"); // "F4", "Alt+Down", or a click on the arrow ("freccia")
        QTest::addColumn<QString>("sopra");    // the name the list stands on when open; empty: none
        QTest::addColumn<QList<int>>("tasti"); // in the open list, each with its modifiers
        QTest::addColumn<int>("presi");        // picked() told
        QTest::addColumn<QString>("testo");    // the box's text afterwards
        const QString neri = QStringLiteral("NERI"), verdi = QStringLiteral("VERDI"), f4 = QStringLiteral("F4");
        QTest::newRow("a listed name typed, Esc") << -1 << neri << f4 << neri << QList<int>{Qt::Key_Escape} << 0 << neri;
        QTest::newRow("a name typed, moved, Esc")
            << -1 << verdi << f4 << QString() << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape} << 0 << verdi;
        QTest::newRow("a listed name typed, moved, taken")
            << -1 << neri << f4 << neri << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << QStringLiteral("ROSSI");
        QTest::newRow("nothing typed, Return") << -1 << QString() << f4 << QString() << QList<int>{Qt::Key_Return} << 0 << QString();
        QTest::newRow("nothing typed, Down, taken: the first name")
            << -1 << QString() << f4 << QString() << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << QStringLiteral("BIANCHI");
        QTest::newRow("a listed name in other case") << -1 << QStringLiteral("neri") << f4 << neri << QList<int>{Qt::Key_Return} << 1 << neri;
        QTest::newRow("a listed name begun, Return")
            << -1 << QStringLiteral("NER") << f4 << QString() << QList<int>{Qt::Key_Return} << 0 << QStringLiteral("NER");
        // From no row, the first arrow key goes where it goes in the closed box, from the text
        // typed (Qt would go to the first row, or to the last).
        const QString rossi = QStringLiteral("ROSSI");
        QTest::newRow("a beginning, Down: the first name so beginning")
            << -1 << QStringLiteral("ro") << f4 << QString() << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << rossi;
        QTest::newRow("a beginning, Qt on the first row, PgDown")
            << 0 << QStringLiteral("RO") << f4 << QString() << QList<int>{Qt::Key_PageDown, Qt::Key_Return} << 1 << rossi;
        QTest::newRow("no name begins so, Up: the one before")
            << -1 << QStringLiteral("Z") << f4 << QString() << QList<int>{Qt::Key_Up, Qt::Key_Return} << 1 << rossi;
        QTest::newRow("no name begins so, PgUp: the one before")
            << -1 << QStringLiteral("O") << f4 << QString() << QList<int>{Qt::Key_PageUp, Qt::Key_Return} << 1 << neri;
        QTest::newRow("past every name, Down: nowhere")
            << -1 << QStringLiteral("Z") << f4 << QString() << QList<int>{Qt::Key_Down, Qt::Key_Return} << 0 << QStringLiteral("Z");
        QTest::newRow("a beginning, Down twice: the name after")
            << -1 << QStringLiteral("NE") << f4 << QString() << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 1 << rossi;
        // With a modifier too, as in the closed box (Qt would go to the first row).
        const int ctrl = int(Qt::ControlModifier), meta = int(Qt::MetaModifier), alt = int(Qt::AltModifier);
        QTest::newRow("a beginning, Ctrl+Down")
            << -1 << QStringLiteral("ro") << f4 << QString() << QList<int>{ctrl | Qt::Key_Down, Qt::Key_Return} << 1 << rossi;
        QTest::newRow("a beginning, Meta+PgDown")
            << -1 << QStringLiteral("NE") << f4 << QString() << QList<int>{meta | Qt::Key_PageDown, Qt::Key_Return} << 1 << neri;
        QTest::newRow("no name begins so, Ctrl+Up: the one before")
            << -1 << QStringLiteral("Z") << f4 << QString() << QList<int>{ctrl | Qt::Key_Up, Qt::Key_Return} << 1 << rossi;
        QTest::newRow("no name begins so, Meta+Up: the one before")
            << -1 << QStringLiteral("O") << f4 << QString() << QList<int>{meta | Qt::Key_Up, Qt::Key_Return} << 1 << neri;
        QTest::newRow("no name begins so, Ctrl+Shift+PgUp: the one before")
            << -1 << QStringLiteral("O") << f4 << QString() << QList<int>{ctrl | int(Qt::ShiftModifier) | Qt::Key_PageUp, Qt::Key_Return}
            << 1 << neri;
        QTest::newRow("no name begins so, Alt+Up: the one before")
            << -1 << QStringLiteral("O") << f4 << QString() << QList<int>{alt | Qt::Key_Up, Qt::Key_Return} << 1 << neri;
        QTest::newRow("no name begins so, Alt+PgUp: the one before")
            << -1 << QStringLiteral("O") << f4 << QString() << QList<int>{alt | Qt::Key_PageUp, Qt::Key_Return} << 1 << neri;
        QTest::newRow("a beginning, Alt+PgDown")
            << -1 << QStringLiteral("NE") << f4 << QString() << QList<int>{alt | Qt::Key_PageDown, Qt::Key_Return} << 1 << neri;
        QTest::newRow("past every name, Ctrl+Down: nowhere")
            << -1 << QStringLiteral("Z") << f4 << QString() << QList<int>{ctrl | Qt::Key_Down, Qt::Key_Return} << 0 << QStringLiteral("Z");
        // Standing on no name, Return or Enter closes the list and leaves the text as typed,
        // however the list was opened, and whatever item Qt holds as current.
        for (int corrente : {-1, 0})
            for (const char *apertura : {"F4", "Alt+Down", "freccia"})
                for (int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter)})
                    QTest::addRow("a name not listed, %s, %s%s", apertura, tasto == Qt::Key_Return ? "Return" : "Enter",
                                  corrente < 0 ? "" : ", over Qt's current item")
                        << corrente << verdi << QString::fromLatin1(apertura) << QString() << QList<int>{tasto} << 0 << verdi;
    }

    // The list opened over what was typed: while it opens and stays open the box says it is open,
    // and nothing is picked. It stands on the name typed, letter case aside, and on none when it
    // holds none; a name is picked only with Return on a name of the list, once.
    void elenco()
    {
        QFETCH(int, corrente);
        QFETCH(QString, digitato);
        QFETCH(QString, apertura);
        QFETCH(QString, sopra);
        QFETCH(QList<int>, tasti);
        QFETCH(int, presi);
        QFETCH(QString, testo);
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QSignalSpy passi(m_nomi, &NameComboBox::stepped);
        QList<bool> apertoAllaFine;
        QObject contesto;
        connect(m_nomi->lineEdit(), &QLineEdit::editingFinished, &contesto, [&] { apertoAllaFine << m_nomi->listOpen(); });
        m_nomi->setCurrentIndex(corrente);
        QTest::keyClick(m_nomi, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_nomi, Qt::Key_Delete);
        QTest::keyClicks(m_nomi, digitato);
        QAbstractItemView *vista = apriElenco(m_nomi, apertura);
        QVERIFY(vista->isVisible());
        QVERIFY(m_nomi->listOpen());
        QCOMPARE(vista->currentIndex().data().toString(), sopra);
        QCOMPARE(vista->selectionModel()->selectedIndexes().size(), sopra.isEmpty() ? 0 : 1);
        // Opening the list is no leaving of the box: its text is not told finished.
        QCOMPARE(apertoAllaFine.size(), 0);
        QCOMPARE(scelti.count(), 0);
        for (int tasto : tasti) {
            const QKeyCombination conModificatori = QKeyCombination::fromCombined(tasto);
            QTest::keyClick(vista, conModificatori.key(), conModificatori.keyboardModifiers());
        }
        QTRY_VERIFY(!vista->isVisible());
        QVERIFY(!m_nomi->listOpen());
        QCOMPARE(m_nomi->currentText(), testo);
        QCOMPARE(scelti.count(), presi);
        if (presi)
            QCOMPARE(m_nomi->itemText(scelti.first().first().toInt()), testo);
        QCOMPARE(passi.count(), 0);
        // Left afterwards: the typing told finished, once (a window takes it then), and no pick
        // even holding a listed name.
        QCOMPARE(apertoAllaFine.size(), 0);
        QTest::keyClick(m_nomi, Qt::Key_Tab);
        QCOMPARE(scelti.count(), presi);
        QCOMPARE(m_nomi->currentText(), testo);
        if (digitato.isEmpty())
            QVERIFY(!apertoAllaFine.contains(true));
        else
            QCOMPARE(apertoAllaFine, QList<bool>{false});
    }

    void digitatoConElencoAperto_data()
    {
        QTest::addColumn<QString>("digitato");     // before the list is opened with F4
        QTest::addColumn<QTestEventList>("tasti"); // sent to the open list, as a keyboard sends them
        QTest::addColumn<QString>("mostrato");     // the box's text afterwards, the list still open
        QTest::addColumn<QString>("sopra");        // the name the list then stands on; empty: none
        QTest::addColumn<QString>("testo");        // the box's text once Return closed the list
        const QString neri = QStringLiteral("NERI"), rossi = QStringLiteral("ROSSI"), none;
        // A blank and a letter: the list's own search would stand on BIANCHI, and Return take it.
        QTest::newRow("a name not listed, typed on") << "VERDI" << tastiNellElenco(" B") << "VERDI B" << none << "VERDI B";
        QTest::newRow("a listed name, typed on") << neri << tastiNellElenco(" B") << "NERI B" << none << "NERI B";
        QTest::newRow("a beginning, completed") << "NE" << tastiNellElenco("RI") << neri << neri << neri;
        QTest::newRow("a beginning, completed in other case") << "ros" << tastiNellElenco("si") << "rossi" << rossi << rossi;
        QTest::newRow("a letter too many, Backspace") << "NERIX" << tastiNellElenco({}, {Qt::Key_Backspace}) << neri << neri << neri;
        QTest::newRow("Left, a letter") << "ROSI" << tastiNellElenco("S", {Qt::Key_Left}) << rossi << rossi << rossi;
        QTest::newRow("Home, Delete") << "XNERI" << tastiNellElenco({}, {Qt::Key_Home, Qt::Key_Delete}) << neri << neri << neri;
        QTest::newRow("End, a letter") << "NER" << tastiNellElenco("I", {Qt::Key_Home, Qt::Key_End}) << neri << neri << neri;
        // A move in the list is undone by what is typed after it; one after the typing holds.
        QTest::newRow("Down, then a letter") << "NE" << tastiNellElenco("R", {Qt::Key_Down}) << "NER" << none << "NER";
        QTest::newRow("a letter, then Down") << "NER" << tastiNellElenco("I", {}, {Qt::Key_Down}) << neri << rossi << rossi;
        QTest::newRow("every letter erased") << "NE" << tastiNellElenco({}, {Qt::Key_Backspace, Qt::Key_Backspace}) << none << none << none;
        // Characters as the platform delivers them: each goes on the text, none to the list's own
        // search (AltGr's "N" would stand on NERI, the commit keep the list where it stood).
        using namespace TastiDellaPiattaforma;
        QTest::newRow("AltGr") << "VERDI" << conAltGr(Qt::Key_N, "N") << "VERDIN" << none << "VERDIN";
        QTest::newRow("AltGr, completing") << "ROSS" << conAltGr(Qt::Key_I, "I") << rossi << rossi << rossi;
        // A symbol after a name is no letter of it: the list stands on NERI.
        QTest::newRow("AltGr, a symbol") << "NERI" << conAltGr(Qt::Key_E, "€") << "NERI€" << neri << neri;
        QTest::newRow("an input method's commit") << neri << commit("È") << "NERIÈ" << none << "NERIÈ";
        QTest::newRow("an input method's commit, completing") << "NE" << commit("RI") << neri << neri << neri;
        // Where the open list's window has the focus, its view is what the platform asks and
        // commits to.
        QTest::newRow("an input method's commit, the list with the focus") << neri << commit("È", Al::Widget) << "NERIÈ" << none << "NERIÈ";
        QTest::newRow("an input method's commit completing, the list with the focus")
            << "NE" << commit("RI", Al::Widget) << neri << neri << neri;
        QTest::newRow("a dead key and a letter, the list with the focus")
            << "NICOL" << tastoMorto(Qt::Key_Dead_Grave, Qt::Key_O, "O", "Ò", Al::Widget) << "NICOLÒ" << none << "NICOLÒ";
        QTest::newRow("the compose key")
            << "STUDIO " << tastoCompose({Qt::Key_QuoteLeft, "`"}, {Qt::Key_E, "E"}, "È", Al::Widget) << "STUDIO È" << none << "STUDIO È";
        QTest::newRow("a character outside the basic plane")
            << "ROSSI " << carattere(QStringLiteral("\U00020BB7")) << QStringLiteral("ROSSI \U00020BB7") << none
            << QStringLiteral("ROSSI \U00020BB7");
        // An invisible character counts for nothing in a name: the list stands on NERI.
        QTest::newRow("a zero-width joiner")
            << neri << carattere(QStringLiteral("\u200D")) << QStringLiteral("NERI\u200D") << neri << neri;
    }

    // Keys typed while the list is open go on the text, as if it were closed, never to the list's
    // own search among its rows: after each the list stands on the name typed, or on none, and
    // Return takes only a name it so stands on, or one reached with its arrow keys.
    void digitatoConElencoAperto()
    {
        QFETCH(QString, digitato);
        QFETCH(QTestEventList, tasti);
        QFETCH(QString, mostrato);
        QFETCH(QString, sopra);
        QFETCH(QString, testo);
        QTest::keyClicks(m_nomi, digitato);
        QAbstractItemView *vista = apriElenco(m_nomi);
        QVERIFY(vista->isVisible());
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QSignalSpy digitati(m_nomi->lineEdit(), &QLineEdit::textEdited);
        tasti.simulate(vista);
        QVERIFY(vista->isVisible());
        QCOMPARE(m_nomi->currentText(), mostrato);
        // As typed: the windows take the text through the editing it tells.
        QVERIFY(!digitati.isEmpty());
        QCOMPARE(digitati.last().first().toString(), mostrato);
        QCOMPARE(vista->currentIndex().data().toString(), sopra);
        QCOMPARE(vista->selectionModel()->selectedIndexes().size(), sopra.isEmpty() ? 0 : 1);
        QCOMPARE(scelti.count(), 0);
        QTest::keyClick(vista, Qt::Key_Return);
        QTRY_VERIFY(!vista->isVisible());
        QCOMPARE(m_nomi->currentText(), testo);
        QCOMPARE(scelti.count(), m_nomi->findText(testo) >= 0 ? 1 : 0);
    }

    // A click on a name of the open list picks it.
    void clicNellElenco()
    {
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QTest::keyClick(m_nomi, Qt::Key_F4);
        QAbstractItemView *vista = m_nomi->view();
        QTRY_VERIFY(vista->isVisible());
        const QRect riga = vista->visualRect(vista->model()->index(2, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga.center());
        QTRY_VERIFY(!vista->isVisible());
        QCOMPARE(scelti.count(), 1);
        QCOMPARE(m_nomi->currentText(), QStringLiteral("ROSSI"));
    }

    void freccia_data()
    {
        QTest::addColumn<bool>("vuota");       // the list begins with a blank entry (a unit without a name)
        QTest::addColumn<int>("corrente");     // Qt's own current item before the typing
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("testo");    // shown afterwards; a step told unless it is what was typed
        const int alt = int(Qt::AltModifier);
        const QString bianchi = QStringLiteral("BIANCHI"), neri = QStringLiteral("NERI"), rossi = QStringLiteral("ROSSI");
        QTest::newRow("nothing typed, Down") << false << -1 << QString() << int(Qt::Key_Down) << 0 << bianchi;
        QTest::newRow("nothing typed, Alt+PgDown") << false << -1 << QString() << int(Qt::Key_PageDown) << alt << bianchi;
        QTest::newRow("nothing typed, Alt+Up") << false << -1 << QString() << int(Qt::Key_Up) << alt << bianchi;
        QTest::newRow("nothing typed, a blank entry first, Down") << true << -1 << QString() << int(Qt::Key_Down) << 0 << bianchi;
        QTest::newRow("a beginning, Down") << false << -1 << QStringLiteral("NE") << int(Qt::Key_Down) << 0 << neri;
        QTest::newRow("a beginning, Qt on the first row, Down") << false << 0 << QStringLiteral("RO") << int(Qt::Key_Down) << 0 << rossi;
        QTest::newRow("a beginning in other case, Up") << false << -1 << QStringLiteral("ne") << int(Qt::Key_Up) << 0 << neri;
        QTest::newRow("a listed name in other case, PgDown") << false << -1 << QStringLiteral("neri") << int(Qt::Key_PageDown) << 0 << neri;
        QTest::newRow("no name begins so, Down: the next") << false << -1 << QStringLiteral("C") << int(Qt::Key_Down) << 0 << neri;
        QTest::newRow("no name begins so, Up: the one before") << false << -1 << QStringLiteral("C") << int(Qt::Key_Up) << 0 << bianchi;
        QTest::newRow("a listed name, Down") << false << -1 << neri << int(Qt::Key_Down) << 0 << rossi;
        QTest::newRow("a listed name, Alt+PgUp") << false << -1 << neri << int(Qt::Key_PageUp) << alt << bianchi;
        QTest::newRow("the last name, Down") << false << -1 << rossi << int(Qt::Key_Down) << 0 << rossi;
        QTest::newRow("past every name, Down") << false << -1 << QStringLiteral("Z") << int(Qt::Key_Down) << 0 << QStringLiteral("Z");
        QTest::newRow("past every name, PgUp") << false << 0 << QStringLiteral("Z") << int(Qt::Key_PageUp) << 0 << rossi;
    }

    // An arrow key in the closed box moves from the text typed, and puts a listed name in it as
    // typing would: a step, no pick, the list closed.
    void freccia()
    {
        QFETCH(bool, vuota);
        QFETCH(int, corrente);
        QFETCH(QString, digitato);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, testo);
        if (vuota)
            m_nomi->insertItem(0, QString());
        m_nomi->setCurrentIndex(corrente);
        QTest::keyClick(m_nomi, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_nomi, Qt::Key_Delete);
        QTest::keyClicks(m_nomi, digitato);
        QSignalSpy scelti(m_nomi, &NameComboBox::picked);
        QSignalSpy passi(m_nomi, &NameComboBox::stepped);
        QTest::keyClick(m_nomi, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QVERIFY(!m_nomi->view()->isVisible());
        QCOMPARE(m_nomi->currentText(), testo);
        const int passo = testo == digitato ? 0 : 1;
        QCOMPARE(passi.count(), passo);
        if (passo)
            QCOMPARE(m_nomi->itemText(passi.first().first().toInt()), testo);
        QTest::keyClick(m_nomi, Qt::Key_Tab);
        QCOMPARE(m_nomi->currentText(), testo);
        QCOMPARE(scelti.count(), 0);
        QCOMPARE(passi.count(), passo);
    }

    void elencoLargo_data()
    {
        QTest::addColumn<int>("lettere"); // of the longest name
        QTest::newRow("a long name") << 40;
        QTest::newRow("a name wider than the screen") << 400;
    }

    // In a narrow box near the right of the screen, in a large bold font, the open list shows
    // every name whole; the list, frame included, stays within the screen's free area.
    void elencoLargo()
    {
        QFETCH(int, lettere);
        QFont grande = m_nomi->font();
        grande.setPointSizeF(13.5);
        grande.setBold(true);
        m_nomi->setFont(grande);
        m_nomi->setFixedWidth(120);
        const QRect schermo = m_nomi->screen()->availableGeometry();
        m_pagina->move(schermo.right() - m_pagina->frameGeometry().width() - 20, schermo.top() + 20);
        const QString lungo = QStringLiteral("LOMBARDI ANNA MARIA CHIARA ").leftJustified(lettere, QLatin1Char('W'));
        m_nomi->addItem(lungo);
        QAbstractItemView *vista = apriElenco(m_nomi);
        QVERIFY(vista->isVisible());
        QVERIFY(vista->window()->width() <= schermo.width());
        QVERIFY2(schermo.contains(vista->window()->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(vista->window()->frameGeometry().x())
                                .arg(vista->window()->frameGeometry().y())
                                .arg(vista->window()->frameGeometry().width())
                                .arg(vista->window()->frameGeometry().height())));
        if (QFontMetrics(vista->font()).horizontalAdvance(lungo) > schermo.width())
            return;
        for (int riga = 0; riga < m_nomi->count(); ++riga) {
            const QModelIndex voce = vista->model()->index(riga, 0);
            QVERIFY2(vista->sizeHintForIndex(voce).width() <= vista->viewport()->width(), qPrintable(voce.data().toString()));
        }
        QVERIFY(QFontMetrics(vista->font()).horizontalAdvance(lungo) < vista->viewport()->width());
        QVERIFY(QFontMetrics(grande).horizontalAdvance(lungo) < vista->viewport()->width());
    }

    // The wheel turned over the box, or over its text, while the focus is elsewhere: the box
    // keeps its name (a plain combo box takes the next one) and the focus stays where it was.
    void rotellaSopra()
    {
        m_altra->setFocus();
        QTest::keyClicks(m_altra, QStringLiteral("x"));
        QSignalSpy attivati(m_nomi, &QComboBox::activated);
        for (QWidget *sotto : {static_cast<QWidget *>(m_nomi), static_cast<QWidget *>(m_nomi->lineEdit())})
            rotella(sotto);
        QCOMPARE(m_nomi->currentText(), QString());
        QCOMPARE(m_nomi->currentIndex(), -1);
        QCOMPARE(attivati.count(), 0);
        QVERIFY(m_altra->hasFocus());
    }
};

QTEST_MAIN(TestNameComboBox)
#include "tst_namecombobox.moc"
