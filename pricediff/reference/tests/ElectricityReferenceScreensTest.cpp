/*
 * Drives the electricity price and tariff screens against a real database: rows are inserted by
 * SQL, a form is built over them, and its grid, its export and the tables are compared with what
 * is expected. The fixture empties the tables first, so each test owns all the rows it counts.
 * Rows have to be inserted before the form is built or a year is chosen, since that is when the
 * tests expect them to be read. Messages are gathered by ScriptedDialogs, which is set up before
 * an action that may show one.
 */
#include "AmountEdit.h"
#include "BandedGrid.h"
#include "Dialogs.h"
#include "GroupedDataSetModel.h"
#include "NumberCellDelegate.h"
#include "Permissions.h"
#include "ReferenceScreenTest.h"
#include "ScriptedDialogs.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmFFEsasElektrikEndeksler.h"
#include "TFrmFFEsasElektrikTavanFiyatlari.h"
#include "TfrmElektrikTarifeleri.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Test rows are dated relative to the clock, as a newly built screen is expected to show the
// current year without anything being chosen.
const int kThisYear = QDate::currentDate().year();

// Adds to the administrator's login of the base fixture the empty tables and the helpers that turn
// a grid into comparable text.
class ElectricityReferenceScreens : public ReferenceScreenTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the deletes below already need what DatabaseTest sets up.
        ReferenceScreenTest::SetUp();
        // Both the tables in use and the ORJ_ copy that a restore reads are emptied, as the tests
        // compare exact record counts and whole table contents.
        for (const char *table :
             {"ELEKTRIK_ENDEKS", "ELEKTRIK_TAVAN_FIYAT", "ELK_TARIFELERI", "ORJ_ELK_TARIFELERI"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // Where a value shows in the electricity grid's row: the column's title
    // under its two bands, "group band / time band / title".
    static QString PlaceOf(const ElectricityPriceScreen &form, int row, const QString &value)
    {
        // Searches for the text as the grid displays it, so 2.123456 is looked up as "2,123456".
        // The first visible match wins, hence a test value must occur once in its row.
        const QAbstractItemModel *model = form.GridFiyat->view()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (form.GridFiyat->isColumnHidden(column) ||
                model->index(row, column).data().toString() != value)
                continue;
            // The outer loop runs over the band rows, which puts the upper band before the lower
            // one whatever order bands() has. A column without a band in one of the rows just
            // gives a shorter place.
            QStringList place;
            for (int bandRow = 0; bandRow < 2; ++bandRow)
                for (const BandedHeader::Band &band : form.GridFiyat->header()->bands())
                    if (band.row == bandRow && band.sections.contains(column))
                        place << band.caption;
            place << model->headerData(column, Qt::Horizontal).toString();
            return place.join(QStringLiteral(" / "));
        }
        // A readable text instead of an empty one, so that a failed comparison tells that no
        // visible column held the value.
        return QStringLiteral("(not shown)");
    }
    static QString Column(const ElectricityPriceScreen &form, int row, const char *field)
    {
        // Dataset field numbers serve as model columns here; hidden columns can therefore be read
        // too.
        return form.GridFiyat->view()
            ->model()
            ->index(row, form.QFiyat->fieldIndex(QLatin1String(field)))
            .data()
            .toString();
    }

    static QStringList TariffLines(const TfrmElektrikTarifeleri &form)
    {
        // Makes one line per grid row: "# " and the group's caption, or subscriber group and
        // tariff kind. A caption's text is read from the ABONE_GRUP_ADI column, like that of a
        // plain row.
        QStringList lines;
        const int group = form.QTarife->fieldIndex(QStringLiteral("ABONE_GRUP_ADI"));
        const int kind = form.QTarife->fieldIndex(QStringLiteral("TARIFE"));
        for (int row = 0; row < form.GroupedTarife->rowCount(); ++row)
            lines << (form.GroupedTarife->isCaptionRow(row)
                          ? QString(QStringLiteral("# ") +
                                    form.GroupedTarife->index(row, group).data().toString())
                          : QString(form.GroupedTarife->index(row, group).data().toString() +
                                    QLatin1Char(' ') +
                                    form.GroupedTarife->index(row, kind).data().toString()));
        return lines;
    }
    static void AddTariffs(const char *table, int year, const QString &groups,
                           const char *distribution, const char *reactive)
    {
        // Inserts one row per group id, giving January and December the same pair of amounts. The
        // amounts and ids are put into the SQL as text, which lets a caller pass "NULL" or a list
        // such as "1, 2, 5"; just the year is bound.
        sql(QStringLiteral("INSERT INTO %1 (ELK_ABONE_GRUP_ID, YIL, MD1, MR1, MD12, MR12) "
                           "SELECT g, :y, %2, %3, %2, %3 FROM unnest(ARRAY[%4]) g")
                .arg(QLatin1String(table), QLatin1String(distribution), QLatin1String(reactive),
                     groups),
            {{QStringLiteral(":y"), year}});
    }
};

