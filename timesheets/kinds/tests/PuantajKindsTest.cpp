/*
 * Pins the table of sheet kinds and the small rules that sheets share: default overtime, dates
 * kept within the payment, and numbers typed into day cells. The first two tests compare the whole
 * table with literal lists, so a kind added or changed there must be changed here as well. The
 * others feed values to free functions and compare results, with no form or fixture involved.
 */
#include "PuantajKinds.h"
#include "AppError.h"
#include "Decimal.h"
#include "PuantajDatedRows.h"
#include "PuantajDayCells.h"
#include "PuantajStandardTransfer.h"
#include "TimesheetDispatcher.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the parse result unchecked, so pass it only literals that are valid decimals.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(PuantajKinds, EachKindHasItsOpenerTableAndCaptionToTheCharacter)
{
    // The trailing spaces in the captions of 15, 16 and 26 are part of the expected text. From id
    // 18 on the P number no longer equals the id: 18 is P17, 20 is P18 and 26 is P24.
    const QList<std::pair<int, QString>> captions = {
        {7, QStringLiteral("Puantaj Cetveli - P07 - Çöp Toplama Çizelgesi")},
        {8, QStringLiteral("Puantaj Cetveli - P08 - Araç Kiralama - Günlük-Km-Asgari Km")},
        {9, QStringLiteral("Puantaj Cetveli - P09 - Tüm Kalemleri İçeren Tek Puantaj Cetveli")},
        {10, QStringLiteral("Puantaj Cetveli - P10 - Akaryakıt Çizelgesi")},
        {11, QStringLiteral("Puantaj Cetveli - P11 - Diğer Mal Alımları")},
        {12, QStringLiteral("Puantaj Cetveli - P12 - Araç Kiralama - Günlük")},
        {13, QStringLiteral("Puantaj Cetveli - P13 - Araç Kiralama - Saatlik")},
        {14, QStringLiteral("Puantaj Cetveli - P14 - Çöp Toplama Çizelgesi Detaylı")},
        {15, QStringLiteral("Puantaj Cetveli - P15 - Hizmet İçin Mal Alımı ")},
        {16, QStringLiteral("Puantaj Cetveli - P16 - Basit Cadde-Sokak Süpürme ve Yıkama ")},
        {18, QStringLiteral("Puantaj Cetveli - P17 - Düz Metraj")},
        {20,
         QStringLiteral("P18 - Puantaj Cetveli - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti")},
        {21,
         QStringLiteral("Puantaj Cetveli - P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)")},
        {22, QStringLiteral("Puantaj Cetveli - P20 - Araç Kiralama - Günlük-Azami Miktar Girişi")},
        {23, QStringLiteral("Puantaj Cetveli - P21 - Elektrik Alımları")},
        {24, QStringLiteral("Puantaj Cetveli - P22 - Sulama")},
        {26, QStringLiteral("Puantaj Cetveli - P24 - Hizmet İçin Mal Alımı ")},
    };
    // Together with the lookups below, equal sizes show that the table has no kind beyond those
    // listed.
    ASSERT_EQ(PuantajKinds().size(), captions.size());
    for (const auto &[id, caption] : captions) {
        const PuantajKind *kind = PuantajKindOf(id);
        // Has to be an ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(kind, nullptr) << id;
        EXPECT_EQ(kind->caption, caption) << id;
        // The dispatcher reaches the same opener and table.
        EXPECT_EQ(kind->opener, PuantajOpenerName(id)) << id;
        EXPECT_EQ(kind->table, PuantajTableName(id)) << id;
        // Dropping the four letters of "Show" from the opener and putting "Tfrm" in front gives
        // the form class, so ShowPuantajCetveliP11 pairs with TfrmPuantajCetveliP11.
        EXPECT_EQ(kind->formClass, QStringLiteral("Tfrm") + kind->opener.mid(4)) << id;
    }
    // Covers both sides of the id range, 6 and 27, and the gaps inside it at 17, 19 and 25.
    for (int outside : {1, 6, 17, 19, 25, 27})
        EXPECT_EQ(PuantajKindOf(outside), nullptr) << outside;
}

