/*
 * Runs the retroactive ÖTV calculation on three payments of one file, first through the
 * calculation functions and then by pressing the button on the service screen. SetUp() lays down
 * the taxes, prices, index and payments, and the tests compare what payments() reads back with the
 * figures that follow from them. Dialog answers are given before the click that asks for them, and
 * the recorded texts are checked afterwards. Opening the screen stores an amount as well, so the
 * order of openings, clicks and reads decides which rows are expected.
 */
#include "RetroactiveExcise.h"
#include "BandedGrid.h"
#include "DialogPresenter.h"
#include "ExciseFixture.h"
#include "MemTable.h"
#include "TFrmProgress.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

namespace {

// Title and text are joined by '|', the form in which dialogs.messages() is compared;
// dialogs.texts() is compared with section(u'|', 1), the part after the bar.
const QString kRunQuestion =
    QStringLiteral("Geriye Dönük ÖTV Hesabı|Hakedişlerin Geriye Dönük ÖTV Hesapları "
                   "yenilenecektir,\nONAYLIYOR MUSUNUZ ?");
const QString kCancelQuestion =
    QStringLiteral("Geriye Dönük ÖTV Hesabı|Hakedişlerin Geriye Dönük ÖTV Hesapları İPTAL "
                   "EDİLECEKTİR,\nONAYLIYOR MUSUNUZ ?");

// Three payments of 2019 on a Madde 5 file of kind A tendered 2018-03-10.
// January, with no OTV_TUTAR, has an ÖTV-B of its own of -100.00: a sliding
// tax of 1.5000 from the 11th (2.0000 again from 1 February), prices 6.00
// and 6.20, so its kept sub-period is 11.01-31.01 with An 21/31 x 13,121.70
// = 8,888.89, Fb 8,888.89 x 0.9 x 0.25 x 1.20 / 4.80 = 500.00 and, at the
// index 130, F 8,888.89 x 0.9 x 0.25 x 0.30 = 600.00. February stored
// 150.00. March, the current payment, is the excise issue's -236.25.
class RetroactiveExciseTest : public ExciseFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp() comes first because the calls after it amend the file and the current
        // payment.
        ExciseFixture::SetUp();
        kindAFile();
        otvBReference("130");
        // The tax changes on the same day as the price below, 11 January, which splits January
        // into 1-10 and 11-31.
        tax("2019-01-11", "1.5000", false);
        tax("2019-02-01", "2.0000", false);
        price("2019-01-01", "2019-01-10", "6.00");
        price("2019-01-11", "2019-01-31", "6.20");
        index(2019, 1, "130");
        setFile(QStringLiteral("IHALE_TARIHI = '2018-03-10', IHALE_ILAN_TARIHI = '2018-02-01'"));
        setPayment(payment, QStringLiteral("HAKEDIS_NO = '03', BAS_TARIHI = '2019-03-01', "
                                           "BIT_TARIHI = '2019-03-31', HAKEDIS_TUTARI = 31000, "
                                           "MAHSUP_AVANS = 0"));
        january = addPayment(QStringLiteral("01"), QStringLiteral("2019-01-01"),
                             QStringLiteral("2019-01-31"));
        february = addPayment(QStringLiteral("02"), QStringLiteral("2019-02-01"),
                              QStringLiteral("2019-02-28"));
        setPayment(january, QStringLiteral("HAKEDIS_TUTARI = 13121.70, MAHSUP_AVANS = 0"));
        // The stored 150 is what keeps February off the run's list; January is left without an
        // OTV_TUTAR and is therefore picked up.
        setPayment(february, QStringLiteral("HAKEDIS_TUTARI = 5000, OTV_TUTAR = 150"));
    }

    // "number|OTV_TUTAR|flag" of each payment by start date.
    QStringList payments() const
    {
        // An unset OTV_TUTAR reads as 'NULL', which keeps it apart from a stored 0.00. Sorting by
        // start date puts March last although its row existed before the other two; the checks on
        // payments().last() rely on that.
        return rowsOf(QStringLiteral("SELECT HAKEDIS_NO, coalesce(OTV_TUTAR::numeric(18,2)::text, "
                                     "'NULL'), OTV_GERIYEDONUK_ISLEMYAPILDI FROM DOSYA_HAKEDIS "
                                     "WHERE DOSYA_ID = :f ORDER BY BAS_TARIHI"),
                      {{QStringLiteral(":f"), file}});
    }

    // The period texts carry their dates, so they show which payments went into the calculation on
    // the page.
    static QStringList periods(const OtvPage &otv)
    {
        QStringList texts;
        for (int row = 0; row < otv.mOTV2->rowCount(); ++row)
            texts << otv.mOTV2->value(row, QStringLiteral("AN_DONEM")).toString();
        return texts;
    }

    static void ddl(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }

    // The child found is dereferenced at once, so the form must already hold its OtvPage.
    static OtvPage &page(TFrmFiyatFarkiHizmet *form) { return *form->findChild<OtvPage *>(); }

    int january = 0, february = 0;
};

