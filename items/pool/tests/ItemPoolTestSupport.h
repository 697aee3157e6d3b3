/*
 * Gives the pool tests their own rows in POZ, recognisable by codes starting with "T-", and files
 * of a chosen tender kind. SetUp clears those rows before each test, newPoolRow and openedFile
 * build the starting state, and shownCodes and poolRow read back what a list shows or the table
 * holds.
 */
#pragma once

#include "ItemTestSupport.h"
#include "TFrmPozTanim.h"

#include "ScriptedDialogs.h"
#include "SqlDataSet.h"

#include <QStringList>

// Pool rows of the suite's own, on files of the suite.
class PoolTest : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        gYetkiTipi = 1;
        // Clearing at the start also removes rows that an interrupted run left behind; pool rows
        // with other codes stay.
        sql(QStringLiteral("DELETE FROM POZ WHERE KODU LIKE 'T-%'"));
    }

    // A pool row; sahibi and endeks may be null.
    static int newPoolRow(const QString &code, int teminTuru, int kind, const QString &name = {},
                          const QVariant &kdv = 20, const QVariant &sahibi = {},
                          const QVariant &endeks = {})
    {
        // The casts give the two nullable parameters a definite type even when they are bound as
        // null. An empty name becomes "Tanım " plus the code, as in "Tanım T-A".
        return scalar(
                   QStringLiteral(
                       "INSERT INTO POZ (KODU, TANIMI, BIRIM, TEMIN_TURU, PUANTAJ_CETVEL_ID, "
                       "KDV_ORANI, SAHIBI, ENDEKS_ID) VALUES (:k, :t, 'Adet', :tt, :p, :v, "
                       "CAST(:s AS smallint), CAST(:e AS int)) RETURNING POZ_ID"),
                   {{QStringLiteral(":k"), code},
                    {QStringLiteral(":t"), name.isEmpty() ? QStringLiteral("Tanım ") + code : name},
                    {QStringLiteral(":tt"), teminTuru},
                    {QStringLiteral(":p"), kind},
                    {QStringLiteral(":v"), kdv},
                    {QStringLiteral(":s"), sahibi},
                    {QStringLiteral(":e"), endeks}})
            .toInt();
    }

    // A unit-price file of that tender kind (2 goods, 3 service), opened.
    static int openedFile(const QString &number, int teminTuru)
    {
        const int file = newFile(number);
        // The kind is stored before openFile, so the file is already of that kind when it is
        // opened.
        sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = :t WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":t"), teminTuru}, {QStringLiteral(":f"), file}});
        openFile(file);
        return file;
    }

    // The suite's codes the list shows, in its order.
    static QStringList shownCodes(const TFrmPozTanim &list)
    {
        QStringList codes;
        SqlDataSet *rows = list.rows();
        for (int row = 0; row < rows->recordCount(); ++row) {
            const QString code =
                rows->valueAt(row, rows->fieldIndex(QStringLiteral("KODU"))).toString();
            if (code.startsWith(QLatin1String("T-")))
                codes.append(code);
        }
        return codes;
    }

    static QString poolRow(const QString &code, const QString &columns)
    {
        // The columns are pasted into the statement and only the code is bound, so callers pass
        // literal column lists. Several rows with one code are joined by "/", and no row gives an
        // empty string.
        return rowsOf(QStringLiteral("SELECT %1 FROM POZ WHERE KODU = :k ORDER BY POZ_ID")
                          .arg(columns),
                      {{QStringLiteral(":k"), code}})
            .join(QLatin1Char('/'));
    }

    ScriptedDialogs dialogs;
};
