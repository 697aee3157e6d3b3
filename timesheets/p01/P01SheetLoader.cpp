/*
 * Builds the key and the calculation context of one staff sheet from two sources: a single SQL row
 * about the item and its payment, and the file values the caller passes in. The columns are read
 * by position, so the SELECT list and the indexes after it must change together. The code table is
 * loaded last, once the item is known to exist.
 */
#include "P01SheetLoader.h"

#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

Decimal decimalOf(const QSqlQuery &q, int i)
{
    return Decimal::fromVariant(fieldValue(q, i)).value_or(Decimal());
}

// NULL reads as 0, so it gives false like every number other than 1.
bool isSet(const QSqlQuery &q, int i)
{
    return q.value(i).toInt() == 1;
}

// An item's own flag holds when it has one; the file's aid flag otherwise.
bool itemElseFile(const QSqlQuery &q, int item, int file)
{
    // An item flag of 0 is an answer too and overrides a file flag of 1; NULL alone falls through,
    // which is why the query returns this column without coalesce.
    return q.value(item).isNull() ? isSet(q, file) : isSet(q, item);
}

} // namespace

std::optional<P01Sheet> LoadP01Sheet(const P01FileValues &file, int dosyaPozId)
{
    // The join on DOSYA_ID yields no row when payment and item belong to different files. The aid
    // row is a left join, so a file without one still gets its sheet.
    QSqlQuery q = runSql(
        QStringLiteral(
            "SELECT h.BAS_TARIHI::date, h.BIT_TARIHI::date, p.BIRIM, coalesce(p.BIRIM_FIYATI, 0), "
            "coalesce(p.RESMITATILCALISMA, 0), p.RT_GUN_CALISMA_VAR, s.S_FLG_RESMITATILZAM, "
            "coalesce(p.RT_SAAT_CALISMA_VAR, 0), coalesce(p.ARTIK_GUN_CALISMA_VAR, 0), "
            "coalesce(p.TATIL_FAZLA_MESAI_VAR, 0), coalesce(p.YEMEK_GUN_SAYISI, 0), "
            "coalesce(p.YOL_GUN_SAYISI, 0), coalesce(p.HAFTALIK_CALISMA_SAATI, 0), "
            "coalesce((SELECT c.BIRIM_FIYATI FROM DOSYA_POZ c WHERE c.POZ_ID = p.DOSYA_POZ_ID "
            "  AND c.KODU = p.KODU || '/2' ORDER BY c.DOSYA_POZ_ID LIMIT 1), 0), "
            "coalesce((SELECT c.BIRIM_FIYATI FROM DOSYA_POZ c WHERE c.POZ_ID = p.DOSYA_POZ_ID "
            "  AND c.KODU = p.KODU || '/3' ORDER BY c.DOSYA_POZ_ID LIMIT 1), 0) "
            "FROM DOSYA_POZ p "
            "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = :PrmHakedisID AND h.DOSYA_ID = p.DOSYA_ID "
            "LEFT JOIN LATERAL (SELECT y.S_FLG_RESMITATILZAM FROM SOSYAL_YARDIMLAR y "
            "  WHERE y.DOSYA_ID = p.DOSYA_ID ORDER BY y.ID LIMIT 1) s ON true "
            "WHERE p.DOSYA_POZ_ID = :PrmDosyaPozID AND p.DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmHakedisID"), file.hakedisId},
         {QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
         {QStringLiteral(":PrmDosyaID"), file.dosyaId}});
    if (!q.next())
        return std::nullopt;
    P01Sheet sheet;
    const QDate bas = q.value(0).toDate();
    const QDate bit = q.value(1).toDate();
    sheet.key = {file.dosyaId, file.hakedisId, dosyaPozId, bas, file.hakedisBasTarihi, file.locked};

    P01SheetContext &c = sheet.context;
    // daysTo leaves out the last day, hence the 1 added: the 1st to the 30th gives 29 + 1 = 30.
    // The clamp keeps the result between 1 and 31, even for reversed dates.
    c.periodDays = int(std::clamp<qint64>(bas.daysTo(bit), 0, 30)) + 1;
    c.artikGunCalismaVar = isSet(q, 8);
    c.ayGunSayisi = c.artikGunCalismaVar ? c.periodDays : bit.daysInMonth();
    // Days of the month outside the period: the 10th to the 25th of a 30-day month gives 9 + 5 =
    // 14.
    c.ayDisiGun = (bas.day() - 1) + (bit.daysInMonth() - bit.day());
    c.birim = q.value(2).toString();
    c.birimFiyati = decimalOf(q, 3);
    c.resmiTatilCalisma = isSet(q, 4);
    c.rtGunCalismaVar = itemElseFile(q, 5, 6);
    c.rtSaatCalismaVar = isSet(q, 7);
    c.tatilFazlaMesaiVar = isSet(q, 9) && file.fazlaMesaiVar;
    c.yemekGunSayisi = int(decimalOf(q, 10).toInt64());
    c.yolGunSayisi = int(decimalOf(q, 11).toInt64());
    c.haftalikCalismaSaati = decimalOf(q, 12);
    c.fazlaMesaiBirimFiyati = decimalOf(q, 13);
    c.tatilFazlaMesaiBirimFiyati = decimalOf(q, 14);

    c.hesapYontemi = file.hesapYontemi;
    c.yemekBedeliVar = file.yemekBedeliVar;
    c.yolBedeliVar = file.yolBedeliVar;
    c.yemekYolKesintiYontemi = file.yemekYolKesintiYontemi;
    c.yemekCalisilanGuneGore = file.yemekCalisilanGuneGore;
    c.yolCalisilanGuneGore = file.yolCalisilanGuneGore;
    c.decimalOnBas = file.decimalOnBas;
    c.normalMesai = file.normalMesai;
    c.haftalikCalismaAyar = file.haftalikCalismaSaati;
    c.codes = P01CodeTable::load();
    return sheet;
}
