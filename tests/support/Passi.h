#pragma once

// Drives a record window through its real widgets from a list of steps:
//   "F5", "Ctrl+Up", "Down", "Esc", ...   a key, sent to the focused control
//   "menu:MnuSalva"                       a menu item chosen
//   "scrivi:1:testo"                      text typed into TxtFields(1) (its old text selected)
//   "pannello:5"                          a click on status-bar panel 5
//   "rotella:DataCombo1"                  a wheel turned over the named control, wherever the focus is
//   "F4=testo"                            the search, its box answered with the text
//   "F4!"                                 the search, its box cancelled

#include "AllaProssimaFinestra.h"
#include "Rotella.h"

#include "recordform/RecordForm.h"

#include "platform/widgets/PanelStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace Passi {

// What a search box showed: its title and its prompt.
struct InputVisto
{
    QString titolo;
    QString richiesta;
};

// Answers the next search box by typing the text (or with Annulla), and remembers it in visti.
inline void rispondiRicerca(const QString &testo, bool annulla = false, QList<InputVisto> *visti = nullptr)
{
    allaProssimaFinestra<QInputDialog>([=](QInputDialog &box) {
        if (visti)
            visti->append({box.windowTitle(), box.labelText()});
        auto *casella = box.findChild<QLineEdit *>();
        QTest::keyClicks(casella, testo);
        if (annulla)
            box.reject();
        else
            QTest::keyClick(casella, Qt::Key_Return);
    });
}

inline QWidget *bersaglio(RecordForm &finestra)
{
    QWidget *fuoco = QApplication::focusWidget();
    if (fuoco && fuoco->window() == &finestra)
        return fuoco;
    return &finestra;
}

inline bool tasto(const QString &nome, int *codice, Qt::KeyboardModifiers *modificatori)
{
    const QKeySequence sequenza = QKeySequence::fromString(nome);
    if (sequenza.isEmpty() || sequenza[0].key() == Qt::Key_unknown)
        return false;
    *codice = sequenza[0].key();
    *modificatori = sequenza[0].keyboardModifiers();
    return true;
}

// The search boxes met, when visti is given, are remembered there.
inline void esegui(RecordForm &finestra, const QStringList &passi, QList<InputVisto> *visti = nullptr)
{
    for (const QString &passo : passi) {
        if (passo.startsWith(QLatin1String("F4="))) {
            rispondiRicerca(passo.mid(3), false, visti);
            esegui(finestra, {QStringLiteral("F4")});
        } else if (passo == QLatin1String("F4!")) {
            rispondiRicerca(QStringLiteral("ROSSI"), true, visti);
            esegui(finestra, {QStringLiteral("F4")});
        } else if (passo.startsWith(QLatin1String("menu:"))) {
            QAction *voce = finestra.voceMenu(passo.mid(5));
            QVERIFY2(voce, qPrintable(passo));
            voce->trigger();
        } else if (passo.startsWith(QLatin1String("scrivi:"))) {
            const int dueP = int(passo.indexOf(QLatin1Char(':'), 7));
            QLineEdit *casella = finestra.TxtFields(passo.mid(7, dueP - 7).toInt());
            QVERIFY2(casella, qPrintable(passo));
            casella->setFocus();
            casella->selectAll();
            QTest::keyClicks(casella, passo.mid(dueP + 1));
        } else if (passo.startsWith(QLatin1String("pannello:"))) {
            QLabel *pannello = finestra.StatusBar1()->panelWidget(passo.mid(9).toInt());
            QVERIFY2(pannello, qPrintable(passo));
            QTest::mouseClick(pannello, Qt::LeftButton);
        } else if (passo.startsWith(QLatin1String("rotella:"))) {
            auto *sotto = finestra.findChild<QWidget *>(passo.mid(8));
            QVERIFY2(sotto, qPrintable(passo));
            rotella(sotto);
        } else {
            int codice = 0;
            Qt::KeyboardModifiers mod;
            QVERIFY2(tasto(passo, &codice, &mod), qPrintable(passo));
            QTest::keyClick(bersaglio(finestra), Qt::Key(codice), mod);
        }
    }
}

} // namespace Passi
