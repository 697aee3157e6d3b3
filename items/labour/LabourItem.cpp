/*
 * Fills in a labour item's defaults, quantity, deductions and wage figures, decides the page order
 * of its form and keeps the rows that depend on it in step. LoadLabourFile gathers the file's
 * settings into one struct, from which the default and wage rules read. The Apply functions that
 * take an item only set its fields, so the caller puts the row into edit state and posts it. Order
 * matters among them: the wage figures read the unit, the duration and the deduction amounts, and
 * the missing-day sub-item then takes its price from the daily rate. The remaining functions work
 * directly on the database, moving waiting rows to a saved item and carrying a changed minimum
 * wage rate into the payments.
 */
#include "LabourItem.h"

#include "AltKalemTipleri.h"
#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

namespace {

const QString kBirim = QStringLiteral("BIRIM");

// A value that is empty or cannot be read as a number counts as 0, so an empty rate and a stored 0
// compare as equal in MinimumWageQuestions.
Decimal dec(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

bool isNull(const SqlDataSet &item, const QString &field)
{
    return item.value(field).isNull();
}

// Whole units of a count as a day count reads them.
Decimal whole(const Decimal &value)
{
    // The decimals are cut off, not rounded: 21.9 days count as 21.
    return value.truncated(0);
}

// A percentage as the field shows it: "," for the decimals.
QString rateText(const QVariant &value)
{
    return dec(value).toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// The decimals and the two working-hour figures do not come from the DOSYA row; they are passed in
// and stored unchanged, so that later rules need only the struct.
LabourFile LoadLabourFile(int dosyaId, int unitPriceDecimals, const Decimal &normalMesai,
                          const Decimal &yarimMesai)
{
    const auto row = CreateParamQuery(
        QStringLiteral("SELECT TEMIN_TURU, SOZLESME_TIPI, SOZLESME_BEDELI, TESLIM_TARIHI, "
                       "ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, YEMBEDELVARMI, YOLBEDELVARMI, YEMBAZBEDEL, "
                       "YOLBAZBEDEL, YEMEK_GUN_SAYISI, YOL_GUN_SAYISI, YEMYOLPOZBAZVARMI, "
                       "P_YUKLENICIKARIEKLE, YUKLENICI_KAR_ORANI, YUKLENICI_KAR_ORANI_KALEM_BAZLI, "
                       "FAZLA_MESAI_VAR, MESAI, KALEMBAZLIUCRETZAMMI FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}}, true);
    LabourFile file;
    file.dosyaId = dosyaId;
    file.teminTuru = row->asInt(QStringLiteral("TEMIN_TURU"));
    file.sozlesmeTipi = row->asInt(QStringLiteral("SOZLESME_TIPI"));
    file.sozlesmeBedeli = row->asDecimal(QStringLiteral("SOZLESME_BEDELI"));
    file.teslimTarihi = row->asDate(QStringLiteral("TESLIM_TARIHI"));
    file.iseBaslama = row->asDate(QStringLiteral("ISE_BASLAMA_TARIHI"));
    file.isBitis = row->asDate(QStringLiteral("IS_BITIS_TARIHI"));
    file.yemekVar = row->asInt(QStringLiteral("YEMBEDELVARMI")) != 0;
    file.yolVar = row->asInt(QStringLiteral("YOLBEDELVARMI")) != 0;
    file.yemBazBedel = row->asDecimal(QStringLiteral("YEMBAZBEDEL"));
    file.yolBazBedel = row->asDecimal(QStringLiteral("YOLBAZBEDEL"));
    // The two day counts and the profit rate stay variants, so an empty column reaches the item as
    // empty and not as 0.
    file.yemekGunSayisi = row->value(QStringLiteral("YEMEK_GUN_SAYISI"));
    file.yolGunSayisi = row->value(QStringLiteral("YOL_GUN_SAYISI"));
    file.yemYolPozBazli = row->asInt(QStringLiteral("YEMYOLPOZBAZVARMI")) != 0;
    file.yukleniciKariEkle = row->asInt(QStringLiteral("P_YUKLENICIKARIEKLE")) != 0;
    file.yukleniciKarOrani = row->value(QStringLiteral("YUKLENICI_KAR_ORANI"));
    file.karOraniKalemBazli = row->asInt(QStringLiteral("YUKLENICI_KAR_ORANI_KALEM_BAZLI")) != 0;
    file.fazlaMesaiVar = row->asInt(QStringLiteral("FAZLA_MESAI_VAR")) != 0;
    file.mesai = row->asDecimal(QStringLiteral("MESAI"));
    // Here only the value 1 counts as yes, while the other flags accept any value but 0.
    file.zamKalemBazli = row->asInt(QStringLiteral("KALEMBAZLIUCRETZAMMI")) == 1;
    file.unitPriceDecimals = unitPriceDecimals;
    file.normalMesai = normalMesai;
    file.yarimMesai = yarimMesai;
    return file;
}

// A fee the file does not pay leaves its two fields untouched. ApplyUnitRules differs: with
// fileDefaults it writes 0 into them.
void ApplyStaffRowDefaults(SqlDataSet &item, const LabourFile &file)
{
    item.setValue(QStringLiteral("RESMITATILCALISMA"), 0);
    item.setValue(QStringLiteral("PERSONELTIP"), 0);
    item.setValue(QStringLiteral("ASGARI_UCRET_F_ORAN"), 0);
    item.setValue(QStringLiteral("TAM_MESAI"), QVariant::fromValue(file.normalMesai));
    item.setValue(QStringLiteral("YARIM_MESAI"), QVariant::fromValue(file.yarimMesai));
    if (file.yemekVar) {
        item.setValue(QStringLiteral("YEMBEDEL"), QVariant::fromValue(file.yemBazBedel));
        item.setValue(QStringLiteral("YEMEK_GUN_SAYISI"), file.yemekGunSayisi);
    }
    if (file.yolVar) {
        item.setValue(QStringLiteral("YOLBEDEL"), QVariant::fromValue(file.yolBazBedel));
        item.setValue(QStringLiteral("YOL_GUN_SAYISI"), file.yolGunSayisi);
    }
}

void ApplyLabourDefaults(SqlDataSet &item, const LabourFile &file)
{
    // A file without a valid delivery date gives the item an empty start, and PeriodDays then
    // counts 0 days.
    item.setValue(QStringLiteral("BASLANGIC_TARIH"),
                  file.teslimTarihi.isValid() ? QVariant(file.teslimTarihi.startOfDay()) : QVariant());
    // With method 1 DeductionDayCount counts whole months of 30 days instead of the days between
    // the dates.
    item.setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), 1);
    if (file.yukleniciKariEkle)
        item.setValue(QStringLiteral("YUKLENICI_KAR_ORANI"), file.yukleniciKarOrani);
    item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), 1);
    ApplyStaffRowDefaults(item, file);
    // Only a service file presets the unit. For other files it is left as it is, and
    // ApplyWageFigures keeps the wage figures empty until a month or day unit is chosen.
    if (file.service()) {
        item.setValue(QStringLiteral("IS_SOZLESMESI_TIPI"), 1);
        item.setValue(kBirim, kBirimAy);
    }
}

// Applies what a unit demands of the other fields. Pass fileDefaults as false to keep the meal and
// transport values already in a month or day item; an hour item loses them either way.
void ApplyUnitRules(SqlDataSet &item, const LabourFile &file, bool fileDefaults)
{
    const QString birim = item.asString(kBirim);
    if (birim == kBirimAy)
        item.setValue(QStringLiteral("RESMITATILCALISMA"), 0);
    if (birim == kBirimSaat) {
        // Hour items carry no meals or transport. The fields are emptied, not set to 0, and the
        // return keeps the file's fees below from filling them again.
        for (const char *field : {"YEMBEDEL", "YEMEK_GUN_SAYISI", "YOLBEDEL", "YOL_GUN_SAYISI"})
            item.setValue(QLatin1String(field), QVariant());
        return;
    }
    if (!fileDefaults)
        return;
    item.setValue(QStringLiteral("YEMBEDEL"),
                  file.yemekVar ? QVariant::fromValue(file.yemBazBedel) : QVariant(0));
    item.setValue(QStringLiteral("YEMEK_GUN_SAYISI"), file.yemekVar ? file.yemekGunSayisi : QVariant(0));
    item.setValue(QStringLiteral("YOLBEDEL"), file.yolVar ? QVariant::fromValue(file.yolBazBedel) : QVariant(0));
    item.setValue(QStringLiteral("YOL_GUN_SAYISI"), file.yolVar ? file.yolGunSayisi : QVariant(0));
    // Clearing the manual-entry flag lets the next ApplyDeductionAmounts replace the amount with
    // the computed cost. Without a file fee the flag may stay, since the 0 days written above make
    // that function set the amount to 0 anyway.
    if (file.yemekVar)
        item.setValue(QStringLiteral("YEMEK_KESINTI_ELLE_GIRIS"), 0);
    if (file.yolVar)
        item.setValue(QStringLiteral("YOL_KESINTI_ELLE_GIRIS"), 0);
}

// Workers times duration: 5 workers over 12 months give 60. An empty duration counts as 1, so the
// quantity is then 5, whereas a stored 0 gives 0; that is why the field is tested for null first.
void ApplyQuantity(SqlDataSet &item)
{
    const Decimal isci = item.asDecimal(QStringLiteral("ISCISAY"));
    const Decimal sure =
        isNull(item, QStringLiteral("ISCISURE")) ? Decimal(1) : item.asDecimal(QStringLiteral("ISCISURE"));
    item.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(isci * sure));
}

