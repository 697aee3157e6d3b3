/*
 * Runs the row calculator against real tables and reads back what it stored. The fixture opens a
 * transaction, inserts a file, a June payment and two persons, and each test adds the sheet rows
 * it needs before it builds a P01RowCalculator from key() and monthly(). The tests cover the pass
 * over the whole sheet, the recalculation of one row, the work done after a post, and the records
 * kept beside the sheet for union leave, annual leave and in-kind aid. The last test leaves the
 * calculator aside and checks how LoadP01Sheet gathers a context from the file, the payment and
 * the item.
 */
#include "P01RowCalculator.h"
#include "AppError.h"
#include "P01Fixture.h"
#include "P01SheetLoader.h"
#include "TransactionGuard.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Rows carry this number as their item, while the item's settings come from monthly() and not from
// a stored item. The view test repeats 77 in its expected text, so the two must change together.
constexpr int kItem = 77;

// One June payment of a file with two persons; the first carries the weapon
// aid, which the file pays.
class P01RowCalculatorTest : public P01Test
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first; the transaction opened below then covers just the
        // rows of this fixture and of the test.
        P01Test::SetUp();
        // Never committed: the calculator's own guards run on savepoints of
        // it, and the test leaves nothing behind.
        outer.emplace();
        dosya = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('P01-HESAP') "
                                      "RETURNING DOSYA_ID"))
                    .toInt();
        hakedis = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                        "BAS_TARIHI, BIT_TARIHI) VALUES (:d, '1', '2024-06-01', "
                                        "'2024-06-30') RETURNING HAKEDIS_ID"),
                         {{QStringLiteral(":d"), dosya}})
                      .toInt();
        // Only the first person has the aid marked. The file's own flag, inserted next, is the
        // other half of the condition, as the aid is paid by the file.
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI, S_SILAH) VALUES "
                           "(901, 'Ayşe Kaya', 1), (902, 'Ali Demir', 0)"));
        sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_SILAH) VALUES (:d, 1)"),
            {{QStringLiteral(":d"), dosya}});
    }
    void TearDown() override { outer.reset(); }

    // A row of the sheet; every day of June "x" unless the cells say other.
    int row(QVariant person, const QMap<int, QString> &cells = {}, bool allX = true)
    {
        // The statement is built column by column, so that a day without a code is left out of the
        // INSERT and not stored as an empty text.
        QStringList columns{QStringLiteral("HAKEDIS_ID"), QStringLiteral("DOSYA_POZ_ID"),
                            QStringLiteral("BORDRO_KISI_ID")};
        // The cast gives the placeholder a definite type whatever kind of variant the caller
        // passes for the person.
        QStringList values{QStringLiteral(":h"), QStringLiteral(":p"),
                           QStringLiteral("CAST(:k AS integer)")};
        QVariantMap params{{QStringLiteral(":h"), hakedis},
                           {QStringLiteral(":p"), kItem},
                           {QStringLiteral(":k"), person}};
        for (int day = 1; day <= 30; ++day) {
            // A code given for the day wins over the default. With allX off and no cells the
            // result is a row without any code, which is what the empty-row test needs.
            const QString cell = cells.value(day, allX ? QStringLiteral("x") : QString());
            if (cell.isEmpty())
                continue;
            columns << QStringLiteral("G_%1").arg(day);
            values << QStringLiteral(":g%1").arg(day);
            params.insert(QStringLiteral(":g%1").arg(day), cell);
        }
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (%1) VALUES (%2) RETURNING ID")
                          .arg(columns.join(u','), values.join(u',')),
                      params)
            .toInt();
    }

    // Period and payment match the June dates of SetUp. The lock is part of the key, so a locked
    // and an open calculator can work on the same rows.
    P01SheetKey key(bool locked = false) const
    {
        return {dosya, hakedis, kItem, QDate(2024, 6, 1), QDate(2024, 6, 1), locked};
    }

    // Gives the four stored columns as one text joined with "|", in which "-" stands for null. A
    // row that was never computed therefore reads "-|-|-|-", which differs from computed zeros.
    static QString figures(int id)
    {
        return rowsOf(QStringLiteral("SELECT TOPLAM, EKSIK_GUN, TOPLAM_, SILAH FROM PUANTAJ_1 "
                                     "WHERE ID = :id"),
                      {{QStringLiteral(":id"), id}})
            .value(0);
    }

    std::optional<TransactionGuard> outer;
    int dosya = 0;
    int hakedis = 0;
};

