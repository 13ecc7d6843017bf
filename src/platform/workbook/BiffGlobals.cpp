/*
 * Reads the globals block of a BIFF8 workbook stream. It checks the BOF version, then walks
 * records up to the first EOF, taking the shared string table from SST and one Sheet from each
 * BOUNDSHEET. Strings are read through a RecordCursor, so an SST or a sheet name carried on in
 * CONTINUE records reads as one piece. Limits on strings, text length, total text and sheets are
 * checked as each item arrives, and sharedTextLength is left for the sheet reader's text budget.
 */
#include "BiffGlobals.h"

#include "BiffRecords.h"
#include "WorkbookError.h"

namespace BiffGlobals {

namespace {

constexpr quint8 SheetTypeWorksheet = 0x00;
constexpr quint8 SheetTypeVbaModule = 0x06;

// Appends the SST's strings to globals->sharedStrings and adds each one's length to
// sharedTextLength. Fails on a short read or on the first limit that is passed.
bool readSharedStrings(const Biff::Record &record, const QString &path, const WorkbookLimits &limits,
                       Globals *globals, AppError *error)
{
    Biff::RecordCursor cursor(record);
    quint32 total = 0;
    quint32 unique = 0;
    // The first count is read only to move past it; the second sets how many strings follow.
    if (!cursor.u32(&total) || !cursor.u32(&unique)) {
        WorkbookError::set(error, WorkbookError::damaged(path, QStringLiteral("la tabella dei testi è troncata")));
        return false;
    }
    // The declared count is not trusted for memory: the strings are read as they come.
    for (quint32 i = 0; i < unique; ++i) {
        // The check comes before each read, so the table holds at most maxSharedStrings entries.
        if (globals->sharedStrings.size() >= limits.maxSharedStrings) {
            WorkbookError::set(error, WorkbookError::tooLarge(
                path, QStringLiteral("più di %1 testi nella tabella dei testi").arg(limits.maxSharedStrings)));
            return false;
        }
        QString text;
        if (!cursor.longString(&text)) {
            WorkbookError::set(error, WorkbookError::damaged(path, QStringLiteral("la tabella dei testi è troncata")));
            return false;
        }
        if (text.size() > limits.maxTextLength) {
            WorkbookError::set(error, WorkbookError::tooLarge(
                path, QStringLiteral("un testo di %1 caratteri, il massimo è %2").arg(text.size()).arg(limits.maxTextLength)));
            return false;
        }
        // The total runs across every SST record met, and BiffSheetReader's text budget starts
        // from it.
        globals->sharedTextLength += text.size();
        if (globals->sharedTextLength > limits.maxTextCharacters) {
            WorkbookError::set(error, WorkbookError::tooMuchText(path, limits.maxTextCharacters));
            return false;
        }
        globals->sharedStrings.append(text);
    }
    return true;
}

} // namespace

bool read(const QByteArray &stream, const QString &path, const WorkbookLimits &limits, Globals *globals,
          AppError *error)
{
    *globals = Globals();
    // Fills *error with a damaged-file error naming path and returns false, so each check can exit
    // in one line.
    const auto damaged = [&](const QString &detail) {
        WorkbookError::set(error, WorkbookError::damaged(path, detail));
        return false;
    };
    Biff::RecordReader reader(stream, 0);
    Biff::Record record;
    if (!reader.next(&record) || record.type != Biff::RecordBof || record.data().size() < 2)
        return damaged(QStringLiteral("il flusso della cartella di lavoro non inizia con un record BOF"));
    if (Biff::u16At(record.data(), 0) != Biff::Biff8Version) {
        return damaged(QStringLiteral("è in un formato di Excel precedente a Excel 97, che non si può leggere: "
                                      "salvarlo da Excel come .xlsx"));
    }
    // Only an EOF record ends the globals cleanly; running out of records first is reported as
    // truncation.
    bool ended = false;
    while (reader.next(&record)) {
        if (record.type == Biff::RecordEof) {
            ended = true;
            break;
        }
        if (record.type == Biff::RecordFilePass)
            return damaged(QStringLiteral("è protetto da password"));
        if (record.type == Biff::RecordSst) {
            if (!readSharedStrings(record, path, limits, globals, error))
                return false;
        } else if (record.type == Biff::RecordBoundSheet) {
            const QByteArray &data = record.data();
            if (data.size() < 8)
                return damaged(QStringLiteral("l'indice dei fogli è troncato"));
            const quint8 type = quint8(data.at(5));
            // VBA modules are skipped before the limit check, so they use none of maxSheets.
            if (type == SheetTypeVbaModule)
                continue;
            if (globals->sheets.size() >= limits.maxSheets) {
                WorkbookError::set(error, WorkbookError::tooLarge(path, QStringLiteral("più di %1 fogli").arg(limits.maxSheets)));
                return false;
            }
            Biff::RecordCursor cursor(record);
            Sheet sheet;
            sheet.offset = Biff::u32At(data, 0);
            sheet.worksheet = type == SheetTypeWorksheet;
            // skip(6) passes the 4-byte offset and the two visibility and type bytes; the name's
            // 8-bit count comes next.
            if (!cursor.skip(6) || !cursor.shortString(&sheet.name))
                return damaged(QStringLiteral("il nome di un foglio non si può leggere"));
            globals->sheets.append(sheet);
        }
    }
    if (!ended)
        return damaged(QStringLiteral("un record della cartella di lavoro è troncato"));
    // A workbook holding only VBA modules also ends here.
    if (globals->sheets.isEmpty())
        return damaged(QStringLiteral("la cartella di lavoro non ha fogli"));
    WorkbookError::clear(error);
    return true;
}

} // namespace BiffGlobals
