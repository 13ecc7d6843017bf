// The roll-call window beside another workstation: the owners, the totals and the status line
// follow the file while the window is idle, and an owner is shown as the file holds him when
// he becomes current.

#include "support/ProvaFinestraAppello.h"

#include "rollcall/Adunata.h"
#include "rollcall/ModificheAltrui.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QTableView>

#include <sqlite3.h>

using namespace AppelloProva;

namespace {

// A presence command as the user gives it on the current owner.
enum class Comando { Presenza, Delegato, Assente };

} // namespace

Q_DECLARE_METATYPE(Comando)

class TestAltrePostazioni : public ProvaFinestraAppello<Adunata, AmbienteAppello>
{
    Q_OBJECT

    bool opzione(int indice) { return figlio<QRadioButton>(*m_finestra, QStringLiteral("Option1(%1)").arg(indice))->isChecked(); }

    void esegui(Comando comando)
    {
        switch (comando) {
        case Comando::Presenza:
            clicca(QStringLiteral("Option1(0)"));
            break;
        case Comando::Delegato:
            scegliDelegato(QStringLiteral("NERI"));
            break;
        case Comando::Assente:
            clicca(QStringLiteral("Command6"));
            break;
        }
    }

    // The one box telling that the value digitato, typed into the box casella for owner 1, was
    // not stored, the file holding detto of him; none when detto is empty.
    void avvisatoSuBianchi(const QString &detto, const QString &casella, const QString &digitato)
    {
        if (detto.isEmpty()) {
            QVERIFY(titoliSistema().isEmpty());
            return;
        }
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("BIANCHI"), detto, casellaDi(casella), digitato));
    }

    // No unit of the file present and represented at once.
    bool maiPresenteERappresentato()
    {
        return m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE PRESENZA <> 0 AND DELEGA <> 0")) == 0;
    }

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
        QVERIFY2(testo.startsWith(QStringLiteral("Condomini cambiati da un'altra postazione alle ")), qPrintable(testo));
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
        QTest::addColumn<QString>("comando"); // "X (No Presente)", or the option "Delega"
        QTest::addColumn<int>("attesa");      // milliseconds from the check to the click
        QTest::newRow("X at once") << QStringLiteral("Command6") << 300;
        QTest::newRow("X 4 s later") << QStringLiteral("Command6") << 4000;
        QTest::newRow("proxy option at once") << QStringLiteral("Option1(1)") << 300;
        QTest::newRow("proxy option 4 s later") << QStringLiteral("Option1(1)") << 4000;
    }

    // The present-only filter on, the current owner marked absent elsewhere leaves the list and
    // another becomes current: "X (No Presente)" or the option "Delega" clicked on him, however
    // late, was meant for the one before, and stores nothing; the box names the owner shown now.
    // Once the user chooses him with a click on his row, the command counts.
    void assenteFuoriDalFiltro()
    {
        QFETCH(QString, comando);
        QFETCH(int, attesa);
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
        clicca(comando);
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 1);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QVERIFY(opzione(0));
        QCOMPARE(m_amb->domandeSistema.last().testo, ModificheAltrui::avvisoNonScelto(QStringLiteral("BIANCHI")));
        // Still his, until chosen.
        clicca(comando);
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 1);
        QCOMPARE(m_amb->domandeSistema.size(), 2);

        clicRiga(0);
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        clicca(comando);
        QCOMPARE(m_amb->riga(1).value(0).toInt(), 0);
        QCOMPARE(m_amb->domandeSistema.size(), 2);
    }

    void presenzaComeNelFile_data()
    {
        QTest::addColumn<QString>("prima");      // the file before the window opens
        QTest::addColumn<Comando>("comando");    // on unit 1
        QTest::addColumn<QString>("cambio");     // the other workstation's write; empty for none
        QTest::addColumn<bool>("attende");       // committed while the command waits; else just before it
        QTest::addColumn<QVariantList>("riga");  // unit 1's PRESENZA, DELEGA, Delegato afterwards
        QTest::addColumn<QString>("detto");      // what the box says the file holds of him; empty when stored
        const QString delega = QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 1");
        const QString arrivo = QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 1");
        const QVariantList presente{1, 0, QVariant()};
        QTest::newRow("Presenza, his proxy waiting") << QString() << Comando::Presenza << delega << true
                                                     << QVariantList{0, 1, QStringLiteral("VERDI")}
                                                     << QStringLiteral("ora ha delegato VERDI");
        QTest::newRow("holder, his arrival waiting") << QString() << Comando::Delegato << arrivo << true << presente
                                                     << QStringLiteral("ora è presente");
        QTest::newRow("holder, his proxy removed")
            << delega << Comando::Delegato << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 0, Delegato = NULL WHERE ID = 1")
            << true << QVariantList{0, 0, QVariant()} << QStringLiteral("ora è assente");
        QTest::newRow("X just after his arrival") << QString() << Comando::Assente << arrivo << false << presente
                                                  << QStringLiteral("ora è presente");
        QTest::newRow("Presenza, another owner's proxy waiting")
            << QString() << Comando::Presenza << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 2")
            << true << presente << QString();
        QTest::newRow("Presenza") << QString() << Comando::Presenza << QString() << false << presente << QString();
        QTest::newRow("holder") << QString() << Comando::Delegato << QString() << false
                                << QVariantList{0, 1, QStringLiteral("NERI")} << QString();
        QTest::newRow("X") << arrivo << Comando::Assente << QString() << false << QVariantList{0, 0, QVariant()} << QString();
    }

    // A presence command decides on its owner as the file holds him: when another workstation
    // changed his presence, proxy or holder while the command waited for the file, or just
    // before it, nothing is stored, the box says why and the window shows the file, the totals
    // included. Another owner's change does not stop it. Never is a unit present and
    // represented at once.
    void presenzaComeNelFile()
    {
        QFETCH(QString, prima);
        QFETCH(Comando, comando);
        QFETCH(QString, cambio);
        QFETCH(bool, attende);
        QFETCH(QVariantList, riga);
        QFETCH(QString, detto);
        const bool registrato = detto.isEmpty();
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        if (cambio.isEmpty()) {
            esegui(comando);
        } else if (attende) {
            QVERIFY(duranteScritturaAltrui(cambio, [&] { esegui(comando); }));
        } else {
            QVERIFY(altraPostazione(*m_amb)->exec(cambio));
            esegui(comando);
        }
        QCOMPARE(m_amb->riga(1), riga);
        QVERIFY(maiPresenteERappresentato());
        QCOMPARE(titoliSistema().contains(QStringLiteral("Appello nominale")), !registrato);
        // The window shows the file: the options, the grid, the totals.
        QCOMPARE(opzione(0), riga.value(0).toBool());
        QCOMPARE(opzione(1), riga.value(1).toBool());
        QCOMPARE(spuntatoInGriglia(1, "PRESENZA"), riga.value(0).toBool());
        QCOMPARE(spuntatoInGriglia(1, "DELEGA"), riga.value(1).toBool());
        QCOMPARE(testo("Text21"), QString::number(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 7 AND PRESENZA <> 0"))));
        QCOMPARE(testo("Text22"), QString::number(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 7 AND DELEGA <> 0"))));
        if (registrato)
            return;
        // The holder chosen is a value typed into the chooser: the box names it.
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 comando == Comando::Delegato
                     ? digitatoNonRegistrato(QStringLiteral("BIANCHI"), detto, ValoriDigitati::Casella::SceltaDelegato, QStringLiteral("NERI"))
                     : ModificheAltrui::avvisoNonRegistrato(false, QStringLiteral("BIANCHI"), detto));
        QVERIFY2(rigaAltrePostazioni().startsWith(QStringLiteral("Condomini cambiati da un'altra postazione alle ")),
                 qPrintable(rigaAltrePostazioni()));
        // Given again on what the window shows now, the command counts.
        m_amb->domandeSistema.clear();
        esegui(Comando::Presenza);
        QCOMPARE(m_amb->riga(1), (QVariantList{1, 0, riga.value(0).toBool() ? QVariant() : riga.value(2)}));
        QVERIFY(maiPresenteERappresentato());
        QVERIFY(titoliSistema().isEmpty());
    }

    void delegatoDiChiHaLasciatoLElenco_data()
    {
        QTest::addColumn<bool>("filtro"); // the present-only filter on
        QTest::addColumn<QString>("cambio");
        QTest::newRow("his proxy removed, off the filtered list")
            << true << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 0, Delegato = NULL WHERE ID = 2");
        QTest::newRow("deleted") << false << QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2");
    }

    // A holder typed for an owner the idle check then took off the list (his proxy removed
    // elsewhere, under the present-only filter, or his unit deleted) is not the new current
    // owner's, also represented: the chooser is emptied, one box says which holder typed for
    // whom was not stored, and leaving the chooser later stores nothing.
    void delegatoDiChiHaLasciatoLElenco()
    {
        QFETCH(bool, filtro);
        QFETCH(QString, cambio);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID IN (1, 2, 3)"));
        apri();
        if (filtro)
            clicca(QStringLiteral("Check5"));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        QVERIFY(combo->isEnabled());
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("VERDI"));
        QVERIFY(altraPostazione(*m_amb)->exec(cambio));
        m_finestra->seguiAltrePostazioni();
        QVERIFY(testo("TxtFields(5)") != QStringLiteral("2"));
        QVERIFY(combo->isEnabled() && combo->hasFocus());
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        const QString perso = ValoriDigitati::descrizione(ValoriDigitati::Casella::SceltaDelegato, QStringLiteral("VERDI"))
                              + QStringLiteral(" per ROSSI");
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 ModificheAltrui::avvisoNonRegistrato(true, testo("TxtFields(3)"), QString(), {.comando = false, .digitati = {perso}}));
        // Past the two seconds in which a command on the new owner is refused anyway.
        QTest::qWait(ModificheAltrui::Riguardo + 500);
        QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Delegato = 'VERDI'")), 0);
        for (int id : {1, 3})
            QCOMPARE(m_amb->riga(id), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
        QCOMPARE(titoliSistema().size(), 1);
    }

    // A holder typed and not yet left when the window is closed with Esc is stored for his owner.
    void delegatoDigitatoAllaChiusura()
    {
        apri();
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("VERDI"));
        QTest::keyClick(combo, Qt::Key_Escape);
        QVERIFY(!m_finestra->isVisible());
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("VERDI")}));
        QCOMPARE(m_amb->riga(2), (QVariantList{0, 0, QVariant()}));
        QCOMPARE(m_amb->totali().value(1).toInt(), 1);
    }

    // The box a holder is typed into, as the user reaches it: the chooser's text or the holder box.
    QLineEdit *casellaDelegato(const QString &nome)
    {
        if (nome == QLatin1String("Combo2"))
            return figlio<QComboBox>(*m_finestra, nome)->lineEdit();
        return casella(*m_finestra, "TxtFields(6)");
    }

    // A holder typed, as the user types it, over what the box shows.
    QLineEdit *digitaDelegato(const QString &nome, const QString &delegato)
    {
        QLineEdit *riga = casellaDelegato(nome);
        riga->setFocus();
        QTest::keyClick(riga, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(riga, Qt::Key_Delete);
        QTest::keyClicks(riga, delegato);
        return riga;
    }

    void digitatoDuranteIlControllo_data()
    {
        QTest::addColumn<QString>("casella");  // the chooser Combo2, or the holder box TxtFields(6)
        QTest::addColumn<QString>("delegato"); // the holder typed
        QTest::addColumn<bool>("elencato");    // one of the chooser's names
        QTest::newRow("chooser") << QStringLiteral("Combo2") << QStringLiteral("VERDI") << false;
        QTest::newRow("chooser, a listed name") << QStringLiteral("Combo2") << QStringLiteral("ROSSI") << true;
        QTest::newRow("holder box") << QStringLiteral("TxtFields(6)") << QStringLiteral("VERDI") << false;
        QTest::newRow("holder box, a listed name") << QStringLiteral("TxtFields(6)") << QStringLiteral("ROSSI") << true;
    }

    // A holder typed for an absent owner whom another workstation then registers present: the
    // idle check's reading disables the box being typed in, which stores nothing and opens no
    // box while the file is read, not even when the chooser, losing the focus on one of its
    // names, picks it; right after, the holder's own step refuses it and says why.
    // The file is never held by the window: a third workstation commits at once, with no wait.
    void digitatoDuranteIlControllo()
    {
        QFETCH(QString, casella);
        QFETCH(QString, delegato);
        QFETCH(bool, elencato);
        apri();
        QCOMPARE(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"))->findText(delegato) >= 0, elencato);
        QLineEdit *riga = digitaDelegato(casella, delegato);
        QVERIFY(riga->hasFocus());
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 1")));
        auto terza = altraPostazione(*m_amb);
        sqlite3_busy_timeout(terza->handle(), 0);
        bool tenuto = false;
        mentreAvvisa([&] { tenuto = !terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '2' WHERE ID = 3")); });
        m_finestra->seguiAltrePostazioni();
        QVERIFY(!riga->isEnabled());
        QTRY_VERIFY(!titoliSistema().isEmpty() || !m_amb->messaggi.isEmpty());
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QVERIFY(!tenuto);
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(QStringLiteral("BIANCHI"), QStringLiteral("ora è presente"), casellaDi(casella), delegato));
        QVERIFY(terza->exec(QStringLiteral("UPDATE ANAGRAFICA SET Scala = '3' WHERE ID = 3")));
        QCOMPARE(m_amb->riga(1), (QVariantList{1, 0, QVariant()}));
        QVERIFY(opzione(0));
        QVERIFY(spuntatoInGriglia(1, "PRESENZA"));
        QCOMPARE(testo("Text21"), QStringLiteral("1"));
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Delegato = ?"), {delegato}), 0);
    }

    void delegatoCambiatoMentreSiDigita_data()
    {
        QTest::addColumn<QString>("casella");  // the chooser Combo2, or the holder box TxtFields(6)
        QTest::addColumn<QString>("prima");    // the file before the window opens
        QTest::addColumn<QString>("cambio");   // the other workstation's write on unit 1; empty for none
        QTest::addColumn<QString>("come");     // "Tab", "Esc" (the window closed), "cmdNext"
        QTest::addColumn<QVariantList>("riga"); // unit 1's PRESENZA, DELEGA, Delegato afterwards
        QTest::addColumn<QString>("detto");    // what the box says the file holds of him; empty when stored
        const QString delega = QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1");
        const QString senzaDelega = QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 0, Delegato = NULL WHERE ID = 1");
        const QVariantList rossi{0, 1, QStringLiteral("ROSSI")};
        const QVariantList neri{0, 1, QStringLiteral("NERI")};
        const QString daRossi = QStringLiteral("ora ha delegato ROSSI");
        for (const char *c : {"Combo2", "TxtFields(6)"}) {
            const QString casella = QString::fromLatin1(c);
            for (const char *l : {"Tab", "Esc"})
                QTest::addRow("%s, his proxy given elsewhere, %s", c, l)
                    << casella << QString() << delega << QString::fromLatin1(l) << rossi << daRossi;
            QTest::addRow("%s, his proxy removed elsewhere, next owner", c)
                << casella << delega << senzaDelega << QStringLiteral("cmdNext") << QVariantList{0, 0, QVariant()}
                << QStringLiteral("ora è assente");
            for (const char *l : {"Tab", "Esc", "cmdNext"})
                QTest::addRow("%s, nothing changed, %s", c, l)
                    << casella << QString() << QString() << QString::fromLatin1(l) << neri << QString();
        }
        QTest::newRow("TxtFields(6), another owner's proxy given elsewhere, Tab")
            << QStringLiteral("TxtFields(6)") << QString()
            << QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 2") << QStringLiteral("Tab")
            << neri << QString();
    }

    // A holder typed into the chooser or the holder box counts for his owner as the owner was
    // when the typing began: another workstation's change of that owner, shown by the idle
    // check while the user typed, three seconds before the box is left (Tab, the next owner, the
    // window closed), stores nothing; the box says what the file holds of him, and the other's
    // holder stays. Without such a change the holder is stored, his owner represented.
    void delegatoCambiatoMentreSiDigita()
    {
        QFETCH(QString, casella);
        QFETCH(QString, prima);
        QFETCH(QString, cambio);
        QFETCH(QString, come);
        QFETCH(QVariantList, riga);
        QFETCH(QString, detto);
        if (!prima.isEmpty())
            m_amb->esegui(prima);
        apri();
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("1"));
        QLineEdit *box = digitaDelegato(casella, QStringLiteral("NERI"));
        if (!cambio.isEmpty())
            cambioMostrato(cambio);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("NERI"));
        // What the holder box shows while the user reads the notice.
        QString delegatoAllAvviso;
        mentreAvvisa([&] { delegatoAllAvviso = testo("TxtFields(6)"); });
        lascia(box, come);
        QCOMPARE(m_amb->riga(1), riga);
        QVERIFY(maiPresenteERappresentato());
        avvisatoSuBianchi(detto, casella, QStringLiteral("NERI"));
        if (!detto.isEmpty())
            QCOMPARE(delegatoAllAvviso, riga.value(2).toString());
        if (come == QLatin1String("Esc")) {
            QVERIFY(!m_finestra->isVisible());
            return;
        }
        // The window shows the file: the owner (the one left, after a move), his holder, the totals.
        const int corrente = testo("TxtFields(5)").toInt();
        QCOMPARE(testo("TxtFields(6)"), m_amb->riga(corrente).value(2).toString());
        QCOMPARE(testo("Text22"), QString::number(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 7 AND DELEGA <> 0"))));
    }

    void delegatoSvuotato_data()
    {
        QTest::addColumn<QString>("cambio");    // the other workstation's write on unit 1, committed while Tab
                                                // waits; empty for none
        QTest::addColumn<QVariantList>("riga"); // unit 1's PRESENZA, DELEGA, Delegato afterwards (no name: empty)
        QTest::addColumn<QString>("detto");     // what the box says the file holds of him; empty when stored
        QTest::newRow("nothing changed") << QString() << QVariantList{0, 1, QString()} << QString();
        QTest::newRow("marked present elsewhere")
            << QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, DELEGA = 0 WHERE ID = 1")
            << QVariantList{1, 0, QStringLiteral("ROSSI")} << QStringLiteral("ora è presente");
        QTest::newRow("given another holder elsewhere")
            << QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NERI' WHERE ID = 1")
            << QVariantList{0, 1, QStringLiteral("NERI")} << QStringLiteral("ora ha delegato NERI");
    }

    // A represented owner's holder box emptied and left: he stays represented, without a
    // holder's name, and is counted so. Another workstation's change of him committed while the
    // window waits for the file stays, and the box says what the file holds of him.
    void delegatoSvuotato()
    {
        QFETCH(QString, cambio);
        QFETCH(QVariantList, riga);
        QFETCH(QString, detto);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1"));
        apri();
        QLineEdit *box = casella(*m_finestra, "TxtFields(6)");
        QCOMPARE(box->text(), QStringLiteral("ROSSI"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        if (cambio.isEmpty())
            lascia(box, QStringLiteral("Tab"));
        else
            QVERIFY(duranteScritturaAltrui(cambio, [&] { lascia(box, QStringLiteral("Tab")); }));
        const QVariantList ora = m_amb->riga(1);
        QCOMPARE((QVariantList{ora.value(0), ora.value(1), ora.value(2).toString()}), riga);
        QVERIFY(maiPresenteERappresentato());
        avvisatoSuBianchi(detto, QStringLiteral("TxtFields(6)"), QString());
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
        // The window shows the file: his holder, the totals.
        QCOMPARE(testo("TxtFields(6)"), ora.value(2).toString());
        QCOMPARE(testo("Text22"),
                 QString::number(m_amb->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 7 AND DELEGA <> 0"))));
    }

    void primoTastoDopoIlCambio_data()
    {
        QTest::addColumn<QString>("casella"); // the chooser Combo2, or the holder box TxtFields(6)
        QTest::addColumn<int>("attesa");      // milliseconds from the check to the first key
        QTest::addColumn<bool>("rifiutato");
        const int oltre = int(ModificheAltrui::Riguardo) + 1000;
        for (const char *c : {"Combo2", "TxtFields(6)"}) {
            QTest::addRow("%s, first key 200 ms after", c) << QString::fromLatin1(c) << 200 << true;
            QTest::addRow("%s, first key 3 s after", c) << QString::fromLatin1(c) << oltre << false;
        }
    }

    // A holder given elsewhere and shown by the idle check less than two seconds before the
    // user's first key in the chooser or the holder box was not seen: what he types, left three
    // seconds later, is refused, the other's holder stays and the box says so. Typing begun
    // later, on what the window had shown long enough, stores the holder typed.
    void primoTastoDopoIlCambio()
    {
        QFETCH(QString, casella);
        QFETCH(int, attesa);
        QFETCH(bool, rifiutato);
        apri();
        QVERIFY(altraPostazione(*m_amb)->exec(
            QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1")));
        m_finestra->seguiAltrePostazioni();
        QVERIFY(!rigaAltrePostazioni().isEmpty());
        QTest::qWait(attesa);
        QElapsedTimer dalPrimoTasto;
        dalPrimoTasto.start();
        QLineEdit *box = digitaDelegato(casella, QStringLiteral("NERI"));
        QTest::qWait(int(ModificheAltrui::Riguardo + 1000 - dalPrimoTasto.elapsed()));
        lascia(box, QStringLiteral("Tab"));
        const QString delegato = rifiutato ? QStringLiteral("ROSSI") : QStringLiteral("NERI");
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, delegato}));
        QCOMPARE(testo("TxtFields(6)"), delegato);
        avvisatoSuBianchi(rifiutato ? QStringLiteral("ora ha delegato ROSSI") : QString(), casella, QStringLiteral("NERI"));
    }

    // A typed holder refused before a move, the idle check having just changed his owner, is
    // told while the form still shows that owner.
    void rifiutoPrimaDelloSpostamento()
    {
        apri();
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("VERDI"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1")));
        m_finestra->seguiAltrePostazioni();
        QString mostratoAllAvviso;
        mentreAvvisa([&] { mostratoAllAvviso = testo("TxtFields(5)"); });
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Appello nominale")});
        QCOMPARE(mostratoAllAvviso, QStringLiteral("1"));
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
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

    void digitatoECancellato_data()
    {
        QTest::addColumn<QString>("casella"); // the holder box TxtFields(6), or the chooser Combo2
        QTest::addColumn<QString>("come");    // "Tab", or "cmdNext"
        for (const char *c : {"TxtFields(6)", "Combo2"})
            for (const char *l : {"Tab", "cmdNext"})
                QTest::addRow("%s, %s", c, l) << QString::fromLatin1(c) << QString::fromLatin1(l);
    }

    // An absent owner who keeps a holder's name from before: a letter typed into his holder box
    // or the chooser and erased, then the box left, is no choice. The file stays as it was, no
    // box opens, and he is not counted represented.
    void digitatoECancellato()
    {
        QFETCH(QString, casella);
        QFETCH(QString, come);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'VERDI' WHERE ID = 1"));
        apri();
        QCOMPARE(testo("TxtFields(6)"), QStringLiteral("VERDI"));
        const auto file = [this] {
            return m_amb->db().query(QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID")).rows;
        };
        const QVector<QVariantList> prima = file();
        QLineEdit *box = casellaDelegato(casella);
        const QString mostrato = box->text();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_O);
        QCOMPARE(box->text().size(), mostrato.size() + 1);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), mostrato);
        lascia(box, come);
        QCOMPARE(file(), prima);
        QVERIFY(titoliSistema().isEmpty());
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
        QCOMPARE(testo("Text22"), QStringLiteral("0"));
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

    // A third workstation takes the file for 100 ms just as the idle check has read the rows:
    // the check shows no box and nothing half read, and the rows and the totals agree with the
    // file (the holder's count of the current owner included).
    void fileTenutoDuranteIlControllo()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 1"));
        apri();
        auto altra = altraPostazione(*m_amb);
        auto terza = altraPostazione(*m_amb);
        sqlite3_busy_timeout(terza->handle(), 0);
        QVERIFY(altra->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 3")));
        bool tentato = false;
        QTimer rilascio;
        rilascio.setSingleShot(true);
        connect(&rilascio, &QTimer::timeout, this, [&] { terza->rollback(); });
        const auto dopoLeRighe = connect(m_finestra->DatPrimaryRs(), &Recordset::rowChanged, this, [&] {
            if (std::exchange(tentato, true))
                return;
            if (terza->exec(QStringLiteral("BEGIN EXCLUSIVE")))
                rilascio.start(100);
        });
        m_finestra->seguiAltrePostazioni();
        disconnect(dopoLeRighe);
        QVERIFY(tentato);
        QTRY_COMPARE_WITH_TIMEOUT(testo("Text21"), QStringLiteral("1"), 2500);
        QVERIFY(spuntatoInGriglia(3, "PRESENZA"));
        QCOMPARE(testo("Text22"), QStringLiteral("1"));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
        QVERIFY(titoliSistema().isEmpty());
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
