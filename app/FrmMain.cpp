/*
 * Builds the main window and keeps its actions, panels and status bar in step with the session.
 * The main actions, the quick buttons and the clicks on the navigation groups all go by action
 * name to actions_.execute, so the window itself holds no business logic. Openers and the login
 * runner are registered from outside; initMain then runs the login, fills the panels and enables
 * the window. The last file states are kept in fileStates_, and updateActionStates derives what is
 * enabled and visible from them. An accepted close passes through closeEvent, which stores the
 * last user and file.
 */
#include "FrmMain.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "HelpFile.h"
#include "MainActionTable.h"
#include "MainRibbon.h"
#include "MainWindowGlobals.h"
#include "NavigationPanel.h"
#include "ProductHelpers.h"
#include "PathHelpers.h"
#include "ProgramLogo.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TFrmDevamEden.h"
#include "TdmStyles.h"
#include "TzqFormStorage.h"
#include "UserFolder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The panel indexes below must stay under this count, because createStatusBar creates exactly this
// many labels and the list is indexed directly.
constexpr int kStatusPanelCount = 6;
constexpr int kUserNamePanel = 1;
constexpr int kFullNamePanel = 2;
constexpr int kDatePanel = 3;
constexpr int kUnitPanel = 4;

// Names found here are enabled by fileStates_.fileActions; actionAllowedNow checks this list
// before the payment list.
const QStringList &fileActionNames()
{
    static const QStringList names{QStringLiteral("acSozlesmeBilgileri"),
                                   QStringLiteral("AcH_DosyaSozlesmePozlari"),
                                   QStringLiteral("AcH_HakedisListesi")};
    return names;
}

// Names found here are enabled by fileStates_.paymentActions. AcBordroYillik is absent, so the
// payment state does not disable it; payrollVisible can still hide it.
const QStringList &paymentActionNames()
{
    static const QStringList names{
        QStringLiteral("AcH_YesilDefter"),      QStringLiteral("AcH_YapilanIsler"),
        QStringLiteral("AcH_FiyatFarkiHesabi"), QStringLiteral("AcH_HakedisKapaklari"),
        QStringLiteral("AcH_HakedisOzeti"),     QStringLiteral("AcH_Ek_Uygulamalar"),
        QStringLiteral("AcH_Bordro"),           QStringLiteral("AcRaporlar")};
    return names;
}

// Decides visibility, not the enabled state: updateActionStates hides these two while
// payrollVisible is false.
bool isPayrollAction(const QString &name)
{
    return name == QLatin1String("AcH_Bordro") || name == QLatin1String("AcBordroYillik");
}

bool isOwnerOnlyAction(const QString &name)
{
    return name == QLatin1String("AcRaporSablonlari") ||
           name == QLatin1String("AcTumBordrolariYaz");
}

// Halves rounded toward minus infinity, so that a logo wider than its panel
// sits as far left as it sits right.
int floorHalf(int value)
{
    // For example -5 gives -((1 + 5) / 2) = -3, where plain division would cut toward zero and
    // give -2; 5 gives 2.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

} // namespace

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent), actions_(*this)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Tarvelo ") +
                   ShortVersionText(QCoreApplication::applicationVersion()));
    actions_.setProgramFolder(GetExeFolder());
    actions_.setProgramFile(QCoreApplication::applicationFilePath());

    actionMap_ = CreateMainActions(this);
    for (auto it = actionMap_.cbegin(); it != actionMap_.cend(); ++it) {
        const QString name = it.key();
        // The name is captured by value because the local ends with each pass of the loop, while
        // the connection lives on.
        connect(it.value(), &QAction::triggered, this, [this, name] { actions_.execute(name); });
    }
    // The ribbon, the classic menu and the payment bar are all handed the same action objects, so
    // updateActionStates needs to change each action just once.
    ribbon_ = new MainRibbon(actionMap_, this);
    classicMenu_ = CreateClassicMenu(actionMap_, this);
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(classicMenu_);
    topLayout->addWidget(ribbon_);
    // The menu area takes a single widget, so the classic menu and the ribbon are stacked in one;
    // applyMainWindowSkin decides which of them shows.
    setMenuWidget(top);
    paymentMenu_ = CreatePaymentMenuBar(actionMap_, this);
    addToolBar(Qt::TopToolBarArea, paymentMenu_);
    // Starts a new toolbar row, so the quick bar added next sits below the payment menu and not
    // beside it.
    addToolBarBreak();
    createQuickBar();
    createCentre();
    createStatusBar();
    createShortcuts();

    TimerWebUp = new QTimer(this);
    TimerWebUp->setObjectName(QStringLiteral("TimerWebUp"));
    TimerWebUp->setSingleShot(true);
    TimerWebUp->setInterval(1000);
    connect(TimerWebUp, &QTimer::timeout, this, [this] {
        // The opener is looked up at the timeout, so it can still be registered after the window
        // is built; without one the timeout does nothing.
        if (actions_.hasOpener(QStringLiteral("AutoUpdate")))
            RunGuarded([this] { actions_.callOpener(QStringLiteral("AutoUpdate")); });
    });

    resize(1200, 780);
    if (TdmStyles *styles = TdmStyles::instance())
        styles->setMainWindow(this, this);
    // The form storage is given a path in the user folder, so the folder is prepared first.
    PrepareUserFolder();
    new TzqFormStorage(this, UserFolderIniPath());
    if (TdmDosya *dm = TdmDosya::instance())
        dm->setHost(this);
    // The look of the last user of this computer until someone logs in.
    if (QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen()) {
        // Runs only on a connection that is already open; the false argument in the test keeps the
        // lookup from opening one.
        RunGuarded([] {
            LoadUserUiPrefs(
                ReadSettingInt(MachineSettingKey(QStringLiteral("LASTUSERID")), ScopeGlobal, 0, 0));
        });
    }
    // Comes after the action map and the quick buttons are filled, since it walks both.
    updateActionStates();
}