TEST_F(P01RowCalculatorTest, WholeSheetPassWritesEveryRowAndKeepsTheEmptyRowsList)
{
    // The two absences are paid as 28 days with 2 missing. The weapon aid follows the 28 actual
    // days in TOPLAM_.
    const int away = row(901, {{1, QStringLiteral("G")}, {2, QStringLiteral("G")}});
    // A row without codes has no absences either, so it shows 30 paid and 0 missing days. Only its
    // actual days, and the aid that depends on them, are 0.
    const int empty = row(902, {}, false);
    P01RowCalculator calculator(key(), monthly());
    calculator.TumSatirlariHesapla();

    EXPECT_EQ(figures(away), QStringLiteral("28|2|28|28"));
    EXPECT_EQ(figures(empty), QStringLiteral("30|0|0|0"));
    EXPECT_THAT(calculator.PuantajBosSatirlar(), ElementsAre(empty));
    EXPECT_THAT(calculator.PuantajKullanilanKodlar(), ElementsAre("G", "x"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GERCEKGUNSAYISI FROM PUANTAJ_1 WHERE ID = :id"),
                     {{QStringLiteral(":id"), away}})
                  .toInt(),
              1);

    // A cleared day no longer counts as an actual day; a filled cell takes
    // the row off the empty list.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_5 = NULL WHERE ID = :id"),
        {{QStringLiteral(":id"), away}});
    // The cleared 5th is no absence, so the paid days stay at 28 while the actual days and the aid
    // drop to 27.
    calculator.PuantajSatirHesaplari(away);
    EXPECT_EQ(figures(away), QStringLiteral("28|2|27|27"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_3 = 'x' WHERE ID = :id"),
        {{QStringLiteral(":id"), empty}});
    // The list of empty rows lives in the calculator, so the single-row calculation must run on
    // the same object that made the whole pass.
    calculator.PuantajSatirHesaplari(empty);
    EXPECT_TRUE(calculator.PuantajBosSatirlar().isEmpty());
}

TEST_F(P01RowCalculatorTest, LockedPaymentAndHandEnteredRowsStayAsTheyAre)
{
    const int computed = row(901, {{1, QStringLiteral("G")}});
    const int typed = row(902, {{1, QStringLiteral("G")}});
    // The 99 stands for a total typed by hand. The flag must protect the whole row: after the open
    // pass the other columns are still null, not only the total unchanged.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TOPLAM = 99, ELLE_GIRIS_FLG = 1 WHERE ID = :id"),
        {{QStringLiteral(":id"), typed}});

    // All three entry points are tried under the lock, because each could write on its own. The
    // open calculator afterwards computes the same row, which shows that the lock alone held it
    // back.
    P01RowCalculator locked(key(true), monthly());
    locked.TumSatirlariHesapla();
    locked.PuantajYenidenHesapla(0);
    locked.QPuantajAfterPost(computed);
    EXPECT_EQ(figures(computed), QStringLiteral("-|-|-|-"));

    P01RowCalculator open(key(), monthly());
    open.TumSatirlariHesapla();
    EXPECT_EQ(figures(computed), QStringLiteral("29|1|29|29"));
    EXPECT_EQ(figures(typed), QStringLiteral("99|-|-|-"));
}