// Works on the calculation alone, without a screen: January's -100.00 and March's -236.25 must add
// up to -336.25, with the periods in the order of the list passed in.
TEST_F(RetroactiveExciseTest, TheRunSumsTheListedPaymentsInTheirOrder)
{
    ExciseCase march = otvBCase(ServiceVariant::V3);
    march.akaryakitEndeksId = fuelIndex;
    const ExcisePayment jan{QDate(2019, 1, 1), QDate(2019, 1, 31),
                            Decimal::parse(u"13121.70").value()};
    // March's entry is copied from the case itself, so its period must yield the same -236.25 as a
    // calculation of March alone.
    const ExcisePayment own{march.hakedisBas, march.hakedisBit, march.an};

    const ExciseResult both = OtvGeriyeDonukHesapla(march, {jan, own});
    ASSERT_TRUE(both.ran);
    EXPECT_TRUE(both.b.computed);
    EXPECT_EQ(both.otvTutar.toString(2), QStringLiteral("-336.25"));
    ASSERT_EQ(both.b.periods.size(), 2);
    EXPECT_EQ(both.b.periods[0].an.toString(2), QStringLiteral("8888.89"));
    EXPECT_EQ(both.b.periods[0].otvFF.toString(2), QStringLiteral("-100.00"));
    EXPECT_EQ(both.b.periods[1].otvFF.toString(2), QStringLiteral("-236.25"));
    EXPECT_EQ(both.summary().size(), 2);

    // A list without payments still books its (zero) ÖTV-B; a variant-3 file
    // of another Madde-5 kind has no excise at all.
    const ExciseResult none = OtvGeriyeDonukHesapla(march, {});
    EXPECT_TRUE(none.ran && none.b.computed && none.b.periods.isEmpty());
    EXPECT_EQ(none.otvTutar.toString(2), QStringLiteral("0.00"));
    // Changed last, because the calls above share this case and need its original kind.
    march.madde5Abc = 2;
    EXPECT_FALSE(OtvGeriyeDonukHesapla(march, {jan, own}).ran);
}

