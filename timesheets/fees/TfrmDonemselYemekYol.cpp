/*
 * Shows a fee's years as a grid of twelve months and stores each amount as it is typed.
 * ShowDonemselYemekYol checks the period, then prepare brings the stored years in line with it and
 * opens the data set before the window runs. A typed amount goes from the cell's editor through
 * enterMonth to storeMonth; if several cells were selected, fillSelection writes it to the rest
 * once the editor has closed. An empty month means one outside the period throughout, and the
 * drawing and the editing rule both rely on that.
 */
#include "TfrmDonemselYemekYol.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QBrush>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kAmountMask = QStringLiteral("0,.00");
// The passive style of cells not in use: a month outside the period.
const QColor kPassiveCell(0xE0, 0xE0, 0xE0);

QString monthField(int month)
{
    return QStringLiteral("M%1").arg(month);
}

// The letter is compared without regard to case, and the rest must be a number from 1 to 12: "M12"
// and "m3" pass, "M13" and "YIL" do not.
bool isMonthField(const QString &field)
{
    bool number = false;
    const int month = field.mid(1).toInt(&number);
    return field.startsWith(QLatin1Char('m'), Qt::CaseInsensitive) && number && month >= 1 &&
           month <= 12;
}

QString captionOf(int yardimTip)
{
    switch (yardimTip) {
    case 1:
        return QStringLiteral("Yemek Ücretleri");
    case 2:
        return QStringLiteral("Yol Ücretleri");
    default:
        return QStringLiteral("Yemek ve Yol Ücretleri");
    }
}

// The months of the fee grid: those outside the period drawn passive.
class MonthlyFeeGridModel : public SqlDataSetModel
{
public:
    using SqlDataSetModel::SqlDataSetModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The period itself is not consulted. Preparation gives each month inside it an amount, at
        // least 0, so a null cell is taken as one outside.
        if (role == Qt::BackgroundRole && index.isValid() &&
            isMonthField(dataSet()->fieldNames().value(index.column())) &&
            dataSet()->valueAt(index.row(), index.column()).isNull())
            return QBrush(kPassiveCell);
        return SqlDataSetModel::data(index, role);
    }
};

// The grid selects the amount of a cell it opens for typing, but the shared
// editor writes its text anew when it gets the focus: selected again, the
// key that opened the cell types over the amount instead of after it.
class MonthEditor : public AmountEdit
{
public:
    using AmountEdit::AmountEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        AmountEdit::focusInEvent(event);
        selectAll();
    }
};

// A typed month goes to the screen, which knows the grid's selection.
class MonthCellDelegate : public NumberCellDelegate
{
public:
    MonthCellDelegate(TfrmDonemselYemekYol *screen, QObject *parent)
        : NumberCellDelegate(kAmountMask, parent), screen_(screen)
    {}

    // No fee is negative.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new MonthEditor(parent);
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        editor->setDecimals(2);
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        // The cast relies on createEditor, which makes a MonthEditor and so an AmountEdit. The
        // model is bypassed here because the screen also has to fill the other selected cells.
        screen_->enterMonth(index, static_cast<AmountEdit *>(editor)->value());
    }

