#pragma once

#include "PaymentTestSupport.h"

// The service file of the payment tests with its first payment active, and
// items, quantity rows and lines made to measure.
class QuantityFixture : public PaymentFixture
{
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        payment = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                             QStringLiteral("2024-01-31"));
        reopen();
    }

    // The file and payment read again after their rows changed.
    virtual void reopen()
    {
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
    }

    // An item of the file; columns and values add to the code and kind.
    int item(const QString &code, int kind, const QString &columns = {},
             const QString &values = {}) const
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                     "PUANTAJ_CETVEL_ID%1) VALUES (:f, :k, :k, 'Adet', :t%2) "
                                     "RETURNING DOSYA_POZ_ID")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                               values.isEmpty() ? QString() : QStringLiteral(", ") + values),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":t"), kind}})
            .toInt();
    }

    int subItem(int parent, const QString &code, int kind, const QString &columns = {},
                const QString &values = {}) const
    {
        const int id = item(code, kind, columns, values);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET POZ_ID = :p WHERE DOSYA_POZ_ID = :i"),
            {{QStringLiteral(":p"), parent}, {QStringLiteral(":i"), id}});
        return id;
    }

    // A quantity row of the item in the payment; `set` fills its columns.
    int row(int payment, int itemId, const QString &set = {}) const
    {
        const int id =
            scalar(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, "
                                  "SIRA_NO) VALUES (:h, :p, 1) ON CONFLICT (HAKEDIS_ID, "
                                  "DOSYA_POZ_ID) DO UPDATE SET SIRA_NO = 1 "
                                  "RETURNING METRAJ_ID"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), itemId}})
                .toInt();
        if (!set.isEmpty())
            sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET %1 WHERE METRAJ_ID = :m").arg(set),
                {{QStringLiteral(":m"), id}});
        return id;
    }

    void line(int metraj, const QString &miktar, const QString &tutar = QStringLiteral("NULL"),
              const QString &yuzde = QStringLiteral("NULL")) const
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, MIKTAR, TUTAR, YUZDE) "
                           "VALUES (:m, %1, %2, %3)")
                .arg(miktar, tutar, yuzde),
            {{QStringLiteral(":m"), metraj}});
    }

    // Columns of a quantity row as text, "|"-separated.
    static QString columnsOf(int metraj, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :m")
                          .arg(columns),
                      {{QStringLiteral(":m"), metraj}})
            .value(0);
    }

    int payment = 0;
};
