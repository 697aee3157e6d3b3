#pragma once

#include "DialogPresenter.h"
#include "FileDialogs.h"

#include <QList>
#include <QStringList>

// Stands in for the user at every dialog while it lives: records each request
// and answers from a script; an unscripted dialog gets its default button, as
// if the user pressed Enter at once. File and folder choices have a script of
// their own; an unscripted one is cancelled.
class ScriptedDialogs : public DialogPresenter, public FileChooser
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Queue the answer to the next dialog.
    ScriptedDialogs &answer(int modalResult, bool checked = false);
    ScriptedDialogs &answerInput(const QString &value);
    ScriptedDialogs &clickInfoLink();
    // Queue the path picked at the next file or folder choice; empty cancels.
    ScriptedDialogs &answerFile(const QString &path);

    const QList<DialogRequest> &shown() const { return shown_; }
    // Header and text of each dialog, "header|text" when a header is set.
    QStringList messages() const;
    QStringList texts() const;

    const QList<FileChoiceRequest> &fileChoices() const { return fileChoices_; }

    DialogAnswer present(const DialogRequest &request) override;
    QString choose(const FileChoiceRequest &request) override;

private:
    DialogPresenter *previous_;
    FileChooser *previousChooser_;
    QList<DialogRequest> shown_;
    QList<DialogAnswer> script_;
    QList<FileChoiceRequest> fileChoices_;
    QStringList fileScript_;
};
