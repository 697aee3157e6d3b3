/*
 * Checks how a contract file's collective agreement gets its benefits, fills their values over its
 * period, and passes them through saving to the payroll. Most tests store a file, load
 * SocialBenefits and CollectiveAgreement for it, refresh the values and read them back through the
 * same database function the payroll uses. Order matters: the benefits are switched on before the
 * agreement is refreshed from them, and rows exist only after that refresh. The last test takes
 * the same path through the record form, with hooks and scripted dialogs in place of the user.
 */
#include "DateEdit.h"
#include "CollectiveAgreement.h"
#include "TFrmDosyaKaydi.h"
#include "TsSosyalYardimlarPage.h"
#include "TsTopluIsSozlesmesiPage.h"

#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The period crosses a year end, so monthly benefits get two yearly rows: March to December 2024
// and January to June 2025. It also starts in mid-month, which shows how a partly covered month is
// filled.
const QDate AgreementStart(2024, 3, 15);
const QDate AgreementEnd(2025, 6, 30);

// The union hook is a plain function pointer and cannot carry state, so a test leaves its answer
// here before the form asks for it.
int pickedUnion = 0;
int PickUnion()
{
    return pickedUnion;
}
QString markedDefinition;
// Plays the user marking one definition: the named one gets SEC 1 and the rest 0, so a mark from
// an earlier pick cannot be added as well.
void MarkDefinition()
{
    ExecSql(QStringLiteral("UPDATE TISTANIM SET SEC = CASE WHEN TISTANIM = :n THEN 1 ELSE 0 END"),
            {{QStringLiteral(":n"), markedDefinition}});
}

// A stored service file whose handover and end date span the agreement.
int StoredServiceFile(const QString &number, bool agreement)
{
    ContractFileValues v = NewContractFileDefaults();
    v.dosyaNo = number;
    v.isinAdi = QStringLiteral("Temizlik Hizmeti");
    v.ihaleIlanTarihi = QDate(2023, 11, 1);
    v.ihaleTarihi = QDate(2023, 12, 1);
    v.sozlesmeTarihi = QDate(2024, 3, 1);
    v.sozlesmeBedeli = Decimal::parse(u"1000000.00");
    v.teslimTarihi = AgreementStart;
    v.iseBaslamaTarihi = AgreementStart;
    // 473 is the day count from 15 March 2024 to 30 June 2025 with both ends included: 365 days to
    // 15 March 2025, 107 more to the end, plus the first day. Change it together with the dates.
    v.isinSuresi = 473;
    v.sureBirimi = QStringLiteral("Gün");
    v.isBitisTarihi = AgreementEnd;
    v.tisVar = agreement;
    return SaveContractFile(v, {});
}

// Months 1…12 of a row as text, "-" for Null.
QString months(const BenefitRow &row)
{
    // Null and zero must stay apart here: "-" is a month without a value, while 0 is a stored
    // amount, as for months added by a later end date.
    QStringList cells;
    for (int m = 1; m <= 12; ++m) {
        const QVariant v = row.value(QStringLiteral("M%1").arg(m));
        cells << (v.isNull() ? QStringLiteral("-") : Decimal::fromVariant(v)->toString(0));
    }
    return cells.join(QLatin1Char(' '));
}

// Asks the payroll's own database function what one aid kind pays on a day, so a test sees saved
// data and not the objects in memory. The cast to two decimals fixes the text, so 12 comes back as
// "12.00".
QString aid(int dosyaId, int type, const char *date)
{
    return QueryScalar(QStringLiteral(
                           "SELECT FN_BORDRO_DOSYA_SOSYAL_YARDIMLAR(3::smallint, 1::smallint, "
                           "1::smallint, 5, :id, CAST(:d AS timestamp), :t::smallint, 0::smallint)"
                           "::numeric(24,2)::text"),
                       {{QStringLiteral(":id"), dosyaId},
                        {QStringLiteral(":d"), QString::fromLatin1(date)},
                        {QStringLiteral(":t"), type}})
        .toString();
}

