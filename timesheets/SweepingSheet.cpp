/*
 * Runs the three street-sweeping sheets through one class, with a SweepSheetKind saying which
 * fields a sheet has and whether its day cells hold marks or passes. The constructor wires the
 * actions and the posting hooks, and loadStep loads the rows before it arranges the columns.
 * PuantajSatirHesaplari derives a row's figures from its day cells and posts them, with the shared
 * posting_ telling the sheet's own writes from typing. The transfer posts the current row first
 * and then hands the sheet's values to the common transfer.
 */
#include "SweepingSheet.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EmptyGridText.h"
#include "ImageComboDelegate.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajSheetActions.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "SweepingRows.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>

namespace {

const QString TotalMask = QStringLiteral(",0.00####");
constexpr int DayCount = 31;
constexpr int DayWidth = 35; // a turned date over a mark or a few passes

// Days count from 1: G_1 is the first day of the period and G_31 the last field, whatever the
// calendar date in the caption.
QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

QStringList fields(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    return list;
}

} // namespace

// The order of ownFields is the column order of the first band. Each name in the other column
// lists must also be a field of the dataset, because setUpColumns looks it up by index. The count
// field is listed as read-only too, and setUpColumns takes it out again to give it a whole-number
// format.
SweepSheetKind SweepKindP05()
{
    SweepSheetKind kind;
    kind.objectName = QStringLiteral("FrmPuantajCetveliP05");
    kind.caption = QStringLiteral("P05 - Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez");
    kind.descriptionField = QStringLiteral("ADRES");
    kind.ownFields =
        fields({"ADRES", "MIKTAR", "KAT_SAYI", "ALAN", "P5TOPGUNSAYISI", "TOPLAM", "ID", "GRUP_ID"});
    kind.hiddenFields = fields({"ID", "GRUP_ID"});
    kind.readOnlyFields = fields({"ALAN", "P5TOPGUNSAYISI", "TOPLAM"});
    kind.typedFields = fields({"ADRES", "MIKTAR", "KAT_SAYI"});
    kind.countField = QStringLiteral("P5TOPGUNSAYISI");
    kind.reportFields = fields({"P5TOPGUNSAYISI"});
    return kind;
}

SweepSheetKind SweepKindP05_1()
{
    // The size and coefficients are typed as expressions in CMIKTAR, CKATSAYI1 and CKATSAYI2.
    // Their values go to MIKTAR, KATSAYI1 and KATSAYI2, which are written by the calculation and
    // are not among the sheet's own columns.
    SweepSheetKind kind;
    kind.objectName = QStringLiteral("FrmPuantajCetveliP05_1");
    kind.caption = QStringLiteral("P05_1 - Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez");
    kind.descriptionField = QStringLiteral("ADRES");
    kind.ownFields = fields(
        {"ADRES", "CMIKTAR", "CKATSAYI1", "CKATSAYI2", "ARATOPLAM", "GUNSAYISI", "TOPLAM", "ID"});
    kind.hiddenFields = fields({"ID"});
    kind.readOnlyFields = fields({"ARATOPLAM", "GUNSAYISI", "TOPLAM"});
    kind.typedFields = fields({"ADRES", "CMIKTAR", "CKATSAYI1", "CKATSAYI2"});
    kind.countField = QStringLiteral("GUNSAYISI");
    kind.reportFields = fields({"CMIKTAR", "CKATSAYI1", "CKATSAYI2", "ARATOPLAM", "GUNSAYISI"});
    kind.expressions = true;
    // Makes setUpColumns set the fixed column count to 0, so the description scrolls with the
    // days.
    kind.fixedBand = false;
    return kind;
}

SweepSheetKind SweepKindP06()
{
    SweepSheetKind kind;
    kind.objectName = QStringLiteral("FrmPuantajCetveliP06");
    kind.caption = QStringLiteral("P06 - Cadde, Sokak Süpürme ve Yıkama - Günde 1’den Fazla");
    kind.descriptionField = QStringLiteral("ACIKLAMA");
    kind.ownFields =
        fields({"ACIKLAMA", "MIKTAR", "KAT_SAYI", "ALAN", "GUN_SAYISI", "TOPLAM", "GRUP_ID", "ID"});
    kind.hiddenFields = fields({"GRUP_ID", "ID"});
    kind.readOnlyFields = fields({"ALAN", "GUN_SAYISI", "TOPLAM"});
    kind.typedFields = fields({"ACIKLAMA", "MIKTAR", "KAT_SAYI"});
    kind.countField = QStringLiteral("GUN_SAYISI");
    kind.reportFields = fields({"P5TOPGUNSAYISI"});
    // Day cells hold a number of passes here. This switches the day count to adding, gives the day
    // columns a footer sum, starts new rows without marks and takes away the fill-row action.
    kind.passes = true;
    return kind;
}

