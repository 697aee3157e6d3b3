#pragma once

#include "MemTable.h"

#include <QWidget>

class BandedGrid;
class CoverSheet;
struct FundRow;

// The fund table (mDagitimBedeliveFonlar): its lines are the program's,
// except the one user line, the only one that takes typing.
class FundTable : public MemTable
{
    Q_OBJECT
public:
    explicit FundTable(QObject *parent = nullptr);
    FundRow fundRow(int row) const;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setInsertingRow(int row) { insertingRow_ = row; }
    int insertingRow() const { return insertingRow_; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool readOnly_ = false;
    int insertingRow_ = -1;
};

// The cover's page "Dağıtım Bedeli ve Fonlar" of an electricity purchase:
// the distribution fee of each supply item, the TRT share, the energy fund,
// the municipal consumption tax, the reactive energy and the user's own
// line, with this payment's and the cumulative amounts. Insert adds the user
// line, Enter or leaving its row stores it, Delete removes it.
class ElectricityFundsPage : public QWidget
{
    Q_OBJECT
public:
    ElectricityFundsPage(CoverSheet &cover, QWidget *parent = nullptr);

    // Fills the table again from the payment's stored figures.
    void FillFundTable();
    // Stores the user line being typed; false when it was refused.
    bool PostUserLine();

    BandedGrid *grElk;
    FundTable *mDagitimBedeliveFonlar;

signals:
    // The fees and funds were computed again: line F of the cover changed.
    void fundsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addUserLine();
    void deleteLine();
    void recomputed();
    int manualRow() const;

    CoverSheet &cover_;
    bool lBasliyor = false;
    bool pending_ = false; // the user line holds typing not yet stored
};
