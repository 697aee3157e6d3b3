/*
 * Shows the attendance codes in a grid grouped by the description of their group, and lets an
 * editable list add, change, delete and print them. Cell edits and the record dialog both work on
 * an AttendanceCode copy, pass it through the checks and the codes' own save, and then read the
 * rows again, so typed values are not written into the dataset directly. One global pointer holds
 * the single list: it is either docked in a panel for reading or run modally for editing. The
 * grid's rows include group captions and must be translated before they address the dataset.
 */
#include "TFrmMesaiTurTanim.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "AttendanceColours.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FieldValue.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "GroupedDataSetModel.h"
#include "NumberFormat.h"
#include "ReportCall.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmMesaiTurKaydi.h"
#include "TdmStyles.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// A QPointer turns null by itself when the list is destroyed, so a list deleted together with its
// panel leaves no dangling pointer for the tests below.
QPointer<TFrmMesaiTurTanim> FrmMesaiTurTanim;

namespace {

const QString kKod = QStringLiteral("KOD");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kEtki = QStringLiteral("ETKI_SEKLI");
const QString kYemek = QStringLiteral("YEMEK_ETKI_SEKLI");
const QString kYol = QStringLiteral("YOL_ETKI_SEKLI");
const QString kFF = QStringLiteral("FFKESINTI_ETKI_SEKLI");
const QString kRenk = QStringLiteral("COLORID");
// Must stay below the four names: constants in one source file are initialised in order of
// definition, and this list copies them.
const QStringList kFlags = {kEtki, kYemek, kYol, kFF};

QString YesNo(const QVariant &value)
{
    return fieldToBool(value) ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

// Typing in the grid: a line for the texts, "Evet"/"Hayır" for the flags,
// the named colours for the colour. What is typed goes to the list's save,
// never straight into the dataset.
class CodeCellDelegate : public QStyledItemDelegate
{
public:
    explicit CodeCellDelegate(TFrmMesaiTurTanim *list)
        : QStyledItemDelegate(list->GridMesaiTur), list_(list)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        const QString field = fieldOf(index);
        // A null editor tells the view to open none. The same cellEditable test runs again in
        // commitCell, before anything is saved.
        if (!list_->cellEditable(rowOf(index), field))
            return nullptr;
        if (kFlags.contains(field)) {
            auto *box = new QComboBox(parent);
            // commitCell compares this item data with 1, so the labels can change without touching
            // the save.
            box->addItem(QStringLiteral("Evet"), 1);
            box->addItem(QStringLiteral("Hayır"), 0);
            return box;
        }
        if (field == kRenk) {
            auto *box = new QComboBox(parent);
            box->addItem(QString(), QVariant());
            for (const AttendanceColour &colour : AttendanceColours())
                box->addItem(colour.name, colour.windowsValue);
            return box;
        }
        auto *line = new QLineEdit(parent);
        line->setMaxLength(field == kKod ? 3 : 50);
        return line;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant value = list_->QMesaiTur->valueAt(rowOf(index), columnOf(index));
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const int at = fieldOf(index) == kRenk
                               ? (value.isNull() ? 0 : box->findData(value.toInt()))
                               : box->findData(fieldToBool(value) ? 1 : 0);
            box->setCurrentIndex(at < 0 ? 0 : at);
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(fieldToString(value));
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        QVariant value;
        if (auto *box = qobject_cast<QComboBox *>(editor))
            value = box->currentData();
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            value = line->text();
        // Row, field and value are copied into the queued call, since neither the editor nor the
        // index can be relied on by the time it runs. With list_ as the context object, Qt drops
        // the call if the list is destroyed first.
        const int row = rowOf(index);
        const QString field = fieldOf(index);
        // After the editor has gone: the save may show a message and read the rows again.
        QMetaObject::invokeMethod(
            list_, [list = list_, row, field, value] { list->commitCell(row, field, value); },
            Qt::QueuedConnection);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = rowOf(index);
        if (row >= 0 && kFlags.contains(fieldOf(index)))
            option->displayAlignment = Qt::AlignCenter;
        if (row >= 0 && fieldOf(index) == kRenk) {
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            const QColor colour =
                ColourOfWindowsValue(list_->QMesaiTur->valueAt(row, columnOf(index)));
            if (colour.isValid())
                option->backgroundBrush = colour;
        }
    }

private:
    int rowOf(const QModelIndex &index) const
    {
        // Captions take up view rows of their own: with one caption above it, the first record is
        // view row 1 but dataset row 0.
        return list_->GroupedMesaiTur->dataSetRow(index.row());
    }
    int columnOf(const QModelIndex &index) const { return index.column(); }
    QString fieldOf(const QModelIndex &index) const
    {
        return list_->QMesaiTur->fieldNames().value(index.column()).toUpper();
    }

    TFrmMesaiTurTanim *list_;
};

} // namespace

