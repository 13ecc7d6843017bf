#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// A help object: opens a topic of a help file for a window. Help files are HTML files in
// the Documenti folder; a topic is the anchor named by its context number ("#817").
class cHtmlHelp
{
public:
    cHtmlHelp(QWidget *window, const QString &helpFile);

    QPointer<QWidget> hWnd; // the window that asks for help
    QString HelpFile;       // may end in a topic part "::/...", which context calls leave out

    // Opens topic TopicNum of the help file. laVentana is the help window type of the old
    // help viewer; the desktop shows the file its own way, so it only travels along.
    // Returns 1 when the help was handed to the desktop, 0 otherwise; never fails.
    int HelpContext(int TopicNum, const QString &laVentana = QString()) const;

    // The help file without a "::/" topic part, trimmed.
    QString fileDelContesto() const;
};

namespace Help {

// The fixed help file of the database-location window, in Documenti.
inline constexpr const char *FileGestioneRete = "Tormeli.html";

// The one help object of the program (OggettoHelp); nullptr until one is made.
cHtmlHelp *OggettoHelp();
void impostaOggettoHelp(std::unique_ptr<cHtmlHelp> help);

// A plain file name in Documenti: no folders, no "..". Empty when the name is refused.
QString percorsoDocumento(const QString &fileName);

// Binds a new help object to the window and to the help file named by INI/MyHelp.ini
// (line 1: a file that must be in Documenti for help to exist; line 2: the help file).
// Sets PercorsoHelp. False, with nothing changed, when the settings do not allow it.
bool ImpostaHelp(QWidget *window);

} // namespace Help