// Returns the generated id, which the tests need because added benefits refer to their definition
// by number. Payment 2 marks a benefit for all staff; the default 1 does not.
int definition(const QString &name, int period = 1, int payment = 1)
{
    return QueryScalar(QStringLiteral("INSERT INTO TISTANIM (TISTANIM, TISDONEM, TISODEME) "
                                      "VALUES (:n, :d, :o) RETURNING TISID"),
                       {{QStringLiteral(":n"), name},
                        {QStringLiteral(":d"), period},
                        {QStringLiteral(":o"), payment}})
        .toInt();
}

// Benefits and agreement go to the database in one transaction, since the slots of the added
// benefits and the values stored under those slots have to change together.
void SaveAll(int dosyaId, const SocialBenefits &benefits, const CollectiveAgreement &agreement)
{
    TransactionGuard transaction;
    SaveAgreementData(dosyaId, false, true, benefits, agreement);
    transaction.commit();
}

} // namespace

class Agreement : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Definitions and benefits of earlier tests would take up slots and change the row counts,
        // so these tables start empty.
        for (const char *table :
             {"DOSYA", "SOSYAL_YARDIMLAR", "SOSYAL_YARDIMLAR_EKLENEN",
              "SOSYAL_YARDIMLAR_EKLENEN_PERSONEL", "DOSYA_SOSYAL_YARDIMLAR", "TISTANIM"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The row of file 0 is the template that switchOn starts from. It grants fuel aid and the
        // overtime raise, which is why the tests find rows under kinds 4 and 18 but none under 5.
        sql(QStringLiteral(
            "INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_YAKACAK, S_FLG_FAZLACALISMAZAM) "
            "VALUES (0, 1, 1)"));
        // The session is global and outlives a test, so its values are set again each time.
        gUserID = 1;
        gBirimID = 1;
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
    }
};

TEST_F(Agreement, AddedBenefitsTakeFreeSlotsAndKeepTheirValuesWhenRenumbered)
{
    const int id = StoredServiceFile(QStringLiteral("T/1"), true);
    const int a = definition(QStringLiteral("Kreş")), b = definition(QStringLiteral("Giyim")),
              c = definition(QStringLiteral("Kira"));
    // Slot 1001 is taken in the database before the benefits are loaded, so the first benefit
    // added in memory has to get 1002.
    sql(QStringLiteral(
            "INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, TISTIPID, TISSEC) "
            "VALUES (:f, :a, 1001, 1)"),
        {{QStringLiteral(":f"), id}, {QStringLiteral(":a"), a}});

    SocialBenefits benefits;
    benefits.load(id);
    benefits.switchOn();
    EXPECT_EQ(benefits.addDefinition(b), 1002);
    EXPECT_EQ(benefits.addDefinition(c), 1003);
    // A definition that is already added gives 0, which differs from the empty result for a full
    // file further down.
    EXPECT_EQ(benefits.addDefinition(b), 0);
    CollectiveAgreement agreement;
    agreement.load(id, 3);
    agreement.start = AgreementStart;
    agreement.end = AgreementEnd;
    agreement.refresh(benefits);
    // Each benefit gets its own slot number as its May value in the first row, the one for 2024.
    // After a renumbering the amount still tells which benefit it came from. The refresh above
    // must come first, because front() needs a row.
    for (const AddedBenefit &benefit : benefits.added())
        agreement.addedValues(benefit).rows.front().values.insert(QStringLiteral("M5"),
                                                                  QString::number(benefit.slot));
    SaveAll(id, benefits, agreement);
    EXPECT_EQ(aid(id, 1002, "2024-05-10"), QStringLiteral("1002.00"));

    // Removing the first benefit moves the others down a slot, values and all.
    benefits.load(id);
    agreement.load(id, 3);
    // With 1001 gone, the benefits that held 1002 and 1003 must be stored as 1001 and 1002. Their
    // values have to follow, so slot 1001 then pays 1002.00 and slot 1002 pays 1003.00.
    benefits.removeAdded(1001);
    SaveAll(id, benefits, agreement);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(TISTANIMID || ':' || TISTIPID, ',' ORDER BY TISTIPID) "
                         "FROM SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :f"),
                     {{QStringLiteral(":f"), id}})
                  .toString(),
              QStringLiteral("%1:1001,%2:1002").arg(b).arg(c));
    EXPECT_EQ(aid(id, 1001, "2024-05-10"), QStringLiteral("1002.00"));
    EXPECT_EQ(aid(id, 1002, "2024-05-10"), QStringLiteral("1003.00"));
    // The last slot is vacated by the move, and value rows left there would be taken over by the
    // next benefit that gets 1003.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f "
                              "AND YARDIM_TIP = 1003"),
               {{QStringLiteral(":f"), id}})
            .toInt(),
        0);

    // Forty slots are all a file has.
    benefits.load(id);
    // Two benefits remain, so 38 more make 40 and fill slots 1001 to 1040. The numbered names
    // create separate definitions, and the assertion only requires that a slot was returned.
    for (int i = 0; i < 38; ++i)
        ASSERT_TRUE(benefits.addDefinition(definition(QStringLiteral("Ek %1").arg(i))));
    EXPECT_EQ(benefits.added().back().slot, 1040);
    EXPECT_EQ(benefits.addDefinition(definition(QStringLiteral("Fazla"))), std::nullopt);
}

