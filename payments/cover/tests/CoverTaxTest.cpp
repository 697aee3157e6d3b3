/*
 * Checks how a cover works out VAT by rate, VAT withholding by ratio and the communication tax.
 * The tests price one-unit items, then either call a stored procedure alone or open a CoverSheet,
 * and compare the tax tables with the cover's lines and deduction rows. The tables are the link
 * between the two: the procedures fill them from the items, and the cover builds its captions, its
 * totals and the child rows under deduction 3 from them. Items must therefore be in place before a
 * cover opens, and a new cover is opened after each change. The last tests cover printing, locked
 * payments and a procedure that fails.
 */
#include "CoverPrint.h"
#include "CoverSheetFixture.h"
#include "HakedisKapak.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"

#include <QScopeGuard>

namespace {

// The payment of the cover tests without its 100,000.00 item: each test
// prices its own items, one unit each.
class CoverTaxTest : public CoverSheetTest
{
protected:
    // The base class has to run first: it creates the payment and the quantity row that is removed
    // here.
    void SetUp() override
    {
        CoverSheetTest::SetUp();
        clearQuantities();
    }

    // Removes the quantities but leaves the items in the file, where they earn nothing. Tests also
    // call it between cases to start again from an empty payment.
    void clearQuantities() const
    {
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    }

