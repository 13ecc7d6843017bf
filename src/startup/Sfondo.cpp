/*
 * Builds the program's full-screen background window: a stretched picture, a status bar showing
 * the date and time, a yellow notice across the top and a red error dot below it, the last two
 * hidden until asked for. istanza creates one window on first use and tracks it with a QPointer,
 * so a deleted window is made again on the next call. A single-shot timer, re-armed on each tick,
 * updates the clock just after every minute starts. The constructor installs the window as
 * SuperficieSfondo, and the destructor uninstalls it only if it is still the one in use. Closing
 * it runs m_fineProgramma, which is ProgramExit::endNow unless impostaFineProgramma replaced it.
 */
#include "Sfondo.h"

#include "ImmagineStirata.h"
#include "ImmaginiProprie.h"
#include "platform/app/ProgramExit.h"
#include "platform/files/ProgramFolder.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"
#include "platform/app/ItalianLocale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// Side of the error dot, in pixels.
const int LatoErrore = 32;
// Gap in pixels between the error dot and the right edge, and between the dot and the notice above
// it.
const int MargineErrore = 12;

// The window is disabled for the whole run, yet must not look greyed out.
QPalette senzaGrigio(QPalette palette)
{
    // Each colour role's Active colour is copied into the Disabled group, so the disabled widget
    // paints as if enabled.
    for (int ruolo = 0; ruolo < QPalette::NColorRoles; ++ruolo) {
        const auto r = QPalette::ColorRole(ruolo);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    return palette;
}

QPointer<Sfondo> &istanzaUnica()
{
    // The QPointer turns null when the window is deleted, so istanza then creates a fresh one.
    static QPointer<Sfondo> s;
    return s;
}

} // namespace

Sfondo::Sfondo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::WindowStaysOnBottomHint)
    , m_fineProgramma([] { ProgramExit::endNow(); })
{
    setObjectName(QStringLiteral("Sfondo"));
    setWindowTitle(QStringLiteral("Corvelta Condominiale"));
    QPalette colori = palette();
    colori.setColor(QPalette::Window, VbColor::toColor(0x00800000)); // dark blue
    setPalette(senzaGrigio(colori));
    setAutoFillBackground(true);

    m_immagine = new ImmagineStirata(this);
    m_immagine->setObjectName(QStringLiteral("Image2"));
    caricaImmagine();

    m_barraStato = new PanelStatusBar(this);
    m_barraStato->setObjectName(QStringLiteral("StatusBar1"));
    m_barraStato->setPalette(senzaGrigio(QApplication::palette()));
    m_barraStato->setAutoFillBackground(true);
    m_barraStato->addPanel(QString());
    m_barraStato->addPanel(QString());
    m_barraStato->addPanel(QStringLiteral("Gestione"));
    m_barraStato->addPanel(QStringLiteral("Procedura in attesa di comandi"), 1);

    m_immagineErrore = new ImmagineStirata(this);
    m_immagineErrore->setObjectName(QStringLiteral("ImgErrore"));
    m_immagineErrore->setPixmap(ImmaginiProprie::pallinaRossa(LatoErrore));
    m_immagineErrore->setToolTip(QStringLiteral("La procedura ... Ha causato Errore"));
    m_immagineErrore->resize(LatoErrore, LatoErrore);
    // Stays hidden until mostraImmagineErrore.
    m_immagineErrore->hide();

    m_scritta = new QLabel(this);
    m_scritta->setObjectName(QStringLiteral("Avviso"));
    m_scritta->setTextFormat(Qt::PlainText);
    m_scritta->setAlignment(Qt::AlignCenter);
    QFont carattere;
    carattere.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    carattere.setPointSize(18);
    carattere.setBold(true);
    m_scritta->setFont(carattere);
    QPalette giallo = m_scritta->palette();
    giallo.setColor(QPalette::Window, VbColor::toColor(0x0000FFFF));
    giallo.setColor(QPalette::WindowText, Qt::black);
    m_scritta->setPalette(senzaGrigio(giallo));
    m_scritta->setAutoFillBackground(true);
    // Stays hidden until mostraScritta.
    m_scritta->hide();

    m_orologio = new QTimer(this);
    m_orologio->setSingleShot(true);
    connect(m_orologio, &QTimer::timeout, this, [this] {
        aggiornaOrologio();
        // The timer fires once, so re-arming it after each update keeps the clock running.
        programmaOrologio();
    });
    aggiornaOrologio();
    // The first update runs at once, so the date and time show before the first tick.
    programmaOrologio();

    // A disabled window takes no input; senzaGrigio keeps it from looking greyed.
    setEnabled(false);
    // The whole screen, also where no window manager maximises it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // The window is also maximised after the explicit geometry, for platforms that honour that
    // state.
    setWindowState(Qt::WindowMaximized);
    disponi();
    SuperficieSfondo::installa(this);
}

