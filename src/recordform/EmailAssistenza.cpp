/*
 * Reads the support address from the first line of a settings file and builds the subject and the
 * notice for when no address can be had. A missing file gives an empty address rather than an
 * error. A path that is not a file, or a file that cannot be read, gives no value and fills the
 * error.
 */
#include "EmailAssistenza.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace EmailAssistenza {

std::optional<QString> IndirizzoAssistenza(AppError *errore)
{
    // An empty path from resolve is treated like a missing file.
    const QString percorso = ProgramFolder::resolve(QString::fromLatin1(FileImpostazione));
    // No setting written yet: the address is empty, as a setting with no default.
    if (percorso.isEmpty() || !QFileInfo::exists(percorso))
        return QString();
    if (!QFileInfo(percorso).isFile()) {
        if (errore)
            *errore = AppError{ErrorNumber::FileReadFailed,
                               QStringLiteral("%1 non è un file.").arg(QString::fromLatin1(FileImpostazione))};
        return std::nullopt;
    }
    AppError lettura;
    const QStringList righe = TextFile::readLines(percorso, &lettura);
    if (lettura) {
        if (errore)
            *errore = lettura;
        return std::nullopt;
    }
    // Only the first line counts, trimmed; an empty file gives an empty address.
    return righe.isEmpty() ? QString() : righe.first().trimmed();
}

QString oggetto(const QString &nomeProgramma, const QString &nomeFinestra)
{
    return QStringLiteral("Progetto ") + nomeProgramma + QStringLiteral(" - Procedura ") + nomeFinestra;
}

QString testoSenzaIndirizzo(const AppError &errore)
{
    // The lines are joined by a lone carriage return, with the error's description in the middle.
    return QStringLiteral("Indirizzo e-mail dell'assistenza non impostato.") + QChar(13) + errore.description + QChar(13)
           + QStringLiteral("Scrivere l'indirizzo nella prima riga del file %1.").arg(QString::fromLatin1(FileImpostazione));
}

} // namespace EmailAssistenza
