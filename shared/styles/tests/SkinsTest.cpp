/*
 * Tests the skin colour table, the caption style, the choice of skin and menus, and the effect of
 * applying a skin to a main window and its grids. The table and choice tests call plain functions,
 * while the others render real widgets and read back pixels, palettes and style sheets, so they
 * need a running QApplication. Skin settings are globals shared by the tests, and the fixtures put
 * some of them back when a test ends. The ApplySkin tests also own a TdmStyles object, through
 * which the fake main window is reached.
 */
#include "Skins.h"
#include "CaptionPixels.h"
#include "CaptionStyle.h"
#include "SkinColorTable.h"
#include "SkinGlobals.h"
#include "TdmStyles.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace {

// One expected table row, with colours written blue-green-red as ColorFromBgr takes them: 0xc5bbb1
// stands for red 0xb1, green 0xbb, blue 0xc5.
struct ColorRow
{
    int index;
    quint32 captionStart, captionStop, captionText;
    quint32 inactiveStart, inactiveStop, inactiveText;
    quint32 unfocusedRow, unfocusedText;
};

TEST(SkinColorTableTest, RowsMatchTheSkinTableWithBgrTurnedIntoRgb)
{
    const ColorRow rows[] = {
        {1, 0xf0f0f0, 0x312d2b, 0x000000, 0xdadada, 0xa19f9e, 0xc1d0d4, 0x808080, 0xffffff},
        {3, 0xffffff, 0x9cb4c5, 0x445a73, 0xffffff, 0x9cb4c5, 0x8a999d, 0x96b0be, 0x27353a},
        {9, 0xfdf5ee, 0xffdbbf, 0x797069, 0xededed, 0xdbdbdb, 0xc0c0c0, 0xd1bfa7, 0x000000},
        {11, 0xeeedea, 0xc5bbb1, 0x6a625c, 0xededed, 0xdbdbdb, 0xc0c0c0, 0x808080, 0xffffff},
    };
    for (const ColorRow &row : rows) {
        SCOPED_TRACE(row.index);
        const SkinColors *skin = SkinColorTable(row.index);
        // An ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->captionStart, ColorFromBgr(row.captionStart));
        EXPECT_EQ(skin->captionStop, ColorFromBgr(row.captionStop));
        EXPECT_EQ(skin->captionText, ColorFromBgr(row.captionText));
        EXPECT_EQ(skin->inactiveCaptionStart, ColorFromBgr(row.inactiveStart));
        EXPECT_EQ(skin->inactiveCaptionStop, ColorFromBgr(row.inactiveStop));
        EXPECT_EQ(skin->inactiveCaptionText, ColorFromBgr(row.inactiveText));
        EXPECT_EQ(skin->unfocusedRow, ColorFromBgr(row.unfocusedRow));
        EXPECT_EQ(skin->unfocusedRowText, ColorFromBgr(row.unfocusedText));
    }
    // Stored blue-green-red: the "Mavi" skin's caption text is a blue.
    EXPECT_EQ(SkinColorTable(2)->captionText, QColor(0x3e, 0x6a, 0xaa));
    // A skin may lack a colour for the focused row; it is then an invalid QColor, not black.
    EXPECT_FALSE(SkinColorTable(9)->focusedRow.isValid());
    EXPECT_EQ(SkinColorTable(10)->focusedRow, QColor(0x42, 0x64, 0x61));
    // Indexes run from 1 to 11, so 0 and 12 are the nearest ones outside.
    EXPECT_EQ(SkinColorTable(0), nullptr);
    EXPECT_EQ(SkinColorTable(12), nullptr);
}

TEST(SkinColorTableTest, SkinNamesFillInIndexOrder)
{
    // The old entry must be gone afterwards: the list is replaced, not extended.
    QStringList names{QStringLiteral("eski")};
    FillSkinNames(names);
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names.first(), QStringLiteral("Siyah"));
    // The list counts from 0 and the skins from 1, so position 6 holds skin 7 and position 8 holds
    // skin 9.
    EXPECT_EQ(names.at(6), QStringLiteral("Açık Mavi"));
    EXPECT_EQ(names.at(8), QStringLiteral("Office 2007 Mavi"));
    EXPECT_EQ(names.last(), QStringLiteral("Gümüş"));
}

