/*
 * Sizes a grid's columns to their content and reports texts that do not fit their place.
 * FitGridColumns hangs one ColumnFitter on a grid, which refits after model changes and when the
 * viewport's width changes. The setters store a wish as a property on the grid and then fit
 * through the same path. Cells are measured in bold because the delegate installed alongside draws
 * the current row bold. The Clipped functions change nothing: they compare text widths with the
 * room given and return what is cut off.
 */
#include "GridColumns.h"

#include "EditorDelegates.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Wider than this a text column is long: it shows this much and takes what
// the grid has to spare.
constexpr int LongColumn = 280;
// Rows measured for the widths: enough for what a screen shows at once.
constexpr int MeasuredRows = 300;
constexpr int CellPadding = 16;
constexpr int CheckBoxWidth = 24;
constexpr const char *SpareColumnProperty = "veldanSpareColumn";
constexpr const char *WholeColumnsProperty = "veldanWholeColumns";

// Inherits the editors of TypedCellDelegate, so a grid that had the plain delegate also gains
// typed editing when it is fitted.
class BoldCurrentRowDelegate : public TypedCellDelegate
{
public:
    explicit BoldCurrentRowDelegate(QTableView *grid) : TypedCellDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it may replace the option's font with the model's
        // FontRole; bold set earlier would be lost.
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_ && index.row() == grid_->currentIndex().row())
            option->font.setBold(true);
    }

private:
    QPointer<QTableView> grid_;
};

class ColumnFitter : public QObject
{
public:
    // The class has no Q_OBJECT, so FitGridColumns finds the fitter by this name and casts it. No
    // other direct child of the grid may carry the name.
    static inline const QString Name = QStringLiteral("GridColumnFitter");

    explicit ColumnFitter(QTableView *grid) : QObject(grid), grid_(grid)
    {
        setObjectName(Name);
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->setStretchLastSection(false);
        // Interactive sections keep the widths fit() sets and can still be dragged by the user;
        // the next fit replaces dragged widths.
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        watch(grid->model());
    }

    void watch(QAbstractItemModel *model)
    {
        // Returning for the same model keeps the signals from being connected twice, since each
        // fit() calls this.
        if (model == model_)
            return;
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::fitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::fitLater);
        if (grid_->selectionModel())
            connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this] { grid_->viewport()->update(); });
    }

    // Model changes come in bursts, and while a grid is torn down: fitted
    // once the burst is over, never after the fitter is gone.
    void fitLater()
    {
        // Inserting 500 rows one by one within one event queues a single fit.
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before fitting, so a change signalled during the fit can queue another
                // one.
                pending_ = false;
                fit();
            },
            Qt::QueuedConnection);
    }

    // Gives each visible column the larger of its title and its content, then hands out the
    // viewport's spare width. fitting_ stops re-entry: setting the minimum width can resize the
    // viewport, and eventFilter would then call fit() again.
    void fit()
    {
        if (!grid_ || !grid_->model() || fitting_)
            return;
        // Picks up a model that was put on the grid after the last fit.
        watch(grid_->model());
        fitting_ = true;
        QHeaderView *header = grid_->horizontalHeader();
        const int columns = grid_->model()->columnCount();
        const int rows = qMin(grid_->model()->rowCount(), MeasuredRows);
        QFont bold = grid_->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QList<int> widths(columns, 0);
        QList<int> longColumns;
        int total = 0;
        int widest = -1;
        int widestContent = 0;
        for (int column = 0; column < columns; ++column) {
            if (header->isSectionHidden(column))
                continue;
            int content = 0;
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = grid_->model()->index(row, column);
                const int check = index.data(Qt::CheckStateRole).isValid() ? CheckBoxWidth : 0;
                content = qMax(content, metrics.horizontalAdvance(index.data().toString()) + check);
            }
            content += CellPadding;
            const int title = header->sectionSizeHint(column);
            // Content of 500 counts as 280 and marks the column long; content of 90 plus padding
            // gives 106. The cap does not apply to titles: one wider than 280 still gets its full
            // width below.
            if (content > LongColumn) {
                longColumns << column;
                content = LongColumn;
            }
            widths[column] = qMax(title, content);
            total += widths[column];
            // Compares content, not titles, so a narrow column under a long heading is not taken
            // for the widest; on a tie the first one stays.
            if (widest < 0 || content > widestContent) {
                widest = column;
                widestContent = content;
            }
        }
        if (grid_->property(WholeColumnsProperty).toBool())
            grid_->setMinimumWidth(
                total + 2 * grid_->frameWidth() +
                (grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0) +
                (grid_->verticalScrollBar()->isVisible() ? grid_->verticalScrollBar()->width()
                                                         : 0));
        // Read after the minimum width is set, since that may already have changed the viewport.
        // eventFilter compares against this value.
        fittedWidth_ = grid_->viewport()->width();
        int spare = fittedWidth_ - total;
        if (longColumns.isEmpty() && rows == 0) {
            // Nothing to read yet: every column grows by its share.
            for (int column = 0; spare > 0 && column < columns && total > 0; ++column)
                widths[column] += spare * widths[column] / total;
            spare = 0;
        }
        const QVariant spareColumn = grid_->property(SpareColumnProperty);
        // The column chosen through SetGridSpareColumn counts only when no column is long, and
        // only while it is visible; failing that, the one with the widest content takes the spare
        // width.
        if (longColumns.isEmpty() && spareColumn.isValid() &&
            !header->isSectionHidden(spareColumn.toInt()) && spareColumn.toInt() < columns)
            longColumns << spareColumn.toInt();
        if (longColumns.isEmpty() && widest >= 0)
            longColumns << widest;
        for (int i = 0; spare > 0 && i < longColumns.size(); ++i) {
            // Dividing by the columns still waiting gives out the remainder as well: 100 over
            // three columns becomes 33, 33 and 34.
            const int share = spare / int(longColumns.size() - i);
            widths[longColumns[i]] += share;
            spare -= share;
        }
        // With a negative spare the widths stay as measured, and the grid scrolls sideways instead
        // of squeezing its columns.
        for (int column = 0; column < columns; ++column)
            if (!header->isSectionHidden(column))
                header->resizeSection(column, widths[column]);
        fitting_ = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A scroll bar coming or going changes only the height: no refit.
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
            grid_->viewport()->width() != fittedWidth_)
            fit();
        // The filter just listens; the viewport still gets the event.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QTableView> grid_;
    QPointer<QAbstractItemModel> model_;
    bool fitting_ = false;
    bool pending_ = false;
    int fittedWidth_ = -1;
};

} // namespace

