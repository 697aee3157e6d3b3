/*
 * Takes a typed quantity or percentage for the items of a payment and stores it together with one
 * detail line. Choosing a row in the upper grid moves the payment list, which reloads the rows
 * below through the master link and renews the session's payment values in paymentChanged. Typed
 * rows leave through PostRow, whose transaction spans the post and the two dataset hooks that
 * compute the totals and write the line. open makes the ties to the payment list and close cuts
 * them again.
 */
#include "OngoingQuantitiesPage.h"

#include "ActionButton.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "OngoingWorkRows.h"
#include "PostingNumberCells.h"
#include "QuantityRows.h"
#include "ReportedErrors.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmDosyaPozListe.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kQuantityTag = 0;
constexpr int kPercentageTag = 3;

// PrmHakedisID is filled from the current payment by the master link made in open. The DOSYA_POZ
// columns are there for display; posts go to HAKEDIS_METRAJ by METRAJ_ID.
const QString kRowsSql = QStringLiteral(
    "SELECT m.*, p.POZ_ID, p.KODU, p.TANIMI, p.BIRIM, p.FAZLA_MESAI_VAR FROM HAKEDIS_METRAJ m "
    "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE m.HAKEDIS_ID = :PrmHakedisID "
    "ORDER BY p.KODU, m.METRAJ_ID");

const QString kWalkedPayment =
    QStringLiteral("Düzenleme İşleminden Geçen Hakedişin Miktarları Değiştirilemez..!");

const QList<GridField> kPaymentColumns = {
    {QStringLiteral("HAKEDIS_NO"), QStringLiteral("Hakediş No")},
    {QStringLiteral("BAS_TARIHI"), QStringLiteral("Başlangıç Tarihi")},
    {QStringLiteral("BIT_TARIHI"), QStringLiteral("Bitiş Tarihi")},
    {QStringLiteral("AciklamaStr"), QStringLiteral("Açıklama")}};

SqlDataSet &payments()
{
    return *TdmDosya::instance()->QHakedisListesi;
}

} // namespace

OngoingQuantitiesPage::OngoingQuantitiesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TsPozMiktar"));
    QHakedisMetraj = new SqlDataSet(kRowsSql, this);
    QHakedisMetraj->setObjectName(QStringLiteral("QHakedisMetraj"));
    QHakedisMetraj->setUpdateTable(QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("METRAJ_ID"));
    // The state is noted here because afterPost has to know whether the post was an edit or an
    // append. The totals are set before the row is written, so they are stored with the typed
    // value.
    QHakedisMetraj->on.beforePost = [this](SqlDataSet &row) {
        // Rows the pick list appends carry no typed value yet, so no line.
        lineDue_ = row.state() == SqlDataSet::State::Edit;
        if (lineDue_)
            SetOngoingRowTotals(row, lumpSum_);
    };
    QHakedisMetraj->on.afterPost = [this](SqlDataSet &row) {
        if (!lineDue_)
            return;
        // Cleared before the line is written, so an error there leaves no line due for the next
        // post.
        lineDue_ = false;
        ReplaceOngoingLine(
            row.asInt(QStringLiteral("METRAJ_ID")),
            payments().asString(QStringLiteral("HAKEDIS_NO")), row.asString(QStringLiteral("KODU")),
            lumpSum_, row.value(lumpSum_ ? QStringLiteral("YUZDE") : QStringLiteral("MIKTAR")));
    };

    grHakedisler = new QTableView(this);
    grHakedisler->setObjectName(QStringLiteral("grHakedisler"));
    grHakedisler->setSelectionBehavior(QAbstractItemView::SelectRows);
    grHakedisler->setSelectionMode(QAbstractItemView::SingleSelection);
    grHakedisler->setEditTriggers(QAbstractItemView::NoEditTriggers);

    grHakedisMetraj = new QTableView(this);
    grHakedisMetraj->setObjectName(QStringLiteral("grHakedisMetraj"));
    grHakedisMetraj->setSelectionBehavior(QAbstractItemView::SelectRows);
    grHakedisMetraj->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *rows = SqlDataSetModel::attach(grHakedisMetraj, QHakedisMetraj);
    rows->setColumnTitle(QStringLiteral("MIKTAR"), QStringLiteral("Bu Hakediş Miktarı"));
    rows->setColumnTitle(QStringLiteral("YUZDE"), QStringLiteral("Yüzde"));
    rows->setFieldTag(QStringLiteral("MIKTAR"), kQuantityTag);
    rows->setFieldTag(QStringLiteral("YUZDE"), kPercentageTag);
    rows->setCellEditable([this](int, const QString &) {
        return !gHakedisKilitli && !gArsivde && !walked_.contains(gHakedisID);
    });
    // Both editors are made up front, since the contract type is read only in open. Each carries
    // its field's name, by which showColumns finds the right one among the grid's children.
    for (const auto &[field, tag] : {std::pair{"MIKTAR", kQuantityTag}, {"YUZDE", kPercentageTag}})
        PostingNumberCells(tag, grHakedisMetraj, [this] {
            PostRow();
        })->setObjectName(QLatin1String(field));

    auto action = [this](QAction *&slot, const char *name, const QString &text,
                         void (OngoingQuantitiesPage::*run)()) {
        slot = NamedAction(QString::fromLatin1(name), text, this);
        connect(slot, &QAction::triggered, this,
                [this, run] { ReportErrors([this, run] { (this->*run)(); }); });
    };
    action(AcEkle, "AcEkle", QStringLiteral("Ekle"), &OngoingQuantitiesPage::AcEkleExecute);
    action(AcSil, "AcSil", QStringLiteral("Sil"), &OngoingQuantitiesPage::AcSilExecute);
    action(AcOnHakAktar, "AcOnHakAktar", QStringLiteral("Önceki Hakedişten Poz Aktar"),
           &OngoingQuantitiesPage::AcOnHakAktarExecute);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grHakedisler, 2);
    layout->addLayout(ActionRow({AcEkle, AcSil, AcOnHakAktar}, {}, this));
    layout->addWidget(grHakedisMetraj, 3);
}

