/*
 * Shows the contract files beside a grid of units and lets the user open, add, edit, delete,
 * authorise or archive them. The search text, year, boxes and chosen unit go into one
 * FileListFilter, from which openList builds and reopens QDosya. RefreshList runs openList,
 * reloads the units, returns to the remembered file and settles on its unit; refreshing_ keeps the
 * unit moves made on the way from being taken for the user's. Handlers that load or change data
 * run inside guarded. ShowFileList creates the form, fills it through OpenData and, in mode 1,
 * runs it modally and frees it.
 */
#include "TFrmDosyaListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EmptyGridText.h"
#include "FileAccessRights.h"
#include "FileListHooks.h"
#include "FileListQuery.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "KindBadge.h"
#include "NumberDisplay.h"
#include "NumberFormatRules.h"
#include "Permissions.h"
#include "Session.h"
#include "SessionHost.h"
#include "SessionSettings.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFRmDosyaListesiDuzen.h"
#include "TFrmDosyaYetki.h"
#include "TzqFormStorage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is destroyed, so it never dangles after the form
// has been deleted elsewhere.
QPointer<TFrmDosyaListesi> FrmDosyaListesi;

// Serves both as the form's object name and as the form name passed on for the audit rows of
// deleting and archiving.
const QString kFormName = QStringLiteral("FrmDosyaListesi");

// Rows of files that belong to someone else are drawn grey and italic; the
// tender kind carries its mark beside the text.
class LockedRowDelegate : public QStyledItemDelegate
{
public:
    LockedRowDelegate(SqlDataSet *dataSet, QObject *parent)
        : QStyledItemDelegate(parent), dataSet_(dataSet)
    {}

protected:
    // The view's row and column numbers are used directly on the dataset, so the model must keep
    // the dataset's order, with no sorting proxy between them.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant owner =
            dataSet_->valueAt(index.row(), dataSet_->fieldIndex(QStringLiteral("USER_ID")));
        // An empty owner reads as 0, so such a row is also drawn as someone else's for any user
        // whose id is not 0. Only the normal text colour is changed: a selected row is painted
        // with the highlight colours and stands out by its italics alone.
        if (owner.toInt() != gUserID) {
            option->font.setItalic(true);
            option->palette.setColor(QPalette::Text, Qt::gray);
        }
        if (index.column() == dataSet_->fieldIndex(QStringLiteral("TEMIN_TURU_STR"))) {
            const QPixmap mark = TenderKindBadge(
                dataSet_->valueAt(index.row(), dataSet_->fieldIndex(QStringLiteral("TEMIN_TURU")))
                    .toInt());
            if (!mark.isNull()) {
                option->icon = QIcon(mark);
                option->decorationSize = mark.size();
                // The style paints the icon only when this flag is set, and the base class sets it
                // only for a decoration that comes from the model.
                option->features |= QStyleOptionViewItem::HasDecoration;
            }
        }
    }

private:
    // Not owned: the dataset belongs to the form, while the delegate belongs to the grid.
    SqlDataSet *dataSet_;
};


// The grid's columns in their order, with the captions shown.
const QList<QPair<QString, QString>> kGridColumns = {
    {QStringLiteral("AD_SOYAD"), QStringLiteral("Adı Soyadı")},
    {QStringLiteral("DOSYA_NO"), QStringLiteral("Dosya No")},
    {QStringLiteral("TEMIN_TURU_STR"), QStringLiteral("Temin Türü")},
    {QStringLiteral("ISIN_ADI_STR"), QStringLiteral("İşin Adı")},
    {QStringLiteral("SOZLESME_TIPI_STR"), QStringLiteral("Sözleşme Tipi")},
    {QStringLiteral("DUZENLEME_TARIHI"), QStringLiteral("Düzenleme Tarihi")},
    {QStringLiteral("IHALE_TARIHI"), QStringLiteral("İhale Tarihi")},
    {QStringLiteral("IHALE_KARAR_TARIHI"), QStringLiteral("İhale Karar Tarihi")},
    {QStringLiteral("PROJE_NO"), QStringLiteral("Proje No")},
    {QStringLiteral("YUKLENICI_UNVANI"), QStringLiteral("Yüklenici Ünvanı")},
    {QStringLiteral("SOZLESME_NO"), QStringLiteral("Sözleşme No")},
    {QStringLiteral("SOZLESME_TARIHI"), QStringLiteral("Sözleşme Tarihi")},
    {QStringLiteral("SOZLESME_BEDELI"), QStringLiteral("Sözleşme Bedeli")},
    {QStringLiteral("KALANORAN"), QStringLiteral("Kalan / Oran")},
};

} // namespace

