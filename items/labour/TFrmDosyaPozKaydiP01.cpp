/*
 * Builds and runs the entry form of a daily-work labour item, adding pages for raises, holidays,
 * overtime and further rates to the base item form. The editors are bound to qDosyaPoz, and a
 * changed field reaches fieldChanged, which recalculates in a chain: unit rules, deduction costs,
 * wage figures, then hourly prices. Writes made by the code run inside quietly, so that busy_
 * keeps them from starting the chain again. Each priced option has its own dataset in subItems,
 * which lives in memory until kindWrites stores it within the item's save. labour_, loaded by
 * prepareKind, has to be there before rowReady shows a row, since nearly every rule reads it.
 */
#include "TFrmDosyaPozKaydiP01.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "GridColumns.h"
#include "HolidayChoiceModel.h"
#include "EditorDelegates.h"
#include "TransactionGuard.h"
#include "DateEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "AppExceptionHandler.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FieldBinding.h"
#include "FileOptions.h"
#include "FileOptionsPush.h"
#include "FrmAciklama.h"
#include "ItemChecks.h"
#include "LabourFormWidgets.h"
#include "LabourSheetImport.h"
#include "MealTransportBlock.h"
#include "MemTable.h"
#include "DmDosya.h"
#include "DmDosyaSosyalYardim.h"
#include "ImageComboDelegate.h"
#include "LabourWageRaises.h"
#include "SqlDataSetModel.h"
#include "TfrmSendikaTanimlari.h"
#include "NumberFormatRules.h"
#include "NumberFormat.h"
#include "ReportOutput.h"
#include "RoundDigits.h"
#include "SampleSheet.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmDosyaPozKaydiP01> frmDosyaPozKaydiP01;
// Null until SetLabourProfitCalculator registers a function. The formula action takes its enabled
// state from it when a form is constructed.
void (*labourProfitCalculator)() = nullptr;
// The form the user works in; the opener's own reference names only the
// forms it opened.
QPointer<TFrmDosyaPozKaydiP01> openLabourForm;

} // namespace

// The order of construction matters. AcFormulHesapla must exist before buildItemPage, which puts
// its button beside the profit rate. The pages are added so that raises are 1, holidays 2 and
// overtime 3, the numbers used by SubItemOption::page, overtimeChecks and AcIleriExecute; a page
// inserted between them would send messages and page changes to the wrong place.
TFrmDosyaPozKaydiP01::TFrmDosyaPozKaydiP01()
    : TifrmDosyaPozKaydi(1, QStringLiteral("P01-Genel Personel - Günlük Çalışma"))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP01"));
    openLabourForm = this;
    AcFormulHesapla = NamedAction(QStringLiteral("AcFormulHesapla"), QStringLiteral("Formül Hesapla"), this);
    AcFormulHesapla->setEnabled(labourProfitCalculator != nullptr);
    connect(AcFormulHesapla, &QAction::triggered, this, [] {
        if (labourProfitCalculator)
            RunGuarded(labourProfitCalculator);
    });
    AcExceldenAl = NamedAction(QStringLiteral("AcExceldenAl"), QStringLiteral("Excelden Al"), this);
    AcSablonAc = NamedAction(QStringLiteral("AcSablonAc"), QStringLiteral("Şablon Aç"), this);
    auto *importRow = new QHBoxLayout;
    for (QAction *action : {AcExceldenAl, AcSablonAc})
        importRow->addWidget(ActionButton(action, PPozTanim));
    // An import writes its first row into the prepared one: only a form
    // that adds items offers it.
    connect(AcExceldenAl, &QAction::triggered, this, [this] {
        // Add mode is asked again at the click, and the visibility stands for the contract type,
        // because prepareKind hides the action unless the file is priced by unit price.
        if (addMode() && AcExceldenAl->isVisible())
            RunItemSheetImport(*this, LabourImportLayout(labour_, gEksikGunKesintiHesapYontemi));
    });
    connect(AcSablonAc, &QAction::triggered, this, [] {
        const QString path = PrepareSampleSheet(kLabourSampleTitle);
        if (!path.isEmpty())
            OpenReportDocument(path);
    });
    importRow->addStretch();

    auto *first = new QVBoxLayout;
    first->addWidget(buildItemPage());
    first->addLayout(importRow);
    // The cast isn't checked at run time: it relies on the base form giving PPozTanim a
    // QVBoxLayout with at least two entries ahead of this one.
    static_cast<QVBoxLayout *>(PPozTanim->layout())->insertLayout(2, first);

    PNUcretZammi = buildRaisesPage();
    addPage(PNUcretZammi);

    PTatilGunleri = buildHolidayPage();
    addPage(PTatilGunleri);
    PFazlaMesai = buildOvertimePage();
    addPage(PFazlaMesai);

    PMadde8 = buildMadde6Page();
    addPage(PMadde8);

    // Receives changes typed by the user and changes set by code alike; fieldChanged tells them
    // apart by busy_.
    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) { fieldChanged(field); };
    // A click changes the item as typing does; a click on the holidays also
    // asks for the item's timesheets to be made again.
    for (QWidget *control : {static_cast<QWidget *>(lcbPuantajBirim), static_cast<QWidget *>(DbBasTarih),
                             static_cast<QWidget *>(DbBitTarih), static_cast<QWidget *>(CbResmiTatil),
                             static_cast<QWidget *>(rbSabitGun), static_cast<QWidget *>(rbGercekGun),
                             static_cast<QWidget *>(CBEksikGun), static_cast<QWidget *>(CBNetMaas),
                             static_cast<QWidget *>(cbIsSozlTipi), static_cast<QWidget *>(cbPersonelTip),
                             static_cast<QWidget *>(GridTatil->viewport()), static_cast<QWidget *>(CBYarimGun)})
        control->installEventFilter(this);
    resize(width(), 648);
}

// A mouse press marks the item as changed even if the value ends up the same, so the save treats
// it as edited. The grid is watched through its viewport, since that is the widget that receives a
// table view's mouse events. The event is passed on to the base form, so the click still does its
// normal work. The option check boxes join this filter in optionGroup.
bool TFrmDosyaPozKaydiP01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        gKalemFormu.degisti = true;
        if (watched == GridTatil->viewport() || watched == CBYarimGun)
            gKalemFormu.puantajYenile = true;
    }
    return TifrmDosyaPozKaydi::eventFilter(watched, event);
}

