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

const int LatoErrore = 32;
const int MargineErrore = 12;

// The window is disabled for the whole run, yet must not look greyed out.
QPalette senzaGrigio(QPalette palette)
{
    for (int ruolo = 0; ruolo < QPalette::NColorRoles; ++ruolo) {
        const auto r = QPalette::ColorRole(ruolo);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    return palette;
}

QPointer<Sfondo> &istanza()
{
    static QPointer<Sfondo> s;
    return s;
}

} // namespace

Sfondo::Sfondo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::WindowStaysOnBottomHint)
    , m_programEnd([] { ProgramExit::endNow(); })
{
    setObjectName(QStringLiteral("Sfondo"));
    setWindowTitle(QStringLiteral("Corvelta Condominiale"));
    QPalette colori = palette();
    colori.setColor(QPalette::Window, VbColor::toColor(0x00800000)); // dark blue
    setPalette(senzaGrigio(colori));
    setAutoFillBackground(true);

    m_picture = new ImmagineStirata(this);
    m_picture->setObjectName(QStringLiteral("Image2"));
    caricaImmagine();

    m_statusBar = new PanelStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setPalette(senzaGrigio(QApplication::palette()));
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->addPanel(QString());
    m_statusBar->addPanel(QString());
    m_statusBar->addPanel(QStringLiteral("Gestione"));
    m_statusBar->addPanel(QStringLiteral("Procedura in attesa di comandi"), 1);

    m_errorPicture = new ImmagineStirata(this);
    m_errorPicture->setObjectName(QStringLiteral("ImgErrore"));
    m_errorPicture->setPixmap(ImmaginiProprie::pallinaRossa(LatoErrore));
    m_errorPicture->setToolTip(QStringLiteral("La procedura ... Ha causato Errore"));
    m_errorPicture->resize(LatoErrore, LatoErrore);
    m_errorPicture->hide();

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("Avviso"));
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setAlignment(Qt::AlignCenter);
    QFont carattere;
    carattere.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    carattere.setPointSize(18);
    carattere.setBold(true);
    m_banner->setFont(carattere);
    QPalette giallo = m_banner->palette();
    giallo.setColor(QPalette::Window, VbColor::toColor(0x0000FFFF));
    giallo.setColor(QPalette::WindowText, Qt::black);
    m_banner->setPalette(senzaGrigio(giallo));
    m_banner->setAutoFillBackground(true);
    m_banner->hide();

    m_clock = new QTimer(this);
    m_clock->setSingleShot(true);
    connect(m_clock, &QTimer::timeout, this, [this] {
        aggiornaOrologio();
        scheduleClock();
    });
    aggiornaOrologio();
    scheduleClock();

    setEnabled(false);
    // The whole screen, also where no window manager maximises it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    layOut();
    SuperficieSfondo::installa(this);
}

Sfondo::~Sfondo()
{
    if (SuperficieSfondo::inUso() == this)
        SuperficieSfondo::installa(nullptr);
}

Sfondo *Sfondo::instance()
{
    QPointer<Sfondo> &s = istanza();
    if (!s)
        s = new Sfondo;
    return s;
}

void Sfondo::caricaImmagine()
{
    const QString percorso = ProgramFolder::resolve(QString::fromLatin1(FilePicture));
    QPixmap immagine;
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile())
        immagine.load(percorso);
    // A missing or unreadable picture is no error: the program's own one stands in.
    if (immagine.isNull())
        immagine = ImmaginiProprie::sfondoAstratto(QSize(1024, 768));
    m_picture->setPixmap(immagine);
}

void Sfondo::mostraScritta(const QString &text)
{
    m_banner->setText(text);
    m_banner->setGeometry(0, 0, width(), m_banner->sizeHint().height());
    m_banner->show();
    m_banner->raise();
    if (isVisible())
        m_banner->repaint();
}

void Sfondo::nascondiScritta()
{
    m_banner->hide();
}

void Sfondo::mostraImmagineErrore()
{
    m_errorPicture->show();
    m_errorPicture->raise();
}

void Sfondo::nascondiImmagineErrore()
{
    m_errorPicture->hide();
}

void Sfondo::scriviPannelloStato(int panel, const QString &text)
{
    m_statusBar->setPanelText(panel, text);
    if (isVisible())
        m_statusBar->repaint();
}

void Sfondo::impostaSuggerimentoImmagineErrore(const QString &toolTip)
{
    m_errorPicture->setToolTip(toolTip);
}

PanelStatusBar *Sfondo::statusBar() const
{
    return m_statusBar;
}

QString Sfondo::statusPanelText(int panel) const
{
    return m_statusBar->panelText(panel);
}

void Sfondo::aggiornaOrologio()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    m_statusBar->setPanelText(1, ItalianLocale::shortDate(adesso.date()));
    m_statusBar->setPanelText(2, adesso.time().toString(QStringLiteral("HH:mm")));
}

void Sfondo::scheduleClock()
{
    // Wake just after the next minute begins, so the time panel never lags a whole minute.
    const QTime adesso = QTime::currentTime();
    const int trascorsi = adesso.second() * 1000 + adesso.msec();
    m_clock->start(60000 - trascorsi + 50);
}

void Sfondo::impostaFineProgramma(std::function<void()> end)
{
    m_programEnd = std::move(end);
}

void Sfondo::layOut()
{
    m_picture->setGeometry(rect());
    const int altezzaBarra = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - altezzaBarra, width(), altezzaBarra);
    m_banner->setGeometry(0, 0, width(), m_banner->sizeHint().height());
    m_errorPicture->move(width() - LatoErrore - MargineErrore,
                         m_banner->height() + MargineErrore);
}

void Sfondo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void Sfondo::closeEvent(QCloseEvent *event)
{
    // Closing the background window ends the program, whatever else is open.
    if (m_programEnd)
        m_programEnd();
    event->accept();
}
