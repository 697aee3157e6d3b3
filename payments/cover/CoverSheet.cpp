/*
 * Works out the cover of one payment: VAT, communication tax, withholding, the other deductions,
 * the accrual and the amount left after them. Open has to run first; it fills record_, vatRates_,
 * oivRows_ and rows_ in an order where later steps read what earlier ones left. The totals are
 * computed from that state whenever they are asked for, while the setters change a value and then
 * reload or recompute. Database writes depend on mayWrite(); without it the same calculation runs
 * in memory. CloseWrite stores the final totals.
 */
#include "CoverSheet.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "MathParser.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {

// Every amount of the cover is kept to kuruş, whatever the file's own
// decimal settings say.
constexpr int kMoney = 2;

// Deduction rows with a role of their own.
constexpr int kIncomeTaxRow = 1;
constexpr int kStampDutyRow = 2;
// This number is also the PARENT_ID of the withholding's child rows, and the SQL that deletes and
// inserts them spells it as a plain 3.
constexpr int kWithholdingRow = 3;
// ResetDeductions spells this number as a plain 6 in its SQL.
constexpr int kDelayPenaltyRow = 6;
constexpr int kGuaranteeRow = 8;

Decimal money(const Decimal &value)
{
    return value.rounded(kMoney);
}

// Null and values that cannot be read as a number become zero. Where null has a meaning of its
// own, as in hesaplananTutar, the QVariant is kept instead.
Decimal decimalOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

// Rounding comes before the conversion, so 19.6 becomes 20 and is not cut to 19.
int wholeNumber(const Decimal &value)
{
    return int(value.rounded(0).toInt64());
}

// A number as the user's locale writes it in general form: "200", "200,5".
QString numberText(const Decimal &value)
{
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

SqlParams paymentParams(const CoverContext &c)
{
    return {{QStringLiteral(":PrmDosyaID"), c.dosyaId},
            {QStringLiteral(":PrmHakedisID"), c.hakedisId}};
}

} // namespace

CoverSheet::CoverSheet(const CoverContext &context) : context_(context) {}

// The order matters. The VAT tables come before the record, because BuildVatRateRows may store the
// rate that the record then brings back; the record comes before the electricity funds, which need
// E; the communication tax and the guarantee totals come before the deductions computed from them.
void CoverSheet::Open()
{
    if (electricityMode()) {
        // The right to write is handed over at construction, which is why SetLocked makes a new
        // object.
        electricity_.emplace(context_.dosyaId, context_.hakedisId, mayWrite());
        electricity_->FillElektrikSanayi();
    }
    // Without elektronikHaberlesme the query is skipped and the tax counts as not included; a null
    // in the column reads as 0 and does the same.
    oivIncluded_ =
        context_.elektronikHaberlesme &&
        QueryScalar(QStringLiteral("SELECT OIV_BIRIM_FIYATA_DAHIL FROM DOSYA WHERE DOSYA_ID = :f"),
                    {{QStringLiteral(":f"), context_.dosyaId}})
                .toInt() == 1;
    prepareVat();
    readRecord();
    if (electricity_ && mayWrite())
        RefreshElectricity();
    RefreshOIV();
    LoadGuaranteeTotals();
    loadDeductions();
    // Without rows the template is applied; with rows a writable payment is computed again, and
    // one that may not be written keeps its stored amounts.
    if (rows_.empty())
        ResetDeductions();
    else if (mayWrite())
        ComputeDeductions();
}

// A file of one VAT rate gives every item the common rate, one of one
// withholding ratio clears the items' ratios; then the VAT and withholding
// tables are built again from the items.
void CoverSheet::prepareVat()
{
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), context_.dosyaId}};
    // This reaches the items of the whole file, not just those of this payment. It precedes the
    // table procedures because they build from the items.
    if (mayWrite() && !context_.cokluKdv)
        ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET KDV = 20 WHERE DOSYA_ID = :PrmDosyaID"), file);
    if (mayWrite() && !context_.cokluTevkifat)
        ExecSql(QStringLiteral(
                    "UPDATE DOSYA_POZ SET TEVKIFAT_ORAN_ID = NULL WHERE DOSYA_ID = :PrmDosyaID"),
                file);
    if (mayWrite())
        callTableProcedure(QStringLiteral("ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA"));
    // Stands after the first procedure because it reads the rates that one has just built.
    BuildVatRateRows();
    if (mayWrite())
        callTableProcedure(QStringLiteral("ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA"));
}

// A table procedure that fails leaves the payment's earlier rows whole: its
// delete and rebuild are undone together, and the cover goes on with them.
// The server cannot prepare a CALL: the two keys, whole numbers of our own,
// are written into it.
void CoverSheet::callForPayment(const QString &procedure)
{
    // Nothing is caught at this level: RefreshOIV lets a failure out, while callTableProcedure
    // collects an AppError in openErrors_.
    ExecSql(QStringLiteral("CALL %1(%2, %3)")
                .arg(procedure, QString::number(context_.dosyaId),
                     QString::number(context_.hakedisId)));
}

void CoverSheet::RefreshElectricity()
{
    if (!electricity_)
        return;
    // The funds are computed from E; reading the record afterwards brings record_ up to date with
    // the result.
    electricity_->ComputeElectricityFunds(record_.buHakedisTutari);
    readRecord();
}

// Before Open electricity_ is empty, so this is false even when electricityMode() holds. When it
// is true, the fees stand under F and the formula letters after it move on by one.
bool CoverSheet::feesBilled() const
{
    return electricity_ && !electricity_->fonDahil();
}

QString CoverSheet::vatLetter() const
{
    return electricityMode() ? QStringLiteral("G") : QStringLiteral("F");
}