// Leaves out KALANORAN, which kGridColumns has, so that column is never offered for hiding and
// stays in shownColumns_. The list is a function-local static, so the returned reference stays
// valid for as long as the program runs.
const QList<QPair<QString, QString>> &TFrmDosyaListesi::CustomisableColumns()
{
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("AD_SOYAD"), QStringLiteral("Adı Soyadı")},
        {QStringLiteral("DOSYA_NO"), QStringLiteral("Dosya No")},
        {QStringLiteral("TEMIN_TURU_STR"), QStringLiteral("Temin Türü")},
        {QStringLiteral("ISIN_ADI_STR"), QStringLiteral("İşin Adı")},
        {QStringLiteral("SOZLESME_TIPI_STR"), QStringLiteral("SözlesmeTipi")},
        {QStringLiteral("DUZENLEME_TARIHI"), QStringLiteral("Düzenleme Tarihi")},
        {QStringLiteral("IHALE_TARIHI"), QStringLiteral("İhale Tarihi")},
        {QStringLiteral("IHALE_KARAR_TARIHI"), QStringLiteral("İhale Karar Tarihi")},
        {QStringLiteral("PROJE_NO"), QStringLiteral("Proje No")},
        {QStringLiteral("YUKLENICI_UNVANI"), QStringLiteral("Yüklenici Ünvanı")},
        {QStringLiteral("SOZLESME_NO"), QStringLiteral("Sözleşme No")},
        {QStringLiteral("SOZLESME_TARIHI"), QStringLiteral("Sözleşme Tarihi")},
        {QStringLiteral("SOZLESME_BEDELI"), QStringLiteral("Sözleşme Bedeli")},
    };
    return columns;
}

// The three build steps depend on their order: the grids attach to the datasets made by
// buildQueries, and buildActions uses the grid and the archive box made by buildWidgets.
// shownColumns_ is filled first, so that the first opening of the list finds every grid column
// marked as shown.
TFrmDosyaListesi::TFrmDosyaListesi(int mode) : mode_(mode)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Dosya Yöneticisi"));
    LblCapt->setText(windowTitle());
    resize(1100, 620);
    for (const auto &[field, caption] : kGridColumns)
        shownColumns_.insert(field);
    buildQueries();
    buildWidgets();
    buildActions();
    // Only mode 1 keeps a stored grid layout and offers the toolbar and context menu. This must
    // follow buildActions, which sets the grid to a custom context menu that the other modes
    // switch off again. There the list is still worked by double click and Enter.
    if (mode_ == 1) {
        storage_ = new TzqFormStorage(this, gUserFolder + QStringLiteral("Veldangrset.ini"));
        storage_->addHeader(QStringLiteral("GRDosya"), GRDosya->horizontalHeader());
    } else {
        ToolBar->hide();
        PnlCapt->hide();
        GRDosya->setContextMenuPolicy(Qt::NoContextMenu);
    }
    CBDevamEdenIsler->setVisible(mode_ == 0);
    // Ticking the box in mode 0 emits toggled and so runs RefreshList at once, which ends in
    // selectUnit and touches AcYeni. It must therefore stay after the datasets, widgets and
    // actions have been made.
    CBDevamEdenIsler->setChecked(mode_ == 0);
}

// The calculated fields supply the _STR columns named in kGridColumns, while the raw fields stay
// in the dataset for the delegate and listedRows.
void TFrmDosyaListesi::buildQueries()
{
    QDosya = new SqlDataSet({}, this);
    QDosya->setObjectName(QStringLiteral("QDosya"));
    QDosya->setReadOnly(true);
    QDosya->addCalculatedField(QStringLiteral("ISIN_ADI_STR"), [](const DataRow &row) {
        QString name = row.asString(QStringLiteral("ISIN_ADI"));
        // Line breaks would spoil a one-line grid cell. Each character is replaced on its own, so
        // "A\r\nB" becomes "A", two spaces and "B".
        name.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QVariant(name);
    });
    QDosya->addCalculatedField(QStringLiteral("TEMIN_TURU_STR"), [](const DataRow &row) {
        return QVariant(TeminTuruText(row.asInt(QStringLiteral("TEMIN_TURU"))));
    });
    QDosya->addCalculatedField(QStringLiteral("SOZLESME_TIPI_STR"), [](const DataRow &row) {
        return QVariant(SozlesmeTipiText(row.asInt(QStringLiteral("SOZLESME_TIPI"))));
    });
    qBirim = new SqlDataSet({}, this);
    qBirim->setObjectName(QStringLiteral("qBirim"));
    qBirim->setReadOnly(true);
}

