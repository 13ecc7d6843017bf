#pragma once

// The fixture the roll-call and voting window tests share, and the window opened on it
// with what a user does to it.

#include "AmbienteProva.h"
#include "ApriElenco.h"
#include "RecordingPrintSystem.h"
#include "Rotella.h"

#include "rollcall/ColoriAppello.h"
#include "rollcall/ContestoAppello.h"
#include "rollcall/FinestraAppello.h"
#include "rollcall/ModificheAltrui.h"
#include "rollcall/ValoriDigitati.h"

#include "printing/ModuloStampa.h"
#include "printing/frmStampa.h"

#include "recordform/RecordForm.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/MessaggioSistema.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/VbColor.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include <sqlite3.h>

namespace AppelloProva {

constexpr int Condominio = 7;
constexpr int Assemblea = 3;

// Condominium 7 "VILLA": building A (limit 1 on the Deleghe row) with three named units and
// one without a name or thousandths, listed fourth, after them; building B (4 owners:
// limit 0) with one, listed last; assembly 3; another condominium's unit.
struct AmbienteAppello : AmbienteProva
{
    AmbienteAppello()
    {
        esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'VILLA')"), {Condominio});
        esegui(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, nCond1, pal2Nome, pal2, nCond2) "
                              "VALUES (?, 'A', 10, 1, 'B', 4, 0)"),
               {Condominio});
        esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (?, ?, '2024-03-15')"),
               {Assemblea, Condominio});
        unita(1, "A", "1", "BIANCHI", 300);
        unita(2, "A", "2", "ROSSI", 200);
        unita(3, "A", "3", "D'ANGELO", 250);
        unita(4, "B", "1", "NERI", 250);
        unita(5, "A", "4", "", 0);
        esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi) "
                              "VALUES (9, 8, 'A', '1', '1', 'ESTRANEO', 1000)"));
    }

    void unita(int id, const char *palazzina, const char *interno, const char *nome, double millesimi)
    {
        esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi) "
                              "VALUES (?, ?, ?, '1', ?, ?, ?)"),
               {id, Condominio, QString::fromLatin1(palazzina), QString::fromLatin1(interno), QString::fromUtf8(nome),
                millesimi});
    }

    // PRESENZA, DELEGA, Delegato of a unit.
    QVariantList riga(int id)
    {
        return db().query(QStringLiteral("SELECT PRESENZA, DELEGA, Delegato FROM ANAGRAFICA WHERE ID = ?"), {id}).rows.value(0);
    }

    QVariantList totali()
    {
        return db().query(QStringLiteral("SELECT Presenti, Deleghe, Millesimi FROM Assemblea WHERE id = ?"), {Assemblea})
            .rows.value(0);
    }

    static ContestoAppello contesto()
    {
        ContestoAppello c;
        c.testoScelta = QStringLiteral("7   | VILLA");
        c.idAssembleaTesto = QStringLiteral("3");
        c.dataAssembleaTesto = QStringLiteral("15/03/2024");
        c.idCondominio = Condominio;
        c.idAssemblea = Assemblea;
        return c;
    }
};

// The other workstation's write a command waits for, committed at its first wait: the busy
// handler (sqlite3_busy_handler) of the window's connection, with this as its data.
struct ScritturaInCorso
{
    Connection *altra = nullptr;
    int attese = 0;
};

inline int concludeScritturaAltrui(void *dati, int)
{
    auto *scrittura = static_cast<ScritturaInCorso *>(dati);
    if (scrittura->attese++ == 0 && !scrittura->altra->commit())
        qWarning("the other workstation's write did not commit");
    return 1; // try again
}

// The notice of a value typed into a box (casella) for the owner nome and not stored, the file
// holding detto of him.
inline QString digitatoNonRegistrato(const QString &nome, const QString &detto, ValoriDigitati::Casella casella,
                                     const QString &testo)
{
    return ModificheAltrui::avvisoNonRegistrato(false, nome, detto,
                                                {.comando = false, .digitati = {ValoriDigitati::descrizione(casella, testo)}});
}