void OngoingQuantitiesPage::open(const QSet<int> &walked)
{
    walked_ = walked;
    lumpSum_ = gSozlesmeTipi == 1;
    SqlDataSet &list = payments();
    if (!list.isActive())
        list.open();
    if (!qobject_cast<SqlDataSetModel *>(grHakedisler->model()))
        SqlDataSetModel::attach(grHakedisler, &list);
    showPaymentColumns();
    // open runs again on each return to the page; a unique connection keeps the slot from running
    // twice per signal.
    connect(&list, &SqlDataSet::reset, this, &OngoingQuantitiesPage::showPaymentColumns,
            Qt::UniqueConnection);
    connect(&list, &SqlDataSet::currentChanged, this, &OngoingQuantitiesPage::paymentChanged,
            Qt::UniqueConnection);
    QHakedisMetraj->setMaster(&list,
                              {{QStringLiteral("PrmHakedisID"), QStringLiteral("HAKEDIS_ID")}});
    QHakedisMetraj->close();
    QHakedisMetraj->open();
    showColumns();
    // The rows are read again for every payment, and the grid forgets its
    // columns with them.
    connect(QHakedisMetraj, &SqlDataSet::reset, this, &OngoingQuantitiesPage::showColumns,
            Qt::UniqueConnection);
    // Called directly, so the session values match the current row even if no currentChanged
    // arrives.
    paymentChanged();
}

void OngoingQuantitiesPage::showPaymentColumns()
{
    ShowOnlyFields(grHakedisler, kPaymentColumns);
    SetGridSpareColumn(grHakedisler, payments().fieldIndex(QStringLiteral("AciklamaStr")));
    ApplyGridNumberFormats(grHakedisler);
}