// Both end days count: 1 to 31 March is 30 days apart and gives 31. A missing date gives 0, and an
// end before the start gives 0 or less, which ApplyWageFigures treats as no period.
int PeriodDays(const SqlDataSet &item)
{
    const QDate bas = item.asDate(QStringLiteral("BASLANGIC_TARIH"));
    const QDate bit = item.asDate(QStringLiteral("BITIS_TARIH"));
    return bas.isValid() && bit.isValid() ? int(bas.daysTo(bit)) + 1 : 0;
}

// Writes the day count as text, "31 Gün" for 1 to 31 March and "0 Gün" when a date is missing.
// Monthly items are skipped, so the text they already have survives.
void ApplyPeriodText(SqlDataSet &item)
{
    if (item.asString(kBirim) == kBirimAy)
        return;
    item.setValue(QStringLiteral("ISIN_SURESI"), QString(QString::number(PeriodDays(item)) + QStringLiteral(" Gün")));
}

MealTransportTotals MealTransportOf(const SqlDataSet &item)
{
    return {whole(item.asDecimal(QStringLiteral("YEMEK_GUN_SAYISI"))) *
                item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")),
            whole(item.asDecimal(QStringLiteral("YOL_GUN_SAYISI"))) *
                item.asDecimal(QStringLiteral("YOL_KESINTI_TUTARI"))};
}

