#include "GridColumns.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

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
    EXPECT_GE(header->length(), grid.viewport()->width() - 1);

    // Too narrow for its columns: titles stay whole and the grid scrolls.
    grid.resize(200, 300);
    EXPECT_THAT(ClippedGridTitles(&grid), testing::IsEmpty());
    EXPECT_GT(header->length(), grid.viewport()->width());

    // A title cut by hand is reported by its text.
    header->resizeSection(2, 10);
    EXPECT_THAT(ClippedGridTitles(&grid), testing::ElementsAre(QStringLiteral("İhale Karar Tarihi")));
}

} // namespace

#include "AmountEdit.h"
#include "DateEdit.h"
#include "EditorDelegates.h"

namespace {

TEST(EditorDelegatesTest, CellsAreEditedWithTheSharedEditorsAndKeepTheirKind)
{
    QStandardItemModel model(1, 3);
    model.setData(model.index(0, 0), QStringLiteral("15.01.2025"));
    model.setData(model.index(0, 1), QDate(2024, 2, 29));
    model.setData(model.index(0, 2), QStringLiteral("1234,5678"));
    QWidget parent;
    DateItemDelegate dates;
    AmountItemDelegate amounts(2);
    for (int column : {0, 1}) {
        std::unique_ptr<QWidget> editor(dates.createEditor(&parent, {}, model.index(0, column)));
        auto *date = qobject_cast<DateEdit *>(editor.get());
        ASSERT_NE(date, nullptr);
        dates.setEditorData(date, model.index(0, column));
        EXPECT_EQ(date->date(), column == 0 ? QDate(2025, 1, 15) : QDate(2024, 2, 29));
        date->setDate(QDate(2025, 3, 31));
        dates.setModelData(date, &model, model.index(0, column));
    }
    EXPECT_EQ(model.index(0, 0).data(), QVariant(QStringLiteral("31.03.2025")));
    EXPECT_EQ(model.index(0, 1).data(), QVariant(QDate(2025, 3, 31)));

    std::unique_ptr<QWidget> editor(amounts.createEditor(&parent, {}, model.index(0, 2)));
    auto *amount = qobject_cast<AmountEdit *>(editor.get());
    ASSERT_NE(amount, nullptr);
    amounts.setEditorData(amount, model.index(0, 2));
    EXPECT_EQ(amount->value(), Decimal::parse(u"1234.5678"));
    amounts.setModelData(amount, &model, model.index(0, 2));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1234,5678"));
}

} // namespace