// Can be called repeatedly: the first call sets up the fitter and delegate, later ones refit.
void FitGridColumns(QTableView *grid)
{
    if (!grid)
        return;
    auto *fitter = static_cast<ColumnFitter *>(
        grid->findChild<QObject *>(ColumnFitter::Name, Qt::FindDirectChildrenOnly));
    if (!fitter) {
        fitter = new ColumnFitter(grid);
        // typeid compares the exact class, so a delegate derived from these, such as
        // DateItemDelegate, is left in place and its current row is not drawn bold.
        if (typeid(*grid->itemDelegate()) == typeid(QStyledItemDelegate) ||
            typeid(*grid->itemDelegate()) == typeid(TypedCellDelegate))
            grid->setItemDelegate(new BoldCurrentRowDelegate(grid));
    }
    fitter->fit();
}

void SetGridSpareColumn(QTableView *grid, int column)
{
    // Stored before the fit, which reads it. The grid must not be null here, although
    // FitGridColumns accepts null.
    grid->setProperty(SpareColumnProperty, column);
    FitGridColumns(grid);
}

void SetGridColumnsWhole(QTableView *grid)
{
    grid->setProperty(WholeColumnsProperty, true);
    FitGridColumns(grid);
}

QStringList ClippedGridTitles(const QTableView *grid)
{
    QStringList clipped;
    const QHeaderView *header = grid->horizontalHeader();
    if (!grid->model())
        return clipped;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (header->sectionSize(column) < header->sectionSizeHint(column))
            clipped << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return clipped;
}

// Checks number-like texts in the first 300 rows, such as "1.234,50 TL" or "-5%"; a date like
// "31.12.2026" matches too, while "5 kg" does not.
QStringList ClippedGridCells(const QTableView *grid)
{
    QStringList clipped;
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return clipped;
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*( ?(TL|%))?$"));
    const QHeaderView *header = grid->horizontalHeader();
    const bool boldCurrentRow = dynamic_cast<const BoldCurrentRowDelegate *>(grid->itemDelegate());
    // The style's text margin on either side of the cell.
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int rows = qMin(model->rowCount(), MeasuredRows);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString().trimmed();
            if (grid->isRowHidden(row) || !number.match(text).hasMatch())
                continue;
            QFont font = index.data(Qt::FontRole).isValid()
                             ? index.data(Qt::FontRole).value<QFont>()
                             : grid->font();
            // Repeats what BoldCurrentRowDelegate does when drawing, so the text is measured as
            // wide as it appears.
            if (boldCurrentRow && row == grid->currentIndex().row())
                font.setBold(true);
            if (QFontMetrics(font).horizontalAdvance(text) + margins > header->sectionSize(column))
                clipped << QStringLiteral("%1 \"%2\"")
                               .arg(model->headerData(column, Qt::Horizontal).toString(), text);
        }
    }
    return clipped;
}

QStringList ClippedTexts(const QWidget *form)
{
    QStringList clipped;
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        // Wrapped labels can continue on the next line, and for marked-up text the metrics would
        // count the tags as letters.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText || label->text().contains(u'<'))
            continue;
        int widest = 0;
        // Lines are measured one by one, because the label has to hold the longest line and not
        // their sum.
        for (const QString &line : label->text().split(u'\n'))
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line.trimmed()));
        if (widest > label->contentsRect().width())
            clipped << QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text());
    }
    for (const QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || edit->text().isEmpty() || edit->hasFocus())
            continue;
        // The frame and the text margins of the style, and a trailing icon.
        const int room = edit->width() - 8 - (edit->actions().isEmpty() ? 0 : edit->height());
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > room)
            clipped << QStringLiteral("%1 \"%2\"").arg(edit->objectName(), edit->text());
    }
    return clipped;
}