// Sets the daily meal and transport deductions from the gross costs passed in, unless the item's
// flag says the amount was typed by hand. Run it before ApplyWageFigures, which subtracts these
// amounts from the net wage.
void ApplyDeductionAmounts(SqlDataSet &item, const Decimal &yemekBrut, const Decimal &yolBrut)
{
    const struct
    {
        const char *flag, *amount, *days, *fee;
        const Decimal &cost;
    } parts[] = {{"YEMEK_KESINTI_ELLE_GIRIS", "YEMEK_KESINTI_TUTARI", "YEMEK_GUN_SAYISI", "YEMBEDEL", yemekBrut},
                 {"YOL_KESINTI_ELLE_GIRIS", "YOL_KESINTI_TUTARI", "YOL_GUN_SAYISI", "YOLBEDEL", yolBrut}};
    for (const auto &part : parts) {
        if (item.asInt(QLatin1String(part.flag)) == 0)
            item.setValue(QLatin1String(part.amount), QVariant::fromValue(RoundDigits(4, part.cost)));
        // This test comes second so that it also overrides a typed amount: with 0 days or no fee,
        // a typed 12 becomes 0. The negated comparison catches negative values along with 0.
        if (!(item.asDecimal(QLatin1String(part.days)) > Decimal()) ||
            !(item.asDecimal(QLatin1String(part.fee)) > Decimal()))
            item.setValue(QLatin1String(part.amount), 0);
    }
}