// Takes March through run, reopening and cancellation. The button's action follows the stored
// flag: 0 offers the run and 1 the cancellation, so the same click on btnOTV means something
// different at each stage.
TEST_F(RetroactiveExciseTest, TheRunMovesTheSumToThisPaymentUntilItIsCancelled)
{
    // January has no amount and is listed, February has 150.00 and is not. The current payment is
    // listed regardless: on the screen below, March already holds -236.25 when the run starts and
    // still counts.
    const QList<RetroactiveExcisePayment> listed =
        OTVHakedisHesap(file, RetroactiveExciseFrom(), QDate(2019, 3, 31), payment);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].hakedisId, january);
    EXPECT_EQ(listed[1].hakedisId, payment);

    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    ASSERT_TRUE(form->AcGeriyeDonukHesapla->isVisible());
    EXPECT_EQ(form->btnOTV->defaultAction(), form->AcGeriyeDonukHesapla);
    // March holds its own -236.25 by now, while flag 0 says that no run has been made.
    EXPECT_EQ(payments(), (QStringList{QStringLiteral("01|NULL|0"), QStringLiteral("02|150.00|0"),
                                       QStringLiteral("03|-236.25|0")}));
    dialogs.answer(mrYes);
    form->btnOTV->click();
    EXPECT_EQ(dialogs.messages(), QStringList{kRunQuestion});
    // The sum -100.00 + -236.25 = -336.25 lands on March alone; January's amount stays unset.
    EXPECT_EQ(payments(), (QStringList{QStringLiteral("01|NULL|0"), QStringLiteral("02|150.00|0"),
                                       QStringLiteral("03|-336.25|1")}));
    // The run computes January too, so the global payment id is checked to be March's still.
    EXPECT_EQ(gHakedisID, payment);
    EXPECT_EQ(form->totals().fo.toString(2), QStringLiteral("-336.25"));
    OtvPage &otv = page(form);
    EXPECT_EQ(periods(otv), (QStringList{QStringLiteral("11.01.2019-31.01.2019"),
                                         QStringLiteral("11.03.2019-31.03.2019")}));
    EXPECT_EQ(otv.gvOTV2->footerText(otv.mOTV2->columnIndex(QStringLiteral("AN_DONEM"))),
              QStringLiteral("ÖTV Fiyat Farkı Fö=Fb-F"));
    EXPECT_EQ(otv.gvOTV2->footerText(otv.mOTV2->columnIndex(QStringLiteral("FStr"))),
              QStringLiteral("-336,25"));
    EXPECT_EQ(otv.mOTVSonuc->rowCount(), 2);
    EXPECT_EQ(form->PC->currentIndex(), TabOtv);
    EXPECT_EQ(otv.pcOTV->currentWidget(), otv.pgOTVB);
    EXPECT_TRUE(form->AcGeriyeDonukIptal->isVisible());
    EXPECT_FALSE(form->AcGeriyeDonukHesapla->isVisible());
    EXPECT_EQ(form->btnOTV->defaultAction(), form->AcGeriyeDonukIptal);
    EXPECT_FALSE(FrmProgress && FrmProgress->isVisible());
    CloseFiyatFarkiHizmetScreens();

    // January offers neither action; opened, it stores its own -100.00, so
    // March's list, run again at each opening, holds March alone.
    dm->SelectHakedis(january);
    form = silent(ServiceVariant::V3);
    EXPECT_FALSE(form->AcGeriyeDonukHesapla->isVisible() || form->AcGeriyeDonukIptal->isVisible());
    EXPECT_TRUE(form->btnOTV->isHidden());
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(payments(),
              (QStringList{QStringLiteral("01|-100.00|0"), QStringLiteral("02|150.00|0"),
                           QStringLiteral("03|-336.25|1")}));
    dm->SelectHakedis(payment);
    form = silent(ServiceVariant::V3);
    ASSERT_TRUE(form->AcGeriyeDonukIptal->isVisible());
    EXPECT_EQ(periods(page(form)), QStringList{QStringLiteral("11.03.2019-31.03.2019")});
    // March goes from -336.25 to -236.25 because January now carries its -100.00 itself; keeping
    // the old sum would count that amount twice. The flag stays 1, since reopening is not
    // cancelling.
    EXPECT_EQ(payments().last(), QStringLiteral("03|-236.25|1"));

    dialogs.answer(mrYes);
    form->btnOTV->click();
    EXPECT_EQ(dialogs.messages().last(), kCancelQuestion);
    // The amount was -236.25 before the click as well, so only the flag shows here that the
    // cancellation was stored.
    EXPECT_EQ(payments(),
              (QStringList{QStringLiteral("01|-100.00|0"), QStringLiteral("02|150.00|0"),
                           QStringLiteral("03|-236.25|0")}));
    EXPECT_TRUE(form->AcGeriyeDonukHesapla->isVisible());
    CloseFiyatFarkiHizmetScreens();
    // A newly opened screen has to arrive at the same offer from the stored flag.
    form = silent(ServiceVariant::V3);
    EXPECT_EQ(form->btnOTV->defaultAction(), form->AcGeriyeDonukHesapla);
    EXPECT_FALSE(form->btnOTV->isHidden());
}

