/*
 * Holds the rules and SQL of the pool table POZ, with no widgets. A material list passes through
 * two steps: ReadMaterialSheet turns sheet cells into trimmed rows, then MaterialTransfer::run
 * inserts or overwrites a POZ row for each, leaving decisions about existing codes to the ask
 * callback. The bulk VAT change picks its rows with VatRowsQuery, then updates them one by one by
 * key. Rows with SAHIBI 0 are kept out of deletion and of import overwrites.
 */
#include "ItemPool.h"

#include "AmountEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "DialogPresenter.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

#include <optional>

namespace {

// Only text is folded here. The needle must already have gone through TrUpperCase, so a caller
// folds it once for several columns.
bool containsFolded(const QString &text, const QString &foldedNeedle)
{
    return TrUpperCase(text).contains(foldedNeedle);
}

// Builds "GREATEST(G_1, G_2, ..., G_31) > 0". A row with no price on any day gives null, which
// WHERE does not accept.
QString positiveDealerPrice()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days.append(QStringLiteral("G_%1").arg(day));
    // GREATEST skips the days without a price.
    return QStringLiteral("GREATEST(") + days.join(QStringLiteral(", ")) + QStringLiteral(") > 0");
}

QVariant kdvOfCell(const SpreadsheetSheet &sheet, int row)
{
    const QVariant cell = sheet.value(row, 5);
    if (cell.metaType() == QMetaType::fromType<Decimal>())
        return cell;
    const QString text = sheet.text(row, 5).trimmed();
    if (text.isEmpty())
        return {};
    // A comma marks an amount as typed by hand: "18,5" goes to ParseTypedAmount, while "18" or
    // "18.5" goes to Decimal::parse. Text that neither can read ends as a null rate, not as 0.
    const std::optional<Decimal> number =
        text.contains(u',') ? ParseTypedAmount(text) : Decimal::parse(text);
    return number ? QVariant::fromValue(*number) : QVariant();
}

// Index 0 is the rate column of DOSYA_POZ, index 1 that of POZ; rateColumn relies on this order.
const QString kRateColumn[] = {QStringLiteral("KDV"), QStringLiteral("KDV_ORANI")};

QString rateColumn(VatTarget target)
{
    return kRateColumn[target == VatTarget::Pool ? 1 : 0];
}

} // namespace

int PoolTeminTuruOfFile(int fileTeminTuru)
{
    return fileTeminTuru == 2 ? PoolMal : PoolHizmet;
}

// DISTINCT gives at most one row per fuel kind, so dealer prices in several years cannot repeat a
// pool row. The left joins keep pool rows that have no timesheet or fuel, and POZ_ID fixes the
// order among equal codes.
QString PoolListQuery()
{
    return QStringLiteral(
               "SELECT p.*, c.KOD AS PUANTAJ_KODU, f.AKARYAKIT_ID AS AKARYAKIT_ID_1 FROM POZ p "
               "LEFT JOIN PUANTAJ_CETVEL c ON c.PUANTAJ_CETVEL_ID = p.PUANTAJ_CETVEL_ID "
               "LEFT JOIN (SELECT DISTINCT AKARYAKIT_ID FROM AKARYAKIT_BAYI_SATIS "
               "WHERE YIL BETWEEN CAST(:pDosyaBasYil AS int) AND CAST(:pDosyaBitYil AS int) AND ") +
           positiveDealerPrice() +
           QStringLiteral(") f ON f.AKARYAKIT_ID = p.AKARYAKIT_ID ORDER BY p.KODU, p.POZ_ID");
}

bool PoolFilter::matches(int rowTeminTuru, int rowKind, const QString &kodu, const QString &tanimi,
                         const QString &birim) const
{
    // A filter of 0 still drops rows without a procurement kind: it passes 1 and 2 but not 0. A
    // filter of 2 passes only 2.
    if (teminTuru > 0 ? rowTeminTuru != teminTuru : rowTeminTuru <= 0)
        return false;
    if (kind > 0 && rowKind != kind)
        return false;
    if (search.isEmpty())
        return true;
    const QString needle = TrUpperCase(search);
    return containsFolded(kodu, needle) || containsFolded(tanimi, needle) ||
           containsFolded(birim, needle);
}

// Length is measured after trimming. With "BETON" in force, typing "ab " keeps "BETON", "abc"
// replaces it, and blanks alone clear it.
QString PoolFilter::searchAfterTyping(const QString &current, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return text.size() > 2 ? text : current;
}

QString CheckMarkText(const QVariant &picked)
{
    return picked.toBool() ? QStringLiteral("✔") : QString();
}

