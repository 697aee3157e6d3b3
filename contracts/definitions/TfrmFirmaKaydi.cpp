/*
 * Edits one firm in a tabbed modal dialog. show() spreads a FirmRecord over the widgets and
 * gathered() builds a new one from them, so the two must cover the same fields. Saving runs
 * gathered(), CheckFirm and SaveFirm in that order, then writes the pension periods and refreshes
 * the firm list if it is open. The id and row version taken over by show() travel back with each
 * save, and a save that meets a changed row loads the stored firm again. After a successful save
 * the dialog either closes or starts over with an empty record.
 */
#include "TfrmFirmaKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "EditorDelegates.h"
#include "FirmaBesPage.h"
#include "FirmaDetails.h"
#include "FirmaReportHook.h"
#include "FirmaSozlesmePage.h"
#include "FormRows.h"
#include "GridColumns.h"
#include "RowVersion.h"
#include "TfrmFirmaListesi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One text editor of the form: the record's field name, which is also its key in edits_, the UTF-8
// caption and the longest text accepted.
struct FieldLabel
{
    const char *field;
    const char *label;
    int maxLength;
};

// The order here is the order of the rows on the page. YETKILI and WEB_ADRESI also mark where the
// combo boxes are inserted, so without them cbTuru, cbSehir and cbIlce would never be created. KOD
// and AD are looked up by name when a save is refused.
const FieldLabel kGeneral[] = {
    {"KOD", "Firma Kodu *", 20},        {"AD", "Firma Adı *", 250},
    {"YETKILI", "Yetkili Kişi", 100},   {"TEL1", "Telefon 1", 50},
    {"TEL2", "Telefon 2", 50},          {"FAX", "Fax", 50},
    {"GSM", "GSM", 50},                 {"MAIL", "E-Posta", 50},
    {"WEB_ADRESI", "Web Adresi", 50},   {"SEMT", "Semt", 50},
    {"POSTA_KODU", "Posta Kodu", 20},   {"ADRES", "Adres", 500},
};
const FieldLabel kCommercial[] = {
    {"SIGORTA_SICIL_NO", "İşyeri Sigorta Sicil Numarası", 50},
    {"TICARET_ESNAF_ODASI", "Ticaret / Esnaf Odası", 250},
    {"TICARET_ESNAF_SICIL_NO", "Ticaret / Esnaf Sicil No", 50},
    {"VERGI_DAIRESI", "Vergi Dairesi", 100},
    {"VERGI_NO", "Vergi No", 50},
    {"TC_KIMLIK_NO", "T.C. Kimlik No", 11},
    {"BANKA_ADI", "Banka Adı", 100},
    {"SUBE_ADI", "Şube Adı", 100},
    {"HESAP_NO", "Hesap No", 20},
    {"ACIKLAMA", "Açıklama", 500},
};

// The order must match the header labels in the constructor and the default values in
// addExemption().
enum ExemptionColumn
{
    ColSiraNo,
    ColBasTarih,
    ColBitTarih,
    ColOran,
    ColId,
};
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Shows the rate with a decimal comma, so 5.5 appears as "5,5"; gathered() turns the comma back
// before parsing.
QString ExemptionRate(const Decimal &rate)
{
    return rate.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// An empty first entry stands for "none".
void FillLookup(QComboBox *combo, const QList<LookupItem> &items, int selectedId)
{
    // Refilling the province box would otherwise fire its change signal and load the districts
    // with none selected; show() loads them itself with the record's district.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QString(), 0);
    for (const LookupItem &item : items)
        combo->addItem(item.name, item.id);
    // findData gives -1 for an id that is not in the list, and max turns that into entry 0, the
    // empty one. Such a record therefore reads back as id 0.
    combo->setCurrentIndex(std::max(0, combo->findData(selectedId)));
}

int LookupId(const QComboBox *combo)
{
    // The empty entry carries 0, and a box without a current entry also gives 0, since an invalid
    // variant converts to it.
    return combo->currentData().toInt();
}

} // namespace

