/*
 * Holds the rules behind the item lists of a file: which grid a DOSYA_POZ row belongs to, what it
 * adds to the totals, and how items are copied, deleted and edited by hand. A row with a POZ_ID is
 * a sub-item of the item that field names, and most rules turn on this and on the kind. For the
 * totals, FooterOf sums one grid, ItemsTotal joins the two footers and CloseWarningFor compares
 * the result with the contract. CopyItem and DeleteItem make their changes inside one
 * TransactionGuard. DeleteRefusal is to be asked before DeleteItem, which repeats just its check
 * for locked quantities.
 */
#include "ItemListRules.h"

#include "AltKalemTipleri.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "ItemRecord.h"
#include "Permissions.h"
#include "RoundDigits.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

const QString kKind = QStringLiteral("PUANTAJ_CETVEL_ID");
const QString kPozId = QStringLiteral("POZ_ID");
const QString kDikkatAyari = QStringLiteral("SOZLESMEKALEMUYARI");

bool isSubItem(const DataRow &row)
{
    return !row.value(kPozId).isNull();
}

bool isLabourKind(int kind)
{
    return kind == 1 || kind == 2;
}

SqlParams itemParam(int dosyaPozId)
{
    return {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}};
}

// The condition becomes part of the statement, so callers pass fixed text and hand over values
// through params. The rows come back open, in order of their number, and can be edited and posted.
std::unique_ptr<SqlDataSet> itemRows(const QString &where, const SqlParams &params)
{
    auto rows = CreateParamQuery(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE ") + where +
                                     QStringLiteral(" ORDER BY KODU"),
                                 params, false);
    rows->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    rows->open();
    return rows;
}

// A copy of the source's current row under another number and parent.
int insertCopy(SqlDataSet &target, const SqlDataSet &source, const QString &kodu,
               const QVariant &pozId)
{
    target.append();
    // Number and parent are set after this copy, which would otherwise put the source's values
    // over them.
    CopySameNamedFields(target, source);
    target.setValue(QStringLiteral("KODU"), kodu);
    target.setValue(kPozId, pozId);
    target.post();
    return target.asInt(QStringLiteral("DOSYA_POZ_ID"));
}

// The suffix a sub-item's copy takes after the copy's number; empty for a
// row that is no generated sub-item, which is not copied.
QString copySuffix(const SqlDataSet &subItem)
{
    // Kind 21 brings its own plain number. Other sub-items get theirs from the type with their
    // SIRA_NO, less its first character, because CopyItem puts the '/' in front itself.
    if (subItem.asInt(kKind) == 21)
        return subItem.asString(QStringLiteral("SADE_KODU"));
    const AltKalemTipi *tip = AltKalemTipiBySiraNo(subItem.asInt(QStringLiteral("SIRA_NO")));
    return tip ? tip->ek.mid(1) : QString();
}

} // namespace

// Kind 19 belongs here in any case. A main item of kind 1 or 2 does so unless it is holiday work
// or counted in hours: with the unit "Ay" it is an upper row, with "Saat" it is not. Sub-items of
// these two kinds are judged by SIRA_NO alone.
bool IsUpperGridRow(const DataRow &row)
{
    const int kind = row.asInt(kKind);
    if (kind == 19)
        return true;
    if (!isLabourKind(kind))
        return false;
    if (isSubItem(row)) {
        const int sira = row.asInt(QStringLiteral("SIRA_NO"));
        return sira == 11 || sira == 12 || sira == 13;
    }
    return row.asInt(QStringLiteral("RESMITATILCALISMA")) == 0 &&
           row.asString(QStringLiteral("BIRIM")) != QStringLiteral("Saat");
}

bool IsHiddenUpperSubItem(const DataRow &row)
{
    // This check comes first, so a main item whose own number happens to contain "/1" stays
    // visible.
    if (!isSubItem(row))
        return false;
    const QString kodu = row.asString(QStringLiteral("KODU"));
    return kodu.contains(QStringLiteral("/1")) || kodu.contains(QStringLiteral("/4")) ||
           kodu.contains(QStringLiteral("/5"));
}

