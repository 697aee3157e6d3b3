/*
 * Prepares the in-memory tables for printing a payment and stores its printed amounts. The payroll
 * rows are loaded first and then summed, once per item code and once over all codes. One shared
 * list of amount columns drives both the table layout and the summing, so a column added there
 * appears in both. The excise part is separate: it spreads finished totals over the rows of its
 * result tables, by rules that depend on the variant.
 */
#include "ServicePrint.h"

#include "DbHelpers.h"
#include "MemTable.h"
#include "SqlDataSet.h"

namespace {

const QString kTutar = QStringLiteral("TUTAR");
const QString kToplamTediye = QStringLiteral("TOPLAMTEDIYE");
const QString kFirmayaOdenecek = QStringLiteral("FIRMAYA_ODENECEK_TUTAR");

QVariant dec(const Decimal &value)
{
    return QVariant::fromValue(value);
}

// The payroll column an amount of the sums adds; empty when the payroll
// keeps none of that name.
QString payrollColumnOf(const QString &amount, const MemTable &payroll)
{
    // Two sums have another name in the payroll: TUTAR reads FIRMAYA_ODENECEK_TUTAR and
    // TOPLAMTEDIYE reads TEDIYE_TOPLAM. The lookup ignores case, so the spelling of the loaded
    // column names does not matter.
    QString column = amount;
    if (amount == kTutar)
        column = kFirmayaOdenecek;
    else if (amount == kToplamTediye)
        column = QStringLiteral("TEDIYE_TOPLAM");
    return payroll.columns().contains(column, Qt::CaseInsensitive) ? column : QString();
}

QVariantMap emptySumRow(int itemId, const QString &code)
{
    QVariantMap row{{QStringLiteral("DOSYA_POZ_ID"), itemId},
                    {QStringLiteral("KODU"), code},
                    {QStringLiteral("TANIMI"), QString()}};
    // Starts each amount at 0, which addInto builds on; an amount the payroll has no column for
    // simply stays 0.
    for (const QString &amount : KalemSumAmountColumns())
        row.insert(amount, dec(Decimal()));
    return row;
}

void addInto(MemTable &target, int row, const QString &amount, const Decimal &value)
{
    target.setValue(row, amount, dec(target.row(row).asDecimal(amount) + value));
}

} // namespace

const QStringList &KalemSumAmountColumns()
{
    // TUTAR and FIRMAYA_ODENECEK_TUTAR are both listed and are both filled from the same payroll
    // column, so they come out equal in the item rows.
    static const QStringList columns = {
        kTutar, QStringLiteral("UCRET_ZAMMI"), QStringLiteral("GECE_YARDIMI"),
        QStringLiteral("TIS_YEMEK_UCRET"), QStringLiteral("TIS_YOL_UCRET"),
        QStringLiteral("FM_SAAT_TIS"), QStringLiteral("FM_TATIL_SAAT_TIS"),
        QStringLiteral("FM_GUN_TIS"), QStringLiteral("RT_CALISMASI_GECE_ZAMMI"),
        QStringLiteral("RT_SAAT_TIS"), QStringLiteral("HT_CALISMASI_TIS"),
        QStringLiteral("HT_CALISMASI_GECE_ZAMMI"), QStringLiteral("COCUK_SGK_PRIM_ISTISNA_TUTARI"),
        QStringLiteral("COCUK_YARDIM_TUTARI"), QStringLiteral("UCRETLI_SOS_IZIN_TUTAR"),
        QStringLiteral("YAKACAK_YARDIMI"), QStringLiteral("OGRENIM_YARDIMI"),
        QStringLiteral("TOPLAM_SILAH_YARDIMI"), QStringLiteral("TOPLAM_DIREKSIYON_YARDIMI"),
        QStringLiteral("TOPLAM_YIPRANMA_YARDIMI"), QStringLiteral("TOPLAM_SORUMLULUK_YARDIMI"),
        QStringLiteral("BAYRAM_YARDIMI"), QStringLiteral("EVLENME_YARDIMI"),
        QStringLiteral("DOGAL_AFET_YARDIMI"), QStringLiteral("SUNNET_YARDIMI"),
        QStringLiteral("DOGUM_YARDIMI"), QStringLiteral("ASKERLIK_YARDIMI"),
        QStringLiteral("OLUM_YARDIMI"), QStringLiteral("IKRAMIYE_YARDIMI"),
        QStringLiteral("KISMI_TOPLAM"), QStringLiteral("TOPLAM_SENDIKAL_KAZANC"),
        QStringLiteral("TIS_YEMEK_ISTISNA"), QStringLiteral("PRIM_MATRAHI"),
        QStringLiteral("TIS_TOPLAM_SGK_ISVEREN_PAYI"), kFirmayaOdenecek,
        QStringLiteral("TOPLAMEKLENENTIS"), kToplamTediye, QStringLiteral("TIS_FARKI")};
    return columns;
}

