/*
 * Shows one payment's document index in an editable grid over a SqlDataSet and stores what is
 * typed there. A typed cell raises the model's dataChanged, which queues postTyped to store the
 * row; a new row is posted at once and then opened for typing. Deleting and rebuilding first ask
 * the user. Steps that write go through RunCoverStep, and setWritable switches the data set, the
 * grid and the actions together.
 */
#include "CoverDocumentIndexPage.h"

#include "ActionButton.h"
#include "CoverDocumentIndex.h"
#include "CoverSheet.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "HakedisKapak.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

CoverDocumentIndexPage::CoverDocumentIndexPage(const CoverSheet &cover, QWidget *parent)
    : QWidget(parent), cover_(cover)
{
    setObjectName(QStringLiteral("TSSayfa2"));
    const int hakedisId = cover_.context().hakedisId;
    QDiziPusulasi = new SqlDataSet(
        QStringLiteral("SELECT DIZI_ID, HAKEDIS_ID, SIRA_NO, ORNEK_NO, BELGENIN_CINSI, ADET, "
                       "SAYFA_NO FROM HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :PrmHakedisID "
                       "ORDER BY SIRA_NO, DIZI_ID"),
        this);
    QDiziPusulasi->setObjectName(QStringLiteral("QDiziPusulasi"));
    QDiziPusulasi->setUpdateTable(QStringLiteral("HAKEDIS_DIZI_PUSULASI"),
                                  QStringLiteral("DIZI_ID"));
    QDiziPusulasi->setParam(QStringLiteral("PrmHakedisID"), hakedisId);
    // Fills what the grid can't supply: HAKEDIS_ID is not among its columns, and without it the
    // row would fall outside this page's query. SIRA_NO is read from the database at this moment,
    // so rows stored just before are counted.
    QDiziPusulasi->on.newRecord = [hakedisId](SqlDataSet &q) {
        q.setValue(QStringLiteral("HAKEDIS_ID"), hakedisId);
        q.setValue(QStringLiteral("SIRA_NO"), NextDocumentIndexNo(hakedisId));
    };

    GrdDiziPusulasi = new QTableView(this);
    GrdDiziPusulasi->setObjectName(QStringLiteral("GrdDiziPusulasi"));
    GrdDiziPusulasi->verticalHeader()->hide();
    GrdDiziPusulasi->setWordWrap(false);
    auto *model = SqlDataSetModel::attach(GrdDiziPusulasi, QDiziPusulasi);
    model->setEditableFields({QStringLiteral("SIRA_NO"), QStringLiteral("ORNEK_NO"),
                              QStringLiteral("BELGENIN_CINSI"), QStringLiteral("ADET"),
                              QStringLiteral("SAYFA_NO")});
    // Each typed cell is stored once its editor has closed.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        QMetaObject::invokeMethod(this, &CoverDocumentIndexPage::postTyped, Qt::QueuedConnection);
    });
    OpenChecked(*QDiziPusulasi);
    ShowOnlyFields(GrdDiziPusulasi,
                   {{QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No")},
                    {QStringLiteral("ORNEK_NO"), QStringLiteral("M.Y.H.B.Y. Örnek No")},
                    {QStringLiteral("BELGENIN_CINSI"), QStringLiteral("Belgenin Cinsi")},
                    {QStringLiteral("ADET"), QStringLiteral("Adedi")},
                    {QStringLiteral("SAYFA_NO"), QStringLiteral("Sayfa No")}});
    FitGridColumns(GrdDiziPusulasi);

    AcDPEkle = NamedAction(QStringLiteral("AcDPEkle"), QStringLiteral("Ekle"), this);
    AcDPSil = NamedAction(QStringLiteral("AcDPSil"), QStringLiteral("Sil"), this);
    AcDPYenile =
        NamedAction(QStringLiteral("AcDPYenile"), QStringLiteral("Dizi Pusulası Yenile"), this);
    connect(AcDPEkle, &QAction::triggered, this, &CoverDocumentIndexPage::AcDPEkleExecute);
    connect(AcDPSil, &QAction::triggered, this, &CoverDocumentIndexPage::AcDPSilExecute);
    connect(AcDPYenile, &QAction::triggered, this, &CoverDocumentIndexPage::AcDPYenileExecute);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GrdDiziPusulasi, 1);
    layout->addLayout(ActionRow({AcDPEkle, AcDPSil, AcDPYenile}, {}, this));
    // Last, because it touches the data set, the grid and the three actions built above.
    setWritable(cover_.mayWrite());
}

void CoverDocumentIndexPage::setWritable(bool writable)
{
    writable_ = writable;
    QDiziPusulasi->setReadOnly(!writable);
    GrdDiziPusulasi->setEditTriggers(writable ? QAbstractItemView::DoubleClicked |
                                                    QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
    for (QAction *action : {AcDPEkle, AcDPSil, AcDPYenile})
        action->setEnabled(writable);
}

// Stores the row being edited, if there is one. Several queued calls may arrive for one edit; the
// later ones find nothing in editing and return. A row that can't be stored is cancelled, so the
// typed values are dropped and the data set leaves its editing state.
void CoverDocumentIndexPage::postTyped()
{
    if (!QDiziPusulasi->isEditing())
        return;
    if (!RunCoverStep([this] { PostChecked(*QDiziPusulasi); }))
        QDiziPusulasi->cancel();
}

void CoverDocumentIndexPage::RebuildDiziPusulasi()
{
    RunCoverStep(
        [this] { RebuildDocumentIndex(cover_.context().hakedisId, cover_.context().teminTuru); });
    // Reopened even when the step failed, so the grid shows what the table really holds.
    QDiziPusulasi->close();
    OpenChecked(*QDiziPusulasi);
}

void CoverDocumentIndexPage::AcDPEkleExecute()
{
    if (!writable_)
        return;
    // A cell still waiting for its queued post is stored first, so append starts from a settled
    // row.
    postTyped();
    if (!RunCoverStep([this] {
            QDiziPusulasi->append();
            PostChecked(*QDiziPusulasi);
        })) {
        // Drops the half-made row when the append or the post failed.
        QDiziPusulasi->cancel();
        return;
    }
    // The row is already stored here with its payment and number; the editor opens on the
    // document's name, and that text is stored later through postTyped. The data set's row and
    // field index serve directly as the model's row and column.
    const QModelIndex cell = GrdDiziPusulasi->model()->index(
        QDiziPusulasi->currentRow(), QDiziPusulasi->fieldIndex(QStringLiteral("BELGENIN_CINSI")));
    GrdDiziPusulasi->setFocus();
    GrdDiziPusulasi->setCurrentIndex(cell);
    GrdDiziPusulasi->edit(cell);
}

void CoverDocumentIndexPage::AcDPSilExecute()
{
    // An empty list has no current row to remove, so no question is asked.
    if (!writable_ || QDiziPusulasi->isEmpty())
        return;
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kayıt Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    RunCoverStep([this] { QDiziPusulasi->remove(); });
}

// Asks first, because the rebuild deletes the rows the user typed as well as those of the
// template.
void CoverDocumentIndexPage::AcDPYenileExecute()
{
    if (!writable_)
        return;
    if (DlgAsk(QStringLiteral("Dizi Pusulası Yenile"),
               QStringLiteral("Dizi Pusulası Yenilencek.\rGirmiş Olduğunuz Kayıtlar Silinmek "
                              "Üzere; Devam Etmek İstiyor musunuz (Evet/Hayır)")) != mrYes)
        return;
    RebuildDiziPusulasi();
}