void TFrmDosyaListesi::buildWidgets()
{
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    EDArama = new QLineEdit(this);
    EDArama->setObjectName(QStringLiteral("EDArama"));
    // Lets eventFilter see the arrow and page keys before the search box uses them.
    EDArama->installEventFilter(this);
    EDCalismaYili = new QComboBox(this);
    EDCalismaYili->setObjectName(QStringLiteral("EDCalismaYili"));
    CBArsivGoster = new QCheckBox(QStringLiteral("Arşiv Göster"), this);
    CBArsivGoster->setObjectName(QStringLiteral("CBArsivGoster"));
    CBDevamEdenIsler = new QCheckBox(QStringLiteral("Devam Eden İşler"), this);
    CBDevamEdenIsler->setObjectName(QStringLiteral("CBDevamEdenIsler"));

    GRDosya = new QTableView(this);
    GRDosya->setObjectName(QStringLiteral("GRDosya"));
    GRDosya->setSelectionBehavior(QAbstractItemView::SelectRows);
    GRDosya->setSelectionMode(QAbstractItemView::SingleSelection);
    GRDosya->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = SqlDataSetModel::attach(GRDosya, QDosya);
    for (const auto &[field, caption] : kGridColumns)
        model->setColumnTitle(field, caption);
    model->setFieldTag(QStringLiteral("SOZLESME_BEDELI"), MoneyTag);
    ApplyGridNumberFormats(GRDosya);
    GRDosya->setItemDelegate(new LockedRowDelegate(QDosya, GRDosya));
    FitGridColumns(GRDosya);
    GRDosya->horizontalHeader()->setSectionsMovable(true);

    grBirim = new QTableView(this);
    grBirim->setObjectName(QStringLiteral("grBirim"));
    grBirim->setSelectionBehavior(QAbstractItemView::SelectRows);
    grBirim->setSelectionMode(QAbstractItemView::SingleSelection);
    grBirim->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grBirim->setToolTip(
        QStringLiteral("Birim Aramak İçin Birim Adının İlk Birkaç Karakterini Girin..."));
    SqlDataSetModel::attach(grBirim, qBirim);
    FitGridColumns(grBirim);
    grBirim->setMaximumWidth(240);

    LblDosyaSayisi = new QLabel(this);
    LblDosyaSayisi->setObjectName(QStringLiteral("LblDosyaSayisi"));
    LblBos = new QLabel(EmptyGridText(), this);
    LblBos->setObjectName(QStringLiteral("LblBos"));
    LblBos->setAlignment(Qt::AlignCenter);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Ara"), this));
    filters->addWidget(EDArama, 1);
    filters->addWidget(new QLabel(QStringLiteral("Çalışma Yılı"), this));
    filters->addWidget(EDCalismaYili);
    filters->addWidget(CBArsivGoster);
    filters->addWidget(CBDevamEdenIsler);
    auto *files = new QVBoxLayout;
    files->addWidget(GRDosya, 1);
    files->addWidget(LblBos);
    files->addWidget(LblDosyaSayisi);
    auto *body = new QHBoxLayout;
    body->addWidget(grBirim);
    body->addLayout(files, 1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(ToolBar);
    layout->addLayout(filters);
    layout->addLayout(body, 1);

    connect(EDArama, &QLineEdit::textChanged, this, [this] { guarded([this] { RefreshList(); }); });
    connect(EDCalismaYili, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { RefreshList(); }); });
    // The archive actions are switched before the reload and outside guarded, so they match the
    // box even when reloading the list fails.
    connect(CBArsivGoster, &QCheckBox::toggled, this, [this] {
        updateArchiveActions();
        guarded([this] { RefreshList(); });
    });
    connect(CBDevamEdenIsler, &QCheckBox::toggled, this,
            [this] { guarded([this] { RefreshList(); }); });
    // Goes through the action rather than its handler, so a double click gets the same error
    // handling as the button and does nothing while the action is disabled.
    connect(GRDosya, &QTableView::doubleClicked, this, [this] { AcDosyaAc->trigger(); });
    // Moving to another unit narrows the file list to it. The test of refreshing_ skips moves made
    // by RefreshList and selectUnit themselves, which would otherwise reopen the list in the
    // middle of a refresh.
    connect(qBirim, &SqlDataSet::currentChanged, this, [this] {
        if (!refreshing_ && !qBirim->isEmpty())
            guarded([this] { selectUnit(qBirim->asInt(QStringLiteral("BIRIM_ID"))); });
    });
}

