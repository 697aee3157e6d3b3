/*
 * Holds the one presenter that shows messages, with the widget dialogs as fallback, and tells
 * which modal result Enter and Escape stand for in a button set.
 */
#include "DialogPresenter.h"

#include "WidgetDialogPresenter.h"

#include <QtGlobal>

namespace {
DialogPresenter *installed = nullptr;
}

DialogPresenter *dialogPresenter()
{
    return installed ? installed : widgetDialogPresenter();
}

void setDialogPresenter(DialogPresenter *presenter)
{
    // Only the pointer is kept, so the presenter must stay alive until another one or null is set.
    installed = presenter;
}

int defaultModalResult(int buttonSet, int defaultButton)
{
    switch (buttonSet) {
    case 1:
        return defaultButton < 2 ? mrYes : mrNo;
    case 2: {
        static constexpr int results[] = {mrYes, mrNo, mrCancel};
        // Arguments out of range are clamped: 0 gives mrYes, 9 gives mrCancel.
        return results[qBound(1, defaultButton, 3) - 1];
    }
    case 3:
        return defaultButton < 2 ? mrOk : mrCancel;
    case 4: {
        // The second choice is Cancel here, unlike in set 2.
        static constexpr int results[] = {mrYes, mrCancel, mrNo};
        return results[qBound(1, defaultButton, 3) - 1];
    }
    case 5:
        return defaultButton < 2 ? mrAbort : mrRetry;
    case 6:
        return mrYes;
    default:
        return mrOk;
    }
}

int escapeModalResult(int buttonSet, bool okSetEscapes)
{
    switch (buttonSet) {
    case 0:
        return okSetEscapes ? mrOk : mrNone;
    case 1:
    case 6:
        return mrNo;
    case 2:
    case 3:
    case 4:
        return mrCancel;
    default:
        return mrNone;
    }
}
