#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QString>

class QTableView;
class SqlDataSet;
class SqlDataSetModel;

// A grid's view of a dataset grouped by one field, its groups always
// expanded: a caption row per value of the field in ascending order (or
// descending, when asked), the
// dataset's rows of that value under it in their own order. The columns are
// those of the dataset's model, so titles, hidden columns, display formats
// and the grid export work as on a flat grid. A caption spans the grid from
// its first column, so the query puts a shown column first.
class GroupedDataSetModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    GroupedDataSetModel(SqlDataSetModel *source, const QString &groupField,
                        QObject *parent = nullptr);

    // Shows the dataset grouped in the grid, the caption rows spanning the
    // grid, and keeps the grid's current row and the dataset's cursor
    // together. The dataset's own model is the proxy's source.
    static GroupedDataSetModel *attach(QTableView *view, SqlDataSet *dataSet,
                                       const QString &groupField);

    SqlDataSetModel *dataSetModel() const { return source_; }
    // The captions in descending order of the field's values instead.
    void setGroupOrder(Qt::SortOrder order);
    bool isCaptionRow(int row) const;
    // The dataset row of a grid row, -1 for a caption row; and back.
    int dataSetRow(int row) const;
    int gridRow(int dataSetRow) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void regrouped();

private:
    void regroup();

    struct Line
    {
        int dataSetRow; // -1: the caption of `caption`
        QString caption;
    };
    SqlDataSetModel *source_;
    QString groupField_;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    QList<Line> lines_;
    QList<int> lineOfRow_;
};