// Creates the editors of the first page and binds them to qDosyaPoz. Groups are created whatever
// the contract, and prepareKind and unitChanged later show or hide them, so other methods can use
// the pointers without checking which contract is open. gbKdv and gbTevkifat come from the base
// form and are only given their place here.
QWidget *TFrmDosyaPozKaydiP01::buildItemPage()
{
    auto *page = new QWidget(this);
    lcbPuantajBirim = Named(new QComboBox(page), "lcbPuantajBirim");
    lcbPuantajBirim->addItems({kBirimSaat, kBirimGun, kBirimAy});
    bindField(lcbPuantajBirim, qDosyaPoz, QStringLiteral("BIRIM"));
    EDISCISAY = BoundNumberEdit(page, "EDISCISAY", qDosyaPoz, QStringLiteral("ISCISAY"), 1);
    EDISCISURE = BoundNumberEdit(page, "EDISCISURE", qDosyaPoz, QStringLiteral("ISCISURE"), 1);
    EDMIKTAR = BoundNumberEdit(page, "EDMIKTAR", qDosyaPoz, QStringLiteral("MIKTAR"), 1);
    // The quantity follows from the worker count and the duration through ApplyQuantity, so it
    // can't be typed.
    EDMIKTAR->setReadOnly(true);

    const LabourPeriodGroup period = BuildLabourPeriodGroup(page, qDosyaPoz);
    gbSure = period.box;
    DbBasTarih = period.basTarih;
    DbBitTarih = period.bitTarih;
    dbtxtsure = period.isinSuresi;
    EDGUNLUKUCRET = period.gunlukUcret;
    CBEksikGun = period.eksikGunVar;
    LblNetMaas = period.netMaasLabel;
    EDNETMAAS = period.netMaas;
    CBNetMaas = period.netMaasVar;

    gbBirimFiyat = Named(new QGroupBox(page), "gbBirimFiyat");
    EDBIRIM_FIYATI = BoundNumberEdit(gbBirimFiyat, "EDBIRIM_FIYATI", qDosyaPoz, QStringLiteral("BIRIM_FIYATI"), 3);
    (new QFormLayout(gbBirimFiyat))->addRow(QStringLiteral("Birim Fiyatı"), EDBIRIM_FIYATI);
    gbPursantaj = Named(new QGroupBox(page), "gbPursantaj");
    EDPURSANTAJ = BoundNumberEdit(gbPursantaj, "EDPURSANTAJ", qDosyaPoz, QStringLiteral("PURSANTAJ"), 4);
    (new QFormLayout(gbPursantaj))->addRow(QStringLiteral("Pursantaj %"), EDPURSANTAJ);
    gbResmiTatil = Named(new QGroupBox(page), "gbResmiTatil");
    CbResmiTatil = BoundCheckBox(gbResmiTatil, "CbResmiTatil", QStringLiteral("Resmi Tatil Çalışması"), qDosyaPoz,
                            QStringLiteral("RESMITATILCALISMA"));
    (new QVBoxLayout(gbResmiTatil))->addWidget(CbResmiTatil);

    rgKesintiHesapYontemi =
        Named(new QGroupBox(QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"), page), "rgKesintiHesapYontemi");
    rbSabitGun = Named(new QRadioButton(QStringLiteral("Sabit Gün Hesabı"), rgKesintiHesapYontemi), "rbSabitGun");
    rbGercekGun = Named(new QRadioButton(QStringLiteral("Gerçek Gün Hesabı"), rgKesintiHesapYontemi), "rbGercekGun");
    auto *method = new QHBoxLayout(rgKesintiHesapYontemi);
    method->addWidget(rbSabitGun);
    method->addWidget(rbGercekGun);
    method->addWidget(ExplanationButton(rgKesintiHesapYontemi, "btnAckGunlukHesap", 11));
    // The two radio buttons are exclusive, so one connection is enough: choosing rbGercekGun
    // switches rbSabitGun off and stores 0. busy_ is tested because unitChanged also sets the
    // buttons when it shows a row. The write itself isn't quiet, so fieldChanged goes on to
    // recompute the wage.
    connect(rbSabitGun, &QRadioButton::toggled, this, [this](bool sabit) {
        if (busy_ || !qDosyaPoz->isEditing())
            return;
        qDosyaPoz->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), sabit ? 1 : 0);
    });

    gbKar = Named(new QGroupBox(page), "gbKar");
    EDYUKLENICI_KAR_ORANI = BoundNumberEdit(gbKar, "EDYUKLENICI_KAR_ORANI", qDosyaPoz,
                                       QStringLiteral("YUKLENICI_KAR_ORANI"), 4);
    auto *kar = new QHBoxLayout(gbKar);
    kar->addWidget(new QLabel(QStringLiteral("Yüklenici Kârı %"), gbKar));
    kar->addWidget(EDYUKLENICI_KAR_ORANI);
    kar->addWidget(ActionButton(AcFormulHesapla, gbKar));

    gbIsSozlTipi = Named(new QGroupBox(page), "gbIsSozlTipi");
    cbIsSozlTipi = Named(new QComboBox(gbIsSozlTipi), "cbIsSozlTipi");
    // Value 1 of this column is the one pageState tests: on a service contract it decides whether
    // gbMadde6 is shown.
    cbIsSozlTipi->addItem(QStringLiteral("Asgari Ücretin % Fazlası"), 1);
    cbIsSozlTipi->addItem(QStringLiteral("Tutar"), 2);
    bindField(cbIsSozlTipi, qDosyaPoz, QStringLiteral("IS_SOZLESMESI_TIPI"));
    (new QFormLayout(gbIsSozlTipi))->addRow(QStringLiteral("İş Sözleşmesi Tipi"), cbIsSozlTipi);

    auto *counts = new QFormLayout;
    counts->addRow(QStringLiteral("Birimi"), lcbPuantajBirim);
    counts->addRow(QStringLiteral("İşçi Sayısı"), EDISCISAY);
    counts->addRow(QStringLiteral("Süre"), EDISCISURE);
    counts->addRow(QStringLiteral("Miktarı"), EDMIKTAR);
    auto *prices = new QHBoxLayout;
    for (QWidget *group : {static_cast<QWidget *>(gbBirimFiyat), static_cast<QWidget *>(gbPursantaj),
                           static_cast<QWidget *>(gbResmiTatil), static_cast<QWidget *>(gbKdv),
                           static_cast<QWidget *>(gbTevkifat)})
        prices->addWidget(group);
    auto *options = new QHBoxLayout;
    options->addWidget(rgKesintiHesapYontemi);
    options->addWidget(gbKar);
    options->addWidget(gbIsSozlTipi);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(counts);
    layout->addWidget(gbSure);
    layout->addLayout(prices);
    layout->addLayout(options);
    layout->addWidget(buildMealTransport());
    return page;
}

// Creates the block and copies its widget pointers into the form's own members, so the rest of the
// form reaches these editors like its others. The copies stay valid only as long as the block,
// which is a child of the form.
QWidget *TFrmDosyaPozKaydiP01::buildMealTransport()
{
    mealTransport = new MealTransportBlock(qDosyaPoz, this);
    gbYemekYol = mealTransport;
    EDYEMEK_GUN_SAYISI = mealTransport->EDYEMEK_GUN_SAYISI;
    EDYEMBEDEL = mealTransport->EDYEMBEDEL;
    EDYEMEK_KESINTI_TUTARI = mealTransport->EDYEMEK_KESINTI_TUTARI;
    lblYemekToplam = mealTransport->lblYemekToplam;
    EDYOL_GUN_SAYISI = mealTransport->EDYOL_GUN_SAYISI;
    EDYOLBEDEL = mealTransport->EDYOLBEDEL;
    EDYOL_KESINTI_TUTARI = mealTransport->EDYOL_KESINTI_TUTARI;
    lblYolToplam = mealTransport->lblYolToplam;
    edGenelToplam = mealTransport->edGenelToplam;
    LblYemekYolUyari = mealTransport->LblYemekYolUyari;
    btnYemek = mealTransport->btnYemek;
    btnYol = mealTransport->btnYol;
    connect(mealTransport, &MealTransportBlock::feeScheduleRequested, this, [this](int yardimTip) {
        openFeeSchedule(yardimTip, yardimTip == 1 ? QStringLiteral("YEMBEDEL") : QStringLiteral("YOLBEDEL"));
    });
    connect(mealTransport, &MealTransportBlock::autoCalculationRequested, this, [this](bool meal) {
        if (!qDosyaPoz->isEditing())
            return;
        // The reset writes up to three columns. Done quietly, they don't each start a
        // recalculation; recomputeDeductions then runs once on the finished values. The changed
        // mark is set by hand because choosing a menu action doesn't pass through the form's event
        // filter.
        quietly([this, meal] { ResetDeductionToFile(*qDosyaPoz, labour_, meal); });
        gKalemFormu.degisti = true;
        recomputeDeductions();
    });
    return gbYemekYol;
}

// Builds the raises grid and the union box. The dataset behind the grid belongs to the data module
// and not to this form, so the form only borrows it: prepareRaises points it at the item and hooks
// its change handler, and done and the destructor unhook it.
QWidget *TFrmDosyaPozKaydiP01::buildRaisesPage()
{
    auto *page = Named(new QWidget(this), "PNUcretZammi");
    raises_ = TdmDosya::instance()->SosyalYardim->qKalemUcretZam;
    grSUcret = Named(new QTableView(page), "grSUcret");
    auto *model = SqlDataSetModel::attach(grSUcret, raises_);
    const std::pair<const char *, const char *> titles[] = {
        {"DONEM", "Dönem"},       {"BAS_TARIH", "Başlangıç Tarihi"}, {"BIT_TARIH", "Bitiş Tarihi"},
        {"UCRET_ZAM_YONTEM", "Yöntem"}, {"UCRET_ORAN", "Oran/Tutar"}, {"ZAMMA_ESAS_UCRET_TARIHI", "Zamma Esas Ücret Tarihi"}};
    QStringList shown;
    for (const auto &[field, title] : titles) {
        model->setColumnTitle(QLatin1String(field), QString::fromUtf8(title));
        shown.append(QLatin1String(field));
    }
    model->setEditableFields(shown);
    // Asked for each cell: the base date can be edited only in rows whose method is 1, the rate by
    // typed date, while the other shown columns are open in every row.
    model->setCellEditable([this](int row, const QString &field) {
        return field.compare(QLatin1String("ZAMMA_ESAS_UCRET_TARIHI"), Qt::CaseInsensitive) != 0 ||
               raises_->valueAt(row, raises_->fieldIndex(QStringLiteral("UCRET_ZAM_YONTEM"))).toInt() == 1;
    });
    // The numbers are the stored values of UCRET_ZAM_YONTEM. The default raises and the editable
    // rule above depend on 1 and 2 keeping their meaning. The delegate is attached to its column
    // later, in showRaiseColumns.
    yontemDelegate_ = new ImageComboDelegate({{0, -1, QStringLiteral("Seyyanen")},
                                              {1, -1, QStringLiteral("Oran/ Tarih Girişi")},
                                              {2, -1, QStringLiteral("Oran/ Hakediş Tarihi")}},
                                             grSUcret);
    dateDelegate_ = new DateItemDelegate(grSUcret);
    grSUcret->verticalHeader()->hide();

    auto *union_ = Named(new QGroupBox(QStringLiteral("Sendika"), page), "gbSendika");
    edSendika = Named(new QLineEdit(union_), "edSendika");
    edSendika->setReadOnly(true);
    btnSendika = Named(new QPushButton(QStringLiteral("..."), union_), "btnSendika");
    btnSendika->setFixedWidth(24);
    connect(btnSendika, &QPushButton::clicked, this, &TFrmDosyaPozKaydiP01::pickUnion);
    edSendikaBasTarih = Named(new DateEdit(union_), "edSendikaBasTarih");
    edSendikaBitTarih = Named(new DateEdit(union_), "edSendikaBitTarih");
    for (DateEdit *date : {edSendikaBasTarih, edSendikaBitTarih})
        connect(date, &DateEdit::dateEdited, this, [this] { unionPeriodChanged(); });
    btnZamEkle = Named(new QPushButton(QStringLiteral("Dönem Ekle"), page), "btnZamEkle");
    connect(btnZamEkle, &QPushButton::clicked, this, [this] {
        quietly([this] {
            // The new period takes the row count plus one, so a third row gets number 3, and
            // starts with method 0. Without quietly, raiseChanged would post the row as soon as
            // its first field was set, before it had a method.
            const int donem = raises_->recordCount() + 1;
            raises_->append();
            raises_->setValue(QStringLiteral("DONEM"), donem);
            raises_->setValue(QStringLiteral("UCRET_ZAM_YONTEM"), 0);
            raises_->post();
        });
    });
    auto *unionLayout = new QGridLayout(union_);
    unionLayout->addWidget(edSendika, 0, 0, 1, 2);
    unionLayout->addWidget(btnSendika, 0, 2);
    unionLayout->addWidget(new QLabel(QStringLiteral("Yürürlük Tarihi"), union_), 1, 0, 1, 3);
    unionLayout->addWidget(edSendikaBasTarih, 2, 0);
    unionLayout->addWidget(edSendikaBitTarih, 2, 1, 1, 2);

    auto *gridBox = new QVBoxLayout;
    gridBox->addWidget(grSUcret);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnZamEkle);
    buttons->addStretch();
    gridBox->addLayout(buttons);
    auto *body = new QHBoxLayout;
    body->addLayout(gridBox, 1);
    body->addWidget(union_, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Ücret Zammı"), page));
    layout->addLayout(body);
    return page;
}

