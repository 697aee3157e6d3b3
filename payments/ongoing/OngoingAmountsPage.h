#pragma once

#include <QSet>
#include <QWidget>

class QTableView;

// The wizard's "Hakediş Tutar Girişi" page: the amounts of the file's
// payments as they were paid outside the system, typed over the main data
// module's payment list. Only the payments this wizard walked and has not
// locked yet take typing: a locked one stays as it was.
class OngoingAmountsPage : public QWidget
{
    Q_OBJECT
public:
    explicit OngoingAmountsPage(QWidget *parent = nullptr);

    QTableView *grHakedisTutar;

    // priceDifference: the file has price difference ("Fiyat Farkı Tutarı").
    void open(bool priceDifference, const QSet<int> &walked);
    // Posts the amount being typed; nothing when none is.
    void PostRow();

private:
    void showColumns();

    QSet<int> walked_;
    bool priceDifference_ = false;
};
