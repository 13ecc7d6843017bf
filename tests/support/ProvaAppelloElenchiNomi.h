#pragma once

// The window's lists of names (holders, candidates) typed into, opened, stepped with the
// arrows and turned with the wheel, and what the file then holds.

#include "AmbienteProva.h"
#include "ApriElenco.h"
#include "ProvaAppelloAltrePostazioni.h"
#include "Rotella.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <QtTest>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloElenchiNomi : public ProvaAppelloAltrePostazioni<Finestra, Ambiente>
{
protected:
    using Base = ProvaAppelloAltrePostazioni<Finestra, Ambiente>;
    using Base::m_amb;
    using Base::clicca;
    using Base::titoliSistema;
    using Base::anagrafica;
    using Base::campo;
    using Base::digitaSopra;
    using Base::annotaScritti;
    using Base::scritti;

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
};

} // namespace AppelloProva