// Withdraws the pointers the constructor handed out, so neither the data module nor the styles can
// call a window that no longer exists.
TFrmMain::~TFrmMain()
{
    if (TdmDosya *dm = TdmDosya::instance())
        dm->setHost(nullptr);
    if (TdmStyles *styles = TdmStyles::instance())
        styles->setMainWindow(nullptr, nullptr);
}

// Builds one checkable action and button per quick number. The quick actions are separate from
// those in actionMap_, so they can show a pressed state and run under their own AcHiz_ name, while
// updateActionStates copies their enabled state from the target.
void TFrmMain::createQuickBar()
{
    quickBar_ = new QToolBar(QStringLiteral("Hızlı Erişim"), this);
    quickBar_->setObjectName(QStringLiteral("dxBarHizli"));
    quickBar_->setMovable(false);
    quickBar_->setIconSize(QSize(16, 16));
    quickBar_->setStyleSheet(QStringLiteral(
        "QToolBar#dxBarHizli { background: #dfe7f1; border-bottom: 1px solid #b8c4d6; "
        "spacing: 3px; padding: 2px; }"
        "QToolButton { padding: 3px 8px; border: 1px solid #b3c2d6; border-radius: 3px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e8eef6); }"
        "QToolButton:checked { background: #ffd98a; border-color: #d79a1f; }"
        "QToolButton:disabled { color: #8a96a6; }"));
    for (int number : QuickButtonNumbers()) {
        const QString target = QuickActionTarget(number);
        // The target of each number must be a key of actionMap_, because its icon is borrowed
        // here.
        auto *action =
            new QAction(actionMap_.value(target)->icon(), QuickActionCaption(number), this);
        action->setObjectName(QStringLiteral("AcHiz_%1").arg(number));
        action->setProperty("Tag", number);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, number] { actions_.execute(QStringLiteral("AcHiz_%1").arg(number)); });
        quickActions_.insert(number, action);
        auto *button = new QToolButton(quickBar_);
        button->setObjectName(QStringLiteral("BtnHiz_%1").arg(number));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setDefaultAction(action);
        quickBar_->addWidget(button);
    }
    addToolBar(Qt::TopToolBarArea, quickBar_);
}

// Lays out the navigation panel beside the logo panel. The logo and the version label are in no
// layout: they get their size from adjustSize and their place from SetLogoPos.
void TFrmMain::createCentre()
{
    auto *centre = new QWidget(this);
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    nav_ = new NavigationPanel(centre);
    connect(nav_, &NavigationPanel::fileGroupClicked, this,
            [this] { actions_.execute(QStringLiteral("AcDosyaListesi")); });
    connect(nav_, &NavigationPanel::paymentGroupClicked, this,
            [this] { actions_.execute(QStringLiteral("AcH_HakedisListesi")); });
    pnOrta_ = new QWidget(centre);
    pnOrta_->setObjectName(QStringLiteral("PNOrta"));
    // Without this the window colour that applyMainWindowSkin puts into the palette would not be
    // painted.
    pnOrta_->setAutoFillBackground(true);
    // Reports the panel's resizes to eventFilter, which moves the logo and the version label.
    pnOrta_->installEventFilter(this);
    logo1_ = new QLabel(pnOrta_);
    logo1_->setObjectName(QStringLiteral("Logo1"));
    logo1_->setPixmap(ProgramLogoPixmap());
    logo1_->adjustSize();
    lblVersion_ =
        new QLabel(QStringLiteral("Sürüm ") + QCoreApplication::applicationVersion(), pnOrta_);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setStyleSheet(QStringLiteral("color: #5a6b80;"));
    lblVersion_->adjustSize();
    // Stays hidden until SetLogoPos has given it a place, so it does not flash in the top left
    // corner.
    lblVersion_->setVisible(false);
    row->addWidget(nav_);
    row->addWidget(pnOrta_, 1);
    setCentralWidget(centre);
}

