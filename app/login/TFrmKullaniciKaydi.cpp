/*
 * Builds the dialog that adds or edits one user and hands the result to the account rules for
 * checking and storing. The constructor fills the widgets from remembered_, which stays untouched
 * as the picture of the stored row that a save is compared with. applyFieldRules() runs once after
 * the filling and again on each type change. Saving goes through editedRecord(), CheckUserRecord()
 * and SaveUserRecord(); a refusal or an ordinary error keeps the dialog open with the typed input,
 * while a row changed by someone else closes it.
 */
#include "TFrmKullaniciKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FormHelpers.h"
#include "RowVersion.h"
#include "Session.h"
#include "UserLogin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *Edit(const QString &name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// With nothing selected the id is 0, which CheckUserRecord() refuses as a type and reads as "no
// unit" for a unit.
int ComboId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

} // namespace

TFrmKullaniciKaydi::TFrmKullaniciKaydi(const UserRecord &remembered, bool add,
                                       const QList<UnitChoice> &units)
    : remembered_(remembered), add_(add)
{
    setObjectName(QStringLiteral("FrmKullaniciKaydi"));
    setWindowTitle(add ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    new EnterMovesFocus(this);

    EDUserName = Edit(QStringLiteral("EDUserName"), 50, this);
    EDPass = Edit(QStringLiteral("EDPass"), 50, this);
    EDPass->setEchoMode(QLineEdit::Password);
    CBYetkiTipi = new QComboBox(this);
    CBYetkiTipi->setObjectName(QStringLiteral("CBYetkiTipi"));
    for (const int type : {UserAdministrator, UserUnitManager, UserStandard})
        CBYetkiTipi->addItem(UserTypeName(type), type);
    CBBirim = new QComboBox(this);
    CBBirim->setObjectName(QStringLiteral("CBBirim"));
    // The blank entry at index 0 carries id 0, so an administrator, who has no unit, has something
    // to select.
    CBBirim->addItem(QString(), 0);
    for (const UnitChoice &unit : units)
        CBBirim->addItem(unit.second, unit.first);
    EDAdSoyad = Edit(QStringLiteral("EDAdSoyad"), 70, this);
    EDUnvani = Edit(QStringLiteral("EDUnvani"), 100, this);
    CHAktif = new QCheckBox(QStringLiteral("Aktif Kullanıcı"), this);
    CHAktif->setObjectName(QStringLiteral("CHAktif"));
    CHGorevliHavuzu = new QCheckBox(QStringLiteral("Kullanıcıyı Görevliler Havuzuna Kaydet"), this);
    CHGorevliHavuzu->setObjectName(QStringLiteral("CHGorevliHavuzu"));
    // Only a new user can be copied to the officials; editedRecord() checks add_ again, so the
    // hidden box has no effect on an edit.
    CHGorevliHavuzu->setVisible(add);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), EDUserName);
    form->addRow(QStringLiteral("Şifre"), EDPass);
    form->addRow(QStringLiteral("Yetki Tipi"), CBYetkiTipi);
    form->addRow(QStringLiteral("Birim"), CBBirim);
    form->addRow(QStringLiteral("Adı Soyadı"), EDAdSoyad);
    form->addRow(QStringLiteral("Ünvanı"), EDUnvani);
    form->addRow(QString(), CHAktif);
    form->addRow(QString(), CHGorevliHavuzu);

    acKaydet = new QAction(QStringLiteral("Kaydet"), this);
    acKaydet->setObjectName(QStringLiteral("acKaydet"));
    connect(acKaydet, &QAction::triggered, this, &TFrmKullaniciKaydi::acKaydetExecute);
    auto *buttons = ActionRow({}, {acKaydet, acClose}, this);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addLayout(buttons);

    EDUserName->setText(remembered.userName);
    EDAdSoyad->setText(remembered.adSoyad);
    EDUnvani->setText(remembered.unvani);
    CBYetkiTipi->setCurrentIndex(CBYetkiTipi->findData(remembered.yetkiTipi));
    selectUnit(remembered.birimId);
    CHAktif->setChecked(remembered.aktif);
    // The stored password is never filled in. An empty field on an edit means "keep it", and
    // SaveUserRecord() then leaves USER_PASS out of the update.
    if (!add && remembered.hasPassword)
        EDPass->setPlaceholderText(QStringLiteral("(değişmedi)"));
    applyFieldRules();
    // Connected only after the fields are filled, so that selecting the stored type above does not
    // apply the rules to a half-filled form.
    connect(CBYetkiTipi, &QComboBox::currentIndexChanged, this, [this] { applyFieldRules(); });
}

