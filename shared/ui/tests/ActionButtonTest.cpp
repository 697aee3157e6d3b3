/*
 * Checks the order of the buttons ActionRow builds by flattening the layout into a list of object
 * names. One test covers a row with both groups and a hidden action and follows a click through to
 * its action; the other covers a row with closing actions only.
 */
#include "ActionButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The row as the user sees it, left to right; the stretch as "|".
QStringList RowItems(const QHBoxLayout &row)
{
    QStringList items;
    // A layout item without a widget is taken for the stretch.
    for (int i = 0; i < row.count(); ++i)
        items << (row.itemAt(i)->widget() ? row.itemAt(i)->widget()->objectName()
                                          : QStringLiteral("|"));
    return items;
}

} // namespace

TEST(ActionRowTest, WorkingActionsLeftClosingOnesRightHiddenOnesLeftOut)
{
    QWidget screen;
    QAction *yeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), &screen);
    QAction *sec = NamedAction(QStringLiteral("acSec"), QStringLiteral("Seç"), &screen);
    QAction *sil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), &screen);
    QAction *kaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), &screen);
    QAction *kapat = NamedAction(QStringLiteral("acClose"), QStringLiteral("Kapat"), &screen);
    // Hidden before the row is built, because the test expects no button at all for it rather than
    // a hidden one.
    sec->setVisible(false);

    QHBoxLayout *row = ActionRow({yeni, sec, sil}, {kaydet, kapat}, &screen);
    screen.setLayout(row);

    // The buttons take their names from the actions, with Btn in place of ac: acSil gives BtnSil.
    EXPECT_EQ(RowItems(*row),
              QStringList({QStringLiteral("BtnYeni"), QStringLiteral("BtnSil"), QStringLiteral("|"),
                           QStringLiteral("BtnKaydet"), QStringLiteral("BtnClose")}));
    EXPECT_EQ(screen.findChild<QToolButton *>(QStringLiteral("BtnSec")), nullptr);

    // The spy listens to the action and not to the button, so a count of 1 shows that the click
    // reached it exactly once.
    QSignalSpy deleted(sil, &QAction::triggered);
    screen.findChild<QToolButton *>(QStringLiteral("BtnSil"))->click();
    EXPECT_EQ(deleted.count(), 1);
}

TEST(ActionRowTest, AClosingButtonAloneStandsRightOfTheStretch)
{
    QWidget screen;
    QAction *kapat = NamedAction(QStringLiteral("acClose"), QStringLiteral("Kapat"), &screen);
    // The stretch is expected even with no working actions before it.
    QHBoxLayout *row = ActionRow({}, {kapat}, &screen);
    screen.setLayout(row);
    EXPECT_EQ(RowItems(*row), QStringList({QStringLiteral("|"), QStringLiteral("BtnClose")}));
}
