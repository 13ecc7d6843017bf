#pragma once

// The window under test while another workstation works on the same file: its writes shown,
// waited for, or holding the file, and the values the user typed meanwhile.

#include "AmbienteProva.h"
#include "ControlliFinestra.h"
#include "DigitatoNonRegistrato.h"
#include "ProvaAppelloAzioni.h"
#include "ScritturaInCorso.h"

#include "condominiums/CancellazioneCondominio.h"
#include "rollcall/ModificheAltrui.h"
#include "rollcall/ValoriDigitati.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/MessaggioSistema.h"

#include "platform/database/Connection.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <optional>

#include <sqlite3.h>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloAltrePostazioni : public ProvaAppelloAzioni<Finestra, Ambiente>
{
protected:
    using Base = ProvaAppelloAzioni<Finestra, Ambiente>;
    using Base::m_amb;
    using Base::m_finestra;
    using Base::mentreAvvisa;
    using Base::titoliSistema;
    using Base::anagrafica;
    using Base::campo;
    using Base::digitaSopra;

    // A user's action given while another workstation's write of cambio holds the file: the
    // write commits at the action's first wait for it. Whether the action waited.
    bool duranteScritturaAltrui(const QString &cambio, const std::function<void()> &azione)
    {
        auto altra = altraPostazione(*m_amb);
        if (!altra->exec(QStringLiteral("BEGIN IMMEDIATE")) || !altra->exec(cambio))
            qFatal("the other workstation's write did not begin");
        ScritturaInCorso scrittura{altra.get()};
        sqlite3_busy_handler(m_amb->db().handle(), concludeScritturaAltrui, &scrittura);
        azione();
        sqlite3_busy_timeout(m_amb->db().handle(), Connection::busyTimeout());
        return scrittura.attese > 0;
    }
    // The line of other workstations' changes.
    QString rigaAltrePostazioni() { return figlio<QLabel>(*m_finestra, QStringLiteral("LblAltrePostazioni"))->text(); }
    // Another workstation's write, shown by the idle check with its line while the user goes on,
    // and past the moment in which a command could be aimed at what was shown before it.
    void cambioMostrato(const QString &cambio)
    {
        QVERIFY(altraPostazione(*m_amb)->exec(cambio));
        m_finestra->seguiAltrePostazioni();
        QVERIFY(!rigaAltrePostazioni().isEmpty());
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
    }
    // Unit 2 as an administrator meets it: ROSSI & C. SNC at B/2/6, with unit 1 holding the other
    // spelling of his name, ROSSI & C. S.N.C. Another workstation deletes unit 2 while the form
    // shows it; the idle check reads it (letta) or the user is quicker; then he gives the command
    // (comando, the control's name; "check..." a vote, on the vote's tab). Nothing is stored,
    // and one box titled titolo names the unit gone by owner and place, says what was not
    // stored (nonSalvato) and names the owner the form shows now, whom no command reaches until
    // chosen; the grid holds what is left.
    void comandoSuUnitaCancellata(bool letta, const QString &comando, const QString &titolo, const QString &nonSalvato)
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI & C. SNC', Palazzina = 'B', Scala = '2', "
                                     "Interno = '6' WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI & C. S.N.C.' WHERE ID = 1"));
        this->apri();
        if (comando.startsWith(QLatin1String("check")))
            this->scheda(1);
        // The voting window moves by its own upper buttons.
        const auto *ultimo = m_finestra->template findChild<QWidget *>(QStringLiteral("cmdLast2"));
        this->clicca(ultimo && ultimo->isVisible() ? QStringLiteral("cmdLast2") : QStringLiteral("cmdLast"));
        QCOMPARE(this->testo("TxtFields(5)"), QStringLiteral("2"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")));
        const QVector<QVariantList> prima = anagrafica();
        const QVariantList totali = m_amb->totali();
        if (letta) {
            m_finestra->seguiAltrePostazioni();
            QTest::qWait(ModificheAltrui::Riguardo + 500);
        }
        // The values typed into the correction are named too.
        QString correzione;
        if (comando == QLatin1String("mnuAnagrafica")) {
            correzione = QStringLiteral(" Il valore «310» digitato in «Millesimi» non è stato registrato.");
            // The unit's correction: opened, new thousandths typed, stored.
            QAction *voce = m_finestra->voceMenu(comando);
            voce->trigger();
            QLineEdit *millesimi = casella(*m_finestra, "TxtFields(4)");
            millesimi->selectAll();
            QTest::keyClicks(millesimi, QStringLiteral("310"));
            voce->trigger();
        } else {
            this->clicca(comando);
        }
        QTRY_VERIFY(!titoliSistema().isEmpty());
        QTest::qWait(100);
        QCOMPARE(titoliSistema(), QStringList{titolo});
        const QString mostrato = this->testo("TxtFields(3)");
        QVERIFY(!mostrato.isEmpty() && this->testo("TxtFields(5)") != QStringLiteral("2"));
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 QStringLiteral("L'unità di ROSSI & C. SNC (B/2/6) è stata cancellata da un'altra postazione: ") + nonSalvato
                     + QStringLiteral(".") + correzione + QStringLiteral(" La scheda mostra ora ") + mostrato
                     + QStringLiteral(": nessun comando vale su di lui finché non lo scegli (nella griglia, con gli spostamenti "
                                      "o con la ricerca)."));
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(m_amb->totali(), totali);
        QCOMPARE(m_finestra->DatPrimaryRs()->recordCount(), 4);
    }
    // Another workstation deletes of the condominium what cancellazioni says, with the deletion's
    // own steps ("1" its units and proxies row, "2" its assemblies, "3" the condominium's row),
    // leaving the grid empty; the idle check reads it (letta) or not; then the user gives the
    // command: nothing is stored, and one box titled titolo says what is gone (detto, the
    // sentence's subject and verb) and what was not stored.
    void comandoSuGrigliaSvuotata(const QString &cancellazioni, bool letta, const QString &comando, const QString &titolo,
                                  const QString &detto, const QString &nonSalvato)
    {
        this->apri();
        if (comando.startsWith(QLatin1String("check")))
            this->scheda(1);
        auto altra = altraPostazione(*m_amb);
        AppError errore;
        if (cancellazioni.contains(QLatin1Char('1')))
            QVERIFY2(CancellazioneCondominio::cancellaUnitaEDeleghe(*altra, Condominio, &errore), qPrintable(errore.description));
        if (cancellazioni.contains(QLatin1Char('2')))
            QVERIFY2(CancellazioneCondominio::cancellaAssemblee(*altra, Condominio, &errore), qPrintable(errore.description));
        if (cancellazioni.contains(QLatin1Char('3')))
            QVERIFY(altra->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = ?"), {Condominio}));
        const QVector<QVariantList> prima = anagrafica();
        if (letta) {
            m_finestra->seguiAltrePostazioni();
            QTest::qWait(ModificheAltrui::Riguardo + 500);
            QCOMPARE(m_finestra->DatPrimaryRs()->recordCount(), 0);
        }
        this->clicca(comando);
        // Told in the window's own box, or in the background box of a write refused.
        QTRY_VERIFY(!titoliSistema().isEmpty() || !m_amb->messaggi.isEmpty());
        QTest::qWait(100);
        const QList<MessaggioVisto> detti = m_amb->domandeSistema + m_amb->messaggi;
        QCOMPARE(detti.size(), 1);
        QCOMPARE(detti.first().titolo, titolo);
        QCOMPARE(detti.first().testo, detto + QStringLiteral(" da un'altra postazione: ") + nonSalvato + QLatin1Char('.'));
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(m_finestra->DatPrimaryRs()->recordCount(), 0);
    }
    // Its rows: what is deleted, and the words that tell it.
    static void righeGrigliaSvuotata()
    {
        QTest::addColumn<QString>("cancellazioni");
        QTest::addColumn<bool>("letta");
        QTest::addColumn<QString>("detto");
        const QString unitaEAssemblea =
            QStringLiteral("Le unità e l'assemblea del 15/03/2024 del condominio «VILLA» sono state cancellate");
        for (bool letta : {true, false}) {
            const char *come = letta ? "read by the idle check" : "not yet read";
            QTest::addRow("steps 1 and 2, %s", come) << "12" << letta << unitaEAssemblea;
            QTest::addRow("step 1, %s", come) << "1" << letta
                                              << QStringLiteral("Le unità del condominio «VILLA» sono state cancellate");
            QTest::addRow("the whole condominium, %s", come)
                << "123" << letta << QStringLiteral("Il condominio «VILLA» è stato cancellato");
        }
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
    // A value another workstation stores for the current owner while the user is in the box that
    // shows it, and what the user then types there.
    struct ValoreAltrui
    {
        QLineEdit *riga = nullptr; // the box's text
        int unita = 0;
        const char *campo = "";    // the field the box stores
        QString cambio;            // the other workstation's write
        QString altro;             // the value it stores
        QString detto;             // what the file holds of the owner after it, in words
        ValoriDigitati::Casella casella = ValoriDigitati::Casella::Delegato;
        QString digitato;
        QString titolo;            // of the window's notices
    };
    // Its rows: attesa, the milliseconds from the other's value shown to the first key.
    static void righeValoreAltrui()
    {
        QTest::addColumn<int>("attesa");
        QTest::newRow("typed 3 s after") << 3000;
        QTest::newRow("typed 200 ms after") << 200;
    }
    // The user clicks into the box; the idle check shows the other's value there; attesa ms
    // later he types: his keys replace it. Typed after ModificheAltrui::Riguardo it is stored as
    // typed; sooner, it was aimed at what the box showed before: refused, the other's value stays,
    // and one box names both.
    void valoreAltruiNellaCasellaInUso(const ValoreAltrui &v, int attesa)
    {
        QTest::mouseClick(v.riga, Qt::LeftButton);
        QVERIFY(v.riga->hasFocus());
        QVERIFY(altraPostazione(*m_amb)->exec(v.cambio));
        m_finestra->seguiAltrePostazioni();
        QCOMPARE(v.riga->text(), v.altro);
        QVERIFY(v.riga->hasFocus());
        QTest::qWait(attesa);
        QTest::keyClicks(v.riga, v.digitato);
        QTest::keyClick(v.riga, Qt::Key_Tab);
        const bool registrato = attesa > ModificheAltrui::Riguardo;
        QCOMPARE(campo(v.unita, v.campo).toString(), registrato ? v.digitato : v.altro);
        QCOMPARE(v.riga->text(), campo(v.unita, v.campo).toString());
        if (registrato) {
            QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
            return;
        }
        QCOMPARE(titoliSistema(), QStringList{v.titolo});
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 digitatoNonRegistrato(campo(v.unita, "Nominativo").toString(), v.detto, v.casella, v.digitato));
    }
    // A value typed for the current owner, another workstation's change of that value of his
    // shown meanwhile, and a control of the window pressed while the window closes.
    struct ChiusuraSottoIlClic
    {
        QString casella;  // where the value is typed
        QString digitato;
        int unita = 0;
        const char *campo = ""; // the field the box stores
        QString cambio;   // the other workstation's write
        QString altro;    // the value it stores
        QString detto;    // what the file holds of the owner after it, in words
        QString premuto;  // the control pressed (a scroll area: its viewport)
        QString titolo;   // of the window's notices
    };
    // The value typed; the other's change shown, three seconds before the user presses the
    // control, which takes the focus from the box; the button still down, the window closed (with
    // Esc, or as its close button does) and let go as its caller does once it is closed; then the
    // button released over the window that stays. One box names the typed value not stored,
    // shown before the window goes; the file keeps the other's value, and nothing else of the
    // owners is written (the pressed control's command never ran).
    void chiusaSottoIlClic(const ChiusuraSottoIlClic &c, bool conEsc)
    {
        // The window the caller shows under this one.
        QWidget principale;
        principale.resize(400, 300);
        principale.show();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        m_finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_finestra.get()));
        QWidget *box = figlio<QWidget>(*m_finestra, c.casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        digitaSopra(box, c.digitato);
        cambioMostrato(c.cambio);
        QCOMPARE(campo(c.unita, c.campo).toString(), c.altro);
        const QVector<QVariantList> prima = anagrafica();
        QList<bool> finestraAperta;
        mentreAvvisa([&] { finestraAperta << (m_finestra && m_finestra->isVisible()); });
        QWidget *premuto = figlio<QWidget>(*m_finestra, c.premuto);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(premuto))
            premuto = area->viewport();
        QVERIFY(premuto->isVisible() && premuto->isEnabled());
        // A check box answers on its box and caption, at its left.
        const QPoint punto = qobject_cast<QCheckBox *>(premuto) ? QPoint(6, premuto->height() / 2) : QPoint();
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QTest::mousePress(premuto, Qt::LeftButton, {}, punto);
        QVERIFY(!box->hasFocus());
        if (conEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            m_finestra->close();
        QVERIFY(!m_finestra->isVisible());
        // Its caller lets it go as soon as it is closed.
        m_finestra.reset();
        QTest::mouseRelease(&principale, Qt::LeftButton);
        QTRY_VERIFY(!titoliSistema().isEmpty());
        QTest::qWait(200);
        QCOMPARE(titoliSistema(), QStringList{c.titolo});
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 digitatoNonRegistrato(campo(c.unita, "Nominativo").toString(), c.detto, casellaDi(c.casella), c.digitato));
        QCOMPARE(finestraAperta, QList<bool>{true});
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }
    // A value typed for the current owner and left while another workstation holds the file.
    struct SuFileOccupato
    {
        QString casella;        // the box typed into
        int unita = 0;
        const char *campo = ""; // the field it stores
        QString digitato;       // stored as typed
        QString mostrato;       // what the box shows when the value is dropped: the file's
        QString titolo;         // of the box that names the value dropped
        QString avviso;         // its words
        // N.° afterwards, when a holder is typed: the count of the holder the file then holds,
        // never of one refused
        std::optional<QString> contatore;
    };
    // The value typed over the box; then another workstation holds the file (BEGIN EXCLUSIVE)
    // past the window's wait, shortened to 200 ms, and the box is left with Tab. The question
    // "Riprova / Annulla" comes once, with no write of the window open; the other workstation
    // lets the file go before it is answered. Riprova: the field holds the value, and no box
    // opens. Annulla: the file stays as it was, the box shows mostrato, and one box says avviso.
    // Either way N.° shows contatore, when given.
    void digitatoSulFileOccupato(const SuFileOccupato &s, bool riprova)
    {
        QWidget *box = figlio<QWidget>(*m_finestra, s.casella);
        QVERIFY(box->isEnabled());
        box->setFocus();
        digitaSopra(box, s.digitato);
        const QVector<QVariantList> prima = anagrafica();
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        sqlite3_busy_timeout(m_amb->db().handle(), 200);
        QStringList domande;
        QList<bool> inScrittura;
        MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
            domande << r.titolo;
            inScrittura << m_amb->db().inTransaction();
            altra->rollback();
            return riprova ? QMessageBox::Retry : QMessageBox::Cancel;
        });
        QTest::keyClick(box, Qt::Key_Tab);
        MessaggioSistema::impostaRisponditore({});
        // Let go however the window answered, for the file to be read.
        altra.reset();
        sqlite3_busy_timeout(m_amb->db().handle(), Connection::busyTimeout());
        QCOMPARE(domande, QStringList{QString::fromUtf8(DomandaArchivioOccupato::Titolo)});
        QCOMPARE(inScrittura, QList<bool>{false});
        if (riprova) {
            QTRY_COMPARE(campo(s.unita, s.campo).toString(), s.digitato);
            QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        } else {
            QTRY_COMPARE(titoli(m_amb->messaggi), QStringList{s.titolo});
            QCOMPARE(m_amb->messaggi.first().testo, s.avviso);
            QCOMPARE(anagrafica(), prima);
            auto *elenco = qobject_cast<QComboBox *>(box);
            QCOMPARE(elenco ? elenco->currentText() : qobject_cast<QLineEdit *>(box)->text(), s.mostrato);
        }
        QTest::qWait(100);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(m_amb->messaggi.size(), riprova ? 0 : 1);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        if (s.contatore)
            QCOMPARE(casella(*m_finestra, "Text8")->text(), *s.contatore);
    }
};

} // namespace AppelloProva