// Opens the raises of the row shown. An item being added has no key yet, so its raises are kept
// under the user's pending number; kindWrites links them to the real item at the save, and done
// drops those left over. The dataset is closed before the parameter is set, so that the reopening
// reads the new item's rows.
void TFrmDosyaPozKaydiP01::prepareRaises()
{
    const int item = addMode() ? PendingItemId(gUserID) : qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID"));
    quietly([this, item] {
        raises_->close();
        raises_->setParam(QStringLiteral("PrmDosyaPozID"), item);
        raises_->open();
    });
    // The data module's raises answer this form while it is open.
    raises_->on.fieldChanged = [this](SqlDataSet &, const QString &field) {
        if (!busy_)
            raiseChanged(field);
    };
    showRaiseColumns();
    const UnionPeriod period = FileUnionPeriod(labour_.dosyaId);
    edSendikaBasTarih->setDate(period.bas);
    edSendikaBitTarih->setDate(period.bit);
    showUnion();
}

// The dataset's fields are known once it is open.
void TFrmDosyaPozKaydiP01::showRaiseColumns()
{
    static const QStringList shown = {QStringLiteral("DONEM"),           QStringLiteral("BAS_TARIH"),
                                      QStringLiteral("BIT_TARIH"),       QStringLiteral("UCRET_ZAM_YONTEM"),
                                      QStringLiteral("UCRET_ORAN"),      QStringLiteral("ZAMMA_ESAS_UCRET_TARIHI")};
    const QStringList fields = raises_->fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        // Names are compared in upper case, since the dataset may report them in lower case. The
        // method column is tested first; any other name containing TARIH gets the date editor,
        // which includes ZAMMA_ESAS_UCRET_TARIHI.
        const QString field = fields.at(column).toUpper();
        grSUcret->setColumnHidden(column, !shown.contains(field));
        if (field == QLatin1String("UCRET_ZAM_YONTEM"))
            grSUcret->setItemDelegateForColumn(column, yontemDelegate_);
        else if (field.contains(QLatin1String("TARIH")))
            grSUcret->setItemDelegateForColumn(column, dateDelegate_);
    }
    // The grid shows the fields in the order of the columns' titles.
    QHeaderView *header = grSUcret->horizontalHeader();
    for (int at = 0; at < shown.size(); ++at) {
        // Looks for the name in upper and then in lower case; a field that isn't in the dataset
        // gives -1 and is left out. Going from left to right, each move puts a column at its final
        // place without disturbing those already placed.
        const int column = int(fields.indexOf(shown.at(at)) >= 0 ? fields.indexOf(shown.at(at))
                                                                   : fields.indexOf(shown.at(at).toLower()));
        if (column >= 0)
            header->moveSection(header->visualIndex(column), at);
    }
    FitGridColumns(grSUcret);
}

void TFrmDosyaPozKaydiP01::showUnion()
{
    edSendika->setText(FileUnionName(labour_.dosyaId));
}

// Handles one changed field of a raise. A date is checked against the dates now in the union
// boxes, and a refused one is cleared after the warning. The row is then posted in either case, so
// raises are stored field by field and don't wait for the form's save.
void TFrmDosyaPozKaydiP01::raiseChanged(const QString &field)
{
    const bool date = field.compare(QLatin1String("BAS_TARIH"), Qt::CaseInsensitive) == 0 ||
                      field.compare(QLatin1String("BIT_TARIH"), Qt::CaseInsensitive) == 0;
    if (date) {
        const QString refusal = RaiseDateRefusal(*raises_, raises_->asDate(field),
                                                 {edSendikaBasTarih->date(), edSendikaBitTarih->date()});
        if (!refusal.isEmpty()) {
            DlgWarning(refusal);
            // Cleared quietly, because the write would otherwise bring this method back in for the
            // same field while it is still running.
            quietly([this, &field] { raises_->setValue(field, QVariant()); });
        }
    }
    // A failed post is shown as a warning here, so that the error doesn't travel up through the
    // dataset's change handler.
    try {
        quietly([this] {
            if (raises_->isEditing())
                raises_->post();
        });
    } catch (const AppError &e) {
        DlgWarning(e.message());
    }
    grSUcret->viewport()->update();
}

// Runs after an edit of either union date but does nothing until both are valid, so a half-typed
// period removes no raises. The rows are read again first, and only then are those outside the
// period removed. Raises of an item still being added are not trimmed.
void TFrmDosyaPozKaydiP01::unionPeriodChanged()
{
    const UnionPeriod period{edSendikaBasTarih->date(), edSendikaBitTarih->date()};
    if (!period.complete())
        return;
    quietly([this, &period] {
        raises_->refresh();
        if (!addMode())
            TrimRaisesToUnionPeriod(*raises_, period);
    });
}

// A result of 0 or less means no union was chosen, and the file stays as it is. The name is read
// back after the store, so the box shows what the file now holds.
void TFrmDosyaPozKaydiP01::pickUnion()
{
    const int sendika = PickSendika();
    if (sendika <= 0)
        return;
    StoreFileUnion(labour_.dosyaId, sendika);
    showUnion();
}


// A day or hour option: its check box, then its fields, enabled while it
// is ticked and bound to the option's sub-item.
QWidget *TFrmDosyaPozKaydiP01::optionGroup(int tip, const QString &caption, QWidget *parent)
{
    const SubItemOption &option = SubItemOptionOf(tip);
    // The condition matches no row: the dataset is a placeholder with the table's columns, which
    // the editors are bound to while the page is built. prepareSubItems later opens it on the
    // option's stored row.
    auto *sub = new SqlDataSet(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE 1 = 0"), this);
    sub->setObjectName(QStringLiteral("qAltKalem%1").arg(tip));
    sub->on.fieldChanged = [this, tip](SqlDataSet &, const QString &field) { subItemChanged(tip, field); };
    subItems[tip] = sub;
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("CBAltKalem%1").arg(tip));
    bindField(box, qDosyaPoz, option.field);
    box->installEventFilter(this);
    optionBoxes[tip] = box;
    auto *group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("gbAltKalem%1").arg(tip));
    optionGroups[tip] = group;
    auto *fields = new QGridLayout(group);
    int columns = 0;
    // Puts the caption in grid row 0 and its editor below it in row 1 of the same column.
    // refreshOvertimePage relies on this to find the caption of an editor it hides.
    const auto add = [&](const QString &label, QWidget *editor) {
        fields->addWidget(new QLabel(label, group), 0, columns);
        fields->addWidget(editor, 1, columns++);
    };
    const auto edit = [&](const char *field, int kind) {
        auto *editor = BoundNumberEdit(group, "", sub, QLatin1String(field), kind);
        // Gives names such as EDMIKTAR_3, the field followed by the option's type. overtimeChecks
        // finds the editors by exactly this pattern, so the two have to change together.
        editor->setObjectName(QStringLiteral("ED%1_%2").arg(QLatin1String(field)).arg(tip));
        return editor;
    };
    if (option.hourly()) {
        add(QStringLiteral("Birim Fiyat"), edit("BIRIM_FIYATI", 3));
        add(QStringLiteral("Miktar(Saat)"), edit("MIKTAR", 1));
        if (tip == 3) {
            EDHAFTALIK_CALISMA_SAATI = edit("HAFTALIK_CALISMA_SAATI", 1);
            EDAYLIK_CALISMA_SAATI = edit("AYLIK_CALISMA_SAATI", 1);
            EDGUNLUK_CALISMA_SAATI = edit("GUNLUK_CALISMA_SAATI", 1);
            add(QStringLiteral("Haftalık Çalışma Süresi (Saat)"), EDHAFTALIK_CALISMA_SAATI);
            add(QStringLiteral("Aylık Çalışma Süresi (Saat)"), EDAYLIK_CALISMA_SAATI);
            add(QStringLiteral("Günlük Çalışma Süresi (Saat)"), EDGUNLUK_CALISMA_SAATI);
        }
    } else {
        auto *unit = new QLineEdit(group);
        unit->setObjectName(QStringLiteral("EDBIRIM_%1").arg(tip));
        unit->setReadOnly(true);
        bindField(unit, sub, QStringLiteral("BIRIM"));
        add(QStringLiteral("Birimi"), unit);
        add(QStringLiteral("İşçi Sayısı"), edit("ISCISAY", 1));
        auto *sure = edit("ISCISURE", 1);
        // The duration of type 8 is the sum of the residual-day periods, written by
        // artikGunChanged; for types 6 and 7 it is typed.
        sure->setReadOnly(tip == 8);
        add(QStringLiteral("Süre"), sure);
        auto *miktar = edit("MIKTAR", 1);
        // Calculated by ApplySubItemQuantity from the two fields before it: 5 workers for 2 days
        // give 10.
        miktar->setReadOnly(true);
        add(QStringLiteral("Miktarı"), miktar);
        add(QStringLiteral("Birim Fiyatı"), edit("BIRIM_FIYATI", 3));
        add(QStringLiteral("Yevmiye"), edit("YEVMIYE", 1));
    }
    fields->setColumnStretch(columns, 1);
    auto *frame = new QWidget(parent);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    if (tip == 9)
        layout->addWidget(new QLabel(
            QStringLiteral("(Resmi tatil çalışmalarının saatlik olarak belirlendiği durumlarda kullanılır. )"), frame));
    layout->addWidget(group);
    return frame;
}

