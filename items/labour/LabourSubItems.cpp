/*
 * Creates, prices, stores and deletes the sub-items a labour item carries for overtime, holiday
 * work and leftover days, each kept as a DOSYA_POZ row whose POZ_ID is the parent item. A sub-item
 * is opened with OpenSubItem, given its starting values by FillNewSubItem when new, and written by
 * StoreSubItem, which needs the parent's DOSYA_POZ_ID to exist. Leftover-day periods are edited in
 * a memory table, loaded from DP_ARTIK_GUN and reconciled with it by StoreArtikGun.
 */
#include "LabourSubItems.h"

#include "AltKalemTipleri.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "LabourItem.h"
#include "MemTable.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"

namespace {

const QString kBirimFiyati = QStringLiteral("BIRIM_FIYATI");
const QString kMiktar = QStringLiteral("MIKTAR");
const QString kAylikSaat = QStringLiteral("AYLIK_CALISMA_SAATI");
const QString kHaftalikSaat = QStringLiteral("HAFTALIK_CALISMA_SAATI");
const QString kGunlukSaat = QStringLiteral("GUNLUK_CALISMA_SAATI");

const AltKalemTipi &tipOf(int tip)
{
    // The tip must be a known type, since the lookup's pointer is dereferenced directly.
    return *AltKalemTipiByTip(tip);
}

// An hourly wage with its premium, each part to the unit-price decimals.
Decimal withPremium(const Decimal &hourly, int premium, int decimals)
{
    // Rounding the parts separately can differ from rounding the sum: 10.004 with a premium of 50
    // at 2 decimals gives 10.00 + 5.00 = 15.00, while the sum 15.006 would give 15.01.
    return RoundDigits(decimals, hourly) + RoundDigits(decimals, hourly * Decimal(premium) / Decimal(100));
}

QVariant dateValue(const QDate &date)
{
    // An invalid date becomes a null value, so the column stays empty.
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

QDate lastOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// Meal or transport days of a period: the item's when set, else the
// period's own days.
QVariant periodDays(const QVariant &itemDays, int days)
{
    // Null, non-numeric and zero item days all fall back to the period's length.
    return Decimal::fromVariant(itemDays).value_or(Decimal()).isZero() ? QVariant(days) : itemDays;
}

} // namespace

OvertimeSettings OvertimeSettings::fromSession()
{
    return {gNormalFazlaMesai, gTatilFazlaMesai, gFazlaSurelerdeCalisma, gAylikCalismaSaati};
}

const QList<SubItemOption> &SubItemOptions()
{
    // The list is static, so references that SubItemOptionOf returns into it stay valid after the
    // call.
    static const QList<SubItemOption> options = {
        {2, QStringLiteral("FAZLA_MESAI_VAR"), 3},     {3, QStringLiteral("TATIL_FAZLA_MESAI_VAR"), 3},
        {9, QStringLiteral("RT_SAAT_CALISMA_VAR"), 3}, {6, QStringLiteral("RT_GUN_CALISMA_VAR"), 2},
        {7, QStringLiteral("HAFTA_TATILI_CALISMA_VAR"), 2}, {8, QStringLiteral("ARTIK_GUN_CALISMA_VAR"), 2},
    };
    return options;
}

const SubItemOption &SubItemOptionOf(int tip)
{
    for (const SubItemOption &option : SubItemOptions())
        if (option.tip == tip)
            return option;
    throw AppError(QStringLiteral("Alt kalem türü bilinmiyor: %1").arg(tip));
}

QString HourlyOptionWarning(int tip, const OvertimeSettings &settings)
{
    // An empty result means the option may be used; a zero premium setting asks the user to fill
    // it in first.
    if (tip == 2 && settings.normalFazlaMesai == 0)
        return QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti (%) \" "
                              "bölümünü doldurunuz..! ");
    if ((tip == 3 || tip == 9) && settings.tatilFazlaMesai == 0)
        return QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Tatil Günü Fazla Mesai Ücreti% \" "
                              "bölümünü doldurunuz..! ");
    return {};
}

QVariant HourlyUnitPrice(int tip, const HourlyPriceInput &input, const OvertimeSettings &settings)
{
    const int d = input.decimals;
    // Tip 9 is priced from the net wage, without a premium: 22500 / 225 gives 100. The wage is
    // rounded before the division and the result again after it.
    if (tip == 9)
        return QVariant::fromValue(RoundDigits(d, RoundDigits(d, input.netMaas) / Decimal(225)));
    if (tip == 2) {
        // Without monthly hours there is nothing to divide by, so the price is left null instead
        // of failing.
        if (settings.aylikCalismaSaati == 0)
            return {};
        return QVariant::fromValue(
            withPremium(input.birimFiyati / Decimal(settings.aylikCalismaSaati), settings.normalFazlaMesai, d));
    }
    // A monthly price is spread over monthly hours, any other over weekly hours: 20000 over 200
    // hours is 100, and a premium of 25 makes it 125.
    const Decimal hours = input.birim == kBirimAy ? input.aylikSaat : input.haftalikSaat;
    if (hours.isZero())
        return {};
    return QVariant::fromValue(withPremium(input.birimFiyati / hours, settings.fazlaSurelerdeCalisma, d));
}

