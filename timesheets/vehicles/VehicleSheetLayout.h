#pragma once

#include <QStringList>

class TfrmPuantajCetveliKind;
struct PuantajPostingFlags;

// What the plate-per-row vehicle sheets lay out alike.

// The frame's field rules stay and the day-sheet posting joins them: a
// typed field of typedFields or a day posts, the post recomputes the row.
void WireVehicleSheetPosting(TfrmPuantajCetveliKind &sheet, PuantajPostingFlags &flags,
                             const QStringList &typedFields);

// The loaded grid: GRUP_ID and ID hidden, the fixed fields under "Hizmet
// Açıklaması" and the period's days under "Tarihler" (dayWidth pixels
// each), the rows counted under the plate ("2 Kayıt"), and typing only in
// typedFields and the days: the totals are the row's own arithmetic.
void LayOutVehicleSheet(TfrmPuantajCetveliKind &sheet, const QStringList &fixedFields,
                        const QStringList &typedFields, int dayWidth);
