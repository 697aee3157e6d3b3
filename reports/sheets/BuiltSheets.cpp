/*
 * Composes the numbered .xlsx path for a report in the user's folder.
 */
#include "BuiltSheets.h"

#include "PathHelpers.h"
#include "Session.h"

QString BuiltSheetPath(const QString &name)
{
    return UniqueFileName(AddTrailingBackslash(gUserFolder) + name, QStringLiteral(".xlsx"), true);
}
