/*
 * Shows the units in a read-only grid and sends every change elsewhere: the record dialog edits,
 * the store functions delete. Both dialogs meet through the module's pointer to the open list,
 * from which the record dialog takes the current unit and which it reopens after a save. A
 * deletion first passes the store's refusal, the built-in test and the user's confirmation, then
 * refreshes the grid and the unit lookup.
 */
#include "TFrmBirim.h"

#include "ActionButton.h"
#include "AppError.h"
#include "BirimStore.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "EmptyGridText.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmBirimKaydi.h"
#include "TdmStyles.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is destroyed, so no stale list is handed out once
// ShowBirim has returned.
QPointer<TFrmBirim> gFrmBirim;

const QList<GridField> kGridFields = {{QStringLiteral("KOD"), QStringLiteral("Birim Kodu")},
                                      {QStringLiteral("BIRIM"), QStringLiteral("Birim Adı")},
                                      {QStringLiteral("YETKILI"), QStringLiteral("Yetkili Kişi")},
                                      {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                                      {QStringLiteral("FAKS"), QStringLiteral("Faks")},
                                      {QStringLiteral("MAIL"), QStringLiteral("e-Mail Adresi")}};

} // namespace

TFrmBirim::TFrmBirim()
{
    setObjectName(QStringLiteral("FrmBirim"));
    setWindowTitle(QStringLiteral("Birim Tanımları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 11);
    resize(820, 480);

    QBirim = new SqlDataSet(QStringLiteral("SELECT * FROM BIRIM\nORDER BY KOD"), this);
    QBirim->setObjectName(QStringLiteral("QBirim"));
    QBirim->setReadOnly(true);

    GridBirim = new QTableView(this);
    GridBirim->setObjectName(QStringLiteral("GridBirim"));
    GridBirim->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBirim->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridBirim, QBirim);
    ShowEmptyGridText(GridBirim, QBirim, QStringLiteral("LblBosTablo"));
    LblKayitSayisi = new QLabel(this);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acClose->setShortcut(Qt::Key_Escape);
    // Nothing is reloaded here, as a successful save in the record dialog reopens this list
    // itself.
    connect(acYeni, &QAction::triggered, this,
            [this] { guarded([] { ShowBirimKaydi(true, false); }); });
    connect(acDuzelt, &QAction::triggered, this,
            [this] { guarded([this] { acDuzeltExecute(); }); });
    connect(acSil, &QAction::triggered, this, [this] { guarded([this] { acSilExecute(); }); });
    // Going through the action gives a double click the same refusal test as the button.
    connect(GridBirim, &QTableView::doubleClicked, acDuzelt, &QAction::trigger);

    auto *buttons = ActionRow({acYeni, acDuzelt, acSil}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridBirim, 1);
    layout->addWidget(LblKayitSayisi);
    layout->addLayout(buttons);

    OpenChecked(*QBirim);
    ShowOnlyFields(GridBirim, kGridFields);
    FitGridColumns(GridBirim);
    showCount();
}

// Runs an action's body and shows an AppError as a dialog, so that it does not travel out of the
// slot into Qt's event loop. Other exception types pass through.
template <class Action> void TFrmBirim::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

int TFrmBirim::currentBirimId() const
{
    return QBirim->isEmpty() ? 0 : QBirim->asInt(QStringLiteral("BIRIM_ID"));
}

void TFrmBirim::showCount()
{
    LblKayitSayisi->setText(QString::number(QBirim->recordCount()) + QStringLiteral(" Kayıt"));
}

void TFrmBirim::reopen(int birimId)
{
    ReopenDataSet(*QBirim);
    // With 0, as after a deletion, no row is looked for.
    if (birimId > 0)
        QBirim->locate(QStringLiteral("BIRIM_ID"), birimId);
    showCount();
}

void TFrmBirim::acDuzeltExecute()
{
    if (QBirim->isEmpty())
        return;
    const QString refusal = UnitEditRefusal(currentBirimId());
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    ShowBirimKaydi(false, false);
}

void TFrmBirim::acSilExecute()
{
    if (QBirim->isEmpty())
        return;
    // The id is taken once, so the checks and the deletion concern the same unit even after the
    // dialogs in between.
    const int birimId = currentBirimId();
    const QString refusal = UnitDeleteRefusal(birimId);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    // The barring checks come before the question, so the user is never asked to confirm a
    // deletion that would then be refused.
    if (IsBuiltInUnit(QBirim->value(QStringLiteral("SAHIBI")))) {
        WarnOriginalData(QStringLiteral("Sahibi olmadığınız bu birimi silemezsiniz!"));
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Birim Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    DeleteUnit(birimId);
    reopen();
    RefreshUnitLookup();
}

void ShowBirim()
{
    TFrmBirim form;
    // Must be set before exec(), which blocks until the list closes; the record dialog opened
    // meanwhile looks the list up through it.
    gFrmBirim = &form;
    form.exec();
}

TFrmBirim *OpenBirimListesi()
{
    return gFrmBirim.data();
}