void OngoingQuantitiesPage::showColumns()
{
    const QString typed = lumpSum_ ? QStringLiteral("YUZDE") : QStringLiteral("MIKTAR");
    ShowOnlyFields(
        grHakedisMetraj,
        {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
         {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
         {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
         {typed, lumpSum_ ? QStringLiteral("Yüzde") : QStringLiteral("Bu Hakediş Miktarı")}},
        FieldOrder::AsListed);
    auto *rows = static_cast<SqlDataSetModel *>(grHakedisMetraj->model());
    rows->setEditableFields({typed});
    ApplyGridNumberFormats(grHakedisMetraj);
    const int column = QHakedisMetraj->fieldIndex(typed);
    // The names given in the constructor must equal the field names: a lookup that finds nothing
    // would pass null and put the column back to the grid's default editor.
    grHakedisMetraj->setItemDelegateForColumn(
        column, grHakedisMetraj->findChild<NumberCellDelegate *>(typed));
    SetGridSpareColumn(grHakedisMetraj, QHakedisMetraj->fieldIndex(QStringLiteral("TANIMI")));
}

void OngoingQuantitiesPage::close()
{
    // Posts while the master link still stands. After that the link and the signals are cut, so
    // the walk can move through the payments without reloading this page.
    PostRow();
    disconnect(&payments(), nullptr, this, nullptr);
    QHakedisMetraj->setMaster(nullptr, {});
    QHakedisMetraj->close();
}

void OngoingQuantitiesPage::paymentChanged()
{
    // The pick list and the locks read the active payment: it follows the row.
    TdmDosya::instance()->LoadHakedisGlobals();
    // Rows appended from now on have to belong to the newly active payment, hence its id is handed
    // over at each change.
    SetQuantityRowDefaults(*QHakedisMetraj, gHakedisID, gUserID);
}

void OngoingQuantitiesPage::PostRow()
{
    if (!QHakedisMetraj->isEditing())
        return;
    // The row and its line are one change.
    TransactionGuard tx;
    // afterPost runs inside this call, so an error in ReplaceOngoingLine leaves the method before
    // the commit.
    QHakedisMetraj->post();
    tx.commit();
}

void OngoingQuantitiesPage::requery()
{
    const QVariant kept = QHakedisMetraj->value(QStringLiteral("METRAJ_ID"));
    QHakedisMetraj->refresh();
    QHakedisMetraj->locate(QStringLiteral("METRAJ_ID"), kept);
}

bool OngoingQuantitiesPage::refused() const
{
    // The empty list is tested first, as there is then no payment to warn about.
    if (payments().isEmpty() || TdmDosya::instance()->WarnIfLockedOrArchived())
        return true;
    if (walked_.contains(gHakedisID)) {
        DlgInfo(kWalkedPayment);
        return true;
    }
    return false;
}

void OngoingQuantitiesPage::AcEkleExecute()
{
    // An open edit is finished first, because the pick list is handed the same dataset.
    PostRow();
    if (refused())
        return;
    ShowDosyaPozListe(0, QHakedisMetraj);
    requery();
}

void OngoingQuantitiesPage::AcSilExecute()
{
    PostRow();
    if (QHakedisMetraj->isEmpty() || refused())
        return;
    const int metrajId = QHakedisMetraj->asInt(QStringLiteral("METRAJ_ID"));
    const OngoingRowDeleteCheck check = CheckOngoingRowDelete(metrajId);
    if (check.refused) {
        DlgWarning(check.text);
        return;
    }
    if (check.information) {
        DlgInfo(check.text);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"), OngoingRowDeleteQuestion()) != mrYes)
        return;
    DeleteOngoingRow(gHakedisID, metrajId);
    QHakedisMetraj->refresh();
}

void OngoingQuantitiesPage::AcOnHakAktarExecute()
{
    PostRow();
    SqlDataSet &list = payments();
    // Row 0 has no payment above it to copy from. On row 2 the source is row 1, its neighbour in
    // the order of the list.
    if (list.currentRow() <= 0 || refused())
        return;
    const int from =
        list.valueAt(list.currentRow() - 1, list.fieldIndex(QStringLiteral("HAKEDIS_ID"))).toInt();
    // The refusal is shown as a warning here instead of passing on to ReportErrors, so the refresh
    // below still runs.
    try {
        CopyPreviousPaymentRows(from, list.asInt(QStringLiteral("HAKEDIS_ID")));
    } catch (const AppError &e) {
        DlgWarning(e.message());
    }
    QHakedisMetraj->refresh();
}
