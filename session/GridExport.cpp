/*
 * Turns what a grid shows into an .xlsx sheet: the grid supplies column order, visibility,
 * captions and picture texts, while the cell values come straight from the dataset or memory
 * table. Both sources are wrapped as GridRows, so exportRows has one path for them.
 * ExportGridToXlsx writes to a given path without asking; the SaveGridAsExcel overloads go through
 * saveRows, which asks for the target, exports and opens the result.
 */
#include "GridExport.h"

#include "AppError.h"
#include "BandedHeader.h"
#include "DialogPresenter.h"
#include "FieldValue.h"
#include "FileDialogs.h"
#include "ImageComboDelegate.h"
#include "MemTable.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>

#include <functional>

namespace {

// A plain system question under its own caption, as the export always asked it.
bool AskOverwrite(const QString &path)
{
    DialogRequest request;
    request.family = DialogFamily::Plain;
    request.title = QStringLiteral("Uyarı");
    request.text = QStringLiteral("\"") + path +
                   QStringLiteral("\" dosyası zaten var, üzerine yazmak ister misiniz ?");
    request.buttonSet = 1;
    return dialogPresenter()->present(request).result == mrYes;
}

} // namespace

namespace {

// The rows a grid shows, read by row and column of the grid's model.
struct GridRows
{
    // The column passed to valueAt is the model's logical index, and the same index picks the name
    // from fields; both must follow the order of the grid's model.
    int count = 0;
    QStringList fields;
    std::function<QVariant(int row, int column)> valueAt;
};

void exportRows(const GridRows &rows, const QTableView &grid, const GridMasks &masks,
                const QString &path)
{
    const QAbstractItemModel *model = grid.model();
    QList<int> columns;
    // Walks the header in visual order, so columns the user has moved land in the sheet as seen on
    // screen, while the list keeps logical indexes for reading data.
    for (int visual = 0; visual < grid.horizontalHeader()->count(); ++visual) {
        const int logical = grid.horizontalHeader()->logicalIndex(visual);
        if (!grid.isColumnHidden(logical))
            columns.append(logical);
    }
    SpreadsheetWriter writer(path);
    writer.addSheet(QStringLiteral("Sayfa1"));
    // A banded grid writes its band captions above the column captions, a
    // row for each row of bands, over each band's first column.
    int headerRow = 1;
    if (const auto *banded = dynamic_cast<const BandedHeader *>(grid.horizontalHeader())) {
        for (const BandedHeader::Band &band : banded->bands()) {
            // Band rows count from 0 and sheet rows from 1. A band in row 0 with span 1 is written
            // to sheet row 1 and pushes the captions to row 2; a further band in row 1 pushes them
            // to row 3. Without bands they stay in row 1.
            headerRow = qMax(headerRow, band.row + band.rowSpan + 1);
            // Finds the band's leftmost visible column and stops there, so the caption is written
            // once. A band whose columns are all hidden writes no caption but still counts for the
            // header row.
            for (int i = 0; i < columns.size(); ++i) {
                if (band.sections.contains(columns[i])) {
                    writer.writeValue(band.row + 1, i + 1, band.caption);
                    break;
                }
            }
        }
    }
    QStringList titles;
    for (const int column : columns)
        titles.append(model->headerData(column, Qt::Horizontal).toString());
    writer.writeHeaderRow(headerRow, titles);
    for (int row = 0; row < rows.count; ++row) {
        for (int i = 0; i < columns.size(); ++i) {
            QVariant value = rows.valueAt(row, columns[i]);
            const QString field = rows.fields.value(columns[i]);
            // A picture column is written as the text its pictures stand for.
            if (const auto *pictures = qobject_cast<const ImageComboDelegate *>(
                    grid.itemDelegateForColumn(columns[i]))) {
                const ImageComboDelegate::Item *item = pictures->itemOf(value);
                // A value without a matching picture becomes an empty cell instead of showing its
                // raw code.
                value = item ? QVariant(item->description) : QVariant();
            }
            // Data begins right under the captions: with headerRow 2, row 0 goes to sheet row 3.
            const int sheetRow = row + headerRow + 1;
            // Tested after the picture replacement, so a picture's number code is exported as its
            // text. A field without a mask passes an empty one.
            if (isNumberValue(value))
                writer.writeNumber(sheetRow, i + 1, fieldToDecimal(value), masks.value(field));
            else
                writer.writeValue(sheetRow, i + 1, value);
        }
    }
    writer.save();
}

void saveRows(const GridRows &rows, const QTableView &grid, const GridMasks &masks)
{
    // The dialog's own overwrite question is replaced by ours, worded as users know it.
    const QString target =
        ChooseSaveFile(QStringLiteral("Excel Dosyası Olarak Kaydet"),
                       QStringLiteral("Excel Dosyaları (*.xlsx)"), QStringLiteral("xlsx"), false);
    // An empty name means the dialog was cancelled.
    if (target.isEmpty())
        return;
    if (QFileInfo::exists(target) && !AskOverwrite(target))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        exportRows(rows, grid, masks, target);
    } catch (const AppError &) {
        // The override cursor is a stack, so it has to be popped before the error travels on;
        // otherwise the wait cursor would stay over the caller's message.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

// The lambda holds a reference, so the dataset must outlive the returned GridRows; the callers
// here use it up within the same call.
GridRows rowsOf(const SqlDataSet &dataSet)
{
    return {dataSet.recordCount(), dataSet.fieldNames(),
            [&dataSet](int row, int column) { return dataSet.valueAt(row, column); }};
}

} // namespace

void ExportGridToXlsx(const SqlDataSet &dataSet, const QTableView &grid, const GridMasks &masks,
                      const QString &path)
{
    exportRows(rowsOf(dataSet), grid, masks, path);
}

void SaveGridAsExcel(const SqlDataSet &dataSet, const QTableView &grid, bool evenWhenEmpty,
                     const GridMasks &masks)
{
    // A closed dataset is refused even when evenWhenEmpty is set; that flag only lets an open
    // dataset without rows through, giving a sheet with captions alone.
    if (!dataSet.isActive() || (dataSet.isEmpty() && !evenWhenEmpty))
        return;
    saveRows(rowsOf(dataSet), grid, masks);
}

void SaveGridAsExcel(const MemTable &table, const QTableView &grid, const GridMasks &masks)
{
    saveRows({table.rowCount(), table.columns(),
              [&table](int row, int column) {
                  // The grid's column number is used as the table's column position, which holds
                  // only while the model keeps the table's column order.
                  return table.value(row, table.columns().at(column));
              }},
             grid, masks);
}
