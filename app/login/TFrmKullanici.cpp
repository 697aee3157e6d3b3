/*
 * Lists users in a grid and lets them be added, edited, deleted or given rights. Edit, delete and
 * rights work on the current row of QUsers and pass their checks first. Changes are written
 * outside the read-only dataset, so reopen fetches units and users again to show them. The units
 * are kept twice, as a list for the edit dialog and as a hash for the grid's unit column. The four
 * actions made here run through guarded, which shows an AppError as a message.
 */
#include "TFrmKullanici.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "Permissions.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmYetki.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The three names ending in _ADI are calculated fields and must match those added in the
// constructor; the others come from the query.
const QList<GridField> kGridFields = {
    {QStringLiteral("USER_NAME"), QStringLiteral("Kullanıcı Adı")},
    {QStringLiteral("AD_SOYAD"), QStringLiteral("Adı Soyadı")},
    {QStringLiteral("YETKI_TIPI_ADI"), QStringLiteral("Yetki Tipi")},
    {QStringLiteral("UNVANI"), QStringLiteral("Ünvanı")},
    {QStringLiteral("BIRIM_ADI"), QStringLiteral("Birim Adı")},
    {QStringLiteral("AKTIF_ADI"), QStringLiteral("Aktif")}};

} // namespace

TFrmKullanici::TFrmKullanici()
{
    setObjectName(QStringLiteral("FrmKullanici"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));
    resize(760, 480);

    // The password hash stays out of the grid's rows.
    QUsers = new SqlDataSet(QStringLiteral("SELECT A.USER_ID, A.AKTIF, A.BIRIM_ID, A.YETKI_TIPI, "
                                           "A.USER_NAME, A.AD_SOYAD, A.UNVANI, A.SAHIBI "
                                           "FROM USERS A WHERE A.SAHIBI = 1 ORDER BY A.AD_SOYAD"),
                            this);
    QUsers->setObjectName(QStringLiteral("QUsers"));
    QUsers->setReadOnly(true);
    QUsers->addCalculatedField(QStringLiteral("YETKI_TIPI_ADI"), [](const DataRow &row) {
        return QVariant(UserTypeName(row.asInt(QStringLiteral("YETKI_TIPI"))));
    });
    QUsers->addCalculatedField(QStringLiteral("BIRIM_ADI"), [this](const DataRow &row) {
        return QVariant(unitNames_.value(row.asInt(QStringLiteral("BIRIM_ID"))));
    });
    QUsers->addCalculatedField(QStringLiteral("AKTIF_ADI"), [](const DataRow &row) {
        return QVariant(row.asBool(QStringLiteral("AKTIF")) ? QStringLiteral("Evet")
                                                            : QStringLiteral("Hayır"));
    });

    GridUsers = new QTableView(this);
    GridUsers->setObjectName(QStringLiteral("GridUsers"));
    GridUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridUsers, QUsers);
    // acDuzelt is created further down; the lambda reads the member only when a double click
    // comes.
    connect(GridUsers, &QTableView::doubleClicked, this, [this] { acDuzelt->trigger(); });

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acYetkilendir =
        NamedAction(QStringLiteral("acYetkilendir"), QStringLiteral("Yetkilendir"), this);
    // acYetkilendirExecute reads this number back and hands it to CheckPermission.
    acYetkilendir->setData(38);
    acClose->setText(QStringLiteral("Kapat"));
    connect(acYeni, &QAction::triggered, this,
            [this] { guarded([this] { ShowKullaniciKaydi(true); }); });
    connect(acDuzelt, &QAction::triggered, this,
            [this] { guarded([this] { acDuzeltExecute(); }); });
    connect(acSil, &QAction::triggered, this, [this] { guarded([this] { acSilExecute(); }); });
    connect(acYetkilendir, &QAction::triggered, this,
            [this] { guarded([this] { acYetkilendirExecute(); }); });

    auto *buttons = ActionRow({acYeni, acDuzelt, acSil, acYetkilendir}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(buttons);
    layout->addWidget(GridUsers, 1);

    // Units come before users, because the BIRIM_ADI field takes its text from unitNames_.
    loadUnits();
    OpenChecked(*QUsers);
    ShowOnlyFields(GridUsers, kGridFields);
    FitGridColumns(GridUsers);
}

