/*
 * Types into a date editor and an amount editor key by key and checks the value, the text shown
 * and the messages raised, once under a Turkish and once under an English default locale. Both
 * editors sit in one active window beside a plain line edit. type() focuses an editor and sends
 * the keys, leave() moves the focus to the plain edit, and that loss of focus is what makes an
 * editor accept or refuse its text. Refusals end up in the ScriptedDialogs member, whose list
 * grows over a whole test, so loops compare only what was added.
 */
#include "../../../testsupport/ScriptedDialogs.h"
#include "AmountEdit.h"
#include "DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace {

// Both editors must behave the same whatever the workstation writes as its
// decimal separator.
class EditorLocaleTest : public testing::TestWithParam<QLocale::Language>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(GetParam(), GetParam() == QLocale::Turkish
                                                    ? QLocale::Turkey
                                                    : QLocale::UnitedStates));
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("İhale Tarihi"), &window);
        layout->addWidget(label);
        layout->addWidget(date);
        // The buddy link gives the editor its caption: a refused date is reported with "İhale
        // Tarihi", the text of this label.
        label->setBuddy(date);
        auto *amountLabel = new QLabel(QStringLiteral("Sözleşme Bedeli"), &window);
        layout->addWidget(amountLabel);
        layout->addWidget(amount);
        amountLabel->setBuddy(amount);
        layout->addWidget(other);
        amount->setSuffix(QStringLiteral(" TL"));
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus moves between widgets only take effect in the active window, and these tests
        // depend on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The default locale is shared by the whole process, so it goes back to C for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The focus comes first because gaining it can rewrite the text, as the amount editor does
    // when it drops grouping and suffix; a selection or cursor set earlier could be lost.
    // selectAll wins over cursor, and -1 leaves the cursor where focusing put it. The cast
    // requires an editor derived from QLineEdit.
    void type(QWidget *editor, const QString &keys, bool selectAll = false, int cursor = -1)
    {
        editor->setFocus();
        auto *line = static_cast<QLineEdit *>(editor);
        if (selectAll)
            line->selectAll();
        else if (cursor >= 0)
            line->setCursorPosition(cursor);
        QTest::keyClicks(editor, keys);
    }
    void leave() { other->setFocus(); }

    // Declared before the editors because their initialisers take it as parent. It also deletes
    // them, so the pointers below own nothing.
    QWidget window;
    DateEdit *date = new DateEdit(&window);
    AmountEdit *amount = new AmountEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    ScriptedDialogs dialogs;
};

