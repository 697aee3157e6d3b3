/*
 * Holds the queries and rules for the benefit definitions in TISTANIM, apart from any window.
 * PrepareTisPost checks and completes a row before it is posted, while TisFieldEditable tells
 * which columns its period opens for editing. Deleting takes two calls: TisDeleteRefusal looks for
 * uses, then DeleteTisDefinition removes the rows without checking again.
 */
#include "TisTanimStore.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

QStringList TisDonemTexts()
{
    return {QStringLiteral("Aylık-Tutar"), QStringLiteral("Fiili Gün-Tutar"),
            QStringLiteral("SGK Günü-Tutar"), QStringLiteral("Gün-Miktar"),
            QStringLiteral("Olaya Bağlı Sosyal Yardım")};
}

QStringList TisOdemeTexts()
{
    return {QStringLiteral("Kişi Bazlı"), QStringLiteral("Genel")};
}

QStringList TisMuafiyetTexts()
{
    return {QStringLiteral("Yok"), QStringLiteral("Var")};
}

QString TisDefinitionsSql(int context)
{
    // With context 3 the query has the parameter :PrmDosyaID, which must be bound before opening.
    // The row numbers are given after this filter, so definitions 4 and 9 alone are numbered 1 and
    // 2.
    const QString added =
        context == 3 ? QStringLiteral(" WHERE TISID IN (SELECT TISTANIMID FROM "
                                      "SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :PrmDosyaID)")
                     : QString();
    return QStringLiteral("SELECT ROW_NUMBER() OVER(ORDER BY TISID) AS SIRANO, * FROM TISTANIM") +
           added + QStringLiteral(" ORDER BY TISID");
}

void ClearTisSelection()
{
    ExecSql(QStringLiteral("UPDATE TISTANIM SET SEC = 0 WHERE SEC = 1"));
}

void PrepareTisPost(SqlDataSet &definitions)
{
    const auto missing = [&definitions](const char *field) {
        return definitions.isNull(QLatin1String(field));
    };
    if (definitions.asString(QStringLiteral("TISTANIM")).trimmed().isEmpty())
        throw AppError(QStringLiteral("Tis Tanımı girilmeden kayıt yapılamaz !"));
    if (missing("TISDONEM"))
        throw AppError(QStringLiteral("Tis Dönemi girilmeden kayıt yapılamaz !"));
    if (missing("TISGVMUAFIYET"))
        throw AppError(QStringLiteral("Gelir Vergisi Muafiyeti girilmeden kayıt yapılamaz !"));
    if (missing("TISSGKMUAFIYET"))
        throw AppError(QStringLiteral("SGK Prim Muafiyeti girilmeden kayıt yapılamaz !"));
    if (missing("TISODEME"))
        throw AppError(QStringLiteral("Ödeme Sistemi girilmeden kayıt yapılamaz !"));
    // Sets the payment system to 1, "Kişi Bazlı", whatever was chosen. The check above comes
    // first, so an empty TISODEME is refused even for an event-based definition.
    if (definitions.asInt(QStringLiteral("TISDONEM")) == TisEventBased) {
        definitions.setValue(QStringLiteral("TISODEME"), 1);
        definitions.setValue(QStringLiteral("FIILIGUN_USTLIMIT"), 0);
    }
    // The row's own TISID is left out, so saving under an unchanged name passes. A new row may
    // have a null id; COALESCE makes it 0, because a comparison with null would match no row and
    // miss every duplicate.
    const int taken = CountRecords(
        QStringLiteral("TISTANIM WHERE TISTANIM = :PrmAd AND TISID <> COALESCE(:PrmId::int, 0)"),
        {{QStringLiteral(":PrmAd"), definitions.asString(QStringLiteral("TISTANIM"))},
         {QStringLiteral(":PrmId"), definitions.value(QStringLiteral("TISID"))}});
    if (taken > 0)
        throw AppError(
            QStringLiteral("Girdiğiniz TİS-Sendikal Yardım, daha önce tanımlanmıştır !"));
}

bool TisFieldEditable(const QString &field, int tisDonem)
{
    if (field.compare(QLatin1String("FIILIGUN_USTLIMIT"), Qt::CaseInsensitive) == 0)
        return tisDonem == TisActualDayAmount;
    if (field.compare(QLatin1String("YUZDEFAZLASI"), Qt::CaseInsensitive) == 0)
        return tisDonem == TisDayQuantity || tisDonem == TisEventBased;
    return true;
}

// Only rows with TISSEC = 1 count as use, looked for in the files first and then in the personnel
// records.
QString TisDeleteRefusal(int tisId)
{
    const SqlParams id{{QStringLiteral(":PrmId"), tisId}};
    if (CountRecords(
            QStringLiteral("SOSYAL_YARDIMLAR_EKLENEN WHERE TISTANIMID = :PrmId AND TISSEC = 1"),
            id) > 0)
        return QStringLiteral(
            "Seçtiğiniz Tis-Sendikal Yardım, dosya(lar)da kullanıldığından silinemez !");
    if (CountRecords(QStringLiteral("SOSYAL_YARDIMLAR_EKLENEN_PERSONEL WHERE TISTANIMID = :PrmId "
                                    "AND TISSEC = 1"),
                     id) > 0)
        return QStringLiteral(
            "Seçtiğiniz Tis-Sendikal Yardım, personel(ler)de kullanıldığından silinemez !");
    return {};
}

void DeleteTisDefinition(int tisId)
{
    const SqlParams id{{QStringLiteral(":PrmId"), tisId}};
    // The three deletes belong together, so the commit comes after the last one. The rows that
    // refer to the definition go before the definition itself.
    TransactionGuard guard;
    ExecSql(QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR_EKLENEN WHERE TISTANIMID = :PrmId"), id);
    ExecSql(
        QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL WHERE TISTANIMID = :PrmId"),
        id);
    ExecSql(QStringLiteral("DELETE FROM TISTANIM WHERE TISID = :PrmId"), id);
    guard.commit();
}
