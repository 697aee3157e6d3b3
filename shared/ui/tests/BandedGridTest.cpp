/*
 * Exercises BandedGrid and ImageComboDelegate on small in-memory models. The grid tests check that
 * the fixed and scrolling views share a model and a selection, that footers follow the data, that
 * cell styles overlay the model and that band rows add height. The delegate tests look up values
 * and descriptions in both directions and then check the text that reaches the style. Each test
 * builds its own model, so edits in one do not affect another.
 */
#include "BandedGrid.h"
#include "Decimal.h"
#include "ImageComboDelegate.h"
#include "ImageList.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two name columns and three day columns, amounts as the datasets give them.
std::unique_ptr<QStandardItemModel> sheetModel()
{
    // Column 2 holds Decimal amounts, the other numbers are plain integers, and two cells are
    // invalid variants, so summaries meet both number types and blanks.
    auto model = std::make_unique<QStandardItemModel>(3, 5);
    const QList<QList<QVariant>> rows = {
        {QStringLiteral("Ali"), 1, QVariant::fromValue(Decimal::parse(u"0.1").value()), 1, 0},
        {QStringLiteral("Ayşe"), 2, QVariant::fromValue(Decimal::parse(u"0.2").value()), 2, {}},
        {QStringLiteral("Veli"), {}, QVariant::fromValue(Decimal::parse(u"7.25").value()), 1, 1},
    };
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 5; ++column)
            model->setData(model->index(row, column), rows[row][column], Qt::EditRole);
    }
    return model;
}

} // namespace

TEST(BandedGrid, FixedBandSharesModelAndSelectionAndShowsOnlyItsColumns)
{
    // Declared before the grid so that it outlives it; the grid is given only a raw pointer.
    auto model = sheetModel();
    QAbstractItemModelTester tester(model.get());
    BandedGrid grid;
    grid.resize(600, 300);
    grid.setModel(model.get());
    grid.setFixedColumnCount(2);
    grid.setBands({{QStringLiteral("Personel"), {0, 1}}, {QStringLiteral("Günler"), {2, 3, 4}}});
    grid.show();

    EXPECT_EQ(grid.fixedView()->model(), grid.view()->model());
    EXPECT_EQ(grid.fixedView()->selectionModel(), grid.selectionModel());
    EXPECT_FALSE(grid.fixedView()->isColumnHidden(1));
    EXPECT_TRUE(grid.fixedView()->isColumnHidden(2));
    EXPECT_FALSE(grid.view()->isColumnHidden(2));
    const auto *fixedHeader = static_cast<BandedHeader *>(grid.fixedView()->horizontalHeader());
    // Günler covers columns 2 to 4, none of them among the two fixed ones, so the fixed header
    // keeps only Personel.
    ASSERT_EQ(fixedHeader->bands().size(), 1);
    EXPECT_EQ(fixedHeader->bands().first().caption, QStringLiteral("Personel"));

    // Row 2 is selected before row 0, yet selectedRows() is expected in ascending order. The
    // selection is made through the grid and must also show in the fixed view.
    grid.selectionModel()->select(grid.view()->model()->index(2, 3), QItemSelectionModel::Select);
    grid.selectionModel()->select(grid.view()->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 2}));
    EXPECT_TRUE(grid.fixedView()->selectionModel()->isSelected(grid.view()->model()->index(0, 0)));

    // The fixed band is the first columns on screen, however they were moved.
    grid.view()->horizontalHeader()->moveSection(3, 0);
    // The order on screen is now 3, 0, 1, 2, 4. The first two places hold columns 3 and 0, so
    // column 1 leaves the fixed band although its logical index is below 2.
    EXPECT_TRUE(grid.isFixed(3));
    EXPECT_FALSE(grid.fixedView()->isColumnHidden(3));
    EXPECT_EQ(grid.fixedView()->horizontalHeader()->visualIndex(3), 0);
    EXPECT_TRUE(grid.fixedView()->isColumnHidden(1));
    // Takes the section at visual place 0 back to place 3, which restores the order 0 to 4 for the
    // checks below.
    grid.view()->horizontalHeader()->moveSection(0, 3);

    // A hidden fixed column leaves both views; unfixing hides the overlay.
    grid.setColumnHidden(1, true);
    EXPECT_TRUE(grid.fixedView()->isColumnHidden(1));
    grid.setFixedColumnCount(0);
    EXPECT_FALSE(grid.fixedView()->isVisible());
}

