/*
 * Sets up the database rows and session globals that a P01 sheet needs, and opens the sheet with a
 * test's function in place of the modal loop. SetUp creates a service file, a payment and an item
 * and keeps their ids in members, from which addItem, addRow and openWith fill their queries and
 * calls. Rows are added before the sheet is opened, and stored reads them back from the database
 * at any time. The session globals outlive a test, so SetUp assigns them anew and TearDown puts
 * back the hooks.
 */
#pragma once

#include "BandedGrid.h"
#include "DataModuleTest.h"
#include "GridTyping.h"
#include "Decimal.h"
#include "Dialogs.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TfrmPuantajCetveliP01.h"
#include "TimesheetDispatcher.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <gtest/gtest.h>

// A service file with a monthly staff item (five workers, Saturday a half
// day, Sundays and the feasts its holidays) in the June 2024 payment: June
// begins on a Saturday, the Kurban feast runs from Sunday the 16th to the
// 19th.
class P01Sheet : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The tests update PUANTAJ_1 and DOSYA without a WHERE and address rows by position, so no
        // earlier rows may remain.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_TIS_IZINLERI"));
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gFazlaMesaiVar = true;
        gDosyaDecimalOnBas = 2;
        gDosyaDecimalTediye = 2;
        gDosyaDecimalIkramiye = 2;
        gPuantajHesapYontemi = 0;
        gNormalMesai = *Decimal::parse(u"7.5");
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2024/7', 'Temizlik', 2, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        // The order counts: the payment refers to the file, and addItem below writes a line for
        // both, so both ids must be known by then.
        payment = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                        "BAS_TARIHI, BIT_TARIHI, KILITLI) VALUES (:f, '6', "
                                        "'2024-06-01', '2024-06-30', 0) RETURNING HAKEDIS_ID"),
                         {{QStringLiteral(":f"), file}})
                      .toInt();
        item = addItem(QStringLiteral("Ay"));
        gDosyaID = file;
        gHakedisID = payment;
        // These repeat the dates of the payment row above and have to change together with them.
        // An invalid QTime gives midnight.
        gHakedisBasTarihi = QDateTime(QDate(2024, 6, 1), QTime());
        gHakedisBitTarihi = QDateTime(QDate(2024, 6, 30), QTime());
    }
    void TearDown() override
    {
        // openWith leaves behind a function that refers to its own local variables. Putting the
        // plain exec back keeps a later sheet from calling it after those are gone.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        SetReportEngine({});
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

    // Creates the item with its line in the payment and its holiday choices, and returns its id.
    // The member item is not touched, so a test that wants its rows under the new item must assign
    // it.
    int addItem(const QString &unit)
    {
        const int id = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                             "BIRIM, PUANTAJ_CETVEL_ID, ISCISAY, BIRIM_FIYATI, "
                                             "FAZLA_MESAI_VAR) VALUES (:f, :k, 'Temizlik "
                                             "Personeli', :b, 1, 5, 30000, 1) "
                                             "RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":k"), QString(QStringLiteral("TP-") + unit)},
                               {QStringLiteral(":b"), unit}})
                           .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        // Type 1 is entered as a half day, types 2 to 5 as selected full holidays.
        sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI, "
                           "YARIM_GUN_SEC) VALUES (:p, 1, 0, 1), (:p, 2, 1, 0), (:p, 3, 1, 0), "
                           "(:p, 4, 1, 0), (:p, 5, 1, 0)"),
            {{QStringLiteral(":p"), id}});
        return id;
    }

    // A row of the sheet; cells by day.
    int addRow(const QString &name, const QMap<int, QString> &cells = {}, int person = 0)
    {
        // The day cells extend the INSERT: an entry for day 4 adds ", G_4" to the columns, ", :g4"
        // to the values and binds :g4. Days not given stay out of the statement, and person 0 is
        // stored as null.
        QString columns, values;
        QVariantMap params{{QStringLiteral(":h"), payment},
                           {QStringLiteral(":p"), item},
                           {QStringLiteral(":n"), name},
                           {QStringLiteral(":k"), person ? QVariant(person) : QVariant()}};
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            columns += QStringLiteral(", G_%1").arg(it.key());
            values += QStringLiteral(", :g%1").arg(it.key());
            params.insert(QStringLiteral(":g%1").arg(it.key()), it.value());
        }
        // Numbers the rows within one payment and item, so the first row of another item starts at
        // 1 again.
        const int sira = scalar(QStringLiteral("SELECT count(*) + 1 FROM PUANTAJ_1 WHERE "
                                               "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
                             .toInt();
        params.insert(QStringLiteral(":s"), sira);
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                     "SIRA_NO, AD_SOYAD, BORDRO_KISI_ID, BIRIM%1) VALUES (:h, :p, "
                                     "-1, :s, :n, CAST(:k AS integer), 'Ay'%2) RETURNING ID")
                          .arg(columns, values),
                      params)
            .toInt();
    }

    // The fields go into the SELECT as they are, so expressions and casts work too; several come
    // back joined by "|". A missing row gives an empty string.
    QString stored(int id, const QString &fields)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM PUANTAJ_1 WHERE ID = :id").arg(fields),
                      {{QStringLiteral(":id"), id}})
            .value(0);
    }

    // Opens the sheet interactively and hands it to the test's user.
    void openWith(const std::function<void(TfrmPuantajCetveliP01 &)> &user, int dosyaPozId = 0)
    {
        // Without this flag a test would pass unnoticed if the opener returned before showing the
        // sheet, since the user's function and its checks would not have run.
        bool shown = false;
        // Runs inside the opener's call, where exec would be, so the user's function should not
        // keep the sheet's reference beyond its return.
        SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
            shown = true;
            auto *p01 = qobject_cast<TfrmPuantajCetveliP01 *>(&sheet);
            ASSERT_NE(p01, nullptr);
            user(*p01);
        });
        // Passing 0 opens the member item, the one addRow writes to.
        ShowPuantajCetveliP01(dosyaPozId ? dosyaPozId : item, 0);
        EXPECT_TRUE(shown);
    }

    // Types into the current row's cell as a user does; the names stand in
    // the grid's fixed band.
    static void type(TfrmPuantajCetveliP01 &sheet, const QString &field, const QString &text)
    {
        // The row is the dataset's current one, so a test moves the cursor before it types.
        const int column = sheet.QPuantaj->fieldIndex(field);
        QTableView *view =
            sheet.grid->isFixed(column) ? sheet.grid->fixedView() : sheet.grid->view();
        TypeIntoCell(view, sheet.QPuantaj->currentRow(), column, text);
    }

    // Reads the open sheet's dataset at its current row, unlike stored, which asks the database.
    static QString cell(const TfrmPuantajCetveliP01 &sheet, int day)
    {
        return sheet.QPuantaj->value(QStringLiteral("G_%1").arg(day)).toString();
    }

    int file = 0, payment = 0, item = 0;
    // Closing a sheet transfers it and says so; a test that does not look at
    // the messages lets them pass here.
    ScriptedDialogs unheeded_;
};