bool IsShippedPoolRow(const QVariant &sahibi)
{
    // The null test is needed because toInt() turns null into 0, which would make a row without an
    // owner look shipped.
    return !sahibi.isNull() && sahibi.toInt() == 0;
}

const QString &ShippedPoolRowText()
{
    static const QString text = QStringLiteral(
        "Bu kalem programın orjinal verisi olarak tanımlanmıştır.Değişiklik ve silme "
        "işlemi yapamazsınız.");
    return text;
}

// IS DISTINCT FROM also lets rows with a null SAHIBI be deleted; a plain <> 0 would yield null for
// them and match nothing.
void DeletePoolRow(int pozId)
{
    // The shipped rows are refused by the screen; the statement refuses them too.
    ExecSql(
        QStringLiteral("DELETE FROM POZ WHERE POZ_ID = :PrmPozID AND SAHIBI IS DISTINCT FROM 0"),
        {{QStringLiteral(":PrmPozID"), pozId}});
}

// exceptPozId is the row being edited, so saving it with its own code unchanged does not count as
// a clash.
bool PoolCodeTaken(const QString &kodu, int exceptPozId)
{
    return CountRecords(QStringLiteral("POZ WHERE KODU = :PrmKodu AND POZ_ID <> :PrmPozID"),
                        {{QStringLiteral(":PrmKodu"), kodu},
                         {QStringLiteral(":PrmPozID"), exceptPozId}}) > 0;
}

QStringList UnitChoicesOfTable(const QString &puantajTablo)
{
    // Padding and case are evened out first, so " puantaj_12 " still gives "Gün" and "Ay".
    const QString table = puantajTablo.trimmed().toUpper();
    if (table == QLatin1String("PUANTAJ_1") || table == QLatin1String("PUANTAJ_12"))
        return {QStringLiteral("Gün"), QStringLiteral("Ay")};
    if (table == QLatin1String("PUANTAJ_2") || table == QLatin1String("PUANTAJ_13"))
        return {QStringLiteral("Saat"), QStringLiteral("Gün"), QStringLiteral("Ay")};
    return {};
}

bool KindTakesFuelAndIndex(int kind)
{
    return kind != 11 && kind != 23;
}

QList<MaterialRow> ReadMaterialSheet(const SpreadsheetSheet &sheet)
{
    QList<MaterialRow> rows;
    const int last = sheet.usedRange().last.row;
    for (int row = 2; row <= last; ++row) {
        MaterialRow material;
        // Trimming comes before the cut, so leading blanks do not use up the 50 characters. A code
        // cell holding only blanks counts as empty and ends the reading.
        material.kodu = sheet.text(row, 1).trimmed().left(50);
        if (material.kodu.isEmpty())
            break;
        material.tanimi = sheet.text(row, 2).trimmed().left(250);
        material.birim = sheet.text(row, 3).trimmed().left(50);
        material.aciklama = sheet.text(row, 4).trimmed().left(100);
        material.kdvOrani = kdvOfCell(sheet, row);
        rows.append(material);
    }
    return rows;
}

QString MaterialOverwriteHeader(const QString &kodu)
{
    return QStringLiteral("Tekrarlanan Kalem Kodu: \"") + kodu + QLatin1Char('"');
}

const QString &MaterialOverwriteQuestion()
{
    static const QString text = QStringLiteral("Mevcut Olan Kalem Kaydının Üzerine Yazılsınmı ?");
    return text;
}

