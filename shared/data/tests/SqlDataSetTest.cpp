/*
 * Exercises SqlDataSet, its helper functions and its grid model against real tables, checking both
 * the dataset's own view and what the database then holds. Each test opens a query on the
 * fixture's rows, drives it through edit, append or remove and a post or cancel, and reads the
 * table back with separate SQL. Changes by other users are played by plain statements or by a
 * second connection. Many expected numbers rest on the fixture: file 1 holds A-01 (10 at 2.5) and
 * A-02 (3 at 100.125), file 2 holds B-01.
 */
#include "SqlDataSet.h"
#include "DataFixtures.h"
#include "RowVersion.h"
#include "ScriptedDialogs.h"
#include "SilentAbort.h"
#include "SqlDataSetModel.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The ORDER BY is what lets the tests speak of row 0 and row 1; without it the server may return
// the rows in any order.
QString kalemSql()
{
    return QStringLiteral("SELECT * FROM T_KALEM WHERE DOSYA_ID = :PrmDosyaID ORDER BY KALEM_ID");
}

// The items of file 1, editable, named as a screen names its query.
struct Items
{
    SqlDataSet q{kalemSql()};
    // The dataset is ready but still closed, so a test can add hooks, calculated fields or a
    // master before it opens the query. The object name matters too: PostChecked puts it into its
    // error text.
    Items(int dosyaId = 1)
    {
        q.setObjectName(QStringLiteral("QKalem"));
        q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
        q.setParam(QStringLiteral("PrmDosyaID"), dosyaId);
    }
};

// The KODU of each visible row, in order. It reads by row number through a const reference, so a
// test can call it without moving the current row. Rows hidden by a filter don't appear.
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

// Field names match in any case, and an unknown name throws instead of giving an empty value.
TEST_F(SqlDataSetTest, ReadsFieldsByNameWhateverTheCaseAndAmountsExactly)
{
    Items items;
    items.q.open();
    // An assertion that ends the test, because the lines below step to the second row.
    ASSERT_EQ(items.q.recordCount(), 2);
    EXPECT_EQ(items.q.asString(QStringLiteral("kodu")), QStringLiteral("A-01"));
    EXPECT_EQ(items.q.asInt(QStringLiteral("Dosya_Id")), 1);
    items.q.next();
    // 100.125 has an exact binary form, so a double would pass the value check below as well; this
    // check of the type is what proves that the amount arrives as a Decimal.
    EXPECT_EQ(items.q.value(QStringLiteral("FIYAT")).metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("FIYAT")), *Decimal::parse(u"100.125"));
    // A NULL date must show in both ways: isNull() reports it and asDate() gives a null date
    // instead of throwing.
    EXPECT_TRUE(items.q.isNull(QStringLiteral("TARIH")));
    EXPECT_TRUE(items.q.asDate(QStringLiteral("TARIH")).isNull());
    EXPECT_THROW(items.q.value(QStringLiteral("YOK_BOYLE")), AppError);
}

TEST_F(SqlDataSetTest, InsertTakesTheIdentityKeyAndReadsBackServerDefaults)
{
    Items items;
    QStringList events;
    // newRecord runs inside append(), so DOSYA_ID is already filled when the user starts typing.
    // The hook gets the dataset as its argument and sets the value as any other edit would.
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
    // With 18 significant digits this amount is beyond what a double can hold, so a detour through
    // floating point on the way to the column would change the last digits.
    items.q.setValue(QStringLiteral("MIKTAR"), QStringLiteral("12345678901234.5678"));
    items.q.post();

    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_THAT(events, ElementsAre("new", "beforePost", "afterPost"));
    // The fixture uses keys 1 to 3, so the identity column hands out 4. The test never set
    // KALEM_ID, NOTU or KILITLI; their values can only come from reading the stored row back after
    // the insert.
    EXPECT_EQ(items.q.asInt(QStringLiteral("KALEM_ID")), 4);
    EXPECT_EQ(items.q.asString(QStringLiteral("NOTU")), QStringLiteral("yok"));
    EXPECT_EQ(items.q.asInt(QStringLiteral("KILITLI")), 0);
    // The server turns the amount into text, which keeps the client's own number conversion out of
    // the comparison.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::text FROM T_KALEM WHERE KALEM_ID = 4")),
              QStringLiteral("12345678901234.5678"));
}

