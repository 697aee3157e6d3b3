/*
 * Runs the data module's query sets on a database with the program's schema and checks the rules
 * they add to plain SQL: defaults of new rows, derived amounts, tax sums and run-time fields. The
 * fixture creates a service file with a payment for March 2024 and puts both into the session
 * globals that the queries read. The module lives for the whole suite, so its data sets are opened
 * again inside a test and closed at its end. The electricity tests add funds, rates, indexes and
 * meter rows before opening their set.
 */
#include "AppError.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "DmDosya.h"
#include "DmDosyaElektrik.h"
#include "DmDosyaServices.h"
#include "DmDosyaSharedQueries.h"
#include "DmDosyaSosyalYardim.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Builds the expected value from text, so it never passes through a binary double. The parse
// result is dereferenced unchecked: the text has to be a valid decimal.
Decimal D(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

class QuerySets : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        gUserID = 7;
        // clock_timestamp() moves on even within one transaction, so each file gets a number of
        // its own. The tender date in January 2024 is the base month for the minimum-wage and
        // electricity index tests.
        gDosyaID = scalar(QStringLiteral("INSERT INTO DOSYA (TEMIN_TURU, DOSYA_NO, BIRIM_ID, "
                                         "IHALE_TARIHI, FIYAT_FARKI_VAR) VALUES (3, "
                                         "'D-' || clock_timestamp()::text, 1, '2024-01-15', 1) "
                                         "RETURNING DOSYA_ID"))
                       .toInt();
        gHakedisID = AddPayment(gDosyaID, QStringLiteral("2024-03-01"));
        gHakedisBasTarihi = QDateTime(QDate(2024, 3, 1), QTime());
        // New aid rows take their file from gEditDosyaID, not from gDosyaID. Tests that set it to
        // -gUserID expect that negative id in the row.
        gEditDosyaID = gDosyaID;
        gDosyaKaydiModu = 0;
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture a test's local variables by reference. Clearing them
        // here, which also happens after a failed assertion, keeps a later test from calling into
        // objects that are gone.
        gKalemYapilandirmaHooks = {};
        DatabaseTest::TearDown();
    }
    // The period is one month less a day: a start of 2024-03-01 ends on 2024-03-31.
    static int AddPayment(int dosyaId, const QString &start)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI) VALUES (:d, :s, :s::timestamp, "
                                     ":s::timestamp + interval '1 month' - interval '1 day', 0) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":d"), dosyaId}, {QStringLiteral(":s"), start}})
            .toInt();
    }
    // The kind becomes the item's PUANTAJ_CETVEL_ID. With a pozId the item hangs under another
    // one, as meal and transport lines do; without it POZ_ID is stored as NULL. The unit price of
    // 2.5 enters the amounts that the electricity tests expect.
    static int AddItem(int dosyaId, int kind, const QString &code, const QVariant &pozId = {})
    {
        return scalar(
                   QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, KODU, TANIMI, "
                                  "BIRIM, PUANTAJ_CETVEL_ID, BIRIM_FIYATI, SEBEKE_TURU, "
                                  "TARIFE_TURU, ELEKTRIK_TAVAN_FIYAT_TIP, DOSYA_IS_GRUP_ID) "
                                  "VALUES (:d, :p, :k, 'Aydınlatma', 'kWh', :c, 2.5, 1, 1, 1, 3) "
                                  "RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":d"), dosyaId},
                    {QStringLiteral(":p"), pozId},
                    {QStringLiteral(":k"), code},
                    {QStringLiteral(":c"), kind}})
            .toInt();
    }
    // Closing first makes the query run again with the current globals, because a set left open
    // would keep its earlier rows. The set belongs to the module, so two calls with the same kind
    // return the same object and cursor.
    static SqlDataSet &Aid(int tip)
    {
        SqlDataSet &q = *dm->SosyalYardim->yardim(tip);
        q.close();
        q.open();
        return q;
    }

    // Collects the texts of the dialogs raised during a test, so they can be compared afterwards.
    ScriptedDialogs dialogs;
};

// --- Every shared query opens on the schema with its parameters ----------------

