/*
 * Turns the day-cell texts of one row into its day counts, overtime hours, allowances and pay.
 * ComputeP01Row() hands the row to a RowCalculation, whose run() goes twice over the cells:
 * firstPass() finds leave and partial months, and secondPass() relies on that while it adds up the
 * days. For monthly items monthStep() then turns the sums into missing and deducted days, and
 * run() prices the result. The steps share the running values v_ and the figures f_. Cell texts
 * are read through a P01CellReader, which can serve many rows of one code table.
 */
#include "P01RowCalculation.h"

#include "AppError.h"
#include "RoundDigits.h"
#include "TurkishText.h"

#include <algorithm>

namespace {

// Values of P01Code::jevid that the calculation tells apart. The numbers 25 to 32 have no name
// here; firstPass() tests them as a range.
enum BuiltIn
{
    X = 1,
    T = 2,
    YI = 4,
    R = 7,
    RU = 8,
    Minus = 9,
    MinusMinus = 10,
    TY = 11,
    DIc = 15,
    DId = 19,
    Xa = 20,
    Xb = 21,
    RT = 22,
    Rx = 23,
    Hx = 24,
    TRY = 33,
    TRA = 34,
    Rxa = 35,
    Rxb = 36,
    Hxa = 37,
    Hxb = 38,
    TYM = 39,
    Tx = 40,
    Txa = 41,
    Txb = 42,
};

// A null code gives false, so a cell whose text is no code can be tested without a check first.
bool among(const P01Code *code, std::initializer_list<int> numbers)
{
    return code && std::find(numbers.begin(), numbers.end(), code->jevid) != numbers.end();
}

Decimal ceiling(const Decimal &value)
{
    const Decimal whole = value.truncated(0);
    return whole < value ? whole + 1 : whole;
}

Decimal atLeastZero(const Decimal &value)
{
    return value.isNegative() ? Decimal() : value;
}

// The running values of one row, named as the people who keep the sheets
// name them.
struct Running
{
    // W adds up worked days, or hours for hourly items. M gathers missing days, F deducted days,
    // and H the day values of codes that do not deduct.
    Decimal W, M, F, H;
    // Meal and transport days earned (MG, TG) and lost (MD, TD). The lost ones are filled only
    // under surplus-day work or in a month with leave, where missing() reads them.
    Decimal MG, TG, MD, TD;
    int A = 0;
    int yi = 0, night = 0, r = 0, ru = 0, tRY = 0, tRA = 0, rtNight = 0, htNight = 0;
    int sendikal = 0, dic = 0, did = 0;
    Decimal FZ, FT, HT, TC, RG, RS;
    bool partial = false, left = false, hasLeave = false;
    bool didWorked = false, didDeducts = false;
};

// Serves for one run(): v_ and f_ start empty and are only added to. It keeps references to the
// context, row and reader, which must outlive it.
class RowCalculation
{
public:
    RowCalculation(const P01SheetContext &c, const P01RowInput &row, P01CellReader &reader)
        : c_(c), row_(row), reader_(reader), hourly_(c.hourly()), monthly_(c.monthly())
    {}

    P01RowFigures run();

private:
    void firstPass();
    void secondPass();
    void dayCell(const P01CellFacts &cell);
    void mealAndTransport(const P01Code *code, const P01CellFacts &cell);
    void overtime(const P01Code *code, const P01CellValue &value);
    Decimal didEquivalent() const;
    void monthStep(const Decimal &E);
    Decimal missing(bool bedelVar, bool byWorkedDays, const Decimal &earned,
                    const Decimal &deducted, int days, const Decimal &EK) const;

    // Depends on v_.partial, so it gives its final answer only after firstPass(). A fixed-day row
    // escapes real-day counting in a partial month unless the row itself asks for it.
    bool realDays() const { return (v_.partial && !row_.sabitGunHesabi) || row_.gercekGunHesabi; }
    // The month length that missing days are taken from: with 31 days it is 31 for method 0 or
    // surplus-day work and 30 otherwise.
    int D() const { return (c_.hesapYontemi == 0 || c_.artikGunCalismaVar) ? P() : 30; }
    int P() const { return c_.ayGunSayisi; }