SweepingSheet::SweepingSheet(const SweepSheetKind &kind, QWidget *parent)
    : TifrmPuantajCetveli(parent), kind_(kind)
{
    setObjectName(kind_.objectName);
    const QString caption = QStringLiteral("Puantaj Cetveli - ") + kind_.caption;
    setWindowTitle(caption);
    LblCapt->setText(caption);

    // Creates an action owned by the sheet and ties it to a member function. The object name is
    // set so that the action can be found by name.
    auto action = [this](const char *name, const QString &text, void (SweepingSheet::*handler)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    AcSatirBosalt =
        action("AcSatirBosalt", QStringLiteral("Satır Boşalt"), &SweepingSheet::AcSatirBosaltExecute);
    AcSatirDoldur =
        action("AcSatirDoldur", QStringLiteral("Satır Doldur"), &SweepingSheet::AcSatirDoldurExecute);
    AcHakedisKopyala = action("AcHakedisKopyala", QStringLiteral("Önceki Hakediş Miktarını Kopyala"),
                              &SweepingSheet::AcHakedisKopyalaExecute);
    connect(AcYazdir, &QAction::triggered, this, &SweepingSheet::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this, &SweepingSheet::AcPuantajAktarExecute);

    // P05's menu names the copy after the sheet; it runs the same copy.
    QAction *copyEntry = AcHakedisKopyala;
    if (kind_.objectName == QLatin1String("FrmPuantajCetveliP05")) {
        copyEntry = new QAction(QStringLiteral("Önceki Hakedis Puantajını Kopyala"), this);
        copyEntry->setObjectName(QStringLiteral("AcHakedisPuantajKopyala"));
        connect(copyEntry, &QAction::triggered, AcHakedisKopyala, &QAction::trigger);
    }
    QList<QAction *> menu{copyEntry, AcSatirBosalt};
    // Filling a row means setting marks on working days, which says nothing about a number of
    // passes. The action is disabled below as well, since it stays attached to the sheet even when
    // the menu leaves it out.
    if (!kind_.passes)
        menu.append(AcSatirDoldur);
    menu.append(AcSatiriTekrarEt);
    addSheetMenuActions(menu);
    AcSatirDoldur->setEnabled(!kind_.passes);

    // On a locked payment a new row gets neither keys nor marks. Otherwise the writes are made as
    // the sheet's own change, so they are not taken for typed cells.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (!PuantajLockedGuardRefuses())
            posting_.asOwnChange([&] { newRowSteps(rows); });
    };
    // An imported street has the marks its file gives it: a day the file
    // leaves empty is not swept (newRowSteps).
    WirePuantajPosting(*this, *this, kind_.typedFields, posting_,
                       [this](const QString &field) { dayCellTyped(field); });
    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    // Turned day captions: at least the sheet's 65 pixels, and a whole date.
    grid->header()->setVerticalCaptions(
        true,
        qMax(65, grid->header()->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) +
                     14),
        true);
    // Sends the grid's events through eventFilter below, which is where the sheet's grid keys are
    // handled.
    grid->view()->installEventFilter(this);
    ShowEmptyGridText(grid->view(), QPuantaj, QStringLiteral("LblBosTablo"));
}

// The field name is not needed: a typed day posts the whole current row at once.
void SweepingSheet::dayCellTyped(const QString &)
{
    PostChecked(*QPuantaj);
}

// Runs for a new record and again from AcSatirDoldurExecute on existing rows, so each step has to
// bear being repeated on a row that already has values.
void SweepingSheet::newRowSteps(SqlDataSet &rows)
{
    // The keys come before the early return, because rows of a passes sheet and imported rows need
    // them too.
    PuantajNewRowKeys(*this, rows);
    // A new street starts swept on every working day of the period.
    if (kind_.passes || posting_.importing)
        return;
    // Pairs the day columns with the G_ fields by position, so dayColumns has to return them in
    // day order from G_1. If the third caption is a holiday, G_3 becomes 0; the other days become
    // 1. Day fields beyond the returned columns are not touched.
    const QList<int> days = dayColumns();
    for (int k = 0; k < days.size(); ++k)
        rows.setValue(dayField(k + 1), TatilGunIsaretle(columnCaption(days[k])) ? 0 : 1);
}

