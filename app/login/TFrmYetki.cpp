/*
 * Shows the permissions of one user in a grid and switches them between allowed and refused. Two
 * data sets run the same query: QYetki for the chosen user, which is edited, and QAktifYetki for
 * the logged-in user, which only decides what he may hand out. A double click or the space key in
 * the status column leads to ToggleCurrentGrant(), which changes the row in the data set.
 * postPending() writes that change when the grid loses focus or the window closes.
 */
#include "TFrmYetki.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "UserAccounts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The condition on B.USERID drops permissions without a row for this user, so each line shown has
// a SATIRID by which it can be updated.
const QString kGrantsOfUser = QStringLiteral(
    "SELECT B.SATIRID, A.ISLEMACIKLAMASI, B.YETKILI, A.YETKI_ID FROM ZYETKI A "
    "LEFT OUTER JOIN ZUSERYETKI B ON A.YETKI_ID = B.YETKIID WHERE B.USERID = :PUSERID "
    "ORDER BY A.YETKI_ID");
const QString kStatusField = QStringLiteral("YETKI_DURUMU");

SqlDataSet *GrantQuery(const QString &name, int userId, QObject *parent)
{
    auto *query = new SqlDataSet(kGrantsOfUser, parent);
    query->setObjectName(name);
    query->setParam(QStringLiteral("PUSERID"), userId);
    return query;
}

} // namespace

TFrmYetki::TFrmYetki(int userId, const QString &userName)
{
    setObjectName(QStringLiteral("FrmYetki"));
    setWindowTitle(QStringLiteral("Yetkilendirme"));
    resize(640, 560);

    QAktifYetki = GrantQuery(QStringLiteral("QAktifYetki"), gUserID, this);
    QAktifYetki->setReadOnly(true);
    QYetki = GrantQuery(QStringLiteral("QYetki"), userId, this);
    // The query joins two tables; this names the one that receives the edits and the key that
    // finds its row. ISLEMACIKLAMASI comes from ZYETKI and is only shown.
    QYetki->setUpdateTable(QStringLiteral("ZUSERYETKI"), QStringLiteral("SATIRID"));
    // Only 1 reads as allowed. A 2, and any other value, shows as "Yetkisiz".
    QYetki->addCalculatedField(kStatusField, [](const DataRow &row) {
        return QVariant(row.asInt(QStringLiteral("YETKILI")) == 1 ? QStringLiteral("Yetkili")
                                                                  : QStringLiteral("Yetkisiz"));
    });

    LblBand = new QLabel(userName + QStringLiteral(" için Yetkilendirilecek İşlemler"), this);
    LblBand->setObjectName(QStringLiteral("LblBand"));
    GridYetki = new QTableView(this);
    GridYetki->setObjectName(QStringLiteral("GridYetki"));
    GridYetki->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridYetki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridYetki, QYetki);
    // The space key and the loss of focus reach the grid, not this window, so eventFilter() has to
    // watch it.
    GridYetki->installEventFilter(this);
    connect(GridYetki, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == statusColumn())
            ToggleCurrentGrant();
    });

    auto *buttons = ActionRow({}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(LblBand);
    layout->addWidget(GridYetki, 1);
    layout->addLayout(buttons);

    OpenChecked(*QAktifYetki);
    OpenChecked(*QYetki);
    ShowOnlyFields(GridYetki,
                   {{kStatusField, QStringLiteral("Yetki Durumu")},
                    {QStringLiteral("ISLEMACIKLAMASI"), QStringLiteral("Yetki Alanları")}});
    const int status = statusColumn();
    // Moves the status column to the front on screen only. Its logical index stays the same, so
    // comparing index.column() with statusColumn() still holds.
    GridYetki->horizontalHeader()->moveSection(GridYetki->horizontalHeader()->visualIndex(status),
                                               0);
    FitGridColumns(GridYetki);
}

int TFrmYetki::statusColumn() const
{
    return QYetki->fieldIndex(kStatusField);
}

void TFrmYetki::ToggleCurrentGrant()
{
    if (QYetki->isEmpty())
        return;
    // locate() matches by YETKI_ID because the two users' lists need not have the same rows; on
    // success it also makes the found row current for the asInt() that follows.
    const int yetkiId = QYetki->asInt(QStringLiteral("YETKI_ID"));
    // A permission the logged-in user holds no row for counts as refused.
    const int ownGrant = QAktifYetki->locate(QStringLiteral("YETKI_ID"), yetkiId)
                             ? QAktifYetki->asInt(QStringLiteral("YETKILI"))
                             : 0;
    if (!MayChangeGrant(ownGrant)) {
        DlgWarning(QStringLiteral("Yetkiniz Bu bölüm için Yeterli değildir."));
        return;
    }
    // The new value stays pending in the data set after this; postPending() sends it to the
    // database.
    EnsureEdit(*QYetki);
    QYetki->setValue(QStringLiteral("YETKILI"),
                     ToggledGrant(QYetki->asInt(QStringLiteral("YETKILI"))));
}

// Returns false after showing the error, which done() uses to keep the window open.
bool TFrmYetki::postPending()
{
    try {
        PostChecked(*QYetki);
    } catch (const AppError &e) {
        DlgError(e.message());
        return false;
    }
    return true;
}

bool TFrmYetki::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridYetki) {
        if (event->type() == QEvent::FocusOut)
            postPending();
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space &&
            GridYetki->currentIndex().column() == statusColumn()) {
            ToggleCurrentGrant();
            // Reports the key as handled, so the table does not also act on the space.
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// QDialog sends both accept() and reject() through here, so closing by either way writes a pending
// change first. If that fails the window stays open and the change is not silently lost.
void TFrmYetki::done(int result)
{
    if (postPending())
        TFormDxSkinModal1::done(result);
}

void ShowYetki(int userId, const QString &userName)
{
    TFrmYetki form(userId, userName);
    form.exec();
}
