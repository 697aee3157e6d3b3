/*
 * Fills, checks and stores one uploaded document in the record that the screen's document list
 * also uses. The constructor puts that shared record into insert or edit state, then builds the
 * input row by row. Choosing a file merely copies its path into a box; the bytes are read in
 * save(), which validates first, then posts and reloads the list.
 */
#include "TFrmYuklenenDokumanlar.h"

#include "AppExceptionHandler.h"
#include "AttachedDocuments.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "FieldBinding.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFrmYuklenenDokumanlar::TFrmYuklenenDokumanlar(TFrmEkUygulamalar *screen, SqlDataSet *documents,
                                               bool add)
    : SupplementaryDialog(screen, documents, add, QStringLiteral("Döküman Yükleme"))
{
    setObjectName(QStringLiteral("FrmYuklenenDokumanlar"));
    SqlDataSet *q = record_;
    OpenChecked(*q);
    if (add) {
        q->append();
        // The list shows one payment's documents: a new one belongs to it.
        q->setValue(QStringLiteral("HAKEDIS_ID"), q->param(QStringLiteral("PrmHakedisID")));
        // The file and the user come from the session's globals, the payment from the list's own
        // query parameter.
        q->setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q->setValue(QStringLiteral("TARIH"), QDate::currentDate());
        q->setValue(QStringLiteral("USER_ID"), gUserID);
    } else {
        q->edit();
    }
    edAciklama = new QLineEdit(this);
    edAciklama->setObjectName(QStringLiteral("edAciklama"));
    edAciklama->setMaxLength(1000);
    bindField(edAciklama, q, QStringLiteral("ACIKLAMA"));
    // Unlike the description, this box is not bound to a column. It holds a local path and starts
    // empty when editing too.
    edDokuman = new QLineEdit(this);
    edDokuman->setObjectName(QStringLiteral("edDokuman"));
    btnDokuman = new QToolButton(this);
    btnDokuman->setObjectName(QStringLiteral("btnDokuman"));
    btnDokuman->setText(QStringLiteral("..."));
    connect(btnDokuman, &QToolButton::clicked, this, [this] {
        const QString path = ChooseOpenFile(QStringLiteral("Yüklenecek Dosyayı Seçiniz"),
                                            QStringLiteral("Tüm Dosyalar (*)"));
        // An empty result from the chooser leaves a path already in the box as it was.
        if (!path.isEmpty())
            edDokuman->setText(path);
    });
    auto *file = new QHBoxLayout;
    file->addWidget(edDokuman, 1);
    file->addWidget(btnDokuman);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Açıklama"), edAciklama);
    form->addRow(QStringLiteral("Döküman"), file);
    setFields(form);
    resize(560, height());
}

bool TFrmYuklenenDokumanlar::save()
{
    SqlDataSet &q = *record_;
    // Emitted before the checks and the post, so that whatever listens to the signal can bring the
    // record up to date first.
    emit q.updateRecord();
    const QString path = edDokuman->text().trimmed();
    if (const auto refusal = CheckDocument(edAciklama->text(), path)) {
        DlgWarning(refusal->message);
        // A refusal that is not about the description puts the focus on the path box.
        FocusIfCan(refusal->field == DocumentField::Description ? edAciklama : edDokuman);
        return false;
    }
    return postTelling(
        [&] {
            // Opening comes before the first setValue, so an unreadable file leaves the name and
            // content columns as they were.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw AppError(QStringLiteral("Dosya açılamadı: ") + path);
            q.setValue(QStringLiteral("DOKUMAN_ADI"), DocumentBaseName(path));
            q.setValue(QStringLiteral("DOKUMAN"), file.readAll());
            q.post();
            RequeryDataSet(q);
        },
        kRepeatedDocumentText, edDokuman);
}
