#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

// The background window's one message box: title, text, one to four captioned buttons,
// a default button and an icon Image1(n). Every use goes through chiedi(), which shows the
// box modally and returns the answer code of the button pressed.
//
// The box keeps its settings from one use to the next: a use that names no default
// button leaves the previous use's default in force (the first button until a use
// names another), and the answer stays readable through ultimaRisposta().
class MessaggioSfondo : public QDialog
{
    Q_OBJECT

public:
    // Answer codes of the four buttons, left to right.
    static constexpr int RispostaPrimo = 6;
    static constexpr int RispostaSecondo = 7;
    static constexpr int RispostaTerzo = 2;
    static constexpr int RispostaQuarto = 1;

    // buttons: the captions, one to four (more are ignored; an empty list shows one button
    // with the caption the first button had last).
    // pulsantePredefinito: 1 to 4 names the default button, 0 (or any other number) keeps
    // the default in force. icona: the number n of Image1(n); a number without a picture
    // shows none.
    // Closing the box without a button (Esc, close box) answers as its last button does.
    static int chiedi(const QString &title, const QString &text, const QStringList &buttons,
                   int pulsantePredefinito = 0, int icona = 0);

    // The answer of the last showing (RispostaMessaggio); 0 before the first.
    static int ultimaRisposta();

    // The answer code of button n (1 to 4); 0 for any other n.
    static int rispostaPer(int numero);

    // Tests and scripted runs: instead of waiting for the user, chiedi() lays the box out and
    // hands it to the risponditore, which returns the button pressed (1 to 4), or 0 for a box
    // closed without a button. An empty risponditore restores the modal showing.
    using Risponditore = std::function<int(const MessaggioSfondo &box)>;
    static void impostaRisponditore(Risponditore risponditore);

    // What the box carries at this showing.
    int numeroPulsanti() const;
    QPushButton *pulsante(int n) const;  // 1-based; nullptr when not shown
    int pulsantePredefinito() const; // 1-based
    int icona() const;               // 0 when no picture is shown
    QString text() const;            // lines separated by '\n'

    // The message's lines: CR LF and a CR alone both start a new line.
    static QString normalizzaACapo(const QString &text);

protected:
    void reject() override;

private:
    MessaggioSfondo(const QString &title, const QString &text, int numeroPulsanti, int icona,
                    QWidget *parent);
    void premi(int numero);

    QLabel *m_icona = nullptr;
    QLabel *m_testo = nullptr;
    QList<QPushButton *> m_pulsanti;
    int m_predefinito = 1;
    int m_numeroIcona = 0;
    int m_risposta = 0;
};
