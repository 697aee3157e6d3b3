/*
 * Turns the rows of a spreadsheet into posted rows of a timesheet's data set. run finds the
 * heading row, numbers repeated headings and hands each data row to readRow, which matches cells
 * to grid columns by caption, converts them and posts the row. A wrong month, an unknown heading
 * or an unreadable cell ends the run, whereas a value or row the target refuses is passed over.
 * The keys of posted rows are kept in appended_, from which the final clean-up finds the rows that
 * turned out empty.
 */
#include "PuantajImport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "ImageComboDelegate.h"
#include "ProductHelpers.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"

#include <QHash>

QString UnknownHeadingText(const QString &heading)
{
    return heading + QStringLiteral(" sütun başlığı program başlığı ile uyuşmamaktadır.") +
           QLatin1Char('\r') + QStringLiteral("Lütfen excel dökümanınızı kontrol ediniz!");
}

bool PuantajImport::headingsInFirstRow() const
{
    static const QStringList tables = {QStringLiteral("PUANTAJ_11"), QStringLiteral("PUANTAJ_14"),
                                       QStringLiteral("PUANTAJ_15"), QStringLiteral("PUANTAJ_16"),
                                       QStringLiteral("PUANTAJ_24"), QStringLiteral("PUANTAJ_17"),
                                       QStringLiteral("PUANTAJ_18")};
    return tables.contains(rules_.table);
}

// The sheets with headings in the first row and the three listed here are read without comparing
// their headings to the month.
bool PuantajImport::checksMonths() const
{
    static const QStringList undated = {QStringLiteral("PUANTAJ_7"), QStringLiteral("PUANTAJ_10"),
                                        QStringLiteral("PUANTAJ_21")};
    return !headingsInFirstRow() && !undated.contains(rules_.table);
}

bool PuantajImport::run(const SpreadsheetSheet &sheet, SqlDataSet &target)
{
    appended_.clear();
    const CellRange used = sheet.usedRange();
    if (used.isEmpty())
        return true;
    const int headingRow = headingsInFirstRow() ? 1 : 2;
    int lastRow = used.last.row;
    // The last used row of this sheet is not read as data: with 20 used rows, rows 3 to 19 are
    // imported.
    if (rules_.table == QLatin1String("PUANTAJ_4"))
        --lastRow;
    // Which of the headings of its text each column is, from the left.
    headingOccurrence_.clear();
    QHash<QString, int> seen;
    // The old count is stored before it is raised, so the headings Plaka, Ton, Plaka, Ton get 0,
    // 0, 1, 1.
    for (int c = 1; c <= used.last.column; ++c)
        headingOccurrence_.append(seen[sheet.text(headingRow, c)]++);
    bool complete = true;
    for (int row = headingRow + 1; row <= lastRow && complete; ++row)
        complete = readRow(sheet, row, headingRow, used.last.column, target);
    // Runs after a stopped import too, because the rows posted before the stop stay in the target.
    dropEmptyAppendedRows(target);
    return complete;
}

