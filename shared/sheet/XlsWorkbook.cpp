#include "XlsWorkbook.h"

#include "AppError.h"
#include "Decimal.h"
#include "ExcelValues.h"

#include <QDateTime>
#include <QFile>
#include <QTime>

#include <freexl.h>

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
        if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
            return {};
    }
    if (kind != CellFormatKind::Date)
        time = QTime::fromString(value.right(8), QStringLiteral("HH:mm:ss"));
    if (kind == CellFormatKind::Time)
        return time;
    static constexpr int daysBeforeMonth[] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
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

XlsWorkbook::XlsWorkbook(const QString &path) : path_(path)
{
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle_);
    if (opened != FREEXL_OK)
        fail(opened);
    unsigned int password = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw AppError(QStringLiteral("Excel dosyası parola korumalı, okunamadı: ") + path_);
    unsigned int count = 0;
    const int counted = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
    if (counted != FREEXL_OK)
        fail(counted);
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        const int named = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
        if (named != FREEXL_OK)
            fail(named);
        names_ << QString::fromUtf8(name);
    }
}

XlsWorkbook::~XlsWorkbook()
{
    // freexl wants its handle closed even after a failed open.
    if (handle_)
        freexl_close(handle_);
}

void XlsWorkbook::fail(int code)
{
    if (handle_) {
        freexl_close(handle_);
        handle_ = nullptr;
    }
    throw AppError(QStringLiteral("Excel dosyası bozuk ya da desteklenmeyen biçimde, okunamadı: ") +
                   path_ + QStringLiteral("\n(freexl hata kodu ") + QString::number(code) + u')');
}

SpreadsheetSheet XlsWorkbook::readSheet(int index)
{
    SpreadsheetSheet sheet(names_.at(index));
    const int selected =
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
    if (selected != FREEXL_OK)
        fail(selected);
    unsigned int rows = 0;
    unsigned short columns = 0;
    const int measured = freexl_worksheet_dimensions(handle_, &rows, &columns);
    if (measured != FREEXL_OK)
        fail(measured);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            const int read = freexl_get_cell_value(handle_, r, c, &cell);
            if (read != FREEXL_OK)
                fail(read);
            QVariant value;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                value = QVariant::fromValue(Decimal(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                value = QVariant::fromValue(Decimal::fromDouble(cell.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                value = QString::fromUtf8(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                value = freexlDate(cell.value.text_value, CellFormatKind::Date);
                break;
            case FREEXL_CELL_DATETIME:
                value = freexlDate(cell.value.text_value, CellFormatKind::DateTime);
                break;
            case FREEXL_CELL_TIME:
                value = freexlDate(cell.value.text_value, CellFormatKind::Time);
                break;
            default:
                break;
            }
            sheet.setValue(int(r) + 1, int(c) + 1, value);
        }
    }
    return sheet;
}
