#pragma once

#include <QList>
#include <QString>

#include <functional>

// What a screen's "Güncelle" runs: its calls of the update client behind a
// progress popup, then a refresh of the screen's rows and the screen's own final message.
struct ReferenceUpdateAction
{
    struct Call
    {
        int kind;
        int year;
    };

    QString title;     // the popup's window title
    QString firstLine; // and its first line
    bool longWait = true; // "Güncelleştirme İşlemi …" rather than "Güncelleme İşlemi …"
    // The client's own "Endeksler Güncellendi." stays away; the screen
    // speaks for itself.
    bool silent = true;
    QList<Call> calls;
    QString finalInformation; // empty for none
};

// The kind for the year, the two years before it, then (when `thenCurrent`)
// the current year with `currentKind`.
QList<ReferenceUpdateAction::Call> YearAndTwoBefore(int kind, int year, int currentKind = 0);

// Runs the calls in order and stops at the first that does not end in an
// import (the client has said why); the screen's final message shows only
// when every call imported.
void RunReferenceUpdateAction(const ReferenceUpdateAction &action,
                              const std::function<void()> &refresh);