// This amount joins E in the accrual and, for an electricity payment of fewer than two VAT rates,
// in the VAT base. It is zero without electricity, so genelToplam can add it unasked.
Decimal CoverSheet::electricityBase() const
{
    if (!electricity_)
        return Decimal();
    return electricity_->fonDahil() ? electricity_->reaktifBedel() : record_.dagitimBedeli;
}

QString CoverSheet::feeCaption() const
{
    if (!electricity_)
        return {};
    return electricity_->fonDahil() ? QStringLiteral("F) Reaktif Enerji Bedeli")
                                    : QStringLiteral("F) Dağıtım Bedeli ve Fonlar");
}

QString CoverSheet::accrualCaption() const
{
    return (electricityMode() ? QStringLiteral("H") : QStringLiteral("G")) +
           QStringLiteral(") Tahakkuk Tutarı");
}

QString CoverSheet::netCaption() const
{
    return electricityMode() ? QStringLiteral("Yükleniciye Ödenecek Tutar (H-I)")
                             : QStringLiteral("Yükleniciye Ödenecek Tutar (G-H)");
}

QString CoverSheet::deductionsCaption() const
{
    return (feesBilled() ? QStringLiteral("I") : QStringLiteral("H")) +
           QStringLiteral(") Kesintiler ve Mahsuplar Toplamı :");
}

void CoverSheet::callTableProcedure(const QString &name)
{
    try {
        // The guard lives inside the try block, so it is already destroyed, without a commit, when
        // the handler notes the message. An exception that is not an AppError passes on.
        TransactionGuard savepoint;
        callForPayment(name);
        savepoint.commit();
    } catch (const AppError &e) {
        openErrors_ << e.message();
    }
}

