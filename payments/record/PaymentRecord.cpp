/*
 * Prepares, checks and stores the payments of a contract file in DOSYA_HAKEDIS. A caller gets a
 * PaymentDraft for a new or a stored payment, passes the edited values with it to CheckPayment,
 * and calls SavePayment when no refusal comes back. The draft carries what the later steps compare
 * against: the previous payment, the opened dates and the row version. SavePayment writes the row
 * first, because the steps after it need its id, and commits last. Bonus (tediye) and normal
 * payments share the table but follow different date rules.
 */
#include "PaymentRecord.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Permissions.h"
#include "QuantityRows.h"
#include "RowVersion.h"
#include "SqlRunner.h"
#include "TextHelpers.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

const QString kPaymentStartNotAfterPrevious = QStringLiteral(
    "Hakediş Başlama Tarihiniz Bir Önceki Hakedişin Bitiş Tarihinden Küçük Eşit Olamaz!");
const QString kPaymentStartNotInSequence =
    QStringLiteral("Hakediş Başlama Tarihiniz Sıralı Değildir!");
const QString kPaymentDelayText =
    QStringLiteral("Hakediş Tarihi İşin bitiş Tarihinden Büyük..!       Süre Uzatımı ve/veya "
                   "Gecikme Cezası Uygulanmalı.");
const QString kPaymentTediyeDescription = QStringLiteral("Tediye Bordrosu");

