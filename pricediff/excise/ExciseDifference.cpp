/*
 * Computes the excise part of a payment's price difference, together with the texts that show the
 * working. OtvHesapla chooses rule A or rule B from the dates and runs that one; the retroactive
 * calculation applies rule B to a list of payments and adds up the results. Either rule first
 * builds an ExciseReference with the fuel's tax rows, then lets OtvAWalk or OtvBCutter cut the
 * payment into stretches and write them straight into the result. The functions at the end read a
 * file's inputs, find default ids and store the final amount.
 */
#include "ExciseDifference.h"

#include "DbHelpers.h"
#include "FieldValue.h"
#include "NumberFormat.h"

#include <QHash>
#include <QSqlQuery>

namespace {

const QString kDate = QStringLiteral("dd.MM.yyyy");
const QString kMoney = QStringLiteral("0,.00 TL");
const QString kPrice = QStringLiteral(",0.00000###");
const QString kKotv = QStringLiteral(",0.00");
const QString kNotComputed =
    QStringLiteral("D Katsayısı, Kamu İhale Kurulu Kararı Madde 5 Gereği Hesaplanmadı");

// The first date is exclusive, a notice has to be older than it; the other three are inclusive.
const QDate kOtvAIlanSonu(2022, 3, 26);
const QDate kOtvABitisBasi(2023, 7, 16);
const QDate kOtvBBasi(2018, 5, 22);
const QDate kOtvBSonu(2021, 12, 25);
// Works tendered up to this day take its price and May 2018's index as base.
const QDate kOtvBTabanGunu(2018, 5, 17);

QString period(const QDate &from, const QDate &to)
{
    return from.toString(kDate) + QLatin1Char('-') + to.toString(kDate);
}

Decimal decimalOf(const QVariant &value)
{
    return fieldToDecimal(value);
}

// The excise rows of one fuel and the dealer prices and index values a run
// reads, each read once.
class ExciseReference
{
public:
    // Only a YASALOTV of 1 makes a row legal; an empty one counts as 0.
    struct TaxRow
    {
        QDate date;
        Decimal amount;
        bool legal = false;
    };

    // The order by date and then SATIRID carries the lookups below: they keep the last match, so
    // of two rows on one day the one with the higher SATIRID wins.
    ExciseReference(int akaryakitId, int endeksId) : fuel_(akaryakitId), index_(endeksId)
    {
        QSqlQuery q =
            runSql(QStringLiteral("SELECT TARIH::date, VERGITUTARI, coalesce(YASALOTV, 0) "
                                  "FROM OTVFIYAT_YENI WHERE AKARYAKITID = :PrmAkaryakitID "
                                  "AND TARIH IS NOT NULL ORDER BY TARIH, SATIRID"),
                   {{QStringLiteral(":PrmAkaryakitID"), akaryakitId}});
        while (q.next())
            rows_.append(
                {q.value(0).toDate(), decimalOf(fieldValue(q, 1)), q.value(2).toInt() == 1});
    }

    // Both ends count. An invalid date gives false, so a file without a tender date ends as not
    // computed; a range whose end lies before its start is simply empty.
    bool anyBetween(const QDate &from, const QDate &to, bool legalOnly) const
    {
        if (!from.isValid() || !to.isValid())
            return false;
        for (const TaxRow &row : rows_)
            if ((row.legal || !legalOnly) && row.date >= from && row.date <= to)
                return true;
        return false;
    }

    QList<TaxRow> between(const QDate &from, const QDate &to, bool legalOnly) const
    {
        QList<TaxRow> found;
        for (const TaxRow &row : rows_)
            if ((row.legal || !legalOnly) && row.date >= from && row.date <= to)
                found.append(row);
        return found;
    }

