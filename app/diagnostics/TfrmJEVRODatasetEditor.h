#pragma once

#include <QDialog>

class QLabel;
class QTableView;

// "Veri Kümesi Görüntüleyici": the rows of one dataset or memory table of the
// running program, for support staff.
class TfrmJEVRODatasetEditor : public QDialog
{
    Q_OBJECT
public:
    TfrmJEVRODatasetEditor();

    // Shows the rows of a SqlDataSet (opened when closed) or a MemTable.
    void showDataSet(QObject *dataSet);

    QTableView *Grid;
    QLabel *LblName;
};

// Whether the object is something the viewer can show.
bool IsViewableDataSet(const QObject *object);

// Opens the viewer once and shows the dataset in it without waiting;
// AppError "Dataset nil geldi" for no dataset.
void ShowDatasetViewer(QObject *dataSet);