// Builds the small grid of residual-day periods on an in-memory table. Edits stay in mArtikGun
// until syncSubItem stores them with the type 8 sub-item, so leaving the form without a save
// leaves the stored periods as they were.
QWidget *TFrmDosyaPozKaydiP01::buildArtikGun(QWidget *parent)
{
    auto *box = Named(new QGroupBox(QStringLiteral("Artık Gün Bilgileri"), parent), "gbArtikGun");
    mArtikGun = new MemTable(ArtikGunColumns(), this);
    const std::pair<const char *, const char *> titles[] = {
        {"DONEM", "Dönem"}, {"BASLANGIC_TARIHI", "Başlangıç Tarihi"}, {"BITIS_TARIHI", "Bitiş Tarihi"},
        {"ARTIK_GUN_SURESI", "Artık Gün Süresi"}, {"YEMEK_GUN", "Yemek Verilecek Gün"},
        {"YOL_GUN", "Yol Verilecek Gün"}};
    for (const auto &[column, title] : titles)
        mArtikGun->setColumnTitle(QLatin1String(column), QString::fromUtf8(title));
    GridArtikGun = Named(new QTableView(box), "GridArtikGun");
    GridArtikGun->setModel(mArtikGun);
    GridArtikGun->setColumnHidden(mArtikGun->columnIndex(QStringLiteral("ID")), true);
    for (const char *column : {"BASLANGIC_TARIHI", "BITIS_TARIHI"})
        GridArtikGun->setItemDelegateForColumn(mArtikGun->columnIndex(QLatin1String(column)),
                                               new DateItemDelegate(GridArtikGun));
    GridArtikGun->verticalHeader()->hide();
    // Leaves space for the header and three rows, one more than the two periods the table may
    // hold.
    GridArtikGun->setFixedHeight(GridArtikGun->horizontalHeader()->sizeHint().height() +
                                 3 * GridArtikGun->verticalHeader()->defaultSectionSize());
    FitGridColumns(GridArtikGun);
    connect(mArtikGun, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        // Changes made by code are skipped. After a user's edit, a new start or end date has the
        // row's days recounted quietly, and then the total is refreshed whichever column was
        // edited.
        if (busy_)
            return;
        const QString column = mArtikGun->columns().at(from.column());
        if (column == QLatin1String("BASLANGIC_TARIHI") || column == QLatin1String("BITIS_TARIHI"))
            quietly([this, &from] { RecountArtikGun(*mArtikGun, from.row()); });
        artikGunChanged();
    });
    lblArtikGunToplam = Named(new QLabel(box), "lblArtikGunToplam");
    btnArtikGunEkle = Named(new QPushButton(QStringLiteral("Dönem Ekle"), box), "btnArtikGunEkle");
    connect(btnArtikGunEkle, &QPushButton::clicked, this, [this] {
        // At the limit nothing is added and the user is told why. The refresh that follows does no
        // harm then, as it sums the same rows again.
        if (!AppendArtikGun(*mArtikGun))
            DlgWarning(ArtikGunLimitText());
        artikGunChanged();
    });
    auto *footer = new QHBoxLayout;
    footer->addWidget(btnArtikGunEkle);
    footer->addStretch();
    footer->addWidget(lblArtikGunToplam);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(GridArtikGun);
    layout->addLayout(footer);
    return box;
}

