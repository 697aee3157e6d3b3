/*
 * Assembles an item form from a StandardItemLayout and checks the item before it is saved. The
 * constructor creates only the editors the layout asks for, so the other editor pointers stay
 * null, and binds them to fields of the base form's qDosyaPoz row. prepareKind later shows, hides
 * and enables those groups by the contract file's options. kindChecks walks the steps ItemChecks
 * supplies and calls the derived kind's hooks at fixed points between them; the first refusal
 * stops the save. Changes made with the mouse are recorded in the shared gKalemFormu.degisti flag,
 * since they involve no typing.
 */
#include "StandardItemForm.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "NumberFormatRules.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the calculated field and is also the field its editor binds to, so the two must keep using
// this one constant.
const QString kSplitTotal = QStringLiteral("calcBFTevkifat");

// Currency editor kinds: 1 quantities, 3 unit prices, 4 percentages.
AmountEdit *amountEdit(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field, int kind)
{
    // parent may be null when the editor is handed to groupOf next, which gives it its owner.
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(QLatin1String(name));
    ApplyCurrencyEditFormat(edit, kind);
    bindField(edit, rows, field);
    return edit;
}

QGroupBox *groupOf(QWidget *parent, const char *name, const QString &caption, QWidget *editor)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    // Takes over an editor created without a parent; from here the group box deletes it.
    editor->setParent(group);
    (new QFormLayout(group))->addRow(caption, editor);
    return group;
}

} // namespace

StandardItemForm::StandardItemForm(int kind, const QString &title, const StandardItemLayout &layout)
    : TifrmDosyaPozKaydi(kind, title), layout_(layout)
{
    // Must exist before the build methods run, because buildPriceGroups, the tax row and addGroup
    // all append to it. The order of the calls below is therefore the order of the groups on the
    // page.
    groups_ = new QVBoxLayout;
    firstPageLayout()->insertLayout(2, groups_);
    if (layout_.unitAndQuantity)
        buildUnitAndQuantity();
    if (layout_.priceGroups)
        buildPriceGroups();
    // The two tax groups come from the base form and start hidden. One that the layout does not
    // use is never placed in a layout and stays hidden, because prepareKind repeats the same
    // layout test.
    gbKdv->setVisible(false);
    gbTevkifat->setVisible(false);
    auto *taxes = new QHBoxLayout;
    if (layout_.vat)
        taxes->addWidget(gbKdv, 0, Qt::AlignTop);
    if (layout_.withholding != StandardItemLayout::Withholding::None)
        taxes->addWidget(gbTevkifat, 0, Qt::AlignTop);
    taxes->addStretch();
    groups_->addLayout(taxes);
    if (layout_.withholding == StandardItemLayout::Withholding::Split)
        buildSplit();
    if (layout_.holidayPage)
        buildHolidayPage();
    else
        PnlTatil->setVisible(false);
    // Zero columns means the kind has no import: the actions and the panel stay null, and
    // prepareKind and AcExceldenAlExecute test for that.
    if (layout_.import.columns > 0)
        buildImport();
}

