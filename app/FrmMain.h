#pragma once

#include <QMainWindow>

class QLabel;

// The main window: for now the frame that the ribbon, navigation panel and
// the screens of the subsystems are added to.
class TFrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);

    // Opens the session once the database is ready; more comes with the login.
    void initMain();
    void SetLogoPos();

private:
    QLabel *connectionLabel_;
    QLabel *versionLabel_;
};
