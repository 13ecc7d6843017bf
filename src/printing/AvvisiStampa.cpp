/*
 * Two ways to show the print module's boxes. The system one builds a QMessageBox and runs it
 * through TypeAhead::exec. The recording one stores each box as text and replays the answers
 * queued in risposte.
 */
#include "AvvisiStampa.h"

#include "platform/widgets/TypeAhead.h"

#include <QMessageBox>

void AvvisiStampaDiSistema::errore(QWidget *parent, const QString &titolo, const QString &testo)
{
    QMessageBox box(QMessageBox::Critical, titolo, testo, QMessageBox::Ok, parent);
    TypeAhead::exec(box, TypeAhead::Box::Buttons);
}

AvvisiStampa::Risposta AvvisiStampaDiSistema::domanda(QWidget *parent, const QString &titolo, const QString &testo)
{
    QMessageBox box(QMessageBox::Question, titolo, testo,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than Yes or No counts as Annulla, including Escape, which the box maps to
    // Cancel.
    switch (TypeAhead::exec(box, TypeAhead::Box::Buttons)) {
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    default:
        return Risposta::Annulla;
    }
}

void AvvisiStampaRegistrati::errore(QWidget *, const QString &titolo, const QString &testo)
{
    errori << titolo + QLatin1Char('|') + testo;
}

AvvisiStampa::Risposta AvvisiStampaRegistrati::domanda(QWidget *, const QString &titolo, const QString &testo)
{
    domande << titolo + QLatin1Char('|') + testo;
    // Answers are used in the order they were queued, and the box is recorded even when no answer
    // is left.
    return risposte.isEmpty() ? Risposta::Annulla : risposte.takeFirst();
}
