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
