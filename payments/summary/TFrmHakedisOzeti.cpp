/*
 * Shows the payment summary of the open file in a grid, lets figures be typed over the computed
 * ones, and starts reports or hands a quick action back to the main window. The constructor copies
 * the file's globals into a context, then builds the grid, the actions and the data. reload copies
 * the query into an in-memory table and caches which payments are writable and which cells are
 * overridden; the grid model's checks read those caches. A typed cell goes from the table's change
 * signal to the database, and loading_ keeps the form's own changes off that path.
 */
#include "TFrmHakedisOzeti.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "MainWindowGlobals.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SummaryGridModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmHakedisOzeti> gFrmHakedisOzeti;

const QString kFormName = QStringLiteral("FrmHakedisOzeti");
const QString kAmountMask = QStringLiteral(",0.00");
const QString kCoefficient = QStringLiteral("F_F_KATSAYI");
const QString kOverrideNote =
    QStringLiteral("Elle Giriş Yapılan Alanlar Kırmızı Yazı Fontuyla Belirtilmiştir !");

struct Column
{
    const char *field;
    const char *caption;
};

// The order here is the grid's column order. Fields missing from SummaryOverrides, such as
// F_F_TIS, cannot be typed over.
const Column kColumns[] = {
    {"HAKEDIS_NO", "Hakediş No"},
    {"BIT_TARIHI", "Bitiş Tarihi"},
    {"HAKEDIS_TOPLAM", "Hakediş Tutarı (Kümülatif)"},
    {"O_HAKEDIS_TOPLAMI", "Bir Önceki Hakediş Tutarı  (Kümülatif)"},
    {"HAKEDIS_TUTARI", "Uygulama Ayları Hakediş Tutarı"},
    {"MAHSUP_AVANS", "Avans Kesintisi"},
    {"F_F_AN", "Uygulama Ayları Fiyat Farkına Esas Tutar"},
    {"F_F_KATSAYI", "Dönem Fiyat Farkı Katsayısı"},
    {"F_F_MADDE7", "Dönem Fiyat Farkı Tutarı "},
    {"F_F_MADDE8", "İşçilik Toplam Fiyat Farkı\r\n(Md.6+TİS-Emekl P.)\r\n"},
    {"F_F_OTV", "ÖTV Fiyat Farkı"},
    {"F_F_TIS", "TİS Fiyat Farkı"},
    {"F_F_EMEKLI", "Emekli Prim Kesintisi"},
    {"F_F_FARKI", "Dönem Fiyat Farkı Tutarı"},
    {"BU_HAKEDIS_TOPLAMI", "Toplam Hakediş Tutarı"},
};

// The main window's quick actions by number.
constexpr int kQuickItems = 10;
constexpr int kQuickGreenBook = 30;
constexpr int kQuickWorkDone = 40;
constexpr int kQuickPriceDifference = 50;
constexpr int kQuickCovers = 60;
constexpr int kQuickPayroll = 80;
constexpr int kQuickSupplements = 90;

} // namespace

TFrmHakedisOzeti::TFrmHakedisOzeti() : goods_(gTeminTuru == 2)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Hakediş Özeti"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 25);
    resize(1200, 600);

    // Copied once, so the context stays on this file and payment even if the globals change while
    // the form is open.
    context_.dosyaId = gDosyaID;
    context_.hakedisId = gHakedisID;
    context_.decimalFF = gDosyaDecimalFFKat;
    context_.communications = gElektronikHaberlesme;

    QHakedisOzeti = new SqlDataSet(SummarySql(), this);
    QHakedisOzeti->setObjectName(QStringLiteral("QHakedisOzeti"));
    QHakedisOzeti->setReadOnly(true);
    QHakedisOzeti->setParam(QStringLiteral("PrmDosyaID"), context_.dosyaId);
    QHakedisOzeti->setParam(QStringLiteral("PrmHakedisID"), context_.hakedisId);
    QHakedisOzeti->setParam(QStringLiteral("PrmDecimalFF"), context_.decimalFF);
    // Each total is a one-row query; coalesce turns the null sum of a file without rows into 0.
    auto fileTotal = [this](const char *name, const QString &sql) {
        auto *q = new SqlDataSet(sql, this);
        q->setObjectName(QString::fromLatin1(name));
        q->setReadOnly(true);
        q->setParam(QStringLiteral("PrmDosyaID"), context_.dosyaId);
        return q;
    };
    QSureUzatim1 = fileTotal("QSureUzatim1",
                             QStringLiteral("SELECT coalesce(sum(VERILEN_SURE), 0) AS TOPLAM_SURE "
                                            "FROM DOSYA_SURE_UZATIM WHERE DOSYA_ID = :PrmDosyaID"));
    QSozlesmeArtislari1 = fileTotal(
        "QSozlesmeArtislari1",
        QStringLiteral("SELECT coalesce(sum(EK_SOZLESME_BEDELI), 0) AS TOPLAM_EK_SOZLESME_BEDELI "
                       "FROM DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID"));

    // buildLayout connects to model_, and reload uses the note label and, through the cell checks,
    // AcElleGiris, so grid, actions and data come in this order.
    buildGrid();
    buildLayout();
    // Done before the list is read, so that the summary of an electronic-communications file is
    // computed from zeroed coefficients.
    ZeroCommunicationsCoefficients(context_);
    reload();
    QSureUzatim1->open();
    QSozlesmeArtislari1->open();
}