void FillNewSubItem(SqlDataSet &sub, const SqlDataSet &item, int tip, const Decimal &dailyHours,
                    const OvertimeSettings &settings, int decimals)
{
    const AltKalemTipi &type = tipOf(tip);
    // The copy comes first so that the sub-item's own values below overwrite what it takes from
    // the parent.
    CopySameNamedFields(sub, item);
    sub.setValue(QStringLiteral("BIRIM"), type.birim);
    sub.setValue(QStringLiteral("SIRA_NO"), type.siraNo);
    sub.setValue(QStringLiteral("ALT_KALEM_TIP"), tip);
    sub.setValue(QStringLiteral("COPYMESAI"), 10000);
    sub.setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
    // The copy also brought the parent's option flags along; they belong to the parent, so the
    // sub-item's are cleared.
    for (const SubItemOption &option : SubItemOptions())
        sub.setValue(option.field, 0);
    if (SubItemOptionOf(tip).hourly()) {
        sub.setValue(kMiktar, 1);
        // The hours must be set before the price input is built, because it reads them back from
        // the sub-item. A monthly parent gets 200 monthly hours and no daily ones; any other gets
        // the caller's daily hours and is priced over the 40 weekly hours.
        if (tip == 3) {
            const bool ay = item.asString(QStringLiteral("BIRIM")) == kBirimAy;
            sub.setValue(kHaftalikSaat, 40);
            sub.setValue(kAylikSaat, ay ? 200 : 0);
            sub.setValue(kGunlukSaat, ay ? QVariant(0) : QVariant::fromValue(dailyHours));
        }
        const HourlyPriceInput input{item.asString(QStringLiteral("BIRIM")), item.asDecimal(kBirimFiyati),
                                     item.asDecimal(QStringLiteral("NETMAAS")), sub.asDecimal(kAylikSaat),
                                     sub.asDecimal(kHaftalikSaat), decimals};
        sub.setValue(kBirimFiyati, HourlyUnitPrice(tip, input, settings));
        return;
    }
    // A parent without workers counts as one; duration, quantity and price start at zero until
    // they are entered.
    const Decimal workers = item.asDecimal(QStringLiteral("ISCISAY"));
    sub.setValue(QStringLiteral("ISCISAY"), QVariant::fromValue(workers.isZero() ? Decimal(1) : workers));
    sub.setValue(QStringLiteral("ISCISURE"), 0);
    sub.setValue(kMiktar, 0);
    sub.setValue(kBirimFiyati, 0);
    sub.setValue(QStringLiteral("YEVMIYE"), tip == 7 ? 2 : 1);
}

void ApplySubItemQuantity(SqlDataSet &sub)
{
    // An empty duration counts as 1 but an entered 0 stays 0: 3 workers give a quantity of 3 in
    // the first case and 0 in the second.
    const QVariant sure = sub.value(QStringLiteral("ISCISURE"));
    const Decimal duration = sure.isNull() ? Decimal(1) : sub.asDecimal(QStringLiteral("ISCISURE"));
    sub.setValue(kMiktar, QVariant::fromValue(sub.asDecimal(QStringLiteral("ISCISAY")) * duration));
}

void OpenSubItem(SqlDataSet &sub, int itemId, const QString &anaKodu, int tip)
{
    // Tips 2 and 3 are looked up by the number derived from the parent's, the others by their
    // stored type. The parameter set further down must match the query chosen here.
    const bool byNumber = tip == 2 || tip == 3;
    // Unsaved edits are dropped and the old parameters cleared before the data set is pointed at
    // another query.
    if (sub.isEditing())
        sub.cancel();
    sub.close();
    sub.clearParams();
    sub.setSql(byNumber ? QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmPozID AND KODU = :PrmKodu")
                        : QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmPozID AND "
                                         "ALT_KALEM_TIP = :PrmTip"));
    sub.setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    sub.setParam(QStringLiteral("PrmPozID"), itemId);
    if (byNumber)
        sub.setParam(QStringLiteral("PrmKodu"), tipOf(tip).kodu(anaKodu));
    else
        sub.setParam(QStringLiteral("PrmTip"), tip);
    sub.open();
}

