#pragma once

#include "WorkbookLimits.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>

typedef struct zip zip_t;

// A zip archive read from memory, through libzip, one whole entry at a time. Nothing is
// ever written to disk: entry names are only looked up, so a name such as "../x" cannot
// reach outside the archive. Every entry read is checked against the limits before and
// while it is inflated, so a small archive that would inflate to gigabytes is refused.
class ZipArchive
{
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // nullptr with the error filled when the file is not a readable zip archive.
    static std::unique_ptr<ZipArchive> open(const QString &path, const WorkbookLimits &limits, AppError *error);

    // Entry names are compared exactly first, then regardless of case (as the parts of an
    // Office file are named).
    bool contains(const QString &name) const;
    // The entry inflated; false with the error filled when it is missing, too large,
    // encrypted or damaged.
    bool read(const QString &name, QByteArray *bytes, AppError *error);

private:
    ZipArchive(const QString &path, const WorkbookLimits &limits);
    qint64 indexOf(const QString &name) const;

    QString m_path;
    WorkbookLimits m_limits;
    QByteArray m_data;
    zip_t *m_zip = nullptr;
    qint64 m_bytesInflated = 0;     // each part counted once, however often it is read
    QSet<qint64> m_inflatedEntries;
};