void StandardItemForm::buildImport()
{
    AcExceldenAl = NamedAction(QStringLiteral("AcExceldenAl"), QStringLiteral("Excelden Al"), this);
    AcSablonAc = NamedAction(QStringLiteral("AcSablonAc"), layout_.import.sampleCaption, this);
    // The slot is virtual, so a kind that overrides AcExceldenAlExecute gets the click without
    // connecting again.
    connect(AcExceldenAl, &QAction::triggered, this, &StandardItemForm::AcExceldenAlExecute);
    connect(AcSablonAc, &QAction::triggered, this, &StandardItemForm::AcSablonAcExecute);
    PnlExcel = new QWidget(PPozTanim);
    PnlExcel->setObjectName(QStringLiteral("PnlExcel"));
    auto *buttons = new QHBoxLayout(PnlExcel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(ActionButton(AcExceldenAl, PnlExcel));
    buttons->addWidget(ActionButton(AcSablonAc, PnlExcel));
    buttons->addStretch();
    // Inserted before the last entry of the page's layout, which therefore stays last.
    firstPageLayout()->insertWidget(firstPageLayout()->count() - 1, PnlExcel);
}

void StandardItemForm::AcExceldenAlExecute()
{
    // The method is public and may be called without the button, so it checks for itself that the
    // kind imports and that prepareKind has left the action visible.
    if (AcExceldenAl && AcExceldenAl->isVisible())
        RunItemSheetImport(*this, layout_.import);
}

void StandardItemForm::AcSablonAcExecute()
{
    // An empty path means there is no sheet to open, and the click then ends quietly.
    const QString path = PrepareSampleSheet(layout_.import.sampleTitle);
    if (!path.isEmpty())
        OpenReportDocument(path);
}

void StandardItemForm::buildUnitAndQuantity()
{
    QWidget *unit = nullptr;
    // Only one of the two unit editors is created, both bound to BIRIM; editorOf relies on the
    // other being null.
    if (layout_.unitChoices.isEmpty()) {
        EDBIRIMI = new QLineEdit(PPozTanim);
        EDBIRIMI->setObjectName(QStringLiteral("EDBIRIMI"));
        EDBIRIMI->setMaxLength(50);
        MakeShortEditor(EDBIRIMI, 14);
        bindField(EDBIRIMI, qDosyaPoz, QStringLiteral("BIRIM"));
        unit = EDBIRIMI;
    } else {
        // The combo box emits activated only when the user picks an entry, not when code sets the
        // index, so loading a row does not mark the item as changed.
        lcbPuantajBirim = new QComboBox(PPozTanim);
        lcbPuantajBirim->setObjectName(QStringLiteral("lcbPuantajBirim"));
        lcbPuantajBirim->addItems(layout_.unitChoices);
        MakeShortEditor(lcbPuantajBirim, 10);
        bindField(lcbPuantajBirim, qDosyaPoz, QStringLiteral("BIRIM"));
        // A unit picked with the mouse is a change by the user as well.
        connect(lcbPuantajBirim, &QComboBox::activated, this, [] { gKalemFormu.degisti = true; });
        unit = lcbPuantajBirim;
    }
    topFields()->addRow(QStringLiteral("Birimi"), unit);
    // The unit can stand alone; EDMIKTAR then stays null.
    if (!layout_.quantityField)
        return;
    EDMIKTAR = amountEdit(PPozTanim, "EDMIKTAR", qDosyaPoz, QStringLiteral("MIKTAR"), 1);
    topFields()->addRow(QStringLiteral("Miktarı"), EDMIKTAR);
}

void StandardItemForm::buildPriceGroups()
{
    // Both price groups are built whatever the contract type, since the file's options are applied
    // only in prepareKind, which shows one of them at most.
    EDBIRIM_FIYATI = amountEdit(nullptr, "EDBIRIM_FIYATI", qDosyaPoz, QStringLiteral("BIRIM_FIYATI"), 3);
    gbBirimFiyat = groupOf(PPozTanim, "gbBirimFiyat", QStringLiteral("Birim Fiyatı"), EDBIRIM_FIYATI);
    EDPURSANTAJ = amountEdit(nullptr, "EDPURSANTAJ", qDosyaPoz, QStringLiteral("PURSANTAJ"), 4);
    gbPursantaj = groupOf(PPozTanim, "gbPursantaj", QStringLiteral("Pursantaj %"), EDPURSANTAJ);
    auto *prices = new QHBoxLayout;
    prices->addWidget(gbBirimFiyat);
    prices->addWidget(gbPursantaj);
    prices->addStretch();
    groups_->addLayout(prices);
}

// The vehicle's rate is the item's rate editor; the driver's is a second one
// over the same rates.
void StandardItemForm::buildSplit()
{
    gbTevkifat->setTitle(QStringLiteral("KDV Tevkifatı"));
    // Derived from the two split prices of the row and not typed by the user. It is added before
    // edBFTevkifat binds to it, and that editor is read-only and takes no focus.
    qDosyaPoz->addCalculatedField(kSplitTotal, [](const DataRow &row) {
        return QVariant::fromValue(ItemChecks::splitTotal(row.value(QStringLiteral("BFARAC")),
                                                          row.value(QStringLiteral("BFSOFOR"))));
    });
    edBFArac = amountEdit(gbTevkifat, "edBFArac", qDosyaPoz, QStringLiteral("BFARAC"), 3);
    edBFSofor = amountEdit(gbTevkifat, "edBFSofor", qDosyaPoz, QStringLiteral("BFSOFOR"), 3);
    edBFTevkifat = amountEdit(gbTevkifat, "edBFTevkifat", qDosyaPoz, kSplitTotal, 3);
    edBFTevkifat->setReadOnly(true);
    edBFTevkifat->setFocusPolicy(Qt::NoFocus);
    edTevkifatSofor = new QComboBox(gbTevkifat);
    edTevkifatSofor->setObjectName(QStringLiteral("edTevkifatSofor"));
    addTevkifatEditor(edTevkifatSofor, QStringLiteral("TEVKIFAT_ORAN_ID_SOFOR"));

    QGridLayout *rows = tevkifatRows();
    // The base form's rate editor is taken out of its old cell so that it can sit in the vehicle's
    // line. Grid row 1 holds the column headings, row 2 the vehicle, row 3 the driver and row 4
    // the total.
    rows->removeWidget(EDTEVKIFAT_ORAN_ID);
    LblTevkifat->setVisible(false);
    rows->addWidget(new QLabel(QStringLiteral("Birim Fiyat"), gbTevkifat), 1, 1);
    rows->addWidget(new QLabel(QStringLiteral("Tevkifat"), gbTevkifat), 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("Araç"), gbTevkifat), 2, 0);
    rows->addWidget(edBFArac, 2, 1);
    rows->addWidget(EDTEVKIFAT_ORAN_ID, 2, 2);
    rows->addWidget(new QLabel(QStringLiteral("Şoför"), gbTevkifat), 3, 0);
    rows->addWidget(edBFSofor, 3, 1);
    rows->addWidget(edTevkifatSofor, 3, 2);
    rows->addWidget(new QLabel(QStringLiteral("Toplam"), gbTevkifat), 4, 0);
    rows->addWidget(edBFTevkifat, 4, 1);
}

