/*
 * Works out the period, duration, wages and overtime prices of an hourly labour item and decides
 * the order of its form's pages. The period functions write the dates and ISCISURE, which the day
 * count and the wage figures then read, so they have to run first. The working-day and the holiday
 * overtime are rows of their own in DOSYA_POZ, tied to the item by POZ_ID and by a suffix on its
 * KODU. Such a row is looked up with OpenHourlyOvertime, filled from the item if it is new, and
 * brought in line with the item whenever it is stored.
 */
#include "HourlyLabourItem.h"

#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "LabourItem.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

namespace {

// This is the name of the field; kBirimAy, kBirimGun and kBirimSaat, used below, are values it can
// hold.
const QString kBirim = QStringLiteral("BIRIM");
const QString kBaslangic = QStringLiteral("BASLANGIC_TARIH");
const QString kBitis = QStringLiteral("BITIS_TARIH");
const QString kIsciSure = QStringLiteral("ISCISURE");
const QString kIsinSuresi = QStringLiteral("ISIN_SURESI");

// Financial amounts (the daily rate) keep two decimals.
constexpr int kFinancialDecimals = 2;

// The numbers match the digits of the KODU suffixes /2 and /3.
int tipOf(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? 2 : 3;
}

// The surcharge factor: the working-day one is rounded to 2 decimals, the
// holiday one adds its percentage to a half day's pay and stays unrounded.
Decimal surchargeFactor(HourlyOvertime kind, const OvertimeSettings &settings)
{
    // A surcharge of 50 gives (50 + 100) / 100 = 1.5.
    if (kind == HourlyOvertime::Normal)
        return RoundDigits(2, Decimal(settings.normalFazlaMesai + 100) / Decimal(100));
    // A percentage of 100 gives (100 + 50) / 100 = 1.5, and one of 50 gives exactly 1.
    return Decimal(settings.tatilFazlaMesai + 50) / Decimal(100);
}

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate lastOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QString daysText(int days)
{
    return QString::number(days) + QStringLiteral(" Gün");
}

// Half to the even neighbour, as the stored duration is counted in whole
// months under a deduction method.
qint64 roundHalfEven(const Decimal &value)
{
    // truncated() cuts towards zero, so a negative value with a fraction needs one less to reach
    // its floor: -2.5 is cut to -2 and becomes -3, which leaves a fraction of 0.5.
    const Decimal floor = value.isNegative() && !(value.truncated(0) == value) ? value.truncated(0) - 1
                                                                               : value.truncated(0);
    const Decimal fraction = value - floor;
    const qint64 whole = floor.toInt64();
    if (fraction < Decimal::parse(u"0.5").value())
        return whole;
    if (fraction > Decimal::parse(u"0.5").value())
        return whole + 1;
    // Only an exact half gets here: 2.5 becomes 2 and 3.5 becomes 4.
    return whole % 2 == 0 ? whole : whole + 1;
}

} // namespace

// Stored rows are found again by this suffix, so changing it would cut existing overtime rows off
// from their item.
QString HourlyOvertimeSuffix(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? QStringLiteral("/2") : QStringLiteral("/3");
}

// Stored in SIRA_NO, and the key by which DeleteHourlyOvertime picks the row to delete.
int HourlyOvertimeSiraNo(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? 9 : 10;
}

QString HourlyOvertimeNameSuffix(HourlyOvertime kind)
{
    return kind == HourlyOvertime::Normal ? QStringLiteral(" (Fazla Mesai)") : QStringLiteral(" (Tatil Fazla Mesai)");
}

QString HourlyOvertimeWarning(HourlyOvertime kind, const OvertimeSettings &settings)
{
    return HourlyOptionWarning(tipOf(kind), settings);
}

