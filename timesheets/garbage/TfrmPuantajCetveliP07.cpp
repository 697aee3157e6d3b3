/*
 * Runs a chart of up to 31 days, each with a plate field B_n and a tonnes field G_n. loadStep
 * loads the rows, then lays out the day columns, fills the week captions and shows the totals.
 * Typing in a day field posts the row, the post starts the overtime calculation, and that posts
 * once more if the stored value differs; the flags in posting_ keep this from going round again.
 * The totals are summed afresh from QPuantaj whenever they are needed, and printing regroups its
 * rows by week into MPuantaj.
 */
#include "TfrmPuantajCetveliP07.h"

#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "GarbageRows.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajCaptions.h"
#include "ReportCall.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

constexpr int DayCount = 31;
constexpr int WeekDays = 7;
const QString TonnesMask = QStringLiteral(",0.00####");

QString field(char prefix, int day)
{
    return QStringLiteral("%1_%2").arg(QLatin1Char(prefix)).arg(day);
}

// The day of a tonnes (G_n) or plate (B_n) field; 0 for other fields.
int dayOfField(const QString &name)
{
    // The anchors and the 1 to 31 range keep out names such as G_0, G_01 or G_32, so a result
    // above 0 is a usable day number.
    static const QRegularExpression day(QStringLiteral("^[GB]_([1-9]|[12][0-9]|3[01])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = day.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString decimalsMask(int decimals)
{
    // Two decimals give ",0.00"; zero or fewer give ",0" without a decimal point.
    return decimals > 0 ? QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral(",0");
}

QVariant amount(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

TfrmPuantajCetveliP07::TfrmPuantajCetveliP07(QWidget *parent)
    : TfrmPuantajCetveliKind(7, parent), QIcmal(NewPuantajIcmalQuery(this))
{
    auto action = [this](const char *name, const QString &text,
                         void (TfrmPuantajCetveliP07::*handler)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"),
                           &TfrmPuantajCetveliP07::AcSatirBosaltExecute);
    AcIcmalRaporu = action("AcIcmalRaporu", QStringLiteral("İcmal Raporu"),
                           &TfrmPuantajCetveliP07::AcIcmalRaporuExecute);
    addSheetMenuActions({AcSatirBosalt, AcSatiriTekrarEt, AcIcmalRaporu});

    // A posted row gets its overtime once; the calculation's own post ends
    // there.
    QPuantaj->on.afterPost = [this](SqlDataSet &) {
        if (!posting_.recalculating)
            PuantajSatirHesaplari();
        // The calculation raises the flag before its own post, so the nested run of this handler
        // skips the calculation and lowers the flag here. The outer run then lowers it again, so
        // the next typed change is calculated as usual.
        posting_.recalculating = false;
        showTotals();
    };
    WirePuantajImport(*this, *this, posting_, [this] { showTotals(); });
    // The day headers follow the item's holidays for both columns of a day.
    grid->header()->setSectionFill([this](int column) {
        const QDate date = dayDate(column);
        // An invalid date marks a column that is no day of the period; it gets an invalid colour
        // instead of a holiday lookup.
        return date.isValid() ? PuantajDateHeaderColour(*this, date) : QColor();
    });

    // The chart's captions are fixed: its caption button stays away too.
    for (QPushButton *button : clientArea()->findChildren<QPushButton *>())
        if (button->text() == AcPuantajBaslikTanimlari->text())
            button->hide();

    auto box = [this](const char *name) {
        auto *edit = new QLineEdit(clientArea());
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        // Wide enough for a nine-digit total with two decimals, plus 16 pixels for the frame.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,00")) +
                            16);
        return edit;
    };
    EdPuantajToplam = box("EdPuantajToplam");
    EdAsanToplam = box("EdAsanToplam");
    EdSonuc = box("EdSonuc");
    LblAsanToplam = new QLabel(QStringLiteral("Azami Miktarı Aşan Ton Toplamı"), clientArea());
    LblSonuc = new QLabel(QStringLiteral(" --> Sonuç "), clientArea());
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Puantaj Toplam"), clientArea()));
    totals->addWidget(EdPuantajToplam);
    totals->addSpacing(12);
    totals->addWidget(LblAsanToplam);
    totals->addWidget(EdAsanToplam);
    totals->addWidget(LblSonuc);
    totals->addWidget(EdSonuc);
    totals->addStretch();
    // The totals row goes in before the layout's last item, which stays at the bottom.
    if (auto *column = qobject_cast<QBoxLayout *>(clientArea()->layout()))
        column->insertLayout(column->count() - 1, totals);
}

bool TfrmPuantajCetveliP07::loadStep()
{
    // Everything below needs the loaded fields and the period in state, so a failed load stops
    // here.
    if (!loadKindSheet({}, true))
        return false;
    layOutDays();
    buildWeekCaptions();
    showTotals();
    return true;
}

// Pairs the plate and tonnes columns of all 31 days and hides the days past the period's end.
// Hidden days are set up as well, but only shown ones get a band with their date.
void TfrmPuantajCetveliP07::layOutDays()
{
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    QHeaderView *header = grid->view()->horizontalHeader();
    // Whole tonnes as the chart shows them; a typed fraction (a weighed
    // 12,35 t) is kept, not rounded away.
    auto *tonnes = new NumberCellDelegate(QStringLiteral(",0.###"), grid);
    const DisplayFormat footer = numberDisplay(TonnesMask);
    QList<BandedHeader::Band> bands;
    QStringList editable;
    for (int day = 1; day <= DayCount; ++day) {
        const QString ton = field('G', day), plate = field('B', day);
        // These are logical columns, which stay the same when sections move; the grid settings and
        // the bands below rely on that.
        const int tonColumn = QPuantaj->fieldIndex(ton), plateColumn = QPuantaj->fieldIndex(plate);
        // The plate stands before the tonnes of its day.
        header->moveSection(header->visualIndex(plateColumn), header->visualIndex(tonColumn));
        // PuantajSonGunFarki is the last day's offset from the first, so 29 shows days 1 to 30 and
        // hides 31.
        const bool shown = day - 1 <= state.PuantajSonGunFarki;
        grid->setColumnHidden(plateColumn, !shown);
        grid->setColumnHidden(tonColumn, !shown);
        model->setColumnTitle(plate, QStringLiteral("Plaka"));
        model->setColumnTitle(ton, QStringLiteral("Ton"));
        grid->setColumnDelegate(tonColumn, tonnes);
        grid->setSummary(tonColumn, BandedGrid::Summary::Sum);
        grid->setFooterFormat(tonColumn, footer);
        grid->view()->setColumnWidth(plateColumn, 70);
        grid->view()->setColumnWidth(tonColumn, 48);
        editable << plate << ton;
        if (shown)
            bands.append({DayCaption(state.PuantajBasTarihi.addDays(day - 1)),
                          {plateColumn, tonColumn}});
    }
    // Only plates and tonnes can be typed; the overtime column is left to the calculation.
    model->setEditableFields(editable);
    grid->setFixedColumnCount(0);
    grid->header()->setVerticalCaptions(false);
    grid->setBands(bands);
}

// Gives the date behind a grid column, or an invalid date for a column out of range, a field that
// is no day, or a day past the period.
QDate TfrmPuantajCetveliP07::dayDate(int column) const
{
    if (column < 0 || column >= QPuantaj->fieldCount())
        return {};
    const int day = dayOfField(QPuantaj->fieldNames().at(column));
    if (day == 0 || day - 1 > state.PuantajSonGunFarki)
        return {};
    return state.PuantajBasTarihi.addDays(day - 1);
}

// Prepares the two in-memory tables of the print: MPuantajBaslik gets one caption row per week
// here, while MPuantaj gets only its columns and is filled in AcYazdirExecute. M_ID, the week
// number, ties the two together.
void TfrmPuantajCetveliP07::buildWeekCaptions()
{
    QStringList days, plates;
    for (int j = 1; j <= WeekDays; ++j) {
        days << field('G', j);
        plates << field('B', j);
    }
    MPuantajBaslik->setColumns(days + QStringList{QStringLiteral("M_ID")});
    // The week's rows carry its M_ID as well: the report prints them under
    // their week's captions, each with its line's number on the sheet.
    MPuantaj->setColumns(days + plates +
                         QStringList{QStringLiteral("M_ID"), QStringLiteral("D_ID"),
                                     QStringLiteral("SIRA_ID"), QStringLiteral("SATIR_NO")});
    MPuantaj->setMasterField(QStringLiteral("M_ID"));
    // The cap at 31 matters because five weeks reach day 35, for which the sheet has no fields.
    const int lastDay = qMin(state.PuantajSonGunFarki + 1, DayCount);
    for (int week = 1; week <= GarbageChartWeeks(state.PuantajSonGunFarki); ++week) {
        QVariantMap caption{{QStringLiteral("M_ID"), week}};
        for (int j = 1; j <= WeekDays; ++j) {
            // Week 5 starts at day 7 * 4 + 1 = 29. In a 30-day period it gets captions in G_1 and
            // G_2 only, and its other five stay unset.
            const int day = WeekDays * (week - 1) + j;
            if (day <= lastDay)
                caption.insert(field('G', j), DayCaption(state.PuantajBasTarihi.addDays(day - 1)));
        }
        MPuantajBaslik->appendRow(caption);
    }
}

// Adds all 31 day columns, whether shown or hidden, just as the row calculation looks at all 31
// days.
Decimal TfrmPuantajCetveliP07::sheetTotal() const
{
    Decimal total;
    for (int day = 1; day <= DayCount; ++day)
        total += PuantajColumnSum(*QPuantaj, field('G', day));
    return total;
}

Decimal TfrmPuantajCetveliP07::overtimeTotal() const
{
    if (!state.PuantajFazlaMesaiVar)
        return {};
    // This adds the overtime stored in the rows, so it is only as current as their last
    // calculation.
    const Decimal total = PuantajColumnSum(*QPuantaj, QStringLiteral("FAZLAMESAI"));
    return total > Decimal() ? total : Decimal();
}

Decimal TfrmPuantajCetveliP07::result() const
{
    // Only the difference is rounded; the sheet total goes in unrounded.
    return RoundDigits(gDosyaDecimalOnBas, sheetTotal() - overtimeTotal());
}

void TfrmPuantajCetveliP07::showTotals()
{
    EdPuantajToplam->setText(numberDisplay(TonnesMask)(amount(sheetTotal())));
    EdAsanToplam->setText(numberDisplay(decimalsMask(gDosyaDecimalOnBas))(amount(overtimeTotal())));
    EdSonuc->setText(numberDisplay(QStringLiteral(",0.00"))(amount(result())));
    // Without overtime the excess and the result say nothing beyond the sheet total, so both boxes
    // go together with their labels.
    for (QWidget *widget : {static_cast<QWidget *>(LblAsanToplam),
                            static_cast<QWidget *>(EdAsanToplam),
                            static_cast<QWidget *>(LblSonuc), static_cast<QWidget *>(EdSonuc)})
        widget->setVisible(state.PuantajFazlaMesaiVar);
}

// Recomputes the current row's FAZLAMESAI from its 31 day values and posts it if needed. It runs
// after each post of a row that is not its own, and does nothing on an empty, unmodifiable, locked
// or archived sheet.
void TfrmPuantajCetveliP07::PuantajSatirHesaplari()
{
    // Without overtime a row's stored overtime stays unread and unwritten.
    if (!state.PuantajFazlaMesaiVar || QPuantaj->isEmpty() || !QPuantaj->canModify() ||
        PuantajLockedOrArchived())
        return;
    QList<std::optional<Decimal>> days;
    for (int day = 1; day <= DayCount; ++day)
        days.append(Decimal::fromVariant(QPuantaj->value(field('G', day))));
    // ASGARI_MIKTAR of the item serves as the daily maximum. With a maximum of 10, days of 12.5, 9
    // and 11 give 2.5 + 1 = 3.5.
    const Decimal overtime =
        GarbageRowOvertime(days, LQHakedisPozList->asDecimal(QStringLiteral("ASGARI_MIKTAR")),
                           gDosyaDecimalOnBas);
    const QString column = QStringLiteral("FAZLAMESAI");
    // An unchanged value ends the chain without another post. A row still being edited goes on
    // regardless, so that its pending changes are posted. An empty stored overtime does not equal
    // 0, so such a row gets its 0 written once.
    if (!QPuantaj->isEditing() && Decimal::fromVariant(QPuantaj->value(column)) == overtime)
        return;
    posting_.asOwnChange([&] {
        EnsureEdit(*QPuantaj);
        QPuantaj->setValue(column, overtime.toDouble());
    });
    // This must be set before the post, because afterPost reads it while PostChecked is still
    // running.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
}

void TfrmPuantajCetveliP07::kindFieldChanged(const QString &name)
{
    // A typed tonne or plate posts at once.
    if (!posting_.ownChange && dayOfField(name) > 0)
        PostChecked(*QPuantaj);
}

PuantajSheetTotals TfrmPuantajCetveliP07::sheetTotals()
{
    return {QPuantaj->isEmpty() ? Decimal() : sheetTotal(), overtimeTotal(), Decimal()};
}

// Hands the totals to the report and fills MPuantaj with one record per week and row, relying on
// the columns set in buildWeekCaptions.
void TfrmPuantajCetveliP07::AcYazdirExecute()
{
    PrintPuantajRecords(*this, [this] {
        QVariantMap &left = gReportValues.LeftValues;
        left.insert(QStringLiteral("Puantaj7Toplam"), amount(sheetTotal()));
        left.insert(QStringLiteral("AzamiMiktar"), amount(overtimeTotal()));
        left.insert(QStringLiteral("Puantaj7Sonuc"), amount(result()));
        left.insert(QStringLiteral("FazlaMesaiVar"), state.PuantajFazlaMesaiVar);
        // Week by week, every row once per week, its days in G_1 … G_7.
        const int lastDay = qMin(state.PuantajSonGunFarki + 1, DayCount);
        int record = 0;
        for (int week = 1; week <= GarbageChartWeeks(state.PuantajSonGunFarki); ++week)
            for (int row = 0; row < QPuantaj->recordCount(); ++row) {
                // SIRA_ID runs on through all weeks while SATIR_NO starts again in each. With
                // three rows on the sheet, the second row in week 2 has SIRA_ID 5 and SATIR_NO 2.
                QVariantMap values{{QStringLiteral("M_ID"), week},
                                   {QStringLiteral("D_ID"), week},
                                   {QStringLiteral("SIRA_ID"), ++record},
                                   {QStringLiteral("SATIR_NO"), row + 1}};
                for (int j = 1; j <= WeekDays; ++j) {
                    // Days move into the week's own fields: week 2, j = 3 is day 10, so G_10 and
                    // B_10 are printed from G_3 and B_3.
                    const int day = WeekDays * (week - 1) + j;
                    // Days only rise within a week, so the first one past the period ends the row,
                    // and its remaining fields are not set.
                    if (day > lastDay)
                        break;
                    for (char prefix : {'G', 'B'})
                        values.insert(field(prefix, j),
                                      QPuantaj->valueAt(row, QPuantaj->fieldIndex(field(prefix, day))));
                }
                MPuantaj->appendRow(values);
            }
    });
}

void TfrmPuantajCetveliP07::AcIcmalRaporuExecute()
{
    PrintPuantajIcmal(*this, *QIcmal);
}

void TfrmPuantajCetveliP07::AcSatirBosaltExecute()
{
    ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); });
    // The boxes are refreshed after the whole selection, so they show the sheet as the last
    // emptied row left it.
    showTotals();
}

void ShowPuantajCetveliP07(int dosyaPozId, int mode)
{
    // QPointer becomes null when the form is deleted, so this static pointer does not dangle
    // between calls.
    static QPointer<TfrmPuantajCetveliP07> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