void TFrmHakedisOzeti::buildGrid()
{
    QStringList columns;
    for (const Column &c : kColumns)
        columns.append(QString::fromLatin1(c.field));
    // The id travels as a hidden last column, as paymentOf finds a row's payment through it.
    columns.append(QStringLiteral("HAKEDIS_ID"));
    vtHakedisOzeti = new MemTable(columns, this);
    vtHakedisOzeti->setObjectName(QStringLiteral("vtHakedisOzeti"));
    const QString coefficientMask = NumberFormatMask(context_.decimalFF);
    for (const Column &c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        vtHakedisOzeti->setColumnTitle(field, QString::fromUtf8(c.caption));
        if (field != QLatin1String("HAKEDIS_NO") && field != QLatin1String("BIT_TARIHI"))
            vtHakedisOzeti->setDisplayFormat(
                field, numberDisplay(field == kCoefficient ? coefficientMask : kAmountMask));
    }

    vtHakedisOzetiGrid = new QTableView(this);
    vtHakedisOzetiGrid->setObjectName(QStringLiteral("vtHakedisOzetiGrid"));
    model_ = new SummaryGridModel(this);
    model_->setSourceModel(vtHakedisOzeti);
    // The checks run whenever a cell is asked for its flags or colour, so a change of the caches
    // or of AcElleGiris needs no new setup, only refreshCells to repaint.
    model_->setEditable([this](int row, int column) { return editable(row, column); });
    model_->setOverridden([this](int row, int column) { return overridden(row, column); });
    vtHakedisOzetiGrid->setModel(model_);
    vtHakedisOzetiGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                        QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed);
    vtHakedisOzetiGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (const SummaryOverride &o : SummaryOverrides())
        vtHakedisOzetiGrid->setItemDelegateForColumn(
            vtHakedisOzeti->columnIndex(o.column),
            new NumberCellDelegate(o.column == kCoefficient ? coefficientMask : kAmountMask,
                                   vtHakedisOzetiGrid));

    auto hide = [this](const char *field, bool hidden) {
        vtHakedisOzetiGrid->setColumnHidden(vtHakedisOzeti->columnIndex(QString::fromLatin1(field)),
                                            hidden);
    };
    hide("HAKEDIS_ID", true);
    // F_F_MADDE7, F_F_MADDE8 and F_F_OTV can carry an override although the grid hides them, which
    // is why reload tests for hidden columns before it shows the note.
    for (const char *field : {"F_F_MADDE7", "F_F_MADDE8", "F_F_OTV", "F_F_TIS", "F_F_EMEKLI"})
        hide(field, true);
    // With gFFMadde 1 or 3 on a file that is not goods both columns show; with 2, or for goods,
    // they are hidden.
    const bool formulaArticle = !goods_ && (gFFMadde == 1 || gFFMadde == 3);
    hide("F_F_AN", !formulaArticle);
    hide("F_F_KATSAYI", !formulaArticle);

    // Passes on only the top-left cell of a change. Changes made while loading_ is on are held
    // back, as they would otherwise be stored as typed overrides.
    connect(vtHakedisOzeti, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &) {
                if (!loading_)
                    rowEdited(from.row(), from.column());
            });
}