void StandardItemForm::buildHolidayPage()
{
    PTatilGunleri = new QWidget(PCPozKaydi);
    PTatilGunleri->setObjectName(QStringLiteral("PTatilGunleri"));
    auto *page = new QVBoxLayout(PTatilGunleri);
    page->addWidget(new QLabel(QStringLiteral("Tatil Günleri Seçimi"), PTatilGunleri));
    LblTatilBaslik = new QLabel(QStringLiteral("Tatil Günlerini Seçin"), PTatilGunleri);
    LblTatilBaslik->setObjectName(QStringLiteral("LblTatilBaslik"));
    page->addWidget(LblTatilBaslik);
    // The holiday panel belongs to the base form; adding it to this page's layout moves it here
    // from where it was.
    page->addWidget(PnlTatil, 1);
    addPage(PTatilGunleri);
    // Mouse presses on a table view arrive at its viewport, so the filter has to sit there and not
    // on GridTatil itself.
    if (layout_.holidayClickChanges)
        GridTatil->viewport()->installEventFilter(this);
}

void StandardItemForm::addGroup(QWidget *group, Qt::Alignment alignment)
{
    // Groups are appended, so a kind's own ones appear below the price and tax groups in the order
    // of the calls.
    group->setParent(PPozTanim);
    groups_->addWidget(group, 0, alignment);
}

// Opening steps 3 and 4: the groups by the contract type and the file's tax
// options; a price that a locked payment already used stays as it is.
void StandardItemForm::prepareKind()
{
    const ItemFileContext &f = file();
    if (layout_.priceGroups) {
        // The lock matters only when editing: a new item can be priced even if the file has a
        // locked payment, while an existing item's price and percentage are both disabled.
        const bool priceEditable = addMode() || !f.kilitliHakedisVar;
        // Type 2 shows the unit price and type 1 the percentage; with any other value both groups
        // are hidden.
        gbBirimFiyat->setVisible(f.sozlesmeTipi == 2);
        gbPursantaj->setVisible(f.sozlesmeTipi == 1);
        gbBirimFiyat->setEnabled(priceEditable);
        gbPursantaj->setEnabled(priceEditable);
    }
    // A file with a single VAT rate still shows the group when vatAlwaysShown is set, but never
    // for a kind whose layout has no VAT.
    gbKdv->setVisible(layout_.vat && (f.cokluKdv || layout_.vatAlwaysShown));
    // An import writes into the prepared new row, so it is offered only
    // while the form adds items.
    if (AcExceldenAl) {
        // For example, a lump-sum file (type 1) offers the import only if the kind has cleared
        // unitPriceFilesOnly, and even then not while an existing item is edited.
        const bool importable =
            (f.sozlesmeTipi == 2 || !layout_.import.unitPriceFilesOnly) && addMode();
        AcExceldenAl->setVisible(importable);
        AcSablonAc->setVisible(importable);
        PnlExcel->setVisible(importable);
    }
    gbTevkifat->setVisible(layout_.withholding != StandardItemLayout::Withholding::None && f.cokluTevkifat);
}

