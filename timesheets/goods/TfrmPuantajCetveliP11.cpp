/*
 * Builds the sheet of dated receipts on top of the list sheet of kind 14. A column description
 * names the fields to show, type, count and sum; the base class works from it, and loadStep adds
 * the date editor and the style of special receipts once the rows are there.
 */
#include "TfrmPuantajCetveliP11.h"

#include "BandedGrid.h"
#include "EditorDelegates.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QPointer>

PuantajListColumns PuantajReceiptColumns()
{
    PuantajListColumns columns;
    columns.fields = {QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"),
                      QStringLiteral("ACIKLAMA"), QStringLiteral("MIKTAR")};
    // All four fields can be typed, as no column of a receipt is computed.
    columns.typed = columns.fields;
    columns.numbers = {QStringLiteral("MIKTAR")};
    columns.countField = QStringLiteral("TARIH");
    columns.sumField = QStringLiteral("MIKTAR");
    return columns;
}

TfrmPuantajCetveliP11::TfrmPuantajCetveliP11(QWidget *parent)
    : TfrmPuantajCetveliP11(11, PuantajReceiptColumns(), parent)
{}

// For derived sheets that bring their own kind and a changed column description.
TfrmPuantajCetveliP11::TfrmPuantajCetveliP11(int kind, PuantajListColumns columns,
                                             QWidget *parent)
    : TfrmPuantajCetveliP14(kind, std::move(columns), parent)
{}

bool TfrmPuantajCetveliP11::loadStep()
{
    if (!TfrmPuantajCetveliP14::loadStep())
        return false;
    // The date is typed in the shared date editor ("05.03.2025").
    grid->setColumnDelegate(QPuantaj->fieldIndex(QStringLiteral("TARIH")),
                            new TypedCellDelegate(grid));
    // Not every table used with this sheet has this column; without it no row needs a special
    // style.
    if (!QPuantaj->hasField(QStringLiteral("TARIHOZELDURUM")))
        return true;
    const int special = QPuantaj->fieldIndex(QStringLiteral("TARIHOZELDURUM"));
    // Asked for each cell, but decided by the row's flag, so the whole receipt is styled. An empty
    // result leaves the normal look.
    grid->setCellStyle([this, special](const QModelIndex &cell, int role) -> QVariant {
        if (QPuantaj->valueAt(cell.row(), special).toInt() != 1)
            return {};
        return cxSerbestGiris().styled(role);
    });
    return true;
}

void ShowPuantajCetveliP11(int dosyaPozId, int mode)
{
    // One form is kept between calls; the QPointer turns null by itself if the form is deleted.
    static QPointer<TfrmPuantajCetveliP11> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
