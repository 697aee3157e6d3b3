#pragma once

#include "Decimal.h"

#include <QString>

// A 32-bit build of the program running on a 64-bit system.
bool IsWow64();
// The login name of the user running the program; empty when unknown.
QString GetUserLogonName();
// This computer's host name; empty when unknown.
QString GetMachineName();
// The first IPv4 address of this computer that is not the loopback address
// (the loopback address when it has no other); empty when it has none.
QString GetLocalIpAddress();

// major.minor as one number; with twoDigitMinor a one-digit minor other than
// 0 gets a leading zero (2.5 becomes 2.05).
Decimal VersionNumber(int major, int minor, bool twoDigitMinor);
// The version of the running program (the empty path) as VersionNumber;
// 0 for any other file, since program files here carry no version resource.
Decimal GetFileVersionNumber(const QString &path, bool twoDigitMinor);
