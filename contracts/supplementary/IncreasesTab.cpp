/*
 * Shows the contract increases of the active file in one grid and the item rows of the current
 * increase in a second, and runs the actions that edit, total and transfer those rows. The item
 * query takes the ID of the current list row as its parameter, so moving in the list decides what
 * the lower grid holds. Posting an item row, storing a total, transferring quantities and deleting
 * an increase all lead to refresh(), which rereads both data sets and emits listRefreshed. open()
 * has to come first, because it sets the file parameter of the list and print queries.
 */
#include "IncreasesTab.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "ContractIncreases.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaQuery.h"
#include "GridExport.h"
#include "GridFields.h"
#include "NumberDisplay.h"
#include "Session.h"
#include "SqlDataSetModel.h"
#include "SupplementaryHooks.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both for the grids on the screen and for the Excel export, so a change here alters both.
const QString kMoney = QStringLiteral(",0.00");

// The owner is also the parent and frees the action. Adding the action to the owner's list lets a
// shortcut set on it work there, and the object name makes it findable by name.
QAction *panelAction(QWidget *owner, const char *name, const QString &text)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    owner->addAction(action);
    return action;
}

// A default action gives the button its text and enabled state, so updatePanel() only has to
// switch the action.
QToolButton *panelButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    return button;
}

// Transferred increases stand out in bold.
class IncreaseListModel : public SqlDataSetModel
{
public:
    using SqlDataSetModel::SqlDataSetModel;
    // AKTARILDI is read from the row of the asked cell, whatever its column, so a value of 1 makes
    // the whole row bold. The checks for an open data set and a valid index stand before the read
    // because valueAt needs an existing row. Other roles and rows fall through to the base model.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::FontRole && dataSet()->isActive() && index.isValid() &&
            fieldToInt(dataSet()->valueAt(
                index.row(), dataSet()->fieldIndex(QStringLiteral("AKTARILDI")))) == 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return SqlDataSetModel::data(index, role);
    }
};

} // namespace