    // The latest row dated before `day` (rows of one day in their order).
    std::optional<TaxRow> latestBefore(const QDate &day, bool legalOnly) const
    {
        std::optional<TaxRow> found;
        for (const TaxRow &row : rows_)
            if ((row.legal || !legalOnly) && row.date < day)
                found = row;
        return found;
    }

    // With several rows on the day the last one is returned, as in latestBefore.
    std::optional<TaxRow> on(const QDate &day) const
    {
        std::optional<TaxRow> found;
        for (const TaxRow &row : rows_)
            if (row.date == day)
                found = row;
        return found;
    }

    // A missing row or value reads 0.
    Decimal price(const QDate &day)
    {
        // No query is made for an empty date; the price is zero.
        if (!day.isValid())
            return {};
        auto cached = prices_.constFind(day);
        if (cached != prices_.constEnd())
            return *cached;
        const Decimal value = decimalOf(QueryScalar(
            QStringLiteral("SELECT FN_GET_AKARYAKIT_FIYAT(:PrmAkaryakitID, :PrmTarih)::numeric"),
            {{QStringLiteral(":PrmAkaryakitID"), fuel_},
             {QStringLiteral(":PrmTarih"), day.startOfDay()}}));
        // A zero is kept as well, so a day without a price is not asked for again.
        prices_.insert(day, value);
        return value;
    }

    // PostgreSQL arrays count from 1, so month 5 picks M5. When a year has several rows, the one
    // with the lowest ID is used.
    Decimal indexValue(int year, int month) const
    {
        return decimalOf(QueryScalar(
            QStringLiteral("SELECT (ARRAY[f.M1, f.M2, f.M3, f.M4, f.M5, f.M6, f.M7, f.M8, f.M9, "
                           "f.M10, f.M11, f.M12])[:PrmAy]::numeric FROM FIYAT_FARKI_ENDEKS f JOIN "
                           "ENDEKS e ON e.ENDEKS_ID = f.ENDEKS_ID WHERE e.ENDEKS_GRUP_ID = 1 AND "
                           "f.ENDEKS_ID = :PrmEndeksID AND f.YIL = :PrmYil ORDER BY f.ID LIMIT 1"),
            {{QStringLiteral(":PrmAy"), month},
             {QStringLiteral(":PrmEndeksID"), index_},
             {QStringLiteral(":PrmYil"), year}}));
    }

private:
    int fuel_, index_;
    QList<TaxRow> rows_;
    QHash<QDate, Decimal> prices_;
};

// No row means no tax, so the amount is zero.
Decimal amountOf(const std::optional<ExciseReference::TaxRow> &row)
{
    return row ? row->amount : Decimal();
}

// ÖTV-A's walk over the legal changes: each change inside the payment ends
// the stretch before it, except a first change since the tender, before
// which nothing was owed. Without a change inside the payment the list holds
// the changes since the tender, all before the payment, so the one stretch
// is the whole payment at the tax then in force.
class OtvAWalk
{
public:
    // The case, the result and the reference are held by reference and must outlive the walk.
    OtvAWalk(const ExciseCase &c, ExciseAResult &result, ExciseReference &ref)
        : c_(c), r_(result), ref_(ref)
    {
        // A missing b1 counts as zero here, which makes the amounts zero; rule B has a default of
        // its own.
        b_ = c.b1.value_or(Decimal()).rounded(4);
        // Both end days count: 1 to 30 September is 29 + 1 = 30 days.
        days_ = c.hakedisBas.daysTo(c.hakedisBit) + 1;
        // The tax before the tender day. A change on the tender day itself is therefore one since
        // the tender.
        e0_ = amountOf(ref.latestBefore(c.ihaleTarihi, true));
    }

