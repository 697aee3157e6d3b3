#pragma once

#include <QWidget>

#include <functional>

class AmountEdit;
class CoverSheet;
class QAction;
class QGridLayout;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

// The cover's page "Hakediş İcmali ": the summary lines of the cover record,
// of which this payment's deduction and the extra one are typed here, the
// extra line's caption kept for every file, and the payment's summary rows,
// whose own row takes what the others leave of the cover's work.
class CoverSummaryPage : public QWidget
{
    Q_OBJECT
public:
    CoverSummaryPage(CoverSheet &cover, QWidget *parent);

    AmountEdit *edKesintiTutari; // this payment's deduction
    AmountEdit *edEkKesinti;
    QLineEdit *txtEkKesintiTanim; // the extra deduction line's caption
    QTableWidget *GrdIcmal;       // the summary rows
    QAction *AcHIEkle;
    QAction *AcHISil;
    QAction *AcHIYenile;

    // Shows the record's lines and the stored rows again.
    void Fill();
    void setWritable(bool writable);
    void AcHIEkleExecute();
    void AcHISilExecute();

signals:
    // The record was read again: the other pages follow.
    void coverChanged();
    // A changed deduction of a file whose price difference is computed on
    // the payment: the user was told, the price difference is to be
    // computed again and the screen closes.
    void priceDifferenceOutdated();

private:
    void fillRows();
    void deductionTyped(bool kesinti);
    void rowEdited(QTableWidgetItem *item);
    void changeRows(const std::function<void()> &change);

    CoverSheet &cover_;
    bool filling_ = false;
    bool writable_ = false;
};
