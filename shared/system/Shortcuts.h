#pragma once

#include <QString>

enum ShortcutPlace
{
    ShortcutDesktop = 0,
    ShortcutProgramFiles = 1,
    ShortcutStartMenu = 2,
    ShortcutStartup = 3,
};

// A freedesktop launcher (.desktop file) for the program: place's folder
// (+ subfolder) + the target's file name + ".desktop", starting the target in
// its own folder. An existing launcher is left alone (false); true when the
// new one was written.
bool CreateShortcut(const QString &targetPath, const QString &description, int place,
                    const QString &subfolder = {});

// The launcher text itself.
QString DesktopEntryText(const QString &targetPath, const QString &description);
