#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class ImageComboDelegate;
class SpreadsheetSheet;
class SqlDataSet;

// A grid column as the import matches spreadsheet headings against it.
struct ImportColumn
{
    QString field;
    QString caption;
    bool hidden = false;
    bool calculated = false;
    const ImageComboDelegate *pictures = nullptr; // an image-combo column
};

struct ImportRules
{
    QString table;         // the sheet's row table
    QDate start;           // the date of G_1: headings of another month stop the import
    QString leaveCodeText; // the text of attendance code 2, stored as 2 in picture columns
};

// Reads the rows of a timesheet spreadsheet into the target, one appended
// row per data row of the sheet. Headings name the grid's columns by caption:
// every filled cell goes to the first column, from the left, whose caption
// equals its heading; where several columns share a caption (a plate and
// tonnes under each day) the n-th such heading of the row goes to the n-th
// such column, a heading repeated beyond them to the first. Most sheets have their headings in the second row
// (under the band captions of an export) and data from the third; the dated-
// receipt and similar sheets have them in the first row. Stops at the first
// wrong month or unknown heading with its warning; the rows posted until
// then stay. Rows the import appended that carry nothing in their second to
// fifth fields are deleted at the end.
class PuantajImport
{
public:
    PuantajImport(const ImportRules &rules, const QList<ImportColumn> &columns)
        : rules_(rules), columns_(columns)
    {}

    // True when every row was read.
    bool run(const SpreadsheetSheet &sheet, SqlDataSet &target);
    // The keys of the rows this import posted, in order.
    const QList<QVariant> &appended() const { return appended_; }

private:
    bool headingsInFirstRow() const;
    bool checksMonths() const;
    bool readRow(const SpreadsheetSheet &sheet, int row, int headingRow, int lastColumn,
                 SqlDataSet &target);
    // A heading that holds a date must be a day of the sheet's month.
    bool headingMonthMatches(const QVariant &heading) const;
    // The column the occurrence-th (0-based) heading of a row reads into,
    // searched from the column from on; the column count when none.
    int columnFor(const QString &heading, int occurrence, int from) const;
    bool worthPosting(const SqlDataSet &target) const;
    QVariant valueFor(const ImportColumn &column, const QVariant &cell,
                      const QString &cellText) const;
    void dropEmptyAppendedRows(SqlDataSet &target);

    ImportRules rules_;
    QList<ImportColumn> columns_;
    QList<QVariant> appended_;
    QList<int> headingOccurrence_; // per spreadsheet column, 0-based
};

inline const QString OtherMonthText =
    QStringLiteral("Excel dosyası farklı aya ait olabilir! Lütfen kontrol ediniz!");
QString UnknownHeadingText(const QString &heading);
