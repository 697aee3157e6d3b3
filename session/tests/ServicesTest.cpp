/*
 * Runs the cost, sub-item, signature, timesheet and export functions and checks the globals, rows,
 * messages and files they leave behind. The base fixture resets the current file, payment and
 * user, and the derived fixtures build their rows through small SQL helpers. Much of the tested
 * code finds its subject through gDosyaID and gHakedisID, so a test must set these before it
 * calls. ScriptedDialogs collects message texts, which lets a test check for silence as well as
 * for a warning. The two dispatcher tests use no database and stand outside the fixture.
 */
#include "AppError.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "DmDosya.h"
#include "DmDosyaServices.h"
#include "GridExport.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TimesheetDispatcher.h"

#include <QTableView>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Services : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // These globals outlive a test, so a file or payment selected by an earlier one would
        // otherwise still be current here.
        gDosyaID = 0;
        gHakedisID = 0;
        gUserID = 1;
    }

    // Inserts a file and returns its id. The column and value texts are spliced into the
    // statement, so they must match in number and order; the values may hold named placeholders,
    // which are bound from params. DOSYA_NO uses clock_timestamp() because, unlike now(), it moves
    // on within a transaction, so files added one after another get different numbers.
    static int AddFile(const QString &columns, const QString &values,
                       const QVariantMap &params = {})
    {
        return scalar(
                   QStringLiteral("INSERT INTO DOSYA (TEMIN_TURU, DOSYA_NO, BIRIM_ID, %1) VALUES "
                                  "(3, 'D-' || clock_timestamp()::text, 1, %2) RETURNING DOSYA_ID")
                       .arg(columns, values),
                   params)
            .toInt();
    }
    // The start date also serves as the payment number, and the end is one month later:
    // '2024-01-01' gives a payment ending on 2024-02-01. Passing 1 as the last argument makes the
    // payment locked.
    static int AddPayment(int dosyaId, const QString &start, int locked = 0)
    {
        return scalar(
                   QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, KILITLI) VALUES (:d, :s, :s::timestamp, "
                                  ":s::timestamp + interval '1 month', :k) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":d"), dosyaId},
                    {QStringLiteral(":s"), start},
                    {QStringLiteral(":k"), locked}})
            .toInt();
    }

    // Each test gets a new fixture object, so the collected texts start empty.
    ScriptedDialogs dialogs;
};

// --- Meal and transport cost -------------------------------------------------

class MealCost : public Services
{
protected:
    void SetUp() override
    {
        Services::SetUp();
        // Rows already in these tables could also match the tender dates and change the expected
        // amounts, so they are removed before the test rates go in.
        for (const char *table : {"BORDRO_SG_PRIM_ORANLARI", "FIYAT_FARKI_ENDEKS",
                                  "BORDRO_YEMEK_ISTISNASI_ORAN", "BORDRO_YEMEK_ISTISNASI_TUTAR"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The rates cover 2024 and 2025 only, which leaves June 2023 without one for the refusal
        // test. The employer's 15.75 is the rate used in the worked figures below; the 14 does not
        // enter them.
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                           "TARIH_BASLANGIC, TARIH_BITIS) VALUES (0, 5, 14, 15.75, '2024-01-01', "
                           "'2025-12-31')"));
        // The minimum wage of a month is the index of the month before.
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M11) VALUES (4, 2024, "
                           "17002.12)"));
        // The percentage covers 2024 and the fixed amount below covers 2025, with no overlap. The
        // tender dates 2024-12-31 and 2025-01-01 sit on either side of that border, so a one-day
        // slip in the date comparison would pick the wrong rule.
        sql(QStringLiteral("INSERT INTO BORDRO_YEMEK_ISTISNASI_ORAN (BASTARIH, BITTARIH, ORAN) "
                           "VALUES ('2024-01-01', '2024-12-31', 7)"));
        sql(QStringLiteral("INSERT INTO BORDRO_YEMEK_ISTISNASI_TUTAR (BASTARIH, BITTARIH, TUTAR) "
                           "VALUES ('2025-01-01', '2025-12-31', 240)"));
        // No costing in these tests gives -1, so a value still at -1 afterwards proves that the
        // cost was not written.
        gYemekBrutMaliyet = Decimal(-1);
        gYolBrutMaliyet = Decimal(-1);
    }
    // Makes a file current with a profit of 10 percent and an expense of 5 percent. Both are taken
    // from the cost including premium, not from each other: on 167.38 they give 16.74 and 8.37.
    // The last two arguments are 0 or 1 and decide which of the two costs is calculated.
    static void OpenFile(const QString &tender, int meals, int transport)
    {
        gDosyaID = AddFile(QStringLiteral("IHALE_TARIHI, YUKLENICI_KAR_ORANI, SOZLESME_GIDERI, "
                                          "YEMBEDELVARMI, YOLBEDELVARMI"),
                           QStringLiteral(":t, 10, 5, :m, :y"),
                           {{QStringLiteral(":t"), tender},
                            {QStringLiteral(":m"), meals},
                            {QStringLiteral(":y"), transport}});
    }
};

