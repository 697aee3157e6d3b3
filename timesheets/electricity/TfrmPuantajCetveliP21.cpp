/*
 * Runs the electricity sheet on top of the shared timesheet form, with rows grouped by fund and
 * consumption worked out from meter readings. The constructor replaces the add action and hooks
 * the data set; loadStep then loads rows, headings and columns. A typed value reaches
 * kindFieldChanged, which checks the month and posts, and beforePost computes AYLIK_TUKETIM during
 * that post. aELK_FON_ID carries the group from addRow to the newRecord hook and is 0 outside
 * addRow. posting_ and settingMonth_ keep the form's own writes from starting that cycle again.
 */
#include "TfrmPuantajCetveliP21.h"

#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "ElectricityRows.h"
#include "MonthItemDelegate.h"
#include "TfrmElektrikFonlari.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajSheetActions.h"
#include "PuantajTransfer.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

namespace {

const QString Readings = QStringLiteral(",0.000");
const QString Factors = QStringLiteral(",0.00;-,0.00");
const QString GroupField = QStringLiteral("L_FON");

// The order matters: it sets the columns within the bands, and typedFields() cuts off the first
// two names. A field put before DONEM would shift that cut.
const QStringList &sheetFields()
{
    static const QStringList fields{
        QStringLiteral("SIRA_NO"),      QStringLiteral("L_FON"),
        QStringLiteral("DONEM"),        QStringLiteral("SAYAC_TARIHI"),
        QStringLiteral("ABONE_NO"),     QStringLiteral("ACIKLAMA"),
        QStringLiteral("ILK_ENDEKS"),   QStringLiteral("SON_ENDEKS"),
        QStringLiteral("CARPAN"),       QStringLiteral("TRAFO_KAYBI"),
        QStringLiteral("AYLIK_TUKETIM"), QStringLiteral("ENDUKTIF"),
        QStringLiteral("KAPASITIF")};
    return fields;
}

// What the user types; the group and the order come from the sheet.
const QStringList &typedFields()
{
    static const QStringList fields = sheetFields().mid(2);
    return fields;
}

// The reading columns keep these captions whatever the caption definitions say.
const QList<std::pair<QString, QString>> &fixedCaptions()
{
    static const QList<std::pair<QString, QString>> captions{
        {QStringLiteral("ILK_ENDEKS"), QStringLiteral("İlk Endeks")},
        {QStringLiteral("SON_ENDEKS"), QStringLiteral("Son Endeks")},
        {QStringLiteral("CARPAN"), QStringLiteral("Çarpan")},
        {QStringLiteral("TRAFO_KAYBI"), QStringLiteral("Trafo Kaybı")}};
    return captions;
}

std::optional<Decimal> decimalOf(const SqlDataSet &rows, const char *field)
{
    return Decimal::fromVariant(rows.value(QLatin1String(field)));
}

} // namespace

