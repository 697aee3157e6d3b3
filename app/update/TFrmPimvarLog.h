#pragma once

#include "TFormDxSkinModal1.h"

#include <QSqlQueryModel>

class QAction;
class QMenu;
class QPushButton;
class QTableView;
class QTextBrowser;

// The rows of JEVWUPLOG, newest first, with the kinds and results in words.
class UpdateLogModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;
    void reload();
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// "İnternet Güncelleme Günlüğü": the update log with its messages and its
// three ways of clearing it.
class TFrmPimvarLog : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmPimvarLog();

    QTableView *grid;
    QTextBrowser *memMesaj;
    QPushButton *btnTemizle;
    QPushButton *btnKapat;
    QMenu *pmTemizle;
    QAction *acSeciliKaydiSil;
    QAction *acSonBirAyHaricSil;
    QAction *acTumunuSil;

    UpdateLogModel &QLog() { return model_; }

private:
    void showCurrentMessage();
    void deleteSelected();
    void deleteBeforeLastMonth();
    void deleteAll();

    UpdateLogModel model_;
};

void ShowUpdateLog();