void ApplyHalfDaySaturday(MemTable &holidays, bool halfDay)
{
    for (int row = 0; row < holidays.rowCount(); ++row) {
        if (holidays.value(row, QStringLiteral("TATIL_TIP_ID")).toInt() != 1)
            continue;
        // Choosing the half day also deselects the full day, so a row is not counted as both.
        // Turning the half day off does not select the full day again.
        holidays.setValue(row, QStringLiteral("YARIM_GUN_SEC"), halfDay ? 1 : 0);
        if (halfDay)
            holidays.setValue(row, QStringLiteral("SECILI"), 0);
    }
}

void StoreSubItem(SqlDataSet &sub, SqlDataSet &item, int tip)
{
    const AltKalemTipi &type = tipOf(tip);
    // A new row is already in insert mode; only a stored one has to be switched to editing.
    if (!sub.isEditing())
        sub.edit();
    sub.setValue(QStringLiteral("POZ_ID"), item.value(QStringLiteral("DOSYA_POZ_ID")));
    sub.setValue(QStringLiteral("DOSYA_ID"), item.value(QStringLiteral("DOSYA_ID")));
    // Number and name are derived from the parent at every store, so a renumbered or renamed
    // parent carries over to its sub-item.
    sub.setValue(QStringLiteral("KODU"), type.kodu(item.asString(QStringLiteral("KODU"))));
    sub.setValue(QStringLiteral("TANIMI"), type.tanimi(item.asString(QStringLiteral("TANIMI"))));
    QStringList copied = {QStringLiteral("ASGARI_UCRET_F_ORAN"), QStringLiteral("PERSONELTIP"),
                          QStringLiteral("KDV"), QStringLiteral("IS_SOZLESMESI_TIPI")};
    // Hourly sub-items also follow the parent's timesheet link.
    if (SubItemOptionOf(tip).hourly())
        copied.append(QStringLiteral("PUANTAJ_CETVEL_ID"));
    for (const QString &field : copied)
        sub.setValue(field, item.value(field));
    sub.setValue(QStringLiteral("ORJ_MIKTAR"), sub.value(kMiktar));
    sub.post();
    // Only tip 3 holds working hours that the parent must share. They are written back after the
    // sub-item is posted, and the parent is posted here as well.
    if (tip != 3)
        return;
    item.edit();
    for (const QString &field : {kHaftalikSaat, kAylikSaat, kGunlukSaat})
        item.setValue(field, sub.value(field));
    item.post();
}

bool SubItemsHaveQuantities(int itemId, int hakedisId)
{
    // Counts through the join, so a quantity of any sub-item of this parent in the given payment
    // is enough.
    return CountRecords(QStringLiteral("HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
                                       "WHERE p.POZ_ID = :PrmPozID AND m.HAKEDIS_ID = :PrmHakedisID"),
                        {{QStringLiteral(":PrmPozID"), itemId}, {QStringLiteral(":PrmHakedisID"), hakedisId}}) > 0;
}

void DeleteSubItem(int itemId, int tip)
{
    // The delete goes by the type's SIRA_NO, not by the tip itself.
    DeleteAltKalemler(itemId, QString::number(tipOf(tip).siraNo), false);
    // Leftover-day periods are keyed by the parent item, so they are removed separately.
    if (tip == 8)
        ExecSql(QStringLiteral("DELETE FROM DP_ARTIK_GUN WHERE DOSYA_POZ_ID = :PrmDosyaPozID"),
                {{QStringLiteral(":PrmDosyaPozID"), itemId}});
}

QString SubItemDeleteCaption(int tip)
{
    return tipOf(tip).tanimEki + QStringLiteral(" Kalemleri Silme İşlemi");
}

QString SubItemDeleteQuestion(int tip)
{
    return QStringLiteral("İlişkili Kayıtlar Bulunmaktadır.\rİşleme Devam Edilirse Yeşil Defterdeki ") +
           tipOf(tip).tanimEki + QStringLiteral(" Kalemleri Silinecektir. Devam edilsin mi?");
}

QString SubItemDeleteFailedText(int tip, const QString &error)
{
    return tipOf(tip).tanimEki + QStringLiteral(" Kalemleri Silinemedi..!\rHata Mesajı: ") + error;
}

QString ArtikGunLimitText()
{
    return QStringLiteral("Artık Gün İçin En Fazla İki Dönem Tanımlayabilirsiniz..! ");
}

int ArtikGunSuresi(const QDate &start, const QDate &end)
{
    // Both end days count: the 10th to the 15th is 6 days. Missing or reversed dates give 0.
    if (!start.isValid() || !end.isValid() || end < start)
        return 0;
    return int(start.daysTo(end)) + 1;
}