TEST_F(QuerySets, EverySharedQueryOpensAgainstTheSchema)
{
    // The meal and transport lines of an item carry its code with /4 and /5 appended, so those two
    // queries need the item's id and the full code.
    const int item = AddItem(gDosyaID, 1, QStringLiteral("P-1"));
    DmDosyaSharedQueries &shared = *dm->Shared;
    shared.qUserBirimList->setParam(QStringLiteral("USERID"), gUserID);
    shared.QDosyaYem->setParam(QStringLiteral("PrmPOZ_ID"), item);
    shared.QDosyaYem->setParam(QStringLiteral("PrmPOZ_KODU"), QStringLiteral("P-1/4"));
    shared.QDosyaYol->setParam(QStringLiteral("PrmPOZ_ID"), item);
    shared.QDosyaYol->setParam(QStringLiteral("PrmPOZ_KODU"), QStringLiteral("P-1/5"));
    shared.QDosyaPozDetay->setParam(QStringLiteral("PrmDosyaPozID"), item);
    shared.qEx->setSql(QStringLiteral("SELECT 1 AS BIR"));
    DmDosyaSosyalYardim &aids = *dm->SosyalYardim;
    aids.qSabitler->setParam(QStringLiteral("PrmVeriTipi"), 2);
    aids.qKalemUcretZam->setParam(QStringLiteral("PrmDosyaPozID"), item);

    QList<SqlDataSet *> queries = {
        shared.qUserBirimList,    shared.QMesaiTurHesap, shared.qBazAsgariTutar, shared.QDosyaYem,
        shared.QDosyaYol,         shared.QDosyaPozDetay, shared.QTemplate,       shared.qEx,
        aids.qSosyalYardimlarDef, aids.qSabitler,        aids.qSabitlerOgrenim,  aids.qSabitlerOlum,
        aids.qSendikalar,         aids.qDosyaVardiya,    aids.qKalemUcretZam,    aids.qFirmalar};
    for (SqlDataSet *q : aids.yardimlar())
        queries.append(q);
    // The count guards the loop below: a kind missing from the list would otherwise go untested
    // without a failure. Kind 1040 takes its name from its last two digits, while kind 24 has a
    // name of its own.
    EXPECT_EQ(aids.yardimlar().size(), 68);
    EXPECT_EQ(aids.yardim(1040)->objectName(), QStringLiteral("qTIS40"));
    EXPECT_EQ(aids.yardim(24)->objectName(), QStringLiteral("qDSHaftaTatili"));
    for (SqlDataSet *q : queries) {
        q->close();
        // Non-fatal checks that print the object name let one broken query be identified while the
        // others are still tried.
        EXPECT_NO_THROW(q->open()) << q->objectName().toStdString();
        EXPECT_TRUE(q->isActive()) << q->objectName().toStdString();
        q->close();
    }
    EXPECT_NO_THROW(dm->Elektrik->OpenAll());
    dm->Elektrik->CloseAll();
}

TEST_F(QuerySets, BaseMinimumWageIsTheExactIndexOfTheTenderMonth)
{
    // The fixture's tender falls in January 2024, so the month before crosses the year and the
    // value must come from M12 of 2023. The other rows of index 4 go first, which leaves one
    // possible source for 17002.12.
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
    // The minimum wage of a month is stored under the month before.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M12) VALUES (4, 2023, "
                       "17002.12)"));
    SqlDataSet &q = *dm->Shared->qBazAsgariTutar;
    q.close();
    q.open();
    EXPECT_EQ(q.asDecimal(QStringLiteral("BAZ_ASGARI_TUTAR")), D("17002.12"));
    q.close();
}

// --- Social-aid rules --------------------------------------------------------------

TEST_F(QuerySets, NewAidRowsTakeTheEditedFileAndTheirKind)
{
    gEditDosyaID = -gUserID;
    SqlDataSet &tis = Aid(1005);
    tis.append();
    tis.setValue(QStringLiteral("YIL"), 2024);
    tis.post();
    // Read from the table and not from the data set, to prove that the defaults were stored: -7 is
    // the negated user id, 1005 the kind the set was opened for.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DOSYA_ID || '/' || YARDIM_TIP FROM "
                                    "DOSYA_SOSYAL_YARDIMLAR WHERE ID = :id"),
                     {{QStringLiteral(":id"), tis.asInt(QStringLiteral("ID"))}})
                  .toString(),
              QStringLiteral("-7/1005"));
    tis.close();
}

