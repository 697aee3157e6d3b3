/*
 * Reads .xls workbooks through XlsReaderProcess and turns its records into cells. The constructor
 * runs the reader without arguments for the sheet names; readSheet() runs it again with the
 * sheet's index, so each sheet costs a process of its own. Both go through read(), which raises
 * password and failure records as AppError before any other record is used. Positions arrive
 * counted from 0 and are stored from 1.
 */
#include "XlsWorkbook.h"

#include "AppError.h"
#include "CellReference.h"
#include "Decimal.h"
#include "ExcelValues.h"
#include "XlsReaderRecords.h"

#include <QDateTime>
#include <QTime>

namespace {

// freexl counts every fourth year as a leap year: its calendar agrees with
// Excel's up to 28 February 2100 and drifts by a day each non-leap century
// after (its 2100 even has a 29 February). Its date text is turned back into
// the day number it came from and converted again on the real calendar.
QVariant freexlDate(const char *text, CellFormatKind kind)
{
    const QString value = QString::fromUtf8(text);
    int year = 0;
    int month = 0;
    int day = 0;
    QTime time(0, 0);
    if (kind != CellFormatKind::Time) {
        year = value.mid(0, 4).toInt();
        month = value.mid(5, 2).toInt();
        day = value.mid(8, 2).toInt();
        // An invalid QVariant leaves the cell empty. The month must be in range here, as it picks
        // an entry of daysBeforeMonth below.
        if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
            return {};
    }
    // The time is the last eight characters of both "HH:MM:SS" and the longer date and time text.
    if (kind != CellFormatKind::Date)
        time = QTime::fromString(value.right(8), QStringLiteral("HH:mm:ss"));
    if (kind == CellFormatKind::Time)
        return time;
    static constexpr int daysBeforeMonth[] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
    // For 2024-03-01 this is 505 - 474 = 31 leap days, and the serial 124 * 365 + 31 + 59 + 1 + 1
    // = 45352. For freexl's 2100-02-29 it comes to 73110, which is 1 March 2100 on the real
    // calendar. 1900 counts as a leap year, as it does in Excel.
    const qint64 leapYearsBefore = (year - 1) / 4 - 1899 / 4;
    const qint64 serial = qint64(year - 1900) * 365 + leapYearsBefore + daysBeforeMonth[month - 1] +
                          (month > 2 && year % 4 == 0 ? 1 : 0) + day;
    const QVariant date =
        SerialToTemporal(Decimal(serial), CellFormatKind::Date, DateSystem::Excel1900);
    if (kind == CellFormatKind::Date)
        return date;
    return QDateTime(date.toDate(), time);
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString &path, XlsReaderProcess reader)
    : path_(path), reader_(std::move(reader))
{
    // The order must be kept: a name's place in names_ is the index readSheet() passes to the
    // reader.
    for (const XlsReaderProcess::Record &record : read({})) {
        if (record.tag == XlsReaderRecords::SheetName)
            names_ << QString::fromUtf8(record.payload);
    }
}

QList<XlsReaderProcess::Record> XlsWorkbook::read(const QStringList &arguments) const
{
    QList<XlsReaderProcess::Record> records = reader_.run(path_, arguments);
    for (const XlsReaderProcess::Record &record : records) {
        // Such a record comes from a reader that itself ended normally; a crash or a broken limit
        // has already been raised by run().
        if (record.tag == XlsReaderRecords::Password)
            throw AppError(QStringLiteral("Excel dosyası parola korumalı, okunamadı: ") + path_);
        if (record.tag == XlsReaderRecords::Failure)
            throw AppError(
                QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") +
                path_ + QStringLiteral("\n(freexl hata kodu ") +
                QString::fromLatin1(record.payload) + u')');
    }
    return records;
}

SpreadsheetSheet XlsWorkbook::readSheet(int index)
{
    namespace R = XlsReaderRecords;
    SpreadsheetSheet sheet(names_.at(index));
    for (const XlsReaderProcess::Record &record : read({QString::number(index)})) {
        // Compared as unsigned, before the casts to int below: a row of 4294967295 would turn into
        // -1 there and slip past an upper bound.
        if (record.row >= unsigned(MaxSheetRows) || record.column >= unsigned(MaxSheetColumns))
            throw AppError(QStringLiteral("Excel dosyası bozuk, okunamadı: ") + path_ +
                           QStringLiteral("\n") + sheet.name() +
                           QStringLiteral(": geçersiz hücre konumu"));
        const char *text = record.payload.constData();
        QVariant value;
        // A conversion that raises AppError knows only the value, so the sheet and cell are added
        // here: record row 2, column 1 is reported as row 3, column 2.
        try {
            switch (record.tag) {
            case R::Integer:
                value = QVariant::fromValue(Decimal(record.payload.toLongLong()));
                break;
            case R::Double:
                value = QVariant::fromValue(Decimal::fromDouble(record.payload.toDouble()));
                break;
            case R::Text:
                value = QString::fromUtf8(record.payload);
                break;
            case R::Date:
                value = freexlDate(text, CellFormatKind::Date);
                break;
            case R::DateTime:
                value = freexlDate(text, CellFormatKind::DateTime);
                break;
            case R::Time:
                value = freexlDate(text, CellFormatKind::Time);
                break;
            default:
                // Goes on with the next record, past setValue(), as other tags hold no cell value.
                continue;
            }
        } catch (const AppError &error) {
            ThrowCellError(path_,
                           sheet.name() + u'!' +
                               CellReferenceText({int(record.row) + 1, int(record.column) + 1}),
                           error.message());
        }
        // setValue() drops invalid values and empty texts, so they do not widen the used range.
        sheet.setValue(int(record.row) + 1, int(record.column) + 1, value);
    }
    return sheet;
}