TEST_F(Agreement, EditedRowsFollowTheWageRaiseAndWeeklyRestRules)
{
    struct Case
    {
        int method;
        const char *text;
        // An invalid variant means the rule must leave TUTAR without a value, not set it to zero.
        QVariant tutar;
    };
    // Method 0 reads a Turkish amount: the comma is the decimal sign, the dot groups thousands and
    // "TL" is dropped, so "1.500,00" gives 1500. Under method 1 the text is computed, so "2*3+1"
    // gives 7. An empty text gives no amount.
    const Case cases[] = {
        {0, "12,5 TL", QStringLiteral("12.5")},
        {0, "1.500,00", QStringLiteral("1500")},
        {2, "4", QStringLiteral("4")},
        {1, "2*3+1", QStringLiteral("7")},
        {2, "", QVariant()},
    };
    for (const Case &c : cases) {
        BenefitRow row;
        row.values.insert(QStringLiteral("UCRET_ZAM_YONTEM"), c.method);
        row.values.insert(QStringLiteral("UCRET_ORAN"), QString::fromUtf8(c.text));
        // The rule changes the row in place and returns a message only when it refuses the input,
        // so an empty result means accepted.
        EXPECT_EQ(ApplyBenefitRowRule(17, row, QStringLiteral("UCRET_ORAN")), std::nullopt) << c.text;
        const QVariant tutar = row.value(QStringLiteral("TUTAR"));
        // Compared as decimals, so a different number of trailing zeros does not count as a
        // difference.
        if (c.tutar.isValid())
            EXPECT_EQ(Decimal::parse(tutar.toString()), Decimal::parse(c.tutar.toString())) << c.text;
        else
            EXPECT_FALSE(tutar.isValid()) << c.text;
    }

    BenefitRow broken;
    broken.values.insert(QStringLiteral("UCRET_ZAM_YONTEM"), 2);
    broken.values.insert(QStringLiteral("UCRET_ORAN"), QStringLiteral("4+"));
    EXPECT_TRUE(ApplyBenefitRowRule(17, broken, QStringLiteral("UCRET_ORAN")).has_value())
        << "a formula that cannot be computed must not become a raise";

    // A new rate starts on 1 January 2025. A period ending the day before still takes 50, while
    // one ending on 30 June 2025 takes 75, so the end date decides the rate.
    ExecSql(QStringLiteral("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_BORDRO) "
                           "VALUES (1, timestamp '2025-01-01', 75)"));
    BenefitRow rest;
    rest.values.insert(QStringLiteral("BIT_TARIH"), QDate(2024, 12, 31));
    ApplyBenefitRowRule(24, rest, QStringLiteral("BIT_TARIH"));
    EXPECT_EQ(Decimal::parse(rest.value(QStringLiteral("DEFAULT_ORAN")).toString()), Decimal(50));
    // The same row is used again on purpose: the rule has to replace the 50 it wrote before, not
    // just fill an empty cell.
    rest.values.insert(QStringLiteral("BIT_TARIH"), QDate(2025, 6, 30));
    ApplyBenefitRowRule(24, rest, QStringLiteral("BIT_TARIH"));
    EXPECT_EQ(Decimal::parse(rest.value(QStringLiteral("DEFAULT_ORAN")).toString()), Decimal(75));
}