// The box a holder is typed into, by the name of the window's control.
inline ValoriDigitati::Casella casellaDi(const QString &nome)
{
    if (nome == QLatin1String("Combo2"))
        return ValoriDigitati::Casella::SceltaDelegato;
    if (nome == QLatin1String("Combo4"))
        return ValoriDigitati::Casella::Candidato;
    return ValoriDigitati::Casella::Delegato;
}

template <typename T> T *figlio(QObject &w, const QString &nome)
{
    T *trovato = w.findChild<T *>(nome);
    if (!trovato)
        qFatal("no control %s", qPrintable(nome));
    return trovato;
}

inline QLineEdit *casella(QWidget &w, const char *nome)
{
    return figlio<QLineEdit>(w, QString::fromLatin1(nome));
}

// A control's background: its data area's, or another role's.
inline QColor sfondo(QWidget *w, QPalette::ColorRole ruolo = QPalette::Base)
{
    return w->palette().color(ruolo);
}

// A roll-call window (Finestra) on a fixture (Ambiente), and what a user does to it.
template <typename Finestra, typename Ambiente> class ProvaFinestraAppello : public QObject
{
protected:
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<Finestra> m_finestra;

    void prepara()
    {
        RecordForm::nuovaEsecuzione();
        VariabiliComuni::FormCaricato = false;
        VariabiliComuni::LimiteDeleghe = 0;
        m_amb = std::make_unique<Ambiente>();
    }

    // The window and the fixture gone, the print module as a test leaves it.
    void chiudi()
    {
        m_finestra.reset();
        m_amb.reset();
        ModuloStampa::istanza().stato() = ModuloStampa::Stato{};
        ModuloStampa::istanza().impostaSistema(std::make_shared<RecordingPrintSystem>());
    }

    Finestra &apri()
    {
        m_finestra = std::make_unique<Finestra>(Ambiente::contesto());
        m_finestra->show();
        QApplication::setActiveWindow(m_finestra.get());
        if (!QTest::qWaitForWindowActive(m_finestra.get()))
            qWarning("window not active");
        return *m_finestra;
    }

    // The window on condominium 99, which has no unit, and on its assembly 4, whose stored
    // totals are 5, 2 and 400.
    Finestra &apriSenzaUnita()
    {
        m_amb->esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Presenti, Deleghe, Millesimi) VALUES (4, 99, 5, 2, 400)"));
        ContestoAppello c = Ambiente::contesto();
        c.idCondominio = 99;
        c.idAssemblea = 4;
        m_finestra = std::make_unique<Finestra>(c);
        m_finestra->show();
        return *m_finestra;
    }

    void clicca(const QString &nome)
    {
        QWidget *controllo = figlio<QWidget>(*m_finestra, nome);
        // A check box answers on its box and caption, at its left, however wide the layout made it.
        const QPoint punto = qobject_cast<QCheckBox *>(controllo) ? QPoint(6, controllo->height() / 2) : QPoint();
        QTest::mouseClick(controllo, Qt::LeftButton, {}, punto);
    }
    QCheckBox *spunta(const char *nome) { return figlio<QCheckBox>(*m_finestra, QString::fromLatin1(nome)); }
    QString testo(const char *nome) { return casella(*m_finestra, nome)->text(); }
    // Shown where it stands (its tab may be behind another).
    bool visibile(const char *nome) { return !figlio<QWidget>(*m_finestra, QString::fromLatin1(nome))->isHidden(); }
    void scheda(int indice) { figlio<QTabWidget>(*m_finestra, QStringLiteral("SSTab1"))->setCurrentIndex(indice); }
    // The current owner's boxes as both windows build them: headed LbLabel(1..5), locked,
    // showing the unit whose ID the hidden TxtFields(5) holds.
    void verificaCaselleCondomino()
    {
        const struct { const char *casella; const char *etichetta; const char *didascalia; const char *campo; } caselle[] = {
            {"TxtFields(0)", "LbLabel(1)", "Edificio", "Palazzina"},     {"TxtFields(1)", "LbLabel(2)", "scala", "Scala"},
            {"TxtFields(2)", "LbLabel(3)", "interno", "Interno"},        {"TxtFields(3)", "LbLabel(4)", "Nominativo", "Nominativo"},
            {"TxtFields(4)", "LbLabel(5)", "Millesimi", nullptr}};
        QLineEdit *id = casella(*m_finestra, "TxtFields(5)");
        QVERIFY(id->isHidden());
        const int unita = id->text().toInt();
        QVERIFY(unita > 0);
        const QVariantList valori = m_amb->db()
                                        .query(QStringLiteral("SELECT Palazzina, Scala, Interno, Nominativo FROM ANAGRAFICA WHERE ID = ?"),
                                               {unita})
                                        .rows.value(0);
        QCOMPARE(valori.size(), 4);
        for (int i = 0; i < 5; ++i) {
            QLabel *didascalia = figlio<QLabel>(*m_finestra, QString::fromLatin1(caselle[i].etichetta));
            QCOMPARE(didascalia->text(), QString::fromLatin1(caselle[i].didascalia));
            QVERIFY(didascalia->isVisible());
            QLineEdit *c = casella(*m_finestra, caselle[i].casella);
            QVERIFY2(c->isReadOnly(), caselle[i].casella);
            QVERIFY2(c->isVisible(), caselle[i].casella);
            if (caselle[i].campo)
                QCOMPARE(c->text(), valori.at(i).toString());
            else
                QVERIFY(!c->text().isEmpty());
        }
    }
    // A key to the widget that has the focus, as the user types it.
    void premi(Qt::Key tasto)
    {
        QWidget *fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : m_finestra.get(), tasto);
    }
    // The holder's name typed into the list of names, and Enter.
    void scegliDelegato(const QString &nome)
    {
        auto *combo = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        combo->setFocus();
        QTest::keyClicks(combo, nome);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    // A row of the owners grid clicked.
    void clicRiga(int riga)
    {
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        const QModelIndex cella = griglia->model()->index(riga, griglia->horizontalHeader()->logicalIndexAt(5));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
    }
    // The holder's counter Text8: its text and whether it shows the warning colours.
    QPair<QString, bool> contatore()
    {
        QLineEdit *text8 = casella(*m_finestra, "Text8");
        const QColor fondo = sfondo(text8);
        if (fondo != VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo) && fondo != VbColor::toColor(ColoriAppello::ContatoreSfondo))
            qWarning("Text8 in neither colour");
        return {text8->text(), fondo == VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo)};
    }

    // Owner 2 present, owner 3 represented by ROSSI; owner 1 (building A, limit 1) given the
    // holder ROSSI, who then carries two proxies, in warning colours. A click on another row
    // of the grid shows that owner as a move does, in either window: the count of his own
    // holder, or an empty counter; the holder's chooser open unless he is present.
    void rigaSceltaComeSpostamento()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = (ID = 2), DELEGA = (ID = 3), "
                                     "Delegato = CASE ID WHEN 3 THEN 'ROSSI' END WHERE IdCondominio = ?"),
                      {Condominio});
        apri();
        auto *combo2 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(contatore(), qMakePair(QStringLiteral("2"), true));

        clicRiga(1);
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("ROSSI"));
        QCOMPARE(contatore(), qMakePair(QString(), false));
        QVERIFY(!combo2->isEnabled());

        clicRiga(4);
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("NERI"));
        QCOMPARE(contatore(), qMakePair(QString(), false));
        QVERIFY(combo2->isEnabled());
        QVERIFY(casella(*m_finestra, "TxtFields(6)")->isEnabled());

        clicRiga(2);
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("D'ANGELO"));
        QCOMPARE(contatore(), qMakePair(QStringLiteral("2"), true));
        QVERIFY(combo2->isEnabled());
    }

    // F8 on a box, with one printer ("Laser") installed: the print dialogs that came up, each closed.
    int stampaConF8(QWidget *casella)
    {
        RecordingPrintSystem::Printer laser;
        laser.name = QStringLiteral("Laser");
        ModuloStampa::istanza().impostaSistema(
            std::make_shared<RecordingPrintSystem>(QList<RecordingPrintSystem::Printer>{laser}, QStringLiteral("Laser")));
        int dialoghi = 0;
        QTimer attesa;
        attesa.setInterval(5);
        connect(&attesa, &QTimer::timeout, this, [&] {
            if (auto *dialogo = qobject_cast<frmStampa *>(QApplication::activeModalWidget())) {
                ++dialoghi;
                dialogo->reject();
            }
        });
        attesa.start();
        QTest::keyClick(casella, Qt::Key_F8);
        attesa.stop();
        return dialoghi;
    }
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
    // The system boxes answered OK and recorded as the fixture records them, with passo run
    // while each is open (to see what the window shows the user reading it).
    void mentreAvvisa(std::function<void()> passo)
    {
        DomandaSistema::impostaRisponditore([this, passo = std::move(passo)](const QString &titolo, const QString &testo) {
            m_amb->domandeSistema.append({titolo, testo, {}, 0, 0});
            passo();
            return QMessageBox::Ok;
        });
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
    // A box left as the user leaves it: "Tab", "Esc" (the window closed), a function key
    // ("F7"), or a click on the control so named.
    void lascia(QWidget *casella, const QString &come)
    {
        if (come == QLatin1String("Tab"))
            QTest::keyClick(casella, Qt::Key_Tab);
        else if (come == QLatin1String("Esc"))
            QTest::keyClick(casella, Qt::Key_Escape);
        else if (come == QLatin1String("F7"))
            QTest::keyClick(casella, Qt::Key_F7);
        else
            clicca(come);
    }
    // The titles of the system message boxes shown.
    QStringList titoliSistema() { return titoli(m_amb->domandeSistema); }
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
    // Every field of every unit, for comparing the file before and after.
    QVector<QVariantList> anagrafica()
    {
        return m_amb->db().query(QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID")).rows;
    }
    // A unit's stored field.
    QVariant campo(int id, const char *nome)
    {
        return m_amb->db().scalar(QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE ID = ?").arg(QString::fromLatin1(nome)), {id});
    }
    // What was typed into a list of names for the current owner (unita), its list then opened
    // with F4: nothing is stored while it is open. Taken (preso) with Down and Return, the name
    // the list stood on is stored once, and once only when the box is then left; else closed
    // with Esc, the typing goes on as it was, and erased back and left it stores nothing. No box
    // either way. The name taken; empty when none was.
    QString elencoApertoSu(QComboBox *combo, int unita, const QString &digitato, bool preso)
    {
        annotaScritti();
        const QVector<QVariantList> prima = anagrafica();
        const QVariantList totali = m_amb->totali();
        combo->setFocus();
        digitaSopra(combo, digitato);
        QAbstractItemView *elenco = apriElenco(combo);
        QString nome;
        [&] {
            QVERIFY(elenco->isVisible());
            QCOMPARE(anagrafica(), prima);
            QCOMPARE(m_amb->totali(), totali);
            if (preso) {
                QTest::keyClick(elenco, Qt::Key_Down);
                nome = elenco->currentIndex().data().toString();
                QVERIFY(!nome.trimmed().isEmpty());
                QTest::keyClick(elenco, Qt::Key_Return);
                // As stored: a candidate in upper case, without the blanks around it.
                const QString scritto = QStringLiteral("%1 %2").arg(unita).arg(nome.toUpper().trimmed());
                QTRY_COMPARE(scritti(), scritto);
                QTest::keyClick(combo, Qt::Key_Tab);
                QCOMPARE(scritti(), scritto);
            } else {
                QTest::keyClick(elenco, Qt::Key_Escape);
                QTRY_VERIFY(!elenco->isVisible());
                QCOMPARE(combo->currentText(), digitato);
                digitaSopra(combo, QString());
                QTest::keyClick(combo, Qt::Key_Tab);
                QCOMPARE(anagrafica(), prima);
                QCOMPARE(m_amb->totali(), totali);
            }
            QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
            QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
        }();
        return nome;
    }
    // A name typed into a list of names for the current owner (unita), its list opened (come)
    // and Return (or chiusura) pressed at once, then the box left with Tab. A name the list does
    // not hold: the list stands on none, Return only closes it, and the name typed is what the
    // owner's field campo then holds, whatever it held, never the list's first row. A listed name
    // in other case: the list stands on it (atteso), Return takes it. No box either way.
    void invioSullElencoAperto(QComboBox *combo, int unita, const char *campo, const QString &digitato, const QString &come,
                               const QString &atteso, Qt::Key chiusura = Qt::Key_Return)
    {
        const bool elencato = combo->findText(atteso) >= 0;
        combo->setFocus();
        digitaSopra(combo, digitato);
        QAbstractItemView *elenco = apriElenco(combo, come);
        QVERIFY(elenco->isVisible());
        QCOMPARE(elenco->currentIndex().data().toString(), elencato ? atteso : QString());
        QTest::keyClick(elenco, chiusura);
        QTRY_VERIFY(!elenco->isVisible());
        if (!elencato)
            QCOMPARE(combo->currentText(), digitato);
        QTest::keyClick(combo, Qt::Key_Tab);
        QTRY_COMPARE(this->campo(unita, campo).toString(), atteso);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
    }
    // A name typed into a list of names for the current owner (unita), its list opened with F4
    // and more keys (tasti) typed while it is open, sent to the list as a keyboard sends them:
    // they go on the text, which then shows mostrato, and the list stands on the name so typed,
    // letter case aside, or on none. Nothing is stored while the list is open. Return, then Tab:
    // the owner's field campo holds atteso. No box.
    void digitaConElencoAperto(QComboBox *combo, int unita, const char *campo, const QString &digitato,
                               QTestEventList tasti, const QString &mostrato, const QString &atteso)
    {
        const QVector<QVariantList> prima = anagrafica();
        combo->setFocus();
        digitaSopra(combo, digitato);
        QAbstractItemView *elenco = apriElenco(combo);
        QVERIFY(elenco->isVisible());
        tasti.simulate(elenco);
        QVERIFY(elenco->isVisible());
        QCOMPARE(combo->currentText(), mostrato);
        QCOMPARE(elenco->currentIndex().row(), combo->findText(mostrato, Qt::MatchFixedString));
        QCOMPARE(anagrafica(), prima);
        QTest::keyClick(elenco, Qt::Key_Return);
        QTRY_VERIFY(!elenco->isVisible());
        QTest::keyClick(combo, Qt::Key_Tab);
        QTRY_COMPARE(this->campo(unita, campo).toString(), atteso);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(titoli(m_amb->messaggi).join(QLatin1Char(','))));
    }
    // What was typed into a list of names for the current owner (unita), then an arrow key
    // (tasto, with modificatori) pressed volte times in the closed box: each step is typing, and
    // nothing is written before the box is left; it shows atteso; left with Tab, the owner's
    // field campo holds what the box showed, letter case and outer blanks aside (the candidate is
    // stored in upper case). No box.
    void frecciaSullElenco(QComboBox *combo, int unita, const char *campo, const QString &digitato, Qt::Key tasto,
                           Qt::KeyboardModifiers modificatori, const QString &atteso, int volte = 1)
    {
        const QVector<QVariantList> prima = anagrafica();
        const QVariantList totali = m_amb->totali();
        combo->setFocus();
        digitaSopra(combo, digitato);
        for (int passo = 0; passo < volte; ++passo)
            QTest::keyClick(combo, tasto, modificatori);
        QTest::qWait(50);
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(m_amb->totali(), totali);
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), atteso);
        QTest::keyClick(combo, Qt::Key_Tab);
        QTRY_COMPARE(this->campo(unita, campo).toString().trimmed().toUpper(), atteso.trimmed().toUpper());
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }
    // The wheel turned over a list of names (and over its text) by a user scrolling past it:
    // the box keeps what it showed, and neither then nor when the owner is left with the button
    // successivo is anything written, nor any box shown.
    void rotellaSu(QComboBox *combo, const QString &successivo)
    {
        QVERIFY(combo->isEnabled());
        const QString mostrato = combo->currentText();
        const QVector<QVariantList> prima = anagrafica();
        for (QWidget *sotto : {static_cast<QWidget *>(combo), static_cast<QWidget *>(combo->lineEdit())}) {
            rotella(sotto);
            rotella(sotto);
        }
        QCOMPARE(combo->currentText(), mostrato);
        QCOMPARE(anagrafica(), prima);
        clicca(successivo);
        QCOMPARE(anagrafica(), prima);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }
    // Its rows: scelto, the user chose the owner the window put on the form.
    static void righeDataConF7()
    {
        QTest::addColumn<bool>("scelto");
        QTest::newRow("on the owner the window put on the form") << false;
        QTest::newRow("on him, chosen with a click on his row") << true;
    }
    // Another workstation deletes the current owner (unit 2) and the window puts another on the
    // form; three seconds later the user chooses him with a click on his row (scelto), or not.
    // The unit put on the form, and his name as the boxes name him.
    void postoDallaFinestra(bool scelto, int *unita, QString *nome)
    {
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        *unita = testo("TxtFields(5)").toInt();
        QVERIFY(*unita != 2 && *unita > 0);
        *nome = testo("TxtFields(3)");
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
        if (scelto)
            clicRiga(figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"))->currentIndex().row());
    }
    // A date typed over the current owner's "Data Assemblea", as the user types it.
    QLineEdit *digitaData(const QString &data)
    {
        QLineEdit *casellaData = casella(*m_finestra, "TxtFields(9)");
        QTest::mouseClick(casellaData, Qt::LeftButton);
        digitaSopra(casellaData, data);
        return casellaData;
    }
    // What the boxes say of a date typed in "Data Assemblea" and not stored.
    static QString dataDigitata(const QString &data)
    {
        return ModificheAltrui::digitato(QString(), QString::fromLatin1(FinestraAppello::DidascaliaData), data);
    }
    // The system boxes shown that name a date typed.
    QList<MessaggioVisto> avvisiDellaData(const QString &data)
    {
        QList<MessaggioVisto> avvisi;
        for (const MessaggioVisto &m : m_amb->domandeSistema)
            if (m.testo.contains(dataDigitata(data), Qt::CaseInsensitive))
                avvisi << m;
        return avvisi;
    }
    // The date typed on the owner the window put on the form (unita, named nome) and then a
    // write of his row begun: the file keeps his date (prima), the date box shows what the file
    // holds of the owner current now, and one box (titled titolo) names him and the date,
    // dropped alone or with a command on him (comando) that was not taken either.
    void dataNonRegistrata(int unita, const QString &nome, const QVariant &prima, const QString &data,
                           const QString &titolo, bool comando)
    {
        QTRY_VERIFY(!avvisiDellaData(data).isEmpty() || campo(unita, "DATAPRESENZA") != prima);
        QCOMPARE(campo(unita, "DATAPRESENZA"), prima);
        const QList<MessaggioVisto> avvisi = avvisiDellaData(data);
        QCOMPARE(avvisi.size(), 1);
        QCOMPARE(avvisi.first().titolo, titolo);
        QCOMPARE(avvisi.first().testo,
                 ModificheAltrui::avvisoNonScelto(nome, {.comando = comando, .digitati = {dataDigitata(data)}}));
        const int corrente = testo("TxtFields(5)").toInt();
        QCOMPARE(testo("TxtFields(9)"), corrente > 0 ? campo(corrente, "DATAPRESENZA").toString() : QString());
    }
    // A date typed over the "Data Assemblea" box of the owner the window put on the form
    // (postoDallaFinestra), and F7. Unless the user chose him first, the date is not stored on
    // him, one box (titled titolo) names him and the date, and the box shows his stored date
    // again; F7 counts all the same. Chosen, the same keys store the date.
    void dataConF7Su(bool scelto, const QString &titolo)
    {
        int corrente = 0;
        QString nome;
        postoDallaFinestra(scelto, &corrente, &nome);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        QLineEdit *data = digitaData(QStringLiteral("16/12/2026"));
        QTest::keyClick(data, Qt::Key_F7);
        QTRY_VERIFY(!titoliSistema().isEmpty());
        if (scelto) {
            QCOMPARE(campo(corrente, "DATAPRESENZA").toString(), QStringLiteral("16/12/2026"));
            QVERIFY(!titoliSistema().contains(titolo));
            return;
        }
        dataNonRegistrata(corrente, nome, dataPrima, QStringLiteral("16/12/2026"), titolo, false);
        // F7's own count follows.
        QCOMPARE(titoliSistema().size(), 2);
    }
    // Its rows: acceso, the present-only filter turned on (else, on from the start, turned off);
    // scelto, as righeDataConF7's.
    static void righeDataConFiltro()
    {
        QTest::addColumn<bool>("acceso");
        QTest::addColumn<bool>("scelto");
        for (bool acceso : {true, false})
            for (bool scelto : {false, true})
                QTest::addRow("filter turned %s, %s", acceso ? "on" : "off",
                              scelto ? "on the owner chosen with a click on his row" : "on the owner the window put on the form")
                    << acceso << scelto;
    }
    // A date typed over the "Data Assemblea" box of the owner the window put on the form
    // (postoDallaFinestra; units 1 to 3 present), and the present-only filter clicked: it
    // filters, or shows every owner again, all the same. Unless the user chose him first, the
    // date is not stored on him, and one box (titled titolo) names him and the date; chosen, the
    // same click stores it, and no box opens.
    void dataConFiltroSu(bool acceso, bool scelto, const QString &titolo)
    {
        const QString data = QStringLiteral("01/01/2030");
        int corrente = 0;
        QString nome;
        postoDallaFinestra(scelto, &corrente, &nome);
        QCOMPARE(spunta("Check5")->isChecked(), !acceso);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        digitaData(data);
        clicca(QStringLiteral("Check5"));
        QCOMPARE(spunta("Check5")->isChecked(), acceso);
        QCOMPARE(m_finestra->DatPrimaryRs()->isFiltered(), acceso);
        if (!scelto)
            return dataNonRegistrata(corrente, nome, dataPrima, data, titolo, false);
        QCOMPARE(campo(corrente, "DATAPRESENZA").toString(), data);
        QTest::qWait(200);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }
    // What a user does, step by step, as a table names it:
    //   "clic:Command6"          a click on the control so named
    //   "tasto:F7"               a key, to the control that has the focus
    //   "menu:mnuAnagrafica"     a menu item chosen
    //   "scheda:1"               a tab of SSTab1 shown ("scheda:SSTab2:2", of another)
    //   "digita:Combo3:NERI"     a text typed into the box so named (its list's, for a list)
    //   "riga:MyGriglia"         a click on the row after the current one of the grid so named
    //   "doppio:MyGriglia"       a double click there
    //   "si"                     the next question of the system box answered Yes
    void esegui(const QStringList &passi)
    {
        for (const QString &passo : passi) {
            const QString tipo = passo.section(QLatin1Char(':'), 0, 0);
            const QString nome = passo.section(QLatin1Char(':'), 1, 1);
            if (tipo == QLatin1String("clic")) {
                clicca(nome);
            } else if (tipo == QLatin1String("tasto")) {
                const QKeyCombination tasto = QKeySequence::fromString(nome)[0];
                QWidget *fuoco = QApplication::focusWidget();
                QTest::keyClick(fuoco ? fuoco : m_finestra.get(), tasto.key(), tasto.keyboardModifiers());
            } else if (tipo == QLatin1String("menu")) {
                QAction *voce = m_finestra->voceMenu(nome);
                QVERIFY2(voce, qPrintable(passo));
                voce->trigger();
            } else if (tipo == QLatin1String("scheda")) {
                const QString schede = passo.count(QLatin1Char(':')) > 1 ? nome : QStringLiteral("SSTab1");
                figlio<QTabWidget>(*m_finestra, schede)->setCurrentIndex(passo.section(QLatin1Char(':'), -1).toInt());
            } else if (tipo == QLatin1String("digita")) {
                QWidget *box = figlio<QWidget>(*m_finestra, nome);
                box->setFocus();
                QTest::keyClicks(box, passo.section(QLatin1Char(':'), 2));
            } else if (tipo == QLatin1String("riga") || tipo == QLatin1String("doppio")) {
                auto *griglia = figlio<QTableView>(*m_finestra, nome);
                const int riga = (griglia->currentIndex().row() + 1) % griglia->model()->rowCount();
                const QModelIndex cella = griglia->model()->index(riga, griglia->horizontalHeader()->logicalIndexAt(5));
                const QPoint punto = griglia->visualRect(cella).center();
                // A double click: a click, then the second press and its release.
                QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, punto);
                if (tipo == QLatin1String("doppio")) {
                    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, punto);
                    QTest::mouseRelease(griglia->viewport(), Qt::LeftButton, {}, punto);
                }
            } else if (tipo == QLatin1String("si")) {
                m_amb->risposteSistema.push_back(QMessageBox::Yes);
            } else {
                QFAIL(qPrintable(passo));
            }
        }
    }
    // Its rows' columns: what the user does after typing the date (passi, as esegui takes them),
    // whether it is a command on the owner himself (comando), not taken either, and what he did
    // before, on opening the window (prima).
    static void colonneScrittureDellaRiga()
    {
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<bool>("comando");
        QTest::addColumn<QStringList>("prima");
    }
    // A date typed on the owner the window put on the form (postoDallaFinestra), then what the
    // user does (passi), which writes his row: the date is not stored (dataNonRegistrata).
    void dataPrimaDi(const QStringList &passi, bool comando, const QString &titolo)
    {
        const QString data = QStringLiteral("01/01/2030");
        int corrente = 0;
        QString nome;
        postoDallaFinestra(false, &corrente, &nome);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        digitaData(data);
        esegui(passi);
        dataNonRegistrata(corrente, nome, dataPrima, data, titolo, comando);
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
    };
    // The value typed over the box; then another workstation holds the file (BEGIN EXCLUSIVE)
    // past the window's wait, shortened to 200 ms, and the box is left with Tab. The question
    // "Riprova / Annulla" comes once, with no write of the window open; the other workstation
    // lets the file go before it is answered. Riprova: the field holds the value, and no box
    // opens. Annulla: the file stays as it was, the box shows mostrato, and one box says avviso.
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
    }
    // What a box shows typed over, as the user does: all selected, then the keys.
    void digitaSopra(QWidget *box, const QString &testo)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (testo.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, testo);
    }
    // A unit's field as the owners grid shows it in a role; invalid when the grid does not list the unit.
    QVariant inGriglia(int id, const char *campo, int ruolo = Qt::EditRole)
    {
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        Recordset *rs = m_finestra->DatPrimaryRs();
        const int colonnaId = rs->fieldIndex(QStringLiteral("ID"));
        const int colonna = rs->fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < griglia->model()->rowCount(); ++r)
            if (griglia->model()->index(r, colonnaId).data(Qt::EditRole).toInt() == id)
                return griglia->model()->index(r, colonna).data(ruolo);
        return QVariant();
    }
    // A unit's yes/no field as the owners grid shows it.
    bool spuntatoInGriglia(int id, const char *campo)
    {
        const QVariant stato = inGriglia(id, campo, Qt::CheckStateRole);
        if (!stato.isValid())
            qWarning("unit %d not in the grid", id);
        return stato == Qt::Checked;
    }
};

} // namespace AppelloProva
