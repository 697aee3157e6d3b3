/*
 * Turns the ticked boxes into a list of places and subfolders, then asks for one launcher per
 * entry.
 */
#include "ShortcutChoice.h"

#include "Shortcuts.h"

QList<ShortcutTarget> ShortcutTargets(const ShortcutChoice &choice)
{
    QList<ShortcutTarget> targets;
    if (choice.desktop)
        targets.append(ShortcutTarget{ShortcutDesktop, {}});
    if (choice.programsProductGroup)
        targets.append(ShortcutTarget{ShortcutStartMenu, ProductMenuFolder});
    // One entry serves both boxes, since they mean the same place without a subfolder; two would
    // repeat the same CreateShortcut call.
    if (choice.programs || choice.startMenu)
        targets.append(ShortcutTarget{ShortcutStartMenu, {}});
    if (choice.startup)
        targets.append(ShortcutTarget{ShortcutStartup, {}});
    return targets;
}

void CreateChosenShortcuts(const ShortcutChoice &choice, const QString &programPath,
                           const QString &description)
{
    for (const ShortcutTarget &target : ShortcutTargets(choice))
        CreateShortcut(programPath, description, target.place, target.subfolder);
}
