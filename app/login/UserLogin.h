#pragma once

#include "LdapLogin.h"
#include "LoginDefence.h"
#include "PasswordHash.h"

#include <QString>

// The installation's name of the built-in system account (global setting
// "SISTEM_HESAP_ADI"); empty switches its uses off.
QString SystemAccountName();
// True for SAHIBI 0, or for the system account's name in any letter case.
bool IsSystemAccount(int sahibi, const QString &userName);

// The name the login dialog offers when it opens.
QString LoginNameToOffer(bool userChange);

// The type of the active user of that name (any letter case), 0 when none.
int LoginUserType(const QString &userName);

// Accepts the password when it matches the stored hash, or when the directory
// check of this attempt bound as this very user. On success fills the user
// values of the session. A user without a stored hash has no password that
// matches. An unknown name costs a password check all the same.
bool VerifyUser(const QString &userName, const QString &password, const TLdapResult &directory = {},
                const PasswordVerifier &verify = VerifyPassword);

struct LoginAttempt
{
    enum Outcome
    {
        EmptyName,          // nothing typed in the user-name box
        Incomplete,         // a blank name or password: nothing happens
        DirectoryRefused,   // the bind failed; directoryError says why
        DirectoryCancelled, // the user gave up at the directory's password prompt
        WrongCredentials,
        LoggedIn,
    };
    Outcome outcome = Incomplete;
    QString directoryError;
};

// The check behind the login dialog's "&Tamam": the directory first for
// everyone but administrators when it is switched on, then the user table.
// A name with a run of failed attempts waits LoginAttempts()' delay first.
// A login by another user than the one who last closed the program on this
// computer loads that user's interface preferences.
LoginAttempt AttemptLogin(const QString &typedName, const QString &typedPassword);

// After a login: reopens the file the user had open last, or sets up the
// session without a file.
void OpenLastFile();
