#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class SqlDataSet;

// The rules of a labour item of kind 1 that read and write without a
// screen: its new-row defaults, quantity and period, the meal and transport
// block, the wage figures, the page flow of its form and the rows it writes
// beside itself when it is saved.

// The contract-file values a labour item follows.
struct LabourFile
{
    int dosyaId = 0;
    int teminTuru = 0;    // 2 goods, else service
    int sozlesmeTipi = 0; // 1 lump sum, 2 unit price
    Decimal sozlesmeBedeli;
    QDate teslimTarihi;
    QDate iseBaslama;
    QDate isBitis;
    bool yemekVar = false;
    bool yolVar = false;
    Decimal yemBazBedel;
    Decimal yolBazBedel;
    QVariant yemekGunSayisi;
    QVariant yolGunSayisi;
    bool yemYolPozBazli = false;   // YEMYOLPOZBAZVARMI
    bool yukleniciKariEkle = false; // P_YUKLENICIKARIEKLE
    QVariant yukleniciKarOrani;
    bool karOraniKalemBazli = false; // YUKLENICI_KAR_ORANI_KALEM_BAZLI
    int unitPriceDecimals = 2;
    Decimal normalMesai;
    Decimal yarimMesai;
    bool fazlaMesaiVar = false; // FAZLA_MESAI_VAR: the file pays overtime
    Decimal mesai;              // MESAI: the file's daily working hours
    bool zamKalemBazli = false; // KALEMBAZLIUCRETZAMMI: wage raises per item

    bool service() const { return teminTuru != 2; }
};
// The file's row, with the decimals and working hours the session holds.
LabourFile LoadLabourFile(int dosyaId, int unitPriceDecimals, const Decimal &normalMesai,
                          const Decimal &yarimMesai);

inline const QString kBirimAy = QStringLiteral("Ay");
inline const QString kBirimGun = QStringLiteral("Gün");
inline const QString kBirimSaat = QStringLiteral("Saat");

// The staff columns every labour kind starts a new row with: no holiday
// work, normal staff, the file's shift hours and its meal and transport fees.
void ApplyStaffRowDefaults(SqlDataSet &item, const LabourFile &file);

void ApplyLabourDefaults(SqlDataSet &item, const LabourFile &file);
// A changed unit: a monthly item is no public-holiday item, an hourly item
// gets no meal or transport; a new row (or the file's defaults pushed into
// an item) takes the file's meal and transport.
void ApplyUnitRules(SqlDataSet &item, const LabourFile &file, bool fileDefaults);
// MIKTAR := ISCISAY × ISCISURE (no duration counts 1, no workers 0).
void ApplyQuantity(SqlDataSet &item);
// Days of the item's period (end − start + 1), 0 without both dates.
int PeriodDays(const SqlDataSet &item);
// Units other than 'Ay': ISIN_SURESI := the period's days + " Gün".
void ApplyPeriodText(SqlDataSet &item);

// Whole days × deduction of meal and of transport.
struct MealTransportTotals
{
    Decimal yemek;
    Decimal yol;
    Decimal total() const { return yemek + yol; }
};
MealTransportTotals MealTransportOf(const SqlDataSet &item);
// The deduction per missing meal and transport day: the daily gross costs
// unless typed by hand, 0 without days or a daily amount.
void ApplyDeductionAmounts(SqlDataSet &item, const Decimal &yemekBrut, const Decimal &yolBrut);

// The days the daily deduction is counted over: "Sabit Gün Hesabı"
// (GUNLUK_UCRET_KESINTI_YONTEMI 1) 30 a whole month of the duration,
// "Gerçek Gün Hesabı" the days of the period.
int DeductionDayCount(const SqlDataSet &item);
// NETMAAS and GUNLUKUCRET from the price, the period, the deduction method
// and the meal/transport total; typed values win where their box is ticked.
void ApplyWageFigures(SqlDataSet &item, const LabourFile &file);

// The form's pages: 0 item, 1 wage raises, 2 holidays, 3 overtime, 4 Madde 6.
// The raises page comes first where the file keeps raises per item.
struct LabourPageState
{
    bool resmiTatil = false;
    QString birim;
    bool madde6Shown = true;
    bool fazlaMesai = false; // the file pays overtime: page 3 is on the way
    bool zamKalemBazli = false; // raises per item: page 1 is on the way
};
// The page "İleri" leads to, or `from` when none; ileriEnabled is the state
// "İleri" is left in.
int NextLabourPage(int from, const LabourPageState &state, bool &ileriEnabled);
int PreviousLabourPage(int from, const LabourPageState &state);
// "İleri" on a page the user stays on.
bool LabourIleriEnabled(int page, const LabourPageState &state);

// The missing-day sub-item ("/1") of a unit-price file's item: a monthly
// item has one priced at its daily rate; any other unit has none.
void SyncEksikGunKalemi(const SqlDataSet &item, const QString &oncekiKod, int sozlesmeTipi);

// The monthly fee rows and wage raises the user entered before the item
// existed (under the user's PendingItemId) belong to it now; those left when
// the form closes unsaved go. Another user's pending rows stay as they are.
void LinkPendingItemRows(int dosyaId, int dosyaPozId, int userId);
void DropPendingItemRows(int dosyaId, int userId);

// The percentages above the minimum wage the price difference keeps for the
// item in the active payment, when it keeps a row.
struct StoredMinimumWageRates
{
    bool found = false;
    QVariant tender;  // T_ASGARI_UCRET_F_ORAN
    QVariant current; // G_ASGARI_UCRET_F_ORAN
};
StoredMinimumWageRates ReadStoredMinimumWageRates(int dosyaPozId, int hakedisId);
// The questions the save asks about them, in order, each with what "Evet"
// updates; empty when both agree with the item's rate.
struct MinimumWageQuestion
{
    QString text;
    enum Update
    {
        BothInUnlockedPayments,
        TenderInActivePayment,
        CurrentInActivePayment
    } update;
};
QList<MinimumWageQuestion> MinimumWageQuestions(const QVariant &itemRate,
                                                const StoredMinimumWageRates &stored);
// The updates the user agrees to, asked in order through `agree`.
QList<MinimumWageQuestion::Update> AgreedMinimumWageUpdates(int dosyaPozId, int hakedisId, const QVariant &itemRate,
                                                            const std::function<bool(const QString &)> &agree);
void ApplyMinimumWageUpdate(MinimumWageQuestion::Update update, int dosyaPozId, int dosyaId,
                            int hakedisId, const QVariant &itemRate);
// Asks the questions about the item's rate in the payment, in order, and
// returns the updates the user agreed to.
QList<MinimumWageQuestion::Update> AgreedMinimumWageUpdates(const QVariant &itemRate, int dosyaPozId, int hakedisId,
                                                            const std::function<bool(const QString &)> &ask);