TEST_F(SqlDataSetTest, UpdateWritesOnlyTheChangedColumnsAndCancelRestores)
{
    Items items;
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("GEÇİCİ"));
    // Cancel must bring back the value read at open, without a query of the test's own in between.
    items.q.cancel();
    EXPECT_EQ(items.q.asString(QStringLiteral("KODU")), QStringLiteral("A-01"));

    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), Decimal(11));
    items.q.post();
    // The price was not touched and must still be 2.5000; the four decimals come from the column's
    // scale.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::text || '/' || FIYAT::text FROM T_KALEM "
                                         "WHERE KALEM_ID = 1")),
              QStringLiteral("11.0000/2.5000"));
    // Saved again from what the post read back: no one else came between.
    items.q.edit();
    // This second save works only if the first post also took over the row's new version. Had it
    // kept the version from open(), its own save would look like another user's change.
    items.q.setValue(QStringLiteral("MIKTAR"), Decimal(12));
    items.q.post();
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::text FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("12.0000"));
}

// Two workstations on one row: the later save from an older read stores
// nothing, whichever columns it changed, and the earlier save stands.
TEST_F(SqlDataSetTest, SaveOfARowAnotherConnectionChangedOrDeletedIsRefused)
{
    // A connection of its own is needed here, because saves by datasets that share one connection
    // are not treated as conflicts.
    QSqlDatabase other = openConnection(QStringLiteral("ikinci"));
    struct Case
    {
        const char *name;
        const char *otherStatement;
        const QString &message;
        bool deleted;
    };
    const Case cases[] = {
        {"changed", "UPDATE T_KALEM SET FIYAT = 9 WHERE KALEM_ID = 1", kRowChangedText, false},
        {"deleted", "DELETE FROM T_KALEM WHERE KALEM_ID = 1", kRowDeletedText, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round leaves row 1 changed or deleted, so it is built anew with quantity 10 and
        // price 2.5 before the next one.
        ExecSql(QStringLiteral("DELETE FROM T_KALEM WHERE KALEM_ID = 1; INSERT INTO T_KALEM "
                               "(KALEM_ID, DOSYA_ID, KODU, MIKTAR, FIYAT) VALUES "
                               "(1, 1, 'A-01', 10, 2.5)"));
        Items mine;
        // Must be opened before the other side acts: the refusal depends on this dataset holding
        // the older read.
        mine.q.open();
        SqlDataSet theirs(kalemSql(), nullptr, other.connectionName());
        theirs.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
        theirs.setParam(QStringLiteral("PrmDosyaID"), 1);
        theirs.open();
        // The change goes through a dataset's post on the second connection, the deletion through
        // a plain statement there.
        if (c.deleted) {
            ExecSql(QString::fromLatin1(c.otherStatement), {}, other);
        } else {
            theirs.edit();
            theirs.setValue(QStringLiteral("FIYAT"), Decimal(9));
            theirs.post();
        }

        mine.q.edit();
        // Quantity here, price on the other side: the two saves share no column, and the later one
        // must be refused all the same.
        mine.q.setValue(QStringLiteral("MIKTAR"), Decimal(11));
        try {
            mine.q.post();
            // Records the failure without leaving the test, so the state and the stored row are
            // still checked.
            ADD_FAILURE() << "the save went through";
        } catch (const RowChangedError &error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.deleted(), c.deleted);
        }
        // A bare post() leaves the dataset in Edit with the user's input; going back to Browse is
        // the work of PostChecked.
        EXPECT_EQ(mine.q.state(), SqlDataSet::State::Edit);
        // In the first round 10|9 shows both halves: the quantity is not 11, so nothing was
        // stored, and the other side's price of 9 stands. In the second round no row may come
        // back, so the refused save didn't insert it again.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR, FIYAT FROM T_KALEM WHERE KALEM_ID = 1")),
                  c.deleted ? QStringList() : QStringList{QStringLiteral("10|9")});
    }
}

