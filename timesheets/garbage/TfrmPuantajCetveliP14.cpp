/*
 * Runs list sheets whose columns are described by a PuantajListColumns value, with the weighbridge
 * tickets as its own case. loadStep loads the listed fields and sets up the grid from them. A
 * typed field posts the row, afterPost starts the calculation, and this writes what rowValues
 * returns and posts again if something changed. A derived sheet supplies other columns and its own
 * rowValues and shares the rest, including the flags in posting_ that stop the second post from
 * calculating again.
 */
#include "TfrmPuantajCetveliP14.h"

#include "BandedGrid.h"
#include "DbHelpers.h"
#include "EditorDelegates.h"
#include "GarbageRows.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

PuantajListColumns ticketColumns()
{
    PuantajListColumns columns;
    columns.fields = {QStringLiteral("TARIH"),        QStringLiteral("PLAKA"),
                      QStringLiteral("IRSALIYE_NO"),  QStringLiteral("GIRIS_SAATI"),
                      QStringLiteral("GIRIS_TONAJI"), QStringLiteral("CIKIS_TONAJI"),
                      QStringLiteral("P14MIKTAR")};
    // The first six fields are typed and the last, P14MIKTAR, is computed. A change in the order
    // or number of fields above needs a matching change here.
    columns.typed = columns.fields.mid(0, 6);
    columns.numbers = {QStringLiteral("GIRIS_TONAJI"), QStringLiteral("CIKIS_TONAJI"),
                       QStringLiteral("P14MIKTAR")};
    columns.countField = QStringLiteral("TARIH");
    columns.sumField = QStringLiteral("P14MIKTAR");
    return columns;
}

} // namespace

TfrmPuantajCetveliP14::TfrmPuantajCetveliP14(QWidget *parent)
    : TfrmPuantajCetveliP14(14, ticketColumns(), parent)
{}

// Derived sheets enter here with their kind and columns. The handler below calls the calculation
// only after a post, when the derived form is complete and its rowValues applies.
TfrmPuantajCetveliP14::TfrmPuantajCetveliP14(int kind, PuantajListColumns columns,
                                             QWidget *parent)
    : TfrmPuantajCetveliKind(kind, parent), columns_(std::move(columns))
{
    // A posted row is computed once; the calculation's own post ends there.
    QPuantaj->on.afterPost = [this](SqlDataSet &) {
        if (!posting_.recalculating)
            PuantajSatirHesaplari();
        // The nested post's run lowers the flag after skipping the calculation, so the next typed
        // change is calculated again.
        posting_.recalculating = false;
    };
    WirePuantajImport(*this, *this, posting_);
}

bool TfrmPuantajCetveliP14::loadStep()
{
    if (!loadKindSheet(columns_.fields, false))
        return false;
    setUpColumns();
    return true;
}

void TfrmPuantajCetveliP14::setUpColumns()
{
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    model->setEditableFields(columns_.typed);
    grid->setFixedColumnCount(0);
    auto *numbers = new NumberCellDelegate(columns_.numberMask, grid);
    const DisplayFormat shown = numberDisplay(columns_.numberMask);
    for (const QString &field : std::as_const(columns_.numbers)) {
        grid->setColumnDelegate(QPuantaj->fieldIndex(field), numbers);
        model->setDisplayFormat(field, shown);
    }
    const QString arrival = QStringLiteral("GIRIS_SAATI");
    // Sheets on this shared code may lack the arrival time, so the field is looked up first.
    if (QPuantaj->hasField(arrival)) {
        grid->setColumnDelegate(QPuantaj->fieldIndex(arrival), new TimeItemDelegate(grid));
        model->setDisplayFormat(arrival, [](const QVariant &value) {
            // A null time must stay blank, as it has no hour and minute to show.
            return value.isNull() ? QString()
                                  : value.toDateTime().time().toString(QStringLiteral("HH:mm"));
        });
    }
    const QFontMetrics metrics = grid->view()->horizontalHeader()->fontMetrics();
    for (const QString &field : std::as_const(columns_.fields)) {
        const int column = QPuantaj->fieldIndex(field);
        // A column is as wide as its caption plus 24 pixels, but at least 100.
        grid->view()->setColumnWidth(
            column, qMax(100, metrics.horizontalAdvance(columnCaption(column)) + 24));
    }
    // This follows the loop because ACIKLAMA may be among the listed fields, and the loop would
    // replace the 260 with the caption's width.
    if (QPuantaj->hasField(QStringLiteral("ACIKLAMA")))
        grid->view()->setColumnWidth(QPuantaj->fieldIndex(QStringLiteral("ACIKLAMA")), 260);
    const int sum = QPuantaj->fieldIndex(columns_.sumField);
    grid->setSummary(sum, BandedGrid::Summary::Sum);
    grid->setFooterFormat(sum, shown);
    const int count = QPuantaj->fieldIndex(columns_.countField);
    grid->setSummary(count, BandedGrid::Summary::Count);
    grid->setFooterFormat(count, [](const QVariant &rows) {
        return QStringLiteral("%1 Kayıt").arg(rows.toInt());
    });
}

// A gross of 18.5 and a tare of 7.25 put 11.25 in both P14MIKTAR and MIKTAR. With either weight
// missing the map is empty, and both fields keep what they hold.
QVariantMap TfrmPuantajCetveliP14::rowValues() const
{
    const std::optional<Decimal> net = WeighbridgeNet(
        Decimal::fromVariant(QPuantaj->value(QStringLiteral("GIRIS_TONAJI"))),
        Decimal::fromVariant(QPuantaj->value(QStringLiteral("CIKIS_TONAJI"))), gDosyaDecimalOnBas);
    if (!net)
        return {};
    return {{QStringLiteral("P14MIKTAR"), net->toDouble()},
            {QStringLiteral("MIKTAR"), net->toDouble()}};
}

void TfrmPuantajCetveliP14::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty() || !QPuantaj->canModify() || PuantajLockedOrArchived())
        return;
    const QVariantMap values = rowValues();
    // A row in edit counts as changed from the start, so its pending input is posted even if the
    // computed values agree.
    bool changed = QPuantaj->isEditing();
    for (auto it = values.begin(); it != values.end(); ++it)
        changed = changed || Decimal::fromVariant(QPuantaj->value(it.key())) !=
                                 Decimal::fromVariant(it.value());
    if (!changed)
        return;
    posting_.asOwnChange([&] {
        EnsureEdit(*QPuantaj);
        for (auto it = values.begin(); it != values.end(); ++it)
            QPuantaj->setValue(it.key(), it.value());
    });
    // Raised before the post, because afterPost reads it during PostChecked.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
}

void TfrmPuantajCetveliP14::kindFieldChanged(const QString &field)
{
    // What the user types posts at once.
    if (!posting_.ownChange && columns_.typed.contains(field, Qt::CaseInsensitive))
        PostChecked(*QPuantaj);
}

PuantajSheetTotals TfrmPuantajCetveliP14::sheetTotals()
{
    // The column is summed first and rounded once. These sheets have no overtime, so the second
    // value stays empty.
    return {RoundDigits(gDosyaDecimalOnBas, PuantajColumnSum(*QPuantaj, columns_.sumField)),
            std::nullopt, Decimal()};
}

void ShowPuantajCetveliP14(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP14> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