// These are the same sub-items of kind 22 for which ItemAmount gives no amount.
bool IsHiddenLowerSubItem(const DataRow &row)
{
    return isSubItem(row) && row.asInt(kKind) == 22;
}

// Returns an invalid QVariant, not 0, for rows that have no amount of their own. For the others
// the product is rounded once, after the multiplication.
QVariant ItemAmount(const DataRow &row, int unitPriceDecimals)
{
    const int kind = row.asInt(kKind);
    if ((kind == 21 && !isSubItem(row)) || (kind == 22 && isSubItem(row)))
        return {};
    const Decimal amount =
        row.asDecimal(QStringLiteral("MIKTAR")) * row.asDecimal(QStringLiteral("BIRIM_FIYATI"));
    return QVariant::fromValue(RoundDigits(unitPriceDecimals, amount));
}

GridFooter FooterOf(const SqlDataSet &rows)
{
    GridFooter footer;
    // The field positions are looked up once, before the loop over the records.
    const int amount = rows.fieldIndex(QStringLiteral("TUTAR"));
    const int percentage = rows.fieldIndex(QStringLiteral("PURSANTAJ"));
    const int pozId = rows.fieldIndex(kPozId);
    const int copyMesai = rows.fieldIndex(QStringLiteral("COPYMESAI"));
    const int kind = rows.fieldIndex(kKind);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Main items count, and of the sub-items just those marked with COPYMESAI 10000 or of kind
        // 21. The others are left out of the number of rows as well as of both sums.
        const bool counts = rows.valueAt(row, pozId).isNull() ||
                            rows.valueAt(row, copyMesai).toInt() == 10000 ||
                            rows.valueAt(row, kind).toInt() == 21;
        if (!counts)
            continue;
        ++footer.count;
        // A value that yields no Decimal adds zero, so the row is still counted.
        footer.amount += Decimal::fromVariant(rows.valueAt(row, amount)).value_or(Decimal());
        footer.percentage += Decimal::fromVariant(rows.valueAt(row, percentage)).value_or(Decimal());
    }
    return footer;
}

Decimal ItemsTotal(const GridFooter &upper, const GridFooter &lower, int sozlesmeTipi,
                   int percentageDecimals)
{
    // Type 1 contracts are totalled in percent, the others in money. Each grid is rounded before
    // adding, so the total matches the two rounded footers: 10.004 and 10.004 give 20.00, where
    // rounding the sum of 20.008 would give 20.01.
    if (sozlesmeTipi == 1)
        return RoundDigits(percentageDecimals, lower.percentage) +
               RoundDigits(percentageDecimals, upper.percentage);
    return RoundDigits(2, lower.amount) + RoundDigits(2, upper.amount);
}

// A file without items gives no warning. For type 1 the percentages must come to exactly 100 after
// rounding, and dikkatAyari plays no part. For other types it does: a contract of 1000.00 with
// items of 999.99 warns at 0 or 1 and is silent from 2 on.
CloseWarning CloseWarningFor(bool hasItems, int sozlesmeTipi, const Decimal &sozlesmeBedeli,
                             const Decimal &itemsTotal, int percentageDecimals, int dikkatAyari)
{
    if (!hasItems)
        return CloseWarning::None;
    if (sozlesmeTipi == 1)
        return RoundDigits(percentageDecimals, itemsTotal) == Decimal(100)
                   ? CloseWarning::None
                   : CloseWarning::PercentageNot100;
    if (RoundDigits(2, sozlesmeBedeli) != RoundDigits(2, itemsTotal) && dikkatAyari < 2)
        return CloseWarning::AmountsDiffer;
    return CloseWarning::None;
}

