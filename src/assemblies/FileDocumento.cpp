/*
 * Builds one text from the lines, with CR LF after each line and any CR, LF or CR LF inside a line
 * made CR LF, then hands its bytes to TextFile::replaceBytesUnsynced. It also deletes the leftover
 * temporary copies, found by turning each document pattern into its temporary-name pattern.
 */
#include "FileDocumento.h"

#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

namespace FileDocumento {

namespace {

// Every line end (CR LF, a lone CR or a lone LF) as CR LF.
void accodaConCrLf(QString &testo, const QString &riga)
{
    if (!riga.contains(QLatin1Char('\r')) && !riga.contains(QLatin1Char('\n'))) {
        testo += riga;
        testo += QLatin1String("\r\n");
        return;
    }
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const QChar c = riga.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR followed by LF is one line end: "a\r\nb" gives "a\r\nb\r\n", not two breaks.
            if (c == QLatin1Char('\r') && i + 1 < riga.size() && riga.at(i + 1) == QLatin1Char('\n'))
                ++i;
            testo += QLatin1String("\r\n");
        } else {
            testo += c;
        }
    }
    testo += QLatin1String("\r\n");
}

} // namespace

bool scriviRighe(const QString &percorso, const QStringList &righe, AppError *error)
{
    QString testo;
    qsizetype lunghezza = 0;
    for (const QString &riga : righe)
        lunghezza += riga.size() + 2;
    // Room for each line and its CR LF, plus a sixteenth for inner line ends that grow: lines of
    // 100 and 58 characters reserve 160 + 10.
    testo.reserve(lunghezza + lunghezza / 16);
    for (const QString &riga : righe)
        accodaConCrLf(testo, riga);
    return TextFile::replaceBytesUnsynced(percorso, TextFile::fileBytes(testo), error);
}

void rimuoviCopieInterrotte(const QString &cartella, const QStringList &modelli)
{
    QStringList copie;
    for (const QString &modello : modelli)
        copie << TextFile::unsyncedTemporaryName(modello);
    const QDir dir(cartella);
    const QDir::Filters soloCopie = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive;
    for (const QString &nome : dir.entryList(copie, soloCopie))
        QFile::remove(dir.filePath(nome));
}

} // namespace FileDocumento