TEST_F(SqlDataSetTest, PostCheckedShowsTheOtherUsersRowAgainAfterARefusedSave)
{
    Items items;
    items.q.open();
    // Made by a plain statement and not by a dataset's post, so it counts as another user's
    // change.
    ExecSql(QStringLiteral("UPDATE T_KALEM SET KODU = 'BAŞKASI' WHERE KALEM_ID = 1"));
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("BEN"));
    // The error still reaches the caller, but by then PostChecked has given up the edit and read
    // the row again. That differs from a value the database rejects, where the row stays in Edit
    // for correction.
    EXPECT_THROW(PostChecked(items.q), RowChangedError);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(items.q.asString(QStringLiteral("KODU")), QStringLiteral("BAŞKASI"));
    // Reloaded, the user's next save goes through.
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("BEN"));
    PostChecked(items.q);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("BEN"));
}

// A form with two datasets on one row (a record and its logo) saves both:
// a save of its own program is no stranger's change.
TEST_F(SqlDataSetTest, TwoDatasetsOfOneConnectionOnOneRowBothSave)
{
    // Both are opened before either saves, so each later post starts from a read older than the
    // other's save. The record's post follows the logo's, and the logo's second post follows the
    // record's; both must pass.
    Items record, logo;
    record.q.open();
    logo.q.open();
    logo.q.edit();
    logo.q.setValue(QStringLiteral("BELGE"), QByteArray("png"));
    logo.q.post();
    record.q.edit();
    record.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01X"));
    record.q.post();
    logo.q.edit();
    logo.q.setValue(QStringLiteral("NOTU"), QStringLiteral("logo"));
    logo.q.post();
    // One row holding all three values shows that no save overwrote a column the other dataset had
    // changed.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU, BELGE IS NOT NULL, NOTU FROM T_KALEM "
                                    "WHERE KALEM_ID = 1")),
              QStringList{QStringLiteral("A-01X|true|logo")});
    // A stranger's save after them still counts.
    ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = 1 WHERE KALEM_ID = 1"));
    record.q.edit();
    record.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01Y"));
    EXPECT_THROW(record.q.post(), RowChangedError);
}

// The aim of a delete is already met when the row is gone, so that case succeeds quietly; a
// changed row may hold something the user hasn't seen, so that case is refused.
TEST_F(SqlDataSetTest, DeleteOfARowAnotherUserChangedIsRefusedAndOfOneTheyDeletedIsDone)
{
    Items items;
    items.q.open();
    ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = 9 WHERE KALEM_ID = 1"));
    ExecSql(QStringLiteral("DELETE FROM T_KALEM WHERE KALEM_ID = 2"));
    // The refused row stays in the table and in the dataset and remains current, which is why
    // next() below lands on A-02.
    EXPECT_THROW(items.q.remove(), RowChangedError);
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE KALEM_ID = 1")), 1);
    items.q.next();
    items.q.remove();
    // A-02 leaves the list although the statement found nothing to delete, while the refused A-01
    // is still there.
    EXPECT_EQ(codes(items.q), QStringList{QStringLiteral("A-01")});
}

TEST_F(SqlDataSetTest, DeleteRemovesTheRowAndRunsItsHooks)
{
    Items items;
    QStringList events;
    // The two hooks see different rows. Before the delete the doomed row is current, here A-01;
    // afterwards its successor has taken its place, so a hook that needs the deleted values must
    // fetch them in beforeDelete.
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
    // A hook vetoes a save by throwing. The error passes through post() to the caller before
    // anything is written, and the dataset stays in Edit so the input isn't lost.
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
    // The hooks are not involved here: the table's own check constraint rejects -1, and its name
    // in the message below proves that the server's text was passed on.
    items.q.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(-1)));
    try {
        PostChecked(items.q);
        // FAIL leaves the test at once, so the checks after the try block run only when the error
        // was caught.
        FAIL() << "a negative quantity was saved";
    } catch (const AppError &error) {
        // Only the fixed opening is compared in full, with its CR LF breaks and the dataset's
        // object name; the server's wording follows it and is checked just for the constraint
        // name.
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
    // The function works from the row it is given and not from the dataset's current row, since a
    // value may be wanted for a row that isn't current.
    items.q.addCalculatedField(QStringLiteral("TUTAR"), [](const DataRow &row) {
        return QVariant::fromValue(row.asDecimal(QStringLiteral("MIKTAR")) *
                                   row.asDecimal(QStringLiteral("FIYAT")));
    });
    items.q.open();
    items.q.last();
    // The last row is A-02: 3 times 100.125 gives 300.375, with no rounding to two places.
    EXPECT_EQ(items.q.asDecimal(QStringLiteral("TUTAR")), *Decimal::parse(u"300.375"));
    EXPECT_TRUE(items.q.isCalculated(QStringLiteral("tutar")));

    // A target whose own TUTAR is a stored column must keep it.
    ExecSql(QStringLiteral("CREATE TABLE T_KOPYA (KOPYA_ID integer GENERATED BY DEFAULT AS "
                           "IDENTITY PRIMARY KEY, KODU varchar(20), TUTAR numeric(19,4))"));
    SqlDataSet target(QStringLiteral("SELECT * FROM T_KOPYA"));
    target.setUpdateTable(QStringLiteral("T_KOPYA"), QStringLiteral("KOPYA_ID"));
    target.open();
    target.append();
    // Set before the copy so that an overwrite would show: if the source's calculated TUTAR were
    // copied, 300.375 would replace the 5.
    target.setValue(QStringLiteral("TUTAR"), QVariant::fromValue(Decimal(5)));
    EXPECT_TRUE(CopySameNamedFields(target, items.q));
    EXPECT_EQ(target.asString(QStringLiteral("KODU")), QStringLiteral("A-02"));
    EXPECT_EQ(target.asDecimal(QStringLiteral("TUTAR")), Decimal(5));
}

