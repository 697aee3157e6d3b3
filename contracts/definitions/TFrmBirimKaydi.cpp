/*
 * Edits one unit with its letterhead and signature rows, or, given a signature scope, shows the
 * signature lists alone. Unit fields travel from a UnitRecord into the editors and back through
 * gathered() to the save, while signature rows are written to the database as they are entered. A
 * tracker therefore remembers the rows added since the last save: saving hands them to the unit,
 * and cancelling lets ShowBirimKaydi delete them. The letterhead lives in its own member, and the
 * text box only previews it.
 */
#include "TFrmBirimKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaServices.h"
#include "FormRows.h"
#include "LetterheadEditor.h"
#include "RowVersion.h"
#include "Session.h"
#include "SignatureLists.h"
#include "SqlDataSet.h"
#include "TFrmBirim.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct FieldLabel
{
    const char *field;
    const char *label;
    int maxLength;
};

// One entry drives the whole editor: the column name becomes the key in the edit map and in the
// record's texts, and the number limits what can be typed. The address is not here because it
// needs a multi-line box.
const FieldLabel kLineFields[] = {
    {"KOD", "Birim Kodu", 20},  {"BIRIM", "Birim Adı", 250}, {"YETKILI", "Yetkili Kişi", 50},
    {"TELEFON", "Telefon", 50}, {"FAKS", "Faks", 50},        {"MAIL", "e-Mail", 150},
};

const QString kBirimKodu = QStringLiteral("KOD");

// A new unit has no id yet, so its signature rows are kept under the pending owner until the save.
// No file or payment is named, which makes these the unit's own rows.
SignatureScope UnitScope(int birimId)
{
    return {birimId > 0 ? birimId : PendingUnitOwner(), 0, std::nullopt};
}

// The payment the main window's payment list points at, else the active one.
int SelectedPayment()
{
    TdmDosya *dm = TdmDosya::instance();
    if (dm && dm->QHakedisListesi->isActive() && !dm->QHakedisListesi->isEmpty())
        return dm->QHakedisListesi->asInt(QStringLiteral("HAKEDIS_ID"));
    return gHakedisID;
}

// The open file's row wins; the session's value serves when there is no data module or its query
// is closed or empty.
int ActiveFileUnit()
{
    TdmDosya *dm = TdmDosya::instance();
    if (dm && dm->QDosya->isActive() && !dm->QDosya->isEmpty())
        return dm->QDosya->asInt(QStringLiteral("BIRIM_ID"));
    return gDosyaBirimID;
}

} // namespace

