/*
 * Gives each payment test a new service file in the test database and plain SQL for the rows
 * around it. SetUp inserts the file and its staff item and opens the file; the two ids it keeps
 * are bound by the helpers that follow. Payments and timesheet people are written straight to the
 * tables, so a test can lay down stored state without going through a screen. The widget helpers
 * at the end find controls by object name.
 */
#pragma once

#include "DataModuleTest.h"
#include "DmDosya.h"
#include "MainWindowGlobals.h"
#include "PaymentRecord.h"
#include "Session.h"

#include "DateEdit.h"
#include <QWidget>

// A service file whose work runs from 2024-01-15 to 2024-11-20, open in the
// main data module for an administrator, with a staff item whose timesheet
// the payments carry over. The suite's database is emptied of files first.
class PaymentFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        // The call names DatabaseTest, so a SetUp of DataModuleTest itself is passed over and this
        // fixture opens its own file below.
        DatabaseTest::SetUp();
        // A file still open from an earlier test is closed before its row is deleted, so the data
        // module does not hold a deleted file.
        dm->CloseDosya();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        // These globals are shared by the whole process, so they are set again for each test
        // instead of keeping what the last one left.
        gUserID = 1;
        gUserName = QStringLiteral("SISTEM");
        gYetkiTipi = 1;
        gHizliButonNo = 0;
        file =
            scalar(
                QStringLiteral(
                    "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                    "SOZLESME_TIPI, IHALE_TARIHI, SOZLESME_TARIHI, ISE_BASLAMA_TARIHI, "
                    "IS_BITIS_TARIHI, SOZLESME_BEDELI, ARSIV, FIYAT_FARKI_VAR, FIYAT_FARKI_MADDE, "
                    "FIYAT_FARKI_PER_SAYISI) VALUES (1, 1, '2024/7', 'Temizlik Hizmeti', 3, 2, "
                    "'2023-12-01', '2024-01-10', '2024-01-15', '2024-11-20', 1000000, 0, 1, 2, 12) "
                    "RETURNING DOSYA_ID"))
                .toInt();
        staff =
            scalar(QStringLiteral(
                       "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID, MIKTAR) "
                       "VALUES (:f, 'P1', 'Temizlik Personeli', 1, 3) RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file}})
                .toInt();
        dm->OpenDosya(file);
    }

    void TearDown() override { dm->CloseDosya(); }

    // A stored payment, as another screen or an earlier session left it.
    int addPayment(const QString &number, const QString &start, const QString &end, int tediye = 0,
                   int kdv = 20, int staffCount = 12)
    {
        // The end date is bound once but used twice, as BIT_TARIHI and as KAPAK_TARIHI. KILITLI is
        // 0, so the payment starts out unlocked.
        return scalar(
                   QStringLiteral(
                       "INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                       "KAPAK_TARIHI, TEDIYE, KDV_ORANI, FIYAT_FARKI_PER_SAYISI, KILITLI, USER_ID) "
                       "VALUES (:f, :n, :b, :e, :e, :t, :k, :p, 0, 1) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":n"), number},
                    {QStringLiteral(":b"), start},
                    {QStringLiteral(":e"), end},
                    {QStringLiteral(":t"), tediye},
                    {QStringLiteral(":k"), kdv},
                    {QStringLiteral(":p"), staffCount}})
            .toInt();
    }

    // One person on the staff item's timesheet of the payment.
    void addPerson(int payment, const QString &name, int exited = 0)
    {
        // A row that would conflict with an existing one is skipped, so the method can be called
        // once for each person of the same payment.
        sql(QStringLiteral(
                "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES (:h, :p, 1) "
                "ON CONFLICT DO NOTHING"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), staff}});
        // The next SIRA_NO is one above the payment's highest: with no rows max is null and
        // coalesce gives 0 + 1 = 1, and the second person gets 2.
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, AD_SOYAD, G_1, "
                "CIKTI) "
                "VALUES (:h, :p, 1, (SELECT coalesce(max(SIRA_NO), 0) + 1 FROM PUANTAJ_1 "
                "WHERE HAKEDIS_ID = :h), :n, 'R', :c)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), staff},
             {QStringLiteral(":n"), name},
             {QStringLiteral(":c"), exited}});
    }

    static QStringList people(int payment)
    {
        return rowsOf(
            QStringLiteral(
                "SELECT AD_SOYAD, G_1 FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
            {{QStringLiteral(":h"), payment}});
    }

    int paymentCount() const
    {
        return scalar(QStringLiteral("SELECT count(*) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f"),
                      {{QStringLiteral(":f"), file}})
            .toInt();
    }

    int paymentId(const QString &number) const
    {
        return scalar(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                                     "HAKEDIS_NO = :n"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":n"), number}})
            .toInt();
    }

    int file = 0;
    int staff = 0;
};

template <class W> W *child(QWidget &window, const char *name)
{
    W *widget = window.findChild<W *>(QLatin1String(name));
    // EXPECT_NE records the failure with the widget's name and goes on, so null is returned; the
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

inline void setDateOf(QWidget &window, const char *name, const QDate &date)
{
    child<DateEdit>(window, name)->setDate(date);
}