    // Relies on OtvAHesapla having found a legal change between the tender and the payment's end;
    // with an empty list the index below would be -1. Example: payment 1 to 30 June, change on the
    // 11th. With another change since the tender before it, the stretches are 1 to 10 and 11 to
    // 30; without one, only 11 to 30.
    void run()
    {
        QList<ExciseReference::TaxRow> list = ref_.between(c_.hakedisBas, c_.hakedisBit, true);
        qsizetype next = 0;
        if (list.isEmpty()) {
            list = ref_.between(c_.ihaleTarihi, c_.hakedisBit, true);
            // Starting at the last change lets the loop pass it without a stretch, as it lies
            // before the payment, and then take the whole payment in one piece.
            next = list.size() - 1;
        }
        QDate h = c_.hakedisBas;
        while (next < list.size() || h <= c_.hakedisBit) {
            const bool exhausted = next >= list.size();
            // The index is held at the last change once the list is used up, so reading the date
            // stays valid.
            const QDate t = list.at(std::min(next, list.size() - 1)).date;
            const bool earlier = ref_.anyBetween(c_.ihaleTarihi, t.addDays(-1), true);
            // The first change since the tender only moves the start forward; the days before it
            // get no row.
            if (!exhausted && !earlier && t > h) {
                h = t;
                ++next;
                continue;
            }
            if (exhausted) {
                stretch(h, c_.hakedisBit);
                // Stepping past the payment's end is what stops the loop.
                h = c_.hakedisBit.addDays(1);
            } else {
                if (t > h)
                    stretch(h, t.addDays(-1));
                h = std::max(h, t);
                ++next;
            }
        }
    }

private:
    void stretch(const QDate &from, const QDate &to)
    {
        const int days = int(from.daysTo(to)) + 1;
        if (days < 1)
            return;
        ExciseARow row;
        row.hakedisTutari = c_.an;
        row.anDonem = period(from, to);
        // The payment's amount is shared out by days: 300000 over 30 days gives 100000 for a
        // stretch of 10.
        row.an = (c_.an * Decimal(days) / Decimal(days_)).rounded(4);
        row.b = b_;
        // The day after the stretch is passed because the lookup is strict; a change on the last
        // day itself is still found.
        const std::optional<ExciseReference::TaxRow> inForce =
            ref_.latestBefore(to.addDays(1), true);
        row.otvOnceki = e0_;
        row.otvYeni = amountOf(inForce);
        // Measured from the tax at the tender, not from the previous stretch, and negative when
        // the tax was lowered.
        row.kotv = row.otvYeni - e0_;
        if (inForce) {
            row.otvTarih = inForce->date;
            // The dealer prices compared are those of the day before the change and of the day it
            // took effect.
            row.akaryakitOnceki = ref_.price(inForce->date.addDays(-1));
            row.akaryakitYeni = ref_.price(inForce->date);
        }
        const ExciseFactor f = ExciseDFactor(row.kotv, row.akaryakitOnceki, row.akaryakitYeni);
        if (f.missingPrice && inForce) {
            const QString day = inForce->date.addDays(-1).toString(kDate);
            // Several stretches can share one change, so the day is listed once.
            if (!r_.missingPrices.contains(day))
                r_.missingPrices.append(day);
        }
        row.dFormul = f.dFormul;
        row.d = f.d;
        // An and b are already at four decimals; only the product is brought to two. With An
        // 100000, b 0.1 and D 0.05 it is 500.00.
        row.otvFF = (row.an * row.b * row.d).rounded(2);
        row.otvFormul = QStringLiteral("Fö = An x b x ") + f.factor;
        row.otvHesap = QStringLiteral("Fö = ") + FormatNumber(kMoney, row.an) +
                       QStringLiteral(" x ") + FormatNumber(QString(), row.b) +
                       QStringLiteral(" x ") + f.worked;
        // A period already listed adds neither a row nor an amount, which keeps the total equal to
        // the sum of the rows.
        for (const ExciseARow &kept : std::as_const(r_.rows))
            if (kept.anDonem == row.anDonem)
                return;
        r_.rows.append(row);
        r_.summary.append({QStringLiteral("A"), row.anDonem, row.otvFormul, row.otvHesap,
                           QStringLiteral("2015/DK.D-86"), row.otvFF, Decimal(), Decimal()});
        r_.total += row.otvFF;
    }

