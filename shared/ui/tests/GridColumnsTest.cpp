/*
 * Checks how grid columns share the width and whether texts cut off on screen are found.
 * FitGridColumns() and SetGridColumnsWhole() set up a grid, and the ClippedGridTitles(),
 * ClippedGridCells() and ClippedTexts() functions then list what does not fit, so an empty list
 * means a readable window. The tests also squeeze columns and widgets on purpose, to prove that
 * the lists are not empty merely because nothing is looked at. The last test runs the shared date
 * and amount editors as cell editors through their delegates.
 */
#include "GridColumns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace {

// One row whose middle column holds by far the longest text, so it is clear which column should
// take the spare width. The model belongs to the parent passed in.
QStandardItemModel *firmRows(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Yüklenici Unvanı"),
                                      QStringLiteral("İhale Karar Tarihi")});
    model->appendRow({new QStandardItem(QStringLiteral("F1")),
                      new QStandardItem(QStringLiteral("Anadolu Temizlik Gıda İnşaat Sanayi ve "
                                                       "Ticaret Limited Şirketi Ankara Şubesi")),
                      new QStandardItem(QStringLiteral("15.01.2025"))});
    return model;
}

TEST(GridColumnsTest, TitlesFitAndTheLongTextColumnTakesTheSpareWidth)
{
    QTableView grid;
    grid.setModel(firmRows(&grid));
    grid.resize(900, 300);
    grid.show();
    FitGridColumns(&grid);
    QHeaderView *header = grid.horizontalHeader();
    EXPECT_THAT(ClippedGridTitles(&grid), testing::IsEmpty());
    EXPECT_GT(header->sectionSize(1), header->sectionSize(0) + header->sectionSize(2));
    // One pixel of slack is allowed between the columns and the visible width.
    EXPECT_GE(header->length(), grid.viewport()->width() - 1);

    // Too narrow for its columns: titles stay whole and the grid scrolls.
    grid.resize(200, 300);
    // FitGridColumns() is not called again after the resize, so the fit has to hold as the grid
    // changes size.
    EXPECT_THAT(ClippedGridTitles(&grid), testing::IsEmpty());
    EXPECT_GT(header->length(), grid.viewport()->width());

    // A title cut by hand is reported by its text.
    header->resizeSection(2, 10);
    EXPECT_THAT(ClippedGridTitles(&grid), testing::ElementsAre(QStringLiteral("İhale Karar Tarihi")));
}

QStandardItemModel *resultRows(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Sonuç"), QStringLiteral("Tutar")});
    for (const char *caption :
         {"A - Fiyat Farkı", "D - Dönemsel Yemek ve Yol Farkı", "Toplam Fiyat Farkı"})
        model->appendRow({new QStandardItem(QString::fromUtf8(caption)),
                          new QStandardItem(QStringLiteral("1.234.567,89 TL"))});
    return model;
}

TEST(GridColumnsTest, AmountsCutByTheirColumnAreNamedDescriptionsAreNot)
{
    QTableView grid;
    grid.setModel(resultRows(&grid));
    grid.resize(600, 200);
    grid.show();
    FitGridColumns(&grid);
    EXPECT_THAT(ClippedGridCells(&grid), testing::IsEmpty());

    grid.horizontalHeader()->resizeSection(0, 20);
    grid.horizontalHeader()->resizeSection(1, 40);
    // The first column is squeezed to 20 pixels and yet none of its descriptions is listed. An
    // amount is named by its column title followed by the cell text in quotes.
    EXPECT_THAT(ClippedGridCells(&grid),
                testing::Each(QStringLiteral("Tutar \"1.234.567,89 TL\"")));
    // Each() also accepts an empty list, so the count is needed to prove that all three rows were
    // reported.
    EXPECT_EQ(ClippedGridCells(&grid).size(), 3);
}

TEST(GridColumnsTest, AResultGridSqueezedBesideOthersKeepsItsColumnsWhole)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *lines = new QTableView(&window);
    lines->setModel(firmRows(lines));
    auto *results = new QTableView(&window);
    results->setModel(resultRows(results));
    // Called before the layout exists, so the grid has to keep its width through every later
    // resize.
    SetGridColumnsWhole(results);
    layout->addWidget(lines, 2);
    layout->addWidget(results, 1);
    window.resize(1200, 300);
    window.show();
    // By the 2 to 1 stretch alone the results would get about 100 of these 300 pixels, down from
    // about 400, too little for both columns.
    window.resize(300, 300);
    // Lets pending layout work finish before the widths are read.
    QApplication::processEvents();
    // The visible part must hold all columns, so the grid may not fall back on scrolling sideways.
    EXPECT_GE(results->viewport()->width(), results->horizontalHeader()->length());
    EXPECT_THAT(ClippedGridCells(results), testing::IsEmpty());
    EXPECT_THAT(ClippedGridTitles(results), testing::IsEmpty());
}

} // namespace