TfrmPuantajCetveliP21::TfrmPuantajCetveliP21(QWidget *parent)
    : TfrmPuantajCetveliKind(23, parent)
{
    // L_FON is looked up from the row's ELK_FON_ID in headings_. A row without a fund gives null,
    // and a fund unknown to headings_ gives an empty text.
    QPuantaj->addCalculatedField(GroupField, [this](const DataRow &row) -> QVariant {
        const QVariant fund = row.value(QStringLiteral("ELK_FON_ID"));
        return fund.isNull() ? QVariant() : QVariant(headings_.value(fund.toInt()));
    });
    AcSatiriTekrarEt->setEnabled(false);

    // New rows go into a group: the current row's, or one picked.
    disconnect(AcEkle, &QAction::triggered, nullptr, nullptr);
    // Earlier handlers were disconnected first, or one click would run them as well. addRow calls
    // AcEkleExecute itself once the group is known.
    connect(AcEkle, &QAction::triggered, this, [this] { addRow(true); });
    AcAboneGrubuEkle = new QAction(QStringLiteral("Abone Grubu Ekle"), this);
    AcAboneGrubuEkle->setObjectName(QStringLiteral("AcAboneGrubuEkle"));
    connect(AcAboneGrubuEkle, &QAction::triggered, this, [this] { addRow(false); });

    edArama = new QLineEdit(PNPozSec);
    edArama->setObjectName(QStringLiteral("edArama"));
    edArama->setMaxLength(20);
    edArama->setFixedWidth(edArama->fontMetrics().horizontalAdvance(QLatin1Char('9')) * 22);
    connect(edArama, &QLineEdit::textChanged, this, [this](const QString &text) { AcAraExecute(text); });
    // The panel's layout must be a QHBoxLayout; with another kind the cast gives null and the
    // addWidget calls below have no target.
    auto *line = qobject_cast<QHBoxLayout *>(PNPozSec->layout());
    auto *groupButton = new QPushButton(AcAboneGrubuEkle->text(), PNPozSec);
    connect(groupButton, &QPushButton::clicked, AcAboneGrubuEkle, &QAction::trigger);
    line->addWidget(new QLabel(QStringLiteral("Abone No"), PNPozSec));
    line->addWidget(edArama);
    line->addWidget(groupButton);

    // The earlier hook is copied before it is replaced, so its defaults are set first and the
    // group's values go on top.
    const SqlDataSet::Hook frameNewRecord = QPuantaj->on.newRecord;
    QPuantaj->on.newRecord = [this, frameNewRecord](SqlDataSet &rows) {
        frameNewRecord(rows);
        // A row not started by addRow has no chosen group and keeps just what the earlier hook
        // set.
        if (aELK_FON_ID == 0)
            return;
        rows.setValue(QStringLiteral("ELK_FON_ID"), aELK_FON_ID);
        // The condition names the same payment, item and group that RenumberElectricityRows
        // numbers by, so new and renumbered rows share one sequence per group.
        rows.setValue(QStringLiteral("SIRA_NO"),
                      NextId(QStringLiteral("PUANTAJ_21"), QStringLiteral("SIRA_NO"),
                             QStringLiteral("HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p AND ELK_FON_ID = :g"),
                             {{QStringLiteral(":h"), gHakedisID},
                              {QStringLiteral(":p"), state.PuantajDosyaPozId},
                              {QStringLiteral(":g"), aELK_FON_ID}}));
        rows.setValue(QStringLiteral("DONEM"), QDateTime(state.PuantajBasTarihi, QTime()));
    };
    const SqlDataSet::Hook baseBeforePost = QPuantaj->on.beforePost;
    // Runs in the post itself, after the earlier hook. Once both readings are above 0, a
    // consumption typed by hand is overwritten by the computed one.
    QPuantaj->on.beforePost = [baseBeforePost](SqlDataSet &rows) {
        baseBeforePost(rows);
        // Without both readings the typed consumption stays as typed.
        if (const std::optional<Decimal> consumption =
                ElectricityConsumption(decimalOf(rows, "ILK_ENDEKS"), decimalOf(rows, "SON_ENDEKS"),
                                       decimalOf(rows, "CARPAN"), decimalOf(rows, "TRAFO_KAYBI")))
            rows.setValue(QStringLiteral("AYLIK_TUKETIM"), QVariant::fromValue(*consumption));
    };
    // This hook replaces an earlier one instead of calling it. The numbers change directly in the
    // table, so the data set is reopened to show them, and the id read beforehand brings the
    // cursor back to the same row.
    QPuantaj->on.afterDelete = [this](SqlDataSet &) {
        RenumberElectricityRows(gHakedisID);
        const QVariant current = QPuantaj->value(QStringLiteral("ID"));
        ReopenDataSet(*QPuantaj);
        QPuantaj->locate(QStringLiteral("ID"), current);
    };
}

bool TfrmPuantajCetveliP21::loadStep()
{
    // The columns are set up by field index, so the sheet must have loaded first.
    if (!loadKindSheet(sheetFields(), false))
        return false;
    // The headings show the rates valid on PuantajBasTarihi, so they are read again with each
    // load.
    headings_ = ElectricityGroupHeadings(state.PuantajBasTarihi);
    setUpColumns();
    return true;
}