void TFrmHakedisOzeti::buildLayout()
{
    LblElleGiris = new QLabel(kOverrideNote, this);
    LblElleGiris->setObjectName(QStringLiteral("LblElleGiris"));
    LblElleGiris->setStyleSheet(QStringLiteral("color: red;"));
    LblElleGiris->setVisible(false);

    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    AcDigerRaporlar =
        NamedAction(QStringLiteral("AcDigerRaporlar"), QStringLiteral("Diğer Rapolar"), this);
    AcElleGiris =
        NamedAction(QStringLiteral("AcElleGiris"), QStringLiteral("Elle Giriş Yapılsın"), this);
    AcElleGiris->setCheckable(true);
    AcTazele = NamedAction(QStringLiteral("AcTazele"), QStringLiteral("Listeyi Tazele"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // AppError is caught inside the slot, since Qt does not support exceptions thrown through
    // signal delivery.
    auto guardedRun = [](const std::function<void()> &run) {
        try {
            run();
        } catch (const AppError &e) {
            DlgError(e.message());
        }
    };
    connect(AcYazdir, &QAction::triggered, this,
            [this, guardedRun] { guardedRun([this] { AcYazdirExecute(false); }); });
    connect(AcDigerRaporlar, &QAction::triggered, this,
            [this, guardedRun] { guardedRun([this] { AcYazdirExecute(true); }); });
    connect(AcTazele, &QAction::triggered, this,
            [this, guardedRun] { guardedRun([this] { AcTazeleExecute(); }); });
    connect(AcElleGiris, &QAction::toggled, model_, &SummaryGridModel::refreshCells);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    auto *quick = new QHBoxLayout;
    auto quickAction = [this, quick](const char *name, const QString &caption, int tag) {
        auto *action = NamedAction(QString::fromLatin1(name), caption, this);
        auto *button = ActionButton(action, this);
        connect(action, &QAction::triggered, this, [this, tag] { quickButton(tag); });
        quick->addWidget(button);
        return button;
    };
    quickAction("AcSozlesmeKalemleri", QStringLiteral("Sözleşme Kalemleri"), kQuickItems);
    quickAction("AcYesilDefter", QStringLiteral("Yeşil Defter"), kQuickGreenBook);
    quickAction("AcYapilanIsler", QStringLiteral("Yapılan İşler Listesi"), kQuickWorkDone);
    quickAction("AcFiyatFarki", QStringLiteral("Fiyat Farkı Hesabı"), kQuickPriceDifference)
        ->setVisible(gFiyatFarkiVar);
    quickAction("AcHakedisKapaklari", QStringLiteral("Hakediş Kapakları"), kQuickCovers);
    btnDegisken = goods_ ? quickAction("AcDegisken", QStringLiteral("Ek Uygulamalar"),
                                       kQuickSupplements)
                         : quickAction("AcDegisken", QStringLiteral("Bordro"), kQuickPayroll);
    quick->addStretch(1);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(vtHakedisOzetiGrid, 1);
    layout->addWidget(LblElleGiris);
    layout->addLayout(
        ActionRow({AcYazdir, AcDigerRaporlar, AcElleGiris, AcTazele}, {AcKapat}, this));
    layout->addLayout(quick);
}

void TFrmHakedisOzeti::reload()
{
    // From here until loading_ is reset, changes to the table are the form's own and must not
    // reach rowEdited.
    loading_ = true;
    QHakedisOzeti->close();
    QHakedisOzeti->open();
    vtHakedisOzeti->clear();
    vtHakedisOzeti->loadFrom(*QHakedisOzeti);
    overrides_.clear();
    writable_.clear();
    for (int row = 0; row < vtHakedisOzeti->rowCount(); ++row) {
        const int payment = paymentOf(row);
        // The difference row gives 0 here, so it enters neither cache and can be neither edited
        // nor marked.
        if (payment <= 0)
            continue;
        if (SummaryRowWritable(payment))
            writable_.insert(payment);
        noteOverrides(row);
    }
    ClearKatsayiForHaberlesme();
    loading_ = false;
    LblElleGiris->setVisible(false);
    model_->refreshCells();
    // Needs the override cache filled above. If the only overrides sit in hidden columns the note
    // stays off, since no red figure would be visible.
    for (int row = 0; row < vtHakedisOzeti->rowCount(); ++row)
        for (int column = 0; column < vtHakedisOzeti->columnCount(); ++column)
            if (!vtHakedisOzetiGrid->isColumnHidden(column) && overridden(row, column))
                LblElleGiris->setVisible(true);
    vtHakedisOzetiGrid->resizeColumnsToContents();
}

void TFrmHakedisOzeti::ClearKatsayiForHaberlesme()
{
    if (!context_.communications)
        return;
    // reload calls this with loading_ already on and AcYazdirExecute with it off, so the old value
    // is put back instead of a plain false.
    const bool wasLoading = loading_;
    loading_ = true;
    // Only the table is changed here, not the database; an empty coefficient counts as 0 and is
    // left as it is.
    for (int row = 0; row < vtHakedisOzeti->rowCount(); ++row)
        if (Decimal::fromVariant(vtHakedisOzeti->value(row, kCoefficient)).value_or(Decimal()) !=
            Decimal())
            vtHakedisOzeti->setValue(row, kCoefficient, QVariant::fromValue(Decimal()));
    loading_ = wasLoading;
}

int TFrmHakedisOzeti::paymentOf(int row) const
{
    // The ongoing-work difference row carries its payment's id plus 0.01.
    const std::optional<Decimal> id =
        Decimal::fromVariant(vtHakedisOzeti->value(row, QStringLiteral("HAKEDIS_ID")));
    // An id of 57 gives 57.00 on both sides and returns 57; 57.01 gives 57.00 against 57.01 and
    // returns 0. A row without a readable id also returns 0.
    if (!id || id->toString(0) + QStringLiteral(".00") != id->toString(2))
        return 0;
    return id->toString(0).toInt();
}

void TFrmHakedisOzeti::noteOverrides(int row)
{
    const int payment = paymentOf(row);
    // Read from the database again after a write, as a typed figure equal to the computed one
    // clears the override instead of adding one.
    const QStringList columns = OverriddenColumns(payment);
    overrides_.insert(payment, QSet<QString>(columns.begin(), columns.end()));
}

bool TFrmHakedisOzeti::overridden(int row, int column) const
{
    const QString field = vtHakedisOzeti->columns().value(column);
    // The coefficient of these files is stored as an override of 0, but by rule and not by manual
    // entry, so it is not drawn red.
    if (context_.communications && field == kCoefficient)
        return false;
    return overrides_.value(paymentOf(row)).contains(field);
}

bool TFrmHakedisOzeti::editable(int row, int column) const
{
    // writable_ dates from the last reload, so a payment locked since then still looks editable;
    // WriteSummaryOverrides checks the lock again before it stores.
    if (!AcElleGiris->isChecked() || !writable_.contains(paymentOf(row)))
        return false;
    const QString field = vtHakedisOzeti->columns().value(column);
    if (context_.communications && field == kCoefficient)
        return false;
    for (const SummaryOverride &o : SummaryOverrides())
        if (o.column == field)
            return true;
    return false;
}

void TFrmHakedisOzeti::rowEdited(int row, int column)
{
    const int payment = paymentOf(row);
    const QString field = vtHakedisOzeti->columns().value(column);
    if (!AcElleGiris->isChecked() || !writable_.contains(payment))
        return;
    try {
        // Only the edited field is handed over, so the payment's other overrides stay. Figures
        // that depend on it are not recomputed here but at the next reload.
        WriteSummaryOverrides(context_, payment, {{field, vtHakedisOzeti->value(row, field)}});
        noteOverrides(row);
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    if (overridden(row, column))
        LblElleGiris->setVisible(true);
    model_->refreshCells();
}

void TFrmHakedisOzeti::AcTazeleExecute()
{
    // The overrides are gone from the database after this, but the table and the caches still hold
    // them until reload.
    ClearSummaryOverrides(context_);
    reload();
}

void TFrmHakedisOzeti::AcYazdirExecute(bool otherReports)
{
    // Figures typed since the last load can affect others in the list, so it is read again before
    // printing.
    if (AcElleGiris->isChecked())
        reload();
    ClearKatsayiForHaberlesme();
    PrintReport(kFormName, otherReports ? SpecialPrint::SummaryOther : SpecialPrint::None);
}

void TFrmHakedisOzeti::quickButton(int tag)
{
    // The number outlives the form: it is set before the dialog closes, so the choice can still be
    // read afterwards.
    gHizliButonNo = tag;
    reject();
}

void ShowHakedisOzeti(bool silent)
{
    try {
        OpenFormOnce(gFrmHakedisOzeti);
    } catch (const AppError &e) {
        DlgError(e.message());
        FreeFormVar(gFrmHakedisOzeti);
        return;
    }
    // A silent call leaves the form built but not shown, and does not free it.
    if (silent)
        return;
    // Cleared before the dialog runs, so closing it without a quick button leaves 0.
    gHizliButonNo = 0;
    gFrmHakedisOzeti->exec();
    FreeFormVar(gFrmHakedisOzeti);
}
