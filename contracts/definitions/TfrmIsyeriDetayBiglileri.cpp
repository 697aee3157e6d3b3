/*
 * Edits the current row of the workplace list through line edits bound to that list's own dataset,
 * which has to be in insert or edit state already. Two tables of fields drive the construction,
 * and each editor is kept in edits_ under its field name, which is how the other methods find it.
 * Typing in one of the parts rebuilds the registration number and writes it to the dataset. Saving
 * posts the row and closes the form only if the list's check passed, while reject() cancels the
 * row first.
 */
#include "TfrmIsyeriDetayBiglileri.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "IsyeriStore.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "TfrmIsyeriBilgileri.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The field name is plain ASCII and read as Latin-1, while the label holds Turkish letters and is
// read as UTF-8. maxLength limits the typing and also decides the editor's width.
struct FieldLabel
{
    const char *field;
    const char *label;
    int maxLength;
};

// The lengths in kParts add up to 1+4+2+2+7+3+2+2+3 = 26, the length given to ISYERISICILNO here.
// QLineEdit also cuts text set by code to its maximum, so a longer number would not show in full.
const FieldLabel kMain[] = {
    {"ISYERIKODU", "İşyeri Kodu", 5},
    {"ISYERIADI", "İşyeri Adı", 50},
    {"ISYERISICILNO", "İşyeri Sicil No", 26},
};
// Every name returned by IsyeriSicilNoParts() must have an entry in one of the two tables: the
// constructor and rebuildSicilNo() look its editor up in edits_ and use it without a null test.
const FieldLabel kParts[] = {
    {"M", "M", 1},
    {"ISKOLUKODU", "İş Kolu Kodu", 4},
    {"UNITEKODUYENI", "Ünite Kodu Yeni", 2},
    {"UNITEKODUESKI", "Ünite Kodu Eski", 2},
    {"ISYERISIRANO", "İş Yeri Sıra No", 7},
    {"ILKODU", "İl Kodu", 3},
    {"ILCEKODU", "İlçe Kodu", 2},
    {"ISYERIKONTROLNO", "Kontrol Kodu", 2},
    {"ISYERIALTISVEREN", "Alt İşveren", 3},
};

} // namespace

TfrmIsyeriDetayBiglileri::TfrmIsyeriDetayBiglileri(TfrmIsyeriBilgileri &list) : list_(list)
{
    setObjectName(QStringLiteral("frmIsyeriDetayBiglileri"));
    setWindowTitle(QStringLiteral("İş Yeri Detay Bilgileri"));
    LblCapt->setText(windowTitle());

    SqlDataSet *dataSet = list_.QIsyeri;
    // Makes one row per table entry. The object name is "ed" plus the field, for example
    // edISYERIADI.
    const auto addFields = [&](QFormLayout *form, const FieldLabel *fields, int count) {
        for (int i = 0; i < count; ++i) {
            const QString field = QString::fromLatin1(fields[i].field);
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("ed") + field);
            edit->setMaxLength(fields[i].maxLength);
            // Short fields get an editor sized for one character more than they hold: ISYERIKODU
            // with 5 asks for 6. ISYERIADI with 50 is over the limit and keeps the normal width.
            if (fields[i].maxLength <= 26)
                MakeShortEditor(edit, fields[i].maxLength + 1);
            bindField(edit, dataSet, field);
            edits_.insert(field, edit);
            form->addRow(QString::fromUtf8(fields[i].label), edit);
        }
    };
    auto *mainForm = new QFormLayout;
    addFields(mainForm, kMain, int(std::size(kMain)));
    auto *partsForm = new QFormLayout;
    addFields(partsForm, kParts, int(std::size(kParts)));
    // textEdited fires only for the user's typing and not for setText(), so filling the editors
    // from the row does not rebuild a stored number.
    for (const QString &part : IsyeriSicilNoParts())
        connect(edits_.value(part), &QLineEdit::textEdited, this, [this] { rebuildSicilNo(); });
    // The number is built from its parts: typed into directly, it would be
    // overwritten by the next part typed.
    edits_.value(QStringLiteral("ISYERISICILNO"))->setReadOnly(true);

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("&Vazgeç"), this);
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acVazgec, &QAction::triggered, this, &TfrmIsyeriDetayBiglileri::reject);

    auto *buttons = ActionRow({}, {acKaydet, acVazgec}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(mainForm);
    layout->addWidget(
        new QLabel(QStringLiteral("İşyeri Sicil No için Aşağıdaki Tabloyu Doldurunuz !"), this));
    layout->addLayout(partsForm);
    layout->addStretch();
    layout->addLayout(buttons);
    edits_.value(QStringLiteral("ISYERIKODU"))->setFocus();
}

// Takes the parts from the editors, which already hold the character just typed, and in the order
// that IsyeriSicilNoParts() gives.
void TfrmIsyeriDetayBiglileri::rebuildSicilNo()
{
    SqlDataSet *dataSet = list_.QIsyeri;
    if (!dataSet->isEditing())
        return;
    QStringList parts;
    for (const QString &part : IsyeriSicilNoParts())
        parts.append(edits_.value(part)->text());
    const QString sicilNo = BuildIsyeriSicilNo(parts);
    // The number goes to the editor for display and to the dataset for saving, since setText()
    // does not count as typing and emits no textEdited.
    edits_.value(QStringLiteral("ISYERISICILNO"))->setText(sicilNo);
    dataSet->setValue(QStringLiteral("ISYERISICILNO"), sicilNo);
}

// The list's beforePost hook has already told the user what is missing when it throws SilentAbort,
// so that is swallowed here and the raised flag keeps the form open. An AppError is shown and also
// leaves the form open, with the entries still there to correct.
void TfrmIsyeriDetayBiglileri::acKaydetExecute()
{
    try {
        PostChecked(*list_.QIsyeri);
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    if (!list_.lIsyeriKayitHatasi)
        accept();
}

// Cancels the pending row before the form closes; otherwise the list would be left in insert or
// edit state with no form to finish it.
void TfrmIsyeriDetayBiglileri::reject()
{
    CancelIfEditing(*list_.QIsyeri);
    TFormDxSkinModal1::reject();
}
