/*
 * Starts the reader program on a workbook, gathers its output within the limits and cuts it into
 * records. run() first waits for the process to end, stopping it when it takes too long or prints
 * too much, and only then parses with takeRecord(). An answer counts only if the program exited
 * with code 0 and the records reach End; otherwise run() raises AppError and no partial list gets
 * out.
 */
#include "XlsReaderProcess.h"

#include "AppError.h"
#include "XlsReaderRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

const QString kProgramName = QStringLiteral("veldan-xls-reader");

[[noreturn]] void unreadable(const QString &path, const QString &why)
{
    throw AppError(QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") +
                   path + QStringLiteral("\n(") + why + u')');
}

// One record at `at`, which moves past it; false when the output ends or
// breaks off inside it.
bool takeRecord(const QByteArray &output, qsizetype &at, XlsReaderProcess::Record &record)
{
    const qsizetype lineEnd = output.indexOf('\n', at);
    if (lineEnd < 0)
        return false;
    // "I 2 0 3\n101\n" gives tag I, row 2, column 0 and the payload "101", and moves `at` from 0
    // to 12. The payload is taken by its length and not up to the next line break, so texts may
    // hold line breaks themselves.
    const QList<QByteArray> fields = output.mid(at, lineEnd - at).split(' ');
    if (fields.size() != 4 || fields[0].size() != 1)
        return false;
    bool rowOk = false;
    bool columnOk = false;
    bool lengthOk = false;
    record.tag = fields[0][0];
    record.row = fields[1].toUInt(&rowOk);
    record.column = fields[2].toUInt(&columnOk);
    const qsizetype length = fields[3].toLongLong(&lengthOk);
    const qsizetype payloadAt = lineEnd + 1;
    if (!rowOk || !columnOk || !lengthOk || length < 0 || payloadAt + length >= output.size() ||
        output[payloadAt + length] != '\n')
        return false;
    record.payload = output.mid(payloadAt, length);
    at = payloadAt + length + 1;
    return true;
}

} // namespace

QString XlsReaderProcess::defaultProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {here.filePath(kProgramName), here.filePath(QStringLiteral("../bin/") + kProgramName)}) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    // Neither candidate can be run: the first is returned all the same, so that run() can name it
    // in its error.
    return here.filePath(kProgramName);
}

XlsReaderProcess::XlsReaderProcess(QString program, XlsReaderLimits limits)
    : program_(std::move(program)), limits_(limits)
{}

QList<XlsReaderProcess::Record> XlsReaderProcess::run(const QString &path,
                                                      const QStringList &arguments) const
{
    if (!QFileInfo(program_).isExecutable())
        throw AppError(QStringLiteral("Excel okuma programı bulunamadı: ") + program_);
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    const XlsReaderLimits limits = limits_;
    // Runs in the child before the program starts, so the limits bind the reader and not the
    // importing program. Soft and hard limit are equal, which keeps an ordinary process from
    // raising them again. A file size of 0 bars writing to files, but not to the output pipe.
    process.setChildProcessModifier([limits] {
        const auto limit = [](int resource, rlim_t value) {
            const rlimit bound{value, value};
            setrlimit(resource, &bound);
        };
        limit(RLIMIT_AS, rlim_t(limits.memoryBytes));
        limit(RLIMIT_CPU, rlim_t(limits.cpuSeconds));
        limit(RLIMIT_CORE, 0);
        limit(RLIMIT_FSIZE, 0);
    });
#endif
    process.start(program_, QStringList{path} + arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw AppError(QStringLiteral("Excel okuma programı başlatılamadı: ") + program_ +
                       QStringLiteral("\n") + process.errorString());

    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    const qint64 wallMs = qint64(limits_.wallSeconds) * 1000;
    while (process.state() != QProcess::NotRunning) {
        // The CPU limit does not count a reader that merely waits, so real time is measured too.
        // Each wait lasts at most a second: with 600 ms left it is 600 ms, with 5000 ms left it is
        // 1000.
        const qint64 left = wallMs - clock.elapsed();
        if (left <= 0 || output.size() > limits_.outputBytes) {
            process.kill();
            // The killed process must be waited for before the QProcess goes out of scope.
            process.waitForFinished();
            unreadable(path, left <= 0 ? QStringLiteral("okuma süre sınırını aştı")
                                       : QStringLiteral("okunan veri sınırı aştı"));
        }
        process.waitForReadyRead(int(std::min<qint64>(left, 1000)));
        output += process.readAllStandardOutput();
    }
    // Picks up what arrived between the last read and the exit; this may pass the size limit,
    // hence the second check below.
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        output.size() > limits_.outputBytes)
        unreadable(path, QStringLiteral("okuyucu beklenmedik biçimde sonlandı"));

    QList<Record> records;
    qsizetype at = 0;
    Record record;
    // Anything after End is ignored. Leaving the loop without having met it means the answer broke
    // off.
    while (takeRecord(output, at, record)) {
        if (record.tag == XlsReaderRecords::End)
            return records;
        records.append(record);
    }
    unreadable(path, QStringLiteral("okuyucunun yanıtı eksik"));
}
