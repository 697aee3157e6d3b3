#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

// Checks a typed password against a stored hash.
using PasswordVerifier = std::function<bool(const QString &password, const QString &hash)>;

// A hash of a password nobody knows, made once with the same cost as the
// stored ones.
const QString &DummyPasswordHash();

// True when the password matches the stored hash. Without a stored hash (no
// user of that name, or one who has none) the password is still checked,
// against the dummy hash, and refused: a refusal takes as long whether or not
// the name exists, so the time does not tell which names do.
bool PasswordMatches(const QString &storedHash, const QString &password,
                     const PasswordVerifier &verify);

// Slows down guessing at one name: after FreeFailures failed attempts in a
// row, each further attempt for that name waits a delay that doubles up to
// MaxDelay. A success clears the name's count. The counts live as long as
// the running program.
class LoginThrottle
{
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    static constexpr int FreeFailures = 5;
    static constexpr std::chrono::milliseconds FirstDelay{1000};
    static constexpr std::chrono::milliseconds MaxDelay{30000};

    // Waits keeping the windows painted but taking no input.
    static void WaitWithoutInput(std::chrono::milliseconds delay);

    explicit LoginThrottle(Sleeper sleeper = WaitWithoutInput) : sleeper_(std::move(sleeper)) {}

    std::chrono::milliseconds delayBefore(const QString &userName) const;
    // Sleeps the delay the name has earned, if any.
    void waitBefore(const QString &userName) const;
    void failed(const QString &userName);
    void succeeded(const QString &userName);

    void setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }
    void clear() { failures_.clear(); }

private:
    static QString key(const QString &userName);

    QHash<QString, int> failures_;
    Sleeper sleeper_;
};

// The program's throttle, which the login uses.
LoginThrottle &LoginAttempts();