void TFrmDosyaListesi::buildActions()
{
    AcDosyaAc = NamedAction(QStringLiteral("AcDosyaAc"), QStringLiteral("Seç"), this);
    AcYeni = NamedAction(QStringLiteral("AcYeni"), QStringLiteral("&Yeni"), this);
    AcDuzelt = NamedAction(QStringLiteral("AcDuzelt"), QStringLiteral("&Düzelt"), this);
    AcSil = NamedAction(QStringLiteral("AcSil"), QStringLiteral("&Sil"), this);
    AcDosyaYetki =
        NamedAction(QStringLiteral("AcDosyaYetki"), QStringLiteral("Yetkilendirme"), this);
    AcArsiveGonder =
        NamedAction(QStringLiteral("AcArsiveGonder"), QStringLiteral("Arşive Gönder"), this);
    AcArsivdenAl =
        NamedAction(QStringLiteral("AcArsivdenAl"), QStringLiteral("Arşivden Geri Al"), this);
    AcColonDuzenle = NamedAction(QStringLiteral("AcColonDuzenle"),
                                 QStringLiteral("Sütun görünümlerini Düzenle"), this);
    acClose->setText(QStringLiteral("Kapat"));
    AcDosyaGonder =
        NamedAction(QStringLiteral("AcDosyaGonder"), QStringLiteral("Dosya Yedekle"), this);
    AcDosyaAl =
        NamedAction(QStringLiteral("AcDosyaAl"), QStringLiteral("Yedekten Dosya Yükle"), this);
    AcDosyaYedek = NamedAction(QStringLiteral("AcDosyaYedek"),
                               QStringLiteral("Dosya Yedekleme ve Transfer"), this);
    // The archive screens live in a library of their own; until it sets its
    // openers the actions stay in their places, disabled.
    AcDosyaGonder->setEnabled(bool(ArchiveScreens().exportFiles));
    AcDosyaAl->setEnabled(bool(ArchiveScreens().importFiles));
    AcDosyaYedek->setEnabled(bool(ArchiveScreens().chooser));
    // Exports the rows now in the list, not just the selected one, and does nothing when the list
    // is empty.
    connect(AcDosyaGonder, &QAction::triggered, this, [this] {
        guarded([this] {
            if (hasRow())
                ArchiveScreens().exportFiles(listedRows());
        });
    });
    connect(AcDosyaAl, &QAction::triggered, this, [this] {
        guarded([this] {
            if (ArchiveScreens().importFiles())
                showImportedFiles();
        });
    });
    // Unlike the export action, this one also runs with an empty list, since the chooser can bring
    // files in as well. The list is reloaded only when the chooser returns true.
    connect(AcDosyaYedek, &QAction::triggered, this, [this] {
        guarded([this] {
            if (ArchiveScreens().chooser(listedRows()))
                showImportedFiles();
        });
    });

    connect(AcDosyaAc, &QAction::triggered, this,
            [this] { guarded([this] { acDosyaAcExecute(); }); });
    connect(AcYeni, &QAction::triggered, this, [this] { guarded([this] { acYeniExecute(); }); });
    connect(AcDuzelt, &QAction::triggered, this,
            [this] { guarded([this] { acDuzeltExecute(); }); });
    connect(AcSil, &QAction::triggered, this, [this] { guarded([this] { acSilExecute(); }); });
    connect(AcDosyaYetki, &QAction::triggered, this,
            [this] { guarded([this] { acDosyaYetkiExecute(); }); });
    connect(AcArsiveGonder, &QAction::triggered, this,
            [this] { guarded([this] { toggleArchive(true); }); });
    connect(AcArsivdenAl, &QAction::triggered, this,
            [this] { guarded([this] { toggleArchive(false); }); });
    connect(AcColonDuzenle, &QAction::triggered, this,
            [this] { guarded([this] { acColonDuzenleExecute(); }); });

    // The toolbar and the menu share the same action objects, so enabling or hiding an action
    // affects it in both places.
    for (QAction *action : {AcYeni, AcDuzelt, AcSil, AcDosyaAc, AcDosyaYetki, AcDosyaYedek})
        ToolBar->addAction(action);
    ToolBar->addSeparator();
    ToolBar->addAction(acClose);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    for (QAction *action : {AcDosyaAc, AcYeni, AcDuzelt, AcSil, AcDosyaYetki, AcDosyaGonder,
                            AcDosyaAl, AcColonDuzenle, AcArsiveGonder, AcArsivdenAl})
        menu->addAction(action);
    GRDosya->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GRDosya, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(GRDosya->viewport()->mapToGlobal(at)); });
    // Sets the starting visibility, because toggled fires only when the box changes.
    updateArchiveActions();
}

