#pragma once

// Opens the program's help file, when one was installed beside the program,
// with the desktop's viewer for it. Without a help file nothing happens.
void ShowHelpTopics(int helpContext);
