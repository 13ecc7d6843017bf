/*
 * Builds the about dialog: a side picture, blue labels for the procedure, program file, version
 * and date, the description text, and a strip with credits and assistance. The constructor lays
 * out the fixed content. mostraDati() fills in the version, file name and date on every show, from
 * the VersioneProgramma copy and the program file on disk. F1 opens help through the shared help
 * object, and a double click on the description writes it to a text file and opens it in the
 * desktop editor.
 */
#include "FrmAbout.h"

#include "ImmaginiProprie.h"
#include "cHtmlHelp.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/Controls.h"
#include "platform/app/ItalianLocale.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The program's data: blue and bold, shown as plain text whatever they hold.
QLabel *etichettaBlu(QWidget *parent, const QString &name, const QString &text)
{
    // Plain text format keeps any markup in the data from being rendered.
    QLabel *label = Controls::label(parent, name, text, {.colour = 0x00C00000, .bold = true});
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FrmAbout::FrmAbout(const VersioneProgramma &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_datiVersione(version)
{
    setObjectName(QStringLiteral("FrmAbout"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Autori e Riferimenti"));
    Controls::paint(this, QPalette::Window, 0x00FFFFFF);

    auto *decorazione = new QLabel(this);
    decorazione->setObjectName(QStringLiteral("Image1"));
    decorazione->setPixmap(ImmaginiProprie::sfondoAstratto(QSize(60, 360)));

    m_testo = new QPlainTextEdit(this);
    m_testo->setObjectName(QStringLiteral("Text1"));
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont carattere;
    // Families are tried in order, so the second serves where the first is not installed.
    carattere.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    carattere.setPointSizeF(9.75);
    carattere.setBold(true);
    m_testo->setFont(carattere);
    // CRLF is turned into plain newlines for the editor; apriDescrizione writes its plain text
    // back out.
    m_testo->setPlainText(QString(descrizione()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // The filter sits on the viewport, which receives the mouse events of the text area.
    m_testo->viewport()->installEventFilter(this);

    m_procedura = etichettaBlu(this, QStringLiteral("Label2(7)"),
                               QStringLiteral("Procedura: Gestione Convocazioni e Assemblea condominiale"));
    m_etichettaFile = etichettaBlu(this, QStringLiteral("Label2(8)"), QString());
    QFont grande = m_etichettaFile->font();
    grande.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")});
    grande.setPointSize(12);
    m_etichettaFile->setFont(grande);
    m_versione = etichettaBlu(this, QStringLiteral("Label2(9)"), QString());
    // The date label starts with DataProgettata, which mostraDati replaces only in the cases it
    // handles.
    m_etichettaData = etichettaBlu(this, QStringLiteral("Label2(10)"), QString::fromLatin1(DataProgettata));

    auto *autori = new QWidget(this);
    autori->setObjectName(QStringLiteral("StrisciaAutori"));
    Controls::paint(autori, QPalette::Window, 0x0000FFFF);
    auto *autoriLayout = new QVBoxLayout(autori);
    QLabel *nomi = Controls::label(autori, QStringLiteral("Label1(0)"),
                                   QStringLiteral("Realizzazione: gruppo di sviluppo Corvelta"));
    QLabel *contatti = Controls::label(autori, QStringLiteral("Label1(1)"),
                                       QStringLiteral("Assistenza: rivolgersi all'amministratore del sistema"));
    autoriLayout->addWidget(nomi);
    autoriLayout->addWidget(contatti);

    auto *colonna = new QVBoxLayout;
    colonna->addWidget(m_procedura);
    colonna->addWidget(m_etichettaFile);
    colonna->addWidget(m_versione);
    colonna->addWidget(m_etichettaData);
    colonna->addWidget(m_testo, 1);
    colonna->addWidget(autori);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(decorazione);
    layout->addLayout(colonna, 1);
    resize(640, 400);
}

QString FrmAbout::descrizione()
{
    return QStringLiteral(
        "Procedura gestionale per Convocazione Assemblee e gestione assemblee.\r\n"
        "Registra le astanze nonchè i millesimi presenti e delegati, registra la votazione di ogni ordine del giorno, "
        "stampabile per allegarlo il verbale.\r\n"
        "Stampa le Convocazioni ai singoli Condomini. E' possibile modificare il testo prima di essere mandato in "
        "stampa.\r\n"
        "Importa la lista dei condomini ed associato ad un condominio, importandolo da un file Excell\r\n");
}

QString FrmAbout::fileProgramma() const
{
    // An empty program name gives the folder path with a trailing slash, so mostraDati checks the
    // name first.
    return ProgramFolder::root() + QLatin1Char('/') + m_datiVersione.nomeProgramma;
}

void FrmAbout::mostraDati()
{
    m_versione->setText(QStringLiteral("Versione ") + m_datiVersione.conPunti());

    const QFileInfo programma(fileProgramma());
    // The date needs a non-empty name and a regular file at that path.
    const bool esiste = !m_datiVersione.nomeProgramma.isEmpty() && programma.isFile();
    // The program file's day of last change, in the short date form.
    const QString data = esiste ? QStringLiteral("del ") + ItalianLocale::shortDate(programma.lastModified().date())
                                : QString();
    m_etichettaFile->setText(m_datiVersione.nomeProgramma);
    // With no file and a non-blank descrizioneFile, the label keeps its earlier text.
    if (esiste)
        m_etichettaData->setText(data);
    else if (m_datiVersione.descrizioneFile.trimmed().isEmpty())
        m_etichettaData->setText(QStringLiteral("Non Compilato ancora ... "));
    // Runs on every show and restores one override cursor of the application.
    QApplication::restoreOverrideCursor();
}

void FrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mostraDati();
}

void FrmAbout::apriHelp()
{
    // An existing help object is used; otherwise ImpostaHelp must succeed before one is fetched.
    if (cHtmlHelp *help = Help::OggettoHelp()) {
        help->HelpContext(ArgomentoHelp, QStringLiteral("MsgWindow"));
        return;
    }
    if (Help::ImpostaHelp(this))
        Help::OggettoHelp()->HelpContext(ArgomentoHelp, QStringLiteral("MsgWindow"));
}

void FrmAbout::apriDescrizione()
{
    const QString testo = m_testo->toPlainText();
    // An empty description writes and opens nothing.
    if (testo.isEmpty())
        return;
    // The file stays after the editor has read it: the next double click writes it anew.
    const QString percorso = ProgramFolder::root() + QStringLiteral("/Testo.txt");
    // The editor is opened only when the write succeeded; a trailing newline ends the file.
    if (TextFile::writeText(percorso, testo + QLatin1Char('\n')))
        DesktopLauncher::instance().openTextFile(percorso);
}

void FrmAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        apriHelp();
        event->accept();
        return;
    }
    // Keys other than F1 keep QDialog's handling.
    QDialog::keyPressEvent(event); // Esc closes the window
}

bool FrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_testo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        apriDescrizione();
        // Returning false lets the editor still receive the double click after the file is opened.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
