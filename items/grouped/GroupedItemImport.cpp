/*
 * Reads the sheet row by row and turns it into main groups and sub-groups of one file. A row with
 * a group number and name goes through the form's own save, so the form's checks apply; a
 * sub-group row below it is written directly with InsertSubGroup(). The variable group carries the
 * last stored group from row to row and decides whether sub-group rows are taken. Numbers already
 * in the file are collected in mTekrarliKalemler and shown after the last row.
 */
#include "GroupedItemImport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FrmMesaj.h"
#include "FrmUyari.h"
#include "ItemRecord.h"
#include "ItemSheetImport.h"
#include "MemTable.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydiP19.h"

namespace {

// Positions count from 0 in sheet order; ColumnCount follows the last one and so comes to 7.
enum Column
{
    GroupNumber,
    GroupName,
    SubNumber,
    SubName,
    Unit,
    Quantity,
    UnitPrice,
    ColumnCount
};

void listNotStored(TFrmDosyaPozKaydiP19 &form, const QString &number, const QString &name)
{
    form.mTekrarliKalemler->appendRow(
        {{QStringLiteral("KODU"), number}, {QStringLiteral("TANIMI"), name}});
}

// The group row through the form: the group with its first sub-group.
// Returns the group the form stored, nothing when its checks refused it.
std::optional<GroupValues> storeGroup(TFrmDosyaPozKaydiP19 &form, const ItemSheetRow &row)
{
    SqlDataSet &item = *form.qDosyaPoz;
    item.setValue(QStringLiteral("KODU"), row.text(GroupNumber));
    item.setValue(QStringLiteral("TANIMI"), row.text(GroupName).replace(u'\'', u'"'));
    row.putText(item, QStringLiteral("BIRIM"), Unit);
    const QVariant quantity = row.number(Quantity);
    const QVariant price = row.number(UnitPrice);
    // One filled sub-group cell is enough to add a row. A name without a SubNumber therefore
    // reaches the form's check, which refuses the whole group.
    if (!row.text(SubNumber).isEmpty() || !row.text(SubName).isEmpty() || !quantity.isNull() ||
        !price.isNull()) {
        QVariantMap subGroup;
        auto put = [&](const char *field, const QVariant &value) {
            if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                subGroup.insert(QLatin1String(field), value);
        };
        put("SADE_KODU", row.text(SubNumber));
        put("TANIMI", row.text(SubName));
        put("MIKTAR", quantity);
        put("BIRIM_FIYATI", price);
        form.mDosyaPozDetay->appendRow(subGroup);
    }
    // storedGroup() is read right after the save, so a result left from an earlier row would make
    // a refused group look stored.
    form.forgetStoredGroup();
    form.AcKaydetExecute();
    if (!form.storedGroup()) {
        // Refused by its checks: the next group starts on a fresh row.
        form.restartNewRow();
        return std::nullopt;
    }
    return form.storedGroup();
}

} // namespace

void RunGroupedItemImport(TFrmDosyaPozKaydiP19 &form)
{
    std::optional<SpreadsheetReader> book;
    const SpreadsheetSheet *sheet = OpenItemImportSheet(form, book);
    if (!sheet)
        return;
    if (sheet->usedRange().last.column != ColumnCount) {
        ShowAttentionMessage(ItemImportColumnsText());
        return;
    }
    // The loop starts at 1 and so leaves out index 0; a last.row of 5 gives indexes 1 to 4.
    const int lastRow = sheet->usedRange().last.row - 1;
    const int dosyaId = form.file().dosyaId;

    const SqlWaitCursorScope wait;
    ItemImportRun run(form);
    form.mTekrarliKalemler->clear();
    // Sub-group rows belong to the group stored by a row above them in this
    // run; none while the last group row was refused or already there.
    std::optional<GroupValues> group;
    try {
        for (int index = 1; index <= lastRow; ++index) {
            const ItemSheetRow row(*sheet, index);
            const QString groupNumber = row.text(GroupNumber);
            const QString groupName = row.text(GroupName);
            if (!groupNumber.isEmpty() && !groupName.isEmpty()) {
                if (ItemNumberTaken(dosyaId, groupNumber)) {
                    listNotStored(form, groupNumber, groupName);
                    // Without the reset the sub-group rows below would be added to the group
                    // before this one.
                    group.reset();
                } else {
                    group = storeGroup(form, row);
                }
                continue;
            }
            const QString subNumber = row.text(SubNumber);
            if (subNumber.isEmpty() || !group)
                continue;
            const QString number = SubGroupNumber(group->kodu, subNumber);
            if (FileNumberTaken(dosyaId, number)) {
                listNotStored(form, number, row.text(SubName));
                continue;
            }
            InsertSubGroup(*group, {subNumber, row.text(SubName), row.number(Quantity),
                                    row.number(UnitPrice)});
        }
    } catch (const AppError &e) {
        // The return skips both the list of rows not stored and accept(), so the form stays open.
        DlgWarning(ItemImportTemplateWarning() + e.message());
        return;
    }
    CancelIfEditing(*form.qDosyaPoz);
    if (form.mTekrarliKalemler->rowCount() > 0)
        ShowUyariListesi(2, *form.mTekrarliKalemler);
    form.accept();
}