TEST(BandedGrid, FooterSumsExactlyAndCountsFilledCells)
{
    auto model = sheetModel();
    BandedGrid grid;
    grid.setModel(model.get());
    grid.setSummary(2, BandedGrid::Summary::Sum);
    grid.setSummary(1, BandedGrid::Summary::Count);
    grid.setSummary(4, BandedGrid::Summary::Sum);
    // 0.1 + 0.2 + 7.25 is exactly 7.55; adding in binary floating point could leave a rounding
    // tail.
    EXPECT_EQ(grid.footerText(2), QStringLiteral("7.55"));
    // Column 1 holds 1, 2 and a blank, so two cells count. In column 4 the blank adds nothing to 0
    // and 1, and column 0 has no summary and so no text.
    EXPECT_EQ(grid.footerText(1), QStringLiteral("2"));
    EXPECT_EQ(grid.footerText(4), QStringLiteral("1"));
    EXPECT_EQ(grid.footerText(0), QString());

    // Changes the model behind the grid's back: 1.05 + 0.2 + 7.25 = 8.50, which the footer must
    // show without the trailing zero.
    model->setData(model->index(0, 2), QVariant::fromValue(Decimal::parse(u"1.05").value()));
    EXPECT_EQ(grid.footerText(2), QStringLiteral("8.5"));
}

TEST(BandedGrid, CellStyleAnswersByRoleAndLeavesOtherRolesToTheModel)
{
    auto model = sheetModel();
    BandedGrid grid;
    grid.setModel(model.get());
    grid.setCellStyle([](const QModelIndex &source, int role) -> QVariant {
        // Row 1 holds a 2 in columns 1 and 3; the column test keeps column 1 out. Row 0 has a 1 in
        // column 3 and stays uncoloured.
        if (role == Qt::BackgroundRole && source.column() >= 2 && source.data().toInt() == 2)
            return QColor(Qt::red);
        // An invalid variant leaves the answer to the model, which is why the name in row 1 still
        // reads through.
        return {};
    });
    const QAbstractItemModel *shown = grid.view()->model();
    EXPECT_EQ(shown->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(shown->index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(shown->index(1, 0).data().toString(), QStringLiteral("Ayşe"));
}

TEST(ImageComboDelegate, MapsValuesAndDescriptionsBothWays)
{
    ImageList images;
    images.add(QIcon());
    ImageComboDelegate delegate(
        {{0, 0, QString()}, {1, 1, QStringLiteral("*")}, {2, 2, QStringLiteral("T")}});
    delegate.setImages(&images);
    // Blanks around a typed description are ignored in the lookup.
    EXPECT_EQ(delegate.valueOf(QStringLiteral(" * ")).toInt(), 1);
    EXPECT_EQ(delegate.valueOf(QStringLiteral("T")).toInt(), 2);
    EXPECT_EQ(delegate.valueOf(QString()).toInt(), 0);
    // An unknown description must give an invalid variant and not 0, since 0 is a value in this
    // list.
    EXPECT_FALSE(delegate.valueOf(QStringLiteral("X")).isValid());
    ASSERT_NE(delegate.itemOf(2), nullptr);
    // The text "2" finds the item with the integer 2, so the stored type need not match. A null
    // variant finds nothing, although converting it to a number would give 0.
    EXPECT_EQ(delegate.itemOf(QStringLiteral("2"))->description, QStringLiteral("T"));
    EXPECT_EQ(delegate.itemOf(QVariant()), nullptr);
}

// A cell without pictures (an export, a print) reads as its description,
// never as the value behind it.
TEST(ImageComboDelegate, CellWithoutPicturesShowsItsDescription)
{
    // Records the text of each item the style is asked to draw, which is the option as the
    // delegate has filled it.
    class DrawnTexts : public QProxyStyle
    {
    public:
        // Mutable because drawControl is const and still has to append.
        mutable QStringList texts;
        void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const override
        {
            if (element == CE_ItemViewItem)
                texts.append(static_cast<const QStyleOptionViewItem *>(option)->text);
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    };
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), 1);
    model.setData(model.index(1, 0), 0);
    ImageComboDelegate delegate({{0, -1, QString()}, {1, 0, QStringLiteral("*")}});
    QTableView view;
    auto *style = new DrawnTexts;
    view.setStyle(style);
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &delegate);
    view.resize(200, 100);
    // Renders the view into a pixmap, so the cells are painted without the window being shown.
    view.grab();
    EXPECT_EQ(style->texts, (QStringList{QStringLiteral("*"), QString()}));
}