// The queries are made under queryParent while the grids and the panel belong to the tab. Setup
// runs from queries to models to signals to actions, since each stage uses the objects of the one
// before.
IncreasesTab::IncreasesTab(QObject *queryParent, QWidget *parent)
    : QWidget(parent),
      QSozlesmeArtislari(MakeDmQuery(queryParent, "QSozlesmeArtislari", IncreaseListSql())),
      QDosyaPoz(MakeDmQuery(queryParent, "QDosyaPoz", IncreaseDetailSql())),
      qArtan(MakeDmQuery(queryParent, "qArtan", IncreasedItemsSql())),
      qAzalan(MakeDmQuery(queryParent, "qAzalan", DecreasedItemsSql())),
      grSozlesmeArtislari(new QTableView(this)), grDosyaPoz(new QTableView(this)),
      pnlPoz(new QWidget(this))
{
    QSozlesmeArtislari->setUpdateTable(QStringLiteral("DOSYA_SOZLESME_ARTIS"),
                                       QStringLiteral("ID"));
    QDosyaPoz->setUpdateTable(QStringLiteral("DOSYA_SOZLESME_ARTIS_DETAY"), QStringLiteral("ID"));
    QDosyaPoz->setMaster(QSozlesmeArtislari,
                         {{QStringLiteral("PrmArtisID"), QStringLiteral("ID")}});
    // A post of an item row rereads the list as well, so the totals shown above are the ones in
    // the database.
    QDosyaPoz->on.afterPost = [this](SqlDataSet &) { detailPosted(); };
    // A typed quantity is stored at once, once the grid has handed it over.
    QDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &) {
        // The queued call runs from the event loop, after the code that changed the field has
        // returned. A direct post would set off afterPost and reopen the data set while the grid
        // is still inside its own edit. The guard sits inside the queued function because that is
        // where an exception would arise.
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded([this] { PostChecked(*QDosyaPoz); }); },
            Qt::QueuedConnection);
    };
    qArtan->setReadOnly(true);
    qAzalan->setReadOnly(true);

    grSozlesmeArtislari->setObjectName(QStringLiteral("grSozlesmeArtislari"));
    grDosyaPoz->setObjectName(QStringLiteral("grDosyaPoz"));
    grSozlesmeArtislari->setSelectionBehavior(QAbstractItemView::SelectRows);
    grSozlesmeArtislari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *listModel = new IncreaseListModel(QSozlesmeArtislari, grSozlesmeArtislari);
    grSozlesmeArtislari->setModel(listModel);
    SqlDataSetModel *detailModel = SqlDataSetModel::attach(grDosyaPoz, QDosyaPoz);
    for (const char *field :
         {"L_ILKSOZLESMEBEDELI", "EK_SOZLESME_BEDELI", "ONCEKI_TOPLAM_ARTISLAR",
          "TOPLAM_SOZLESME_BEDELI", "EK_SOZLESME_ORANI", "ONCEKI_TOPLAM_ORANLAR"})
        listModel->setDisplayFormat(QString::fromLatin1(field), numberDisplay(kMoney));
    for (const char *field :
         {"BIRIM_FIYATI", "POZ_TOPLAM", "TUTAR_ARTAN", "TUTAR_AZALAN", "TOPLAM"})
        detailModel->setDisplayFormat(QString::fromLatin1(field), numberDisplay(kMoney));
    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one. The invalid index of a cleared selection is ignored,
    // and the row comparison avoids a second move when the data set already stands there.
    connect(grSozlesmeArtislari->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid() && QSozlesmeArtislari->currentRow() != index.row())
                    RunGuarded([&] { QSozlesmeArtislari->moveTo(index.row()); });
            });
    // The panel depends on whether item rows exist, so it follows the reset of the item set and
    // not that of the list.
    connect(QDosyaPoz, &SqlDataSet::reset, this, [this] { updatePanel(); });

    AcPozYeni = panelAction(this, "AcPozYeni", QStringLiteral("Yeni"));
    AcPozSil = panelAction(this, "AcPozSil", QStringLiteral("Sil"));
    AcPozDuzelt = panelAction(this, "AcPozDuzelt", QStringLiteral("Düzelt"));
    AcPozSozlesmeyeAktar =
        panelAction(this, "AcPozSozlesmeyeAktar", QStringLiteral("Miktarları Sözleşmeye Aktar"));
    AcPozToplamHesapla = panelAction(this, "AcPozToplamHesapla", QStringLiteral("Toplam Hesapla"));
    AcSozlesmeArtisExcel =
        panelAction(this, "AcSozlesmeArtisExcel", QStringLiteral("Poz Listesini Excele Aktar"));
    // The handlers go through RunGuarded because exceptions must not cross Qt's signal delivery,
    // and calls such as PostChecked stand outside the handlers' own try blocks.
    connect(AcPozYeni, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcPozYeniExecute(); }); });
    connect(AcPozDuzelt, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcPozDuzeltExecute(); }); });
    connect(AcPozSil, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcPozSilExecute(); }); });
    connect(AcPozToplamHesapla, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcPozToplamHesaplaExecute(); }); });
    connect(AcPozSozlesmeyeAktar, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcPozSozlesmeyeAktarExecute(); }); });
    connect(AcSozlesmeArtisExcel, &QAction::triggered, this,
            [this] { RunGuarded([this] { AcSozlesmeArtisExcelExecute(); }); });

    pnlPoz->setObjectName(QStringLiteral("pnlPoz"));
    auto *buttons = new QHBoxLayout(pnlPoz);
    for (QAction *action : {AcPozYeni, AcPozSil, AcPozDuzelt, AcPozSozlesmeyeAktar,
                            AcPozToplamHesapla, AcSozlesmeArtisExcel})
        buttons->addWidget(panelButton(action, pnlPoz));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grSozlesmeArtislari, 1);
    layout->addWidget(pnlPoz);
    layout->addWidget(grDosyaPoz, 2);
    // Comes last because it uses the panel and the actions made above; with the item query still
    // closed the panel starts disabled.
    updatePanel();
}

