#pragma once

#include <QString>

// Look-and-feel state of the program, shared by every screen.
extern bool gUseSkins;
extern QString gSkinName;
extern int gMenuStyle;

// The user's skin index (1 to 11). It belongs to the session; it lives here
// until the session module takes it over.
int SkinIndex();
void SetSkinIndex(int skinIndex);

inline constexpr int kDefaultSkinIndex = 9;