    const ExciseCase &c_;
    ExciseAResult &r_;
    ExciseReference &ref_;
    Decimal b_, e0_;
    qint64 days_ = 1;
};

// ÖTV-B's sub-periods: the days of the start month are walked, and a day
// whose dealer price moves or whose excise row changes the tax ends the open
// sub-period. Only sub-periods at a tax other than the legal one in force
// are kept: a legal change is ÖTV-A's.
class OtvBCutter
{
public:
    OtvBCutter(const ExciseCase &c, ExciseBResult &result, ExciseReference &ref)
        : c_(c), r_(result), ref_(ref)
    {}

    // The reference is the legal tax in force and moves on during the walk. Example: price 5.00
    // from the 1st, 5.20 from the 11th, payment to the 30th and no tax rows in the month. The 11th
    // closes 1 to 10 at 5.00, and the 30th closes 11 to 30 at 5.20.
    void run(const QDate &start, Decimal reference)
    {
        const bool earlyTender = c_.ihaleTarihi <= kOtvBTabanGunu;
        // The tender day's price is kept beside the base price, because it divides Fb even when an
        // early tender takes its base from the fixed day.
        tenderPrice_ = ref_.price(c_.ihaleTarihi);
        basePrice_ = earlyTender ? ref_.price(kOtvBTabanGunu) : tenderPrice_;
        // Without a b1, variant 2 counts zero and the others one.
        b1_ = c_.b1.value_or(c_.variant == ServiceVariant::V2 ? Decimal() : Decimal(1));
        yo_ = earlyTender ? ref_.indexValue(2018, 5)
                          : ref_.indexValue(c_.ihaleTarihi.year(), c_.ihaleTarihi.month());
        yn_ = ref_.indexValue(start.year(), start.month());
        paymentDays_ = int(c_.hakedisBas.daysTo(c_.hakedisBit)) + 1;

        const int lastDay =
            c_.hakedisBit.year() == start.year() && c_.hakedisBit.month() == start.month()
                ? c_.hakedisBit.day()
                : std::min(c_.hakedisBit.day(), start.daysInMonth());
        // A payment that ended before the rule began gets no sub-periods; this can happen in the
        // retroactive calculation, which does not choose the rule by date.
        if (c_.hakedisBit < start)
            return;
        Decimal price;
        QDate open = start;
        for (int day = start.day(); day <= lastDay; ++day) {
            const QDate u(start.year(), start.month(), day);
            const Decimal today = ref_.price(u);
            // Days without a price are passed over until the first one is found. The open day
            // stays where it was, so they belong to the first sub-period.
            if (price.isZero()) {
                price = today;
                continue;
            }
            const std::optional<ExciseReference::TaxRow> row = ref_.on(u);
            const bool priceMoved = today != price;
            const bool taxMoved = row && row->amount != reference;
            // A legal row cuts even when it leaves the tax and the price as they were.
            const bool legal = row && row->legal;
            const bool last = day == lastDay;
            if (!priceMoved && !taxMoved && !legal) {
                // The last day examined counts the days up to the payment's end.
                if (last)
                    close(open, c_.hakedisBit, price, ref_.latestBefore(u, false), reference);
                continue;
            }
            // A row the day before at the reference tax leaves that day out;
            // variants 3 and 3a look for it only on a day with a row of its own.
            QDate end = u.addDays(-1);
            const std::optional<ExciseReference::TaxRow> dayBefore = ref_.on(end);
            if (dayBefore && dayBefore->amount == reference &&
                (c_.variant == ServiceVariant::V2 || row))
                end = end.addDays(-1);
            close(open, end, price, ref_.latestBefore(u, false), reference);
            // Only now may the reference move: the sub-period just closed had to be compared with
            // the old one.
            if (legal)
                reference = row->amount;
            open = u;
            price = today;
            // A change on the last day starts a sub-period of its own.
            if (last)
                close(u, c_.hakedisBit, price, ref_.latestBefore(u.addDays(1), false), reference);
        }
    }