TEST_F(MealCost, TheExemptionIsRateBasedUpTo2024AndAFixedAmountFrom2025)
{
    // 2024: w = round(7 % of 17002.12 / 30) = 39.67; E = 110.33;
    // F = 150 + round(15.75 % of E) = 167.38; G = 16.74; expense 8.37.
    OpenFile(QStringLiteral("2024-12-31"), 1, 1);
    // The tender is in December, so the wage is the November index M11. The premium is due only on
    // the part of the fee above the exemption, 150 - 39.67 = 110.33, and the total is 167.38 +
    // 16.74 + 8.37 = 192.49.
    CalcYemekYolMaliyet(Decimal(150), Decimal(80));
    EXPECT_EQ(gYemekBrutMaliyet.toString(2), QStringLiteral("192.49"));
    // R = 80 + 12.60; T = 9.26; expense 4.63.
    EXPECT_EQ(gYolBrutMaliyet.toString(2), QStringLiteral("106.49"));

    // 2025: the fixed 240 is above the fee, so no premium: 150 + 15 + 7.50.
    OpenFile(QStringLiteral("2025-01-01"), 1, 0);
    CalcYemekYolMaliyet(Decimal(150), Decimal(80));
    EXPECT_EQ(gYemekBrutMaliyet.toString(2), QStringLiteral("172.50"));
    // This is still the value from the first call, since the new file does not pay transport. A
    // caller that changes files therefore sees the old cost unless it resets the global.
    EXPECT_EQ(gYolBrutMaliyet.toString(2), QStringLiteral("106.49")) << "a part that does not run";

    // An item that keeps its own profit rate of 20 %: 150 + 30 + 7.50.
    CalcYemekYolMaliyet(Decimal(150), Decimal(80), Decimal(20));
    // The third argument replaces only the file's profit rate of 10; the expense still comes from
    // the file at 5 percent, 7.50.
    EXPECT_EQ(gYemekBrutMaliyet.toString(2), QStringLiteral("187.50"));
}

TEST_F(MealCost, ATenderDateWithoutAPremiumRateIsRefusedAndLeavesTheCostsAlone)
{
    OpenFile(QStringLiteral("2023-06-30"), 1, 1);
    try {
        CalcYemekYolMaliyet(Decimal(150), Decimal(80));
        ADD_FAILURE() << "costed without a premium rate";
    } catch (const AppError &e) {
        // The message names the month of the tender date as month and year, so the user can tell
        // which period lacks a rate.
        EXPECT_TRUE(e.message().contains(QStringLiteral("SGK prim oranı tanımlı olmayan dönem: 06.2023")))
            << e.message().toStdString();
    }
    // The refusal must come before either global is assigned, or a caller that catches the error
    // would go on with a half-updated pair.
    EXPECT_EQ(gYemekBrutMaliyet, Decimal(-1));
    EXPECT_EQ(gYolBrutMaliyet, Decimal(-1));
}

TEST_F(MealCost, AFilePayingOnlyTransportGetsTheTransportCostWithItsPremium)
{
    OpenFile(QStringLiteral("2024-12-31"), 0, 1);
    CalcYemekYolMaliyet(Decimal(150), Decimal(80));
    // The meal fee is passed in but ignored, because the file's meal flag is 0.
    EXPECT_EQ(gYemekBrutMaliyet, Decimal(-1));
    EXPECT_EQ(gYolBrutMaliyet.toString(2), QStringLiteral("106.49"));
}

