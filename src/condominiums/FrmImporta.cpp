/*
 * Imports units into one condominium from an Excel file and reports how many were added. apri
 * builds the dialog, stores the condominium's id as text in the tag, fills the read-only name,
 * address and thousandths boxes, runs the dialog modally and returns aggiunte(). Command4_Click
 * picks the file, starting in the folder remembered in Direct.txt. Command5_Click parses the tag,
 * runs ImportazioneUnita::importaFile, retrying while the archive is locked, reports the outcome
 * and closes. Command1_Click shows the floating instructions frame placed by collocaIstruzioni;
 * the notice from ProcedureComuni appears on show and resize and is hidden in done().
 */
#include "FrmImporta.h"

#include "ImportazioneUnita.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/ImmagineStirata.h"
#include "startup/MessaggioSistema.h"
#include "startup/ProcedureComuni.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/ScreenFit.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString TitoloDialogo = QStringLiteral("Apri un File di Excel con la formattazione a 5 colonne");
// The patterns in both cases: the file dialog compares them as written.
const QString FiltroDialogo = QStringLiteral("EXCEL Files (*.xls *.xlsx *.XLS *.XLSX);;Files (*)");

// Twips of the layout, at 15 twips to the pixel.
using Twips::px;

// One replacement chooser shared by every FrmImporta for the life of the program, set through
// impostaSceltaFile. While it is empty, Command4_Click uses the system dialog.
FrmImporta::SceltaFile &sceltaFile()
{
    static FrmImporta::SceltaFile scelta;
    return scelta;
}

// The default chooser is the system open dialog. A cancel gives an empty string, which
// Command4_Click takes as no choice.
QString sceltaDiSistema(QWidget *parent, const QString &cartella, const QString &titolo, const QString &filtro)
{
    return QFileDialog::getOpenFileName(parent, titolo, cartella, filtro);
}

// The first line of Direct.txt, when there is a readable one that is not empty.
QString cartellaRicordata()
{
    // No path, or no file at that path, means no remembered folder, so Command4_Click starts in
    // VariabiliComuni::CartellaDatabase.
    const QString percorso = FrmImporta::percorsoDirect();
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return QString();
    AppError errore;
    const QStringList righe = TextFile::readLines(percorso, &errore);
    // An empty first line also comes back empty, and Command4_Click treats it like a missing file.
    if (errore || righe.isEmpty())
        return QString();
    return righe.first();
}

} // namespace

FrmImporta::FrmImporta(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmImporta"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Importa Condomini "));
    // Both frames are built before the picture is set, since m_imgZelmi exists only once
    // costruisci has run.
    costruisci();
    costruisciIstruzioni();

    // Form_Load: the background picture when the user has one, then the main panel.
    const QString immagine = ProgramFolder::resolve(QStringLiteral("Picture/Menu.jpg"));
    if (!immagine.isEmpty() && QFileInfo(immagine).isFile())
        m_imgZelmi->setPixmap(QPixmap(immagine));
    // Frame1 was built hidden and appears only once the picture is in place.
    m_frame1->show();
}

FrmImporta::~FrmImporta() = default;

