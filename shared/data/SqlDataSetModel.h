#pragma once

#include "EditorDelegates.h"

#include "FieldValue.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>

class QTableView;
class SqlDataSet;

// A grid's view of a dataset: one column per field (calculated ones too), the
// dataset's rows as they stand. Editing a cell moves the dataset to that row,
// puts it into edit state and sets the field; posting stays with the screen
// (the post action, or leaving the row).
class SqlDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SqlDataSetModel(SqlDataSet *dataSet, QObject *parent = nullptr);

    // Shows the dataset in the grid and keeps the grid's current row and the
    // dataset's cursor together.
    static SqlDataSetModel *attach(QTableView *view, SqlDataSet *dataSet);
    // The cursor half of attach, for a view that shows the dataset through a
    // model of its own whose rows are the dataset's rows.
    static void keepCursorTogether(QTableView *view, SqlDataSet *dataSet);

    void setDisplayFormat(const QString &field, DisplayFormat format);
    void setColumnTitle(const QString &field, const QString &title);
    // The number-format tag of an amount field; the tag helpers of
    // NumberDisplay.h turn it into the field's display format.
    void setFieldTag(const QString &field, int tag) { tags_.insert(field.toLower(), tag); }
    const QHash<QString, int> &fieldTags() const { return tags_; }
    // The text colour of a row by its number (a QColor, or an invalid
    // variant for the grid's own).
    void setRowForeground(std::function<QVariant(int row)> colour);
    SqlDataSet *dataSet() const { return dataSet_; }
    // Only these fields take typing in the grid; every stored field when
    // none are named.
    void setEditableFields(const QStringList &fields);
    // Narrows typing further, row by row: a cell takes it only when the
    // check says so (a row the screen may not change).
    void setCellEditable(std::function<bool(int row, const QString &field)> check);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString fieldKey(int column) const;
    // What the column holds, for the shared cell editors.
    CellKind cellKind(int column) const;

    QPointer<SqlDataSet> dataSet_;
    QHash<QString, DisplayFormat> formats_;
    QHash<QString, QString> titles_;
    QHash<QString, int> tags_;
    QStringList editable_;
    std::function<QVariant(int row)> rowForeground_;
    std::function<bool(int row, const QString &field)> cellEditable_;
};
