/*
 * Keeps the dates of a labour item's wage raises inside the period of the file's union, and reads
 * and writes that union. The form loads the period with FileUnionPeriod, has each typed date
 * judged by RaiseDateRefusal, and calls TrimRaisesToUnionPeriod when the period changes. The
 * functions hold no changing state: they work on the open dataset they are given, or query by file
 * number.
 */
#include "LabourWageRaises.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"

namespace {

const QString kBas = QStringLiteral("BAS_TARIH");
const QString kBit = QStringLiteral("BIT_TARIH");

} // namespace

UnionPeriod FileUnionPeriod(int dosyaId)
{
    const auto row = CreateParamQuery(
        QStringLiteral("SELECT S_BAS_TAR, S_BIT_TAR FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}}, true);
    // A file that isn't found gives two invalid dates, so complete() is false and neither the
    // refusal nor the trimming applies a union limit.
    if (row->isEmpty())
        return {};
    return {row->asDate(QStringLiteral("S_BAS_TAR")), row->asDate(QStringLiteral("S_BIT_TAR"))};
}

const QString &RaiseOutsideUnionText()
{
    static const QString text = QStringLiteral("Girdiğiniz tarih Sendika Yürürlülük Tarihleri Arasında Olmalıdır..!");
    return text;
}

const QString &RaiseOverlapText()
{
    static const QString text =
        QStringLiteral("Girdiğiniz tarihe ait giriş mevcuttur. Lütfen tarihleri kontrol ediniz..!");
    return text;
}

QString RaiseDateRefusal(const SqlDataSet &raises, const QDate &value, const UnionPeriod &period)
{
    if (!value.isValid())
        return {};
    if (period.complete() && (value < period.bas || value > period.bit))
        return RaiseOutsideUnionText();
    const int bas = raises.fieldIndex(kBas);
    const int bit = raises.fieldIndex(kBit);
    for (int row = 0; row < raises.recordCount(); ++row) {
        // The current row already holds the typed date and would collide with itself. Both ends of
        // another row count as taken: against a raise from 1 January to 30 June, 30 June is
        // refused and 1 July passes.
        if (row == raises.currentRow())
            continue;
        const QDate from = raises.valueAt(row, bas).toDate();
        const QDate to = raises.valueAt(row, bit).toDate();
        if (from.isValid() && to.isValid() && from <= value && value <= to)
            return RaiseOverlapText();
    }
    return {};
}

bool RaiseBaseDateEditable(const SqlDataSet &raises)
{
    return raises.asInt(QStringLiteral("UCRET_ZAM_YONTEM")) == 1;
}

void TrimRaisesToUnionPeriod(SqlDataSet &raises, const UnionPeriod &period)
{
    if (!period.complete())
        return;
    // Goes from the last row to the first, because a removal moves up the rows behind it and a
    // forward loop would step over one.
    for (int row = raises.recordCount() - 1; row >= 0; --row) {
        raises.moveTo(row);
        const QDate from = raises.asDate(kBas);
        const QDate to = raises.asDate(kBit);
        if ((from.isValid() && from < period.bas) || (to.isValid() && to > period.bit))
            raises.remove();
    }
    if (raises.recordCount() > 0)
        return;
    for (const auto &[donem, yontem] : {std::pair{1, 2}, std::pair{2, 1}}) {
        raises.append();
        raises.setValue(QStringLiteral("DONEM"), donem);
        raises.setValue(QStringLiteral("UCRET_ZAM_YONTEM"), yontem);
        raises.setValue(QStringLiteral("UCRET_ORAN"), QStringLiteral("4"));
        raises.post();
    }
}

void StoreFileUnion(int dosyaId, int sendikaId)
{
    ExecSql(QStringLiteral("UPDATE DOSYA SET SENDIKA_ID = :PrmSendikaID WHERE DOSYA_ID = :PrmDosyaID"),
            {{QStringLiteral(":PrmSendikaID"), sendikaId}, {QStringLiteral(":PrmDosyaID"), dosyaId}});
}

QString FileUnionName(int dosyaId)
{
    // When the union number matches several definition rows, the one with the latest YIL gives the
    // name; rows without a year come last.
    return QueryScalarDefault(QStringLiteral("SELECT S.SENDIKA FROM DOSYA D JOIN SENDIKA_TANIMLARI S "
                                             "ON S.KAYIT_NO = D.SENDIKA_ID WHERE D.DOSYA_ID = :PrmDosyaID "
                                             "ORDER BY S.YIL DESC NULLS LAST LIMIT 1"),
                              QString(), {{QStringLiteral(":PrmDosyaID"), dosyaId}})
        .toString();
}