// With every earlier payment carrying an amount only this one is listed,
// and the sum is its own ÖTV-B, in every variant.
TEST_F(RetroactiveExciseTest, EarlierPaymentsWithAnAmountStayOutOfTheList)
{
    setPayment(january, QStringLiteral("OTV_TUTAR = 50"));
    for (const ServiceVariant variant :
         {ServiceVariant::V2, ServiceVariant::V3, ServiceVariant::V3a}) {
        SCOPED_TRACE(int(variant));
        // Each round ends with flag 1. Without this reset the next variant would open with the
        // cancel action, and its click would cancel instead of run.
        setPayment(payment, QStringLiteral("OTV_TUTAR = NULL, OTV_GERIYEDONUK_ISLEMYAPILDI = 0"));
        TFrmFiyatFarkiHizmet *form = silent(variant);
        dialogs.answer(mrYes);
        form->btnOTV->click();
        EXPECT_EQ(payments(),
                  (QStringList{QStringLiteral("01|50.00|0"), QStringLiteral("02|150.00|0"),
                               QStringLiteral("03|-236.25|1")}));
        EXPECT_EQ(periods(page(form)), QStringList{QStringLiteral("11.03.2019-31.03.2019")});
        EXPECT_EQ(form->btnOTV->text(), form->AcGeriyeDonukIptal->text());
        CloseFiyatFarkiHizmetScreens();
    }
}

