/*
 * Holds the rules of the staff sheet that need no form: how days are classed and marked, which
 * warning a row gets, which columns show and how the totals are summed. Day marking runs in steps:
 * the Saturday setting and the holiday list give a day kind, and the kind gives a code for a new
 * row or a replacement in an existing one. The few database readers supply facts to such rules,
 * while the rules themselves work on their arguments alone.
 */
#include "P01SheetRules.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

// Built-in numbers of the codes the sheet writes by itself.
constexpr int Worked = 1, Holiday = 2, HalfDay = 3, BeforeTask = 16, OfficialHoliday = 22;

// The code table's own text wins, so renamed codes are followed; the fallback serves a table that
// lacks the built-in number.
QString codeText(const P01CodeTable &codes, int jevid, const char *fallback)
{
    const P01Code *code = codes.builtIn(jevid);
    return code ? code->kod : QString::fromLatin1(fallback);
}

} // namespace

P01Saturday LoadP01Saturday(int dosyaPozId)
{
    P01Saturday saturday;
    // The aggregates return a row even when the item has no Saturday setting, and both flags are
    // then false.
    QSqlQuery q = runSql(QStringLiteral("SELECT coalesce(max(YARIM_GUN_SEC), 0), "
                                        "coalesce(max(SECILI), 0) FROM DOSYA_POZ_TATIL_SEC "
                                        "WHERE DOSYA_POZ_ID = :p AND TATIL_TIP_ID = 1"),
                         {{QStringLiteral(":p"), dosyaPozId}});
    if (q.next()) {
        saturday.halfDay = q.value(0).toInt() == 1;
        saturday.holiday = q.value(1).toInt() == 1;
    }
    return saturday;
}

// The order of the tests decides. A Saturday setting beats the holiday list, and half day beats
// holiday when both are set. A listed Saturday with neither setting is OtherHoliday, and a Sunday
// missing from the list counts as Working.
P01DayKind P01DayKindOf(const QDate &date, P01Saturday saturday, bool listedHoliday)
{
    const bool isSaturday = date.dayOfWeek() == Qt::Saturday;
    if (isSaturday && saturday.halfDay)
        return P01DayKind::SaturdayHalf;
    if (isSaturday && saturday.holiday)
        return P01DayKind::SaturdayHoliday;
    if (listedHoliday)
        return date.dayOfWeek() == Qt::Sunday ? P01DayKind::SundayHoliday
                                              : P01DayKind::OtherHoliday;
    return P01DayKind::Working;
}

// Fills the cells of a new row in two passes: first each day by its kind, then the days before the
// task start over them. Cells past the period stay empty, and so does the whole row when the plan
// does not fill days.
P01DayCells P01NewRowDays(const P01NewRowPlan &plan, const P01CodeTable &codes,
                          const QDate &taskStart)
{
    P01DayCells cells;
    if (!plan.fillsDays)
        return cells;
    // Keeps the index within the fixed cell array; a negative period gives no days.
    const int days = std::clamp(plan.periodDays, 0, int(cells.size()));
    for (int k = 0; k < days; ++k) {
        const QDate date = plan.basTarihi.addDays(k);
        // The holiday callback may be unset, so it is tested before the call; without it no day is
        // a listed holiday.
        switch (P01DayKindOf(date, plan.saturday, plan.listed && plan.listed(date))) {
        case P01DayKind::SaturdayHalf:
            cells[k] = codeText(codes, HalfDay, "YM");
            break;
        case P01DayKind::SaturdayHoliday:
        case P01DayKind::SundayHoliday:
            cells[k] = codeText(codes, Holiday, "T");
            break;
        case P01DayKind::OtherHoliday:
            cells[k] = codeText(codes, OfficialHoliday, "RT");
            break;
        case P01DayKind::Working:
            cells[k] = codeText(codes, Worked, "x");
            break;
        }
    }
    if (taskStart.isValid()) {
        // The offset is also the number of days to overwrite. With a period from the 1st and a
        // start on the 5th it is 4, so the 1st to the 4th get the mark and the 5th keeps its code.
        // A start on or before the first day, or after the last one, changes nothing.
        const qint64 column = plan.basTarihi.daysTo(taskStart);
        if (column > 0 && column < days)
            for (int k = 0; k < column; ++k)
                cells[k] = codeText(codes, BeforeTask, ".");
    }
    return cells;
}

