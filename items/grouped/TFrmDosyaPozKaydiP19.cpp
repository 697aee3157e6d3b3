/*
 * Edits a main group and, in a grid below its fields, the sub-groups under it. While the group is
 * new the grid works on the memory table mDosyaPozDetay, and kindWrites() inserts its rows when
 * the group is saved. Once the group is stored the grid works on qDosyaPozDetay, where a row can
 * be posted or deleted ahead of the group's save. Two flags link the parts: gKalemFormu.degisti
 * makes the save pass the group's values on to its sub-groups, and subGroupsStored_ lets done()
 * report grid changes when the form closes.
 */
#include "TFrmDosyaPozKaydiP19.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "GroupedItemImport.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormatRules.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// QPointer turns null by itself when the form is destroyed, so no dangling pointer is left here.
QPointer<TFrmDosyaPozKaydiP19> frmDosyaPozKaydiP19;

const QString kSadeKodu = QStringLiteral("SADE_KODU");
const QString kTanimi = QStringLiteral("TANIMI");
const QString kMiktar = QStringLiteral("MIKTAR");
const QString kBirimFiyati = QStringLiteral("BIRIM_FIYATI");
// This list, kGridTitles and kGridTags run in parallel by index, and showSubGroups() also counts
// on this order for the column widths.
const QStringList kGridColumns = {kSadeKodu, kTanimi, kMiktar, kBirimFiyati};
const QStringList kGridTitles = {QStringLiteral("No"), QStringLiteral("Alt Grup Adı"),
                                 QStringLiteral("Miktarı"), QStringLiteral("Birim Fiyat")};
const QString kNoMissing = QStringLiteral("Alt kalemeler için No giriniz !");
// Grid tags: quantities 0, unit prices 2.
const QList<int> kGridTags = {-1, -1, 0, 2};

StandardItemLayout groupLayout()
{
    StandardItemLayout layout;
    layout.holidayPage = true;
    layout.quantityField = false;
    layout.quantityRequired = false;
    layout.priceGroups = false;
    layout.nameText = QStringLiteral("Ana Grup Bilgisini Giriniz!");
    // Has to agree with ColumnCount in GroupedItemImport.cpp, which RunGroupedItemImport() checks
    // the sheet against.
    layout.import.columns = 7;
    layout.import.sampleTitle = QStringLiteral("P19 Şablonu");
    layout.import.progress = false;
    layout.import.unitPriceFilesOnly = false;
    return layout;
}

QString maskOf(int tag)
{
    const auto rule = NumberFormatForTag(FormatPlace::Grid, tag, CurrentNumberFormatSettings());
    return rule ? rule->displayMask : QString();
}

} // namespace

// PPozTanim, EDTanimi and EDTEVKIFAT_ORAN_ID come from the base class, so the changes to them and
// buildSubGroups() can only follow its constructor.
TFrmDosyaPozKaydiP19::TFrmDosyaPozKaydiP19()
    : StandardItemForm(kGroupedKind, QStringLiteral("P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)"),
                       groupLayout())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP19"));
    if (auto *label = qobject_cast<QLabel *>(topFields()->labelForField(EDTanimi)))
        label->setText(QStringLiteral("Ana Grup"));
    buildSubGroups();
    // A rate chosen with the mouse is a change as much as a typed one: the
    // sub-groups take it on the save.
    connect(EDTEVKIFAT_ORAN_ID, &QComboBox::activated, this, [this] {
        // A new group needs no flag: kindWrites() inserts its sub-groups with the rate of the row
        // being saved.
        if (!addMode())
            gKalemFormu.degisti = true;
    });
    resize(680, 560);
}

