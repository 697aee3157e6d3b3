/*
 * Shows a payment's quantity rows in an upper grid with the current row's typed lines in a panel
 * below, and keeps the two in step. Scrolling, filtering or refreshing the rows leads to
 * rowChanged, which stores a pending line and reopens the lines for the new row. A stored or
 * deleted line leads to retotal, which writes the row's totals and reads the rows again. Button
 * handlers run inside ReportErrors, so an AppError becomes a message. Closing stores the last line
 * and then recomputes the payment, and gHizliButonNo tells the caller which quick button ended the
 * dialog.
 */
#include "TFrmYesilDefter.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "GreenBookRows.h"
#include "GridFields.h"
#include "MainWindowGlobals.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberFormatRules.h"
#include "NumberDisplay.h"
#include "PaymentRecompute.h"
#include "Permissions.h"
#include "QuantityRows.h"
#include "ReportedErrors.h"
#include "ReportCall.h"
#include "Session.h"
#include "SessionHost.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmDosyaPozListe.h"
#include "TFrmYesilDefterHizliGiris.h"
#include "TdmStyles.h"
#include "TimesheetDispatcher.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// Becomes null by itself when the form is destroyed, so YesilDefter and CloseYesilDefter can test
// it at any time.
QPointer<TFrmYesilDefter> gFrmYesilDefter;

// Serves both as the form's object name and as the name handed to PrintReport, so changing it
// affects printing too.
const QString kFormName = QStringLiteral("FrmYesilDefter");
const QString kNothingToPrint =
    QStringLiteral("Yeşil defterde yazdırılacak kalem bulunmamaktadır.");
// The two kQuick values are left in gHizliButonNo for the caller. kFuelSheet below is also 10, but
// that is a row kind read from PUANTAJ_CETVEL_ID and has nothing to do with the button number.
constexpr int kQuickItems = 10;
constexpr int kQuickWorkDone = 40;
constexpr int kGroupedItem = 21;
constexpr int kFuelSheet = 10;
constexpr int kTimesheetPermission = 11;
// Tags that tie a field to its number format: tagAmounts puts them on the grid fields, and
// useAmountEditors looks up the quantity mask by the same tag.
constexpr int kQuantityTag = 0;
constexpr int kPercentageTag = 3;