// Gives a cell the mark its day should have now, after the holiday settings changed. Only the
// worked, holiday and half-day codes are replaced; any other text, such as a leave code or an
// empty cell, comes back untouched.
QString P01RemarkedCell(const QString &cell, P01DayKind kind, const P01CodeTable &codes)
{
    const QString x = codeText(codes, Worked, "x");
    const QString t = codeText(codes, Holiday, "T");
    const QString ym = codeText(codes, HalfDay, "YM");
    if (cell != x && cell != t && cell != ym)
        return cell;
    switch (kind) {
    case P01DayKind::SaturdayHalf:
        return ym;
    case P01DayKind::SaturdayHoliday:
        return t;
    case P01DayKind::SundayHoliday:
        // Here just a worked mark turns into a holiday; a half day on such a Sunday is kept.
        return cell == x ? t : cell;
    case P01DayKind::OtherHoliday:
    case P01DayKind::Working:
        break;
    }
    // Takes back marks that no longer apply: a half day on a Saturday that has lost its setting
    // becomes worked again.
    return x;
}

// Without a person or a valid end date the query is skipped and an invalid date returned.
// P01NewRowDays reads an invalid date as no task start and marks no earlier days.
QDate P01TaskStart(const QDate &hakedisBitTarihi, int bordroKisiId)
{
    if (bordroKisiId <= 0 || !hakedisBitTarihi.isValid())
        return {};
    return QueryScalar(QStringLiteral("SELECT FN_PUANTAJ_GOREV_BASLAMA_TARIHI(:d, :k)::date"),
                       {{QStringLiteral(":d"), hakedisBitTarihi},
                        {QStringLiteral(":k"), bordroKisiId}})
        .toDate();
}

P01FileFlags LoadP01FileFlags(int dosyaId, int hakedisId)
{
    P01FileFlags f;
    // The one-row subselect on the left keeps a result row even when the file has no aid record,
    // so the payment's own TEDIYE flag still arrives.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT y.S_FLG_HAFTATATILI, y.S_FLG_TATILCALISMASI, y.S_FLG_IKRAMIYE, "
                       "y.S_FLG_TEDIYE, y.S_FLG_SILAH, y.S_FLG_DIREKSIYON, y.S_FLG_YIPRANMA, "
                       "y.S_FLG_SORUMLULUK, (SELECT h.TEDIYE FROM DOSYA_HAKEDIS h "
                       "WHERE h.HAKEDIS_ID = :h) FROM (SELECT 1) one LEFT JOIN LATERAL "
                       "(SELECT * FROM SOSYAL_YARDIMLAR s WHERE s.DOSYA_ID = :f "
                       "ORDER BY s.ID LIMIT 1) y ON true"),
        {{QStringLiteral(":f"), dosyaId}, {QStringLiteral(":h"), hakedisId}});
    if (!q.next())
        return f;
    auto set = [&q](int i) { return q.value(i).toInt() == 1; };
    // The values are assigned by position and must follow the field order of P01FileFlags. Tediye
    // holds when either the file's aids or the payment grants it; NULL counts as false.
    f = {set(0), set(1), set(2), set(3) || set(8), set(4), set(5), set(6), set(7)};
    return f;
}

// Returns persons, not rows: someone with several rows on the sheet is checked as one person, and
// rows without a person are left out.
QSet<int> P01UnionLeaveExceeded(int dosyaId, int hakedisId, int dosyaPozId, int year)
{
    QSet<int> persons;
    QSqlQuery q = runSql(QStringLiteral("SELECT k.ID FROM (SELECT DISTINCT BORDRO_KISI_ID AS ID "
                                        "FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h AND "
                                        "DOSYA_POZ_ID = :p AND BORDRO_KISI_ID > 0) k "
                                        "WHERE FN_SENDIKALIZIN_ASIMKONTROL(:f, k.ID, :y) = 1"),
                         {{QStringLiteral(":h"), hakedisId},
                          {QStringLiteral(":p"), dosyaPozId},
                          {QStringLiteral(":f"), dosyaId},
                          {QStringLiteral(":y"), year}});
    while (q.next())
        persons.insert(q.value(0).toInt());
    return persons;
}