void TFrmDosyaPozKaydiP19::buildSubGroups()
{
    mDosyaPozDetay = new MemTable(kGridColumns, this);
    mDosyaPozDetay->setObjectName(QStringLiteral("mDosyaPozDetay"));
    // The fields after BIRIM_FIYATI stay hidden in the grid; they are selected because
    // ApplyGroupValues() sets them before each post.
    qDosyaPozDetay = new SqlDataSet(
        QStringLiteral("SELECT DOSYA_POZ_ID, SADE_KODU, TANIMI, MIKTAR, BIRIM_FIYATI, DOSYA_ID, "
                       "POZ_ID, SIRA_NO, PUANTAJ_CETVEL_ID, DOSYA_IS_GRUP_ID, BIRIM, KODU, "
                       "ORJ_MIKTAR, KDV, TEVKIFAT_ORAN_ID FROM DOSYA_POZ WHERE POZ_ID = "
                       ":PrmDosyaPozID ORDER BY KODU"),
        this);
    qDosyaPozDetay->setObjectName(QStringLiteral("qDosyaPozDetay"));
    qDosyaPozDetay->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    qDosyaPozDetay->on.beforePost = [this](SqlDataSet &subGroup) {
        if (subGroup.asString(kSadeKodu).trimmed().isEmpty())
            throw AppError(kNoMissing);
        // Takes the group as the database has it; a number or unit typed but not yet saved reaches
        // the row later through UpdateSubGroupsFromGroup().
        ApplyGroupValues(subGroup, StoredGroupValues(editedItem()));
    };
    qDosyaPozDetay->on.afterPost = [this](SqlDataSet &) {
        subGroupsStored_ = true;
        gKalemFormu.degisti = true;
    };

    gbAltGruplar = new QGroupBox(QStringLiteral("Alt Gruplar"), PPozTanim);
    gbAltGruplar->setObjectName(QStringLiteral("gbAltGruplar"));
    grDetay = new QTableView(gbAltGruplar);
    grDetay->setObjectName(QStringLiteral("grDetay"));
    grDetay->verticalHeader()->setVisible(false);
    grDetay->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDetay->setSelectionMode(QAbstractItemView::SingleSelection);
    grDetay->setMinimumHeight(260);
    AcDetayEkle = NamedAction(QStringLiteral("AcDetayEkle"), QStringLiteral("Ekle"), this);
    AcDetaySil = NamedAction(QStringLiteral("AcDetaySil"), QStringLiteral("Sil"), this);
    AcDetayKaydet = NamedAction(QStringLiteral("AcDetayKaydet"), QStringLiteral("Kaydet"), this);
    AcDetayVazgec = NamedAction(QStringLiteral("AcDetayVazgec"), QStringLiteral("İptal"), this);
    // Wraps a step as a slot that shows an AppError, such as the one for a missing number, as a
    // message. Exceptions must not pass out of a slot into Qt's event loop.
    auto guarded = [this](void (TFrmDosyaPozKaydiP19::*step)()) {
        return [this, step] {
            try {
                (this->*step)();
            } catch (const AppError &e) {
                DlgError(e.message());
            }
        };
    };
    connect(AcDetayEkle, &QAction::triggered, this, guarded(&TFrmDosyaPozKaydiP19::appendSubGroup));
    connect(AcDetaySil, &QAction::triggered, this, guarded(&TFrmDosyaPozKaydiP19::deleteSubGroup));
    connect(AcDetayKaydet, &QAction::triggered, this, guarded(&TFrmDosyaPozKaydiP19::postSubGroup));
    connect(AcDetayVazgec, &QAction::triggered, this, guarded(&TFrmDosyaPozKaydiP19::cancelSubGroup));
    auto *navigator = new QHBoxLayout;
    for (QAction *action : {AcDetayEkle, AcDetaySil, AcDetayKaydet, AcDetayVazgec})
        navigator->addWidget(ActionButton(action, gbAltGruplar));
    navigator->addStretch();
    auto *box = new QVBoxLayout(gbAltGruplar);
    box->addLayout(navigator);
    box->addWidget(grDetay, 1);
    addGroup(gbAltGruplar, {});
    for (int column = 0; column < kGridColumns.size(); ++column) {
        mDosyaPozDetay->setColumnTitle(kGridColumns[column], kGridTitles[column]);
        cellDelegates_.append(kGridTags[column] >= 0
                                  ? new NumberCellDelegate(maskOf(kGridTags[column]), grDetay)
                                  : nullptr);
    }
}

void TFrmDosyaPozKaydiP19::prepareKind()
{
    StandardItemForm::prepareKind();
    showSubGroups();
}

