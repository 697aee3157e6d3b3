/*
 * Lists the reports that belong to a screen and prints one or all of them. PrepareReport opens the
 * dialog, reads the caller's context and has prepare() load and filter QRapor; the row count then
 * decides between a message, direct printing and the pick list. Printing goes to the registered
 * ReportPrintCore, which is handed the dialog, so QRapor must stand on the wanted row first. The
 * payment summary takes a detour: its options panel chooses a form, QRapor is borrowed for that
 * form's query, and the cover's list is then prepared again.
 */
#include "TFrmRaporHazirla.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "RaporHazirlaContext.h"
#include "ReportFilter.h"
#include "ReportPrintCore.h"
#include "ReportRules.h"
#include "ScreenComponents.h"
#include "Session.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// Turns null by itself when the dialog is destroyed, which lets RegisterReportEngine use it as the
// test for an existing dialog.
QPointer<TFrmRaporHazirla> FrmRaporHazirla;

namespace {

// This order is the one "Tümünü Yazdır" prints in; the grid sorts by title on its own, through a
// proxy model.
const QString kListSql = QStringLiteral(
    "SELECT * FROM V_RAPOR WHERE SABLON_ID = :PrmSablonID AND ILGILI_FORM = :PrmFormAdi "
    "AND TEMIN_TURU = :PrmTeminTuru AND SOZLESME_TIPI = :PrmSozlesmeTipi "
    "ORDER BY RAPOR_SIRA_NO, ID");
// The chosen payment-summary form of the user's template set, else the
// maker's.
const QString kSummaryFormSql = QStringLiteral(
    "SELECT * FROM V_RAPOR WHERE RAPOR_NO = :PrmRaporNo AND TEMIN_TURU = :PrmTeminTuru "
    "AND SABLON_ID IN (:PrmSablonID, 1) ORDER BY (SABLON_ID = 1), ID LIMIT 1");
// These keys are both the ILGILI_FORM values of the query and the object names under which
// ScreenComponents finds the screens.
const QString kCoverKey = QStringLiteral("FrmHakedisKapak");
const QString kSummaryKey = QStringLiteral("FrmHakedisOzeti");
// Compared with RAPOR_ADI in AcYazdirExecute, so a changed title in the database would no longer
// open the options panel.
const QString kSummaryTitle = QStringLiteral("Hakediş İcmali");

// Returns a reference so that the setter can assign through it; the static inside is created on
// first use, whatever the start-up order of other files.
std::function<void()> &SilentSummaryOpener()
{
    static std::function<void()> opener;
    return opener;
}

// A plain pointer that is not deleted here: the registered core must outlive its use, or be
// replaced by nullptr. Until one is set, printing only shows a warning.
ReportPrintCore *&PrintCore()
{
    static ReportPrintCore *core = nullptr;
    return core;
}

QCheckBox *checkBox(const char *name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// The grid lists titles in Turkish alphabetical order (İ before P), whatever
// the workstation's locale.
class TurkishSortedRows : public QSortFilterProxyModel
{
public:
    explicit TurkishSortedRows(QObject *parent) : QSortFilterProxyModel(parent)
    {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // Compares the displayed text with the Turkish collator instead of the proxy's own string
        // comparison.
        return collator_.compare(left.data().toString(), right.data().toString()) < 0;
    }

private:
    QCollator collator_{QLocale(QLocale::Turkish, QLocale::Turkey)};
};

// Restores the list's painting and the cursor also when a print fails.
class SuspendedList
{
public:
    explicit SuspendedList(SqlDataSet &list) : list_(list)
    {
        SetSqlWaitCursor();
        list_.disableControls();
    }
    ~SuspendedList()
    {
        list_.enableControls();
        SetDefaultCursor();
    }
    // A copy would enable the controls a second time when destroyed, so copying is ruled out.
    SuspendedList(const SuspendedList &) = delete;
    SuspendedList &operator=(const SuspendedList &) = delete;

private:
    SqlDataSet &list_;
};

} // namespace

void SetReportPrintCore(ReportPrintCore *core)
{
    PrintCore() = core;
}

ReportPrintCore *CurrentReportPrintCore()
{
    return PrintCore();
}

// printSummaryForm runs the opener when no summary window exists, then looks for a window named
// "FrmHakedisOzeti"; the opener has to leave one behind for its rows to be counted.
void SetSilentPaymentSummaryOpener(std::function<void()> opener)
{
    SilentSummaryOpener() = std::move(opener);
}

// Builds the datasets, grid, actions and options panel and wires them together. The queries still
// lack their parameters here; prepare() sets those and opens the datasets.
TFrmRaporHazirla::TFrmRaporHazirla()
{
    setObjectName(QStringLiteral("FrmRaporHazirla"));
    setWindowTitle(QStringLiteral("İlgili Raporlar"));
    LblCapt->setText(windowTitle());
    resize(520, 460);

    // Kept apart from QRapor because printSummaryForm replaces the dataset's SQL; prepare() puts
    // this text back.
    xRapor = kListSql;
    QRapor = new SqlDataSet(kListSql, this);
    QRapor->setObjectName(QStringLiteral("QRapor"));
    QRapor->setReadOnly(true);
    LQMesaiTur = new SqlDataSet(QStringLiteral("SELECT * FROM MESAI_TUR"), this);
    LQMesaiTur->setObjectName(QStringLiteral("LQMesaiTur"));
    LQMesaiTur->setReadOnly(true);
    QBirim =
        new SqlDataSet(QStringLiteral("SELECT * FROM BIRIM WHERE BIRIM_ID = :PrmBirimID"), this);
    QBirim->setObjectName(QStringLiteral("QBirim"));
    QBirim->setReadOnly(true);
    // One-column tables whose rows only have to exist: padBlankRows numbers them in ID.
    MBosSatir1 = new MemTable({QStringLiteral("ID")}, this);
    MBosSatir1->setObjectName(QStringLiteral("MBosSatir1"));
    MBosSatir2 = new MemTable({QStringLiteral("ID")}, this);
    MBosSatir2->setObjectName(QStringLiteral("MBosSatir2"));

    GridRapor = new QTableView(this);
    GridRapor->setObjectName(QStringLiteral("GridRapor"));
    GridRapor->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRapor->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRapor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRapor->verticalHeader()->hide();
    auto *model = new SqlDataSetModel(QRapor, this);
    model->setColumnTitle(QStringLiteral("RAPOR_ADI"), QStringLiteral("Rapor Adı"));
    model->setColumnTitle(QStringLiteral("RAPOR_NO"), QStringLiteral("Rapor No"));
    sorted_ = new TurkishSortedRows(this);
    sorted_->setSourceModel(model);
    GridRapor->setModel(sorted_);
    // Grid and dataset follow each other in both directions. The proxy row must be mapped back to
    // a dataset row first, and the comparison with currentRow() stops the two from calling each
    // other endlessly.
    connect(GridRapor->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const int row = sorted_->mapToSource(current).row();
                if (current.isValid() && row != QRapor->currentRow())
                    QRapor->moveTo(row);
            });
    connect(QRapor, &SqlDataSet::currentChanged, this, [this] { syncGridToDataSet(); });
    connect(QRapor, &SqlDataSet::reset, this, [this] { syncGridToDataSet(); });

    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    AcTumunuYazdir =
        NamedAction(QStringLiteral("AcTumunuYazdir"), QStringLiteral("Tümünü Yazdır"), this);
    AcKapat = acClose;
    AcKapat->setObjectName(QStringLiteral("AcKapat"));
    AcKapat->setText(QStringLiteral("Kapat"));
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcYazdir, &QAction::triggered, this,
            [this] { guarded([this] { AcYazdirExecute(); }); });
    connect(AcTumunuYazdir, &QAction::triggered, this,
            [this] { guarded([this] { AcTumunuYazdirExecute(); }); });
    connect(GridRapor, &QTableView::doubleClicked, AcYazdir, &QAction::trigger);

    GbIcmalSecenek = new QGroupBox(QStringLiteral("Hakediş İcmal Raporu Seçenekleri"), this);
    GbIcmalSecenek->setObjectName(QStringLiteral("GbIcmalSecenek"));
    ChkKase = checkBox("ChkKase", QStringLiteral("Kaşe Basılsın"), false, GbIcmalSecenek);
    ChkFFSutun =
        checkBox("ChkFFSutun", QStringLiteral("Fiyat Farkı Sütunu Görünsün"), true, GbIcmalSecenek);
    LblFFTutar = new QLabel(QStringLiteral("F.F. Tutarı Basılacak mı?"), GbIcmalSecenek);
    LblFFTutar->setObjectName(QStringLiteral("LblFFTutar"));
    ChkEvet = checkBox("ChkEvet", QStringLiteral("Evet"), true, GbIcmalSecenek);
    ChkHayir = checkBox("ChkHayir", QStringLiteral("Hayır"), false, GbIcmalSecenek);
    ChkTumHakedisler = checkBox("ChkTumHakedisler", QStringLiteral("Tüm Hakedişler Basılsın"),
                                false, GbIcmalSecenek);
    // The boxes listen to clicked, not toggled: syncOptionBoxes calls setChecked, which emits
    // toggled but not clicked, so repainting the boxes cannot re-enter these handlers.
    connect(ChkKase, &QCheckBox::clicked, this, [this](bool on) {
        options_.setKase(on);
        syncOptionBoxes();
    });
    connect(ChkFFSutun, &QCheckBox::clicked, this, [this](bool on) {
        options_.setFfColumn(on);
        syncOptionBoxes();
    });
    connect(ChkEvet, &QCheckBox::clicked, this, [this](bool on) {
        options_.setFfAmount(on);
        syncOptionBoxes();
    });
    // "Hayır" is the reverse of "Evet". Clicking it while ticked passes false, which sets the
    // amount to yes and moves the tick to "Evet".
    connect(ChkHayir, &QCheckBox::clicked, this, [this](bool on) {
        options_.setFfAmount(!on);
        syncOptionBoxes();
    });
    connect(ChkTumHakedisler, &QCheckBox::clicked, this, [this](bool on) {
        options_.setAllPayments(on);
        syncOptionBoxes();
    });
    auto *answers = new QHBoxLayout;
    answers->addWidget(LblFFTutar);
    answers->addWidget(ChkEvet);
    answers->addWidget(ChkHayir);
    answers->addStretch();
    auto *optionsLayout = new QVBoxLayout(GbIcmalSecenek);
    optionsLayout->addWidget(
        new QLabel(QStringLiteral("Raporu Yazdırmadan seçmek istediğiniz seçenekleri aşağıdan\n"
                                  "işaretleyiniz ve Yazdır tuşuna tıklayınız."),
                   GbIcmalSecenek));
    optionsLayout->addWidget(ChkKase);
    optionsLayout->addWidget(ChkFFSutun);
    optionsLayout->addLayout(answers);
    optionsLayout->addWidget(ChkTumHakedisler);
    // AcYazdirExecute reads this hidden state to tell whether the options step has begun.
    GbIcmalSecenek->hide();

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridRapor, 1);
    layout->addWidget(GbIcmalSecenek);
    layout->addLayout(ActionRow({AcTumunuYazdir, AcYazdir}, {AcKapat}, this));
}

