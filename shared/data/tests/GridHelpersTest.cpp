/*
 * Checks the helpers that choose a grid's columns and that cover an empty grid with a text. Both
 * work on a QTableView joined to a SqlDataSet by SqlDataSetModel::attach, so the tests change the
 * dataset and then look at the header or the label. The label must follow the dataset as it opens,
 * appends and cancels, without being told again.
 */
#include "DataFixtures.h"
#include "EmptyGridText.h"
#include "GridFields.h"
#include "SqlDataSetModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

namespace {

// The titles of the columns the user sees, left to right.
QStringList VisibleTitles(const QTableView &grid)
{
    QStringList titles;
    const QHeaderView *header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Reordering moves only the visual position. Hidden state and titles are asked by logical
        // column, so each position is translated first.
        const int column = header->logicalIndex(visual);
        if (!grid.isColumnHidden(column))
            titles << grid.model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

} // namespace

class GridHelpersTest : public ItemTablesTest
{
};

TEST_F(GridHelpersTest, ShowsOnlyTheListedFieldsWithTheirTitles)
{
    SqlDataSet items(QStringLiteral("SELECT * FROM T_KALEM ORDER BY KALEM_ID"));
    QTableView grid;
    auto *model = SqlDataSetModel::attach(&grid, &items);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    items.open();
    // Created after open(), so it counts only the changes ShowOnlyFields makes, one for each
    // listed field.
    QSignalSpy retitled(model, &QAbstractItemModel::headerDataChanged);

    // Queries give names in any case; the query's order stands by default.
    const QList<GridField> fields = {{QStringLiteral("miktar"), QStringLiteral("Miktar")},
                                     {QStringLiteral("KODU"), QStringLiteral("Kalem Kodu")}};
    // Lower-case miktar finds its column. KODU comes before MIKTAR in the query, so its title is
    // first although it is listed second.
    ShowOnlyFields(&grid, fields);
    EXPECT_EQ(VisibleTitles(grid),
              QStringList({QStringLiteral("Kalem Kodu"), QStringLiteral("Miktar")}));
    EXPECT_EQ(retitled.count(), 2) << "titles given after opening reach the header";

    ShowOnlyFields(&grid, fields, FieldOrder::AsListed);
    EXPECT_EQ(VisibleTitles(grid),
              QStringList({QStringLiteral("Miktar"), QStringLiteral("Kalem Kodu")}));
    EXPECT_TRUE(ListsField(fields, QStringLiteral("MIKTAR")));
    EXPECT_FALSE(ListsField(fields, QStringLiteral("FIYAT")));
}

TEST_F(GridHelpersTest, EmptyTextShowsWhileTheGridHasNoRows)
{
    SqlDataSet items(QStringLiteral("SELECT KALEM_ID, DOSYA_ID, KODU FROM T_KALEM "
                                    "WHERE DOSYA_ID = :PrmDosyaID ORDER BY KALEM_ID"));
    items.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    // File 3 has no items, so the grid starts empty once opened.
    items.setParam(QStringLiteral(":PrmDosyaID"), 3);
    QTableView grid;
    SqlDataSetModel::attach(&grid, &items);
    QLabel *empty = ShowEmptyGridText(&grid, &items, QStringLiteral("LblBos"));

    EXPECT_EQ(empty->text(), QStringLiteral("< Tabloda Gösterilecek Kayıt Yok >"));
    EXPECT_EQ(empty->objectName(), QStringLiteral("LblBos"));
    EXPECT_EQ(empty->parentWidget(), grid.viewport());
    items.open();
    EXPECT_FALSE(empty->isHidden()) << "a file with no items";

    // The appended row counts before it is posted, so the label must not cover it.
    items.append();
    EXPECT_TRUE(empty->isHidden()) << "a row being typed in";
    items.cancel();
    EXPECT_FALSE(empty->isHidden()) << "the typed row given up";

    items.close();
    items.setParam(QStringLiteral(":PrmDosyaID"), 1);
    items.open();
    EXPECT_TRUE(empty->isHidden()) << "reopened on a file with items";
}
