#pragma once

#include "MainActions.h"
#include "SessionHost.h"
#include "Skins.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class NavigationPanel;
class QAction;
class QLabel;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class MainRibbon;

// The main window: ribbon (or the classic menus), the quick buttons of the
// active payment, the navigation bar with the active file, payment and
// institution, the centred logo and the status bar. What its actions do
// lives in MainActions; the window only draws and forwards.
class TFrmMain : public QMainWindow, public MainWindowSkinHost, public MainActionsHost
{
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    MainActions &actions() { return actions_; }
    // Registers a screen of another subsystem; actions that only lacked it
    // become usable.
    void setOpener(const QString &name, MainActions::Opener opener);
    // The login dialog; returns false when the user cancelled it.
    void setLoginRunner(std::function<bool()> runner);

    // Opens the shared queries and the login once per user; true when a user
    // is logged in and the window is enabled.
    bool initMain();
    void SetLogoPos() override;
    // Stores the last file and the last user of this computer; errors are
    // ignored.
    void lp_KapanisIslemleri();
    // "Rapor Şablonları" and "Tüm Bordroları Yaz" belong to the system account.
    void HideOwnerOnlyActions();
    void LoadInstitutionLogo();

    // Status-bar panels 0 to 5: 1 user name, 2 full name, 4 unit of the
    // active file, 5 progress of updates.
    QLabel *statusPanel(int index) const;
    // One-shot, one second, started by the start-up; runs the registered
    // "AutoUpdate".
    QTimer *TimerWebUp;

    void applyMainWindowSkin(const MainWindowSkin &skin) override;

    // SessionHost
    void showFileKind(const FileKindDisplay &kind) override;
    void showArchived(bool archived) override;
    void showPaymentMarks(bool locked, bool ongoingWork, int groupHeight) override;
    void showDosyaBirimOnStatusBar() override;
    void setFileActionsEnabled(const FileActionStates &states) override;
    void runPaymentListAction() override;
    void runContractItemsAction() override;
    void runContractInfoAction() override;
    bool isOngoingWorkWizardOpen() const override;
    void openSupplementary(int hakedisId, bool modal, int page) override;

    // MainActionsHost
    void releaseQuickButtons() override;
    void pressQuickButton(int number) override;
    void triggerQuickAction(int number) override;
    void loadInstitutionLogo() override { LoadInstitutionLogo(); }
    bool restartSession() override;
    QString mainCaption() const override { return windowTitle(); }
    void closeMainWindow() override;
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCentre();
    void createQuickBar();
    void createStatusBar();
    void createShortcuts();
    void updateActionStates();
    bool actionAllowedNow(const QString &name) const;
    void showUserOnStatusBar();

    MainActions actions_;
    QHash<QString, QAction *> actionMap_;
    QHash<int, QAction *> quickActions_;
    MainRibbon *ribbon_;
    QMenuBar *classicMenu_;
    QToolBar *paymentMenu_;
    QToolBar *quickBar_ = nullptr;
    NavigationPanel *nav_ = nullptr;
    QWidget *pnOrta_ = nullptr;
    QLabel *logo1_ = nullptr;
    QLabel *lblVersion_ = nullptr;
    QList<QLabel *> statusPanels_;
    FileActionStates fileStates_;
    std::function<bool()> loginRunner_;
    bool initialised_ = false;
    bool closeWithoutQuestion_ = false;
};