QWidget *TFrmDosyaPozKaydiP01::buildHolidayPage()
{
    auto *page = Named(new QWidget(this), "PTatilGunleri");
    CBYarimGun = BoundCheckBox(page, "CBYarimGun", QStringLiteral("Cumartesi Günleri Yarım Gün"), qDosyaPoz,
                          QStringLiteral("YARIM_GUN"));
    // The grid and its model must already exist when this page is built, and the unchecked cast
    // needs the model to be a HolidayChoiceModel.
    static_cast<HolidayChoiceModel *>(GridTatil->model())->setHalfDayLocksSaturday(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Tatil Günleri Seçimi"), page));
    layout->addWidget(PnlTatil, 1);
    layout->addWidget(CBYarimGun);
    auto *note = Named(new QLabel(QStringLiteral("Tatil Günü Çalışmalarının Toplu İş Sözleşmesinden Ödendiği "
                                                 "Durumlarda Kalem Tanımlaması Yapmaynız"),
                                  page),
                       "lblTatilNotu");
    layout->addWidget(note);
    layout->addWidget(optionGroup(6, QStringLiteral("Ulusal Bayram ve Resmi Tatil Günü Çalışması"), page));
    layout->addWidget(optionGroup(7, QStringLiteral("Hafta Tatili Çalışması"), page));
    layout->addWidget(optionGroup(8, QStringLiteral("Artık Gün Çalışması"), page));
    // Adds the periods under the type 8 fields: rows 0 and 1 of that grid hold captions and
    // editors, and a column span of -1 reaches to the last column. optionGroup(8) has to run
    // first, since it creates the group.
    static_cast<QGridLayout *>(optionGroups[8]->layout())->addWidget(buildArtikGun(optionGroups[8]), 2, 0, 1, -1);
    return page;
}

QWidget *TFrmDosyaPozKaydiP01::buildOvertimePage()
{
    auto *page = Named(new QWidget(this), "PFazlaMesai");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Fazla Mesai Tanımlamarı"), page));
    layout->addWidget(optionGroup(2, QStringLiteral("Fazla Mesai (Haftalık 45 Saati Aşan Çalışma) Yapılacak mı?"), page));
    layout->addWidget(optionGroup(3, QStringLiteral("Fazla Sürelerle Çalışma (45 Saate Kadar Yapılan Çalışma)"), page));
    layout->addWidget(optionGroup(9, QStringLiteral("Resmi Tatil Çalışması"), page));
    layout->addStretch();
    return page;
}

// The item's column decides whether an option is on, not the check box, so the answer is also
// right while a box is being changed with its signals blocked.
bool TFrmDosyaPozKaydiP01::optionOn(int tip) const
{
    return qDosyaPoz->asInt(SubItemOptionOf(tip).field) != 0;
}

// The options' sub-items and the residual-day periods of the row shown:
// the stored ones of an item, nothing yet of a new one.
void TFrmDosyaPozKaydiP01::prepareSubItems()
{
    // Settings are read again for each row shown, and the user's earlier decisions to keep
    // sub-items are forgotten, as they belonged to the former row.
    overtime_ = OvertimeSettings::fromSession();
    keptSubItems_.clear();
    const int itemId = addMode() ? 0 : qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID"));
    // Types 2 and 3 are found by the parent's number plus a suffix, so the number the item was
    // loaded with is needed, not one typed since. A new item has no former number and uses its
    // current one.
    const QString kodu = oncekiKod_.isEmpty() ? qDosyaPoz->asString(QStringLiteral("KODU")) : oncekiKod_;
    quietly([&] {
        for (const SubItemOption &option : SubItemOptions())
            OpenSubItem(*subItems[option.tip], itemId, kodu, option.tip);
        storedArtikGun_ = OpenArtikGun(itemId);
        LoadArtikGun(*mArtikGun, *storedArtikGun_);
        ApplyHalfDaySaturday(*MPozTatilGunleri, qDosyaPoz->asInt(QStringLiteral("YARIM_GUN")) != 0);
    });
    // Options are prepared only after all their datasets and the periods are open. If the file has
    // no overtime, the hourly boxes and their fields are locked and no setting is asked for. The
    // false argument says that the user didn't tick anything, so a missing setting warns but
    // leaves the stored choice alone.
    for (const SubItemOption &option : SubItemOptions()) {
        optionBoxes[option.tip]->setEnabled(!option.hourly() || labour_.fazlaMesaiVar);
        if (!option.hourly() || labour_.fazlaMesaiVar)
            prepareOption(option.tip, false);
        else
            optionGroups[option.tip]->setEnabled(false);
    }
    refreshOvertimePage();
}

// An option's fields follow its box: on, they show the stored sub-item, the
// row kept in memory or a new row from the item; off, an hourly row loses
// its price and quantity and a day row is dropped.
void TFrmDosyaPozKaydiP01::prepareOption(int tip, bool userTicked)
{
    SqlDataSet &sub = *subItems[tip];
    const bool on = optionOn(tip);
    const bool hourly = SubItemOptionOf(tip).hourly();
    optionGroups[tip]->setEnabled(on);
    quietly([&] {
        if (!on) {
            // Without a row in edit there is nothing in memory to drop. A stored row that isn't
            // being edited stays in the dataset, which is how the save later sees that it has to
            // be deleted.
            if (!sub.isEditing())
                return;
            // Cancelling discards the day row's unsaved values. An hourly row isn't cancelled: it
            // stays in edit with its figures emptied.
            if (!hourly) {
                sub.cancel();
                return;
            }
            sub.setValue(QStringLiteral("BIRIM_FIYATI"), QVariant());
            sub.setValue(QStringLiteral("MIKTAR"), QVariant());
            if (tip == 3)
                for (const char *field : {"HAFTALIK_CALISMA_SAATI", "AYLIK_CALISMA_SAATI", "GUNLUK_CALISMA_SAATI"})
                    sub.setValue(QLatin1String(field), QVariant());
            return;
        }
        if (hourly) {
            const QString warning = HourlyOptionWarning(tip, overtime_);
            if (!warning.isEmpty()) {
                DlgWarning(warning);
                optionGroups[tip]->setEnabled(false);
                // Only a tick just made by the user is taken back. The column is reset under
                // quietly and the box with its signals blocked, so neither starts this method
                // again. The return leaves just the lambda, not the whole method.
                if (userTicked) {
                    qDosyaPoz->setValue(SubItemOptionOf(tip).field, 0);
                    const QSignalBlocker blocker(optionBoxes[tip]);
                    optionBoxes[tip]->setChecked(false);
                }
                return;
            }
        }
        // A row already in edit holds values the user may have typed, so it is kept as it is.
        // Otherwise a stored row is opened for editing, and only an option without any row gets a
        // new one filled from the item.
        if (sub.isEditing())
            return;
        if (!sub.isEmpty()) {
            sub.edit();
            return;
        }
        sub.append();
        FillNewSubItem(sub, *qDosyaPoz, tip, labour_.mesai, overtime_, labour_.unitPriceDecimals);
    });
    // Called for type 8 whether it is on or off, so the footer's total matches the table in both
    // cases.
    if (tip == 8)
        prepareArtikGun();
}

// Default periods are filled in only when the option is on and the table is empty, so stored or
// typed periods aren't replaced when the option is switched off and on again. The total is
// refreshed either way.
void TFrmDosyaPozKaydiP01::prepareArtikGun()
{
    if (optionOn(8) && mArtikGun->rowCount() == 0)
        quietly([this] {
            FillDefaultArtikGun(*mArtikGun, qDosyaPoz->asDate(QStringLiteral("BASLANGIC_TARIH")),
                                qDosyaPoz->asDate(QStringLiteral("BITIS_TARIH")),
                                qDosyaPoz->value(QStringLiteral("YEMEK_GUN_SAYISI")),
                                qDosyaPoz->value(QStringLiteral("YOL_GUN_SAYISI")));
        });
    artikGunChanged();
}

// The footer's days are the residual-day sub-item's duration.
void TFrmDosyaPozKaydiP01::artikGunChanged()
{
    // Periods of 10 and 5 days show a total of 15, which becomes the duration; with 4 workers the
    // quantity is then 60. If the sub-item isn't in edit, only the footer text changes.
    const Decimal total = mArtikGun->sum(QStringLiteral("ARTIK_GUN_SURESI"));
    lblArtikGunToplam->setText(QStringLiteral("Toplam: ") + total.toString());
    SqlDataSet &sub = *subItems[8];
    if (!sub.isEditing())
        return;
    quietly([&] {
        sub.setValue(QStringLiteral("ISCISURE"), QVariant::fromValue(total));
        ApplySubItemQuantity(sub);
    });
}

// Reacts to fields typed in a sub-item. Day options recompute their quantity from workers and
// duration, while the quantity of an hourly option is typed and left alone. Changed monthly or
// weekly hours of type 3 start a new pricing of the hourly options; its daily hours don't.
void TFrmDosyaPozKaydiP01::subItemChanged(int tip, const QString &field)
{
    if (busy_)
        return;
    if (!SubItemOptionOf(tip).hourly() && (SameField(field, "ISCISAY") || SameField(field, "ISCISURE")))
        quietly([&] { ApplySubItemQuantity(*subItems[tip]); });
    if (tip == 3 && (SameField(field, "AYLIK_CALISMA_SAATI") || SameField(field, "HAFTALIK_CALISMA_SAATI")))
        repriceHourly();
}

// The hourly prices follow the item's price, net wage, unit and type 3's
// hours.
void TFrmDosyaPozKaydiP01::repriceHourly()
{
    if (!labour_.fazlaMesaiVar)
        return;
    quietly([this] {
        for (int tip : {2, 3, 9}) {
            SqlDataSet &sub = *subItems[tip];
            // Options that are off or have no row in edit keep what they hold. For the others the
            // calculated price replaces the one in the field, even one typed by hand.
            if (!optionOn(tip) || !sub.isEditing())
                continue;
            const HourlyPriceInput input{qDosyaPoz->asString(QStringLiteral("BIRIM")),
                                         qDosyaPoz->asDecimal(QStringLiteral("BIRIM_FIYATI")),
                                         qDosyaPoz->asDecimal(QStringLiteral("NETMAAS")),
                                         sub.asDecimal(QStringLiteral("AYLIK_CALISMA_SAATI")),
                                         sub.asDecimal(QStringLiteral("HAFTALIK_CALISMA_SAATI")),
                                         labour_.unitPriceDecimals};
            // The result can be a null value when there are no hours to divide by; the price is
            // then empty and overtimeChecks asks for it before a save.
            sub.setValue(QStringLiteral("BIRIM_FIYATI"), HourlyUnitPrice(tip, input, overtime_));
        }
    });
}

void TFrmDosyaPozKaydiP01::refreshOvertimePage()
{
    // Type 3 needs all three: overtime in the file, the option on and a row in edit. The last one
    // fails when a missing setting stopped the option, which keeps the fields locked although the
    // box may still be ticked.
    const bool on = labour_.fazlaMesaiVar && optionOn(3) && subItems[3]->isEditing();
    const QString birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    optionGroups[3]->setEnabled(on);
    // Monthly hours are shown for an item counted in months and daily hours for one counted in
    // days; an item counted in hours shows neither. The pairs must agree with the fields
    // overtimeChecks requires, or the user would be asked for a hidden one.
    for (const auto &[editor, shown] : {std::pair{EDAYLIK_CALISMA_SAATI, birim == kBirimAy},
                                        std::pair{EDGUNLUK_CALISMA_SAATI, birim == kBirimGun}}) {
        editor->setVisible(shown);
        auto *grid = static_cast<QGridLayout *>(optionGroups[3]->layout());
        const int index = grid->indexOf(editor);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The caption has no pointer of its own. It is found in row 0 of the editor's column and
        // hidden along with it.
        if (QLayoutItem *label = grid->itemAtPosition(0, column); label && label->widget())
            label->widget()->setVisible(shown);
    }
}

QWidget *TFrmDosyaPozKaydiP01::buildMadde6Page()
{
    const LabourMadde6Page madde6 = BuildLabourMadde6Page(this, qDosyaPoz, QString());
    gbMadde6 = madde6.group;
    EDASGARI_UCRET_F_ORAN = madde6.rate;
    cbPersonelTip = madde6.staffType;
    return madde6.page;
}

// Runs a change while busy_ tells the handlers to stay out. Whatever would normally follow from
// the changed fields doesn't happen by itself, so the caller has to start the next calculation
// explicitly once the change is done.
template <class Change> void TFrmDosyaPozKaydiP01::quietly(Change change)
{
    Quietly(busy_, change);
}

// The service-contract variant and the file's groups, before any row shows.
void TFrmDosyaPozKaydiP01::prepareKind()
{
    // Everything below and most later rules read labour_, so it is loaded before any widget is
    // adjusted.
    labour_ = LoadLabourFile(file().dosyaId, gDosyaDecimalBirimFiyat, gNormalMesai, gYarimMesai);
    const bool service = labour_.service();
    for (QWidget *widget : {static_cast<QWidget *>(rgKesintiHesapYontemi), static_cast<QWidget *>(gbKar)})
        widget->setVisible(!service);
    // The period group is also used on service contracts, but without its dates and duration. The
    // two explanation buttons are recognised by object name, since this form keeps no pointers to
    // them.
    for (QWidget *widget : gbSure->findChildren<QWidget *>())
        if (widget == DbBasTarih || widget == DbBitTarih || widget == dbtxtsure ||
            widget->objectName() == QLatin1String("Ack1") || widget->objectName() == QLatin1String("Ack2"))
            widget->setVisible(!service);
    gbIsSozlTipi->setVisible(service);
    LblNetMaas->setText(service ? QStringLiteral("Net Birim Fiyat") : QStringLiteral("Net Maaş"));
    CBNetMaas->setText(service ? QStringLiteral("Net Birim Fiyat Düzenle") : QStringLiteral("Net Maaş Düzenle"));
    // Contract type 2 is priced by unit price and type 1 by percentage, so one of the two groups
    // is shown. kindChecks makes the matching field compulsory, and the sheet import is offered
    // for unit prices only.
    gbBirimFiyat->setVisible(labour_.sozlesmeTipi == 2);
    gbPursantaj->setVisible(labour_.sozlesmeTipi == 1);
    AcExceldenAl->setVisible(labour_.sozlesmeTipi == 2);
    AcSablonAc->setVisible(labour_.sozlesmeTipi == 2);
    AcExceldenAl->setEnabled(addMode());
    // The price of an existing item can't be typed once the file has a locked payment; a new item
    // isn't bound by that.
    const bool priceEditable = addMode() || !gKilitliHakedisVar;
    EDBIRIM_FIYATI->setReadOnly(!priceEditable);
    EDPURSANTAJ->setReadOnly(!priceEditable);
    mealTransport->applyFile(labour_, bool(DonemselYemekYolScreen()));
}

// Brings the form in line with the row just loaded, in a fixed order. The item's defaults come
// first, then unitChanged applies the unit's rules and figures, and only then are sub-items
// prepared, because new ones copy their unit and prices from the item. The raises come last.
void TFrmDosyaPozKaydiP01::rowReady()
{
    quietly([this] {
        if (addMode()) {
            oncekiKod_.clear();
            // These costs live in the session and would otherwise still be those of the item shown
            // before, so a deduction typed on the new item could be compared with the wrong cost.
            gYemekBrutMaliyet = Decimal();
            gYolBrutMaliyet = Decimal();
            ApplyLabourDefaults(*qDosyaPoz, labour_);
        } else {
            // Keeps the number under which the item and its dependent rows are stored. If the user
            // changes KODU, the save still needs the old number to find those rows.
            oncekiKod_ = qDosyaPoz->asString(QStringLiteral("KODU"));
        }
    });
    // The file's default values are applied to a new item, or when the caller asked for them, as
    // ResaveLabourItemP01 does. Opening an existing item normally leaves its own values in place.
    unitChanged(addMode() || applyFileDefaults_);
    prepareSubItems();
    prepareRaises();
    // An archived file's item is shown, not changed.
    const bool archived = !addMode() && file().arsivde;
    for (QWidget *page : {PNUcretZammi, PTatilGunleri, PFazlaMesai, PMadde8})
        page->setEnabled(!archived);
}

// Collects what the page order depends on, so that the next and previous page functions can decide
// without knowing the form. The madde6 group is shown for each item outside service contracts, and
// within them only for contract type 1.
LabourPageState TFrmDosyaPozKaydiP01::pageState() const
{
    LabourPageState state;
    state.resmiTatil = qDosyaPoz->asInt(QStringLiteral("RESMITATILCALISMA")) != 0;
    state.birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    state.madde6Shown = !labour_.service() || qDosyaPoz->asInt(QStringLiteral("IS_SOZLESMESI_TIPI")) == 1;
    state.fazlaMesai = labour_.fazlaMesaiVar;
    state.zamKalemBazli = labour_.zamKalemBazli;
    return state;
}

// Arranges the first page for the item's unit and then recalculates all that depends on it. For an
// item in hours the public holiday, deduction method, profit, period and meal and transport groups
// are all hidden; an item in days shows the meal and transport group and, outside service
// contracts, the public holiday one.
void TFrmDosyaPozKaydiP01::unitChanged(bool fileDefaults)
{
    const QString birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    const bool ay = birim == kBirimAy;
    const bool service = labour_.service();
    gbResmiTatil->setVisible(!service && birim == kBirimGun);
    rgKesintiHesapYontemi->setVisible(ay && !service);
    gbKar->setVisible(!service && ay && labour_.yukleniciKariEkle);
    EDYUKLENICI_KAR_ORANI->setEnabled(labour_.karOraniKalemBazli);
    gbSure->setVisible(ay && (labour_.sozlesmeTipi == 2 || service));
    gbYemekYol->setVisible(ay || birim == kBirimGun);
    // The unit's rules may change columns used by the deductions, the wage and the method buttons,
    // so they run before all of these.
    quietly([this, fileDefaults] {
        if (qDosyaPoz->isEditing())
            ApplyUnitRules(*qDosyaPoz, labour_, fileDefaults);
    });
    recomputeDeductions();
    const bool sabit = qDosyaPoz->asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")) == 1;
    // Shows the stored method. It is set quietly because the button's handler would otherwise
    // write the value back as if the user had chosen it.
    quietly([this, sabit] { (sabit ? rbSabitGun : rbGercekGun)->setChecked(true); });
    repriceHourly();
    refreshOvertimePage();
    refreshPageRule();
}

// First link of the calculation chain: it renews the cost-based deductions and passes on to the
// wage figures, which are built after them. Use it when days, daily amounts or the profit rate
// change, and recomputeWage alone when the deductions have to stay.
void TFrmDosyaPozKaydiP01::recomputeDeductions()
{
    quietly([this] {
        if (qDosyaPoz->isEditing())
            ApplyDeductionCosts(*qDosyaPoz, labour_);
    });
    recomputeWage();
}

// Last step of the chain. The figures are written only while the item is in edit, but the totals
// and the notice are refreshed in any case, so a row that is only being viewed is shown correctly
// too.
void TFrmDosyaPozKaydiP01::recomputeWage()
{
    quietly([this] {
        if (qDosyaPoz->isEditing())
            ApplyWageFigures(*qDosyaPoz, labour_);
    });
    mealTransport->showRow(*qDosyaPoz);
}

// Goes straight on to the wage and leaves out recomputeDeductions, since the amount the user has
// just typed is an input here and not a result to be calculated again.
void TFrmDosyaPozKaydiP01::typedDeduction(bool meal, const Decimal &cost)
{
    quietly([&] { ApplyTypedDeduction(*qDosyaPoz, meal, cost); });
    recomputeWage();
}

// Sends each changed column to the smallest recalculation that covers it. Code that sets a column
// quietly bypasses this and must call the fitting method itself; a new column with effects on the
// figures needs its own branch, or its change goes unnoticed.
void TFrmDosyaPozKaydiP01::fieldChanged(const QString &field)
{
    if (busy_)
        return;
    if (SameField(field, "BIRIM")) {
        unitChanged(false);
    } else if (SameField(field, "ISCISAY") || SameField(field, "ISCISURE")) {
        quietly([this] {
            ApplyQuantity(*qDosyaPoz);
            ApplyPeriodText(*qDosyaPoz);
        });
        recomputeWage();
    } else if (SameField(field, "BASLANGIC_TARIH") || SameField(field, "BITIS_TARIH")) {
        quietly([this, &field] {
            const QString other = SameField(field, "BASLANGIC_TARIH") ? QStringLiteral("BITIS_TARIH")
                                                                      : QStringLiteral("BASLANGIC_TARIH");
            // The period is kept whole: emptying one of its dates empties the other as well. This
            // is quiet, so the second date doesn't come back here.
            if (qDosyaPoz->value(field).isNull())
                qDosyaPoz->setValue(other, QVariant());
        });
        // The end date is checked and possibly corrected before the period text and the wage are
        // worked out, so both use the date that remains.
        if (SameField(field, "BITIS_TARIH"))
            checkBitisTarih();
        quietly([this] { ApplyPeriodText(*qDosyaPoz); });
        recomputeWage();
    } else if (SameField(field, "YEMEK_GUN_SAYISI") || SameField(field, "YOL_GUN_SAYISI") ||
               SameField(field, "YEMBEDEL") || SameField(field, "YOLBEDEL") ||
               SameField(field, "YUKLENICI_KAR_ORANI")) {
        recomputeDeductions();
    } else if (SameField(field, "YEMEK_KESINTI_TUTARI")) {
        // Compares with the cost left in the session by the last ApplyDeductionCosts.
        typedDeduction(true, gYemekBrutMaliyet);
    } else if (SameField(field, "YOL_KESINTI_TUTARI")) {
        typedDeduction(false, gYolBrutMaliyet);
    } else if (SameField(field, "BIRIM_FIYATI") || SameField(field, "PURSANTAJ") ||
               SameField(field, "GUNLUK_UCRET_KESINTI_YONTEMI") || SameField(field, "NETMAASVAR") ||
               SameField(field, "EKSIKGUNVAR") || SameField(field, "NETMAAS")) {
        recomputeWage();
        repriceHourly();
    } else if (SameField(field, "YARIM_GUN")) {
        // The half-day choice also changes the Saturday row in the holiday table, so the grid is
        // repainted to show it.
        ApplyHalfDaySaturday(*MPozTatilGunleri, qDosyaPoz->asInt(field) != 0);
        GridTatil->viewport()->update();
    } else if (SameField(field, "RESMITATILCALISMA") || SameField(field, "IS_SOZLESMESI_TIPI")) {
        refreshPageRule();
    } else {
        // What is left may be the check box column of an option. Such a change counts as the
        // user's own tick, which allows prepareOption to take it back when a setting is missing.
        // Other columns match nothing and have no effect.
        for (const SubItemOption &option : SubItemOptions())
            if (SameField(field, option.field.toLatin1().constData())) {
                prepareOption(option.tip, true);
                refreshOvertimePage();
            }
    }
}

// Limits the item's end to the end of the work. With the work ending on 31 March, 31 March is
// accepted, while 2 April is reported and set back to 31 March. If either date is missing there is
// no limit to apply.
void TFrmDosyaPozKaydiP01::checkBitisTarih()
{
    const QDate bitis = qDosyaPoz->asDate(QStringLiteral("BITIS_TARIH"));
    if (!bitis.isValid() || !labour_.isBitis.isValid() || bitis <= labour_.isBitis)
        return;
    DlgError(QStringLiteral("Bitiş Tarihi, İşin Bitim Tarihinden Büyük Olamaz!"));
    quietly([this] { qDosyaPoz->setValue(QStringLiteral("BITIS_TARIH"), labour_.isBitis.startOfDay()); });
    FocusIfCan(DbBitTarih);
}

// Either the next button is usable or the save button is shown, never both. LabourIleriEnabled
// decides from the page and the state, with one addition: a new item without a unit can't leave
// the first page, because the pages that follow depend on the unit.
void TFrmDosyaPozKaydiP01::refreshPageRule()
{
    const LabourPageState state = pageState();
    gbMadde6->setVisible(state.madde6Shown);
    const int page = PCPozKaydi->currentIndex();
    bool ileri = LabourIleriEnabled(page, state);
    if (addMode() && page == 0 && state.birim.isEmpty())
        ileri = false;
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

void TFrmDosyaPozKaydiP01::AcIleriExecute()
{
    bool ileri = false;
    // Returns the page to go to and reports in ileri whether another one follows it. The state can
    // make pages drop out, so the new index isn't simply the old one plus one.
    const int next = NextLabourPage(PCPozKaydi->currentIndex(), pageState(), ileri);
    PCPozKaydi->setCurrentIndex(next);
    // The unit may have changed since the overtime page was last shown, and it decides which hour
    // fields are visible there.
    if (next == 3)
        refreshOvertimePage();
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

// On the first page the base form decides what going back means. From any later page there is a
// page ahead again afterwards, so the next button is enabled and the save button hidden without
// asking the page rules.
void TFrmDosyaPozKaydiP01::AcGeriExecute()
{
    const int page = PCPozKaydi->currentIndex();
    if (page == 0) {
        TifrmDosyaPozKaydi::AcGeriExecute();
        return;
    }
    PCPozKaydi->setCurrentIndex(PreviousLabourPage(page, pageState()));
    AcIleri->setEnabled(true);
    showKaydet(false);
}

// Checks the required fields in the order of the page and stops at the first one missing, so the
// user gets one message at a time. BosAlanKontrol returns true for an empty field, hence the false
// that follows it. The last argument is the page holding the field.
bool TFrmDosyaPozKaydiP01::kindChecks()
{
    if (BosAlanKontrol(EDKodu, QStringLiteral("Kalem Noyu Giriniz!"), 0) ||
        BosAlanKontrol(EDTanimi, QStringLiteral("Kalem Tanımı Giriniz!"), 0) ||
        BosAlanKontrol(lcbPuantajBirim, QStringLiteral("Kalem Birimini Giriniz!"), 0) ||
        BosAlanKontrol(EDISCISAY, QStringLiteral("Kalem İşçi Sayısını Giriniz!"), 0) ||
        BosAlanKontrol(EDISCISURE, QStringLiteral("Kalem Süresini Giriniz!"), 0))
        return false;
    if (labour_.sozlesmeTipi == 2) {
        if (BosAlanKontrol(EDBIRIM_FIYATI, QStringLiteral("Kalem Birim Fiyatını Giriniz!"), 0))
            return false;
    } else {
        if (BosAlanKontrol(EDPURSANTAJ, QStringLiteral("Kalem Pursantajını Giriniz!"), 0))
            return false;
        // This item's percentage is judged together with the total of the other items, which was
        // collected beforehand in gKalemFormu.
        if (ItemChecks::percentageTotalExceeded(gKalemFormu.digerKalemlerPursantaj,
                                                qDosyaPoz->value(QStringLiteral("PURSANTAJ")))) {
            failRule(ItemChecks::percentageTotalText(), EDPURSANTAJ);
            return false;
        }
    }
    if (file().cokluKdv && BosAlanKontrol(EDKDV, QStringLiteral("KDV Oranını Giriniz!"), 0))
        return false;
    return overtimeChecks();
}

// The hourly options' required fields, all on page 3.
bool TFrmDosyaPozKaydiP01::overtimeChecks()
{
    if (!labour_.fazlaMesaiVar)
        return true;
    // Finds the editor by the name optionGroup gave it, for example EDMIKTAR_9, and passes page 3,
    // where the hourly options are.
    const auto empty = [this](const QString &field, int tip, const QString &text) {
        return BosAlanKontrol(findChild<QWidget *>(QStringLiteral("ED%1_%2").arg(field).arg(tip)), text, 3);
    };
    const QString prefix = QStringLiteral("Bu Kalem İçin Fazla Mesai/");
    const std::pair<int, QString> names[] = {{2, QStringLiteral("Çalışma")},
                                             {3, QStringLiteral("Fazla Mesai Çalışması")},
                                             {9, QStringLiteral("Resmi Tatil Çalışması")}};
    for (const auto &[tip, name] : names) {
        // An option without a row in edit has nothing that could be stored, for instance when a
        // missing setting stopped it, so its fields aren't demanded.
        if (!optionOn(tip) || !subItems[tip]->isEditing())
            continue;
        if (empty(QStringLiteral("BIRIM_FIYATI"), tip, prefix + name + QStringLiteral(" Kalemi Birim Fiyatını Giriniz!")) ||
            empty(QStringLiteral("MIKTAR"), tip, prefix + name + QStringLiteral(" Kalemi Miktarını Giriniz!")))
            return false;
        if (tip != 3)
            continue;
        const QString birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
        // Weekly hours are required for each unit, monthly hours only for an item in months and
        // daily hours only for one in days, the same choice refreshOvertimePage makes for showing
        // them.
        if (empty(QStringLiteral("HAFTALIK_CALISMA_SAATI"), 3,
                  QStringLiteral("Bu Kalem İçin Haftalık Çalışma Süresi (Saat) Değerini Giriniz!")) ||
            (birim == kBirimAy &&
             empty(QStringLiteral("AYLIK_CALISMA_SAATI"), 3,
                   QStringLiteral("Bu Kalem İçin Aylık Çalışma Süresi (Saat) Değerini Giriniz!"))) ||
            (birim == kBirimGun &&
             empty(QStringLiteral("GUNLUK_CALISMA_SAATI"), 3,
                   QStringLiteral("Bu Kalem İçin Günlük Çalışma Süresi (Saat) Değerini Giriniz!"))))
            return false;
    }
    return true;
}

void TFrmDosyaPozKaydiP01::beforeItemPost(SqlDataSet &item)
{
    quietly([&item] {
        item.setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), 1);
        // An allowance without a positive deduction is stored without its inputs: with a deduction
        // of 0, 22 days and a daily amount of 150 both become 0. Being quiet, this doesn't set off
        // a recalculation in the middle of the save.
        if (!(item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")) > Decimal())) {
            item.setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 0);
            item.setValue(QStringLiteral("YEMBEDEL"), 0);
        }
        if (!(item.asDecimal(QStringLiteral("YOL_KESINTI_TUTARI")) > Decimal())) {
            item.setValue(QStringLiteral("YOL_GUN_SAYISI"), 0);
            item.setValue(QStringLiteral("YOLBEDEL"), 0);
        }
    });
}

// The premium-rate questions are asked before anything is written, so that
// no question waits while the save holds its transaction.
void TFrmDosyaPozKaydiP01::beforeStore()
{
    askSubItemDeletes();
    // The changed mark is copied so that kindWrites works with the same answer as the questions
    // asked here. A new or unchanged item, or one counted in hours, gets no rate questions and
    // leaves rateUpdates_ empty.
    typed_ = gKalemFormu.degisti;
    rateUpdates_.clear();
    if (addMode() || !typed_ || qDosyaPoz->asString(QStringLiteral("BIRIM")) == kBirimSaat)
        return;
    // Collects only the updates the user agreed to. They are carried out in kindWrites, once the
    // item has its new values.
    rateUpdates_ = AgreedMinimumWageUpdates(qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), gHakedisID,
                                            qDosyaPoz->value(QStringLiteral("ASGARI_UCRET_F_ORAN")),
                                            [](const QString &text) { return DlgConfirm(text) == mrYes; });
}

