#pragma once

// A value typed for the current owner and left, however the user leaves it, while another
// workstation holds the file past the window's wait: the busy question names it, Riprova stores
// it once, Annulla stores nothing, then or later.

#include "FileOccupatoProva.h"
#include "ProvaAppelloGrafie.h"

#include <QComboBox>
#include <QLineEdit>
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
};

} // namespace AppelloProva
