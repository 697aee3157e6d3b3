#pragma once

#include "Decimal.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How the cells written next look besides their number format.
struct CellLook
{
    bool bold = false;
    bool centred = false;
    bool bordered = false; // thin lines on all four sides
    bool wrapped = false;

    bool operator==(const CellLook &other) const = default;
};

// Writes an .xlsx workbook through libxlsxwriter: grid exports and any other
// list a user takes into a spreadsheet. Rows and columns count from 1, as in
// SpreadsheetReader. Numbers are stored as numbers with the display format of
// our masks; a Decimal of up to 15 significant digits comes back exactly (more
// do not fit Excel's double). Dates are stored as dates with a Turkish date
// format.
//
// Nothing reaches the target until save(): the workbook is written beside it
// under a temporary name and put in its place only when complete, so a failed
// export never leaves half a file over an existing one. Failures raise
// AppError.
class SpreadsheetWriter
{
public:
    explicit SpreadsheetWriter(const QString &path);
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter &) = delete;
    SpreadsheetWriter &operator=(const SpreadsheetWriter &) = delete;

    // The look of every cell written from now on, until set again.
    void setLook(const CellLook &look) { look_ = look; }
    // An empty cell that shows the look (its borders).
    void writeBlank(int row, int column);

    // Adds a sheet and writes into it from now on. Writing before any sheet
    // was added adds "Sayfa1".
    void addSheet(const QString &name);

    void writeText(int row, int column, const QString &text);
    // mask: one of our display masks ("0,.00 TL"); empty shows every decimal
    // the value has.
    void writeNumber(int row, int column, const Decimal &value, const QString &mask = {});
    // Before 1900 Excel has no dates: such a day is written as text.
    // excelFormat: how the day shows ("dd/mm/yyyy"); empty for our own
    // "dd.mm.yyyy".
    void writeDate(int row, int column, const QDate &date, const QString &excelFormat = {});
    void writeDateTime(int row, int column, const QDateTime &moment);
    void writeTime(int row, int column, const QTime &time);
    void writeBoolean(int row, int column, bool value);
    // By the value's type: text, Decimal and other numbers, QDate, QDateTime,
    // QTime, bool; an invalid or null value leaves the cell empty.
    void writeValue(int row, int column, const QVariant &value, const QString &mask = {});
    // formula in Excel's own (English) syntax, "=SUM(B2:B9)". The result is
    // stored with it, so programs that show stored results without
    // recalculating show the right figure and not 0.
    void writeFormula(int row, int column, const QString &formula, const QVariant &result,
                      const QString &mask = {});
    // Titles in bold from column 1.
    void writeHeaderRow(int row, const QStringList &titles);
    // One cell over the range holding the text (bold when asked), as a
    // heading over two columns or a group's name beside its rows; the other
    // cells of the range read empty.
    void mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text,
                    bool bold = false);
    // Width in characters of the default font.
    void setColumnWidth(int column, double characters);

    void save();

private:
    lxw_worksheet *sheet();
    lxw_format *numberFormat(const QString &excelFormat);
    // The number format in the current look, made bold when asked; nullptr
    // for the plain default.
    lxw_format *cellFormat(const QString &excelFormat, bool bold = false);
    void check(int error, int row, int column) const;
    void writeSerial(int row, int column, double serial, const QString &excelFormat);

    QString path_;
    QString workPath_;
    lxw_workbook *workbook_ = nullptr;
    lxw_worksheet *current_ = nullptr;
    QHash<QString, lxw_format *> formats_;
    CellLook look_;
};
