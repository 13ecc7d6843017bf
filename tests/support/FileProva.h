#pragma once

// The files a test writes or reads, as bytes, and their comparison with the expected files
// of the tests' data folder.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace FileProva {

// The whole file; empty when it cannot be read.
inline QByteArray leggiByte(const QString &percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file anew; false when it cannot be written whole.
inline bool scriviByte(const QString &percorso, const QByteArray &byte)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size();
}

// Compares bytes with tests/data/<cartella>/<nome>; on a difference the bytes obtained are
// left beside the test's build, as ottenuto-<nome>, for a look.
inline bool confrontaConAtteso(const QByteArray &ottenuto, const QString &cartella, const QString &nome)
{
    const QByteArray atteso = leggiByte(QStringLiteral(CORVELTA_TEST_DATA_DIR "/") + cartella + QLatin1Char('/') + nome);
    if (ottenuto == atteso && !atteso.isEmpty())
        return true;
    QFile copia(QStringLiteral("ottenuto-") + nome);
    if (copia.open(QIODevice::WriteOnly))
        copia.write(ottenuto);
    qWarning("%s differs from the expected file; obtained bytes in %s", qPrintable(nome), qPrintable(copia.fileName()));
    return false;
}

} // namespace FileProva
