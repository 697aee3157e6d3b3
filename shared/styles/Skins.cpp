/*
 * Turns the skin settings into a look for the main window and style rules for selected grid rows.
 * ChooseSkin() decides the name and menus, and ApplySkin() passes the result to the grids through
 * TdmStyles and to the window through MainWindowSkinHost. The grid rules and the tile colour
 * follow the stored SkinIndex(), so that has to be set before ApplySkin() runs.
 */
#include "Skins.h"

#include "SkinColorTable.h"
#include "SkinGlobals.h"
#include "TdmStyles.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

// Used as the name when the index lies outside the table.
const QString kFallbackSkin = QStringLiteral("caramel");
const QString kSkinsOffName = QStringLiteral("silver");

// A skin that keeps the control's default colours gets the desktop's
// highlight written out: the unfocused rule would otherwise show through.
QString selectionRule(const QString &selector, const QColor &background, const QColor &text,
                      QPalette::ColorRole defaultBackground, QPalette::ColorRole defaultText)
{
    const QPalette palette = QApplication::palette();
    // An invalid colour is the table's sign for the default. Skin 9 has no focused colours, so its
    // focused rows take the desktop highlight, while its unfocused rows get #a7bfd1 with black
    // text.
    const QColor bg = background.isValid() ? background : palette.color(defaultBackground);
    const QColor fg = text.isValid() ? text : palette.color(defaultText);
    return QStringLiteral("%1 { selection-background-color: %2; selection-color: %3; }\n")
        .arg(selector, bg.name(), fg.name());
}

} // namespace

SkinChoice ChooseSkin(bool useSkins, int menuStyle, int skinIndex)
{
    SkinChoice choice;
    if (useSkins) {
        const SkinColors *skin = SkinColorTable(skinIndex);
        choice.skinName = skin ? skin->skinName : kFallbackSkin;
    } else {
        choice.skinName = kSkinsOffName;
    }
    // With skins on, menu style 1 shows the ribbon, 0 the classic menus, and another value
    // neither. With skins off the classic menus always show.
    choice.ribbonTabsVisible = useSkins && menuStyle == 1;
    choice.classicMenusVisible = !useSkins || menuStyle == 0;
    return choice;
}

QString GridSelectionStyleSheet(int skinIndex)
{
    const SkinColors *skin = SkinColorTable(skinIndex);
    if (!skin)
        return {};
    const QString view = QStringLiteral("QAbstractItemView");
    // The first rule matches all item views. The second also asks for the focus property, which
    // makes it more specific, so it wins in the focused grid.
    return selectionRule(view, skin->unfocusedRow, skin->unfocusedRowText, QPalette::Highlight,
                         QPalette::HighlightedText) +
           selectionRule(
               view + QStringLiteral("[%1=\"true\"]").arg(QLatin1String(kGridFocusedProperty)),
               skin->focusedRow, skin->focusedRowText, QPalette::Highlight,
               QPalette::HighlightedText);
}

void ApplySkin(bool useSkins, int menuStyle, int skinIndex)
{
    TdmStyles *styles = TdmStyles::instance();
    const SkinChoice choice = ChooseSkin(useSkins, menuStyle, skinIndex);
    // Set before the host check, so the skin's name is known even without a main window.
    if (useSkins)
        gSkinName = choice.skinName;

    MainWindowSkinHost *host = styles ? styles->mainWindow() : nullptr;
    if (!host)
        return;

    MainWindowSkin look;
    look.useSkins = useSkins;
    look.ribbonTabsVisible = choice.ribbonTabsVisible;
    look.classicMenusVisible = choice.classicMenusVisible;
    const QPalette palette = QApplication::palette();
    if (useSkins) {
        look.windowColor = palette.color(QPalette::Button);
        styles->setGridSelectionStyleSheet(GridSelectionStyleSheet(SkinIndex()));
        // May still be invalid, for a skin that keeps the default row colour; the tiles then keep
        // their own.
        if (const SkinColors *skin = SkinColorTable(SkinIndex()))
            look.tileColor = skin->focusedRow;
    } else {
        gSkinName = kSkinsOffName;
        look.windowColor = palette.color(QPalette::Dark);
        // An empty sheet drops the rules of the skin used before.
        styles->setGridSelectionStyleSheet({});
    }
    look.skinName = gSkinName;
    host->applyMainWindowSkin(look);
    host->SetLogoPos();
}

void SetDefaultSkin()
{
    // The stored index comes first because ApplySkin() reads it back.
    SetSkinIndex(kDefaultSkinIndex);
    gMenuStyle = 0;
    gUseSkins = true;
    ApplySkin(true, 0, kDefaultSkinIndex);
}

void FillSkinNames(QStringList &names)
{
    // Clearing first keeps a second call from doubling the list. Position 0 is skin index 1.
    names.clear();
    for (int index = 1; index <= kSkinCount; ++index)
        names.append(SkinColorTable(index)->displayName);
}

void ToggleMaximized(QWidget *form)
{
    if (!form || form->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Equal minimum and maximum sizes mean a window of fixed size.
    if (form->minimumSize() == form->maximumSize())
        return;
    if (form->isMaximized())
        form->showNormal();
    else
        form->showMaximized();
}