namespace {

const QString kEkFiyatFarki = QStringLiteral("Ek Fiyat Farkı");
const QString kPaymentGone =
    QStringLiteral("Hakediş kaydı bulunamadı. Başka bir kullanıcı tarafından silinmiş olabilir.");

// An empty date goes to the database as NULL, and dateOf turns NULL back into an invalid QDate, so
// isValid() is the test for a missing date.
QVariant dateParam(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate dateOf(const QVariant &value)
{
    return value.isNull() ? QDate() : value.toDate();
}

PreviousPayment previousOf(const QSqlQuery &q)
{
    return {true, q.value(QStringLiteral("HAKEDIS_NO")).toString(),
            dateOf(q.value(QStringLiteral("BAS_TARIHI"))),
            dateOf(q.value(QStringLiteral("BIT_TARIHI")))};
}

int paymentCount(int dosyaId)
{
    return CountRecords(QStringLiteral("DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId}});
}

// Numbers the months without a gap across years: December 2023 gives 2023 * 12 + 12 = 24288 and
// January 2024 gives 24289, while March 2023 and March 2024 differ by 12.
int monthIndex(const QDate &date)
{
    return date.year() * 12 + date.month();
}

bool spansMonths(const PaymentValues &values)
{
    return values.basTarihi.isValid() && values.bitTarihi.isValid() &&
           monthIndex(values.basTarihi) != monthIndex(values.bitTarihi);
}

// Looks for another payment of the same kind with this start. The payment's own id is left out so
// that saving it again does not collide with itself. A missing start is bound as NULL, which
// equals nothing in SQL, so the answer is then false.
bool sameStartExists(const PaymentFile &file, const PaymentValues &values, int tediye)
{
    return CountRecords(QStringLiteral(
                            "DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID AND coalesce(TEDIYE, 0) = "
                            ":PrmTediye "
                            "AND BAS_TARIHI::date = :PrmBasTarihi AND HAKEDIS_ID <> :PrmHakedisID"),
                        {{QStringLiteral(":PrmDosyaID"), file.dosyaId},
                         {QStringLiteral(":PrmTediye"), tediye},
                         {QStringLiteral(":PrmBasTarihi"), dateParam(values.basTarihi)},
                         {QStringLiteral(":PrmHakedisID"), values.hakedisId}}) > 0;
}

// The order and the start checks both kinds of payment share.
std::optional<PaymentRefusal> dateOrderRefusal(const PaymentFile &file, const PaymentValues &values)
{
    // Equal dates pass, so a payment of one day, 05.03 to 05.03, is accepted. CheckPayment has
    // already made sure that the end date is valid.
    if (values.basTarihi.isValid() && values.bitTarihi < values.basTarihi)
        return PaymentRefusal{
            QStringLiteral("Bitiş Tarihi Başlangıç Tarihinden Küçük veya Eşit Olamaz..! Lütfen "
                           "Kontrol Ediniz."),
            PaymentField::EndDate};
    // A start on the very day the work began passes. The refusal also asks the dialog to empty the
    // start field.
    if (values.basTarihi.isValid() && file.iseBaslamaTarihi.isValid() &&
        values.basTarihi < file.iseBaslamaTarihi)
        return PaymentRefusal{
            QStringLiteral("Hakediş Başlama Tarihi Dosyanın İşe Başlama Tarihinden Küçük veya "
                           "Eşit Olamaz..! Lütfen Kontrol Ediniz."),
            PaymentField::StartDate, true};
    return std::nullopt;
}

void writePayment(const PaymentFile &file, const PaymentValues &values, int userId, int &hakedisId)
{
    SqlParams params{{QStringLiteral(":PrmHakedisNo"), values.hakedisNo.trimmed()},
                     {QStringLiteral(":PrmBasTarihi"), dateParam(values.basTarihi)},
                     {QStringLiteral(":PrmBitTarihi"), dateParam(values.bitTarihi)},
                     {QStringLiteral(":PrmKapakTarihi"), dateParam(values.kapakTarihi)},
                     {QStringLiteral(":PrmAciklama"), values.aciklama},
                     {QStringLiteral(":PrmTediye"), values.tediye ? 1 : 0},
                     {QStringLiteral(":PrmGecikmeVar"), values.gecikmeVar ? 1 : 0},
                     {QStringLiteral(":PrmKdvOrani"), values.kdvOrani},
                     {QStringLiteral(":PrmPerSayisi"), values.fiyatFarkiPerSayisi},
                     {QStringLiteral(":PrmUserID"), userId}};
    if (hakedisId == 0) {
        // Only the INSERT names the file and sets KILITLI; the UPDATE leaves both columns as they
        // are, so a payment stays with its file.
        params.insert(QStringLiteral(":PrmDosyaID"), file.dosyaId);
        hakedisId =
            QueryScalar(
                QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                               "BIT_TARIHI, KAPAK_TARIHI, ACIKLAMA, TEDIYE, GECIKMEVAR, KDV_ORANI, "
                               "FIYAT_FARKI_PER_SAYISI, USER_ID, KILITLI) VALUES (:PrmDosyaID, "
                               ":PrmHakedisNo, :PrmBasTarihi, :PrmBitTarihi, :PrmKapakTarihi, "
                               ":PrmAciklama, :PrmTediye, :PrmGecikmeVar, :PrmKdvOrani, "
                               ":PrmPerSayisi::float8, :PrmUserID, 0) RETURNING HAKEDIS_ID"),
                params)
                .toInt();
        return;
    }
    params.insert(QStringLiteral(":PrmHakedisID"), hakedisId);
    // The version read by EditPaymentDraft joins the WHERE clause, so a row changed since then no
    // longer matches and the update touches 0 rows.
    params.insert(kRowVersionParam, RowVersionsParam({values.rowVersion}));
    // Another user may have saved or deleted it meanwhile: nothing is
    // overwritten, nothing logged.
    const int updated = ExecSqlRowsAffected(
        QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET HAKEDIS_NO = :PrmHakedisNo, BAS_TARIHI = :PrmBasTarihi, "
            "BIT_TARIHI = :PrmBitTarihi, KAPAK_TARIHI = :PrmKapakTarihi, ACIKLAMA = :PrmAciklama, "
            "TEDIYE = :PrmTediye, GECIKMEVAR = :PrmGecikmeVar, KDV_ORANI = :PrmKdvOrani, "
            "FIYAT_FARKI_PER_SAYISI = :PrmPerSayisi::float8, USER_ID = :PrmUserID "
            "WHERE HAKEDIS_ID = :PrmHakedisID AND ") +
            kRowVersionCondition,
        params);
    // A count of 0 means the row was changed or deleted since it was read. The check stands ahead
    // of the later steps of SavePayment, which must not follow a lost update.
    CheckVersionedWrite(updated, QStringLiteral("DOSYA_HAKEDIS"), QStringLiteral("HAKEDIS_ID"),
                        hakedisId);
}

// A new payment counts as changed whatever its dates. A stored one is compared with the dates the
// database held when the draft was read.
bool datesChanged(const PaymentDraft &draft, const PaymentValues &values)
{
    return draft.isNew || values.basTarihi != draft.openedBasTarihi ||
           values.bitTarihi != draft.openedBitTarihi;
}

// Without a delay the payment keeps no penalty rows; its cover-sheet line is
// the supplementary applications' to clear once the save has gone through.
void dropDelayPenalty(const PaymentFile &file, int hakedisId)
{
    ExecSql(QStringLiteral("DELETE FROM GECIKME_CEZASI WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID "
                           "= :PrmHakedisID"),
            {{QStringLiteral(":PrmDosyaID"), file.dosyaId},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

} // namespace

// A start of 15.04.2024 gives 30.04.2024, or 20.04.2024 when the work ends on that day. A work end
// in another month plays no part, and without a start the result is an invalid date.
QDate DefaultPaymentEnd(const PaymentFile &file, const QDate &start)
{
    if (!start.isValid())
        return {};
    const QDate &workEnd = file.isBitisTarihi;
    if (workEnd.isValid() && workEnd.year() == start.year() && workEnd.month() == start.month())
        return workEnd;
    return QDate(start.year(), start.month(), start.daysInMonth());
}

// Begins with the values for a file without payments, then overwrites them from what the file
// already has. The cover date stays empty although CheckPayment insists on it, so the user has to
// give it.
PaymentDraft NewPaymentDraft(const PaymentFile &file, bool additionalPriceDifference)
{
    PaymentDraft draft;
    draft.listCount = paymentCount(file.dosyaId);
    PaymentValues &v = draft.values;
    v.hakedisNo = QStringLiteral("01");
    v.basTarihi = file.iseBaslamaTarihi;
    v.kdvOrani = 20;
    if (file.keepsStaffCount())
        v.fiyatFarkiPerSayisi = file.fiyatFarkiPerSayisi;

    if (draft.listCount > 0) {
        const SqlParams byFile{{QStringLiteral(":PrmDosyaID"), file.dosyaId}};
        // The number continues from the latest payment of either kind, while dates, VAT and staff
        // count come from the latest normal one. After a normal 04 and a later bonus 05, the next
        // number is made from 05 but the next start from the end of 04.
        const QString lastNo =
            QueryScalar(
                QStringLiteral("SELECT HAKEDIS_NO FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID "
                               "ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC LIMIT 1"),
                byFile)
                .toString();
        v.hakedisNo = NextCode(lastNo);
        // Set ahead of the second query because a file with only bonus payments has no row there:
        // the draft then carries the last number while exists stays false.
        draft.previous.hakedisNo = lastNo;
        QSqlQuery q = runSql(
            QStringLiteral("SELECT HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, KDV_ORANI, "
                           "FIYAT_FARKI_PER_SAYISI FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID "
                           "AND coalesce(TEDIYE, 0) = 0 ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC "
                           "LIMIT 1"),
            byFile);
        if (q.next()) {
            draft.previous = previousOf(q);
            draft.previous.hakedisNo = lastNo;
            // The next payment starts the day after the previous end: 31.03 gives 01.04. Without a
            // previous end the start stays empty, and so does the default end worked out from it
            // below.
            v.basTarihi =
                draft.previous.bitTarihi.isValid() ? draft.previous.bitTarihi.addDays(1) : QDate();
            v.kdvOrani = q.value(QStringLiteral("KDV_ORANI")).toInt();
            if (file.keepsStaffCount())
                v.fiyatFarkiPerSayisi = q.value(QStringLiteral("FIYAT_FARKI_PER_SAYISI"));
        }
    }
    if (additionalPriceDifference)
        v.aciklama = kEkFiyatFarki;
    v.bitTarihi = DefaultPaymentEnd(file, v.basTarihi);
    return draft;
}

PaymentDraft EditPaymentDraft(const PaymentFile &file, int hakedisId)
{
    PaymentDraft draft;
    draft.isNew = false;
    draft.listCount = paymentCount(file.dosyaId);
    // xmin is PostgreSQL's system column with the id of the transaction that wrote this version of
    // the row. An update by another transaction changes it, so its text can serve as the row
    // version.
    QSqlQuery row =
        runSql(QStringLiteral("SELECT HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, KAPAK_TARIHI, ACIKLAMA, "
                              "TEDIYE, GECIKMEVAR, KDV_ORANI, FIYAT_FARKI_PER_SAYISI, "
                              "ONCEKI_HAKEDIS_ID(HAKEDIS_ID, false) AS ONCEKI, "
                              "xmin::text AS VELDAN_ROW_VERSION "
                              "FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
               {{QStringLiteral(":PrmHakedisID"), hakedisId}});
    if (!row.next())
        throw AppError(kPaymentGone);
    PaymentValues &v = draft.values;
    v.hakedisId = hakedisId;
    v.rowVersion = row.value(QStringLiteral("VELDAN_ROW_VERSION")).toString();
    v.hakedisNo = row.value(QStringLiteral("HAKEDIS_NO")).toString();
    v.basTarihi = dateOf(row.value(QStringLiteral("BAS_TARIHI")));
    v.bitTarihi = dateOf(row.value(QStringLiteral("BIT_TARIHI")));
    v.kapakTarihi = dateOf(row.value(QStringLiteral("KAPAK_TARIHI")));
    v.aciklama = row.value(QStringLiteral("ACIKLAMA")).toString();
    v.tediye = row.value(QStringLiteral("TEDIYE")).toInt() == 1;
    v.gecikmeVar = row.value(QStringLiteral("GECIKMEVAR")).toInt() == 1;
    v.kdvOrani = row.value(QStringLiteral("KDV_ORANI")).toInt();
    v.fiyatFarkiPerSayisi = row.value(QStringLiteral("FIYAT_FARKI_PER_SAYISI"));
    // Taken before the first-payment rule below can replace the start. If the row holds 05.01 and
    // the work began on 01.01, the draft shows 01.01, and datesChanged sees the difference when it
    // is saved.
    draft.openedBasTarihi = v.basTarihi;
    draft.openedBitTarihi = v.bitTarihi;

    const QVariant previousId = row.value(QStringLiteral("ONCEKI"));
    // When the previous row is found, the stored start stands. A missing id and an id without a
    // row both fall through to the first-payment rule.
    if (!previousId.isNull()) {
        QSqlQuery previous =
            runSql(QStringLiteral("SELECT HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI FROM DOSYA_HAKEDIS "
                                  "WHERE HAKEDIS_ID = :PrmHakedisID"),
                   {{QStringLiteral(":PrmHakedisID"), previousId}});
        if (previous.next()) {
            draft.previous = previousOf(previous);
            return draft;
        }
    }
    // The file's first payment starts with the work.
    if (file.iseBaslamaTarihi.isValid())
        v.basTarihi = file.iseBaslamaTarihi;
    return draft;
}

// With a work end of 30.06 and 10 granted days the limit is 10.07: an end on 10.07 needs no
// question, one on 11.07 does. If either date is missing the answer is false.
bool PaymentEndNeedsDelayQuestion(const PaymentFile &file, const QDate &end)
{
    if (!end.isValid() || !file.isBitisTarihi.isValid())
        return false;
    // Extensions decided after the payment's end do not count for it, and a file without
    // extensions gets 0 days.
    const qint64 grantedDays =
        QueryScalarDefault(
            QStringLiteral("SELECT coalesce(SUM(VERILEN_SURE), 0) FROM DOSYA_SURE_UZATIM "
                           "WHERE OLURUN_TARIHI::date <= :PrmBitTarihi AND DOSYA_ID = :PrmDosyaID"),
            0,
            {{QStringLiteral(":PrmBitTarihi"), end}, {QStringLiteral(":PrmDosyaID"), file.dosyaId}})
            .toLongLong();
    return end > file.isBitisTarihi.addDays(grantedDays);
}

// The first refusal ends the check, so the order decides which one the user sees. Required fields
// come first, which lets the later comparisons rely on a valid end date; the start may still be
// missing.
PaymentCheck CheckPayment(const PaymentFile &file, const PaymentDraft &draft,
                          const PaymentValues &values)
{
    PaymentCheck check;
    // Returns the whole check rather than the refusal alone, so warnings gathered before it still
    // reach the caller.
    auto refuse = [&check](PaymentRefusal refusal) {
        check.refusal = std::move(refusal);
        return check;
    };
    if (values.hakedisNo.trimmed().isEmpty())
        return refuse({QStringLiteral("Hakediş Nosunu Girmelisiniz."), PaymentField::Number});
    if (!values.kapakTarihi.isValid())
        return refuse(
            {QStringLiteral("Hakediş Düzenleme Tarihini Girmelisiniz."), PaymentField::CoverDate});
    if (!values.bitTarihi.isValid())
        return refuse(
            {QStringLiteral("Hakediş Bitiş Tarihini Girmelisiniz."), PaymentField::EndDate});

    // Bonus payments are not compared with the previous payment, so they may overlap normal ones.
    // In a service file a span over two months refuses them, where a normal payment only gets a
    // warning.
    if (values.tediye) {
        if (file.isService() && spansMonths(values))
            return refuse({QStringLiteral(
                "Hakediş başlangıç ve bitiş tarihi aynı ay içinde değil.\nLütfen kontrol "
                "ediniz !")});
        if (auto refusal = dateOrderRefusal(file, values))
            return refuse(*refusal);
        if (sameStartExists(file, values, 1))
            return refuse({QStringLiteral(
                "Hakediş Tarihine Ait Başka Bir TEDİYE Hakediş Bulunmaktadır, \nAynı "
                "Tarihli Birden Fazla TEDİYE Hakediş Açılamaz ! Lütfen Kontrol Ediniz.")});
        return check;
    }

    if (file.isService() && spansMonths(values))
        check.warnings << QStringLiteral(
            "Hakediş başlangıç ve bitiş tarihi aynı ay içinde değil.\nBu durumda "
            "hakedişi yeşil deftere direkt miktar girişi yaparak "
            "gerçekleştirebilirsiniz");
    // The previous payment is the one read when the draft was made. Both dates must lie after its
    // end: with 31.03 there, a start or end on 31.03 is refused and 01.04 passes.
    if (draft.previous.exists && draft.listCount > 0 && draft.previous.bitTarihi.isValid()) {
        if (values.bitTarihi <= draft.previous.bitTarihi)
            return refuse(
                {QStringLiteral("Önceki hakediş bitiş tarihinden daha küçük bitiş tarihli hakediş "
                                "açamazsınız !"),
                 PaymentField::EndDate});
        if (values.basTarihi.isValid() && values.basTarihi <= draft.previous.bitTarihi)
            return refuse(
                {QStringLiteral(
                     "Önceki hakediş bitiş tarihinden daha küçük başlangıç tarihli hakediş "
                     "açamazsınız !"),
                 PaymentField::StartDate});
    }
    if (auto refusal = dateOrderRefusal(file, values))
        return refuse(*refusal);
    // Queried at save time, so a payment added since the dialog opened is found too.
    if (sameStartExists(file, values, 0))
        return refuse({QStringLiteral(
            "Hakediş Tarihine Ait Başka Bir Hakediş Bulunmaktadır, \nAynı Tarihli Birden "
            "Fazla Hakediş Açılamaz ! Lütfen Kontrol Ediniz.")});
    return check;
}

// A normal payment wins even when a bonus one ends later, because the second query runs only if
// the first finds nothing. For an end of 31.03 a normal source must end by 30.03, while a bonus
// one may end on 31.03 itself.
int TimesheetSourcePayment(int dosyaId, int hakedisId, const QDate &end)
{
    // SavePayment has already written the payment's own row by now. Without its id excluded, a
    // bonus payment would match the <= of the second query and continue from itself.
    const SqlParams params{{QStringLiteral(":PrmDosyaID"), dosyaId},
                           {QStringLiteral(":PrmHakedisID"), hakedisId},
                           {QStringLiteral(":PrmBitTarihi"), end}};
    const QVariant normal =
        QueryScalar(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = "
                                   ":PrmDosyaID AND coalesce(TEDIYE, 0) = 0 AND HAKEDIS_ID <> "
                                   ":PrmHakedisID AND BIT_TARIHI::date < :PrmBitTarihi "
                                   "ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC LIMIT 1"),
                    params);
    if (!normal.isNull())
        return normal.toInt();
    return QueryScalarDefault(
               QStringLiteral(
                   "SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID "
                   "AND TEDIYE = 1 AND HAKEDIS_ID <> :PrmHakedisID AND BIT_TARIHI::date <= "
                   ":PrmBitTarihi ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC LIMIT 1"),
               0, params)
        .toInt();
}

int SavePayment(const PaymentFile &file, const PaymentDraft &draft, const PaymentValues &values,
                const PaymentSaveContext &context)
{
    // Everything up to tx.commit() belongs to one transaction. An exception on the way leaves
    // before the commit, so the row, the timesheets and the audit entry stand or fall together.
    TransactionGuard tx;
    int hakedisId = draft.isNew ? 0 : values.hakedisId;
    writePayment(file, values, context.userId, hakedisId);

    if (datesChanged(draft, values)) {
        // A source of 0 means there is nothing to continue from, as with a file's first payment,
        // and the procedure is skipped.
        const int source = TimesheetSourcePayment(file.dosyaId, hakedisId, values.bitTarihi);
        // Both ids are the database's own integers; a procedure call cannot be prepared.
        if (source > 0)
            ExecSql(
                QStringLiteral("CALL SP_PUANTAJ_KAYIT_EKLE(%1, %2)").arg(hakedisId).arg(source));
    }
    ZeroQuantitiesOfTediye(hakedisId);
    // A payment just inserted has a fresh id, so there are no penalty rows of its own to remove.
    if (!draft.isNew && !values.gecikmeVar)
        dropDelayPenalty(file, hakedisId);

    const QString number = values.hakedisNo.trimmed();
    if (draft.isNew)
        AddLogTakip(LogAdd, hakedisId, file.dosyaNo, context.formName,
                    QStringLiteral("DOSYA_HAKEDIS"),
                    QStringLiteral("Yeni Hakediş Açma İşlemi:") + number);
    else
        AddLogTakip(LogEdit, hakedisId, file.dosyaNo, context.formName,
                    QStringLiteral("DOSYA_HAKEDIS"),
                    QStringLiteral("Hakediş Düzeltme İşlemi:") + number);
    tx.commit();
    return hakedisId;
}

void NormaliseTediye()
{
    // Covers the rows of every file, not just the active one. The queries above that look for
    // normal payments already read NULL as 0, and a second run finds nothing left to change.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 0 WHERE TEDIYE IS NULL"));
}
