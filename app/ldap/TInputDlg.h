#pragma once

#include <QChar>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line entry the directory session asks a missing password with.
class TInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TInputDlg(QWidget *parent = nullptr);

    QLabel *Prompt;
    QLineEdit *Edit;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

// Shows TInputDlg modally over the active window with value in the entry.
// A non-null passwordChar masks every typed character with it. Without
// allowEmpty, OK stays disabled while the entry is empty. OK copies the entry
// into value and returns true; Cancel returns false and leaves value alone.
bool InputDlg(const QString &caption, const QString &prompt, QString &value, bool allowEmpty,
              QChar passwordChar = QChar());
