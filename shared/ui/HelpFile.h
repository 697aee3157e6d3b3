#pragma once

#include <QString>

// Opens the program's help file, when one was installed beside the program,
// with the desktop's viewer for it. Without a help file nothing happens.
void ShowHelpTopics(int helpContext);

// Brings the per-user copy of the help file up to date with the one beside
// the program: only when both exist, are not empty and differ in size and in
// date. Shows the progress popup meanwhile and a warning when the copy fails.
void RefreshHelpCopy(const QString &programHelp, const QString &userCopy);