// Picks one warning per row, and the first match wins, so the order of the tests is the priority.
// A row with a substitute's data and an in-kind deduction gets 99, never 4, 6 or 7.
P01Warning P01RowWarning(const P01WarningFacts &f)
{
    if (f.asil > 0)
        return {99, 20,
                QStringLiteral("Joker Personel (") + f.asilTc + QStringLiteral(" - ") +
                    f.asilAdSoyad + QStringLiteral(")")};
    if (f.unionLeaveExceeded)
        return {5, 21, QStringLiteral("Sendikal izin miktarını aştınız.")};
    // The combined case must precede the single ones, or a row with both deductions would stop at
    // the meal warning.
    if (f.ayniYemek && f.ayniYol)
        return {7, 20, QStringLiteral("Ayni Yemek + Ayni Yol Kesintisi")};
    if (f.ayniYemek)
        return {4, 20, QStringLiteral("Ayni Yemek Kesintisi")};
    if (f.ayniYol)
        return {6, 20, QStringLiteral("Ayni Yol Kesintisi")};
    if (f.elleGiris)
        return {3, 22,
                QStringLiteral("Direkt miktar girişi yapılmıştır..!\r\nGirilen mesailere göre "
                               "programın hesap yapması için sağ click ile açılan menüden, elle "
                               "girişi iptal edebilirsiniz.")};
    // The limit itself is still allowed: with a limit of 10, 10 missing days pass on to the next
    // test and 11 give warning 0. Under artikGunCalisma the warning number stays but its text is
    // empty.
    if (!f.iseBaslamaBitisVar && !f.gercekGunHesabi && f.eksikGun > Decimal(f.eksikMaxGun))
        return {0, 20,
                f.artikGunCalisma
                    ? QString()
                    : QStringLiteral("Fazla gelmeme söz konusudur!\r\nSağ click ile açılan "
                                     "menüden, gerçek gün hesabı yapabilirsiniz.")};
    // The result for a row with nothing to report, which carries no text. What remains after it is
    // a start or end of work within the month without a fixed day count.
    if (!f.iseBaslamaBitisVar || f.sabitGunHesabi)
        return {2, -1, QString()};
    return {1, 21,
            QStringLiteral("Ay içerisinde işe giriş ve çıkışlarda program otomatik olarak gerçek "
                           "gün hesabı yapar!\r\nSağ click ile açılan menüden, sabit gün hesabı "
                           "yapabilirsiniz.")};
}

