#pragma once

#include <QList>
#include <QString>

// The folders the shortcut screen offers, as places of CreateShortcut.
struct ShortcutChoice
{
    bool desktop = true;           // "Masa Üstü"
    bool programsProductGroup = true; // "Programlar Altında Tarvelo"
    bool programs = false;         // "Programlar"
    bool startup = false;          // "Başlangıç"
    bool startMenu = false;        // "Baslat"
};

struct ShortcutTarget
{
    int place;
    QString subfolder;
    bool operator==(const ShortcutTarget &) const = default;
};

// The program group the product's launchers go into in the applications menu.
inline const QString ProductMenuFolder = QStringLiteral("Tarvelo");

// Where the chosen boxes put a launcher. Both "Programlar" boxes go into the
// desktop's applications menu (the second into the product's group), never
// into the autostart folder: only "Başlangıç" starts the program with the
// session.
QList<ShortcutTarget> ShortcutTargets(const ShortcutChoice &choice);

// Creates the launchers of the chosen places for the program; a place that
// fails is passed over, as the screen reports none.
void CreateChosenShortcuts(const ShortcutChoice &choice, const QString &programPath,
                           const QString &description);
