/*
 * Builds the path of a point's minutes file in the Documenti folder, writes its lines as CR LF
 * text through a save file, and makes the lossy stored copy, from lines in hand or read back from
 * disk. The copy and both comparison forms pass through the same line change, so a piece of text
 * can be matched against any stored copy.
 */
#include "FileVerbale.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace FileVerbale {

namespace {

// A line of the stored copy: every "," a ".", then every "'" a blank.
QString rigaArchiviata(QString riga)
{
    // Commas go first, so "Rossi, dell'Olmo" becomes "Rossi. dell Olmo".
    riga.replace(QLatin1Char(','), QLatin1Char('.'));
    riga.replace(QLatin1Char('\''), QLatin1Char(' '));
    return riga;
}

} // namespace

QString percorso(int idPunto, const QString &dataAssemblea, int idAssemblea, AppError *error)
{
    const QString cartella = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Documenti));
    if (cartella.isEmpty()) {
        setError(error, {ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella Documenti.")});
        return QString();
    }
    QString data = dataAssemblea;
    data.remove(QLatin1Char('/'));
    QString assemblea = QString::number(idAssemblea);
    assemblea.remove(QLatin1Char(':'));
    clearError(error);
    // The point id, the slash-free date and the assembly id are joined with no separator before
    // safeFileName.
    return cartella + QLatin1Char('/')
           + ProgramFolder::safeFileName(QString::number(idPunto) + data + assemblea + QStringLiteral(".txt"));
}

bool scrivi(const QString &percorso, const QStringList &righe, AppError *error)
{
    QString testo;
    qsizetype lunghezza = 0;
    for (const QString &riga : righe)
        lunghezza += riga.size() + 2;
    testo.reserve(lunghezza);
    for (const QString &riga : righe) {
        testo += riga;
        testo += QLatin1String("\r\n");
    }
    const QByteArray byte = TextFile::fileBytes(testo);

    QSaveFile file(percorso);
    // Where no temporary file can be made beside the target, the file is written in place.
    file.setDirectWriteFallback(true);
    // An empty or folder path fails before opening; a short write or failed commit cancels the
    // write.
    if (percorso.isEmpty() || QFileInfo(percorso).isDir() || !file.open(QIODevice::WriteOnly)
        || file.write(byte) != byte.size() || !file.commit()) {
        file.cancelWriting();
        if (error)
            *error = {ErrorNumber::FileWriteFailed,
                      QStringLiteral("Impossibile scrivere il file \"%1\".").arg(QDir::toNativeSeparators(percorso))};
        return false;
    }
    clearError(error);
    return true;
}

QString copiaArchiviata(const QStringList &righe)
{
    QString testo;
    for (const QString &riga : righe) {
        testo += rigaArchiviata(riga);
        testo += QLatin1String("\r\n");
    }
    return testo;
}

std::optional<QString> rileggi(const QString &percorso, AppError *error)
{
    // A local error catches the read failure even when the caller passes none.
    AppError failure;
    const QStringList righe = TextFile::readLinesEachDecoded(percorso, &failure);
    if (failure) {
        setError(error, failure);
        return std::nullopt;
    }
    clearError(error);
    return copiaArchiviata(righe);
}

QString comeNellaCopia(const QString &testo)
{
    return rigaArchiviata(TextFile::decode(TextFile::fileBytes(testo)));
}

QStringList comeNelleCopie(const QString &testo)
{
    // The second form goes through TextFile::encode rather than fileBytes.
    return {comeNellaCopia(testo), rigaArchiviata(TextFile::decode(TextFile::encode(testo)))};
}

} // namespace FileVerbale