// Runs a print action started by the user and ends its failure here, since exceptions must not
// travel through Qt's signal delivery. Only these two types are caught; others pass on.
template <class Action> void TFrmRaporHazirla::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    } catch (const SilentAbort &) {
        // Already told.
    }
}

// Selects the dataset's current row in the grid. With no current row, as in an empty list, the
// selection is left alone.
void TFrmRaporHazirla::syncGridToDataSet()
{
    const int row = QRapor->currentRow();
    if (row < 0)
        return;
    // The index points at RAPOR_ADI because openList hides the other columns.
    const int column = QRapor->fieldIndex(QStringLiteral("RAPOR_ADI"));
    const QModelIndex index = sorted_->mapFromSource(sorted_->sourceModel()->index(row, column));
    // Setting the index only when the row differs ends the round trip between the grid and QRapor.
    if (index.row() != GridRapor->currentIndex().row())
        GridRapor->setCurrentIndex(index);
}

// Loads everything a print needs for this context and returns the number of reports left after
// filtering. It may run repeatedly on the same dialog, so each dataset is closed before it is
// given new parameters. Failures are thrown to PrepareReport.
int TFrmRaporHazirla::prepare(const ReportContext &context)
{
    // Kept because printSummaryForm needs teminTuru and ekKesintiTanim later, long after this
    // call.
    context_ = context;
    templateSet_ = TemplateSetOfUnit(gBirimID);
    ReopenDataSet(*LQMesaiTur);
    QBirim->close();
    QBirim->setParam(QStringLiteral("PrmBirimID"),
                     LetterheadUnit(gBirimID, gDosyaID, gUserID, gYetkiTipi));
    OpenChecked(*QBirim);

    const ReportQuery query = BuildReportQuery(context);
    for (auto it = query.variables.begin(); it != query.variables.end(); ++it)
        ReportVariables.insert(it.key(), it.value());
    // The previous use may have been the summary form's query with its own parameter names, so
    // SQL, filter and parameters are all replaced before opening.
    QRapor->close();
    QRapor->clearFilter();
    QRapor->setSql(xRapor);
    QRapor->clearParams();
    QRapor->setParam(QStringLiteral("PrmSablonID"), templateSet_);
    QRapor->setParam(QStringLiteral("PrmFormAdi"), context.formKey);
    QRapor->setParam(QStringLiteral("PrmTeminTuru"), query.teminTuru);
    QRapor->setParam(QStringLiteral("PrmSozlesmeTipi"), query.sozlesmeTipi);
    OpenChecked(*QRapor);

    // RowCount gives -1 for a missing or closed list; counted as 0, it leads to 7 blank rows and
    // not 8.
    const auto rowsOf = [](const QString &screen, const char *component) {
        return qMax(0, ScreenComponents::RowCount(screen, QLatin1String(component)));
    };
    if (context.formKey == kCoverKey) {
        // Five contract increases get 2 blank rows; nine give -2, for which padBlankRows adds
        // none.
        padBlankRows(*MBosSatir1, 7 - rowsOf(kCoverKey, "QSozlesmeArtislari"));
        padBlankRows(*MBosSatir2, 7 - rowsOf(kCoverKey, "QSureUzatim"));
    } else if (context.formKey == kSummaryKey) {
        padBlankRows(*MBosSatir1, 35 - rowsOf(kSummaryKey, "QHakedisOzeti"));
    }

    openList(query.filter);
    // When the first filter leaves nothing, the second is tried on the same query result, without
    // opening QRapor again.
    if (context.values.PuantajIcmalRaporu && QRapor->isEmpty())
        openList(PuantajIcmalFallbackFilter());
    // Comes after openList, which puts the cursor on the first row and would undo this choice.
    if (context.formKey == kCoverKey)
        QRapor->locate(QStringLiteral("RAPOR_ADI"), CoverPageTitle(context.screen.coverPage));
    return QRapor->recordCount();
}

