/*
 * Slows down password guessing and spends a verification even where no hash is stored.
 * LoginThrottle counts failures per name in memory. Its caller first waits with waitBefore and
 * then reports the attempt through failed or succeeded; without reported failures no delay builds
 * up.
 */
#include "LoginDefence.h"

#include "PasswordHash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QThread>
#include <QUuid>

#include <algorithm>

const QString &DummyPasswordHash()
{
    static const QString hash = HashPassword(QUuid::createUuid().toString());
    return hash;
}

bool PasswordMatches(const QString &storedHash, const QString &password,
                     const PasswordVerifier &verify)
{
    if (storedHash.isEmpty()) {
        verify(password, DummyPasswordHash());
        return false;
    }
    return verify(password, storedHash);
}

void LoginThrottle::WaitWithoutInput(std::chrono::milliseconds delay)
{
    const QDeadlineTimer deadline(delay);
    // Sleeps in slices of at most 20 ms, so that events are handled in between.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(
            static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, 20)));
    }
}

// The letter case the user table compares names in.
QString LoginThrottle::key(const QString &userName)
{
    // Turkish rules turn "i" into "İ", so " ali " and "ALİ" share one count.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(userName.trimmed());
}

std::chrono::milliseconds LoginThrottle::delayBefore(const QString &userName) const
{
    // Five failures give 1 s, six give 2 s and nine give 16 s; ten would give 32 s and are cut to
    // 30 s.
    const int beyond = failures_.value(key(userName)) - FreeFailures;
    if (beyond < 0)
        return std::chrono::milliseconds(0);
    // Doubling stops well before the shift could overflow.
    const std::chrono::milliseconds delay = FirstDelay * (1 << std::min(beyond, 16));
    return std::min(delay, MaxDelay);
}

void LoginThrottle::waitBefore(const QString &userName) const
{
    const std::chrono::milliseconds delay = delayBefore(userName);
    if (delay.count() > 0)
        sleeper_(delay);
}

void LoginThrottle::failed(const QString &userName)
{
    ++failures_[key(userName)];
}

void LoginThrottle::succeeded(const QString &userName)
{
    failures_.remove(key(userName));
}

LoginThrottle &LoginAttempts()
{
    static LoginThrottle throttle;
    return throttle;
}