// Under method 1 part months are dropped before multiplying: 2.5 months give 2 × 30 = 60 days.
// Under other methods the calendar decides: 1 March to 15 May gives 31 + 30 + 15 = 76.
int DeductionDayCount(const SqlDataSet &item)
{
    if (item.asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")) == 1)
        return int(whole(item.asDecimal(QStringLiteral("ISCISURE"))).toInt64()) * 30;
    return PeriodDays(item);
}

// Works out the net wage first and the daily rate from it. Units other than month and day end with
// both fields empty, while an item that has neither a unit price nor a contract share ends with
// both at 0. Needs the current duration and deduction amounts in the row.
void ApplyWageFigures(SqlDataSet &item, const LabourFile &file)
{
    const QString birim = item.asString(kBirim);
    if (birim != kBirimAy && birim != kBirimGun) {
        item.setValue(QStringLiteral("NETMAAS"), QVariant());
        item.setValue(QStringLiteral("GUNLUKUCRET"), QVariant());
        return;
    }
    const Decimal birimFiyat = item.asDecimal(QStringLiteral("BIRIM_FIYATI"));
    const Decimal pursantaj = item.asDecimal(QStringLiteral("PURSANTAJ"));
    // This comes before the tick boxes are looked at, so a typed net wage or daily rate is set to
    // 0 as well. One positive value of the two is enough to go on.
    if (!(birimFiyat > Decimal()) && !(pursantaj > Decimal())) {
        item.setValue(QStringLiteral("NETMAAS"), 0);
        item.setValue(QStringLiteral("GUNLUKUCRET"), 0);
        return;
    }
    const bool hasSure = !isNull(item, QStringLiteral("ISCISURE"));
    const Decimal sure = item.asDecimal(QStringLiteral("ISCISURE"));
    const int gunSayisi = DeductionDayCount(item);
    const Decimal yemekYol = MealTransportOf(item).total();
    Decimal net;
    if (item.asInt(QStringLiteral("NETMAASVAR")) != 0) {
        net = item.asDecimal(QStringLiteral("NETMAAS"));
    } else if (file.sozlesmeTipi == 1) {
        // A lump-sum item's share of the contract is paid to its workers over
        // its months: one worker's month, less what meals and transport take.
        const Decimal isci = item.asDecimal(QStringLiteral("ISCISAY")) > Decimal()
                                 ? item.asDecimal(QStringLiteral("ISCISAY"))
                                 : Decimal(1);
        const Decimal ay = sure > Decimal() ? sure : Decimal(1);
        // A contract of 1,200,000 with a share of 10 gives 120,000; for 5 workers that is 24,000
        // each, over 12 months 2,000, and less 500 for meals and transport 1,500. The worker and
        // month counts were replaced by 1 above when not positive, so neither can divide by zero.
        net = file.sozlesmeBedeli * pursantaj / 100 / isci / ay - yemekYol;
    } else {
        net = birimFiyat - yemekYol;
    }
    // The rate stays 0 when there are no days or the duration is empty. The day count only decides
    // whether there is a rate; the divisor is 30 in every case, so a net wage of 1,500 gives 50 a
    // day even in a month of 31.
    Decimal gunluk;
    if (item.asInt(QStringLiteral("EKSIKGUNVAR")) != 0)
        gunluk = item.asDecimal(QStringLiteral("GUNLUKUCRET"));
    else if (gunSayisi > 0 && hasSure)
        gunluk = net / 30;
    // The daily rate was taken from the net wage before this rounding, so it carries no rounding
    // error from it. The net wage keeps 4 decimals, the rate as many as the file uses for unit
    // prices.
    item.setValue(QStringLiteral("NETMAAS"), QVariant::fromValue(RoundDigits(4, net)));
    item.setValue(QStringLiteral("GUNLUKUCRET"),
                  QVariant::fromValue(RoundDigits(file.unitPriceDecimals, gunluk)));
}

// Returns the page to show next, or `from` to stay. ileriEnabled starts as false and is turned on
// only where the new page can lead further. For example, a day item without raises, holiday work
// or overtime goes from 0 to 2 with the button on, then to 4 with it off if that page is shown.
int NextLabourPage(int from, const LabourPageState &state, bool &ileriEnabled)
{
    const bool saat = state.birim == kBirimSaat;
    ileriEnabled = false;
    switch (from) {
    case 0:
    case 1:
        // Page 1 is visited only when raises are kept per item; otherwise page 0 goes through the
        // same choices as page 1 below.
        if (from == 0 && state.zamKalemBazli) {
            ileriEnabled = true;
            return 1;
        }
        if (from == 1 && state.resmiTatil && state.fazlaMesai) {
            ileriEnabled = true;
            return 3;
        }
        // Overtime was dealt with just above, so page 3 is no longer a choice here. Page 2 is
        // skipped for an item with holiday work.
        if (from == 1 && state.resmiTatil)
            return state.madde6Shown ? 4 : from;
        if (!state.resmiTatil && !saat) {
            ileriEnabled = true;
            return 2;
        }
        // Hour items skip page 2 as well and go straight to the last page, or stay when it is not
        // shown.
        if (!state.resmiTatil && saat && state.madde6Shown)
            return 4;
        return from;
    case 2:
        if (state.fazlaMesai) {
            ileriEnabled = state.madde6Shown;
            return 3;
        }
        return state.madde6Shown ? 4 : from;
    case 3:
        return 4;
    default:
        return from;
    }
}

// Walks back over the pages the item uses: page 2 is left out for holiday work, and page 1 is
// entered only with raises per item. An hour item with raises and no overtime goes from 4 to 1,
// then to 0.
int PreviousLabourPage(int from, const LabourPageState &state)
{
    const int raisesOrFirst = state.zamKalemBazli ? 1 : 0;
    switch (from) {
    case 4:
        if (state.fazlaMesai)
            return 3;
        return state.resmiTatil || state.birim == kBirimSaat ? raisesOrFirst : 2;
    case 3:
        return state.resmiTatil ? raisesOrFirst : 2;
    case 2:
        return raisesOrFirst;
    case 1:
        return 0;
    default:
        return from;
    }
}

// Gives the button's state from the page and the settings alone, without moving; the conditions
// must stay in line with the moves NextLabourPage makes from pages 0 and 1. For later pages the
// answer is false.
bool LabourIleriEnabled(int page, const LabourPageState &state)
{
    const bool onward = !state.resmiTatil && (state.madde6Shown || state.fazlaMesai);
    if (page == 0)
        return state.zamKalemBazli || onward;
    if (page == 1)
        return state.resmiTatil || onward;
    return false;
}

// Keeps the missing-day sub-item of a monthly item in step with it, and deletes it once the unit
// is no longer the month. The item must already have its DOSYA_POZ_ID, since the sub-item points
// to it, and a current GUNLUKUCRET, which becomes the price. Contract types other than 2 are left
// alone.
void SyncEksikGunKalemi(const SqlDataSet &item, const QString &oncekiKod, int sozlesmeTipi)
{
    if (sozlesmeTipi != 2)
        return;
    const AltKalemTipi &tip = *AltKalemTipiByTip(1);
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    if (item.asString(kBirim) != kBirimAy) {
        DeleteAltKalemler(itemId, QString::number(tip.siraNo), false);
        return;
    }
    const QString kodu = item.asString(QStringLiteral("KODU"));
    // The search uses the number the item had before the edit, because the stored sub-item still
    // carries a number built from it. Searching by the new number would miss it after a
    // renumbering and add a second one. A new item has no earlier number, so its present one is
    // used.
    auto sub = CreateParamQuery(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmPozID AND KODU = :PrmKodu"),
                                {{QStringLiteral(":PrmPozID"), itemId},
                                 {QStringLiteral(":PrmKodu"), tip.kodu(oncekiKod.isEmpty() ? kodu : oncekiKod)}},
                                false);
    sub->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    sub->open();
    if (sub->isEmpty()) {
        sub->append();
        // The copy comes first and the lines after it replace what must differ from the item. In
        // the other order the item's quantity, unit and overtime flag would end up in the
        // sub-item.
        CopySameNamedFields(*sub, item);
        sub->setValue(QStringLiteral("MIKTAR"), QVariant());
        sub->setValue(kBirim, tip.birim);
        sub->setValue(QStringLiteral("SIRA_NO"), tip.siraNo);
        sub->setValue(QStringLiteral("ALT_KALEM_TIP"), tip.altKalemTip);
        sub->setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
    } else {
        sub->edit();
    }
    // From here on the values are written for new and existing sub-items alike, so a changed
    // number, name, price or staff type follows at each save. Columns not named here keep what an
    // existing sub-item holds.
    sub->setValue(QStringLiteral("POZ_ID"), itemId);
    sub->setValue(QStringLiteral("KODU"), tip.kodu(kodu));
    sub->setValue(QStringLiteral("TANIMI"), tip.tanimi(item.asString(QStringLiteral("TANIMI"))));
    sub->setValue(QStringLiteral("BIRIM_FIYATI"),
                  QVariant::fromValue(RoundDigits(4, item.asDecimal(QStringLiteral("GUNLUKUCRET")))));
    for (const char *field : {"PERSONELTIP", "KDV", "IS_SOZLESMESI_TIPI"})
        sub->setValue(QLatin1String(field), item.value(QLatin1String(field)));
    sub->post();
}

namespace {

// The rows that wait for an item: its monthly fees (screen kind 3) and its
// wage raises; fixed table names and filters.
struct PendingRows
{
    const char *table;
    const char *filter;
};
// Linking and dropping both walk this list, so a table added here is covered by both. It needs the
// columns DOSYA_ID and DOSYA_POZ_ID, which pendingWhere relies on.
const PendingRows kPendingItemRows[] = {
    {"DONEMSEL_YEMEK_YOL", "EKRAN_TIP = 3"},
    {"KALEM_SOSYAL_YARDIMLAR", "YARDIM_TIP = 17"},
};

// The filter goes in as text because a parameter can stand for a value only, so it must remain a
// constant from the list. Callers have to supply both :PrmDosyaID and :PrmBekleyen.
QString pendingWhere(const PendingRows &rows)
{
    return QStringLiteral(" WHERE %1 AND DOSYA_ID = :PrmDosyaID AND DOSYA_POZ_ID = :PrmBekleyen")
        .arg(QLatin1String(rows.filter));
}

} // namespace

// Rows entered before the item was saved carry a placeholder number made from the user's id; here
// they receive the real one. Call it once the new item has its DOSYA_POZ_ID.
void LinkPendingItemRows(int dosyaId, int dosyaPozId, int userId)
{
    for (const PendingRows &rows : kPendingItemRows)
        ExecSql(QStringLiteral("UPDATE %1 SET DOSYA_POZ_ID = :PrmDosyaPozID")
                        .arg(QLatin1String(rows.table)) +
                    pendingWhere(rows),
                {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                 {QStringLiteral(":PrmDosyaID"), dosyaId},
                 {QStringLiteral(":PrmBekleyen"), PendingItemId(userId)}});
}

// Removes the rows still waiting under the user's placeholder number in this file. Rows already
// linked carry their item's number and are not touched.
void DropPendingItemRows(int dosyaId, int userId)
{
    for (const PendingRows &rows : kPendingItemRows)
        ExecSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(rows.table)) +
                    pendingWhere(rows),
                {{QStringLiteral(":PrmDosyaID"), dosyaId},
                 {QStringLiteral(":PrmBekleyen"), PendingItemId(userId)}});
}

