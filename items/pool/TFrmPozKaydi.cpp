/*
 * Puts a modal editor on one row of a dataset that the caller owns, so a save lands directly in
 * the list behind it. The constructor builds and binds the editors first and only then appends or
 * edits the row. From there the rules read the dataset: teminTuruChanged() rebuilds the list of
 * kinds, and kindChanged() derives the state of the unit, VAT, fuel and index editors from the
 * chosen kind. These rules share the cursor of kinds_, which each lookup moves. AcKaydetExecute()
 * checks and posts, then closes or starts another row; a row still pending when the form goes away
 * is cancelled.
 */
#include "TFrmPozKaydi.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FieldBinding.h"
#include "FormHelpers.h"
#include "FormRows.h"
#include "ItemPool.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The pointer turns null by itself when the form is deleted.
QPointer<TFrmPozKaydi> frmPozKaydi;

const QString kKind = QStringLiteral("PUANTAJ_CETVEL_ID");

// Copies the query's rows into the box once, with the key as item data, so later changes to the
// table do not reach an open form. No blank entry is added: "nothing chosen" is index -1.
QComboBox *lookup(const char *name, const QString &sql, const QString &text, const QString &key,
                  QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    auto rows = CreateParamQuery(sql, {}, true);
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        box->addItem(rows->asString(text), rows->value(key));
    }
    return box;
}

// A bound editor enables itself whenever its row changes: the rules switch
// its holder instead.
QWidget *holder(QWidget *editor, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    // The stretch takes the spare width, so the editor is not pulled across the row.
    layout->addStretch();
    return panel;
}

// Selects the entry that carries the key. A null value gives index -1, and so does a key that is
// not in the list, since findData() returns -1 for it.
void showValue(QComboBox *box, const QVariant &value)
{
    box->setCurrentIndex(value.isNull() ? -1 : box->findData(value.toInt()));
}

} // namespace