// The presence of a scope chooses the mode. With one, the record is ignored and the unit page
// stays hidden; without one, the record fills the form. Both modes build the same widgets, so the
// shared code never has to test for missing ones.
TFrmBirimKaydi::TFrmBirimKaydi(const UnitRecord &record,
                               const std::optional<SignatureScope> &signatures)
    : tracker_(new PendingRowTracker(this)), editor_(new LetterheadEditor(this)),
      signatureMode_(signatures.has_value())
{
    setObjectName(QStringLiteral("FrmBirimKaydi"));
    resize(900, 620);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TsBirimBilgileri = buildUnitPage();
    PageControl->addTab(TsBirimBilgileri, QStringLiteral("Birim Bilgileri"));
    TsKaseler = new QWidget(PageControl);
    TsKaseler->setObjectName(QStringLiteral("TsKaseler"));
    Kaseler = new SignatureLists(TsKaseler);
    Kaseler->setObjectName(QStringLiteral("Kaseler"));
    // Here both names come from the officials list and the titles follow them.
    Kaseler->setPrincipalNameTitle(false);
    (new QVBoxLayout(TsKaseler))->addWidget(Kaseler);
    PageControl->addTab(TsKaseler, QStringLiteral("Kaşeler"));
    // Watching starts before either mode opens the lists, so additions are tracked from the
    // beginning.
    for (const int tip : {KaseTipKontrolMuhendisi, KaseTipKontrolAmiri, KaseTipOnayMakami})
        tracker_->watch(Kaseler->list(tip));

    ChkYeniKayit = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    ChkYeniKayit->setObjectName(QStringLiteral("ChkYeniKayit"));
    acKaseleriGetir = NamedAction(QStringLiteral("acKaseleriGetir"),
                                  QStringLiteral("Sözleşme Dosyasındaki Kaşeleri Getir"), this);
    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    acVazgec->setShortcut(Qt::Key_Escape);
    addAction(acVazgec);
    connect(acKaseleriGetir, &QAction::triggered, this, [this] { acKaseleriGetirExecute(); });
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ChkYeniKayit);
    buttons->addWidget(ActionButton(acKaseleriGetir, this));
    buttons->addStretch();
    buttons->addWidget(ActionButton(acKaydet, this));
    buttons->addWidget(ActionButton(acVazgec, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    if (signatureMode_) {
        LblCapt->setText(QStringLiteral("Kaşe Bilgileri"));
        setWindowTitle(LblCapt->text());
        ChkYeniKayit->setVisible(false);
        acKaydet->setVisible(false);
        acVazgec->setText(QStringLiteral("Kapat"));
        PageControl->tabBar()->setVisible(false);
        PageControl->setCurrentWidget(TsKaseler);
        // There is no save step in this mode; done() posts a row that is still being edited when
        // the form closes.
        Kaseler->openLive(*signatures);
    } else {
        setWindowTitle(record.birimId == 0 ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
        LblCapt->setText(windowTitle());
        // Ticked at the start for a new unit, so several can be entered one after another, and
        // unticked when editing.
        ChkYeniKayit->setChecked(record.birimId == 0);
        acKaseleriGetir->setVisible(false);
        showRecord(record);
        // Connected only after showRecord() has opened the lists and chosen the page, so filling
        // the form does not trigger a second read.
        connect(PageControl, &QTabWidget::currentChanged, this, [this] {
            if (PageControl->currentWidget() == TsKaseler)
                Kaseler->reopen();
        });
    }
}

QWidget *TFrmBirimKaydi::buildUnitPage()
{
    auto *page = new QWidget(PageControl);
    page->setObjectName(QStringLiteral("TsBirimBilgileri"));
    auto *form = new QFormLayout;
    // Allows digits, spaces, plus signs, brackets and hyphens; the empty text matches too, so a
    // phone number may be left out.
    const auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 +()-]*")), this);
    for (const FieldLabel &line : kLineFields) {
        const QString field = QString::fromLatin1(line.field);
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(line.maxLength);
        if (field == u"TELEFON" || field == u"FAKS") {
            edit->setValidator(digits);
            MakeShortEditor(edit, 20);
        } else if (field == u"KOD") {
            // One character wider than the code may be: min(20, 20) + 1 = 21.
            MakeShortEditor(edit, qMin(line.maxLength, 20) + 1);
        }
        edits_.insert(field, edit);
        form->addRow(QString::fromUtf8(line.label), edit);
    }
    MemoAdres = new QPlainTextEdit(page);
    MemoAdres->setObjectName(QStringLiteral("MemoAdres"));
    MemoAdres->setTabChangesFocus(true);
    SetMemoLines(MemoAdres, 3);
    form->addRow(QStringLiteral("Adres"), MemoAdres);

    RichAntet = new QTextEdit(page);
    RichAntet->setObjectName(QStringLiteral("RichAntet"));
    RichAntet->setReadOnly(true);
    RichAntet->setAcceptRichText(false);
    acAntetDuzenle =
        NamedAction(QStringLiteral("acAntetDuzenle"), QStringLiteral("Antet Düzenle"), this);
    acAntetSil = NamedAction(QStringLiteral("acAntetSil"), QStringLiteral("Antet Sil"), this);
    connect(acAntetDuzenle, &QAction::triggered, this, [this] { acAntetDuzenleExecute(); });
    // A null value means the unit has no letterhead, which differs from an empty text: the editor
    // then starts from the empty report template. The database keeps the old letterhead until the
    // unit is saved.
    connect(acAntetSil, &QAction::triggered, this, [this] {
        antet_ = QVariant();
        showAntet();
    });
    // Arrives only when the office program ends, long after start() has returned. The text waits
    // in the member for the next save.
    connect(editor_, &LetterheadEditor::finished, this, [this](const QString &antet) {
        antet_ = antet;
        showAntet();
    });
    connect(editor_, &LetterheadEditor::failed, this, [](const QString &text) { DlgError(text); });

    auto *antetButtons = new QHBoxLayout;
    antetButtons->addWidget(new QLabel(QStringLiteral("Birim Anteti"), page));
    antetButtons->addStretch();
    antetButtons->addWidget(ActionButton(acAntetDuzenle, page));
    antetButtons->addWidget(ActionButton(acAntetSil, page));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(antetButtons);
    layout->addWidget(RichAntet, 1);
    return page;
}

const QSet<int> &TFrmBirimKaydi::pendingRows() const
{
    return tracker_->ids();
}

// Loads a record into the form and makes it the one the next save writes. It serves the first
// display, the reload after another user's save and the blank form for a further unit, so
// everything left from the previous record must be replaced here. The id is set first because the
// signature scope and the filters depend on it.
void TFrmBirimKaydi::showRecord(const UnitRecord &record)
{
    birimId_ = record.birimId;
    rowVersion_ = record.rowVersion;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        it.value()->setText(record.text(it.key()));
    MemoAdres->setPlainText(record.text(QStringLiteral("ADRES")));
    antet_ = record.antet;
    showAntet();
    // Forgotten before the lists open, so that a new unit's filter does not let through rows
    // tracked for the previous record.
    tracker_->clear();
    Kaseler->openLive(UnitScope(birimId_));
    // Another workstation of the same user may be creating a unit too, under
    // the same pending owner: a new unit shows only the rows it added itself.
    for (const int tip : {KaseTipKontrolMuhendisi, KaseTipKontrolAmiri, KaseTipOnayMakami}) {
        // The lists outlive the record, so a filter set for an earlier new unit has to be taken
        // off.
        if (birimId_ > 0) {
            Kaseler->list(tip).clearFilter();
            continue;
        }
        Kaseler->list(tip).setFilter([this](const DataRow &row) {
            const QVariant id = row.value(QStringLiteral("ID"));
            // A row without an id is still being entered and must stay visible. With 41 tracked,
            // that row and row 41 show, while row 40 under the same owner is hidden.
            return id.isNull() || tracker_->ids().contains(id.toInt());
        });
    }
    focusField(kBirimKodu);
}

// The text box cannot draw RTF, so the preview shows the letterhead's RTF
// text as stored.
void TFrmBirimKaydi::showAntet()
{
    RichAntet->clear();
    if (!antet_.isNull())
        RichAntet->setPlainText(antet_.toString());
}

// Collects what the save needs. The row version goes back exactly as it was read, as it is what
// reveals another user's save in between. The letterhead comes from the member rather than the
// preview, which cannot tell a null from an empty text.
UnitRecord TFrmBirimKaydi::gathered() const
{
    UnitRecord record;
    record.birimId = birimId_;
    record.rowVersion = rowVersion_;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        record.texts.insert(it.key(), it.value()->text());
    record.texts.insert(QStringLiteral("ADRES"), MemoAdres->toPlainText());
    record.antet = antet_;
    return record;
}

void TFrmBirimKaydi::focusField(const QString &field)
{
    // The page must come to the front first, since an editor on a hidden page cannot take the
    // focus. The field has to be a key of the edit map; the address is not.
    PageControl->setCurrentWidget(TsBirimBilgileri);
    edits_.value(field)->setFocus();
}

// Checks, saves and then either closes the form or empties it for another unit. Every failure
// returns early with the form open, so the user can correct the entry and try again.
void TFrmBirimKaydi::acKaydetExecute()
{
    const UnitRecord record = gathered();
    const UnitProblem problem = CheckUnit(record);
    if (!problem.message.isEmpty()) {
        DlgWarning(problem.message);
        focusField(problem.onCode ? kBirimKodu : QStringLiteral("BIRIM"));
        return;
    }
    int birimId = 0;
    try {
        // Posted before the tracked ids are passed on, so a signature row still being typed is
        // stored by the time the unit is saved.
        Kaseler->postPending();
        birimId = SaveUnit(record, tracker_->ids());
    } catch (const RowChangedError &e) {
        // Another user's save stands: the form shows it again.
        DlgError(e.message());
        // Reloading replaces what was typed and brings the new row version, without which each
        // further save would meet the same conflict. A deleted unit cannot be read again, so the
        // form keeps its entries.
        if (!e.deleted())
            showRecord(ReadUnit(birimId_));
        return;
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Birim Kaydında Hata Oluştu..!\r") + e.message());
        focusField(kBirimKodu);
        return;
    }
    // The rows now belong to the saved unit. Left in the tracker, they would be deleted by
    // ShowBirimKaydi when the form closes.
    tracker_->clear();
    if (TFrmBirim *list = OpenBirimListesi())
        list->reopen(birimId);
    RefreshUnitLookup();
    if (!ChkYeniKayit->isChecked()) {
        accept();
        return;
    }
    setWindowTitle(QStringLiteral("Ekle"));
    LblCapt->setText(windowTitle());
    // The blank record carries id 0, so the next save adds a unit instead of overwriting the one
    // just stored.
    showRecord(UnitRecord());
}

void TFrmBirimKaydi::acAntetDuzenleExecute()
{
    // Passes the code as typed now, which names the work file, and the letterhead as last edited,
    // saved or not. The call returns once the program has started.
    if (!editor_->start(edits_.value(kBirimKodu)->text(), antet_))
        DlgError(editor_->errorText());
}

void TFrmBirimKaydi::acKaseleriGetirExecute()
{
    if (DlgAsk(QStringLiteral("Kaşe Güncelleme"),
               QStringLiteral(
                   "Ekrandaki kaşe bilgileri Silinecek, Sözleşme dosyasındaki kaşe "
                   "bilgileri yazılacaktır.\nBu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?")) !=
        mrYes)
        return;
    try {
        SyncHakedisKaseleri();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    // Read again even after an error, so the lists show what the database holds.
    Kaseler->reopen();
}

// Accepting, rejecting and Escape all end here, which makes it the one place to store a
// half-entered signature row. If that fails, the form stays open and the row is not lost.
void TFrmBirimKaydi::done(int result)
{
    try {
        Kaseler->postPending();
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    TFormDxSkinModal1::done(result);
}

void ShowBirimKaydi(bool yeni, bool kaseModu)
{
    // The signature form works on the active file's unit, the file and the selected payment, and
    // the first argument plays no part. Its rows are not cleaned up afterwards, so what was added
    // stays.
    if (kaseModu) {
        TFrmBirimKaydi form(UnitRecord(),
                            SignatureScope{ActiveFileUnit(), gDosyaID, SelectedPayment()});
        form.exec();
        return;
    }
    UnitRecord record;
    if (!yeni) {
        TFrmBirim *list = OpenBirimListesi();
        // Editing needs the open list with a current row; without one nothing opens.
        if (!list || list->currentBirimId() == 0)
            return;
        record = ReadUnit(list->currentBirimId());
    }
    TFrmBirimKaydi form(record, std::nullopt);
    form.exec();
    // After a save the set holds nothing; after a cancel it holds the rows added since the last
    // save, which would otherwise stay behind without a saved unit to justify them.
    DeletePendingRows(form.pendingRows());
}