    // An item of one unit in the payment; `kdv` and `ratio` may be "NULL".
    int priced(const QString &code, int kind, const QString &price, const QString &kdv,
               const QString &ratio = QStringLiteral("NULL"), const QString &columns = {},
               const QString &values = {}) const
    {
        // Columns and values are two lists built side by side, so `columns` and `values` must name
        // the same number of entries in the same order. They go in as SQL text, which is why
        // "NULL" works for a rate or a ratio.
        const int id = item(code, kind,
                            QStringLiteral("BIRIM_FIYATI, KDV, TEVKIFAT_ORAN_ID") +
                                (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns),
                            price + QStringLiteral(", ") + kdv + QStringLiteral(", ") + ratio +
                                (values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        // With one unit the amount of the item is its unit price, so the prices in the tests can
        // be read as tax bases.
        row(payment, id, QStringLiteral("TOPLAM_MIKTAR = 1"));
        return id;
    }

    // The ID comes back as text because priced() joins it into a list of values.
    static QString ratioNamed(const char *name)
    {
        return scalar(
                   QStringLiteral("SELECT ID FROM TEVKIFAT_MAL_HIZMET_TANIMLARI WHERE TANIM = :t"),
                   {{QStringLiteral(":t"), QString::fromUtf8(name)}})
            .toString();
    }

    // A withholding definition of the test's own with its dated ratios.
    static QString ownRatio(const QString &name, const QString &datedRatios)
    {
        const QString id =
            scalar(QStringLiteral("INSERT INTO TEVKIFAT_MAL_HIZMET_TANIMLARI (TANIM) VALUES (:t) "
                                  "RETURNING ID"),
                   {{QStringLiteral(":t"), name}})
                .toString();
        // `datedRatios` is a list of SQL tuples of date, numerator and denominator; the select
        // puts the new definition's ID in front of each, so one call can store several periods.
        sql(QStringLiteral("INSERT INTO TEVKIFAT_ORANLARI (TEVKIFAT_ID, TARIH, ORAN1, ORAN2) "
                           "SELECT %1, v.* FROM (VALUES %2) v")
                .arg(id, datedRatios));
        return id;
    }

    // Runs one procedure for the payment without a cover, so its tables can be checked on their
    // own.
    void call(const char *procedure) const
    {
        ExecSql(
            QStringLiteral("CALL %1(%2, %3)").arg(QLatin1String(procedure)).arg(file).arg(payment));
    }

    // Binds the payment to :h, which each select passed in has to use for its filter.
    QStringList tableRows(const QString &select) const
    {
        return rowsOf(select, {{QStringLiteral(":h"), payment}});
    }

    // One text per rate in the order the rows were written, which puts the higher rate first.
    QStringList vatRates() const
    {
        return tableRows(QStringLiteral("SELECT KDV_ORAN::text || '|' || KDV_TUTAR::text FROM "
                                        "HAKEDIS_KDV WHERE HAKEDIS_ID = :h ORDER BY ID"));
    }

    // The withholding rows under deduction 3 are numbered downwards from −1, so the descending
    // order gives them as c1, c2.
    QStringList children() const
    {
        return tableRows(QStringLiteral(
            "SELECT SIRA_NO::text || '|' || ACIKLAMA || '|' || TUTAR::numeric(18,2)::text FROM "
            "HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND PARENT_ID = 3 ORDER BY SIRA_NO DESC"));
    }

    // Several VAT rates are always allowed here; `ratios` decides whether each item's own
    // withholding ratio counts or one ratio is shared by all.
    CoverContext several(bool ratios) const
    {
        CoverContext c = context(payment);
        c.cokluKdv = true;
        c.cokluTevkifat = ratios;
        return c;
    }

    void setFile(const QString &set) const
    {
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(set),
            {{QStringLiteral(":f"), file}});
    }
};

// VAT is rounded once for a group of the same article and rate, not per item: 999.99 × 0.20 =
// 199.998 becomes 200.00. Groups of different articles are then added up under their common rate.
TEST_F(CoverTaxTest, VatOfARateIsWorkedOutOnceOnTheGroupsRoundedBase)
{
    for (const char *code : {"A1", "A2", "A3"})
        priced(QLatin1String(code), 3, QStringLiteral("333.33"), QStringLiteral("20"));
    call("ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA");
    // 999.99 × 20 % = 200.00, where three items of 66.67 would owe 200.01.
    EXPECT_EQ(vatRates(), QStringList{QStringLiteral("20.00|200.00")});
    // The items of kind 3 appear as type 5. The group's VAT stands on its last row and the others
    // have none, so adding up the column counts it once.
    EXPECT_EQ(tableRows(QStringLiteral(
                  "SELECT TIP || '|' || TANIMI || '|' || ESASTUTAR || '|' || "
                  "coalesce(KDVLITUTAR::text, '-') FROM KDV_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :h "
                  "ORDER BY TANIMI")),
              QStringList({QStringLiteral("5|A1|333.33|-"), QStringLiteral("5|A2|333.33|-"),
                           QStringLiteral("5|A3|333.33|200.00")}));

    // A personnel item of article 6 at the same rate: the rate's VAT is the
    // two articles' group values together.
    priced(QStringLiteral("PERSONEL"), 2, QStringLiteral("1000"), QStringLiteral("20"));
    // A second run must replace the rows of the first, otherwise the rate would be listed twice
    // below.
    call("ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA");
    // 200.00 for the three items and 1,000.00 × 20 % = 200.00 for the personnel item, in one row
    // for the rate.
    EXPECT_EQ(vatRates(), QStringList{QStringLiteral("20.00|400.00")});
    EXPECT_EQ(tableRows(QStringLiteral("SELECT TIP || '|' || KDV || '|' || KDVLITUTAR FROM "
                                       "KDV_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :h AND TIP = 6")),
              QStringList{QStringLiteral("6|20.00|200.00")});
}

// With two rates the cover shows a line and a withholding row for each, and no rate to edit. Once
// the items are down to one rate it goes back to the single-rate form and removes the child rows.
TEST_F(CoverTaxTest, TwoRatesShowTheirOwnLinesAndShareOneRatio)
{
    priced(QStringLiteral("Y"), 3, QStringLiteral("1000"), QStringLiteral("20"));
    const int low = priced(QStringLiteral("D"), 3, QStringLiteral("500"), QStringLiteral("10"));
    CoverSheet cover(several(false));
    cover.Open();
    EXPECT_EQ(cover.vatCaption(), QStringLiteral("F) KDV Tutarı"));
    EXPECT_FALSE(cover.rateEditorVisible());
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("250.00"));
    const std::vector<BackCoverLine> lines = cover.backCoverLines();
    // An assertion, because front() and back() below need a line to refer to.
    ASSERT_EQ(lines.size(), 2u);
    const BackCoverLine &first = lines.front();
    EXPECT_EQ(first.caption, QStringLiteral("F1) KDV ORANI - ( % 20)"));
    EXPECT_EQ(first.field, QStringLiteral("KDV1"));
    EXPECT_EQ(first.value.toString(2), QStringLiteral("200.00"));
    EXPECT_TRUE(first.readOnly);
    EXPECT_EQ(lines.back().caption, QStringLiteral("F2) KDV ORANI - ( % 10)"));
    // One ratio, nine tenths, on each rate's VAT.
    EXPECT_EQ(children(),
              QStringList({QStringLiteral("-1|   c1) %20 KDV Tevkifatı (F1 x  9/10)  |180.00"),
                           QStringLiteral("-2|   c2) %10 KDV Tevkifatı (F2 x  9/10)  |45.00")}));
    EXPECT_EQ(line(cover, 3).aciklama, QStringLiteral("c) KDV Tevkifatı (F x (9/10))"));
    // The parent row carries the sum of its children, 180.00 + 45.00, and keeps the shared ratio
    // in its text.
    EXPECT_EQ(line(cover, 3).tutar.toString(2), QStringLiteral("225.00"));
    // E 1,500.00 + VAT 250.00; deductions 75.00 + 14.22 + 225.00.
    cover.CloseWrite();
    // Deductions 75.00 + 14.22 + 225.00 = 314.22, and 1,750.00 − 314.22 = 1,435.78. The children
    // are already in row 3 and must not be counted a second time.
    EXPECT_EQ(amounts(payment), QStringLiteral("1435.78|250.00|314.22|1500.00"));