TEST_F(QuerySets, MonthlyAllowancesPostEmptyMonthsAsZeroOthersKeepThem)
{
    for (const int tip : {6, 9, 10}) {
        SqlDataSet &q = Aid(tip);
        q.append();
        q.setValue(QStringLiteral("M3"), D("12.5"));
        q.post();
        EXPECT_EQ(q.asDecimal(QStringLiteral("M3")), D("12.5")) << tip;
        // Kinds 6 and 9 must turn the untouched months into zeros on posting, while kind 10 leaves
        // them NULL. M1 and M12 are the two ends of the row, and M3 shows that an entered value
        // survives.
        EXPECT_EQ(q.isNull(QStringLiteral("M1")), tip == 10) << tip;
        EXPECT_EQ(q.isNull(QStringLiteral("M12")), tip == 10) << tip;
        q.close();
    }
}

TEST_F(QuerySets, RaiseRatesShowTheirTotalRate)
{
    for (const int tip : {18, 19, 24}) {
        SqlDataSet &q = Aid(tip);
        q.append();
        // The total is DEFAULT_ORAN plus ORAN, with an empty part counting as zero: 50.125 alone,
        // then 50.125 + 12.5 = 62.625. It has to follow each change at once, before the row is
        // posted.
        q.setValue(QStringLiteral("DEFAULT_ORAN"), D("50.125"));
        EXPECT_EQ(q.asDecimal(QStringLiteral("cTOPLAM_ORAN")), D("50.125")) << tip;
        q.setValue(QStringLiteral("ORAN"), D("12.5"));
        EXPECT_EQ(q.asDecimal(QStringLiteral("cTOPLAM_ORAN")), D("62.625")) << tip;
        q.cancel();
        q.close();
    }
    EXPECT_FALSE(Aid(20).hasField(QStringLiteral("cTOPLAM_ORAN")));
}

TEST_F(QuerySets, WeeklyRestEndDateSetsTheBaseRateInForceThen)
{
    sql(QStringLiteral("DELETE FROM BORDRO_FM_ZAM_ORANLARI"));
    // The public-holiday row of the later date is another rate.
    sql(QStringLiteral("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_BORDRO) VALUES "
                       "(1, '2023-01-01', 60), (1, '2024-06-01', 75.5), (2, '2024-05-01', 100)"));
    SqlDataSet &q = Aid(24);
    q.append();
    // The rate in force is that of the latest date not after the end date. 31 May is one day short
    // of the second row and gives 60, 1 June itself already gives 75.5, and a date before every
    // row falls back to 50. If the TUR 2 row were not filtered out, 31 May would give 100.
    const QList<std::pair<QDate, Decimal>> cases = {
        {QDate(2024, 5, 31), Decimal(60)},
        {QDate(2024, 6, 1), D("75.5")},
        {QDate(2022, 12, 31), Decimal(50)},
    };
    for (const auto &[date, rate] : cases) {
        q.setValue(QStringLiteral("BIT_TARIH"), QDateTime(date, QTime()));
        EXPECT_EQ(q.asDecimal(QStringLiteral("DEFAULT_ORAN")), rate)
            << date.toString().toStdString();
    }
    // In mode 3 the rate table is not followed: 1 July 2024 would otherwise give 75.5, yet 50 is
    // expected.
    gDosyaKaydiModu = 3;
    q.setValue(QStringLiteral("BIT_TARIH"), QDateTime(QDate(2024, 7, 1), QTime()));
    EXPECT_EQ(q.asDecimal(QStringLiteral("DEFAULT_ORAN")), Decimal(50));
    q.cancel();
    q.close();
}

