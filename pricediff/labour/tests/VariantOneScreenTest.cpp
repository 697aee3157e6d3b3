#include "AmountEdit.h"
#include "Madde6Fixture.h"
#include "Madde6PrintTables.h"
#include "Madde6UnitPages.h"
#include "MemTable.h"
#include "ScriptedDialogs.h"
#include "TFrmSgkPrim.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace {

// Screen number 1 on the Madde 6 file: the monthly item's two workers give
// 2 × (26000 − 20000) = 12000.00, its "/2" sub-item's one worker 6000.00.
class VariantOneScreenTest : public Madde6Fixture
{
protected:
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        monthly = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                             QStringLiteral("Ay"));
        row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        second = labourItem(QStringLiteral("P01/2"), QStringLiteral("Yardımcı"),
                            QStringLiteral("Ay"), monthly);
        row(payment, second, QStringLiteral("MIKTAR = 1"));
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_EKRAN_NO = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        reopen();
    }

    void reopen() override
    {
        Madde6Fixture::reopen();
        gFFEkranNo = 1;
    }

    TFrmFiyatFarkiHizmet *silent()
    {
        ShowFiyatFarkiHizmet_1(1);
        return FiyatFarkiHizmetScreen(ServiceVariant::V1);
    }

    static Madde6Page *madde6(TFrmFiyatFarkiHizmet *form)
    {
        return form ? form->findChild<Madde6Page *>() : nullptr;
    }

    QString paymentColumns(const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")
                          .arg(columns),
                      {{QStringLiteral(":h"), payment}})
            .value(0);
    }

    QString storedDifferences() const
    {
        return rowsOf(QStringLiteral("SELECT P.KODU, coalesce(R.TOPLAMFF::numeric(18,2)::text, "
                                     "'NULL') FROM POZ_GUNCEL_ISVEREN_ORANI R JOIN DOSYA_POZ P "
                                     "ON P.DOSYA_POZ_ID = R.DOSYA_POZ_ID WHERE R.HAKEDIS_ID = :h "
                                     "ORDER BY P.KODU"),
                      {{QStringLiteral(":h"), payment}})
            .join(QLatin1Char(' '));
    }

    static QStringList codes(const Madde6Page &page)
    {
        QStringList out;
        for (int row = 0; row < page.QDosyaPoz->rowCount(); ++row)
            out << page.QDosyaPoz->value(row, QStringLiteral("KODU")).toString();
        return out;
    }

    const QString written =
        QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text, MADDE8::numeric(18,2)::text, "
                       "EMEKLI_KESINTI_TUTAR::numeric(18,2)::text, TIS::numeric(18,2)::text, "
                       "coalesce(TIS_ELLE_GIRIS::text, 'NULL'), FF_EKRAN_NO");

    ScriptedDialogs dialogs;
    int monthly = 0, second = 0;
};

// The item list keeps the main items and their "/2" and "/3" sub-items of
// the kinds 1, 2 and 19 (the fixture's staff item P1 among them); closing writes variant 1's
// statement over what an agreement screen had left.
TEST_F(VariantOneScreenTest, TheScreenListsItsItemsAndClosesWithItsOwnStatement)
{
    labourItem(QStringLiteral("P01/3"), QStringLiteral("Şoför"), QStringLiteral("Ay"), monthly);
    labourItem(QStringLiteral("P01/4"), QStringLiteral("Bekçi"), QStringLiteral("Ay"), monthly);
    labourItem(QStringLiteral("P02"), QStringLiteral("Saatlik"), QStringLiteral("Saat"));
    item(QStringLiteral("P03"), 5);
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TIS = 5, TIS_ELLE_GIRIS = 1, "
                       "EMEKLI_KESINTI_TUTAR = 7, FF_EKRAN_NO = 3 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    gSahibi = 0;

    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("frmFiyatFarkiHizmet_1"));
    Madde6Page *page = madde6(form);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(codes(*page).join(u' ').toStdString(), "P01 P01/2 P01/3 P1");
    for (int tab : {TabMadde5a, TabOtv, TabEmekliPrim, TabTopluIs, TabEkFF2022})
        EXPECT_FALSE(form->PC->isTabVisible(tab)) << tab;
    EXPECT_TRUE(form->PC->isTabVisible(TabMadde6));
    EXPECT_EQ(form->lblEkranNo->text(), QStringLiteral("Ekran No : 1"));
    EXPECT_EQ(form->LblMadde6->text().toStdString(),
              "F   = 12.000,00 TL+6.000,00 TL+0,00 TL+0,00 TL");
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal(18000));
    // Normal, disabled and retired staff have a daily and an hourly page each.
    for (LabourPage unit : {LabourPage::Daily, LabourPage::Hourly}) {
        QTabWidget *staff = page->unitPages->staffPages(unit);
        ASSERT_EQ(staff->count(), 3);
        EXPECT_EQ(staff->tabText(1), QStringLiteral("Engelli Personel"));
    }

    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(written), QStringLiteral("18000.00|18000.00|0.00|0.00|NULL|1"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Freed without closing (the bulk print) the payment keeps every column the
// close writes; closed, it writes without a word; a locked payment keeps
// them either way. A stored previous total comes back as a manual one.
TEST_F(VariantOneScreenTest, OnlyTheCloseOfAnOpenPaymentWrites)
{
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 1, MADDE8 = 2, "
                       "O_FIYAT_FARKI_TUTARI = 500 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    const QString before = paymentColumns(written);

    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->cbElleGiris->isChecked());
    EXPECT_EQ(form->EdOncekiHakedisFF->value(), Decimal(500));
    EXPECT_EQ(form->EdGenelToplam->value(), Decimal(18500));
    delete form;
    EXPECT_EQ(paymentColumns(written), before);

    gHakedisKilitli = true;
    ASSERT_NE(silent(), nullptr);
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(paymentColumns(written), before);

    gHakedisKilitli = false;
    ASSERT_NE(silent(), nullptr);
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(
        paymentColumns(written + QStringLiteral(", O_FIYAT_FARKI_TUTARI::numeric(18,2)::text"))
            .toStdString(),
        "18000.00|18000.00|0.00|0.00|NULL|1|500.00");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// A daily body the routing names but the database lacks is named once; its
// items keep no result, the monthly ones are priced.
TEST_F(VariantOneScreenTest, ADailyItemWithoutItsBodyIsNamedOnceAndLeftUnpriced)
{
    for (const auto &[code, parent] : {std::pair{"P01/3", monthly}, std::pair{"P04", 0}}) {
        const int daily = labourItem(QLatin1String(code), QStringLiteral("Günlük"),
                                     QStringLiteral("Gün"), parent);
        row(payment, daily, QStringLiteral("MIKTAR = 10"));
    }
    // Screen 1 routes by its own date.
    sql(QStringLiteral("INSERT INTO PROC_TAKIP (TARIH, PROC_NAME, PROC_NO) VALUES "
                       "('2010-01-01', 'SP_FIYAT_FARKI_MADDE6_GUNLUK', 9)"));
    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dialogs.texts().join(u'\n').toStdString(),
              "Fiyat farkı hesap yordamı bulunamadı: SP_FIYAT_FARKI_MADDE6_GUNLUK_9");
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(storedDifferences().toStdString(),
              "P01|12000.00 P01/2|6000.00 P01/3|NULL P04|NULL P1|0.00");
    EXPECT_EQ(paymentColumns(QStringLiteral("MADDE8::numeric(18,2)::text")).toStdString(),
              "18000.00");
}

