/*
 * Feeds hand-made .xls files to SpreadsheetReader and XlsWorkbook and checks the value read or the
 * error text. Biff2Sheet builds the bytes record by record, XlsReaderTest::write puts them in a
 * temporary folder, and errorOf turns a thrown AppError into its message. Parsing runs in a
 * separate reader process with limits on time, output and memory, so tests can swap in shell
 * scripts or tighter limits, and the last one asks the kernel how much memory the child processes
 * took.
 */
#include "AppError.h"
#include "Decimal.h"
#include "SpreadsheetReader.h"
#include "XlsWorkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

#include <sys/resource.h>

namespace {

// A BIFF2 worksheet, the oldest .xls layout freexl reads: a bare record
// stream with no compound-document wrapping, small enough to write by hand.
class Biff2Sheet
{
public:
    Biff2Sheet() { record(0x0009, le16(0x0002) + le16(0x0010)); } // BOF, worksheet

    // Has to come right after BOF, before the cell records. Like the other builder calls it
    // returns the sheet, so calls chain in file order.
    Biff2Sheet &password()
    {
        record(0x002F, le16(0x1234) + le16(0x5678)); // FILEPASS
        return *this;
    }
    // Takes counts, written as first index 0 and one past the last: dimensions(1, 1) covers A1
    // alone.
    Biff2Sheet &dimensions(quint16 rows, quint16 columns)
    {
        record(0x0000, le16(0) + le16(rows) + le16(0) + le16(columns));
        return *this;
    }
    // Row and column count from 0, while SpreadsheetReader counts from 1: number(1, 1, x) is B2.
    Biff2Sheet &number(quint16 row, quint16 column, double value)
    {
        QByteArray bits(8, Qt::Uninitialized);
        std::memcpy(bits.data(), &value, 8);
        record(0x0003, le16(row) + le16(column) + QByteArray(3, '\0') + bits);
        return *this;
    }
    // EOF is added to a copy, so a sheet can still be extended after bytes() was called.
    QByteArray bytes() const { return bytes_ + le16(0x000A) + le16(0); } // EOF

private:
    static QByteArray le16(quint16 value)
    {
        const quint16 little = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char *>(&little), 2);
    }
    void record(quint16 type, const QByteArray &data)
    {
        // A record is its type, its data length and the data, with two bytes for each of the first
        // two. A number record takes 4 + 15 = 19 bytes, a dimensions record 4 + 8 = 12.
        bytes_ += le16(type) + le16(quint16(data.size())) + data;
    }

    QByteArray bytes_;
};

class XlsReaderTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    // Gives an empty string when read throws nothing, so a test that expects a message fails then.
    // Exceptions of other types pass through to gtest.
    template <typename Read> static QString errorOf(Read read)
    {
        try {
            read();
        } catch (const AppError &error) {
            return error.message();
        }
        return {};
    }

    static QString cannotBeRead(const QString &path, const QString &why)
    {
        return QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") +
               path + QStringLiteral("\n(") + why + u')';
    }

    QTemporaryDir dir_;
};

TEST_F(XlsReaderTest, NumbersAtTheEdgesOfTheDecimalRangeReadOrFailClearly)
{
    struct Case
    {
        double stored;
        const char *value;
    };
    // Values keep 18 decimals: -4e-19 becomes 0 without a sign, and 5e-19 rounds up to 1e-18. At
    // the other end 1e38 still fits, while 1e39 in the next loop is refused.
    for (const Case c : {Case{1e-200, "0"},
                         {1e-150, "0"},
                         {-4e-19, "0"},
                         {5e-19, "0.000000000000000001"},
                         {1234567.891, "1234567.891"},
                         {1e38, "100000000000000000000000000000000000000"}}) {
        const QString path = write(QStringLiteral("sayi.xls"),
                                   Biff2Sheet().dimensions(1, 1).number(0, 0, c.stored).bytes());
        SpreadsheetReader book(path);
        EXPECT_EQ(book.sheet(0).value(1, 1).value<Decimal>().toString(), QLatin1String(c.value))
            << c.stored;
    }
    for (const double stored : {1e39, -1e200}) {
        const QString path = write(QStringLiteral("buyuk.xls"),
                                   Biff2Sheet().dimensions(2, 2).number(1, 1, stored).bytes());
        // The message names the cell, B2 for indexes 1 and 1, and the number in the form 1E+39.
        // The lambda also calls sheet(0), so the test holds whether opening the file or fetching
        // the sheet throws.
        EXPECT_EQ(errorOf([&] { SpreadsheetReader(path).sheet(0); }),
                  QStringLiteral("Excel dosyası okunamadı: ") + path +
                      QStringLiteral("\nWorksheet!B2: Sayı, hesaplanabilecek aralığın dışında: ") +
                      QString::number(stored, 'g', 15).toUpper())
            << stored;
    }
}

TEST_F(XlsReaderTest, ProtectedOrDamagedFilesAreRefused)
{
    const QString locked = write(QStringLiteral("parolali.xls"),
                                 Biff2Sheet().password().dimensions(1, 1).number(0, 0, 1).bytes());
    EXPECT_EQ(errorOf([&] { SpreadsheetReader{locked}; }),
              QStringLiteral("Excel dosyası parola korumalı, okunamadı: ") + locked);

    // BOF takes 8 bytes and dimensions 12, so the cut at 20 falls between records: the number and
    // EOF are gone.
    const QString cut = write(QStringLiteral("kesik.xls"),
                              Biff2Sheet().dimensions(1, 1).number(0, 0, 1).bytes().left(20));
    EXPECT_TRUE(errorOf([&] { SpreadsheetReader{cut}; })
                    .startsWith(QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, "
                                               "okunamadı: ") +
                                cut + QStringLiteral("\n(freexl hata kodu ")));
}