bool SweepingSheet::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return when the sheet does not
    // load.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Everything below depends on loaded rows: setUpColumns finds its columns by the dataset's
    // field index.
    if (!loadSheet(state.PuantajDosyaPozId, kind_.ownFields))
        return false;
    // Overtime needs both the item's own flag and the global setting; either one alone leaves it
    // off.
    state.PuantajFazlaMesaiVar =
        LQHakedisPozList->value(QStringLiteral("FAZLA_MESAI_VAR")).toInt() == 1 && gFazlaMesaiVar;
    // Kept from the load for AcPuantajAktarExecute, which compares the sheet's total with it.
    asgariMiktar_ = LQHakedisPozList->asDecimal(QStringLiteral("ASGARI_MIKTAR"));
    TatilGunleriListesi(state.PuantajDosyaPozId, false);
    GridBaslikAyarlari(true);
    setUpColumns();
    state.PuantajTatilHazir = true;
    // A silent load leaves the progress window as it is.
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void SweepingSheet::setUpColumns()
{
    for (const QString &field : std::as_const(kind_.hiddenFields))
        grid->setColumnHidden(QPuantaj->fieldIndex(field), true);
    if (!kind_.fixedBand)
        grid->setFixedColumnCount(0);
    QList<int> own;
    for (const QString &field : std::as_const(kind_.ownFields))
        own.append(QPuantaj->fieldIndex(field));
    QList<int> days;
    for (int day = 1; day <= DayCount; ++day)
        days.append(QPuantaj->fieldIndex(dayField(day)));
    grid->setBands({{QStringLiteral("Hizmet Açıklaması"), own}, {QStringLiteral("Tarihler"), days}});

    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    QStringList editable = kind_.typedFields;
    for (int day = 1; day <= DayCount; ++day)
        editable.append(dayField(day));
    // Read-only fields are kept from editing by not being in this list; the day fields are added
    // for every kind.
    model->setEditableFields(editable);
    auto *numbers = new NumberCellDelegate(TotalMask, grid);
    const DisplayFormat shown = numberDisplay(TotalMask);
    // Fields shown with the decimal mask. P05 ends up with ALAN, TOPLAM, MIKTAR and KAT_SAYI;
    // P05_1 only with ARATOPLAM and TOPLAM, because its typed size and coefficients are text and
    // must show as written.
    QStringList numberFields = kind_.readOnlyFields;
    numberFields.removeAll(kind_.countField);
    if (!kind_.expressions)
        numberFields << QStringLiteral("MIKTAR") << QStringLiteral("KAT_SAYI");
    for (const QString &field : std::as_const(numberFields)) {
        const int column = QPuantaj->fieldIndex(field);
        grid->setColumnDelegate(column, numbers);
        model->setDisplayFormat(field, shown);
    }
    model->setDisplayFormat(kind_.countField, numberDisplay(QStringLiteral(",0")));
    const QFontMetrics metrics = grid->fixedView()->horizontalHeader()->fontMetrics();
    for (const QString &field : std::as_const(kind_.ownFields)) {
        const int column = QPuantaj->fieldIndex(field);
        // Wide enough for the caption plus 24 pixels and never below 110, so a caption of 100
        // pixels gives 124.
        grid->view()->setColumnWidth(
            column, qMax(110, metrics.horizontalAdvance(columnCaption(column)) + 24));
    }
    const int total = QPuantaj->fieldIndex(QStringLiteral("TOPLAM"));
    grid->setSummary(total, BandedGrid::Summary::Sum);
    grid->setFooterFormat(total, shown);
    const int description = QPuantaj->fieldIndex(kind_.descriptionField);
    grid->setSummary(description, BandedGrid::Summary::Count);
    // The footer receives the row count, so 12 rows show as "12 Kayıt".
    grid->setFooterFormat(description, [](const QVariant &count) {
        return QStringLiteral("%1 Kayıt").arg(count.toInt());
    });
    // Has to follow the loop over the own fields, which would otherwise set the description back
    // to its caption width.
    grid->view()->setColumnWidth(description, 220);

    if (kind_.passes) {
        auto *passes = new NumberCellDelegate(QStringLiteral(",0"), grid);
        for (int column : days) {
            grid->setColumnDelegate(column, passes);
            grid->setSummary(column, BandedGrid::Summary::Sum);
        }
    } else {
        // Created once and kept over later loads, since screenSetup gives its images to this same
        // object. The value 0 has an empty text and 1 has "*".
        if (!marks_)
            marks_ = new ImageComboDelegate({{0, -1, QString()}, {1, 0, QStringLiteral("*")}}, this);
        for (int column : days)
            grid->setColumnDelegate(column, marks_);
    }
    for (int column : days)
        grid->view()->setColumnWidth(column, DayWidth);
}