// An item counted in hours has no holiday rows to store.
bool TFrmDosyaPozKaydiP01::storesHolidays() const
{
    return qDosyaPoz->asString(QStringLiteral("BIRIM")) != kBirimSaat;
}

// A sub-item whose option went off goes with its quantities of the active
// payment only when the user agrees.
void TFrmDosyaPozKaydiP01::askSubItemDeletes()
{
    keptSubItems_.clear();
    if (addMode())
        return;
    const int itemId = qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID"));
    for (const SubItemOption &option : SubItemOptions()) {
        // No question is needed if the option is on, has no row, can't be used in this file, or if
        // there are no quantities to lose in the active payment. An option that is off and has a
        // stored row is then deleted without asking.
        if (optionOn(option.tip) || subItems[option.tip]->isEmpty() ||
            (option.hourly() && !labour_.fazlaMesaiVar) || !SubItemsHaveQuantities(itemId, gHakedisID))
            continue;
        // Any answer other than yes keeps the sub-item: syncSubItem finds its type in
        // keptSubItems_ and neither stores nor deletes it.
        if (BuildDialog(SubItemDeleteCaption(option.tip), QStringLiteral("Uyarı ..!!!"),
                        SubItemDeleteQuestion(option.tip), IconWarning, 2, 1, 0) != mrYes)
            keptSubItems_.insert(option.tip);
    }
}