    const P01SheetContext &c_;
    const P01RowInput &row_;
    P01CellReader &reader_;
    const bool hourly_;
    const bool monthly_;
    Running v_;
    P01RowFigures f_;
    Decimal MM_, MT_;
};

// Collects what must be known of the whole month before a single day can be judged: whether it is
// partial and whether it holds leave. mealAndTransport() chooses its branch by both.
void RowCalculation::firstPass()
{
    // The row has 31 cells, so the limit keeps a longer day count inside the array.
    for (int day = 1; day <= std::min(P(), 31); ++day) {
        const QString &cell = row_.cells[day - 1];
        if (std::all_of(cell.cbegin(), cell.cend(), [](QChar ch) { return ch.isSpace(); })) {
            ++f_.bosGunSayisi;
            continue;
        }
        const P01Code *code = reader_.read(cell).whole;
        if (code && code->jevid >= 25 && code->jevid <= 32)
            ++v_.sendikal;
        if (code && code->grup == 4)
            ++v_.A;
        if (among(code, {Minus}))
            v_.partial = true;
        if (among(code, {MinusMinus}))
            v_.partial = v_.left = true;
    }
    // Dates on the row have the same effect as the Minus and MinusMinus codes, so either source
    // alone marks the month partial. A leaving date also marks the person as gone.
    if (row_.istenAyrilmaVar)
        v_.partial = v_.left = true;
    else if (row_.iseBaslamaVar)
        v_.partial = true;
    v_.hasLeave = v_.A > 0;
}

void RowCalculation::secondPass()
{
    // Runs over the day columns of the payment period, while firstPass() runs over P() days; the
    // two can differ.
    for (int day = 1; day <= std::min(c_.periodDays, 31); ++day) {
        const QString &cell = row_.cells[day - 1];
        if (cell.isEmpty())
            continue;
        const P01CellFacts &facts = reader_.read(cell);
        if (!hourly_)
            dayCell(facts);
        else if (facts.hours)
            v_.W += *facts.hours;
    }
}

void RowCalculation::dayCell(const P01CellFacts &cell)
{
    const P01CellValue &value = cell.value;
    const QString &codeText = cell.codeText;
    const P01Code *code = cell.code;
    if (code) {
        if (!f_.kullanilanKodlar.contains(codeText))
            f_.kullanilanKodlar.append(codeText);
        switch (code->jevid) {
        case YI:
            ++v_.yi;
            break;
        case Xa:
        case Xb:
            ++v_.night;
            break;
        case R:
            ++v_.r;
            break;
        case RU:
            ++v_.ru;
            break;
        case TRY:
            ++v_.tRY;
            break;
        case TRA:
            ++v_.tRA;
            break;
        case Rxa:
        case Rxb:
            ++v_.rtNight;
            break;
        case Hxa:
        case Hxb:
            ++v_.htNight;
            break;
        case DId:
            // The last DId cell decides for all of them. monthStep() needs these flags because it
            // settles the DId days together, not cell by cell.
            v_.didWorked = code->worked;
            v_.didDeducts = code->deducts;
            break;
        default:
            break;
        }
        mealAndTransport(code, cell);
        if (code->jevid == X || code->worked)
            v_.W += c_.rtGunCalismaVar ? Decimal(1) : value.dayValue;
        // A code that is not worked costs a whole missing day, except T, RT and TY, which cost
        // none, and DId, whose share monthStep() adds. A worked DIc day costs its dayValue, so 0.5
        // adds half a missing day.
        if (!among(code, {T, RT, DId, TY}) && !code->worked)
            v_.M += 1;
        else if (code->jevid == DIc)
            v_.M += value.dayValue;
        // TY and DIc deduct their dayValue and other codes a full day. DId is left out here
        // because monthStep() deducts its days less their worked equivalent.
        if (code->deducts) {
            if (among(code, {TY, DIc}))
                v_.F += value.dayValue;
            else if (code->jevid != DId)
                v_.F += 1;
        } else {
            v_.H += value.dayValue;
        }
        if (code->jevid == DIc)
            ++v_.dic;
        if (code->jevid == DId)
            ++v_.did;
    }
    overtime(code, value);
}

// Meal and transport days a known code earns or loses. A day "counts" on
// a working code or a weekly-rest work code; a weekly or official holiday
// earns nothing by worked days.
void RowCalculation::mealAndTransport(const P01Code *code, const P01CellFacts &cell)
{
    const bool counts = among(code, {X, Hx, Hxa, Hxb}) || code->worked;
    // T is matched on the text before the plus sign, but RT on the whole cell, so an RT cell with
    // hours added is not held to be a rest day.
    const bool restDay = code->jevid == T || c_.codes.is(cell.whole, RT);
    const bool meal = !code->mealDeducted;
    const bool transport = !code->transportDeducted;
    const bool Y = c_.yemekCalisilanGuneGore;
    const bool O = c_.yolCalisilanGuneGore;
    // When both allowances follow worked days, or real days are counted, a day earns them only if
    // it counts and is no rest day.
    if ((Y && O) || realDays()) {
        if (counts && !restDay) {
            if (meal)
                v_.MG += 1;
            if (transport)
                v_.TG += 1;
        }
    } else if (!Y && !O) {
        // Surplus-day work records losses alone, since missing() then returns the lost days as
        // they are.
        if (c_.artikGunCalismaVar) {
            if (code->worked) {
                if (!meal)
                    v_.MD += 1;
                if (!transport)
                    v_.TD += 1;
            }
        } else if (!v_.hasLeave) {
            if (meal)
                v_.MG += 1;
            if (transport)
                v_.TG += 1;
        } else {
            (meal ? v_.MG : v_.MD) += 1;
            (transport ? v_.TG : v_.TD) += 1;
        }
    } else if (Y) {
        if (transport)
            v_.TG += 1;
        if (counts && meal && !restDay)
            v_.MG += 1;
    } else {
        if (meal)
            v_.MG += 1;
        if (counts && transport && !restDay)
            v_.TG += 1;
    }
}

// Hours are what the cell's arithmetic gives beyond the day itself: a result of 3 with a dayValue
// of 1 leaves 2 hours. They go to RS, FT or FZ, one of the three. A cell without a worked code
// adds nothing.
void RowCalculation::overtime(const P01Code *code, const P01CellValue &value)
{
    // If the text before the plus sign is no code, the last code met in the arithmetic decides
    // whether the day was worked. The special counters below still look at code itself.
    const P01Code *looked = code ? code : value.lastCode;
    if (!value.metCode || value.result.isNegative() || !looked || !looked->worked)
        return;
    if (among(code, {Tx, Txa, Txb}))
        v_.TC += 1;
    else if (among(code, {TYM}))
        v_.TC += *Decimal::parse(u"0.5");
    if (among(code, {Hx, Hxa, Hxb}))
        v_.HT += 1;
    else if (among(code, {Rx, Rxa, Rxb}) && c_.rtGunCalismaVar)
        v_.RG += 1;
    else if (among(code, {TY}) && c_.rtGunCalismaVar)
        v_.RG += value.dayValue;
    const Decimal hours = value.result - value.dayValue;
    if (among(code, {RT}) && c_.rtSaatCalismaVar)
        v_.RS += hours;
    else if (c_.tatilFazlaMesaiVar)
        v_.FT += hours;
    else
        v_.FZ += hours;
}

// The worked days that the partial-time days (DId) stand for: their hours at
// the person's ratio of the normal day, in whole days rounded up.
Decimal RowCalculation::didEquivalent() const
{
    // The hours are divided by normalMesai below, so a zero or unset value must stop the
    // calculation here.
    if (c_.normalMesai <= Decimal())
        throw AppError(QStringLiteral("Günlük normal mesai süresi (NORMAL_MESAI) tanımlı değil; "
                                      "kısmi süreli çalışma günleri hesaplanamıyor."));
    const QString ratioText = row_.bordroKisiId > 0 && !row_.kismiSureliOran.trimmed().isEmpty()
                                  ? row_.kismiSureliOran
                                  : QStringLiteral("2/3");
    std::optional<Decimal> ratio = MathParser2(ratioText);
    if (!ratio)
        ratio = MathParser2(QStringLiteral("2/3"));
    // With 7.5 daily hours and a ratio of 2/3 a day has 5 hours; 10 such days are 50 hours, or
    // 6.67 normal days, which round up to 7.
    const Decimal hours = (c_.normalMesai * *ratio).rounded(1);
    return ceiling(Decimal(v_.did) * hours / c_.normalMesai);
}

// Gives the meal or transport days to take off the days paid for the month. The rule depends on
// how days are earned, then on the calculation method, the month's length and leave. EK must
// already be final, since a positive value changes the base in short months.
Decimal RowCalculation::missing(bool bedelVar, bool byWorkedDays, const Decimal &earned,
                                const Decimal &deducted, int days, const Decimal &EK) const
{
    if (!bedelVar)
        return 0;
    const int p = P();
    const int d = D();
    const bool ekVar = EK > Decimal();
    Decimal result;
    if (byWorkedDays || realDays()) {
        result = earned > Decimal(days) ? Decimal() : Decimal(days) - earned;
    } else if (c_.artikGunCalismaVar) {
        result = deducted;
    } else if (c_.hesapYontemi == 1) {
        // A full February counts as 30 and misses nothing. With 28 days and 26 earned, 4 are
        // missing if EK is positive, otherwise 2.
        if (p == 28 || p == 29) {
            if (v_.hasLeave) {
                result = Decimal(ekVar ? d : p) - earned;
            } else {
                const Decimal g = earned == Decimal(p) ? Decimal(30) : earned;
                result = g < Decimal(30) ? Decimal(ekVar ? 30 : p) - g : Decimal();
            }
        } else if (p == 30) {
            result = Decimal(30) - earned;
        } else if (v_.hasLeave) {
            // Counted against all 31 days. One day is taken back when the leave days differ from
            // the lost days and yemekYolKesintiYontemi is off.
            result = Decimal(31) - earned;
            if (!c_.yemekYolKesintiYontemi && v_.A > 0 && Decimal(v_.A) != deducted)
                result -= 1;
        } else if (c_.yemekYolKesintiYontemi) {
            result = Decimal(31) - earned;
        } else {
            result = earned < Decimal(30) ? Decimal(30) - earned : Decimal();
        }
    } else if (c_.hesapYontemi == 2) {
        if (v_.hasLeave) {
            result = Decimal(p) - earned;
        } else if (p == 30) {
            result = Decimal(30) - earned;
        } else {
            // Shifts the earned days to a 30-day month before comparing. In a 31-day month 29
            // earned become 28, and in a 28-day month 26 become 28; both leave 2 missing.
            Decimal g = earned;
            if (p == 28 || p == 29)
                g = g >= Decimal(p) ? Decimal(d) : g + Decimal(d - p);
            else if (g > Decimal())
                g -= 1;
            result = g >= Decimal(d) ? Decimal() : Decimal(d) - g;
        }
    } else if (c_.hesapYontemi == 0) {
        if (v_.hasLeave)
            result = Decimal(p) - earned;
        else if (p == 30)
            result = Decimal(30) - earned;
        else
            result = earned >= Decimal(d) ? Decimal() : Decimal(d) - earned;
    }
    // No more days can be missing than are paid in the month.
    return std::min(result, Decimal(days));
}

// Turns the raw sums into missing days EK, deducted days FK and worked days W by the calculation
// method. The DId days come first because they change M and F, from which the rest is derived.
void RowCalculation::monthStep(const Decimal &E)
{
    const int p = P();
    const int d = D();
    Decimal EK, FK;
    if (v_.did > 0) {
        Decimal base;
        // The DId days cost their number less the equivalent E: 10 days with E of 7 add 3. When
        // they fill the month under method 2, the base is 30 instead of the real length.
        if (v_.did == p) {
            const int whole = c_.hesapYontemi == 2 ? d : p;
            if (v_.didWorked)
                v_.M += Decimal(whole) - E;
            base = whole;
        } else {
            if (v_.didWorked)
                v_.M += Decimal(v_.did) - E;
            base = v_.did;
        }
        if (v_.didDeducts)
            v_.F += base - E;
    }
    if (c_.artikGunCalismaVar) {
        // Surplus-day work pays the days as worked; nothing is missing.
    } else if (realDays()) {
        // A full month of real days is paid as D() days, so 31 worked days become 30 where D() is
        // 30 and EK comes out as 0.
        if (v_.W == Decimal(p))
            v_.W = d;
        if (v_.H == Decimal(p))
            v_.H = d;
        if (v_.did == p) {
            FK = v_.F;
            EK = v_.M;
        } else {
            FK = Decimal(d) - v_.H;
            EK = Decimal(d) - v_.W;
        }
    } else if (c_.hesapYontemi == 1 && (p == 28 || p == 29)) {
        // Any missing day in February also costs the days that February lacks: with 28 days, 3
        // missing make EK 5 and W 25. EK is set before FK, which gets the same addition only if EK
        // is positive.
        if (v_.M > Decimal())
            EK = v_.M + Decimal(d - p);
        if (v_.F > Decimal())
            FK = EK > Decimal() ? v_.F + Decimal(d - p) : v_.F;
        v_.W = Decimal(d) - EK;
    } else if (c_.hesapYontemi == 1 && p == 31) {
        // The 31st day is forgiven: 1 missing day still pays 30, and 4 missing days give EK 3 and
        // W 27.
        if (v_.M > Decimal(1))
            EK = v_.M - 1;
        if (v_.F > Decimal())
            FK = v_.F - 1;
        v_.W = Decimal(d) - EK;
    } else if (c_.hesapYontemi == 0 || c_.hesapYontemi == 1 || c_.hesapYontemi == 2) {
        if (p == 31 && c_.hesapYontemi != 1) {
            v_.F = std::min(v_.F, Decimal(30));
            v_.M = std::min(v_.M, Decimal(30));
        }
        FK = v_.F;
        EK = v_.M;
        v_.W = Decimal(d) - v_.M;
    }
    // Floored before missing() is called, which tests whether EK is above zero.
    FK = atLeastZero(FK);
    EK = atLeastZero(EK);

    MM_ =
        missing(c_.yemekBedeliVar, c_.yemekCalisilanGuneGore, v_.MG, v_.MD, c_.yemekGunSayisi, EK);
    MT_ = missing(c_.yolBedeliVar, c_.yolCalisilanGuneGore, v_.TG, v_.TD, c_.yolGunSayisi, EK);

    if (v_.dic == p) {
        // Half days of nursing leave all month long: half a month worked.
        v_.W = 15;
        EK = 15;
        if (FK > Decimal())
            FK = 15;
        // Halved only where something was missing: 26 meal days leave 13.
        if (MM_ > Decimal())
            MM_ = Decimal(c_.yemekGunSayisi) / Decimal(2);
        if (MT_ > Decimal())
            MT_ = Decimal(c_.yolGunSayisi) / Decimal(2);
    }
    f_.eksikGun = EK;
    f_.ffKesintiGun = FK;
    f_.yemekGun = c_.yemekGunSayisi != 0 ? MM_ : Decimal();
    f_.yolGun = c_.yolGunSayisi != 0 ? MT_ : Decimal();
}

P01RowFigures RowCalculation::run()
{
    // Days of the month outside the period start out as both missing and deducted, before any cell
    // is read.
    v_.M = v_.F = c_.ayDisiGun;
    firstPass();
    secondPass();

    const int decimals = c_.decimalOnBas;
    f_.yillikIzin = v_.yi;
    f_.geceCalismasi = v_.night;
    f_.rtGeceCalismasi = v_.rtNight;
    f_.htGeceCalismasi = v_.htNight;
    f_.sendikalIzinler = v_.sendikal;
    f_.raporUcretli = v_.r;
    f_.raporUcretsiz = v_.ru;
    f_.kismiCalismaY = RoundDigits(decimals, Decimal(v_.tRY) / Decimal(2));
    f_.kismiCalismaA = RoundDigits(decimals, Decimal(v_.tRA) / Decimal(3));

    Decimal E;
    if (!hourly_) {
        f_.mesaiDeger = P();
        for (Decimal *sum : {&v_.FZ, &v_.FT, &v_.HT, &v_.TC, &v_.RG, &v_.RS})
            *sum = atLeastZero(*sum);
        if (v_.did > 0) {
            E = didEquivalent();
            // Replaces the DId days in W by their equivalent: 10 days with E of 7 lower W by 3.
            v_.W = v_.W - Decimal(v_.did) + E;
        }
    } else {
        f_.mesaiDeger = Decimal(P()) * *Decimal::parse(u"7.5");
    }

    f_.iseBaslamaBitisVar = v_.partial;
    f_.cikti = v_.left;
    // A partial month clears the real-day flag in the figures, and a full month clears the
    // fixed-day flag. realDays() goes on reading the row's own flags.
    f_.gercekGunHesabi = v_.partial ? false : row_.gercekGunHesabi;
    f_.sabitGunHesabi = v_.partial ? row_.sabitGunHesabi : false;

    f_.fazla = v_.FZ;
    f_.fazlaMTatil = v_.FT;
    f_.htCalismasi = v_.HT;
    f_.tatilCalismasi = v_.TC;
    f_.rtGunCalisma = v_.RG;
    f_.rtSaatCalisma = v_.RS;
    if (c_.tatilFazlaMesaiVar) {
        // The weekly hours the item leaves short of the legal week are paid
        // as holiday overtime, the rest as normal overtime.
        const Decimal diff = atLeastZero(c_.haftalikCalismaAyar - c_.haftalikCalismaSaati);
        // With a legal week of 45 hours, an item week of 40 and 12 overtime hours, 5 go to holiday
        // overtime and 7 to normal. Below 5 hours in all the sums stay as overtime() left them.
        const Decimal all = v_.FZ + v_.FT;
        if (diff <= all) {
            f_.fazlaMTatil = diff;
            f_.fazla = all - diff;
        }
    }

    if (monthly_)
        monthStep(E);
    f_.toplam = v_.W;
    f_.toplam_ = row_.bordroKisiId > 0 ? row_.fiiliGun : Decimal();

    const P01Code *yi = c_.codes.builtIn(YI);
    const P01Code *r = c_.codes.builtIn(R);
    // A monthly item with a fixed number of days gives that number less the missing ones, 26 less
    // 3 being 23. Otherwise the person's actual days count, plus YI and R days whose codes keep
    // the allowance.
    const auto given = [&](bool paid, int days, const Decimal &missingDays, bool yiKept,
                           bool rKept) {
        if (!paid)
            return Decimal();
        if (monthly_ && days != 0)
            return Decimal(days) - missingDays;
        return f_.toplam_ + (yiKept ? Decimal(v_.yi) : Decimal()) +
               (rKept ? Decimal(v_.r) : Decimal());
    };
    f_.yemek = given(c_.yemekBedeliVar || c_.sFlgYemek, c_.yemekGunSayisi, MM_,
                     yi && !yi->mealDeducted, r && !r->mealDeducted);
    f_.yol = given(c_.yolBedeliVar || c_.sFlgYol, c_.yolGunSayisi, MT_,
                   yi && !yi->transportDeducted, r && !r->transportDeducted);

    const bool person = row_.bordroKisiId > 0;
    f_.silah = c_.silahVisible && person && row_.silah ? f_.toplam_ : Decimal();
    f_.direksiyon = c_.direksiyonVisible && person && row_.direksiyon ? f_.toplam_ : Decimal();
    f_.yipranma = c_.yipranmaVisible && person && row_.yipranma ? f_.toplam_ : Decimal();
    f_.sorumluluk = c_.sorumlulukVisible && person && row_.sorumluluk ? f_.toplam_ : Decimal();

    const Decimal overtimePay =
        f_.fazla * c_.fazlaMesaiBirimFiyati + f_.fazlaMTatil * c_.tatilFazlaMesaiBirimFiyati;
    if (!f_.mesaiDeger.isZero())
        f_.maasKatsayi = v_.W / f_.mesaiDeger;
    const QString unit = TrUpperCase(c_.birim);
    // In a 30-day month with 27 worked days, a unit price of 30000 gives 27000 before overtime.
    // Daily items multiply price by days and add overtime; the remaining units get no overtime
    // pay.
    if (monthly_)
        f_.toplamMaas = f_.mesaiDeger.isZero()
                            ? overtimePay
                            : v_.W * c_.birimFiyati / f_.mesaiDeger + overtimePay;
    else if (unit == TrUpperCase(QStringLiteral("Gün")))
        f_.toplamMaas = c_.birimFiyati * v_.W + overtimePay;
    else
        f_.toplamMaas = c_.birimFiyati * v_.W;
    f_.toplamMaas = RoundDigits(decimals, f_.toplamMaas);

    // With 28 days clearing starts at day 29, with 29 days at day 30. The default of 32 leaves the
    // cells as they are.
    if (P() == 28 || P() == 29)
        f_.clearFromDay = P() + 1;
    if (!c_.resmiTatilCalisma && !hourly_)
        f_.empty = f_.bosGunSayisi >= P();
    return f_;
}

} // namespace

