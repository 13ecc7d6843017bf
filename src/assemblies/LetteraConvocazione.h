#pragma once

#include "DatiCondominio.h"

#include <QString>
#include <QStringList>

// The lines of a convocation letter and of the mailing list, and their file names. The
// lines are written with CR LF after each (TextFile).
namespace LetteraConvocazione {

struct Impaginazione
{
    int margine = 10;          // blanks before every line
    int righeVuote = 5;        // empty lines at the top of a letter
    int margineIndirizzo = 55; // blanks, after the margin, before the recipient block
};

// A unit of ANAGRAFICA as its letter uses it; Null fields are empty.
struct Unita
{
    QString nominativo;
    QString palazzina;
    QString scala;
    QString interno;
    QString recapito;
    QString email;
};

// What every letter of a run shares.
struct Intestazione
{
    QString dataSpedizione; // as typed, "10/10/2022"
    QString protocollo;     // the protocol box's text; blanks only prints the date alone
    DatiCondominio condominio;
    QString testo;          // the convocation text (Lettera), CR LF line ends
};

// One unit's letter. Only the lines of the text that end with CR LF are written, each
// without line ends and with a long point's doubled prefix folded.
QStringList righeLettera(const Impaginazione &impaginazione, const Intestazione &intestazione, const Unita &unita);

// "Pal. A Scala 2 Interno 3", each part only when it holds more than blanks.
QString rigaUnita(const Unita &unita);

// The mailing list: the heading, one "address;" line per e-mail, then the convocation text
// as it stands to paste into the message.
QStringList righeMailingList(const Impaginazione &impaginazione, const Intestazione &intestazione,
                             const QString &dataAssemblea, const QStringList &email);

// "<date without '/'><name without blanks, \"'\", '.', '/'>.Txt", reduced to a safe name.
QString nomeFileLettera(const QString &dataSpedizione, const QString &nominativo);
// "MailListid<condominium>-<date without '/'>.txt", reduced to a safe name.
QString nomeFileMailingList(int idCondominio, const QString &dataSpedizione);
// The patterns of the two names above: "*.Txt" and "MailListid*.txt".
QStringList modelliNomiFile();

} // namespace LetteraConvocazione
