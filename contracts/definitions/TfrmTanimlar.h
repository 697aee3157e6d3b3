#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class SqlDataSet;
class TacDsCustom;
struct ReferenceList;

// The grid navigator of a definitions page: append, delete, edit, post and
// cancel of the page's dataset.
struct GridNavigator
{
    QWidget *panel = nullptr;
    TacDsCustom *yeni = nullptr;
    TacDsCustom *sil = nullptr;
    TacDsCustom *duzelt = nullptr;
    TacDsCustom *kaydet = nullptr;
    TacDsCustom *vazgec = nullptr;
};

// The definitions screen: the job titles (page 0, "Görev Tanımları") or the
// vehicle groups (page 1, "Araç Grup Tanımları"). While the personnel files
// screen is open the job titles are picked, not edited.
class TfrmTanimlar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmTanimlar(int page);

    QStackedWidget *PageControl; // the pages without their tabs
    QLineEdit *EdAra;
    QAction *acAra;

    SqlDataSet *QGorevTanimlari;
    QTableView *GridGorev;
    QLabel *LblKayitSayisi;
    GridNavigator NavGorev;
    QAction *acMeslekListesiAl; // "Meslek Listesini Excelden Al"

    SqlDataSet *QAracGrup;
    QTableView *GridArac;
    GridNavigator NavArac;

    bool pickMode() const { return pickMode_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildJobTitlePage();
    QWidget *buildVehicleGroupPage();
    GridNavigator buildNavigator(SqlDataSet *dataSet, QTableView *grid, const ReferenceList &list,
                                 const QString &prefix);
    void allowEditing(const GridNavigator &navigator, QTableView *grid, bool allowed);
    void deleteRow(const ReferenceList &list, SqlDataSet &rows);
    void search();
    void pick();
    void acMeslekListesiAlExecute();
    void importJobTitles(const QString &path);
    void showCount();

    int page_;
    bool pickMode_ = false;
    QString searchField_ = QStringLiteral("ISCO_KODU"); // the focused column's field
};

// Opens the definitions screen on page 0 (job titles) or 1 (vehicle groups).
void ShowTanimlar(int page);
