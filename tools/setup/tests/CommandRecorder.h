#pragma once

#include "ServerCommands.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Stands in for the machine: every command is recorded as "program arg ...";
// the answer comes from the script, or (when it has none) from really
// running the command, or else success with no output.
struct CommandRecorder
{
    using Script = std::function<std::optional<ServerSetup::CommandResult>(
        const QString &program, const QStringList &arguments)>;

    Script script;
    bool runTheRest = false;
    QList<QStringList> calls;

    ServerSetup::CommandRunner runner()
    {
        return [this](const QString &program, const QStringList &arguments) {
            calls << (QStringList{program} + arguments);
            if (script)
                if (std::optional<ServerSetup::CommandResult> answer = script(program, arguments))
                    return *answer;
            return runTheRest ? ServerSetup::RunCommand(program, arguments)
                              : ServerSetup::CommandResult{0, {}};
        };
    }

    // The calls of one program (also when run as another account), each
    // joined by spaces.
    QStringList callsOf(const QString &program) const
    {
        QStringList found;
        for (const QStringList &call : calls)
            for (const QString &word : call)
                if (word == program || word.endsWith(QLatin1Char('/') + program)) {
                    found << call.join(QLatin1Char(' '));
                    break;
                }
        return found;
    }
    bool anyArgumentContains(const QString &text) const
    {
        for (const QStringList &call : calls)
            for (const QString &argument : call)
                if (argument.contains(text))
                    return true;
        return false;
    }
};
