/*
 * Extends the kind sheet fixture with the openers of kinds 7, 14 and 16 and with a helper that
 * writes sheet rows directly into the database. A test adds its rows first and then opens the
 * sheet, which reads them.
 */
#pragma once

#include "KindSheetFixture.h"
#include "TfrmPuantajCetveliP07.h"
#include "TfrmPuantajCetveliP16.h"

#include <QSqlRecord>

// The kind sheet fixture with the garbage collection and sweeping sheets
// registered as the program registers them.
class GarbageSheetFixture : public KindSheetFixture
{
protected:
    void SetUp() override
    {
        KindSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP07"), ShowPuantajCetveliP07);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP14"), ShowPuantajCetveliP14);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP16"), ShowPuantajCetveliP16);
    }
    // Takes the openers out again before the base fixture is torn down, so no registration
    // outlasts the test.
    void TearDown() override
    {
        for (const char *name :
             {"ShowPuantajCetveliP07", "ShowPuantajCetveliP14", "ShowPuantajCetveliP16"})
            UnregisterPuantajOpener(QLatin1String(name));
        KindSheetFixture::TearDown();
    }

    // A row of the item's sheet in the payment with the given columns.
    void addRow(const QString &table, int item, const QVariantMap &values, int payment = 0)
    {
        QString columns = QStringLiteral("HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO");
        QString placeholders = QStringLiteral(":h, :p, -1, :s");
        // A payment of 0 selects the fixture's own; the parameter hides the member, hence this->.
        QVariantMap params{{QStringLiteral(":h"), payment ? payment : this->payment},
                           {QStringLiteral(":p"), item},
                           {QStringLiteral(":s"), ++siraNo}};
        // Each column gets a placeholder of its own name in lower case, so G_1 is bound as :g_1.
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns += QStringLiteral(", ") + it.key();
            placeholders += QStringLiteral(", :") + it.key().toLower();
            params.insert(QStringLiteral(":") + it.key().toLower(), it.value());
        }
        sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, placeholders),
            params);
    }

    // Counts through all tables and items of a test and does not restart per item.
    int siraNo = 0;
};
