/*
 * Copies the options of a saved contract file into its DOSYA_POZ rows by UPDATE statements, then,
 * for contract type 2, re-saves the labour items one by one. PushOptionsToItems drives the run:
 * overtime, VAT and withholding come first, then allowances and profit, and the re-save comes last
 * so that it starts from rows the statements have already changed. Item ids and computed costs
 * travel through globals, so two pushes must not overlap.
 */
#include "FileOptionsPush.h"

#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

int gKaydedilecekPozID = 0;

namespace {

LabourItemResaver resaver;

// An absent amount becomes a rounded zero, so the column gets a number and not NULL.
QVariant money(const std::optional<Decimal> &value)
{
    return RoundDigits(gDecimalFinancial, value.value_or(Decimal())).toString();
}

// Meal or transport of the main labour items (kinds P01, P02, P01_1).
struct Allowance
{
    bool paid;
    std::optional<int> days;
    std::optional<Decimal> fee;
    Decimal cost;
    // The column names are spliced into the SQL text and not bound, so they must stay literals
    // from this code.
    const char *daysColumn;
    const char *feeColumn;
    const char *deductionColumn;
    // Where this column holds 1, the paid update keeps the row's own deduction.
    const char *handTypedColumn;
    const char *subItem;
};

void pushAllowance(int dosyaId, const Allowance &a)
{
    // Appended after the arg() calls, so the condition itself is not searched for place markers.
    const QString where = QStringLiteral(" WHERE DOSYA_ID = :id AND POZ_ID IS NULL "
                                         "AND PUANTAJ_CETVEL_ID IN (1, 2, 19)");
    const QString days = QLatin1String(a.daysColumn), fee = QLatin1String(a.feeColumn),
                  deduction = QLatin1String(a.deductionColumn);
    if (a.paid) {
        // %3 is both the target and the kept value. A row flagged 1 with a deduction of 50 keeps
        // the 50 but still takes the new days and fee; a row flagged 0 or NULL falls to ELSE and
        // takes the computed cost.
        ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET %1 = :gun, %2 = :bedel, "
                               "%3 = CASE WHEN %4 = 1 THEN %3 ELSE :kesinti END")
                        .arg(days, fee, deduction, QLatin1String(a.handTypedColumn))
                    + where,
                {{QStringLiteral(":id"), dosyaId},
                 {QStringLiteral(":gun"), a.days.value_or(0)},
                 {QStringLiteral(":bedel"), money(a.fee)},
                 {QStringLiteral(":kesinti"), money(a.cost)}});
        return;
    }
    // The hand-typed flag is not asked here: without the allowance a typed deduction goes to 0 as
    // well.
    ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET %1 = 0, %2 = 0, %3 = 0").arg(days, fee, deduction)
                + where,
            {{QStringLiteral(":id"), dosyaId}});
    DeleteAltKalemler(dosyaId, QLatin1String(a.subItem), true);
}

// Three outcomes: a profit kept per item leaves the items' rates alone, a file-wide rate is
// written rounded with 5, and no profit or no rate writes NULL.
void pushProfit(const ContractFileValues &file)
{
    const FileOptions &o = file.options;
    if (o.yukleniciKariEkle && o.karOraniKalemBazli)
        return;
    const QVariant rate = o.yukleniciKariEkle && file.yukleniciKarOrani
                              ? QVariant(RoundDigits(5, *file.yukleniciKarOrani).toString())
                              : QVariant();
    // The cast gives the parameter a type even when the bound value is NULL.
    ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET YUKLENICI_KAR_ORANI = CAST(:oran AS numeric) "
                           "WHERE DOSYA_ID = :id AND POZ_ID IS NULL AND PUANTAJ_CETVEL_ID = 1"),
            {{QStringLiteral(":id"), file.dosyaId}, {QStringLiteral(":oran"), rate}});
}

