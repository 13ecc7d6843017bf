// The roll-call window beside another workstation: the owners, the totals and the status line
// follow the file while the window is idle, and an owner is shown as the file holds him when
// he becomes current.

#include "support/AppelloProva.h"

#include "rollcall/Adunata.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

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

        // A check that finds nothing new keeps it; the user's next key clears it.
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(riga->text(), testo);
        QTest::keyClick(figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia")), Qt::Key_Down);
        QCOMPARE(riga->text(), QString());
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
