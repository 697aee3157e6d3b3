/*
 * Checks how a tag number becomes a number format, and how editors built on shared definitions
 * behave. The first two tests pass the settings in and compare the resulting masks. The third
 * stores the settings for the whole program, because the call that formats an editor receives only
 * the editor and a tag. The last builds look-up editors from a text key and fills them with rows.
 */
#include "AmountEdit.h"
#include "LookupEdit.h"
#include "NumberFormatRules.h"

#include <gmock/gmock.h>

namespace {

// 1 and 4 stand only in the first group, 5 and 6 only in the second, so a format with five
// decimals points to the second group. 2 and 3 stand in both and do not tell the groups apart.
const NumberFormatSettings Settings{{1, 2, 3, 4}, {5, 3, 6, 2}};

TEST(NumberFormatRulesTest, EachPlaceReadsItsOwnTagsFromTheActiveFile)
{
    struct Case
    {
        FormatPlace place;
        int tag;
        std::optional<NumberFormatRule> expected;
    };
    // The same tag means different things by place: tag 4 gives two decimals in a currency editor,
    // six in a grid and no format in a vertical grid. Tag 7 gives seven decimals, a number found
    // in neither group of the settings.
    const QList<Case> cases{
        {FormatPlace::CurrencyEdit, 1, NumberFormatRule{5, QStringLiteral(",0.00000"), QStringLiteral(",0.00000")}},
        {FormatPlace::CurrencyEdit, 2, NumberFormatRule{2, QStringLiteral("0,.00"), QStringLiteral("0,.00")}},
        {FormatPlace::CurrencyEdit, 3, NumberFormatRule{3, QStringLiteral(",0.000 TL"), QStringLiteral(",0.000")}},
        {FormatPlace::CurrencyEdit, 4, NumberFormatRule{2, QStringLiteral(",0.00"), QStringLiteral(",0.00")}},
        {FormatPlace::CurrencyEdit, 7, NumberFormatRule{7, QStringLiteral("0,.0000000"), QStringLiteral("0,.0000000")}},
        {FormatPlace::CurrencyEdit, 0, std::nullopt},
        {FormatPlace::CurrencyEdit, 6, std::nullopt},
        {FormatPlace::Grid, 0, NumberFormatRule{5, QStringLiteral(",0.00000"), QStringLiteral(",0.00000")}},
        {FormatPlace::Grid, 1, NumberFormatRule{2, QStringLiteral("0,.00 TL"), QStringLiteral("0,.00 TL")}},
        {FormatPlace::Grid, 2, NumberFormatRule{3, QStringLiteral(",0.000 TL"), QStringLiteral(",0.000")}},
        {FormatPlace::Grid, 4, NumberFormatRule{6, QStringLiteral(",0.000000"), QStringLiteral(",0.000000")}},
        {FormatPlace::Grid, 5, NumberFormatRule{5, QStringLiteral(",0.00000"), QStringLiteral(",0.00000")}},
        {FormatPlace::Grid, 6, std::nullopt},
        {FormatPlace::BandedGrid, 5, std::nullopt},
        {FormatPlace::VerticalGrid, 4, std::nullopt},
        {FormatPlace::VerticalGrid, 7, NumberFormatRule{7, QStringLiteral("0,.0000000"), QStringLiteral("0,.0000000")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.place) << " tag " << c.tag);
        const auto rule = NumberFormatForTag(c.place, c.tag, Settings);
        // This stops the test on a mismatch, so past the check below both optionals hold a value
        // and can be dereferenced.
        ASSERT_EQ(rule.has_value(), c.expected.has_value());
        if (!rule)
            continue;
        EXPECT_EQ(rule->decimals, c.expected->decimals);
        EXPECT_EQ(rule->displayMask, c.expected->displayMask);
        EXPECT_EQ(rule->editMask, c.expected->editMask);
    }
}

TEST(NumberFormatRulesTest, FieldFormatsFollowTheProgramOrTheFile)
{
    // The flag picks the group: for tag 0, true gives one decimal, the first number of the first
    // group, and false gives five, the first number of the second.
    EXPECT_EQ(FieldDisplayFormatForTag(0, true, Settings), QStringLiteral(",0.0"));
    EXPECT_EQ(FieldDisplayFormatForTag(0, false, Settings), QStringLiteral(",0.00000"));
    EXPECT_EQ(FieldDisplayFormatForTag(1, false, Settings), QStringLiteral("0,.00 TL"));
    EXPECT_EQ(FieldDisplayFormatForTag(2, true, Settings), QStringLiteral(",0.000"));
    EXPECT_EQ(FieldDisplayFormatForTag(3, false, Settings), QStringLiteral(",0.00"));
    EXPECT_EQ(FieldDisplayFormatForTag(4, false, Settings), std::nullopt);
}

TEST(NumberFormatRulesTest, ACurrencyEditorTakesItsDecimalsAndCurrencyWord)
{
    SetNumberFormatSettings(Settings);
    AmountEdit edit;
    edit.setValue(*Decimal::parse(u"1234.5"));
    ApplyCurrencyEditFormat(&edit, 3);
    EXPECT_EQ(edit.text(), QStringLiteral("1.234,500 TL"));
    ApplyCurrencyEditFormat(&edit, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("1.234,50"));
    // Tag 9 leaves the editor as tag 2 had set it, with two decimals and no currency word.
    ApplyCurrencyEditFormat(&edit, 9);
    EXPECT_EQ(edit.text(), QStringLiteral("1.234,50"));
    // Stored settings would otherwise still apply to tests that run later in this process.
    SetNumberFormatSettings({});
}

TEST(SharedLookupTest, ALookUpEditorIsChosenByKeyAndShowsItsFields)
{
    std::unique_ptr<LookupEdit> units(CreateSharedLookup(QStringLiteral("lcIdareBirim")));
    ASSERT_TRUE(units);
    EXPECT_EQ(units->count(), 0) << "its screen fills it";
    QList<QVariant> chosen;
    QObject::connect(units.get(), &LookupEdit::keyChanged, [&](const QVariant &key) { chosen << key; });
    units->setRows({{{QStringLiteral("BIRIMID"), 1}, {QStringLiteral("BIRIMADI"), QStringLiteral("Merkez")}},
                    {{QStringLiteral("BIRIMID"), 2}, {QStringLiteral("BIRIMADI"), QStringLiteral("Şube")}}});
    // Filling the list chooses nothing by itself.
    EXPECT_TRUE(units->key().isNull());
    units->setKey(2);
    EXPECT_EQ(units->currentText(), QStringLiteral("Şube"));
    // Refilled without the chosen row: nothing is chosen, and that is said.
    units->setRows({{{QStringLiteral("BIRIMID"), 1}, {QStringLiteral("BIRIMADI"), QStringLiteral("Merkez")}}});
    EXPECT_TRUE(units->key().isNull());
    // Two announcements in all: key 2 when it was set, and a null key when its row vanished. The
    // first fill announced nothing.
    EXPECT_EQ(chosen, (QList<QVariant>{2, QVariant()}));

    std::unique_ptr<LookupEdit> books(CreateSharedLookup(QStringLiteral("lcBFKitapAllListKodu")));
    books->setRows({{{QStringLiteral("KITAPSNO"), 7}, {QStringLiteral("KITAPKODU"), QStringLiteral("ÇŞB")},
                     {QStringLiteral("KITAPADI"), QStringLiteral("Birim Fiyatlar")}}});
    books->setKey(7);
    // This editor shows two fields of the row, code and name, joined by two spaces.
    EXPECT_EQ(books->currentText(), QStringLiteral("ÇŞB  Birim Fiyatlar"));
    EXPECT_EQ(CreateSharedLookup(QStringLiteral("lcYok")), nullptr);
}

} // namespace
