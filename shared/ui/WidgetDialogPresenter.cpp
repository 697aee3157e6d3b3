#include "WidgetDialogPresenter.h"

#include "Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons buttonsOf(int buttonSet)
{
    switch (buttonSet) {
    case 1:
    case 6:
        return QMessageBox::Yes | QMessageBox::No;
    case 2:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 3:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::NoToAll |
               QMessageBox::YesToAll;
    case 5:
        return QMessageBox::Abort | QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

int modalResultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::NoToAll: return mrNoToAll;
    case QMessageBox::YesToAll: return mrYesToAll;
    default: return mrNone;
    }
}

QMessageBox::StandardButton buttonOf(int modalResult)
{
    switch (modalResult) {
    case mrCancel: return QMessageBox::Cancel;
    case mrAbort: return QMessageBox::Abort;
    case mrRetry: return QMessageBox::Retry;
    case mrYes: return QMessageBox::Yes;
    case mrNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case IconInfo: return QMessageBox::Information;
    case IconWarning: return QMessageBox::Warning;
    case IconError: return QMessageBox::Critical;
    case IconQuestion: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

class MessageBoxPresenter : public DialogPresenter
{
public:
    DialogAnswer present(const DialogRequest &request) override
    {
        if (request.family == DialogFamily::Input) {
            bool ok = false;
            const QString value = QInputDialog::getText(QApplication::activeWindow(), request.title,
                                                        request.text, QLineEdit::Normal,
                                                        request.inputValue, &ok);
            DialogAnswer answer;
            answer.result = ok ? mrOk : mrCancel;
            answer.inputValue = value;
            return answer;
        }
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.title);
        box.setIcon(iconOf(request.icon));
        if (request.family == DialogFamily::SystemBox) {
            box.setText(FormatMessageBody(request.header, request.text, request.secondText));
        } else {
            box.setText(request.header);
            box.setInformativeText(request.text);
        }
        if (request.family == DialogFamily::Plain)
            box.setText(request.text);
        box.setStandardButtons(buttonsOf(request.buttonSet));
        box.setDefaultButton(buttonOf(defaultModalResult(request.buttonSet, request.defaultButton)));
        DialogAnswer answer;
        answer.result = modalResultOf(static_cast<QMessageBox::StandardButton>(box.exec()));
        return answer;
    }
};

} // namespace

DialogPresenter *widgetDialogPresenter()
{
    static MessageBoxPresenter presenter;
    return &presenter;
}
