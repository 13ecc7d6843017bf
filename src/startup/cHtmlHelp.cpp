/*
 * Opens HTML help files for windows and holds the program's single help object. ImpostaHelp reads
 * INI/MyHelp.ini and checks both names through percorsoDocumento. It then stores the help path in
 * VariabiliComuni::PercorsoHelp and replaces the held object, which OggettoHelp returns.
 * HelpContext strips any "::/" topic part and hands the file and the topic number to the desktop
 * launcher.
 */
#include "cHtmlHelp.h"

#include "VariabiliComuni.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

cHtmlHelp::cHtmlHelp(QWidget *window, const QString &helpFile)
    : hWnd(window)
    , HelpFile(helpFile)
{
}

QString cHtmlHelp::fileDelContesto() const
{
    const int topicPart = HelpFile.indexOf(QLatin1String("::/"));
    // "Guida.html::/pagina.htm " gives "Guida.html".
    return (topicPart >= 0 ? HelpFile.left(topicPart) : HelpFile).trimmed();
}

int cHtmlHelp::HelpContext(int TopicNum, const QString &laVentana) const
{
    Q_UNUSED(laVentana)
    const QString file = fileDelContesto();
    // An empty or missing file returns 0 without asking the desktop.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return 0;
    return DesktopLauncher::instance().openHelp(file, QString::number(TopicNum)) ? 1 : 0;
}

namespace Help {

namespace {
std::unique_ptr<cHtmlHelp> &oggettoInUso()
{
    // A function-local static, made on first use; assigning a new object destroys the previous
    // one.
    static std::unique_ptr<cHtmlHelp> help;
    return help;
}
} // namespace

cHtmlHelp *OggettoHelp()
{
    return oggettoInUso().get();
}

void impostaOggettoHelp(std::unique_ptr<cHtmlHelp> help)
{
    oggettoInUso() = std::move(help);
}

QString percorsoDocumento(const QString &fileName)
{
    const QString name = fileName.trimmed();
    // Refuses empty names, "." and "..", and any folder or drive separator. So "..\x" fails on the
    // backslash, while "Aiuto.html" becomes Documenti/Aiuto.html under the program folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return {};
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Documenti) + QLatin1Char('/') + name);
}

bool ImpostaHelp(QWidget *window)
{
    const QString settings = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/MyHelp.ini"));
    if (!QFileInfo(settings).isFile())
        return false;
    AppError error;
    const QStringList lines = TextFile::readLines(settings, &error);
    // A read error or fewer than two lines leaves the help object and PercorsoHelp as they were.
    if (error || lines.size() < 2)
        return false;
    const QString required = percorsoDocumento(lines.at(0));
    const QString helpFile = percorsoDocumento(lines.at(1));
    // Only the first file must exist here; the help file itself is checked by HelpContext when
    // help is asked for.
    if (required.isEmpty() || helpFile.isEmpty() || !QFileInfo(required).isFile())
        return false;
    VariabiliComuni::PercorsoHelp = helpFile;
    impostaOggettoHelp(std::make_unique<cHtmlHelp>(window, VariabiliComuni::PercorsoHelp));
    return true;
}

} // namespace Help
