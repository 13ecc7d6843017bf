/*
 * Copies a point's minutes into a fixed file in the program folder and asks the desktop to open
 * it. The returned Esito names the step that stopped it.
 */
#include "VisualizzaVerbale.h"

#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>

namespace VisualizzaVerbale {

QString percorso()
{
    return QDir(ProgramFolder::root()).filePath(QStringLiteral("Visualizza.txt"));
}

Esito mostra(const QString &verbale, AppError *errore)
{
    if (verbale.isEmpty())
        return Esito::Inesistente;
    const QString file = percorso();
    if (!TextFile::writeText(file, verbale + QStringLiteral("\r\n"), errore))
        return Esito::NonScritto;
    // The file is already written here. The launcher returns only a flag, so the error text is
    // built in this function.
    if (!DesktopLauncher::instance().openTextFile(file)) {
        if (errore)
            *errore = {ErrorNumber::InvalidArgument, QStringLiteral("Impossibile aprire il file \"%1\".").arg(file)};
        return Esito::NonAperto;
    }
    return Esito::Aperto;
}

} // namespace VisualizzaVerbale