StoredMinimumWageRates ReadStoredMinimumWageRates(int dosyaPozId, int hakedisId)
{
    const auto row = CreateParamQuery(
        QStringLiteral("SELECT T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN FROM POZ_GUNCEL_ISVEREN_ORANI "
                       "WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}, {QStringLiteral(":PrmHakedisID"), hakedisId}}, true);
    // The default result has `found` unset, which tells a missing row from one whose rates are
    // empty. Empty rates count as 0 and can still lead to a question.
    if (row->isEmpty())
        return {};
    return {true, row->value(QStringLiteral("T_ASGARI_UCRET_F_ORAN")),
            row->value(QStringLiteral("G_ASGARI_UCRET_F_ORAN"))};
}

// Compares the item's rate with the two stored ones and returns one question at most. With an item
// rate of 20, stored rates of 10 and 15 give the question for both, and 20 and 15 the one for the
// current rate only. The scope differs too: the joint update reaches all unlocked payments of the
// file, a single one just the active payment.
QList<MinimumWageQuestion> MinimumWageQuestions(const QVariant &itemRate,
                                                const StoredMinimumWageRates &stored)
{
    if (!stored.found)
        return {};
    const Decimal x = dec(itemRate);
    const bool tenderDiffers = dec(stored.tender) != x;
    const bool currentDiffers = dec(stored.current) != x;
    const QString ask = QStringLiteral("Bu Poz Ve Bağlı Alt Pozların Oranı Güncellensin Mi?");
    const QChar cr = QLatin1Char('\r');
    if (tenderDiffers && currentDiffers)
        return {{QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Temel Asgari Ücret Oranı %") + rateText(stored.tender) + cr +
                     QStringLiteral(" Ve Güncel Asgari Ücret Oranı %") + rateText(stored.current) +
                     QStringLiteral(" dir.") + cr + ask,
                 MinimumWageQuestion::BothInUnlockedPayments}};
    QList<MinimumWageQuestion> questions;
    if (tenderDiffers)
        questions.append({QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Temel Asgari Ücret Oranı %") +
                              rateText(stored.tender) + QStringLiteral(" dir.") + cr + ask,
                          MinimumWageQuestion::TenderInActivePayment});
    if (currentDiffers)
        questions.append({QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Güncel Asgari Ücret Oranı %") +
                              rateText(stored.current) + QStringLiteral(" dir.") + cr + ask,
                          MinimumWageQuestion::CurrentInActivePayment});
    return questions;
}

// Collects the answers without writing anything; the caller passes each agreed update to
// ApplyMinimumWageUpdate. The list is empty when the rates agree, none are stored or the user
// declines.
QList<MinimumWageQuestion::Update> AgreedMinimumWageUpdates(int dosyaPozId, int hakedisId, const QVariant &itemRate,
                                                            const std::function<bool(const QString &)> &agree)
{
    QList<MinimumWageQuestion::Update> updates;
    for (const MinimumWageQuestion &question :
         MinimumWageQuestions(itemRate, ReadStoredMinimumWageRates(dosyaPozId, hakedisId)))
        if (agree(question.text))
            updates.append(question.update);
    return updates;
}

void ApplyMinimumWageUpdate(MinimumWageQuestion::Update update, int dosyaPozId, int dosyaId,
                            int hakedisId, const QVariant &itemRate)
{
    // The rate goes to the item and to its direct sub-items, those whose POZ_ID is the item.
    const QString itemAndSubItems =
        QStringLiteral("DOSYA_POZ_ID IN (SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE DOSYA_POZ_ID = "
                       ":PrmDosyaPozID OR POZ_ID = :PrmDosyaPozID)");
    SqlParams params = {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                        {QStringLiteral(":PrmOran"), QVariant::fromValue(dec(itemRate))}};
    QString set;
    QString payments;
    switch (update) {
    case MinimumWageQuestion::BothInUnlockedPayments:
        set = QStringLiteral("T_ASGARI_UCRET_F_ORAN = CAST(:PrmOran AS double precision), "
                             "G_ASGARI_UCRET_F_ORAN = CAST(:PrmOran AS double precision)");
        // A payment whose KILITLI is NULL counts as unlocked; without coalesce the comparison
        // would be neither true nor false and leave it out.
        payments = QStringLiteral("HAKEDIS_ID IN (SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = "
                                  ":PrmDosyaID AND coalesce(KILITLI, 0) = 0)");
        params.insert(QStringLiteral(":PrmDosyaID"), dosyaId);
        break;
    case MinimumWageQuestion::TenderInActivePayment:
    case MinimumWageQuestion::CurrentInActivePayment:
        set = update == MinimumWageQuestion::TenderInActivePayment
                  ? QStringLiteral("T_ASGARI_UCRET_F_ORAN = CAST(:PrmOran AS double precision)")
                  : QStringLiteral("G_ASGARI_UCRET_F_ORAN = CAST(:PrmOran AS double precision)");
        payments = QStringLiteral("HAKEDIS_ID = :PrmHakedisID");
        // Each branch adds only the parameter its own condition names, so the set passed on
        // matches the statement.
        params.insert(QStringLiteral(":PrmHakedisID"), hakedisId);
        break;
    }
    ExecSql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET ") + set + QStringLiteral(" WHERE ") +
                itemAndSubItems + QStringLiteral(" AND ") + payments,
            params);
}

// Does the same work as the overload above with the rate as first argument; the argument order
// alone picks between them, so a change to one belongs in both.
QList<MinimumWageQuestion::Update> AgreedMinimumWageUpdates(const QVariant &itemRate, int dosyaPozId, int hakedisId,
                                                            const std::function<bool(const QString &)> &ask)
{
    QList<MinimumWageQuestion::Update> agreed;
    for (const MinimumWageQuestion &question :
         MinimumWageQuestions(itemRate, ReadStoredMinimumWageRates(dosyaPozId, hakedisId)))
        if (ask(question.text))
            agreed.append(question.update);
    return agreed;
}
