/*
 * Lists the ISYERI rows and adds, edits and deletes them through one updatable dataset. New and
 * edit first put QIsyeri into insert or edit state and then open the detail form, which works on
 * the same dataset and posts or cancels it. The delete question and the completeness check sit in
 * the dataset's hooks, which stop the operation by throwing SilentAbort. The flag
 * lIsyeriKayitHatasi carries the outcome of the check to the detail form.
 */
#include "TfrmIsyeriBilgileri.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "IsyeriStore.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TfrmIsyeriDetayBiglileri.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The key ISYERIID gets no column here, but SELECT * still fetches it, and setUpdateTable() names
// it as the key for writing rows back.
const QList<GridField> kGridFields = {
    {QStringLiteral("ISYERIKODU"), QStringLiteral("Kodu")},
    {QStringLiteral("ISYERIADI"), QStringLiteral("İş Yeri Adı")},
    {QStringLiteral("ISYERISICILNO"), QStringLiteral("SGK İş Yeri Sicil No")},
    {QStringLiteral("ISYERIKONTROLNO"), QStringLiteral("Kontrol Kodu")},
    {QStringLiteral("ISYERIALTISVEREN"), QStringLiteral("Alt İşveren")}};

} // namespace

TfrmIsyeriBilgileri::TfrmIsyeriBilgileri()
{
    setObjectName(QStringLiteral("frmIsyeriBilgileri"));
    setWindowTitle(QStringLiteral("İş Yeri Listesi"));
    LblCapt->setText(windowTitle());
    resize(760, 480);

    QIsyeri = new SqlDataSet(QStringLiteral("SELECT * FROM ISYERI ORDER BY ISYERIKODU"), this);
    QIsyeri->setObjectName(QStringLiteral("QIsyeri"));
    QIsyeri->setUpdateTable(QStringLiteral("ISYERI"), QStringLiteral("ISYERIID"));
    // The question runs as part of remove(), so every delete on this dataset is asked about. Any
    // answer but mrYes throws, which stops the delete before it happens.
    QIsyeri->on.beforeDelete = [](SqlDataSet &) {
        if (DlgAsk(QStringLiteral("İşyeri Silme"),
                   QStringLiteral("Seçili İş Yeri Silinecektir.\nBu silme işlemi geri alınamaz, "
                                  "ONAYLIYOR MUSUNUZ ?"))
            != mrYes)
            throw SilentAbort();
    };
    // The flag is raised before the check and lowered only after it has passed, so the throw in
    // between leaves it true. The detail form reads it to decide whether to stay open.
    QIsyeri->on.beforePost = [this](SqlDataSet &dataSet) {
        lIsyeriKayitHatasi = true;
        if (!IsyeriComplete(dataSet)) {
            DlgInfo(kIsyeriEksikBilgi);
            throw SilentAbort();
        }
        lIsyeriKayitHatasi = false;
    };

    GridIsyeri = new QTableView(this);
    GridIsyeri->setObjectName(QStringLiteral("GridIsyeri"));
    GridIsyeri->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With in-place editing off, a double click is free to open the detail form instead of a cell
    // editor.
    GridIsyeri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridIsyeri, QIsyeri);
    auto *note = new QLabel(QStringLiteral("* SGK İŞ YERİ SİCİL NO : Mahiyet Kodu+İşkolu Kodu+Ünite "
                                           "Kodu +İşyeri Sıra Numarası+İl Kodu+İlçe Kodu"),
                            this);

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("&Sil"), this);
    acClose->setText(QStringLiteral("Kapat"));
    // The row must be in insert state before the detail form opens, because that form binds its
    // editors to the current row and rebuilds the number only while the dataset is being edited.
    connect(acYeni, &QAction::triggered, this, [this] {
        QIsyeri->append();
        showDetail();
    });
    connect(acDuzelt, &QAction::triggered, this, [this] {
        if (QIsyeri->isEmpty())
            return;
        QIsyeri->edit();
        showDetail();
    });
    connect(acSil, &QAction::triggered, this, [this] { acSilExecute(); });
    connect(GridIsyeri, &QTableView::doubleClicked, acDuzelt, &QAction::trigger);

    auto *buttons = ActionRow({acYeni, acDuzelt, acSil}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(buttons);
    layout->addWidget(GridIsyeri, 1);
    layout->addWidget(note);

    OpenChecked(*QIsyeri);
    ShowOnlyFields(GridIsyeri, kGridFields);
    FitGridColumns(GridIsyeri);
}

// Passes the whole list form, since the detail form needs both QIsyeri and the error flag. The
// result of exec() can be ignored: a rejected form has already cancelled the pending row.
void TfrmIsyeriBilgileri::showDetail()
{
    TfrmIsyeriDetayBiglileri detail(*this);
    detail.exec();
}

// SilentAbort means that the user declined the question, so it is swallowed without a message. An
// AppError is a real failure and is shown.
void TfrmIsyeriBilgileri::acSilExecute()
{
    if (QIsyeri->isEmpty())
        return;
    try {
        QIsyeri->remove();
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void ShowIsyeriBilgileri()
{
    TfrmIsyeriBilgileri form;
    form.exec();
}
