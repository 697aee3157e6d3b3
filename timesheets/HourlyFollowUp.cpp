/*
 * Splits the update of the day figures into two steps with room for a question between them. The
 * plan reads the item's first quantity row and decides which figures to write; the write step then
 * stores the figures the plan still holds. Planning only reads, so a plan can be dropped when the
 * question is refused. An unset figure means that its column and flag stay as they are.
 */
#include "HourlyFollowUp.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"

namespace {

// A hand-set figure that the new one would overwrite.
bool handSetDiffers(const SqlDataSet &row, const QString &field, const Decimal &figure)
{
    // Only a figure whose flag is 1 counts as set by hand; one without the flag, or a null one,
    // may be replaced without a question.
    const QVariant stored = row.value(field);
    if (row.value(field + QStringLiteral("_FLG")).toInt() != 1 || stored.isNull())
        return false;
    const auto value = Decimal::fromVariant(stored);
    return !value || *value != figure;
}

} // namespace

HourlyFollowUp PlanHourlyFollowUp(const HourlyFollowUpInput &input)
{
    HourlyFollowUp plan;
    auto row = CreateParamQuery(
        QStringLiteral("SELECT METRAJ_ID, FFKESINTI_GUN, ISTISNAYA_ESAS_GUN, FFKESINTI_GUN_FLG, "
                       "ISTISNAYA_ESAS_GUN_FLG FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND "
                       "DOSYA_POZ_ID = :p ORDER BY METRAJ_ID LIMIT 1"),
        {{QStringLiteral(":h"), input.hakedisId}, {QStringLiteral(":p"), input.dosyaPozId}}, true);
    if (row->isEmpty())
        return plan;
    plan.metrajId = row->asInt(QStringLiteral("METRAJ_ID"));
    plan.ffKesinti = input.deductionDays;
    // Without a price difference the deduction days are planned with no look at the flag, and the
    // exception days are left alone.
    if (!input.priceDifference)
        return plan;

    // In the silent run nobody can answer: a hand-set figure stays, flag and all.
    const auto keepOrAsk = [&](std::optional<Decimal> &figure, const QString &field,
                               const QString &firstText, const QString &laterText) {
        if (!handSetDiffers(*row, field, *figure))
            return;
        if (input.mode == 2) {
            figure.reset();
            return;
        }
        // The question quotes the stored figure, not the new one. When both figures differ, the
        // second text follows the first after a carriage return. The new figures stay in the plan,
        // so writing it afterwards overwrites the hand-set ones.
        plan.question += (plan.question.isEmpty() ? firstText : QStringLiteral("\r") + laterText) +
                         Decimal::fromVariant(row->value(field))->toString();
    };
    keepOrAsk(plan.ffKesinti, QStringLiteral("FFKESINTI_GUN"),
              QStringLiteral("Fiyat Farkı Hesabındaki Mevcut Kesintiye Esas Gün Sayısı "), {});
    if (input.monthlyMeals) {
        // The meals are the quantity of the sub-item whose code ends in "/4", found through its
        // POZ_ID; abs drops the sign it is stored with.
        const Decimal meals =
            Decimal::fromVariant(
                QueryScalarDefault(
                    QStringLiteral("SELECT abs(coalesce(hm.MIKTAR, 0)) FROM "
                                   "HAKEDIS_METRAJ hm JOIN DOSYA_POZ p ON "
                                   "p.DOSYA_POZ_ID = hm.DOSYA_POZ_ID WHERE "
                                   "hm.HAKEDIS_ID = :h AND p.POZ_ID = :p AND "
                                   "p.KODU LIKE '%/4' ORDER BY hm.METRAJ_ID LIMIT 1"),
                    0,
                    {{QStringLiteral(":h"), input.hakedisId},
                     {QStringLiteral(":p"), input.dosyaPozId}}))
                .value_or(Decimal());
        // With 22 meals and 3 deduction days this gives -(22 - 3) = -19.
        plan.istisna = -(meals - input.deductionDays);
        keepOrAsk(plan.istisna, QStringLiteral("ISTISNAYA_ESAS_GUN"),
                  QStringLiteral("Fiyat Farkı Hesabındaki Mevcut İstisnaya Esas Gün Sayısı "),
                  QStringLiteral(" ve İstisnaya Esas Gün Sayısı "));
    }
    return plan;
}

void WriteHourlyFollowUp(const HourlyFollowUp &plan)
{
    if (plan.metrajId == 0)
        return;
    const auto write = [&](const QString &field, const std::optional<Decimal> &figure) {
        if (!figure)
            return;
        // The column name comes from the two literals below and the value is bound. Clearing the
        // flag lets the next plan replace the figure without asking.
        ExecSql(
            QStringLiteral("UPDATE HAKEDIS_METRAJ SET %1 = :v::numeric, %1_FLG = 0 "
                           "WHERE METRAJ_ID = :m")
                .arg(field),
            {{QStringLiteral(":v"), figure->toString()}, {QStringLiteral(":m"), plan.metrajId}});
    };
    write(QStringLiteral("FFKESINTI_GUN"), plan.ffKesinti);
    write(QStringLiteral("ISTISNAYA_ESAS_GUN"), plan.istisna);
}
