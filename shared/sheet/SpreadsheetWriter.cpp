/*
 * Builds a workbook in a temporary file and moves it over the target at the end. The write methods
 * turn rows and columns from 1 into the library's from 0, fetch a shared format from cellFormat()
 * and pass the library's result to check(), which raises the error with the cell's place. sheet()
 * supplies the current worksheet and adds one when there is none. save() must be the last call: it
 * frees the workbook, and with it the worksheets and formats that current_ and formats_ point to.
 * A writer destroyed without save() removes its temporary file.
 */
#include "SpreadsheetWriter.h"

#include "AppError.h"
#include "CellReference.h"
#include "ExcelNumberFormat.h"
#include "ExcelValues.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>

namespace {

// Excel's format codes, not Qt's: "mm" is the month here, but the minutes when it stands beside
// "hh" or "ss". The Qt patterns further down need "MM" for the month.
const QString DateFormat = QStringLiteral("dd.mm.yyyy");
const QString DateTimeFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

QString sheetNameError(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QStringLiteral("en fazla 31 karakter olabilir");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("[ ] : * ? / \\ karakterlerini içeremez");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("kesme işaretiyle başlayamaz ve bitemez");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("çalışma kitabında zaten var");
    default:
        return QString::fromUtf8(lxw_strerror(error));
    }
}

// The package format reads "_xHHHH_" in text as an escaped character;
// libxlsxwriter leaves such text as it stands, so a user's literal "_x000D_"
// would come back as a line break. Escaping its "_" keeps the text.
QByteArray packageText(const QString &text)
{
    // The group keeps all but the leading "_", which is replaced by its own escape: "_x000D_"
    // becomes "_x005F_x000D_", and a reader turns "_x005F_" back into "_".
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString escaped = text;
    escaped.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    return escaped.toUtf8();
}

// Every decimal the value has, none added: what an empty mask shows.
QString exactFormat(const Decimal &value)
{
    // 12.50 has scale 2 and gives "0.00", so its last zero still shows although the cell's double
    // is just 12.5.
    return value.scale() == 0 ? QStringLiteral("0")
                              : QStringLiteral("0.") + QString(value.scale(), u'0');
}

} // namespace

SpreadsheetWriter::SpreadsheetWriter(const QString &path) : path_(path)
{
    const QFileInfo target(path);
    // The file has to lie in the target's own folder, since save() renames it and a rename cannot
    // cross file systems. For "rapor.xlsx" the name is ".rapor-" with six random characters and
    // ".xlsx", so two exports of the same target do not share a file.
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                        QStringLiteral("-XXXXXX.xlsx"));
    // QTemporaryFile only reserves the name here. The file must outlive this object, as
    // libxlsxwriter writes to it by name later; from now on removing it is up to this class.
    work.setAutoRemove(false);
    if (!work.open())
        throw AppError(QStringLiteral("Excel dosyası oluşturulamadı: ") + path +
                       QStringLiteral("\n") + work.errorString());
    workPath_ = work.fileName();
    work.close();
    workbook_ = workbook_new(QFile::encodeName(workPath_).constData());
    if (!workbook_) {
        // The destructor does not run for a constructor that throws, so the file is removed by
        // hand.
        QFile::remove(workPath_);
        throw AppError(QStringLiteral("Excel dosyası oluşturulamadı: ") + path);
    }
}

SpreadsheetWriter::~SpreadsheetWriter()
{
    // Still set only when save() did not get as far as closing the workbook. Freeing it writes
    // nothing, and the reserved file goes too.
    if (workbook_) {
        lxw_workbook_free(workbook_);
        QFile::remove(workPath_);
    }
}

void SpreadsheetWriter::addSheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    // Checked beforehand because workbook_add_worksheet() only returns null for a bad name,
    // without telling which rule it broke.
    const lxw_error invalid = workbook_validate_sheet_name(workbook_, utf8.constData());
    if (invalid != LXW_NO_ERROR)
        throw AppError(QStringLiteral("Excel sayfa adı \"") + name + QStringLiteral("\" ") +
                       sheetNameError(invalid) + u'.');
    current_ = workbook_add_worksheet(workbook_, utf8.constData());
    if (!current_)
        throw AppError(QStringLiteral("Excel sayfası eklenemedi: ") + name);
}

lxw_worksheet *SpreadsheetWriter::sheet()
{
    if (!current_)
        addSheet(QStringLiteral("Sayfa1"));
    return current_;
}

lxw_format *SpreadsheetWriter::numberFormat(const QString &excelFormat)
{
    return cellFormat(excelFormat);
}