TEST_P(EditorLocaleTest, DatesAreTypedWithOrWithoutDotsOverEmptyOrHeldDates)
{
    struct Case
    {
        const char *name;
        QDate held;
        QString keys;
        bool selectAll;
        int cursor;
        QDate expected;
        QString shown;
        QString message;
    };
    const QString refusal = QStringLiteral("\"İhale Tarihi\" İçin Girilen %1 Geçerli Bir Tarih Değil..!");
    // The editor puts in the dots itself: 2001 becomes "20.01.", which is no full date, so the
    // held 15.02.2025 returns with a message. The first key over a held date replaces it whole,
    // wherever the cursor stands. A year typed as 25 is taken as 2025, while 0026 is refused for
    // lying before 1900. Letters are skipped, and 150120259 keeps its first eight digits.
    const QList<Case> cases{
        {"digits only", {}, QStringLiteral("15012025"), false, -1, {2025, 1, 15}, QStringLiteral("15.01.2025"), {}},
        {"with dots", {}, QStringLiteral("15.01.2025"), false, -1, {2025, 1, 15}, QStringLiteral("15.01.2025"), {}},
        {"single digits padded", {}, QStringLiteral("1.2.2025"), false, -1, {2025, 2, 1}, QStringLiteral("01.02.2025"), {}},
        {"short year", {}, QStringLiteral("15.01.25"), false, -1, {2025, 1, 15}, QStringLiteral("15.01.2025"), {}},
        {"over a held date", {2025, 2, 15}, QStringLiteral("31.03.2025"), true, -1, {2025, 3, 31}, QStringLiteral("31.03.2025"), {}},
        {"typing replaces a held date", {2026, 3, 1}, QStringLiteral("31.12.2026"), false, 0, {2026, 12, 31}, QStringLiteral("31.12.2026"), {}},
        {"typing with the cursor inside a held date", {2026, 3, 1}, QStringLiteral("01032026"), false, 4, {2026, 3, 1}, QStringLiteral("01.03.2026"), {}},
        {"part of a date over a held date", {2025, 2, 15}, QStringLiteral("2001"), false, 0, {2025, 2, 15}, QStringLiteral("15.02.2025"), refusal.arg(QStringLiteral("20.01."))},
        {"two-digit year over a held date", {2025, 2, 15}, QStringLiteral("01.03.26"), false, 10, {2026, 3, 1}, QStringLiteral("01.03.2026"), {}},
        {"year without its century", {2026, 3, 1}, QStringLiteral("01.03.0026"), false, 10, {2026, 3, 1}, QStringLiteral("01.03.2026"), refusal.arg(QStringLiteral("01.03.0026")) + QStringLiteral(" Yıl 1900 veya Sonrası Olmalıdır.")},
        {"a birth year", {}, QStringLiteral("14.05.1960"), false, -1, {1960, 5, 14}, QStringLiteral("14.05.1960"), {}},
        {"impossible over a held date", {2025, 2, 15}, QStringLiteral("31.02.2025"), true, -1, {2025, 2, 15}, QStringLiteral("15.02.2025"), refusal.arg(QStringLiteral("31.02.2025"))},
        {"unfinished", {}, QStringLiteral("1501"), false, -1, {}, QString(), refusal.arg(QStringLiteral("15.01."))},
        {"letters refused", {}, QStringLiteral("1a5b012025"), false, -1, {2025, 1, 15}, QStringLiteral("15.01.2025"), {}},
        {"no tenth digit", {}, QStringLiteral("150120259"), false, -1, {2025, 1, 15}, QStringLiteral("15.01.2025"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same editor serves all cases, so each starts by overwriting what the last one left.
        date->setDate(c.held);
        const qsizetype before = dialogs.texts().size();
        type(date, c.keys, c.selectAll, c.cursor);
        leave();
        EXPECT_EQ(date->date(), c.expected);
        EXPECT_EQ(date->text(), c.shown);
        const QStringList said = dialogs.texts().mid(before);
        // A case without a message must add nothing at all, not merely nothing unexpected.
        EXPECT_EQ(said, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_P(EditorLocaleTest, UpAndDownMoveTheDateADayFromTodayWhenEmpty)
{
    date->setDate({});
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Up);
    // From an empty editor the first key only brings in today; the second is the first to move by
    // a day.
    EXPECT_EQ(date->date(), QDate::currentDate());
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate::currentDate().addDays(1));
    date->setDate(QDate(2026, 3, 1));
    QTest::keyClick(date, Qt::Key_Down);
    leave();
    // One day back from 1 March 2026 crosses the month, and 2026 is no leap year, so the 28th is
    // right.
    EXPECT_EQ(date->date(), QDate(2026, 2, 28));
    EXPECT_EQ(date->text(), QStringLiteral("28.02.2026"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(EditorLocaleTest, DeleteOrBackspaceEmptiesAHeldDateAndEmptyIsNoDate)
{
    for (int key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        date->setDate(QDate(2025, 1, 15));
        QList<QDate> changes;
        auto c = QObject::connect(date, &DateEdit::dateEdited, [&](const QDate &d) { changes << d; });
        date->setFocus();
        date->setCursorPosition(4);
        QTest::keyClick(date, Qt::Key(key));
        leave();
        // The lambda writes to a list that lives for one round of the loop, while the editor lives
        // on; without this a later change would write to a destroyed list.
        QObject::disconnect(c);
        EXPECT_TRUE(date->date().isNull());
        EXPECT_TRUE(date->text().isEmpty());
        // Exactly one signal carrying a null date: the key and the loss of focus must not both
        // report the change.
        EXPECT_EQ(changes, QList<QDate>{QDate()});
    }
    // A partly typed date loses its last digit, the dot the editor put in with it.
    type(date, QStringLiteral("150"));
    // The keys 150 show as "15.0". The first Backspace takes the 0, the second takes the 5
    // together with the dot behind it.
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->text(), QStringLiteral("15."));
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->text(), QStringLiteral("1"));
    // The held date is already null, yet setting null again must still wipe the half-typed "1".
    date->setDate({});
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(EditorLocaleTest, CalendarOpensTurkishMondayFirstAtTheDateOrToday)
{
    for (const QDate &held : {QDate(2024, 3, 9), QDate()}) {
        date->setDate(held);
        date->showCalendar();
        QCalendarWidget *calendar = date->calendar();
        ASSERT_NE(calendar, nullptr);
        const QDate start = held.isValid() ? held : QDate::currentDate();
        EXPECT_EQ(calendar->selectedDate(), start);
        EXPECT_EQ(calendar->monthShown(), start.month());
        EXPECT_EQ(calendar->yearShown(), start.year());
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        // The names are Turkish in the English run as well, so the calendar must not follow the
        // default locale.
        EXPECT_EQ(calendar->locale().monthName(3), QStringLiteral("Mart"));
        EXPECT_EQ(calendar->locale().dayName(1), QStringLiteral("Pazartesi"));
        calendar->setSelectedDate(QDate(2024, 1, 1));
        // Stands for a click on a day. The date is taken over at once, without the focus leaving
        // the editor.
        emit calendar->clicked(QDate(2024, 1, 1));
        EXPECT_EQ(date->date(), QDate(2024, 1, 1));
        EXPECT_EQ(date->text(), QStringLiteral("01.01.2024"));
    }
}

TEST_P(EditorLocaleTest, AmountsTakeDigitsOneCommaAndAMinusWhereAllowed)
{
    struct Case
    {
        const char *name;
        bool negative;
        QString keys;
        std::optional<Decimal> expected;
        QString shown;
    };
    // A typed dot counts as grouping and is dropped, and a second comma is skipped, so 1,2,3 reads
    // as 1,23. A minus is kept only as the first character and only where allowed: 5- stays 5. The
    // setting pads 12 to 12,00 but does not cut 0,1234.
    const QList<Case> cases{
        {"letters", false, QStringLiteral("abc12x"), Decimal(12), QStringLiteral("12,00 TL")},
        {"two commas", false, QStringLiteral("1,2,3"), Decimal::parse(u"1.23"), QStringLiteral("1,23 TL")},
        {"typed grouping dots dropped", false, QStringLiteral("1.234.567,89"), Decimal::parse(u"1234567.89"), QStringLiteral("1.234.567,89 TL")},
        {"comma", false, QStringLiteral("1234567,89"), Decimal::parse(u"1234567.89"), QStringLiteral("1.234.567,89 TL")},
        {"minus refused", false, QStringLiteral("-5"), Decimal(5), QStringLiteral("5,00 TL")},
        {"minus allowed", true, QStringLiteral("-5,5"), Decimal::parse(u"-5.5"), QStringLiteral("-5,50 TL")},
        {"minus only at the start", true, QStringLiteral("5-"), Decimal(5), QStringLiteral("5,00 TL")},
        {"more decimals than the setting", false, QStringLiteral("0,1234"), Decimal::parse(u"0.1234"), QStringLiteral("0,1234 TL")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        amount->setAllowNegative(c.negative);
        // Empties the editor so that the keys are not added to the previous case's amount.
        amount->setValue(std::nullopt);
        type(amount, c.keys);
        leave();
        EXPECT_EQ(amount->value(), c.expected);
        EXPECT_EQ(amount->text(), c.shown);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(EditorLocaleTest, TheKeypadDecimalKeyTypesTheComma)
{
    amount->setValue(std::nullopt);
    type(amount, QStringLiteral("12"));
    // The same character from the main keys is dropped as grouping, which would turn 12.5 into
    // 125; the keypad modifier is what makes it a comma.
    QTest::keyClick(amount, '.', Qt::KeypadModifier);
    QTest::keyClicks(amount, QStringLiteral("5"));
    leave();
    EXPECT_EQ(amount->value(), Decimal::parse(u"12.5"));
    EXPECT_EQ(amount->text(), QStringLiteral("12,50 TL"));
}

TEST_P(EditorLocaleTest, AStoredAmountIsShownAndHandedBackExactly)
{
    amount->setDecimals(2);
    const Decimal stored = *Decimal::parse(u"1234567.89");
    amount->setValue(stored);
    EXPECT_EQ(amount->text(), QStringLiteral("1.234.567,89 TL"));
    amount->setFocus();
    // While focused the editor shows the bare number to type in; grouping and suffix return when
    // it is left.
    EXPECT_EQ(amount->text(), QStringLiteral("1234567,89"));
    leave();
    EXPECT_EQ(amount->value(), stored);

    // Four decimals under a two-decimal setting: all four shown, none lost.
    const Decimal fine = *Decimal::parse(u"1234.5678");
    amount->setValue(fine);
    EXPECT_EQ(amount->text(), QStringLiteral("1.234,5678 TL"));
    amount->setFocus();
    leave();
    EXPECT_EQ(amount->value(), fine);
    // A zero decimal setting still shows what the value holds.
    amount->setDecimals(0);
    // The new setting redraws the held value at once. It is a minimum number of decimals, so
    // 1234.5678 keeps all four, while 1500 below shows none.
    EXPECT_EQ(amount->text(), QStringLiteral("1.234,5678 TL"));
    amount->setValue(Decimal(1500));
    EXPECT_EQ(amount->text(), QStringLiteral("1.500 TL"));
}

TEST_P(EditorLocaleTest, ATextThatIsNoAmountIsRefusedAsInvalidNotEmpty)
{
    // Without this the minus would be dropped while typing, and no invalid text could arise.
    amount->setAllowNegative(true);
    amount->setValue(Decimal(7));
    type(amount, QStringLiteral("-"), true);
    leave();
    EXPECT_EQ(amount->value(), Decimal(7));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("\"Sözleşme Bedeli\" İçin Girilen - Geçerli Bir Tutar Değil..!")});
    // Emptied on purpose: no value, no message.
    type(amount, QString(), true);
    // type() was given no keys and only selected the text, so this one key removes all of it.
    QTest::keyClick(amount, Qt::Key_Delete);
    leave();
    EXPECT_EQ(amount->value(), std::nullopt);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The last argument names the two runs, which makes a failing locale readable in the test name.
INSTANTIATE_TEST_SUITE_P(Locales, EditorLocaleTest,
                         testing::Values(QLocale::Turkish, QLocale::English),
                         [](const auto &info) {
                             return info.param == QLocale::Turkish ? std::string("CommaLocale")
                                                                   : std::string("PointLocale");
                         });

} // namespace