    QDate firstStart, lastEnd;

private:
    void close(const QDate &from, const QDate &to, const Decimal &price,
               const std::optional<ExciseReference::TaxRow> &tax, const Decimal &reference)
    {
        // Set before the filter below, so the range in the summary also spans sub-periods that are
        // dropped.
        if (!firstStart.isValid())
            firstStart = from;
        lastEnd = to;
        ExciseBPeriod p;
        p.anDonem = period(from, to);
        p.basTarih = from;
        p.bitTarih = to;
        p.akaryakitTutar = price;
        p.akaryakitTarihi = to;
        p.otvTutar = amountOf(tax);
        if (tax)
            p.otvTarihi = tax->date;
        p.gunSayisi = int(from.daysTo(to)) + 1;
        // Drops sub-periods at the legal tax, and empty ones that come about when the cut falls on
        // the opening day or the day before it is left out.
        if (p.otvTutar == reference || to < from)
            return;
        p.hakTutar = c_.an;
        p.ayGunSayi = paymentDays_;
        // Multiplied before it is divided, then rounded to kuruş: 10 days of 30 at 300000 give
        // 100000.00.
        p.an = (Decimal(p.gunSayisi) * c_.an / Decimal(paymentDays_)).rounded(2);
        p.bb = Decimal::parse(u"0.9").value();
        const Decimal base = basePrice_.rounded(5);
        const Decimal current = price.rounded(5);
        // The two variants name the prices the other way round.
        p.s = c_.variant == ServiceVariant::V2 ? current : base;
        p.s1 = c_.variant == ServiceVariant::V2 ? base : current;
        // Taken from base and current, not from the two named fields, so the sign is the same in
        // all variants: a rise from 5.00 to 5.20 is 0.20.
        p.d = (current - base).rounded(5);
        p.b1 = b1_;
        p.yn = yn_.rounded(2);
        p.yo = yo_.rounded(2);
        // The index ratio; without a base index it is zero instead of a division by zero.
        p.pn = yo_.isZero() ? Decimal() : (yn_ / yo_).rounded(c_.ffKatDecimals);
        p.dk = c_.dk;
        p.k = Decimal(1) - c_.dk;
        p.yeniS = tenderPrice_.rounded(5);
        // With An 100000, bb 0.9, b1 and k both 1, a difference of 0.20 and a tender price of 5.00
        // this is 3600.00. Without a tender price it is zero.
        p.fb = p.yeniS.isZero() ? Decimal() : (p.an * p.bb * p.b1 * p.k * p.d / p.yeniS).rounded(2);
        r_.periods.append(p);
    }

    const ExciseCase &c_;
    ExciseBResult &r_;
    ExciseReference &ref_;
    Decimal tenderPrice_, basePrice_, b1_, yo_, yn_;
    int paymentDays_ = 1;
};

} // namespace

// The two ranges do not overlap, so the order of the tests does not matter. Payments ending
// between them, from 2021-12-26 to 2023-07-15, get no rule, nor do later ones with a newer notice.
ExciseRule ChooseExciseRule(const QDate &ihaleIlanTarihi, const QDate &hakedisBit)
{
    // An empty notice date counts as an old one, as it does for the choice of
    // the screen.
    const bool oldNotice = !ihaleIlanTarihi.isValid() || ihaleIlanTarihi < kOtvAIlanSonu;
    if (oldNotice && hakedisBit >= kOtvABitisBasi)
        return ExciseRule::A;
    if (hakedisBit >= kOtvBBasi && hakedisBit <= kOtvBSonu)
        return ExciseRule::B;
    return ExciseRule::None;
}

