/*
 * Writes the totals of a timesheet into the quantity rows of its payment item and of the item's
 * sub-items, in one transaction. TransferPuantaj rounds the totals, locks the rows, replaces the
 * lines of an earlier transfer and commits at the end; sub-items are recognised by the ending of
 * their KODU, such as /1 or /2. Missing targets are reported in the result, and the text functions
 * turn them into messages for the caller to show. Apart from that, a hook lets the green book be
 * asked about and refreshed without this code knowing its window.
 */
#include "PuantajTransfer.h"

#include "DbHelpers.h"
#include "QuantityRows.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// The hook is created on first use and returned by reference, so setting it replaces what the two
// functions at the end of the code call.
PuantajGreenBookHook &greenBook()
{
    static PuantajGreenBookHook hook;
    return hook;
}

// One line meant for a sub-item: suffix is matched against the end of KODU, and text is appended
// to the item's own POZSTR.
struct SubItemLine
{
    QString suffix;
    QString text;
    Decimal amount;
};

} // namespace

// Calls the database function that stores one quantity line. Amounts travel as decimal text and
// are cast in the SQL; a missing tutar is sent as a null string and so arrives as NULL, not as
// zero.
void PuantajMiktarAktar(int hakedisId, int dosyaPozId, int metrajId, int grupId,
                        const QString &tablo, const QString &aciklama, const Decimal &miktar,
                        const Decimal &yuzde, int kayitTur, const std::optional<Decimal> &tutar)
{
    // The quantity columns are floating point; the line text is cut to its
    // column so a long item name cannot fail the transfer.
    ExecSql(QStringLiteral("SELECT SP_PUANTAJ_MIKTAR_AKTAR(:h, :p, :m, :t, :a, :g, "
                           ":mt::double precision, :pt::double precision, :k::smallint, "
                           ":tu::numeric)"),
            {{QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":p"), dosyaPozId},
             {QStringLiteral(":m"), metrajId},
             {QStringLiteral(":t"), tablo.left(10)},
             {QStringLiteral(":a"), aciklama.left(200)},
             {QStringLiteral(":g"), grupId},
             {QStringLiteral(":mt"), miktar.toString()},
             {QStringLiteral(":pt"), yuzde.toString()},
             {QStringLiteral(":k"), kayitTur},
             {QStringLiteral(":tu"),
              tutar ? QVariant(tutar->toString()) : QVariant(QMetaType::fromType<QString>())}});
}

PuantajTransferResult PuantajItemTotals(const PuantajTransferValues &values)
{
    PuantajTransferResult result;
    result.total = RoundDigits(values.decimals, values.total);
    // The percentage exists only for a lump sum contract with a quantity, which also avoids
    // dividing by zero. It is worked out from the rounded total: 45 of a contract quantity of 180
    // gives 25.
    if (values.lumpSum && !values.contractQuantity.isZero())
        result.percentage =
            RoundDigits(values.decimals, result.total * Decimal(100) / values.contractQuantity);
    return result;
}

QString OvertimeTargetMissingText(const QString &pozstr)
{
    return QStringLiteral("\"") + pozstr +
           QStringLiteral("\" Kalemi İçin Fazla Mesai/Çalışma Miktarlarının Aktarılacağı Kalem;\r"
                          "\"Yeşil Defter\" Penceresinde Bulunmamaktadır veya Fazla "
                          "Mesai/Çalışma Miktarlarının Aktarılacağı Kalem Seçilmemiştir.\r"
                          "Fazla Mesai/Çalışma Miktarı Aktarılamadı.");
}

// Builds the message for a work line without a target; label is put in three times, so it must
// read well both before Miktarlarının and before Miktarı.
QString WorkTargetMissingText(const QString &pozstr, const QString &label)
{
    return QStringLiteral("\"") + pozstr + QStringLiteral("\" Kalemi İçin ") + label +
           QStringLiteral(" Miktarlarının Aktarılacağı Kalem;\r\"Yeşil Defter\" Penceresinde "
                          "Bulunmamaktadır veya ") +
           label + QStringLiteral(" Miktarlarının Aktarılacağı Kalem Seçilmemiştir.\r") + label +
           QStringLiteral(" Miktarı Aktarılamadı.");
}