QStringList KalemSumColumns()
{
    // The three leading names must match the keys set in emptySumRow.
    return QStringList{QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("KODU"),
                       QStringLiteral("TANIMI")} +
           KalemSumAmountColumns();
}

void LoadAylikBordro(MemTable &payroll, int dosyaId, int hakedisId)
{
    // A row without an EKRANTIP counts as type 1. The order by ID also fixes the order of the item
    // rows, since BuildKalemSums appends a code when it first meets it.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT * FROM BORDRO WHERE DOSYA_ID = :PrmDosyaID "
                       "AND HAKEDIS_ID = :PrmHakedisID AND COALESCE(EKRANTIP, 1) = 1 ORDER BY ID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}},
        true);
    // Drops the column list of an earlier load; BuildKalemSums later asks the payroll's columns
    // which amounts exist.
    payroll.setColumns({});
    payroll.loadFrom(*rows);
}

void BuildKalemSums(const MemTable &payroll, MemTable &perItem, MemTable &total)
{
    perItem.setColumns(KalemSumColumns());
    total.setColumns(KalemSumColumns());
    // Maps an item code to its row in perItem. Codes A, B, A with 100, 50 and 25 give a row A of
    // 125 and a row B of 50, and the total row then holds 175.
    QHash<QString, int> rowOfCode;
    for (int p = 0; p < payroll.rowCount(); ++p) {
        const MemRow source = payroll.row(p);
        const QString code = source.asString(QStringLiteral("POZTANIMI"));
        auto found = rowOfCode.find(code);
        // Rows are grouped by POZTANIMI alone, which becomes KODU; DOSYA_POZ_ID is taken from the
        // first payroll row with that code.
        if (found == rowOfCode.end())
            found = rowOfCode.insert(
                code, perItem.appendRow(
                          emptySumRow(source.asInt(QStringLiteral("DOSYA_POZ_ID")), code)));
        for (const QString &amount : KalemSumAmountColumns())
            if (const QString column = payrollColumnOf(amount, payroll); !column.isEmpty())
                addInto(perItem, *found, amount, source.asDecimal(column));
    }
    // Without item rows no total row is added, so an empty payroll does not produce a line of
    // zeros.
    if (perItem.rowCount() == 0)
        return;
    const int sum = total.appendRow(emptySumRow(0, QString()));
    // Adds up the finished item rows, not the payroll, so this must follow the loop above.
    for (int r = 0; r < perItem.rowCount(); ++r)
        for (const QString &amount : KalemSumAmountColumns())
            addInto(total, sum, amount,
                    perItem.row(r).asDecimal(amount == kTutar ? kFirmayaOdenecek : amount));
}

void StorePrintedAmounts(int hakedisId, const Decimal &result, const Decimal &advance)
{
    // Writes two of the columns that WriteBackServicePriceDifference also sets, so the later call
    // wins. The result is rounded to 2 decimals, the advance is stored as given.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = CAST(:PrmTutar AS numeric), "
                           "MAHSUP_AVANS = CAST(:PrmAvans AS numeric) WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), dec(result.rounded(2))},
             {QStringLiteral(":PrmAvans"), dec(advance)},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

void FillExcisePrintTotals(ServiceVariant variant, MemTable &sonuc, MemTable &otv2,
                           const ExcisePrintTotals &totals)
{
    const QString total = QStringLiteral("FFGENELTOPLAM");
    const QString fb = QStringLiteral("ToplamFb");
    const QString f = QStringLiteral("ToplamF");
    // Variants 2 and 3 use one excise total, otvFF, and leave otv2 untouched.
    if (variant != ServiceVariant::V3a && variant != ServiceVariant::V1) {
        for (int r = 0; r < sonuc.rowCount(); ++r)
            sonuc.setValue(r, total, dec(totals.otvFF));
        return;
    }
    Decimal sumFb, sumF;
    for (int r = 0; r < sonuc.rowCount(); ++r) {
        // The same total goes into each row, while Fb and F are summed across the rows for the
        // second table.
        sonuc.setValue(r, total, dec(totals.otvA));
        sumFb += sonuc.row(r).asDecimal(fb);
        sumF += sonuc.row(r).asDecimal(f);
    }
    // Needs the complete sums, so it runs after the first loop. Two sonuc rows with ToplamF 10 and
    // 15 put 25 into each otv2 row; with no sonuc rows both sums are 0.
    for (int r = 0; r < otv2.rowCount(); ++r) {
        otv2.setValue(r, total, dec(totals.otvB));
        otv2.setValue(r, fb, dec(sumFb));
        otv2.setValue(r, f, dec(sumF));
    }
}