int ReadDikkatAyari()
{
    return ReadSettingInt(kDikkatAyari, ScopeFile, 0, 0);
}

void ArmDikkatMesaji()
{
    // The 1 lies below the 2 from which CloseWarningFor keeps quiet, so a difference in amounts is
    // reported. Key and scope have to match those in ReadDikkatAyari.
    WriteSettingInt(kDikkatAyari, 1, ScopeFile, 0, 0);
}

QString SubItemEditText(const QString &kodu, const QString &tanimi, const QString &anaKodu,
                        const QString &anaTanimi)
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("\"") + kodu + QLatin1Char(' ') + tanimi + QStringLiteral("\" Kalemi: ") + cr +
           QStringLiteral("\"") + anaKodu + QLatin1Char(' ') + anaTanimi + QStringLiteral("\"") +
           QStringLiteral(" Kalemi için;") + cr +
           QStringLiteral("Hesaplanan Fazla Mesai/Çalışma Miktarının Aktarılacağı Kalemdir.") + cr +
           QStringLiteral("Bu Kalem için Düzenleme İşlemini İlgili Kalemin \"Fazla Mesai/Çalışma Kalem "
                          "Tanımı\" Penceresinden Yapınız.");
}

// Takes the lowest free number: "G1" becomes "G1/KOPYA1", or "G1/KOPYA2" if the first exists. The
// search covers the whole table and not one file, so the same item number in another file counts
// as taken too.
QString CopyNumber(const QString &kodu)
{
    for (int n = 1;; ++n) {
        const QString candidate = kodu + QStringLiteral("/KOPYA") + QString::number(n);
        if (CountRecords(QStringLiteral("DOSYA_POZ WHERE KODU = :PrmKodu"),
                         {{QStringLiteral(":PrmKodu"), candidate}}) == 0)
            return candidate;
    }
}

int CopyItem(int dosyaPozId, const QString &dosyaNo, const QString &formName)
{
    const auto source = itemRows(QStringLiteral("DOSYA_POZ_ID = :PrmDosyaPozID"), itemParam(dosyaPozId));
    if (source->isEmpty())
        throw AppError(QStringLiteral("Kopyalanacak kalem bulunamadı."));
    const QString kodu = CopyNumber(source->asString(QStringLiteral("KODU")));
    // The condition is never true, so this opens an empty set that has the table's fields and
    // serves just for adding rows.
    const auto target = itemRows(QStringLiteral("1 = 0"), {});

    TransactionGuard transaction;
    // The item goes first, because the holiday rows and sub-items below need its new id. The empty
    // parent makes the copy a main item.
    const int copy = insertCopy(*target, *source, kodu, QVariant());
    WriteItemAuditRow(LogOther, copy,
                      QStringLiteral("Dosya Kalem Kopyalama İşlemi:") + kodu + QStringLiteral(" - ") +
                          target->asString(QStringLiteral("TANIMI")),
                      {dosyaNo, formName});
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI, "
                           "YARIM_GUN_SEC) SELECT :PrmKopya, TATIL_TIP_ID, SECILI, YARIM_GUN_SEC "
                           "FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY ID"),
            {{QStringLiteral(":PrmKopya"), copy}, {QStringLiteral(":PrmDosyaPozID"), dosyaPozId}});
    const auto subItems = itemRows(QStringLiteral("POZ_ID = :PrmDosyaPozID"), itemParam(dosyaPozId));
    // The copies are added through target, a separate data set, so this loop goes over the
    // original sub-items undisturbed.
    for (int row = 0; row < subItems->recordCount(); ++row) {
        subItems->moveTo(row);
        const QString suffix = copySuffix(*subItems);
        // The sub-item follows the copy's number: under "G1/KOPYA1" a suffix "X" becomes
        // "G1/KOPYA1/X". Rows without a suffix are left out.
        if (!suffix.isEmpty())
            insertCopy(*target, *subItems, kodu + QLatin1Char('/') + suffix, copy);
    }
    transaction.commit();
    return copy;
}

