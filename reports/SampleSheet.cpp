/*
 * Fetches a stored sample workbook by running the template sheet runner with the fixed kind
 * "Şablon".
 */
#include "SampleSheet.h"

#include "SheetRunners.h"

QString PrepareSampleSheet(const QString &title)
{
    return RunTemplateSheet({}, QStringLiteral("Şablon"), title);
}
