/*
 * Lets the user edit one attendance code on a private copy and hands the result to a save function
 * given by the opener. The code is shown in the editors, locked effects are disabled according to
 * the built-in number, and saving collects the editors into a new copy, checks it and only then
 * calls the save. A refused or failed save leaves the dialog open with what was typed. After a
 * good save it either closes or starts over with a blank code.
 */
#include "TFrmMesaiTurKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AttendanceColours.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormRows.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QIcon Swatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

TFrmMesaiTurKaydi::TFrmMesaiTurKaydi(const AttendanceCode &code, bool addMode,
                                     const QList<AttendanceGroup> &groups, Save save)
    : code_(code), save_(std::move(save))
{
    setObjectName(QStringLiteral("FrmMesaiTurKaydi"));
    setWindowTitle(addMode ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    LblCapt->setText(QStringLiteral("Mesai Tür Tanımı"));
    InitFormResources(ImgCapt, 23);

    CbMesaiGrubu = new QComboBox(this);
    CbMesaiGrubu->setObjectName(QStringLiteral("CbMesaiGrubu"));
    // The item data is the group's JEVID, which showCode searches for and editedCode returns as
    // grupId; the position in the list carries no meaning.
    for (const AttendanceGroup &group : groups)
        CbMesaiGrubu->addItem(group.aciklama, group.jevid);
    EdKod = new QLineEdit(this);
    EdKod->setObjectName(QStringLiteral("EdKod"));
    EdKod->setMaxLength(3);
    EdKod->installEventFilter(this);
    EdAciklama = new QLineEdit(this);
    EdAciklama->setObjectName(QStringLiteral("EdAciklama"));
    EdAciklama->setMaxLength(50);

    GbEtki = new QGroupBox(QStringLiteral("Etki Şekli"), this);
    GbEtki->setObjectName(QStringLiteral("GbEtki"));
    ChkCalisilanGun = new QCheckBox(QStringLiteral("Çalışılan Günden Sayılsın"), GbEtki);
    ChkCalisilanGun->setObjectName(QStringLiteral("ChkCalisilanGun"));
    ChkYemek = new QCheckBox(QStringLiteral("Yemek Düşülecek mi?"), GbEtki);
    ChkYemek->setObjectName(QStringLiteral("ChkYemek"));
    ChkYol = new QCheckBox(QStringLiteral("Yol Düşülecek mi?"), GbEtki);
    ChkYol->setObjectName(QStringLiteral("ChkYol"));
    // The price-difference deduction follows the code's kind; users do not set it.
    ChkFFKesinti = new QCheckBox(QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Mı?"), GbEtki);
    ChkFFKesinti->setObjectName(QStringLiteral("ChkFFKesinti"));
    ChkFFKesinti->setVisible(false);
    auto *effects = new QVBoxLayout(GbEtki);
    for (QCheckBox *box : {ChkCalisilanGun, ChkYemek, ChkYol, ChkFFKesinti})
        effects->addWidget(box);

    CbRenk = new QComboBox(this);
    CbRenk->setObjectName(QStringLiteral("CbRenk"));
    // Entry 0 holds a null value and stands for no colour; showCode relies on it being first.
    CbRenk->addItem(QString(), QVariant());
    for (const AttendanceColour &colour : AttendanceColours())
        CbRenk->addItem(Swatch(ColourOfWindowsValue(colour.windowsValue)), colour.name,
                        colour.windowsValue);

    ChkYeniKayit = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    ChkYeniKayit->setObjectName(QStringLiteral("ChkYeniKayit"));
    ChkYeniKayit->setChecked(addMode);

    AcKaydet = NamedAction(QStringLiteral("AcKaydet"), QStringLiteral("Kaydet"), this);
    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("Vazgeç"), this);
    connect(AcKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(AcVazgec, &QAction::triggered, this, &QDialog::reject);

    MakeShortEditor(EdKod, 5);
    MakeShortEditor(EdAciklama, 50);
    auto *grid = new QGridLayout;
    AddFormRow(grid, 0, QStringLiteral("Mesai Grubu"), CbMesaiGrubu);
    AddFormRow(grid, 1, QStringLiteral("Mesai Kodu"), EdKod);
    AddFormRow(grid, 2, QStringLiteral("Açıklama"), EdAciklama);
    grid->addWidget(GbEtki, 3, 1, Qt::AlignLeft);
    AddFormRow(grid, 4, QStringLiteral("Puantaj Cetveli Rengi"), CbRenk);
    CloseFormLayout(grid);
    QHBoxLayout *buttons = ActionRow({}, {AcKaydet, AcVazgec}, this);
    buttons->insertWidget(0, ChkYeniKayit);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(grid);
    layout->addLayout(buttons);
    new EnterMovesFocus(this);
    resize(480, sizeHint().height());

    // The combo boxes must be filled by now, because showCode picks their entries by stored value.
    showCode(code_);
    applyLocks();
}

void TFrmMesaiTurKaydi::showCode(const AttendanceCode &code)
{
    // Index -1 leaves the box without a selection, both for a code with no group and for a group
    // that is not in the list; editedCode turns that back into a NULL group.
    CbMesaiGrubu->setCurrentIndex(
        code.grupId.isNull() ? -1 : CbMesaiGrubu->findData(code.grupId.toInt()));
    EdKod->setText(code.kod);
    EdAciklama->setText(code.aciklama);
    ChkCalisilanGun->setChecked(code.calisilanGun);
    ChkYemek->setChecked(code.yemekDusulur);
    ChkYol->setChecked(code.yolDusulur);
    ChkFFKesinti->setChecked(code.ffKesinti);
    const int colour = code.colorId.isNull() ? 0 : CbRenk->findData(code.colorId.toInt());
    CbRenk->setCurrentIndex(colour < 0 ? 0 : colour);
    EdKod->setFocus();
}

void TFrmMesaiTurKaydi::applyLocks()
{
    // Each lock is set both ways, since the same dialog moves on to a new code after a save and
    // must then release what a built-in code had disabled. Disabling the group box disables the
    // boxes in it, whatever their own state.
    const bool allLocked = AttendanceCodes::effectsLocked(code_.jevid);
    const bool workedDayLocked = AttendanceCodes::workedDayLocked(code_.jevid);
    GbEtki->setEnabled(!allLocked);
    ChkCalisilanGun->setEnabled(!workedDayLocked);
    ChkFFKesinti->setEnabled(!workedDayLocked);
}

AttendanceCode TFrmMesaiTurKaydi::editedCode() const
{
    // Starting from code_ carries over what has no editor here, such as the id and the row
    // version, which the save needs to notice that someone else changed the row.
    AttendanceCode code = code_;
    code.grupId = CbMesaiGrubu->currentIndex() < 0 ? QVariant() : CbMesaiGrubu->currentData();
    code.grupAciklama = CbMesaiGrubu->currentText();
    code.kod = EdKod->text();
    code.aciklama = EdAciklama->text();
    code.calisilanGun = ChkCalisilanGun->isChecked();
    code.yemekDusulur = ChkYemek->isChecked();
    code.yolDusulur = ChkYol->isChecked();
    code.ffKesinti = ChkFFKesinti->isChecked();
    code.colorId = CbRenk->currentData();
    return code;
}

QWidget *TFrmMesaiTurKaydi::editorOf(AttendanceCodes::Field field) const
{
    switch (field) {
    case AttendanceCodes::Field::Group:
        return CbMesaiGrubu;
    case AttendanceCodes::Field::Code:
        return EdKod;
    case AttendanceCodes::Field::Description:
        return EdAciklama;
    }
    return EdKod;
}

void TFrmMesaiTurKaydi::acKaydetExecute()
{
    // The save works on this local copy, so after a failure code_ still holds the row as it was
    // opened and the next attempt starts from it.
    AttendanceCode code = editedCode();
    if (const auto refusal = AttendanceCodes::check(code)) {
        DlgWarning(refusal->text);
        editorOf(refusal->field)->setFocus();
        return;
    }
    try {
        save_(code);
    } catch (const AppError &e) {
        DlgError(AttendanceCodes::SaveFailedText + QLatin1Char('\r') + e.message());
        EdKod->setFocus();
        return;
    }
    if (!ChkYeniKayit->isChecked()) {
        accept();
        return;
    }
    // A blank code replaces the saved one, so the next save adds a row even if the dialog was
    // opened to edit. The locks follow from code_ and are therefore applied after it is replaced.
    code_ = AttendanceCodes::newCode();
    setWindowTitle(QStringLiteral("Ekle"));
    showCode(code_);
    applyLocks();
}

// A day cell reads what follows a "+" as overtime hours: a code made of
// such characters would be misread.
bool TFrmMesaiTurKaydi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdKod && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Returning true consumes the key, so the character never reaches the editor, and the
        // whole field is emptied, not just that character. Keys without text, such as the arrows,
        // pass on. Pasted text is left to the check on save.
        if (AttendanceCodes::hasMathCharacter(typed)) {
            DlgWarning(AttendanceCodes::MathCharacterText);
            EdKod->clear();
            EdKod->setFocus();
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}