// D follows the price only as far as the tax moved. With Kötv 2 and S1 20, an S2 of 21 gives 21 /
// 20 - 1 = 0.05, while 23 is capped at 2 / 20 = 0.1. A price that stood still or went against the
// tax gives zero.
ExciseFactor ExciseDFactor(const Decimal &kotv, const Decimal &s1, const Decimal &s2)
{
    const Decimal moved = s2 - s1;
    enum
    {
        Zero,
        Ratio,
        Capped,
        CappedFall
    } kind;
    // A tax change of zero takes the second branch: a fallen price is then capped at 0 / S1, which
    // is zero as well.
    if (kotv > Decimal())
        kind = moved <= Decimal() ? Zero : moved < kotv ? Ratio : Capped;
    else
        kind = moved >= Decimal() ? Zero : moved > kotv ? Ratio : CappedFall;
    ExciseFactor f;
    // S1 is the divisor, so a zero there is reported as a missing price and D is not computed. It
    // is not reported when D would be zero anyway.
    if (kind != Zero && s1.isZero()) {
        f.missingPrice = true;
        kind = Zero;
    }
    const QString s1Text = FormatNumber(kPrice, s1);
    const QString kotvText = FormatNumber(kKotv, kotv);
    switch (kind) {
    case Zero:
        f.dFormul = kNotComputed;
        f.factor = QStringLiteral("D");
        f.worked = QStringLiteral("0");
        break;
    case Ratio:
        f.d = s2 / s1 - Decimal(1);
        f.dFormul = QStringLiteral("D = S2 / S1 - 1");
        f.factor = QStringLiteral("(S2 / S1 - 1)");
        f.worked = QStringLiteral("(") + FormatNumber(kPrice, s2) + QStringLiteral(" / ") + s1Text +
                   QStringLiteral(" -1)");
        break;
    case Capped:
        f.d = kotv / s1;
        f.dFormul = QStringLiteral("D = Kötv / S1");
        f.factor = QStringLiteral("(Kötv / S1)");
        f.worked =
            QStringLiteral("(") + kotvText + QStringLiteral(" / ") + s1Text + QStringLiteral(")");
        break;
    case CappedFall:
        // The price fell at least as far as the tax: the decrease is capped at
        // the tax change, so D is negative like Kötv.
        f.d = kotv / s1;
        f.dFormul = QStringLiteral("D = -1 x Kötv / S1");
        f.factor = QStringLiteral("(-1 x Kötv / S1)");
        f.worked = QStringLiteral("(-1 x (") + kotvText + QStringLiteral(" / ") + s1Text +
                   QStringLiteral(") )");
        break;
    }
    return f;
}

// Two outcomes leave the result not computed: no fuel, which sets its flag, and no legal change
// since the tender, which sets none. The second check also guarantees the walk a list that is not
// empty.
ExciseAResult OtvAHesapla(const ExciseCase &c)
{
    ExciseAResult r;
    if (c.akaryakitId <= 0) {
        r.fuelMissing = true;
        return r;
    }
    ExciseReference ref(c.akaryakitId, c.akaryakitEndeksId);
    if (!ref.anyBetween(c.ihaleTarihi, c.hakedisBit, true))
        return r;
    r.computed = true;
    OtvAWalk(c, r, ref).run();
    return r;
}