QStringList ArtikGunColumns()
{
    // Loading and storing share this list, so a column added here is carried both ways. ID is
    // included because StoreArtikGun matches rows by it.
    return {QStringLiteral("ID"),          QStringLiteral("DONEM"),    QStringLiteral("BASLANGIC_TARIHI"),
            QStringLiteral("BITIS_TARIHI"), QStringLiteral("ARTIK_GUN_SURESI"), QStringLiteral("YEMEK_GUN"),
            QStringLiteral("YOL_GUN")};
}

std::unique_ptr<SqlDataSet> OpenArtikGun(int itemId)
{
    auto stored = std::make_unique<SqlDataSet>(
        QStringLiteral("SELECT * FROM DP_ARTIK_GUN WHERE DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY DONEM, ID"));
    stored->setObjectName(QStringLiteral("qArtikGun"));
    stored->setUpdateTable(QStringLiteral("DP_ARTIK_GUN"), QStringLiteral("ID"));
    stored->setParam(QStringLiteral("PrmDosyaPozID"), itemId);
    stored->open();
    return stored;
}

void LoadArtikGun(MemTable &periods, const SqlDataSet &stored)
{
    periods.clear();
    for (int row = 0; row < stored.recordCount(); ++row) {
        QVariantMap values;
        for (const QString &column : ArtikGunColumns())
            values.insert(column, stored.valueAt(row, stored.fieldIndex(column)));
        periods.appendRow(values);
    }
}

void FillDefaultArtikGun(MemTable &periods, const QDate &start, const QDate &end, const QVariant &yemekGun,
                         const QVariant &yolGun)
{
    periods.clear();
    const auto add = [&](const QDate &from, const QDate &to) {
        // The period number is the row count before the append plus one, so numbering starts at 1
        // after the clear. A start of 10 March gives 10 to 31 March, 22 days; an end of 12 June
        // gives 1 to 12 June, 12 days.
        const int days = ArtikGunSuresi(from, to);
        periods.appendRow({{QStringLiteral("DONEM"), periods.rowCount() + 1},
                           {QStringLiteral("BASLANGIC_TARIHI"), dateValue(from)},
                           {QStringLiteral("BITIS_TARIHI"), dateValue(to)},
                           {QStringLiteral("ARTIK_GUN_SURESI"), days},
                           {QStringLiteral("YEMEK_GUN"), periodDays(yemekGun, days)},
                           {QStringLiteral("YOL_GUN"), periodDays(yolGun, days)}});
    };
    if (start.isValid() && start < lastOfMonth(start))
        add(start, lastOfMonth(start));
    // An end on the last day of its month closes a full month and leaves no days over.
    if (end.isValid() && end != lastOfMonth(end))
        add(QDate(end.year(), end.month(), 1), end);
}

bool AppendArtikGun(MemTable &periods)
{
    // At the limit the table is left unchanged and false tells the caller to refuse the new
    // period.
    if (periods.rowCount() >= kArtikGunMaxDonem)
        return false;
    periods.appendRow({{QStringLiteral("DONEM"), periods.rowCount() + 1}, {QStringLiteral("ARTIK_GUN_SURESI"), 0}});
    return true;
}

void RecountArtikGun(MemTable &periods, int row)
{
    const QDate start = fieldToDate(periods.value(row, QStringLiteral("BASLANGIC_TARIHI")));
    const QDate end = fieldToDate(periods.value(row, QStringLiteral("BITIS_TARIHI")));
    // While either date is missing the stored length is kept, so a half-filled row does not lose
    // it.
    if (start.isValid() && end.isValid())
        periods.setValue(row, QStringLiteral("ARTIK_GUN_SURESI"), ArtikGunSuresi(start, end));
}

void StoreArtikGun(const MemTable &periods, SqlDataSet &stored, int itemId)
{
    QList<QVariant> kept;
    for (int row = 0; row < periods.rowCount(); ++row) {
        const QVariant id = periods.value(row, QStringLiteral("ID"));
        // A row whose ID is still stored is updated; one without an ID, or whose ID is no longer
        // found, is added as new.
        if (!id.isNull() && stored.locate(QStringLiteral("ID"), id)) {
            stored.edit();
            kept.append(id);
        } else {
            stored.append();
        }
        stored.setValue(QStringLiteral("DOSYA_POZ_ID"), itemId);
        // The key is left out of the copy, as it identifies the stored row.
        for (const QString &column : ArtikGunColumns())
            if (column != QLatin1String("ID"))
                stored.setValue(column, periods.value(row, column));
        stored.post();
        // The ID of an added row is read after the post and noted as kept, otherwise the sweep
        // below would delete the row just written.
        kept.append(stored.value(QStringLiteral("ID")));
    }
    // Stored rows the user removed are deleted from the last to the first, so a removal does not
    // shift the rows still to be checked.
    for (int row = stored.recordCount() - 1; row >= 0; --row) {
        stored.moveTo(row);
        if (!kept.contains(stored.value(QStringLiteral("ID"))))
            stored.remove();
    }
}
