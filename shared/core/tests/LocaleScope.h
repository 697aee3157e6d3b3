#pragma once

#include <QLocale>

// Makes a locale the workstation's number format for one test and puts the
// previous one back.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale previous_;
};

// The two workstation kinds every conversion must serve: "," and "." decimals.
inline QLocale turkishWorkstation()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

inline QLocale englishWorkstation()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
