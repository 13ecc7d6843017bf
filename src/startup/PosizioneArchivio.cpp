/*
 * Resolves the program-folder paths of the location file, the default database and the password
 * file, creates the settings folder with its starter file when missing, and maps between a
 * Posizione and the location file's lines. righeFilePosizione puts path and name on the same line
 * positions that applicaRighe reads them from, so those two values read back as written; the
 * database folder is always derived afresh from path and name.
 */
#include "PosizioneArchivio.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace PosizioneArchivio {

QString percorsoFilePosizione()
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/GestioneRete.INI"));
}

QString percorsoDatabasePredefinito()
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::DataBase) + QLatin1Char('/')
                                  + QString::fromLatin1(NomeDatabasePredefinito));
}

bool assicuraCartellaImpostazioni(AppError *error)
{
    // An existing folder is accepted as it is; SDIForm.ini is neither checked nor rewritten.
    if (ProgramFolder::folderExists(QString::fromLatin1(ProgramFolder::Ini)))
        return true;
    const QString folder = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    // ensureFolder gives an empty path on failure, which becomes a FileWriteFailed error.
    if (folder.isEmpty()) {
        setError(error, {ErrorNumber::FileWriteFailed,
                         QStringLiteral("Impossibile creare la cartella %1/INI").arg(ProgramFolder::root())});
        return false;
    }
    // The result of writing SDIForm.ini is the result of the whole call, so a failed write reports
    // false even though the folder now exists.
    return TextFile::writeLines(folder + QStringLiteral("/SDIForm.ini"),
                                {QStringLiteral("[Stile]"), QStringLiteral("StileMenu = 0")}, error);
}

QStringList righeFilePosizione(const QString &percorsoDatabase, const QString &nomeDatabase)
{
    const QString hashes(53, QLatin1Char('#'));
    return {QStringLiteral("[Gestione database]"),
            QString(),
            QStringLiteral("[Gestione database Aziendale]"),
            percorsoDatabase,
            nomeDatabase,
            QString(),
            hashes,
            QStringLiteral("Se non si riesce ad avere la connessione con il database selezionato"),
            QStringLiteral("1) Eseguire Mdac_Typ.exe"),
            QStringLiteral("2) Provare a togliere uno dei due slasc che appaiono nell'indirizzo.."),
            QStringLiteral("   esempio: da e:\\\\Collegato\\Rete correggi in e:\\Collegato\\Rete "),
            QStringLiteral("   e salva il file GestioneRete.ini"),
            QStringLiteral("3) Installare il Service Pack 5 delle librerie di run-time"),
            hashes};
}

QString ricavaCartella(const QString &percorsoDatabase, const QString &nomeDatabase)
{
    // Drops the name and one separator from the end: "D:/Archivio/dati.db" (19) with "dati.db" (7)
    // keeps 19 − 7 − 1 = 11 characters, "D:/Archivio". A length of zero or less gives an empty
    // folder.
    const int length = percorsoDatabase.size() - nomeDatabase.size() - 1;
    return length > 0 ? percorsoDatabase.left(length) : QString();
}

void applicaRighe(const QStringList &lines, Posizione &location)
{
    if (lines.size() >= 2)
        location.percorsoNetServer = lines.at(1);
    if (lines.size() >= 4)
        location.percorsoDatabase = lines.at(3);
    if (lines.size() >= 5)
        location.nomeDatabase = lines.at(4);
    location.cartellaDatabase = ricavaCartella(location.percorsoDatabase, location.nomeDatabase);
}

QString passwordImpostata()
{
    const QString path = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/PasswordDatabase.ini"));
    if (QFileInfo::exists(path)) {
        const QStringList lines = TextFile::readLines(path);
        // An empty first line counts as no setting, so the default password is used, as when the
        // file is missing.
        if (!lines.isEmpty() && !lines.first().isEmpty())
            return lines.first();
    }
    return QString::fromLatin1(PasswordPredefinita);
}

} // namespace PosizioneArchivio