// --- Generated sub-items -------------------------------------------------------

class SubItems : public Services
{
protected:
    void SetUp() override
    {
        Services::SetUp();
        gDosyaID = AddFile(QStringLiteral("YEMBEDELVARMI, YOLBEDELVARMI"), QStringLiteral("1, 1"));
        payment = AddPayment(gDosyaID, QStringLiteral("2024-01-01"));
    }
    // Adds an item, or a sub-item when pozId holds the id of its parent; the default is bound as
    // NULL. Each item carries a meal deduction of 12.5 and a transport deduction of 0, and the
    // tests rely on that difference to get one generated sub-item and not the other.
    int AddItem(const QString &unit, const QVariant &pozId = {}, int siraNo = 1,
                const QString &code = QStringLiteral("P-1"))
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, SIRA_NO, KODU, "
                                     "TANIMI, BIRIM, PUANTAJ_CETVEL_ID, YEMEK_KESINTI_TUTARI, "
                                     "YOL_KESINTI_TUTARI, YEMBEDEL, YOLBEDEL) VALUES (:d, :p, :s, "
                                     ":k, 'Temizlik Personeli', :b, 1, 12.5, 0, 150, 80) "
                                     "RETURNING DOSYA_POZ_ID"),
                      {{QStringLiteral(":d"), gDosyaID},
                       {QStringLiteral(":p"), pozId},
                       {QStringLiteral(":s"), siraNo},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":b"), unit}})
            .toInt();
    }
    // Creates a quantity row in the fixture's payment plus one detail row under it, so that a
    // deletion can be checked at both levels.
    void AddQuantity(int itemId)
    {
        const int metraj =
            scalar(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, "
                                  "DOSYA_POZ_ID) VALUES (:h, :p) RETURNING METRAJ_ID"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), itemId}})
                .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, TIP) VALUES (:m, 1)"),
            {{QStringLiteral(":m"), metraj}});
    }
    static QStringList SubItemCodes(int itemId)
    {
        QStringList codes;
        QSqlQuery q =
            sql(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p ORDER BY KODU"),
                {{QStringLiteral(":p"), itemId}});
        while (q.next())
            codes.append(q.value(0).toString());
        return codes;
    }
    // Reads the item afresh on each call, so an UPDATE made just before is seen. The caller owns
    // the data set; in a call such as f(*ItemRow(item)) the temporary lives until the full
    // expression ends, which is long enough for f but not for keeping the reference.
    static std::unique_ptr<SqlDataSet> ItemRow(int itemId)
    {
        return CreateParamQuery(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                                {{QStringLiteral(":p"), itemId}}, true);
    }
    int payment = 0;
};

TEST_F(SubItems, ADailyItemDropsItsMissingMealAndTransportSubItemsWithTheirQuantities)
{
    // The unit decides the outcome: for a daily item the missing-meal sub-item (/4, number 12) and
    // the missing-transport one (/5, number 13) are removed, while the hourly /3 is not one of the
    // pair and must survive.
    const int item = AddItem(QStringLiteral("Gün"));
    const int meal = AddItem(QStringLiteral("Gün"), item, 12, QStringLiteral("P-1/4"));
    const int transport = AddItem(QStringLiteral("Gün"), item, 13, QStringLiteral("P-1/5"));
    AddItem(QStringLiteral("Saat"), item, 3, QStringLiteral("P-1/3"));
    AddQuantity(meal);
    AddQuantity(transport);

    SyncEksikYemekYolKalemleri(*ItemRow(item), QString());

    EXPECT_THAT(SubItemCodes(item), ElementsAre(QStringLiteral("P-1/3")));
    // Only the two dropped sub-items were given quantities, so empty tables mean that both the
    // rows and their details went with them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HAKEDIS_METRAJ")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HAKEDIS_METRAJ_DETAY")).toInt(), 0);
}

