/*
 * Shows the rows of TATIL_GUN in a modal list and lets the user add, edit, delete and generate
 * days. One data set holds the table, and the year, month and kind combos narrow it in memory
 * through a row filter. After a change the handlers reopen the data set and apply the filter
 * again; where a new year may have appeared, the combos are refilled in between. Adding and
 * editing hand the same data set to the record dialog, which works on its current row. Editing and
 * deleting first pass through refuseProgramRow.
 */
#include "TFrmResmiTatil.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "EmptyGridText.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "HolidayCalendar.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmResmiTatilKaydi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using HolidayCalendar::RefreshMode;

namespace {

// The grid's columns in display order. TATIL_TIPI is the calculated field added in the
// constructor, not a column of the select. ID, YIL, AY and SAHIBI are left out here but must stay
// in the select, because the filter, the lock check and the deletion read them.
const QList<GridField> kGridFields = {{QStringLiteral("TATIL_TIPI"), QStringLiteral("Tatil Türü")},
                                      {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};

// Fills a filter from its two-column statement: id, then the shown text.
void FillCombo(QComboBox *combo, const QString &sql)
{
    // Clearing also loses the current choice, so a caller that wants to keep it has to read it
    // first.
    combo->clear();
    const auto rows = CreateParamQuery(sql, {}, true);
    for (int row = 0; row < rows->recordCount(); ++row)
        combo->addItem(rows->valueAt(row, 1).toString(), rows->valueAt(row, 0));
}

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each set needs
// exactly one restore; the destructor does it even when an AppError leaves the scope, and copying
// is disabled because a copy would restore twice.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TFrmResmiTatil::TFrmResmiTatil()
{
    setObjectName(QStringLiteral("FrmResmiTatil"));
    setWindowTitle(QStringLiteral("Resmi Tatil Günleri"));
    LblCapt->setText(windowTitle());
    resize(720, 520);

    QTatilGun = new SqlDataSet(
        QStringLiteral("SELECT ID, KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, "
                       "CAST(EXTRACT(MONTH FROM TARIH) AS integer) AS AY, ACIKLAMA, SAHIBI "
                       "FROM TATIL_GUN ORDER BY TARIH"),
        this);
    QTatilGun->setObjectName(QStringLiteral("QTatilGun"));
    QTatilGun->setUpdateTable(QStringLiteral("TATIL_GUN"), QStringLiteral("ID"));
    // The kind's name comes from kindNames_ instead of a join, so the select stays on the one
    // table that is updated. An id missing from the hash gives an empty text.
    QTatilGun->addCalculatedField(QStringLiteral("TATIL_TIPI"), [this](const DataRow &row) {
        return QVariant(kindNames_.value(row.asInt(QStringLiteral("TATIL_TIP_ID"))));
    });

    GridTatilGun = new QTableView(this);
    GridTatilGun->setObjectName(QStringLiteral("GridTatilGun"));
    GridTatilGun->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTatilGun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridTatilGun, QTatilGun);
    auto *count = new QLabel(this);
    count->setObjectName(QStringLiteral("LblKayitSayisi"));
    // Shared by three data set signals and by the end of the constructor. The count follows the
    // filter: it is the number of days in the current selection, not in the table.
    auto showCount = [this, count] {
        count->setText(QTatilGun->isEmpty()
                           ? EmptyGridText()
                           : QStringLiteral("%1 Kayıt").arg(QTatilGun->recordCount()));
    };
    connect(QTatilGun, &SqlDataSet::reset, this, showCount);
    connect(QTatilGun, &SqlDataSet::rowInserted, this, showCount);
    connect(QTatilGun, &SqlDataSet::rowRemoved, this, showCount);

    CBYillar = new QComboBox(this);
    CBYillar->setObjectName(QStringLiteral("CBYillar"));
    CBAylar = new QComboBox(this);
    CBAylar->setObjectName(QStringLiteral("CBAylar"));
    CBTatilTip = new QComboBox(this);
    CBTatilTip->setObjectName(QStringLiteral("CBTatilTip"));

    acYeniYil = NamedAction(QStringLiteral("acYeniYil"), QStringLiteral("Yeni Yıl Oluştur"), this);
    acYenile =
        NamedAction(QStringLiteral("acYenile"), QStringLiteral("Yıla Ait Tatil Günlerini Yenile"), this);
    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acClose->setText(QStringLiteral("Kapat"));
    connect(acYeniYil, &QAction::triggered, this, [this] { acYeniYilExecute(); });
    connect(acYenile, &QAction::triggered, this, [this] { acYenileExecute(); });
    connect(acYeni, &QAction::triggered, this, [this] { ShowResmiTatilKaydi(true); });
    connect(acDuzelt, &QAction::triggered, this, [this] { acDuzeltExecute(); });
    connect(acSil, &QAction::triggered, this, [this] { acSilExecute(); });
    // Going through the action gives a double click the same program-row check as the button.
    connect(GridTatilGun, &QTableView::doubleClicked, this, [this] { acDuzelt->trigger(); });

    auto *menu = new QMenu(QStringLiteral("Menü"), this);
    menu->setObjectName(QStringLiteral("MnMenu"));
    menu->addAction(acYeniYil);
    menu->addSeparator();
    menu->addAction(acYenile);
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("BtnMenu"));
    menuButton->setText(QStringLiteral("Menü"));
    menuButton->setMenu(menu);
    menuButton->setPopupMode(QToolButton::InstantPopup);

