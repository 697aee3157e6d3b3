/*
 * Turns a dialog request into widgets on screen, choosing by its family between the two program
 * dialogs, a QMessageBox and a QInputDialog. The system box translates through one table in both
 * directions: the default result becomes a button before the box is shown, and the pressed button
 * becomes a result afterwards.
 */
#include "WidgetDialogPresenter.h"

#include "Dialogs.h"
#include "FormHelpers.h"
#include "TFrmDlgBox.h"
#include "TFrmDlgBoxForDXSkin.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

struct SystemButton
{
    QMessageBox::StandardButton button;
    int result;
};

// Searched by button in resultOf and by result in buttonOf. A button offered by systemButtonsOf
// needs an entry here, or pressing it would be reported as mrCancel.
const SystemButton kSystemButtons[] = {
    {QMessageBox::Ok, mrOk},       {QMessageBox::Cancel, mrCancel}, {QMessageBox::Abort, mrAbort},
    {QMessageBox::Retry, mrRetry}, {QMessageBox::Yes, mrYes},       {QMessageBox::No, mrNo},
};

QMessageBox::StandardButtons systemButtonsOf(int buttonSet)
{
    switch (buttonSet) {
    case 1:
        return QMessageBox::Yes | QMessageBox::No;
    case 2:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 3:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 5:
        return QMessageBox::Abort | QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

int resultOf(int button)
{
    for (const SystemButton &b : kSystemButtons) {
        if (b.button == button)
            return b.result;
    }
    return mrCancel;
}

QMessageBox::StandardButton buttonOf(int result)
{
    for (const SystemButton &b : kSystemButtons) {
        if (b.result == result)
            return b.button;
    }
    // Fallback for a result without a button. QMessageBox ignores it as the default if the box has
    // no OK button.
    return QMessageBox::Ok;
}

QMessageBox::Icon systemIconOf(int icon)
{
    switch (icon) {
    case IconInfo:
        return QMessageBox::Information;
    case IconWarning:
        return QMessageBox::Warning;
    case IconError:
        return QMessageBox::Critical;
    case IconQuestion:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

DialogAnswer showSystemBox(const DialogRequest &request, const QString &body, int icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setIcon(systemIconOf(icon));
    // Keeps markup characters in the message from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(LineFeedText(body));
    box.setStandardButtons(systemButtonsOf(request.buttonSet));
    // Must follow setStandardButtons, since a default button that is not yet in the box is
    // ignored.
    box.setDefaultButton(buttonOf(defaultModalResult(request.buttonSet, request.defaultButton)));
    DialogAnswer answer;
    answer.result = resultOf(box.exec());
    return answer;
}

DialogAnswer showInput(const DialogRequest &request)
{
    bool ok = false;
    const QString value =
        QInputDialog::getText(QApplication::activeWindow(), request.title, request.text,
                              QLineEdit::Normal, request.inputValue, &ok);
    DialogAnswer answer;
    // The ok flag decides, not the text: a cancelled input returns an empty string, just as a
    // confirmed empty one does.
    answer.result = ok ? mrOk : mrCancel;
    answer.inputValue = value;
    return answer;
}

class WidgetDialogPresenter : public DialogPresenter
{
public:
    DialogAnswer present(const DialogRequest &request) override
    {
        switch (request.family) {
        case DialogFamily::MessageBox:
            return TFrmDlgBox::Execute(request);
        case DialogFamily::SkinnedBox:
            return TFrmDlgBoxForDXSkin::Execute(request);
        case DialogFamily::SystemBox:
            return showSystemBox(
                request, FormatMessageBody(request.header, request.text, request.secondText),
                request.icon);
        // Shows the text alone; the header, the second text and the request's icon are left out.
        case DialogFamily::Plain:
            return showSystemBox(request, request.text, IconNone);
        case DialogFamily::Input:
            return showInput(request);
        }
        return {};
    }
};

} // namespace

DialogPresenter *widgetDialogPresenter()
{
    // One stateless presenter serves all callers, who must not delete it.
    static WidgetDialogPresenter presenter;
    return &presenter;
}
