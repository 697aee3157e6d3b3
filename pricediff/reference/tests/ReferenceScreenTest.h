#pragma once

#include "DatabaseTest.h"
#include "Session.h"

#include <QString>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A reference screen's test starts as the administrator, who holds every
// permission; a plain user without one permission sees it refused.
class ReferenceScreenTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        LogInAsAdministrator();
    }

    static void LogInAsAdministrator()
    {
        gUserID = 1;
        gYetkiTipi = 1;
    }

    static void LogInWithout(int permission)
    {
        gUserID = 77;
        gYetkiTipi = 2;
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = 77 AND YETKIID = :p"),
            {{QStringLiteral(":p"), permission}});
    }
};