// Returns the first reason against deleting, or an empty string when there is none. A missing item
// gives an empty string too, and DeleteItem then does nothing. The checks on the parent, on
// contract increases and on locked quantities hold for every kind, and the last ones differ by
// kind.
QString DeleteRefusal(int dosyaPozId, int hakedisId)
{
    const auto item = itemRows(QStringLiteral("DOSYA_POZ_ID = :PrmDosyaPozID"), itemParam(dosyaPozId));
    if (item->isEmpty())
        return {};
    if (item->asInt(kPozId) >= 1)
        return QStringLiteral("Fazla Mesai/Yemek,Yol Kalemidir Silinemez.");
    if (item->asInt(QStringLiteral("EK_POZ")) != 0 &&
        CountRecords(QStringLiteral("DOSYA_SOZLESME_ARTIS_DETAY WHERE DOSYA_POZ_ID = :PrmDosyaPozID "
                                    "AND (MIKTAR_ARTAN > 0 OR MIKTAR_AZALAN > 0)"),
                     itemParam(dosyaPozId)) > 0)
        return QStringLiteral("İlgili Poz, Ek Pozdur. Sözleşme Artışlarında Kullanılmaktadır ..! Pozu "
                              "silmek istiyorsanız, sözleşme artışını silmeniz gerekli.");
    if (const QString locked = LockedQuantityRefusal(dosyaPozId); !locked.isEmpty())
        return locked;
    const int dosyaId = item->asInt(QStringLiteral("DOSYA_ID"));
    // Kind 19 is judged by its price difference and returns before the green book is looked at.
    // Both conditions are needed: a positive sum in a file with a single payment does not stop the
    // deletion.
    if (item->asInt(kKind) == 19) {
        const Decimal ff = SumField(QStringLiteral("POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = "
                                                   ":PrmDosyaPozID AND DOSYA_ID = :PrmDosyaID"),
                                    QStringLiteral("TOPLAMFF"),
                                    {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                                     {QStringLiteral(":PrmDosyaID"), dosyaId}});
        const int payments = CountRecords(QStringLiteral("DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID"),
                                          {{QStringLiteral(":PrmDosyaID"), dosyaId}});
        if (ff > Decimal() && payments > 1)
            return QStringLiteral("Poza ilişkin \"Fiyat Farkı Hesabı\" bulunduğundan silme işlemi "
                                  "gerçekleştirilemez!");
        return {};
    }
    // Looks at the given payment alone. Quantities entered in another payment do not refuse here.
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND "
                                    "HAKEDIS_ID = :PrmHakedisID AND TOPLAM_MIKTAR > 0"),
                     {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                      {QStringLiteral(":PrmHakedisID"), hakedisId}}) > 0)
        return GreenBookEntriesRefusalText();
    return {};
}

const QString &GreenBookEntriesRefusalText()
{
    // Static, so the returned reference stays valid after the call.
    static const QString text = QStringLiteral(
        "Poza ilişkin \"Yeşil Defterde\" veri girişi bulunduğundan silme işlemi "
        "gerçekleştirilemez!\nPozu silmek için öncelikli olarak \"Yeşil Defter\" "
        "bilgilerini temizlemeniz gerekli.");
    return text;
}

