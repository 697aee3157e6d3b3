/*
 * Puts itself in place of the program's dialog presenter and file chooser for as long as it lives,
 * and answers from two first-in, first-out queues, one for dialogs and one for file choices. Each
 * request is recorded whether or not an answer was waiting, and an answer has to be queued before
 * its dialog opens.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() : previous_(dialogPresenter()), previousChooser_(fileChooser())
{
    setDialogPresenter(this);
    setFileChooser(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Puts back what the constructor found, so nested instances must end in the reverse order of
    // their creation.
    setDialogPresenter(previous_);
    setFileChooser(previousChooser_);
}

ScriptedDialogs &ScriptedDialogs::answer(int modalResult, bool checked)
{
    script_.append({modalResult, checked, false, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerInput(const QString &value)
{
    script_.append({mrOk, false, false, value});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::clickInfoLink()
{
    script_.append({mrNone, false, true, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFile(const QString &path)
{
    fileScript_.append(path);
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const DialogRequest &r : shown_)
        out.append(r.header.isEmpty() ? r.text : r.header + QLatin1Char('|') + r.text);
    return out;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const DialogRequest &r : shown_)
        out.append(r.text);
    return out;
}

DialogAnswer ScriptedDialogs::present(const DialogRequest &request)
{
    shown_.append(request);
    if (!script_.isEmpty())
        return script_.takeFirst();
    // The input keeps the value the request came with, as when a prefilled field is accepted
    // unchanged.
    DialogAnswer fallback;
    fallback.result = defaultModalResult(request.buttonSet, request.defaultButton);
    fallback.inputValue = request.inputValue;
    return fallback;
}

QString ScriptedDialogs::choose(const FileChoiceRequest &request)
{
    fileChoices_.append(request);
    return fileScript_.isEmpty() ? QString() : fileScript_.takeFirst();
}
