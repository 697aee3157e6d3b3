#pragma once

#include <QString>

// Every message a user sees is described by one DialogRequest and shown by the
// presenter in force: the real dialogs in the programs, a scripted recorder in
// the tests.

enum ModalResult
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrYes = 6,
    mrNo = 7,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class DialogFamily
{
    MessageBox, // the program's own message dialog
    SystemBox,  // plain system message box with a padded body
    SkinnedBox, // the skinned dialog with information link and check box
    Plain,      // a bare message box holding just the text
    Input,      // a one-line input box
};

enum DialogIcon
{
    IconInfo = 1,
    IconWarning = 2,
    IconError = 3,
    IconQuestion = 4,
    IconNone = 5
};

struct DialogRequest
{
    DialogFamily family = DialogFamily::MessageBox;
    QString title; // window caption: the application title
    QString header;
    QString text;
    QString secondText; // system boxes only
    int icon = IconInfo;
    int buttonSet = 0;
    int defaultButton = 1;
    int helpContext = 0;
    QString infoText;     // skinned box: the information link
    QString checkCaption; // the "do not ask again" box, when shown
    bool checkVisible = false;
    QString inputValue; // input box: the value offered
};

struct DialogAnswer
{
    int result = mrNone;
    bool checked = false;
    bool infoClicked = false;
    QString inputValue;
};

class DialogPresenter
{
public:
    virtual ~DialogPresenter() = default;
    virtual DialogAnswer present(const DialogRequest &request) = 0;
};

// The presenter in force; nullptr puts the real dialogs back.
DialogPresenter *dialogPresenter();
void setDialogPresenter(DialogPresenter *presenter);

// The modal result of the button a set focuses for a default argument:
// what Enter gives when the user presses it at once.
int defaultModalResult(int buttonSet, int defaultButton);

// The modal result Escape gives on a button set, mrNone where Escape does
// nothing. The skinned dialog lets Escape press Tamam on the OK set.
int escapeModalResult(int buttonSet, bool okSetEscapes);
