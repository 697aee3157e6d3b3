#pragma once

#include <QHash>
#include <QString>

class MemTable;
class QTableView;
class SqlDataSet;

// Number masks of a grid's columns by field name, as given to numberDisplay.
using GridMasks = QHash<QString, QString>;

// Writes the grid's visible columns, with their titles, over every row of the
// dataset into an .xlsx workbook: numbers as numbers with their column's
// mask, dates as dates, text as it is. AppError on failure.
void ExportGridToXlsx(const SqlDataSet &dataSet, const QTableView &grid, const GridMasks &masks,
                      const QString &path);

// Asks where to save and exports there, then opens the file with its program.
// Nothing when the dataset is closed, or empty and not forced. The file is
// .xlsx, which every current spreadsheet program reads.
void SaveGridAsExcel(const SqlDataSet &dataSet, const QTableView &grid, bool evenWhenEmpty,
                     const GridMasks &masks = {});
// The same for a grid over a memory table whose columns it shows as they
// stand in the table (its model or an identity proxy of it); empty tables too.
void SaveGridAsExcel(const MemTable &table, const QTableView &grid, const GridMasks &masks = {});
