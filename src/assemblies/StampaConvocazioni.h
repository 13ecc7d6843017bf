#pragma once

#include "LetteraConvocazione.h"

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class DesktopLauncher;
class Recordset;

// Writes the convocation letters of an assembly, one file per unit of its condominium
// (NomiFileLettere), into Convocazioni, and the mailing list of the units convoked by e-mail; opens the mailing
// list in the editor and the folder in the file manager; stores the number of letters
// (NSpedito) in the assembly. The preview writes the first letter only, opens it in the
// editor, still writes and opens the mailing list, leaves NSpedito as it was and does not
// open the folder. Each run, the preview too, first removes from Convocazioni the hidden
// temporary copies of letters and mailing lists that a run killed while writing left there.
namespace StampaConvocazioni {

// What the window has settled before the run (the questions for a missing sending date,
// protocol, top lines or margin already answered).
struct Richiesta
{
    int idCondominio = 0;   // the current assembly's condominium
    QString dataSpedizione; // the sending date as shown (a date, not empty)
    QString protocollo;     // the protocol box's text (at most 10 characters; blanks: none)
    QString dataAssemblea;  // the assembly's date as shown, for the mailing list
    QString testo;          // the convocation text (Lettera, CR LF line ends)
    LetteraConvocazione::Impaginazione impaginazione;
    bool anteprima = false;
};

struct Esito
{
    int lettere = 0;           // N: letter files written (1 after a preview of a condominium with units)
    QStringList fileLettere;   // every letter file written, in order, one per unit
    QString fileMailingList;   // empty when no unit is convoked by e-mail
    // The owners convoked by e-mail whose unit has no e-mail address (their line of the
    // mailing list holds no address), each as "NAME (Pal. A Scala 1 Interno 3)".
    QStringList senzaEmail;
    bool conteggioSalvato = false; // the row written, with NSpedito outside the preview
    AppError erroreSalvataggio; // why the row could not be written (it keeps its changes pending)
};

// Checks the request before anything is written: false when refused, with the message
// in *error (ErrorNumber::InvalidValue).
bool verifica(const Richiesta &richiesta, AppError *error = nullptr);

// The run. assemblee is the window's recordset of assemblies, on the current assembly,
// opened on connessione; NSpedito is set on its current row (not by the preview) and the
// row written with the sending date and protocol the window put into it.
// Refused requests, no current assembly and a condominium without a row write nothing.
// A folder or file that cannot be written stops the run with *error naming it, NSpedito
// as it was (files already written stay). A failed final save is no failure of the run:
// the letters exist; Esito says the count is still pending.
std::optional<Esito> esegui(Connection &connessione, Recordset &assemblee, const Richiesta &richiesta,
                            DesktopLauncher &launcher, AppError *error = nullptr);

// The caption the window shows after a run: "FrmAssemblea - Elaborati n. " and N.
QString titoloDopo(int lettere);

// The message that closes a run which met owners convoked by e-mail without an address:
// how many, and who (the first fifteen named).
inline const QString TitoloSenzaEmail = QStringLiteral("Convocazione via e-mail senza indirizzo");
QString messaggioSenzaEmail(const QStringList &senzaEmail);

} // namespace StampaConvocazioni
