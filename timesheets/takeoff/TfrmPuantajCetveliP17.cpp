/*
 * Sets up the plain take-off sheet on top of the shared P14 sheet: which columns it has, how
 * deductions are drawn and how a line's values are computed. The typed dimensions and description
 * are read back from QPuantaj by rowValues(), which hands them to PlainTakeoffLine and returns the
 * two result fields. The cell style asks the same IsTakeoffDeduction that decides the sign, so the
 * colour and the minus agree.
 */
#include "TfrmPuantajCetveliP17.h"

#include "BandedGrid.h"
#include "GridNavigation.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TakeoffRows.h"
#include "TdmStyles.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace {

const QStringList Dimensions{QStringLiteral("ADET"), QStringLiteral("EN"), QStringLiteral("BOY"),
                             QStringLiteral("YUKSEKLIK")};

PuantajListColumns takeoffColumns()
{
    // AZI_ is displayed and summed but left out of the typed fields, because rowValues() computes
    // it from the others.
    PuantajListColumns columns;
    columns.fields = QStringList{QStringLiteral("ACIKLAMA")} + Dimensions +
                     QStringList{QStringLiteral("AZI_")};
    columns.typed = QStringList{QStringLiteral("ACIKLAMA")} + Dimensions;
    columns.numbers = {QStringLiteral("AZI_")};
    columns.countField = QStringLiteral("ACIKLAMA");
    columns.sumField = QStringLiteral("AZI_");
    columns.mask = columns.editMask = QStringLiteral(",0.00");
    return columns;
}

} // namespace

TfrmPuantajCetveliP17::TfrmPuantajCetveliP17(QWidget *parent)
    : TfrmPuantajCetveliP14(18, takeoffColumns(), parent)
{
    grid->view()->installEventFilter(this);
    grid->setCellStyle([this](const QModelIndex &source, int role) -> QVariant {
        const int description = QPuantaj->fieldIndex(QStringLiteral("ACIKLAMA"));
        // The grid may ask for a row the query does not hold, or ask while the field is absent;
        // both get no style rather than a lookup with a bad index.
        if (description < 0 || source.row() >= QPuantaj->recordCount())
            return {};
        if (IsTakeoffDeduction(QPuantaj->valueAt(source.row(), description).toString()))
            return cxStyleWarning().styled(role);
        return {};
    });
}

bool TfrmPuantajCetveliP17::loadStep()
{
    if (!TfrmPuantajCetveliP14::loadStep())
        return false;
    // Room for a short expression; a longer one shows whole while typed.
    const int width = grid->view()->fontMetrics().horizontalAdvance(QString(14, u'8')) + 12;
    for (const QString &field : Dimensions)
        grid->view()->setColumnWidth(QPuantaj->fieldIndex(field), width);
    return true;
}

QVariantMap TfrmPuantajCetveliP17::rowValues() const
{
    // Texts are passed on unevaluated, so an expression such as "2*1,5" stays in its field as
    // typed and is worked out again on each call.
    QStringList dimensions;
    for (const QString &field : Dimensions)
        dimensions << QPuantaj->value(field).toString();
    const TakeoffLine line = PlainTakeoffLine(
        dimensions, QPuantaj->value(QStringLiteral("ACIKLAMA")).toString(), gDosyaDecimalOnBas);
    // Both fields carry the same line: with four decimals, 1.2345 goes to AZI_ as it is and to AZI
    // as 1.23.
    return {{QStringLiteral("AZI_"), line.quantity.toDouble()},
            {QStringLiteral("AZI"), line.rounded.toDouble()}};
}

void TfrmPuantajCetveliP17::PuantajSatirHesaplari()
{
    ++rowCalculations_;
    TfrmPuantajCetveliP14::PuantajSatirHesaplari();
}

bool TfrmPuantajCetveliP17::eventFilter(QObject *watched, QEvent *event)
{
    // Enter goes on to the next cell, from a line's last to the next line's
    // first. An open editor takes its own Enter, so this is a cell's.
    if (watched == grid->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MoveToNextCell(grid->view());
            // Returning true ends the event here, so the view does not handle the same Enter a
            // second time.
            return true;
        }
    }
    return TfrmPuantajCetveliP14::eventFilter(watched, event);
}

void ShowPuantajCetveliP17(int dosyaPozId, int mode)
{
    // The QPointer turns null by itself when the form is destroyed, so the static never dangles
    // between calls.
    static QPointer<TfrmPuantajCetveliP17> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