// What a styled view draws in a cell: without pictures the description,
// with them only the picture; never the stored value.
TEST(ImageComboDelegate, CellShowsItsDescriptionOrPictureNeverTheValue)
{
    // The using declarations inherit the constructors and make initStyleOption callable from the
    // test.
    struct Probe : ImageComboDelegate
    {
        using ImageComboDelegate::ImageComboDelegate;
        using ImageComboDelegate::initStyleOption;
    };
    auto model = sheetModel();
    Probe delegate({{0, 0, QString()}, {1, 1, QStringLiteral("*")}, {2, 2, QStringLiteral("T")}});
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, model->index(1, 3));
    EXPECT_EQ(option.text, QStringLiteral("T"));
    ImageList images;
    images.add(QIcon());
    delegate.setImages(&images);
    // The same option is used again and still carries "T", so the empty text expected here shows
    // that the delegate clears it once pictures are set.
    delegate.initStyleOption(&option, model->index(0, 3));
    EXPECT_EQ(option.text, QString());
}

TEST(BandedGrid, BandsStandInRowsAndTheFixedBandKeepsItsSpan)
{
    auto model = sheetModel();
    BandedGrid grid;
    grid.setModel(model.get());
    grid.setFixedColumnCount(1);
    grid.setBands({{QStringLiteral("Personel"), {0, 1}}});
    const int oneRow = grid.header()->sizeHint().height();
    // Ad stands beside both rows with a span of 2, while Günler lies in the first row above Hafta
    // içi and Hafta sonu in the second.
    grid.setBands({{QStringLiteral("Ad"), {0}, 0, 2},
                   {QStringLiteral("Günler"), {1, 2, 3, 4}},
                   {QStringLiteral("Hafta içi"), {1, 2}, 1},
                   {QStringLiteral("Hafta sonu"), {3, 4}, 1}});
    // The qualified call bypasses the header's own sizeHint and gives the height without bands, so
    // the difference is the height of one band row.
    const int bandRow = oneRow - grid.header()->QHeaderView::sizeHint().height();
    EXPECT_GT(bandRow, 0);
    EXPECT_EQ(grid.header()->sizeHint().height(), oneRow + bandRow);
    const auto *fixedHeader = static_cast<BandedHeader *>(grid.fixedView()->horizontalHeader());
    // Column 0 is the only fixed one, so Ad alone reaches the fixed header.
    ASSERT_EQ(fixedHeader->bands().size(), 1);
    EXPECT_EQ(fixedHeader->bands().first().rowSpan, 2) << "as tall as the scrolling bands";
    // Both headers must be equally tall, or the rows of the two views would not line up.
    EXPECT_EQ(fixedHeader->sizeHint().height(), grid.header()->sizeHint().height());
}