void TFrmMain::createStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("SB"));
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SBPanel%1").arg(i));
        panel->setMinimumWidth(i == 5 ? 220 : 110);
        panel->setContentsMargins(6, 0, 6, 0);
        statusPanels_.append(panel);
        // Panel 0 alone has a stretch factor and takes the spare width; the others keep to their
        // own size.
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
    }
    statusPanels_[kDatePanel]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// Binds Ctrl+Alt+X to the exit without a question, and Ctrl+Alt with C, D, M or R to
// debugShortcut.
void TFrmMain::createShortcuts()
{
    const auto add = [this](Qt::Key key, std::function<void()> slot) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | key), this);
        // The application context makes the keys work while another window of the program is
        // active.
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(slot));
    };
    add(Qt::Key_X, [this] { endProgram(); });
    for (const QChar letter :
         {QLatin1Char('C'), QLatin1Char('D'), QLatin1Char('M'), QLatin1Char('R')}) {
        // Qt's key codes for letters equal their capital Latin codes, so 'C' (0x43) becomes
        // Qt::Key_C without a table.
        add(Qt::Key(letter.unicode()), [this, letter] {
            // Both are read when the key is pressed, and either can be null; an empty name is then
            // passed on.
            const QWidget *form = QApplication::activeWindow();
            const QWidget *control = QApplication::focusWidget();
            actions_.debugShortcut(letter, form ? form->objectName() : QString(),
                                   control ? control->objectName() : QString());
        });
    }
}

void TFrmMain::setOpener(const QString &name, MainActions::Opener opener)
{
    actions_.setOpener(name, std::move(opener));
    // Availability can depend on the registered openers, so the states are worked out again.
    updateActionStates();
}

// Keeps the runner for initMain and also offers it as the "Login" opener. The opener reads
// loginRunner_ when called, so a later runner replaces it in both places; an empty runner counts
// as a failed login.
void TFrmMain::setLoginRunner(std::function<bool()> runner)
{
    loginRunner_ = std::move(runner);
    setOpener(QStringLiteral("Login"),
              [this](const QVariantList &) { return QVariant(loginRunner_ && loginRunner_()); });
}

QLabel *TFrmMain::statusPanel(int index) const
{
    // An index outside the list yields a null pointer, so callers must check the result.
    return statusPanels_.value(index);
}

// Names in neither list are always allowed; for them only isAvailable decides.
bool TFrmMain::actionAllowedNow(const QString &name) const
{
    if (fileActionNames().contains(name))
        return fileStates_.fileActions;
    if (paymentActionNames().contains(name))
        return fileStates_.paymentActions;
    return true;
}

// Works out every state afresh from the table, the openers, fileStates_ and gSahibi, so it can be
// called after any change to them. Each name in the table must have an action in actionMap_.
void TFrmMain::updateActionStates()
{
    for (const MainActionInfo &info : MainActionTable()) {
        QAction *action = actionMap_.value(info.name);
        action->setEnabled(actions_.isAvailable(info) && actionAllowedNow(info.name));
        bool visible = !info.hidden;
        if (isPayrollAction(info.name))
            visible = visible && fileStates_.payrollVisible;
        if (isOwnerOnlyAction(info.name))
            visible = visible && gSahibi == 0;
        action->setVisible(visible);
    }
    // Must follow the loop above, because the quick buttons copy the result for their targets. A
    // hidden target disables its quick button, though the button itself stays visible.
    for (auto it = quickActions_.cbegin(); it != quickActions_.cend(); ++it) {
        const QAction *target = actionMap_.value(QuickActionTarget(it.key()));
        it.value()->setEnabled(target->isEnabled() && target->isVisible());
    }
}

void TFrmMain::HideOwnerOnlyActions()
{
    updateActionStates();
}