// Writes what hangs on the item, using the key of the row being saved, so it also works for a new
// item. Sub-items go first, then the raises and other pending rows are moved to the key, then the
// dependent missing-day and allowance items follow under the old number. A new or unchanged item
// ends there, as the timesheet and rate updates concern existing items that were edited.
void TFrmDosyaPozKaydiP01::kindWrites(SqlDataSet &item)
{
    const int id = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    syncSubItems(item);
    // A raise still being typed is stored before the pending ones are linked.
    quietly([this] {
        if (raises_->isEditing())
            raises_->post();
    });
    LinkPendingItemRows(labour_.dosyaId, id, gUserID);
    SyncEksikGunKalemi(item, oncekiKod_, labour_.sozlesmeTipi);
    SyncEksikYemekYolKalemleri(item, oncekiKod_);
    if (addMode() || !typed_)
        return;
    // Only the timesheets of the active payment take the new unit; those of other payments keep
    // theirs.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET BIRIM = :PrmBirim WHERE DOSYA_POZ_ID = :PrmDosyaPozID "
                           "AND HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmBirim"), item.value(QStringLiteral("BIRIM"))},
             {QStringLiteral(":PrmDosyaPozID"), id},
             {QStringLiteral(":PrmHakedisID"), gHakedisID}});
    for (MinimumWageQuestion::Update update : rateUpdates_)
        ApplyMinimumWageUpdate(update, id, labour_.dosyaId, gHakedisID,
                               item.value(QStringLiteral("ASGARI_UCRET_F_ORAN")));
}

