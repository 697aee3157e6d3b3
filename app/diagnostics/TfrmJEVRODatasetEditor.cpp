/*
 * Shows the rows of one dataset in a single window that is reused for each request.
 * ShowDatasetViewer obtains the window, points its grid at the new source and brings it to the
 * front. A SQL dataset reaches the grid through SqlDataSetModel, while a memory table is itself
 * the grid's model.
 */
#include "TfrmJEVRODatasetEditor.h"

#include "AppError.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is deleted, so no dangling pointer is reused.
QPointer<TfrmJEVRODatasetEditor> viewer;

} // namespace

TfrmJEVRODatasetEditor::TfrmJEVRODatasetEditor()
{
    setObjectName(QStringLiteral("frmJEVRODatasetEditor"));
    setWindowTitle(QStringLiteral("Veri Kümesi Görüntüleyici"));
    resize(900, 520);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->setVisible(true);
    Grid->horizontalHeader()->setMinimumHeight(30);
    LblName = new QLabel(this);
    LblName->setObjectName(QStringLiteral("LblName"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(LblName);
}

bool IsViewableDataSet(const QObject *object)
{
    // Must accept the same classes that showDataSet handles; for another class the grid would keep
    // its former rows under a new name.
    return qobject_cast<const SqlDataSet *>(object) || qobject_cast<const MemTable *>(object);
}

void TfrmJEVRODatasetEditor::showDataSet(QObject *dataSet)
{
    if (auto *sqlDataSet = qobject_cast<SqlDataSet *>(dataSet)) {
        // Opening a closed dataset here changes the program's own object, and it is left open
        // afterwards.
        if (!sqlDataSet->isActive())
            sqlDataSet->open();
        SqlDataSetModel::attach(Grid, sqlDataSet);
    } else if (auto *memTable = qobject_cast<MemTable *>(dataSet)) {
        // The view does not take ownership of its model, so the memory table stays with its owner.
        Grid->setModel(memTable);
    }
    Grid->resizeColumnsToContents();
    for (int column = 0; column < Grid->horizontalHeader()->count(); ++column)
        Grid->setColumnWidth(column, std::min(Grid->columnWidth(column), 300));
    LblName->setText(dataSet->objectName());
}

void ShowDatasetViewer(QObject *dataSet)
{
    if (!dataSet)
        throw AppError(QStringLiteral("Dataset nil geldi"));
    OpenFormOnce(viewer)->showDataSet(dataSet);
    viewer->show();
    viewer->raise();
}
