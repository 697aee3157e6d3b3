#pragma once

#include <QIdentityProxyModel>

#include <functional>

class MemTable;

// A grid's view of one of the analysis tables: typing goes through the
// analysis (which may refuse it with a message, shown here), and which cells
// take typing is the analysis's decision, row by row.
class AnalysisGridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using Editable = std::function<bool(int row, const QString &column)>;
    using Save = std::function<QString(int row, const QString &column, const QVariant &value)>;

    AnalysisGridModel(MemTable *table, Editable editable, Save save, QObject *parent = nullptr);

    // The column shows an information icon on rows whose value is 1.
    void setIconColumn(const QString &column);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString columnName(int column) const;

    MemTable *table_;
    Editable editable_;
    Save save_;
    int iconColumn_ = -1;
};