// Built anew from the session's contract type and price on each call, so a changed price or file
// counts at the next check without any cached copy to renew.
IncreaseCeiling IncreasesTab::ceiling() const
{
    return IncreaseCeiling(gSozlesmeTipi, gSozlesmeBedeli);
}

// Gives 0 while the list is closed, so callers need not check for that first.
int IncreasesTab::currentIncrease() const
{
    return QSozlesmeArtislari->isActive() ? QSozlesmeArtislari->asInt(QStringLiteral("ID")) : 0;
}

void IncreasesTab::open()
{
    // Runs before the queries are read, so that rows it completes are already there at the first
    // reading.
    FillIncreaseDetails(gDosyaID);
    QSozlesmeArtislari->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    qArtan->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    qAzalan->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    ReopenDataSet(*QSozlesmeArtislari);
    // The move has to precede reopenDetail(), which takes the increase from the current row.
    QSozlesmeArtislari->last();
    reopenDetail();
    ShowOnlyFields(
        grSozlesmeArtislari,
        {{QStringLiteral("ONAY_NO"), QStringLiteral("Onay No")},
         {QStringLiteral("ONAY_TARIHI"), QStringLiteral("Onay Tarihi")},
         {QStringLiteral("L_ILKSOZLESMEBEDELI"), QStringLiteral("İlk Sözleşme Bedeli")},
         {QStringLiteral("EK_SOZLESME_BEDELI"), QStringLiteral("İş Artış Tutarı")},
         {QStringLiteral("ONCEKI_TOPLAM_ARTISLAR"), QStringLiteral("Kümülatif İş Artış Tutarı")},
         {QStringLiteral("TOPLAM_SOZLESME_BEDELI"), QStringLiteral("Toplam Sözleşme Bedeli")},
         {QStringLiteral("EK_SOZLESME_ORANI"), QStringLiteral("İş Artış Oranı")},
         {QStringLiteral("ONCEKI_TOPLAM_ORANLAR"), QStringLiteral("Kümülatif İş Artış Oranı")},
         {QStringLiteral("HARCAMA_YETKILI"), QStringLiteral("Harcama Yetkili")},
         {QStringLiteral("ONAY"), QStringLiteral("Onay Yetkilisi")}},
        FieldOrder::AsListed);
    updatePanel();
    emit listRefreshed();
}

// The id is noted before reopening, which loses the position. If it is no longer found, the last
// row is taken: with ids 4, 7 and 9 listed in that order and 7 just deleted, the tab ends on 9.
void IncreasesTab::refresh()
{
    const int id = currentIncrease();
    ReopenDataSet(*QSozlesmeArtislari);
    if (!QSozlesmeArtislari->locate(QStringLiteral("ID"), id))
        QSozlesmeArtislari->last();
    reopenDetail();
    updatePanel();
    emit listRefreshed();
}

