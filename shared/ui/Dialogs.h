/*
 * Declares the prompts a screen can raise, in three families that differ in how much the caller
 * controls. The system boxes take text and answer with nothing or a bool. The Dlg functions add a
 * help context and return an int, and the skinned ones also report through a bool reference
 * whether the user asked not to see the message again. InputQuery and ShowMessage stand apart from
 * all three.
 */
#pragma once

#include "DialogPresenter.h"

#include <QString>

QString applicationTitle();

// System message boxes.
QString FormatMessageBody(const QString &header, const QString &text, const QString &secondText);
bool ConfirmAttention(const QString &text);
void WarningBox(const QString &text);
void InfoBox(const QString &text);
void InfoBoxEx(const QString &header, const QString &text, const QString &secondText);
void ErrorBox(const QString &text);
void ErrorBoxEx(const QString &header, const QString &text, const QString &secondText);
bool AskYesNo(const QString &text);
// A bool has two values, so the three answers cannot all be told apart here; DlgAskYesNoCancel
// returns an int.
bool AskYesNoCancel(const QString &text);
bool ConfirmDeleteRecord();

// The program's own message dialog.
int BuildDialog(const QString &title, const QString &header, const QString &text, int icon,
                int defaultButton, int buttonSet, int helpContext, bool *dontAskAgain = nullptr);
int DlgWarning(const QString &text, int helpContext = 0);
int DlgInfo(const QString &text, int helpContext = 0);
int DlgError(const QString &text, int helpContext = 0);
int DlgConfirm(const QString &text, int helpContext = 0, bool defaultNo = false);
int DlgAsk(const QString &header, const QString &text, int helpContext = 0);
int DlgAskYesNoCancel(const QString &header, const QString &text, int helpContext = 0);
int DlgAskYesNoToAll(const QString &header, const QString &text, int helpContext = 0);
// The flag is a reference, so the caller must own a variable for it, while BuildDialog takes an
// optional pointer.
int DlgAskDontAskAgain(const QString &header, const QString &text, bool &dontAskAgain,
                       int helpContext = 0);

// The skinned dialog.
int ShowDialogBox(const QString &title, const QString &header, const QString &text, int icon,
                  int defaultButton, int buttonSet, const QString &infoText, int helpContext,
                  const QString &checkCaption, bool &dontShow, bool *infoClicked = nullptr);
// dontShow has no default: each caller passes a variable that outlives the call, even when
// checkCaption is left empty.
int ShowWarning(const QString &text, bool &dontShow, const QString &checkCaption = {},
                int helpContext = 0);
int ShowInfo(const QString &text, bool &dontShow, const QString &checkCaption = {},
             int helpContext = 0);
int ShowError(const QString &text, int helpContext = 0);
bool ShowErrorWithInfo(const QString &text, const QString &infoText, int helpContext = 0);
int ConfirmWarning(const QString &text, bool &dontShow, const QString &checkCaption = {},
                   bool defaultNo = false, int helpContext = 0);

// A bare message holding just the text, as the start-up's debug steps show.
void ShowMessage(const QString &text);

// A one-line input; false when the user cancels, value then unchanged.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
