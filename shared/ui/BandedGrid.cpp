/*
 * Lays a second table view, fixed_, over the left edge of view_, keeps the two in step and paints
 * a footer below them. Both views read one StyleLayer proxy and share one selection model, so what
 * has to be copied across is layout: column order, hidden columns, widths, row heights and scroll
 * position. syncFixedColumns copies the column state after a change of model, order or fixed count
 * and ends in placeFixedView, which sizes the overlay. Changes the user makes in the main headers
 * arrive through the connections made in the constructor.
 */
#include "BandedGrid.h"

#include "Decimal.h"

#include <QEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Asks the style function first for the four appearance roles and passes all other roles straight
// on. It holds a pointer to the grid's style_ member, so a function set later works without new
// wiring, and an empty one is skipped.
class StyleLayer : public QIdentityProxyModel
{
public:
    StyleLayer(const BandedGrid::CellStyle *style, QObject *parent)
        : QIdentityProxyModel(parent), style_(style)
    {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (*style_ &&
            (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole ||
             role == Qt::ToolTipRole)) {
            // The style function is given the source model's index, not the proxy's.
            const QVariant styled = (*style_)(mapToSource(index), role);
            if (styled.isValid())
                return styled;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    const BandedGrid::CellStyle *style_;
};

} // namespace

// Writes each column's summary under it, following the columns as they
// scroll; the fixed band's summaries stay where its columns stay.
class FooterBar : public QWidget
{
public:
    explicit FooterBar(BandedGrid *grid) : QWidget(grid), grid_(grid)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QHeaderView *header = grid_->view_->horizontalHeader();
        // Section positions count from the header's left edge, which lies to the right of the row
        // captions, so their width and the view's frame are added to reach the footer's
        // coordinates.
        const int offset = grid_->view_->verticalHeader()->isVisible()
                               ? grid_->view_->verticalHeader()->width()
                               : 0;
        const int fixedWidth = grid_->fixed_->isVisible() ? grid_->fixed_->width() : 0;
        for (auto it = grid_->summaries_.cbegin(); it != grid_->summaries_.cend(); ++it) {
            const int column = it.key();
            if (header->isSectionHidden(column))
                continue;
            const bool fixed = grid_->isFixed(column);
            // A fixed column's place is read from the overlay's header, because in the main header
            // the same column moves away as the view scrolls.
            int x = fixed ? grid_->fixed_->horizontalHeader()->sectionViewportPosition(column)
                          : header->sectionViewportPosition(column);
            x += offset + grid_->view_->frameWidth();
            if (!fixed && x < fixedWidth)
                continue;
            const QRect cell(x, 0, header->sectionSize(column), height());
            // An outline drawn by QPainter reaches one pixel past the rectangle's width and
            // height, hence the -1.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                             grid_->footerText(column));
        }
    }

private:
    BandedGrid *grid_;
};