// The memory table while the group is new, the stored sub-groups after; the
// unit price of a stored sub-group stays as a locked payment used it.
void TFrmDosyaPozKaydiP19::showSubGroups()
{
    // An edit left open is dropped before the query is closed and perhaps opened again for another
    // group.
    CancelIfEditing(*qDosyaPozDetay);
    qDosyaPozDetay->close();
    mDosyaPozDetay->clear();
    const bool adding = addMode();
    AcDetayKaydet->setVisible(!adding);
    AcDetayVazgec->setVisible(!adding);
    // The stored rows come with their key in front.
    const int first = adding ? 0 : 1;
    if (adding) {
        grDetay->setModel(mDosyaPozDetay);
        for (int column = 0; column < kGridColumns.size(); ++column)
            if (kGridTags[column] >= 0)
                mDosyaPozDetay->setDisplayFormat(kGridColumns[column],
                                                 numberDisplay(maskOf(kGridTags[column])));
    } else {
        qDosyaPozDetay->setParam(QStringLiteral("PrmDosyaPozID"), editedItem());
        OpenChecked(*qDosyaPozDetay);
        auto *model = SqlDataSetModel::attach(grDetay, qDosyaPozDetay);
        for (int column = 0; column < kGridColumns.size(); ++column) {
            model->setColumnTitle(kGridColumns[column], kGridTitles[column]);
            if (kGridTags[column] >= 0)
                model->setFieldTag(kGridColumns[column], kGridTags[column]);
        }
        model->setEditableFields(kGridColumns);
        // A new sub-group was never priced in a locked payment: it takes its
        // price like any new item.
        const bool locked = file().kilitliHakedisVar;
        // With a locked payment a stored row lets No, name and quantity be edited but not the
        // price, while the row being inserted is open in full. The flag is captured by value, so a
        // later change takes effect with the next showSubGroups().
        model->setCellEditable([this, locked](int row, const QString &field) {
            return !locked || field.compare(kBirimFiyati, Qt::CaseInsensitive) != 0 ||
                   (qDosyaPozDetay->state() == SqlDataSet::State::Insert &&
                    row == qDosyaPozDetay->currentRow());
        });
        ApplyGridNumberFormats(grDetay);
    }
    // Hiding and delegates belong to the view and outlive a change of model, so they are set again
    // for each column. For stored rows first is 1: column 0, the key, gives shown -1 and is
    // hidden, columns 1 to 4 are shown, and column 5 gives 4 and is hidden.
    for (int column = 0; column < grDetay->model()->columnCount(); ++column) {
        const int shown = column - first;
        grDetay->setColumnHidden(column, shown < 0 || shown >= kGridColumns.size());
        grDetay->setItemDelegateForColumn(
            column, shown >= 0 && shown < kGridColumns.size() ? cellDelegates_.value(shown) : nullptr);
    }
    // The name takes the room the numbers leave.
    QHeaderView *header = grDetay->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(first + 1, QHeaderView::Stretch);
    grDetay->setColumnWidth(first, 70);
    grDetay->setColumnWidth(first + 2, 110);
    grDetay->setColumnWidth(first + 3, 150);
}

void TFrmDosyaPozKaydiP19::rowReady()
{
    StandardItemForm::rowReady();
    // kindWrites() inserts every row of this table, so rows left over from one new group would be
    // stored under the next as well.
    if (addMode())
        mDosyaPozDetay->clear();
}

void TFrmDosyaPozKaydiP19::appendSubGroup()
{
    if (addMode()) {
        const int row = mDosyaPozDetay->appendRow({});
        grDetay->setCurrentIndex(mDosyaPozDetay->index(row, 0));
    } else {
        qDosyaPozDetay->append();
        grDetay->setCurrentIndex(grDetay->model()->index(qDosyaPozDetay->currentRow(), 1));
    }
    grDetay->setFocus();
}

void TFrmDosyaPozKaydiP19::postSubGroup()
{
    // Rows of a new group have nothing to post; they wait in the memory table for kindWrites().
    if (!addMode())
        PostChecked(*qDosyaPozDetay);
}

void TFrmDosyaPozKaydiP19::cancelSubGroup()
{
    if (!addMode())
        CancelIfEditing(*qDosyaPozDetay);
}

