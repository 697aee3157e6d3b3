/*
 * Shows and edits the EKFF2022 rows of the current file and payment in a grid. Showing the page
 * calls reopen(), which binds the two current ids and sets whether writing is allowed; until then
 * the data set has no parameters. An edited cell travels from the model's dataChanged through a
 * queued postTyped() to the database, and the data set's afterPost then makes the form
 * recalculate. Insert and Ctrl+Delete are caught by an event filter on the grid and end in the
 * same recalculation.
 */
#include "EkFF2022Page.h"

#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "EmptyGridText.h"
#include "GridFields.h"
#include "GridNavigation.h"
#include "NumberDisplay.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "WebAddress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Read again at each call, so the link's visibility follows the setting at every reopen(). Spaces
// around the stored address are cut off so that they do not become part of the URL.
QUrl helpAddress()
{
    return QUrl(
        ReadSettingStr(QStringLiteral("EKFF2022_YARDIM_ADRESI"), QString(), ScopeGlobal, 0, 0)
            .trimmed());
}

} // namespace

EkFF2022Page::EkFF2022Page(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    setObjectName(QStringLiteral("EkFF2022Page"));
    qEkFF2022 = new SqlDataSet(
        QStringLiteral("SELECT ID, DOSYA_ID, HAKEDIS_ID, KODU, ACIKLAMA, FFTUTAR FROM EKFF2022 "
                       "WHERE DOSYA_ID = :DOSYA_ID AND HAKEDIS_ID = :HAKEDIS_ID ORDER BY ID"),
        this);
    qEkFF2022->setObjectName(QStringLiteral("qEkFF2022"));
    qEkFF2022->setUpdateTable(QStringLiteral("EKFF2022"), QStringLiteral("ID"));
    // Gives a new row the two keys the query filters by; without them it would not show up again
    // for this payment. The ids are read when the row is added, not when the page is built.
    qEkFF2022->on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    };
    qEkFF2022->on.afterPost = [this](SqlDataSet &) { form_.FiyatFarkiHesapla(); };
    qEkFF2022->on.afterDelete = [this](SqlDataSet &) { form_.FiyatFarkiHesapla(); };

    gvFF = new NextCellTableView(this);
    gvFF->setObjectName(QStringLiteral("gvFF"));
    gvFF->verticalHeader()->hide();
    gvFF->setWordWrap(false);
    gvFF->setSortingEnabled(false);
    gvFF->horizontalHeader()->setSectionsMovable(false);
    gvFF->installEventFilter(this);
    auto *model = SqlDataSetModel::attach(gvFF, qEkFF2022);
    model->setEditableFields(
        {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("FFTUTAR")});
    model->setDisplayFormat(QStringLiteral("FFTUTAR"), numberDisplay(QStringLiteral(",0.00")));
    // Queued, so that the post runs from the event loop after the model and view have finished
    // with the change, and not in the middle of their signal.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        QMetaObject::invokeMethod(this, &EkFF2022Page::postTyped, Qt::QueuedConnection);
    });
    ShowEmptyGridText(gvFF, qEkFF2022, QStringLiteral("lblBosEkFF2022"));

    lblEkFFBilgi = new QLabel(QStringLiteral("Ek Fiyat Farkı Tutarını Hesaplama İçin"), this);
    lblEkFFBilgi->setObjectName(QStringLiteral("lblEkFFBilgi"));
    lblEkFFBilgi->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // The "#" only makes the label emit linkActivated; the real address is looked up on the click.
    Label109 = new QLabel(QStringLiteral("<a href=\"#\">Buraya Tıklayın</a>"), this);
    Label109->setObjectName(QStringLiteral("Label109"));
    Label109->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Label109, &QLabel::linkActivated, this, [this] { Label109Click(); });

    auto *help = new QHBoxLayout;
    help->addWidget(lblEkFFBilgi);
    help->addWidget(Label109);
    help->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gvFF, 1);
    layout->addLayout(help);
}

void EkFF2022Page::reopen()
{
    // Drops an unposted edit before the query is closed and bound to what may be another payment.
    CancelIfEditing(*qEkFF2022);
    qEkFF2022->close();
    qEkFF2022->setParam(QStringLiteral("DOSYA_ID"), gDosyaID);
    qEkFF2022->setParam(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    // A locked payment or an archived file is shown, never written.
    qEkFF2022->setReadOnly(!form_.mayWrite());
    OpenChecked(*qEkFF2022);
    Label109->setVisible(IsWebAddress(helpAddress()));
    ShowOnlyFields(gvFF, {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Tanımı")},
                          {QStringLiteral("FFTUTAR"), QStringLiteral("Toplam Tutar")}});
    // Without the right to write, no cell editor opens. The read-only data set and the check in
    // eventFilter() follow the same mayWrite(), so keep the three in step.
    gvFF->setEditTriggers(form_.mayWrite() ? QAbstractItemView::DoubleClicked |
                                                 QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

void EkFF2022Page::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    RunGuarded([&] { reopen(); });
}

bool EkFF2022Page::eventFilter(QObject *watched, QEvent *event)
{
    // Without write permission both keys go on to the grid as usual. Insert works with any
    // modifier, while Delete needs Ctrl and nothing else. Returning true keeps a handled key from
    // the grid.
    if (watched == gvFF && event->type() == QEvent::KeyPress && form_.mayWrite()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            RunGuarded([&] { appendRow(); });
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            RunGuarded([&] { deleteRow(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EkFF2022Page::postTyped()
{
    // The queued call can arrive after the row was already posted, for example by appendRow(), and
    // then there is nothing left to do.
    if (!qEkFF2022->isEditing())
        return;
    RunGuarded([&] { PostChecked(*qEkFF2022); });
}

void EkFF2022Page::appendRow()
{
    // Stores a row still being typed before the new one is added.
    postTyped();
    qEkFF2022->append();
    // Posted while still empty, so the row exists before its first cell is typed; each cell typed
    // later is an update. This post already triggers a recalculation.
    PostChecked(*qEkFF2022);
    gvFF->setFocus();
    gvFF->setCurrentIndex(gvFF->model()->index(qEkFF2022->currentRow(),
                                               qEkFF2022->fieldIndex(QStringLiteral("KODU"))));
}

void EkFF2022Page::Label109Click()
{
    OpenWebAddress(helpAddress());
}

void EkFF2022Page::deleteRow()
{
    // Ctrl+Delete also arrives here when the grid has no rows. Otherwise the row goes without a
    // question, and afterDelete recalculates the form.
    if (qEkFF2022->isEmpty())
        return;
    qEkFF2022->remove();
}