// Applies a filter to the already opened QRapor, then sorts the grid, hides its spare columns and
// selects a row. An empty rule shows all rows.
void TFrmRaporHazirla::openList(const QString &filter)
{
    const ReportFilter rule = ReportFilter::parse(filter);
    if (rule.isEmpty())
        QRapor->clearFilter();
    else
        QRapor->setFilter([rule](const DataRow &row) {
            return rule.matches([&row](const QString &field) { return row.value(field); });
        });
    // Needs an open dataset, as the column is looked up by field name. Only the proxy is sorted;
    // QRapor keeps the order of its query.
    sorted_->sort(QRapor->fieldIndex(QStringLiteral("RAPOR_ADI")), Qt::AscendingOrder);
    const QString shown = QStringLiteral("RAPOR_ADI");
    const QStringList fields = QRapor->fieldNames();
    for (int column = 0; column < fields.size(); ++column)
        GridRapor->setColumnHidden(column,
                                   fields.at(column).compare(shown, Qt::CaseInsensitive) != 0);
    GridRapor->horizontalHeader()->setStretchLastSection(true);
    // First in QRapor's order, which can be a row in the middle of the alphabetical grid.
    if (!QRapor->isEmpty())
        QRapor->first();
    syncGridToDataSet();
}

// Blank rows fill the printed tables up to a fixed height; rows added by an
// earlier preparation stay.
void TFrmRaporHazirla::padBlankRows(MemTable &table, int rows)
{
    for (int id = 1; id <= rows; ++id)
        table.appendRow({{QStringLiteral("ID"), id}});
}

