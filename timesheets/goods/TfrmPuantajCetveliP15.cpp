/*
 * Extends the receipt sheet with a switch that hides the document and description columns and with
 * a reading of the rows by date. The switch is copied to gReportValues, which the sheets share, so
 * that the print shows the same columns as the grid. Clicking the date header and printing both go
 * through reopenByDate, which runs the query again.
 */
#include "TfrmPuantajCetveliP15.h"

#include "BandedGrid.h"
#include "DbHelpers.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

// Takes over the receipt columns and changes only the formats: two decimals are shown, while the
// editor accepts up to six.
PuantajListColumns serviceReceiptColumns()
{
    PuantajListColumns columns = PuantajReceiptColumns();
    columns.mask = QStringLiteral(",0.00");
    // A quantity keeps what was typed (PUANTAJ_24 holds six decimals).
    columns.editMask = QStringLiteral(",0.00####");
    return columns;
}

} // namespace

TfrmPuantajCetveliP15::TfrmPuantajCetveliP15(QWidget *parent) : TfrmPuantajCetveliP15(15, parent) {}

TfrmPuantajCetveliP15::TfrmPuantajCetveliP15(int kind, QWidget *parent)
    : TfrmPuantajCetveliP11(kind, serviceReceiptColumns(), parent)
{
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    AcAciklamaGorunsun = new QAction(QStringLiteral("Açıklama && Belge No Görünsün"), this);
    AcAciklamaGorunsun->setObjectName(QStringLiteral("AcAciklamaGorunsun"));
    AcAciklamaGorunsun->setCheckable(true);
    AcAciklamaGorunsun->setChecked(true);
    // triggered reacts to the user and to trigger(), not to setChecked, so loadStep has to apply
    // the state itself.
    connect(AcAciklamaGorunsun, &QAction::triggered, this,
            &TfrmPuantajCetveliP15::AcAciklamaGorunsunExecute);
    addActions({AcAciklamaGorunsun});
    addSheetMenuActions({AcAciklamaGorunsun});
    // Sorting by a click stays off; the date header reads the rows again
    // ordered by date.
    grid->view()->setSortingEnabled(false);
    grid->view()->horizontalHeader()->setSectionsClickable(true);
    connect(grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) {
                // The header can be clicked while no rows are open, and the field is looked up
                // only on an open dataset.
                if (QPuantaj->isActive() &&
                    column == QPuantaj->fieldIndex(QStringLiteral("TARIH")))
                    reopenByDate();
            });
}

bool TfrmPuantajCetveliP15::loadStep()
{
    if (!TfrmPuantajCetveliP11::loadStep())
        return false;
    // Column indexes exist only after the base step has opened the rows, so the switch is applied
    // last.
    AcAciklamaGorunsunExecute();
    return true;
}

void TfrmPuantajCetveliP15::AcAciklamaGorunsunExecute()
{
    // Called by the action and by loadStep; both take the state from the action, so a reload keeps
    // the user's choice.
    const bool shown = AcAciklamaGorunsun->isChecked();
    for (const char *field : {"BELGE_NO", "ACIKLAMA"})
        grid->setColumnHidden(QPuantaj->fieldIndex(QLatin1String(field)), !shown);
    gReportValues.Item.AciklamaGorunsun = shown;
}

void TfrmPuantajCetveliP15::reopenByDate()
{
    // A row still being edited is posted first, since closing the dataset would drop what was
    // typed.
    if (QPuantaj->isEditing())
        PostChecked(*QPuantaj);
    // The table comes from the kind table and the order is fixed: nothing
    // typed reaches the statement.
    QPuantaj->close();
    // SIRA_NO and ID settle the order of receipts with the same date, so repeated readings list
    // them alike.
    QPuantaj->setSql(QStringLiteral("SELECT * FROM ") + state.PuantajTablo +
                     QStringLiteral(" WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p "
                                    "ORDER BY TARIH, SIRA_NO, ID"));
    OpenChecked(*QPuantaj);
}

void TfrmPuantajCetveliP15::AcYazdirExecute()
{
    // The print follows this sheet's switch, whatever another sheet left.
    gReportValues.Item.AciklamaGorunsun = AcAciklamaGorunsun->isChecked();
    // Has to come before the base print, which then finds the rows in date order and the last edit
    // stored.
    reopenByDate();
    TfrmPuantajCetveliP11::AcYazdirExecute();
}

TfrmPuantajCetveliP24::TfrmPuantajCetveliP24(QWidget *parent) : TfrmPuantajCetveliP15(26, parent)
{}

void ShowPuantajCetveliP15(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP15> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}

void ShowPuantajCetveliP24(int dosyaPozId, int mode)
{
    // This sheet has its own pointer, so it never shares a form with the sheet it derives from.
    static QPointer<TfrmPuantajCetveliP24> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