// The item rows of the current increase, also when the list came back to
// the row it stood on (an increase just stored had no id to follow yet).
void IncreasesTab::reopenDetail()
{
    QDosyaPoz->setParam(QStringLiteral("PrmArtisID"), currentIncrease());
    ReopenDataSet(*QDosyaPoz);
    // Every reopening gives the grid fresh columns: their titles follow it.
    ShowOnlyFields(grDosyaPoz,
                   {{QStringLiteral("KODU"), QStringLiteral("Kalem No")},
                    {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
                    {QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Birim Fiyatı   (a)")},
                    {QStringLiteral("YENI_MIKTAR"), QStringLiteral("Miktarı (b)")},
                    {QStringLiteral("POZ_TOPLAM"), QStringLiteral("Tutarı (c=axb)")},
                    {QStringLiteral("MIKTAR_ARTAN"), QStringLiteral("Artan  (d)")},
                    {QStringLiteral("MIKTAR_AZALAN"), QStringLiteral("Azalan (e)")},
                    {QStringLiteral("TUTAR_ARTAN"), QStringLiteral("Artan (f=axd)")},
                    {QStringLiteral("TUTAR_AZALAN"), QStringLiteral("Azalan (g=axe)")},
                    {QStringLiteral("TOPLAM"), QStringLiteral("Toplam (h=c+f-g)")}},
                   FieldOrder::AsListed);
}

// A disabled panel keeps its buttons disabled whatever their actions say, so the add and edit
// buttons need both item rows and a registered hook. The actions themselves can still be triggered
// by code, which is why the handlers test the hooks again.
void IncreasesTab::updatePanel()
{
    const bool rows = QDosyaPoz->isActive() && !QDosyaPoz->isEmpty();
    pnlPoz->setEnabled(rows);
    const SupplementaryItemsList &items = SupplementaryItems();
    AcPozYeni->setEnabled(bool(items.add));
    AcPozDuzelt->setEnabled(bool(items.edit));
}

// NewIncreaseRefusal decides and supplies the text for the user; an empty optional means that
// nothing stands against a new increase.
bool IncreasesTab::mayAddIncrease()
{
    if (const auto refusal = NewIncreaseRefusal(gDosyaID, currentIncrease())) {
        DlgInfo(*refusal);
        return false;
    }
    return true;
}

// After a failure the list is not reread and the current row stays. After a success refresh() no
// longer finds the deleted id and goes to the last row.
bool IncreasesTab::deleteCurrent()
{
    try {
        DeleteIncrease(currentIncrease());
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Kaleme Aktarılmış Olan Sözleşme Artış/Azalış Miktarı Geri "
                                "Alınmaya Çalışırken Hata Oluştu.\rHata Mesajı: ") +
                 e.message());
        return false;
    }
    refresh();
    return true;
}

// The file id is the one stored by open(), so these queries belong to the file last opened in the
// tab even if the session has moved on.
void IncreasesTab::openPrintQueries()
{
    ReopenDataSet(*qArtan);
    ReopenDataSet(*qAzalan);
}

// refresh() reopens the item rows, so the position is noted before it and restored by row number,
// not by id. The range check covers a shorter list: from row 4 of five rows, a rereading that
// yields four fails 4 < 4 and leaves the position alone.
void IncreasesTab::detailPosted()
{
    const int row = QDosyaPoz->currentRow();
    refresh();
    if (QDosyaPoz->isActive() && row >= 0 && row < QDosyaPoz->recordCount())
        QDosyaPoz->moveTo(row);
}

// Reads the current item row, so callers rule out an empty set first. Nonzero marks an item added
// after the initial contract, the kind that may be edited or deleted here.
bool IncreasesTab::isAddedItem() const
{
    return fieldToInt(QDosyaPoz->value(QStringLiteral("EK_POZ"))) != 0;
}

// The details are completed between the hook and the requery, so that the grid reads the rows made
// for the new item.
void IncreasesTab::AcPozYeniExecute()
{
    const SupplementaryItemsList &items = SupplementaryItems();
    if (!items.add)
        return;
    items.add();
    FillIncreaseDetails(gDosyaID);
    RequeryDataSet(*QDosyaPoz);
}

