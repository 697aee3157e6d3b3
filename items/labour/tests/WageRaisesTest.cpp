/*
 * Checks the rules for wage raises, the rows of KALEM_SOSYAL_YARDIMLAR with YARDIM_TIP 17, on two
 * levels. The WageRaises tests call the rule functions directly on a SqlDataSet that the fixture
 * builds, while the WageRaisesPage tests go through the form, its grid and its date edit. Both
 * levels take the union period from S_BAS_TAR and S_BIT_TAR of the file, so these are stored
 * before the period is read or the form prepared. Results are mostly read back by separate
 * queries, which shows what has reached the table and not just the data set.
 */
#include "LabourWageRaises.h"
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "DateEdit.h"
#include "DmDosya.h"
#include "DmDosyaSosyalYardim.h"
#include "ScriptedDialogs.h"

#include <QPushButton>
#include <QTableView>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class WageRaises : public LabourTest
{
protected:
    // GoogleTest makes a new fixture for each test, so the counter is static: it goes on from test
    // to test and gives the files the numbers Z-1, Z-2 and so on.
    void SetUp() override
    {
        LabourTest::SetUp();
        static int files = 0;
        file_ = labourFile(QStringLiteral("Z-%1").arg(++files));
        sql(QStringLiteral("UPDATE DOSYA SET S_BAS_TAR = '2024-01-01', S_BIT_TAR = '2024-12-31' WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file_}});
        // The item id 7 is a plain constant shared by this query, the new-row hook and addRaise.
        // No item is created for it.
        raises_ = std::make_unique<SqlDataSet>(
            QStringLiteral("SELECT * FROM KALEM_SOSYAL_YARDIMLAR WHERE YARDIM_TIP = 17 AND DOSYA_ID = :f "
                           "AND DOSYA_POZ_ID = 7 ORDER BY ID"));
        raises_->setUpdateTable(QStringLiteral("KALEM_SOSYAL_YARDIMLAR"), QStringLiteral("ID"));
        raises_->setParam(QStringLiteral("f"), file_);
        // As the data module's raises do: a new row belongs to the item.
        raises_->on.newRecord = [this](SqlDataSet &q) {
            // TrimRaisesToUnionPeriod can add rows of its own. These keys put them under the
            // test's file, where stored() looks for them.
            q.setValue(QStringLiteral("DOSYA_ID"), file_);
            q.setValue(QStringLiteral("DOSYA_POZ_ID"), 7);
            q.setValue(QStringLiteral("YARDIM_TIP"), 17);
        };
        raises_->open();
    }

    // Posts one raise and leaves it as the current row. The rate is fixed at 5, which tells these
    // rows from the default ones, whose rate is 4.
    void addRaise(int donem, int yontem, const QDate &bas, const QDate &bit)
    {
        raises_->append();
        for (const auto &[field, value] :
             {std::pair{"DOSYA_ID", QVariant(file_)}, std::pair{"DOSYA_POZ_ID", QVariant(7)},
              std::pair{"YARDIM_TIP", QVariant(17)}, std::pair{"DONEM", QVariant(donem)},
              std::pair{"UCRET_ZAM_YONTEM", QVariant(yontem)}, std::pair{"UCRET_ORAN", QVariant(QStringLiteral("5"))},
              std::pair{"BAS_TARIH", QVariant(bas.startOfDay())}, std::pair{"BIT_TARIH", QVariant(bit.startOfDay())}})
            raises_->setValue(QLatin1String(field), value);
        raises_->post();
    }

    // Reads the table and not raises_, one string per row: "1|2|4" is period 1, method 2, rate 4.
    QStringList stored() const
    {
        return rowsOf(QStringLiteral("SELECT DONEM, UCRET_ZAM_YONTEM, UCRET_ORAN FROM KALEM_SOSYAL_YARDIMLAR "
                                     "WHERE DOSYA_ID = :f ORDER BY DONEM"),
                      {{QStringLiteral(":f"), file_}});
    }

    int file_ = 0;
    std::unique_ptr<SqlDataSet> raises_;
};

TEST_F(WageRaises, ATypedDateMustLieInTheUnionPeriodAndOutsideTheOtherRows)
{
    addRaise(1, 2, QDate(2024, 1, 1), QDate(2024, 6, 30));
    const UnionPeriod period = FileUnionPeriod(file_);
    ASSERT_EQ(period.bas, QDate(2024, 1, 1));
    // The row being dated is new and not posted, so the row of January to June counts as another
    // one. 30 June is still taken, which shows that the end day belongs to a period, and 1 July is
    // the first free day.
    raises_->append();
    EXPECT_EQ(RaiseDateRefusal(*raises_, QDate(2025, 2, 1), period),
              QStringLiteral("Girdiğiniz tarih Sendika Yürürlülük Tarihleri Arasında Olmalıdır..!"));
    EXPECT_EQ(RaiseDateRefusal(*raises_, QDate(2024, 6, 30), period),
              QStringLiteral("Girdiğiniz tarihe ait giriş mevcuttur. Lütfen tarihleri kontrol ediniz..!"));
    EXPECT_EQ(RaiseDateRefusal(*raises_, QDate(2024, 7, 1), period), QString());
    // The unposted row is dropped before moving, so the posted raise becomes the row being dated.
    // 1 March then lies in that row's own period, which is no clash.
    raises_->cancel();
    raises_->first();
    EXPECT_EQ(RaiseDateRefusal(*raises_, QDate(2024, 3, 1), period), QString()) << "its own period";

    // The answer depends on the current row's method: the first raise has method 2, and the one
    // added next has method 1 and becomes current.
    EXPECT_FALSE(RaiseBaseDateEditable(*raises_));
    addRaise(2, 1, QDate(2024, 7, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(RaiseBaseDateEditable(*raises_));
}

TEST_F(WageRaises, ANarrowerUnionPeriodDropsTheRowsOutsideAndAnEmptyOneGetsTheDefaults)
{
    addRaise(1, 0, QDate(2024, 1, 1), QDate(2024, 6, 30));
    addRaise(2, 1, QDate(2024, 7, 1), QDate(2024, 12, 31));
    // The first raise starts on 1 January, before the new start of 1 February, and goes although
    // most of it lies inside. The second fits and keeps its rate of 5.
    TrimRaisesToUnionPeriod(*raises_, {QDate(2024, 2, 1), QDate(2024, 12, 31)});
    EXPECT_THAT(stored(), ElementsAre(QStringLiteral("2|1|5")));
    // Now the second raise ends on 31 December, after the new end, so no row is left. The two
    // default rows with rate 4 take its place.
    TrimRaisesToUnionPeriod(*raises_, {QDate(2024, 2, 1), QDate(2024, 11, 30)});
    EXPECT_THAT(stored(), ElementsAre(QStringLiteral("1|2|4"), QStringLiteral("2|1|4")));
    TrimRaisesToUnionPeriod(*raises_, {QDate(2024, 2, 1), QDate()});
    EXPECT_EQ(stored().size(), 2) << "an incomplete period trims nothing";
}

TEST_F(WageRaises, APickedUnionBelongsToTheFileAtOnce)
{
    // The file is read back straight after the call, with no form or save in between.
    StoreFileUnion(file_, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SENDIKA_ID FROM DOSYA WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file_}})
                  .toInt(),
              3);
}

class WageRaisesPage : public LabourTest
{
protected:
    ScriptedDialogs dialogs;
};

TEST_F(WageRaisesPage, TypedDatesAreCheckedAndANewItemsRaisesGoWithVazgec)
{
    const int file = labourFile(QStringLiteral("ZP-1"));
    sql(QStringLiteral("UPDATE DOSYA SET KALEMBAZLIUCRETZAMMI = 1, S_BAS_TAR = '2024-01-01', "
                       "S_BIT_TAR = '2024-12-31' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    EXPECT_EQ(form->edSendikaBasTarih->date(), QDate(2024, 1, 1));
    bool ileri = false;
    EXPECT_EQ(NextLabourPage(0, form->pageState(), ileri), 1);

    form->btnZamEkle->click();
    form->btnZamEkle->click();
    auto *model = form->grSUcret->model();
    const QStringList fields = TdmDosya::instance()->SosyalYardim->qKalemUcretZam->fieldNames();
    // Finds the grid column by the field's position in qKalemUcretZam, so the test follows the
    // query's own field order. Case is ignored in the names. An unknown field gives -1 and with it
    // an invalid index.
    const auto column = [&](const char *field) {
        for (int at = 0; at < fields.size(); ++at)
            if (fields.at(at).compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return at;
        return -1;
    };
    ASSERT_EQ(model->rowCount(), 2);
    // The first row takes January to June without a message. The second is then refused once for
    // lying outside the union period and once for falling into the first row, and accepted from 1
    // July.
    model->setData(model->index(0, column("BAS_TARIH")), QDate(2024, 1, 1));
    model->setData(model->index(0, column("BIT_TARIH")), QDate(2024, 6, 30));
    model->setData(model->index(1, column("BAS_TARIH")), QDate(2025, 2, 1));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Girdiğiniz tarih Sendika Yürürlülük Tarihleri Arasında Olmalıdır..!"));
    model->setData(model->index(1, column("BAS_TARIH")), QDate(2024, 3, 1));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Girdiğiniz tarihe ait giriş mevcuttur. Lütfen tarihleri kontrol ediniz..!"));
    model->setData(model->index(1, column("BAS_TARIH")), QDate(2024, 7, 1));
    // Still the two refusals, so none of the accepted dates brought up a box.
    EXPECT_EQ(dialogs.texts().size(), 2);
    const QString raises = QStringLiteral(
        "SELECT DONEM, to_char(BAS_TARIH, 'YYYY-MM-DD') FROM KALEM_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f "
        "AND YARDIM_TIP = 17 ORDER BY DONEM");
    // The raises are in the table although the new item has not been saved. That is why cancelling
    // has to delete them, as the last check expects.
    EXPECT_THAT(rowsOf(raises, {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("1|2024-01-01"), QStringLiteral("2|2024-07-01")));
    EXPECT_FALSE(model->flags(model->index(0, column("ZAMMA_ESAS_UCRET_TARIHI"))) & Qt::ItemIsEditable)
        << "a flat raise has no base-wage date";

    form->AcVazgecExecute();
    EXPECT_TRUE(rowsOf(raises, {{QStringLiteral(":f"), file}}).isEmpty());
}

TEST_F(WageRaisesPage, ANarrowerUnionPeriodTypedInEditModeLeavesTheDefaultRaises)
{
    const int file = labourFile(QStringLiteral("ZP-2"));
    sql(QStringLiteral("UPDATE DOSYA SET KALEMBAZLIUCRETZAMMI = 1, S_BAS_TAR = '2024-01-01', "
                       "S_BIT_TAR = '2024-12-31' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    typeInto(form->EDKodu, QStringLiteral("R1"));
    typeInto(form->EDTanimi, QStringLiteral("Temizlik"));
    typeInto(form->EDISCISAY, QStringLiteral("2"));
    typeInto(form->EDISCISURE, QStringLiteral("12"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("30000"));
    form->AcKaydetExecute();
    const int item = itemId(file, QStringLiteral("R1"));
    // Without a stored item the raise below would hang on no item, so the test stops here if the
    // save failed.
    ASSERT_GT(item, 0);
    // Written directly, with a rate of 500 that no default has, so a surviving row could not be
    // mistaken for one.
    sql(QStringLiteral("INSERT INTO KALEM_SOSYAL_YARDIMLAR (DOSYA_ID, DOSYA_POZ_ID, YARDIM_TIP, DONEM, "
                       "UCRET_ZAM_YONTEM, UCRET_ORAN, BAS_TARIH, BIT_TARIH) "
                       "VALUES (:f, :p, 17, 1, 0, '500', '2024-01-01', '2024-06-30')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), item}});

    listOpenOn(item);
    auto edit = preparedForm<TFrmDosyaPozKaydiP01>(false, item);
    EXPECT_EQ(edit->grSUcret->model()->rowCount(), 1);
    // The new start of 1 February leaves the raise from 1 January outside. It was the item's one
    // raise, so the defaults come in, this time set off by typing in the form.
    typeInto(edit->edSendikaBasTarih, QStringLiteral("01.02.2024"));
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT DONEM, UCRET_ZAM_YONTEM, UCRET_ORAN FROM KALEM_SOSYAL_YARDIMLAR "
                                      "WHERE DOSYA_POZ_ID = :p ORDER BY DONEM"),
                       {{QStringLiteral(":p"), item}}),
                ElementsAre(QStringLiteral("1|2|4"), QStringLiteral("2|1|4")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT to_char(S_BAS_TAR, 'YYYY-MM-DD') FROM DOSYA WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toString(),
              QStringLiteral("2024-01-01"))
        << "typed union dates are not stored";
}

} // namespace
