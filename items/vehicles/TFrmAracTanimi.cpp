/*
 * Builds the add and edit dialog for one vehicle of the pool and stores what is typed in it. The
 * dialog holds no record of its own: its editors are bound to the current row of the list's
 * qAracHavuzu, which the constructor puts into insert or edit state. Saving posts that shared row,
 * and leaving through reject cancels it, so the list's dataset must not have another edit pending
 * when the dialog is built. ShowAracTanimi settles that first.
 */
#include "TFrmAracTanimi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "LookupEdit.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "TFrmAracHavuzu.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *TextEditor(const char *name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    MakeShortEditor(edit, 24);
    return edit;
}

// Copies id and name out of the dataset, so the lookup shows the groups as they were when the
// dialog was built.
QList<QVariantMap> GroupRows(const SqlDataSet &groups)
{
    QList<QVariantMap> rows;
    for (int row = 0; row < groups.recordCount(); ++row)
        rows.append(
            {{QStringLiteral("ID"), groups.valueAt(row, groups.fieldIndex(QStringLiteral("ID")))},
             {QStringLiteral("GRUP_ADI"),
              groups.valueAt(row, groups.fieldIndex(QStringLiteral("GRUP_ADI")))}});
    return rows;
}

} // namespace

TFrmAracTanimi::TFrmAracTanimi(TFrmAracHavuzu &list, bool addMode) : list_(list)
{
    setObjectName(QStringLiteral("FrmAracTanimi"));
    setWindowTitle(QStringLiteral("Araç Tanımı"));
    LblCapt->setText(addMode ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    InitFormResources(ImgCapt, 53);

    SqlDataSet *rows = list_.qAracHavuzu;
    EDPlaka = TextEditor("EDPlaka", 50, this);
    EDModel = TextEditor("EDModel", 50, this);
    EDMarka = TextEditor("EDMarka", 50, this);
    EDGrup = new LookupEdit(QStringLiteral("ID"), {QStringLiteral("GRUP_ADI")}, this);
    EDGrup->setObjectName(QStringLiteral("EDGrup"));
    EDGrup->setRows(GroupRows(*list_.lqAracGrupTanim));
    EDAciklama = new QPlainTextEdit(this);
    EDAciklama->setObjectName(QStringLiteral("EDAciklama"));
    SetMemoLines(EDAciklama, 3);
    EDKayitEkle = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    EDKayitEkle->setObjectName(QStringLiteral("EDKayitEkle"));
    EDKayitEkle->setToolTip(QStringLiteral("Araç kaydı tamamlandıktan sonra, yeni kayıt açar."));
    // Only a starting value: the user may change it, and AcKaydetExecute reads the box itself, not
    // addMode.
    EDKayitEkle->setChecked(addMode);

    auto *form = new QGridLayout;
    AddFormRow(form, 0, QStringLiteral("Plaka"), EDPlaka);
    AddFormRow(form, 1, QStringLiteral("Model"), EDModel);
    AddFormRow(form, 2, QStringLiteral("Marka"), EDMarka);
    AddFormRow(form, 3, QStringLiteral("Grup"), EDGrup);
    AddFormRow(form, 4, QStringLiteral("Açıklama"), EDAciklama);
    CloseFormLayout(form);

    AcKaydet = NamedAction(QStringLiteral("AcKaydet"), QStringLiteral("Kaydet"), this);
    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("Vazgeç"), this);
    connect(AcKaydet, &QAction::triggered, this, [this] { AcKaydetExecute(); });
    connect(AcVazgec, &QAction::triggered, this, &TFrmAracTanimi::reject);
    auto *buttons = ActionRow({}, {AcKaydet, AcVazgec}, this);
    buttons->insertWidget(0, EDKayitEkle);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    new EnterMovesFocus(this);

    // The row is opened before the editors are bound, so they attach to the very row that saving
    // will post.
    if (addMode)
        rows->append();
    else
        rows->edit();
    bindField(EDPlaka, rows, QStringLiteral("PLAKA"));
    bindField(EDModel, rows, QStringLiteral("MODEL"));
    bindField(EDMarka, rows, QStringLiteral("MARKA"));
    bindField(EDGrup, rows, QStringLiteral("ARAC_GRUP_ID"));
    bindField(EDAciklama, rows, QStringLiteral("ACIKLAMA"));
    EDPlaka->setFocus();
}

// Posts the shared row and then either closes or goes on with a fresh one. On each failure path
// the dialog stays open with the focus on the plate, so the user can correct it and save again.
void TFrmAracTanimi::AcKaydetExecute()
{
    SqlDataSet &rows = *list_.qAracHavuzu;
    if (EDPlaka->text().trimmed().isEmpty()) {
        DlgWarning(QStringLiteral("Lütfen Plaka Bilgisini Giriniz..!"));
        EDPlaka->setFocus();
        return;
    }
    try {
        rows.post();
        rows.refresh();
    } catch (const SilentAbort &) {
        // Nothing is shown for this exception, whereas an AppError is reported with its message.
        EDPlaka->setFocus();
        return;
    } catch (const AppError &error) {
        DlgError(QStringLiteral("Araç Kaydı Yapılamadı..!\rHata Mesajı: ") + error.message());
        EDPlaka->setFocus();
        return;
    }
    if (!EDKayitEkle->isChecked()) {
        accept();
        return;
    }
    // The dialog stays open on a newly appended row, so one opening can store several vehicles.
    rows.append();
    EDGrup->setFocus();
}

void TFrmAracTanimi::reject()
{
    // Drops the unsaved row before closing. After two saves with the box ticked, a third row is
    // already open; leaving now cancels that one and keeps the two stored.
    CancelIfEditing(*list_.qAracHavuzu);
    TFormDxSkinModal1::reject();
}

void ShowAracTanimi(TFrmAracHavuzu &list, bool addMode)
{
    // Finishes an edit pending in the grid before the dialog opens its own on the same dataset; if
    // this throws, no dialog is made.
    PostChecked(*list.qAracHavuzu);
    TFrmAracTanimi dialog(list, addMode);
    dialog.exec();
    list.GridArac->setFocus();
}
