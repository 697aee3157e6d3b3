#include "SqlDataSet.h"
#include "DataFixtures.h"
#include "ScriptedDialogs.h"
#include "SilentAbort.h"
#include "SqlDataSetModel.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

QString kalemSql()
{
    return QStringLiteral("SELECT * FROM T_KALEM WHERE DOSYA_ID = :PrmDosyaID ORDER BY KALEM_ID");
}

// The items of file 1, editable, named as a screen names its query.
struct Items
{
    SqlDataSet q{kalemSql()};
    Items(int dosyaId = 1)
    {
        q.setObjectName(QStringLiteral("QKalem"));
        q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
        q.setParam(QStringLiteral("PrmDosyaID"), dosyaId);
    }
};

QStringList codes(const SqlDataSet &q)
{
    QStringList result;
    for (int row = 0; row < q.recordCount(); ++row)
        result.append(q.valueAt(row, q.fieldIndex(QStringLiteral("KODU"))).toString());
    return result;
}

} // namespace

class SqlDataSetTest : public ItemTablesTest
{
};

TEST_F(SqlDataSetTest, ReadsFieldsByNameWhateverTheCaseAndAmountsExactly)
{
    Items items;
    items.q.open();
    ASSERT_EQ(items.q.recordCount(), 2);
    EXPECT_EQ(items.q.asString(QStringLiteral("kodu")), QStringLiteral("A-01"));
    EXPECT_EQ(items.q.asInt(QStringLiteral("Dosya_Id")), 1);
    items.q.next();
    EXPECT_EQ(items.q.value(QStringLiteral("FIYAT")).metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("FIYAT")), *Decimal::parse(u"100.125"));
    EXPECT_TRUE(items.q.isNull(QStringLiteral("TARIH")));
    EXPECT_TRUE(items.q.asDate(QStringLiteral("TARIH")).isNull());
    EXPECT_THROW(items.q.value(QStringLiteral("YOK_BOYLE")), AppError);
}

TEST_F(SqlDataSetTest, InsertTakesTheIdentityKeyAndReadsBackServerDefaults)
{
    Items items;
    QStringList events;
    items.q.on.newRecord = [&](SqlDataSet &q) {
        events << QStringLiteral("new");
        q.setValue(QStringLiteral("DOSYA_ID"), 1);
    };
    items.q.on.beforePost = [&](SqlDataSet &) { events << QStringLiteral("beforePost"); };
    items.q.on.afterPost = [&](SqlDataSet &) { events << QStringLiteral("afterPost"); };
    items.q.open();
    items.q.append();
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Insert);
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-03"));
    items.q.setValue(QStringLiteral("MIKTAR"), QStringLiteral("12345678901234.5678"));
    items.q.post();

    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_THAT(events, ElementsAre("new", "beforePost", "afterPost"));
    EXPECT_EQ(items.q.asInt(QStringLiteral("KALEM_ID")), 4);
    EXPECT_EQ(items.q.asString(QStringLiteral("NOTU")), QStringLiteral("yok"));
    EXPECT_EQ(items.q.asInt(QStringLiteral("KILITLI")), 0);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::text FROM T_KALEM WHERE KALEM_ID = 4")),
              QStringLiteral("12345678901234.5678"));
}

TEST_F(SqlDataSetTest, UpdateWritesOnlyTheChangedColumnsAndCancelRestores)
{
    Items items;
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("GEÇİCİ"));
    items.q.cancel();
    EXPECT_EQ(items.q.asString(QStringLiteral("KODU")), QStringLiteral("A-01"));

    // Another workstation changes the price meanwhile; our post must not undo it.
    ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = 9 WHERE KALEM_ID = 1"));
    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), Decimal(11));
    items.q.post();
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::text || '/' || FIYAT::text FROM T_KALEM "
                                         "WHERE KALEM_ID = 1")),
              QStringLiteral("11.0000/9.0000"));
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("FIYAT")), Decimal(9));
}

TEST_F(SqlDataSetTest, DeleteRemovesTheRowAndRunsItsHooks)
{
    Items items;
    QStringList events;
    items.q.on.beforeDelete = [&](SqlDataSet &q) {
        events << QStringLiteral("before ") + q.asString(QStringLiteral("KODU"));
    };
    items.q.on.afterDelete = [&](SqlDataSet &q) {
        events << QStringLiteral("after ") + q.asString(QStringLiteral("KODU"));
    };
    items.q.open();
    items.q.remove();
    EXPECT_THAT(events, ElementsAre("before A-01", "after A-02"));
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE DOSYA_ID = 1")), 1);
    EXPECT_THAT(codes(items.q), ElementsAre("A-02"));
}