TEST_F(Agreement, ValuesFollowThePeriodAndKeepEditsWhenTheDatesChange)
{
    const int id = StoredServiceFile(QStringLiteral("T/2"), true);
    SocialBenefits benefits;
    benefits.load(id);
    benefits.switchOn();
    CollectiveAgreement agreement;
    agreement.load(id, 3);
    agreement.start = AgreementStart;
    agreement.end = AgreementEnd;
    agreement.refresh(benefits);

    const BenefitDataset &fuel = agreement.values(4);
    ASSERT_EQ(fuel.rows.size(), 2u);
    // March holds the full 30 although the agreement starts on the 15th: a month that is partly
    // covered is not reduced. January and February lie before the start and stay Null.
    EXPECT_EQ(months(fuel.rows[0]), QStringLiteral("- - 30 30 30 30 30 30 30 30 30 30"));
    EXPECT_EQ(months(fuel.rows[1]), QStringLiteral("30 30 30 30 30 30 - - - - - -"));
    const BenefitDataset &overtime = agreement.values(18);
    ASSERT_EQ(overtime.rows.size(), 1u);
    const BenefitRow &period = overtime.rows.front();
    EXPECT_EQ(period.value(QStringLiteral("DEFAULT_ORAN")).toString(), QStringLiteral("50"));
    EXPECT_EQ(period.value(QStringLiteral("ORAN")).toString(), QStringLiteral("10"));
    EXPECT_EQ(period.value(QStringLiteral("BAS_TARIH")).toDate(), AgreementStart);
    EXPECT_EQ(period.value(QStringLiteral("BIT_TARIH")).toDate(), AgreementEnd);
    // Row 1 does not exist yet, so it stands for a new period. December 2023 lies before the
    // agreement, and July 2024 falls inside row 0. The same July date is accepted for row 0,
    // because a row is not compared with itself.
    EXPECT_EQ(agreement.checkPeriodDate(overtime, 1, QDate(2023, 12, 1)), DateOutsideAgreementText);
    EXPECT_EQ(agreement.checkPeriodDate(overtime, 1, QDate(2024, 7, 1)), DateOverlapsText);
    EXPECT_EQ(agreement.checkPeriodDate(overtime, 0, QDate(2024, 7, 1)), std::nullopt);
    EXPECT_EQ(agreement.values(25).rows.size(), 1u);
    EXPECT_TRUE(agreement.values(5).rows.empty()) << "education is not granted";

    // An unsaved edit survives a later change of the end date.
    agreement.values(4).rows[0].values.insert(QStringLiteral("M4"), QStringLiteral("12"));
    // The longer period adds July and August 2025. They come in as 0 and not as the default 30,
    // and the edited 12 in April 2024 must survive the refresh.
    agreement.end = QDate(2025, 8, 31);
    agreement.refresh(benefits);
    EXPECT_EQ(months(agreement.values(4).rows[0]),
              QStringLiteral("- - 30 12 30 30 30 30 30 30 30 30"));
    EXPECT_EQ(months(agreement.values(4).rows[1]), QStringLiteral("30 30 30 30 30 30 0 0 - - - -"));

    SaveAll(id, benefits, agreement);
    // The payroll reads the saved months back: fuel aid flows for the months
    // inside the agreement only.
    EXPECT_EQ(aid(id, 4, "2024-02-10"), QStringLiteral("0.00"));
    EXPECT_EQ(aid(id, 4, "2024-04-10"), QStringLiteral("12.00"));
    EXPECT_EQ(aid(id, 4, "2025-08-01"), QStringLiteral("0.00"));
    EXPECT_EQ(aid(id, 4, "2025-09-01"), QStringLiteral("0.00"));
    EXPECT_EQ(aid(id, 4, "2025-06-01"), QStringLiteral("30.00"));
}