void FrmImporta::costruisci()
{
    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    Controls::paint(m_frame1, QPalette::Window, 0x00FFFFFF);
    m_frame1->hide();
    principale->addWidget(m_frame1);

    // The picture is a child of Frame1 outside the grid layout and lowered beneath the controls.
    // The event filter installed next gives it the frame's full rectangle on every resize.
    m_imgZelmi = new ImmagineStirata(m_frame1);
    m_imgZelmi->setObjectName(QStringLiteral("ImgZelmi"));
    m_imgZelmi->lower();
    m_frame1->installEventFilter(this);

    auto *griglia = new QGridLayout(m_frame1);
    // Margins and spacing are in twips, so 360 and 240 twips become 24 and 16 pixels.
    griglia->setContentsMargins(px(360), px(240), px(360), px(240));
    griglia->setVerticalSpacing(px(90));

    m_intestazione = Controls::label(m_frame1, QStringLiteral("LbLabel(2)"),
                                     QStringLiteral("Importa condòmini e li inserirà nel seguente condominio"),
                                     {.wordWrap = true});
    griglia->addWidget(m_intestazione, 0, 0, 1, 3);
    // Text1, Text3 and Text4 are disabled because apri fills them. Text4's "1000" stays only when
    // apri is never called.
    m_text1 = Controls::textBox(m_frame1, QStringLiteral("Text1"), QString(), {.enabled = false});
    griglia->addWidget(m_text1, 1, 0, 1, 3);

    griglia->addWidget(
        Controls::label(m_frame1, QStringLiteral("LbLabel(1)"), QStringLiteral("Indirizzo"), {.wordWrap = true}), 2, 0,
        1, 2);
    griglia->addWidget(
        Controls::label(m_frame1, QStringLiteral("LbLabel(4)"), QStringLiteral("Millesimi"), {.wordWrap = true}), 2, 2);
    m_text3 = Controls::textBox(m_frame1, QStringLiteral("Text3"), QString(), {.enabled = false});
    griglia->addWidget(m_text3, 3, 0, 1, 2);
    m_text4 = Controls::textBox(m_frame1, QStringLiteral("Text4"), QStringLiteral("1000"),
                                {.enabled = false, .alignment = Qt::AlignCenter});
    griglia->addWidget(m_text4, 3, 2);

    griglia->addWidget(Controls::label(m_frame1, QStringLiteral("LbLabel(3)"),
                                       QStringLiteral("Importazione file Excel contenente i dati dei condomini"),
                                       {.wordWrap = true}),
                       4, 0, 1, 3);
    m_text2 = Controls::textBox(m_frame1, QStringLiteral("Text2"));
    griglia->addWidget(m_text2, 5, 0, 1, 2);
    m_command4 =
        Controls::button(m_frame1, QStringLiteral("Command4"), QStringLiteral("Seleziona "), {.neverDefault = true});
    connect(m_command4, &QPushButton::clicked, this, &FrmImporta::Command4_Click);
    griglia->addWidget(m_command4, 5, 2);

    auto *comandi = new QHBoxLayout;
    m_command1 = Controls::iconButton(m_frame1, QStringLiteral("Command1"), QStyle::SP_MessageBoxQuestion,
                                      {.toolTip = QStringLiteral("Istruzioni struttura file Excel")});
    // 480 twips make a 32-pixel icon.
    m_command1->setIconSize(QSize(px(480), px(480)));
    connect(m_command1, &QToolButton::clicked, this, &FrmImporta::Command1_Click);
    comandi->addWidget(m_command1);
    comandi->addStretch(1);
    m_command5 = Controls::button(m_frame1, QStringLiteral("Command5"), QStringLiteral("Importazione nuovi Condomini"),
                                  {.neverDefault = true});
    connect(m_command5, &QPushButton::clicked, this, &FrmImporta::Command5_Click);
    comandi->addWidget(m_command5);
    griglia->addLayout(comandi, 6, 0, 1, 3);

    m_progressBar1 = new QProgressBar(m_frame1);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setTextVisible(false);
    // The bar stays hidden until Command5_Click starts an import, and is hidden again afterwards.
    m_progressBar1->hide();
    griglia->addWidget(m_progressBar1, 7, 0, 1, 3);
    griglia->setRowStretch(8, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(1, 1);

    // 8400 by 5400 twips is 560 by 360 pixels.
    resize(px(8400), px(5400));
}

void FrmImporta::costruisciIstruzioni()
{
    // Frame2 is a direct child of the dialog and belongs to no layout. It floats over Frame1 at
    // the geometry collocaIstruzioni gives it, so it must be placed each time it is shown.
    m_frame2 = new QGroupBox(QStringLiteral("Istruzioni scrittura file Excell con i dati del condominio"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    Controls::paint(m_frame2, QPalette::Window, 0x00C0E0FF);
    Controls::paint(m_frame2, QPalette::WindowText, 0x00C00000);

    auto *colonna = new QVBoxLayout(m_frame2);
    colonna->addWidget(Controls::label(
        m_frame2, QStringLiteral("Label2"),
        QStringLiteral(" Nella prima riga, prima colonna inserire l'intestazione formata da 7 campi. Ad ogni colonna "
                       "dare il nome: Palazzina, Scala, Interno,Nominativo, Millesimi,Telefono, Email. Nel caso non ci "
                       "dovesse essere la palazzina e la scala lasciare il campo vuoto. La colonna Millesimi deve "
                       "essere di tipo NUMERICO a 2 o 3 decimali"),
        {.wordWrap = true}));

    // Image1: the first rows of a sheet laid out as the import wants it.
    auto *image1 = new QLabel(m_frame2);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setTextFormat(Qt::RichText);
    // A rich-text table that shows the expected header row and two sample units in place of a
    // picture.
    image1->setText(QStringLiteral(
        "<table border='1' cellspacing='0' cellpadding='2' style='background:white;color:black'>"
        "<tr><th></th><th>A</th><th>B</th><th>C</th><th>D</th><th>E</th><th>F</th><th>G</th></tr>"
        "<tr><th>1</th><td>Palazzina</td><td>Scala</td><td>Interno</td><td>Nominativo</td><td>Millesimi</td>"
        "<td>Telefono</td><td>Email</td></tr>"
        "<tr><th>2</th><td>A</td><td>1</td><td>3</td><td>ROSSI MARIO</td><td align='right'>33,333</td>"
        "<td>06 1234567</td><td>rossi@esempio.it</td></tr>"
        "<tr><th>3</th><td></td><td></td><td>4</td><td>BIANCHI ANNA</td><td align='right'>25,50</td>"
        "<td></td><td></td></tr></table>"));
    colonna->addWidget(image1);

    colonna->addWidget(
        Controls::label(m_frame2, QStringLiteral("Label3"),
                        QStringLiteral(" Tutto il testo da scrivere deve essere scritto dentro al Foglio1. "
                                       "Non rinominare il foglio1 altrimenti la procedura salterà per aria"),
                        {.wordWrap = true}));

    // Image2: the sheet tabs, Foglio1 first.
    auto *image2 = new QLabel(m_frame2);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setTextFormat(Qt::RichText);
    image2->setText(QStringLiteral("<table border='1' cellspacing='0' cellpadding='3' style='background:white;"
                                   "color:black'><tr><td><b>Foglio1</b></td><td>Foglio2</td><td>Foglio3</td></tr>"
                                   "</table>"));
    colonna->addWidget(image2);

    auto *ok = new QPushButton(QStringLiteral("OK"), m_frame2);
    ok->setObjectName(QStringLiteral("Command6"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &FrmImporta::Command6_Click);
    colonna->addWidget(ok, 0, Qt::AlignHCenter);

    m_frame2->hide();
}

int FrmImporta::apri(QWidget *parent, int idCondominio, const QString &condominio, const QString &indirizzo,
                     const QString &millesimiTotale)
{
    FrmImporta finestra(parent);
    // The id travels as text. Command5_Click parses it back and refuses anything that is not a
    // positive integer.
    finestra.impostaTag(QString::number(idCondominio));
    finestra.Text1()->setText(condominio);
    finestra.Text3()->setText(indirizzo);
    finestra.Text4()->setText(millesimiTotale);
    finestra.exec();
    return finestra.aggiunte();
}

void FrmImporta::impostaSceltaFile(SceltaFile scelta)
{
    // The new chooser holds for every window opened afterwards. An empty function brings back the
    // system dialog.
    sceltaFile() = std::move(scelta);
}

QString FrmImporta::percorsoDirect()
{
    return ProgramFolder::resolve(QStringLiteral("Direct.txt"));
}

// ---- Events ------------------------------------------------------------------------

void FrmImporta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The notice is shown again on every show and on every resize while visible. done() hides it
    // whichever way the dialog ends, because close-box and Esc closes also pass through done().
    ProcedureComuni::MostraAvviso(QStringLiteral("Importazione nuove Unita immobiliari/Proprietari da file Excel"));
}

bool FrmImporta::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the stretched picture exactly as large as Frame1.
    if (watched == m_frame1 && event->type() == QEvent::Resize)
        m_imgZelmi->setGeometry(m_frame1->rect());
    return QDialog::eventFilter(watched, event);
}

void FrmImporta::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The instructions are recomputed only while they are visible. Command1_Click places them anew
    // whenever they are opened.
    if (m_frame2->isVisible())
        collocaIstruzioni();
    if (isVisible())
        ProcedureComuni::MostraAvviso(QStringLiteral("Importazione nuove Unita immobiliari/Proprietari da file Excel"));
}

void FrmImporta::done(int risultato)
{
    ProcedureComuni::NascondiAvviso();
    QDialog::done(risultato);
}

void FrmImporta::Command1_Click()
{
    collocaIstruzioni();
    // Raising the frame is needed because it shares its parent with Frame1, which would otherwise
    // be drawn over it.
    m_frame2->raise();
    m_frame2->show();
}

// At 1350, 360 twips as designed, but never over the heading "Importa condòmini ...",
// which stays in view above the frame; moved left as far as the frame then lies whole
// inside the window, and the window enlarged when the frame needs more room than it has
// (the fonts are not the design's).
void FrmImporta::collocaIstruzioni()
{
    const int margine = px(120);
    // The heading's bottom edge in dialog coordinates, plus an 8-pixel margin, is the highest the
    // frame may start.
    const int sottoIntestazione = m_intestazione->mapTo(this, QPoint(0, m_intestazione->height())).y() + margine;
    const int y = qMax(px(360), sottoIntestazione);
    const QSize ideale = m_frame2->sizeHint();
    // The width is the ideal one, capped by the window less 8 pixels each side, but never below
    // the minimum. For example, a 560-pixel window, an ideal width of 600 and a minimum of 300
    // give max(300, min(600, 544)) = 544.
    const int larghezza = qMax(m_frame2->minimumSizeHint().width(), qMin(ideale.width(), width() - 2 * margine));
    const int altezza = m_frame2->hasHeightForWidth() ? m_frame2->heightForWidth(larghezza) : ideale.height();
    // The window only grows here and never shrinks. After the resize, width() and height() are the
    // new ones, so the x below fits the frame inside.
    if (larghezza + 2 * margine > width() || y + altezza + margine > height())
        resize(qMax(width(), larghezza + 2 * margine), qMax(height(), y + altezza + margine));
    // 1350 twips is 90 pixels. In the 544-wide case above, min(90, 560 - 544 - 8) puts the frame
    // at x = 8.
    const int x = qMin(px(1350), width() - larghezza - margine);
    m_frame2->setGeometry(x, y, larghezza, altezza);
}

void FrmImporta::Command6_Click()
{
    m_frame2->hide();
}

// ---- File choice -------------------------------------------------------------------

void FrmImporta::Command4_Click()
{
    // The folder remembered in Direct.txt comes first, then the database folder.
    QString cartella = cartellaRicordata();
    if (cartella.isEmpty())
        cartella = VariabiliComuni::CartellaDatabase;

    // The chooser is taken by copy, so a replacement set during the dialog does not affect this
    // call.
    const SceltaFile scelta = sceltaFile() ? sceltaFile() : SceltaFile(sceltaDiSistema);
    const QString file = scelta(this, cartella, TitoloDialogo, FiltroDialogo);
    if (file.isEmpty())
        return;

    // The path is shown with native separators. Text2 stays editable, and Command5_Click imports
    // whatever it holds at that moment.
    m_text2->setText(QDir::toNativeSeparators(file));
    const QString percorso = percorsoDirect();
    if (percorso.isEmpty())
        return;
    // The folder of the file; a failed write only means the next choice starts elsewhere.
    TextFile::writeLines(percorso, {QDir::toNativeSeparators(QFileInfo(file).absolutePath())});
}

// ---- Import ------------------------------------------------------------------------

void FrmImporta::avanzamento(int, const QString &nominativo)
{
    // The bar steps by one per row and wraps from 100 back to 1, so it shows activity rather than
    // a share done. Row 100 shows 100 and row 101 shows 1.
    const int valore = m_progressBar1->value() + 1 > 100 ? 1 : m_progressBar1->value() + 1;
    m_progressBar1->setValue(valore);
    setWindowTitle(QStringLiteral("Inserimento ") + nominativo);
    // The import holds the thread: the bar is painted now and then without taking input.
    if (++m_righeDalRidisegno >= 50 && isVisible()) {
        m_righeDalRidisegno = 0;
        m_progressBar1->repaint();
    }
}

void FrmImporta::chiudiDopoImportazione()
{
    // Clears the "Inserimento ..." title left by the last progress step before closing.
    setWindowTitle(QString());
    accept();
}

void FrmImporta::Command5_Click()
{
    // An empty or blank path stops here with a message, and the dialog stays open for a choice.
    if (m_text2->text().trimmed().isEmpty()) {
        MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("KO - File excell Mancante"),
                               QStringLiteral("Devi inserire il file Excell "), QMessageBox::Ok);
        return;
    }
    const QMessageBox::StandardButton risposta = MessaggioSistema::mostra(
        this, QMessageBox::Information, QStringLiteral("OK!"),
        QStringLiteral("La presente operazione inserirà nuovi condòmini") + CrLf + QStringLiteral("nel condominio ")
            + m_text1->text() + QStringLiteral(" - Vuoi continuare?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (risposta != QMessageBox::Yes)
        return;

    ImportazioneUnita::Esito esito;
    bool ok = false;
    // The tag is trimmed before parsing. Text that is not a number, or a value of 0 or below,
    // becomes an InvalidArgument error without touching the database.
    const int idCondominio = m_tag.trimmed().toInt(&ok);
    Connection *db = Database::shared();
    if (!ok || idCondominio <= 0) {
        esito.errore = {ErrorNumber::InvalidArgument,
                        QStringLiteral("Il condominio \"%1\" non è valido.").arg(m_tag)};
    } else if (!db) {
        esito.errore = Database::nonAperto();
    } else {
        m_progressBar1->setRange(0, 100);
        m_progressBar1->setValue(1);
        m_progressBar1->show();
        m_righeDalRidisegno = 0;
        // Another workstation's lock: the user may wait and import again (units already
        // stored are skipped as present).
        int aggiunte = 0;
        // Each run of the lambda overwrites esito, so the units added are summed apart from it.
        // For example, 12 units before a lock and 5 after a retry make 17. The callback reports
        // every row to avanzamento.
        DomandaArchivioOccupato::riprovando(this, [&](AppError *e) {
            esito = ImportazioneUnita::importaFile(*db, idCondominio, m_text2->text(),
                                                   [this](int riga, const QString &nome) { avanzamento(riga, nome); });
            aggiunte += esito.aggiunte;
            *e = esito.errore;
            return !esito.errore;
        }, nullptr);
        // The total replaces the last run's count. The error kept is the one from the last run.
        esito.aggiunte = aggiunte;
        m_progressBar1->setValue(0);
        m_progressBar1->hide();
    }
    // Stored even on failure, so apri also returns the units inserted before an interruption.
    m_aggiunte = esito.aggiunte;

    // A condominium deleted elsewhere is named by the name shown in Text1, since the database may
    // no longer have it.
    if (esito.errore.number == ErrorNumber::CondominiumDeleted) {
        MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("KO"),
                                 RigheMadri::avviso(esito.errore, m_text1->text(), QString(),
                                                    QStringLiteral("nessuna unità è stata inserita")),
                                 QMessageBox::Ok);
    } else if (esito.errore) {
        QString testo = esito.errore.description;
        // A positive rigaInterruzione means some rows were already stored. Zero means the import
        // stopped before inserting anything.
        if (esito.rigaInterruzione > 0) {
            testo += CrLf + QStringLiteral("Importazione interrotta alla riga %1 del foglio.").arg(esito.rigaInterruzione);
            testo += CrLf + QStringLiteral("Unità inserite prima dell'interruzione: %1").arg(esito.aggiunte);
        } else {
            testo += CrLf + QStringLiteral("Nessuna unità è stata inserita.");
        }
        MessaggioSistema::mostra(this, QMessageBox::Critical, QStringLiteral("KO"), testo, QMessageBox::Ok);
    } else {
        // Filled rows past an empty thousandths cell were not read: said under the result.
        const QString nonLette = ImportazioneUnita::avvisoRigheNonLette(esito);
        const QString coda = nonLette.isEmpty() ? QString() : CrLf + nonLette;
        if (esito.aggiunte > 0)
            MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("OK"),
                                   QStringLiteral("Procedura eseguita con successo") + CrLf
                                       + QString::number(esito.aggiunte) + QStringLiteral(" Inseriti") + coda,
                                   QMessageBox::Ok);
        else
            MessaggioSistema::mostra(this, QMessageBox::Information, QStringLiteral("Nessun record inserito "),
                                   QStringLiteral("Nessun nuovo record è stato aggiunto in quanto ") + CrLf
                                       + QStringLiteral("le U.I. sono gia presenti del database ") + coda,
                                   QMessageBox::Ok);
    }
    // Every attempt that got past the two questions ends with accept(), whether the import
    // succeeded, failed or added nothing.
    chiudiDopoImportazione();
}