// fixed_ is a child of view_, so it is placed in that view's coordinates. StyleLayer may only
// store the address of style_ here, since that member is constructed after it.
BandedGrid::BandedGrid(QWidget *parent)
    : QWidget(parent), view_(new QTableView(this)), fixed_(new QTableView(view_)),
      styled_(new StyleLayer(&style_, this)), footer_(new FooterBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    // The header is replaced before the connections below are made, because they bind to the
    // header object found at that moment.
    view_->setHorizontalHeader(new BandedHeader(view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setModel(styled_);

    fixed_->setHorizontalHeader(new BandedHeader(fixed_));
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setSelectionBehavior(QAbstractItemView::SelectItems);
    fixed_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fixed_->setModel(styled_);
    // setModel gives each view a selection model of its own, so this line must follow both calls.
    // Sharing one is possible only because both views have the same model.
    fixed_->setSelectionModel(view_->selectionModel());
    fixed_->hide();
    // The overlay follows the main view's own size, which its layout sets
    // after this widget's resize.
    view_->viewport()->installEventFilter(this);

    // Each scroll bar drives the other, so the wheel works over the fixed band too. Setting a bar
    // to the value it already has emits nothing, which ends the loop.
    connect(view_->verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, view_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                // A fixed column's new width also changes the width of the overlay itself.
                if (isFixed(column)) {
                    fixed_->setColumnWidth(column, size);
                    placeFixedView();
                }
                footer_->update();
            });
    // A moved column can enter or leave the first fixedCount_ places, so the overlay's columns are
    // worked out again.
    connect(view_->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this] { syncFixedColumns(); });
    connect(view_->horizontalScrollBar(), &QAbstractSlider::valueChanged, footer_,
            qOverload<>(&QWidget::update));
    // Without equal row heights the rows of the two views would no longer line up.
    connect(view_->verticalHeader(), &QHeaderView::sectionResized, fixed_,
            [this](int row, int, int size) { fixed_->setRowHeight(row, size); });
    auto refreshFooter = [this] { footer_->update(); };
    connect(styled_, &QAbstractItemModel::dataChanged, footer_, refreshFooter);
    connect(styled_, &QAbstractItemModel::rowsInserted, footer_, refreshFooter);
    connect(styled_, &QAbstractItemModel::rowsRemoved, footer_, refreshFooter);
    // A reset can bring other columns, so their order, widths and visibility are copied afresh.
    connect(styled_, &QAbstractItemModel::modelReset, this, [this] {
        syncFixedColumns();
        footer_->update();
    });
    connect(styled_, &QAbstractItemModel::headerDataChanged, fixed_->horizontalHeader(),
            [this] { fixed_->horizontalHeader()->viewport()->update(); });
}

void BandedGrid::setModel(QAbstractItemModel *model)
{
    // The views keep styled_ as their model and only its source changes, so the shared selection
    // model and the connections made in the constructor stay valid.
    styled_->setSourceModel(model);
    syncFixedColumns();
}

QAbstractItemModel *BandedGrid::sourceModel() const
{
    return styled_->sourceModel();
}

QItemSelectionModel *BandedGrid::selectionModel() const
{
    return view_->selectionModel();
}

BandedHeader *BandedGrid::header() const
{
    return static_cast<BandedHeader *>(view_->horizontalHeader());
}

void BandedGrid::setFixedColumnCount(int count)
{
    fixedCount_ = qMax(0, count);
    syncFixedColumns();
}

// The overlay gets each band cut down to its fixed sections: with columns 0 and 1 fixed, a band
// over 1, 2 and 3 covers 1 alone there, and a band without fixed sections is left out. The cut
// uses the fixed columns of the moment, so call setFixedColumnCount first.
void BandedGrid::setBands(const QList<BandedHeader::Band> &bands)
{
    header()->setBands(bands);
    QList<BandedHeader::Band> fixedBands;
    for (const BandedHeader::Band &band : bands) {
        BandedHeader::Band part = band;
        part.sections.clear();
        for (int section : band.sections) {
            if (isFixed(section))
                part.sections.append(section);
        }
        if (!part.sections.isEmpty())
            fixedBands.append(part);
    }
    static_cast<BandedHeader *>(fixed_->horizontalHeader())->setBands(fixedBands);
    placeFixedView();
}

void BandedGrid::setColumnHidden(int column, bool hidden)
{
    view_->setColumnHidden(column, hidden);
    // A column outside the fixed band stays hidden in the overlay whatever is asked for.
    fixed_->setColumnHidden(column, hidden || !isFixed(column));
    placeFixedView();
    footer_->update();
}

bool BandedGrid::isColumnHidden(int column) const
{
    return view_->isColumnHidden(column);
}

// The views do not take ownership of the delegate, so the caller must keep it alive while the grid
// uses it.
void BandedGrid::setColumnDelegate(int column, QAbstractItemDelegate *delegate)
{
    view_->setItemDelegateForColumn(column, delegate);
    fixed_->setItemDelegateForColumn(column, delegate);
}

void BandedGrid::setSummary(int column, Summary summary)
{
    if (summary == Summary::None)
        summaries_.remove(column);
    else
        summaries_.insert(column, summary);
    footer_->update();
}