lxw_format *SpreadsheetWriter::cellFormat(const QString &excelFormat, bool bold)
{
    CellLook look = look_;
    // The bold asked for by a header or a merged cell adds to the look; it cannot take away a bold
    // set by setLook().
    look.bold = look.bold || bold;
    if (excelFormat.isEmpty() && look == CellLook{})
        return nullptr;
    // One format per distinct look and number format: bold cells with "0.00" share the key
    // "1000|0.00". Without this each cell would add a format of its own, and Excel limits how many
    // a workbook may have.
    const QString key = QStringLiteral("%1%2%3%4|")
                            .arg(int(look.bold))
                            .arg(int(look.centred))
                            .arg(int(look.bordered))
                            .arg(int(look.wrapped)) +
                        excelFormat;
    // A new key starts with a null pointer, which marks the format as still to be made. The
    // reference writes it straight into the hash; the workbook owns the format itself.
    lxw_format *&format = formats_[key];
    if (!format) {
        format = workbook_add_format(workbook_);
        if (!excelFormat.isEmpty())
            format_set_num_format(format, excelFormat.toUtf8().constData());
        if (look.bold)
            format_set_bold(format);
        if (look.centred) {
            format_set_align(format, LXW_ALIGN_CENTER);
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (look.bordered)
            format_set_border(format, LXW_BORDER_THIN);
        if (look.wrapped)
            format_set_text_wrap(format);
    }
    return format;
}

void SpreadsheetWriter::check(int error, int row, int column) const
{
    // Takes the row and column from 1, as the caller gave them, so that messages match what the
    // spreadsheet shows. A row of 0 also ends up as out of range: row - 1 turns into 4294967295 as
    // an unsigned lxw_row_t.
    switch (error) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        throw AppError(QStringLiteral("Excel sayfasının sınırı aşıldı (en fazla 1.048.576 satır "
                                      "ve 16.384 sütun): satır %1, sütun %2")
                           .arg(row)
                           .arg(column));
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        throw AppError(QStringLiteral("Hücre metni Excel'in 32.767 karakter sınırını aşıyor: ") +
                       CellReferenceText({row, column}));
    default:
        throw AppError(QStringLiteral("Excel dosyasına yazılamadı (") +
                       CellReferenceText({row, column}) + QStringLiteral("): ") +
                       QString::fromUtf8(lxw_strerror(lxw_error(error))));
    }
}

void SpreadsheetWriter::writeText(int row, int column, const QString &text)
{
    // Nothing is written, not even the look; a bordered cell without text needs writeBlank().
    if (text.isEmpty())
        return;
    check(worksheet_write_string(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                 packageText(text).constData(), cellFormat({})),
          row, column);
}

void SpreadsheetWriter::writeBlank(int row, int column)
{
    // libxlsxwriter skips a blank cell that has no format, so under the default look this leaves
    // no trace in the file.
    check(worksheet_write_blank(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1), cellFormat({})),
          row, column);
}

void SpreadsheetWriter::writeNumber(int row, int column, const Decimal &value, const QString &mask)
{
    // The mask changes only what is shown. The cell stores the value's double either way, so a
    // mask with two decimals does not round 1.005 in the file.
    const QString format = mask.isEmpty() ? exactFormat(value) : ExcelFormatFromMask(mask);
    check(worksheet_write_number(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                 value.toDouble(), numberFormat(format)),
          row, column);
}

void SpreadsheetWriter::writeSerial(int row, int column, double serial, const QString &excelFormat)
{
    // To Excel a date or time is a plain number; the number format alone makes it show as one, so
    // the caller must pass a date or time format.
    check(worksheet_write_number(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1), serial,
                                 numberFormat(excelFormat)),
          row, column);
}

void SpreadsheetWriter::writeDate(int row, int column, const QDate &date,
                                  const QString &excelFormat)
{
    if (!date.isValid())
        return;
    // Without a serial the day goes in as text in the same layout: 1 May 1899 becomes
    // "01.05.1899", which Excel does not treat as a date.
    if (const std::optional<double> serial = TemporalToSerial(date, QTime()))
        writeSerial(row, column, *serial, excelFormat.isEmpty() ? DateFormat : excelFormat);
    else
        writeText(row, column, date.toString(QStringLiteral("dd.MM.yyyy")));
}

