#pragma once

#include "ReportContext.h"

// The context of a report call as the program stands: the session's active
// file and payment, the report values the caller set, the file's rows the
// rules need and the calling screen's components.
ReportContext ReadReportContext(const QString &formKey, bool printAll);

// The template set of the unit: its default set, else the maker's set 1.
int TemplateSetOfUnit(int birimId);

// The unit whose letterhead prints: the working unit, except that an
// administrator printing another user's file gets the file's unit.
int LetterheadUnit(int workingBirimId, int dosyaId, int userId, int yetkiTipi);