bool PuantajImport::headingMonthMatches(const QVariant &heading) const
{
    QDate date;
    if (heading.metaType() == QMetaType::fromType<QDate>())
        date = heading.toDate();
    else if (heading.metaType() == QMetaType::fromType<QDateTime>())
        date = heading.toDateTime().date();
    else
        date = QDate::fromString(heading.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // A heading that yields no valid date passes, so plain captions such as a name column do not
    // stop the import. Only the month number is compared.
    return !date.isValid() || date.month() == rules_.start.month();
}

bool PuantajImport::readRow(const SpreadsheetSheet &sheet, int row, int headingRow, int lastColumn,
                            SqlDataSet &target)
{
    // The row is opened before its cells are read, so each early return below has to cancel it;
    // otherwise a half-filled row would stay pending in the target.
    target.append();
    // The column from which the next heading is searched. It returns to 0 after a filled or hidden
    // column and moves one past a calculated one.
    int j = 0;
    for (int c = 1; c <= lastColumn; ++c) {
        QVariant cell;
        // ReadSpreadSheetCell is given positions from 0, while sheet.text takes them from 1.
        if (!ReadSpreadSheetCell(sheet, row - 1, c - 1, {}, cell)) {
            target.cancel();
            return false;
        }
        // An empty cell is skipped before its heading is looked at, so an unknown heading over an
        // empty cell does not stop the import.
        if (!cell.isValid())
            continue;
        if (checksMonths()) {
            QVariant heading;
            if (!ReadSpreadSheetCell(sheet, headingRow - 1, c - 1,
                                     QStringLiteral("Excel dosyasından Tarih Bilgisi Okunamadı. "
                                                    "Lütfen kontrol ediniz!"),
                                     heading)) {
                target.cancel();
                return false;
            }
            if (!headingMonthMatches(heading)) {
                target.cancel();
                DlgWarning(OtherMonthText);
                return false;
            }
        }
        const QString heading = sheet.text(headingRow, c);
        j = columnFor(heading, headingOccurrence_.value(c - 1), j);
        if (j >= columns_.size()) {
            target.cancel();
            DlgWarning(UnknownHeadingText(sheet.text(headingRow, c)));
            return false;
        }
        const ImportColumn &column = columns_[j];
        if (column.hidden) {
            j = 0;
            continue;
        }
        if (column.calculated) {
            ++j;
            continue;
        }
        try {
            target.setValue(column.field, valueFor(column, cell, sheet.text(row, c)));
        } catch (const AppError &) {
            // A refused value leaves its field null and the rest of the row is still read.
            target.setValue(column.field, QVariant());
        }
        j = 0;
    }
    if (!worthPosting(target)) {
        target.cancel();
        return true;
    }
    // The key is noted only after a successful post. A row that cannot be posted is dropped
    // without a message and the import goes on.
    try {
        target.post();
        appended_.append(target.value(target.keyField()));
    } catch (const AppError &) {
        target.cancel();
    }
    return true;
}

// With Ton as the caption of columns 3 and 5 and from 0, occurrence 0 gives 3, occurrence 1 gives
// 5 and occurrence 2 falls back to 3. Without a match the result is the column count, which
// readRow reports as an unknown heading.
int PuantajImport::columnFor(const QString &heading, int occurrence, int from) const
{
    int first = -1;
    for (int k = from; k < columns_.size(); ++k) {
        if (columns_[k].caption != heading)
            continue;
        if (occurrence-- == 0)
            return k;
        if (first < 0)
            first = k;
    }
    return first < 0 ? int(columns_.size()) : first;
}

bool PuantajImport::worthPosting(const SqlDataSet &target) const
{
    // The dated sheet needs its date, the parts sheet its unit.
    if (rules_.table == QLatin1String("PUANTAJ_10"))
        return !target.value(QStringLiteral("TARIH")).isNull();
    if (rules_.table == QLatin1String("PUANTAJ_12"))
        return !target.value(QStringLiteral("BIRIM")).toString().isEmpty();
    return true;
}

QVariant PuantajImport::valueFor(const ImportColumn &column, const QVariant &cell,
                                 const QString &cellText) const
{
    // The date is taken from the displayed text, cut to ten characters: "05.03.2024 00:00" becomes
    // "05.03.2024".
    if (rules_.table == QLatin1String("PUANTAJ_10") &&
        column.field.compare(u"TARIH", Qt::CaseInsensitive) == 0)
        return cellText.left(10);
    // Only text cells of the G_ picture columns are translated; a number goes through unchanged.
    // The star, the blank and the leave text are settled before the picture list is asked, so " *
    // " gives 1.
    if (column.pictures && column.field.startsWith(u"G_", Qt::CaseInsensitive) &&
        cell.metaType() == QMetaType::fromType<QString>()) {
        const QString text = cell.toString().trimmed();
        if (text == QLatin1String("*"))
            return 1;
        if (text.isEmpty())
            return 0;
        if (text == rules_.leaveCodeText)
            return 2;
        return column.pictures->valueOf(text);
    }
    return cell;
}

void PuantajImport::dropEmptyAppendedRows(SqlDataSet &target)
{
    // Field 0 is left out and fields 1 to 4 are looked at, fewer in a narrower table. A stored 0
    // reads as "0" and therefore keeps its row.
    const int checked = qMin(5, target.fieldCount());
    for (const QVariant &key : std::as_const(appended_)) {
        if (!target.locate(target.keyField(), key))
            continue;
        bool empty = true;
        for (int field = 1; field < checked && empty; ++field) {
            const QVariant value = target.valueAt(target.currentRow(), field);
            empty = value.isNull() || value.toString().isEmpty();
        }
        if (empty)
            target.remove();
    }
}
