#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The message boxes of the print module: error boxes (critical icon, one OK button) and
// the question Yes / No / Cancel asked before shrinking the picture to the sheet.
class AvvisiStampa
{
public:
    enum class Risposta { Si, No, Annulla };

    virtual ~AvvisiStampa() = default;
    virtual void errore(QWidget *parent, const QString &titolo, const QString &testo) = 0;
    virtual Risposta domanda(QWidget *parent, const QString &titolo, const QString &testo) = 0;
};

// The system message box.
class AvvisiStampaDiSistema : public AvvisiStampa
{
public:
    void errore(QWidget *parent, const QString &titolo, const QString &testo) override;
    Risposta domanda(QWidget *parent, const QString &titolo, const QString &testo) override;
};

// Shows nothing: records each box as "title|text" and answers questions with the next
// scripted answer (Cancel when none is left).
class AvvisiStampaRegistrati : public AvvisiStampa
{
public:
    void errore(QWidget *parent, const QString &titolo, const QString &testo) override;
    Risposta domanda(QWidget *parent, const QString &titolo, const QString &testo) override;

    QStringList errori;
    QStringList domande;
    QList<Risposta> risposte;
};
