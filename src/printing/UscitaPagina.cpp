/*
 * Runs one print command. Esegui_Stampa makes a job for the chosen printer and settings, checks
 * that the sheet can be measured, asks whether to shrink a rectangle too big for the sheet, and
 * lets the job ask its file name. It then turns the millimetre rectangle into device pixels and
 * hands over to Print_FCPB, which prints each copy as its own one-page document and stops at the
 * first failure. Errors reach the user through AvvisiStampa; a cancelled question or file name
 * returns false without a message.
 */
#include "UscitaPagina.h"

#include "AvvisiStampa.h"
#include "PrintSystem.h"

#include <QCursor>
#include <QGuiApplication>

#include <memory>

namespace UscitaPagina {

namespace {

const QString TitoloPrint = QStringLiteral(" Errore in frmStampaFCPB/Print_FCPB");
const QString TitoloEsegui = QStringLiteral(" Errore in frmStampaFCPB/Esegui_Stampa");

// The busy pointer over the program while a print command runs.
class PuntatoreOccupato
{
public:
    PuntatoreOccupato()
    {
        // Only a GUI application has a cursor to override; without one, as in a test on
        // QCoreApplication, nothing is set or restored.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_attivo = true;
        }
    }
    ~PuntatoreOccupato()
    {
        if (m_attivo)
            QGuiApplication::restoreOverrideCursor();
    }
    // Not copyable, so the cursor is restored once for each override.
    PuntatoreOccupato(const PuntatoreOccupato &) = delete;
    PuntatoreOccupato &operator=(const PuntatoreOccupato &) = delete;

private:
    bool m_attivo = false;
};

void riportaErrore(AvvisiStampa &avvisi, QWidget *finestra, const QString &rapporto)
{
    avvisi.errore(finestra, TitoloPrint,
                  rapporto + QStringLiteral("La funzione di Stampa\nha trovato una situazione imprevista.\n\n"
                                            "Codice di errore = 482\nErrore della stampante."));
}

} // namespace

QString testoDomandaScala()
{
    return QStringLiteral("Le dimensioni di stampa richieste\nsono superiori a quelle del foglio\n"
                          "della stampante selezionata.\n\nPosso cambiare la scala?");
}

int copieEffettive(int copie)
{
    // Zero or negative copies still print one document.
    return copie < 1 ? 1 : copie;
}

bool Print_FCPB(PrintJob *job, const QRect &rettangolo, const QImage &immagine, const QString &nomeDocumento,
                int copie, AvvisiStampa &avvisi, QWidget *finestra)
{
    if (!job || immagine.isNull()) {
        // The report shows 0 when there is no job and 1 when only the picture is missing.
        riportaErrore(avvisi, finestra, QStringLiteral("prhDC = %1\n").arg(job ? 1 : 0));
        return false;
    }
    const int documenti = copieEffettive(copie);
    for (int copia = 1; copia <= documenti; ++copia) {
        // A reason given by the job, such as the PDF file that could not be written, is shown as
        // it stands; without one the generic printer error is shown.
        if (!job->startDocument(nomeDocumento)) {
            const QString motivo = job->failureText();
            if (motivo.isEmpty())
                riportaErrore(avvisi, finestra, QStringLiteral("Errore di StartDoc.\n"));
            else
                avvisi.errore(finestra, TitoloPrint, motivo);
            return false;
        }
        // All steps run even after one fails, except endDocument, which is skipped when endPage
        // fails. A failed draw with an active painter reports R1 = 1, R2 = 0, R3 = 1, R4 = 1.
        const bool r1 = job->startPage();
        const bool r2 = job->drawImage(rettangolo, immagine);
        const bool r3 = job->endPage();
        const bool r4 = r3 && job->endDocument();
        if (!(r1 && r2 && r3 && r4)) {
            riportaErrore(avvisi, finestra,
                          QStringLiteral("Stampa interrotta.\nR1 = %1\nR2 = %2\nR3 = %3\nR4 = %4\n")
                              .arg(int(r1)).arg(int(r2)).arg(int(r3)).arg(int(r4)));
            return false;
        }
    }
    return true;
}

bool Esegui_Stampa(const Richiesta &richiesta, AvvisiStampa &avvisi, QWidget *finestra)
{
    const PuntatoreOccupato occupato;
    std::unique_ptr<PrintJob> job;
    if (richiesta.stampante)
        job = richiesta.stampante->createJob(richiesta.impostazioni);
    if (!job)
        return Print_FCPB(nullptr, QRect(), richiesta.immagine, richiesta.nomeDocumento, richiesta.copie, avvisi,
                          finestra);

    const QSize foglio = job->printableMillimetres();
    if (!GeometriaStampa::foglioMisurabile(foglio)) {
        avvisi.errore(finestra, TitoloEsegui,
                      QStringLiteral("Non posso misurare il foglio della stampante selezionata.\n\n"
                                     "La stampa non viene eseguita."));
        return false;
    }

    GeometriaStampa::RettangoloMm rettangolo = richiesta.rettangolo;
    if (GeometriaStampa::superaIlFoglio(rettangolo, foglio)) {
        // Annulla stops without printing, No prints at the requested size even though it exceeds
        // the sheet, and Si shrinks the rectangle to the sheet.
        switch (avvisi.domanda(finestra, QString::fromLatin1(TitoloScala), testoDomandaScala())) {
        case AvvisiStampa::Risposta::Annulla:
            return false;
        case AvvisiStampa::Risposta::No:
            break;
        case AvvisiStampa::Risposta::Si:
            rettangolo = GeometriaStampa::riduciAlFoglio(rettangolo, foglio);
            break;
        }
    }

    // Asked only after the size question, so a cancelled question never asks for the file name; a
    // refused file name ends quietly.
    if (!job->prepare(finestra, richiesta.nomeDocumento))
        return false;

    // The millimetre sheet and the pixel area come from the same job and describe the same region,
    // so the pair scales the rectangle.
    const QRect pixel = GeometriaStampa::inPixelDispositivo(rettangolo, foglio, job->printablePixels());
    return Print_FCPB(job.get(), pixel, richiesta.immagine, richiesta.nomeDocumento, richiesta.copie, avvisi,
                      finestra);
}

} // namespace UscitaPagina
