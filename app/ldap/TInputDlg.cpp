/*
 * Builds a small prompt in code and wraps it in a blocking call that yields one line of text. The
 * constructor lays out the widgets and ties the buttons to accept and reject. InputDlg then adapts
 * that dialog to one question and writes to the caller's string only after acceptance.
 */
#include "TInputDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInputDlg::TInputDlg(QWidget *parent)
    : QDialog(parent), Prompt(new QLabel(this)), Edit(new QLineEdit(this)),
      BtnOK(new QPushButton(QStringLiteral("OK"), this)),
      BtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Edit->setObjectName(QStringLiteral("Edit"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    Prompt->setBuddy(Edit);
    // Enter in the entry presses OK, unless OK is disabled.
    BtnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addWidget(Edit);
    layout->addLayout(buttons);
    // The dialog keeps its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool InputDlg(const QString &caption, const QString &prompt, QString &value, bool allowEmpty,
              QChar passwordChar)
{
    TInputDlg dlg(QApplication::activeWindow());
    dlg.setWindowTitle(caption);
    dlg.Prompt->setText(prompt);
    if (!passwordChar.isNull()) {
        dlg.Edit->setEchoMode(QLineEdit::Password);
        // The style sheet wants the character's decimal code: '*' becomes 42.
        dlg.Edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1 }")
                                    .arg(passwordChar.unicode()));
    }
    if (!allowEmpty) {
        QObject::connect(dlg.Edit, &QLineEdit::textChanged, dlg.BtnOK,
                         [&dlg](const QString &text) { dlg.BtnOK->setEnabled(!text.isEmpty()); });
        // Setting an empty value into the empty entry below emits no textChanged, so the starting
        // state of OK must be set here.
        dlg.BtnOK->setEnabled(!value.isEmpty());
    }
    dlg.Edit->setText(value);
    // With the text selected, the first key typed replaces the old value.
    dlg.Edit->selectAll();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.Edit->text();
    return true;
}