// Brings a daily or monthly price down to an hour and applies the surcharge factor. The hourly
// rate is rounded before it is multiplied, which can change the result: 1000 a month over 225
// hours is 4.44 at two decimals, times 1.5 is 6.66, whereas the unrounded rate would give 6.67.
QVariant HourlyOvertimePrice(HourlyOvertime kind, const HourlyOvertimeInput &input,
                             const OvertimeSettings &settings)
{
    const int p = input.decimals;
    const Decimal f = surchargeFactor(kind, settings);
    const Decimal u = input.birimFiyati;
    // Without tamMesai a daily or monthly price is not divided and is surcharged as it stands,
    // like that of any other unit.
    if (input.tamMesai > Decimal() && (input.birim == kBirimGun || input.birim == kBirimAy)) {
        const Decimal hours = input.birim == kBirimGun ? input.tamMesai : Decimal(settings.aylikCalismaSaati);
        // A month without monthly hours has no hourly rate to price from.
        if (hours.isZero())
            return {};
        return QVariant::fromValue(RoundDigits(p, f * RoundDigits(p, u / hours)));
    }
    // No price gives a null value and not 0, so that HourlyOvertimeCheck asks for it.
    if (u.isZero())
        return {};
    return QVariant::fromValue(RoundDigits(p, f * u));
}

// Names the hours that HourlyOvertimePrice divides by for the unit: the monthly hours for a month
// and tamMesai for a day.
QString HourlyPriceNotice(const QString &birim, int aylikCalismaSaati, const Decimal &tamMesai)
{
    if (birim == kBirimAy)
        return QStringLiteral("Birim Fiyatlar Aylık %1 Çalışma Saati Üzerinden Hesaplanmıştır.")
            .arg(aylikCalismaSaati);
    if (birim == kBirimGun)
        return QStringLiteral("Birim Fiyatlar Günlük %1 Saat Üzerinden Hesaplanmıştır.").arg(tamMesai.toString());
    return QStringLiteral("Birim Fiyatlar Çalışma Saati Üzerinden Hesaplanmıştır.");
}

// Counts both the first and the last month and ignores the days: November 2023 to February 2024 is
// 12 + 2 - 11 + 1 = 4.
int MonthCount(const QDate &start, const QDate &end)
{
    return (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
}

// The counterpart of MonthCount: three months from 15 January 2024 end on 31 March 2024. The start
// month counts as the first, hence the minus one.
QDate DurationEnd(const QDate &start, int months)
{
    return lastOfMonth(start.addMonths(months - 1));
}

// Widens the period to whole months. 10 January to 5 March 2024 becomes 1 January to 31 March,
// which is 91 days, and 3 in ISCISURE if the unit is the month; for other units ISCISURE is left
// alone.
void ApplyHourlyPeriod(SqlDataSet &item)
{
    const QDate start = item.asDate(kBaslangic);
    const QDate end = item.asDate(kBitis);
    int days = 0;
    if (start.isValid() && end.isValid()) {
        item.setValue(kBitis, lastOfMonth(end));
        item.setValue(kBaslangic, firstOfMonth(start));
        days = int(firstOfMonth(start).daysTo(lastOfMonth(end))) + 1;
        if (item.asString(kBirim) == kBirimAy)
            item.setValue(kIsciSure, MonthCount(start, end));
    } else {
        // With only one valid date, that date is kept, the other is emptied, and the duration goes
        // too. ISIN_SURESI then reads "0 Gün".
        item.setValue(end.isValid() ? kBaslangic : kBitis, QVariant());
        item.setValue(kIsciSure, QVariant());
    }
    item.setValue(kIsinSuresi, daysText(days));
}

void ApplyHourlyNewRow(SqlDataSet &item, const LabourFile &file)
{
    item.setValue(QStringLiteral("YARIM_GUN"), 1);
    item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), 2);
    ApplyStaffRowDefaults(item, file);
    // Comes last so that it works on the dates as the defaults have left them.
    ApplyHourlyPeriod(item);
}