TEST(PuantajKinds, OpenStepsFollowTheKind)
{
    // The ids are gathered in table order, so the comparisons below also fail if the table is
    // reordered.
    QList<int> standard, pool, dated, dateChecked, noCodes, holidayPrint;
    for (const PuantajKind &k : PuantajKinds()) {
        if (k.standardTransfer)
            standard << k.kind;
        if (k.poolButton)
            pool << k.kind;
        if (!k.datedColumn.isEmpty())
            dated << k.kind;
        if (k.checksDate)
            dateChecked << k.kind;
        // Collected the other way round from the rest: these are the kinds whose flag is off.
        if (!k.reloadsAttendanceCodes)
            noCodes << k.kind;
        if (k.holidayOvertime)
            holidayPrint << k.kind;
    }
    EXPECT_EQ(standard, (QList<int>{7, 11, 12, 13, 14, 15, 16, 18, 20, 26}));
    EXPECT_EQ(pool, (QList<int>{8, 12, 13, 22, 24}));
    EXPECT_EQ(dated, (QList<int>{11, 15, 20, 23, 26}));
    // Having a dated column and checking the date are separate settings. Kind 23 has a dated
    // column but no check, while 10 and 14 are checked without having one.
    EXPECT_EQ(dateChecked, (QList<int>{10, 11, 14, 15, 20, 26}));
    EXPECT_EQ(PuantajKindOf(23)->datedColumn, QStringLiteral("DONEM"));
    EXPECT_EQ(noCodes, (QList<int>{21, 22, 23, 24}));
    EXPECT_EQ(holidayPrint, (QList<int>{10, 11, 14, 15, 16, 18, 20, 23, 26}));
    EXPECT_FALSE(PuantajKindOf(21)->carriesPreviousQuantity);
    EXPECT_TRUE(PuantajKindOf(22)->carriesPreviousAmount);
    EXPECT_FALSE(PuantajKindOf(13)->overtimeStep);
    EXPECT_FALSE(PuantajKindOf(7)->itemPanel);
    EXPECT_FALSE(PuantajKindOf(7)->captionMenu);
    EXPECT_TRUE(PuantajKindOf(10)->savesAfterTransfer);
}

TEST(PuantajStandardTransfer, DefaultOvertimeIsTheRoundedMinimumStrictlyBelowTheTotal)
{
    struct Case
    {
        const char *minimum, *total, *overtime;
    };
    // Rounding to two places comes before the comparison: 12.345 becomes 12.35 and is kept, since
    // it is below 34.75. A minimum that is zero, negative, or not below the total gives 0, not the
    // total.
    const QList<Case> cases = {
        {"30", "34.75", "30"},    {"50", "34.75", "0"},    {"0", "34.75", "0"},
        {"-5", "34.75", "0"},     {"34.75", "34.75", "0"}, {"12.345", "34.75", "12.35"},
        {"34.746", "34.75", "0"}, // rounded it equals the total
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefaultPuantajOvertime(dec(c.minimum), dec(c.total), 2), dec(c.overtime))
            << c.minimum;
}

TEST(PuantajDatedRows, ADateOutsideThePeriodMovesToTheNearerEndWithTheWarning)
{
    const QDate start(2025, 3, 1), end(2025, 3, 31);
    const QString warning = QStringLiteral(
        "İşlem Tarihi Hakediş Başlangıç (01.03.2025) ve Bitiş (31.03.2025) Tarihlerine Eşit veya "
        "Arasında Olmalıdır.");
    struct Case
    {
        QDate typed, stored;
        bool warned;
    };
    // Both ends belong to the period, so 1 and 31 March pass unchanged and without a warning. 2
    // April is stored as 31 March, and 27 February as 1 March.
    const QList<Case> cases = {
        {QDate(2025, 4, 2), end, true},
        {QDate(2025, 2, 27), start, true},
        {start, start, false},
        {end, end, false},
        {QDate(2025, 3, 15), QDate(2025, 3, 15), false},
    };
    for (const Case &c : cases) {
        const PuantajDateCheck check = CheckPuantajDate(c.typed, start, end);
        EXPECT_EQ(check.date, c.stored) << c.typed.toString().toStdString();
        EXPECT_EQ(check.warning, c.warned ? warning : QString());
    }
    // Without a date the quantity cannot be edited. The first accepted day is 1 January 1923, and
    // 1 January 2100 is already too late. The last check passes a QDateTime, which has to work as
    // a QDate does.
    EXPECT_FALSE(PuantajQuantityEditable(QVariant()));
    EXPECT_FALSE(PuantajQuantityEditable(QDate(1922, 12, 31)));
    EXPECT_FALSE(PuantajQuantityEditable(QDate(2100, 1, 1)));
    EXPECT_TRUE(PuantajQuantityEditable(QDateTime(QDate(1923, 1, 1), QTime())));
}

TEST(PuantajDayCells, TypedTextIsANumberWithEitherSeparator)
{
    EXPECT_EQ(PuantajDayCellValue(QStringLiteral("99,5")).toDouble(), 99.5);
    EXPECT_EQ(PuantajDayCellValue(QStringLiteral(" 12.25 ")).toDouble(), 12.25);
    // A blank cell gives a null value, which keeps it apart from a typed 0.
    EXPECT_TRUE(PuantajDayCellValue(QStringLiteral("  ")).isNull());
    EXPECT_THROW(PuantajDayCellValue(QStringLiteral("2; DROP TABLE X")), AppError);
    // A table name that carries more than a name must end in AppError, as must day text that is
    // not a number.
    EXPECT_THROW(WritePuantajDayCells(QStringLiteral("PUANTAJ_12; DROP TABLE DOSYA"), 1, 1, {},
                                      {QStringLiteral("G_1")}, 1),
                 AppError);
}
