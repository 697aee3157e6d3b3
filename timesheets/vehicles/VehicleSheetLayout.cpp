/*
 * Prepares a vehicle sheet in two parts: what happens when a field changes, and how the loaded
 * grid looks and which cells accept typing. Both take the list of typed fields from the caller and
 * work on the sheet's QPuantaj rows.
 */
#include "VehicleSheetLayout.h"

#include "BandedGrid.h"
#include "PuantajSheetActions.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TfrmPuantajCetveliKind.h"

#include <QTableView>

void WireVehicleSheetPosting(TfrmPuantajCetveliKind &sheet, PuantajPostingFlags &flags,
                             const QStringList &typedFields)
{
    // The handler is copied before the wiring and again after it, since both use the same slot.
    // The frame's rules run first, so the posting sees what they changed. A second call on the
    // same sheet would run the frame's rules twice per change.
    const auto frameRules = sheet.QPuantaj->on.fieldChanged;
    WirePuantajPosting(sheet, sheet, typedFields, flags);
    const auto postRules = sheet.QPuantaj->on.fieldChanged;
    sheet.QPuantaj->on.fieldChanged = [frameRules, postRules](SqlDataSet &rows,
                                                              const QString &field) {
        frameRules(rows, field);
        postRules(rows, field);
    };
}

void LayOutVehicleSheet(TfrmPuantajCetveliKind &sheet, const QStringList &fixedFields,
                        const QStringList &typedFields, int dayWidth)
{
    const SqlDataSet &rows = *sheet.QPuantaj;
    BandedGrid &grid = *sheet.grid;
    grid.setColumnHidden(rows.fieldIndex(QStringLiteral("GRUP_ID")), true);
    grid.setColumnHidden(rows.fieldIndex(QStringLiteral("ID")), true);
    QList<int> fixed;
    for (const QString &field : fixedFields)
        fixed.append(rows.fieldIndex(field));
    const QList<int> days = PuantajDayColumns(sheet);
    grid.setBands({{QStringLiteral("Hizmet Açıklaması"), fixed}, {QStringLiteral("Tarihler"), days}});
    for (int day : days)
        grid.view()->setColumnWidth(day, dayWidth);
    QStringList typed = typedFields;
    // All 31 day fields become editable, while the band above holds just the columns
    // PuantajDayColumns returns.
    for (int day = 1; day <= 31; ++day)
        typed << QStringLiteral("G_%1").arg(day);
    qobject_cast<SqlDataSetModel *>(grid.sourceModel())->setEditableFields(typed);
    const int plate = rows.fieldIndex(QStringLiteral("PLAKA"));
    grid.setSummary(plate, BandedGrid::Summary::Count);
    grid.setFooterFormat(
        plate, [](const QVariant &count) { return QStringLiteral("%1 Kayıt").arg(count.toInt()); });
}