TEST_F(SubItems, AMonthlyItemGetsItsMealSubItemAndNoTransportOneWithoutADeduction)
{
    const int item = AddItem(QStringLiteral("Ay"));
    SyncEksikYemekYolKalemleri(*ItemRow(item), QString());
    // The meal deduction of 12.5 creates P-1/4, and the transport deduction of 0 creates no P-1/5,
    // although the file pays transport.
    EXPECT_THAT(SubItemCodes(item), ElementsAre(QStringLiteral("P-1/4")));
    QSqlQuery q = sql(QStringLiteral("SELECT TANIMI, BIRIM, SIRA_NO, ALT_KALEM_TIP, BIRIM_FIYATI "
                                     "FROM DOSYA_POZ WHERE POZ_ID = :p"),
                      {{QStringLiteral(":p"), item}});
    ASSERT_TRUE(q.next());
    // The sub-item takes the parent's name with a suffix but not its unit: the parent is monthly,
    // while the deduction is counted in days. Its unit price is the parent's meal deduction, 12.5.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Temizlik Personeli (Eksik Yemek Bedeli)"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Gün"));
    EXPECT_EQ(q.value(2).toInt(), 12);
    EXPECT_EQ(q.value(3).toInt(), 4);
    EXPECT_EQ(q.value(4).toDouble(), 12.5);

    // A renamed item keeps one sub-item, renamed with it.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET KODU = 'P-2' WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // ItemRow runs after the UPDATE and so carries the new code P-2, while the old code has to be
    // passed separately. The result must be P-2/4 alone, without a leftover P-1/4.
    SyncEksikYemekYolKalemleri(*ItemRow(item), QStringLiteral("P-1"));
    EXPECT_THAT(SubItemCodes(item), ElementsAre(QStringLiteral("P-2/4")));
}

TEST_F(SubItems, DeleteAltKalemlerTakesOnlyTheListedNumbersAndRefusesOtherText)
{
    const int item = AddItem(QStringLiteral("Gün"));
    AddItem(QStringLiteral("Gün"), item, 12, QStringLiteral("P-1/4"));
    AddItem(QStringLiteral("Gün"), item, 13, QStringLiteral("P-1/5"));
    // The list of numbers arrives as text, so anything other than numbers must raise an error
    // before a statement runs. That P-1/4 is still there at the end also shows that this call
    // deleted nothing.
    EXPECT_THROW(DeleteAltKalemler(gDosyaID, QStringLiteral("12) OR (1=1"), true), AppError);
    DeleteAltKalemler(gDosyaID, QStringLiteral("13"), true);
    EXPECT_THAT(SubItemCodes(item), ElementsAre(QStringLiteral("P-1/4")));
}