// Each option is synchronised on a savepoint of the item's save: one that
// fails is reported and rolled back alone, and the item is still saved.
void TFrmDosyaPozKaydiP01::syncSubItems(SqlDataSet &item)
{
    for (const SubItemOption &option : SubItemOptions()) {
        // A file without overtime leaves hourly sub-items untouched, so ones stored earlier are
        // neither updated nor deleted.
        if (option.hourly() && !labour_.fazlaMesaiVar)
            continue;
        syncSubItem(item, option.tip);
    }
}

void TFrmDosyaPozKaydiP01::syncSubItem(SqlDataSet &item, int tip)
{
    SqlDataSet &sub = *subItems[tip];
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const bool on = optionOn(tip);
    // Delete only if the option is off, a stored row exists and the user didn't ask to keep it. If
    // the option is off and this is false, the block below does nothing and an empty savepoint is
    // committed.
    const bool deleting = !on && !sub.isEmpty() && !keptSubItems_.count(tip);
    TransactionGuard savepoint;
    try {
        quietly([&] {
            if (on) {
                // An hourly option its settings stop keeps only what is stored.
                if (!sub.isEditing() && sub.isEmpty())
                    return;
                StoreSubItem(sub, item, tip);
                // The periods share the savepoint with their sub-item: if storing them fails, the
                // sub-item is rolled back too, and its duration can't differ from the sum of the
                // stored periods.
                if (tip == 8)
                    StoreArtikGun(*mArtikGun, *storedArtikGun_, itemId);
            } else if (deleting) {
                // A pending edit is given up first, so the dataset doesn't hold unsaved values for
                // a row that is about to be deleted.
                if (sub.isEditing())
                    sub.cancel();
                DeleteSubItem(itemId, tip);
            }
        });
        savepoint.commit();
    } catch (const AppError &e) {
        // The database is rolled back before the row's edit is cancelled and before any message
        // appears, so the dialog doesn't wait on a half-done step.
        savepoint.rollback();
        quietly([&] {
            if (sub.isEditing())
                sub.cancel();
        });
        if (!deleting) {
            DlgWarning(e.message());
            return;
        }
        PCPozKaydi->setCurrentIndex(SubItemOptionOf(tip).page);
        // The refusal for a locked payment is recognised by its text, so whatever throws it must
        // use LockedQuantityRefusalText() unchanged. Any other failure is reported with its own
        // message and leaves the option off.
        if (e.message() != LockedQuantityRefusalText()) {
            DlgWarning(SubItemDeleteFailedText(tip, e.message()));
            return;
        }
        // A locked payment keeps its quantities, so the option stays on.
        quietly([&] {
            // This post comes after the savepoint was rolled back and so belongs to the
            // surrounding save. Done earlier, it would have been undone with the failed delete.
            item.edit();
            item.setValue(SubItemOptionOf(tip).field, 1);
            item.post();
        });
        DlgWarning(e.message());
    }
}

void TFrmDosyaPozKaydiP01::openFeeSchedule(int yardimTip, const QString &amountField)
{
    if (!DonemselYemekYolScreen())
        return;
    // The schedule is opened with an amount to start from, so an empty one is first set to 0,
    // quietly to avoid a recalculation. A new item passes its pending number, as the raises do,
    // and gets its rows linked at the save.
    if (qDosyaPoz->value(amountField).isNull())
        quietly([&] { qDosyaPoz->setValue(amountField, 0); });
    DonemselYemekYolScreen()(
        labour_.dosyaId,
        addMode() ? PendingItemId(gUserID) : qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), 3,
        yardimTip, labour_.iseBaslama, labour_.isBitis, qDosyaPoz->asDecimal(amountField));
}

// The raises dataset outlives the form, and its handler captures this form. Left in place, it
// would be called on a destroyed object at the next change of a raise.
TFrmDosyaPozKaydiP01::~TFrmDosyaPozKaydiP01()
{
    if (raises_)
        raises_->on.fieldChanged = nullptr;
}

// Cleans up however the form was closed. The raises handler is removed first, so that cancelling
// the open raise can't run raiseChanged, and the sub-items' unsaved edits are dropped quietly.
// After a save the pending rows have already been linked to the item, so what DropPendingItemRows
// finds are rows of an item that wasn't saved.
void TFrmDosyaPozKaydiP01::done(int result)
{
    raises_->on.fieldChanged = nullptr;
    CancelIfEditing(*raises_);
    quietly([this] {
        for (const auto &[tip, sub] : subItems)
            if (sub->isEditing())
                sub->cancel();
    });
    TifrmDosyaPozKaydi::done(result);
    // An error here is shown and not passed on, since the form has already been closed by the base
    // class at this point.
    try {
        DropPendingItemRows(labour_.dosyaId, gUserID);
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

TFrmDosyaPozKaydiP01 *ShowDosyaPozKaydiP01(bool AddMode, bool SaveSilently, bool ApplyFileDefaults)
{
    // The callback hands ApplyFileDefaults to the form, where rowReady reads it to decide whether
    // an existing item takes the file's defaults again.
    return ShowItemFormOrSave(frmDosyaPozKaydiP01, AddMode, SaveSilently, [ApplyFileDefaults](TFrmDosyaPozKaydiP01 &form) {
        form.setApplyFileDefaults(ApplyFileDefaults);
    });
}

void FreeDosyaPozKaydiP01()
{
    FreeFormVar(frmDosyaPozKaydiP01);
}

void ResaveLabourItemP01()
{
    // Opens the item in edit mode, saves without showing it and applies the file's defaults. The
    // form is freed only when one was returned.
    if (ShowDosyaPozKaydiP01(false, true, true))
        FreeDosyaPozKaydiP01();
}

void SetLabourProfitCalculator(void (*open)())
{
    // Register the function before a form is constructed: the button's enabled state is set there
    // once, while the function itself is looked up at each click.
    labourProfitCalculator = open;
}

TFrmDosyaPozKaydiP01 *OpenLabourItemForm()
{
    // Gives null after the form has been destroyed, because the QPointer clears itself, so callers
    // need to test the result.
    return openLabourForm.data();
}

void SetLabourItemProfitRate(const Decimal &rate)
{
    TFrmDosyaPozKaydiP01 *form = openLabourForm.data();
    if (!form)
        return;
    // The item has to be in edit before a column can be set. The write isn't quiet on purpose of
    // the chain: fieldChanged sees YUKLENICI_KAR_ORANI and renews deductions and wage, just as if
    // the rate had been typed. Without an open form the call does nothing.
    EnsureEdit(*form->qDosyaPoz);
    form->qDosyaPoz->setValue(QStringLiteral("YUKLENICI_KAR_ORANI"), rate);
}