QString BandedGrid::footerText(int column) const
{
    const Summary summary = summaries_.value(column, Summary::None);
    const QAbstractItemModel *model = styled_;
    if (summary == Summary::None || !model)
        return {};
    Decimal sum;
    int count = 0;
    // Reads the whole column on each call, and the footer calls this for every summary it draws at
    // each repaint, so a slow model slows painting.
    for (int row = 0; row < model->rowCount(); ++row) {
        // EditRole gives the value behind the cell, not its formatted text.
        const QVariant value = model->index(row, column).data(Qt::EditRole);
        if (value.isNull() ||
            (value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty()))
            continue;
        // Null and empty cells are in neither result: 2.5, an empty text and 1 give a count of 2
        // and a sum of 3.5. A cell that fromVariant cannot read is counted but adds nothing.
        ++count;
        if (const auto number = Decimal::fromVariant(value))
            sum += *number;
    }
    const FooterFormat format = footerFormats_.value(column);
    // A column without a format yields an empty function, which tests false.
    if (format)
        return format(summary == Summary::Count ? QVariant(count) : QVariant::fromValue(sum));
    return summary == Summary::Count ? QString::number(count) : sum.toString();
}

void BandedGrid::setFooterFormat(int column, FooterFormat format)
{
    footerFormats_.insert(column, std::move(format));
    footer_->update();
}

QWidget *BandedGrid::footer() const
{
    return footer_;
}

void BandedGrid::setCellStyle(CellStyle style)
{
    style_ = std::move(style);
    // A new style function makes the model emit no dataChanged, so both views are repainted by
    // hand.
    view_->viewport()->update();
    fixed_->viewport()->update();
}

QList<int> BandedGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : view_->selectionModel()->selectedIndexes()) {
        // The selection lists cells, so a row with three selected cells would appear three times
        // without this test.
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    // Selected indexes come in no particular order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void BandedGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFixedView();
}

bool BandedGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        placeFixedView();
    // The resize is only observed; handing on the base result lets the viewport still process it.
    return QWidget::eventFilter(watched, event);
}

// Goes by place on screen, not by model column: with two fixed, dragging column 5 to the front
// makes it fixed and pushes column 1 out. A hidden column keeps its place, so hiding one narrows
// the band and does not pull the next column in.
bool BandedGrid::isFixed(int column) const
{
    return view_->horizontalHeader()->visualIndex(column) < fixedCount_;
}

void BandedGrid::syncFixedColumns()
{
    // The fixed band shows the first columns as the main view orders them.
    QHeaderView *main = view_->horizontalHeader();
    QHeaderView *fixedHeader = fixed_->horizontalHeader();
    for (int visual = 0; visual < main->count(); ++visual) {
        const int column = main->logicalIndex(visual);
        // Going from left to right settles one place at a time; moving a section to this place
        // leaves those before it untouched.
        if (fixedHeader->visualIndex(column) != visual)
            fixedHeader->moveSection(fixedHeader->visualIndex(column), visual);
        // The proxy hands the overlay every column, so the ones that are not fixed must be hidden
        // there one by one.
        fixed_->setColumnHidden(column, !isFixed(column) || view_->isColumnHidden(column));
        if (isFixed(column))
            fixed_->setColumnWidth(column, view_->columnWidth(column));
    }
    fixed_->setVisible(fixedCount_ > 0);
    placeFixedView();
}

void BandedGrid::placeFixedView()
{
    if (fixedCount_ <= 0)
        return;
    int width = 0;
    // The smaller bound covers a fixed count larger than the number of columns. Two fixed columns
    // of 80 and 120 give 200, or 80 when the second is hidden.
    for (int visual = 0; visual < qMin(fixedCount_, styled_->columnCount()); ++visual) {
        const int column = view_->horizontalHeader()->logicalIndex(visual);
        if (!view_->isColumnHidden(column))
            width += view_->columnWidth(column);
    }
    // Equal header heights make the first rows of both views start at the same level.
    fixed_->horizontalHeader()->setFixedHeight(view_->horizontalHeader()->height());
    // Starts after the row captions and inside the frame, and is as high as header and viewport
    // together, which leaves the horizontal scroll bar below uncovered.
    fixed_->setGeometry(view_->verticalHeader()->width() + view_->frameWidth(), view_->frameWidth(),
                        width, view_->viewport()->height() + view_->horizontalHeader()->height());
    fixed_->raise();
}