// A disabled worker's hourly item shows its own page: the wage split into
// the 2 % and the 22.5 % premium bases.
TEST_F(VariantOneScreenTest, DisabledStaffHaveAnHourlyPageOfTheirOwn)
{
    const int hourly = labourItem(QStringLiteral("P01/3"), QStringLiteral("Engelli"),
                                  QStringLiteral("Saat"), monthly, 0, 1);
    row(payment, hourly, QStringLiteral("MIKTAR = 10"));
    Madde6Page *page = madde6(silent());
    ASSERT_NE(page, nullptr);
    // The helper dialog works on this screen's items.
    EXPECT_EQ(SgkPrimLiveScreen(), FiyatFarkiHizmetScreen(ServiceVariant::V1));
    page->grdDosyaPoz->selectRow(codes(*page).indexOf(QStringLiteral("P01/3")));
    QTabWidget *staff = page->unitPages->staffPages(LabourPage::Hourly);
    ASSERT_EQ(staff->currentIndex(), 1);
    const QAbstractItemModel *lines = staff->currentWidget()->findChild<QTableView *>()->model();
    QStringList captions;
    for (int row = 0; row < lines->rowCount(); ++row)
        captions << lines->index(row, 0).data().toString();
    EXPECT_EQ(captions.mid(3, 2),
              QStringList({"d- %2 Prime Esas Kazanç", "e- %22,5 Prime Esas Kazanç (c-d)"}));
    EXPECT_EQ(captions.mid(9), QStringList({"i- SGK Prim Maliyeti Toplamı", "j- Toplam"}));
    // The hour is paid as overtime at 50 %: 26000 / 225 = 115.56 and
    // 20000 / 225 = 88.89 raised give 173.34 − 133.34 = 40.00, for 10 hours.
    EXPECT_EQ(page->lblFF->text().toStdString(), "400,00 TL");
}

// Printed through the screen's routines, the disabled worker's hours get
// their own sequence and the premium details; nobody gets a pensioner row.
TEST_F(VariantOneScreenTest, ThePrintTablesFollowTheRoutinesOfScreenOne)
{
    const int hourly = labourItem(QStringLiteral("P01/3"), QStringLiteral("Engelli"),
                                  QStringLiteral("Saat"), monthly, 0, 1);
    row(payment, hourly, QStringLiteral("MIKTAR = 10"));
    TFrmFiyatFarkiHizmet *form = silent();
    ASSERT_NE(form, nullptr);
    CurrentServiceArticles().madde6Print(*form);
    const Madde6PrintTables &tables = madde6(form)->printTables;
    QStringList hourlyLines, details;
    for (int row = 0; row < tables.lines->rowCount(); ++row)
        if (tables.lines->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt() == hourly)
            hourlyLines << tables.lines->value(row, QStringLiteral("TANIM")).toString() +
                               QLatin1Char('=') +
                               Decimal::fromVariant(
                                   tables.lines->value(row, QStringLiteral("DEGER1")))
                                   .value_or(Decimal(-1))
                                   .toString();
    for (int row = 0; row < tables.detail->rowCount(); ++row)
        details << tables.detail->value(row, QStringLiteral("TANIM")).toString();
    // The routine gives no premium-base split (-1 stands for an empty
    // figure); no premium rate is in force, so the premium cost is 0 and the
    // total the overtime wage of 115.56 × 1.5.
    EXPECT_EQ(hourlyLines.mid(3).join(u'|').toStdString(),
              "d- %2 Prime Esas Kazanç=-1|e- %22,5 Prime Esas Kazanç (c-d)=-1|"
              "i- SGK Prim Maliyeti Toplamı=0|j- Toplam=173.34");
    EXPECT_EQ(details.size(), 4);
    EXPECT_EQ(tables.pensioner->rowCount(), 0);
    EXPECT_EQ(tables.summary->rowCount(), 4);
}

} // namespace
