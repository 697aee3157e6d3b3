#pragma once

#include "EditorDelegates.h"

#include "FieldValue.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class MemTable;
class SqlDataSet;

// One row of a memory table, for filters and readers.
class MemRow : public FieldGetters<MemRow>
{
public:
    QVariant value(const QString &column) const;

private:
    friend class MemTable;
    MemRow(const MemTable &table, int storedRow) : table_(table), storedRow_(storedRow) {}
    const MemTable &table_;
    int storedRow_;
};

// A table held in memory that screens fill and reports read: named columns
// (compared without regard to case), rows, sort and filter, and itself the
// model of a grid. Row numbers count the rows the filter lets through.
//
//     MemTable t({QStringLiteral("KODU"), QStringLiteral("TUTAR")});
//     t.appendRow({{QStringLiteral("KODU"), kod}, {QStringLiteral("TUTAR"), tutar}});
//     t.sortBy(QStringLiteral("KODU"));
//     Decimal total = t.sum(QStringLiteral("TUTAR"));
class MemTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    using RowFilter = std::function<bool(const MemRow &)>;

    explicit MemTable(const QStringList &columns = {}, QObject *parent = nullptr);

    // Replaces columns and rows.
    void setColumns(const QStringList &columns);
    const QStringList &columns() const { return columns_; }
    int columnIndex(const QString &name) const; // throws AppError for an unknown name

    // Unknown column names throw AppError; columns not given stay NULL.
    int appendRow(const QVariantMap &values);
    void removeRow(int row);
    void clear();
    // Every row of the dataset, column by column of the same name; columns
    // first taken from the dataset when the table has none.
    void loadFrom(const SqlDataSet &dataSet);

    QVariant value(int row, const QString &column) const;
    void setValue(int row, const QString &column, const QVariant &value);
    MemRow row(int row) const { return MemRow(*this, visible_.at(row)); }
    Decimal sum(const QString &column) const;

    void sortBy(const QString &column, Qt::SortOrder order = Qt::AscendingOrder);
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter({}); }

    void setDisplayFormat(const QString &column, DisplayFormat format);
    // The grid's heading of a column; its name without one.
    void setColumnTitle(const QString &column, const QString &title);
    // What a column's cells hold, for the shared cell editors (a typed
    // "1.234,56" is then an exact amount, never a text).
    void setColumnKind(const QString &column, CellKind kind);
    // A detail of another table: the field whose value links each row to its
    // master's row. A report band nested in the master's band walks the
    // linked rows only.
    void setMasterField(const QString &field) { masterField_ = field; }
    const QString &masterField() const { return masterField_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    friend class MemRow;
    bool passes(int storedRow) const;
    void rebuildVisible();

    QStringList columns_;
    QHash<QString, int> index_;
    QList<QVariantList> rows_;
    QList<int> visible_; // stored row of each shown row
    RowFilter filter_;
    QHash<int, DisplayFormat> formats_;
    QHash<int, QString> titles_;
    QHash<int, CellKind> kinds_;
    QString masterField_;
};
