/*
 * Sets up a database with one service file and two payments in a row, and gives tests short
 * helpers for adding items and reading back what a timesheet stored. SetUp creates the file first,
 * then both payments, and points the session globals at the file and the later payment. Items and
 * quantity rows hang on those ids, so the helpers work once SetUp has run. TearDown undoes the
 * process-wide hooks that a test may have replaced.
 */
#pragma once

#include "DataModuleTest.h"
#include "PuantajOpener.h"
#include "ReportCall.h"
#include "Session.h"
#include "TifrmPuantajCetveli.h"

#include <QDate>
#include <QStringList>

// A service file paying overtime with a January 2025 payment (31 days, four
// Sundays) after a December 2024 one. Items are added per test, each with its
// quantity row in January.
class StaffSheetFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gFazlaMesaiVar = true;
        gSozlesmeTipi = 2;
        gDosyaDecimalOnBas = 2;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
        gFiyatFarkiVar = false;
        gFFMadde = 0;
        gAzamiMesai = 4;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/1', 'Servis', 3, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        // Both calls read the file id from the member set just above, so the file has to be
        // inserted first. The December payment ends the day before January begins.
        previous = addPayment(QStringLiteral("1"), QDate(2024, 12, 1), QDate(2024, 12, 31));
        payment = addPayment(QStringLiteral("2"), QDate(2025, 1, 1), QDate(2025, 1, 31));
        gDosyaID = file;
        gHakedisID = payment;
    }
    void TearDown() override
    {
        // The modal handler, the report engine and the lock flag are global and would reach the
        // next test, so they go back to a plain exec, an empty engine and unlocked.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        SetReportEngine({});
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

    int addPayment(const QString &no, const QDate &from, const QDate &to)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI) VALUES (:f, :n, :b, :e, 0) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), no},
                       {QStringLiteral(":b"), from},
                       {QStringLiteral(":e"), to}})
            .toInt();
    }

    // An item of the kind (its sub-items with kind 0) with the given
    // columns set, a quantity row in January and the holiday types chosen.
    int addItem(const QString &code, int kind, int parent, const QString &columns,
                const QString &values, const QList<int> &holidayTypes = {})
    {
        // The extra columns and values are pasted into the SQL text, so they must match in number
        // and order, and string values need their own quotes. Empty strings add nothing, not even
        // the comma. A parent of 0 is bound as NULL, which leaves the item without a parent.
        const int id =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                  "PUANTAJ_CETVEL_ID, POZ_ID%1) VALUES (:f, :c, 'Personel', :k, "
                                  ":parent%2) RETURNING DOSYA_POZ_ID")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":c"), code},
                    {QStringLiteral(":k"), kind},
                    {QStringLiteral(":parent"), parent ? QVariant(parent) : QVariant()}})
                .toInt();
        // January gets the quantity row here; a test that needs the item in December as well adds
        // one with addQuantityRow(previous, id).
        addQuantityRow(payment, id);
        for (int type : holidayTypes)
            sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, "
                               "SECILI) VALUES (:p, :t, 1)"),
                {{QStringLiteral(":p"), id}, {QStringLiteral(":t"), type}});
        return id;
    }

    void addQuantityRow(int hakedisId, int dosyaPozId)
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
    }

    // The timesheet lines of an item's quantity row, "text|quantity".
    QStringList lines(int dosyaPozId)
    {
        // Detail lines come back in the order of their ids, and January's alone are read; lines
        // written for the other payment do not show.
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR FROM HAKEDIS_METRAJ_DETAY d "
                                     "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID "
                                     "WHERE m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p AND "
                                     "d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}});
    }

    QString quantity(int dosyaPozId)
    {
        return scalar(QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h "
                                     "AND DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}})
            .toString();
    }

    int file = 0, previous = 0, payment = 0;
};
