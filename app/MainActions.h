#pragma once

#include "MaintenanceHandOff.h"
#include "ProductHelpers.h"
#include "SessionHost.h"

#include <QHash>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

struct MainActionInfo;

// What the main window's actions need of the window beyond the session
// hooks.
class MainActionsHost : public SessionHost
{
public:
    virtual void releaseQuickButtons() = 0;
    virtual void pressQuickButton(int number) = 0;
    // Runs quick action AcHiz_<number> as the user's click would: nothing when
    // it is disabled.
    virtual void triggerQuickAction(int number) = 0;
    virtual void loadInstitutionLogo() = 0;
    // Stores the session, shows the login again and opens the window for the
    // new user; false when the login was cancelled.
    virtual bool restartSession() = 0;
    virtual QString mainCaption() const = 0;
    // "Çıkış": closes the window after the close question.
    virtual void closeMainWindow() = 0;
    // Ends the program without the close question.
    virtual void endProgram() = 0;
};

// The behaviour behind every action of the main window: the permission
// check, the file and payment guards, the screen opener and the quick-button
// chain. The screens of the other subsystems are reached through openers
// registered by name; an action whose openers are missing is unavailable.
class MainActions
{
public:
    // An opener gets the arguments the main window passes to the screen and
    // returns what the screen hands back (only "FileAccess" returns a value).
    using Opener = std::function<QVariant(const QVariantList &arguments)>;
    using UrlOpener = std::function<bool(const QUrl &url)>;

    explicit MainActions(MainActionsHost &host);

    void setOpener(const QString &name, Opener opener);
    bool hasOpener(const QString &name) const;
    // Calls the opener; AppError when it is not registered.
    QVariant callOpener(const QString &name, const QVariantList &arguments = {});
    bool isAvailable(const MainActionInfo &action) const;

    void setProcessStarter(ProcessStarter starter) { startProcess_ = std::move(starter); }
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    // The folder of the program file, where Tormel, the help file and the
    // sample files lie.
    void setProgramFolder(const QString &folder) { programFolder_ = folder; }
    void setProgramFile(const QString &file) { programFile_ = file; }

    // Runs the action (a name of the action table, or a quick action
    // "AcHiz_<n>") as if the user chose it; an error that leaves it is shown
    // in the error dialog.
    void execute(const QString &actionName);

    // After a payment screen has closed: release the quick buttons and go on
    // with the quick action whose number the screen left.
    void MarkQuickButton();

    // "Aktif Dosyayı Kapat".
    void CloseActiveFile();

    // The index-data update of all data for this year, without its closing
    // message; also run by the start-up timer.
    void updateReferenceData();

    // The Ctrl+Alt short cuts of the letters C (names of the active form and
    // control), D (run-time inspector), M (SQL monitor) and R (template
    // editor); false for a key that is not one of them or not allowed to
    // this user.
    bool debugShortcut(QChar key, const QString &formName, const QString &controlName);

private:
    void run(const QString &actionName);
    void addHandlers();
    void handler(const char *name, std::function<void()> body);
    // The shape most actions share: check, file and payment needs, the
    // ongoing-work guard, the opener, the quick-button mark.
    void screenHandler(const char *name, const char *opener, QVariantList arguments, int needs,
                       int guard, bool marks);

    bool ongoingWorkGuard(int guard) const;
    void contractInformation();
    void priceDifference();
    void maintenanceHandOff();
    void changeUser();
    void openSample(int number);

    MainActionsHost &host_;
    QHash<QString, Opener> openers_;
    QHash<QString, std::function<void()>> handlers_;
    ProcessStarter startProcess_;
    UrlOpener openUrl_;
    QString programFolder_;
    QString programFile_;
};