TEST_F(P01RowCalculatorTest, RefusedWriteIsTheStandardPostError)
{
    const int id = row(901);
    QSqlQuery ddl;
    // PostgreSQL does not search the temporary schema for function names, so the trigger below has
    // to name pg_temp as well. Both objects are created inside the outer transaction and go away
    // with it.
    ASSERT_TRUE(ddl.exec(
        QStringLiteral("CREATE FUNCTION pg_temp.reddet() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'satır kilitli'; END $$")));
    ASSERT_TRUE(ddl.exec(QStringLiteral("CREATE TRIGGER reddet BEFORE UPDATE ON PUANTAJ_1 "
                                        "FOR EACH ROW EXECUTE FUNCTION pg_temp.reddet()")));
    P01RowCalculator calculator(key(), monthly());
    // The refusal must arrive as an AppError; any other exception type would pass this handler and
    // fail the test. The message starts with the fixed text naming the table, and the reason given
    // by the database has to appear in it too.
    try {
        calculator.PuantajSatirHesaplari(id);
        FAIL() << "the refused write passed";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Hata...\r\nBilgi kaydedilemiyor lütfen düzeltiniz.\r\n"
                           "Problemin çıktığı tablo : PUANTAJ_1")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("satır kilitli")));
    }
}

TEST_F(P01RowCalculatorTest, ActualDaysCountWorkingHalfAndPartialDaysAndHolidayOvertime)
{
    row(901,
        {{1, QStringLiteral("x")},
         {2, QStringLiteral("YM")},
         {3, QStringLiteral("TY")},
         {4, QStringLiteral("DIc")},
         {5, QStringLiteral("DId")},
         {6, QStringLiteral("RT")},
         {7, QStringLiteral("RT+2")},
         {8, QStringLiteral("G")},
         {9, QStringLiteral("T")},
         {10, QStringLiteral("xa")},
         {11, QStringLiteral("Hx")}},
        false);
    // No calculator runs here: the view works out the actual days from the stored row alone, and 8
    // of the 11 filled days count. The payment's id is generated, so it is compared inside the
    // query and the expected text can say "true".
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :h, DOSYA_POZ_ID, BORDRO_KISI_ID, "
                                      "FIILI_GUN FROM V_PUANTAJ_1_MESAI"),
                       {{QStringLiteral(":h"), hakedis}}),
                ElementsAre("true|77|901|8"));
}

TEST_F(P01RowCalculatorTest, UnionLeaveCountersOfTheColumnCode)
{
    const int id = row(901, {{1, QStringLiteral("TRU")},
                             {2, QStringLiteral("TRU")},
                             {3, QStringLiteral("TRU")},
                             {4, QStringLiteral("TDI")}});
    P01RowCalculator calculator(key(), monthly());
    // Only the counter belonging to the given code is written: three TRU days go to RAPOR, while
    // DOGUM stays null although the row holds a TDI day.
    calculator.TisIzinleriOzlugeYaz(id, QStringLiteral("TRU"));
    const QString counters = QStringLiteral(
        "SELECT YIL, AY, RAPOR, DOGUM FROM BORDRO_KISI_TIS_IZINLERI WHERE BORDRO_KISI_ID = 901");
    EXPECT_THAT(rowsOf(counters), ElementsAre("2024|6|3|-"));

    // A code of no counter refreshes every counter with its own code's days.
    calculator.setColumnCode(QStringLiteral("x"));
    // "x" has no counter, so each counter is filled from its own code: TDI now gives DOGUM 1. The
    // single result line also shows that the person's record for June is updated and not added a
    // second time.
    calculator.PuantajYenidenHesapla(id);
    EXPECT_THAT(rowsOf(counters), ElementsAre("2024|6|3|1"));
}

