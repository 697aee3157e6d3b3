/*
 * Edits one staff record in a modal form and hands the saved name and title back through two
 * globals. Construction looks the record up into record_ and fills the editors from it;
 * acTamamExecute copies the editors into a second record, has it checked and saved, and then sets
 * the globals. The reject path clears them instead, so a caller reads them once the form has
 * closed.
 */
#include "TfrmPersonelDetay.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormRows.h"
#include "RowVersion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

QString gPersDetayAdi;
QString gPersDetayUnvan;

void ShowPersonelDetay(const QString &persAdi)
{
    // Declared outside the try block so that the handlers cover construction alone; an AppError
    // raised while the form runs is not reported as a failed opening.
    std::unique_ptr<TfrmPersonelDetay> form;
    try {
        form = std::make_unique<TfrmPersonelDetay>(persAdi);
    } catch (const AppError &error) {
        ErrorBox(OpenFailedText(QStringLiteral("qPersonel"), error.message()));
        return;
    }
    form->exec();
}

TfrmPersonelDetay::TfrmPersonelDetay(const QString &persAdi, QWidget *parent)
    : TFormDxSkinModal1(ParentRule::ActiveWindow, parent)
{
    setObjectName(QStringLiteral("frmPersonelDetay"));
    LblCapt->setText(QStringLiteral("Personel Detay Bilgileri"));
    setWindowTitle(LblCapt->text());
    // An empty name skips the lookup and a name that is not found gives a default StaffRecord, so
    // both open a blank form. An AppError from the lookup leaves the constructor and is reported
    // by ShowPersonelDetay.
    if (!persAdi.isEmpty())
        record_ = FindStaff(persAdi).value_or(StaffRecord{});

    auto *layout = new QVBoxLayout(clientArea());
    auto *form = new QFormLayout;
    layout->addLayout(form);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Rows appear on the form in the order of the calls below. A limit of 11 asks for a width of
    // 12 and 30 asks for 31, while 50 and 100 keep the default width.
    auto line = [&](const char *name, const QString &caption, const QString &value, int length) {
        auto *edit = new QLineEdit(value, this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(length);
        // Numbers and phones keep the width of what they hold.
        if (length <= 30)
            MakeShortEditor(edit, length + 1);
        form->addRow(caption, edit);
        return edit;
    };
    auto memo = [&](const char *name, const QString &caption, const QString &value) {
        auto *edit = new QPlainTextEdit(value, this);
        edit->setObjectName(QLatin1String(name));
        edit->setTabChangesFocus(true);
        SetMemoLines(edit, 3);
        form->addRow(caption, edit);
        return edit;
    };
    EDTCKIMLIKNO = line("EDTCKIMLIKNO", QStringLiteral("T.C. Kimlik No"), record_.tcKimlikNo, 11);
    // The pattern also matches an empty text, so the validator lets the field stay blank.
    EDTCKIMLIKNO->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EDTCKIMLIKNO));
    EDPERSADI = line("EDPERSADI", QStringLiteral("Ad Soyad *"), record_.persAdi, 50);
    EDUNVAN = line("EDUNVAN", QStringLiteral("Unvanı *"), record_.unvan, 100);
    EDADRES = memo("EDADRES", QStringLiteral("Adresi"), record_.adres);
    EDTELEFON_IS = line("EDTELEFON_IS", QStringLiteral("Telefon (İş)"), record_.telefonIs, 30);
    EDNOTLAR = memo("EDNOTLAR", QStringLiteral("Notlar"), record_.notlar);
    EDTELEFON_EV = line("EDTELEFON_EV", QStringLiteral("Telefon (Ev)"), record_.telefonEv, 30);
    EDTELEFON_CEP = line("EDTELEFON_CEP", QStringLiteral("Telefon (GSM)"), record_.telefonCep, 30);
    EDFAKS = line("EDFAKS", QStringLiteral("Faks"), record_.faks, 30);
    EDEMAIL = line("EDEMAIL", QStringLiteral("E-Mail"), record_.email, 100);
    EDWEB = line("EDWEB", QStringLiteral("İnternet Sayfası"), record_.web, 100);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    acTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    acTamam->setObjectName(QStringLiteral("acTamam"));
    acVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    acVazgec->setObjectName(QStringLiteral("acVazgec"));
    acTamam->setAutoDefault(false);
    acVazgec->setAutoDefault(false);
    buttons->addWidget(acTamam);
    buttons->addWidget(acVazgec);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(acTamam, &QPushButton::clicked, this, &TfrmPersonelDetay::acTamamExecute);
    connect(acVazgec, &QPushButton::clicked, this, &TfrmPersonelDetay::reject);
}

void TfrmPersonelDetay::acTamamExecute()
{
    // Starting from the loaded record carries over the members that have no editor here. record_
    // itself stays as loaded until the save has succeeded.
    StaffRecord r = record_;
    r.tcKimlikNo = EDTCKIMLIKNO->text();
    r.persAdi = EDPERSADI->text().trimmed();
    r.unvan = EDUNVAN->text().trimmed();
    r.adres = EDADRES->toPlainText();
    r.telefonIs = EDTELEFON_IS->text();
    r.notlar = EDNOTLAR->toPlainText();
    r.telefonEv = EDTELEFON_EV->text();
    r.telefonCep = EDTELEFON_CEP->text();
    r.faks = EDFAKS->text();
    r.email = EDEMAIL->text();
    r.web = EDWEB->text();
    // Name and title were trimmed above, so blanks alone count as empty when the focus is chosen:
    // an empty name takes it, otherwise it goes to the title.
    if (const QString warning = CheckStaff(r); !warning.isEmpty()) {
        DlgWarning(warning);
        (r.persAdi.isEmpty() ? EDPERSADI : EDUNVAN)->setFocus();
        return;
    }
    // A row conflict closes the form, since record_ no longer matches the stored row. Other save
    // errors leave it open with the input intact, so the user can try again.
    try {
        SaveStaff(r);
    } catch (const RowChangedError &error) {
        // Another user's save stands; opened again, the form shows it.
        DlgError(error.message());
        reject();
        return;
    } catch (const AppError &error) {
        DlgError(PostFailedText(QStringLiteral("qPersonel"), error.message()));
        return;
    }
    record_ = r;
    // Filled before accept() ends the modal loop, so the values are ready when exec() returns to
    // the caller.
    gPersDetayAdi = r.persAdi;
    gPersDetayUnvan = r.unvan;
    accept();
}

void TfrmPersonelDetay::reject()
{
    gPersDetayAdi.clear();
    gPersDetayUnvan.clear();
    TFormDxSkinModal1::reject();
}