private:
    TfrmDonemselYemekYol *screen_;
};

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Builds the window and keeps the key, period and amount, but loads no rows; prepare must run
// before the window is shown.
TfrmDonemselYemekYol::TfrmDonemselYemekYol(const FeeScreenKey &key, const FeePeriod &period,
                                           const Decimal &tutar)
    : DosyaId(key.dosyaId), DosyaPozId(key.dosyaPozId), EkranTip(key.ekranTip),
      YardimTip(key.yardimTip), BaslangicTarihi(period.start), BitisTarihi(period.end), Tutar(tutar)
{
    setObjectName(QStringLiteral("frmDonemselYemekYol"));
    setWindowTitle(captionOf(YardimTip));
    InitFormResources(ImgCapt, 8);

    lblBaslangicTarihi = valueLabel(QStringLiteral("lblBaslangicTarihi"), this);
    lblBitisTarihi = valueLabel(QStringLiteral("lblBitisTarihi"), this);
    lblTemelUcret = valueLabel(QStringLiteral("lblTemelUcret"), this);
    auto *head = new QGridLayout;
    const QList<QPair<QString, QLabel *>> labels = {
        {QStringLiteral("Başlangıç Tarihi :"), lblBaslangicTarihi},
        {QStringLiteral("Bitiş Tarihi :"), lblBitisTarihi},
        {QStringLiteral("Temel Ücret :"), lblTemelUcret}};
    // Captions take the even columns 0, 2 and 4 and their values the odd ones beside them; column
    // 6 takes the spare width, keeping the pairs together on the left.
    for (int i = 0; i < labels.size(); ++i) {
        head->addWidget(new QLabel(labels[i].first, this), 0, 2 * i);
        head->addWidget(labels[i].second, 0, 2 * i + 1);
        head->setColumnMinimumWidth(2 * i + 1, 110);
    }
    head->setColumnStretch(6, 1);

    QDonemselYemekYol = new SqlDataSet(FeeScreenQueryText(), this);
    QDonemselYemekYol->setObjectName(QStringLiteral("QDonemselYemekYol"));
    QDonemselYemekYol->setUpdateTable(QStringLiteral("DONEMSEL_YEMEK_YOL"), QStringLiteral("ID"));

    GridDonemselYemekYol = new QTableView(this);
    GridDonemselYemekYol->setObjectName(QStringLiteral("GridDonemselYemekYol"));
    auto *model = new MonthlyFeeGridModel(QDonemselYemekYol, GridDonemselYemekYol);
    GridDonemselYemekYol->setModel(model);
    SqlDataSetModel::keepCursorTogether(GridDonemselYemekYol, QDonemselYemekYol);
    QStringList months;
    for (int month = 1; month <= 12; ++month) {
        months << monthField(month);
        model->setDisplayFormat(monthField(month), numberDisplay(kAmountMask));
    }
    model->setEditableFields(months);
    // Asked anew for each cell, so it follows archived_ after prepare has set it. Refusing null
    // cells keeps amounts from being typed into months outside the period.
    model->setCellEditable([this](int row, const QString &field) {
        return !archived_ &&
               !QDonemselYemekYol->valueAt(row, QDonemselYemekYol->fieldIndex(field)).isNull();
    });
    GridDonemselYemekYol->setItemDelegate(new MonthCellDelegate(this, GridDonemselYemekYol));
    // Single cells can be selected across months and years, which is what lets one typed amount
    // fill many of them.
    GridDonemselYemekYol->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridDonemselYemekYol->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridDonemselYemekYol->setEditTriggers(QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);

    AcBaslangicDegerleri = NamedAction(QStringLiteral("AcBaslangicDegerleri"),
                                       QStringLiteral("Başlangıç Değerlerine Döndür"), this);
    connect(AcBaslangicDegerleri, &QAction::triggered, this,
            [this] { RunGuarded([this] { resetToDefaults(); }); });
    AcKapat = acClose;
    AcKapat->setObjectName(QStringLiteral("AcKapat"));
    AcKapat->setShortcut(Qt::Key_Escape);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(head);
    layout->addWidget(GridDonemselYemekYol, 1);
    layout->addLayout(ActionRow({AcBaslangicDegerleri}, {AcKapat}, this));
    // Each month as wide as a five-digit amount in the current row's bold.
    QFont bold = GridDonemselYemekYol->font();
    bold.setBold(true);
    const int monthWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("99.999,99")) + 16;
    GridDonemselYemekYol->horizontalHeader()->setMinimumSectionSize(monthWidth);
    // Thirteen columns: the year and the twelve months.
    resize(13 * monthWidth + 80, 360);
}

// The order must match FeeScreenKey's fields: all four are ints, so a swap would compile and
// address another fee.
FeeScreenKey TfrmDonemselYemekYol::key() const
{
    return {DosyaId, DosyaPozId, EkranTip, YardimTip};
}

// The order matters: the archive flag decides whether anything may be written, and the years have
// to be stored before the data set is reopened to show them. An archived file skips the
// preparation and is shown as it stands, read-only and without the reset.
void TfrmDonemselYemekYol::prepare()
{
    lblBaslangicTarihi->setText(BaslangicTarihi.toString(QStringLiteral("dd.MM.yyyy")));
    lblBitisTarihi->setText(BitisTarihi.toString(QStringLiteral("dd.MM.yyyy")));
    lblTemelUcret->setText(FormatNumber(kAmountMask, Tutar));
    archived_ = FeeFileArchived(DosyaId);
    if (!archived_)
        PrepareFeeYears(key(), {BaslangicTarihi, BitisTarihi}, Tutar, FeeFill::KeepEntered);
    AcBaslangicDegerleri->setEnabled(!archived_);
    QDonemselYemekYol->setReadOnly(archived_);
    QDonemselYemekYol->setParams(FeeScreenParams(key()));
    ReopenDataSet(*QDonemselYemekYol);
    QList<GridField> shown{{QStringLiteral("YIL"), QStringLiteral("Yıl")}};
    for (int month = 1; month <= 12; ++month)
        shown.append({monthField(month), TurkishMonthName(month)});
    ShowOnlyFields(GridDonemselYemekYol, shown);
    // The months share the width alike: no one month is the grid's widest.
    QHeaderView *header = GridDonemselYemekYol->horizontalHeader();
    for (int month = 1; month <= 12; ++month)
        header->setSectionResizeMode(QDonemselYemekYol->fieldIndex(monthField(month)),
                                     QHeaderView::Stretch);
}