// Each row is written by its own statement and no transaction is opened here, so an exception in
// the middle leaves the handling of earlier rows to the caller. A code that occurs twice in the
// list finds the row just inserted and is then asked about.
int MaterialTransfer::run(const QList<MaterialRow> &rows) const
{
    int written = 0;
    // 0 means no standing answer; otherwise it holds mrYesToAll or mrNoToAll.
    int remembered = 0;
    for (const MaterialRow &row : rows) {
        // Called before any skip, so progress also counts rows that are not written.
        if (step)
            step();
        SqlParams params = {{QStringLiteral(":PrmKodu"), row.kodu},
                            {QStringLiteral(":PrmTanimi"), row.tanimi},
                            {QStringLiteral(":PrmBirim"), row.birim},
                            {QStringLiteral(":PrmKdv"), row.kdvOrani},
                            {QStringLiteral(":PrmTeminTuru"), teminTuru},
                            {QStringLiteral(":PrmKind"), kind}};
        // If several rows share the code, the lowest POZ_ID is the one checked and overwritten.
        auto existing = CreateParamQuery(
            QStringLiteral("SELECT POZ_ID, SAHIBI FROM POZ WHERE KODU = :PrmKodu ORDER BY POZ_ID"),
            {{QStringLiteral(":PrmKodu"), row.kodu}}, true);
        if (existing->isEmpty()) {
            // The rate is stored whole, 18.4 as 18, and a null rate stays null. The cast gives a
            // null parameter a type.
            ExecSql(QStringLiteral("INSERT INTO POZ (KODU, TANIMI, BIRIM, KDV_ORANI, TEMIN_TURU, "
                                   "PUANTAJ_CETVEL_ID) VALUES (:PrmKodu, :PrmTanimi, :PrmBirim, "
                                   "round(CAST(:PrmKdv AS numeric)), :PrmTeminTuru, :PrmKind)"),
                    params);
            ++written;
            continue;
        }
        if (IsShippedPoolRow(existing->value(QStringLiteral("SAHIBI"))))
            continue;
        // With A, B and C already in the pool, "yes to all" at A overwrites B and C without
        // asking. "No to all" skips existing codes only; new ones are still inserted.
        int answer = remembered;
        if (answer == 0) {
            answer = ask(row.kodu);
            if (answer == mrYesToAll || answer == mrNoToAll)
                remembered = answer;
        }
        if (answer == mrCancel)
            break;
        if (answer != mrYes && answer != mrYesToAll)
            continue;
        params.insert(QStringLiteral(":PrmPozID"), existing->value(QStringLiteral("POZ_ID")));
        ExecSql(QStringLiteral(
                    "UPDATE POZ SET KODU = :PrmKodu, TANIMI = :PrmTanimi, BIRIM = :PrmBirim, "
                    "KDV_ORANI = round(CAST(:PrmKdv AS numeric)), TEMIN_TURU = :PrmTeminTuru, "
                    "PUANTAJ_CETVEL_ID = :PrmKind WHERE POZ_ID = :PrmPozID"),
                params);
        ++written;
    }
    return written;
}

QString VatRowsQuery(VatTarget target)
{
    const QString rate = rateColumn(target);
    // A null :PrmKdv makes the first half true and lists every rate, including rows whose rate is
    // null. With 18 only rows holding exactly 18 remain.
    const QString filter =
        QStringLiteral("(CAST(:PrmKdv AS int) IS NULL OR %1 = CAST(:PrmKdv AS int))").arg(rate);
    if (target == VatTarget::Pool)
        return QStringLiteral("SELECT * FROM POZ WHERE TEMIN_TURU = 2 AND ") + filter +
               QStringLiteral(" ORDER BY KODU, POZ_ID");
    return QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND ") + filter +
           QStringLiteral(" ORDER BY KODU");
}

QString VatChangeQuestion(int oldRate, int newRate)
{
    // The rates are joined with +, so the literal percent signs cannot be taken for arg() markers:
    // 10 and 20 read "%10" and "%20".
    return QStringLiteral("Listedeki %") + QString::number(oldRate) +
           QStringLiteral(" Kdv li kalemler Kdv si %") + QString::number(newRate) +
           QStringLiteral(" olarak güncellenecektir.") + QLatin1Char('\n') +
           QStringLiteral("Bu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?");
}

// dosyaId matters only for FileItems. The rows are read first and then updated by key, so changing
// a rate does not disturb the list being walked.
int ChangeVatRates(VatTarget target, int dosyaId, int oldRate, int newRate)
{
    const bool pool = target == VatTarget::Pool;
    SqlParams listParams = {{QStringLiteral(":PrmKdv"), oldRate}};
    if (!pool)
        listParams.insert(QStringLiteral(":PrmDosyaID"), dosyaId);
    auto rows = CreateParamQuery(VatRowsQuery(target), listParams, true);
    const QString key = pool ? QStringLiteral("POZ_ID") : QStringLiteral("DOSYA_POZ_ID");
    // The pool statement tests TEMIN_TURU again, so a row that stopped being goods after the read
    // is left alone and not counted.
    const QString update =
        pool ? QStringLiteral("UPDATE POZ SET KDV_ORANI = :PrmKdv WHERE POZ_ID = :PrmID "
                              "AND TEMIN_TURU = 2")
             : QStringLiteral("UPDATE DOSYA_POZ SET KDV = :PrmKdv WHERE DOSYA_POZ_ID = :PrmID");
    TransactionGuard tx;
    int changed = 0;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        changed += ExecSqlRowsAffected(update, {{QStringLiteral(":PrmKdv"), newRate},
                                                {QStringLiteral(":PrmID"), rows->value(key)}});
    }
    // Reached only when every update has gone through; an exception leaves the function before the
    // commit.
    tx.commit();
    return changed;
}