// A sub-item gets a quantity row only in a payment that is unlocked and already has one for the
// parent item. The three payments cover the cases: the first meets both conditions, the February
// one has no parent row, and the March one has a parent row but is locked.
TEST_F(SubItems, ReconfigureGivesSubItemsTheirQuantityRowsInUnlockedPaymentsOnly)
{
    const int later = AddPayment(gDosyaID, QStringLiteral("2024-02-01"));
    const int locked = AddPayment(gDosyaID, QStringLiteral("2024-03-01"), 1);
    const int item = AddItem(QStringLiteral("Gün"));
    const int sub = AddItem(QStringLiteral("Gün"), item, 12, QStringLiteral("P-1/4"));
    // Gives the payments holding a quantity row for the item as a comma-separated list in id
    // order. With no rows string_agg yields NULL, which toString() turns into an empty string.
    auto quantities = [&](int itemId) {
        return scalar(QStringLiteral("SELECT string_agg(HAKEDIS_ID::text, ',' ORDER BY HAKEDIS_ID) "
                                     "FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":p"), itemId}})
            .toString();
    };

    ReconfigureKalem(item, QStringLiteral("Temizlik Personeli"));
    EXPECT_TRUE(quantities(sub).isEmpty()) << "an item without quantity rows stays as it is";
    EXPECT_TRUE(dialogs.texts().isEmpty());

    for (const int hakedis : {payment, locked}) {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
            {{QStringLiteral(":h"), hakedis}, {QStringLiteral(":p"), item}});
    }
    dm->OpenDosya(gDosyaID);
    // Selects a payment other than the one to be changed, so the check of gHakedisID below can
    // show that the user's selection survives the work on other payments.
    dm->SelectHakedis(later);
    ReconfigureKalem(item, QStringLiteral("Temizlik Personeli"));
    // A single id is expected: the locked payment is left out although the parent item has a
    // quantity there.
    EXPECT_EQ(quantities(sub), QString::number(payment));
    EXPECT_EQ(gHakedisID, later);

    // Run again: nothing left to add.
    const int rows = scalar(QStringLiteral("SELECT COUNT(*) FROM HAKEDIS_METRAJ")).toInt();
    ReconfigureKalem(item, QStringLiteral("Temizlik Personeli"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HAKEDIS_METRAJ")).toInt(), rows);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    dm->CloseDosya();
}

// --- Signature lines ---------------------------------------------------------

class Signatures : public Services
{
protected:
    // Adds a signature line at one of three levels: with both ids null it is a unit default, with
    // only the file set it belongs to the file's template, and with both set to a payment. The
    // deputy's name is the given name plus ' Yedek' and his duty is NULL, so the output shows
    // which of the two people was printed.
    static void AddLine(const QVariant &dosyaId, const QVariant &hakedisId, int tip, int sira,
                        const QString &name, int deputy = 0)
    {
        sql(QStringLiteral(
                "INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, TIP, "
                "YEDEK_BASILSIN, PERS_ADI_ASIL, PERS_UNV_ASIL, GRV_ASIL, PERS_ADI_YEDEK, "
                "PERS_UNV_YEDEK, GRV_YEDEK) VALUES (1, :d, :h, :s, :t, :y, :n, 'Mühendis', "
                "'Kontrol', :n || ' Yedek', 'Tekniker', NULL)"),
            {{QStringLiteral(":d"), dosyaId},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":s"), sira},
             {QStringLiteral(":t"), tip},
             {QStringLiteral(":y"), deputy},
             {QStringLiteral(":n"), name}});
    }
    // Only the kind is passed; the file and payment come from the globals, which must be set
    // first. Each line is returned as name text, a bar and title, in the order of the data set.
    static QStringList Lines(int tip)
    {
        SqlDataSet &q = OpenKaseler(tip);
        QStringList lines;
        for (int row = 0; row < q.recordCount(); ++row) {
            q.moveTo(row);
            lines.append(q.asString(QStringLiteral("ADI")) + QLatin1Char('|') +
                         q.asString(QStringLiteral("UNVANI")));
        }
        return lines;
    }
};

TEST_F(Signatures, EachKindSelectsItsLinesOfTheFileOrOfThePayment)
{
    AddLine(QVariant(), QVariant(), 1, 1, QStringLiteral("Birim Varsayılanı"));
    const int own = AddFile(QStringLiteral("KASE_VAR"), QStringLiteral("1"));
    AddLine(own, QVariant(), 1, 1, QStringLiteral("Ali Işık"));
    AddLine(own, QVariant(), 2, 2, QStringLiteral("Ayşe Çelik"), 1);
    AddLine(own, QVariant(), 2, 1, QStringLiteral("Ömer Şahin"));
    AddLine(own, QVariant(), 3, 1, QStringLiteral("Gül Öz"));
    gDosyaID = own;

    const QString ali = QStringLiteral("Kontrol\r\nAli Işık|Mühendis");
    const QString ayse = QStringLiteral("\r\nAyşe Çelik Yedek|Tekniker"); // the deputy has no duty
    const QString omer = QStringLiteral("Kontrol\r\nÖmer Şahin|Mühendis");
    const QString gul = QStringLiteral("Kontrol\r\nGül Öz|Mühendis");
    // Kind 0 returns the lines of kinds 3, 2 and 1 in that order, sorted by SIRA_NO within a kind,
    // so Ömer (1) comes before Ayşe (2) although he was added later. Kind 4 below is the same list
    // without kind 1. The unit default shows up in none of them.
    EXPECT_THAT(Lines(0), ElementsAre(gul, omer, ayse, ali));
    EXPECT_THAT(Lines(1), ElementsAre(ali));
    EXPECT_THAT(Lines(2), ElementsAre(omer, ayse));
    EXPECT_THAT(Lines(3), ElementsAre(gul));
    EXPECT_THAT(Lines(4), ElementsAre(gul, omer, ayse));

    // A payment prints its own copy, not the file's template.
    gHakedisID = AddPayment(own, QStringLiteral("2024-01-01"));
    // Removes whatever lines the payment already has, so the one added next is its only one.
    sql(QStringLiteral("DELETE FROM BIRIM_KASE WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), gHakedisID}});
    AddLine(own, gHakedisID, 3, 1, QStringLiteral("Hakediş Kontrolü"));
    EXPECT_THAT(Lines(0), ElementsAre(QStringLiteral("Kontrol\r\nHakediş Kontrolü|Mühendis")));
    // The file's template does have a line of kind 1, so an empty result shows that a payment does
    // not fall back to the template kind by kind.
    EXPECT_THAT(Lines(1), IsEmpty());
}

TEST_F(Signatures, AFileOnItsUnitsListsHasNoLinesOfItsOwn)
{
    AddLine(QVariant(), QVariant(), 1, 1, QStringLiteral("Birim Varsayılanı"));
    gDosyaID = AddFile(QStringLiteral("KASE_VAR"), QStringLiteral("0"));
    // A unit default of kind 1 exists, yet with KASE_VAR 0 it is not returned for any of the five
    // kinds.
    for (int tip = 0; tip <= 4; ++tip)
        EXPECT_THAT(Lines(tip), IsEmpty()) << tip;
}

TEST_F(Signatures, SyncCopiesTheTemplateIntoUnlockedPaymentsAndKeepsALockedOnesLines)
{
    gDosyaID = AddFile(QStringLiteral("KASE_VAR"), QStringLiteral("1"));
    const int open = AddPayment(gDosyaID, QStringLiteral("2024-02-01"));
    const int locked = AddPayment(gDosyaID, QStringLiteral("2024-01-01"), 1);
    // Starts from an empty table so that the three lines added next are the only ones; the last
    // check counts the whole table and depends on this.
    sql(QStringLiteral("DELETE FROM BIRIM_KASE"));
    AddLine(gDosyaID, locked, 1, 1, QStringLiteral("Basılmış"));
    AddLine(gDosyaID, open, 1, 1, QStringLiteral("Eski"));
    AddLine(gDosyaID, QVariant(), 1, 1, QStringLiteral("Yeni"));

    SyncHakedisKaseleri();
    auto names = [](int hakedis) {
        return scalar(QStringLiteral("SELECT string_agg(PERS_ADI_ASIL, ',') FROM BIRIM_KASE "
                                     "WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), hakedis}})
            .toString();
    };
    // The open payment's old line is replaced, not joined by the new one; a leftover would show as
    // 'Eski,Yeni' or the reverse.
    EXPECT_EQ(names(open), QStringLiteral("Yeni"));
    EXPECT_EQ(names(locked), QStringLiteral("Basılmış"));

    sql(QStringLiteral("UPDATE DOSYA SET KASE_VAR = 0 WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), gDosyaID}});
    // Once the file has no list of its own, the sync removes its template and the payments' lines,
    // here including the locked payment's.
    SyncHakedisKaseleri();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BIRIM_KASE")).toInt(), 0);
}

// --- Small helpers -----------------------------------------------------------

TEST_F(Services, SmallHelpersShowTheirTexts)
{
    // A given text is shown trimmed, and an empty one is replaced by the standard warning.
    WarnOriginalData(QStringLiteral("  Sahibi olmadığınız bu birimi silemezsiniz!  "));
    WarnOriginalData(QString());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Sahibi olmadığınız bu birimi silemezsiniz!"),
                            QStringLiteral("Bu kalem programın orjinal verisi olarak "
                                           "tanımlanmıştır.Değişiklik ve silme işlemi "
                                           "yapamazsınız.")));
    const QSqlDatabase db = QSqlDatabase::database();
    EXPECT_EQ(GetDBConnectionInfo(), QStringLiteral("DB Sunucusu : ") + db.hostName() +
                                         QStringLiteral("   DB : ") + db.databaseName());
}

// --- Timesheet dispatcher ------------------------------------------------------

TEST(TimesheetDispatcher, EachKindChoosesItsOpenerAndTable)
{
    // The kind is not the same as the number in the names: 17 maps to 5_1, 18 to 17, 20 to 18 and
    // 26 to 24. Deriving a name from the kind by plain arithmetic would open the wrong screen, so
    // the cases sit where the numbering shifts. Kinds without a screen give empty names.
    const QList<std::tuple<int, QString, QString>> cases = {
        {0, {}, {}},
        {1, QStringLiteral("ShowPuantajCetveliP01"), QStringLiteral("PUANTAJ_1")},
        {16, QStringLiteral("ShowPuantajCetveliP16"), QStringLiteral("PUANTAJ_16")},
        {17, QStringLiteral("ShowPuantajCetveliP05_1"), QStringLiteral("PUANTAJ_5_1")},
        {18, QStringLiteral("ShowPuantajCetveliP17"), QStringLiteral("PUANTAJ_17")},
        {19, {}, {}},
        {20, QStringLiteral("ShowPuantajCetveliP18"), QStringLiteral("PUANTAJ_18")},
        {26, QStringLiteral("ShowPuantajCetveliP24"), QStringLiteral("PUANTAJ_24")},
        {27, {}, {}},
        {-1, {}, {}},
    };
    for (const auto &[kind, opener, table] : cases) {
        EXPECT_EQ(PuantajOpenerName(kind), opener) << kind;
        EXPECT_EQ(PuantajTableName(kind), table) << kind;
    }
}

TEST(TimesheetDispatcher, OpensTheRegisteredScreenAndRefusesOthersWithAMessage)
{
    ScriptedDialogs dialogs;
    QList<std::pair<int, int>> calls;
    // The handler captures calls by reference, so it must be unregistered before this test ends,
    // or the registry would keep a handler that refers to a destroyed list.
    RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05_1"), [&](int item, int mode) {
        calls.append({item, mode});
    });
    EXPECT_TRUE(ShowPuantajCetveli(17, 42, 2));
    // Kind 19 is refused without a message, so the list below holds only two texts: one for 5,
    // which is known but has no opener registered here, and one for 27, which is undefined.
    EXPECT_FALSE(ShowPuantajCetveli(19, 42, 0));
    EXPECT_FALSE(ShowPuantajCetveli(5, 42, 0));
    EXPECT_FALSE(ShowPuantajCetveli(27, 42, 0));
    UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP05_1"));
    EXPECT_THAT(calls, ElementsAre(std::pair(42, 2)));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Bu Puantaj Cetveli Türü (5) Bu Programda Açılamıyor."),
                            QStringLiteral("Tanımsız Puantaj Cetveli Türü: 27")));
}

// --- Grid export ---------------------------------------------------------------

TEST_F(Services, AGridSavedAsASpreadsheetReadsBackWithItsNumbersAndTexts)
{
    // The rows are chosen for what an export can easily damage: Turkish letters, a large amount
    // with decimals, a negative amount below one, a leap day and a missing date.
    SqlDataSet data(QStringLiteral(
        "SELECT * FROM (VALUES (1, 'Çalışma Şığ İğne', CAST(1234567.89 AS numeric(24,2)), "
        "DATE '2024-02-29'), (2, 'ığüşöç ĞÜŞİÖÇ', CAST(-0.05 AS numeric(24,2)), NULL)) "
        "AS t(NO, ADI, TUTAR, TARIH) ORDER BY NO"));
    data.open();
    QTableView grid;
    auto *model = SqlDataSetModel::attach(&grid, &data);
    model->setColumnTitle(QStringLiteral("ADI"), QStringLiteral("Adı"));
    model->setColumnTitle(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    model->setColumnTitle(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    grid.setColumnHidden(0, true);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    ExportGridToXlsx(data, grid, {{QStringLiteral("TUTAR"), QStringLiteral("0,.00 TL")}}, path);

    SpreadsheetReader reader(path);
    const SpreadsheetSheet &sheet = reader.sheet(0);
    // Row 1 holds the titles and the records start at row 2. Column 1 is ADI, as the leading NO
    // column is hidden in the grid.
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Adı"));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("Tutar"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Çalışma Şığ İğne"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("ığüşöç ĞÜŞİÖÇ"));
    // The cell must hold the number itself and not the text formatted with 'TL'. Comparing as
    // Decimal demands the exact value, without a tolerance.
    EXPECT_EQ(Decimal::fromVariant(sheet.value(2, 2)), Decimal::parse(u"1234567.89"));
    EXPECT_EQ(Decimal::fromVariant(sheet.value(3, 2)), Decimal::parse(u"-0.05"));
    EXPECT_EQ(sheet.value(2, 3).toDate(), QDate(2024, 2, 29));
    // A missing date may come back as an invalid or as a null value; what must not appear is a
    // real one.
    EXPECT_FALSE(sheet.value(3, 3).isValid() && !sheet.value(3, 3).isNull());
}

} // namespace
