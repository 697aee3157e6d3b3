#pragma once

#include "BandedHeader.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QIdentityProxyModel;
class QItemSelectionModel;
class QTableView;
class FooterBar;

// A grid of two bands over one model and one selection: the first columns
// stand still at the left (the fixed band, a view laid over the main one) while
// the rest scroll beneath them; band captions over the column captions; a
// footer of per-column sums and counts; cell colours and fonts from a style
// function asked by data role.
class BandedGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Summary
    {
        None,
        Sum,   // of the column's numbers, exact
        Count, // of the column's non-empty cells
    };
    // Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole or Qt::ToolTipRole of a cell of the
    // source model; an invalid QVariant keeps the model's own.
    using CellStyle = std::function<QVariant(const QModelIndex &source, int role)>;

    explicit BandedGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;
    // The main view: its model is the source model seen through the style
    // layer, row for row and column for column.
    QTableView *view() const { return view_; }
    QTableView *fixedView() const { return fixed_; }
    QItemSelectionModel *selectionModel() const;
    BandedHeader *header() const;

    // The first count columns on screen stand still; 0 lets every column scroll.
    void setFixedColumnCount(int count);
    bool isFixed(int column) const;
    int fixedColumnCount() const { return fixedCount_; }
    void setBands(const QList<BandedHeader::Band> &bands);

    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;
    void setColumnDelegate(int column, class QAbstractItemDelegate *delegate);

    void setSummary(int column, Summary summary);
    // How a column's footer reads its summary (an int count, a Decimal sum);
    // without one the bare number.
    using FooterFormat = std::function<QString(const QVariant &summary)>;
    void setFooterFormat(int column, FooterFormat format);
    // The footer text of a column: the sum, the count, or empty.
    QString footerText(int column) const;
    QWidget *footer() const;

    void setCellStyle(CellStyle style);

    // Rows with a selected cell, ascending.
    QList<int> selectedRows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFixedView();
    void syncFixedColumns();

    QTableView *view_;
    QTableView *fixed_;
    QIdentityProxyModel *styled_;
    FooterBar *footer_;
    int fixedCount_ = 0;
    QHash<int, Summary> summaries_;
    QHash<int, FooterFormat> footerFormats_;
    CellStyle style_;

    friend class FooterBar;
};