TEST_F(SqlDataSetTest, DuplicateRecordCopiesAllButTheKey)
{
    Items items;
    items.q.open();
    // Leaves an unsaved new row: the key is null until the post, when the database gives it one,
    // so the copy can't collide with its original.
    DuplicateRecord(items.q, true);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Insert);
    EXPECT_TRUE(items.q.isNull(QStringLiteral("KALEM_ID")));
    PostChecked(items.q);
    // The original and its copy make two. CountRecords takes the condition as part of the table
    // text, with its parameters passed separately.
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE KODU = :PrmKodu AND FIYAT = 2.5"),
                           {{QStringLiteral(":PrmKodu"), QStringLiteral("A-01")}}),
              2);
}

TEST_F(SqlDataSetTest, CopyAllRecordsPostsEveryRowIntoTheTarget)
{
    Items items;
    Items target(2);
    // Neither dataset has been opened at this point, so the copy has to cope with closed ones.
    CopyAllRecords(items.q, target.q);
    // The target's parameter only selects what it shows; it doesn't rewrite copied rows. File 2
    // therefore still has just B-01, and the total grows from 3 to 5 because both copies went to
    // file 1.
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM WHERE DOSYA_ID = 2")), 1)
        << "rows keep their own DOSYA_ID";
    EXPECT_EQ(CountRecords(QStringLiteral("T_KALEM")), 5);
}

TEST_F(SqlDataSetTest, FilterHidesRowsAndRefreshReturnsToTheSameKey)
{
    Items items;
    items.q.open();
    // Of the quantities 10 and 3 only the second is below 5. The filter hides rows on the client
    // and leaves the query alone, so clearFilter() brings A-01 back.
    items.q.setFilter(
        [](const DataRow &row) { return row.asDecimal(QStringLiteral("MIKTAR")) < Decimal(5); });
    EXPECT_THAT(codes(items.q), ElementsAre("A-02"));
    items.q.clearFilter();
    items.q.last();

    // Both statements reshuffle the rows behind the dataset's back. The keys become 0, 2 and 100,
    // so A-01 moves from first to last, and the refresh must find key 2 again, now at row 1.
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
    // The parameter starts as 0, so the rows of file 1 seen below can only come from the value the
    // master supplies.
    Items items(0);
    // Pairs a parameter of the detail's query with the master's field that feeds it.
    items.q.setMaster(&files, {{QStringLiteral("PrmDosyaID"), QStringLiteral("DOSYA_ID")}});
    files.open();
    items.q.open();
    EXPECT_THAT(codes(items.q), ElementsAre("A-01", "A-02"));
    items.q.edit();
    items.q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01d"));
    // Moving the master does two things in a fixed order: the detail's open edit is posted, then
    // the detail is read again for file 2. The other way round would lose the edit.
    files.next();
    EXPECT_THAT(codes(items.q), ElementsAre("B-01"));
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("A-01d"))
        << "the detail's edit was posted before the master moved";
    // With no master row there is nothing to follow, so the detail must show no rows instead of
    // the last file's.
    files.close();
    EXPECT_EQ(items.q.recordCount(), 0);
}

