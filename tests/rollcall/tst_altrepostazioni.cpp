// The roll-call window beside another workstation: the owners, the totals and the status line
// follow the file while the window is idle, and an owner is shown as the file holds him when
// he becomes current.

#include "support/AppelloProva.h"

#include "rollcall/Adunata.h"
#include "rollcall/ModificheAltrui.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QTableView>

#include <sqlite3.h>

using namespace AppelloProva;

class TestAltrePostazioni : public ProvaFinestraAppello<Adunata, AmbienteAppello>
{
    Q_OBJECT

    bool opzione(int indice) { return figlio<QRadioButton>(*m_finestra, QStringLiteral("Option1(%1)").arg(indice))->isChecked(); }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // Another workstation marks unit 3 present and gives unit 2 a holder: within two seconds
    // the grid, the totals and the status line say so, the same owner current, and nothing is
    // written by this window.
    void seguonoLAltraPostazione()
    {
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        QCOMPARE(testo("Text21"), QStringLiteral("0"));
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 3")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 2")));
        const int modifiche = sqlite3_total_changes(m_amb->db().handle());
        const QVariantList totali = m_amb->totali();

        QTRY_VERIFY_WITH_TIMEOUT(spuntatoInGriglia(3, "PRESENZA"), 2000);
        QCOMPARE(testo("Text21"), QStringLiteral("1"));
        QCOMPARE(testo("Text22"), QStringLiteral("1"));
        QCOMPARE(testo("Text23"), QStringLiteral("450"));
        const QString riepilogo = figlio<QLabel>(*m_finestra, QStringLiteral("Label1"))->text();
        QVERIFY2(riepilogo.startsWith(QStringLiteral("Presenti 1 su 5 (Deleghe n.1)")), qPrintable(riepilogo));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        QVERIFY(opzione(2));
        QCOMPARE(sqlite3_total_changes(m_amb->db().handle()), modifiche);
        QCOMPARE(m_amb->totali(), totali);
    }

    // The line under the owners says what the check showed of another workstation's changes to
    // presences, holders or votes, until the user's next click or key in the window; a name
    // changed elsewhere is shown without a word.
    void rigaDelleModifiche()
    {
        apri();
        auto *riga = figlio<QLabel>(*m_finestra, QStringLiteral("LblAltrePostazioni"));
        const int altezza = riga->height();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSINI' WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(riga->text(), QString());

        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 3")));
        const QTime prima = QTime::currentTime();
        m_finestra->seguiAltrePostazioni();
        const QString testo = riga->text();
        QVERIFY2(testo.startsWith(QStringLiteral("Presenze o voti cambiati da un'altra postazione alle ")), qPrintable(testo));
        const QTime ora = QTime::fromString(testo.right(8), QStringLiteral("HH:mm:ss"));
        QVERIFY(ora.isValid() && qAbs(ora.secsTo(prima)) <= 1);
        QVERIFY(riga->isVisible());
        QCOMPARE(riga->height(), altezza); // nothing moves under the pointer

        // A check that finds nothing new keeps it, and so does a key given before it could be
        // read; the user's next key clears it.
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(riga->text(), testo);
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        QTest::keyClick(griglia, Qt::Key_Down);
        QCOMPARE(riga->text(), testo);
        QTest::qWait(ModificheAltrui::Riguardo);
        QTest::keyClick(griglia, Qt::Key_Down);
        QCOMPARE(riga->text(), QString());
    }

    void assenteFuoriDalFiltro_data()
    {
        QTest::addColumn<int>("attesa"); // milliseconds from the check to the click on "X (No Presente)"
        QTest::addColumn<bool>("registrato");
        QTest::newRow("at once") << 300 << false;
        QTest::newRow("3 s later") << 3000 << true;
    }

    // The present-only filter on, the current owner marked absent elsewhere leaves the list and
    // another becomes current: "X (No Presente)" clicked on him at once was meant for the one
    // before, and stores nothing; later it counts.
    void assenteFuoriDalFiltro()
    {
        QFETCH(int, attesa);
        QFETCH(bool, registrato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 2, 3)"));
        apri();
        clicca(QStringLiteral("Check5"));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        const QString riga = figlio<QLabel>(*m_finestra, QStringLiteral("LblAltrePostazioni"))->text();
        QVERIFY2(riga.startsWith(QStringLiteral("Il condomino corrente non è più nell'elenco")), qPrintable(riga));
        QTest::qWait(attesa);
        clicca(QStringLiteral("Command6"));
        QCOMPARE(m_amb->riga(1).value(0).toInt(), registrato ? 0 : 1);
        QCOMPARE(titoliSistema().contains(QStringLiteral("Appello nominale")), !registrato);
        QCOMPARE(opzione(0), !registrato);
    }

    void delegatoDigitato_data()
    {
        QTest::addColumn<bool>("prossimo"); // left with the next owner's button; else with Tab
        QTest::newRow("Tab") << false;
        QTest::newRow("next owner") << true;
    }

    // A holder typed into the chooser and left there, with Tab or for the next owner, is the
    // owner's choice, as with Enter; the chooser is empty on the next owner.
    void delegatoDigitato()
    {
        QFETCH(bool, prossimo);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo->isEnabled());
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("VERDI"));
        if (prossimo)
            clicca(QStringLiteral("cmdNext"));
        else
            QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("VERDI")}));
        QCOMPARE(testo("Text22"), QStringLiteral("1"));
        QCOMPARE(combo->currentText(), QString());
        if (!prossimo)
            return;
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        QCOMPARE(m_amb->riga(2).value(1).toInt(), 0);
        QVERIFY(titoliSistema().isEmpty());
    }

    // Another workstation holds the file: the idle check gives up at once instead of waiting for
    // it, the window keeps answering, and once the file is let go the next check shows it.
    void nonAttendeIlFile()
    {
        apri();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 3")));
        QElapsedTimer orologio;
        orologio.start();
        m_finestra->seguiAltrePostazioni();
        QVERIFY2(orologio.elapsed() < 500, qPrintable(QString::number(orologio.elapsed())));
        // The window's own timer checks meanwhile: no pause of the event loop lasts.
        qint64 ultimo = 0;
        qint64 pausaMassima = 0;
        QTimer battito;
        connect(&battito, &QTimer::timeout, this, [&] {
            pausaMassima = qMax(pausaMassima, orologio.elapsed() - ultimo);
            ultimo = orologio.elapsed();
        });
        orologio.restart();
        battito.start(50);
        QTest::qWait(2 * FinestraAppello::IntervalloAltrePostazioni + 500);
        QVERIFY2(pausaMassima < 500, qPrintable(QString::number(pausaMassima)));
        QVERIFY(!spuntatoInGriglia(3, "PRESENZA"));
        QVERIFY(altra->commit());
        QTRY_VERIFY_WITH_TIMEOUT(spuntatoInGriglia(3, "PRESENZA"), 2500);
    }

    // Unit 2 marked present on another workstation a moment ago, before any check: moving to
    // him shows him present.
    void correnteComeNelFile()
    {
        apri();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 2")));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        QVERIFY(opzione(0));
        QCOMPARE(m_amb->riga(2).value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestAltrePostazioni)
#include "tst_altrepostazioni.moc"