    // One rate left: it becomes the payment's rate and the children go.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET KDV = 20 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), low}});
    // A rate that no item has, so the 20 expected below can come just from the items.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KDV_ORANI = 18 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    CoverSheet single(several(false));
    single.Open();
    EXPECT_EQ(single.vatCaption(), QStringLiteral("F) KDV Oranı"));
    EXPECT_TRUE(single.rateEditorVisible());
    // The rate is shown again but cannot be edited, since in a file with several rates it follows
    // from the items.
    EXPECT_TRUE(single.rateEditorReadOnly());
    EXPECT_EQ(single.record().kdvOrani, 20);
    // The whole 1,500.00 is now at 20 %.
    EXPECT_EQ(single.kdvTutar().toString(2), QStringLiteral("300.00"));
    EXPECT_TRUE(single.backCoverLines().empty());
    EXPECT_EQ(children(), QStringList());
}

// Each item brings its own ratio, applied to the VAT of its rate: 200.00 × 9 / 10 = 180.00 and
// 50.00 × 5 / 10 = 25.00. The child texts then show the VAT amount in place of F1 and F2, and the
// parent text names no ratio, as no single one holds.
TEST_F(CoverTaxTest, SeveralRatiosWithholdTheirShareOfTheirRatesVat)
{
    priced(QStringLiteral("Y"), 3, QStringLiteral("1000"), QStringLiteral("20"),
           ratioNamed("İşgücü Temin Hizmeti"));
    priced(QStringLiteral("D"), 3, QStringLiteral("500"), QStringLiteral("10"),
           ratioNamed("Yemek Servisi ve Organizasyonu"));
    CoverSheet cover(several(true));
    cover.Open();
    EXPECT_EQ(children(),
              QStringList({QStringLiteral("-1|   c1) %20 KDV Tevkifatı (200 x  9/10)  |180.00"),
                           QStringLiteral("-2|   c2) %10 KDV Tevkifatı (50 x  5/10)  |25.00")}));
    EXPECT_EQ(line(cover, 3).aciklama, QStringLiteral("c) KDV Tevkifatı"));
    EXPECT_EQ(line(cover, 3).tutar.toString(2), QStringLiteral("205.00"));
    // The report table has to agree with the rows of the cover, ratio by ratio.
    EXPECT_EQ(tableRows(QStringLiteral(
                  "SELECT KDV || '|' || KDV_TEVKIFATI || '|' || KDVLITUTAR || '|' || "
                  "TEVKIFAT_TUTARI || '|' || DURUM FROM TEVKIFAT_HESAP_TABLOSU_RAPOR "
                  "WHERE HAK_ID = :h ORDER BY KDV DESC")),
              QStringList({QStringLiteral("20.00|9/10|200.00|180.00|SON"),
                           QStringLiteral("10.00|5/10|50.00|25.00|SON")}));
}

// Checks which ratio applies, both in the report table the procedure fills and in the rows the
// cover makes of it. A definition may hold several dated ratios, and the latest one not after the
// payment's start is used: for 2024-01-15 that is the 3/10 of January, not the 6/10 of February.
TEST_F(CoverTaxTest, TheRatioInForceDecidesTheWithheldPart)
{
    struct Case
    {
        QString ratio;
        const char *server; // ratio in force | TEVKIFAT_TUTARI of VAT 200.00
        // Child rows expected on the cover. The list is empty for the ratio 0/0, which is stored
        // as nothing withheld and gives no row.
        QStringList client;
    };
    // The payment starts on 2024-01-15.
    const QString dated = ownRatio(
        QStringLiteral("Deneme tarihli"),
        QStringLiteral("(TIMESTAMP '2024-01-01', 3, 10), (TIMESTAMP '2024-02-01', 6, 10)"));
    const QString whole =
        ownRatio(QStringLiteral("Deneme tam"), QStringLiteral("(TIMESTAMP '2000-01-01', 10, 10)"));
    for (const Case &c :
         {Case{whole,
               "10/10|200.00",
               {QStringLiteral("-1|   c1) %20 KDV Tevkifatı (200 x  10/10)  |200.00")}},
          Case{ratioNamed("Diğer"),
               "2/10|40.00",
               {QStringLiteral("-1|   c1) %20 KDV Tevkifatı (200 x  2/10)  |40.00")}},
          Case{dated,
               "3/10|60.00",
               {QStringLiteral("-1|   c1) %20 KDV Tevkifatı (200 x  3/10)  |60.00")}},
          Case{ratioNamed("Tevkifat Uygulanmıyor"), "0/0|0.00", {}}}) {
        // Leaves the new item as the payment's single earning one, so each case has one row to
        // compare.
        clearQuantities();
        // The items of earlier cases stay in the file, so the ratio's ID makes each code
        // different.
        priced(QStringLiteral("R") + c.ratio, 3, QStringLiteral("1000"), QStringLiteral("20"),
               c.ratio);
        CoverSheet cover(several(true));
        cover.Open();
        EXPECT_EQ(tableRows(QStringLiteral("SELECT KDV_TEVKIFATI || '|' || TEVKIFAT_TUTARI FROM "
                                           "TEVKIFAT_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :h")),
                  QStringList{QLatin1String(c.server)});
        EXPECT_EQ(children(), c.client) << c.server;
    }

    // A goods file counts only the rows with something withheld: a ratio of
    // nothing in ten adds no line there, while a service file shows it.
    clearQuantities();
    // Nothing in ten differs from the 0/0 above: it is a real ratio with a numerator of zero.
    const QString none =
        ownRatio(QStringLiteral("Deneme sıfır"), QStringLiteral("(TIMESTAMP '2000-01-01', 0, 10)"));
    priced(QStringLiteral("S"), 3, QStringLiteral("1000"), QStringLiteral("20"), none);
    CoverSheet service(several(true));
    service.Open();
    EXPECT_EQ(children(),
              QStringList{QStringLiteral("-1|   c1) %20 KDV Tevkifatı (200 x  0/10)  |0.00")});
    CoverContext goods = several(true);
    goods.teminTuru = 2;
    CoverSheet purchase(goods);
    purchase.Open();
    // The row the service cover stored for the same payment has to go as well.
    EXPECT_EQ(children(), QStringList());
}

// An item of kind 12 has a vehicle part and a driver part in its price, each with a ratio of its
// own. The procedure writes one row for each part: 600 × 20 % × 5 / 10 = 60.00 and 400 × 20 % × 9
// / 10 = 72.00.
TEST_F(CoverTaxTest, VehicleHireSplitsIntoVehicleAndDriverRows)
{
    // BFARAC and BFSOFOR add up to the unit price of 1,000. The usual ratio column serves the
    // vehicle, the additional one the driver.
    const int hire = priced(QStringLiteral("V"), 12, QStringLiteral("1000"), QStringLiteral("20"),
                            ratioNamed("Servis Taşımacılığı Hizmeti"),
                            QStringLiteral("BFARAC, BFSOFOR, TEVKIFAT_ORAN_ID_SOFOR"),
                            QStringLiteral("600, 400, ") + ratioNamed("İşgücü Temin Hizmeti"));
    const QString split = QStringLiteral(
        "SELECT TANIMI || '|' || TUTAR || '|' || KDV_TEVKIFATI || '|' || TEVKIFAT_TUTARI FROM "
        "TEVKIFAT_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :h ORDER BY SIRA_NO");
    call("ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA");
    // VAT 120.00 on the vehicle, 80.00 on the driver.
    EXPECT_EQ(tableRows(split), QStringList({QStringLiteral("V - Araç|600.00|5/10|60.00"),
                                             QStringLiteral("V - Şoför|400.00|9/10|72.00")}));

    // Without a ratio for the driver that row disappears. The vehicle row keeps its base of 600.00
    // and does not take over the driver's 400.00.
    sql(QStringLiteral(
            "UPDATE DOSYA_POZ SET TEVKIFAT_ORAN_ID_SOFOR = NULL WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), hire}});
    call("ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA");
    EXPECT_EQ(tableRows(split), QStringList{QStringLiteral("V - Araç|600.00|5/10|60.00")});
}

// When the prices already contain the communication tax, it is taken out of E before VAT and stamp
// duty: 10,000.00 − 150.00 = 9,850.00. Income tax stays on the full E.
TEST_F(CoverTaxTest, CommunicationTaxInThePricesLowersTheBaseOfStampDutyAndVat)
{
    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 1, OIV_BIRIM_FIYATA_DAHIL = 1"));
    // E 10,000.00, of which 1,500.00 on a kind-26 item at the shipped 10 %.
    priced(QStringLiteral("H"), 3, QStringLiteral("8500"), QStringLiteral("20"));
    priced(QStringLiteral("T"), 26, QStringLiteral("1500"), QStringLiteral("20"));
    CoverContext c = context(payment);
    // The cover takes this from its context while the procedures look at the file's row, so both
    // have to be set.
    c.elektronikHaberlesme = true;
    CoverSheet cover(c);
    cover.Open();
    EXPECT_EQ(cover.oivToplam().toString(2), QStringLiteral("150.00"));
    EXPECT_EQ(cover.StampDutyBase().toString(2), QStringLiteral("9850.00"));
    // 9,850.00 × 20 %; on the full E it would be 2,000.00.
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("1970.00"));
    EXPECT_EQ(line(cover, 1).tutar.toString(2), QStringLiteral("500.00"));
    // 9,850.00 × 0.948 % = 93.378.
    EXPECT_EQ(line(cover, 2).tutar.toString(2), QStringLiteral("93.38"));
    ASSERT_EQ(cover.backCoverLines().size(), 1u);
    EXPECT_EQ(cover.backCoverLines().front().caption,
              QStringLiteral("F.1) KDV ve Damga Vergisi Matrahı (E - ÖİV)"));
    EXPECT_EQ(cover.backCoverLines().front().value.toString(2), QStringLiteral("9850.00"));
    // E 10,000.00 plus VAT 1,970.00. The 150.00 is not added, as E already contains it.
    EXPECT_EQ(cover.genelToplam().toString(2), QStringLiteral("11970.00"));
}

// When the prices do not contain the communication tax, it is added after VAT as a line of its own
// and lowers no base: VAT stays 2,000.00 on 10,000.00.
TEST_F(CoverTaxTest, CommunicationTaxOnTopIsItsOwnLineOfTheAccrual)
{
    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 1, OIV_BIRIM_FIYATA_DAHIL = 0"));
    // The payment ends on 2024-01-31: the 7.5 % of 2023 is in force.
    sql(QStringLiteral("INSERT INTO OIV_ORAN (OIV_TIP_ID, TARIH, ORAN) "
                       "VALUES (1, TIMESTAMP '2023-01-01', 0.075)"));
    priced(QStringLiteral("T"), 26, QStringLiteral("10000"), QStringLiteral("20"));
    CoverContext c = context(payment);
    c.elektronikHaberlesme = true;
    CoverSheet cover(c);
    cover.Open();
    // The rate is stored as a fraction, 0.075, while the cover's caption shows it as a percentage
    // with a decimal comma.
    EXPECT_EQ(tableRows(QStringLiteral("SELECT OIV_TIP_ID || '|' || ESAS_TUTAR::numeric(18,2) || "
                                       "'|' || ORAN::numeric(6,3) || '|' || "
                                       "OIV_TUTAR::numeric(18,2) FROM HAKEDIS_OIV_DETAY WHERE "
                                       "HAKEDIS_ID = :h")),
              QStringList{QStringLiteral("1|10000.00|0.075|750.00")});
    EXPECT_EQ(cover.oivToplam().toString(2), QStringLiteral("750.00"));
    const std::vector<BackCoverLine> lines = cover.backCoverLines();
    ASSERT_EQ(lines.size(), 1u);
    const BackCoverLine &tax = lines.front();
    EXPECT_EQ(tax.caption, QStringLiteral("Özel İletişim Vergisi %7,5"));
    EXPECT_EQ(tax.field, QStringLiteral("calcOIV_1"));
    EXPECT_TRUE(tax.boldRed);
    // 10,000.00 + VAT 2,000.00 + 750.00; the stamp duty stays on E.
    EXPECT_EQ(cover.genelToplam().toString(2), QStringLiteral("12750.00"));
    EXPECT_EQ(line(cover, 2).tutar.toString(2), QStringLiteral("94.80"));

    // A file that is not electronic communications keeps its stored total.
    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 0"));
    // A total that no calculation here would give, so keeping it can be told from computing it
    // again.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OIV_TOPLAM = 123 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    call("SP_HAKEDIS_OIV_HESAPLA");
    // The procedure leaves the total alone but removes the detail rows of the earlier run, hence
    // 123.00 next to a count of 0.
    EXPECT_EQ(
        tableRows(QStringLiteral("SELECT OIV_TOPLAM::numeric(18,2)::text || '|' || "
                                 "(SELECT count(*) FROM HAKEDIS_OIV_DETAY o WHERE "
                                 "o.HAKEDIS_ID = :h) FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")),
        QStringList{QStringLiteral("123.00|0")});
    sql(QStringLiteral("DELETE FROM OIV_ORAN WHERE TARIH = TIMESTAMP '2023-01-01'"));
}

// The printed list has a heading row for the tax type, one row for each item that earned
// something, and a total row. Heading and total have no code, and the heading has no amounts
// either.
TEST_F(CoverTaxTest, PrintListsEachTaxTypeWithItsEarningItemsAndTotal)
{
    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 1, OIV_BIRIM_FIYATA_DAHIL = 0"));
    sql(QStringLiteral("INSERT INTO OIV_ORAN (OIV_TIP_ID, TARIH, ORAN) "
                       "VALUES (1, TIMESTAMP '2023-01-01', 0.075)"));
    // The rate is dated and belongs to no file, so it would stay in force for other tests. The
    // guard removes it on every way out, a failed assertion or an exception included.
    const auto noRate = qScopeGuard([] {
        ExecSql(QStringLiteral("DELETE FROM OIV_ORAN WHERE TARIH = TIMESTAMP '2023-01-01'"));
    });
    priced(QStringLiteral("T1"), 26, QStringLiteral("10000"), QStringLiteral("20"));
    priced(QStringLiteral("T2"), 26, QStringLiteral("333.33"), QStringLiteral("20"));
    // An item of the type that earned nothing in this payment is left out.
    const int idle = priced(QStringLiteral("T3"), 26, QStringLiteral("50"), QStringLiteral("20"));
    // The item keeps its quantity row, now at zero, so it is the amount that has to keep it off
    // the list.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET TOPLAM_MIKTAR = 0 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), idle}});
    CoverContext c = context(payment);
    c.elektronikHaberlesme = true;
    CoverSheet cover(c);
    cover.Open();
    // Declared before the print data that takes it as owner, so it is destroyed after it.
    QObject owner;
    CoverPrintData data(cover, &owner);
    data.Prepare();
    SqlDataSet &list = *data.qOIVHesapKalem;
    QStringList lines;
    for (int r = 0; r < list.recordCount(); ++r) {
        // Reads one cell as it would be compared: null as empty text, a number with two decimals,
        // anything else as it is. Null is tested first, so an empty amount does not turn up as a
        // figure.
        const auto at = [&](const char *field) {
            const QVariant v = list.valueAt(r, list.fieldIndex(QLatin1String(field)));
            const std::optional<Decimal> amount = Decimal::fromVariant(v);
            return v.isNull() ? QString() : amount ? amount->toString(2) : v.toString();
        };
        lines << QStringList{at("KODU"), at("TANIMI"), at("TUTAR"), at("OIV_TUTAR")}.join(
            QLatin1Char('|'));
    }
    // Read from the table instead of written out, so the test does not depend on the wording of
    // the type.
    const QString type = scalar(QStringLiteral("SELECT KOD || '. ' || ACIKLAMA FROM OIV_TIP "
                                               "WHERE OIV_TIP_ID = 1"))
                             .toString();
    // 7.5 % of 10,333.33 is 775.00 for the type; the items' own are rounded apart.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("|") + type + QStringLiteral("||"),
                                  QStringLiteral("T1|T1|10000.00|750.00"),
                                  QStringLiteral("T2|T2|333.33|25.00"),
                                  QStringLiteral("|Toplam :|10333.33|775.00")}));
}