// Each case alters the current payment, clicks once and expects exactly one dialog text and
// unchanged rows. Two cases have mrYes ready, so a click that got past the refusal would show up
// in the rows.
TEST_F(RetroactiveExciseTest, RefusalsAndTheAnswerNoChangeNothing)
{
    const struct
    {
        const char *name;
        const char *set; // on the current payment
        int answer;
        QString shown;
    } cases[] = {
        {"declined", "OTV_GERIYEDONUK_ISLEMYAPILDI = 0", mrNo, kRunQuestion.section(u'|', 1)},
        {"locked", "KILITLI = 1", mrYes,
         QStringLiteral("Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi "
                        "kaldırmanız gerekli.")},
        {"cancel before May 2018",
         "OTV_GERIYEDONUK_ISLEMYAPILDI = 1, BAS_TARIHI = '2018-04-01', BIT_TARIHI = '2018-04-30'",
         mrYes, QStringLiteral("ÖTV Hesaplanacak geriye dönük bir hakediş tespit edilemedi !")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setPayment(payment, QLatin1String(c.set));
        TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
        ASSERT_FALSE(form->btnOTV->isHidden());
        // Read after the screen has opened, because opening can itself store OTV_TUTAR; read
        // earlier, that would look like a change made by the click.
        const QStringList before = payments();
        // The dialog record runs on from case to case, so mid() cuts it down to the texts of this
        // click.
        const int shownBefore = int(dialogs.texts().size());
        dialogs.answer(c.answer);
        form->btnOTV->click();
        EXPECT_EQ(dialogs.texts().mid(shownBefore), QStringList{c.shown});
        EXPECT_EQ(payments(), before);
        CloseFiyatFarkiHizmetScreens();
        // Puts back the columns that the cases set. A lock left over from the second case, for
        // instance, would still hold in the third, which does not set KILITLI itself.
        setPayment(payment, QStringLiteral("KILITLI = 0, OTV_GERIYEDONUK_ISLEMYAPILDI = 0, "
                                           "BAS_TARIHI = '2019-03-01', BIT_TARIHI = '2019-03-31'"));
    }
}

// A fault while January's dealer prices are read: the error is reported,
// the flag and March's OTV_TUTAR stay as stored, March stays the active
// payment and the screen still offers the run.
TEST_F(RetroactiveExciseTest, AnErrorHalfWayLeavesTheStoredStateAndTheScreenUsable)
{
    // The screen opens before the price routine is replaced, so the fault meets the run and not
    // the opening.
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    // The price routine fails for January and answers as before otherwise.
    const QString original =
        scalar(QStringLiteral("SELECT pg_get_functiondef('fn_get_akaryakit_fiyat(integer, "
                              "timestamp)'::regprocedure)"))
            .toString();
    // Without the definition nothing could be put back, so the test stops here, before it touches
    // the routine.
    ASSERT_FALSE(original.isEmpty());
    QString kept = original;
    // Case is ignored because PostgreSQL prints an unquoted function name in lower case while the
    // body keeps its own spelling. The result is a full copy of the routine under another name.
    kept.replace(QRegularExpression(QStringLiteral("fn_get_akaryakit_fiyat"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("fn_akaryakit_fiyat_asil"));
    ddl(kept);
    // The guard also runs when an ASSERT leaves the test early. It restores the original first and
    // drops the copy second, so the routine is not left calling a copy that is gone.
    const auto restore = qScopeGuard([&original] {
        ddl(original);
        ddl(QStringLiteral("DROP FUNCTION fn_akaryakit_fiyat_asil(integer, timestamp)"));
    });
    // CREATE OR REPLACE can neither change the return type nor rename input parameters in
    // PostgreSQL, so this header has to fit the stored routine. The range is half open: 2019-01-31
    // raises the error, 2019-02-01 goes on to the copy.
    ddl(QStringLiteral(
        "CREATE OR REPLACE FUNCTION FN_GET_AKARYAKIT_FIYAT(AKARYAKIT_ID integer, TARIH "
        "timestamp(3)) RETURNS double precision LANGUAGE plpgsql STABLE AS $$ BEGIN "
        "IF $2 >= '2019-01-01' AND $2 < '2019-02-01' THEN RAISE EXCEPTION 'fiyat okunamadı'; "
        "END IF; RETURN fn_akaryakit_fiyat_asil($1, $2); END $$"));
    dialogs.answer(mrYes);
    form->btnOTV->click();
    // The first message is the question, the second the reported error.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains(QStringLiteral("fiyat okunamadı")))
        << dialogs.messages()[1].toStdString();
    EXPECT_EQ(payments(), (QStringList{QStringLiteral("01|NULL|0"), QStringLiteral("02|150.00|0"),
                                       QStringLiteral("03|-236.25|0")}));
    EXPECT_EQ(gHakedisID, payment);
    EXPECT_TRUE(form->AcGeriyeDonukHesapla->isVisible());
    EXPECT_EQ(form->totals().fo.toString(2), QStringLiteral("-236.25"));
    EXPECT_FALSE(FrmProgress && FrmProgress->isVisible());
}

// Madde 5 weights without published indices: the recomputation of the run
// names the missing index; a silent one does not, nor one after a No.
TEST_F(RetroactiveExciseTest, OnlyTheRunsRecomputationNamesAMissingIndex)
{
    setFile(QStringLiteral("MADDE5_123 = 1, FIYAT_FARKI_A1 = 0.25, FIYAT_FARKI_A2 = 0.25, "
                           "FIYAT_FARKI_B2 = 0.25, FIYAT_FARKI_C = 0"));
    TFrmFiyatFarkiHizmet *form = silent(ServiceVariant::V3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    dialogs.answer(mrNo);
    form->btnOTV->click();
    // The form returned is not needed. What counts is that this recomputation adds no text, so the
    // record still holds just the question answered with No.
    silent(ServiceVariant::V3);
    EXPECT_EQ(dialogs.texts(), QStringList{kRunQuestion.section(u'|', 1)});
    dialogs.answer(mrYes);
    form->btnOTV->click();
    // The record is cumulative: the declined question, the confirmed one and then the missing
    // index.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts()[2].startsWith(QStringLiteral("Eksik Endeks Mevcuttur..!")))
        << dialogs.texts()[2].toStdString();
    // The missing index is reported but does not stop the run: sum and flag are stored all the
    // same.
    EXPECT_EQ(payments().last(), QStringLiteral("03|-336.25|1"));
    form->hide();
}

} // namespace