// Does the full start only while initialised_ is false; later calls just enable the window. A
// cancelled login leaves the flag false, so the next call starts again from the queries.
bool TFrmMain::initMain()
{
    if (!initialised_) {
        // Held outside the lambda because a return in there leaves only the guarded block.
        bool loggedIn = false;
        RunGuarded([&] {
            const QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
            statusPanels_[0]->setText(
                QStringLiteral("Sunucu: %1  Veritabanı: %2")
                    .arg(db.hostName().isEmpty() ? QStringLiteral("yerel") : db.hostName(),
                         db.databaseName()));
            if (TdmDosya *dm = TdmDosya::instance()) {
                for (SqlDataSet *q : {dm->QBirim, dm->QKurum, dm->QBosRapor}) {
                    // Closing first makes the queries read their rows again when restartSession
                    // comes through here for another user.
                    q->close();
                    q->open();
                }
                nav_->setInstitutionCaption(dm->QKurum->value(QStringLiteral("KURUM")).toString());
                // Clears the logo while the login is pending; LoadInstitutionLogo sets it once a
                // user is in.
                nav_->setInstitutionLogo({});
            }
            LoadOvertimeCodes();
            if (gDebugMode)
                ShowMessage(QStringLiteral("14-1"));
            loggedIn = loginRunner_ && loginRunner_();
            if (!loggedIn)
                return;
            showUserOnStatusBar();
            // Set directly after the login, so trouble in the help copy or the logo below does not
            // cause a second login on the next call.
            initialised_ = true;
            RefreshHelpCopy(QCoreApplication::applicationDirPath() + QStringLiteral("/Veldan.chm"),
                            gUserFolder + QStringLiteral("Veldan.chm"));
            LoadInstitutionLogo();
            // The user may have changed gSahibi's value, so the visible actions are worked out
            // again after the login.
            HideOwnerOnlyActions();
        });
        if (!loggedIn)
            return false;
    }
    setEnabled(true);
    return true;
}

void TFrmMain::showUserOnStatusBar()
{
    statusPanels_[kUserNamePanel]->setText(gUserName);
    statusPanels_[kFullNamePanel]->setText(gAdSoyad);
}

// Reads the logo afresh, keeps a copy in the user folder and shows it. Without a logo, or with
// data that cannot be decoded, the navigation panel receives a null pixmap.
void TFrmMain::LoadInstitutionLogo()
{
    TdmDosya *dm = TdmDosya::instance();
    if (!dm)
        return;
    dm->QKurumForLogo->close();
    dm->QKurumForLogo->open();
    const QByteArray logo = dm->QKurumForLogo->value(QStringLiteral("LOGO")).toByteArray();
    QPixmap picture;
    if (!logo.isEmpty()) {
        // The institution screen and the letterheads read the logo from this copy.
        QFile copy(gUserFolder + QStringLiteral("156324.png"));
        // A copy that cannot be opened for writing is skipped, and the logo is still shown from
        // memory.
        if (copy.open(QIODevice::WriteOnly))
            copy.write(logo);
        picture.loadFromData(logo);
    }
    nav_->setInstitutionLogo(picture);
}

void TFrmMain::SetLogoPos()
{
    // With a panel 900 wide and a logo 301 wide, x is floorHalf(599) = 299. With a panel only 200
    // wide it is floorHalf(-101) = -51, so 51 pixels are cut on the left and 50 on the right.
    logo1_->move(floorHalf(pnOrta_->width() - logo1_->width()),
                 floorHalf(pnOrta_->height() - logo1_->height()));
    lblVersion_->move(pnOrta_->width() - lblVersion_->width() - 12,
                      pnOrta_->height() - lblVersion_->height() - 8);
    lblVersion_->setVisible(true);
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnOrta_ && event->type() == QEvent::Resize)
        SetLogoPos();
    // The event is passed on, so the panel still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void TFrmMain::applyMainWindowSkin(const MainWindowSkin &skin)
{
    ribbon_->setVisible(skin.ribbonTabsVisible);
    classicMenu_->setVisible(skin.classicMenusVisible);
    paymentMenu_->setVisible(skin.classicMenusVisible);
    // A skin without a colour still switches the menus but leaves the panel's palette as it was.
    if (!skin.windowColor.isValid())
        return;
    QPalette p = pnOrta_->palette();
    p.setColor(QPalette::Window, skin.windowColor);
    pnOrta_->setPalette(p);
}

void TFrmMain::showFileKind(const FileKindDisplay &kind)
{
    nav_->showFileKind(kind);
}

void TFrmMain::showArchived(bool archived)
{
    nav_->showArchived(archived);
}