// Works in two passes, because F needs the sum of An over all sub-periods before it can be
// computed for one. Unlike rule A it needs the index id too, and tax rows that are not legal also
// count as a reason to compute.
ExciseBResult OtvBHesapla(const ExciseCase &c)
{
    ExciseBResult r;
    if (c.akaryakitId < 1 || c.akaryakitEndeksId < 1) {
        r.fuelMissing = true;
        return r;
    }
    ExciseReference ref(c.akaryakitId, c.akaryakitEndeksId);
    if (!ref.anyBetween(c.ihaleTarihi, c.hakedisBit, false))
        return r;
    r.computed = true;
    const QDate start = std::max(c.hakedisBas, kOtvBBasi);
    OtvBCutter cutter(c, r, ref);
    // The walk starts from the legal tax before the payment's first day; a legal change on that
    // very day is not in it yet.
    cutter.run(start, amountOf(ref.latestBefore(c.hakedisBas, true)));
    for (const ExciseBPeriod &p : std::as_const(r.periods)) {
        r.sumAn += p.an;
        r.sumFb += p.fb;
    }
    const QString pnMask = NumberFormatMask(c.ffKatDecimals);
    Decimal toplamFb, toplamF;
    for (ExciseBPeriod &p : r.periods) {
        // pn, bb, b1 and k do not vary within one run, so F comes out the same for each
        // sub-period. With pn 1.02, a sum of 300000, bb 0.9 and the others 1 it is 5400.00.
        p.f = ((p.pn - Decimal(1)) * r.sumAn * p.bb * p.b1 * p.k).rounded(2);
        p.otvFF = r.sumFb - p.f;
        // A positive Fö is set to zero and left out of the running totals. With Fb 3600 and F 5400
        // the result is -1800 and stays.
        if (p.otvFF > Decimal()) {
            p.otvFF = Decimal();
        } else {
            toplamFb += p.fb;
            // Replaced, not added up: F already covers the whole sum of An.
            toplamF = p.f;
        }
        p.toplamFb = toplamFb;
        p.toplamF = toplamF;
        p.pnStr = FormatNumber(pnMask, p.pn);
        p.otvFormul = QStringLiteral("Fö = Fb - F");
        p.otvHesap = QStringLiteral("Fö = ") + FormatNumber(kMoney, r.sumFb) +
                     QStringLiteral(" - ") + FormatNumber(kMoney, p.f);
    }
    // The summary exists whenever the rule was computed, even with no sub-period kept; its formula
    // texts are then empty.
    ExciseSummaryRow summary{QStringLiteral("B"),          {},        {},       {},
                             QStringLiteral("2018/11818"), Decimal(), toplamFb, toplamF};
    if (cutter.firstStart.isValid())
        summary.anDonem =
            cutter.firstStart.toString(kDate) + QLatin1Char('-') + cutter.lastEnd.toString(kDate);
    if (!r.periods.isEmpty()) {
        ExciseBPeriod &last = r.periods.last();
        last.fStr = FormatNumber(QStringLiteral(",0.00"), last.f);
        // The last sub-period stands for the payment, since Fö is already built from the sums;
        // adding up the rows would count it several times.
        r.total = last.otvFF;
        summary.otvFormul = last.otvFormul;
        summary.otvHesap = last.otvHesap;
        summary.otvFF = last.otvFF;
    }
    r.summary = summary;
    return r;
}

// Rule A's rows come first, then rule B's, then one for each retroactive payment that was
// computed.
QList<ExciseSummaryRow> ExciseResult::summary() const
{
    QList<ExciseSummaryRow> rows = a.summary;
    if (b.summary)
        rows.append(*b.summary);
    return rows + retroactiveSummaries;
}

namespace {

// Variant 3 and 3a have an excise difference only for Madde-5 kind A.
bool HasExcise(const ExciseCase &c)
{
    return EarlyServiceVariant(c.variant) || c.madde5Abc == 1;
}

} // namespace

ExciseResult OtvHesapla(const ExciseCase &c)
{
    ExciseResult r;
    if (!HasExcise(c))
        return r;
    // Says only that the excise calculation applies to this case. Whether there is an amount
    // depends on the rule's own computed flag, and with no rule the amount keeps its initial
    // value.
    r.ran = true;
    r.rule = ChooseExciseRule(c.ihaleIlanTarihi, c.hakedisBit);
    if (r.rule == ExciseRule::A)
        r.a = OtvAHesapla(c);
    else if (r.rule == ExciseRule::B)
        r.b = OtvBHesapla(c);
    if (r.a.computed || r.b.computed)
        r.otvTutar = r.a.total.rounded(2) + r.b.total.rounded(2);
    return r;
}

