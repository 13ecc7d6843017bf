#include "ModificaVerbale.h"

#include "FileVerbale.h"

#include "rollcall/MemorizzazioneRiga.h"

#include "platform/database/Recordset.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace {

void nessunVerbale(AppError *error)
{
    if (error)
        *error = {ErrorNumber::RecordNotFound, ModificaVerbale::messaggioNessunVerbale()};
}

} // namespace

QString ModificaVerbale::messaggioNessunVerbale()
{
    return QStringLiteral("Votazione ancora non registrata, Nessun verbale trovato");
}

QString ModificaVerbale::messaggioSalvato()
{
    return QStringLiteral("Salvataggio registrazione verbale e andato a buon fine");
}

QString ModificaVerbale::domandaAltroPunto()
{
    return QStringLiteral("Il file del verbale in modifica non è stato aperto per questo punto all'ordine del giorno.\r\n"
                          "Vuoi salvarlo comunque come verbale di questo punto?");
}

QString ModificaVerbale::percorsoFile()
{
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    return ProgramFolder::resolve(QStringLiteral("INI/Verbale.txt"));
}

QString ModificaVerbale::percorsoTemp()
{
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Documenti));
    return ProgramFolder::resolve(QStringLiteral("Documenti/temp.txt"));
}

bool ModificaVerbale::scrivi(int idPunto, const QString &verbale, AppError *error)
{
    m_puntoScritto.reset(); // whatever the file held before is no longer known
    if (!TextFile::writeText(percorsoFile(), verbale + QStringLiteral("\r\n"), error))
        return false;
    m_puntoScritto = idPunto;
    return true;
}

bool ModificaVerbale::serveConferma(int idPunto) const
{
    return m_puntoScritto != idPunto;
}

std::optional<QString> ModificaVerbale::leggi(AppError *error) const
{
    const QString file = percorsoFile();
    if (!QFileInfo(file).isFile()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    return FileVerbale::rileggi(file, error);
}

bool ModificaVerbale::salva(Recordset &punti, AppError *error) const
{
    if (!punti.hasCurrent()) {
        if (error)
            *error = {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun punto all'ordine del giorno selezionato.")};
        return false;
    }
    const std::optional<QString> testo = leggi(error);
    return testo && MemorizzazioneRiga::memorizza(punti, {{QStringLiteral("Verbale"), *testo}}, error);
}

std::optional<QString> ModificaVerbale::fileDaAprire(const QVariant &directory, const QVariant &verbale, AppError *error)
{
    if (directory.isNull()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    const QString percorso = directory.toString();
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile()) {
        if (error)
            *error = AppError();
        return percorso;
    }
    if (verbale.isNull()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    const QString temp = percorsoTemp();
    if (!TextFile::writeText(temp, verbale.toString() + QStringLiteral("\r\n"), error))
        return std::nullopt;
    return temp;
}
