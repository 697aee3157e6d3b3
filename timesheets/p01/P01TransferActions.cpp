/*
 * Moves the staff sheet's day totals into the quantity summary and does the writing that goes with
 * closing the form. The transfer posts the open row, reads the sums back from the stored rows,
 * hands them to TransferPuantaj and then closes the form. FormClose may refuse that close; when it
 * agrees on an open payment it first records aid and meal days. The write-back then stores the day
 * figures and the price-difference deduction, using the quantity row ids the transfer kept in
 * members; transferredOnClose_ tells it that a transfer has already run.
 */
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "P01Aids.h"
#include "P01Transfer.h"
#include "PuantajSheetActions.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QScopeGuard>

namespace {

// A last row nobody filled in is left over from typing, not a person: one
// with an identity number or a person is kept.
void dropUnfilledLastRow(SqlDataSet &rows)
{
    if (rows.isEmpty())
        return;
    // Just the last row is looked at; blank rows further up stay. The empty test above keeps the
    // target from becoming -1.
    rows.moveTo(rows.recordCount() - 1);
    if (rows.asString(QStringLiteral("AD_SOYAD")).trimmed().isEmpty() &&
        rows.asString(QStringLiteral("TCKIMLIKNO")).trimmed().isEmpty() &&
        rows.asInt(QStringLiteral("BORDRO_KISI_ID")) < 1)
        rows.remove();
}

// Gives 0 when the item has no quantity row in this payment, so callers pass 0 on as the row id.
int itemMetrajId(int dosyaPozId)
{
    return QueryScalarDefault(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE "
                                             "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                              0, {{QStringLiteral(":h"), gHakedisID},
                                  {QStringLiteral(":p"), dosyaPozId}})
        .toInt();
}

// A failure here leaves the transfer written: it is said and the sheet goes on.
void BesTarihleriniYaz(int dosyaPozId)
{
    try {
        WriteP01PensionStarts(gHakedisID, dosyaPozId);
    } catch (const AppError &error) {
        ErrorBoxEx(QStringLiteral("Kişi Özlük Dosyasına BES Tarihleri Yazılırken Hata Oluştu "),
                   QStringLiteral("Hata Mesajı"), error.message());
    }
}

} // namespace

void TfrmPuantajCetveliP01::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // The sums below come from stored rows, so an edit still open would be missing from them. The
    // post also comes before the drop, which may remove the very row being typed.
    PostChecked(*QPuantaj);
    dropUnfilledLastRow(*QPuantaj);
    const int item = state.PuantajDosyaPozId;
    const P01TransferSums sums = LoadP01TransferSums(gHakedisID, item);
    P01TransferFlags flags;
    flags.monthly = values.PuantajBirim == QLatin1String("Ay");
    flags.fazlaMesai = state.PuantajFazlaMesaiVar;
    flags.tatilFazlaMesai = state.PuantajTatilFazlaMesaiVar;
    flags.haftaTatiliCalisma = values.PuantajHaftaTatiliCalismaVar;
    flags.rtGunCalisma = values.PuantajRTGunCalismaVar;
    flags.rtSaatCalisma = values.PuantajRTSaatCalismaVar;
    flags.artikGunCalisma = values.PuantajArtikGunCalismaVar;
    flags.tediye = P01IsTediyePayment(gHakedisID);
    flags.mealOrTransport = gYemekBedeliVar || gYolBedeliVar;
    flags.totalDecimals = gDecimalOnBas;
    // The row count is read after the blank last row is gone, so that row does not show up as a
    // person left out.
    const P01Differences differences = P01DifferencesOf(dayTotals, QPuantaj->recordCount(), sums);
    const PuantajTransferValues transfer = P01TransferValuesOf(PuantajSheetTransferValues(*this),
                                                               flags, sums, dayTotals, differences);
    const PuantajTransferResult result = TransferPuantaj(transfer);
    // Both ids outlive this call: writeBackAfterClose reads the typed missing days and the missing
    // meals from these quantity rows.
    eksikGunMetrajId_ = result.missingDaysMetrajId;
    eksikYemekMetrajId_ = result.missingMealsMetrajId;
    if (flags.monthly) {
        if (result.overtimeTargetMissing)
            ErrorBox(OvertimeTargetMissingText(transfer.pozstr));
        for (const QString &label : result.workTargetsMissing)
            ErrorBox(WorkTargetMissingText(transfer.pozstr, label));
    }
    RefreshPuantajGreenBook();
    // A silent run ends here with the quantities written and the green book refreshed; it shows no
    // success message, writes no pension dates and leaves the form open.
    if (state.PuantajSessiz)
        return;
    if (!flags.tediye)
        InfoBox(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."));
    BesTarihleriniYaz(item);
    // The write-back after the close finds the sheet transferred already.
    transferredOnClose_ = true;
    // A refused close, for instance when FormClose finds an empty row, takes the flag back, so the
    // next close transfers the rows as they stand by then.
    if (!close())
        transferredOnClose_ = false;
}

