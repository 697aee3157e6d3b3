/*
 * Shows a file's payments beside the documents of the chosen payment, and lets a document be
 * opened, printed or dragged onto another payment. The payments query is the master of the
 * documents query, so open() must fill and position the payments before it loads the documents.
 * Opening and printing both go through a written copy of the current document. A drop reaches
 * dropOnPayment() through an event filter on the payments list, and the copy is made in the
 * database.
 */
#include "DocumentsTab.h"

#include "AppExceptionHandler.h"
#include "AttachedDocuments.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "DmDosyaQuery.h"
#include "GridFields.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The layout moves the content from its former parent into the new box, and the stretch of 1 gives
// it the height that the caption leaves.
QWidget *titled(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, box));
    layout->addWidget(content, 1);
    return box;
}

} // namespace

DocumentsTab::DocumentsTab(QObject *queryParent, QWidget *parent) : QWidget(parent)
{
    QHakedisListesiDokuman =
        MakeDmQuery(queryParent, "QHakedisListesiDokuman", DocumentPaymentsSql());
    QHakedisListesiDokuman->setReadOnly(true);
    qYuklenenDokumanlar = MakeDmQuery(queryParent, "qYuklenenDokumanlar", DocumentListSql());
    qYuklenenDokumanlar->setUpdateTable(QStringLiteral("HAKEDIS_YUKLENEN_DOKUMANLAR"),
                                        QStringLiteral("ID"));
    // PrmHakedisID of the documents follows HAKEDIS_ID of the payments, which is how the
    // right-hand list belongs to the payment chosen on the left.
    qYuklenenDokumanlar->setMaster(
        QHakedisListesiDokuman, {{QStringLiteral("PrmHakedisID"), QStringLiteral("HAKEDIS_ID")}});

    grdHakedisListesiDokuman = ListGrid("grdHakedisListesiDokuman", this);
    grdYuklenenDokumanlar = ListGrid("grdYuklenenDokumanlar", this);
    SqlDataSetModel::attach(grdHakedisListesiDokuman, QHakedisListesiDokuman);
    SqlDataSetModel::attach(grdYuklenenDokumanlar, qYuklenenDokumanlar);
    grdYuklenenDokumanlar->setDragEnabled(true);
    grdYuklenenDokumanlar->setDragDropMode(QAbstractItemView::DragOnly);
    grdHakedisListesiDokuman->setAcceptDrops(true);
    grdHakedisListesiDokuman->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, not at the view, so the filter
    // has to sit there to decide them before the table does.
    grdHakedisListesiDokuman->viewport()->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(titled(QStringLiteral("Hakediş Listesi"), grdHakedisListesiDokuman, this), 2);
    layout->addWidget(titled(QStringLiteral("Dökümanlar Listesi"), grdYuklenenDokumanlar, this), 3);
}

void DocumentsTab::open(int dosyaId, int activePayment)
{
    QHakedisListesiDokuman->setParam(QStringLiteral("PrmDosyaID"), dosyaId);
    qYuklenenDokumanlar->setParam(QStringLiteral("PrmDosyaID"), dosyaId);
    ReopenDataSet(*QHakedisListesiDokuman);
    QHakedisListesiDokuman->locate(QStringLiteral("HAKEDIS_ID"), activePayment);
    // The payment is read only after locate() has positioned the list. A file without payments has
    // no row to read, so 0 is passed instead.
    qYuklenenDokumanlar->setParam(
        QStringLiteral("PrmHakedisID"),
        QHakedisListesiDokuman->isEmpty()
            ? 0
            : QHakedisListesiDokuman->asInt(QStringLiteral("HAKEDIS_ID")));
    ReopenDataSet(*qYuklenenDokumanlar);
    ShowOnlyFields(grdHakedisListesiDokuman,
                   {{QStringLiteral("HAKEDIS_NO"), QStringLiteral("Hakediş No")},
                    {QStringLiteral("BAS_TARIHI"), QStringLiteral("Başlama Tarihi")},
                    {QStringLiteral("BIT_TARIHI"), QStringLiteral("Bitiş Tarihi")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                   FieldOrder::AsListed);
    ShowOnlyFields(grdYuklenenDokumanlar,
                   {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                    {QStringLiteral("AD_SOYAD"), QStringLiteral("Ekleyen Kullanıcı")},
                    {QStringLiteral("DOKUMAN_ADI"), QStringLiteral("Döküman Adı")}},
                   FieldOrder::AsListed);
}

bool DocumentsTab::hasDocuments() const
{
    // The active check comes first, so this can be asked before open() has loaded the list.
    return qYuklenenDokumanlar->isActive() && !qYuklenenDokumanlar->isEmpty();
}

QString DocumentsTab::writeCurrent() const
{
    // An empty path tells openCurrent() and printCurrent() that there is nothing to show, either
    // because the list is empty or because the row holds no content.
    if (!hasDocuments())
        return {};
    const QVariant content = qYuklenenDokumanlar->value(QStringLiteral("DOKUMAN"));
    if (content.isNull())
        return {};
    return WriteDocumentCopy(content.toByteArray(),
                             qYuklenenDokumanlar->asString(QStringLiteral("DOKUMAN_ADI")));
}

void DocumentsTab::openCurrent()
{
    const QString path = writeCurrent();
    // The action is a replaceable function that may be unset, so it is tested before it is called.
    if (!path.isEmpty() && CurrentDocumentActions().open)
        CurrentDocumentActions().open(path);
}

void DocumentsTab::printCurrent()
{
    const QString path = writeCurrent();
    if (!path.isEmpty() && CurrentDocumentActions().print)
        CurrentDocumentActions().print(path);
}

void DocumentsTab::dropOnPayment(int row)
{
    // A drop below the last payment arrives as row -1 and does nothing.
    if (row < 0 || row >= QHakedisListesiDokuman->recordCount() || !hasDocuments())
        return;
    const int document = qYuklenenDokumanlar->asInt(QStringLiteral("ID"));
    // The target comes from the row dropped on, not from the chosen payment, which usually is the
    // one the document already belongs to.
    const QVariant target = QHakedisListesiDokuman->valueAt(
        row, QHakedisListesiDokuman->fieldIndex(QStringLiteral("HAKEDIS_ID")));
    CopyDocumentToPayment(document, target.toInt(), gUserID);
    RequeryDataSet(*qYuklenenDokumanlar);
}

bool DocumentsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != grdHakedisListesiDokuman->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves the two
        // cases.
        auto *drag = static_cast<QDropEvent *>(event);
        // Only documents are dropped here; the payments list starts no drag.
        if (drag->source() == grdYuklenenDokumanlar)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() != grdYuklenenDokumanlar)
            return true;
        const int row = grdHakedisListesiDokuman->indexAt(drop->position().toPoint()).row();
        // What is copied is the current document; the dragged data itself is not read. The guard
        // is there because an exception must not leave a Qt event handler.
        RunGuarded([this, row] { dropOnPayment(row); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
