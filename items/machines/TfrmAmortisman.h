#pragma once

#include "TFormDxSkinModal1.h"

class QLineEdit;
class QTableView;
class SqlDataSet;
class SqlDataSetModel;

// "Amortisman Süreleri": the depreciation periods of the machines. In select
// mode "Seç" (or a double click) hands the current machine to gAmortisman.
class TfrmAmortisman : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmAmortisman(bool selectMode);

    SqlDataSet *QAmortisman;
    QTableView *GridAmortisman;
    QLineEdit *EdAra;
    QAction *acAra;
    QAction *acSec;
    QAction *acYeni;
    QAction *acSil;
    QAction *acKaydet;
    QAction *acVazgec;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void search();
    void choose();
    void appendRow();
    void saveRow();
    void deleteRow();
    void followRow();

    bool selectMode_;
    SqlDataSetModel *model_;
};

// Opens the list modally; in select mode a chosen machine is in gAmortisman
// afterwards.
void ShowAmortisman(bool selectMode);
