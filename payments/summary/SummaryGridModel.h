#pragma once

#include <QIdentityProxyModel>

#include <functional>

// The summary list as its grid shows it: a cell is editable only while
// manual entry is on and the row and column allow it, and an overridden
// figure is drawn in the warning colour.
class SummaryGridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using CellCheck = std::function<bool(int row, int column)>;

    explicit SummaryGridModel(QObject *parent = nullptr) : QIdentityProxyModel(parent) {}

    void setEditable(CellCheck check) { editable_ = std::move(check); }
    void setOverridden(CellCheck check) { overridden_ = std::move(check); }
    // Asks the view to draw every cell again after the checks' answers changed.
    void refreshCells();

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    CellCheck editable_;
    CellCheck overridden_;
};