void CoverSheet::readVatRates()
{
    vatRates_.clear();
    // The ID order numbers the rates: the first one read is number 1 in the back cover lines and,
    // in a file of one ratio, c1 among the withholding's children.
    QSqlQuery q = runSql(QStringLiteral("SELECT KDV_ORAN, KDV_TUTAR FROM HAKEDIS_KDV "
                                        "WHERE HAKEDIS_ID = :PrmHakedisID ORDER BY ID"),
                         {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    while (q.next())
        vatRates_.push_back({decimalOf(fieldValue(q, 0)), decimalOf(fieldValue(q, 1))});
}

void CoverSheet::BuildVatRateRows()
{
    readVatRates();
    rateEditorReadOnly_ = false;
    // With two or more rates there is no single rate to show, so the caption names the amount, and
    // the stored rate and child rows are left alone.
    if (vatRates_.size() >= 2) {
        vatCaption_ = vatLetter() + QStringLiteral(") KDV Tutarı");
        return;
    }
    vatCaption_ = vatLetter() + QStringLiteral(") KDV Oranı");
    if (!mayWrite())
        return;
    // The file allows several rates but this payment has one: a 10 in the table goes to KDV_ORANI
    // and the editor is closed. The write goes to the database and not to record_, so the record
    // has to be read afterwards, as Open does.
    if (context_.cokluKdv && vatRates_.size() == 1) {
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KDV_ORANI = :PrmOran "
                               "WHERE HAKEDIS_ID = :PrmHakedisID"),
                {{QStringLiteral(":PrmOran"), wholeNumber(vatRates_.front().oran)},
                 {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
        rateEditorReadOnly_ = true;
    }
    // Child rows stored while the payment had several rates would otherwise stay;
    // ComputeWithholding writes new ones where they are due.
    ExecSql(QStringLiteral(
                "DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID AND PARENT_ID = 3"),
            {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
}

void CoverSheet::RefreshOIV()
{
    // Cleared before the test, so a file without this tax ends up with no rows and a zero total.
    oivRows_.clear();
    oivToplam_ = Decimal();
    if (!context_.elektronikHaberlesme)
        return;
    if (mayWrite())
        callForPayment(QStringLiteral("SP_HAKEDIS_OIV_HESAPLA"));
    // Total and rows serve different ends: an included tax is taken off E by this total, an added
    // one joins the accrual row by row.
    oivToplam_ =
        decimalOf(QueryScalar(QStringLiteral("SELECT coalesce(OIV_TOPLAM, 0) FROM DOSYA_HAKEDIS "
                                             "WHERE HAKEDIS_ID = :PrmHakedisID"),
                              {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}}));
    // The order also numbers the back cover lines: the first row becomes calcOIV_1.
    QSqlQuery q =
        runSql(QStringLiteral("SELECT o.ORAN, o.OIV_TUTAR FROM HAKEDIS_OIV_DETAY o JOIN OIV_TIP t "
                              "ON t.OIV_TIP_ID = o.OIV_TIP_ID WHERE o.HAKEDIS_ID = :PrmHakedisID "
                              "ORDER BY t.SIRA, o.ID"),
               {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    while (q.next())
        oivRows_.push_back({decimalOf(fieldValue(q, 0)), decimalOf(fieldValue(q, 1))});
}

// Take a tax of 100 and VAT of 20 percent. Included, E is 1100, the VAT base 1000 and the VAT 200,
// so the accrual is 1100 + 200 = 1300. Added, E is 1000, the VAT 200, and the accrual 1000 + 200 +
// 100 = 1300. Doing both would count the tax wrongly, so the two conditions exclude each other.
bool CoverSheet::oivAdded() const
{
    return context_.elektronikHaberlesme && !oivIncluded_;
}

// Also the VAT base in kdvTutar for a payment without electricity and with fewer than two rates.
// It equals E when there is no included tax to take off, and ComputeTaxRows chooses the row's
// wording by that comparison.
Decimal CoverSheet::StampDutyBase() const
{
    const Decimal e = record_.buHakedisTutari;
    if (context_.elektronikHaberlesme && oivIncluded_ && oivToplam_ > Decimal())
        return e - oivToplam_;
    return e;
}

std::vector<BackCoverLine> CoverSheet::backCoverLines() const
{
    std::vector<BackCoverLine> lines;
    if (electricity_)
        lines.push_back({feeCaption(), QStringLiteral("DAGITIM_BEDELI"), money(record_.dagitimBedeli)});
    // A single rate is shown by the VAT caption and gets no line here. With two, the lines are
    // keyed KDV1 and KDV2.
    if (vatRates_.size() >= 2)
        for (std::size_t n = 0; n < vatRates_.size(); ++n)
            lines.push_back(
                {vatLetter() + QString::number(n + 1) + QStringLiteral(") KDV ORANI - ( % ") +
                     numberText(vatRates_[n].oran) + QLatin1Char(')'),
                 QStringLiteral("KDV") + QString::number(n + 1), money(vatRates_[n].tutar)});
    if (context_.elektronikHaberlesme && oivIncluded_)
        lines.push_back({QStringLiteral("F.1) KDV ve Damga Vergisi Matrahı (E - ÖİV)"),
                         QStringLiteral("calcOIV_KDV_MATRAH"), money(StampDutyBase())});
    if (oivAdded())
        for (std::size_t n = 0; n < oivRows_.size(); ++n)
            lines.push_back({QStringLiteral("Özel İletişim Vergisi %") +
                                 numberText((oivRows_[n].oran * 100).rounded(2)),
                             QStringLiteral("calcOIV_") + QString::number(n + 1), oivRows_[n].tutar,
                             true, true});
    return lines;
}

// Computing the record stores the earlier payments' amounts; a payment that
// may not be written reads the same figures without those writes.
void CoverSheet::readRecord()
{
    const QString routine = mayWrite() ? QStringLiteral("SP_HAKEDIS_KAPAK")
                                       : QStringLiteral("FN_HAKEDIS_KAPAK_HESAPLA");
    // A routine's name cannot be bound as a parameter, so arg() writes it in; both possible names
    // are the literals above.
    QSqlQuery q =
        runSql(QStringLiteral("SELECT * FROM %1(:PrmDosyaID, :PrmHakedisID, 2, 2)").arg(routine),
               paymentParams(context_));
    // The check stands before the first assignment, so a missing payment leaves record_ as it was.
    if (!q.next())
        throw AppError(QStringLiteral("Hakediş kaydı bulunamadı."));
    const QSqlRecord fields = q.record();
    // Fields are found by name, so the two routines need the same column names but not the same
    // column order.
    const auto value = [&](const char *name) {
        return fieldValue(q, fields.indexOf(QLatin1String(name)));
    };
    record_.icmalToplam = decimalOf(value("ICMAL_TOPLAM"));
    record_.toplamFiyatFarki = decimalOf(value("TOPLAM_FIYAT_FARKI"));
    record_.toplamTutar = decimalOf(value("TOPLAM_TUTAR"));
    record_.oncekiHakedisToplami = decimalOf(value("ONCEKI_HAKEDIS_TOPLAMI"));
    record_.buHakedisTutari = decimalOf(value("BU_HAKEDIS_TUTARI"));
    record_.manuelGirildi = value("MANUELGIRILDI").toInt() == 1;
    record_.elleGiris = value("ELLE_GIRIS").toInt() == 1;
    record_.kesintiTutari = decimalOf(value("KESINTI_TUTARI"));
    record_.ekKesinti = decimalOf(value("EK_KESINTI"));
    // Stays a QVariant so that an empty date is still null when CloseWrite stores it.
    record_.kapakTarihi = value("KAPAK_TARIHI");
    record_.kdvOrani = value("KDV_ORANI").toInt();
    record_.avansToplami = decimalOf(value("AVANS_TOPLAMI"));
    record_.dagitimBedeli = decimalOf(value("DAGITIM_BEDELI"));
    record_.hizmetToplam = decimalOf(value("HIZMET_TOPLAM"));
    record_.oncekiKesinti = decimalOf(value("O_TOPLAM_KESINTI"));
    record_.toplamKesinti = decimalOf(value("TOPLAM_KESINTI"));
    record_.isinCinsi = value("ISIN_CINSI").toString();
    record_.isinTutari = decimalOf(value("ISIN_TUTARI"));
    record_.bitisTarihi = value("BITIS_TARIHI");
    // Read from the payment's own row, not from the routine's result; it supplies the formula
    // variable L.
    record_.fiyatFarkiTutari =
        decimalOf(QueryScalar(QStringLiteral("SELECT FIYAT_FARKI_TUTARI FROM DOSYA_HAKEDIS "
                                             "WHERE HAKEDIS_ID = :PrmHakedisID"),
                              {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}}));
}

// Open calls this and Reload does not, so the setters go on working with the totals read at
// opening.
void CoverSheet::LoadGuaranteeTotals()
{
    const SqlParams params = paymentParams(context_);
    // Earlier means a start date strictly before this payment's, so the amount this payment itself
    // has set against guarantees is not counted as used up.
    previousGuaranteeDeductions_ = SumField(
        QStringLiteral("HAKEDIS_KESINTI k JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = k.HAKEDIS_ID "
                       "WHERE h.DOSYA_ID = :PrmDosyaID AND h.BAS_TARIHI < (SELECT x.BAS_TARIHI "
                       "FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = :PrmHakedisID)"),
        QStringLiteral("k.HESAPLANAN_TUTAR"), params);
    // The first part is the given amount less TEMINAT_TUTARI on rows without a TEMINAT_ID. The
    // second is the given amount on rows with one, for payments starting on or after this one's
    // date. Each part falls to zero by itself when it has no rows, so one cannot turn the sum
    // null.
    guaranteesGiven_ = decimalOf(QueryScalar(
        QStringLiteral(
            "SELECT coalesce((SELECT sum(t.VERILEN_TEMINAT_TUTARI) - sum(t.TEMINAT_TUTARI) "
            "FROM DOSYA_TEMINAT t WHERE t.DOSYA_ID = :PrmDosyaID AND t.TEMINAT_ID IS NULL), 0) "
            "+ coalesce((SELECT sum(t.VERILEN_TEMINAT_TUTARI) FROM DOSYA_TEMINAT t "
            "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = t.HAKEDIS_ID "
            "WHERE t.DOSYA_ID = :PrmDosyaID AND t.TEMINAT_ID IS NOT NULL "
            "AND h.BAS_TARIHI >= (SELECT x.BAS_TARIHI FROM DOSYA_HAKEDIS x "
            "WHERE x.HAKEDIS_ID = :PrmHakedisID)), 0)"),
        params));
}

void CoverSheet::loadDeductions()
{
    // readDeductions takes the columns by position, so this list and the one in templateDeductions
    // must keep the same nine in the same order. The negative child numbers sort ahead of the main
    // rows.
    readDeductions(QStringLiteral("SELECT ID, SIRA_NO, PARENT_ID, ACIKLAMA, FORMUL, TUTAR, "
                                  "HESAPLANAN_TUTAR, ORAN1, ORAN2 FROM HAKEDIS_KESINTI "
                                  "WHERE HAKEDIS_ID = :PrmHakedisID ORDER BY SIRA_NO, ID"));
}

// The rows a reset would write, numbered as it would number them, kept in
// memory only: a payment that may not be written is computed from them. The
// keys are negative, so they never stand for a stored row.
void CoverSheet::templateDeductions(const QVariant &delayPenalty)
{
    // With eight template rows numbered 1 to 8 the keys run from -1 to -8, and the first penalty
    // gets number 9 and key -9. Descending keys keep rows of equal number in template order.
    readDeductions(QStringLiteral(
        "WITH sablon AS (SELECT k.SIRA_NO, k.ACIKLAMA, k.FORMUL, k.TUTAR, k.ORAN1, k.ORAN2, "
        "row_number() OVER (ORDER BY k.SIRA_NO, k.ID) AS SIRA FROM KESINTI_LISTESI k), "
        "ceza AS (SELECT (SELECT coalesce(max(SIRA_NO), 0) FROM sablon) + row_number() OVER "
        "(ORDER BY c.ID) AS SIRA_NO, c.ARKA_KAPAK_ACIKLAMA AS ACIKLAMA, c.CEZATUTAR AS TUTAR, "
        "(SELECT count(*) FROM sablon) + row_number() OVER (ORDER BY c.ID) AS SIRA "
        "FROM DOSYA_CEZA_KESINTISI c WHERE c.HAKEDIS_ID = :PrmHakedisID AND "
        "c.ARKA_KAPAGA_AKTAR = 1) "
        "SELECT -SIRA, SIRA_NO, 0, ACIKLAMA, FORMUL, TUTAR, NULL, ORAN1, ORAN2 FROM sablon "
        "UNION ALL SELECT -SIRA, SIRA_NO, 0, ACIKLAMA, NULL, TUTAR, NULL, NULL, NULL FROM ceza "
        "ORDER BY 2, 1 DESC"));
    // Null means there is nothing to carry over; a penalty of zero is a value and is set.
    if (delayPenalty.isNull())
        return;
    for (DeductionRow &row : rows_)
        if (row.siraNo == kDelayPenaltyRow)
            row.tutar = decimalOf(delayPenalty);
}

void CoverSheet::readDeductions(const QString &select)
{
    rows_.clear();
    QSqlQuery q = runSql(select, {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    while (q.next()) {
        DeductionRow row;
        row.id = q.value(0).toInt();
        row.siraNo = q.value(1).toInt();
        row.parentId = q.value(2).toInt();
        row.aciklama = q.value(3).toString();
        row.formul = q.value(4).toString();
        row.tutar = decimalOf(fieldValue(q, 5));
        // Not passed through decimalOf, so an amount that was not computed stays null, and store
        // writes it back as null.
        row.hesaplananTutar = fieldValue(q, 6);
        row.oran1 = decimalOf(fieldValue(q, 7));
        row.oran2 = decimalOf(fieldValue(q, 8));
        rows_.push_back(row);
    }
}

void CoverSheet::store(const DeductionRow &row)
{
    // Returning here lets ComputeDeductions serve rows that exist in memory only.
    if (!mayWrite())
        return;
    // The cast gives a type to a parameter that can be null. ORAN1 and ORAN2 are not written here,
    // since the calculations read them and do not change them.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET ACIKLAMA = :PrmAciklama, TUTAR = :PrmTutar, "
                           "HESAPLANAN_TUTAR = CAST(:PrmHesaplanan AS numeric) WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmAciklama"), row.aciklama},
             {QStringLiteral(":PrmTutar"), QVariant::fromValue(row.tutar)},
             {QStringLiteral(":PrmHesaplanan"), row.hesaplananTutar},
             {QStringLiteral(":PrmID"), row.id}});
}

// The pointer refers into rows_ and must not be used after a row is added or erased. If several
// rows carry the number, the first is returned.
DeductionRow *CoverSheet::rowNumbered(int siraNo)
{
    for (DeductionRow &row : rows_)
        if (row.siraNo == siraNo)
            return &row;
    return nullptr;
}

void CoverSheet::ComputeDeductions()
{
    // The stamp duty, the VAT and the accrual used below all take in the communication tax, so its
    // figures are renewed first.
    RefreshOIV();
    // The withholding drops rows while the walk goes on: walk the keys.
    std::vector<int> ids;
    for (const DeductionRow &row : rows_)
        ids.push_back(row.id);
    bool taxRowsDone = false;
    bool withholdingDone = false;
    for (const int id : ids) {
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [id](const DeductionRow &r) { return r.id == id; });
        // A collected key can be gone by now, because ComputeWithholding erases the old children.
        // The children it adds are not among the collected keys and are not visited.
        if (found == rows_.end())
            continue;
        DeductionRow &row = *found;
        // One call computes rows 1 and 2 together, at whichever comes first; the flag keeps the
        // second from repeating it.
        if (row.siraNo == kIncomeTaxRow || row.siraNo == kStampDutyRow) {
            if (!taxRowsDone)
                ComputeTaxRows();
            taxRowsDone = true;
        } else if (row.siraNo == kWithholdingRow) {
            // The call erases and adds rows, so the reference taken above may no longer be valid
            // after it; nothing reads it again in this pass.
            if (!withholdingDone)
                ComputeWithholding();
            withholdingDone = true;
        } else if (!row.formul.trimmed().isEmpty()) {
            EvaluateDeductionFormula(row);
            store(row);
        }
    }
}

// A rate that is not above zero leaves its row untouched, so an amount entered without a rate is
// kept.
void CoverSheet::ComputeTaxRows()
{
    const Decimal e = record_.buHakedisTutari;
    if (DeductionRow *row = rowNumbered(kIncomeTaxRow); row && row->oran1 > Decimal()) {
        row->tutar = money(row->oran1 * e / 100);
        store(*row);
    }
    if (DeductionRow *row = rowNumbered(kStampDutyRow); row && row->oran1 > Decimal()) {
        // "(E x %" becomes "( (E+F) x %" just once: the new wording still contains "(E", so
        // without the test the text would grow with each computation.
        if (feesBilled()) {
            // Billed fees bear the stamp duty with the energy.
            if (!row->aciklama.contains(QStringLiteral("(E+F)")))
                row->aciklama.replace(QStringLiteral("(E"), QStringLiteral("( (E+F)"));
            // At 0.948 percent, E of 1000 and fees of 200 give 11.376, kept as 11.38.
            row->tutar = money(row->oran1 * (e + record_.dagitimBedeli) / 100);
            store(*row);
            return;
        }
        // The stamp duty's base is E, less the communication tax that the
        // unit prices include.
        const Decimal base = StampDutyBase();
        // The wording follows the base both ways: "(E x %" turns into "(F.1 x %" when tax was
        // taken off, and back when none is.
        const bool lessTax = base != e;
        // Looking for the opposite form makes a repeated computation change nothing, and a text
        // holding neither form is left alone.
        const QString from = lessTax ? QStringLiteral("(E ") : QStringLiteral("(F.1 ");
        const qsizetype at = row->aciklama.indexOf(from);
        if (at >= 0)
            row->aciklama.replace(at, from.size(),
                                  lessTax ? QStringLiteral("(F.1 ") : QStringLiteral("(E "));
        row->tutar = money(row->oran1 * base / 100);
        store(*row);
    }
}

void CoverSheet::ComputeWithholding()
{
    // The children are built anew on each computation, so the old ones go from the table here and
    // from rows_ below; removing them in one place only would double them or leave them behind.
    if (mayWrite())
        ExecSql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID AND "
                               "PARENT_ID = 3"),
                {{QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    std::erase_if(rows_, [](const DeductionRow &r) { return r.parentId == kWithholdingRow; });
    DeductionRow *row = rowNumbered(kWithholdingRow);
    if (!row)
        return;
    // Read again because kdvTutar and the per-rate children below work from vatRates_.
    readVatRates();
    const int numerator = wholeNumber(row->oran1);
    const int denominator = wholeNumber(row->oran2);
    // If either part is missing or zero the ratio is zero, which avoids the division and makes the
    // withholding 0. Otherwise 5 and 10 give 0.5.
    const Decimal ratio =
        numerator > 0 && denominator > 0 ? Decimal(numerator) / Decimal(denominator) : Decimal();
    const QString row3Text = QStringLiteral("c) KDV Tevkifatı");
    if (context_.cokluTevkifat) {
        // Per rate, each ratio in force on the payment's items withholds its
        // share of that rate's VAT; a goods file counts only the rows the
        // server found something to withhold on.
        QSqlQuery q = runSql(
            QStringLiteral(
                "SELECT k.KDV_ORAN, split_part(t.KDV_TEVKIFATI, '/', 1)::int, "
                "split_part(t.KDV_TEVKIFATI, '/', 2)::int, sum(t.KDVLITUTAR) "
                "FROM HAKEDIS_KDV k JOIN TEVKIFAT_HESAP_TABLOSU_RAPOR t ON t.HAK_ID = k.HAKEDIS_ID "
                "AND t.KDV = k.KDV_ORAN AND t.KDV_TEVKIFATI IS NOT NULL "
                "AND (:PrmMal = 0 OR t.TEVKIFAT_TUTARI > 0) "
                "WHERE k.HAKEDIS_ID = :PrmHakedisID GROUP BY k.ID, k.KDV_ORAN, 2, 3 "
                "ORDER BY k.ID, 2, 3"),
            {{QStringLiteral(":PrmHakedisID"), context_.hakedisId},
             {QStringLiteral(":PrmMal"), context_.teminTuru == 2 ? 1 : 0}});
        // The sum of the rounded child amounts becomes the parent's amount, so the printed lines
        // add up to it exactly.
        Decimal total;
        int w = 0;
        while (q.next()) {
            const int c = q.value(1).toInt();
            const int d = q.value(2).toInt();
            // The VAT is rounded before the ratio is applied, so the line's own figures reproduce
            // its amount: 200.00 x 5/10 gives 100.00.
            const Decimal v = money(decimalOf(fieldValue(q, 3)));
            // A ratio that withholds nothing ("0/0") adds no line.
            if (v <= Decimal() || d <= 0)
                continue;
            // Counted after the skip, so a ratio that withholds nothing leaves no gap in c1, c2,
            // c3.
            ++w;
            const Decimal amount = money(v * Decimal(c) / Decimal(d));
            addWithholdingChild(
                w,
                QStringLiteral("   c") + QString::number(w) + QStringLiteral(") %") +
                    numberText(decimalOf(fieldValue(q, 0))) + QStringLiteral(" KDV Tevkifatı (") +
                    numberText(v) + QStringLiteral(" x  ") + QString::number(c) + QLatin1Char('/') +
                    QString::number(d) + QStringLiteral(")  "),
                amount);
            total += amount;
        }
        // Looked up again because adding children may have moved the rows in memory and made the
        // earlier pointer invalid.
        row = rowNumbered(kWithholdingRow);
        row->aciklama = row3Text;
        row->tutar = money(total);
    } else {
        // One ratio holds for the whole file: with two or more VAT rates each gets a child line,
        // and with a single rate the parent row says it all.
        if (vatRates_.size() >= 2)
            for (std::size_t k = 0; k < vatRates_.size(); ++k)
                addWithholdingChild(int(k + 1),
                                    QStringLiteral("   c") + QString::number(k + 1) +
                                        QStringLiteral(") %") + numberText(vatRates_[k].oran) +
                                        QStringLiteral(" KDV Tevkifatı (") + vatLetter() +
                                        QString::number(k + 1) + QStringLiteral(" x  ") +
                                        QString::number(numerator) + QLatin1Char('/') +
                                        QString::number(denominator) + QStringLiteral(")  "),
                                    money(ratio * money(vatRates_[k].tutar)));
        // The children just added may have moved the rows, so the pointer is renewed here too.
        row = rowNumbered(kWithholdingRow);
        row->aciklama =
            row3Text +
            QStringLiteral(" (%1 x (%2/%3))").arg(vatLetter()).arg(numerator).arg(denominator);
        // Taken from the payment's whole VAT and rounded once, not summed from the children: a VAT
        // of 300 at 5/10 gives 150.00.
        row->tutar = money(ratio * money(kdvTutar()));
    }
    store(*row);
}

// A child line of the withholding row, numbered below 0 so that the
// deductions' total counts only its parent.
void CoverSheet::addWithholdingChild(int number, const QString &text, const Decimal &amount)
{
    DeductionRow child;
    child.siraNo = -number;
    child.parentId = kWithholdingRow;
    child.aciklama = text;
    child.tutar = amount;
    // The stored row's new ID is taken into memory, so later steps can find and update it by key.
    // Without the right to write, the child exists in rows_ alone.
    if (mayWrite())
        child.id = QueryScalar(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, "
                                              "SAHIBI, PARENT_ID, ACIKLAMA, TUTAR) VALUES "
                                              "(:PrmHakedisID, :PrmSira, 0, 3, :PrmAciklama, "
                                              ":PrmTutar) RETURNING ID"),
                               {{QStringLiteral(":PrmHakedisID"), context_.hakedisId},
                                {QStringLiteral(":PrmSira"), child.siraNo},
                                {QStringLiteral(":PrmAciklama"), text},
                                {QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)}})
                       .toInt();
    // This may reallocate rows_; a caller holding a row pointer has to look it up again.
    rows_.push_back(child);
}

// Gives a formula letter its amount, or nothing for an unknown name. None of the letters reads
// another deduction row, so a formula's result does not depend on the order in which the rows are
// walked.
std::optional<Decimal> CoverSheet::variable(const QString &name) const
{
    const QString key = name.toUpper();
    if (key == QLatin1String("A"))
        return record_.icmalToplam;
    if (key == QLatin1String("B"))
        return record_.toplamFiyatFarki;
    if (key == QLatin1String("C"))
        return record_.toplamTutar;
    if (key == QLatin1String("D"))
        return record_.oncekiHakedisToplami;
    if (key == QLatin1String("E"))
        return record_.buHakedisTutari;
    // The same letter can mean two things: G is the accrual in an ordinary file but the VAT where
    // fees are billed. H is known in the second case only.
    if (feesBilled()) {
        // The fees stand as F; VAT and the accrual move down a letter.
        if (key == QLatin1String("F"))
            return record_.dagitimBedeli;
        if (key == QLatin1String("G"))
            return kdvTutar();
        if (key == QLatin1String("H"))
            return genelToplam();
    } else {
        if (key == QLatin1String("F"))
            return kdvTutar();
        if (key == QLatin1String("G"))
            return genelToplam();
    }
    // A price difference of zero counts as unknown, which formulaValue turns into a deduction of
    // zero.
    if (key == QLatin1String("L") && record_.fiyatFarkiTutari > Decimal())
        return record_.fiyatFarkiTutari;
    return std::nullopt;
}

Decimal CoverSheet::formulaValue(const DeductionRow &row) const
{
    // Set when the formula asks for L and the payment has none. If the parse then fails, the whole
    // formula yields zero, not just the term with L.
    bool priceDifferenceMissing = false;
    TMathParser parser;
    // The parser calls this during Parse, while the locals it captures by reference are still
    // alive.
    parser.OnGetVar = [&](TMathParser &, const QString &name, MathNumber &value, bool &found) {
        const std::optional<Decimal> known = variable(name);
        found = known.has_value();
        if (found)
            value = *known;
        else if (name.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
            priceDifferenceMissing = true;
    };
    // Formulas are typed with a decimal comma as often as with a point.
    parser.ParseString = QString(row.formul).replace(QLatin1Char(','), QLatin1Char('.'));
    parser.Parse();
    if (!parser.ParseError())
        return parser.ParseValue().toDecimal();
    // A payment without price difference deducts nothing on it.
    if (priceDifferenceMissing)
        return Decimal();
    // An unknown letter other than L or a broken formula ends the computation with the row's name,
    // the position and the formula, so the user can find it.
    throw AppError(QStringLiteral("\"%1\" kesintisinin formülü hesaplanamadı (%2. karakter): %3")
                       .arg(row.aciklama.trimmed())
                       .arg(parser.Position())
                       .arg(row.formul));
}

// Sets the amount in memory; the caller stores the row.
void CoverSheet::EvaluateDeductionFormula(DeductionRow &row)
{
    // A row typed by hand keeps its amount.
    if (row.formul.trimmed().isEmpty())
        return;
    const Decimal value = money(formulaValue(row));
    if (row.siraNo == kGuaranteeRow) {
        // The guarantees given but not yet set against a computed deduction
        // cover this one first; guarantees used up cover nothing.
        const Decimal free = std::max(guaranteesGiven_ - previousGuaranteeDeductions_, Decimal());
        // With a formula value of 300, guarantees of 500 and 300 already used, 200 are free: 100
        // is deducted and 200 recorded as covered. With 400 free the rest is -100, so nothing is
        // deducted and the full 300 is recorded.
        const Decimal rest = value - free;
        row.tutar = rest >= Decimal() ? rest : Decimal();
        // This is the figure LoadGuaranteeTotals sums for later payments, so it must hold what was
        // really covered and not the free amount.
        row.hesaplananTutar = QVariant::fromValue(rest >= Decimal() ? free : value);
        return;
    }
    row.tutar = value;
}

// Puts the template's rows and the payment's penalties in place of the present deductions, then
// computes them. Manual changes to the old rows are lost, except the delay penalty when it is
// carried over.
void CoverSheet::ResetDeductions()
{
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), context_.hakedisId}};
    // Read before the delete below, which would take the amount away. It stays null when the
    // penalty is not automatic or no such row exists.
    const QVariant penalty =
        context_.gecikmeCezasiOtomatik
            ? QueryScalar(QStringLiteral("SELECT TUTAR FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = "
                                         ":PrmHakedisID AND SIRA_NO = 6 ORDER BY ID LIMIT 1"),
                          payment)
            : QVariant();
    // The template is built in memory instead, with the same numbering, and the stored rows stay
    // untouched.
    if (!mayWrite()) {
        templateDeductions(penalty);
        ComputeDeductions();
        return;
    }
    // Takes the withholding's children along, as they belong to the same payment.
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID"),
            payment);
    ExecSql(QStringLiteral(
                "INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR, FORMUL, "
                "DEGISKEN_ADI, SILINMEZ, SAHIBI, ORAN1, ORAN2) SELECT :PrmHakedisID, SIRA_NO, "
                "ACIKLAMA, TUTAR, FORMUL, DEGISKEN_ADI, SILINMEZ, SAHIBI, ORAN1, ORAN2 "
                "FROM KESINTI_LISTESI ORDER BY SIRA_NO, ID"),
            payment);
    // The deduction tree is keyed by number: every penalty row takes its own.
    ExecSql(
        QStringLiteral(
            "INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR, "
            "DOSYA_CEZA_KESINTI_ID) SELECT :PrmHakedisID, (SELECT coalesce(max(k.SIRA_NO), 0) "
            "FROM HAKEDIS_KESINTI k WHERE k.HAKEDIS_ID = :PrmHakedisID) + row_number() OVER "
            "(ORDER BY c.ID), c.ARKA_KAPAK_ACIKLAMA, c.CEZATUTAR, c.ID FROM DOSYA_CEZA_KESINTISI c "
            "WHERE c.HAKEDIS_ID = :PrmHakedisID AND c.ARKA_KAPAGA_AKTAR = 1"),
        payment);
    // Comes after the template rows are inserted, because it overwrites the amount that the
    // template gave row 6.
    if (!penalty.isNull())
        ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = CAST(:PrmTutar AS numeric) "
                               "WHERE HAKEDIS_ID = :PrmHakedisID AND SIRA_NO = 6"),
                {{QStringLiteral(":PrmHakedisID"), context_.hakedisId},
                 {QStringLiteral(":PrmTutar"), penalty}});
    // The inserted rows have new IDs, and the computation stores by ID, so they are read back
    // first.
    loadDeductions();
    ComputeDeductions();
}

