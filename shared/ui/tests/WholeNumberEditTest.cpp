/*
 * Plays a clerk at a whole number field: the text is typed over the old one, the focus moves to
 * another field, and then the held number and the dialogs shown are checked. A refused entry
 * leaves the earlier number in place and brings up one message.
 */
#include "../../../testsupport/ScriptedDialogs.h"
#include "WholeNumberEdit.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace {

// A count typed as a clerk types it, the field then left.
TEST(WholeNumberEdit, TakesWholeNumbersInItsRangeAndRefusesTheRestNamingTheField)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Aylık Çalışma Saati"), &window);
    auto *hours = new WholeNumberEdit(0, 300, &window);
    auto *other = new QLineEdit(&window);
    // The message names the field by this label's text.
    label->setBuddy(hours);
    layout->addWidget(label);
    layout->addWidget(hours);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ScriptedDialogs dialogs;

    // The rows depend on their order: 301, 7,5 and 1.000 are refused and leave the 225 of the
    // first row, while an emptied field holds 0.
    const struct
    {
        const char *typed;
        int held;
        bool refused;
    } cases[] = {{"225", 225, false}, {"301", 225, true}, {"7,5", 225, true},
                 {"1.000", 225, true}, {"", 0, false},     {"45", 45, false}};
    for (const auto &c : cases) {
        // The dialog texts pile up over the rows, so only those after this count belong to the
        // current one.
        const int before = int(dialogs.texts().size());
        hours->setFocus();
        hours->selectAll();
        QTest::keyClicks(hours, QLatin1String(c.typed));
        // Typing an empty text sends no key, so the selected old text is deleted by hand.
        if (QLatin1String(c.typed).isEmpty())
            QTest::keyClick(hours, Qt::Key_Delete);
        other->setFocus();
        EXPECT_EQ(hours->number(), c.held) << c.typed;
        const QStringList said = dialogs.texts().mid(before);
        EXPECT_EQ(said.size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused)
            EXPECT_EQ(said.value(0),
                      QStringLiteral("\"Aylık Çalışma Saati\" İçin Girilen %1 Kabul Edilmez: 0 ile "
                                     "300 Arasında Bir Tam Sayı Giriniz..!")
                          .arg(hours->displayText(Decimal::parse(QString::fromLatin1(c.typed)
                                                                     .remove(u'.')
                                                                     .replace(u',', u'.')))))
                << c.typed;
    }
    // A number set from code is brought to the nearest limit, here 300.
    hours->setNumber(500);
    EXPECT_EQ(hours->number(), 300);
}

} // namespace