TEST_F(QuerySets, WageRaiseAmountFollowsItsRateText)
{
    struct Case
    {
        int yontem;
        const char *oran;
        QVariant tutar; // NULL: empty
    };
    // Method 0 reads an amount in which the last separator is the decimal one and the currency
    // sign is ignored; text without a number gives an empty amount. Method 1 computes a formula: 2
    // × (150 + 25.5) = 351. With method 2, ORAN*2+10 comes to 10, the result for an ORAN of zero.
    const QList<Case> cases = {
        {0, "1.234,56", QVariant::fromValue(D("1234.56"))},
        {0, "1,234.56", QVariant::fromValue(D("1234.56"))},
        {0, "12,5 TL", QVariant::fromValue(D("12.5"))},
        {0, "₺1500", QVariant::fromValue(Decimal(1500))},
        {0, "TL", QVariant()},
        {0, "", QVariant()},
        {1, "2*(150+25.5)", QVariant::fromValue(Decimal(351))},
        {2, "ORAN*2+10", QVariant::fromValue(Decimal(10))},
        {1, "", QVariant()},
    };
    SqlDataSet &q = Aid(17);
    for (const Case &c : cases) {
        q.append();
        q.setValue(QStringLiteral("UCRET_ZAM_YONTEM"), c.yontem);
        q.setValue(QStringLiteral("UCRET_ORAN"), QString::fromUtf8(c.oran));
        // A leftover amount is put in beforehand, so the cases that expect an empty one prove that
        // posting clears it.
        q.setValue(QStringLiteral("TUTAR"), 999);
        q.post();
        EXPECT_EQ(q.isNull(QStringLiteral("TUTAR")), c.tutar.isNull()) << c.oran;
        if (!c.tutar.isNull()) {
            EXPECT_EQ(q.asDecimal(QStringLiteral("TUTAR")), c.tutar.value<Decimal>()) << c.oran;
        }
    }
    // A formula that cannot be computed is not saved as a zero raise.
    q.append();
    q.setValue(QStringLiteral("UCRET_ZAM_YONTEM"), 1);
    q.setValue(QStringLiteral("UCRET_ORAN"), QStringLiteral("2*(3"));
    EXPECT_THROW(q.post(), AppError);
    // The refused row stays in insert state with its entries, so it has to be cancelled before the
    // set is closed.
    EXPECT_EQ(q.state(), SqlDataSet::State::Insert);
    q.cancel();
    q.close();

    // The display text leaves a formula as typed, writes an amount in Turkish notation with two
    // decimals and the currency, and is empty when the text holds no number.
    EXPECT_EQ(UcretOranText(1, QStringLiteral("ORAN*2")), QStringLiteral("ORAN*2"));
    EXPECT_EQ(UcretOranText(0, QStringLiteral("1234,5")), QStringLiteral("1.234,50 TL"));
    EXPECT_EQ(UcretOranText(0, QStringLiteral("yok")), QString());
}

TEST_F(QuerySets, AnItemsWageRaiseGetsItsFileKindAndTheSameAmountRule)
{
    const int item = AddItem(gDosyaID, 1, QStringLiteral("P-1"));
    SqlDataSet &q = *dm->SosyalYardim->qKalemUcretZam;
    q.close();
    q.setParam(QStringLiteral("PrmDosyaPozID"), 0);
    q.open();
    q.append();
    EXPECT_EQ(q.asInt(QStringLiteral("DOSYA_ID")), gDosyaID);
    // An item not saved yet: the user's own placeholder, never a shared 0.
    EXPECT_EQ(q.asInt(QStringLiteral("DOSYA_POZ_ID")), PendingItemId(gUserID));
    // The placeholder must avoid -1 as well as 0, and differ between neighbouring user ids, so
    // that the pending raises of two users do not mix.
    EXPECT_LT(PendingItemId(gUserID), -1);
    EXPECT_NE(PendingItemId(gUserID), PendingItemId(gUserID + 1));
    EXPECT_EQ(q.asInt(QStringLiteral("YARDIM_TIP")), 17);
    q.setValue(QStringLiteral("DOSYA_POZ_ID"), item);
    q.setValue(QStringLiteral("UCRET_ZAM_YONTEM"), 0);
    // Read by the same rule as the raises of kind 17: the point groups thousands and the comma
    // starts the decimals, giving 2500.75.
    q.setValue(QStringLiteral("UCRET_ORAN"), QStringLiteral("2.500,75"));
    q.post();
    EXPECT_EQ(q.asDecimal(QStringLiteral("TUTAR")), D("2500.75"));
    q.close();

    // A raise of a stored item is the item's at once.
    q.setParam(QStringLiteral("PrmDosyaPozID"), item);
    q.open();
    q.append();
    EXPECT_EQ(q.asInt(QStringLiteral("DOSYA_POZ_ID")), item);
    q.cancel();
    q.close();
}