    auto *bar = new QHBoxLayout;
    bar->addWidget(menuButton);
    bar->addWidget(new QLabel(QStringLiteral("Yıllar"), this));
    bar->addWidget(CBYillar);
    bar->addWidget(new QLabel(QStringLiteral("Aylar"), this));
    bar->addWidget(CBAylar);
    bar->addWidget(new QLabel(QStringLiteral("Tatil Gün Türleri"), this));
    bar->addWidget(CBTatilTip);
    bar->addStretch();
    auto *buttons = ActionRow({acYeni, acDuzelt, acSil}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(bar);
    layout->addWidget(GridTatilGun, 1);
    layout->addWidget(count);
    layout->addLayout(buttons);

    // The lists come before the data set is opened, because loadFilterLists also fills kindNames_,
    // which the calculated field needs as soon as rows are read.
    loadFilterLists();
    OpenChecked(*QTatilGun);
    ShowOnlyFields(GridTatilGun, kGridFields);
    FitGridColumns(GridTatilGun);
    // The years are sorted in descending order, so index 0 is the latest one.
    CBYillar->setCurrentIndex(0);
    // findData returns -1 when the value is absent, and index -1 would leave the combo without a
    // choice; max turns that into the first entry.
    CBAylar->setCurrentIndex(std::max(0, CBAylar->findData(-1)));
    CBTatilTip->setCurrentIndex(std::max(0, CBTatilTip->findData(-1)));
    // activated fires on the user's choice and not on setCurrentIndex, so code that moves a combo
    // has to call applyFilter itself.
    for (QComboBox *combo : {CBYillar, CBAylar, CBTatilTip})
        connect(combo, &QComboBox::activated, this, [this] { applyFilter(); });
    applyFilter();
    showCount();
}

// Refills the three combos and the kind names from the database. The chosen year is put back,
// while month and kind return to their first entry. The filter is not applied here; callers do
// that afterwards.
void TFrmResmiTatil::loadFilterLists()
{
    // Read before FillCombo empties the combo. With no year chosen this is 0, and nothing is
    // restored below.
    const int year = CBYillar->currentData().toInt();
    FillCombo(CBYillar,
              QStringLiteral("SELECT DISTINCT YIL, CAST(YIL AS varchar) AS YIL_ADI FROM TATIL_GUN "
                             "ORDER BY YIL DESC"));
    // The added id -1 stands for no restriction, and sorting by the first column puts it ahead of
    // positive ids.
    FillCombo(CBAylar, QStringLiteral("SELECT -1 AS ID, 'TÜMÜ' AS AY UNION "
                                      "SELECT ID, AY FROM AY_LISTE ORDER BY 1"));
    FillCombo(CBTatilTip, QStringLiteral("SELECT -1 AS TIP_ID, 'TÜMÜ' AS TATIL_TIPI UNION "
                                         "SELECT TIP_ID, TATIL_TIPI FROM TATIL_TIP ORDER BY 1"));
    kindNames_.clear();
    for (int i = 0; i < CBTatilTip->count(); ++i)
        kindNames_.insert(CBTatilTip->itemData(i).toInt(), CBTatilTip->itemText(i));
    if (year > 0)
        selectYear(year);
}

void TFrmResmiTatil::selectYear(int year)
{
    // A year that is no longer listed falls back to index 0, the latest year.
    CBYillar->setCurrentIndex(std::max(0, CBYillar->findData(year)));
}

// The choices are copied into the filter, so a later change of a combo has no effect until this
// runs again. With 2022, month 1 and kind 3, a row dated 2022-01-08 of kind 3 stays, and a Sunday
// of kind 2 is hidden.
void TFrmResmiTatil::applyFilter()
{
    const int year = CBYillar->currentData().toInt();
    // An empty combo has invalid data, which toInt would turn into 0, a month that no date has; -1
    // lets every month through instead.
    const int month = CBAylar->currentData().isValid() ? CBAylar->currentData().toInt() : -1;
    const int kind = CBTatilTip->currentData().isValid() ? CBTatilTip->currentData().toInt() : -1;
    QTatilGun->setFilter([year, month, kind](const DataRow &row) {
        return row.asInt(QStringLiteral("YIL")) == year &&
               (month == -1 || row.asInt(QStringLiteral("AY")) == month) &&
               (kind == -1 || row.asInt(QStringLiteral("TATIL_TIP_ID")) == kind);
    });
}

void TFrmResmiTatil::ShowResmiTatilKaydi(bool add)
{
    TFrmResmiTatilKaydi dialog(*QTatilGun, add);
    dialog.exec();
    // The id has to be read before the reopen, and it brings the cursor back to the same row at
    // the end. The dialog's result is not looked at: even a cancelled dialog may have saved days
    // before, when it was kept open for further records.
    const int id = QTatilGun->value(QStringLiteral("ID")).toInt();
    ReopenDataSet(*QTatilGun);
    loadFilterLists();
    applyFilter();
    QTatilGun->locate(QStringLiteral("ID"), id);
}

// True means the caller must stop: silently when there is no row, with a warning when the row came
// with the program.
bool TFrmResmiTatil::refuseProgramRow()
{
    if (QTatilGun->isEmpty())
        return true;
    if (HolidayCalendar::IsProgramRow(QTatilGun->value(QStringLiteral("SAHIBI")))) {
        WarnOriginalData(QString());
        return true;
    }
    return false;
}

void TFrmResmiTatil::acDuzeltExecute()
{
    if (!refuseProgramRow())
        ShowResmiTatilKaydi(false);
}

void TFrmResmiTatil::acSilExecute()
{
    if (refuseProgramRow())
        return;
    // Asked after the lock check, so a program row never gets this far. An answer other than mrYes
    // leaves the row alone.
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Tatil Gün Bilgisi Silinecek.\nBu silme işlemi geri "
                              "alınamaz, ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    try {
        HolidayCalendar::DeleteHoliday(QTatilGun->value(QStringLiteral("ID")).toInt());
        ReopenDataSet(*QTatilGun);
        applyFilter();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmResmiTatil::acYeniYilExecute()
{
    try {
        const int year = HolidayCalendar::NextYear();
        if (DlgAsk(QStringLiteral("Yeni Yil Oluştur"), HolidayCalendar::NewYearQuestion(year)) !=
            mrYes)
            return;
        {
            // The inner block ends the wait cursor before the information box opens; on an
            // AppError it is gone before the error box as well.
            WaitCursor wait;
            // Reset has no user days to lose here, since the year lies after the latest one in the
            // table.
            HolidayCalendar::GenerateYear(year, RefreshMode::Reset);
            ReopenDataSet(*QTatilGun);
            // The new year must be in the combo before selectYear looks for it; otherwise the
            // lookup would fall back to index 0.
            loadFilterLists();
            CBAylar->setCurrentIndex(std::max(0, CBAylar->findData(-1)));
            selectYear(year);
            applyFilter();
        }
        DlgInfo(QStringLiteral("Yeni Yil Oluşturma İşlemi Başarıyla Oluşturuldu."));
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

// Asks twice, first whether to refresh and then how. Yes to the second question means Reset and
// drops the days users added, No means Refresh and keeps them.
void TFrmResmiTatil::acYenileExecute()
{
    const int year = CBYillar->currentData().toInt();
    if (year <= 0)
        return;
    if (DlgAsk(QStringLiteral("Tatil Günlerini Yenile"), HolidayCalendar::RefreshQuestion(year)) !=
        mrYes)
        return;
    const int answer = DlgAskYesNoCancel(QStringLiteral("Tatil Günleri Yenileme Şekli"),
                                         HolidayCalendar::RefreshModeQuestion(year));
    // Whatever is neither Yes nor No counts as a cancellation, and nothing has been written up to
    // this point.
    if (answer != mrYes && answer != mrNo) {
        DlgInfo(HolidayCalendar::RefreshCancelled(year));
        return;
    }
    const RefreshMode mode = answer == mrYes ? RefreshMode::Reset : RefreshMode::Refresh;
    try {
        {
            WaitCursor wait;
            HolidayCalendar::GenerateYear(year, mode);
            ReopenDataSet(*QTatilGun);
            // The month goes back to the whole year, while the chosen kind stays. The year is
            // already listed, so the combos are not refilled.
            CBAylar->setCurrentIndex(std::max(0, CBAylar->findData(-1)));
            applyFilter();
        }
        DlgInfo(HolidayCalendar::RefreshDone(year, mode));
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void ShowResmiTatil()
{
    TFrmResmiTatil form;
    form.exec();
}