// The hook is given the id of the item itself, DOSYA_POZ_ID, not that of the detail row.
void IncreasesTab::AcPozDuzeltExecute()
{
    const SupplementaryItemsList &items = SupplementaryItems();
    if (!items.edit || QDosyaPoz->isEmpty())
        return;
    if (!isAddedItem()) {
        DlgWarning(QStringLiteral("İlk sözleşme pozlarında düzenleme yapamazsınız..!"));
        return;
    }
    items.edit(QDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")));
    RequeryDataSet(*QDosyaPoz);
}

void IncreasesTab::AcPozSilExecute()
{
    if (QDosyaPoz->isEmpty())
        return;
    if (!isAddedItem()) {
        DlgWarning(QStringLiteral("İlk sözleşme pozlarını buradan silemezsiniz..!"));
        return;
    }
    const int detailId = QDosyaPoz->asInt(QStringLiteral("ID"));
    const int pozId = QDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID"));
    bool deleteItem = false;
    // An item in use elsewhere is not asked about and deleteItem stays false. Answering no does
    // not cancel either: RemoveAddedItem still runs, only without the wish to delete the item from
    // the file.
    if (!AddedItemInUse(detailId, pozId))
        deleteItem = DlgAsk(QStringLiteral("Ek Dosya Pozu"),
                            QStringLiteral("Silmek İstediğiniz Poz, Ek Pozdur. Dosyadan Tamamen "
                                           "Silinmesini İstiyor Musunuz?")) == mrYes;
    try {
        RemoveAddedItem(currentIncrease(), detailId, pozId, deleteItem);
    } catch (const AppError &) {
        DlgError(QStringLiteral("Bu Kayıt Silinemez. İlişkili Kayıtlar Bulunmaktadır. \r(Yeşil "
                                "Defter, Puantaj Cetvelleri vb..)"));
    }
    // Reached after a failure too, so the grid shows what the database really holds.
    RequeryDataSet(*QDosyaPoz);
}

// Returns true only when the total was stored and the list reread; a database error, nothing to
// transfer or an exceeded ceiling each show their dialog and give false.
bool IncreasesTab::AcPozToplamHesaplaExecute()
{
    // A pending edit must be in the database first, because StoreIncreaseTotal is given only ids
    // and the ceiling, not the grid's values.
    PostChecked(*QDosyaPoz);
    // The item rows name the increase they belong to, and that id is preferred; the list's id
    // serves only when there are no rows.
    const int id = QDosyaPoz->isActive() && !QDosyaPoz->isEmpty()
                       ? QDosyaPoz->asInt(QStringLiteral("DOSYA_SOZLESME_ARTIS_ID"))
                       : currentIncrease();
    IncreaseTotalResult result;
    try {
        result = StoreIncreaseTotal(gDosyaID, id, ceiling());
    } catch (const AppError &e) {
        DlgError(QStringLiteral("İş Artış Tutarını Aktarmaya Çalışırken Hata Oluştu.\rHata "
                                "Mesajı: ") +
                 e.message());
        return false;
    }
    if (!totalStored(result))
        return false;
    refresh();
    return true;
}

// There is no default case, so an outcome without a case of its own would leave the switch and
// count as stored. A new outcome therefore needs a case here.
bool IncreasesTab::totalStored(const IncreaseTotalResult &result) const
{
    switch (result.outcome) {
    case IncreaseTotalResult::NothingToTransfer:
        DlgInfo(kNothingToTransferText);
        return false;
    case IncreaseTotalResult::CeilingExceeded:
        DlgInfo(ceiling().message());
        return false;
    case IncreaseTotalResult::Stored:
        break;
    }
    return true;
}

void IncreasesTab::AcPozSozlesmeyeAktarExecute()
{
    PostChecked(*QDosyaPoz);
    // Taken after the post, because a post rereads the item rows by itself through detailPosted().
    const int row = QDosyaPoz->currentRow();
    IncreaseTotalResult result;
    try {
        result = TransferIncrease(gDosyaID, currentIncrease(), ceiling());
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Artış/Azalış Miktarları Sözleşme Kalemleri Ve Birim Fiyatları "
                                "Ekranına Aktarılmaya Çalışırken Hata Oluştu.\rHata Mesajı: ") +
                 e.message());
        return;
    }
    if (!totalStored(result))
        return;
    // The rereading precedes the closing message, so the grids behind the dialog already show the
    // transferred state.
    refresh();
    if (row >= 0 && row < QDosyaPoz->recordCount())
        QDosyaPoz->moveTo(row);
    DlgInfo(QStringLiteral("Artış/Azalış Miktarları Sözleşme Kalemleri Ve Birim Fiyatları "
                           "Ekranına Aktarılmıştır..!"));
}

// These are the same five money columns the constructor formats for the item grid; one added there
// belongs here as well.
void IncreasesTab::AcSozlesmeArtisExcelExecute()
{
    SaveGridAsExcel(*QDosyaPoz, *grDosyaPoz, false,
                    {{QStringLiteral("BIRIM_FIYATI"), kMoney},
                     {QStringLiteral("POZ_TOPLAM"), kMoney},
                     {QStringLiteral("TUTAR_ARTAN"), kMoney},
                     {QStringLiteral("TUTAR_AZALAN"), kMoney},
                     {QStringLiteral("TOPLAM"), kMoney}});
}