// The reader program is where a hostile file does its harm: whatever
// happens to it, the import gets the "cannot be read" text and we go on.
TEST_F(XlsReaderTest, AFileThatCrashesTheLibraryEndsInTheMessage)
{
    // 55 bytes whose second dimensions record ends libfreexl with SIGSEGV.
    const QString crashing =
        write(QStringLiteral("coken.xls"),
              Biff2Sheet().dimensions(1, 1).number(0, 0, 1).dimensions(0xFF01, 0x05FF).bytes());
    EXPECT_EQ(errorOf([&] { SpreadsheetReader{crashing}; }),
              cannotBeRead(crashing, QStringLiteral("okuyucu beklenmedik biçimde sonlandı")));
}

TEST_F(XlsReaderTest, AReaderThatCrashesHangsOrOverrunsItsMemoryEndsInTheMessage)
{
    const QString book =
        write(QStringLiteral("kitap.xls"), Biff2Sheet().dimensions(1, 1).number(0, 0, 1).bytes());
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    struct Case
    {
        const char *script;
        const char *why;
    };
    // The scripts take the place of the reader program: one dies by a signal, one ends after part
    // of an answer, one outlasts the 2 seconds, one writes without end. exec makes sleep the
    // started process itself, not a child of the shell. The endless one writes 12 bytes a round,
    // so it needs about 87,400 rounds to pass 1 MiB, and must get there before the time runs out.
    for (const Case c :
         {Case{"kill -SEGV $$", "okuyucu beklenmedik biçimde sonlandı"},
          {"echo 'N 0 0 4'; echo Sayf", "okuyucunun yanıtı eksik"},
          {"exec sleep 30", "okuma süre sınırını aştı"},
          {"while :; do echo 'T 0 0 3'; echo abc; done", "okunan veri sınırı aştı"}}) {
        const QString fake = write(QStringLiteral("okuyucu.sh"),
                                   QByteArray("#!/bin/sh\n") + c.script + '\n', runnable);
        XlsReaderLimits limits;
        limits.wallSeconds = 2;
        limits.outputBytes = 1 << 20;
        EXPECT_EQ(errorOf([&] { XlsWorkbook(book, XlsReaderProcess(fake, limits)); }),
                  cannotBeRead(book, QString::fromUtf8(c.why)))
            << c.script;
    }

    // 43 bytes that make freexl set aside room for 60000 × 256 cells.
    const QString greedy = write(QStringLiteral("acgozlu.xls"),
                                 Biff2Sheet().dimensions(60000, 256).number(0, 0, 1).bytes());
    XlsReaderLimits small;
    // 64 MiB leaves about 4.4 bytes for each of the 15,360,000 cells, too few for even one double.
    small.memoryBytes = qint64(64) << 20;
    const QString refused = errorOf(
        [&] { XlsWorkbook(greedy, XlsReaderProcess(XlsReaderProcess::defaultProgram(), small)); });
    EXPECT_TRUE(refused.startsWith(
        QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") + greedy))
        << refused.toStdString();
}

// Files of a few dozen bytes whose repeated dimensions records make freexl
// set aside a full sheet again and again (over 1 GB unbounded) end in the
// message, and the reader never reaches 512 MB; the largest real sheet still
// reads within that.
TEST_F(XlsReaderTest, SmallFilesClaimingGigabytesStopTheReaderBelow512MB)
{
    // Each dimensions record claims 65535 × 256 = 16,776,960 cells. The files stay tiny: 8 + 5 ×
    // 12 + 4 = 72 bytes here, and 8 + 4 × 31 + 4 = 136 for the interleaved one.
    Biff2Sheet repeated;
    for (int i = 0; i < 5; ++i)
        repeated.dimensions(65535, 256);
    Biff2Sheet interleaved;
    for (int i = 0; i < 4; ++i)
        interleaved.dimensions(65535, 256).number(0, 0, 1);
    for (const auto &[name, bytes] :
         {std::pair{QStringLiteral("tekrar.xls"), repeated.bytes()},
          std::pair{QStringLiteral("aralikli.xls"), interleaved.bytes()}}) {
        const QString path = write(name, bytes);
        EXPECT_LT(bytes.size(), 200) << name.toStdString();
        EXPECT_TRUE(errorOf([&] { SpreadsheetReader{path}; })
                        .startsWith(QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen "
                                                   "biçimde, okunamadı: ") +
                                    path))
            << name.toStdString();
    }
    const QString largest = write(QStringLiteral("en-buyuk.xls"),
                                  Biff2Sheet().dimensions(65535, 256).number(0, 0, 42).bytes());
    EXPECT_EQ(SpreadsheetReader(largest).sheet(0).value(1, 1).value<Decimal>().toString(),
              QStringLiteral("42"));

    // The largest reader this process waited for, as the kernel counted it.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    // Zero would mean that no child was measured, and the limit below would then prove nothing.
    EXPECT_GT(children.ru_maxrss, 0);
    // Linux gives ru_maxrss in KiB, hence the factor 1024. The figure is the highest among the
    // children waited for since this process began, so a bigger child of another test in the same
    // process would count here.
    EXPECT_LT(qint64(children.ru_maxrss) * 1024, qint64(512) << 20);
}

} // namespace