TFrmMesaiTurTanim::TFrmMesaiTurTanim(bool editable) : editable_(editable)
{
    setObjectName(QStringLiteral("FrmMesaiTurTanim"));
    setWindowTitle(QStringLiteral("Puantaj Cetveli Mesai Tür Tanımları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 23);
    resize(900, 600);

    // In group order, so that the print lists the groups as the grid shows them.
    QMesaiTur = new SqlDataSet(AttendanceCodes::ListSql +
                                   QStringLiteral(" ORDER BY MESAI_GRUP, T.JEVID NULLS LAST, "
                                                  "T.MESAI_ID"),
                               this);
    QMesaiTur->setObjectName(QStringLiteral("QMesaiTur"));
    // The flags as the print shows them.
    for (const auto &[text, flag] : {std::pair{QStringLiteral("ETKI_METNI"), kEtki},
                                     std::pair{QStringLiteral("YEMEK_METNI"), kYemek},
                                     std::pair{QStringLiteral("YOL_METNI"), kYol}})
        QMesaiTur->addCalculatedField(
            text, [flag = flag](const DataRow &row) { return QVariant(YesNo(row.value(flag))); });
    // Typed cells are saved through the codes' own save, never posted by the
    // dataset; the update table only lets the grid offer its editors.
    QMesaiTur->setUpdateTable(QStringLiteral("MESAI_TUR"), QStringLiteral("MESAI_ID"));
    QMesaiTur->setReadOnly(!editable_);

    GridMesaiTur = new QTableView(this);
    GridMesaiTur->setObjectName(QStringLiteral("GridMesaiTur"));
    GridMesaiTur->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMesaiTur->setSelectionMode(QAbstractItemView::SingleSelection);
    GridMesaiTur->verticalHeader()->hide();
    GroupedMesaiTur =
        GroupedDataSetModel::attach(GridMesaiTur, QMesaiTur, QStringLiteral("MESAI_GRUP"));
    SqlDataSetModel *model = GroupedMesaiTur->dataSetModel();
    for (const QString &field : kFlags)
        model->setDisplayFormat(field, YesNo);
    model->setDisplayFormat(kRenk,
                            [](const QVariant &value) { return AttendanceColourName(value); });
    // This is the widest set of editable columns; cellEditable narrows it for each row.
    model->setEditableFields({kKod, kAciklama, kEtki, kYemek, kYol, kFF, kRenk});
    // The view does not take ownership of a delegate, so this one has the grid as its parent and
    // can be created only after it.
    GridMesaiTur->setItemDelegate(new CodeCellDelegate(this));
    // A double click is left out of the triggers because it opens the record dialog, as connected
    // below.
    GridMesaiTur->setEditTriggers(editable_ ? QAbstractItemView::EditKeyPressed |
                                                  QAbstractItemView::SelectedClicked |
                                                  QAbstractItemView::AnyKeyPressed
                                            : QAbstractItemView::NoEditTriggers);

    LblKayit = new QLabel(this);
    LblKayit->setObjectName(QStringLiteral("LblKayit"));
    connect(QMesaiTur, &SqlDataSet::reset, this, [this] { countRows(); });

    AcYeni = NamedAction(QStringLiteral("AcYeni"), QStringLiteral("&Yeni"), this);
    AcDuzelt = NamedAction(QStringLiteral("AcDuzelt"), QStringLiteral("&Düzelt"), this);
    AcSil = NamedAction(QStringLiteral("AcSil"), QStringLiteral("Sil"), this);
    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    acClose->setText(QStringLiteral("Kapat"));
    connect(AcYeni, &QAction::triggered, this,
            [this] { RunGuarded([this] { openRecord(true); }); });
    connect(AcDuzelt, &QAction::triggered, this,
            [this] { RunGuarded([this] { openRecord(false); }); });
    connect(AcSil, &QAction::triggered, this, [this] { RunGuarded([this] { deleteCurrent(); }); });
    connect(AcYazdir, &QAction::triggered, this, [this] { PrintReport(objectName()); });
    connect(GridMesaiTur, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (editable_ && !GroupedMesaiTur->isCaptionRow(index.row()))
            AcDuzelt->trigger();
    });
    // A disabled action ignores trigger() and its shortcut, so a read-only list cannot reach the
    // record dialog or the delete through them.
    for (QAction *action : {AcYeni, AcDuzelt, AcSil, AcYazdir})
        action->setEnabled(editable_);

    PnlButonlar = new QWidget(this);
    PnlButonlar->setObjectName(QStringLiteral("PnlButonlar"));
    QHBoxLayout *buttons = ActionRow({AcYeni, AcDuzelt, AcSil, AcYazdir}, {acClose}, PnlButonlar);
    buttons->setContentsMargins(0, 0, 0, 0);
    PnlButonlar->setLayout(buttons);
    PnlButonlar->setVisible(editable_);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridMesaiTur, 1);
    layout->addWidget(LblKayit);
    layout->addWidget(PnlButonlar);

    OpenChecked(*QMesaiTur);
    ShowOnlyFields(GridMesaiTur, {{kKod, QStringLiteral("Mesai Kodu")},
                                  {kAciklama, QStringLiteral("Açıklama")},
                                  {kEtki, QStringLiteral("Çalışılan Günden Sayılacak mı?")},
                                  {kYemek, QStringLiteral("Yemek Düşülecek mi?")},
                                  {kYol, QStringLiteral("Yol Düşülecek mi?")},
                                  {kFF, QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Mı?")},
                                  {kRenk, QStringLiteral("Renk")}});
    // Hidden after ShowOnlyFields has given it a heading: this flag follows the code's kind and is
    // not set by users.
    GridMesaiTur->setColumnHidden(QMesaiTur->fieldIndex(kFF), true);
    FitGridColumns(GridMesaiTur);
    // Room for the longest colour name, which the built-in rows do not show.
    const int renk = QMesaiTur->fieldIndex(kRenk);
    // The fitted width is kept if it is larger: with a fit of 60 pixels and a name measuring 120,
    // the column becomes 136 pixels wide; with a fit of 150 it stays at 150.
    GridMesaiTur->setColumnWidth(renk, std::max(GridMesaiTur->columnWidth(renk),
                                                GridMesaiTur->fontMetrics().horizontalAdvance(
                                                    QStringLiteral("Cam Göbeği Yeşili")) +
                                                    16));
    countRows();
}

void TFrmMesaiTurTanim::countRows()
{
    LblKayit->setText(FormatNumber(QStringLiteral("0 Kayıt"), Decimal(QMesaiTur->recordCount())));
}

// Decides for both the delegate and commitCell. Going by JEVID, code 9 refuses every cell, while
// code 35 refuses only ETKI_SEKLI and FFKESINTI_ETKI_SEKLI and still takes a new text, colour or
// one of the other two flags.
bool TFrmMesaiTurTanim::cellEditable(int dataSetRow, const QString &field) const
{
    if (!editable_ || dataSetRow < 0 || dataSetRow >= QMesaiTur->recordCount())
        return false;
    const QVariant jevid =
        QMesaiTur->valueAt(dataSetRow, QMesaiTur->fieldIndex(QStringLiteral("JEVID")));
    if (AttendanceCodes::effectsLocked(jevid))
        return false;
    const QString upper = field.toUpper();
    if (AttendanceCodes::workedDayLocked(jevid) && (upper == kEtki || upper == kFF))
        return false;
    return upper == kKod || upper == kAciklama || upper == kRenk || kFlags.contains(upper);
}

void TFrmMesaiTurTanim::commitCell(int dataSetRow, const QString &field, const QVariant &value)
{
    // Tested again because the call was queued: the rows may have been read anew since the editor
    // opened, and the row number may now lie past the end.
    if (!cellEditable(dataSetRow, field))
        return;
    QMesaiTur->moveTo(dataSetRow);
    AttendanceCode code = AttendanceCodes::fromRow(*QMesaiTur);
    const QString upper = field.toUpper();
    // Only the typed field is replaced; the rest keeps what was read from the row, including its
    // id and version, by which the save notices a change made by someone else.
    if (upper == kKod)
        code.kod = value.toString();
    else if (upper == kAciklama)
        code.aciklama = value.toString();
    else if (upper == kRenk)
        code.colorId = value;
    else if (upper == kEtki)
        code.calisilanGun = value.toInt() == 1;
    else if (upper == kYemek)
        code.yemekDusulur = value.toInt() == 1;
    else if (upper == kYol)
        code.yolDusulur = value.toInt() == 1;
    else if (upper == kFF)
        code.ffKesinti = value.toInt() == 1;
    // A refused value needs no reload: nothing was written to the dataset, so the grid still shows
    // the old one.
    if (const auto refusal = AttendanceCodes::check(code)) {
        DlgWarning(refusal->text);
        return;
    }
    try {
        AttendanceCodes::save(code);
    } catch (const AppError &e) {
        DlgError(AttendanceCodes::SaveFailedText + QLatin1Char('\r') + e.message());
    }
    // Runs after a failed save as well, so that a row someone else changed or deleted is shown as
    // it now stands.
    reload(code.mesaiId);
}

void TFrmMesaiTurTanim::reload(const QVariant &mesaiId)
{
    // Reading the rows again may lose the current position, so the row is looked up by its id; a
    // null id, as after a delete, skips that.
    RequeryDataSet(*QMesaiTur);
    if (!mesaiId.isNull())
        QMesaiTur->locate(QStringLiteral("MESAI_ID"), mesaiId);
}

void TFrmMesaiTurTanim::openRecord(bool addMode)
{
    if (!editable_ || (!addMode && QMesaiTur->isEmpty()))
        return;
    const AttendanceCode code =
        addMode ? AttendanceCodes::newCode() : AttendanceCodes::fromRow(*QMesaiTur);
    TFrmMesaiTurKaydi record(code, addMode, AttendanceCodes::groups(),
                             [this](AttendanceCode &saved) {
                                 // An AppError from the save skips the reload and is caught by the
                                 // dialog, which stays open. On success the list is refreshed at
                                 // once, even while the dialog goes on to another new code.
                                 AttendanceCodes::save(saved);
                                 reload(saved.mesaiId);
                             });
    record.exec();
}

void TFrmMesaiTurTanim::deleteCurrent()
{
    if (!editable_ || QMesaiTur->isEmpty())
        return;
    const AttendanceCode code = AttendanceCodes::fromRow(*QMesaiTur);
    // The refusal is found before the user is asked to confirm. A built-in row is handled first,
    // because its refusal goes to a message call of its own.
    const QString refusal = AttendanceCodes::deleteRefusal(code);
    if (AttendanceCodes::isBuiltIn(code)) {
        WarnOriginalData(refusal);
        return;
    }
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Mesai Tür Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    try {
        // remove tests the refusal again, so a code that a timesheet began to use while the
        // question was open is reported here.
        AttendanceCodes::remove(code);
    } catch (const AppError &e) {
        DlgWarning(e.message());
    }
    reload({});
}

void TFrmMesaiTurTanim::dockInto(QWidget *panel)
{
    // With the plain widget flag the form becomes a child area of the panel instead of a window.
    // setParent hides a widget, hence the show() at the end.
    setWindowFlags(Qt::Widget);
    setParent(panel);
    PnlCapt->hide();
    auto *layout = qobject_cast<QBoxLayout *>(panel->layout());
    if (!layout) {
        // A widget can hold only one layout, so one of another kind must go before the box layout
        // is created; deleting null does nothing when the panel had none.
        delete panel->layout();
        layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(this);
    show();
}

TFrmMesaiTurTanim *ShowMesaiTurTanim(bool modal, QWidget *panel)
{
    // The one list there is belongs to its opener: a timesheet's legend is
    // never taken over by the main window's list, nor the other way round.
    if (FrmMesaiTurTanim && FrmMesaiTurTanim->isEditable() != modal)
        throw AppError(QStringLiteral("Mesai türleri listesi başka bir ekranda açık."));
    // The docked list stays open after this call and is returned to the opener; the modal one
    // below is finished with before the return, hence its null result.
    if (!modal) {
        if (!panel)
            throw AppError(QStringLiteral("Mesai türleri listesinin yerleşeceği panel yok."));
        TFrmMesaiTurTanim *list = OpenFormOnce(FrmMesaiTurTanim, false);
        list->dockInto(panel);
        return list;
    }
    TFrmMesaiTurTanim *list = OpenFormOnce(FrmMesaiTurTanim, true);
    list->exec();
    FreeFormVar(FrmMesaiTurTanim);
    return nullptr;
}

void ShowMesaiTurKaydi(bool addMode)
{
    // Without an open list nothing happens, and openRecord itself ignores a read-only one.
    if (FrmMesaiTurTanim)
        FrmMesaiTurTanim->openRecord(addMode);
}