void resaveLabourItems(int dosyaId)
{
    const auto items = CreateParamQuery(
        QStringLiteral("SELECT DOSYA_POZ_ID, PUANTAJ_CETVEL_ID, KODU FROM DOSYA_POZ "
                       "WHERE DOSYA_ID = :id AND POZ_ID IS NULL AND PUANTAJ_CETVEL_ID IN (1, 2)"),
        {{QStringLiteral(":id"), dosyaId}}, true);
    for (int row = 0; row < items->recordCount(); ++row) {
        const int itemId = items->valueAt(row, 0).toInt();
        {
            // Resets the global when the block ends, also when the resaver throws, and before
            // ReconfigureKalem runs for the same item.
            struct Clear
            {
                ~Clear() { gKaydedilecekPozID = 0; }
            } clear;
            gKaydedilecekPozID = itemId;
            // Calling an empty std::function would throw; without a resaver the item is still
            // reconfigured below.
            if (resaver)
                resaver(items->valueAt(row, 1).toInt());
        }
        ReconfigureKalem(itemId, items->valueAt(row, 2).toString());
    }
}

} // namespace

void SetLabourItemResaver(LabourItemResaver hook) { resaver = std::move(hook); }

// 18 stands in only for a null setting; a stored 0 is returned as 0.
Decimal DefaultKdvOrani()
{
    const QVariant value =
        ReadSetting(QStringLiteral("VARSAYILANKDVORANI"), SettingType::Int, 0, 0, ScopeGlobal);
    return value.isNull() ? Decimal(18) : Decimal(value.toInt());
}

void PushOptionsToItems(const PushInput &input)
{
    const ContractFileValues &file = input.file;
    const FileOptions &o = file.options;
    const SqlParams id{{QStringLiteral(":id"), file.dosyaId}};
    // Filled only when no transaction is open yet; otherwise the commit stays with the caller.
    std::optional<TransactionGuard> ownTransaction;
    if (!TransactionGuard::isOpenOn(QSqlDatabase::database()))
        ownTransaction.emplace();

    if (!file.fazlaMesaiVar) {
        ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0 "
                               "WHERE DOSYA_ID = :id AND FAZLA_MESAI_VAR = 1"),
                id);
        DeleteAltKalemler(file.dosyaId, QStringLiteral("9,10"), true);
    }
    // Only missing rates are filled: an item with a rate of 8, or of 0, keeps it.
    if (file.cokluKdv)
        ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET KDV = :kdv WHERE DOSYA_ID = :id AND KDV IS NULL"),
                {{QStringLiteral(":id"), file.dosyaId},
                 {QStringLiteral(":kdv"), DefaultKdvOrani().toString()}});
    if (!file.cokluTevkifat)
        ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET TEVKIFAT_ORAN_ID = NULL, "
                               "TEVKIFAT_ORAN_ID_SOFOR = NULL WHERE DOSYA_ID = :id"),
                id);
    if (file.sozlesmeTipi == 2) {
        // A cost left over from another file must never reach these items.
        gYemekBrutMaliyet = Decimal();
        gYolBrutMaliyet = Decimal();
        // Leaves its results in the two globals reset above, which the allowances below read, so
        // it has to run before them.
        CalcYemekYolMaliyet(o.yemBazBedel.value_or(Decimal()), o.yolBazBedel.value_or(Decimal()));
        if (input.pozBazliAyarDegisti) {
            pushAllowance(file.dosyaId,
                          {o.yemBedelVarMi, o.yemekGunSayisi, o.yemBazBedel, gYemekBrutMaliyet,
                           "YEMEK_GUN_SAYISI", "YEMBEDEL", "YEMEK_KESINTI_TUTARI",
                           "YEMEK_KESINTI_ELLE_GIRIS", "12"});
            pushAllowance(file.dosyaId,
                          {o.yolBedelVarMi, o.yolGunSayisi, o.yolBazBedel, gYolBrutMaliyet,
                           "YOL_GUN_SAYISI", "YOLBEDEL", "YOL_KESINTI_TUTARI",
                           "YOL_KESINTI_ELLE_GIRIS", "13"});
        }
        pushProfit(file);
        // Must follow the updates above, because the re-save works on the rows they wrote.
        resaveLabourItems(file.dosyaId);
    }
    if (ownTransaction)
        ownTransaction->commit();
}
