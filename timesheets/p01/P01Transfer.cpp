/*
 * Carries the staff sheet's totals to the payment's quantity line and decides what may be written
 * back over figures a user set by hand. The sums of the rows that go over are loaded first,
 * compared with the sheet's own day totals, and both then fill the transfer values. The write-back
 * works in two steps: PlanP01WriteBack only computes, from facts given to it, the values and a
 * possible question, and ApplyP01WriteBack stores a plan. Nothing is overwritten between the two,
 * so the question can be put to the user first.
 */
#include "P01Transfer.h"

#include "DbHelpers.h"
#include "FieldValue.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

namespace {

// Rounds to no decimals before the conversion, so 12.4 becomes 12; the text handed to toInt must
// have no fraction.
int wholeNumber(const Decimal &value)
{
    return RoundDigits(0, value).toString().toInt();
}

// Decimals travel as bound text cast on the server, never as floating point.
QVariant bound(const std::optional<Decimal> &value)
{
    // A missing value is bound as NULL.
    return value ? QVariant(value->toString()) : QVariant();
}

// A stored day count as the question shows it: no trailing zeros, the
// Turkish decimal comma.
QString shownDays(const Decimal &value)
{
    // Zeros are cut only behind a decimal point: "12.500" becomes "12,5" and "10.000" becomes
    // "10", while "100" has no point and keeps its zeros.
    QString text = value.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

P01TransferSums LoadP01TransferSums(int hakedisId, int dosyaPozId)
{
    // Only rows with a positive TOPLAM go to the payment. The query returns one row even when none
    // qualifies, with a count of 0 and NULL sums.
    auto q = CreateParamQuery(
        QStringLiteral("SELECT count(*) AS N, sum(TOPLAM) AS TOPLAM, sum(FAZLA) AS FAZLA, "
                       "sum(FAZLA_M_TATIL) AS FAZLA_M_TATIL, sum(HT_CALISMASI) AS HT, "
                       "sum(RT_GUN_CALISMA) AS RTG, sum(RT_SAAT_CALISMA) AS RTS, "
                       "sum(EKSIK_GUN) AS EKSIK_GUN, sum(YEMEK_GUN) AS YEMEK_GUN, "
                       "sum(YOL_GUN) AS YOL_GUN, sum(FFKESINTI_GUN) AS FFKESINTI_GUN "
                       "FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p AND TOPLAM > 0"),
        {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}}, true);
    const auto sum = [&](const char *field) {
        return fieldToDecimal(q->value(QLatin1String(field)));
    };
    P01TransferSums sums;
    sums.rows = q->asInt(QStringLiteral("N"));
    sums.toplam = sum("TOPLAM");
    sums.fazla = sum("FAZLA");
    sums.fazlaTatil = sum("FAZLA_M_TATIL");
    sums.htCalismasi = sum("HT");
    sums.rtGunCalisma = sum("RTG");
    sums.rtSaatCalisma = sum("RTS");
    sums.eksikGun = sum("EKSIK_GUN");
    sums.yemekGun = sum("YEMEK_GUN");
    sums.yolGun = sum("YOL_GUN");
    sums.ffKesintiGun = sum("FFKESINTI_GUN");
    return sums;
}

P01Differences P01DifferencesOf(const P01DayTotals &sheet, int sheetRows,
                                const P01TransferSums &sums)
{
    // The transferred sum is rounded before the subtraction and the result once more after it. A
    // sheet total of 12.4 against 9.6 transferred gives 12.4 - 10 = 2.4, so the difference is 2.
    const auto difference = [](const Decimal &total, const Decimal &transferred) {
        return wholeNumber(total - Decimal(wholeNumber(transferred)));
    };
    P01Differences d;
    d.gun = difference(sheet.gun, sums.eksikGun);
    d.yemek = difference(sheet.yemek, sums.yemekGun);
    d.yol = difference(sheet.yol, sums.yolGun);
    d.ffKesinti = difference(sheet.ffKesinti, sums.ffKesintiGun);
    // Counts the rows of the sheet left out of the transfer: 20 rows with 18 transferred give 2.
    d.kisi = sheetRows - sums.rows;
    return d;
}

PuantajTransferValues P01TransferValuesOf(PuantajTransferValues v, const P01TransferFlags &flags,
                                          const P01TransferSums &sums, const P01DayTotals &sheet,
                                          const P01Differences &differences)
{
    // A monthly item is paid by persons, so its total is the number of transferred rows; otherwise
    // it is the summed quantity, rounded.
    v.total = flags.monthly ? Decimal(sums.rows) : RoundDigits(flags.totalDecimals, sums.toplam);
    // The lines carry what goes to the payment: the rows left out give their
    // missing days back.
    v.missingDays = sheet.gun - Decimal(differences.gun);
    // The differences are whole numbers, so the fraction of the sheet's total stays in the result:
    // 12.4 with a difference of 2 leaves 10.4, even though the transferred rows alone add up to
    // 9.6.
    v.missingMeals = sheet.yemek - Decimal(differences.yemek);
    v.missingTransport = sheet.yol - Decimal(differences.yol);
    v.mealOrTransport = flags.mealOrTransport && !flags.artikGunCalisma;
    // Either flag turns both overtime lines on; the amounts below stay separate.
    v.overtime = v.holidayOvertime = flags.fazlaMesai || flags.tatilFazlaMesai;
    v.normalOvertime = sums.fazla;
    v.holidayOvertimeAmount = sums.fazlaTatil;
    v.overtimeOutOfTotal = false;
    v.normalOvertimeText =
        QStringLiteral(" Kaleminden Gelen Normal Gün Fazla Mesai/Çalışma Miktarı");
    // The values come in from the caller and may already hold lines, which would otherwise appear
    // twice.
    v.workLines.clear();
    if (flags.haftaTatiliCalisma)
        v.workLines.append({QStringLiteral("/7"), QStringLiteral("Hafta Tatili Çalışması"),
                            sums.htCalismasi});
    if (flags.rtGunCalisma)
        v.workLines.append({QStringLiteral("/6"),
                            QStringLiteral("Ulusal Bayram ve Resmi Tatil Günü Çalışması"),
                            sums.rtGunCalisma});
    if (flags.rtSaatCalisma)
        v.workLines.append({QStringLiteral("/9"),
                            QStringLiteral("Ulusal Bayram ve Resmi Tatil Çalışması"),
                            sums.rtSaatCalisma});
    if (flags.artikGunCalisma)
        v.workLines.append({QStringLiteral("/8"), QStringLiteral("Artık Gün Çalışması"),
                            sums.toplam});
    // With artikGunCalisma the "/8" line already carries the summed TOPLAM, so the item's own line
    // is left out. A tediye payment drops that line too and also skips the new totalling.
    v.itemLine = !flags.artikGunCalisma && !flags.tediye;
    v.retotal = !flags.tediye;
    return v;
}

void WriteP01PensionStarts(int hakedisId, int dosyaPozId)
{
    ExecSql(QStringLiteral("SELECT SP_PUANTAJ_BES_YAZ(:h, :p)"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
}

bool P01IsTediyePayment(int hakedisId)
{
    // A payment that is not found falls back to 0 and so counts as not paying tediye.
    return QueryScalarDefault(QStringLiteral("SELECT TEDIYE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                              0, {{QStringLiteral(":h"), hakedisId}})
               .toInt() == 1;
}

P01WriteBackPlan PlanP01WriteBack(const P01WriteBackFacts &f)
{
    P01WriteBackPlan plan;
    // Missing days typed by hand are taken off the deduction total: 12 with 3 typed leaves 9.
    plan.ffKesintiGun = f.deductionTotal - f.typedMissingDays;
    // A figure that was never stored does not count as different, so it raises no question.
    const auto differs = [](const std::optional<Decimal> &stored, const Decimal &value) {
        return stored && *stored != value;
    };
    // A silent run cannot ask, so it leaves a figure set by hand alone.
    if (f.silent && f.stored.ffKesintiHandSet)
        plan.writeFfKesinti = false;
    // Without a price difference neither the question nor the second figure applies, and the plan
    // ends with the deduction days alone.
    if (!f.priceDifference)
        return plan;
    if (!f.silent && f.stored.ffKesintiHandSet && differs(f.stored.ffKesintiGun, plan.ffKesintiGun))
        plan.question = QStringLiteral("Fiyat Farkı Hesabındaki Mevcut Kesintiye Esas Gün Sayısı ") +
                        shownDays(*f.stored.ffKesintiGun);
    // The second figure builds on the newly computed deduction days, even when those are not going
    // to be written: 9 plus 2 missing meals gives 11. A silent run leaves it unset if the user had
    // set it by hand.
    if (f.mealsPaid && f.monthly) {
        const Decimal istisna = plan.ffKesintiGun + f.missingMealQuantity;
        if (!(f.silent && f.stored.istisnaHandSet))
            plan.istisnayaEsasGun = istisna;
        // If both hand-set figures differ, they share one question: the first sentence with its
        // number, then the second part joined behind it. If only this one differs, it gets a
        // sentence of its own.
        if (!f.silent && f.stored.istisnaHandSet && differs(f.stored.istisnayaEsasGun, istisna)) {
            const QString stored = shownDays(*f.stored.istisnayaEsasGun);
            if (plan.question.isEmpty())
                plan.question =
                    QStringLiteral("Fiyat Farkı Hesabındaki Mevcut İstisnaya Esas Gün Sayısı ");
            else
                plan.question += QStringLiteral("\r ve İstisnaya Esas Gün Sayısı ");
            plan.question += stored;
        }
    }
    return plan;
}

void WriteP01DayFigures(int hakedisId, int metrajId, const P01DayTotals &totals)
{
    // Besides storing the four totals, this empties YEMFFMIKTAR and YOLFFMIKTAR, so no earlier
    // amounts remain beside the new day counts.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET EKSIK_GUN = :g::double precision, "
                           "YEMEK_GUN = :y::numeric, YOL_GUN = :o::numeric, YEMFFMIKTAR = NULL, "
                           "YOLFFMIKTAR = NULL, EKSIK_FF_KESINTISI = :f::numeric "
                           "WHERE HAKEDIS_ID = :h AND METRAJ_ID = :m"),
            {{QStringLiteral(":g"), totals.gun.toString()},
             {QStringLiteral(":y"), totals.yemek.toString()},
             {QStringLiteral(":o"), totals.yol.toString()},
             {QStringLiteral(":f"), totals.ffKesinti.toString()},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":m"), metrajId}});
}

P01StoredDeduction LoadP01StoredDeduction(int metrajId)
{
    auto q = CreateParamQuery(QStringLiteral("SELECT FFKESINTI_GUN, ISTISNAYA_ESAS_GUN, "
                                             "FFKESINTI_GUN_FLG, ISTISNAYA_ESAS_GUN_FLG "
                                             "FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :m"),
                              {{QStringLiteral(":m"), metrajId}}, true);
    P01StoredDeduction stored;
    // A line that is not found gives back the defaults, with no stored values to compare against.
    if (q->isEmpty())
        return stored;
    stored.ffKesintiGun = Decimal::fromVariant(q->value(QStringLiteral("FFKESINTI_GUN")));
    stored.istisnayaEsasGun = Decimal::fromVariant(q->value(QStringLiteral("ISTISNAYA_ESAS_GUN")));
    stored.ffKesintiHandSet = q->asInt(QStringLiteral("FFKESINTI_GUN_FLG")) == 1;
    stored.istisnaHandSet = q->asInt(QStringLiteral("ISTISNAYA_ESAS_GUN_FLG")) == 1;
    return stored;
}

Decimal P01QuantityLines(int metrajId, bool typedOnly)
{
    // An ID of 0 or less means there is no quantity line, so no query is made.
    if (metrajId <= 0)
        return {};
    // The typed quantity is the sum of the detail lines without a GRUP_ID; the other case reads
    // the total stored on the line itself.
    return typedOnly
               ? SumField(QStringLiteral("HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m AND "
                                         "GRUP_ID IS NULL"),
                          QStringLiteral("MIKTAR"), {{QStringLiteral(":m"), metrajId}})
               : fieldToDecimal(QueryScalarDefault(
                     QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :m"), 0,
                     {{QStringLiteral(":m"), metrajId}}));
}

// Both figures go in one statement, each with its own switch. When istisnayaEsasGun is unset, :wi
// is 0 and the NULL bound to :i is not used, so the stored value stays. Any question in the plan
// has to be answered before this call, because writing a figure also clears the mark that it was
// set by hand.
void ApplyP01WriteBack(int metrajId, const P01WriteBackPlan &plan)
{
    // A value kept as the user set it keeps its flag; one written clears it.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET "
                           "FFKESINTI_GUN = CASE WHEN :wf = 1 THEN :f::numeric ELSE FFKESINTI_GUN END, "
                           "FFKESINTI_GUN_FLG = CASE WHEN :wf = 1 THEN 0 ELSE FFKESINTI_GUN_FLG END, "
                           "ISTISNAYA_ESAS_GUN = CASE WHEN :wi = 1 THEN :i::numeric "
                           "ELSE ISTISNAYA_ESAS_GUN END, "
                           "ISTISNAYA_ESAS_GUN_FLG = CASE WHEN :wi = 1 THEN 0 "
                           "ELSE ISTISNAYA_ESAS_GUN_FLG END WHERE METRAJ_ID = :m"),
            {{QStringLiteral(":wf"), plan.writeFfKesinti ? 1 : 0},
             {QStringLiteral(":f"), plan.ffKesintiGun.toString()},
             {QStringLiteral(":wi"), plan.istisnayaEsasGun ? 1 : 0},
             {QStringLiteral(":i"), bound(plan.istisnayaEsasGun)},
             {QStringLiteral(":m"), metrajId}});
}