TEST_F(QuerySets, BenefitFlagsRecordWhoSavedThemAndWhen)
{
    SqlDataSet &q = *dm->SosyalYardim->qSosyalYardimlarDef;
    q.close();
    q.open();
    // One second of slack lets a time stamp that was stored without its fraction still pass the
    // comparison below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    q.append();
    q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
    q.post();
    EXPECT_EQ(q.asInt(QStringLiteral("USER_ID")), 7);
    EXPECT_GE(q.asDateTime(QStringLiteral("TARIH")), before);
    q.close();
}

TEST_F(QuerySets, TheFirstShiftStartsAtEightAndLastsTheWorkingTime)
{
    // The global outlives the test, so its value is kept here and put back at the end.
    const Decimal normalMesai = gNormalMesai;
    gNormalMesai = D("7.5");
    gEditDosyaID = -gUserID;
    SqlDataSet &q = *dm->SosyalYardim->qDosyaVardiya;
    q.close();
    q.open();
    q.append();
    EXPECT_EQ(q.asInt(QStringLiteral("DOSYA_ID")), -7);
    EXPECT_EQ(q.asDateTime(QStringLiteral("BAS_SAAT")).time(), QTime(8, 0));
    // 8:00 plus 7.5 hours is 15:30; the half hour shows that the fraction of the working time is
    // not cut off.
    EXPECT_EQ(q.asDateTime(QStringLiteral("BIT_SAAT")).time(), QTime(15, 30));
    // The first shift has to be posted before the next append, because the default hours are given
    // only while there is no shift yet. The second one starts empty.
    q.post();
    q.append();
    EXPECT_TRUE(q.isNull(QStringLiteral("BAS_SAAT")));
    q.cancel();
    q.close();
    gNormalMesai = normalMesai;
}

// --- Electricity set -----------------------------------------------------------------

class Electricity : public QuerySets
{
protected:
    void SetUp() override
    {
        QuerySets::SetUp();
        // Kind 23 is the one whose timesheet table is PUANTAJ_21, where the meter rows below go.
        item = AddItem(gDosyaID, 23, QStringLiteral("E-1"));
        const int otherFile =
            scalar(QStringLiteral("INSERT INTO DOSYA (TEMIN_TURU, DOSYA_NO) "
                                  "VALUES (2, 'B-' || clock_timestamp()::text) RETURNING DOSYA_ID"))
                .toInt();
        // An item of the same kind in another file: it must not show up among the active file's
        // items.
        AddItem(otherFile, 23, QStringLiteral("E-0"));
        // The rates go before the funds, since they refer to them through FON_ID.
        sql(QStringLiteral("DELETE FROM ELK_FON_ORANLARI; DELETE FROM ELK_FONLARI"));
        // The override allows fixed ids in an identity column. The rates, the meter rows and the
        // expected results all name funds 4 to 7 directly.
        sql(QStringLiteral("INSERT INTO ELK_FONLARI (ID, FON_KOD, FON_ADI, GRUP_NO) OVERRIDING "
                           "SYSTEM VALUE VALUES (4, 'F04', 'Belediye Vergisi', 1), (5, 'F05', "
                           "'Belediye Vergisi Ek', 1), (6, 'F06', 'BTV Sanayi', 1), (7, 'F07', "
                           "'Enerji Fonu', 1)"));
        // The three dates of fund 4 lie around the payment start of 1 March 2024: the 4 has been
        // replaced, the 5 applies, and the 9 begins only in April.
        sql(QStringLiteral("INSERT INTO ELK_FON_ORANLARI (FON_ID, TARIH, ORAN) VALUES "
                           "(4, '2023-01-01', 4), (4, '2024-01-01', 5), (4, '2024-04-01', 9), "
                           "(5, '2024-01-01', 5), (6, '2024-01-01', 1.25), (7, '2024-01-01', 0)"));
        // The index of the tender month (January) and of the period (March).
        sql(QStringLiteral("DELETE FROM ELEKTRIK_ENDEKS"));
        sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY, SNYOGTEK_TEKZMN_FIYAT_VERGI_0) "
                           "VALUES (2024, 1, 2), (2024, 3, 2.5), (2024, 2, 2)"));
        // Adds one meter row to the fixture's payment and item. An omitted ffTutar or enduktif is
        // stored as NULL, and the consumption travels as text, so no double rounds it on the way.
        auto meter = [&](int fund, const QString &period, const char *consumption,
                         const QVariant &ffTutar, const QVariant &enduktif = {}) {
            sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, "
                               "SIRA_NO, DONEM, AYLIK_TUKETIM, FFTUTAR, ENDUKTIF) VALUES (:h, :p, "
                               ":f, 1, :d::timestamp, :t, :ff, :e)"),
                {{QStringLiteral(":h"), gHakedisID},
                 {QStringLiteral(":p"), item},
                 {QStringLiteral(":f"), fund},
                 {QStringLiteral(":d"), period},
                 {QStringLiteral(":t"), QString::fromLatin1(consumption)},
                 {QStringLiteral(":ff"), ffTutar},
                 {QStringLiteral(":e"), enduktif}});
        };
        meter(4, QStringLiteral("2024-03-01"), "100.5", 10);
        meter(6, QStringLiteral("2024-03-01"), "40", {});
        meter(7, QStringLiteral("2024-03-01"), "12", {}, 3);
        meter(5, QStringLiteral("2024-02-01"), "20", {}); // entered late, earlier period
        // Opened last, because the queries read their rows on opening and would miss anything
        // inserted later.
        dm->Elektrik->OpenAll();
    }
    void TearDown() override
    {
        dm->Elektrik->CloseAll();
        QuerySets::TearDown();
    }
    // Reads by row index, so the current row of the set does not move. The values keep the set's
    // order, which the comparisons therefore check as well.
    static QStringList Column(const SqlDataSet &q, const QString &field)
    {
        QStringList values;
        for (int row = 0; row < q.recordCount(); ++row)
            values.append(fieldToString(q.valueAt(row, q.fieldIndex(field))));
        return values;
    }

    int item = 0;
};