// Built on the first call and shared afterwards, so callers get a reference to a constant table.
// The keys are column names and must match them exactly.
const QHash<QString, QString> &P01DesignedCaptions()
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("calcUyari"), QStringLiteral("!")},
        {QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No")},
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("TC Kimlik No")},
        {QStringLiteral("AD_SOYAD"), QStringLiteral("Ad Soyad")},
        {QStringLiteral("GUN"), QStringLiteral("Gün")},
        {QStringLiteral("TOPLAM"), QStringLiteral("Çalışılmış Gün Toplamları")},
        {QStringLiteral("TOPLAM_"), QStringLiteral("Fiili Gün Toplamları")},
        {QStringLiteral("FAZLA"), QStringLiteral("Fazla Mesai")},
        {QStringLiteral("FAZLA_M_TATIL"), QStringLiteral("Tatil Fazla Mesai")},
        {QStringLiteral("RT_GUN_CALISMA"), QStringLiteral("Tatil Fazla Mesai - Gün")},
        {QStringLiteral("RT_SAAT_CALISMA"), QStringLiteral("Resmi Tatil Çalışması - Saat")},
        {QStringLiteral("HT_CALISMASI"), QStringLiteral("Hafta Tatili (Gün)")},
        {QStringLiteral("TATIL_CALISMASI"), QStringLiteral("Tatil Çalışması")},
        {QStringLiteral("EKSIK_GUN"), QStringLiteral("Eksik Gün")},
        {QStringLiteral("YEMEK_GUN"), QStringLiteral("Eksik Yemek Gün Sayısı")},
        {QStringLiteral("YOL_GUN"), QStringLiteral("Eksik Yol Gün Sayısı")},
        {QStringLiteral("FFKESINTI_GUN"), QStringLiteral("FF Kesintisi Yapılacak Gün")},
        {QStringLiteral("YEMEK"), QStringLiteral("Yemek Verilen Gün")},
        {QStringLiteral("YOL"), QStringLiteral("Yol Verilen Gün")},
        {QStringLiteral("IKRAMIYE"), QStringLiteral("İkramiye")},
        {QStringLiteral("TEDIYE"), QStringLiteral("Tediye")},
        {QStringLiteral("SILAH"), QStringLiteral("Silah Yardımı")},
        {QStringLiteral("DIREKSIYON"), QStringLiteral("Direksiyon Yardımı")},
        {QStringLiteral("YIPRANMA"), QStringLiteral("Yıpranma Primi")},
        {QStringLiteral("SORUMLULUK"), QStringLiteral("Sorumluluk Zammı")}};
    return captions;
}

// Maps each column to whether it shows, from the file's and the item's flags. Unit names are
// compared exactly, so a unit spelled otherwise counts as neither hourly nor monthly. PnlEksik is
// keyed among the columns and shows for the monthly unit alone.
QHash<QString, bool> P01ColumnVisibility(const P01ColumnFlags &f)
{
    const bool hourly = f.birim == QLatin1String("Saat");
    return {
        {QStringLiteral("FAZLA"), f.fazlaMesai},
        {QStringLiteral("FAZLA_M_TATIL"), f.tatilFazlaMesai},
        {QStringLiteral("HT_CALISMASI"), f.haftaTatili},
        {QStringLiteral("TATIL_CALISMASI"), f.tatilCalismasi},
        {QStringLiteral("RT_GUN_CALISMA"), f.rtGunCalisma},
        {QStringLiteral("RT_SAAT_CALISMA"), f.rtSaatCalisma},
        {QStringLiteral("YEMEK_GUN"), true},
        {QStringLiteral("YOL_GUN"), true},
        {QStringLiteral("EKSIK_GUN"), !f.resmiTatilCalisma && !hourly && !f.artikGunCalisma},
        {QStringLiteral("FFKESINTI_GUN"), false},
        {QStringLiteral("IKRAMIYE"), f.ikramiye},
        {QStringLiteral("TEDIYE"), f.tediye},
        {QStringLiteral("YEMEK"), true},
        {QStringLiteral("YOL"), true},
        {QStringLiteral("SILAH"), f.silah},
        {QStringLiteral("DIREKSIYON"), f.direksiyon},
        {QStringLiteral("YIPRANMA"), f.yipranma},
        {QStringLiteral("SORUMLULUK"), f.sorumluluk},
        {QStringLiteral("PnlEksik"), f.birim == QLatin1String("Ay")},
    };
}

// Sums the rows for the totals line. A row without a name is not counted as a person, yet its days
// still enter the sums.
P01DayTotals P01DayTotalsOf(const QList<P01TotalsRow> &rows, int decimalOnBas)
{
    P01DayTotals totals;
    for (const P01TotalsRow &row : rows) {
        if (!row.adSoyad.isEmpty())
            ++totals.kisi;
        totals.gun += row.eksikGun;
        totals.yemek += row.yemekGun;
        totals.yol += row.yolGun;
        totals.ffKesinti += row.ffKesintiGun;
    }
    // Rounding waits until the sum is complete. With 2 decimals, three rows of 0.334 give 1.002
    // and so 1.00, where rounding each row first would give 0.99.
    totals.gun = totals.gun.rounded(decimalOnBas);
    return totals;
}
