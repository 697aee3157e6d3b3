/*
 * Keeps the hours sheet of rented vehicles, with the hours of each period day in the fields G_1,
 * G_2 and so on. loadStep has to run first, since it fills item_ with the shift lengths and flags
 * that the day rules, row totals and transfer quantity all depend on. Filling or clearing rows and
 * then totalling them passes through the current record of QPuantaj, so these methods act on
 * whichever row the dataset stands on. posting_ is shared by the steps that write, and marks
 * changes the sheet makes itself.
 */
#include "TfrmPuantajCetveliP13.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "HourMinute.h"
#include "NumberDisplay.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "VehicleSheetLayout.h"

#include <QAction>
#include <QPointer>
#include <QTableView>

namespace {

// Wide enough for "10,50".
constexpr int DayWidth = 45;

} // namespace

TfrmPuantajCetveliP13::TfrmPuantajCetveliP13(QWidget *parent)
    : TfrmPuantajCetveliKind(13, parent)
{
    // The form is the parent of each action, so the raw pointers kept in the class need no delete.
    const auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"));
    AcSatirDoldur = action("AcSatirDoldur", QStringLiteral("Satır Doldur"));
    AcHakedisKopyala =
        action("AcHakedisKopyala", QStringLiteral("Önceki Hakediş Miktarını Kopyala"));
    connect(AcSatirBosalt, &QAction::triggered, this, &TfrmPuantajCetveliP13::AcSatirBosaltExecute);
    connect(AcSatirDoldur, &QAction::triggered, this, &TfrmPuantajCetveliP13::AcSatirDoldurExecute);
    connect(AcHakedisKopyala, &QAction::triggered, this,
            &TfrmPuantajCetveliP13::AcHakedisKopyalaExecute);
    addSheetMenuActions({AcSatirBosalt, AcSatirDoldur, AcHakedisKopyala});
    // On a locked or archived sheet a new row gets neither keys nor hours. The handler reads item_
    // when a row is added, not when it is set here, so it sees what loadStep stored.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (PuantajLockedOrArchived())
            return;
        PuantajNewRowKeys(*this, rows);
        posting_.asOwnChange([&] {
            fillDays([this](const QDate &day, bool off) {
                return HourlyNewRowDay(item_, day, off);
            });
        });
    };
    WireVehicleSheetPosting(*this, posting_, {QStringLiteral("PLAKA")});
}

bool TfrmPuantajCetveliP13::loadStep()
{
    // The columns that are not days; the same list serves the load and the layout.
    const QStringList own{QStringLiteral("GRUP_ID"), QStringLiteral("PLAKA"),
                          QStringLiteral("TOPLAM"),  QStringLiteral("N_M_SAAT"),
                          QStringLiteral("FAZLA"),   QStringLiteral("ID")};
    if (!loadKindSheet(own, true))
        return false;
    const SqlDataSet &list = *LQHakedisPozList;
    item_.fullShift = list.asDecimal(QStringLiteral("TAM_MESAI"));
    item_.halfShift = list.asDecimal(QStringLiteral("YARIM_MESAI"));
    // Both flags count as set only at exactly 1, so a NULL, which converts to 0, leaves them off.
    item_.halfSaturday = list.value(QStringLiteral("YARIM_GUN")).toInt() == 1;
    item_.hourMinute = list.value(QStringLiteral("RESMITATILCALISMA")).toInt() == 1;
    const auto column = [this](const char *field) {
        return QPuantaj->fieldIndex(QLatin1String(field));
    };
    LayOutVehicleSheet(*this, own, {QStringLiteral("PLAKA")}, DayWidth);
    for (const char *overtime : {"N_M_SAAT", "FAZLA"})
        grid->setColumnHidden(column(overtime), !state.PuantajFazlaMesaiVar);
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    const DisplayFormat hours = numberDisplay(QStringLiteral(",0.0#"));
    const DisplayFormat dayHours = numberDisplay(QStringLiteral(",0.00"));
    for (const char *field : {"TOPLAM", "N_M_SAAT", "FAZLA"})
        model->setDisplayFormat(QLatin1String(field), hours);
    for (int day : PuantajDayColumns(*this))
        model->setDisplayFormat(QPuantaj->fieldNames().at(day), dayHours);
    for (const char *summed : {"N_M_SAAT", "FAZLA"}) {
        grid->setSummary(column(summed), BandedGrid::Summary::Sum);
        grid->setFooterFormat(column(summed), hours);
    }
    grid->setSummary(column("TOPLAM"), BandedGrid::Summary::Sum);
    // The footer ignores the sum the grid passes in and asks sheetTotal, so it shows the same
    // figure that sheetTotals starts from. The format is captured by value because the lambda
    // outlives loadStep.
    grid->setFooterFormat(column("TOPLAM"),
                          [this, hours](const QVariant &) {
                              const Decimal total = sheetTotal();
                              return item_.hourMinute ? HourMinute::fromValue(total).toText()
                                                      : hours(total.toDouble());
                          });
    return true;
}

// The holiday lookup takes the date as text, day first with leading zeros: 5 March 2024 is passed
// as 05.03.2024.
bool TfrmPuantajCetveliP13::holiday(const QDate &day) const
{
    return TatilGunIsaretle(day.toString(QStringLiteral("dd.MM.yyyy")));
}