TFrmPozKaydi::TFrmPozKaydi(SqlDataSet &pool, bool addMode) : pool_(pool)
{
    setObjectName(QStringLiteral("FrmPozKaydi"));
    setWindowTitle(addMode ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    LblCapt->setText(QStringLiteral(" Kalem Tanımı"));
    InitFormResources(ImgCapt, 30);
    new EnterMovesFocus(this);

    // Holds the kinds of both procurement kinds; teminTuruChanged() picks from them in memory
    // without a new query.
    kinds_ = CreateParamQuery(QStringLiteral("SELECT PUANTAJ_CETVEL_ID, TEMIN_TURU, KOD, ACIKLAMA, "
                                             "PUANTAJ_TABLO FROM PUANTAJ_CETVEL ORDER BY KOD"),
                              {}, true);
    EDTeminTuru = new QComboBox(this);
    EDTeminTuru->setObjectName(QStringLiteral("EDTeminTuru"));
    EDTeminTuru->addItem(QStringLiteral("Hizmet"), int(PoolHizmet));
    EDTeminTuru->addItem(QStringLiteral("Mal Alımı"), int(PoolMal));
    EDKodu = new QLineEdit(this);
    EDKodu->setObjectName(QStringLiteral("EDKodu"));
    EDKodu->setMaxLength(50);
    EDTanimi = new QLineEdit(this);
    EDTanimi->setObjectName(QStringLiteral("EDTanimi"));
    EDTanimi->setMaxLength(250);
    EDBirim = new QLineEdit(this);
    EDBirim->setObjectName(QStringLiteral("EDBirim"));
    EDBirim->setMaxLength(50);
    lcbBirim = new QComboBox(this);
    lcbBirim->setObjectName(QStringLiteral("lcbBirim"));
    EDAkaryakit =
        lookup("EDAkaryakit",
               QStringLiteral("SELECT AKARYAKIT_ID, TANIMI FROM AKARYAKIT_TIPI ORDER BY SIRA_NO"),
               QStringLiteral("TANIMI"), QStringLiteral("AKARYAKIT_ID"), this);
    EDPuantajCetvel = new QComboBox(this);
    EDPuantajCetvel->setObjectName(QStringLiteral("EDPuantajCetvel"));
    MemoAciklama = new QPlainTextEdit(this);
    MemoAciklama->setObjectName(QStringLiteral("MemoAciklama"));
    MemoAciklama->setReadOnly(true);
    MemoAciklama->setFixedHeight(72);
    EDEndeks = lookup(
        "EDEndeks",
        QStringLiteral("SELECT ENDEKS_ID, coalesce(ENDEKS_KODU, '') || ' - ' || "
                       "coalesce(ENDEKS, '') AS ADI FROM ENDEKS ORDER BY ENDEKS_KODU, ENDEKS_ID"),
        QStringLiteral("ADI"), QStringLiteral("ENDEKS_ID"), this);
    EDKdv = new AmountEdit(this);
    EDKdv->setObjectName(QStringLiteral("EDKdv"));
    EDKdv->setDecimals(2);
    EDKayitEkle = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    EDKayitEkle->setObjectName(QStringLiteral("EDKayitEkle"));
    EDKayitEkle->setToolTip(QStringLiteral("Malzeme kaydı tamamlandıktan sonra, yeni kayıt açar."));
    for (QWidget *editor : std::initializer_list<QWidget *>{EDTeminTuru, EDKodu, EDBirim, EDKdv})
        MakeShortEditor(editor, 20);

    bindField(EDTeminTuru, &pool_, QStringLiteral("TEMIN_TURU"));
    bindField(EDKodu, &pool_, QStringLiteral("KODU"));
    bindField(EDTanimi, &pool_, QStringLiteral("TANIMI"));
    // Two editors share BIRIM. applyKindTable() enables this free text when the kind has no unit
    // list and shows lcbBirim when it has one.
    bindField(EDBirim, &pool_, QStringLiteral("BIRIM"));
    bindField(lcbBirim, &pool_, QStringLiteral("BIRIM"));
    bindField(EDAkaryakit, &pool_, QStringLiteral("AKARYAKIT_ID"));
    bindField(EDPuantajCetvel, &pool_, kKind);
    bindField(EDEndeks, &pool_, QStringLiteral("ENDEKS_ID"));
    bindField(EDKdv, &pool_, QStringLiteral("KDV_ORANI"));
    // activated fires on a user's choice only, not on setCurrentIndex(), so code that moves to
    // another row must call the rules itself. Example: with kind 11 set, a switch to a procurement
    // kind whose list lacks 11 leaves index -1, the field is set to null, and kindChanged() then
    // works on the null kind.
    connect(EDTeminTuru, &QComboBox::activated, this, [this] {
        teminTuruChanged();
        // A kind of the other procurement kind is not kept under this one.
        if (EDPuantajCetvel->currentIndex() < 0 && !pool_.value(kKind).isNull())
            pool_.setValue(kKind, QVariant());
        kindChanged();
    });
    connect(EDPuantajCetvel, &QComboBox::activated, this, [this] { kindChanged(); });

    AcKaydet = NamedAction(QStringLiteral("AcKaydet"), QStringLiteral("Kaydet"), this);
    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("Vazgeç"), this);
    AcVazgec->setShortcut(Qt::Key_Escape);
    addActions({AcKaydet, AcVazgec});
    connect(AcKaydet, &QAction::triggered, this, &TFrmPozKaydi::AcKaydetExecute);
    connect(AcVazgec, &QAction::triggered, this, &TFrmPozKaydi::AcVazgecExecute);

    PnlBirim = holder(EDBirim, this);
    PnlAkaryakit = holder(EDAkaryakit, this);
    PnlEndeks = holder(EDEndeks, this);
    PnlKdv = holder(EDKdv, this);
    auto *unit = new QHBoxLayout;
    unit->addWidget(PnlBirim);
    unit->addWidget(lcbBirim);
    unit->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Temin Türü"), EDTeminTuru);
    fields->addRow(QStringLiteral("Stok Kodu"), EDKodu);
    fields->addRow(QStringLiteral("Tanımı"), EDTanimi);
    fields->addRow(QStringLiteral("Birimi"), unit);
    fields->addRow(QStringLiteral("Akaryakıt Tipi"), PnlAkaryakit);
    fields->addRow(QStringLiteral("Puantaj Cetveli"), EDPuantajCetvel);
    fields->addRow(QStringLiteral("Puantaj Açıklaması"), MemoAciklama);
    fields->addRow(QStringLiteral("Endeks Tipi"), PnlEndeks);
    fields->addRow(QStringLiteral("KDV Oranı %"), PnlKdv);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(EDKayitEkle);
    layout->addLayout(ActionRow({}, {AcKaydet, AcVazgec}, this));
    resize(620, 420);

    // The row is opened after the binding, and the starting values go into the dataset rather than
    // the editors, because the rules below read them from there.
    if (addMode) {
        pool_.append();
        pool_.setValue(QStringLiteral("TEMIN_TURU"), int(PoolMal));
        pool_.setValue(kKind, 11);
        pool_.setValue(QStringLiteral("KDV_ORANI"), 20);
    } else {
        pool_.edit();
    }
    EDKayitEkle->setChecked(addMode);
    // The list of kinds has to be filled before the kind rules run: applyKindTable() leaves the
    // description empty while EDPuantajCetvel has no current entry.
    teminTuruChanged();
    applyKindTable();
    kindChanged();
    FocusIfCan(EDTeminTuru);
}