// A locked or an archived payment must keep its tax tables exactly as they are, even if the items
// have changed since, and still show figures based on them.
TEST_F(CoverTaxTest, ALockedPaymentRebuildsNoTaxTable)
{
    setFile(QStringLiteral("ELEKTRONIK_HABERLESME = 1"));
    priced(QStringLiteral("Y"), 3, QStringLiteral("1000"), QStringLiteral("20"),
           ratioNamed("İşgücü Temin Hizmeti"));
    priced(QStringLiteral("T"), 26, QStringLiteral("500"), QStringLiteral("10"));
    CoverSheet open(several(true));
    // An open payment fills the tables, which gives the state that must be kept.
    open.Open();
    // Joins the rows of four tables into one text. The IDs are part of it because rows deleted and
    // written again would get new ones even with the same amounts.
    const QString tables = QStringLiteral(
        "SELECT (SELECT string_agg(ID || ':' || KDV_TUTAR, ',' ORDER BY ID) FROM HAKEDIS_KDV "
        "WHERE HAKEDIS_ID = :h) || '/' || (SELECT string_agg(ID::text, ',' ORDER BY ID) FROM "
        "TEVKIFAT_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :h) || '/' || (SELECT string_agg(ID || ':' "
        "|| OIV_TUTAR, ',' ORDER BY ID) FROM HAKEDIS_OIV_DETAY WHERE HAKEDIS_ID = :h) || '/' || "
        "(SELECT string_agg(ID::text, ',' ORDER BY ID) FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = "
        ":h)");
    const QStringList before = tableRows(tables);
    // Added after the tables were filled: a rebuild would bring in a third rate with 3.00 of VAT
    // and make the total 253.00.
    priced(QStringLiteral("Z"), 3, QStringLiteral("300"), QStringLiteral("1"));
    for (bool archived : {false, true}) {
        CoverContext c = several(true);
        c.elektronikHaberlesme = true;
        // Exactly one of the two flags is set in each round, so each has to work without the
        // other.
        c.locked = !archived;
        c.archived = archived;
        CoverSheet cover(c);
        cover.Open();
        EXPECT_EQ(tableRows(tables), before) << archived;
        // Computed from the stored rates all the same: 200.00 and 50.00.
        EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("250.00"));
    }
}