// Ties each price column's three-level heading to the arguments with which the database function
// reads that same column.
TEST_F(ElectricityReferenceScreens, APriceShowsUnderTheBandsTheLookUpReadsItFor)
{
    // Twelve months of this year in a shuffled order and one month of last year.
    sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY) SELECT :y, m FROM "
                       "unnest(ARRAY[7, 1, 12, 3, 2, 4, 5, 6, 8, 9, 10, 11]) m"),
        {{QStringLiteral(":y"), kThisYear}});
    // Last year gets May alone, so the change of year below must bring the count from 12 down to
    // 1.
    sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY, SNYOGCIFT_TEKZMN_FIYAT_VERGI_0) "
                       "VALUES (:y, 5, 9.5)"),
        {{QStringLiteral(":y"), kThisYear - 1}});
    sql(QStringLiteral("UPDATE ELEKTRIK_ENDEKS SET TCRAGTEK_COKZMN_GECE_FIYAT_VERGI_5 = 2.123456, "
                       "MSKOGTEK_COKZMN_PUANT_FIYAT_VERGI_0 = 3.5 WHERE YIL = :y AND AY = 3"),
        {{QStringLiteral(":y"), kThisYear}});
    // The function is asked before the grid: the first call must return the 2.123456 and the
    // second the 3.5 just stored. Without that the headings checked below would prove nothing
    // about the look-up.
    ASSERT_EQ(scalar(QStringLiteral("SELECT FN_ELEKTRIK_ENDEKS(:y, 3, 20, 2, 1)::text || '|' || "
                                    "FN_ELEKTRIK_ENDEKS(:y, 3, 25, 1, 1)::text"),
                     {{QStringLiteral(":y"), kThisYear}})
                  .toString(),
              QStringLiteral("2.123456|3.500000"));

    TFrmFFEsasElektrikEndeksler form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("F.F. Esas Elektrik Endeksler (A1-A2)"));
    EXPECT_EQ(form.CbYil->itemText(form.CbYil->count() - 1), QStringLiteral("2000"));
    // An assertion, because the loop below reads twelve rows by number.
    ASSERT_EQ(form.QFiyat->recordCount(), 12);
    QStringList months;
    // The months were inserted from July on, so calendar order here has to come from the screen's
    // own sorting.
    for (int row = 0; row < 12; ++row)
        months << Column(form, row, "AY_ISIM");
    EXPECT_EQ(
        months,
        (QStringList{QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"),
                     QStringLiteral("Nisan"), QStringLiteral("Mayıs"), QStringLiteral("Haziran"),
                     QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                     QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")}));
    EXPECT_EQ(form.GridFiyat->header()->bands().first().caption, QStringLiteral("Dönem"));
    EXPECT_TRUE(form.GridFiyat->isFixed(form.QFiyat->fieldIndex(QStringLiteral("AY_ISIM"))));
    // Row 2 is March, counted from zero, the month both prices were stored in.
    EXPECT_EQ(PlaceOf(form, 2, QStringLiteral("2,123456")),
              QStringLiteral("Ticarethane Abone Grubu - AG Tek Terim / Çok Zamanlı - Gece / "
                             "Elektrik ve Hava Gazı Tüketim Vergisi % 5"));
    EXPECT_EQ(PlaceOf(form, 2, QStringLiteral("3,500000")),
              QStringLiteral("Mesken Abone Grubu - OG Tek Terim / Çok Zamanlı - Puant / "
                             "Elektrik ve Hava Gazı Tüketim Vergisi % 0"));

    // Choosing a year is enough to reload; the entry is found by its data, not by its position.
    form.CbYil->setCurrentIndex(form.CbYil->findData(kThisYear - 1));
    ASSERT_EQ(form.QFiyat->recordCount(), 1);
    EXPECT_EQ(Column(form, 0, "AY_ISIM"), QStringLiteral("Mayıs"));
    EXPECT_EQ(PlaceOf(form, 0, QStringLiteral("9,500000")),
              QStringLiteral("Sanayi Abone Grubu - OG Çift Terim / Tek Zamanlı / "
                             "Elektrik ve Hava Gazı Tüketim Vergisi % 0"));

    // The export holds the shown year's month under the grid's titles.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elektrik.xlsx"));
    form.exportTo(path);
    SpreadsheetReader back(path);
    const SpreadsheetSheet &sheet = back.sheet(0);
    QStringList firstColumns;
    // Sheet rows and columns count from 1. Two band rows and the title row come first, May is row
    // 4, and the blank row 5 shows that no other month was written. The price is 9.5 here, not the
    // grid's "9,500000".
    for (int row = 1; row <= 5; ++row)
        firstColumns << QString(sheet.text(row, 1) + QLatin1Char('|') + sheet.text(row, 2));
    EXPECT_THAT(firstColumns,
                ElementsAre(QStringLiteral("Dönem|Sanayi Abone Grubu - OG Çift Terim"),
                            QStringLiteral("|Tek Zamanlı"),
                            QStringLiteral("Ay|Elektrik ve Hava Gazı Tüketim Vergisi % 0"),
                            QStringLiteral("Mayıs|9.5"), QStringLiteral("|")));
}

// TEKZMN_FIYAT_VERGI_1 carries no group prefix and must still land under low voltage industry,
// while the lighting column is told by its AYDAGTEK prefix. The two prices differ so that each can
// be found by its text.
TEST_F(ElectricityReferenceScreens, TheCeilingPricesNameTheLowVoltageIndustryColumnsWithoutPrefix)
{
    sql(QStringLiteral("INSERT INTO ELEKTRIK_TAVAN_FIYAT (YIL, AY, TEKZMN_FIYAT_VERGI_1, "
                       "AYDAGTEK_TEKZMN_FIYAT_VERGI_5) VALUES (:y, 1, 4.25, 5.75)"),
        {{QStringLiteral(":y"), kThisYear}});
    TFrmFFEsasElektrikTavanFiyatlari form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("F.F. Esas Elektrik Tavan Fiyatları"));
    ASSERT_EQ(form.QFiyat->recordCount(), 1);
    EXPECT_EQ(PlaceOf(form, 0, QStringLiteral("4,250000")),
              QStringLiteral("Sanayi Abone Grubu - AG Tek Terim / Tek Zamanlı / "
                             "Elektrik ve Hava Gazı Tüketim Vergisi % 1"));
    EXPECT_EQ(PlaceOf(form, 0, QStringLiteral("5,750000")),
              QStringLiteral("Aydınlatma Abone Grubu - AG Tek Terim / Tek Zamanlı / "
                             "Elektrik ve Hava Gazı Tüketim Vergisi % 5"));
}

// Follows one form through reading, a refused edit and a permitted edit. Last year's row must stay
// out of the grid and out of the change.
TEST_F(ElectricityReferenceScreens, TariffsAreGroupedByNetworkAndTypedOnlyWithPermission44)
{
    AddTariffs("ELK_TARIFELERI", kThisYear, QStringLiteral("1, 2, 5, 6, 11, 13"), "0.25", "0.05");
    AddTariffs("ELK_TARIFELERI", kThisYear - 1, QStringLiteral("1"), "0.2", "0.04");
    LogInWithout(44);
    auto form = std::make_unique<TfrmElektrikTarifeleri>();
    EXPECT_THAT(TariffLines(*form),
                ElementsAre(QStringLiteral("# Orta Gerilim(OG)"), QStringLiteral("Sanayi Çift"),
                            QStringLiteral("Sanayi Tek"), QStringLiteral("Mesken Çift"),
                            QStringLiteral("Mesken Tek"), QStringLiteral("# Alçak Gerilim(AG)"),
                            QStringLiteral("Sanayi Tek"), QStringLiteral("Mesken Tek")));
    QStringList passive;
    const int january = form->QTarife->fieldIndex(QStringLiteral("MR1"));
    // Grid rows 3, 4 and 7 are the three Mesken tariffs. Of the four fields tried MR1 alone is
    // passive there, and the captions in rows 0 and 5 add nothing to the list.
    for (int row = 0; row < form->GroupedTarife->rowCount(); ++row)
        for (const char *field : {"MD1", "MR1", "MR2", "MR12"})
            if (form->isPassiveCell(row, form->QTarife->fieldIndex(QLatin1String(field))))
                passive << QStringLiteral("%1:%2").arg(row).arg(QLatin1String(field));
    EXPECT_THAT(passive, ElementsAre(QStringLiteral("3:MR1"), QStringLiteral("4:MR1"),
                                     QStringLiteral("7:MR1")));
    // Row 1 is an industry tariff whose MR1 is not passive, so it is the closed edit mode that
    // keeps this cell from being edited.
    const QModelIndex cell = form->GroupedTarife->index(1, january);
    EXPECT_FALSE(form->GroupedTarife->flags(cell) & Qt::ItemIsEditable);

    ScriptedDialogs dialogs;
    form->acTarifeDuzenle->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(PermissionDeniedText()));
    EXPECT_FALSE(form->isEditable());
    EXPECT_FALSE(form->GroupedTarife->flags(cell) & Qt::ItemIsEditable);
    // The model itself has to refuse the value; the missing flag only keeps views from offering an
    // editor.
    EXPECT_FALSE(form->GroupedTarife->setData(cell, QVariant::fromValue(Decimal(1))));

    LogInAsAdministrator();
    // The same form now accepts the action, so the permission is checked at the click and not when
    // the form is built. The count of texts staying at 1 means no further message came.
    form->acTarifeDuzenle->trigger();
    EXPECT_EQ(dialogs.texts().size(), 1);
    ASSERT_TRUE(form->isEditable());
    const int md12 = form->QTarife->fieldIndex(QStringLiteral("MD12"));
    const QModelIndex december = form->GroupedTarife->index(2, md12);
    auto *delegate =
        qobject_cast<NumberCellDelegate *>(form->GridTarife->itemDelegateForColumn(md12));
    ASSERT_NE(delegate, nullptr);
    // The delegate is called directly, with no need to show the grid. The editor gets no parent,
    // so the unique_ptr owns it.
    std::unique_ptr<QWidget> widget(delegate->createEditor(nullptr, {}, december));
    auto *editor = qobject_cast<AmountEdit *>(widget.get());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("0,31234567"));
    delegate->setModelData(editor, form->GridTarife->model(), december);
    // Closing has to post the typed amount, as nothing else saves it before the table is read.
    form->close();
    // The filter drops this year's untouched rows at 0.25. What remains is last year's 0.2 and
    // group 2, typed with a decimal comma and stored with all eight decimals.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ELK_ABONE_GRUP_ID, MD12 FROM ELK_TARIFELERI "
                                    "WHERE MD12 <> 0.25 ORDER BY YIL")),
              (QStringList{QStringLiteral("1|0.2"), QStringLiteral("2|0.31234567")}));
}