void TFrmMain::showPaymentMarks(bool locked, bool ongoingWork, int groupHeight)
{
    nav_->showPaymentMarks(locked, ongoingWork, groupHeight);
}

void TFrmMain::showDosyaBirimOnStatusBar()
{
    statusPanels_[kUnitPanel]->setText(DosyaBirimText());
}

void TFrmMain::setFileActionsEnabled(const FileActionStates &states)
{
    // Kept as a copy because setOpener and the login also call updateActionStates, which must then
    // apply the latest file states again.
    fileStates_ = states;
    updateActionStates();
    nav_->showSession();
}

void TFrmMain::runPaymentListAction()
{
    // Tests only isAvailable and not fileStates_, so the list can run while its menu entry is
    // disabled. The name must be in the action table, as the lookup result is dereferenced.
    if (actions_.isAvailable(*FindMainAction(QStringLiteral("AcH_HakedisListesi"))))
        actions_.execute(QStringLiteral("AcH_HakedisListesi"));
}

void TFrmMain::runContractItemsAction()
{
    if (actions_.isAvailable(*FindMainAction(QStringLiteral("AcH_DosyaSozlesmePozlari"))))
        actions_.execute(QStringLiteral("AcH_DosyaSozlesmePozlari"));
}

void TFrmMain::runContractInfoAction()
{
    if (actions_.isAvailable(*FindMainAction(QStringLiteral("acSozlesmeBilgileri"))))
        actions_.execute(QStringLiteral("acSozlesmeBilgileri"));
}

bool TFrmMain::isOngoingWorkWizardOpen() const
{
    return DevamEdenOpen();
}

void TFrmMain::openSupplementary(int hakedisId, bool modal, int page)
{
    // The values travel by position, so the registered opener must read them in this order: id,
    // modal, page.
    actions_.callOpener(QStringLiteral("OpenSupplementary"), {hakedisId, modal, page});
}

void TFrmMain::releaseQuickButtons()
{
    // setChecked does not emit triggered, so releasing the buttons runs none of their actions.
    for (QAction *action : std::as_const(quickActions_))
        action->setChecked(false);
    // Draws the released buttons at once instead of waiting for the event loop.
    repaint();
}

void TFrmMain::pressQuickButton(int number)
{
    if (QAction *action = quickActions_.value(number))
        action->setChecked(true);
}

void TFrmMain::triggerQuickAction(int number)
{
    QAction *action = quickActions_.value(number);
    if (!action)
        return;
    // Triggering a checkable action toggles it: start released so that the
    // button shows pressed while its screen is open.
    action->setChecked(false);
    action->trigger();
}

// Logs the current user out and the next one in. The flag initialised_ is cleared so that initMain
// asks for a login, and the closing steps run before it, while gUserID and gDosyaID still belong
// to the old user. After a cancelled login the result is false.
bool TFrmMain::restartSession()
{
    gLoginForUserChange = true;
    initialised_ = false;
    lp_KapanisIslemleri();
    const bool loggedIn = initMain();
    gLoginForUserChange = false;
    return loggedIn;
}

void TFrmMain::lp_KapanisIslemleri()
{
    // Without a logged-in user there is nobody to remember; a cancelled login
    // must not make this computer forget its last user.
    if (gUserID <= 0 || !QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen())
        return;
    try {
        // Without an active file the number stored earlier is kept. The file is stored per user,
        // while the two last-user values below use a key for this machine.
        if (gDosyaID > 0)
            WriteSettingInt(QStringLiteral("SON_DOSYA_ID"), gDosyaID, ScopeUser, gUserID, 0);
        WriteSettingStr(MachineSettingKey(QStringLiteral("LASTUSERNAME")), gUserName, ScopeGlobal,
                        0, 0);
        WriteSettingInt(MachineSettingKey(QStringLiteral("LASTUSERID")), gUserID, ScopeGlobal, 0,
                        0);
    } catch (const AppError &) {
    }
}

void TFrmMain::closeMainWindow()
{
    close();
}

void TFrmMain::endProgram()
{
    // Must be set before close, because closeEvent reads it to skip the question.
    closeWithoutQuestion_ = true;
    close();
    // Ends the event loop even if other windows are still open.
    QCoreApplication::quit();
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    if (!closeWithoutQuestion_ &&
        DlgConfirm(QStringLiteral("\rProgramdan Çıkmak İster misiniz ?\n")) != mrYes) {
        // Ignoring the event keeps the window open, and nothing has been cleared or stored yet.
        event->ignore();
        return;
    }
    ClearUserFolderOnClose();
    lp_KapanisIslemleri();
    QMainWindow::closeEvent(event);
}