void TfrmPuantajCetveliP21::setUpColumns()
{
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    model->setEditableFields(typedFields());
    // The row's group decides for the two reactive fields: fund 4 locks them, fund 5 leaves them
    // open. A row without a group reads as 0 and is not locked.
    model->setCellEditable([this](int row, const QString &field) {
        const bool reactive = field.compare(QStringLiteral("ENDUKTIF"), Qt::CaseInsensitive) == 0 ||
                              field.compare(QStringLiteral("KAPASITIF"), Qt::CaseInsensitive) == 0;
        return !reactive || !ReactiveLockedGroup(QPuantaj->valueAt(row, QPuantaj->fieldIndex(
                                                                           QStringLiteral("ELK_FON_ID")))
                                                     .toInt());
    });
    for (const auto &[field, caption] : fixedCaptions())
        model->setColumnTitle(field, caption);
    model->setColumnTitle(GroupField, QStringLiteral("Abone Grubu"));
    grid->setFixedColumnCount(0);

    // Columns with the same mask share one delegate, owned by the grid. The same mask formats the
    // display, so a value looks alike in and out of the editor.
    const auto numbers = [&](const QString &mask, const QStringList &fields) {
        auto *delegate = new NumberCellDelegate(mask, grid);
        for (const QString &field : fields) {
            grid->setColumnDelegate(QPuantaj->fieldIndex(field), delegate);
            model->setDisplayFormat(field, numberDisplay(mask));
        }
    };
    numbers(Readings, {QStringLiteral("ILK_ENDEKS"), QStringLiteral("SON_ENDEKS"),
                       QStringLiteral("AYLIK_TUKETIM"), QStringLiteral("ENDUKTIF"),
                       QStringLiteral("KAPASITIF")});
    numbers(Factors, {QStringLiteral("CARPAN"), QStringLiteral("TRAFO_KAYBI")});
    const int month = QPuantaj->fieldIndex(QStringLiteral("DONEM"));
    grid->setColumnDelegate(month, new MonthItemDelegate(grid));
    model->setDisplayFormat(QStringLiteral("DONEM"), [](const QVariant &value) {
        return value.isNull() ? QString() : value.toDate().toString(QStringLiteral("MM.yyyy"));
    });

    // Both lists keep the order of sheetFields(): eleven fields go into the untitled band and two
    // under the reactive heading.
    QList<int> data, reactive;
    for (const QString &field : sheetFields())
        (field == QLatin1String("ENDUKTIF") || field == QLatin1String("KAPASITIF") ? reactive : data)
            .append(QPuantaj->fieldIndex(field));
    grid->setBands({{QString(), data}, {QStringLiteral("Reaktif Tüketim - kvar/h"), reactive}});
    for (const char *field : {"AYLIK_TUKETIM", "ENDUKTIF", "KAPASITIF"}) {
        const int column = QPuantaj->fieldIndex(QLatin1String(field));
        grid->setSummary(column, BandedGrid::Summary::Sum);
        grid->setFooterFormat(column, numberDisplay(Readings));
    }
    // The count is used only to get a footer cell here: the formatter ignores the number and
    // prints the word for the total.
    const int text = QPuantaj->fieldIndex(QStringLiteral("ACIKLAMA"));
    grid->setSummary(text, BandedGrid::Summary::Count);
    grid->setFooterFormat(text, [](const QVariant &) { return QStringLiteral("Toplam"); });

    const int consumption = QPuantaj->fieldIndex(QStringLiteral("AYLIK_TUKETIM"));
    // The column of the asked cell is not tested, so a negative consumption marks the whole row:
    // -100 turns it red and bold, while 0 or null leaves the normal look.
    grid->setCellStyle([this, consumption](const QModelIndex &source, int role) -> QVariant {
        if (role != Qt::ForegroundRole && role != Qt::FontRole)
            return {};
        const std::optional<Decimal> value =
            Decimal::fromVariant(QPuantaj->valueAt(source.row(), consumption));
        if (!value || *value >= Decimal())
            return {};
        if (role == Qt::ForegroundRole)
            return QColor(Qt::red);
        QFont bold = grid->view()->font();
        bold.setBold(true);
        return bold;
    });

    // The titles must be set before this point, because the captions are measured for the widths.
    const QFontMetrics metrics = grid->view()->horizontalHeader()->fontMetrics();
    for (const QString &field : sheetFields()) {
        const int column = QPuantaj->fieldIndex(field);
        grid->view()->setColumnWidth(
            column, qMax(80, metrics.horizontalAdvance(columnCaption(column)) + 24));
    }
    // These fixed widths come after the loop, which would otherwise overwrite them.
    grid->view()->setColumnWidth(QPuantaj->fieldIndex(GroupField), 140);
    grid->view()->setColumnWidth(text, 160);
}

void TfrmPuantajCetveliP21::addRow(bool inCurrentGroup)
{
    if (PuantajLockedGuardRefuses())
        return;
    // An open row is posted first, so that the query for used groups below can find it.
    PostChecked(*QPuantaj);
    // An empty sheet, or a current row without a group, gives 0 and leads to the picker.
    aELK_FON_ID = inCurrentGroup && !QPuantaj->isEmpty()
                      ? QPuantaj->value(QStringLiteral("ELK_FON_ID")).toInt()
                      : 0;
    if (aELK_FON_ID == 0) {
        // Groups already on the item's sheet are not offered; more rows for them are added from a
        // current row of that group.
        const std::optional<int> picked =
            ShowElektrikFonlari(1, ElectricityGroupsOnSheet(gHakedisID, state.PuantajDosyaPozId));
        if (!picked)
            return;
        aELK_FON_ID = *picked;
    }
    // The guard clears the id on return and also if adding throws. A leftover id would put a later
    // row, started some other way, into this group.
    const auto done = qScopeGuard([this] { aELK_FON_ID = 0; });
    AcEkleExecute();
}