void DeleteItem(int dosyaPozId, const QString &dosyaNo, const QString &formName)
{
    // Read before anything is deleted: the kind, the file and the text of the audit row come from
    // this data set once the row itself is gone.
    const auto item = itemRows(QStringLiteral("DOSYA_POZ_ID = :PrmDosyaPozID"), itemParam(dosyaPozId));
    if (item->isEmpty())
        return;
    // Asked again here and thrown as an error, so a locked quantity stops the deletion even if the
    // caller did not ask DeleteRefusal. The other refusals are not repeated.
    if (const QString locked = LockedQuantityRefusal(dosyaPozId); !locked.isEmpty())
        throw AppError(locked);
    const SqlParams params = itemParam(dosyaPozId);
    const QString itemAndSubItems =
        QStringLiteral("(SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :PrmDosyaPozID "
                       "OR POZ_ID = :PrmDosyaPozID)");
    TransactionGuard transaction;
    // This has to run first, because the inner SELECT finds the sub-items through DOSYA_POZ and
    // would come back empty once those rows are deleted.
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID IN ") + itemAndSubItems,
            params);
    if (item->asInt(kKind) == 19)
        ExecSql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = "
                               ":PrmDosyaPozID AND DOSYA_ID = :PrmDosyaID"),
                {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                 {QStringLiteral(":PrmDosyaID"), item->value(QStringLiteral("DOSYA_ID"))}});
    // Sub-items go before the item their POZ_ID points to.
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE POZ_ID = :PrmDosyaPozID"), params);
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"), params);
    // Written before the commit, so the log entry and the deletion belong to the same transaction.
    WriteItemAuditRow(LogDelete, dosyaPozId,
                      QStringLiteral("Dosya Kalem Silme:") + item->asString(QStringLiteral("KODU")) +
                          QStringLiteral(" - ") + item->asString(QStringLiteral("TANIMI")),
                      {dosyaNo, formName});
    transaction.commit();
}

// Three fields can be edited at all, and the percentage is open for every kind in both grids. In
// the upper grid kind 1 is closed, kind 19 opens its quantity but not its price, and other kinds
// open both. In the lower grid the fixed kinds are closed, where kind 21 is fixed as a main item
// but open as a sub-item.
bool ManualEntryEditable(int kind, bool subItem, const QString &field, bool upperGrid)
{
    const bool quantity = field.compare(QLatin1String("MIKTAR"), Qt::CaseInsensitive) == 0;
    const bool price = field.compare(QLatin1String("BIRIM_FIYATI"), Qt::CaseInsensitive) == 0;
    const bool percentage = field.compare(QLatin1String("PURSANTAJ"), Qt::CaseInsensitive) == 0;
    if (!quantity && !price && !percentage)
        return false;
    if (percentage)
        return true;
    if (upperGrid) {
        if (kind == 1)
            return false;
        return kind == 19 ? quantity : true;
    }
    const bool fixedKind = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 20 ||
                           (kind == 21 && !subItem);
    return !fixedKind;
}

// Carries a typed quantity into the fields that depend on it. For kind 19 the quantity is the
// number of workers, so both must stay equal. An item with EK_POZ set has an original quantity of
// 0. The row is not posted here, so that is left to the caller.
void ApplyManualQuantity(SqlDataSet &item)
{
    const QVariant miktar = item.value(QStringLiteral("MIKTAR"));
    if (item.asInt(kKind) == 19)
        item.setValue(QStringLiteral("ISCISAY"), miktar);
    item.setValue(QStringLiteral("ORJ_MIKTAR"),
                  item.asInt(QStringLiteral("EK_POZ")) != 0 ? QVariant(0) : miktar);
}

void ApplyManualPercentage(SqlDataSet &item, const Decimal &sozlesmeBedeli, int unitPriceDecimals)
{
    const Decimal miktar = item.asDecimal(QStringLiteral("MIKTAR"));
    // The unit price divides the share by the quantity: without a quantity it
    // stays as it is.
    if (!(miktar > Decimal()))
        return;
    // A share of 25 percent in a contract of 100000 is 25000, and with a quantity of 4 the unit
    // price becomes 6250. Rounding comes last, so the steps before it work with the unrounded
    // share.
    const Decimal birimFiyat =
        item.asDecimal(QStringLiteral("PURSANTAJ")) * sozlesmeBedeli / 100 / miktar;
    item.setValue(QStringLiteral("BIRIM_FIYATI"), RoundDigits(unitPriceDecimals, birimFiyat));
}