// Group 3 has no published row this year, and last year has one but is not shown; neither may
// change. Groups 1 and 2 have a published NULL, which must replace the typed 0.09.
TEST_F(ElectricityReferenceScreens, RestoringAYearLeavesAGroupWithoutPublishedCopyUnchanged)
{
    AddTariffs("ELK_TARIFELERI", kThisYear, QStringLiteral("1, 2, 3"), "0.9", "0.09");
    AddTariffs("ELK_TARIFELERI", kThisYear - 1, QStringLiteral("1"), "0.8", "0.08");
    AddTariffs("ORJ_ELK_TARIFELERI", kThisYear, QStringLiteral("1, 2"), "0.25", "NULL");
    AddTariffs("ORJ_ELK_TARIFELERI", kThisYear - 1, QStringLiteral("1"), "0.1", "0.01");
    TfrmElektrikTarifeleri form;
    ScriptedDialogs dialogs;
    LogInWithout(44);
    form.acGeriYukle->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(PermissionDeniedText()));
    // The published MD1 is 0.25 and no typed row has it, so a count of 0 proves the refused
    // restore wrote nothing.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM ELK_TARIFELERI WHERE MD1 = 0.25")).toInt(), 0);

    LogInAsAdministrator();
    form.acGeriYukle->trigger();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Vergi, Fon ve Pay Hariç Elektrik Tarifeleri Güncellenmiştir."));
    // Years are compared as offsets from the current one, -1 and 0, to keep the expected text free
    // of the date. A "-" stands for NULL.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ELK_ABONE_GRUP_ID, YIL - :y, MD1, MR1, MD12, MR12 "
                                    "FROM ELK_TARIFELERI ORDER BY 2, 1"),
                     {{QStringLiteral(":y"), kThisYear}}),
              (QStringList{QStringLiteral("1|-1|0.8|0.08|0.8|0.08"),
                           QStringLiteral("1|0|0.25|-|0.25|-"), QStringLiteral("2|0|0.25|-|0.25|-"),
                           QStringLiteral("3|0|0.9|0.09|0.9|0.09")}));
    // The open dataset must show the restored amount as well, without the form being built again.
    ASSERT_TRUE(form.QTarife->locate(QStringLiteral("ELK_ABONE_GRUP_ID"), 2));
    EXPECT_EQ(form.QTarife->asString(QStringLiteral("MD1")), QStringLiteral("0.25"));
}

} // namespace