// Keeps exceptions from escaping into Qt's signal delivery, which is not built to carry them. A
// SilentAbort ends the action without a word and an AppError is shown to the user; any other
// exception passes through.
template <class Action> void TFrmDosyaListesi::guarded(Action action)
{
    try {
        action();
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmDosyaListesi::loadYears()
{
    // Adding the first item to an empty combo box changes its index from -1 to 0, which would run
    // RefreshList while the years are still being filled in.
    const QSignalBlocker blocker(EDCalismaYili);
    EDCalismaYili->clear();
    // The blank entry carries no data, so currentData().toInt() gives 0 in openList, which the
    // filter takes as any year.
    EDCalismaYili->addItem(QString());
    for (const int year : WorkingYears())
        EDCalismaYili->addItem(QString::number(year), year);
    EDCalismaYili->setCurrentIndex(0);
}

// The years come first because openList reads the chosen year from the combo box.
void TFrmDosyaListesi::OpenData()
{
    loadYears();
    RefreshList();
}

// Rebuilds the statement from the present state of the controls and unitId_, then reopens QDosya
// with it. The current row is not kept; callers that need it locate the file again afterwards.
void TFrmDosyaListesi::openList()
{
    FileListFilter filter;
    // The box counts only while the ongoing-work wizard is open. Outside mode 0 it is hidden and
    // starts unticked, so the list is then not limited this way.
    filter.ongoingWorkOnly = TdmDosya::instance() &&
                             TdmDosya::instance()->host().isOngoingWorkWizardOpen() &&
                             CBDevamEdenIsler->isChecked();
    filter.archive = CBArsivGoster->isChecked();
    filter.search = EDArama->text();
    filter.year = EDCalismaYili->currentData().toInt();
    filter.unitId = unitId_;
    const FileListStatement statement = BuildFileListStatement(filter);
    QDosya->disableControls();
    try {
        QDosya->close();
        QDosya->setSql(statement.sql);
        // The name is passed without the first character of its key in the statement's parameters;
        // reopenUnits does the same.
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            QDosya->setParam(it.key().mid(1), it.value());
        QDosya->open();
    } catch (...) {
        QDosya->enableControls();
        throw;
    }
    QDosya->enableControls();
    // Has to follow every opening, because columns are hidden by their position among the fields
    // of the dataset just opened.
    applyColumns();
    updateFooter();
}

void TFrmDosyaListesi::reopenUnits()
{
    const FileListStatement statement = BuildUnitListStatement();
    qBirim->close();
    qBirim->setSql(statement.sql);
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        qBirim->setParam(it.key().mid(1), it.value());
    qBirim->open();
    ShowOnlyFields(grBirim, {{QStringLiteral("BIRIM"), QStringLiteral("Çalışma Birimi")}});
    // A user who is not an administrator and has a single unit has nothing to choose, so the unit
    // grid is hidden from him.
    grBirim->setVisible(gYetkiTipi == 1 || qBirim->recordCount() > 1);
}

// With unitId_ at 0 the first openList covers all units. If the remembered file is found there and
// belongs to unit 5, selectUnit(5) then reopens the list for unit 5 and finds the file again. On
// later calls unitId_ is already set, so the list normally opens once.
void TFrmDosyaListesi::RefreshList()
{
    refreshing_ = true;
    try {
        openList();
        reopenUnits();
        // The open file is preferred; without one, the file id stored in the user's settings is
        // tried. If neither is in the list, the row stays where opening left it and its unit is
        // used.
        int wanted = gDosyaID;
        if (wanted == 0)
            wanted = ReadUserSetting(QStringLiteral("SON_DOSYA_ID"));
        if (wanted > 0)
            QDosya->locate(QStringLiteral("DOSYA_ID"), wanted);
        int unit = unitId_;
        // With no rows there is no file to take the unit from, so the unit already chosen is kept,
        // or gBirimID when none has been chosen yet.
        if (!QDosya->isEmpty())
            unit = QDosya->asInt(QStringLiteral("BIRIM_ID"));
        else if (unit == 0)
            unit = gBirimID;
        refreshing_ = false;
        selectUnit(unit);
    } catch (...) {
        // Without this reset a failed query would leave the flag raised, and moves in the unit
        // grid would be ignored from then on.
        refreshing_ = false;
        throw;
    }
}

// Reads the rows by number instead of moving through the dataset, so the user's selected row stays
// current.
QList<FileListRow> TFrmDosyaListesi::listedRows() const
{
    QList<FileListRow> rows;
    for (int row = 0; row < QDosya->recordCount(); ++row) {
        const auto value = [this, row](const char *field) {
            return QDosya->valueAt(row, QDosya->fieldIndex(QString::fromLatin1(field)));
        };
        rows << FileListRow{value("DOSYA_ID").toInt(), value("DOSYA_NO").toString(),
                            value("ISIN_ADI").toString(), value("TEMIN_TURU").toInt(),
                            value("SOZLESME_TIPI").toInt()};
    }
    return rows;
}

void TFrmDosyaListesi::showImportedFiles()
{
    RefreshList();
    // Comes after RefreshList, which would otherwise move back to the remembered file.
    QDosya->last();
}

// Makes the unit current everywhere: in gBirimID, in the file list and in the unit grid. An id of
// 0 or less is ignored and leaves all three as they were.
void TFrmDosyaListesi::selectUnit(int unitId)
{
    if (unitId <= 0)
        return;
    // Set before openList, because the list statement is built from gBirimID as well as from the
    // filter.
    gBirimID = unitId;
    // Taken before the list is reopened, which loses the position. 0 means there was no row to
    // return to.
    const int current = hasRow() ? rowDosyaId() : 0;
    if (unitId != unitId_) {
        unitId_ = unitId;
        openList();
        if (current > 0)
            QDosya->locate(QStringLiteral("DOSYA_ID"), current);
    }
    // When the user moved in the unit grid, it already stands on this unit and nothing happens
    // here. Otherwise the grid follows, with the flag raised so that the move does not call
    // selectUnit again.
    if (qBirim->isActive() && qBirim->asInt(QStringLiteral("BIRIM_ID")) != unitId) {
        refreshing_ = true;
        qBirim->locate(QStringLiteral("BIRIM_ID"), unitId);
        refreshing_ = false;
    }
    // A new file may be started only in the user's own unit, except by an administrator. The
    // comparison uses gUserBirimID because gBirimID has just become the chosen unit.
    AcYeni->setEnabled(gYetkiTipi == 1 || unitId == gUserBirimID);
}

// Hides every field that is not in shownColumns_, so ids and other working fields such as DOSYA_ID
// never appear. Names are compared in upper case, the way they are written in the column lists.
void TFrmDosyaListesi::applyColumns()
{
    const QStringList fields = QDosya->fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        const QString field = fields.at(column).toUpper();
        GRDosya->setColumnHidden(column, !shownColumns_.contains(field));
    }
}

bool TFrmDosyaListesi::isColumnShown(const QString &field) const
{
    return shownColumns_.contains(field);
}

void TFrmDosyaListesi::setColumnShown(const QString &field, bool shown)
{
    if (shown)
        shownColumns_.insert(field);
    else
        shownColumns_.remove(field);
    // Before the first opening there are no columns to hide; the change waits in shownColumns_
    // until openList applies it.
    if (QDosya->isActive())
        applyColumns();
}

void TFrmDosyaListesi::updateArchiveActions()
{
    AcArsiveGonder->setVisible(!CBArsivGoster->isChecked());
    AcArsivdenAl->setVisible(CBArsivGoster->isChecked());
}

void TFrmDosyaListesi::updateFooter()
{
    LblDosyaSayisi->setText(QStringLiteral("%1 Dosya").arg(QDosya->recordCount()));
    LblBos->setVisible(QDosya->isEmpty());
}

// Must hold before rowDosyaId, rowDosyaNo or rowAccessAllowed is used, since these read the
// current row without a check of their own.
bool TFrmDosyaListesi::hasRow() const
{
    return QDosya->isActive() && !QDosya->isEmpty();
}

int TFrmDosyaListesi::rowDosyaId() const
{
    return QDosya->asInt(QStringLiteral("DOSYA_ID"));
}

QString TFrmDosyaListesi::rowDosyaNo() const
{
    return QDosya->asString(QStringLiteral("DOSYA_NO"));
}

bool TFrmDosyaListesi::rowAccessAllowed() const
{
    return FileAccessAllowed(rowDosyaId(), rowDosyaNo());
}

int TFrmDosyaListesi::ChosenDosyaId() const
{
    return hasRow() ? rowDosyaId() : 0;
}

bool TFrmDosyaListesi::ChosenFileAllowed() const
{
    return hasRow() && rowAccessAllowed();
}

void TFrmDosyaListesi::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    // The stored layout may name columns the user is never offered; only
    // the customisable ones take their visibility from it.
    if (QDosya->isActive()) {
        // All hidden flags are gathered before any is applied. Each setColumnShown call resets
        // every column from shownColumns_, so in a single loop the first call would show DOSYA_NO
        // again before its stored flag had been read.
        QSet<QString> hidden;
        for (const auto &[field, caption] : CustomisableColumns())
            if (GRDosya->isColumnHidden(QDosya->fieldIndex(field)))
                hidden.insert(field);
        for (const auto &[field, caption] : CustomisableColumns())
            setColumnShown(field, !hidden.contains(field));
    }
}