void SpreadsheetWriter::writeDateTime(int row, int column, const QDateTime &moment)
{
    if (!moment.isValid())
        return;
    if (const std::optional<double> serial = TemporalToSerial(moment.date(), moment.time()))
        writeSerial(row, column, *serial, DateTimeFormat);
    else
        writeText(row, column, moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

void SpreadsheetWriter::writeTime(int row, int column, const QTime &time)
{
    if (time.isValid())
        writeSerial(row, column, *TemporalToSerial(QDate(), time), TimeFormat);
}

void SpreadsheetWriter::writeBoolean(int row, int column, bool value)
{
    check(
        worksheet_write_boolean(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1), value, nullptr),
        row, column);
}

void SpreadsheetWriter::writeValue(int row, int column, const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return;
    switch (value.metaType().id()) {
    // Text is settled before the try at a number below, so a code such as "007" stays text and
    // keeps its zeros. The mask reaches only the values that turn out to be numbers.
    case QMetaType::QString:
        writeText(row, column, value.toString());
        return;
    case QMetaType::QDate:
        writeDate(row, column, value.toDate());
        return;
    case QMetaType::QDateTime:
        writeDateTime(row, column, value.toDateTime());
        return;
    case QMetaType::QTime:
        writeTime(row, column, value.toTime());
        return;
    case QMetaType::Bool:
        writeBoolean(row, column, value.toBool());
        return;
    default:
        break;
    }
    if (const std::optional<Decimal> number = Decimal::fromVariant(value)) {
        writeNumber(row, column, *number, mask);
        return;
    }
    writeText(row, column, value.toString());
}

void SpreadsheetWriter::writeFormula(int row, int column, const QString &formula,
                                     const QVariant &result, const QString &mask)
{
    const QByteArray text = formula.toUtf8();
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    // A text result is kept away from the number conversion, so a formula that yields the text
    // "101" is stored with text and not with the number 101.
    const std::optional<Decimal> number =
        result.metaType().id() == QMetaType::QString ? std::nullopt : Decimal::fromVariant(result);
    if (number) {
        const QString format = mask.isEmpty() ? exactFormat(*number) : ExcelFormatFromMask(mask);
        check(worksheet_write_formula_num(sheet(), r, c, text.constData(), numberFormat(format),
                                          number->toDouble()),
              row, column);
        return;
    }
    check(worksheet_write_formula_str(sheet(), r, c, text.constData(), nullptr,
                                      packageText(result.toString()).constData()),
          row, column);
}

void SpreadsheetWriter::writeHeaderRow(int row, const QStringList &titles)
{
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The column follows from the title's index, so an empty title keeps its place and does
        // not shift the ones after it.
        const int column = int(i) + 1;
        check(worksheet_write_string(sheet(), lxw_row_t(row - 1), lxw_col_t(column - 1),
                                     packageText(titles[i]).constData(), cellFormat({}, true)),
              row, column);
    }
}

void SpreadsheetWriter::mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn,
                                   const QString &text, bool bold)
{
    // The library refuses a range of a single cell, which check() then raises. It also gives the
    // format to the remaining cells of the range, so borders run around the whole block. An error
    // names the top-left cell.
    check(worksheet_merge_range(sheet(), lxw_row_t(firstRow - 1), lxw_col_t(firstColumn - 1),
                                lxw_row_t(lastRow - 1), lxw_col_t(lastColumn - 1),
                                packageText(text).constData(), cellFormat({}, bold)),
          firstRow, firstColumn);
}

void SpreadsheetWriter::setColumnWidth(int column, double characters)
{
    // The same column is first and last, as the library sets widths by range. Row 1 only fills the
    // place check() needs for its message.
    check(worksheet_set_column(sheet(), lxw_col_t(column - 1), lxw_col_t(column - 1), characters,
                               nullptr),
          1, column);
}

void SpreadsheetWriter::save()
{
    // Adds "Sayfa1" when nothing was written, since a workbook needs at least one sheet.
    sheet();
    const lxw_error error = workbook_close(workbook_);
    // workbook_close() frees the workbook even when it fails. The pointer is cleared before the
    // error is looked at, or the destructor would free it a second time; as the destructor now
    // does nothing, each failure below removes the temporary file itself.
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR) {
        QFile::remove(workPath_);
        throw AppError(QStringLiteral("Excel dosyası yazılamadı: ") + path_ + QStringLiteral("\n") +
                       QString::fromUtf8(lxw_strerror(error)));
    }
    // A rename within one folder replaces the old file in one step.
    std::error_code renamed;
    // QFile::rename() would refuse a target that exists, while this one replaces it. The
    // error_code form does not throw, which leaves room to remove the temporary file before
    // raising AppError.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(workPath_).toStdString()),
                            std::filesystem::path(QFile::encodeName(path_).toStdString()), renamed);
    if (renamed) {
        QFile::remove(workPath_);
        throw AppError(QStringLiteral("Excel dosyası kaydedilemedi: ") + path_ +
                       QStringLiteral("\n") + QString::fromStdString(renamed.message()));
    }
}
