#pragma once

#include <QString>

// Process-wide values that the main window owns and the payment screens of
// the other subsystems set.

// The quick button whose action runs once the current screen has closed:
// 10, 20, ... 100, or 0 for none. A screen opened by a quick action sets it
// to 0 when it opens; a button of its own quick bar sets it to the button's
// number and closes the screen.
extern int gHizliButonNo;

// Set by the cover sheets when the amount the price difference rests on has
// changed; the cover-sheet action then runs the price difference.
extern bool gFiyatFarkiYenidenHesapla;

// While set, the reference-data update shows no closing message.
extern bool gEndeksGuncellemeSessiz;

// "major.minor" of a version text, the minor with at least two digits:
// "2.3.1" gives "2.03", "2.14" gives "2.14".
QString ShortVersionText(const QString &fullVersion);

// Set while the login dialog is shown for a user change: it then offers the
// current user's name.
extern bool gLoginForUserChange;