TEST_F(SqlDataSetTest, HookThatThrowsStopsThePostAndKeepsTheState)
{
    Items items;
    items.q.on.beforePost = [](SqlDataSet &q) {
        if (q.asString(QStringLiteral("KODU")).isEmpty())
            throw AppError(QStringLiteral("Kodu boş olamaz."));
    };
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QString());
    EXPECT_THROW(items.q.post(), AppError);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Edit);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("A-01"));
}

TEST_F(SqlDataSetTest, PostCheckedNamesTheDatasetAndKeepsTheRowForCorrection)
{
    Items items;
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(-1)));
    try {
        PostChecked(items.q);
        FAIL() << "a negative quantity was saved";
    } catch (const AppError &error) {
        const QString prefix = QStringLiteral(
            "Hata...\r\nBilgi kaydedilemiyor lütfen düzeltiniz.\r\nProblemin çıktığı tablo : "
            "QKalem\r\nOrjinal hata mesajı :\r\n");
        EXPECT_TRUE(error.message().startsWith(prefix)) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("t_kalem_miktar_pozitif")))
            << error.what();
    }
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Edit);

    items.q.cancel();
    EXPECT_NO_THROW(PostChecked(items.q)) << "browse state: nothing to post";
}

TEST_F(SqlDataSetTest, CalculatedFieldsAreComputedAndNeverCopied)
{
    Items items;
    items.q.addCalculatedField(QStringLiteral("TUTAR"), [](const DataRow &row) {
        return QVariant::fromValue(row.asDecimal(QStringLiteral("MIKTAR")) *
                                   row.asDecimal(QStringLiteral("FIYAT")));
    });
    items.q.open();
    items.q.last();
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("TUTAR")), *Decimal::parse(u"300.375"));
    EXPECT_TRUE(items.q.isCalculated(QStringLiteral("tutar")));

    // A target whose own TUTAR is a stored column must keep it.
    ExecSql(QStringLiteral("CREATE TABLE T_KOPYA (KOPYA_ID integer GENERATED BY DEFAULT AS "
                           "IDENTITY PRIMARY KEY, KODU varchar(20), TUTAR numeric(19,4))"));
    SqlDataSet target(QStringLiteral("SELECT * FROM T_KOPYA"));
    target.setUpdateTable(QStringLiteral("T_KOPYA"), QStringLiteral("KOPYA_ID"));
    target.open();
    target.append();
    target.setValue(QStringLiteral("TUTAR"), QVariant::fromValue(Decimal(5)));
    EXPECT_TRUE(CopySameNamedFields(target, items.q));
    EXPECT_EQ(target.asString(QStringLiteral("KODU")), QStringLiteral("A-02"));
    EXPECT_EQ(target.asDecimal(QStringLiteral("TUTAR")), Decimal(5));
}

TEST_F(SqlDataSetTest, DuplicateRecordCopiesAllButTheKey)
{
    Items items;
    items.q.open();
    DuplicateRecord(items.q, true);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Insert);
    EXPECT_TRUE(items.q.isNull(QStringLiteral("KALEM_ID")));
    PostChecked(items.q);
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE KODU = :PrmKodu AND FIYAT = 2.5"),
                           {{QStringLiteral(":PrmKodu"), QStringLiteral("A-01")}}),
              2);
}

TEST_F(SqlDataSetTest, CopyAllRecordsPostsEveryRowIntoTheTarget)
{
    Items items;
    Items target(2);
    CopyAllRecords(items.q, target.q);
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE DOSYA_ID = 2")), 1)
        << "rows keep their own DOSYA_ID";
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 5);
}

TEST_F(SqlDataSetTest, FilterHidesRowsAndRefreshReturnsToTheSameKey)
{
    Items items;
    items.q.open();
    items.q.setFilter(
        [](const DataRow &row) { return row.asDecimal(QStringLiteral("MIKTAR")) < Decimal(5); });
    EXPECT_THAT(codes(items.q), ElementsAre("A-02"));
    items.q.clearFilter();
    items.q.last();

    ExecSql(QStringLiteral("UPDATE T_KALEM SET KALEM_ID = 100 WHERE KALEM_ID = 1"));
    ExecSql(QStringLiteral("INSERT INTO T_KALEM (KALEM_ID, DOSYA_ID, KODU) VALUES (0, 1, 'A-00')"));
    items.q.refresh();
    EXPECT_THAT(codes(items.q), ElementsAre("A-00", "A-02", "A-01"));
    EXPECT_EQ(items.q.currentRow(), 1);
    EXPECT_EQ(items.q.asString(QStringLiteral("KODU")), QStringLiteral("A-02"));
}

