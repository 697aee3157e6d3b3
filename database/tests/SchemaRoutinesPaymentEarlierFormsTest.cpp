/*
 * Checks stored PostgreSQL routines for withholding, staff cost differences, social aids, raises,
 * leave ledgers and extra payment days against rows that each test inserts itself. The inherited
 * helpers return the new ids, and these tie files, items and payments together and go on as
 * routine arguments. A test first lays down its rows, then calls the routine and compares the
 * result as text, so scale and rounding count too. Reference rows must be written before the call
 * that reads them. The base fixture rolls everything back, so tests share nothing but the database
 * as the schema left it.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesEarlierForms : public SchemaRoutinesPaymentTest
{
protected:
    // A withholding definition whose fraction from 2023-01-01 is
    // `numerator`/10 and from 2023-03-01 9/10.
    static int withholding(int numerator)
    {
        // newWithholding splits each string at the slash and the at sign, so a numerator of 5
        // gives ORAN1 5, ORAN2 10 and TARIH 2023-01-01. Two calls make two definitions with
        // separate ids, although the name is the same.
        return newWithholding(
            QStringLiteral("deneme"),
            {QStringLiteral("%1/10@2023-01-01").arg(numerator), QStringLiteral("9/10@2023-03-01")});
    }

    // Minimum wages (index 4) of 20000 for March 2091 and 26005.50 for May
    // 2092, and employer shares of 20.5 % in 2091 and 22.75 % in 2092 for
    // workers (retired staff: 18 % and 19 %).
    static void wagesAndRates()
    {
        // setIndex relies on ENDEKS_ID and YIL being unique together, so rows already present for
        // these years would make the plain INSERT below fail.
        sql(QStringLiteral(
            "DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL IN (2091, 2092)"));
        // Month columns count from zero here: M2 is March and M4 is May. The 1 in the other column
        // of each row makes a lookup of the wrong month or year show up as an absurd wage.
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2, M4) VALUES "
                           "(4, 2091, 20000, 1), (4, 2092, 1, 26005.50)"));
        // Rates whose period reaches into 2091 or beyond would compete with the test's own,
        // including one with a far-off end date. A row with a null end is not matched by this
        // comparison and stays.
        sql(QStringLiteral(
            "DELETE FROM BORDRO_SG_PRIM_ORANLARI WHERE TARIH_BITIS >= '2091-01-01'"));
        // SGKSTATUSU 0 carries the worker rates and 1 the rates for retired staff. An item marks
        // retired staff with PERSONELTIP 2 instead, so the two codes must not be mixed up.
        sql(QStringLiteral(
            "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, TARIH_BASLANGIC, "
            "TARIH_BITIS) VALUES (0, 5, 0, 20.5, '2091-01-01', '2091-12-31'), "
            "(0, 5, 0, 22.75, '2092-01-01', '2092-12-31'), (1, 5, 0, 18, '2091-01-01', "
            "'2091-12-31'), (1, 5, 0, 19, '2092-01-01', '2092-12-31')"));
    }

    static QStringList withholdingRows(int payment, const QString &arguments)
    {
        // The arguments are pasted in as SQL because they carry casts such as 1::smallint; the
        // payment id is bound. There is no ORDER BY, so the callers' expected lists also fix the
        // order in which the function returns its rows.
        return rowsOf(
            QStringLiteral("SELECT KODU, SIRA_NO, ORAN1 || '/' || ORAN2, DURUM, KDV::text, "
                           "HAKEDIS_TUTARI::text, FF_TUTARI::text, FF_TIS::text "
                           "FROM FN_TEVKIFAT_ICIN_DOSYA_POZ(:h, 2, %1)")
                .arg(arguments),
            {{QStringLiteral(":h"), payment}});
    }
};

TEST_F(SchemaRoutinesEarlierForms, WithholdingRowsPerItemWithPriceDifferenceAndAgreementShares)
{
    const int file = newFile(QStringLiteral("TVK-1"));
    // The start date lies between the two dates of each definition, 2023-01-01 and 2023-03-01,
    // which is what selects the earlier fraction. MADDE7 holds the price difference of 100 that is
    // shared out below.
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                   QStringLiteral("2023-02-28"),
                                   QStringLiteral("MADDE7, KDV_ORANI"), QStringLiteral("100, 20"));
    const int half = withholding(5);
    const int seven = withholding(7);
    const int goods =
        newItem(file, QStringLiteral("A"), 3, QStringLiteral("BIRIM_FIYATI, TEVKIFAT_ORAN_ID, KDV"),
                QStringLiteral("100, %1, 18").arg(half));
    const int staff = newItem(file, QStringLiteral("B"), 2,
                              QStringLiteral("BIRIM_FIYATI, TEVKIFAT_ORAN_ID, KDV, BIRIM"),
                              QStringLiteral("200, %1, 10, 'Ay'").arg(seven));
    const int untaxed =
        newItem(file, QStringLiteral("C"), 3, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("50"));
    // One item gives two result rows because vehicle and driver have their own price parts and
    // rates: 600 at 5/10 as row 2, and 400 at 7/10 as row 3. SON appears on the last row of an
    // item, so row 2 has it empty.
    const int hire =
        newItem(file, QStringLiteral("D"), 12,
                QStringLiteral(
                    "BIRIM_FIYATI, BFARAC, BFSOFOR, TEVKIFAT_ORAN_ID, TEVKIFAT_ORAN_ID_SOFOR, KDV"),
                QStringLiteral("1000, 600, 400, %1, %2, 20").arg(half).arg(seven));
    // The expected 600 is this payment's quantity of 6 times 100. Using the running total of 10
    // would give 1000 instead.
    setQuantity(payment, goods,
                QStringLiteral("MIKTAR = 6, ONCEKI_MIKTAR = 4, TOPLAM_MIKTAR = 10"));
    setQuantity(payment, staff, QStringLiteral("MIKTAR = 2, ONCEKI_MIKTAR = 0, TOPLAM_MIKTAR = 2"));
    setQuantity(payment, untaxed,
                QStringLiteral("MIKTAR = 1, ONCEKI_MIKTAR = 0, TOPLAM_MIKTAR = 1"));
    setQuantity(payment, hire, QStringLiteral("MIKTAR = 1, ONCEKI_MIKTAR = 0, TOPLAM_MIKTAR = 1"));
    // Two payroll rows for the same item show that the agreement share is a sum: 15.5 + 4.5 = 20.
    // Items without such rows get 0.
    sql(QStringLiteral(
            "INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, FIRMAYA_ODENECEK_TUTAR) "
            "VALUES (:f, :h, :p, 15.5), (:f, :h, :p, 4.5)"),
        {{QStringLiteral(":f"), file},
         {QStringLiteral(":h"), payment},
         {QStringLiteral(":p"), staff}});

    // Of a price difference of 100 on items worth 1000: A 600 -> 60, B 400 ->
    // 40, the hired vehicle 600 + 400 -> 60 and 40. C has no rate, and the
    // rate of 9/10 dated after the payment start is not used.
    EXPECT_EQ(withholdingRows(payment, QStringLiteral("1000, 1::smallint, 1::smallint")),
              (QStringList{QStringLiteral("A|1|5/10|SON|18.00|600.00|60.00|0"),
                           QStringLiteral("B|1|7/10|SON|10.00|400.00|40.00|20.00000000"),
                           QStringLiteral("D|2|5/10||20.00|600.00|60.00|0"),
                           QStringLiteral("D|3|7/10|SON|20.00|400.00|40.00|0")}));
    // Rates, tax and amounts must equal those of the first call; clearing the two flags changes
    // nothing but the two share columns.
    EXPECT_EQ(withholdingRows(payment, QStringLiteral("1000, 0::smallint, 0::smallint")),
              (QStringList{QStringLiteral("A|1|5/10|SON|18.00|600.00|0|0"),
                           QStringLiteral("B|1|7/10|SON|10.00|400.00|0|0"),
                           QStringLiteral("D|2|5/10||20.00|600.00|0|0"),
                           QStringLiteral("D|3|7/10|SON|20.00|400.00|0|0")}))
        << "without the index formula and the agreement the shares are 0";
}

TEST_F(SchemaRoutinesEarlierForms, PersonnelCostDifferenceOfAPaymentAndOfAnItem)
{
    wagesAndRates();
    const int file = newFile(QStringLiteral("M8-1"));
    // newFile sets a tender date in 2023. Moving it to March 2091 makes the T_ columns use the
    // wage of 20000 and the 2091 rates, while the G_ columns follow the payment's month, May 2092.
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2091-03-10' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2092-05-01"),
                                   QStringLiteral("2092-05-31"),
                                   QStringLiteral("FIYAT_FARKI_PER_SAYISI"), QStringLiteral("3"));
    const int worker = newItem(file, QStringLiteral("P1"), 1,
                               QStringLiteral("PERSONELTIP, ISCISAY"), QStringLiteral("0, 2"));
    const int retired = newItem(file, QStringLiteral("P2"), 1,
                                QStringLiteral("PERSONELTIP, ISCISAY"), QStringLiteral("2, 1"));
    // concat_ws skips nulls without leaving a gap, so a column that came back null would shorten
    // the string and fail the comparison. The same list serves both the payment routine and the
    // item routine.
    const QString columns = QStringLiteral(
        "concat_ws('|', T_ASGARI_UCRET, G_ASGARI_UCRET, T_ISVEREN_ORANI, G_ISVEREN_ORANI, "
        "ASGARI_UCRET_FARKI, ISVEREN_ORANI_FARKI, T_PERSONEL_MALIYETI, G_PERSONEL_MALIYETI, "
        "MALIYET_FARKI, PERSONEL_SAYISI, FIYAT_FARKI)");

    // 20000 x 1.205 = 24100.00; 26005.50 x 1.2275 = 31921.75125 -> 31921.75;
    // the difference 7821.75 for three persons is 23465.25.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT %1 FROM SP_FIYAT_FARKI_MADDE8(:h)").arg(columns),
                     {{QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("20000.00|26005.50|20.5|22.75|6005.50|2.25|24100.00|"
                                         "31921.75|7821.75|3|23465.25")});
    // Selecting the constant 1 would reveal even a row made up of nulls, so this demands that an
    // unknown payment gives no row at all.
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT 1 FROM SP_FIYAT_FARKI_MADDE8(-1)")).isEmpty());

    // The item takes the rates kept in its employer-rate row: a kept tender
    // rate of 21 % gives 24200.00, so 7721.75 for each of its two workers.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_SSK_ISVEREN_ORANI = 21 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), worker}});
    const QString item =
        QStringLiteral("SELECT %1 FROM SP_FIYAT_FARKI_MADDE8_POZ(:h, :p)").arg(columns);
    // Only the tender-side rate was changed, so the current rate stays 22.75 and the rate
    // difference becomes 1.75. The total is 2 x 7721.75 = 15443.50, with the head count taken from
    // the item's ISCISAY and not from the payment's 3.
    EXPECT_EQ(rowsOf(item, {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), worker}}),
              QStringList{QStringLiteral("20000.00|26005.50|21|22.75|6005.50|1.75|24200.00|"
                                         "31921.75|7721.75|2|15443.50")});
    // A retired worker's item without a kept row: 20000 x 1.18 = 23600.00
    // and 26005.50 x 1.19 = 30946.545 -> 30946.55.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), retired}});
    // With the kept row gone, the rates come from BORDRO_SG_PRIM_ORANLARI. The exact half in
    // 30946.545 rounds up, which gives 30946.55 - 23600.00 = 7346.55 for one person.
    EXPECT_EQ(rowsOf(item, {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), retired}}),
              QStringList{QStringLiteral("20000.00|26005.50|18|19|6005.50|1|23600.00|30946.55|"
                                         "7346.55|1|7346.55")});
}

TEST_F(SchemaRoutinesEarlierForms, EarlierAgreementAidsCountEveryStaffMemberOfALabourContract)
{
    const int labour = newFile(QStringLiteral("TIS-3"));
    const int works = newFile(QStringLiteral("TIS-1"));
    // newFile creates files with TEMIN_TURU 3, the labour contract; changing this one to 1 is the
    // sole difference between the two files.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), works}});
    for (const int file : {labour, works})
        sql(QStringLiteral(
                "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, ORAN, "
                "DEFAULT_ORAN, "
                "BAS_TARIH, BIT_TARIH) VALUES (:f, 19, 2023, 50, 100, '2023-01-01', '2023-12-31')"),
            {{QStringLiteral(":f"), file}});
    // The chained arg calls fill the lowest marker first, so the union must be passed before the
    // date. The cast to two decimals makes a zero read back as 0.00.
    const QString raise = QStringLiteral("SELECT FN_GET_BORDRO_SY_FM_ZAM(1::smallint, 1::smallint, "
                                         "%1, :f, '%2', 200, 19::smallint)::numeric(24,2)::text");
    struct Case
    {
        const char *name;
        int file;
        // Zero stands for a person without a union. The trailing underscore is needed because
        // union is a C++ keyword.
        int union_;
        const char *date;
        const char *amount;
    };
    // Each case differs from a neighbour in one input. With a base of 200 and ORAN 50 the aid is
    // 100.00; the last date falls just after BIT_TARIH, so the row no longer applies.
    for (const Case &c : {Case{"labour contract, not a member", labour, 0, "2023-06-15", "100.00"},
                          Case{"other contract, not a member", works, 0, "2023-06-15", "0.00"},
                          Case{"other contract, member", works, 5, "2023-06-15", "100.00"},
                          Case{"outside the row's period", labour, 0, "2024-01-02", "0.00"}})
        EXPECT_EQ(
            text(raise.arg(c.union_).arg(QLatin1String(c.date)), {{QStringLiteral(":f"), c.file}}),
            c.amount)
            << c.name;

    // Education aid from secondary school on: levels 2 and 6 with the aid
    // switched on; level 1 and a child without the switch take none.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, OGRENIM_TIP, M6) "
            "VALUES (:f, 5, 2023, 1, 100), (:f, 5, 2023, 2, 300), (:f, 5, 2023, 3, 500), "
            "(:f, 5, 2023, 6, 700)"),
        {{QStringLiteral(":f"), labour}});
    // Of the four children, levels 2 and 6 count: 300 + 700 = 1000. Counting level 1 would add
    // 100, and ignoring the switch would add the 500 of level 3. The June date reads M6, so months
    // in this table count from one, unlike the wage index.
    sql(QStringLiteral(
        "INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, OGRENIMYARDIMI, EGITIM_DURUMU) "
        "VALUES (7701, 1, 1), (7701, 1, 2), (7701, 1, 6), (7701, 0, 3)"));
    const QString education =
        QStringLiteral("SELECT FN_GET_BORDRO_SY_OGRENIM(%1::smallint, 1::smallint, 1::smallint, 0, "
                       ":f, '2023-06-10', 7701)::numeric(24,2)::text");
    EXPECT_EQ(text(education.arg(3), {{QStringLiteral(":f"), labour}}), "1000.00");
    // The file is still the labour one; just the first argument changes from 3 to 1. For this
    // function the contract type passed in decides, not the type stored with the file.
    EXPECT_EQ(text(education.arg(1), {{QStringLiteral(":f"), labour}}), "0.00")
        << "outside a labour contract a person without a union gets nothing";
}

TEST_F(SchemaRoutinesEarlierForms, EarlierRaiseFunctionsGiveOneColumnOfTheRaiseRow)
{
    // The minimum-wage form needs the March 2091 index row from here: 20000 x 1.125 = 22500.
    wagesAndRates();
    const int file = newFile(QStringLiteral("ZAM-1"));
    const int item = newItem(file, QStringLiteral("P1"), 1);
    // A monthly wage of 22500 with the raise flag and no raise method: a day
    // is 750, an overtime hour ROUND(100 x 1.5) = 150.00, a public-holiday hour
    // 100.00. The minimum-wage form reaches 22500 from the wage that applies
    // to March 2091 (20000) raised by 12.5 %.
    const QString given = QStringLiteral(
        "SELECT FN_GET_BORDRO_SY_UCRET_ZAM_4D(3::smallint, 1::smallint, 1::smallint, 5, :f, "
        "'2091-03-15', NULL, 1, :p, 22500, NULL, NULL, NULL, NULL, 7.5, 1::smallint, "
        "%1::smallint)::numeric(24,2)::text");
    const QString fromMinimum = QStringLiteral(
        "SELECT FN_GET_BORDRO_SY_UCRET_ZAM(3::smallint, 1::smallint, 1::smallint, 5, :f, "
        "'2091-03-15', 12.5, 1, :p, NULL, NULL, NULL, NULL, 7.5, 1::smallint, "
        "%1::smallint)::numeric(24,2)::text");
    const QVariantMap params{{QStringLiteral(":f"), file}, {QStringLiteral(":p"), item}};
    struct Case
    {
        int column;
        const char *amount;
    };
    // Both forms must agree on each column, since they arrive at the same monthly wage. The hour
    // comes from 22500 / 30 = 750 and 750 / 7.5 = 100, and column 6 is 750 x 1.5 = 1125.
    for (const Case &c : {Case{3, "150.00"}, Case{9, "100.00"}, Case{4, "750.00"},
                          Case{6, "1125.00"}, Case{1, "0.00"}}) {
        EXPECT_EQ(text(given.arg(c.column), params), c.amount) << "column " << c.column;
        EXPECT_EQ(text(fromMinimum.arg(c.column), params), c.amount) << "column " << c.column;
    }
    // Columns are numbered from zero, so 10 would be the eleventh. The text helper returns the
    // word NULL for a null value, which keeps this apart from a query without rows.
    EXPECT_EQ(text(given.arg(10), params), "NULL") << "there is no eleventh column";
}

TEST_F(SchemaRoutinesEarlierForms, LeaveLedgerRebuildVisitsEveryPersonOnce)
{
    // Person 8802 has two entries and comes first, and one row has no person. This tests for
    // duplicates, order and nulls in one go.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, ISEGIRISTARIHI) "
                       "VALUES (8802, '2020-01-01'), (8801, '2019-01-01'), (8802, '2022-05-01'), "
                       "(NULL, '2021-01-01')"));
    // The ledger rebuild of one person belongs to the personnel files; here
    // it only notes whom it was asked for.
    call(
        QStringLiteral("CREATE TEMP TABLE YI_ISTENEN (KISI integer, SIL smallint) ON COMMIT DROP"));
    // The table must exist before this, because PostgreSQL checks the body of an SQL procedure
    // when it is created. Name and parameters must match the schema's procedure, or the
    // replacement fails or becomes a separate overload. The replacement is part of the
    // transaction, so the rollback brings the real procedure back.
    call(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE SP_BORDRO_KISI_YI_UPDATE(BORDRO_KISI_ID integer, "
        "SIL smallint) LANGUAGE sql AS $$ INSERT INTO YI_ISTENEN VALUES "
        "(BORDRO_KISI_ID, SIL) $$"));
    call(QStringLiteral("CALL SP_BORDRO_KISI_YI_YAZ()"));
    // The filter leaves out persons from other rows in the database. One row each shows that the
    // second entry of 8802 caused no second call, and the SIL argument is 1.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KISI, SIL FROM YI_ISTENEN WHERE KISI IN (8801, 8802)")),
              (QStringList{QStringLiteral("8801|1"), QStringLiteral("8802|1")}));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM YI_ISTENEN WHERE KISI IS NULL")), "0");
}

TEST_F(SchemaRoutinesEarlierForms, ExtraPaymentDaysAreFilledForLabourContractsWithoutAny)
{
    const int labour = newFile(QStringLiteral("TED-1"));
    const int filled = newFile(QStringLiteral("TED-2"));
    const int goods = newFile(QStringLiteral("TED-3"));
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), goods}});
    // The three files get identical items, payments and day rows, so differences in the outcome
    // come from the contract type or from records already there.
    for (const int file : {labour, filled, goods}) {
        const int item = newItem(file, QStringLiteral("P1"), 1);
        const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"),
                                     QStringLiteral("2023-01-31"));
        const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-02-01"),
                                      QStringLiteral("2023-02-28"));
        // Removes rows that may already exist for the item, so that the three inserted next are
        // the sole source of days.
        sql(QStringLiteral("DELETE FROM PUANTAJ_1 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, "
                "EKSIK_GUN, TOPLAM, TOPLAM_) VALUES (:a, :p, 1, 9901, 1, 29, 28), "
                "(:b, :p, 1, 9901, 0, 30, 26), (:b, :p, 2, 9902, 2, 28, 20)"),
            {{QStringLiteral(":a"), first},
             {QStringLiteral(":b"), second},
             {QStringLiteral(":p"), item}});
    }
    // A single record from another year and month is enough to keep the whole file from being
    // filled.
    sql(QStringLiteral(
            "INSERT INTO PERSONEL_TEDIYE (DOSYA_ID, YIL, AY, BORDRO_KISI_ID, TEDIYE_MIKTAR) "
            "VALUES (:f, 2022, 12, 9901, 5)"),
        {{QStringLiteral(":f"), filled}});

    const QString records = QStringLiteral(
        "SELECT d.DOSYA_NO, t.YIL, t.AY, t.AYSTR, t.BORDRO_KISI_ID, t.EKSIK_GUN, t.SGK, t.FIILI, "
        "t.TEDIYE_MIKTAR::numeric(24,2)::text, t.MANUEL FROM PERSONEL_TEDIYE t JOIN DOSYA d ON "
        "d.DOSYA_ID = t.DOSYA_ID WHERE d.DOSYA_NO LIKE 'TED-%' ORDER BY 1, 2, 3, 5");
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_TUMDOSYALAR()"));
    const QStringList written = rowsOf(records);
    // Year and month follow the payment's period, TOPLAM arrives in SGK and TOPLAM_ in FIILI: the
    // January row 1, 29, 28 reappears unchanged. TED-2 keeps just its old record, whose unset
    // columns read as a dash, and TED-3 is absent because it is no labour contract.
    EXPECT_EQ(written, (QStringList{QStringLiteral("TED-1|2023|1|Ocak|9901|1|29|28|0.00|0"),
                                    QStringLiteral("TED-1|2023|2|Şubat|9901|0|30|26|0.00|0"),
                                    QStringLiteral("TED-1|2023|2|Şubat|9902|2|28|20|0.00|0"),
                                    QStringLiteral("TED-2|2022|12|-|9901|-|-|-|5.00|0")}));
    // TED-1 now has records of its own, so a second run must neither duplicate nor alter them.
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_TUMDOSYALAR()"));
    EXPECT_EQ(rowsOf(records), written) << "a file with records is left alone";
}

} // namespace