// A stored sub-group goes with its quantity rows, unless the green book or
// a locked payment already holds a quantity of it.
void TFrmDosyaPozKaydiP19::deleteSubGroup()
{
    if (addMode()) {
        const int row = grDetay->currentIndex().row();
        if (row >= 0 && row < mDosyaPozDetay->rowCount())
            mDosyaPozDetay->removeRow(row);
        return;
    }
    // An inserted row is not in the database yet. Without the return here, the steps below would
    // drop it and go on to delete whichever stored row is then current.
    if (qDosyaPozDetay->state() == SqlDataSet::State::Insert) {
        qDosyaPozDetay->cancel();
        return;
    }
    if (qDosyaPozDetay->isEmpty())
        return;
    CancelIfEditing(*qDosyaPozDetay);
    const int subGroup = qDosyaPozDetay->asInt(QStringLiteral("DOSYA_POZ_ID"));
    if (const QString refusal = SubGroupDeleteRefusal(subGroup); !refusal.isEmpty()) {
        DlgInfo(refusal);
        return;
    }
    // Takes effect at once in its own transaction; leaving the form without saving does not bring
    // the row back.
    DeleteSubGroup(subGroup);
    subGroupsStored_ = true;
    gKalemFormu.degisti = true;
    qDosyaPozDetay->refresh();
}

bool TFrmDosyaPozKaydiP19::checksAfterNumber()
{
    // Stored sub-groups are checked in beforePost instead. For a new group the first blank number
    // refuses the group as a whole.
    if (!addMode())
        return true;
    for (int row = 0; row < mDosyaPozDetay->rowCount(); ++row) {
        if (mDosyaPozDetay->value(row, kSadeKodu).toString().trimmed().isEmpty()) {
            DlgInfo(kNoMissing);
            showFailedField(0, grDetay);
            return false;
        }
    }
    return true;
}

// Unlike StoredGroupValues() this reads the row being saved, so it carries the values just typed.
// Its DOSYA_POZ_ID has to be set by then, as the sub-groups are linked by it.
GroupValues TFrmDosyaPozKaydiP19::groupOf(const SqlDataSet &item) const
{
    return {file().dosyaId,
            item.asInt(QStringLiteral("DOSYA_POZ_ID")),
            item.asString(QStringLiteral("KODU")),
            item.value(QStringLiteral("BIRIM")),
            item.value(QStringLiteral("KDV")),
            item.value(QStringLiteral("TEVKIFAT_ORAN_ID"))};
}

// In the save's transaction: a new group's sub-groups, or a changed group's
// number, unit and rates passed on to its sub-groups.
void TFrmDosyaPozKaydiP19::kindWrites(SqlDataSet &item)
{
    const GroupValues group = groupOf(item);
    if (addMode()) {
        for (int row = 0; row < mDosyaPozDetay->rowCount(); ++row)
            InsertSubGroup(group, {mDosyaPozDetay->value(row, kSadeKodu).toString().trimmed(),
                                   mDosyaPozDetay->value(row, kTanimi),
                                   mDosyaPozDetay->value(row, kMiktar),
                                   mDosyaPozDetay->value(row, kBirimFiyati)});
        // Set only after the last insert went through, since the import takes a filled
        // storedGroup() to mean that the group was stored.
        storedGroup_ = group;
        return;
    }
    // Posting comes before the test of degisti: afterPost sets that flag, so the update below also
    // reaches the row just posted and gives it the group's new number.
    if (qDosyaPozDetay->isEditing())
        qDosyaPozDetay->post();
    if (gKalemFormu.degisti)
        UpdateSubGroupsFromGroup(group);
}

void TFrmDosyaPozKaydiP19::AcExceldenAlExecute()
{
    if (AcExceldenAl && AcExceldenAl->isVisible())
        RunGroupedItemImport(*this);
}

// A sub-group stored or deleted in the grid is a change of the group even
// when the form is left without Kaydet: the items list then gives the new
// sub-groups their rows in the payments that hold the group.
void TFrmDosyaPozKaydiP19::done(int result)
{
    // Closing is held off while an import runs. Accepted has to pass, because
    // RunGroupedItemImport() calls accept() while its ItemImportRun is still in scope.
    if (importRunning() && result != QDialog::Accepted)
        return;
    // A grid row still being edited is dropped, not stored; a save has already posted it in
    // kindWrites().
    CancelIfEditing(*qDosyaPozDetay);
    StandardItemForm::done(result);
    if (subGroupsStored_)
        gKalemFormu.degisti = true;
}

void ShowDosyaPozKaydiP19(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP19, AddMode);
}
