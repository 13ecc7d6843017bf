/*
 * Moves a point's minutes between the agenda row's Verbale field and the editable INI/Verbale.txt.
 * scrivi writes the file and records the point and text it was written from. serveConferma,
 * testoPuntoScritto and verbaleCambiato compare that record with the current point before F11
 * stores anything, and salva reads the file back through leggi and stores it. The recorded point
 * and text are the only state; scrivi, salva and sostituisce are the only code that sets it.
 * fileDaAprire needs no instance: it picks the file named by Directory, or writes temp.txt from
 * the stored minutes.
 */
#include "ModificaVerbale.h"

#include "FileVerbale.h"
#include "VerbaleMemorizzato.h"

#include "platform/database/Recordset.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

void nessunVerbale(AppError *error)
{
    setError(error, {ErrorNumber::RecordNotFound, ModificaVerbale::messaggioNessunVerbale()});
}

// Writes *error only when error is non-null; the message names the file with native separators and
// then perche, so the caller passes a phrase that follows the file name.
void rifiuta(AppError *error, const QString &perche)
{
    if (error)
        *error = {ErrorNumber::InvalidValue,
                  QStringLiteral("Il file \"%1\" %2: il verbale non è stato modificato.")
                      .arg(QDir::toNativeSeparators(ModificaVerbale::percorsoFile()), perche)};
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

QString ModificaVerbale::domandaAltroPunto(const std::optional<QString> &testoPuntoScritto)
{
    const QString perChi =
        testoPuntoScritto
            ? QStringLiteral("Il file del verbale in modifica è stato scritto per il punto \"%1\", non per questo punto "
                             "all'ordine del giorno.")
                  .arg(VerbaleMemorizzato::nomePunto(*testoPuntoScritto))
            : QStringLiteral("Questa finestra non ha scritto il file del verbale in modifica e non sa per quale punto "
                             "all'ordine del giorno sia stato scritto.");
    return perChi + QStringLiteral("\r\nVuoi salvarlo comunque come verbale di questo punto?");
}

QString ModificaVerbale::domandaVerbaleCambiato()
{
    return QStringLiteral("Il verbale memorizzato per questo punto all'ordine del giorno è cambiato da quando è stato aperto "
                          "(un'altra postazione o un altro comando lo ha registrato di nuovo).\r\n"
                          "Il risultato del punto e i voti dei condomini restano quelli memorizzati ora, finché non si "
                          "ripristina la votazione dal verbale (F6).\r\n"
                          "Vuoi sostituirlo comunque con il file del verbale in modifica?");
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
    // If the write fails, the instance keeps no recorded point, so serveConferma then asks for
    // every point.
    if (!TextFile::writeText(percorsoFile(), verbale + QStringLiteral("\r\n"), error))
        return false;
    // Set only after a successful write, so m_verbaleScritto always belongs to m_puntoScritto.
    m_puntoScritto = idPunto;
    m_verbaleScritto = verbale;
    return true;
}

bool ModificaVerbale::serveConferma(int idPunto) const
{
    // An empty optional never equals an int, so this is true when nothing was written as well as
    // when the file was written for another Id.
    return m_puntoScritto != idPunto;
}

std::optional<QString> ModificaVerbale::testoPuntoScritto(const Recordset &punti) const
{
    const int id = punti.fieldIndex(QStringLiteral("Id"));
    const int testo = punti.fieldIndex(QStringLiteral("OrdineGiorno"));
    // A missing column or no recorded point gives no text, and domandaAltroPunto then says the
    // window does not know the point.
    if (!m_puntoScritto || id < 0 || testo < 0)
        return std::nullopt;
    for (int riga = 0; riga < punti.recordCount(); ++riga) {
        if (punti.valueAt(riga, id).toInt() == *m_puntoScritto)
            return punti.valueAt(riga, testo).toString();
    }
    return std::nullopt;
}

bool ModificaVerbale::verbaleCambiato(int idPunto, const QVariant &memorizzato) const
{
    // Only the point the file was written for is checked; a Null stored value becomes no text and
    // so differs from any recorded text.
    return m_puntoScritto == idPunto && testo(memorizzato) != m_verbaleScritto;
}

std::optional<QString> ModificaVerbale::leggi(AppError *error) const
{
    const QString file = percorsoFile();
    const QFileInfo info(file);
    if (!info.isFile()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    // Checked before reading: a file of another kind is not taken into memory.
    if (info.size() > DimensioneMassima) {
        // Example: a 5,242,880-byte file is reported as 5.0 MB against a limit of 4 MB, written
        // with the current locale's decimal sign.
        constexpr double MB = 1024 * 1024;
        rifiuta(error, QStringLiteral("è troppo grande per un verbale (%1 MB, al massimo %2 MB)")
                           .arg(QLocale().toString(info.size() / MB, 'f', 1), QLocale().toString(DimensioneMassima / MB)));
        return std::nullopt;
    }
    // When rileggi gives no value, that empty value is returned as is, with whatever rileggi put
    // in *error.
    std::optional<QString> testo = FileVerbale::rileggi(file, error);
    // A text file holds no NUL: one that does (a file saved in another form, or not a text)
    // would be stored cut at the first of them.
    if (testo && testo->contains(QChar(u'\0'))) {
        rifiuta(error, QStringLiteral("contiene caratteri nulli e non è un testo"));
        return std::nullopt;
    }
    return testo;
}

bool ModificaVerbale::salva(Recordset &punti, AppError *error)
{
    if (!punti.hasCurrent()) {
        setError(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun punto all'ordine del giorno selezionato.")});
        return false;
    }
    const std::optional<QString> testo = leggi(error);
    // The point's Verbale is replaced only when the whole file passed leggi's checks.
    if (!testo || !punti.storeValues({{QStringLiteral("Verbale"), *testo}}, error))
        return false;
    // For the point the file was written for, the text just stored becomes the reference, so
    // verbaleCambiato does not ask again about minutes this window stored; for another point the
    // record is left as it was.
    if (m_puntoScritto == punti.value(QStringLiteral("Id")).toInt())
        m_verbaleScritto = *testo;
    return true;
}

std::optional<QString> ModificaVerbale::fileDaAprire(const QVariant &directory, const QVariant &verbale, AppError *error)
{
    // A Null Directory ends here with the KO message, even when Verbale holds text.
    if (directory.isNull()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    const QString percorso = directory.toString();
    // An empty path, or one that is not an existing file, falls through to the stored minutes.
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile()) {
        clearError(error);
        return percorso;
    }
    if (verbale.isNull()) {
        nessunVerbale(error);
        return std::nullopt;
    }
    const QString temp = percorsoTemp();
    // temp.txt is overwritten on each call, with one CR LF appended as scrivi does.
    if (!TextFile::writeText(temp, verbale.toString() + QStringLiteral("\r\n"), error))
        return std::nullopt;
    return temp;
}