QList<int> SweepingSheet::dayColumns() const
{
    return PuantajDayColumns(*this);
}

// Recalculates the current row only. With size 100, coefficient 1.5 and 26 marked days, P05 stores
// ALAN 150, TOPLAM 3900 and a count of 26.
void SweepingSheet::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    ++calculations_;
    QVariantList cells;
    // A day column's number doubles as the field's position in the dataset, which is how the
    // cell's field name is found.
    for (int column : dayColumns())
        cells.append(QPuantaj->value(QPuantaj->fieldNames().at(column)));
    const int days = SweepDayCount(cells, kind_.passes);
    // The row must be in edit state before the derived fields are set.
    EnsureEdit(*QPuantaj);
    // Setting these fields must not look like typing to the posting hooks, or the calculation
    // could set itself off again.
    posting_.asOwnChange([&] {
        if (kind_.expressions) {
            const SweepExpressionRow row = SweepExpressionRowOf(
                QPuantaj->value(QStringLiteral("CMIKTAR")).toString(),
                QPuantaj->value(QStringLiteral("CKATSAYI1")).toString(),
                QPuantaj->value(QStringLiteral("CKATSAYI2")).toString(), days, gDosyaDecimalOnBas);
            // The values are stored unrounded next to the typed texts; only ARATOPLAM and TOPLAM
            // are rounded to the file's decimals.
            QPuantaj->setValue(QStringLiteral("MIKTAR"), row.miktar);
            QPuantaj->setValue(QStringLiteral("KATSAYI1"), row.katSayi1);
            QPuantaj->setValue(QStringLiteral("KATSAYI2"), row.katSayi2);
            QPuantaj->setValue(QStringLiteral("ARATOPLAM"), row.araToplam);
            QPuantaj->setValue(QStringLiteral("TOPLAM"), row.toplam);
        } else {
            const SweepAreaRow row = SweepAreaRowOf(QPuantaj->value(QStringLiteral("MIKTAR")),
                                                    QPuantaj->value(QStringLiteral("KAT_SAYI")),
                                                    days, gDosyaDecimalOnBas);
            QPuantaj->setValue(QStringLiteral("ALAN"), row.alan);
            QPuantaj->setValue(QStringLiteral("TOPLAM"), row.toplam);
        }
        QPuantaj->setValue(kind_.countField, days);
    });
    // Marks this post as the calculation's own for whatever shares posting_; the flag has to be up
    // before the post and down after it.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

void SweepingSheet::screenSetup()
{
    // marks_ exists only after a marked sheet has set up its columns, so it is null on a passes
    // sheet. Without a TdmStyles instance the delegate gets no image list.
    if (marks_)
        marks_->setImages(TdmStyles::instance() ? &TdmStyles::instance()->cxSmallImages : nullptr);
    grid->view()->setFocus();
}

void SweepingSheet::AcSatirBosaltExecute()
{
    // The row is recalculated only when the helper reports success, because emptying the cells
    // does not itself update the count and total.
    if (ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(kind_.passes ? 0 : 1); }))
        PuantajSatirHesaplari();
}

void SweepingSheet::AcSatirDoldurExecute()
{
    // Filling reuses the steps of a new street, so it overwrites what was typed: a mark on a
    // holiday goes back to 0 and an emptied working day to 1.
    if (!kind_.passes &&
        ForSelectedPuantajRows(*this, posting_, [this] { newRowSteps(*QPuantaj); }))
        PuantajSatirHesaplari();
}

void SweepingSheet::AcHakedisKopyalaExecute()
{
    PuantajCopyOnSheet(*this);
}

void SweepingSheet::AcYazdirExecute()
{
    PrintPuantajSheet(*this, PuantajReportFields(*this, kind_.reportFields));
}

void SweepingSheet::AcPuantajAktarExecute()
{
    // Refused before the post below, so a locked payment is not written to.
    if (PuantajLockedGuardRefuses())
        return;
    // Posts a row still being edited, so that its figures are stored before the transfer values
    // are gathered.
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    // Overtime carries the item's minimum itself once the sheet passes it;
    // the item line keeps the rest.
    values.overtimeOutOfTotal = true;
    const Decimal minimum = RoundDigits(values.decimals, asgariMiktar_);
    if (values.overtime && minimum > Decimal() &&
        minimum < RoundDigits(values.decimals, values.total))
        values.normalOvertime = minimum;
    TransferPuantajSheet(*this, values);
}

bool SweepingSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The base class sees the event only when PuantajGridKey has not handled it.
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}
