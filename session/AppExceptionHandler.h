#pragma once

#include <QString>

#include <functional>

// The one place where an error that escapes a main-window action is shown.

// The text the user is shown for an error message: the server's complaint
// about a date outside the calendar ("date/time field value out of range",
// SQLSTATE 22008) becomes the request to correct the date; anything else is
// shown as it is.
QString ApplicationErrorText(const QString &message);

// The error dialog with that text.
void ShowApplicationError(const QString &message);

// Runs the work; an error that leaves it is shown by ShowApplicationError,
// a silent abort is dropped. The session state stays as the work left it.
void RunGuarded(const std::function<void()> &work);
