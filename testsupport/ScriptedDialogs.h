#pragma once

#include "DialogPresenter.h"

#include <QList>
#include <QStringList>

// Stands in for the user at every dialog while it lives: records each request
// and answers from a script; an unscripted dialog gets its default button, as
// if the user pressed Enter at once.
class ScriptedDialogs : public DialogPresenter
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

    const QList<DialogRequest> &shown() const { return shown_; }
    // Header and text of each dialog, "header|text" when a header is set.
    QStringList messages() const;
    QStringList texts() const;

    DialogAnswer present(const DialogRequest &request) override;

private:
    DialogPresenter *previous_;
    QList<DialogRequest> shown_;
    QList<DialogAnswer> script_;
};