const QList<GridField> kRowColumns = {
    {QStringLiteral("KODU"), QStringLiteral("Kalem No")},
    {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
    {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
    {QStringLiteral("SOZMIKTAR"), QStringLiteral("Sözleşme Miktarı")},
    {QStringLiteral("MIKTAR"), QStringLiteral("Bu Hakediş Miktarı")},
    {QStringLiteral("YUZDE"), QStringLiteral("Bu Hakediş Gerçekleşme Yüzdesi %")},
    {QStringLiteral("ONCEKI_MIKTAR"), QStringLiteral("Önceki Hakediş Miktarı")},
    {QStringLiteral("ONCEKI_YUZDE"), QStringLiteral("Önceki Hakediş Gerçekleşme Yüzdesi %")},
    {QStringLiteral("TOPLAM_MIKTAR"), QStringLiteral("Toplam Hakediş Miktarı")},
    {QStringLiteral("TOPLAM_YUZDE"), QStringLiteral("Toplam Hakediş Gerçekleşme Yüzdesi %")},
    {QStringLiteral("KALAN_MIKTAR"), QStringLiteral("Kalan Miktar")}};
// openData hides this group when the contract is a lump sum and the kLumpSumOnly group when it is
// not. A column of kRowColumns named in neither list, such as KALAN_MIKTAR, shows in both cases.
const QStringList kUnitPriceOnly = {QStringLiteral("MIKTAR"), QStringLiteral("ONCEKI_MIKTAR"),
                                    QStringLiteral("TOPLAM_MIKTAR")};
const QStringList kLumpSumOnly = {QStringLiteral("YUZDE"), QStringLiteral("ONCEKI_YUZDE"),
                                  QStringLiteral("TOPLAM_YUZDE")};

const QString kTimesheetInfo =
    QStringLiteral("Puantaj cetvelinde yapmış olduğunuz değişikliklerin hakediş kapağına "
                   "yansıması için kapağı açmanız gerekiyor\nLütfen kapağına kadar tüm ekranların "
                   "açılmasını sağlayınız.");

// L_POZ_ID above 0 marks a sub-item; 0 is a main item of the contract.
bool isSubItem(const DataRow &row)
{
    return row.asInt(QStringLiteral("L_POZ_ID")) > 0;
}

int kindOf(const DataRow &row)
{
    return row.asInt(QStringLiteral("PUANTAJ_CETVEL_ID"));
}

// Keeps the hourglass and the detached grids for the length of a long run.
class BusyGrids
{
public:
    // The work is undone in the destructor, so an exception thrown during a long run still brings
    // back the cursor and the grids. The object must not outlive the data set it refers to.
    explicit BusyGrids(SqlDataSet &rows) : rows_(rows)
    {
        rows_.disableControls();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyGrids()
    {
        QApplication::restoreOverrideCursor();
        rows_.enableControls();
    }
    // A copy would restore the cursor and enable the controls a second time.
    BusyGrids(const BusyGrids &) = delete;
    BusyGrids &operator=(const BusyGrids &) = delete;

private:
    SqlDataSet &rows_;
};

// Quantities take the file's on-account decimals, percentages its percentage
// decimals.
void tagAmounts(SqlDataSetModel *model)
{
    for (const char *quantity : {"SOZMIKTAR", "MIKTAR", "ONCEKI_MIKTAR", "TOPLAM_MIKTAR",
                                 "KALAN_MIKTAR"})
        model->setFieldTag(QLatin1String(quantity), kQuantityTag);
    for (const char *share : {"YUZDE", "ONCEKI_YUZDE", "TOPLAM_YUZDE"})
        model->setFieldTag(QLatin1String(share), kPercentageTag);
}

// Down on the last line and Insert start a new line, as in the grids the
// clerks know.
class LineKeys : public QObject
{
public:
    // The grid is passed as parent and so owns the filter, which keeps grid_ valid for the
    // filter's whole life.
    LineKeys(QTableView *grid, std::function<void()> newLine)
        : QObject(grid), grid_(grid), newLine_(std::move(newLine))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While a cell editor is open on the current cell the keys belong to that cell, so they
        // pass through untouched.
        if (event->type() != QEvent::KeyPress || grid_->indexWidget(grid_->currentIndex()))
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int rows = grid_->model()->rowCount();
        // With 3 lines and the current row at 2, Down matches 3 - 1 and starts a line; at row 1 it
        // just moves down. In an empty grid Down starts the first line.
        if (key == Qt::Key_Insert ||
            (key == Qt::Key_Down && (rows == 0 || grid_->currentIndex().row() == rows - 1))) {
            newLine_();
            // Returning true swallows the key, otherwise the grid would also move its current cell
            // after the new line was set up.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *grid_;
    std::function<void()> newLine_;
};

} // namespace

// The order of the steps matters: the grids attach to the data sets, the layout takes in the
// grids, and ZeroQuantitiesOfTediye runs before openData so that the rows are read after its
// changes.
TFrmYesilDefter::TFrmYesilDefter() : service_(gTeminTuru == 3), lumpSum_(gSozlesmeTipi == 1)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Yeşil Defter"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(1100, 650);
    buildDataSets();
    buildGrids();
    buildLayout();
    ZeroQuantitiesOfTediye(gHakedisID);
    openData();
}

TFrmYesilDefter::~TFrmYesilDefter() = default;

void TFrmYesilDefter::buildDataSets()
{
    QHakedisMetraj = new SqlDataSet(GreenBookRowsSql(), this);
    QHakedisMetraj->setObjectName(QStringLiteral("QHakedisMetraj"));
    QHakedisMetraj->setReadOnly(true);
    QHakedisMetraj->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    QHakedisMetraj->on.afterScroll = [this](SqlDataSet &) { rowChanged(); };

    QHakedisMetrajDetay = new SqlDataSet(GreenBookLinesSql(), this);
    QHakedisMetrajDetay->setObjectName(QStringLiteral("QHakedisMetrajDetay"));
    QHakedisMetrajDetay->setUpdateTable(QStringLiteral("HAKEDIS_METRAJ_DETAY"),
                                        QStringLiteral("ID"));
    QHakedisMetrajDetay->setParam(QStringLiteral("PrmMetrajID"), 0);
    QHakedisMetrajDetay->on.afterPost = [this](SqlDataSet &q) {
        // The row is re-totalled once the post is over, wherever it came from
        // (leaving the line, another row, the close).
        postedMetrajId_ = q.asInt(QStringLiteral("METRAJ_ID"));
        // A zero timer runs when control is back in the event loop, since re-totalling reopens the
        // very data set that is still posting. With this form as context the call is dropped if
        // the form is destroyed first.
        QTimer::singleShot(0, this, [this] { ReportErrors([this] { lineStored(); }); });
    };
    QHakedisMetrajDetay->on.newRecord = [this](SqlDataSet &q) {
        // A new line belongs to the current row of the upper grid, so there must be one; startLine
        // returns early when the grid is empty.
        const int metrajId = QHakedisMetraj->asInt(QStringLiteral("METRAJ_ID"));
        q.setValue(QStringLiteral("METRAJ_ID"), metrajId);
        q.setValue(QStringLiteral("SIRA_NO"), NextLineNo(metrajId));
        q.setValue(QStringLiteral("KILITLI"), 0);
    };
    // A transferred line is refused at the save too, whatever typed into it.
    QHakedisMetrajDetay->on.beforePost = [this](SqlDataSet &q) {
        // New lines pass without this check; it concerns changes to lines already stored.
        if (q.state() != SqlDataSet::State::Edit)
            return;
        QVariantMap typed;
        for (const char *field : {"ACIKLAMA", "MIKTAR", "YUZDE"})
            typed.insert(QLatin1String(field), q.value(QLatin1String(field)));
        const QString refusal = LineChangeRefusal(q.asInt(QStringLiteral("ID")),
                                                  kindOf(QHakedisMetraj->current()), typed);
        // The exception stops the post. settleLine catches it, cancels the edit so the stored
        // values show again, and passes it on to be reported.
        if (!refusal.isEmpty())
            throw AppError(refusal);
    };

    // These sets are prepared but not opened here; AcYazdirExecute reopens them just before
    // printing.
    const auto printQuery = [this](const char *name, const QString &sql) {
        auto *q = new SqlDataSet(sql, this);
        q->setObjectName(QLatin1String(name));
        q->setReadOnly(true);
        q->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
        return q;
    };
    qDosyaPoz = printQuery("qDosyaPoz", SubstituteItemsSql());
    qJoker = printQuery("qJoker", SubstitutesSql());

    // The released set gets this form as its parent, which from then on deletes it. Timer1Timer
    // uses it as the target for items taken from the list.
    QHakedisMetrajEkle = OpenQuantityRows(gHakedisID, gUserID).release();
    QHakedisMetrajEkle->setParent(this);
    QHakedisMetrajEkle->setObjectName(QStringLiteral("QHakedisMetrajEkle"));
}

void TFrmYesilDefter::buildGrids()
{
    grYesilDefter = new QTableView(this);
    grYesilDefter->setObjectName(QStringLiteral("grYesilDefter"));
    grYesilDefter->setSelectionBehavior(QAbstractItemView::SelectRows);
    grYesilDefter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = SqlDataSetModel::attach(grYesilDefter, QHakedisMetraj);
    tagAmounts(model);
    model->setRowForeground([this](int row) {
        // The tests run from strongest to weakest. A main item with KALAN_MIKTAR of -5 turns red,
        // except for kind 21; a row with L_FAZLA_MESAI_VAR = 1 keeps the normal colour even if it
        // is a sub-item; other sub-items are gray. A KALAN_MIKTAR that does not convert falls back
        // to an empty Decimal.
        auto field = [&](const char *name) {
            return QHakedisMetraj->valueAt(row, QHakedisMetraj->fieldIndex(QLatin1String(name)));
        };
        const int kind = field("PUANTAJ_CETVEL_ID").toInt();
        const bool sub = field("L_POZ_ID").toInt() > 0;
        const auto kalan = Decimal::fromVariant(field("KALAN_MIKTAR")).value_or(Decimal());
        if (!sub && kalan < Decimal(0) && kind != kGroupedItem)
            return QVariant(QColor(Qt::red));
        if (field("L_FAZLA_MESAI_VAR").toInt() == 1 && kind != kGroupedItem)
            return QVariant();
        return sub ? QVariant(QColor(Qt::gray)) : QVariant();
    });
    ApplyGridNumberFormats(grYesilDefter);
    connect(grYesilDefter, &QTableView::doubleClicked, this,
            [this] { ReportErrors([this] { AcPuantajExecute(); }); });

    grYesilDefterDetay = new QTableView(this);
    grYesilDefterDetay->setObjectName(QStringLiteral("grYesilDefterDetay"));
    auto *lines = SqlDataSetModel::attach(grYesilDefterDetay, QHakedisMetrajDetay);
    tagAmounts(lines);
    // Decides cell by cell from the line's KILITLI flag and the kind of the row above it. The
    // beforePost check repeats the refusal at the save, so the two rules should be changed
    // together.
    lines->setCellEditable([this](int row, const QString &field) {
        const QVariant kilitli = QHakedisMetrajDetay->valueAt(
            row, QHakedisMetrajDetay->fieldIndex(QStringLiteral("KILITLI")));
        return LineFieldEditable(kilitli.toInt() == 1, kindOf(QHakedisMetraj->current()), field);
    });
    auto *deleteLine = NamedAction(QStringLiteral("AcDetaySil"), QStringLiteral("Satır Sil"), this);
    deleteLine->setShortcut(Qt::Key_Delete);
    // Delete acts while the lines grid or one of its children has the focus, so pressing it in the
    // upper grid does not remove a line.
    deleteLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grYesilDefterDetay->addAction(deleteLine);
    connect(deleteLine, &QAction::triggered, this,
            [this] { ReportErrors([this] { DeleteDetailLine(); }); });
    grYesilDefterDetay->installEventFilter(new LineKeys(grYesilDefterDetay, [this] {
        ReportErrors([this] { startLine(); });
    }));
}

void TFrmYesilDefter::useAmountEditors()
{
    // Quantities and percentages are typed in the amount editor, so "9,5" is
    // read exactly and what is no number is refused with a message. A line is
    // posted as its number is confirmed with Enter, so the row's totals follow
    // each entry; Tab goes on to the next cell.
    const QString mask =
        NumberFormatForTag(FormatPlace::Grid, kQuantityTag, CurrentNumberFormatSettings())
            .value_or(NumberFormatRule{2, QStringLiteral(",0.00"), {}})
            .displayMask;
    for (const char *field : {"MIKTAR", "YUZDE"}) {
        auto *cells = new NumberCellDelegate(mask, grYesilDefterDetay);
        // The delegates are placed by field index, which is why openData calls this method after
        // rowChanged has opened the lines.
        grYesilDefterDetay->setItemDelegateForColumn(
            QHakedisMetrajDetay->fieldIndex(QLatin1String(field)), cells);
        // Queued so that the view finishes closing its editor first; PostDetailLine reopens the
        // lines and would otherwise pull the rows away from under the editor.
        connect(cells, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        ReportErrors([this] { PostDetailLine(); });
                },
                Qt::QueuedConnection);
    }
}

void TFrmYesilDefter::buildLayout()
{
    // Creates the action, stores it in the member passed by reference and connects its handler
    // through ReportErrors. With a null handler nothing is connected: AcYesilDefterDetayGoster
    // works through its checked state, and AcKapat is wired to reject by hand.
    auto action = [this](QAction *&slot, const char *name, const QString &text,
                         void (TFrmYesilDefter::*execute)()) {
        slot = NamedAction(QString::fromLatin1(name), text, this);
        if (execute)
            connect(slot, &QAction::triggered, this,
                    [this, execute] { ReportErrors([this, execute] { (this->*execute)(); }); });
    };
    action(AcPuantaj, "AcPuantaj", QStringLiteral("Puantaj Cetveli"),
           &TFrmYesilDefter::AcPuantajExecute);
    action(AcDetayliGiris, "AcDetayliGiris", QStringLiteral("Detaylı Giriş"),
           &TFrmYesilDefter::AcDetayliGirisExecute);
    action(AcHizliGiris, "AcHizliGiris", QStringLiteral("Hızlı Giriş"),
           &TFrmYesilDefter::AcHizliGirisExecute);
    action(AcYesilDefterDetayGoster, "AcYesilDefterDetayGoster",
           QStringLiteral("Yeşil Defter Detay Göster"), nullptr);
    AcYesilDefterDetayGoster->setCheckable(true);
    action(AcOncekiHakedisMiktarGuncelle, "AcOncekiHakedisMiktarGuncelle",
           QStringLiteral("Önceki Hakediş Miktarlarını Güncelle"),
           &TFrmYesilDefter::AcOncekiHakedisMiktarGuncelleExecute);
    action(AcSil, "AcSil", QStringLiteral("Sil"), &TFrmYesilDefter::AcSilExecute);
    action(AcYazdir, "AcYazdir", QStringLiteral("Yazdır"), &TFrmYesilDefter::AcYazdirExecute);
    action(AcTumPuantajYazdir, "AcTumPuantajYazdir", QStringLiteral("Tüm Puantajları Yazdır"),
           &TFrmYesilDefter::AcTumPuantajYazdirExecute);
    action(AcKapat, "AcKapat", QStringLiteral("Kapat"), nullptr);
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    // Switches off the button alone. A double click on the grid reaches AcPuantajExecute without
    // it, so the method tests gHakedisCokAylik again.
    AcPuantaj->setEnabled(!gHakedisCokAylik);

    auto *menu = new QMenu(this);
    menu->addAction(AcDetayliGiris);
    menu->addAction(AcHizliGiris);
    BtnMiktarGirisi = new QToolButton(this);
    BtnMiktarGirisi->setObjectName(QStringLiteral("BtnMiktarGirisi"));
    BtnMiktarGirisi->setText(QStringLiteral("Miktar Girişi"));
    BtnMiktarGirisi->setMenu(menu);
    BtnMiktarGirisi->setPopupMode(QToolButton::InstantPopup);

    cbAltKalemler = new QCheckBox(QStringLiteral("Alt Kalemleri Göster"), this);
    cbAltKalemler->setObjectName(QStringLiteral("cbAltKalemler"));
    // One of the two boxes is visible at a time: this one for service contracts, cbTumKalemler for
    // the others. applyRowFilter reads the box that belongs to the contract.
    cbAltKalemler->setVisible(service_);
    cbTumKalemler = new QCheckBox(QStringLiteral("Tüm Kalemleri Göster"), this);
    cbTumKalemler->setObjectName(QStringLiteral("cbTumKalemler"));
    // Ticked before the signal is connected, so applyRowFilter does not run while the rows are
    // still closed. The form therefore starts with the filter off when it is not a service
    // contract.
    cbTumKalemler->setChecked(true);
    cbTumKalemler->setVisible(!service_);
    connect(cbAltKalemler, &QCheckBox::toggled, this, [this] { applyRowFilter(); });
    connect(cbTumKalemler, &QCheckBox::toggled, this, [this] { applyRowFilter(); });

    PNYesilDefterDetay = new QWidget(this);
    PNYesilDefterDetay->setObjectName(QStringLiteral("PNYesilDefterDetay"));
    auto *detail = new QVBoxLayout(PNYesilDefterDetay);
    auto *header = new QLabel(PNYesilDefterDetay);
    // rowChanged finds the label by this name to write the current item's code and description;
    // under another name the heading would stay empty.
    header->setObjectName(QStringLiteral("LblDetayBaslik"));
    detail->addWidget(header);
    detail->addWidget(grYesilDefterDetay);
    PNYesilDefterDetay->setVisible(false);
    // Follows the action at once, but rowChanged may hide the panel again for a row that takes no
    // lines.
    connect(AcYesilDefterDetayGoster, &QAction::toggled, PNYesilDefterDetay, &QWidget::setVisible);

    auto *items = NamedAction(QStringLiteral("AcSozlesmeKalemleri"),
                              QStringLiteral("Sözleşme Kalemleri"), this);
    auto *workDone = NamedAction(QStringLiteral("AcYapilanIsler"),
                                 QStringLiteral("Yapılan İşler Listesi"), this);
    connect(items, &QAction::triggered, this, [this] { quickButton(kQuickItems); });
    connect(workDone, &QAction::triggered, this, [this] { quickButton(kQuickWorkDone); });

    ApplyGridNumberFormats(grYesilDefterDetay);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ReportErrors([this] { Timer1Timer(); }); });

    auto *options = new QHBoxLayout;
    options->addWidget(cbAltKalemler);
    options->addWidget(cbTumKalemler);
    options->addStretch(1);
    auto *quick = new QHBoxLayout;
    quick->addWidget(ActionButton(items, this));
    quick->addWidget(ActionButton(workDone, this));
    quick->addStretch(1);
    auto *buttons = ActionRow({AcPuantaj, AcYesilDefterDetayGoster, AcOncekiHakedisMiktarGuncelle,
                               AcSil, AcYazdir, AcTumPuantajYazdir},
                              {AcKapat}, this);
    buttons->insertWidget(0, BtnMiktarGirisi);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(options);
    layout->addWidget(grYesilDefter, 3);
    layout->addWidget(PNYesilDefterDetay, 2);
    layout->addLayout(buttons);
    layout->addLayout(quick);
}