TEST_F(Electricity, ItemsAndFundRatesAreThoseOfTheFileAndThePaymentStart)
{
    const DmDosyaElektrik &e = *dm->Elektrik;
    EXPECT_THAT(Column(*e.qDosyaPozP21, QStringLiteral("TANIM")),
                ElementsAre(QStringLiteral("E-1 - Aydınlatma")));
    // The description joins the fund's name with the rate valid at the payment start, in Turkish
    // notation: 1.25 is shown as %1,25.
    EXPECT_THAT(Column(*e.qElkFonlari, QStringLiteral("TANIM")),
                ElementsAre(QStringLiteral("Belediye Vergisi %5"),
                            QStringLiteral("Belediye Vergisi Ek %5"),
                            QStringLiteral("BTV Sanayi %1,25"), QStringLiteral("Enerji Fonu %0")));
    // Fund 7 has a rate of 0 and is also the only one whose meter row carries an ENDUKTIF value;
    // neither query may list another fund.
    EXPECT_THAT(Column(*e.QP21BTVMUAF, QStringLiteral("ELK_FON_ID")),
                ElementsAre(QStringLiteral("7")));
    EXPECT_THAT(Column(*e.QP21REAKTIF, QStringLiteral("ELK_FON_ID")),
                ElementsAre(QStringLiteral("7")));
}

TEST_F(Electricity, TaxBasesSumTheirFundsByPeriod)
{
    const DmDosyaElektrik &e = *dm->Elektrik;
    // Funds 4 and 5 share the 5 % base, but fund 5's reading belongs to February, so its 20 counts
    // as earlier even though it was entered with the March payment. Fund 6 alone makes up the
    // other base with 40 and has no earlier reading. The 12 of fund 7 is in none of them.
    EXPECT_EQ(e.qBTV->asDecimal(QStringLiteral("c_TOPLAM")), D("100.5"));
    EXPECT_EQ(e.qBTVOnceki->asDecimal(QStringLiteral("c_TOPLAM")), Decimal(20));
    EXPECT_EQ(e.qBTV1->asDecimal(QStringLiteral("c_TOPLAM")), Decimal(40));
    EXPECT_TRUE(e.qBTV1Onceki->isEmpty());
}