// A unit missing from the list falls back to the blank entry; for anyone but an administrator the
// check then asks for a unit.
void TFrmKullaniciKaydi::selectUnit(int unitId)
{
    const int index = CBBirim->findData(unitId);
    CBBirim->setCurrentIndex(index < 0 ? 0 : index);
}

void TFrmKullaniciKaydi::applyFieldRules()
{
    const UserFieldRules rules = UserFieldRulesFor(remembered_, add_, ComboId(CBYetkiTipi));
    const bool systemAccount = !add_ && IsSystemAccount(remembered_.sahibi, remembered_.userName);
    if (rules.forcedToOwnUnit && !systemAccount) {
        // Without the blocker, setting the type here would emit currentIndexChanged and enter this
        // method again.
        const QSignalBlocker quiet(CBYetkiTipi);
        CBYetkiTipi->setCurrentIndex(CBYetkiTipi->findData(int(UserStandard)));
        selectUnit(gBirimID);
    }
    // An administrator belongs to no unit, so choosing that type clears the selection. Going back
    // to another type does not restore it; the unit must be picked again.
    if (ComboId(CBYetkiTipi) == UserAdministrator && !systemAccount)
        selectUnit(0);
    CBYetkiTipi->setEnabled(rules.typeEditable);
    CBBirim->setEnabled(rules.unitEditable);
    CHAktif->setEnabled(rules.activeEditable);
}

UserRecord TFrmKullaniciKaydi::editedRecord() const
{
    // Starting from the remembered row carries along what the form does not show, such as userId,
    // sahibi and hasPassword, which the checks and the update need.
    UserRecord record = remembered_;
    record.userName = EDUserName->text();
    record.password = EDPass->text();
    record.adSoyad = EDAdSoyad->text();
    record.unvani = EDUnvani->text();
    record.yetkiTipi = ComboId(CBYetkiTipi);
    record.birimId = ComboId(CBBirim);
    record.aktif = CHAktif->isChecked();
    record.addToOfficials = add_ && CHGorevliHavuzu->isChecked();
    return record;
}

void TFrmKullaniciKaydi::focusField(UserField field)
{
    switch (field) {
    case UserField::UserName:
        FocusIfCan(EDUserName);
        break;
    case UserField::Password:
        FocusIfCan(EDPass);
        break;
    case UserField::Type:
        FocusIfCan(CBYetkiTipi);
        break;
    case UserField::FullName:
        FocusIfCan(EDAdSoyad);
        break;
    case UserField::Unit:
        FocusIfCan(CBBirim);
        break;
    case UserField::None:
        break;
    }
}

void TFrmKullaniciKaydi::acKaydetExecute()
{
    try {
        // Not const: CheckUserRecord() may overwrite the type, unit and active flag, and the
        // corrected record is the one to be saved.
        UserRecord record = editedRecord();
        const UserRecordProblem problem = CheckUserRecord(record, remembered_, add_);
        if (!problem.message.isEmpty()) {
            DlgWarning(problem.message);
            focusField(problem.field);
            return;
        }
        savedUserId_ = SaveUserRecord(record, remembered_, add_);
    } catch (const RowChangedError &e) {
        // Another user's save stands; the list shows it when this closes.
        DlgError(e.message());
        // Staying open would be of no use: remembered_ keeps the old row version, so a second
        // attempt would be refused as well.
        reject();
        return;
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Kullanıcı Kaydı Yapılamadı..!\rHata Mesajı: ") + e.message());
        FocusIfCan(EDUserName);
        return;
    }
    accept();
}