// With several rates the VAT is the sum of the amounts in the table, and record_.kdvOrani plays no
// part. Otherwise that one rate is applied to the base.
Decimal CoverSheet::kdvTutar() const
{
    if (vatRates_.size() >= 2) {
        Decimal total;
        for (const VatRate &rate : vatRates_)
            total += rate.tutar;
        return money(total);
    }
    // With E of 1000, fees of 200 and a rate of 20 the VAT is 240.00.
    if (electricity_)
        return money((electricityBase() + record_.buHakedisTutari) * Decimal(record_.kdvOrani) /
                     100);
    return money(Decimal(record_.kdvOrani) * StampDutyBase() / 100);
}

// The accrual: E, the electricity amount, the VAT and an added communication tax. An included tax
// is already part of E and is not added again.
Decimal CoverSheet::genelToplam() const
{
    Decimal total = record_.buHakedisTutari + electricityBase() + kdvTutar();
    if (oivAdded())
        for (const OivRow &oiv : oivRows_)
            total += oiv.tutar;
    return money(total);
}

// Children are left out because their parent already holds their amount: a parent of 500 with
// children of 300 and 200 counts as 500.
Decimal CoverSheet::deductionsTotal() const
{
    Decimal total;
    for (const DeductionRow &row : rows_)
        if (row.siraNo > 0)
            total += row.tutar;
    return money(total);
}