// Prints the report QRapor stands on; callers position it beforehand. Failures of the core pass
// through to the caller.
void TFrmRaporHazirla::PrintFocusedRow()
{
    ReportPrintCore *core = CurrentReportPrintCore();
    if (!core) {
        WarnReportingUnavailable();
        return;
    }
    core->PrintCurrentReport(*this, gReportValues.ReportOutputMode == 1);
}

// The payment summary takes two presses: the first shows the options panel, the second prints the
// chosen form. Other reports print at once.
void TFrmRaporHazirla::AcYazdirExecute()
{
    // Must be asked first: QRapor still stands on the summary row, so the title test below would
    // only show the panel again.
    if (!GbIcmalSecenek->isHidden()) {
        printSummaryForm();
        return;
    }
    if (QRapor->isEmpty())
        return;
    if (QRapor->value(QStringLiteral("RAPOR_ADI")).toString() == kSummaryTitle) {
        // Locks the list so that the row cannot change while the options are being chosen.
        GridRapor->setEnabled(false);
        showOptions(true);
        return;
    }
    PrintFocusedRow();
}

// Prints the rows one after another through PrintFocusedRow, so a payment summary among them
// prints as listed, without the options panel. An exception stops the loop and reaches the caller
// after both guards have run.
void TFrmRaporHazirla::AcTumunuYazdirExecute()
{
    ReportPrintCore *core = CurrentReportPrintCore();
    // Without a core, one call shows the warning once instead of once per row.
    if (!core) {
        PrintFocusedRow();
        return;
    }
    SuspendedList suspended(*QRapor);
    // What was printed before a failure still gets its PDF.
    core->BeginPrintRun();
    // Set up after BeginPrintRun, so a run that failed to begin is not ended. Being declared after
    // the list guard, it runs first: the run ends before the list is painted again.
    const auto endRun = qScopeGuard([core] { core->EndPrintRun(); });
    for (int row = 0; row < QRapor->recordCount(); ++row) {
        QRapor->moveTo(row);
        PrintFocusedRow();
    }
}

