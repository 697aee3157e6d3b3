#pragma once

#include "ReferenceDataUpdate.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;

// The window of a reference-data update: hidden in normal use, raised when a
// second call arrives while a download waits. Closing it during a download
// asks first; its close writes the run's log row.
class TfrmJEVEndeksUpCli : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmJEVEndeksUpCli(ReferenceDataUpdate &update, QLabel *statusPanel);

    const ReferenceDataUpdate &update() const { return update_; }

    QLabel *lblMesaj;
    QProgressBar *pbar1;
    QPlainTextEdit *Memo1;
    QStatusBar *statusbar;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    ReferenceDataUpdate &update_;
    QPointer<QLabel> statusPanel_;
};

// Set once where the program is wired; tests give their own server and key.
void SetReferenceUpdateEnvironment(ReferenceUpdateEnvironment environment);

// One update run (the status panel may be null). A call while a run waits
// for its download only brings that run's window forward and returns 0.
// Otherwise the final state: "Endeksler Güncellenemedi!" is shown on
// failure, "Endeksler Güncellendi." on success for a screen caller when the
// program is not silent.
int UpdateReferenceData(QLabel *statusPanel, int callerCode, int year, int kind);

// The panel the environment names for the screens' calls, or null.
QLabel *ReferenceUpdateStatusPanel();

// The window of the run under way, or null.
TfrmJEVEndeksUpCli *RunningReferenceUpdateWindow();