// The new rate takes effect in memory even when it may not be stored, so the figures on the screen
// follow it. With two or more VAT rates it does not alter the VAT.
void CoverSheet::SetKdvOrani(int rate)
{
    record_.kdvOrani = rate;
    if (mayWrite())
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KDV_ORANI = :PrmOran "
                               "WHERE HAKEDIS_ID = :PrmHakedisID"),
                {{QStringLiteral(":PrmOran"), rate},
                 {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    ComputeDeductions();
}

// No value stores null, which is different from a previous total of zero. The record is then read
// again, because the server's routine supplies the figures that the deductions are based on.
void CoverSheet::SetPreviousTotal(const std::optional<Decimal> &total)
{
    if (!mayWrite())
        return;
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET O_HAKEDIS_TUTARI = CAST(:PrmTutar AS numeric) "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), total ? QVariant::fromValue(*total) : QVariant()},
             {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    Reload();
}

// E comes from the server's routine and is not set here, so the stored change reaches it through
// Reload.
void CoverSheet::SetChangedAmount(const Decimal &amount)
{
    if (!mayWrite())
        return;
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTAR_DEGISTIRILEN = "
                           "CAST(:PrmTutar AS numeric) WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    Reload();
}

// Both columns are written together, so a caller changing one has to pass the present value of the
// other.
void CoverSheet::SetSummaryDeductions(const Decimal &kesintiTutari, const Decimal &ekKesinti)
{
    if (!mayWrite())
        return;
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KESINTI_TUTARI = CAST(:PrmKesinti AS numeric), "
                           "EK_KESINTI = CAST(:PrmEkKesinti AS numeric) "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmKesinti"), QVariant::fromValue(kesintiTutari)},
             {QStringLiteral(":PrmEkKesinti"), QVariant::fromValue(ekKesinti)},
             {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    Reload();
}

// The flag changes first, because the new electricity object is given mayWrite() as it stands
// then.
void CoverSheet::SetLocked(bool locked)
{
    context_.locked = locked;
    if (electricity_)
        electricity_.emplace(context_.dosyaId, context_.hakedisId, mayWrite());
}

// Reads the record before the deductions, which are computed from it. The VAT tables and the
// guarantee totals are not renewed here.
void CoverSheet::Reload()
{
    readRecord();
    loadDeductions();
    if (rows_.empty())
        ResetDeductions();
    else if (mayWrite())
        ComputeDeductions();
}

void CoverSheet::CloseWrite()
{
    if (!mayWrite())
        return;
    // Brings rows and totals up to date first, so the stored sums match the stored rows.
    ComputeDeductions();
    // Kept in a variable because two columns use it: an accrual of 1200 with deductions of 150
    // stores 1050 for the contractor and 150 as deductions.
    const Decimal deductions = deductionsTotal();
    ExecSql(
        QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET YUKLENICI_TUTAR = CAST(:PrmYuklenici AS numeric), "
            "KESINTI_TUTARI = :PrmKesinti, EK_KESINTI = :PrmEkKesinti, "
            "KAPAK_TARIHI = CAST(:PrmKapakTarihi AS timestamp), KDV_ORANI = :PrmKdvOrani, "
            "AVANS_TOPLAMI = :PrmAvans, KDV_TUTAR = CAST(:PrmKdvTutar AS numeric), "
            "HAKEDIS_KESINTI_TUTAR = CAST(:PrmKesintiler AS numeric) "
            "WHERE HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmYuklenici"), QVariant::fromValue(money(genelToplam() - deductions))},
         {QStringLiteral(":PrmKesinti"), QVariant::fromValue(record_.kesintiTutari)},
         {QStringLiteral(":PrmEkKesinti"), QVariant::fromValue(record_.ekKesinti)},
         {QStringLiteral(":PrmKapakTarihi"), record_.kapakTarihi},
         {QStringLiteral(":PrmKdvOrani"), record_.kdvOrani},
         {QStringLiteral(":PrmAvans"), QVariant::fromValue(record_.avansToplami)},
         {QStringLiteral(":PrmKdvTutar"), QVariant::fromValue(kdvTutar())},
         {QStringLiteral(":PrmKesintiler"), QVariant::fromValue(deductions)},
         {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
    // The later payments' previous totals read this amount.
    ExecSql(QStringLiteral("SELECT FN_HAKEDIS_TOPLAM_TUTAR_YAZ(:PrmHakedisID, "
                           "CAST(:PrmToplam AS numeric))"),
            {{QStringLiteral(":PrmToplam"), QVariant::fromValue(record_.buHakedisTutari)},
             {QStringLiteral(":PrmHakedisID"), context_.hakedisId}});
}