void TfrmDonemselYemekYol::resetToDefaults()
{
    if (archived_ ||
        DlgConfirm(QStringLiteral("Mevcut değerler silineecek,\rBaşlangıç değerlerine geri "
                                  "dönecektir, Onaylıyor musunuz?")) == mrNo)
        return;
    PrepareFeeYears(key(), {BaslangicTarihi, BitisTarihi}, Tutar, FeeFill::DefaultAmount);
    // The row is remembered by position, which still means the same year afterwards because the
    // rows are ordered by year and the period has not changed. The check below covers an empty or
    // shorter list.
    const int row = QDonemselYemekYol->currentRow();
    ReopenDataSet(*QDonemselYemekYol);
    if (row >= 0 && row < QDonemselYemekYol->recordCount())
        QDonemselYemekYol->moveTo(row);
}

void TfrmDonemselYemekYol::enterMonth(const QModelIndex &cell, const std::optional<Decimal> &typed)
{
    // A cleared editor stores 0. A null would make the month look outside the period and lock it
    // against further typing.
    const Decimal amount = typed.value_or(Decimal());
    // Taken before the store, so that nothing that posting does to the grid can change the list of
    // cells to fill.
    const QModelIndexList selected = GridDonemselYemekYol->selectionModel()->selectedIndexes();
    RunGuarded([&] { storeMonth(cell, amount); });
    if (selected.size() <= 1)
        return;
    // The editor is still open here; moving through the rows must wait
    // until the grid has closed it.
    pendingFill_ = PendingFill{selected, cell, amount};
    QMetaObject::invokeMethod(this, &TfrmDonemselYemekYol::fillSelection, Qt::QueuedConnection);
}

// Writes and posts one cell. Cells that take no typing are passed over silently, so a selection
// may run across the year column or months outside the period; a row past the end is ignored too.
void TfrmDonemselYemekYol::storeMonth(const QModelIndex &cell, const Decimal &amount)
{
    QAbstractItemModel *model = GridDonemselYemekYol->model();
    if (cell.row() >= model->rowCount() || !(model->flags(cell) & Qt::ItemIsEditable) ||
        !model->setData(cell, QVariant::fromValue(amount)))
        return;
    try {
        PostChecked(*QDonemselYemekYol);
    } catch (...) {
        // The failed change is dropped before the error goes on, so the row is not left in edit
        // mode. The rethrow also ends the loop in fillSelection, leaving the later cells
        // unwritten.
        CancelIfEditing(*QDonemselYemekYol);
        throw;
    }
}

void TfrmDonemselYemekYol::fillSelection()
{
    if (!pendingFill_)
        return;
    // Emptied before any cell is stored, so the fill runs once even when done has called this
    // directly and the queued call arrives later.
    const PendingFill fill = *std::exchange(pendingFill_, std::nullopt);
    QItemSelection selection;
    RunGuarded([&] {
        for (const QModelIndex &cell : fill.cells) {
            selection.select(cell, cell);
            // The cell that was typed into has already been stored by enterMonth.
            if (cell != fill.current)
                storeMonth(cell, fill.amount);
        }
        // Back to where the user typed, the selection as it was.
        QDonemselYemekYol->moveTo(fill.current.row());
    });
    QItemSelectionModel *selectionModel = GridDonemselYemekYol->selectionModel();
    // Moves the current cell without touching the selection, which the next call then replaces
    // with the rebuilt one.
    selectionModel->setCurrentIndex(fill.current, QItemSelectionModel::NoUpdate);
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TfrmDonemselYemekYol::done(int result)
{
    // A month still in its editor, and the rest of a selection it was typed
    // over, are stored before the screen goes: the close button takes no
    // focus from the editor.
    for (AmountEdit *editor : GridDonemselYemekYol->viewport()->findChildren<AmountEdit *>()) {
        // An editor that has been closed can still be a child of the viewport while it waits for
        // deletion; committing it would store its amount again.
        if (!editor->isVisible())
            continue;
        // Called by name because these slots are protected in the view. The commit comes first: it
        // reaches enterMonth through the delegate, and closing the editor alone with NoHint would
        // lose the typed amount.
        QMetaObject::invokeMethod(GridDonemselYemekYol, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(
            GridDonemselYemekYol, "closeEditor", Q_ARG(QWidget *, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    // The commit above may only have queued a fill, so it is run here at once, before the window
    // closes.
    fillSelection();
    TFormDxSkinModal1::done(result);
}

// Opens the screen modally for one fee and returns when it closes. A refused period ends with a
// warning before any form is made or any row is touched.
void ShowDonemselYemekYol(int dosyaId, int dosyaPozId, int ekranTip, int yardimTip,
                          const QDate &bas, const QDate &bit, const Decimal &tutar)
{
    const FeePeriod period{bas, bit};
    if (const auto refusal = FeePeriodRefusal(period)) {
        DlgWarning(*refusal);
        return;
    }
    static QPointer<TfrmDonemselYemekYol> form;
    RunGuarded([&] {
        OpenFormOnce(form, FeeScreenKey{dosyaId, dosyaPozId, ekranTip, yardimTip}, period, tutar);
        form->prepare();
        form->exec();
    });
    // Stands outside the guarded block, so the form is also released after prepare has failed and
    // exec was never reached.
    FreeFormVar(form);
}
