/*
 * Keeps the previous and cumulative figures of a payment's quantity rows up to date and opens
 * those rows for screens that add to them. The totals are worked out by a stored procedure, called
 * for one item and sheet at a time. A refresh first copies the predecessor's totals and then runs
 * that procedure for each row, inside one transaction.
 */
#include "QuantityRows.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QRegularExpression>

namespace {

// A procedure call cannot be prepared: its text is built from the ids and a
// table name that is checked to be one of the timesheet names or a kind.
QString checkedSheetName(const QString &tablo)
{
    // Trimming and upper-casing come first, so " puantaj_13 " passes as PUANTAJ_13. 13 and
    // PUANTAJ_3_1 pass too, while PUANTAJ_123 and an empty text throw.
    static const QRegularExpression sheet(QStringLiteral("^(PUANTAJ_)?\\d{1,2}(_\\d)?$"));
    const QString name = tablo.trimmed().toUpper();
    if (!sheet.match(name).hasMatch())
        throw AppError(QStringLiteral("Geçersiz puantaj tablosu: ") + tablo);
    return name;
}

} // namespace

void RetotalQuantities(int hakedisId, int dosyaPozId, const QString &tablo)
{
    // The name is checked while the text is being built, so a bad one throws before any statement
    // is sent.
    ExecSql(QStringLiteral("CALL SP_HAKEDIS_METRAJ_GUNCELLE(%1, %2, '%3')")
                .arg(hakedisId)
                .arg(dosyaPozId)
                .arg(checkedSheetName(tablo)));
}

void RefreshPreviousQuantities(int dosyaId, int hakedisId)
{
    const SqlParams payment{{QStringLiteral(":PrmDosyaID"), dosyaId},
                            {QStringLiteral(":PrmHakedisID"), hakedisId}};
    TransactionGuard tx;
    // The table is joined to itself as r because PostgreSQL does not let the join condition in
    // FROM refer to the updated row m. The left join keeps items the predecessor lacks, and
    // coalesce sets their previous figures to 0.
    ExecSql(QStringLiteral(
                "UPDATE HAKEDIS_METRAJ m SET ONCEKI_MIKTAR = coalesce(o.TOPLAM_MIKTAR, 0), "
                "ONCEKI_YUZDE = coalesce(o.TOPLAM_YUZDE, 0), ONCEKI_TUTAR = "
                "coalesce(o.TOPLAM_TUTAR, 0) "
                "FROM HAKEDIS_METRAJ r LEFT JOIN SP_ONCEKI_HAKEDIS(:PrmDosyaID, :PrmHakedisID) o "
                "ON o.DOSYA_POZ_ID = r.DOSYA_POZ_ID "
                "WHERE r.METRAJ_ID = m.METRAJ_ID AND m.HAKEDIS_ID = :PrmHakedisID"),
            payment);
    // Re-totalling has to follow the update, since the totals build on the previous figures:
    // previous 5 and lines of 2 give 7. An item without a kind is passed as 0, which the name
    // check accepts.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT m.DOSYA_POZ_ID, coalesce(p.PUANTAJ_CETVEL_ID, 0) AS TUR "
                       "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
                       "WHERE m.HAKEDIS_ID = :PrmHakedisID ORDER BY m.SIRA_NO, m.METRAJ_ID"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId}}, true);
    for (int row = 0; row < rows->recordCount(); ++row)
        RetotalQuantities(hakedisId, rows->valueAt(row, 0).toInt(),
                          QString::number(rows->valueAt(row, 1).toInt()));
    tx.commit();
}

void SetQuantityRowDefaults(SqlDataSet &quantityRows, int hakedisId, int userId)
{
    // The ids are captured by value, so the handler outlives this call but stays tied to this
    // payment and user.
    quantityRows.on.newRecord = [hakedisId, userId](SqlDataSet &q) {
        q.setValue(QStringLiteral("HAKEDIS_ID"), hakedisId);
        q.setValue(QStringLiteral("USER_ID"), userId);
        q.setValue(QStringLiteral("DOSYA_IS_GRUP_ID"), -1);
        // The number is looked up for each new record: after a highest SIRA_NO of 4 the new row
        // gets 5.
        q.setValue(QStringLiteral("SIRA_NO"),
                   NextId(QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("SIRA_NO"),
                          QStringLiteral("HAKEDIS_ID = :PrmHakedisID"),
                          {{QStringLiteral(":PrmHakedisID"), hakedisId}}));
    };
}

void ZeroQuantitiesOfTediye(int hakedisId)
{
    // The EXISTS condition makes the statement change nothing unless the payment has TEDIYE = 1.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 0 WHERE HAKEDIS_ID = :h AND "
                           "EXISTS (SELECT 1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h "
                           "AND TEDIYE = 1)"),
            {{QStringLiteral(":h"), hakedisId}});
}

std::unique_ptr<SqlDataSet> OpenQuantityRows(int hakedisId, int userId)
{
    auto rows =
        std::make_unique<SqlDataSet>(QStringLiteral("SELECT * FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID "
                                                    "= :PrmHakedisID ORDER BY SIRA_NO, METRAJ_ID"));
    rows->setObjectName(QStringLiteral("QHakedisMetraj"));
    rows->setUpdateTable(QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("METRAJ_ID"));
    rows->setParam(QStringLiteral("PrmHakedisID"), hakedisId);
    SetQuantityRowDefaults(*rows, hakedisId, userId);
    rows->open();
    return rows;
}
