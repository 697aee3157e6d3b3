#pragma once

#include <QDate>
#include <QString>

#include "Decimal.h"

// The session's program-wide values read from the settings store and the
// reference tables, on the main connection.

// The decimal places of the active file (its own settings when it has them,
// else the program defaults) and the display masks built from them.
void LoadDecimalSettings();
// Sets the file's six decimal counts, rebuilds its masks and stores them as
// the active file's own settings.
void SaveDecimalSettings(int onBas, int birimFiyat, int ffKat, int tediye, int ikramiye,
                         int pursantaj);
void LoadGeneralSettings();
// Skin use, skin index and menu style of the user, then applied.
void LoadUserUiPrefs(int userId);
void LoadOvertimeCodes();
// The price-difference screen that applies to a payment starting on the
// date, for the active file's tender kind; 0 when none is registered.
int GetFFEkranNo(const QDate &date);
// The half-day hours ("YARIM_MESAI"): a decimal setting (4,5 hours), read
// from the whole number earlier versions stored when it holds no decimal.
Decimal ReadHalfDayHours();
// The logged-in user's integer setting; 0 when missing.
int ReadUserSetting(const QString &key);
