/*
 * Sets up the passage fee sheet on top of the shared P14 sheet, with typed columns and a switch
 * that shows or hides the document number and description. The action holds the switch's state,
 * and a check button mirrors it in both directions. The handler applies that state to the grid and
 * to the shared gReportValues, which is written again just before printing.
 */
#include "TfrmPuantajCetveliP18.h"

#include "BandedGrid.h"
#include "ReportCall.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

PuantajListColumns passageColumns()
{
    PuantajListColumns columns;
    columns.fields = {QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"),
                      QStringLiteral("ACIKLAMA"), QStringLiteral("MIKTAR")};
    columns.typed = columns.fields;
    columns.numbers = {QStringLiteral("MIKTAR")};
    columns.countField = QStringLiteral("TARIH");
    columns.sumField = QStringLiteral("MIKTAR");
    columns.mask = columns.editMask = QStringLiteral(",0.00####");
    return columns;
}

} // namespace

TfrmPuantajCetveliP18::TfrmPuantajCetveliP18(QWidget *parent)
    : TfrmPuantajCetveliP14(20, passageColumns(), parent)
{
    // The doubled "&&" displays as one "&"; a single one would mark a keyboard mnemonic.
    AcAciklamaGorunsun = new QAction(QStringLiteral("Açıklama && Belge No Görünsün"), this);
    AcAciklamaGorunsun->setObjectName(QStringLiteral("AcAciklamaGorunsun"));
    AcAciklamaGorunsun->setCheckable(true);
    AcAciklamaGorunsun->setChecked(true);
    connect(AcAciklamaGorunsun, &QAction::triggered, this,
            &TfrmPuantajCetveliP18::AcAciklamaGorunsunExecute);
    addActions({AcAciklamaGorunsun});
    addSheetMenuActions({AcAciklamaGorunsun});

    // The switch stands as a check button among the sheet's buttons.
    auto *button = new QPushButton(AcAciklamaGorunsun->text(), clientArea());
    button->setObjectName(QStringLiteral("BtnAciklamaGorunsun"));
    button->setCheckable(true);
    button->setChecked(true);
    // trigger() is used because the handler listens to triggered, which setChecked() would not
    // emit. The comparison ends the round trip: when the action changes first, it sets the button,
    // whose toggled signal then finds both equal and does nothing.
    connect(button, &QPushButton::toggled, AcAciklamaGorunsun, [this](bool checked) {
        if (AcAciklamaGorunsun->isChecked() != checked)
            AcAciklamaGorunsun->trigger();
    });
    connect(AcAciklamaGorunsun, &QAction::toggled, button, &QPushButton::setChecked);
    // The last item of the client area's layout is taken as the button row. The switch goes in
    // front of its last two items, at index 3 of five for instance; if either layout is not a box
    // layout, it is not placed in a row.
    if (auto *column = qobject_cast<QBoxLayout *>(clientArea()->layout()))
        if (auto *buttons = qobject_cast<QBoxLayout *>(column->itemAt(column->count() - 1)->layout()))
            buttons->insertWidget(buttons->count() - 2, button);
}

bool TfrmPuantajCetveliP18::loadStep()
{
    if (!TfrmPuantajCetveliP14::loadStep())
        return false;
    // The print shows what this sheet shows, whatever another sheet left.
    AcAciklamaGorunsunExecute();
    return true;
}

void TfrmPuantajCetveliP18::AcAciklamaGorunsunExecute()
{
    // The action has already flipped when triggered arrives, so this reads the new state.
    const bool shown = AcAciklamaGorunsun->isChecked();
    for (const char *field : {"BELGE_NO", "ACIKLAMA"})
        grid->setColumnHidden(QPuantaj->fieldIndex(QLatin1String(field)), !shown);
    gReportValues.Item.AciklamaGorunsun = shown;
}

void TfrmPuantajCetveliP18::AcYazdirExecute()
{
    // gReportValues is shared, so another sheet may have changed the flag since this one loaded;
    // it is set again from this sheet's own switch.
    gReportValues.Item.AciklamaGorunsun = AcAciklamaGorunsun->isChecked();
    TfrmPuantajCetveliP14::AcYazdirExecute();
}

void ShowPuantajCetveliP18(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP18> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