TEST_F(SqlDataSetTest, ParametersAreCheckedBeforeTheQueryRuns)
{
    SqlDataSet misspelt(kalemSql());
    // Only the case of the last letter differs from the query's name. Parameter names, unlike
    // field names, must match exactly, and open() throws instead of running with an unset value.
    misspelt.setParam(QStringLiteral(":PrmDosyaId"), 1);
    EXPECT_THROW(misspelt.open(), AppError);
    EXPECT_FALSE(misspelt.isActive());

    SqlDataSet q(kalemSql());
    // Names and values alternate in the list, and a leading colon is accepted. The last name has
    // no value and doesn't occur in the query, so a single parameter remains.
    SetQueryParams(q, {QStringLiteral(":PrmDosyaID"), 2, QStringLiteral(":PrmFazla")});
    EXPECT_EQ(q.params().size(), 1);
    q.open();
    EXPECT_THAT(codes(q), ElementsAre("B-01"));
}

TEST_F(SqlDataSetTest, OpenCheckedShowsTheErrorBoxAndAbortsSilently)
{
    // Has to exist before the call below, so that the message box is recorded and doesn't wait for
    // a user.
    ScriptedDialogs dialogs;
    SqlDataSet broken(QStringLiteral("SELECT * FROM T_YOK"));
    broken.setObjectName(QStringLiteral("QYok"));
    EXPECT_THROW(OpenChecked(broken), SilentAbort);
    // Ends the test when no box was shown, since the next lines read the first entry.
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
    // The pending edit is posted first and the query opened afterwards; reopening at once would
    // throw the user's input away.
    RequeryDataSet(items.q);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = 1")),
              QStringLiteral("A-01x"));

    // When the post fails, the dataset is still reopened. The caller gets the error, the rejected
    // -5 is dropped and the stored quantity of 10 is back, unlike PostChecked, which keeps the
    // input.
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
    // Built on a closed dataset, so the model must also follow the opening itself.
    SqlDataSetModel model(&items.q);
    model.setDisplayFormat(QStringLiteral("tutar"), [](const QVariant &v) -> QString {
        return fieldToDecimal(v).toString(2) + QStringLiteral(" TL");
    });
    // Watches the model's signals from here on and stops the program at the first inconsistency,
    // for example a row count that changes without the matching insert or remove signals.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    items.q.open();
    ASSERT_EQ(model.rowCount(), 2);
    const int tutar = items.q.fieldIndex(QStringLiteral("TUTAR"));
    const int kodu = items.q.fieldIndex(QStringLiteral("KODU"));
    // 300.375 is shown as 300.38. Only the display rounds, and the format set for "tutar" finds
    // the field TUTAR.
    EXPECT_EQ(model.data(model.index(1, tutar)).toString(), QStringLiteral("300.38 TL"));
    EXPECT_EQ(model.headerData(kodu, Qt::Horizontal).toString(), QStringLiteral("KODU"));
    // A calculated value has no column to be stored in, and the key identifies the row for saving,
    // so neither can be edited in a grid.
    EXPECT_FALSE(model.flags(model.index(0, tutar)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, items.q.fieldIndex(QStringLiteral("KALEM_ID")))) &
                 Qt::ItemIsEditable);

    // Editing a cell of a row that isn't current first moves the dataset there, then starts an
    // edit. Nothing is stored until the post below.
    EXPECT_TRUE(model.setData(model.index(1, kodu), QStringLiteral("A-22")));
    EXPECT_EQ(items.q.currentRow(), 1);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Edit);
    items.q.post();
    // The unsaved row counts as a row of the model at once, 2 plus 1, and cancel takes it away
    // again.
    items.q.insert();
    EXPECT_EQ(model.rowCount(), 3);
    items.q.cancel();
    items.q.setFilter(
        [](const DataRow &row) { return row.asInt(QStringLiteral("KALEM_ID")) == 2; });
    EXPECT_EQ(model.rowCount(), 1);
    items.q.clearFilter();
    items.q.first();
    // Removes A-01; the reopening then shows that A-22 is in the table and not only in the model.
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
    // A real view is needed: when a row disappears, it picks a new current row by itself, and that
    // move comes back to the dataset while the cancel is still under way.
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
