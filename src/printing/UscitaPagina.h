#pragma once

#include "GeometriaStampa.h"
#include "ImpostazioniStampante.h"

#include <QImage>
#include <QString>

class AvvisiStampa;
class PrintJob;
class PrinterDevice;
class QWidget;

// The page output of one print command: the print rectangle checked against the sheet
// (and shrunk when the user wants), converted to device pixels and printed once per copy,
// each copy a document of one page with the picture stretched into the rectangle.
namespace UscitaPagina {

struct Richiesta
{
    PrinterDevice *stampante = nullptr; // the printer in use; nullptr when none is open
    ImpostazioniStampante impostazioni;
    GeometriaStampa::RettangoloMm rettangolo; // millimetres
    QString nomeDocumento;
    QImage immagine;
    int copie = 1; // fewer than 1 prints one copy
};

// Esegui_Stampa: true when every copy was printed. False after a refusal (the shrink
// question cancelled, the PDF file's name not given: nothing reported) or a failure,
// which it reports in an error box. Copies printed before a failure stay printed.
bool Esegui_Stampa(const Richiesta &richiesta, AvvisiStampa &avvisi, QWidget *finestra);

// Print_FCPB: the picture into the rectangle (device pixels) once per copy on the job.
bool Print_FCPB(PrintJob *job, const QRect &rettangolo, const QImage &immagine, const QString &nomeDocumento,
                int copie, AvvisiStampa &avvisi, QWidget *finestra);

// The number of documents a copies value makes: at least one.
int copieEffettive(int copie);

inline constexpr const char *TitoloScala = " Errore di Scala";
QString testoDomandaScala();

} // namespace UscitaPagina
