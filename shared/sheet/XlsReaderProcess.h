#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the reader program may take. An .xls sheet holds at most 65536 × 256
// cells, which freexl keeps in about 260 MB; a file of a few dozen bytes can
// make it claim gigabytes, which the address-space limit stops at 512 MB.
struct XlsReaderLimits
{
    qint64 memoryBytes = qint64(512) << 20; // address space of the reader
    int cpuSeconds = 30;
    int wallSeconds = 60;
    qint64 outputBytes = qint64(256) << 20; // what we accept of its output
};

// Runs the .xls reader program (veldan-xls-reader) on one workbook and hands
// back the records it printed (XlsReaderRecords.h). libfreexl crashes on some
// damaged files and lets a file of a hundred bytes claim gigabytes; in a
// process of its own, under limits of memory and time, such a file ends only
// the reader, and the import shows that the file cannot be read.
class XlsReaderProcess
{
public:
    struct Record
    {
        char tag = 0;
        unsigned int row = 0;
        unsigned int column = 0;
        QByteArray payload;
    };

    // The reader beside the running program; in the build tree the tests
    // run from a folder beside the programs' one.
    static QString defaultProgram();

    explicit XlsReaderProcess(QString program = defaultProgram(), XlsReaderLimits limits = {});

    // The records up to the End record. Raises AppError with the import's
    // "cannot be read" text for `path` when the reader crashed, went beyond a
    // limit or gave a broken answer.
    QList<Record> run(const QString &path, const QStringList &arguments = {}) const;

private:
    QString program_;
    XlsReaderLimits limits_;
};