TEST_F(Agreement, OutsideLabourContractsTheHolidayBonusFollowsTheFeastsInsideThePeriod)
{
    // The holiday table is not emptied by SetUp, so the test uses far-off years and clears just
    // those two.
    sql(QStringLiteral("DELETE FROM TATIL_GUN WHERE YIL IN (2091, 2092)"));
    sql(QStringLiteral("INSERT INTO TATIL_GUN (YIL, TARIH, ACIKLAMA) VALUES "
                       "(2091, '2091-03-20', 'Ramazan Bayramı Arefesi'), "
                       "(2091, '2091-05-27', 'Kurban Bayramı Arefesi'), "
                       "(2092, '2092-03-09', 'Ramazan Bayramı Arefesi'), "
                       "(2092, '2092-05-16', 'Kurban Bayramı Arefesi')"));
    SocialBenefits benefits;
    benefits.switchOn();
    benefits.setFlag(QStringLiteral("S_FLG_BAYRAM"), true);
    CollectiveAgreement agreement;
    // Kind 2 in place of the 3 used elsewhere selects the holiday bonus that depends on the feast
    // dates.
    agreement.load(0, 2);
    // Each call refreshes the same agreement with a new period and writes its rows as
    // year:Ramazan/Kurban. Nothing after the colon or the slash means Null, so "2091:/0" has no
    // Ramazan value and a Kurban value of zero.
    auto bonus = [&](const QDate &from, const QDate &to) {
        agreement.start = from;
        agreement.end = to;
        agreement.refresh(benefits);
        QStringList rows;
        for (const BenefitRow &row : agreement.values(10).rows)
            rows << QStringLiteral("%1:%2/%3")
                        .arg(row.value(QStringLiteral("YIL")).toString(),
                             row.value(QStringLiteral("RAMAZAN")).toString(),
                             row.value(QStringLiteral("KURBAN")).toString());
        return rows.join(QLatin1Char(','));
    };
    // From April 2091 to April 2092 the first Ramazan eve (20 March) is already past and the
    // second Kurban eve (16 May) is still to come, so one feast counts in each year.
    EXPECT_EQ(bonus(QDate(2091, 4, 1), QDate(2092, 4, 30)), QStringLiteral("2091:/0,2092:0/"));
    // No feast lies between June 2091 and February 2092, so the rows of the call before must
    // disappear too.
    EXPECT_EQ(bonus(QDate(2091, 6, 1), QDate(2092, 2, 28)), QString());
}

TEST_F(Agreement, AllStaffBenefitsAreLinkedToThePaymentsStaff)
{
    const int id = StoredServiceFile(QStringLiteral("T/3"), true);
    const int hak =
        scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                              "BIT_TARIHI, USER_ID) VALUES (:f, 1, '2024-03-15', '2024-03-31', 1) "
                              "RETURNING HAKEDIS_ID"),
               {{QStringLiteral(":f"), id}})
            .toInt();
    for (int person : {501, 502})
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, BORDRO_KISI_ID) VALUES (:h, :p)"),
            {{QStringLiteral(":h"), hak}, {QStringLiteral(":p"), person}});
    // Both benefits are selected for the file and differ only in the payment kind, so the links
    // show that this kind decides who is linked.
    const int all = definition(QStringLiteral("Herkese"), 1, 2);
    const int some = definition(QStringLiteral("Bazılarına"), 1, 1);
    sql(QStringLiteral(
            "INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, TISTIPID, TISSEC) "
            "VALUES (:f, :a, 1001, 1), (:f, :s, 1002, 1)"),
        {{QStringLiteral(":f"), id}, {QStringLiteral(":a"), all}, {QStringLiteral(":s"), some}});
    // string_agg over no rows gives Null; COALESCE turns it into an empty text that can be
    // compared once the links are gone.
    const QString links =
        QStringLiteral("SELECT COALESCE(string_agg(PERSONELID || ':' || TISTANIMID, ',' "
                       "ORDER BY PERSONELID), '') FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL");
    RunPersonelTisTanim(id, hak);
    // The second run must not link anyone twice, as the procedure can be run again for the same
    // payment.
    RunPersonelTisTanim(id, hak);
    EXPECT_EQ(scalar(links).toString(), QStringLiteral("501:%1,502:%1").arg(all));
    // Deselecting the benefit does not touch the links by itself; the next run has to remove them.
    sql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR_EKLENEN SET TISSEC = 0"));
    RunPersonelTisTanim(id, hak);
    EXPECT_EQ(scalar(links).toString(), QString());
}

