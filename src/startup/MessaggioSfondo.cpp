/*
 * Shows the background window's message box and keeps its settings across uses in one static
 * Impostazioni: captions, default button and last answer. chiedi stores the captions and the
 * default, builds a private MessaggioSfondo from them, then runs it either through the installed
 * risponditore or modally through TypeAhead. Each button ends the dialog through premi, which maps
 * its 1-based number to an answer code; closing without a button answers as the last button. The
 * answer is kept for ultimaRisposta.
 */
#include "MessaggioSfondo.h"

#include "IconeMessaggio.h"

#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/TypeAhead.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The settings the box keeps between uses.
struct Impostazioni
{
    // Captions persist per slot: after a three-caption use, a two-caption use still holds the old
    // third caption but shows only two buttons.
    QString pulsanti[4] = {QStringLiteral("OK"), QString(), QString(), QString()};
    int predefinito = 1;
    int risposta = 0;
};

Impostazioni &impostazioni()
{
    // Function-local statics are built on first use, so the settings and the risponditore need no
    // set-up call.
    static Impostazioni s;
    return s;
}

MessaggioSfondo::Risponditore &risponditore()
{
    static MessaggioSfondo::Risponditore r;
    return r;
}

QWidget *finestraDiRiferimento()
{
    // The box centres on the window at work; the background window is disabled for the
    // whole run, and a disabled parent would disable the box with it.
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    // A null result leaves the box without a parent rather than under a disabled window.
    return w && w->isEnabled() ? w : nullptr;
}

} // namespace

int MessaggioSfondo::chiedi(const QString &title, const QString &text, const QStringList &buttons,
                         int pulsantePredefinito, int icona)
{
    Impostazioni &s = impostazioni();
    // The button count is clamped to 1..4; an empty list copies no caption and shows one button
    // carrying the caption left in the first slot.
    const int count = qBound(1, int(buttons.size()), 4);
    for (int i = 0; i < qMin(count, int(buttons.size())); ++i)
        s.pulsanti[i] = buttons.at(i);
    // Any number outside 1 to 4 leaves the stored default unchanged for this and later uses.
    if (pulsantePredefinito >= 1 && pulsantePredefinito <= 4)
        s.predefinito = pulsantePredefinito;

    MessaggioSfondo box(title, text, count, icona, finestraDiRiferimento());
    // With a risponditore the box is built but never shown; a number outside 1..count counts as a
    // close and answers as the last button.
    if (risponditore()) {
        const int pressed = risponditore()(box);
        if (pressed >= 1 && pressed <= count)
            box.premi(pressed);
        else
            box.reject();
    } else {
        TypeAhead::exec(box, TypeAhead::Box::Buttons);
    }
    // m_risposta is set by premi, which every ending path goes through, reject included.
    s.risposta = box.m_risposta;
    return s.risposta;
}

int MessaggioSfondo::ultimaRisposta()
{
    return impostazioni().risposta;
}

int MessaggioSfondo::rispostaPer(int numero)
{
    switch (numero) {
    case 1: return RispostaPrimo;
    case 2: return RispostaSecondo;
    case 3: return RispostaTerzo;
    case 4: return RispostaQuarto;
    default: return 0;
    }
}

void MessaggioSfondo::impostaRisponditore(Risponditore r)
{
    risponditore() = std::move(r);
}

QString MessaggioSfondo::normalizzaACapo(const QString &text)
{
    QString lines = text;
    // CR LF is replaced first; the other way round it would become two line breaks. "a\r\nb\rc"
    // becomes "a\nb\nc".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

MessaggioSfondo::MessaggioSfondo(const QString &title, const QString &text, int numeroPulsanti,
                                 int icona, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("Msg1"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(title);
    setModal(true);

    m_icona = new QLabel(this);
    m_icona->setObjectName(QStringLiteral("IconaMessaggio"));
    const QPixmap picture = IconeMessaggio::immagine(icona);
    // With no picture the label is hidden and m_numeroIcona stays 0, which is what icona()
    // reports.
    if (!picture.isNull()) {
        m_icona->setPixmap(picture);
        m_numeroIcona = icona;
    } else {
        m_icona->hide();
    }

    m_testo = new QLabel(normalizzaACapo(text), this);
    m_testo->setObjectName(QStringLiteral("TestoMessaggio"));
    // The text may carry data typed by the user: never read it as markup.
    m_testo->setTextFormat(Qt::PlainText);
    m_testo->setWordWrap(false);
    m_testo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A window is first given at most two thirds of the screen's width: a line longer than the
    // room that leaves beside the icon is wrapped, so that every word of it shows.
    constexpr int LarghezzaMassima = 700;
    int larghezza = 0;
    // Measures the widest line in pixels: a 900-pixel line turns wrapping on at a 700-pixel
    // minimum width, while a 500-pixel line stays on one line.
    for (const QString &rigaTesto : m_testo->text().split(QLatin1Char('\n')))
        larghezza = qMax(larghezza, m_testo->fontMetrics().horizontalAdvance(rigaTesto));
    if (larghezza > LarghezzaMassima) {
        m_testo->setWordWrap(true);
        m_testo->setMinimumWidth(LarghezzaMassima);
    }

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(16);
    corpo->addWidget(m_icona, 0, Qt::AlignTop);
    corpo->addWidget(m_testo, 1);

    const Impostazioni &s = impostazioni();
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    for (int i = 1; i <= numeroPulsanti; ++i) {
        auto *pulsante = new QPushButton(s.pulsanti[i - 1], this);
        pulsante->setObjectName(QStringLiteral("Pulsante%1").arg(i));
        pulsante->setMinimumWidth(90);
        // Capturing i by value makes each button report its own 1-based number.
        connect(pulsante, &QPushButton::clicked, this, [this, i] { premi(i); });
        m_pulsanti.append(pulsante);
        riga->addWidget(pulsante);
    }
    riga->addStretch(1);

    // Clamped only for this box: a stored default of 3 makes button 2 the default of a two-button
    // box, and stays 3 for the next use. Since the stored default is at least 1 and the count is
    // at least 1, pulsante() here never returns nullptr.
    m_predefinito = qMin(s.predefinito, numeroPulsanti);
    QPushButton *predefinito = pulsante(m_predefinito);
    predefinito->setDefault(true);
    predefinito->setFocus();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setSpacing(18);
    layout->addLayout(corpo);
    layout->addLayout(riga);
    setMinimumWidth(320);
}

int MessaggioSfondo::numeroPulsanti() const
{
    return m_pulsanti.size();
}

QPushButton *MessaggioSfondo::pulsante(int n) const
{
    return n >= 1 && n <= m_pulsanti.size() ? m_pulsanti.at(n - 1) : nullptr;
}

int MessaggioSfondo::pulsantePredefinito() const
{
    return m_predefinito;
}

int MessaggioSfondo::icona() const
{
    return m_numeroIcona;
}

QString MessaggioSfondo::text() const
{
    return m_testo->text();
}

void MessaggioSfondo::premi(int numero)
{
    m_risposta = rispostaPer(numero);
    // done makes the answer code the dialog's result, which ends the modal run.
    done(m_risposta);
}

void MessaggioSfondo::reject()
{
    // Closed without a button: the last button's answer, the cautious one for every caller.
    premi(m_pulsanti.size());
}