// A VAT procedure that fails must not stop the cover from opening. The error is collected, the
// rows of the last good run stay, and the cover goes on with them.
TEST_F(CoverTaxTest, AFailingVatTableIsReportedAndTheEarlierRowsStand)
{
    priced(QStringLiteral("Y"), 3, QStringLiteral("1000"), QStringLiteral("20"));
    priced(QStringLiteral("D"), 3, QStringLiteral("500"), QStringLiteral("10"));
    // The covers built here get this from their context; ShowHakedisKapak is handed none, so the
    // file itself has to say it too.
    sql(QStringLiteral("UPDATE DOSYA SET COKLUKDV = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    CoverSheet(several(false)).Open();
    const QStringList before = vatRates();
    ASSERT_EQ(before, QStringList({QStringLiteral("20.00|200.00"), QStringLiteral("10.00|50.00")}));

    // The table refuses a row from now on: the procedure fails after its
    // delete, which must be undone with it.
    ExecSql(QStringLiteral("ALTER TABLE KDV_HESAP_TABLOSU_RAPOR ADD CONSTRAINT DENEME_SINIR "
                           "CHECK (TUTAR < 800) NOT VALID"));
    // With this item the 10 % group would reach 800.00 and its VAT 80.00, so a rebuilt table could
    // not be mistaken for the old one. The run fails on the item of 1,000.00, which the constraint
    // refuses; NOT VALID spared the rows already there.
    priced(QStringLiteral("Z"), 3, QStringLiteral("300"), QStringLiteral("10"));
    CoverSheet cover(several(false));
    cover.Open();
    ASSERT_EQ(cover.openErrors().size(), 1);
    // PostgreSQL folds unquoted names to lower case, so the message spells the constraint that
    // way.
    EXPECT_TRUE(cover.openErrors().front().contains(QStringLiteral("deneme_sinir")))
        << cover.openErrors().front().toStdString();
    // Both rates are still there, so the procedure's delete was rolled back along with its failed
    // insert.
    EXPECT_EQ(vatRates(), before);
    // 200.00 + 50.00 from the kept rows; a rebuild would have given 280.00.
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("250.00"));

    // The recompute's silent cover shows it once, when it closes.
    ScriptedDialogs dialogs;
    reopen();
    ShowHakedisKapak(true);
    // The silent cover has met the same error by now but holds it back until CloseHakedisKapak.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    CloseHakedisKapak();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().contains(QStringLiteral("deneme_sinir")));
    ExecSql(QStringLiteral("ALTER TABLE KDV_HESAP_TABLOSU_RAPOR DROP CONSTRAINT DENEME_SINIR"));
}

} // namespace