void TFrmYesilDefter::openData()
{
    QHakedisMetraj->open();
    // Lays out the whole list of columns first; the loops below then hide the group that does not
    // suit the contract. With lumpSum_ true MIKTAR, ONCEKI_MIKTAR and TOPLAM_MIKTAR disappear and
    // the three percentage columns stay.
    ShowOnlyFields(grYesilDefter, kRowColumns, FieldOrder::AsListed);
    for (const QString &field : kUnitPriceOnly)
        grYesilDefter->setColumnHidden(QHakedisMetraj->fieldIndex(field), lumpSum_);
    for (const QString &field : kLumpSumOnly)
        grYesilDefter->setColumnHidden(QHakedisMetraj->fieldIndex(field), !lumpSum_);
    applyRowFilter();
    rowChanged();
    useAmountEditors();
    // Disabling the panel also disables the grid inside it, so a locked or archived payment can
    // still show its lines but not take typing.
    PNYesilDefterDetay->setEnabled(editable());
    AcHizliGiris->setEnabled(editable());
}

bool TFrmYesilDefter::editable() const
{
    // Either flag alone makes the payment read-only. The handlers that change lines or rows test
    // this themselves and do not rely on disabled buttons.
    return !gHakedisKilitli && !gArsivde;
}

// For a service contract the unticked box leaves main items and kind 21 rows, the latter even when
// they are sub-items. For other contracts the unticked box leaves rows whose TOPLAM_MIKTAR is
// above zero: 5 stays, while 0 and null go. The current row can change with the filter, so the
// lines are reloaded at the end.
void TFrmYesilDefter::applyRowFilter()
{
    if (service_ && cbAltKalemler->isChecked()) {
        QHakedisMetraj->clearFilter();
    } else if (service_) {
        QHakedisMetraj->setFilter([](const DataRow &row) {
            return kindOf(row) == kGroupedItem || !isSubItem(row);
        });
    } else if (!cbTumKalemler->isChecked()) {
        QHakedisMetraj->setFilter([](const DataRow &row) {
            return !row.value(QStringLiteral("TOPLAM_MIKTAR")).isNull() &&
                   row.asDecimal(QStringLiteral("TOPLAM_MIKTAR")) > Decimal(0);
        });
    } else {
        QHakedisMetraj->clearFilter();
    }
    rowChanged();
}

