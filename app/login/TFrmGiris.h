#pragma once

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: a user name and a password, checked by AttemptLogin.
class TFrmGiris : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmGiris(QWidget *parent = nullptr);

    QFrame *PnlCapt;
    QLabel *LblCapt;
    QLineEdit *EDUserName;
    QLineEdit *EDPass;
    QAction *acTamam;
    QAction *acVazgec;
    QPushButton *BtnTamam;
    QPushButton *BtnVazgec;

    bool loginResult() const { return loginResult_; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void acTamamExecute();
    void acVazgecExecute();

    bool loginResult_ = false;
};

// Shows the login modally. True when a user logged in (the file he had open
// last is active again); false when he cancelled, and then the application
// has been asked to quit.
bool ShowLogin();