TEST_F(SqlDataSetTest, DetailFollowsTheMastersCurrentRow)
{
    SqlDataSet files(QStringLiteral("SELECT * FROM T_DOSYA ORDER BY DOSYA_ID"));
    Items items(0);
    items.q.setMaster(&files, {{QStringLiteral("PrmDosyaID"), QStringLiteral("DOSYA_ID")}});
    files.open();
    items.q.open();
    EXPECT_THAT(codes(items.q), ElementsAre("A-01", "A-02"));
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01d"));
    files.next();
    EXPECT_THAT(codes(items.q), ElementsAre("B-01"));
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("A-01d"))
        << "the detail's edit was posted before the master moved";
    files.close();
    EXPECT_EQ(items.q.recordCount(), 0);
}

TEST_F(SqlDataSetTest, ParametersAreCheckedBeforeTheQueryRuns)
{
    SqlDataSet misspelt(kalemSql());
    misspelt.setParam(QStringLiteral(":PrmDosyaId"), 1);
    EXPECT_THROW(misspelt.open(), AppError);
    EXPECT_FALSE(misspelt.isActive());

    SqlDataSet q(kalemSql());
    SetQueryParams(q, {QStringLiteral(":PrmDosyaID"), 2, QStringLiteral(":PrmFazla")});
    EXPECT_EQ(q.params().size(), 1);
    q.open();
    EXPECT_THAT(codes(q), ElementsAre("B-01"));
}

TEST_F(SqlDataSetTest, OpenCheckedShowsTheErrorBoxAndAbortsSilently)
{
    ScriptedDialogs dialogs;
    SqlDataSet broken(QStringLiteral("SELECT * FROM T_YOK"));
    broken.setObjectName(QStringLiteral("QYok"));
    EXPECT_THROW(OpenChecked(broken), SilentAbort);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("HATA  "));
    EXPECT_TRUE(
        dialogs.shown()[0].text.startsWith(QStringLiteral("Hata:Tablo Açılamadı\rTablo : QYok\r")));
}

TEST_F(SqlDataSetTest, RequeryAfterAFailedMovePostsAndReopens)
{
    Items items;
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01x"));
    RequeryDataSet(items.q);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("A-01x"));

    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(-5)));
    EXPECT_THROW(RequeryDataSet(items.q), AppError) << "the post's own error reaches the caller";
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("MIKTAR")), Decimal(10));
}

TEST_F(SqlDataSetTest, ModelFollowsEveryChangeOfTheDataset)
{
    Items items;
    items.q.addCalculatedField(QStringLiteral("TUTAR"), [](const DataRow &row) {
        return QVariant::fromValue(row.asDecimal(QStringLiteral("MIKTAR")) *
                                   row.asDecimal(QStringLiteral("FIYAT")));
    });
    SqlDataSetModel model(&items.q);
    model.setDisplayFormat(QStringLiteral("tutar"), [](const QVariant &v) -> QString {
        return fieldToDecimal(v).toString(2) + QStringLiteral(" TL");
    });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    items.q.open();
    ASSERT_EQ(model.rowCount(), 2);
    const int tutar = items.q.fieldIndex(QStringLiteral("TUTAR"));
    const int kodu = items.q.fieldIndex(QStringLiteral("KODU"));
    EXPECT_EQ(model.data(model.index(1, tutar)).toString(), QStringLiteral("300.38 TL"));
    EXPECT_EQ(model.headerData(kodu, Qt::Horizontal).toString(), QStringLiteral("KODU"));
    EXPECT_FALSE(model.flags(model.index(0, tutar)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, items.q.fieldIndex(QStringLiteral("KALEM_ID")))) &
                 Qt::ItemIsEditable);

    EXPECT_TRUE(model.setData(model.index(1, kodu), QStringLiteral("A-22")));
    EXPECT_EQ(items.q.currentRow(), 1);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Edit);
    items.q.post();
    items.q.insert();
    EXPECT_EQ(model.rowCount(), 3);
    items.q.cancel();
    items.q.setFilter(
        [](const DataRow &row) { return row.asInt(QStringLiteral("KALEM_ID")) == 2; });
    EXPECT_EQ(model.rowCount(), 1);
    items.q.clearFilter();
    items.q.first();
    items.q.remove();
    ReopenDataSet(items.q);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, kodu)).toString(), QStringLiteral("A-22"));
    items.q.close();
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(SqlDataSetTest, CancellingANewRowInAGridNeverPostsIt)
{
    Items items;
    int posts = 0;
    items.q.on.beforePost = [&posts](SqlDataSet &) { ++posts; };
    QTableView grid;
    SqlDataSetModel::attach(&grid, &items.q);
    items.q.open();
    items.q.last();
    items.q.append();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("YARIM"));
    items.q.cancel();
    EXPECT_EQ(posts, 0) << "the grid following the removal must not post the half-filled row";
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(codes(items.q).size(), 2);
}
