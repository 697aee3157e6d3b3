/*
 * Builds the parts that show an archive's contract files as a list with check boxes, along with a
 * page title and a progress bar. The item in column 0 carries both the check state and, under
 * Qt::UserRole, the file's id, and the marking functions work on that item alone. The column order
 * is shared by the header labels, AppendArchiveFile and the grid's stretched column, so these
 * change together.
 */
#include "ArchiveScreenParts.h"

#include "ArchiveTableMap.h"
#include "TextHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>

QStandardItemModel *NewArchiveFileModel(QWidget *parent)
{
    auto *model = new QStandardItemModel(0, 5, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("İşaretle"), QStringLiteral("Dosya No"),
                                      QStringLiteral("İşin Adı"), QStringLiteral("Temin Türü"),
                                      QStringLiteral("Sözleşme Tipi")});
    return model;
}

void AppendArchiveFile(QStandardItemModel &model, int dosyaId, const QString &dosyaNo,
                       const QString &isinAdi, const QString &teminTuru,
                       const QString &sozlesmeTipi)
{
    auto *mark = new QStandardItem;
    // Setting the state makes the box appear, but the item is not user-checkable, so a click does
    // not toggle it; MarkArchiveFile does.
    mark->setData(Qt::Unchecked, Qt::CheckStateRole);
    mark->setData(dosyaId, Qt::UserRole);
    QList<QStandardItem *> items{mark, new QStandardItem(dosyaNo),
                                 new QStandardItem(LineBreaksToBlanks(isinAdi)),
                                 new QStandardItem(teminTuru), new QStandardItem(sozlesmeTipi)};
    for (QStandardItem *item : items)
        item->setEditable(false);
    // The model owns the items from here on.
    model.appendRow(items);
}

QTableView *NewArchiveFileGrid(QStandardItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("GridDosya"));
    // Has to precede the header call below, which needs column 2 to exist. The view does not own
    // the model.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    // Measures only the rows present now; later ones do not widen the columns.
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    return grid;
}

bool IsArchiveFileMarked(const QStandardItemModel &model, int row)
{
    // A row outside the model has no item and counts as unmarked.
    const QStandardItem *mark = model.item(row, 0);
    return mark && mark->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void MarkArchiveFile(QStandardItemModel &model, int row, bool marked)
{
    if (QStandardItem *mark = model.item(row, 0))
        mark->setData(marked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QList<int> MarkedArchiveFileIds(const QStandardItemModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        if (IsArchiveFileMarked(model, row))
            ids << model.item(row, 0)->data(Qt::UserRole).toInt();
    return ids;
}

QLabel *NewArchivePageTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

QProgressBar *NewArchiveProgressBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    // Matches the counts that ExportArchive and ImportArchive report, from 1 to the map's size.
    bar->setRange(0, static_cast<int>(ArchiveTableMap().size()));
    bar->setValue(0);
    return bar;
}
