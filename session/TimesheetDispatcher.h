#pragma once

#include <QString>

#include <functional>

// Opens the timesheet of a contract item by its timesheet kind
// (PUANTAJ_CETVEL_ID). The timesheet screens register their openers by name
// ("ShowPuantajCetveliP01" ...) when they are linked in.
using PuantajOpener = std::function<void(int dosyaPozId, int mode)>;

// The opener name a kind dispatches to; empty for kinds that have no
// timesheet (0, 19) and for kinds outside 0..26.
QString PuantajOpenerName(int kind);
// The timesheet table of a kind, from the fixed list PUANTAJ_1 .. PUANTAJ_24;
// empty when the kind has none.
QString PuantajTableName(int kind);

void RegisterPuantajOpener(const QString &name, PuantajOpener opener);
void UnregisterPuantajOpener(const QString &name);

// mode: 0 interactive, 1 print, 2 silent recompute. Kinds 0 and 19 open
// nothing; an unknown kind, or one whose screen is not in this program, is
// refused with a warning. True when an opener ran.
bool ShowPuantajCetveli(int kind, int dosyaPozId, int mode);

// Closes every open timesheet screen (object names FrmPuantajCetveliP..).
void CloseHakedisForms();