class CaptionStyleTest : public testing::Test
{
protected:
    CaptionStyleTest()
    {
        // The flag is global, so it is set before the test and again in the destructor, in case a
        // test turned it off.
        gUseSkins = true;
        panel.setObjectName(QStringLiteral("PnlCapt"));
        panel.setFixedSize(200, 30);
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the panel the label's parent, so the panel deletes it and the fixture
        // must not.
        layout->addWidget(label);
        label->setText(QStringLiteral("Başlık"));
    }
    ~CaptionStyleTest() override { gUseSkins = true; }

    QImage grabPanel()
    {
        // Style sheet rules take effect when a widget is polished, which for a widget that is not
        // shown has to be asked for.
        panel.ensurePolished();
        return panel.grab().toImage();
    }

    QFrame panel;
    QLabel *label = new QLabel;
};

TEST_F(CaptionStyleTest, ActiveAndInactiveCaptionsTakeTheirOwnColours)
{
    const SkinColors *skin = SkinColorTable(1);
    const QRect whole(0, 0, 200, 30);
    ApplyCaptionStyle(&panel, label, 1, false);
    EXPECT_TRUE(captionGradientIs(grabPanel(), whole, skin->captionStart, skin->captionStop));
    label->ensurePolished();
    // Compared by name(), the "#rrggbb" text, because QColor's == also compares how the colour is
    // stored.
    EXPECT_EQ(label->palette().color(QPalette::WindowText).name(), skin->captionText.name());

    ApplyCaptionStyle(&panel, label, 1, true);
    EXPECT_TRUE(captionGradientIs(grabPanel(), whole, skin->inactiveCaptionStart,
                                  skin->inactiveCaptionStop));
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).name(),
              skin->inactiveCaptionText.name());
}

TEST_F(CaptionStyleTest, IndexOutsideTheTableLeavesThePanelAndBlackensTheText)
{
    // A valid skin goes first, so that the panel has a sheet which index 0 could wrongly clear or
    // change.
    ApplyCaptionStyle(&panel, label, 3, false);
    const QString before = panel.styleSheet();
    ApplyCaptionStyle(&panel, label, 0, false);
    EXPECT_EQ(panel.styleSheet(), before);
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).name(), QColor(Qt::black).name());
}

TEST_F(CaptionStyleTest, WithoutSkinsTheCaptionIsPlainWithWhiteText)
{
    gUseSkins = false;
    ApplyCaptionStyle(&panel, label, 3, false);
    const QColor workspace = QApplication::palette().color(QPalette::Dark);
    // The last column at half height of the 200 by 30 panel. Without skins it shows the palette's
    // Dark colour.
    EXPECT_EQ(grabPanel().pixelColor(199, 15).name(), workspace.name());
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).name(), QColor(Qt::white).name());
}

struct SkinChoiceCase
{
    bool useSkins;
    int menuStyle;
    int index;
    const char *skinName;
    bool ribbonTabs;
    bool classicMenus;
};

TEST(SkinChoiceTest, SkinNameAndMenusFollowTheFlagStyleAndIndex)
{
    // With skins on, menu style 1 shows the ribbon tabs, 0 the classic menus and 2 neither. With
    // skins off, index 9 is ignored and "silver" comes with classic menus. Indexes 0 and 12 lie
    // outside the table and both fall back to "caramel".
    const SkinChoiceCase cases[] = {
        {true, 1, 0, "caramel", true, false},        {false, 2, 9, "silver", false, true},
        {true, 0, 9, "Office2007Blue", false, true}, {true, 2, 5, "iMaginary", false, false},
        {true, 1, 12, "caramel", true, false},
    };
    for (const SkinChoiceCase &c : cases) {
        SCOPED_TRACE(c.skinName);
        const SkinChoice choice = ChooseSkin(c.useSkins, c.menuStyle, c.index);
        EXPECT_EQ(choice.skinName, QLatin1String(c.skinName));
        EXPECT_EQ(choice.ribbonTabsVisible, c.ribbonTabs);
        EXPECT_EQ(choice.classicMenusVisible, c.classicMenus);
    }
}

// Stands in for the main window as both the widget and its skin host, and records the calls so
// that tests can check their number and content.
class FakeMainWindow : public QWidget, public MainWindowSkinHost
{
public:
    void applyMainWindowSkin(const MainWindowSkin &skin) override { applied.append(skin); }
    void SetLogoPos() override { ++logoMoves; }
    QList<MainWindowSkin> applied;
    int logoMoves = 0;
};

