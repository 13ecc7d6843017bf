// The voting window's three boxes that store what is typed for the current owner when left:
// the holder chooser Combo2, the holder box TxtFields(6) and the candidate box Combo4, entered
// and left every way a user does, alone or while another workstation changes that owner.

#include "VotoProva.h"

#include "rollcall/ModificheAltrui.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace VotoProva;

class TestCaselleCondomino : public ProvaFinestraVoto
{
    Q_OBJECT

    // A name of the chooser's list picked as a user does after typing a letter: the list opened
    // with F4, the name found by its initial and taken with Enter.
    void scegliDallElenco(QComboBox *combo, const QString &nome)
    {
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView *elenco = combo->view();
        QTRY_VERIFY(elenco->isVisible());
        QTest::keyClicks(elenco, nome.left(1));
        QCOMPARE(elenco->currentIndex().data().toString(), nome);
        QTest::keyClick(elenco, Qt::Key_Return);
        QTRY_VERIFY(!elenco->isVisible());
    }

    // Every value the file takes in the units' holders and choices, from now on, in order:
    // "4 VERDI" for unit 4's holder or choice changed to VERDI, by any workstation; the values
    // joined by commas (scritti).
    void annotaScritti()
    {
        m_amb->esegui(QStringLiteral("CREATE TABLE Scritti (Valore TEXT)"));
        for (const char *campo : {"Delegato", "NomeScelto"})
            m_amb->esegui(QStringLiteral("CREATE TRIGGER scritto%1 AFTER UPDATE OF %1 ON ANAGRAFICA WHEN NEW.%1 IS NOT OLD.%1 "
                                         "BEGIN INSERT INTO Scritti VALUES (NEW.ID || ' ' || NEW.%1); END")
                              .arg(QString::fromLatin1(campo)));
    }
    QString scritti()
    {
        QStringList valori;
        for (const QVariantList &r : m_amb->db().query(QStringLiteral("SELECT Valore FROM Scritti ORDER BY rowid")).rows)
            valori << r.value(0).toString();
        return valori.join(QStringLiteral(", "));
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void digitatoELasciato_data()
    {
        QTest::addColumn<QString>("casella");  // Combo2 or TxtFields(6) on unit 4, Combo4 on unit 2
        QTest::addColumn<bool>("dallElenco");  // a name of Combo2's list picked after a letter; else typed whole
        QTest::addColumn<QString>("come");     // "Tab", "Enter", a click on "TxtFields(9)", the next owner ("cmdNext"),
                                               // "Esc" (the window closed), "F7" (a command that writes his row)
        QTest::addColumn<bool>("cambiato");    // another workstation changed the field of that owner while he typed
        const struct { const char *casella; bool dallElenco; const char *riga; } entrate[] = {
            {"Combo2", false, "Combo2 typed"},
            {"Combo2", true, "Combo2 picked from the list"},
            {"TxtFields(6)", false, "TxtFields(6) typed"},
            {"Combo4", false, "Combo4 typed"},
        };
        for (const auto &e : entrate)
            for (const char *come : {"Tab", "Enter", "TxtFields(9)", "cmdNext", "Esc", "F7"})
                for (bool cambiato : {false, true})
                    QTest::addRow("%s, %s, %s", e.riga, come, cambiato ? "changed elsewhere" : "nothing changed")
                        << QString::fromLatin1(e.casella) << e.dallElenco << QString::fromLatin1(come) << cambiato;
    }

    // A value typed or picked in one of the owner's boxes is stored for that owner however the
    // box is left, and nothing else is ever written to his field on the way; no box tells. When
    // another workstation changed that same field of his while the user typed (shown by the idle
    // check after the first key, three seconds before the box is left or the name picked),
    // nothing is stored: the other's value stays, and one box says what the file holds of him,
    // once whatever write the leaving began is over.
    void digitatoELasciato()
    {
        QFETCH(QString, casella);
        QFETCH(bool, dallElenco);
        QFETCH(QString, come);
        QFETCH(bool, cambiato);
        const bool candidato = casella == QLatin1String("Combo4");
        const int unita = candidato ? 2 : 4;
        // Unit 4's building with a limit of proxies: his holder's choice asks none.
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2 WHERE IdCondominio = ?"), {Condominio});
        if (candidato)
            apriPerCandidati();
        else
            apri();
        vaiA(unita);
        annotaScritti();
        const QString valore = candidato    ? QStringLiteral("GEOM. BRUNO")
                               : dallElenco ? QStringLiteral("ROSSI")
                                            : QStringLiteral("VERDI");
        const QString altro = candidato ? QStringLiteral("DITTA BIANCHI") : QStringLiteral("NERI");
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        // What the box shows (the holder box, the stored holder) is typed over.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, valore.left(1));
        if (cambiato)
            cambioMostrato(candidato ? QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'DITTA BIANCHI' WHERE ID = 2")
                                     : QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NERI' WHERE ID = 4"));
        QVERIFY(box->hasFocus());
        if (dallElenco)
            scegliDallElenco(qobject_cast<QComboBox *>(box), valore);
        else
            QTest::keyClicks(box, valore.mid(1));
        if (come == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            lascia(box, come);

        // A refusal within the leaving's write is told once that write is over.
        QTRY_COMPARE_WITH_TIMEOUT(titoliSistema().count(QStringLiteral("Votazione")), cambiato ? 1 : 0, 1000);
        const QString atteso = QStringLiteral("%1 %2").arg(unita).arg(cambiato ? altro : valore);
        QTRY_COMPARE_WITH_TIMEOUT(scritti(), atteso, 1000);
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(titoliSistema().count(QStringLiteral("Votazione")), cambiato ? 1 : 0);
        // F7's own count comes after the typed value's refusal.
        if (cambiato)
            QCOMPARE(m_amb->domandeSistema.at(titoliSistema().indexOf(QStringLiteral("Votazione"))).testo,
                     digitatoNonRegistrato(candidato ? QStringLiteral("ROSSI") : QStringLiteral("NERI"),
                                           candidato ? QStringLiteral("ora ha scelto DITTA BIANCHI") : QStringLiteral("ora ha delegato NERI"),
                                           casellaDi(casella), valore));
    }
};

QTEST_MAIN(TestCaselleCondomino)
#include "tst_casellecondomino.moc"