void TFrmDosyaListesi::closeEvent(QCloseEvent *event)
{
    // storage_ is set in mode 1 only, so in the other modes no layout is saved.
    if (storage_)
        storage_->save();
    TFormDxSkinModal1::closeEvent(event);
}

// Enter chooses the current file instead of reaching the base class. A line edit passes Enter on
// to its parent, so this also works while typing in the search box.
void TFrmDosyaListesi::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        AcDosyaAc->trigger();
        return;
    }
    TFormDxSkinModal1::keyPressEvent(event);
}

bool TFrmDosyaListesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EDArama && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // Passes the key to the grid while the focus stays in the search box, so the user can
            // type and move through the results by turns. Returning true keeps the line edit from
            // acting on the same key.
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent *>(event)->modifiers());
            QCoreApplication::sendEvent(GRDosya, &copy);
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

void TFrmDosyaListesi::acDosyaAcExecute()
{
    TdmDosya *dm = TdmDosya::instance();
    // While the ongoing-work wizard is open and has set its hook, choosing a file is left wholly
    // to the hook: no file is opened here and the form is not closed.
    if (gOngoingWorkFileChoice && dm && dm->host().isOngoingWorkWizardOpen()) {
        gOngoingWorkFileChoice();
        return;
    }
    gDosyaAcildi = 1;
    if (!hasRow() || !rowAccessAllowed())
        return;
    // Reached only with a current row whose access check has passed, so a refused file leaves both
    // gDosyaID and the form as they were.
    gDosyaID = rowDosyaId();
    if (gDosyaID > 0 && dm)
        dm->OpenDosya(gDosyaID);
    accept();
}

