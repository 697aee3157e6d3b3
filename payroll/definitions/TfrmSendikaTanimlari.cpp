/*
 * Lists the union definitions in a grid, narrowed to the year chosen in CbYil, and starts adding,
 * editing, deleting, picking, import and export from there. One dataset, QSendika, feeds the grid
 * and is lent to the record dialog and the import. Changes to the rows are followed by fillYears,
 * directly or through reload, which rebuilds the year box and sets the filter again. A pick leaves
 * the form through the global gSecilenSendikaID, which PickSendika resets and reads.
 */
#include "TfrmSendikaTanimlari.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridExport.h"
#include "GridFields.h"
#include "SendikaStore.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"
#include "TfrmSendikaKaydi.h"
#include "TurkishText.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

int gSecilenSendikaID = 0;

namespace {

const QString kRateText = QStringLiteral("ORAN_TUTAR_METNI");
// The columns hidden during an export. Of the eight columns the grid is set up with, these five go
// and YIL appears, which leaves SIRA_NO, SENDIKA and YIL.
const QStringList kDuesFields = {QStringLiteral("KESINTI_YONTEMI"), kRateText,
                                 QStringLiteral("AIDAT_KESINTISI"),
                                 QStringLiteral("VERGI_MUAFIYETI"), QStringLiteral("KIST_HESAP")};

QString YesNo(const QVariant &value)
{
    return fieldToBool(value) ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

} // namespace

TfrmSendikaTanimlari::TfrmSendikaTanimlari(bool pick)
    : pick_(pick), currentYear_(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("frmSendikaTanimlari"));
    setWindowTitle(QStringLiteral("Sendika Tanımları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 53);
    resize(900, 520);

    QSendika =
        new SqlDataSet(QStringLiteral("SELECT * FROM SENDIKA_TANIMLARI ORDER BY SIRA_NO"), this);
    QSendika->setObjectName(QStringLiteral("QSendika"));
    QSendika->setUpdateTable(QStringLiteral("SENDIKA_TANIMLARI"), QStringLiteral("ID"));
    // Joins the method code and the raw ORAN_TUTAR text into one readable column; the grid lists
    // this field in place of ORAN_TUTAR.
    QSendika->addCalculatedField(kRateText, [](const DataRow &row) {
        return QVariant(UnionDuesText(row.asInt(QStringLiteral("KESINTI_YONTEMI")),
                                      row.asString(QStringLiteral("ORAN_TUTAR"))));
    });
    // The defaults and the posting rules hang on the dataset itself, so the record dialog needs no
    // knowledge of them. A new row gets the current year passed in, not the year chosen in CbYil.
    QSendika->on.newRecord = [this](SqlDataSet &rows) { SetNewUnionDefaults(rows, currentYear_); };
    QSendika->on.beforePost = PrepareUnionPost;

    CbYil = new QComboBox(this);
    CbYil->setObjectName(QStringLiteral("CbYil"));
    connect(CbYil, &QComboBox::currentTextChanged, this, [this] { applyYear(); });
    EdAra = new QLineEdit(this);
    EdAra->setObjectName(QStringLiteral("EdAra"));
    EdAra->installEventFilter(this);
    acAra = NamedAction(QStringLiteral("acAra"), QStringLiteral("Ara"), this);
    connect(acAra, &QAction::triggered, this, [this] { search(); });
    // Searches on every change of the text, so the current row moves while the user types.
    connect(EdAra, &QLineEdit::textChanged, acAra, &QAction::trigger);

    GridSendika = new QTableView(this);
    GridSendika->setObjectName(QStringLiteral("GridSendika"));
    GridSendika->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSendika->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = SqlDataSetModel::attach(GridSendika, QSendika);
    model->setDisplayFormat(QStringLiteral("KESINTI_YONTEMI"), [](const QVariant &value) {
        return UnionDuesMethodText(fieldToInt(value));
    });
    for (const char *field : {"AIDAT_KESINTISI", "VERGI_MUAFIYETI", "KIST_HESAP"})
        model->setDisplayFormat(QLatin1String(field), YesNo);

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acSec = NamedAction(QStringLiteral("acSec"), QStringLiteral("Seç"), this);
    acExceldenAl = NamedAction(QStringLiteral("acExceldenAl"), QStringLiteral("Excelden Al"), this);
    acExceleAktar =
        NamedAction(QStringLiteral("acExceleAktar"), QStringLiteral("Excel'e Aktar"), this);
    connect(acYeni, &QAction::triggered, this,
            [this] { RunGuarded([this] { openRecord(true); }); });
    connect(acDuzelt, &QAction::triggered, this,
            [this] { RunGuarded([this] { openRecord(false); }); });
    connect(acSil, &QAction::triggered, this, [this] { RunGuarded([this] { deleteCurrent(); }); });
    connect(acSec, &QAction::triggered, this, [this] { pickCurrent(); });
    connect(acExceldenAl, &QAction::triggered, this,
            [this] { RunGuarded([this] { askImport(); }); });
    connect(acExceleAktar, &QAction::triggered, this,
            [this] { RunGuarded([this] { askExport(); }); });
    // A double click does the main task of the mode: choosing the row when picking, opening it
    // otherwise.
    connect(GridSendika, &QTableView::doubleClicked, this,
            [this] { (pick_ ? acSec : acDuzelt)->trigger(); });
    acSec->setVisible(pick_);
    acSil->setVisible(!pick_);
    // Import and export are reached through the grid's context menu alone, so turning the menu off
    // in pick mode takes both away.
    if (!pick_) {
        GridSendika->setContextMenuPolicy(Qt::ActionsContextMenu);
        GridSendika->addActions({acExceldenAl, acExceleAktar});
    } else {
        GridSendika->setContextMenuPolicy(Qt::NoContextMenu);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    top->addWidget(CbYil);
    top->addSpacing(20);
    top->addWidget(EdAra, 1);
    top->addWidget(ActionButton(acAra, this));
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {acYeni, acDuzelt, acSil, acSec}) {
        QToolButton *button = ActionButton(action, this);
        // The button is hidden explicitly, as a tool button does not disappear along with its
        // action. The visibility of the actions must therefore be set before this loop.
        button->setVisible(action->isVisible());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(ActionButton(acClose, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(top);
    layout->addWidget(GridSendika, 1);
    layout->addLayout(buttons);

    // Runs before the dataset is opened, so that the rows it adds for the current year are in the
    // first result.
    CarryUnionsIntoYear(currentYear_);
    OpenChecked(*QSendika);
    ShowOnlyFields(GridSendika,
                   {{QStringLiteral("SIRA_NO"), QStringLiteral("Sıra No")},
                    {QStringLiteral("SENDIKA"), QStringLiteral("Sendika")},
                    {QStringLiteral("KESINTI_YONTEMI"), QStringLiteral("Kesinti Yöntemi")},
                    {kRateText, QStringLiteral("Oran / Tutar")},
                    {QStringLiteral("AIDAT_KESINTISI"), QStringLiteral("Aidat Kesintisi")},
                    {QStringLiteral("VERGI_MUAFIYETI"), QStringLiteral("Vergi Muafiyeti")},
                    {QStringLiteral("KIST_HESAP"), QStringLiteral("Kıst Hesap")},
                    {QStringLiteral("YIL"), QStringLiteral("Yıl")}},
                   FieldOrder::AsListed);
    // YIL is listed above and then hidden, so that its title and place are ready when the export
    // shows it.
    GridSendika->setColumnHidden(QSendika->fieldIndex(QStringLiteral("YIL")), true);
    FitGridColumns(GridSendika);
    fillYears();
}

// Refills the year box and keeps the chosen year if it still exists, else takes the current year,
// else the last entry. With 2022 and 2024 in the list, 2023 chosen before and 2025 current, both
// lookups give -1 and index 1, 2024, is selected. An empty list gives index -1, no selection.
void TfrmSendikaTanimlari::fillYears()
{
    const QString chosen = CbYil->currentText();
    // Clearing and refilling would otherwise set a new filter at each step; the blocked signal is
    // made up for by the applyYear call at the end.
    const QSignalBlocker quiet(CbYil);
    CbYil->clear();
    for (int year : UnionYears())
        CbYil->addItem(QString::number(year));
    int at = CbYil->findText(chosen);
    if (at < 0)
        at = CbYil->findText(QString::number(currentYear_));
    CbYil->setCurrentIndex(at < 0 ? CbYil->count() - 1 : at);
    applyYear();
}

void TfrmSendikaTanimlari::applyYear()
{
    bool valid = false;
    const int year = CbYil->currentText().toInt(&valid);
    // An empty year box does not convert to a number, and then the rows are shown unfiltered.
    if (!valid) {
        QSendika->clearFilter();
        return;
    }
    // The year is captured by value because the filter lives on after this method returns.
    QSendika->setFilter(
        [year](const DataRow &row) { return row.asInt(QStringLiteral("YIL")) == year; });
}

void TfrmSendikaTanimlari::reload()
{
    RequeryDataSet(*QSendika);
    fillYears();
}

// Goes to the first row whose name starts with the text, both sides put through TrUpperCase so
// that case does not matter. Empty text or no match leaves the current row alone.
void TfrmSendikaTanimlari::search()
{
    const QString wanted = TrUpperCase(EdAra->text().trimmed());
    const int nameColumn = QSendika->fieldIndex(QStringLiteral("SENDIKA"));
    if (wanted.isEmpty())
        return;
    for (int row = 0; row < QSendika->recordCount(); ++row) {
        if (TrUpperCase(fieldToString(QSendika->valueAt(row, nameColumn))).startsWith(wanted)) {
            // The dataset and the view are both moved to the row, since the actions work on the
            // dataset's current row and the user sees the view's.
            QSendika->moveTo(row);
            GridSendika->setCurrentIndex(GridSendika->model()->index(row, nameColumn));
            return;
        }
    }
}

bool TfrmSendikaTanimlari::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdAra && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acAra->trigger();
            GridSendika->setFocus();
            // The key counts as handled, so Enter does not go on to the dialog, where it could
            // press a default button.
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// Puts the row into insert or edit state before the dialog is built, as the dialog relies on it.
// The dialog's own closing ends that state if the row was not saved.
void TfrmSendikaTanimlari::openRecord(bool isNew)
{
    if (QSendika->isEditing() || (!isNew && QSendika->isEmpty()))
        return;
    if (isNew)
        QSendika->append();
    else
        QSendika->edit();
    TfrmSendikaKaydi record(*QSendika, isNew, [this] { reload(); });
    record.exec();
}

void TfrmSendikaTanimlari::pickCurrent()
{
    if (QSendika->isEmpty())
        return;
    // Set before accept, since the caller reads it as soon as exec returns. On an empty list the
    // form stays open.
    gSecilenSendikaID = QSendika->asInt(QStringLiteral("KAYIT_NO"));
    accept();
}

// A union that may not be deleted is refused before the user is asked to confirm.
void TfrmSendikaTanimlari::deleteCurrent()
{
    if (QSendika->isEmpty() || QSendika->isEditing())
        return;
    const QString refusal = UnionDeleteRefusal(QSendika->asInt(QStringLiteral("ID")));
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Sendika Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    QSendika->remove();
    // The deleted row may have been the last of its year, so the year box is built again.
    fillYears();
}

void TfrmSendikaTanimlari::askImport()
{
    // The question is asked just when there are rows to overwrite; for an empty list overwrite is
    // false.
    const bool overwrite =
        !QSendika->isEmpty() && DlgAsk(QStringLiteral("Excel Bilgi"),
                                       QStringLiteral("Üstüne yazmak istiyor musunuz ?")) == mrYes;
    const QString path = ChooseSpreadsheetToImport(QStringLiteral("Excelden Al"));
    if (path.isEmpty())
        return;
    importFrom(path, overwrite);
}

void TfrmSendikaTanimlari::importFrom(const QString &path, bool overwrite)
{
    try {
        SpreadsheetReader book(path);
        ImportUnions(book.sheet(0), *QSendika, overwrite);
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol "
                                "Ediniz.\rHata Mesajı: ") +
                 e.message());
    }
    // Also reached after a failed import, so the grid shows what the table then holds.
    reload();
}

void TfrmSendikaTanimlari::showExportColumns(bool exporting)
{
    for (const QString &field : kDuesFields)
        GridSendika->setColumnHidden(QSendika->fieldIndex(field), exporting);
    GridSendika->setColumnHidden(QSendika->fieldIndex(QStringLiteral("YIL")), !exporting);
}

// The columns are switched for the time of the export and switched back on both ways out. An
// exception is passed on to RunGuarded after the grid is restored.
void TfrmSendikaTanimlari::askExport()
{
    showExportColumns(true);
    try {
        SaveGridAsExcel(*QSendika, *GridSendika, false);
    } catch (...) {
        showExportColumns(false);
        throw;
    }
    showExportColumns(false);
}

void ShowSendikaTanimlari(bool pick)
{
    TfrmSendikaTanimlari form(pick);
    form.exec();
}

int PickSendika()
{
    // Without this, closing the list without a choice would return the union of an earlier pick.
    gSecilenSendikaID = 0;
    ShowSendikaTanimlari(true);
    return gSecilenSendikaID;
}