// Builds the pages and actions first and fills them at the very end, because show() touches the
// editors, the combo boxes, both special pages and the exemption grid.
TfrmFirmaKaydi::TfrmFirmaKaydi(const FirmRecord &record)
    : firmaId_(record.firmaId), rowVersion_(record.rowVersion)
{
    setObjectName(QStringLiteral("frmFirmaKaydi"));
    setWindowTitle(QStringLiteral("Firma Kaydı"));
    LblCapt->setText(firmaId_ == 0 ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    resize(720, 560);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const auto page = [this](const FieldLabel *fields, int count, const QString &title) {
        auto *widget = new QWidget(PageControl);
        auto *form = new QFormLayout(widget);
        for (int i = 0; i < count; ++i) {
            auto *edit = new QLineEdit(widget);
            const QString field = QString::fromLatin1(fields[i].field);
            edit->setObjectName(QStringLiteral("ed") + field);
            edit->setMaxLength(fields[i].maxLength);
            // Codes, numbers and phones keep the width of what they hold.
            const bool number = field.endsWith(u"_NO") || field.startsWith(u"TEL")
                                || field == u"FAX" || field == u"GSM";
            // A short field gets its length plus one: 21 for KOD and 12 for TC_KIMLIK_NO. Longer
            // numbers are capped at 20 first, so TEL1 with its 50 characters also gets 21.
            if (fields[i].maxLength <= 20 || number)
                MakeShortEditor(edit, qMin(fields[i].maxLength, 20) + 1);
            edits_.insert(field, edit);
            form->addRow(QString::fromUtf8(fields[i].label), edit);
            // The combo boxes are no text fields and so are not in edits_; show() and gathered()
            // handle them one by one.
            if (field == u"YETKILI") {
                cbTuru = new QComboBox(widget);
                cbTuru->setObjectName(QStringLiteral("cbTuru"));
                cbTuru->addItems({QStringLiteral("Tüzel Kişi"), QStringLiteral("Gerçek Kişi")});
                MakeShortEditor(cbTuru);
                form->addRow(QStringLiteral("Firma Türü"), cbTuru);
            } else if (field == u"WEB_ADRESI") {
                cbSehir = new QComboBox(widget);
                cbSehir->setObjectName(QStringLiteral("cbSehir"));
                cbIlce = new QComboBox(widget);
                cbIlce->setObjectName(QStringLiteral("cbIlce"));
                form->addRow(QStringLiteral("İl"), cbSehir);
                form->addRow(QStringLiteral("İlçe"), cbIlce);
            }
        }
        PageControl->addTab(widget, title);
    };
    page(kGeneral, int(std::size(kGeneral)), QStringLiteral("Firma Genel Bilgileri"));
    page(kCommercial, int(std::size(kCommercial)), QStringLiteral("Ticari Bilgileri"));
    // Connected only now because the general page creates cbSehir. When the user picks another
    // province its districts replace the old ones and the district goes back to the empty entry.
    connect(cbSehir, &QComboBox::currentIndexChanged, this,
            [this] { loadDistricts(LookupId(cbSehir), 0); });

    PageSozlesme = new FirmaSozlesmePage(PageControl);
    PageSozlesme->setObjectName(QStringLiteral("TsSozlesme"));
    PageControl->addTab(PageSozlesme, QStringLiteral("Sözleşme Bilgileri"));
    PageBes = new FirmaBesPage(PensionPlans(), PageControl);
    PageBes->setObjectName(QStringLiteral("TsBes"));
    PageControl->addTab(PageBes, QStringLiteral("Bireysel Emeklilik"));

    auto *exemptionPage = new QWidget(PageControl);
    GridMuafiyet = new QTableWidget(0, 5, exemptionPage);
    GridMuafiyet->setObjectName(QStringLiteral("GridMuafiyet"));
    GridMuafiyet->setHorizontalHeaderLabels({QStringLiteral("Sıra No"),
                                             QStringLiteral("Başlangıç Tarihi"),
                                             QStringLiteral("Bitiş Tarihi"),
                                             QStringLiteral("Hazine İndirim Oranı"), QString()});
    // The hidden column carries the id of each stored exemption through the grid, so that
    // gathered() can return it with the row.
    GridMuafiyet->setColumnHidden(ColId, true);
    for (int column : {ColBasTarih, ColBitTarih})
        GridMuafiyet->setItemDelegateForColumn(column, new DateItemDelegate(GridMuafiyet));
    GridMuafiyet->setItemDelegateForColumn(ColOran, new AmountItemDelegate(0, GridMuafiyet));
    FitGridColumns(GridMuafiyet);
    acMuafiyetEkle = NamedAction(QStringLiteral("acMuafiyetEkle"), QStringLiteral("Ekle"), this);
    acMuafiyetSil = NamedAction(QStringLiteral("acMuafiyetSil"), QStringLiteral("Sil"), this);
    connect(acMuafiyetEkle, &QAction::triggered, this, [this] { addExemption(); });
    connect(acMuafiyetSil, &QAction::triggered, this, [this] {
        // Removes the line from the grid only. The exemption is missing from the next gathered
        // record, and nothing is written before Kaydet. Without a current row the index is -1 and
        // nothing happens.
        if (GridMuafiyet->currentRow() >= 0)
            GridMuafiyet->removeRow(GridMuafiyet->currentRow());
    });
    auto *exemptionButtons = new QHBoxLayout;
    exemptionButtons->addWidget(ActionButton(acMuafiyetEkle, exemptionPage));
    exemptionButtons->addWidget(ActionButton(acMuafiyetSil, exemptionPage));
    exemptionButtons->addStretch();
    auto *exemptionLayout = new QVBoxLayout(exemptionPage);
    exemptionLayout->addLayout(exemptionButtons);
    exemptionLayout->addWidget(GridMuafiyet, 1);
    PageControl->addTab(exemptionPage, QStringLiteral("SGK Muafiyeti"));

    ChkYeniKayit = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    ChkYeniKayit->setObjectName(QStringLiteral("ChkYeniKayit"));
    // On by default when adding a firm and off when editing one. show() leaves it alone, so the
    // user's choice holds from one saved firm to the next.
    ChkYeniKayit->setChecked(firmaId_ == 0);
    acYazdir = NamedAction(QStringLiteral("acYazdir"), QStringLiteral("Yazdır"), this);
    acYazdir->setVisible(false);
    connect(acYazdir, &QAction::triggered, this, [this] { PrintFirmaForm(objectName()); });
    // Printing is offered only while the contract page is the current one.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this] { acYazdir->setVisible(PageControl->currentWidget() == PageSozlesme); });
    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    connect(acKaydet, &QAction::triggered, this, [this] { acKaydetExecute(); });
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ChkYeniKayit);
    buttons->addStretch();
    QToolButton *printButton = ActionButton(acYazdir, this);
    printButton->setVisible(false);
    // A tool button does not follow its action's visibility by itself. The action was hidden
    // before this connection existed, which is why the button is hidden separately above.
    connect(acYazdir, &QAction::visibleChanged, printButton,
            [this, printButton] { printButton->setVisible(acYazdir->isVisible()); });
    buttons->addWidget(printButton);
    buttons->addWidget(ActionButton(acKaydet, this));
    buttons->addWidget(ActionButton(acVazgec, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    show(record);
}

// Fills the form from a record and does not open the window. It replaces everything the user has
// typed, and it takes over the id and row version, so the next save applies to this record. It
// serves the first display, the reload after a conflict and the empty form for the next firm.
void TfrmFirmaKaydi::show(const FirmRecord &record)
{
    firmaId_ = record.firmaId;
    rowVersion_ = record.rowVersion;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        it.value()->setText(record.text(it.key()));
    // The box index is also the stored value: 0 for "Tüzel Kişi" and 1 for "Gerçek Kişi". Any
    // other stored value is shown as 0.
    cbTuru->setCurrentIndex(record.turu == 1 ? 1 : 0);
    FillLookup(cbSehir, Provinces(), record.sehirId);
    // Uses the province actually selected, not the record's. A province id missing from the list
    // has become 0 by now, which leaves the district list empty as well.
    loadDistricts(LookupId(cbSehir), record.ilceId);
    PageBes->setBesId(record.besId);
    PageSozlesme->load(record.firmaId);
    GridMuafiyet->setRowCount(0);
    for (const FirmExemption &row : record.exemptions) {
        // Creates the line together with its cell items, without which the item() calls below
        // would return null.
        addExemption();
        const int line = GridMuafiyet->rowCount() - 1;
        GridMuafiyet->item(line, ColSiraNo)->setText(QString::number(row.siraNo));
        // A missing date becomes an empty cell, which gathered() reads back as an invalid date.
        GridMuafiyet->item(line, ColBasTarih)->setText(row.basTarih.toString(kDateFormat));
        GridMuafiyet->item(line, ColBitTarih)->setText(row.bitTarih.toString(kDateFormat));
        GridMuafiyet->item(line, ColOran)->setText(ExemptionRate(row.hazineIndirimOrani));
        GridMuafiyet->item(line, ColId)->setText(QString::number(row.id));
    }
    PageControl->setCurrentIndex(0);
    focusCode();
}

void TfrmFirmaKaydi::loadDistricts(int sehirId, int ilceId)
{
    // Without a province there is nothing to look up, and the box keeps only its empty entry.
    FillLookup(cbIlce, sehirId > 0 ? Districts(sehirId) : QList<LookupItem>(), ilceId);
}

void TfrmFirmaKaydi::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focused = focusWidget();
    // Enter in a text field or combo box moves to the next field and stops here, so it does not
    // reach the base dialog's key handling. With the focus anywhere else the key is passed on as
    // usual.
    if (enter && (qobject_cast<QLineEdit *>(focused) || qobject_cast<QComboBox *>(focused))) {
        focusNextChild();
        return;
    }
    TFormDxSkinModal1::keyPressEvent(event);
}

void TfrmFirmaKaydi::addExemption()
{
    const int line = GridMuafiyet->rowCount();
    GridMuafiyet->insertRow(line);
    // One value per column in the order of ExemptionColumn: blank number and dates, a rate of 5,
    // and id 0 for a line that is not stored yet. Every cell gets an item, even a blank one,
    // because show() and gathered() use the items without a null check.
    const QStringList values = {QString(), QString(), QString(), ExemptionRate(Decimal(5)),
                                QStringLiteral("0")};
    for (int column = 0; column < values.size(); ++column)
        GridMuafiyet->setItem(line, column, new QTableWidgetItem(values[column]));
}

// Reads the widgets without checking them; CheckFirm judges the result afterwards. A field added
// to show() must be added here too, or a save would hand on its default value.
FirmRecord TfrmFirmaKaydi::gathered() const
{
    FirmRecord record;
    record.firmaId = firmaId_;
    record.rowVersion = rowVersion_;
    record.turu = cbTuru->currentIndex();
    record.sehirId = LookupId(cbSehir);
    record.ilceId = LookupId(cbIlce);
    record.besId = PageBes->besId();
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        record.texts.insert(it.key(), it.value()->text());
    for (int line = 0; line < GridMuafiyet->rowCount(); ++line) {
        const auto cell = [&](int column) { return GridMuafiyet->item(line, column)->text().trimmed(); };
        FirmExemption row;
        row.id = cell(ColId).toInt();
        // Text that is no number gives 0, and a date not written as dd.MM.yyyy becomes an invalid
        // QDate.
        row.siraNo = cell(ColSiraNo).toInt();
        row.basTarih = QDate::fromString(cell(ColBasTarih), kDateFormat);
        row.bitTarih = QDate::fromString(cell(ColBitTarih), kDateFormat);
        // "5,5" is parsed as 5.5; text that cannot be parsed gives a default Decimal instead of an
        // error.
        row.hazineIndirimOrani =
            Decimal::parse(cell(ColOran).replace(QLatin1Char(','), QLatin1Char('.'))).value_or(Decimal());
        record.exemptions.append(row);
    }
    return record;
}

void TfrmFirmaKaydi::focusCode()
{
    // The page is raised first, because a field on a hidden page could not be seen taking the
    // focus.
    PageControl->setCurrentIndex(0);
    edits_.value(QStringLiteral("KOD"))->setFocus();
}

// Leaves the dialog open on every failure. Only a completed save gets as far as the pension
// periods, the list refresh and the choice between closing and starting a new firm.
void TfrmFirmaKaydi::acKaydetExecute()
{
    const FirmRecord record = gathered();
    const FirmProblem problem = CheckFirm(record);
    // An empty message means the record may be saved. Otherwise the focus goes to the code or the
    // name, which are both on the first page.
    if (!problem.message.isEmpty()) {
        DlgWarning(problem.message);
        PageControl->setCurrentIndex(0);
        edits_.value(problem.onCode ? QStringLiteral("KOD") : QStringLiteral("AD"))->setFocus();
        return;
    }
    try {
        savedFirmaId_ = SaveFirm(record);
    } catch (const RowChangedError &e) {
        // Another user's save stands: the form shows it again.
        DlgError(e.message());
        // Reloading discards the user's unsaved entries but brings the current row version, so a
        // later save can go through. For a deleted firm there is nothing to read, and the form
        // stays as it is.
        if (!e.deleted())
            show(ReadFirm(firmaId_));
        return;
    } catch (const AppError &e) {
        // The entries are kept here, so the user can correct them and save again.
        DlgError(QStringLiteral("Firma Kaydı Yapılamadı..!\rHata Mesajı: ") + e.message());
        focusCode();
        return;
    }
    // Needs the id returned by SaveFirm, since firmaId_ is still 0 for a new firm. It must also
    // run before show() below, which resets the selected pension plan that it reads.
    writePensionPeriods(savedFirmaId_);
    // The list may not be open; when it is, it is reopened with the saved firm's id.
    if (TfrmFirmaListesi *list = OpenFirmaListesi())
        list->reopen(savedFirmaId_);
    if (!ChkYeniKayit->isChecked()) {
        accept();
        return;
    }
    // show() does not touch the caption, so a dialog opened for editing has to switch to "Ekle"
    // here. The empty record resets the id and row version, so the next save is for a new firm,
    // while savedFirmaId_ keeps the last one saved.
    LblCapt->setText(QStringLiteral("Ekle"));
    show(FirmRecord());
}

// The firm is saved by now: a failure here is reported and the save goes on.
void TfrmFirmaKaydi::writePensionPeriods(int firmaId)
{
    // The selected plan and the page's plan list decide whether the staff are due for enrolment;
    // if not, nothing is written.
    if (!PensionEnrolmentDue(PageBes->besId(), PageBes->plans()))
        return;
    try {
        EnrolFirmStaffInPension(firmaId);
    } catch (const AppError &e) {
        ErrorBoxEx(QStringLiteral("Kişi Özlük Dosyasına BES Tarihleri Yazılırken Hata Oluştu "),
                   QStringLiteral("Hata Mesajı"), e.message());
    }
}

void ShowFirmaKaydi(int firmaId)
{
    // The firm is read before the dialog is built, so a failing read opens no window. Any id of 0
    // or below starts with an empty record.
    TfrmFirmaKaydi form(firmaId > 0 ? ReadFirm(firmaId) : FirmRecord());
    form.exec();
}