template <class Action> void TFrmKullanici::guarded(Action action)
{
    // Exceptions must not run out of a slot into Qt's event handling. Only AppError is caught;
    // other types pass through.
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmKullanici::loadUnits()
{
    const auto units = CreateParamQuery(
        QStringLiteral("SELECT BIRIM_ID, KOD, BIRIM FROM BIRIM ORDER BY KOD"), {}, true);
    // units_ keeps the KOD order of the query, while unitNames_ finds a name by id. Both are
    // emptied first, so a reload leaves no deleted unit behind.
    units_.clear();
    unitNames_.clear();
    for (int row = 0; row < units->recordCount(); ++row) {
        units->moveTo(row);
        const int id = units->asInt(QStringLiteral("BIRIM_ID"));
        const QString name = units->asString(QStringLiteral("BIRIM"));
        units_.append({id, name});
        unitNames_.insert(id, name);
    }
}

void TFrmKullanici::reopen(int userId)
{
    loadUnits();
    ReopenDataSet(*QUsers);
    // 0 stands for no row to return to, as after a delete.
    if (userId > 0)
        QUsers->locate(QStringLiteral("USER_ID"), userId);
}

void TFrmKullanici::ShowKullaniciKaydi(bool add)
{
    // Stays at its defaults for a new user. For an edit the record is read by id, since the grid
    // row does not hold every column.
    UserRecord remembered;
    if (!add)
        remembered = ReadUserRecord(QUsers->asInt(QStringLiteral("USER_ID")));
    TFrmKullaniciKaydi dialog(remembered, add, units_);
    // Cancelling an edit of user 42 leads to reopen(42); cancelling a new user leads to no reopen.
    const bool saved = dialog.exec() == QDialog::Accepted;
    // Read again also after an edit that was not saved: a save refused
    // because another user saved first shows that user's values.
    if (saved || !add)
        reopen(saved ? dialog.savedUserId() : remembered.userId);
}

void TFrmKullanici::acDuzeltExecute()
{
    if (QUsers->isEmpty())
        return;
    // A double click on the grid ends up here too, so the rank check holds for it as well.
    if (!CheckUserRank(UserOperation::Edit, QUsers->asInt(QStringLiteral("YETKI_TIPI")),
                       QUsers->asInt(QStringLiteral("BIRIM_ID"))))
        return;
    ShowKullaniciKaydi(false);
}

void TFrmKullanici::acSilExecute()
{
    if (QUsers->isEmpty())
        return;
    // Taken before the question is asked, so the user deleted is the one that was checked.
    const int userId = QUsers->asInt(QStringLiteral("USER_ID"));
    const UserDeleteRefusal refusal = CheckUserDelete(
        userId, QUsers->asString(QStringLiteral("USER_NAME")),
        QUsers->asInt(QStringLiteral("YETKI_TIPI")), QUsers->asInt(QStringLiteral("BIRIM_ID")),
        QUsers->asInt(QStringLiteral("SAHIBI")));
    // The kind only picks the message box. Each refusal ends here, and None alone goes on to the
    // question.
    switch (refusal.kind) {
    case UserDeleteRefusal::OriginalData:
        DlgError(refusal.message);
        return;
    case UserDeleteRefusal::Rank:
        DlgWarning(refusal.message);
        return;
    case UserDeleteRefusal::Information:
        DlgInfo(refusal.message);
        return;
    case UserDeleteRefusal::None:
        break;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kullanıcı Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // Caught here and not left to guarded, so that the message says the delete failed; the list is
    // then not reopened.
    try {
        DeleteUser(userId);
    } catch (const AppError &e) {
        DlgInfo(QStringLiteral("Kullanıcı silinemedi.\rHata mesajı: ") + e.message());
        return;
    }
    reopen(0);
}

void TFrmKullanici::acYetkilendirExecute()
{
    if (QUsers->isEmpty())
        return;
    const int rowType = QUsers->asInt(QStringLiteral("YETKI_TIPI"));
    // Comes before the rank check, so an administrator's row gets this message whatever the rank
    // of the person asking.
    if (rowType == UserAdministrator) {
        DlgInfo(QStringLiteral("Yöneticiler Tüm İşlemlerde Yetkilidir."));
        return;
    }
    if (!CheckUserRank(UserOperation::Grant, rowType, QUsers->asInt(QStringLiteral("BIRIM_ID"))))
        return;
    // Nothing it returns is used here, so it can hold ShowYetki back only by throwing.
    CheckPermission(acYetkilendir->data().toInt());
    ShowYetki(QUsers->asInt(QStringLiteral("USER_ID")),
              QUsers->asString(QStringLiteral("USER_NAME")));
}

void ShowKullanici()
{
    // The form lives on the stack, so each call loads units and users afresh.
    TFrmKullanici form;
    form.exec();
}