// Prints the form chosen in the options panel, then returns the dialog to the cover's list whether
// or not the print succeeded.
void TFrmRaporHazirla::printSummaryForm()
{
    const QString reportNo = options_.reportNo();
    if (options_.printsAllPayments()) {
        ReportVariables.insert(QStringLiteral("R_EkKesintiAciklama"), context_.ekKesintiTanim);
        // builtSummary_ is set only when this call had the window built, so done() does not delete
        // one that was already there.
        if (!ScreenComponents::Screen(kSummaryKey) && SilentSummaryOpener()) {
            SilentSummaryOpener()();
            builtSummary_ = ScreenComponents::Screen(kSummaryKey);
        }
        // Twenty rows in the summary get 5 blank ones; a missing screen counts as 0 and gets 25.
        padBlankRows(*MBosSatir1, 25 - qMax(0, ScreenComponents::RowCount(
                                                   kSummaryKey, QStringLiteral("QHakedisOzeti"))));
    }
    // Catching the print's errors here lets the lines below still unlock the grid and reset the
    // options.
    guarded([&] {
        QRapor->close();
        QRapor->clearFilter();
        QRapor->setSql(kSummaryFormSql);
        QRapor->clearParams();
        QRapor->setParam(QStringLiteral("PrmRaporNo"), reportNo);
        // A context with teminTuru 3 looks for its form under 1; other values are used as they
        // are.
        QRapor->setParam(QStringLiteral("PrmTeminTuru"),
                         context_.teminTuru == 3 ? 1 : context_.teminTuru);
        QRapor->setParam(QStringLiteral("PrmSablonID"), templateSet_);
        OpenChecked(*QRapor);
        if (QRapor->isEmpty())
            DlgInfo(QStringLiteral("İlgili Rapor Bulunmamaktadır."));
        else
            PrintFocusedRow();
    });
    GridRapor->setEnabled(true);
    // The form number was taken at the top, so the choices can go back to their defaults here.
    options_.reset();
    syncOptionBoxes();
    showOptions(false);
    // QRapor still holds the summary form's query, so the cover's list has to be loaded again.
    PrepareReport(kCoverKey, true);
}