TFrmPozKaydi::~TFrmPozKaydi()
{
    // Covers closing without either button: the dataset outlives this form and would otherwise
    // stay in edit or insert state in the list.
    CancelIfEditing(pool_);
}

// Rebuilds the list with the kinds of the row's procurement kind and selects the row's kind again.
// It leaves kinds_ on the last row it visited, so a later reader must locate its kind first.
void TFrmPozKaydi::teminTuruChanged()
{
    const int teminTuru = pool_.asInt(QStringLiteral("TEMIN_TURU"));
    EDPuantajCetvel->clear();
    for (int row = 0; row < kinds_->recordCount(); ++row) {
        kinds_->moveTo(row);
        if (kinds_->asInt(QStringLiteral("TEMIN_TURU")) == teminTuru)
            EDPuantajCetvel->addItem(kinds_->asString(QStringLiteral("KOD")), kinds_->value(kKind));
    }
    showValue(EDPuantajCetvel, pool_.value(kKind));
    // Only a first setting by procurement kind; kindChanged() narrows it further and therefore
    // runs after this method.
    PnlAkaryakit->setEnabled(teminTuru == PoolMal);
}

// Returns the table name of the row's kind, or an empty string for a null or unknown kind. On
// success kinds_ stays on that kind's row, which applyKindTable() relies on.
QString TFrmPozKaydi::kindTable() const
{
    if (!kinds_->locate(kKind, pool_.value(kKind)) || pool_.value(kKind).isNull())
        return {};
    return kinds_->asString(QStringLiteral("PUANTAJ_TABLO"));
}

// The units offered for the table decide between the two unit editors: an empty list hides the box
// and enables the free text, a filled one does the reverse.
void TFrmPozKaydi::applyKindTable()
{
    const QString table = kindTable();
    const QStringList units = UnitChoicesOfTable(table);
    lcbBirim->clear();
    lcbBirim->addItems(units);
    lcbBirim->setCurrentIndex(lcbBirim->findText(pool_.asString(QStringLiteral("BIRIM"))));
    lcbBirim->setVisible(!units.isEmpty());
    PnlBirim->setEnabled(units.isEmpty());
    // The comparison ignores case, so "puantaj_9" disables the VAT editor as well. The stored rate
    // is not touched here.
    PnlKdv->setEnabled(table.compare(QLatin1String("PUANTAJ_9"), Qt::CaseInsensitive) != 0);
    // ACIKLAMA is read from the row on which kindTable() left the cursor; the test for an empty
    // table keeps a description from being taken from some unrelated row.
    MemoAciklama->setPlainText(table.isEmpty() || EDPuantajCetvel->currentIndex() < 0
                                   ? QString()
                                   : kinds_->asString(QStringLiteral("ACIKLAMA")));
}