// Rule B is applied to the payments as given, without asking ChooseExciseRule; OtvBHesapla limits
// the dates itself. The result counts as computed even when the list is empty, with a total of
// zero.
ExciseResult OtvGeriyeDonukHesapla(const ExciseCase &current, const QList<ExcisePayment> &payments)
{
    ExciseResult r;
    if (!HasExcise(current))
        return r;
    r.ran = true;
    r.rule = ExciseRule::B;
    r.b.computed = true;
    // The ids are the same for all payments, so this is settled once from the current case.
    r.b.fuelMissing = current.akaryakitId < 1 || current.akaryakitEndeksId < 1;
    for (const ExcisePayment &payment : payments) {
        // The copy keeps the tender, fuel, index and coefficients of the current case; only the
        // dates and the amount are the payment's own.
        ExciseCase c = current;
        c.hakedisBas = payment.hakedisBas;
        c.hakedisBit = payment.hakedisBit;
        c.an = payment.an;
        const ExciseBResult one = OtvBHesapla(c);
        r.b.periods += one.periods;
        r.b.sumAn += one.sumAn;
        r.b.sumFb += one.sumFb;
        r.b.total += one.total;
        if (one.summary)
            r.retroactiveSummaries.append(*one.summary);
    }
    r.otvTutar = r.b.total.rounded(2);
    return r;
}

// A file that is not found gives the default values.
ExciseFileValues ReadExciseFileValues(int dosyaId)
{
    QSqlQuery q =
        runSql(QStringLiteral("SELECT coalesce(AKARYAKIT_ID, 0), coalesce(AKARYAKIT_ENDEKS_ID, 0), "
                              "FIYAT_FARKI_B1::numeric, coalesce(DUZELTME_KATSAYISI, 0), "
                              "coalesce(MADDE5_ABC, 0) FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
               {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    ExciseFileValues v;
    if (!q.next())
        return v;
    v.akaryakitId = q.value(0).toInt();
    v.akaryakitEndeksId = q.value(1).toInt();
    // An empty b1 stays empty and is not turned into zero, because the two rules fill it
    // differently.
    if (!q.value(2).isNull())
        v.b1 = decimalOf(fieldValue(q, 2));
    v.dk = decimalOf(fieldValue(q, 3));
    v.madde5Abc = q.value(4).toInt();
    return v;
}

// The lowest id of a fuel named Motorin that has excise rows. Without one it is 0, which both
// rules report as a missing fuel.
int DefaultAkaryakitId()
{
    return QueryScalarDefault(
               QStringLiteral("SELECT t.AKARYAKIT_ID FROM AKARYAKIT_TIPI t WHERE "
                              "t.TANIMI = 'Motorin' AND EXISTS (SELECT 1 FROM OTVFIYAT o "
                              "WHERE o.AKARYAKITID = t.AKARYAKIT_ID) ORDER BY "
                              "t.AKARYAKIT_ID LIMIT 1"),
               0)
        .toInt();
}

// Falls back to 0, which only rule B treats as missing; rule A does not look at the index.
int DefaultAkaryakitEndeksId()
{
    return QueryScalarDefault(
               QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_GRUP_ID = 1 "
                              "AND ENDEKS_KODU = '19' ORDER BY ENDEKS_ID LIMIT 1"),
               0)
        .toInt();
}

// Both ids have to match; if no such payment belongs to the file, the update changes no row.
void StoreOtvTutar(int dosyaId, int hakedisId, const Decimal &amount)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OTV_TUTAR = CAST(:PrmTutar AS numeric) "
                           "WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmDosyaID"), dosyaId},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}