void TfrmPuantajCetveliP21::kindFieldChanged(const QString &field)
{
    // Only what the user types counts: the stamps of a post and the keys of
    // a new row come through here too.
    if (settingMonth_ || posting_ || !typedFields().contains(field, Qt::CaseInsensitive))
        return;
    // The month is checked before the post, so the corrected date is the one saved.
    if (field.compare(QStringLiteral("DONEM"), Qt::CaseInsensitive) == 0)
        checkConsumptionMonth();
    // What is typed posts at once, so the consumption follows the readings.
    if (QPuantaj->isEditing()) {
        // The post writes AYLIK_TUKETIM, itself a typed field, and would come back here; the flag
        // stops a second post inside the first.
        posting_ = true;
        const auto done = qScopeGuard([this] { posting_ = false; });
        PostChecked(*QPuantaj);
    }
}

void TfrmPuantajCetveliP21::checkConsumptionMonth()
{
    const QDate month = QPuantaj->value(QStringLiteral("DONEM")).toDate();
    // Whole dates are compared, and the editor stores the first of the month: with an end of 15
    // March, March passes as 1 March and April is refused as 1 April.
    if (!month.isValid() || month <= state.PuantajBitTarihi)
        return;
    {
        // Without the flag this write would enter kindFieldChanged again and post from within the
        // check. The block drops it before the warning is shown.
        settingMonth_ = true;
        const auto done = qScopeGuard([this] { settingMonth_ = false; });
        // The end date itself is stored, not the first of its month; it equals the limit and so
        // passes a later check.
        QPuantaj->setValue(QStringLiteral("DONEM"), QDateTime(state.PuantajBitTarihi, QTime()));
    }
    WarningBox(ConsumptionMonthAfterEndText(state.PuantajBitTarihi));
    grid->view()->setCurrentIndex(grid->view()->model()->index(
        grid->view()->currentIndex().row(), QPuantaj->fieldIndex(QStringLiteral("DONEM"))));
}

void TfrmPuantajCetveliP21::AcAraExecute(const QString &text)
{
    const int subscriber = QPuantaj->fieldIndex(QStringLiteral("ABONE_NO"));
    QTableView *view = grid->view();
    int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    // The first match in sheet order wins: with subscribers 1200 and 1234, typing 12 stops at 1200
    // and 123 moves on to 1234. An empty text or no match keeps the current row.
    if (!text.isEmpty())
        for (int candidate = 0; candidate < QPuantaj->recordCount(); ++candidate)
            if (QPuantaj->valueAt(candidate, subscriber)
                    .toString()
                    .startsWith(text, Qt::CaseInsensitive)) {
                row = candidate;
                break;
            }
    // Even without a match the cursor moves to the subscriber column.
    view->setCurrentIndex(view->model()->index(row, subscriber));
}

QStringList TfrmPuantajCetveliP21::printFields() const
{
    return sheetFields();
}

void TfrmPuantajCetveliP21::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // Posting first runs beforePost, so the sum below includes the consumption of a row still
    // being edited.
    PostChecked(*QPuantaj);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    values.total = PuantajColumnSum(*QPuantaj, QStringLiteral("AYLIK_TUKETIM"));
    // The group is taken from the current row; an empty sheet sends 0.
    values.grupId =
        QPuantaj->isEmpty() ? 0 : QPuantaj->value(QStringLiteral("ELK_FON_ID")).toInt();
    // These lines must follow PuantajSheetTransferValues, since they override what it filled in:
    // an electricity sheet transfers no missing days, meals, transport or overtime.
    values.missingDays = values.missingMeals = values.missingTransport = Decimal();
    values.overtime = false;
    TransferPuantajSheet(*this, values);
}

void ShowPuantajCetveliP21(int dosyaPozId, int mode)
{
    // The pointer lasts between calls and turns null once the form is destroyed, so a later call
    // does not pass on a dangling form.
    static QPointer<TfrmPuantajCetveliP21> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
