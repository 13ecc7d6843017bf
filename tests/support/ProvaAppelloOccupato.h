#pragma once

// A value typed for the current owner and left, however the user leaves it, while another
// workstation holds the file past the window's wait: the busy question names it, Riprova stores
// it once, Annulla stores nothing, then or later.

#include "FileOccupatoProva.h"
#include "ProvaAppelloGrafie.h"
#include "TastiInAnticipo.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QtTest>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloOccupato : public ProvaAppelloGrafie<Finestra, Ambiente>
{
protected:
    using Base = ProvaAppelloGrafie<Finestra, Ambiente>;
    using Base::m_amb;
    using Base::m_finestra;
    using Base::anagrafica;
    using Base::campo;
    using Base::digitaSopra;
    using Base::esegui;

    // A row for each answer to the busy question.
    static void righeRisposta()
    {
        QTest::addColumn<bool>("riprova"); // the answer to the busy question: Riprova, else Annulla
        QTest::newRow("Riprova") << true;
        QTest::newRow("Annulla") << false;
    }

    // Its rows' columns; a row for each answer to the busy question.
    static void colonneSulFileOccupato()
    {
        QTest::addColumn<QString>("casella");    // the box typed into
        QTest::addColumn<QString>("campo");      // the field that stores it
        QTest::addColumn<QString>("valore");     // typed over the box's text; after it, with aggiunto
        QTest::addColumn<bool>("aggiunto");
        QTest::addColumn<QStringList>("prima");  // what the user does before typing (as esegui takes it)
        QTest::addColumn<QStringList>("lasciato"); // how the value is left; "chiusura": the window closed
        QTest::addColumn<bool>("spostato");      // leaving it moves the form to another owner
        QTest::addColumn<bool>("comando");       // leaving it is a command that writes its own change
        QTest::addColumn<QString>("domanda");    // the command's own question, answered with its first button
        QTest::addColumn<bool>("riprova");       // the answer: Riprova, else Annulla
    }
    static void rigaSulFileOccupato(const char *nome, const QString &casella, const QString &campo, const QString &valore,
                                    const QStringList &lasciato, bool spostato = false, const QStringList &prima = {},
                                    bool aggiunto = false, bool comando = false, const QString &domanda = {})
    {
        for (bool riprova : {true, false})
            QTest::addRow("%s, %s", nome, riprova ? "Riprova" : "Annulla")
                << casella << campo << valore << aggiunto << prima << lasciato << spostato << comando << domanda << riprova;
    }
    // The date typed over "Data Assemblea" and left by a command on the owner (passi), which goes
    // on once the date is stored or dropped; domanda, the title of the command's own question.
    static void rigaDataPrimaDelComando(const char *nome, const QStringList &passi, const QString &domanda = {})
    {
        rigaSulFileOccupato(nome, QStringLiteral("TxtFields(9)"), QStringLiteral("DATAPRESENZA"), QStringLiteral("01/01/2030"),
                            passi, false, {}, false, true, domanda);
    }
    // The date typed over "Data Assemblea" and left by each way the window has (lasciata: name,
    // steps), the form moving to another owner unless it is closed.
    static void righeDataSulFileOccupato(const QList<QPair<const char *, QStringList>> &lasciata)
    {
        for (const auto &[nome, passi] : lasciata)
            rigaSulFileOccupato(nome, QStringLiteral("TxtFields(9)"), QStringLiteral("DATAPRESENZA"),
                                QStringLiteral("01/01/2030"), passi, passi != QStringList{QStringLiteral("chiusura")});
    }

    // The row's value typed for the owner the form shows (unit unita) and left while the file is
    // held: the question names it, with no write of the window open, while its box shows it.
    // Riprova stores it, and the background window's line about the busy file goes; Annulla stores
    // nothing, then or when the window closes (the command that left it going on with its own
    // change), the box shows the file as the box that names the value opens (and after, on the
    // same owner), and the line about the busy file goes once the file is free.
    void lasciatoSulFileOccupato(int unita)
    {
        QFETCH(QString, casella);
        QFETCH(QString, campo);
        QFETCH(QString, valore);
        QFETCH(bool, aggiunto);
        QFETCH(QStringList, prima);
        QFETCH(QStringList, lasciato);
        QFETCH(bool, spostato);
        QFETCH(bool, comando);
        QFETCH(QString, domanda);
        QFETCH(bool, riprova);
        QWidget *box = figlio<QWidget>(*m_finestra, casella);
        const auto testoBox = [box] {
            auto *elenco = qobject_cast<QComboBox *>(box);
            return elenco ? elenco->currentText() : qobject_cast<QLineEdit *>(box)->text();
        };
        esegui(prima);
        const QString mostrato = testoBox();
        box->setFocus();
        if (aggiunto) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, valore);
            valore.prepend(mostrato);
        } else {
            digitaSopra(box, valore);
        }
        const QVector<QVariantList> file = anagrafica();
        const QVariant registrato = this->campo(unita, qPrintable(campo));
        // What the value's store leaves of the file: all of it, or with the command's own
        // change, the value's field.
        const auto comeRegistrato = [&] {
            QCOMPARE(this->campo(unita, qPrintable(campo)), registrato);
            if (!comando)
                QCOMPARE(anagrafica(), file);
        };
        if (!domanda.isEmpty())
            m_amb->risposte.push_back(1);
        FileOccupatoProva::Visto visto = FileOccupatoProva::suFileOccupato(
            *m_amb, riprova,
            [&] {
                if (lasciato == QStringList{QStringLiteral("chiusura")})
                    m_finestra->close();
                else
                    esegui(lasciato);
            },
            testoBox);
        // The command's own question is not about the value.
        for (qsizetype i = m_amb->messaggi.size() - 1; i >= 0; --i) {
            if (domanda.isEmpty() || m_amb->messaggi.at(i).titolo != domanda)
                continue;
            m_amb->messaggi.removeAt(i);
            visto.alMessaggio.removeAt(i);
        }
        FileOccupatoProva::verificaDomanda(*m_amb, visto, riprova, valore, valore, mostrato);
        if (QTest::currentTestFailed())
            return;
        if (riprova) {
            QTRY_COMPARE(this->campo(unita, qPrintable(campo)).toString(), valore);
            m_finestra->close();
            QCOMPARE(this->campo(unita, qPrintable(campo)).toString(), valore);
            return;
        }
        comeRegistrato();
        if (!spostato)
            QCOMPARE(testoBox(), mostrato);
        // The file free again, the background window's line no longer says it is busy.
        QTRY_VERIFY2(!FileOccupatoProva::rigaDelloSfondo(*m_amb).contains(QStringLiteral("in uso")),
                     qPrintable(FileOccupatoProva::rigaDelloSfondo(*m_amb)));
        m_finestra->close();
        comeRegistrato();
        QCOMPARE(m_amb->messaggi.size(), 1);
    }

    // The other workstation's wait, short for the tests.
    static constexpr int Attesa = 300;

    // azione run while another workstation holds the file with readers kept out (BEGIN
    // EXCLUSIVE) past the window's wait (Attesa), given the step that lets the file go; the busy
    // question, asked (and answered) by domanda when given, lets it go too: true for Riprova.
    void sulFileBloccato(const std::function<void(const std::function<void()> &lascia)> &azione,
                         const std::function<bool(const QString &)> &domanda)
    {
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const int attesa = Connection::busyTimeout();
        Connection::setBusyTimeout(Attesa);
        sqlite3_busy_timeout(m_amb->db().handle(), Attesa);
        const auto ripristina = qScopeGuard([&] {
            MessaggioSistema::impostaRisponditore({});
            altra.reset();
            Connection::setBusyTimeout(attesa);
            sqlite3_busy_timeout(m_amb->db().handle(), attesa);
        });
        const auto lascia = [&] {
            if (altra->inTransaction())
                altra->rollback();
        };
        if (domanda)
            MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
                lascia();
                return domanda(r.testo) ? QMessageBox::Retry : QMessageBox::Cancel;
            });
        azione(lascia);
    }

    // A holder typed key by key into "Delegato" for the owner unita the form shows, whose stored
    // holder counts contatore, while another workstation holds the file: no key waits for the
    // file nor opens a box, N.° stays empty and the name goes in whole. Left with Tab, the busy
    // question names the name whole; Riprova stores it (N.° then counts it, dopo), Annulla keeps
    // the stored holder and his count, one box saying what was not stored.
    void delegatoDigitatoSulFileBloccato(int unita, const QString &contatore, const QString &dopo, bool riprova)
    {
        const QString nome = QStringLiteral("colombo giorgio");
        auto *box = figlio<QLineEdit>(*m_finestra, QStringLiteral("TxtFields(6)"));
        QLineEdit *text8 = casella(*m_finestra, "Text8");
        const QString registrato = this->campo(unita, "Delegato").toString();
        QCOMPARE(text8->text(), contatore);
        box->setFocus();
        box->selectAll();
        QStringList contati, domande;
        qint64 durata = 0;
        sulFileBloccato(
            [&](const std::function<void()> &) {
                QElapsedTimer tempo;
                tempo.start();
                for (const QChar c : nome) {
                    QTest::keyClick(box, char(c.unicode()));
                    contati << text8->text();
                }
                durata = tempo.elapsed();
                QCOMPARE(box->text(), nome);
                QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
                QTest::keyClick(box, Qt::Key_Tab);
            },
            [&](const QString &testo) {
                domande << testo;
                return riprova;
            });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(durata < nome.size() * Attesa, qPrintable(QString::number(durata)));
        QCOMPARE(contati, QStringList(nome.size(), QString()));
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande.first().contains(QStringLiteral("«colombo giorgio»")), qPrintable(domande.first()));
        if (riprova) {
            QTRY_COMPARE(this->campo(unita, "Delegato").toString(), nome);
            QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
            QCOMPARE(text8->text(), dopo);
        } else {
            QTRY_COMPARE(m_amb->messaggi.size(), 1);
            QVERIFY2(m_amb->messaggi.first().testo.contains(QStringLiteral("«colombo giorgio» non è stato registrato")),
                     qPrintable(m_amb->messaggi.first().testo));
            QCOMPARE(this->campo(unita, "Delegato").toString(), registrato);
            QCOMPARE(box->text(), registrato);
            QCOMPARE(text8->text(), contatore);
        }
    }

    // The system boxes shown while it lives.
    class BoxMostrati : public QObject
    {
    public:
        BoxMostrati() { qApp->installEventFilter(this); }
        ~BoxMostrati() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<QMessageBox *>(o))
                ++quanti;
            return false;
        }
        int quanti = 0;
    };

    // A holder typed into "Delegato" for the owner unita the form shows and left with Tab while
    // another workstation holds the file, keys pressed during the wait (prima): the busy question
    // shows once, after the wait, and none of them answers it. The user reads it, the file is let
    // go, and he presses risposta once it is read: Riprova (riprova) stores the holder, Annulla
    // keeps the stored one.
    void tastiDuranteLAttesa(int unita, const QList<TastiInAnticipo::Tasto> &prima, const TastiInAnticipo::Tasto &risposta,
                             bool riprova)
    {
        auto *box = figlio<QLineEdit>(*m_finestra, QStringLiteral("TxtFields(6)"));
        const QString registrato = this->campo(unita, "Delegato").toString();
        box->setFocus();
        digitaSopra(box, QStringLiteral("NERI"));
        QStringList domande;
        BoxMostrati mostrati;
        sulFileBloccato(
            [&](const std::function<void()> &lascia) {
                QTimer guarda;
                guarda.setInterval(5);
                QObject::connect(&guarda, &QTimer::timeout, &guarda, [&] {
                    auto *domanda = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    if (!domanda || !domanda->isVisible())
                        return;
                    guarda.stop();
                    domande << domanda->text();
                    lascia();
                    TastiInAnticipo::premiDopoLaLettura({risposta});
                });
                guarda.start();
                TastiInAnticipo::premi(prima);
                QTest::keyClick(box, Qt::Key_Tab);
            },
            {});
        QCOMPARE(mostrati.quanti, 1);
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande.first().contains(QStringLiteral("«NERI»")), qPrintable(domande.first()));
        if (riprova) {
            QTRY_COMPARE(this->campo(unita, "Delegato").toString(), QStringLiteral("NERI"));
            QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        } else {
            QTRY_COMPARE(m_amb->messaggi.size(), 1);
            QCOMPARE(this->campo(unita, "Delegato").toString(), registrato);
        }
    }

    // Its rows' columns: the search list typed into, and what the user does before.
    static void colonneRicercaSulFileBloccato()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QStringList>("prima"); // as esegui takes it
    }

    // A name typed key by key into a search list (the row's) while another workstation holds the
    // file with readers kept out: no key waits for the file, no box or question opens, the name
    // goes in whole, and nothing is stored, then or once the file is free.
    void ricercaSulFileBloccato()
    {
        QFETCH(QString, casella);
        QFETCH(QStringList, prima);
        esegui(prima);
        const QString nome = QStringLiteral("neri");
        auto *box = figlio<QComboBox>(*m_finestra, casella);
        const QVector<QVariantList> file = anagrafica();
        QStringList domande;
        qint64 durata = 0;
        sulFileBloccato(
            [&](const std::function<void()> &) {
                box->setFocus();
                QElapsedTimer tempo;
                tempo.start();
                QTest::keyClicks(box, nome);
                durata = tempo.elapsed();
            },
            [&](const QString &testo) {
                domande << testo;
                return false;
            });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(durata < nome.size() * Attesa, qPrintable(QString::number(durata)));
        QCOMPARE(box->currentText(), nome);
        QCOMPARE(domande, QStringList());
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(anagrafica(), file);
        QTest::qWait(100);
        QVERIFY2(m_amb->messaggi.isEmpty(), qPrintable(m_amb->messaggi.value(0).testo));
        QCOMPARE(anagrafica(), file);
    }
};

} // namespace AppelloProva
