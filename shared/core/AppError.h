#pragma once

#include <QString>
#include <stdexcept>

// Failures carry the Turkish text the user is shown; screens catch them around
// database work and hand message() to the error dialog.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};