TEST_F(Agreement, ThePagesSaveReopenAndHayirRemovesTheAgreement)
{
    const int id = StoredServiceFile(QStringLiteral("T/4"), false);
    // One union has a name for each year under the same number. The agreement starts in 2024, and
    // the page is expected to show that year's name.
    sql(QStringLiteral("INSERT INTO SENDIKA_TANIMLARI (KAYIT_NO, YIL, SENDIKA, SIRA_NO) VALUES "
                       "(7, 2023, 'Eski Ad', 1), (7, 2024, 'Temiz-İş', 1)"));
    pickedUnion = 7;
    SetAgreementUnionPicker(PickUnion);
    definition(QStringLiteral("Kreş"));
    markedDefinition = QStringLiteral("Kreş");
    SetTisDefinitionsPicker(MarkDefinition);
    {
        // Declared before the form, so it is destroyed after it and can still answer a message
        // shown while the form closes.
        ScriptedDialogs dialogs;
        TFrmDosyaKaydi form(id);
        form.findChild<QRadioButton *>(QStringLiteral("rgTopluSozlesmeVar"))->setChecked(true);
        // Meal aid paid in cash locks its row in the benefit list, while the transport row can
        // still be ticked.
        form.findChild<QCheckBox *>(QStringLiteral("cbYemek"))->setChecked(true);
        form.PC->setCurrentIndex(5);
        form.PCChange();
        auto *page5 = form.findChild<TsSosyalYardimlarPage *>();
        const QAbstractItemModel *list = page5->grdTIS->model();
        EXPECT_EQ(list->index(1, 1).data().toString(), QStringLiteral("Yemek Yardımı"));
        EXPECT_FALSE(list->flags(list->index(1, 0)) & Qt::ItemIsUserCheckable) << "paid in cash";
        EXPECT_TRUE(list->flags(list->index(2, 0)) & Qt::ItemIsUserCheckable) << "transport is not";
        // The 27 standard benefits fill rows 0 to 26, so the marked definition lands in row 27.
        page5->acTISEkle->click();
        EXPECT_EQ(page5->grdTIS->model()->rowCount(), 28);
        EXPECT_EQ(page5->grdTIS->model()->index(27, 1).data().toString(), QStringLiteral("Kreş"));
        // Row 0 is a standard benefit. Deleting it is refused with a message, the first of the
        // three checked below.
        page5->grdTIS->setCurrentIndex(page5->grdTIS->model()->index(0, 1));
        page5->acTISSil->click();

        form.PC->setCurrentIndex(6);
        form.PCChange();
        // No union is chosen yet, so the save has to fail and keep the agreement page in front.
        EXPECT_FALSE(form.AcKaydetExecute());
        EXPECT_EQ(form.PC->currentIndex(), 6);
        auto *page6 = form.findChild<TsTopluIsSozlesmesiPage *>();
        form.findChild<QAction *>(QStringLiteral("edSendikaPick"))->trigger();
        EXPECT_EQ(page6->edSendika->text(), QStringLiteral("Temiz-İş"));
        EXPECT_EQ(page6->edSendikaBasTarih->date(), AgreementStart);

        BenefitGridModel *fuel = page6->grid(4);
        ASSERT_EQ(fuel->rowCount(), 2);
        // Column 0 holds the year and columns 1 to 12 the months, so a column number equals its
        // month. January 2024 lies before the agreement and cannot be edited.
        EXPECT_FALSE(fuel->flags(fuel->index(0, 1)) & Qt::ItemIsEditable) << "January 2024";
        EXPECT_EQ(fuel->index(0, 3).data().toString(), QStringLiteral("30"));
        EXPECT_TRUE(fuel->setData(fuel->index(0, 4), QStringLiteral("45,5"), Qt::EditRole));
        // The targets include the source cell and a year cell. Only the April 2025 amount may
        // change; the year must stay 2025.
        fuel->copyToCells(fuel->index(0, 4),
                          {fuel->index(0, 4), fuel->index(1, 4), fuel->index(1, 0)});
        EXPECT_EQ(fuel->index(1, 4).data().toString(), QStringLiteral("45,5"));
        EXPECT_EQ(fuel->index(1, 0).data().toString(), QStringLiteral("2025"));
        BenefitGridModel *overtime = page6->grid(18);
        // A refused date returns false and leaves the cell empty instead of restoring the old one,
        // so a valid start is entered again before saving.
        EXPECT_FALSE(overtime->setData(overtime->index(0, 1), QDate(2023, 12, 1), Qt::EditRole));
        EXPECT_EQ(overtime->index(0, 1).data().toString(), QString());
        overtime->setData(overtime->index(0, 1), AgreementStart, Qt::EditRole);
        ASSERT_TRUE(form.AcKaydetExecute()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        // The order is checked too: the refused deletion, the missing union, the date outside the
        // agreement. The successful save must add no message.
        EXPECT_THAT(dialogs.texts(), ElementsAre(StandardBenefitNotDeletableText,
                                                 QStringLiteral("Sendika Seçmelisiniz..!"),
                                                 DateOutsideAgreementText));
    }
    EXPECT_EQ(aid(id, 4, "2024-04-10"), QStringLiteral("45.50"));
    EXPECT_EQ(aid(id, 4, "2025-04-10"), QStringLiteral("45.50"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f AND "
                              "YARDIM_TIP IN (1001, 18, 25)"),
               {{QStringLiteral(":f"), id}})
            .toInt(),
        2 + 1 + 1);

    {
        ScriptedDialogs dialogs;
        // A new form has to read everything from the database, so the union and the 45,5 prove
        // that the save was complete.
        TFrmDosyaKaydi form(id);
        auto *page6 = form.findChild<TsTopluIsSozlesmesiPage *>();
        form.PC->setCurrentIndex(6);
        form.PCChange();
        EXPECT_EQ(page6->edSendika->text(), QStringLiteral("Temiz-İş"));
        EXPECT_EQ(page6->grid(4)->index(0, 4).data().toString(), QStringLiteral("45,5"));
        // Switching the agreement off makes the save delete its rows instead of checking them, so
        // no message may appear.
        form.findChild<QRadioButton *>(QStringLiteral("rgTopluSozlesmeVar_HAYIR"))
            ->setChecked(true);
        ASSERT_TRUE(form.AcKaydetExecute());
        EXPECT_THAT(dialogs.texts(), IsEmpty());
    }
    const QVariantMap file{{QStringLiteral(":f"), id}};
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT (SELECT count(*) FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f) + "
                         "(SELECT count(*) FROM SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :f) + "
                         "(SELECT count(*) FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :f)"),
                     file)
                  .toInt(),
              0);
    // concat_ws leaves out Null arguments, so a bare "0" means that the agreement is off and that
    // both the union and the start date are Null.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT concat_ws(',', TIS_VAR, SENDIKA_ID, S_BAS_TAR) FROM DOSYA "
                              "WHERE DOSYA_ID = :f"),
               file)
            .toString(),
        QStringLiteral("0"));
    // The hooks are global, so they are taken back to keep later tests from calling the functions
    // here.
    SetAgreementUnionPicker(nullptr);
    SetTisDefinitionsPicker(nullptr);
}