void TFrmPozKaydi::kindChanged()
{
    applyKindTable();
    const bool takes = KindTakesFuelAndIndex(pool_.asInt(kKind));
    // A kind without an index gets -1 stored, not just a disabled editor. Testing for -1 first
    // avoids putting the row into edit state for nothing.
    if (!takes && pool_.asInt(QStringLiteral("ENDEKS_ID")) != -1) {
        EnsureEdit(pool_);
        pool_.setValue(QStringLiteral("ENDEKS_ID"), -1);
    }
    // Fuel needs both conditions, a kind that takes it and goods as procurement kind; the index
    // depends on the kind alone.
    PnlAkaryakit->setEnabled(takes && pool_.asInt(QStringLiteral("TEMIN_TURU")) == PoolMal);
    PnlEndeks->setEnabled(takes);
}

// Returns true in every case so that it can stand inside the condition of AcKaydetExecute().
bool TFrmPozKaydi::refuse(QWidget *editor, const QString &text)
{
    DlgWarning(text);
    FocusIfCan(editor);
    return true;
}

void TFrmPozKaydi::AcKaydetExecute()
{
    // The checks below read the dataset and not the editors, so this signal has to come before
    // them.
    emit pool_.updateRecord();
    const bool listUnit = lcbBirim->isVisible() || !UnitChoicesOfTable(kindTable()).isEmpty();
    // Each test calls refuse() only when its field is missing, and || stops at the first refusal,
    // so the user sees one message at a time with the focus on the matching editor.
    if ((pool_.value(QStringLiteral("TEMIN_TURU")).isNull() &&
         refuse(EDTeminTuru, QStringLiteral("Temin Türünü Seçiniz."))) ||
        (pool_.value(kKind).isNull() &&
         refuse(EDPuantajCetvel, QStringLiteral("Puantaj Cetvelini Seçiniz."))) ||
        (pool_.asString(QStringLiteral("KODU")).trimmed().isEmpty() &&
         refuse(EDKodu, QStringLiteral("Kalem Noyu Girmelisiniz."))) ||
        (pool_.asString(QStringLiteral("TANIMI")).isEmpty() &&
         refuse(EDTanimi, QStringLiteral("Kalem Tanımını Girmelisiniz."))) ||
        (pool_.asString(QStringLiteral("BIRIM")).isEmpty() &&
         refuse(listUnit ? static_cast<QWidget *>(lcbBirim) : EDBirim,
                QStringLiteral("Kalem Birimini Giriniz"))))
        return;
    try {
        // The row's own POZ_ID goes along with the code. Throwing here leads a taken code to the
        // same message and focus as a failed post, and the form stays open with the values
        // entered.
        if (PoolCodeTaken(pool_.asString(QStringLiteral("KODU")),
                          pool_.asInt(QStringLiteral("POZ_ID"))))
            throw AppError(QStringLiteral("KODU"));
        PostChecked(pool_);
    } catch (const AppError &) {
        DlgError(QStringLiteral("Tekrarlanan Kalem Kodu..!"));
        FocusIfCan(EDKodu);
        return;
    }
    if (!EDKayitEkle->isChecked()) {
        accept();
        return;
    }
    // The new row arrives without a user's choice in either box, so the rules are run by hand for
    // it.
    pool_.append();
    teminTuruChanged();
    kindChanged();
    FocusIfCan(EDTeminTuru);
}

void TFrmPozKaydi::AcVazgecExecute()
{
    CancelIfEditing(pool_);
    reject();
}

// Blocks until the form closes. The form keeps a reference to pool, so the dataset must live at
// least that long; the form is freed on both the normal and the throwing path.
void ShowPozKaydi(bool addMode, SqlDataSet &pool)
{
    TFrmPozKaydi *form = OpenFormOnce(frmPozKaydi, pool, addMode);
    try {
        form->exec();
    } catch (...) {
        FreeFormVar(frmPozKaydi);
        throw;
    }
    FreeFormVar(frmPozKaydi);
}