bool P01SheetContext::hourly() const
{
    return TrUpperCase(birim) == QStringLiteral("SAAT");
}

bool P01SheetContext::monthly() const
{
    return TrUpperCase(birim) == QStringLiteral("AY");
}

const P01CellFacts &P01CellReader::read(const QString &cell)
{
    // The test of last_ matters on the first call, when an empty cell would match the still empty
    // lastText_.
    if (last_ && cell == lastText_)
        return *last_;
    lastText_ = cell;
    if (const auto known = facts_.find(cell); known != facts_.end()) {
        last_ = &known->second;
        return *last_;
    }
    P01CellFacts facts;
    // The whole text is looked up as typed, before the comma is replaced. A cell X+1,5 is then
    // evaluated as X+1.5 and its codeText is X.
    facts.whole = codes_.find(cell);
    QString text = cell;
    text.replace(u',', u'.');
    facts.value = parser_.evaluate(text);
    const qsizetype plus = text.indexOf(u'+');
    facts.codeText = plus < 0 ? text : text.left(plus);
    facts.code = codes_.find(facts.codeText);
    facts.hours = Decimal::parse(text.trimmed());
    last_ = &facts_.emplace(cell, std::move(facts)).first->second;
    return *last_;
}

P01RowFigures ComputeP01Row(const P01SheetContext &context, const P01RowInput &row,
                            P01CellReader &reader)
{
    return RowCalculation(context, row, reader).run();
}

// For a single row; a pass over many rows should hand in its own reader so that texts already read
// are reused.
P01RowFigures ComputeP01Row(const P01SheetContext &context, const P01RowInput &row)
{
    P01CellReader reader(context.codes);
    return ComputeP01Row(context, row, reader);
}
