/*
 * Provides the common ground for tests of the service price difference screen: a file and payment
 * in the database, helpers to change and read them, and a way to open the screen without showing a
 * dialog loop. A test first prepares its data, then calls silent(), because setFile() and
 * setPayment() reopen the file after writing. TearDown closes the screens before the base class
 * takes away the data they use.
 */
#pragma once

#include "AmountEdit.h"
#include "DmDosyaServices.h"
#include "QuantityFixture.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

// The payment tests' service file (Madde 6 only, notice 2022-06-01, so
// variant 3a) with its first payment active.
class ServiceScreen : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        // Article hooks and modal flags are global, so each test starts by clearing whatever an
        // earlier one left.
        SetServiceArticles({});
        FFModalAcik = gFFHizmet3Modal = false;
        setFile(QStringLiteral("IHALE_ILAN_TARIHI = '2022-06-01'"));
    }

    void TearDown() override
    {
        CloseFiyatFarkiHizmetScreens();
        SetServiceArticles({});
        QuantityFixture::TearDown();
    }

    // The argument is spliced in as raw SQL, so it may set several columns, but text values need
    // their own quotes.
    void setFile(const QString &set)
    {
        sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(set),
            {{QStringLiteral(":f"), file}});
        reopen();
    }

    void setPayment(int id, const QString &set)
    {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET %1 WHERE HAKEDIS_ID = :h").arg(set),
            {{QStringLiteral(":h"), id}});
        reopen();
    }

    // Madde 6 of the payment as the item pass leaves it.
    void madde6(int id, const QString &toplamFF, const QString &emekli = QStringLiteral("0"))
    {
        // Deleting first leaves exactly one row for the payment, so a repeated call replaces the
        // amounts instead of adding to them.
        sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), id}});
        sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, "
                           "DOSYA_POZ_ID, TOPLAMFF, TOPLAM_EMEKLI_KESINTI) VALUES (:f, :h, :p, "
                           "CAST(:t AS double precision), CAST(:e AS double precision))"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), id},
             {QStringLiteral(":p"), staff},
             {QStringLiteral(":t"), toplamFF},
             {QStringLiteral(":e"), emekli}});
    }

    // The argument may also be a condition, which comes back as "true". Without a matching row the
    // result is an empty string.
    QString paymentColumns(int id, const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")
                          .arg(columns),
                      {{QStringLiteral(":h"), id}})
            .value(0);
    }

    QStringList guaranteeRows(int id) const
    {
        // Ordering by ID gives the rows a fixed order for comparison.
        return rowsOf(QStringLiteral("SELECT TIPI, TURU, TUTAR::text, ACIKLAMA FROM "
                                     "DOSYA_TEMINAT_KESINTILER WHERE HAKEDIS_ID = :h ORDER BY ID"),
                      {{QStringLiteral(":h"), id}});
    }

    // The silent run of a variant, closed by its caller.
    TFrmFiyatFarkiHizmet *silent(ServiceVariant variant = ServiceVariant::V3a)
    {
        ShowFiyatFarkiHizmet(variant, 1);
        return FiyatFarkiHizmetScreen(variant);
    }

    // A missing button ends only this helper, not the calling test, which runs on with the failure
    // recorded.
    static void click(QWidget &window, const char *button)
    {
        QToolButton *b = window.findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    ScriptedDialogs dialogs;
};
