#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

// What a skin choice means for the main window's menus.
struct SkinChoice
{
    QString skinName;
    bool ribbonTabsVisible = false;
    bool classicMenusVisible = true;
};

SkinChoice ChooseSkin(bool useSkins, int menuStyle, int skinIndex);

// The look the main window takes when a skin is applied.
struct MainWindowSkin
{
    bool useSkins = true;
    QString skinName;
    QColor windowColor;
    bool ribbonTabsVisible = false;
    bool classicMenusVisible = true;
    QColor tileColor; // invalid: the tiles keep their own colour
};

// Implemented by the main window; the styles module cannot see the program.
class MainWindowSkinHost
{
public:
    virtual void applyMainWindowSkin(const MainWindowSkin &skin) = 0;
    virtual void SetLogoPos() = 0;

protected:
    ~MainWindowSkinHost() = default;
};

// The application style sheet rules for selected grid rows of a skin, in a
// focused and in an unfocused grid; empty for an index outside the table.
QString GridSelectionStyleSheet(int skinIndex);

void ApplySkin(bool useSkins, int menuStyle, int skinIndex);
void SetDefaultSkin();
void FillSkinNames(QStringList &names);

// Maximised becomes normal and anything else maximised, for resizable
// windows with a frame; others stay as they are.
void ToggleMaximized(QWidget *form);