TEST_F(P01RowCalculatorTest, AfterPostRefreshesTheAnnualLeaveLedger)
{
    const int id = row(
        901, {{10, QStringLiteral("YI")}, {11, QStringLiteral("YI")}, {12, QStringLiteral("YI")}});
    // The first right leaves 14 + 2 - 4 - 1 = 11 days, which the second must receive as its
    // carry-over. The second then spends the 3 leave days of June, so 11 + 14 - 3 = 22 go on to
    // the third. The third starts with 5 used days that must fall back to 0, or June would be
    // charged twice.
    sql(QStringLiteral(
            "INSERT INTO BORDRO_KISI_YI (BORDRO_KISI_ID, DOSYA_ID, SATIR_NO, IZIN_BAS_TARIH, "
            "YI_YASAL, YI_ONCEKI_DEVIR, YI_TIS, YI_KULLAN_PUANTAJ, YI_KULLAN_EL, SILINEBILIR) "
            "VALUES (901, :d, 1, '2023-03-01', 14, 0, 2, 4, 1, 0), "
            "       (901, :d, 2, '2024-03-01', 14, 0, 0, 0, 0, 0), "
            "       (901, :d, 3, '2024-03-01', 0, 0, 0, 5, 0, 1)"),
        {{QStringLiteral(":d"), dosya}});
    P01RowCalculator calculator(key(), monthly());
    calculator.QPuantajAfterPost(id);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT SATIR_NO, ISLEM, YI_KULLAN_PUANTAJ, YI_ONCEKI_DEVIR "
                                      "FROM BORDRO_KISI_YI ORDER BY SATIR_NO")),
                ElementsAre("1|-|4|0", "2|10|3|11", "3|10|0|22"));
    // Leave is paid but not worked: 30 days are paid, nothing is missing, and only 27 count as
    // actual days for the aid.
    EXPECT_EQ(figures(id), QStringLiteral("30|0|27|27"));
}

TEST_F(P01RowCalculatorTest, InKindMarksStayOnlyOnWorkingDays)
{
    const int id = row(901, {{2, QStringLiteral("G")}});
    sql(QStringLiteral(
            "UPDATE PUANTAJ_1 SET AYEMEK_1 = 1, AYEMEK_2 = 1, AYOL_2 = 1 WHERE ID = :id"),
        {{QStringLiteral(":id"), id}});
    // Day 1 is worked and keeps its mark. Day 2 is "G", so both of its marks, meal and travel, are
    // set to 0.
    P01RowCalculator(key(), monthly()).AyniYemekYolSifirla(id);
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT AYEMEK_1, AYEMEK_2, AYOL_2 FROM PUANTAJ_1 WHERE ID = :id"),
               {{QStringLiteral(":id"), id}})
            .value(0),
        QStringLiteral("1|0|0"));
}

// The in-kind step runs after one row's calculation and after a bulk change,
// never inside the pass that opens the sheet; a post made from within the
// calculation does not start it again.
TEST_F(P01RowCalculatorTest, ExtensionStepsAndTheAfterPostGuard)
{
    const int id = row(901);
    QList<int> inKindRows;
    // The step below needs the calculator, and the calculator is built with the steps. The pointer
    // breaks this circle and must be set before the first call that can reach the in-kind step.
    P01RowCalculator *self = nullptr;
    P01RowSteps steps;
    // Changes the figures after they are computed and before the row is written, which is why the
    // 500 can be read from the table at the end.
    steps.bonusAndTediye = [](const P01RowInput &, P01RowFigures &f) { f.ikramiye = 500; };
    steps.inKind = [&](int rowId, int person) {
        EXPECT_EQ(person, 901);
        inKindRows << rowId;
        // Posts the same row again from inside the step. Without the guard in QPuantajAfterPost
        // this would call the step again without end; with it each outer call adds exactly one
        // entry to the list.
        self->QPuantajAfterPost(rowId);
    };
    P01RowCalculator calculator(key(), monthly(), steps);
    self = &calculator;

    calculator.TumSatirlariHesapla();
    EXPECT_TRUE(inKindRows.isEmpty());
    calculator.QPuantajAfterPost(id);
    EXPECT_THAT(inKindRows, ElementsAre(id));
    // Row 0 stands for the whole sheet. The in-kind step runs for its one row, so the list grows
    // from one entry to two.
    calculator.PuantajYenidenHesapla(0);
    EXPECT_THAT(inKindRows, ElementsAre(id, id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IKRAMIYE FROM PUANTAJ_1 WHERE ID = :id"),
                     {{QStringLiteral(":id"), id}})
                  .toInt(),
              500);
}