TEST_F(Electricity, TaxWithPriceDifferenceIsExactPerPeriodAndRoundedPerItemTotal)
{
    const DmDosyaElektrik &e = *dm->Elektrik;
    SqlDataSet &ff = *e.qBTVFF;
    // One row for each taxed meter reading: March at 5 %, March at 1 % and February at 5 %. Fund 7
    // with its zero rate is left out.
    ASSERT_EQ(ff.recordCount(), 3);
    // Latest period first, the 5 % rate before the 1 % one.
    EXPECT_THAT(Column(ff, QStringLiteral("ORAN1")),
                ElementsAre(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("5")));
    ff.first();
    // The base is consumption times unit price plus the row's FFTUTAR: 100.5 × 2.5 + 10 = 261.25.
    // Its 5 % is 13.0625, which stays unrounded in the row.
    EXPECT_EQ(ff.asDecimal(QStringLiteral("BTV_ESAS_TUTAR")), D("261.25"));
    EXPECT_EQ(ff.asDecimal(QStringLiteral("BTV")), D("13.0625"));
    // 100.50 × 2.5 × (2.5 / 2 − 1) = 62.8125
    EXPECT_EQ(ff.asDecimal(QStringLiteral("FIYAT_FARKI")), D("62.81"));
    ff.next();
    // 40 × 2.5 = 100 taxed at the 1 % of ORAN1 gives 1, although the rate stored for fund 6 is
    // 1.25.
    EXPECT_EQ(ff.asDecimal(QStringLiteral("BTV")), Decimal(1));
    ff.last();
    EXPECT_EQ(ff.asDecimal(QStringLiteral("FIYAT_FARKI")), Decimal(0)); // same index
    EXPECT_EQ(ff.asDecimal(QStringLiteral("BTV")), D("2.5"));

    SqlDataSet &total = *e.qBTVFFToplam;
    ASSERT_EQ(total.recordCount(), 1);
    EXPECT_EQ(total.asString(QStringLiteral("KALEM")), QStringLiteral("E-1 - Aydınlatma"));
    // The total has one column per rate, named after it. Both 5 % rows add up before rounding:
    // 13.0625 + 2.5 = 15.5625, shown as 15.56.
    EXPECT_EQ(total.asDecimal(QStringLiteral("5")), D("15.56"));
    EXPECT_EQ(total.asDecimal(QStringLiteral("1")), Decimal(1));

    // This pair of queries keeps the price difference but reports zero for the tax and its base,
    // so the totals are zero too.
    e.qBTVFFHesapYok->first();
    EXPECT_EQ(e.qBTVFFHesapYok->asDecimal(QStringLiteral("FIYAT_FARKI")), D("62.81"));
    EXPECT_EQ(e.qBTVFFHesapYok->asDecimal(QStringLiteral("BTV")), Decimal(0));
    EXPECT_EQ(e.qBTVFFHesapYok->asDecimal(QStringLiteral("BTV_ESAS_TUTAR")), Decimal(0));
    EXPECT_EQ(e.qBTVFFToplamHesapYok->asDecimal(QStringLiteral("5")), Decimal(0));
}

// --- Run-time fields -------------------------------------------------------------------

