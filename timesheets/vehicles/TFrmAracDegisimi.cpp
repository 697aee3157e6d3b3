/*
 * Asks the user for a vehicle swap: the outgoing vehicle's last day, the incoming plate and its
 * first day. ShowAracDegisimi builds the dialog, runs it through a replaceable runner and turns an
 * accepted dialog into an answer. Each date edit passes both dates through the swap rules, and
 * show() writes the corrected pair back, with showing_ keeping those writes from starting another
 * check.
 */
#include "TFrmAracDegisimi.h"

#include "ActionButton.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormRows.h"
#include "LookupEdit.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

std::function<int(TFrmAracDegisimi &)> &runner()
{
    // The runner is one for the whole process and is returned by reference, so assigning to the
    // result replaces it. Until then the dialog runs modally through exec().
    static std::function<int(TFrmAracDegisimi &)> run = [](TFrmAracDegisimi &form) {
        return form.exec();
    };
    return run;
}

QList<QVariantMap> otherPoolPlates(const QString &outgoingPlate)
{
    // The outgoing vehicle is left out of the list, since it cannot replace itself.
    const auto pool = CreateParamQuery(
        QStringLiteral("SELECT PLAKA FROM ARAC_HAVUZU WHERE PLAKA <> :PrmPlaka ORDER BY SIRA_NO, "
                       "PLAKA"),
        {{QStringLiteral(":PrmPlaka"), outgoingPlate}}, true);
    QList<QVariantMap> rows;
    for (int row = 0; row < pool->recordCount(); ++row)
        rows.append({{QStringLiteral("PLAKA"), pool->valueAt(row, 0)}});
    return rows;
}

} // namespace

TFrmAracDegisimi::TFrmAracDegisimi(const QString &outgoingPlate, const QString &proposedPlate,
                                   const QDate &end, const QDate &periodStart,
                                   const QDate &periodEnd)
    : periodStart_(periodStart), periodEnd_(periodEnd)
{
    setObjectName(QStringLiteral("FrmAracDegisimi"));
    setWindowTitle(QStringLiteral("Araç Değişimi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 0);

    edCikanPlaka = new QLineEdit(outgoingPlate, this);
    edCikanPlaka->setObjectName(QStringLiteral("edCikanPlaka"));
    edCikanPlaka->setReadOnly(true);
    lcGirenPlaka = new LookupEdit(QStringLiteral("PLAKA"), {QStringLiteral("PLAKA")}, this);
    lcGirenPlaka->setObjectName(QStringLiteral("lcGirenPlaka"));
    lcGirenPlaka->setRows(otherPoolPlates(outgoingPlate));
    lcGirenPlaka->setKey(proposedPlate);
    deGorevBitis = new DateEdit(this);
    deGorevBitis->setObjectName(QStringLiteral("deGorevBitis"));
    deGorevBaslangic = new DateEdit(this);
    deGorevBaslangic->setObjectName(QStringLiteral("deGorevBaslangic"));
    // The incoming vehicle starts the day after the outgoing one ends: an end on the 14th proposes
    // a start on the 15th. Without a valid end, the period's first day serves as the end.
    const QDate last = end.isValid() ? end : periodStart;
    deGorevBitis->setDate(last);
    deGorevBaslangic->setDate(last.addDays(1));
    // Connected only after the opening dates are set, so filling the editors runs no date check
    // and raises no warning while the dialog is being built.
    connect(deGorevBitis, &DateEdit::dateChanged, this, [this] { deGorevBitisPropertiesChange(); });
    connect(deGorevBaslangic, &DateEdit::dateChanged, this,
            [this] { deGorevBaslangicPropertiesChange(); });

    AcAracTamam = NamedAction(QStringLiteral("AcAracTamam"), QStringLiteral("Tamam"), this);
    AcAracVazgec = NamedAction(QStringLiteral("AcAracVazgec"), QStringLiteral("Vazgeç"), this);
    connect(AcAracTamam, &QAction::triggered, this, &TFrmAracDegisimi::AcAracTamamExecute);
    connect(AcAracVazgec, &QAction::triggered, this, &QDialog::reject);

    auto *form = new QGridLayout;
    AddFormRow(form, 0, QStringLiteral("Çıkan Araç Plaka"), edCikanPlaka);
    AddFormRow(form, 1, QStringLiteral("Görev Bitiş Tarihi"), deGorevBitis);
    MakeShortEditor(deGorevBitis);
    AddFormRow(form, 2, QStringLiteral("Giren Araç Plaka"), lcGirenPlaka);
    AddFormRow(form, 3, QStringLiteral("Görev Başlangıç Tarihi"), deGorevBaslangic);
    MakeShortEditor(deGorevBaslangic);
    CloseFormLayout(form);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addLayout(ActionRow({}, {AcAracTamam, AcAracVazgec}, this));
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

VehicleSwapDates TFrmAracDegisimi::dates() const
{
    // The third member, the warning, stays empty; the date checks fill it in the copy they return.
    return {deGorevBitis->date(), deGorevBaslangic->date(), {}};
}

QString TFrmAracDegisimi::incomingPlate() const
{
    return lcGirenPlaka->key().toString().trimmed();
}

void TFrmAracDegisimi::show(const VehicleSwapDates &dates)
{
    showing_ = true;
    // The guard clears the flag on every way out, an exception included. It goes only after the
    // warning box has closed, so date changes made until then are not checked either.
    const auto done = qScopeGuard([this] { showing_ = false; });
    deGorevBitis->setDate(dates.end);
    deGorevBaslangic->setDate(dates.start);
    if (!dates.warning.isEmpty())
        WarningBox(dates.warning);
}

void TFrmAracDegisimi::deGorevBitisPropertiesChange()
{
    // Both dates go into the check, because a change of one may move the other. A change coming
    // from show() itself is ignored, or the two editors could keep triggering each other.
    if (!showing_)
        show(CheckSwapEndDate(dates(), periodStart_, periodEnd_));
}

void TFrmAracDegisimi::deGorevBaslangicPropertiesChange()
{
    if (!showing_)
        show(CheckSwapStartDate(dates(), periodStart_));
}

void TFrmAracDegisimi::AcAracTamamExecute()
{
    // A plate is required only when there is a start date; with the start left empty, the dialog
    // accepts an end alone. The early return keeps the dialog open for a correction.
    if (deGorevBaslangic->date().isValid() && incomingPlate().isEmpty()) {
        WarningBox(SwapPlateMissingText());
        return;
    }
    accept();
}

std::optional<VehicleSwapAnswer> ShowAracDegisimi(const QString &outgoingPlate,
                                                  const QString &proposedPlate, const QDate &end,
                                                  const QDate &periodStart, const QDate &periodEnd)
{
    TFrmAracDegisimi form(outgoingPlate, proposedPlate, end, periodStart, periodEnd);
    // Any result other than Accepted counts as giving up, whichever runner produced it.
    if (runner()(form) != QDialog::Accepted)
        return std::nullopt;
    // The values are read while the form still exists; it lives on the stack and goes with this
    // function.
    const VehicleSwapDates dates = form.dates();
    return VehicleSwapAnswer{form.incomingPlate(), dates.end, dates.start};
}

void SetAracDegisimiRunner(std::function<int(TFrmAracDegisimi &)> run)
{
    // The new runner stays in force for all later dialogs until another call replaces it.
    runner() = std::move(run);
}
