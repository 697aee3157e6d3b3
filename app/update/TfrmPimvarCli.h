#pragma once

#include "ProgramUpdate.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The window of a program update run. It stays hidden until the user has
// accepted the list of changes; closing it during a download asks first.
class TfrmPimvarCli : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmPimvarCli(ProgramUpdate &update, QLabel *statusPanel);

    QLabel *lblMesaj;
    QProgressBar *g1;
    QPlainTextEdit *Memo1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    ProgramUpdate &update_;
    QPointer<QLabel> statusPanel_;
    bool closingByRun_ = false;
};

// Everything a run needs from the program; set once where the program is
// wired, replaced by fakes in tests.
void SetProgramUpdateHooks(ProgramUpdateHooks hooks);
void SetProgramUpdatePlace(ProgramUpdatePlace place);

// One update run, mirrored in the status panel when one is given. A call
// while a run is going on only brings its window forward once it shows.
void RunProgramUpdate(QLabel *statusPanel, int logType);
