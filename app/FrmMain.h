#pragma once

#include "SessionHost.h"
#include "Skins.h"

#include <QMainWindow>

class QLabel;

// The main window: for now the frame that the ribbon, navigation panel and
// the screens of the subsystems are added to.
class TFrmMain : public QMainWindow, public MainWindowSkinHost, public SessionHost
{
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Opens the session once the database is ready; more comes with the login.
    void initMain();
    void SetLogoPos() override;
    void applyMainWindowSkin(const MainWindowSkin &skin) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *connectionLabel_;
    QLabel *versionLabel_;
};