void TFrmRaporHazirla::showOptions(bool visible)
{
    GbIcmalSecenek->setVisible(visible);
}

// options_ decides and the boxes only show it: a tick that a setter removed from another choice
// disappears here.
void TFrmRaporHazirla::syncOptionBoxes()
{
    ChkKase->setChecked(options_.kase());
    ChkFFSutun->setChecked(options_.ffColumn());
    ChkEvet->setChecked(options_.ffAmount());
    ChkHayir->setChecked(!options_.ffAmount());
    ChkTumHakedisler->setChecked(options_.allPayments());
    // The amount question matters only with the column shown. Its answer survives hiding, so it
    // returns with the column.
    for (QWidget *w : {static_cast<QWidget *>(LblFFTutar), static_cast<QWidget *>(ChkEvet),
                       static_cast<QWidget *>(ChkHayir)})
        w->setVisible(options_.ffColumn());
}

// PrepareReport calls this itself for a dialog it never showed, so the clean-up here also covers
// direct prints.
void TFrmRaporHazirla::done(int result)
{
    // A payment summary built only for this dialog's print goes with it,
    // unless the user has opened it meanwhile.
    if (builtSummary_ && !builtSummary_->isVisible())
        builtSummary_->deleteLater();
    TFormDxSkinModal1::done(result);
    ReleaseOnClose(this, FrmRaporHazirla);
}

// Entry point for screens, also called by printSummaryForm while the dialog is in use. Errors from
// preparing are thrown on to the caller, as are those of a direct print.
void PrepareReport(const QString &formKey, bool printAll)
{
    TFrmRaporHazirla *dialog = OpenFormOnce(FrmRaporHazirla);
    if (FrmProgress)
        CloseProgress();
    dialog->restyleCaption();
    const ReportContext context = ReadReportContext(formKey, printAll);
    int rows = 0;
    try {
        rows = dialog->prepare(context);
    } catch (...) {
        // A dialog already on screen, as when called from printSummaryForm, stays open for the
        // user; one never shown is dismissed before the error goes on.
        if (!dialog->isVisible())
            dialog->done(QDialog::Rejected);
        throw;
    }
    switch (DecideDispatch(context, rows)) {
    case ReportDispatch::NoReport:
        DlgInfo(QStringLiteral("İlgili Rapor Bulunmamaktadır."));
        dialog->done(QDialog::Rejected);
        break;
    // Prints the row prepare() left current, without showing the list.
    case ReportDispatch::PrintOne:
        dialog->PrintFocusedRow();
        dialog->done(QDialog::Accepted);
        break;
    case ReportDispatch::PrintAll:
        dialog->AcTumunuYazdirExecute();
        dialog->done(QDialog::Accepted);
        break;
    case ReportDispatch::ShowPickList:
        // Blocks until the user closes the list; exec() ends through done(), so no call follows
        // here.
        dialog->exec();
        break;
    // The dialog stays prepared and is neither shown nor closed here.
    case ReportDispatch::LeaveToBulk:
        break;
    }
}

void RegisterReportEngine()
{
    // The second entry tells the engine's callers whether the dialog exists, even when it is not
    // visible.
    SetReportEngine({PrepareReport, [] { return !FrmRaporHazirla.isNull(); }});
}