// For a monthly item the duration leads and the end date follows, the reverse of
// ApplyHourlyPeriod. A start of 1 January 2024 with 3 months gives 31 March and "91 Gün". For
// other units only the quantity is refreshed.
void ApplyHourlyDuration(SqlDataSet &item, const QDate &iseBaslama)
{
    if (item.asString(kBirim) == kBirimAy) {
        if (!item.asDate(kBaslangic).isValid())
            item.setValue(kBaslangic, firstOfMonth(iseBaslama));
        const QDate start = item.asDate(kBaslangic);
        // An empty duration leaves the end date as it is.
        if (!item.value(kIsciSure).isNull())
            item.setValue(kBitis, DurationEnd(start, item.asInt(kIsciSure)));
        const QDate end = item.asDate(kBitis);
        item.setValue(kIsinSuresi, daysText(end.isValid() ? int(start.daysTo(end)) + 1 : 0));
    }
    ApplyQuantity(item);
}

// Under a deduction method each month counts as 30 days whatever the calendar says, and a broken
// duration is rounded first: 2.5 months are 2 and give 60 days.
int HourlyDayCount(const SqlDataSet &item)
{
    if (item.asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")) != 0)
        return int(roundHalfEven(item.asDecimal(kIsciSure))) * 30;
    return PeriodDays(item);
}

void ApplyHourlyWageFigures(SqlDataSet &item, const LabourFile &file)
{
    // The caller has to put the row into edit; otherwise nothing is calculated.
    if (!item.isEditing())
        return;
    const Decimal birimFiyat = item.asDecimal(QStringLiteral("BIRIM_FIYATI"));
    const Decimal pursantaj = item.asDecimal(QStringLiteral("PURSANTAJ"));
    // Needs both dates and either a price or a percentage above zero. Failing that, both wages are
    // set to 0 so that no outdated figures remain.
    if ((!(birimFiyat > Decimal()) && !(pursantaj > Decimal())) || !item.asDate(kBaslangic).isValid() ||
        !item.asDate(kBitis).isValid()) {
        item.setValue(QStringLiteral("NETMAAS"), 0);
        item.setValue(QStringLiteral("GUNLUKUCRET"), 0);
        return;
    }
    const bool hasSure = !item.value(kIsciSure).isNull();
    const Decimal sure = item.asDecimal(kIsciSure);
    const int dayCount = HourlyDayCount(item);
    const Decimal yemekYol = MealTransportOf(item).total();
    Decimal net;
    Decimal daily;
    if (file.sozlesmeTipi == 1) {
        // As the kind-1 item: the item's share of the contract paid to its
        // workers over its months, less what meals and transport take.
        const Decimal isci = item.asDecimal(QStringLiteral("ISCISAY")) > Decimal()
                                 ? item.asDecimal(QStringLiteral("ISCISAY"))
                                 : Decimal(1);
        // Missing workers or months count as 1, which keeps the division from meeting a zero. A
        // contract of 1,200,000 with a share of 50 percent, 10 workers and 12 months gives 5,000
        // before meals and transport are taken off.
        const Decimal months = sure > Decimal() ? sure : Decimal(1);
        net = file.sozlesmeBedeli * pursantaj / 100 / isci / months - yemekYol;
        if (dayCount != 0 && hasSure)
            daily = net / Decimal(dayCount);
    } else {
        // With NETMAASVAR set, the net wage already in the row is kept; otherwise it is the price
        // less meals and transport.
        net = item.asInt(QStringLiteral("NETMAASVAR")) != 0 ? item.asDecimal(QStringLiteral("NETMAAS"))
                                                            : birimFiyat - yemekYol;
        // With EKSIKGUNVAR set, the daily wage in the row is kept. Otherwise the net wage of all
        // months is spread over the days: 30,000 times 3 months over 90 days is 1,000. Without a
        // duration or days it stays 0.
        if (item.asInt(QStringLiteral("EKSIKGUNVAR")) != 0)
            daily = item.asDecimal(QStringLiteral("GUNLUKUCRET"));
        else if (dayCount != 0 && hasSure)
            daily = net * sure / Decimal(dayCount);
    }
    item.setValue(QStringLiteral("NETMAAS"), QVariant::fromValue(RoundDigits(4, net)));
    item.setValue(QStringLiteral("GUNLUKUCRET"), QVariant::fromValue(RoundDigits(kFinancialDecimals, daily)));
}

// Returns the page that follows, or the same page if none does. ileriEnabled tells whether yet
// another page comes after the returned one, so it is false on page 3.
int NextHourlyPage(int from, const HourlyPageState &state, bool &ileriEnabled)
{
    ileriEnabled = false;
    switch (from) {
    case 0:
        // With resmiTatil set, page 1 is left out and the way leads straight to page 2 or 3.
        if (state.resmiTatil) {
            if (state.fazlaMesai) {
                ileriEnabled = state.madde6Wanted;
                return 2;
            }
            return state.madde6Wanted ? 3 : 0;
        }
        ileriEnabled = state.fazlaMesai || state.madde6Wanted;
        return 1;
    case 1:
        if (state.fazlaMesai) {
            ileriEnabled = state.madde6Wanted;
            return 2;
        }
        return state.madde6Wanted ? 3 : 1;
    case 2:
        return state.madde6Wanted ? 3 : 2;
    default:
        return from;
    }
}

// Mirrors NextHourlyPage and has to skip the same pages, or going back would land on one that was
// never shown.
int PreviousHourlyPage(int from, const HourlyPageState &state)
{
    const int beforeOvertime = state.resmiTatil ? 0 : 1;
    switch (from) {
    case 3:
        return state.fazlaMesai ? 2 : beforeOvertime;
    case 2:
        return beforeOvertime;
    case 1:
        return 0;
    default:
        return from;
    }
}

// False only where NextHourlyPage would stay on page 0: page 1 is skipped and neither page 2 nor
// page 3 is wanted.
bool HourlyIleriOnRefresh(const HourlyPageState &state)
{
    return !(state.resmiTatil && !state.fazlaMesai && !state.madde6Wanted);
}

// Returns the first message that applies, the price before the quantity, or an empty text if both
// are there.
QString HourlyOvertimeCheck(HourlyOvertime kind, const QVariant &price, const QVariant &quantity)
{
    const QString what = kind == HourlyOvertime::Normal ? QStringLiteral("Çalışma") : QStringLiteral("Tatil Günü");
    // Null and blank text count as missing; a number 0 counts as entered.
    const auto missing = [](const QVariant &value) {
        return value.isNull() ||
               (value.userType() == QMetaType::QString && value.toString().trimmed().isEmpty());
    };
    if (missing(price))
        return QStringLiteral("Bu Kalem İçin Fazla Mesai/%1 Kalemi Birim Fiyatını Giriniz!").arg(what);
    if (missing(quantity))
        return QStringLiteral("Bu Kalem İçin Fazla Mesai/%1 Kalemi Miktarını Giriniz!").arg(what);
    return {};
}

void ClearUndeductedAllowances(SqlDataSet &item)
{
    const struct
    {
        const char *deduction, *days, *amount;
    } allowances[] = {{"YEMEK_KESINTI_TUTARI", "YEMEK_GUN_SAYISI", "YEMBEDEL"},
                      {"YOL_KESINTI_TUTARI", "YOL_GUN_SAYISI", "YOLBEDEL"}};
    for (const auto &a : allowances) {
        // A deduction above zero keeps its days and amount; meals and transport are judged
        // separately.
        if (item.asDecimal(QLatin1String(a.deduction)) > Decimal())
            continue;
        item.setValue(QLatin1String(a.days), 0);
        item.setValue(QLatin1String(a.amount), 0);
    }
}

// Reuses the data set for another item or kind, so a pending edit is dropped and the old
// parameters are cleared first. anaKodu must be the number under which the row was stored: A1
// looks for A1/2 or A1/3. The result is empty if there is no such row yet.
void OpenHourlyOvertime(SqlDataSet &sub, int itemId, const QString &anaKodu, HourlyOvertime kind)
{
    if (sub.isEditing())
        sub.cancel();
    sub.close();
    sub.clearParams();
    sub.setSql(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmDosyaPozID AND KODU = :PrmPOZ_KODU"));
    sub.setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    sub.setParam(QStringLiteral("PrmDosyaPozID"), itemId);
    sub.setParam(QStringLiteral("PrmPOZ_KODU"), QString(anaKodu + HourlyOvertimeSuffix(kind)));
    sub.open();
}

void FillNewHourlyOvertime(SqlDataSet &sub, const SqlDataSet &item, HourlyOvertime kind,
                           const HourlyOvertimeInput &price, const OvertimeSettings &settings)
{
    // The copy has to come first, since the lines below replace those values that must differ from
    // the item's.
    CopySameNamedFields(sub, item);
    sub.setValue(kBirim, kBirimSaat);
    sub.setValue(QStringLiteral("SIRA_NO"), HourlyOvertimeSiraNo(kind));
    sub.setValue(QStringLiteral("ALT_KALEM_TIP"), QVariant());
    sub.setValue(QStringLiteral("MIKTAR"), 1);
    sub.setValue(QStringLiteral("COPYMESAI"), 10000);
    // The flags copied from the item are cleared, because an overtime row has no overtime rows of
    // its own.
    sub.setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
    sub.setValue(QStringLiteral("TATIL_FAZLA_MESAI_VAR"), 0);
    sub.setValue(QStringLiteral("BIRIM_FIYATI"), HourlyOvertimePrice(kind, price, settings));
}

// The item has to be stored before, as its DOSYA_POZ_ID becomes the row's POZ_ID. Number and name
// are built anew each time, so a renumbered item takes its overtime rows along: A1 gives A1/2 and
// A1/3.
void StoreHourlyOvertime(SqlDataSet &sub, const SqlDataSet &item, HourlyOvertime kind)
{
    if (!sub.isEditing())
        sub.edit();
    sub.setValue(QStringLiteral("POZ_ID"), item.value(QStringLiteral("DOSYA_POZ_ID")));
    sub.setValue(QStringLiteral("DOSYA_ID"), item.value(QStringLiteral("DOSYA_ID")));
    sub.setValue(QStringLiteral("KODU"), QString(item.asString(QStringLiteral("KODU")) + HourlyOvertimeSuffix(kind)));
    sub.setValue(QStringLiteral("TANIMI"), 
                 QString(item.asString(QStringLiteral("TANIMI")) + HourlyOvertimeNameSuffix(kind)));
    // These follow the item at every store, while the row's price and quantity stay as they were
    // entered.
    for (const char *field : {"PUANTAJ_CETVEL_ID", "ASGARI_UCRET_F_ORAN", "PERSONELTIP", "KDV"})
        sub.setValue(QLatin1String(field), item.value(QLatin1String(field)));
    sub.post();
}

void DeleteHourlyOvertime(int itemId, HourlyOvertime kind)
{
    DeleteAltKalemler(itemId, QString::number(HourlyOvertimeSiraNo(kind)), false);
}

// Changes the unit in the timesheet of one item in one payment. A payment whose KILITLI is null
// counts as unlocked.
void ApplyTimesheetUnit(int itemId, int hakedisId, const QString &birim)
{
    // A locked payment keeps its timesheet as it was locked.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_2 SET BIRIM = :PrmBirim WHERE DOSYA_POZ_ID = :PrmDosyaPozID "
                           "AND HAKEDIS_ID = :PrmHakedisID AND HAKEDIS_ID IN (SELECT HAKEDIS_ID FROM "
                           "DOSYA_HAKEDIS WHERE COALESCE(KILITLI, 0) = 0)"),
            {{QStringLiteral(":PrmBirim"), birim},
             {QStringLiteral(":PrmDosyaPozID"), itemId},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}
