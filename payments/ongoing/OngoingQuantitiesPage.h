#pragma once

#include <QSet>
#include <QWidget>

class QAction;
class QTableView;
class SqlDataSet;

// The wizard's "Hakedişlere Göre Poz Miktar Girişi" page: the file's payments
// over the quantity rows of the one current in the main data module's payment
// list. A typed quantity (percentage for lump-sum files) is posted with its
// cumulative figures and held by one line of the row.
class OngoingQuantitiesPage : public QWidget
{
    Q_OBJECT
public:
    explicit OngoingQuantitiesPage(QWidget *parent = nullptr);

    QTableView *grHakedisler;
    QTableView *grHakedisMetraj;
    SqlDataSet *QHakedisMetraj;
    QAction *AcEkle;
    QAction *AcSil;
    QAction *AcOnHakAktar;

    // Reads the rows of the current payment; the typed column follows the
    // file's contract type. The walked payments are only read, as the walk
    // left them, until the wizard locks them.
    void open(const QSet<int> &walked);
    // Posts a row being typed and lets go of the payment list.
    void close();
    // Posts the row being typed with its line; nothing when none is.
    void PostRow();

    void AcEkleExecute();
    void AcSilExecute();
    void AcOnHakAktarExecute();

private:
    void paymentChanged();
    void showColumns();
    void showPaymentColumns();
    void requery();
    // A locked or walked payment or an archived file is only read (the
    // refusal has been shown).
    bool refused() const;

    QSet<int> walked_;
    bool lumpSum_ = false;
    bool lineDue_ = false;
};
