/*
 * Draws a red frame around the current row of a grid that is split into a fixed and a scrolling
 * table view. A transparent overlay sits on each viewport and works out the row's rectangle anew
 * whenever it paints, so no position is stored. The constructor connects selection, scrolling,
 * column resizing and model changes of the scrolling view to one repaint step that refits both
 * overlays. Viewport resizes reach each overlay through its own event filter.
 */
#include "P01FocusedRowFrame.h"

#include "BandedGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

namespace {

constexpr int Width = 3;

// Drawn over one view's cells; the fixed band draws the frame's left edge,
// the scrolling part its right edge, both the top and the bottom.
class FrameOverlay : public QWidget
{
public:
    FrameOverlay(QTableView *view, bool leftEdge)
        : QWidget(view->viewport()), view_(view), leftEdge_(leftEdge)
    {
        // Clicks and hovering must reach the cells underneath, as the overlay covers the whole
        // viewport.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        view->viewport()->installEventFilter(this);
        follow();
    }

    // Scrolling moves the viewport's children with the cells.
    void follow()
    {
        setGeometry(view_->viewport()->rect());
        raise();
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            follow();
        // False lets the viewport handle its own resize as well.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        const int row = view_->selectionModel() ? view_->selectionModel()->currentIndex().row() : -1;
        if (row < 0 || view_->isRowHidden(row))
            return;
        const int top = view_->rowViewportPosition(row);
        const int height = view_->rowHeight(row);
        int right = 0;
        const QHeaderView *header = view_->horizontalHeader();
        // Searched from the right in visual order, because columns can be moved or hidden; the
        // first visible one ends the row.
        for (int visual = header->count() - 1; visual >= 0; --visual) {
            const int column = header->logicalIndex(visual);
            if (!view_->isColumnHidden(column)) {
                right = view_->columnViewportPosition(column) + view_->columnWidth(column);
                break;
            }
        }
        // The row's end may lie beyond the viewport: no edge there then.
        const bool endShown = right <= width();
        // With a viewport of 800 and a row ending at 950, the lines stop at 800 and endShown is
        // false.
        right = qMin(right, width());
        QPainter painter(this);
        const QColor red(Qt::red);
        painter.fillRect(0, top, right, Width, red);
        painter.fillRect(0, top + height - Width, right, Width, red);
        if (leftEdge_)
            painter.fillRect(0, top, Width, height, red);
        else if (endShown)
            painter.fillRect(right - Width, top, Width, height, red);
    }

private:
    QTableView *view_;
    bool leftEdge_;
};

} // namespace

P01FocusedRowFrame::P01FocusedRowFrame(BandedGrid *grid) : QObject(grid)
{
    const QList<FrameOverlay *> overlays{new FrameOverlay(grid->fixedView(), true),
                                         new FrameOverlay(grid->view(), false)};
    // The list is captured by value since the lambda outlives the constructor.
    auto repaint = [overlays] {
        for (FrameOverlay *overlay : overlays)
            overlay->follow();
    };
    // The model and selection model are taken as they are now, so the grid must have both before
    // the frame is made.
    QTableView *view = grid->view();
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, repaint);
    connect(view->verticalScrollBar(), &QAbstractSlider::valueChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view->model(), &QAbstractItemModel::modelReset, this, repaint);
    connect(view->model(), &QAbstractItemModel::layoutChanged, this, repaint);
    connect(view->model(), &QAbstractItemModel::rowsRemoved, this, repaint);
}
