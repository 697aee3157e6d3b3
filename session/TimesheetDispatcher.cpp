/*
 * Turns a timesheet kind into its opener and table names, and runs the opener registered under
 * that name. Kinds and timesheet numbers part ways from 17 on, so both names come from one fixed
 * table. A screen has to register before its kind is shown; otherwise the user is warned and
 * nothing opens.
 */
#include "TimesheetDispatcher.h"

#include "Dialogs.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

// Built on first use, so registration works even from a static initialiser that runs before this
// source's own.
QHash<QString, PuantajOpener> &Openers()
{
    static QHash<QString, PuantajOpener> openers;
    return openers;
}

// The timesheet number of kinds 1..26; 0 where the kind has none. Kind 17 is
// P05_1, whose rows have a table of their own.
constexpr int kTableOfKind[27] = {0,  1,  2,  3, 4,  5, 6,  7,  8,  9,  10, 11, 12, 13,
                                  14, 15, 16, 5, 17, 0, 18, 19, 20, 21, 22, 23, 24};

} // namespace

QString PuantajOpenerName(int kind)
{
    if (kind < 0 || kind > 26 || kTableOfKind[kind] == 0)
        return {};
    if (kind == 17)
        return QStringLiteral("ShowPuantajCetveliP05_1");
    // Two digits with a leading zero: kind 1 gives ShowPuantajCetveliP01, kind 18 gives
    // ShowPuantajCetveliP17.
    return QStringLiteral("ShowPuantajCetveliP%1").arg(kTableOfKind[kind], 2, 10, QLatin1Char('0'));
}

QString PuantajTableName(int kind)
{
    if (kind < 0 || kind > 26 || kTableOfKind[kind] == 0)
        return {};
    if (kind == 17)
        return QStringLiteral("PUANTAJ_5_1");
    return QStringLiteral("PUANTAJ_%1").arg(kTableOfKind[kind]);
}

void RegisterPuantajOpener(const QString &name, PuantajOpener opener)
{
    Openers().insert(name, std::move(opener));
}

void UnregisterPuantajOpener(const QString &name)
{
    Openers().remove(name);
}

bool ShowPuantajCetveli(int kind, int dosyaPozId, int mode)
{
    // Tested before the name lookup, because these kinds have an empty name too and would
    // otherwise raise the warning.
    if (kind == 0 || kind == 19)
        return false;
    const QString name = PuantajOpenerName(kind);
    if (name.isEmpty()) {
        DlgWarning(QStringLiteral("Tanımsız Puantaj Cetveli Türü: %1").arg(kind));
        return false;
    }
    const auto opener = Openers().constFind(name);
    if (opener == Openers().cend()) {
        DlgWarning(
            QStringLiteral("Bu Puantaj Cetveli Türü (%1) Bu Programda Açılamıyor.").arg(kind));
        return false;
    }
    (*opener)(dosyaPozId, mode);
    return true;
}

void CloseHakedisForms()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName().startsWith(QStringLiteral("FrmPuantajCetveliP")))
            widget->close();
}