// Mode 1 stores the figures without a transfer and mode 2 works without questions. The day figures
// go first and stay written even when the question further down is answered with no.
void TfrmPuantajCetveliP01::writeBackAfterClose(int mode)
{
    const int metrajId = itemMetrajId(state.PuantajDosyaPozId);
    WriteP01DayFigures(gHakedisID, metrajId, dayTotals);
    if (mode != 1 && !transferredOnClose_) {
        // The transfer can return at its lock guard before setting the ids; zeroing them keeps
        // those of an earlier transfer from being read below.
        eksikGunMetrajId_ = eksikYemekMetrajId_ = 0;
        AcPuantajAktarExecute();
    }
    P01WriteBackFacts facts;
    facts.deductionTotal = dayTotals.ffKesinti;
    // Missing days count just the lines typed by hand in the quantity summary, while the missing
    // meals take the row's whole total.
    facts.typedMissingDays = P01QuantityLines(eksikGunMetrajId_, true);
    facts.missingMealQuantity = P01QuantityLines(eksikYemekMetrajId_, false);
    facts.priceDifference = gFiyatFarkiVar && (gFFMadde == 2 || gFFMadde == 3);
    facts.mealsPaid = gYemekBedeliVar;
    facts.monthly = values.PuantajBirim == QLatin1String("Ay");
    facts.silent = mode == 2;
    facts.stored = LoadP01StoredDeduction(metrajId);
    const P01WriteBackPlan plan = PlanP01WriteBack(facts);
    if (!plan.question.isEmpty() &&
        !AskYesNo(plan.question + QStringLiteral(" dir.\rGüncellensin Mi?")))
        return;
    ApplyP01WriteBack(metrajId, plan);
}

// Answers whether the form may close: false keeps it open, true lets it go. Rows left wholly blank
// stop the close, except on hourly and official-holiday sheets, where this test is skipped. The
// test precedes the lock check, so it holds for locked payments too.
bool TfrmPuantajCetveliP01::FormClose()
{
    if (QPuantaj->isActive() && !QPuantaj->isEmpty() && !values.resmiTatilCalisma &&
        !values.hourly() && calculator()) {
        const int ids = QPuantaj->fieldIndex(QStringLiteral("ID"));
        for (int row = 0; row < QPuantaj->recordCount(); ++row) {
            if (calculator()->PuantajBosSatirlar().contains(QPuantaj->valueAt(row, ids).toInt())) {
                InfoBox(QStringLiteral("Tüm satırı boş bırakamazsınız!"));
                return false;
            }
        }
    }
    if (gHakedisKilitli || gArsivde)
        return true;
    RecordP01AidDays(state.PuantajDosyaPozId, gHakedisID, gHakedisBitTarihi.date());
    ExecSql(QStringLiteral("SELECT SP_PERSONELTISTANIM(:d, :h)"),
            {{QStringLiteral(":d"), gDosyaID}, {QStringLiteral(":h"), gHakedisID}});
    // An edit still open is stored as it stands, before the meal days below
    // are read: its row was computed as it was typed. A post that fails
    // leaves the edit open for the opener's post, which says why.
    if (QPuantaj->isActive() && QPuantaj->isEditing()) {
        // Holds afterPost back for this post, since the rows are refreshed right here.
        ownChange_ = true;
        const auto restore = qScopeGuard([this] { ownChange_ = false; });
        try {
            QPuantaj->post();
            QPuantaj->refresh();
        } catch (const AppError &) {
        }
    }
    // A missing row or an empty date gives an invalid QDate, whose year is 0, so the month test
    // below simply fails.
    const QDate end = QueryScalarDefault(QStringLiteral("SELECT BIT_TARIHI FROM DOSYA_HAKEDIS "
                                                        "WHERE HAKEDIS_ID = :h"),
                                         QVariant(), {{QStringLiteral(":h"), gHakedisID}})
                          .toDate();
    // Copies the sheet's meal days, rounded to whole days, to the matching persons: 21.5 becomes
    // 22 and an empty value 0. Items with a meal day count above 0 go to the rows with TISBORDRO
    // 2, the others to those with 1.
    if (end.year() == 2026 && end.month() == 4)
        ExecSql(QStringLiteral("UPDATE NISAN2026YI_TISBORDRO t SET YI_GUN = coalesce(round(p.YEMEK), 0) "
                               "FROM PUANTAJ_1 p WHERE p.HAKEDIS_ID = :h AND p.DOSYA_POZ_ID = :p "
                               "AND t.HAKEDIS_ID = :h AND t.BORDRO_KISI_ID = p.BORDRO_KISI_ID "
                               "AND t.TISBORDRO = (SELECT CASE WHEN coalesce(YEMEK_GUN_SAYISI, 0) "
                               "> 0 THEN 2 ELSE 1 END FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p)"),
                {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), state.PuantajDosyaPozId}});
    return true;
}

void TfrmPuantajCetveliP01::SiraNoYenile()
{
    // Renumbering ends in a refresh, which must not run into an open edit.
    if (!QPuantaj->isActive() || QPuantaj->isEditing())
        return;
    const int ids = QPuantaj->fieldIndex(QStringLiteral("ID"));
    QStringList order;
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        order << QString::number(QPuantaj->valueAt(row, ids).toInt());
    // ORDINALITY counts from 1 in array order: ids {40,12,31} get the numbers 1, 2 and 3. Rows
    // already numbered right are left alone, so a count of 0 means no refresh is needed. IS
    // DISTINCT FROM also catches rows whose number is still null.
    const int renumbered = ExecSqlRowsAffected(
        QStringLiteral("UPDATE PUANTAJ_1 p SET SIRA_NO = o.n FROM unnest(CAST(:ids AS integer[])) "
                       "WITH ORDINALITY AS o(id, n) WHERE p.ID = o.id AND p.HAKEDIS_ID = :h "
                       "AND p.SIRA_NO IS DISTINCT FROM o.n"),
        {{QStringLiteral(":ids"), QString(u'{' + order.join(u',') + u'}')},
         {QStringLiteral(":h"), gHakedisID}});
    if (renumbered > 0)
        QPuantaj->refresh();
}