void TFrmDosyaListesi::acYeniExecute()
{
    CheckPermission(2);
    // The open file is closed before a new one is started, and the status bar is updated to match.
    if (TdmDosya *dm = TdmDosya::instance()) {
        dm->CloseDosya();
        dm->host().showDosyaBirimOnStatusBar();
    }
    // The list leaves the screen before the file form opens. The 0 passed first stands where
    // editing passes the file's id, as there is no file yet.
    hide();
    accept();
    if (const OpenContractFileHook &open = ContractFileOpener())
        open(0, 1, 0);
}

void TFrmDosyaListesi::acDuzeltExecute()
{
    if (!hasRow())
        return;
    CheckPermission(4);
    if (!rowAccessAllowed())
        return;
    gDosyaID = rowDosyaId();
    TdmDosya *dm = TdmDosya::instance();
    // With the wizard open the second argument is 0 instead of 1; a new file always passes 1.
    const bool docked = dm && dm->host().isOngoingWorkWizardOpen();
    if (const OpenContractFileHook &open = ContractFileOpener())
        open(gDosyaID, docked ? 0 : 1, 0);
    // Runs the same statement again to pick up the edits, without going through the choice of file
    // and unit that RefreshList makes.
    QDosya->refresh();
    updateFooter();
}

// Asks twice, and any answer but yes to either question leaves everything untouched. The
// permission and the access to the file are checked before the first question.
void TFrmDosyaListesi::acSilExecute()
{
    if (!hasRow())
        return;
    CheckPermission(3);
    if (!rowAccessAllowed())
        return;
    if (DlgConfirm(QStringLiteral("Seçili Dosya bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                                  "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    if (BuildDialog(applicationTitle(), QStringLiteral("SON ONAY..??"),
                    QStringLiteral("\nSeçili Dosya ve Dosyaya ait tüm detay bilgiler silinecek.\n"
                                   "Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"),
                    IconWarning, 1, 1, 0) != mrYes)
        return;
    const int dosyaId = rowDosyaId();
    TdmDosya *dm = TdmDosya::instance();
    // When the file to be deleted is the open one, it is closed first, so that the globals and the
    // data module do not go on pointing to a deleted record. Without a data module only the
    // globals have to be cleared.
    if (dosyaId == gDosyaID) {
        if (dm)
            dm->CloseDosya();
        else
            ClearDosyaGlobals();
        ClearHakedisGlobals();
    }
    DeleteContractFile(dosyaId, rowDosyaNo(), kFormName);
    // The data module's own datasets may still hold the deleted rows. They are refreshed only if
    // open, and the file actions are then set to the new state.
    if (dm) {
        if (dm->QDosya->isActive())
            dm->QDosya->refresh();
        if (dm->QHakedis->isActive())
            dm->QHakedis->refresh();
        dm->SetFileActionsEnabled();
    }
    RefreshList();
}

void TFrmDosyaListesi::acDosyaYetkiExecute()
{
    if (!hasRow())
        return;
    CheckPermission(5);
    if (!rowAccessAllowed())
        return;
    ShowDosyaYetki(rowDosyaId());
}

// Handles both directions. A file sent to the archive while the box is unticked no longer fits the
// list's filter, so it disappears with the closing RefreshList; one taken back disappears likewise
// from the archive view.
void TFrmDosyaListesi::toggleArchive(bool archived)
{
    if (!hasRow())
        return;
    if (DlgAsk(QStringLiteral("Arşivleme İşlemi"),
               archived
                   ? QStringLiteral("Seçili dosya arşive gönderilecektir,\nONAYLIYOR MUSUNUZ ?")
                   : QStringLiteral(
                         "Seçili dosya arşivden geri alınacaktır,\nONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    if (!rowAccessAllowed())
        return;
    const int dosyaId = rowDosyaId();
    SetFileArchived(dosyaId, rowDosyaNo(), archived, kFormName);
    // The global flag and the host's display describe the open file, so they change only when that
    // is the file being moved.
    if (dosyaId == gDosyaID) {
        gArsivde = archived;
        if (TdmDosya *dm = TdmDosya::instance())
            dm->host().showArchived(archived);
    }
    RefreshList();
}

void TFrmDosyaListesi::acColonDuzenleExecute()
{
    TFRmDosyaListesiDuzen chooser(*this);
    chooser.exec();
}

// Mode 1 runs the list modally, frees it and returns null, so its caller must not expect a form.
// In other modes the filled form is returned for the caller to use. OpenData runs outside guarded
// here, so a loading error goes to the caller.
TFrmDosyaListesi *ShowFileList(int mode)
{
    TFrmDosyaListesi *form = OpenFormOnce(FrmDosyaListesi, mode);
    // Runs before the list is loaded, so files without a unit already appear under the default
    // one.
    MoveFilesWithoutUnitToDefault();
    form->OpenData();
    if (mode != 1)
        return form;
    form->exec();
    FreeFormVar(FrmDosyaListesi);
    return nullptr;
}