Sfondo::~Sfondo()
{
    // Another background window may have installed itself since; only the window still in use
    // clears the surface.
    if (SuperficieSfondo::inUso() == this)
        SuperficieSfondo::installa(nullptr);
}

Sfondo *Sfondo::istanza()
{
    QPointer<Sfondo> &s = istanzaUnica();
    if (!s)
        s = new Sfondo;
    return s;
}

void Sfondo::caricaImmagine()
{
    const QString percorso = ProgramFolder::resolve(QString::fromLatin1(FileImmagine));
    QPixmap immagine;
    // An empty resolved path or a folder skips loading, so the built-in picture is used.
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile())
        immagine.load(percorso);
    // A missing or unreadable picture is no error: the program's own one stands in.
    if (immagine.isNull())
        immagine = ImmaginiProprie::sfondoAstratto(QSize(1024, 768));
    m_immagine->setPixmap(immagine);
}

void Sfondo::mostraScritta(const QString &text)
{
    m_scritta->setText(text);
    // The notice spans the full width at the height its text needs.
    m_scritta->setGeometry(0, 0, width(), m_scritta->sizeHint().height());
    m_scritta->show();
    m_scritta->raise();
    // Repainting at once makes the text appear even while the event loop is busy, as it is during
    // start-up.
    if (isVisible())
        m_scritta->repaint();
}

void Sfondo::nascondiScritta()
{
    m_scritta->hide();
}

void Sfondo::mostraImmagineErrore()
{
    m_immagineErrore->show();
    m_immagineErrore->raise();
}

void Sfondo::nascondiImmagineErrore()
{
    m_immagineErrore->hide();
}

void Sfondo::scriviPannelloStato(int panel, const QString &text)
{
    m_barraStato->setPanelText(panel, text);
    // The panel is repainted at once for the same reason as the notice.
    if (isVisible())
        m_barraStato->repaint();
}

void Sfondo::impostaSuggerimentoImmagineErrore(const QString &toolTip)
{
    m_immagineErrore->setToolTip(toolTip);
}

PanelStatusBar *Sfondo::barraStato() const
{
    return m_barraStato;
}

QString Sfondo::testoPannelloStato(int panel) const
{
    return m_barraStato->panelText(panel);
}

void Sfondo::aggiornaOrologio()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    m_barraStato->setPanelText(1, ItalianLocale::shortDate(adesso.date()));
    m_barraStato->setPanelText(2, adesso.time().toString(QStringLiteral("HH:mm")));
}

void Sfondo::programmaOrologio()
{
    // Wake just after the next minute begins, so the time panel never lags a whole minute.
    const QTime adesso = QTime::currentTime();
    // Milliseconds elapsed in the current minute. At 12:34:20.300 this is 20300, so the timer runs
    // 60000 − 20300 + 50 = 39750 ms and fires at 12:35:00.050.
    const int trascorsi = adesso.second() * 1000 + adesso.msec();
    m_orologio->start(60000 - trascorsi + 50);
}

void Sfondo::impostaFineProgramma(std::function<void()> end)
{
    m_fineProgramma = std::move(end);
}

void Sfondo::disponi()
{
    // The picture covers the whole window. The bar, notice and dot are placed over it.
    m_immagine->setGeometry(rect());
    const int altezzaBarra = m_barraStato->sizeHint().height();
    m_barraStato->setGeometry(0, height() - altezzaBarra, width(), altezzaBarra);
    m_scritta->setGeometry(0, 0, width(), m_scritta->sizeHint().height());
    // The dot sits at the right edge, below the notice. At width 1920 its x is 1920 − 32 − 12 =
    // 1876, and its y is the notice's height plus 12, even while the notice is hidden.
    m_immagineErrore->move(width() - LatoErrore - MargineErrore,
                         m_scritta->height() + MargineErrore);
}

void Sfondo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disponi();
}

void Sfondo::closeEvent(QCloseEvent *event)
{
    // Closing the background window ends the program, whatever else is open.
    if (m_fineProgramma)
        m_fineProgramma();
    // The event is accepted after the end action, in case that action returns.
    event->accept();
}