// Writes the current row but does not post it; that is left to the caller.
void TfrmPuantajCetveliP13::fillDays(const std::function<QVariant(const QDate &, bool)> &rule)
{
    // PuantajSonGunFarki is the distance from the first day to the last, so the loop includes it:
    // 30 fills G_1 to G_31.
    for (int offset = 0; offset <= state.PuantajSonGunFarki; ++offset) {
        const QDate day = state.PuantajBasTarihi.addDays(offset);
        // The field number is the place in the period, not the day of the month. In a period
        // starting on the 15th, G_1 is the 15th and G_3 the 17th.
        QPuantaj->setValue(QStringLiteral("G_%1").arg(offset + 1), rule(day, holiday(day)));
    }
}

void TfrmPuantajCetveliP13::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QList<RentalHourDay> days;
    for (int offset = 0; offset <= state.PuantajSonGunFarki; ++offset)
        days.append({state.PuantajBasTarihi.addDays(offset),
                     QPuantaj->value(QStringLiteral("G_%1").arg(offset + 1))});
    // The dates go along with the cells because the totals depend on which days are holidays.
    const RentalHourTotals totals =
        RentalHourTotalsOf(item_, days, [this](const QDate &day) { return holiday(day); });
    EnsureEdit(*QPuantaj);
    // The test also keeps the division from meeting zero; without normal hours both fields keep
    // their values. With 10 hours in total and 8 normal, the factor is (10 - (10 - 8)) / 8 = 1.
    if (totals.normal > Decimal()) {
        // Written as the total less its part above the normal hours, over
        // the normal hours: 1 whenever there are normal hours.
        QPuantaj->setValue(QStringLiteral("MAAS_KATSAYI"),
                           ((totals.total - (totals.total - totals.normal)) / totals.normal)
                               .toDouble());
        QPuantaj->setValue(QStringLiteral("MESAI_DEGER"), totals.normal.toDouble());
    }
    QPuantaj->setValue(QStringLiteral("TOPLAM"), totals.total.toDouble());
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
}

// Refills the days of every row when the kind asks for it. Each row is posted on its own, so one
// that fails is reported and the loop goes on with the next.
void TfrmPuantajCetveliP13::silentRefresh()
{
    if (!kind().refillsDays)
        return;
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        QPuantaj->moveTo(row);
        try {
            EnsureEdit(*QPuantaj);
            posting_.asOwnChange([this] {
                // The refill rule is not given the date, only whether the day is a holiday, so it
                // cannot treat Saturdays differently as a rule with the date could.
                fillDays([this](const QDate &, bool off) { return HourlyRefillDay(item_, off); });
            });
            posting_.recalculating = true;
            PostChecked(*QPuantaj);
            posting_.recalculating = false;
        } catch (const AppError &error) {
            // The exception skipped the reset after the post, so the flag is lowered here. The
            // unfinished edit is then dropped before the loop moves to another row.
            posting_.recalculating = false;
            CancelIfEditing(*QPuantaj);
            ErrorBoxEx(QStringLiteral("Hata Oluştu "), QStringLiteral("Hata Mesajı"),
                       error.message());
        }
    }
}

// Rows whose TOPLAM does not convert to a number are left out. The adding is left to
// HourlySheetTotal, which also gets item_, rather than done here as a plain sum.
Decimal TfrmPuantajCetveliP13::sheetTotal() const
{
    QList<Decimal> rows;
    const int total = QPuantaj->fieldIndex(QStringLiteral("TOPLAM"));
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        if (const auto value = Decimal::fromVariant(QPuantaj->valueAt(row, total)))
            rows.append(*value);
    return HourlySheetTotal(item_, rows);
}

PuantajSheetTotals TfrmPuantajCetveliP13::sheetTotals()
{
    const HourlyMonthNorm norm =
        HourlyMonthNormOf(item_, state.PuantajBasTarihi, state.PuantajAyGunSayisi,
                          [this](const QDate &day) { return holiday(day); });
    // The unit of the item decides how the hours are expressed, with the month's norm as the
    // measure for the conversion.
    const Decimal quantity = HourlyTransferQuantity(
        item_, sheetTotal(), LQHakedisPozList->value(QStringLiteral("BIRIM")).toString(), norm,
        state.PuantajAyGunSayisi, gDosyaDecimalOnBas);
    // No missing days: "/1" gets 0.
    return {quantity, std::nullopt, Decimal()};
}

void TfrmPuantajCetveliP13::AcSatirBosaltExecute()
{
    if (ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP13::AcSatirDoldurExecute()
{
    // Uses the same keys and day rule as a newly added row, so filling a row again brings it back
    // to those starting hours.
    if (ForSelectedPuantajRows(*this, posting_, [this] {
            PuantajNewRowKeys(*this, *QPuantaj);
            fillDays([this](const QDate &day, bool off) {
                return HourlyNewRowDay(item_, day, off);
            });
        }))
        PuantajSatirHesaplari();
}

void TfrmPuantajCetveliP13::AcHakedisKopyalaExecute()
{
    PuantajCopyOnSheet(*this);
    RecomputePuantajRows(*this, *this);
}

void ShowPuantajCetveliP13(int dosyaPozId, int mode)
{
    // The QPointer becomes null when the form is destroyed, so a later call never gets a dangling
    // pointer.
    static QPointer<TfrmPuantajCetveliP13> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