class ApplySkinTest : public testing::Test
{
protected:
    // Restores the global skin index. The styles member is destroyed after this body and takes its
    // block out of the application sheet, so the next test starts with a new TdmStyles object.
    ~ApplySkinTest() override { SetSkinIndex(kDefaultSkinIndex); }
    TdmStyles styles;
};

TEST_F(ApplySkinTest, BeforeTheMainWindowExistsOnlyTheSkinNameChanges)
{
    // Emptied first, so that "coffee" can only come from the call below.
    gSkinName.clear();
    ApplySkin(true, 0, 4);
    EXPECT_EQ(gSkinName, QStringLiteral("coffee"));
    // No main window is registered, so no selection rules reach the application sheet.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(ApplySkinTest, MainWindowTakesMenusColoursAndLogoPlace)
{
    FakeMainWindow window;
    styles.setMainWindow(&window, &window);

    SetSkinIndex(10);
    ApplySkin(true, 1, 10);
    ASSERT_EQ(window.applied.size(), 1);
    EXPECT_EQ(window.applied[0].skinName, QStringLiteral("Office2007Green"));
    EXPECT_TRUE(window.applied[0].ribbonTabsVisible);
    EXPECT_FALSE(window.applied[0].classicMenusVisible);
    EXPECT_EQ(window.applied[0].tileColor, SkinColorTable(10)->focusedRow);
    // "#426461" is the focused row colour of skin 10, here found in the selection rules.
    EXPECT_THAT(qApp->styleSheet().toStdString(), testing::HasSubstr("#426461"));
    EXPECT_EQ(window.logoMoves, 1);

    // Turning skins off must also withdraw the rules the previous call added, which leaves the
    // application sheet empty.
    ApplySkin(false, 2, 9);
    EXPECT_EQ(gSkinName, QStringLiteral("silver"));
    EXPECT_TRUE(window.applied[1].classicMenusVisible);
    EXPECT_FALSE(window.applied[1].ribbonTabsVisible);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    // The defaults are skin 9, menu style 0 and skins on, the same combination that gives
    // "Office2007Blue" in the choice test.
    SetDefaultSkin();
    EXPECT_EQ(SkinIndex(), 9);
    EXPECT_EQ(gMenuStyle, 0);
    EXPECT_TRUE(gUseSkins);
    EXPECT_EQ(gSkinName, QStringLiteral("Office2007Blue"));
    // The local window dies before the fixture's styles object, so it is taken off the register
    // first.
    styles.setMainWindow(nullptr, nullptr);
}

QColor selectedRowColor(QTableWidget &table)
{
    // Lets pending layout, focus and paint events run, so that the grab shows the current state.
    QApplication::processEvents();
    const QRect cell = table.visualRect(table.model()->index(1, 1));
    // Reads the second column of row 1, a third of the cell's width right of its centre: in a cell
    // 90 wide that is 30 pixels to the right.
    return table.viewport()->grab().toImage().pixelColor(cell.center() +
                                                         QPoint(cell.width() / 3, 0));
}

TEST_F(ApplySkinTest, SelectedRowsFollowTheGridFocus)
{
    FakeMainWindow window;
    styles.setMainWindow(&window, &window);
    SetSkinIndex(3);
    ApplySkin(true, 0, 3);

    auto *layout = new QVBoxLayout(&window);
    QTableWidget *table = new QTableWidget(3, 2);
    auto *edit = new QLineEdit;
    layout->addWidget(table);
    layout->addWidget(edit);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    window.show();
    // Keyboard focus reaches a child only in an active window, and focusChanged, which drives the
    // grid flag, follows that focus.
    window.activateWindow();
    table->setFocus();
    table->selectRow(1);
    EXPECT_EQ(selectedRowColor(*table), SkinColorTable(3)->focusedRow);

    // The row stays selected; only the focus leaves, so the view loses its flag and is polished
    // again with the other colour.
    edit->setFocus();
    EXPECT_EQ(selectedRowColor(*table), SkinColorTable(3)->unfocusedRow);

    table->setFocus();
    EXPECT_EQ(selectedRowColor(*table), SkinColorTable(3)->focusedRow);
    styles.setMainWindow(nullptr, nullptr);
}

} // namespace
