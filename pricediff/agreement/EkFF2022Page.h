#pragma once

#include <QWidget>

class QLabel;
class QTableView;
class SqlDataSet;
class TFrmFiyatFarkiHizmet;

// "2022 Ek FF": the 2022 additional price difference typed row by row on the
// file's additional payment. Every stored or deleted row recomputes the
// screen at once, so the payment's total always carries the rows' sum.
// Insert appends a row (typed from its first cell), Ctrl+Delete deletes the
// current one, Enter goes on to the next cell.
class EkFF2022Page : public QWidget
{
    Q_OBJECT
public:
    explicit EkFF2022Page(TFrmFiyatFarkiHizmet &form);

    SqlDataSet *qEkFF2022;
    QTableView *gvFF;
    QLabel *lblEkFFBilgi;
    // "Buraya Tıklayın": the help page named by the global setting
    // EKFF2022_YARDIM_ADRESI; hidden unless that is a web address.
    QLabel *Label109;

    // Reads the payment's rows and the help address again (the opening may
    // have seeded a row).
    void reopen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void postTyped();
    void appendRow();
    void deleteRow();
    void Label109Click();

    TFrmFiyatFarkiHizmet &form_;
};