void TFrmYesilDefter::rowChanged()
{
    // A line typed under the row left behind is kept; its row is re-totalled
    // after the scroll (afterPost).
    settleLine();
    const bool any = !QHakedisMetraj->isEmpty();
    // With no rows the parameter is 0, the same value the set was created with.
    QHakedisMetrajDetay->setParam(QStringLiteral("PrmMetrajID"),
                                  any ? QHakedisMetraj->asInt(QStringLiteral("METRAJ_ID")) : 0);
    ReopenDataSet(*QHakedisMetrajDetay);
    ShowOnlyFields(grYesilDefterDetay,
                   {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    lumpSum_ ? GridField{QStringLiteral("YUZDE"),
                                         QStringLiteral("Gerçekleşme Yüzdesi %")}
                             : GridField{QStringLiteral("MIKTAR"), QStringLiteral("Hakediş Miktarı")}},
                   FieldOrder::AsListed);
    if (auto *header = findChild<QLabel *>(QStringLiteral("LblDetayBaslik")))
        header->setText(any ? QHakedisMetraj->value(QStringLiteral("L_KODU")).toString() +
                                  QStringLiteral(" - ") +
                                  QHakedisMetraj->value(QStringLiteral("L_TANIMI")).toString()
                            : QString());
    const int kind = any ? kindOf(QHakedisMetraj->current()) : 0;
    // Kinds 10, 22 and 23 take no typed lines here, so entry and the detail panel are switched
    // off. Kind 19 is not among them, although the quick entry leaves it out.
    const bool noLines = kind == 10 || kind == 22 || kind == 23;
    for (QAction *a : {AcDetayliGiris, AcYesilDefterDetayGoster})
        a->setEnabled(!noLines);
    BtnMiktarGirisi->setEnabled(!noLines);
    BtnMiktarGirisi->setVisible(!gHakedisKilitli);
    // The main row of a group takes its quantity from its sub-items, so its panel is hidden as
    // well. The action stays ticked, which lets the panel come back when the user moves on to a
    // row with lines.
    if (noLines || (kind == kGroupedItem && any && !isSubItem(QHakedisMetraj->current())))
        PNYesilDefterDetay->setVisible(false);
    else
        PNYesilDefterDetay->setVisible(AcYesilDefterDetayGoster->isChecked());
}

