#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The wait window "Messaggi di attesa": up to three yellow lines over a picture and a
// progress bar, shown while the program starts. It has no close, minimise or maximise
// button; the start-up closes it when the main window is up.
class Messaggi : public QWidget
{
    Q_OBJECT

public:
    explicit Messaggi(QWidget *parent = nullptr);

    // RigaAttesa1 and RigaAttesa2; they go into Label1 and Label2 at once (the third line
    // is never set and stays empty).
    void impostaRighe(const QString &riga1, const QString &riga2);
    // RigaAttesa1..RigaAttesa3 (n from 1 to 3).
    QString riga(int n) const;

    // The progress rule: the bar grows by 20 only when it would not pass its maximum.
    void avanza();
    void portaAlMassimo();
    int avanzamento() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void disponiTesti();

    QString m_righe[3];
    QLabel *m_immagine = nullptr;
    QLabel *m_etichette[3] = {};
    QProgressBar *m_barra = nullptr;
};