TEST_F(QuerySets, AddDataSetFieldGivesTheFieldItsTypeLabelAndAlignment)
{
    SqlDataSet q(
        QStringLiteral("SELECT * FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :PrmDosyaID"));
    q.setUpdateTable(QStringLiteral("DOSYA_SOSYAL_YARDIMLAR"), QStringLiteral("ID"));
    q.setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    q.open();
    // The number after the name is the type code and the last one the width. Code 7 makes a
    // right-aligned currency field, while 99 ends up as left-aligned text. The fields are added to
    // an open set and have no column in the table.
    AddDataSetField(QStringLiteral("cGUN"), 3, FieldKind::Calculated, q, 4);
    AddDataSetField(QStringLiteral("cTUTAR"), 7, FieldKind::Calculated, q, 12);
    AddDataSetField(QStringLiteral("cNOT"), 99, FieldKind::Calculated, q, 5);
    const FieldInfo tutar = q.fieldInfo(q.fieldIndex(QStringLiteral("cTUTAR")));
    EXPECT_EQ(tutar.type, FieldType::Currency);
    EXPECT_EQ(tutar.displayLabel, QStringLiteral("cTUTAR"));
    EXPECT_EQ(tutar.displayWidth, 12);
    EXPECT_EQ(tutar.alignment, Qt::AlignRight);
    const FieldInfo note = q.fieldInfo(q.fieldIndex(QStringLiteral("cNOT")));
    EXPECT_EQ(note.type, FieldType::String);
    EXPECT_EQ(note.alignment, Qt::AlignLeft);

    q.append();
    q.setValue(QStringLiteral("cGUN"), QStringLiteral("26"));
    q.setValue(QStringLiteral("cTUTAR"), QStringLiteral("1234.5678"));
    q.setValue(QStringLiteral("cNOT"), QStringLiteral("uzun metin"));
    q.setValue(QStringLiteral("YIL"), 2024);
    q.post();
    // Each value was entered as text and is converted to its field's type: 26 becomes an integer,
    // the currency keeps all four decimals, and the note is cut to its width of 5, trailing space
    // included. The values also survive the post, although no table column holds them.
    EXPECT_EQ(q.value(QStringLiteral("cGUN")), QVariant(26));
    EXPECT_EQ(q.asDecimal(QStringLiteral("cTUTAR")), D("1234.5678"));
    EXPECT_EQ(q.asString(QStringLiteral("cNOT")), QStringLiteral("uzun "));
}

// --- Item re-configuration through the payment screens -------------------------

TEST_F(QuerySets, ReconfigureWorksThroughTheGreenBookWhenItIsLinkedIn)
{
    const int item = AddItem(gDosyaID, 0, QStringLiteral("P-1"));
    const int meal = AddItem(gDosyaID, 0, QStringLiteral("P-1/4"), item);
    const int transport = AddItem(gDosyaID, 0, QStringLiteral("P-1/5"), item);
    // Only the main item is in the payment's green book beforehand, so any row for the meal or
    // transport line has to come from the run itself.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
        {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    dm->OpenDosya(gDosyaID);

    QStringList calls;
    SqlDataSet greenBook(
        QStringLiteral("SELECT * FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :PrmHakedisID"));
    greenBook.setUpdateTable(QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("METRAJ_ID"));
    // Puts a row appended by the run under the active payment; without it the row would belong to
    // none.
    greenBook.on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    };
    // The green book refuses the transport row: reported, and the run goes on.
    greenBook.on.beforePost = [&](SqlDataSet &q) {
        if (q.asInt(QStringLiteral("DOSYA_POZ_ID")) == transport)
            throw AppError(QStringLiteral("reddedildi"));
    };
    gKalemYapilandirmaHooks.closePaymentScreens = [&] { calls.append(QStringLiteral("kapat")); };
    gKalemYapilandirmaHooks.openYesilDefter = [&] {
        calls.append(QStringLiteral("aç"));
        greenBook.setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
        greenBook.open();
        return &greenBook;
    };
    // The set is a local of this test, so releasing it means closing it; deleting it here would
    // destroy it twice.
    gKalemYapilandirmaHooks.freeYesilDefter = [&] {
        calls.append(QStringLiteral("serbest"));
        greenBook.close();
    };

    ReconfigureKalem(item, QStringLiteral("Aydınlatma"));

    // The payment screens must be closed before the green book is opened, and the green book must
    // be released even though one of its rows was refused.
    EXPECT_THAT(calls, ElementsAre(QStringLiteral("kapat"), QStringLiteral("aç"),
                                   QStringLiteral("serbest")));
    // The meal line was added and the transport line was not: one refused row neither undoes nor
    // blocks the others.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(DOSYA_POZ_ID::text, ',') FROM "
                                    "HAKEDIS_METRAJ WHERE DOSYA_POZ_ID <> :p"),
                     {{QStringLiteral(":p"), item}})
                  .toString(),
              QString::number(meal));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Hakediş Metrajına Kayıt Edilemedi..!\n Orjinal Hata "
                                           "Mesajı :reddedildi")));
    // The module outlives the test, so the file opened above is closed again for the tests that
    // follow.
    dm->CloseDosya();
}

} // namespace