void TFrmYesilDefter::refreshRows()
{
    // The place is remembered by METRAJ_ID and not by row number, since rows may have been added
    // or deleted meanwhile.
    const int metrajId = QHakedisMetraj->isEmpty()
                             ? 0
                             : QHakedisMetraj->asInt(QStringLiteral("METRAJ_ID"));
    QHakedisMetraj->refresh();
    if (metrajId > 0)
        QHakedisMetraj->locate(QStringLiteral("METRAJ_ID"), metrajId);
    // Called even if the same row is current again, because its lines may have changed and must be
    // reopened.
    rowChanged();
}

// Runs once shortly after the dialog appears. It opens the item list on QHakedisMetrajEkle and, if
// the list has rows, selects and transfers them without the user; the list is then freed and the
// grid reads the result.
void TFrmYesilDefter::Timer1Timer()
{
    Timer1->stop();
    if (!editable())
        return;
    ShowDosyaPozListe(1, QHakedisMetrajEkle);
    if (TFrmDosyaPozListe *list = DosyaPozListe(); list && list->MDosyaPoz->rowCount() > 0) {
        list->AcSecExecute();
        list->PozAktar(*QHakedisMetrajEkle);
    }
    FreeDosyaPozListe();
    refreshRows();
}

void TFrmYesilDefter::AcPuantajExecute()
{
    if (gHakedisCokAylik)
        return;
    CheckPermission(kTimesheetPermission);
    if (QHakedisMetraj->isEmpty())
        return;
    const DataRow row = QHakedisMetraj->current();
    // A sub-item has no sheet of its own to work in: the user is told which parent item it
    // receives its quantity for, and nothing opens.
    if (isSubItem(row)) {
        const auto facts = ReadQuantityRow(row.asInt(QStringLiteral("METRAJ_ID")));
        DlgInfo(QStringLiteral("\"") + facts.parentTanimi +
                QStringLiteral("\" Kalemi için;\nHesaplanan Fazla Mesai/Çalışma Miktarının "
                               "Aktarılacağı Kalemdir.\nBu Kalem için Puantaj Cetvelin de İşlem "
                               "Yapamazsınız!"));
        return;
    }
    // Caught here and not left to ReportErrors, so the notice, the closing of the forms and the
    // refresh still follow when the sheet fails to open.
    try {
        ShowPuantajCetveli(kindOf(row), row.asInt(QStringLiteral("DOSYA_POZ_ID")), 0);
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    DlgInfo(kTimesheetInfo);
    CloseHakedisForms();
    refreshRows();
}

void TFrmYesilDefter::AcDetayliGirisExecute()
{
    if (QHakedisMetraj->isEmpty() || !editable())
        return;
    const bool show = !AcYesilDefterDetayGoster->isChecked();
    // Must be set before startLine, which does nothing while the action is unticked. A second
    // click hides the panel and starts no line.
    AcYesilDefterDetayGoster->setChecked(show);
    if (show)
        startLine();
}

void TFrmYesilDefter::AcHizliGirisExecute()
{
    if (!editable())
        return;
    // A line typed here is stored before the quick entry reads the rows.
    PostDetailLine();
    ShowYesilDefterHizliGiris();
    refreshRows();
}

void TFrmYesilDefter::startLine()
{
    if (QHakedisMetraj->isEmpty() || !editable() || !AcYesilDefterDetayGoster->isChecked())
        return;
    // Posting re-totals the row and reopens the lines, so it has to be over before the new line is
    // appended. If the pending line is new and blank it is cancelled, so pressing Insert twice
    // leaves one blank line and not two.
    PostDetailLine();
    QHakedisMetrajDetay->append();
    grYesilDefterDetay->setFocus();
    grYesilDefterDetay->setCurrentIndex(grYesilDefterDetay->model()->index(
        QHakedisMetrajDetay->currentRow(),
        QHakedisMetrajDetay->fieldIndex(QStringLiteral("ACIKLAMA"))));
}

// Returns true when a line was really posted, which tells PostDetailLine to re-total. An untouched
// set or a cancelled blank line gives false.
bool TFrmYesilDefter::settleLine()
{
    SqlDataSet &line = *QHakedisMetrajDetay;
    if (!line.isEditing())
        return false;
    // Blank means no text and null amounts; a typed 0 counts as an entry and is stored. The test
    // applies to new lines, so a stored line whose fields were emptied is still posted.
    const bool blank = line.value(QStringLiteral("ACIKLAMA")).toString().trimmed().isEmpty() &&
                       line.value(QStringLiteral("MIKTAR")).isNull() &&
                       line.value(QStringLiteral("YUZDE")).isNull();
    if (line.state() == SqlDataSet::State::Insert && blank) {
        line.cancel();
        return false;
    }
    try {
        PostChecked(line);
    } catch (const AppError &) {
        // A refused line shows what is stored again.
        if (line.isEditing())
            line.cancel();
        throw;
    }
    return true;
}

void TFrmYesilDefter::PostDetailLine()
{
    // Re-totals at once instead of waiting for the afterPost timer, so callers such as the quick
    // entry find current totals.
    if (settleLine())
        lineStored();
}

void TFrmYesilDefter::lineStored()
{
    // Taking the id and clearing it makes the work happen once per post. After PostDetailLine the
    // pending timer finds 0 and returns; after a scroll nobody has taken the id, and the timer
    // does the re-totalling.
    const int metrajId = std::exchange(postedMetrajId_, 0);
    if (metrajId == 0)
        return;
    // Remembered because retotal reopens the lines, which would lose the user's place.
    const QVariant line = QHakedisMetrajDetay->value(QStringLiteral("ID"));
    retotal(metrajId);
    if (!line.isNull())
        QHakedisMetrajDetay->locate(QStringLiteral("ID"), line);
}

void TFrmYesilDefter::DeleteDetailLine()
{
    if (QHakedisMetrajDetay->isEmpty() || !editable())
        return;
    if (!AskYesNo(QStringLiteral("Silmek İstediğinizden Emin misiniz?")))
        return;
    // Read before the removal, while the deleted line is still current.
    const int metrajId = QHakedisMetrajDetay->asInt(QStringLiteral("METRAJ_ID"));
    QHakedisMetrajDetay->remove();
    retotal(metrajId);
}

void TFrmYesilDefter::retotal(int metrajId)
{
    const QuantityRowFacts row = ReadQuantityRow(metrajId);
    RetotalQuantities(gHakedisID, row.dosyaPozId, QString::number(row.kind));
    // The quantity is read again because the facts in row date from before RetotalQuantities wrote
    // the new total.
    if (MealDaysExempt(row.kodu, gFiyatFarkiVar, gFFMadde, gYemekBedeliVar))
        HakedisMetrajDuzelt(gHakedisID, row.dosyaPozId, ReadQuantityRow(metrajId).miktar);
    refreshRows();
}

void TFrmYesilDefter::AcSilExecute()
{
    if (QHakedisMetraj->isEmpty() || !editable())
        return;
    // The facts come fresh from the database by METRAJ_ID. A refusal or a notice ends the method
    // before the question is asked, so the user confirms only deletions that passed the check.
    const auto facts = ReadQuantityRow(QHakedisMetraj->asInt(QStringLiteral("METRAJ_ID")));
    const QuantityRowDeleteCheck check = CheckQuantityRowDelete(facts);
    if (check.refused) {
        DlgWarning(check.text);
        return;
    }
    if (check.information) {
        DlgInfo(check.text);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"), QuantityRowDeleteQuestion()) != mrYes)
        return;
    DeleteQuantityRow(gHakedisID, facts);
    refreshRows();
}

void TFrmYesilDefter::AcOncekiHakedisMiktarGuncelleExecute()
{
    // The ongoing-work wizard fills earlier payments that it locks itself:
    // there the warning is shown and the refresh goes on.
    TdmDosya *dm = TdmDosya::instance();
    if (dm->WarnIfLockedOrArchived() && !dm->host().isOngoingWorkWizardOpen())
        return;
    // Covers the refresh as well, since the object lives to the end of the method.
    BusyGrids busy(*QHakedisMetraj);
    RefreshPreviousQuantities(gDosyaID, gHakedisID);
    refreshRows();
}

void TFrmYesilDefter::AcYazdirExecute()
{
    if (QHakedisMetraj->isEmpty()) {
        DlgInfo(kNothingToPrint);
        return;
    }
    if (gTeminTuru != 2) {
        ReopenDataSet(*qDosyaPoz);
        ReopenDataSet(*qJoker);
    }
    PrintReport(kFormName);
}

void TFrmYesilDefter::AcTumPuantajYazdirExecute()
{
    AllTimesheetsPrintGuard printAll;
    BusyGrids busy(*QHakedisMetraj);
    bool fuelPrinted = false;
    bool anySheet = false;
    for (int row = 0; row < QHakedisMetraj->recordCount(); ++row) {
        QHakedisMetraj->moveTo(row);
        const DataRow current = QHakedisMetraj->current();
        const int kind = kindOf(current);
        // Sub-items are passed over, and kind 10 is handled once for the whole payment: with main
        // rows of kinds 10, 19, 10 the last one is skipped.
        if (isSubItem(current) || (kind == kFuelSheet && fuelPrinted))
            continue;
        fuelPrinted = fuelPrinted || kind == kFuelSheet;
        // A kind without an opener has no sheet and does not count for anySheet, so a payment made
        // up of such rows ends with the notice below.
        if (PuantajOpenerName(kind).isEmpty())
            continue;
        anySheet = true;
        // A kind whose sheet this program cannot open says so itself.
        ShowPuantajCetveli(kind, current.asInt(QStringLiteral("DOSYA_POZ_ID")), 1);
        CloseHakedisForms();
    }
    if (!QHakedisMetraj->isEmpty())
        QHakedisMetraj->first();
    if (!anySheet)
        DlgInfo(QStringLiteral("Bu hakedişin kalemlerinde yazdırılacak puantaj cetveli "
                               "bulunmamaktadır."));
}

void TFrmYesilDefter::quickButton(int tag)
{
    // Set before reject, because reject runs done and FormClose, which reads the number.
    // ShowYesilDefter resets it to 0 before the dialog runs, so 0 means that no quick button was
    // used.
    gHizliButonNo = tag;
    reject();
}

void TFrmYesilDefter::FormClose()
{
    // Both done and CloseYesilDefter come here; the flag keeps the payment from being recomputed
    // twice.
    if (closed_)
        return;
    closed_ = true;
    // The last line is stored and re-totalled directly, so the recompute starts from current
    // quantities. The afterPost timer would be too late, as the form may be gone by then.
    PostDetailLine();
    // Kept aside so that the button number survives whatever the recompute does to the global.
    const int quick = gHizliButonNo;
    RecomputePayment(PaymentRecomputeStepsInUse(), gFiyatFarkiVar);
    gHizliButonNo = quick;
}

void TFrmYesilDefter::done(int result)
{
    // An AppError is shown as a message here, so it does not keep the dialog from closing.
    ReportErrors([this] { FormClose(); });
    TFormDxSkinModal1::done(result);
}

void ShowYesilDefter(bool silent)
{
    // The constructor already reads the data, so a failure can come from opening the form; it is
    // reported and the variable is freed.
    try {
        OpenFormOnce(gFrmYesilDefter);
    } catch (const AppError &e) {
        DlgError(e.message());
        FreeFormVar(gFrmYesilDefter);
        return;
    }
    // A silent call leaves the form loaded but not shown, for use through YesilDefter until
    // CloseYesilDefter ends it. The timer is not started, so no items are taken in from the list.
    if (silent)
        return;
    gHizliButonNo = 0;
    // Started before exec, which blocks until the dialog closes; the timer fires inside the
    // dialog's own event loop.
    gFrmYesilDefter->Timer1->start();
    gFrmYesilDefter->exec();
    FreeFormVar(gFrmYesilDefter);
}

TFrmYesilDefter *YesilDefter()
{
    return gFrmYesilDefter.data();
}

void CloseYesilDefter()
{
    if (!gFrmYesilDefter)
        return;
    gFrmYesilDefter->FormClose();
    FreeFormVar(gFrmYesilDefter);
}
