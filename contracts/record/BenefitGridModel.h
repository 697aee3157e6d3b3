#pragma once

#include "CollectiveAgreement.h"

#include <QAbstractTableModel>
#include <QMap>
#include <functional>

// One column of a benefit grid.
struct BenefitColumn
{
    enum class Kind
    {
        Amount,
        Integer,
        Date,
        Text,
        Lookup,
        Total
    };
    QString field;
    QString caption;
    Kind kind = Kind::Amount;
    bool readOnly = false;
    QMap<int, QString> lookup; // Lookup: stored number -> shown text
};

// The rows of one benefit's values as a grid. Month cells outside the
// agreement (Null) are passive and cannot be edited; a refused period date
// is reported and the cell emptied.
class BenefitGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using DateCheck = std::function<std::optional<QString>(std::size_t row, const QDate &date)>;
    using Refusal = std::function<void(const QString &message)>;
    // Brings the rest of a row in line after one of its fields changed; a
    // message refuses the change.
    using RowRule = std::function<std::optional<QString>(BenefitRow &row, const QString &field)>;

    explicit BenefitGridModel(QList<BenefitColumn> columns, QObject *parent = nullptr);

    void setColumns(QList<BenefitColumn> columns);
    void setDataset(BenefitDataset *dataset);
    BenefitDataset *dataset() const { return dataset_; }
    // Null month cells stay locked (the agreement's months).
    void setLockNullCells(const QStringList &fields) { lockedWhenNull_ = fields; }
    // Emptying one of these stores 0.
    void setEmptyIsZero(const QStringList &fields) { emptyIsZero_ = fields; }
    void setDateCheck(DateCheck check, Refusal refusal);
    void setRowRule(RowRule rule, Refusal refusal);
    const QList<BenefitColumn> &columns() const { return columns_; }
    // The value just entered in source goes into every other editable cell
    // of the selection but the years; an empty value counts as 0.
    void copyToCells(const QModelIndex &source, const QModelIndexList &targets);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QList<BenefitColumn> columns_;
    BenefitDataset *dataset_ = nullptr;
    QStringList lockedWhenNull_;
    QStringList emptyIsZero_;
    DateCheck dateCheck_;
    Refusal refusal_;
    RowRule rowRule_;
    Refusal rowRefusal_;
};

// The month columns "Ocak" … "Aralık" after the read-only year.
QList<BenefitColumn> YearMonthColumns();