// Locks the item's quantity rows together with those of its sub-items, then returns the item's
// lowest METRAJ_ID, or 0 when it has no row in this payment. The locks last until the transaction
// ends, so the caller must already have one open.
int LockPuantajQuantityRows(int hakedisId, int dosyaPozId)
{
    const SqlParams item{{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}};
    // The fixed order makes two transfers of the same item take the locks in the same sequence, so
    // they wait for each other instead of deadlocking. OF hm leaves the DOSYA_POZ rows unlocked.
    ExecSql(QStringLiteral("SELECT hm.METRAJ_ID FROM HAKEDIS_METRAJ hm "
                           "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = hm.DOSYA_POZ_ID "
                           "WHERE hm.HAKEDIS_ID = :h AND (p.DOSYA_POZ_ID = :p OR p.POZ_ID = :p) "
                           "ORDER BY hm.METRAJ_ID FOR UPDATE OF hm"),
            item);
    return QueryScalarDefault(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ "
                                             "WHERE HAKEDIS_ID = :h AND "
                                             "DOSYA_POZ_ID = :p ORDER BY METRAJ_ID"),
                              0, item)
        .toInt();
}

PuantajTransferResult TransferPuantaj(const PuantajTransferValues &values)
{
    PuantajTransferResult result = PuantajItemTotals(values);
    const SqlParams item{{QStringLiteral(":h"), values.hakedisId},
                         {QStringLiteral(":p"), values.dosyaPozId}};
    TransactionGuard tx;
    // Locked before the sub-items are read, so a second transfer of the item waits here until the
    // first one has ended.
    const int itemRow = LockPuantajQuantityRows(values.hakedisId, values.dosyaPozId);
    auto subItems = CreateParamQuery(QStringLiteral("SELECT hm.DOSYA_POZ_ID, hm.METRAJ_ID, p.KODU "
                                                    "FROM HAKEDIS_METRAJ hm JOIN DOSYA_POZ p "
                                                    "ON p.DOSYA_POZ_ID = hm.DOSYA_POZ_ID "
                                                    "WHERE hm.HAKEDIS_ID = :h AND p.POZ_ID = :p "
                                                    "ORDER BY hm.DOSYA_POZ_ID"),
                                     item, true);
    // A transferred line takes the place of the one an earlier transfer wrote.
    const auto clearLines = [](int metrajId) {
        // Only lines with TIP 1 are removed; other lines of the same quantity row stay.
        ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE TIP = 1 AND METRAJ_ID = :m"),
                {{QStringLiteral(":m"), metrajId}});
    };
    const auto replaceLine = [&](int dosyaPozId, int metrajId, int grupId, const QString &text,
                                 const Decimal &amount, const Decimal &percentage) {
        clearLines(metrajId);
        PuantajMiktarAktar(values.hakedisId, dosyaPozId, metrajId, grupId, values.tablo, text,
                           amount, percentage, 1);
    };
    // Leaves the cursor of subItems on the match. The slash is part of the suffix, so a code
    // ending in /11 is not taken for /1.
    const auto findSubItem = [&](const QString &suffix) {
        for (int row = 0; row < subItems->recordCount(); ++row) {
            subItems->moveTo(row);
            if (subItems->value(QStringLiteral("KODU")).toString().endsWith(suffix))
                return true;
        }
        return false;
    };
    const auto rounded = [&](const Decimal &amount) {
        return RoundDigits(values.decimals, amount);
    };
    const bool overtimeOn = values.overtime || values.holidayOvertime;
    // When overtime is taken out of the item's total it needs the /2 sub-item to go to, or the
    // amount would be lost. This is checked before the first delete or write, so the return leaves
    // the earlier lines as they were. Overtime that rounds to zero does not stop the transfer.
    if (overtimeOn && values.overtimeOutOfTotal && !rounded(values.normalOvertime).isZero() &&
        !findSubItem(QStringLiteral("/2"))) {
        result.overtimeTargetMissing = true;
        result.written = false;
        return result;
    }
    // Writes to the first sub-item whose code ends in the suffix and returns its METRAJ_ID, or 0
    // when there is none and nothing was written. The line carries the main item's id as its
    // group, unlike the item's own line, which uses values.grupId.
    auto writeLine = [&](const SubItemLine &line) -> int {
        for (int row = 0; row < subItems->recordCount(); ++row) {
            subItems->moveTo(row);
            if (!subItems->value(QStringLiteral("KODU")).toString().endsWith(line.suffix))
                continue;
            replaceLine(subItems->asInt(QStringLiteral("DOSYA_POZ_ID")),
                        subItems->asInt(QStringLiteral("METRAJ_ID")), values.dosyaPozId,
                        values.pozstr + line.text, line.amount, Decimal());
            return subItems->asInt(QStringLiteral("METRAJ_ID"));
        }
        return 0;
    };
    if (!subItems->isEmpty()) {
        // The sign of the missing days is the sheet's choice through negateMissingDays, while
        // missing meals and transport are always turned negative: 3 missing meals are written as
        // -3.
        result.missingDaysMetrajId =
            writeLine({QStringLiteral("/1"), QStringLiteral(" Kaleminden Gelen Eksik Gün Miktarı"),
                       values.negateMissingDays ? -values.missingDays : values.missingDays});
        if (values.mealOrTransport) {
            result.missingMealsMetrajId = writeLine({QStringLiteral("/4"),
                       QStringLiteral(" Kaleminden Gelen Eksik Yemek Miktarı"),
                       -values.missingMeals});
            writeLine({QStringLiteral("/5"), QStringLiteral(" Kaleminden Gelen Eksik Yol Miktarı"),
                       -values.missingTransport});
        }
    }
    // Stays zero when overtime is off, so the subtraction for the item's line further down then
    // changes nothing.
    Decimal overtimeAmount;
    if (overtimeOn) {
        overtimeAmount = rounded(values.normalOvertime);
        // Reached without sub-items only when overtime stays in the total or rounds to zero. The
        // missing target is then noted and the rest of the transfer goes on.
        if (subItems->isEmpty()) {
            result.overtimeTargetMissing = true;
        } else {
            writeLine({QStringLiteral("/2"), values.normalOvertimeText, overtimeAmount});
            if (values.holidayOvertime)
                writeLine(
                    {QStringLiteral("/3"),
                     QStringLiteral(" Kaleminden Gelen Tatil Günü Fazla Mesai/Çalışma Miktarı"),
                     rounded(values.holidayOvertimeAmount)});
        }
    }
    // Without any sub-items each work line leaves its label in the result, from which
    // WorkTargetMissingText can build the message.
    for (const PuantajTransferValues::WorkLine &work : values.workLines) {
        if (subItems->isEmpty())
            result.workTargetsMissing << work.label;
        else
            writeLine({work.suffix,
                       QStringLiteral(" Kaleminden Gelen ") + work.label + QStringLiteral(" Miktarı"),
                       rounded(work.amount)});
    }
    result.itemMetrajId = itemRow;
    // The same rounded overtime is written to /2 and subtracted here, so the two lines add up to
    // the total: 200 with 20 overtime gives 180 and 20.
    if (itemRow > 0 && values.itemLine)
        replaceLine(values.dosyaPozId, itemRow, values.grupId,
                    QStringLiteral("Puantaj Cetvelinden Gelen Toplam"),
                    values.overtimeOutOfTotal ? result.total - overtimeAmount : result.total,
                    result.percentage);
    else if (itemRow > 0)
        clearLines(itemRow);
    // Runs after the last line is written and before the commit, so lines and totals become
    // visible to others together.
    if (values.retotal)
        RetotalQuantities(values.hakedisId, values.dosyaPozId, values.tablo);
    tx.commit();
    return result;
}

void SetPuantajGreenBookHook(PuantajGreenBookHook hook)
{
    greenBook() = std::move(hook);
}

bool PuantajGreenBookOpen()
{
    // As long as no hook is set, the green book counts as closed.
    return greenBook().isOpen && greenBook().isOpen();
}

void RefreshPuantajGreenBook()
{
    if (greenBook().refresh)
        greenBook().refresh();
}