QWidget *StandardItemForm::editorOf(const QString &field) const
{
    // Gives the checks the widget to report a failed field on. The list is built at each call from
    // the current pointers, so a field whose editor the layout left out gives null, just like an
    // unknown name.
    const QList<QPair<QString, QWidget *>> editors = {
        {QStringLiteral("KODU"), EDKodu},
        {QStringLiteral("TANIMI"), EDTanimi},
        {QStringLiteral("BIRIM"), EDBIRIMI ? static_cast<QWidget *>(EDBIRIMI) : lcbPuantajBirim},
        {QStringLiteral("MIKTAR"), EDMIKTAR},
        {QStringLiteral("BIRIM_FIYATI"), EDBIRIM_FIYATI},
        {QStringLiteral("PURSANTAJ"), EDPURSANTAJ},
        {QStringLiteral("KDV"), EDKDV},
    };
    for (const auto &[name, editor] : editors)
        if (name == field)
            return editor;
    return nullptr;
}

bool StandardItemForm::kindChecks()
{
    // The rules read the row: what is still being typed goes into it first.
    emit qDosyaPoz->updateRecord();
    // The first group of flags describes the form, the second the file; together they decide which
    // steps come back, so a step for VAT or price may be absent.
    const ItemChecks checks({layout_.unitAndQuantity, layout_.quantityRequired, layout_.priceGroups, layout_.vat,
                             layout_.withholding == StandardItemLayout::Withholding::Split,
                             layout_.nameText},
                            {file().sozlesmeTipi, file().cokluKdv});
    // Remembers whether the loop met a KDV step and so ran kindRulesBeforeVat; if not, the hook is
    // made up for after the loop.
    bool earlyRulesRun = false;
    for (const ItemChecks::Step &step : checks.stepsBeforeKindRules()) {
        if (step.field == QLatin1String("KDV")) {
            earlyRulesRun = true;
            if (!kindRulesBeforeVat())
                return false;
        }
        QWidget *editor = editorOf(step.field);
        if (step.kind == ItemChecks::Step::Required) {
            // BosAlanKontrol returns true for an empty field, which ends the checks here.
            if (BosAlanKontrol(editor, step.text, 0))
                return false;
            // This hook depends on the unit step: it runs only after a required BIRIM has passed,
            // so a kind without that step never gets the call.
            if (step.field == QLatin1String("BIRIM") && !kindRulesAfterUnit())
                return false;
        } else if (ItemChecks::percentageTotalExceeded(gKalemFormu.digerKalemlerPursantaj,
                                                       qDosyaPoz->value(step.field))) {
            // Reached when this item's percentage, taken with the other items' share in
            // gKalemFormu, is over the limit.
            failRule(step.text, editor);
            return false;
        }
    }
    // With a KDV step the flag is true and only kindRules runs here. Without one,
    // kindRulesBeforeVat runs first and its refusal keeps kindRules from being called.
    if ((!earlyRulesRun && !kindRulesBeforeVat()) || !kindRules())
        return false;
    // Comes last, so the unit price has already passed its own checks when it is compared with the
    // vehicle and driver prices.
    if (checks.checksSplit() &&
        ItemChecks::splitMismatch(qDosyaPoz->value(QStringLiteral("BIRIM_FIYATI")),
                                  qDosyaPoz->value(QStringLiteral("BFARAC")),
                                  qDosyaPoz->value(QStringLiteral("BFSOFOR")))) {
        failRule(ItemChecks::splitMismatchText(), edBFArac);
        return false;
    }
    return true;
}

bool StandardItemForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only notes the press and passes the event on to the base form, so the click still reaches
    // the table.
    if (event->type() == QEvent::MouseButtonPress && watched == GridTatil->viewport())
        gKalemFormu.degisti = true;
    return TifrmDosyaPozKaydi::eventFilter(watched, event);
}
