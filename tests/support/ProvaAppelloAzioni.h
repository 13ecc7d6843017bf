#pragma once

// A roll-call or voting window (Finestra) opened on a fixture (Ambiente), and what a user does
// to it: its controls clicked and typed into, its rows, its system boxes, the owners' file.

#include "AmbienteProva.h"
#include "ControlliFinestra.h"
#include "RecordingPrintSystem.h"
#include "RicercaSenzaEsito.h"

#include "rollcall/ColoriAppello.h"

#include "printing/ModuloStampa.h"
#include "printing/frmStampa.h"

#include "recordform/DomandaSistema.h"
#include "recordform/RecordForm.h"

#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/widgets/VbColor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QObject>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloAzioni : public QObject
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
    // Every field of every unit, for comparing the file before and after.
    QVector<QVariantList> anagrafica()
    {
        return m_amb->db().query(QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID")).rows;
    }
    // The window opened on BIANCHI, represented by ROSSI, and a search (ricerca, as esegui takes
    // it) for a name nobody has: the form shows no owner, none of BIANCHI's state left on it. What the user then does to an owner (passi) is nobody's: one box titled titolo
    // says so and names what was not stored (digitato; empty for a command), nothing is written,
    // and no option shows ticked on nobody.
    void nessunCondominoDopo(const QStringList &ricerca, const QStringList &passi, const QString &digitato,
                             const QString &titolo)
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI', DATAPRESENZA = '15/03/2024' "
                                     "WHERE Nominativo = 'BIANCHI'"));
        apri();
        esegui(ricerca);
        QVERIFY(!m_finestra->DatPrimaryRs()->hasCurrent());
        verificaNessunCondomino();
        const QVector<QVariantList> prima = anagrafica();
        const QVariantList totali = m_amb->totali();
        esegui(passi);
        QTRY_VERIFY(!titoliSistema().isEmpty());
        QTest::qWait(100);
        QCOMPARE(titoliSistema(), QStringList{titolo});
        QCOMPARE(m_amb->domandeSistema.first().testo, RicercaSenzaEsito::avviso(digitato));
        QVERIFY(m_amb->domandeSistema.first().testo.startsWith(QStringLiteral("Nessun condomino è selezionato")));
        QCOMPARE(anagrafica(), prima);
        QCOMPARE(m_amb->totali(), totali);
        QVERIFY(m_amb->messaggi.isEmpty());
        if (!m_finestra->DatPrimaryRs()->hasCurrent())
            for (const char *opzione : {"Option1(0)", "Option1(1)"})
                QVERIFY2(!figlio<QRadioButton>(*m_finestra, QString::fromLatin1(opzione))->isChecked(), opzione);
    }
    // The form on no owner: no option, no flag, no holder, no count, no date, no name.
    void verificaNessunCondomino()
    {
        for (const char *opzione : {"Option1(0)", "Option1(1)", "Option1(2)"})
            QVERIFY2(!figlio<QRadioButton>(*m_finestra, QString::fromLatin1(opzione))->isChecked(), opzione);
        for (const char *spunta : {"CkFields(5)", "Delega"})
            QVERIFY2(!figlio<QCheckBox>(*m_finestra, QString::fromLatin1(spunta))->isChecked(), spunta);
        for (const char *nome : {"TxtFields(3)", "TxtFields(6)", "TxtFields(9)", "Text8"})
            QVERIFY2(testo(nome).isEmpty(), nome);
        QVERIFY(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"))->currentText().isEmpty());
    }
    // A unit's stored field.
    QVariant campo(int id, const char *nome)
    {
        return m_amb->db().scalar(QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE ID = ?").arg(QString::fromLatin1(nome)), {id});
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