// The sheet of a February payment of the second half of the month: the
// period, the days outside it, the overtime sub-items' prices and the
// file's official-holiday flag standing in for the item's unset one.
TEST_F(P01RowCalculatorTest, SheetLoadsItsItemPeriodAndOvertimePrices)
{
    // February 2024 has 29 days, so a period from the 16th to the 29th is 14 days long and 15 days
    // of the month lie outside it.
    const int h =
        scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                              "BIT_TARIHI) VALUES (:d, '2', '2024-02-16', '2024-02-29') "
                              "RETURNING HAKEDIS_ID"),
               {{QStringLiteral(":d"), dosya}})
            .toInt();
    const int item =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, BIRIM, BIRIM_FIYATI, "
                              "YEMEK_GUN_SAYISI, TATIL_FAZLA_MESAI_VAR, "
                              "HAFTALIK_CALISMA_SAATI) VALUES (:d, 'P-1', 'Ay', "
                              "30000, 26, 1, 40) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":d"), dosya}})
            .toInt();
    // The sub-items hang on the item through POZ_ID and are told apart by the end of their code:
    // "/2" gives the overtime price and "/3" the holiday overtime price.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, KODU, BIRIM_FIYATI) VALUES "
                       "(:d, :p, 'P-1/2', 150.25), (:d, :p, 'P-1/3', 200)"),
        {{QStringLiteral(":d"), dosya}, {QStringLiteral(":p"), item}});
    // The item itself leaves its official-holiday setting unset, so the true rtGunCalismaVar
    // further down can only come from this flag of the file.
    sql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR SET S_FLG_RESMITATILZAM = 1 WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), dosya}});
    P01FileValues file;
    file.dosyaId = dosya;
    file.hakedisId = h;
    file.fazlaMesaiVar = true;

    const std::optional<P01Sheet> sheet = LoadP01Sheet(file, item);
    ASSERT_TRUE(sheet.has_value());
    const P01SheetContext &c = sheet->context;
    EXPECT_EQ(sheet->key.basTarihi, QDate(2024, 2, 16));
    EXPECT_EQ(c.ayGunSayisi, 29);
    EXPECT_EQ(c.periodDays, 14);
    EXPECT_EQ(c.ayDisiGun, 15);
    EXPECT_EQ(c.birimFiyati, dec("30000"));
    EXPECT_EQ(c.fazlaMesaiBirimFiyati, dec("150.25"));
    EXPECT_EQ(c.tatilFazlaMesaiBirimFiyati, dec("200"));
    EXPECT_EQ(c.yemekGunSayisi, 26);
    EXPECT_EQ(c.haftalikCalismaSaati, dec("40"));
    EXPECT_TRUE(c.tatilFazlaMesaiVar);
    EXPECT_TRUE(c.rtGunCalismaVar);
    EXPECT_TRUE(c.monthly());
    EXPECT_NE(c.codes.builtIn(19), nullptr);

    // Without overtime in the file the item's own holiday overtime setting, still 1 in the table,
    // must not take effect.
    file.fazlaMesaiVar = false;
    EXPECT_FALSE(LoadP01Sheet(file, item)->context.tatilFazlaMesaiVar);
    // An id without an item gives an empty optional, so callers have to check the result before
    // they use it.
    EXPECT_FALSE(LoadP01Sheet(file, item + 100).has_value());
}

} // namespace
