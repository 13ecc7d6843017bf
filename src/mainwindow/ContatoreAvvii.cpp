/*
 * Keeps the start counter in INI/Conta.txt: it reads the first line's leading number, adds one,
 * and writes it back as a blank followed by the number.
 */
#include "ContatoreAvvii.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

#include <limits>

namespace ContatoreAvvii {

QString percorso()
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/Conta.txt"));
}

int numeroIniziale(const QString &line)
{
    // The value is kept in 64 bits so that the limit test below runs before an int could overflow.
    qint64 value = 0;
    int i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    // Only ASCII digits count, so other Unicode digits end the number. For example, " 41x" gives
    // 41 and "x41" gives 0.
    for (; i < line.size() && line.at(i).isDigit() && line.at(i).unicode() < 128; ++i) {
        value = value * 10 + line.at(i).digitValue();
        // A value that reaches the int maximum gives 0, so a start count never wraps round to a
        // negative number.
        if (value >= std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}

int contaAvvio(AppError *error)
{
    const QString file = percorso();
    int count = 1;
    if (QFileInfo::exists(file)) {
        AppError readError;
        const QStringList lines = TextFile::readLines(file, &readError);
        if (readError) {
            setError(error, readError);
            return 0;
        }
        // An empty file is reported but count stays 1, so " 1" is written over it.
        if (lines.isEmpty()) {
            setError(error, ErrorNumber::FileReadFailed, QStringLiteral("Il file %1 non contiene il contatore").arg(file));
        } else {
            // A first line " 41" gives 42, which is written back as " 42".
            count = numeroIniziale(lines.first()) + 1;
        }
    } else {
        ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    }
    AppError writeError;
    // A write failure is reported only when no earlier error was set, so an empty-file report is
    // not overwritten by it.
    if (!TextFile::writeLines(file, {QLatin1Char(' ') + QString::number(count)}, &writeError) && error && !*error)
        *error = writeError;
    return count;
}

} // namespace ContatoreAvvii
