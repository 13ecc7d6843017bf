#include "MessaggioSfondo.h"

#include "IconeMessaggio.h"

#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The settings the box keeps between uses.
struct Impostazioni
{
    QString pulsanti[4] = {QStringLiteral("OK"), QString(), QString(), QString()};
    int predefinito = 1;
    int risposta = 0;
};

Impostazioni &impostazioni()
{
    static Impostazioni s;
    return s;
}

MessaggioSfondo::Responder &responder()
{
    static MessaggioSfondo::Responder r;
    return r;
}

QWidget *finestraDiRiferimento()
{
    // The box centres on the window at work; the background window is disabled for the
    // whole run, and a disabled parent would disable the box with it.
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w && w->isEnabled() ? w : nullptr;
}

} // namespace

int MessaggioSfondo::chiedi(const QString &title, const QString &text, const QStringList &buttons,
                         int defaultButton, int icon)
{
    Impostazioni &s = impostazioni();
    const int count = qBound(1, int(buttons.size()), 4);
    for (int i = 0; i < qMin(count, int(buttons.size())); ++i)
        s.pulsanti[i] = buttons.at(i);
    if (defaultButton >= 1 && defaultButton <= 4)
        s.predefinito = defaultButton;

    MessaggioSfondo box(title, text, count, icon, finestraDiRiferimento());
    if (responder()) {
        const int pressed = responder()(box);
        if (pressed >= 1 && pressed <= count)
            box.press(pressed);
        else
            box.reject();
    } else {
        box.exec();
    }
    s.risposta = box.m_answer;
    return s.risposta;
}

int MessaggioSfondo::lastAnswer()
{
    return impostazioni().risposta;
}

int MessaggioSfondo::rispostaPer(int button)
{
    switch (button) {
    case 1: return RispostaPrimo;
    case 2: return RispostaSecondo;
    case 3: return RispostaTerzo;
    case 4: return RispostaQuarto;
    default: return 0;
    }
}

void MessaggioSfondo::impostaRisponditore(Responder r)
{
    responder() = std::move(r);
}

QString MessaggioSfondo::normaliseLineBreaks(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

MessaggioSfondo::MessaggioSfondo(const QString &title, const QString &text, int buttonCount,
                                 int icon, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("Msg1"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(title);
    setModal(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("IconaMessaggio"));
    const QPixmap picture = IconeMessaggio::picture(icon);
    if (!picture.isNull()) {
        m_icon->setPixmap(picture);
        m_iconNumber = icon;
    } else {
        m_icon->hide();
    }

    m_text = new QLabel(normaliseLineBreaks(text), this);
    m_text->setObjectName(QStringLiteral("TestoMessaggio"));
    // The text may carry data typed by the user: never read it as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(16);
    corpo->addWidget(m_icon, 0, Qt::AlignTop);
    corpo->addWidget(m_text, 1);

    const Impostazioni &s = impostazioni();
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    for (int i = 1; i <= buttonCount; ++i) {
        auto *pulsante = new QPushButton(s.pulsanti[i - 1], this);
        pulsante->setObjectName(QStringLiteral("Pulsante%1").arg(i));
        pulsante->setMinimumWidth(90);
        connect(pulsante, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons.append(pulsante);
        riga->addWidget(pulsante);
    }
    riga->addStretch(1);

    m_default = qMin(s.predefinito, buttonCount);
    QPushButton *predefinito = button(m_default);
    predefinito->setDefault(true);
    predefinito->setFocus();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setSpacing(18);
    layout->addLayout(corpo);
    layout->addLayout(riga);
    setMinimumWidth(320);
}

int MessaggioSfondo::buttonCount() const
{
    return m_buttons.size();
}

QPushButton *MessaggioSfondo::button(int n) const
{
    return n >= 1 && n <= m_buttons.size() ? m_buttons.at(n - 1) : nullptr;
}

int MessaggioSfondo::defaultButton() const
{
    return m_default;
}

int MessaggioSfondo::icon() const
{
    return m_iconNumber;
}

QString MessaggioSfondo::text() const
{
    return m_text->text();
}

void MessaggioSfondo::press(int button)
{
    m_answer = rispostaPer(button);
    done(m_answer);
}

void MessaggioSfondo::reject()
{
    // Closed without a button: the last button's answer, the cautious one for every caller.
    press(m_buttons.size());
}