TEST(GridColumnsTest, LabelsAndEditsTooNarrowForTheirTextAreNamed)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *total = new QLabel(QStringLiteral("1.234.567,89 TL"), &window);
    total->setObjectName(QStringLiteral("LblToplam"));
    total->setFixedWidth(30);
    auto *caption = new QLabel(QStringLiteral("Toplam"), &window);
    caption->setObjectName(QStringLiteral("LblBaslik"));
    auto *wrapped = new QLabel(QStringLiteral("Uzun bir açıklama satırı"), &window);
    // A wrapping label continues on the next line, so it must not be listed although it is as
    // narrow as the total.
    wrapped->setWordWrap(true);
    wrapped->setFixedWidth(30);
    auto *amount = new QLineEdit(QStringLiteral("12.345.678,00 TL"), &window);
    amount->setObjectName(QStringLiteral("EdTutar"));
    amount->setFixedWidth(40);
    // The casts give the braced list one common type, without which the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(total), static_cast<QWidget *>(caption),
                       static_cast<QWidget *>(wrapped), static_cast<QWidget *>(amount)})
        layout->addWidget(w);
    window.resize(400, 200);
    window.show();
    // Widgets are named by object name and text. The caption has its natural width and stays out
    // of the list.
    EXPECT_THAT(ClippedTexts(&window),
                testing::UnorderedElementsAre(QStringLiteral("LblToplam \"1.234.567,89 TL\""),
                                              QStringLiteral("EdTutar \"12.345.678,00 TL\"")));
    total->setFixedWidth(300);
    amount->setFixedWidth(300);
    // The same two widgets vanish from the list once they are wide enough, so it is the width that
    // decides and not the kind of widget.
    EXPECT_TRUE(ClippedTexts(&window).isEmpty());
}

#include "AmountEdit.h"
#include "DateEdit.h"
#include "EditorDelegates.h"

namespace {

TEST(EditorDelegatesTest, CellsAreEditedWithTheSharedEditorsAndKeepTheirKind)
{
    QStandardItemModel model(1, 3);
    // The first column holds its date as text and the second as a real QDate; each must get back
    // the kind it had.
    model.setData(model.index(0, 0), QStringLiteral("15.01.2025"));
    model.setData(model.index(0, 1), QDate(2024, 2, 29));
    model.setData(model.index(0, 2), QStringLiteral("1234,5678"));
    QWidget parent;
    DateItemDelegate dates;
    AmountItemDelegate amounts(2);
    for (int column : {0, 1}) {
        // The editor has a Qt parent as well as this owner. It is destroyed first, at the end of
        // each round, and takes itself off the parent, so it is not deleted twice.
        std::unique_ptr<QWidget> editor(dates.createEditor(&parent, {}, model.index(0, column)));
        auto *date = qobject_cast<DateEdit *>(editor.get());
        ASSERT_NE(date, nullptr);
        dates.setEditorData(date, model.index(0, column));
        EXPECT_EQ(date->date(), column == 0 ? QDate(2025, 1, 15) : QDate(2024, 2, 29));
        date->setDate(QDate(2025, 3, 31));
        dates.setModelData(date, &model, model.index(0, column));
    }
    // Written back as dotted text, where the second column still holds a QDate.
    EXPECT_EQ(model.index(0, 0).data(), QVariant(QStringLiteral("31.03.2025")));
    EXPECT_EQ(model.index(0, 1).data(), QVariant(QDate(2025, 3, 31)));

    std::unique_ptr<QWidget> editor(amounts.createEditor(&parent, {}, model.index(0, 2)));
    auto *amount = qobject_cast<AmountEdit *>(editor.get());
    ASSERT_NE(amount, nullptr);
    amounts.setEditorData(amount, model.index(0, 2));
    EXPECT_EQ(amount->value(), Decimal::parse(u"1234.5678"));
    // Nothing was typed in between, so opening and closing the cell must not change it: all four
    // decimals survive the two passed to the delegate, and the text returns with its comma and
    // without grouping or suffix.
    amounts.setModelData(amount, &model, model.index(0, 2));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1234,5678"));
}

} // namespace
