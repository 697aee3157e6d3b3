/*
 * Lists the payment's health items, lets the user type both indices in the grid and sums the price
 * differences. Hesapla refills the table and remembers whether an index is missing; the notice
 * about it waits until the tab is visible. An edit goes through indexEdited, which writes the
 * value to the database and has the whole screen recalculated, and that runs Hesapla again. The
 * filling_ flag separates the table's own refill from the user's edits.
 */
#include "Madde5cPage.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "ItemDifferenceTable.h"
#include "MemTable.h"
#include "NumberFormat.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kMoney = QStringLiteral("0,.00 TL");
const QString kMissingHealthIndex =
    QStringLiteral("Eksik Endeks Mevcuttur..!\nGrid Üzerindeki Güncel Endeks ve Temel Endeks Alanlarından "
                   "Giriş Yapabilirsiniz..");

// DETAY_ID is the key of the detail row that an edit updates.
const QList<ItemColumn> kColumns = {{"DETAY_ID", "DETAY_ID"},
                                    {"KODU", "Kodu"},
                                    {"TANIMI", "Tanımı"},
                                    {"TUTAR", "Fiyat Farkına Esas Tutar (An)"},
                                    {"GUNCEL_ENDEKS", "Güncel Endeks (Sn)"},
                                    {"TEMEL_ENDEKS", "Temel Endeks (So)"},
                                    {"FIYAT_FARKI", "F=(AnxB)*[(Sn/So)-1] Fiyat Farkı Tutarı"}};

} // namespace

Madde5cPage::Madde5cPage(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    qSaglikFF = NewItemDifferenceTable("qSaglikFF", kColumns, this);
    grdSaglik = NewItemDifferenceGrid("grdSaglik", qSaglikFF, this);
    // Hidden in the grid but kept in the table, because indexEdited reads the row's ID from it.
    grdSaglik->hideColumn(0);
    connect(qSaglikFF, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { indexEdited(topLeft); });
    lblFiyatFarkiToplam = new QLabel(this);
    lblFiyatFarkiToplam->setObjectName(QStringLiteral("lblSaglikFiyatFarkiToplam"));
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(lblFiyatFarkiToplam);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdSaglik, 1);
    layout->addLayout(footer);
}

Madde5Result Madde5cPage::Hesapla()
{
    const SqlParams ids{{QStringLiteral(":PrmDosyaID"), gDosyaID}, {QStringLiteral(":PrmHakedisID"), gHakedisID}};
    // Runs before the select so that new items already have their detail rows when the list is
    // read. A payment that may not be written is only read.
    if (form_.mayWrite())
        ExecSql(QStringLiteral("SELECT SP_SAGLIK_ENDEKS_DOLDUR(:PrmDosyaID, :PrmHakedisID)"), ids);
    SqlParams listParams = ids;
    listParams.insert(QStringLiteral(":PrmDecimalFinancial"), gDecimalFinancial);
    QSqlQuery q = runSql(QStringLiteral("SELECT DETAY_ID, KODU, TANIMI, TUTAR, GUNCEL_ENDEKS, TEMEL_ENDEKS, "
                                        "FIYAT_FARKI FROM SP_SAGLIK_FIYAT_FARKI(:PrmDosyaID, :PrmHakedisID, "
                                        ":PrmDecimalFinancial)"),
                         listParams);
    // While this is set, indexEdited ignores changes of the table; otherwise filling it could
    // write to the database and start another calculation.
    filling_ = true;
    qSaglikFF->clear();
    missing_ = false;
    while (q.next()) {
        // Positions 4 and 5 of the select are the current and the base index.
        missing_ = missing_ || HasMissingIndex(q, {4, 5});
        qSaglikFF->appendRow(ItemDifferenceRow(q, *qSaglikFF));
    }
    filling_ = false;
    grdSaglik->setEditTriggers(form_.mayWrite() ? QAbstractItemView::AllEditTriggers
                                                : QAbstractItemView::NoEditTriggers);
    Madde5Result result;
    result.f1 = qSaglikFF->sum(QStringLiteral("FIYAT_FARKI")).rounded(2);
    lblFiyatFarkiToplam->setText(FormatNumber(kMoney, result.f1));
    // In a silent run the tab is not visible, so missing_ is kept and showEvent gives the notice
    // later.
    if (isVisible())
        noticeMissingIndex();
    return result;
}

// Told when the user first sees the tab, never in a silent run.
void Madde5cPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    noticeMissingIndex();
}

// Once per payment.
void Madde5cPage::noticeMissingIndex()
{
    if (!missing_ || noticedFor_ == gHakedisID)
        return;
    // Set before the dialog opens, so a recalculation or a show event during the dialog does not
    // open a second one.
    noticedFor_ = gHakedisID;
    DlgInfo(kMissingHealthIndex);
}

void Madde5cPage::indexEdited(const QModelIndex &index)
{
    const QString column = qSaglikFF->columns().value(index.column());
    // An edit in another column is not stored.
    if (filling_ || (column != QLatin1String("GUNCEL_ENDEKS") && column != QLatin1String("TEMEL_ENDEKS")))
        return;
    const std::optional<Decimal> value = Decimal::fromVariant(qSaglikFF->value(index.row(), column));
    // A column name can't be bound as a parameter, so it is put into the text; the test above
    // leaves just two possible names. The value is bound as text and cast, and an emptied cell is
    // stored as 0.
    ExecSql(QStringLiteral("UPDATE FF_SAGLIK_DETAY SET %1 = :PrmDeger::numeric WHERE ID = :PrmID").arg(column),
            {{QStringLiteral(":PrmDeger"), value.value_or(Decimal()).toString()},
             {QStringLiteral(":PrmID"), qSaglikFF->value(index.row(), QStringLiteral("DETAY_ID"))}});
    // Has to come last: the recalculation clears and refills the table, after which index no
    // longer points to the edited row.
    form_.FiyatFarkiHesapla();
}
