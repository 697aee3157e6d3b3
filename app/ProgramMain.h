#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class ConnectionLostHandler;
class TIdleExit;
class TdmDosya;
class TdmStyles;
class TFrmMain;
class TFrmSplash;

// The attendance-code list on the main window's action (ShowMesaiTurTanim).
void RegisterAttendanceCodeOpeners(TFrmMain &main);
// The machine depreciation list and the machine analysis on their actions.
void RegisterMachineOpeners(TFrmMain &main);

// The payroll's parameter viewer on its action (ShowBordroHesapBilgileri).
void RegisterPayrollParameterOpeners(TFrmMain &main);

// The item pool: the main window's list, the item forms' pick and the items
// list's bulk VAT change.
void RegisterItemPoolOpeners(TFrmMain &main);

// The start of the main program, in its fixed order. run() ends with the
// main window shown, or with one error message and false; the caller then
// runs the message loop or ends.
class ProgramStartup
{
public:
    ProgramStartup();
    ~ProgramStartup();

    bool run(const QStringList &arguments, const QString &programPath);

    // The login dialog by default; tests log in without a person.
    void setLoginRunner(std::function<bool()> runner) { loginRunner_ = std::move(runner); }

    bool debugMode() const { return debugMode_; }
    TdmDosya *dataModule() const { return dmDosya_.get(); }
    TFrmMain *mainWindow() const { return frmMain_.get(); }

    static bool hasDebugSwitch(const QStringList &arguments);

private:
    void debugStep(const char *number) const;
    bool connectFromSettingsFile(const QString &settingsPath);
    void closeSplash();
    void watchConnectionAndIdleTime();
    void registerUpdateOpeners();
    void registerReferenceUpdate();

    bool debugMode_ = false;
    std::unique_ptr<TdmStyles> dmStyles_;
    std::unique_ptr<TdmDosya> dmDosya_;
    std::unique_ptr<TFrmSplash> splash_;
    std::unique_ptr<TFrmMain> frmMain_;
    std::unique_ptr<ConnectionLostHandler> connectionLost_;
    TIdleExit *idleExit_ = nullptr;
    std::function<bool()> loginRunner_;
};

int ProgramMain(int argc, char **argv);
