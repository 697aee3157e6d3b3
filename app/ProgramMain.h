#pragma once

#include "ConnectionSettings.h"

#include <QStringList>
#include <memory>

class TdmDosya;
class TdmStyles;
class TFrmMain;
class TFrmSplash;

// The start of the main program, in its fixed order. run() ends with the
// main window shown, or with one error message and false; the caller then
// runs the message loop or ends.
class ProgramStartup
{
public:
    ProgramStartup();
    ~ProgramStartup();

    bool run(const QStringList &arguments, const QString &programPath);

    bool debugMode() const { return debugMode_; }
    const LdapServerSettings &ldapSettings() const { return ldap_; }
    TdmDosya *dataModule() const { return dmDosya_.get(); }
    TFrmMain *mainWindow() const { return frmMain_.get(); }

    static bool hasDebugSwitch(const QStringList &arguments);

private:
    void debugStep(const char *number) const;
    bool connectFromSettingsFile(const QString &settingsPath);
    void closeSplash();

    bool debugMode_ = false;
    LdapServerSettings ldap_;
    std::unique_ptr<TdmStyles> dmStyles_;
    std::unique_ptr<TdmDosya> dmDosya_;
    std::unique_ptr<TFrmSplash> splash_;
    std::unique_ptr<TFrmMain> frmMain_;
};

int ProgramMain(int argc, char **argv);
