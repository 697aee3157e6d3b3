#pragma once

#include "ItemFormState.h"
#include "ItemRecord.h"
#include "FormHelpers.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class AmountEdit;
class MemTable;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
class QToolButton;
class SqlDataSet;

// The base of the item forms, one per item kind: the item row, the first
// wizard page with number and name, the holiday choice, the VAT and
// withholding groups a kind places on its pages, the bottom bar, and the
// save in two stages. A kind adds its pages with addPage, its checks in
// kindChecks and the rows it writes beside the item in kindWrites. Most
// kinds do not derive from it directly but from StandardItemForm, which
// builds the fields, checks and pages they share.
class TifrmDosyaPozKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // kind: PUANTAJ_CETVEL_ID of the items the form enters; title: the
    // caption the form shows.
    TifrmDosyaPozKaydi(int kind, const QString &title);
    ~TifrmDosyaPozKaydi() override;

    QStackedWidget *PCPozKaydi;
    QWidget *PPozTanim;
    QLineEdit *EDKodu;
    QLineEdit *EDTanimi;
    QCheckBox *EDKayitEkle;
    QCheckBox *CBPozKayitEkle;
    QGroupBox *gbKdv;
    AmountEdit *EDKDV;
    QGroupBox *gbTevkifat;
    QLabel *LblTevkifat;
    QComboBox *EDTEVKIFAT_ORAN_ID;
    QWidget *PnlTatil;
    QTableView *GridTatil;
    QAction *AcVazgec;
    QAction *AcKaydet;
    QAction *AcGeri;
    QAction *AcIleri;
    QAction *AcBul;
    QToolButton *BtnKaydet;

    SqlDataSet *qDosyaPoz;
    SqlDataSet *lqTevkifat;
    MemTable *MPozTatilGunleri;
    MemTable *mTekrarliKalemler;

    // The opening steps after the form is made: the groups by the file's
    // options, then the first page on a new row (add) or on the item (edit).
    void prepare(bool addMode, int dosyaPozId);

    // True when the editor holds no value (EditorIsEmpty): warns with the
    // text, shows the editor's page and focuses it.
    bool BosAlanKontrol(QWidget *aEdit, const QString &aMsg, int aIndex);
    // True when another main item of the file has the typed number (add mode
    // only; an import checks its numbers itself).
    bool AyniKodVarKontrol(bool aExcel);
    void PozuHavuzaEkle();
    void TatilGunleriDoldur();

    void AcKaydetExecute();
    void AcVazgecExecute();
    // A kind with its own page flow overrides them; the first-page rule of
    // "Geri" stays the base's.
    virtual void AcGeriExecute();
    virtual void AcIleriExecute();
    void AcBulExecute();

    const ItemFileContext &file() const { return file_; }
    // Set while a spreadsheet import stores its rows through the form: each
    // save prepares the next row, the duplicate number is the import's own
    // check, and a failed post ends the import instead of being reported.
    bool importRunning() const { return importRunning_; }
    void setImportRunning(bool running) { importRunning_ = running; }
    // Drops the row being added and starts a fresh one, as after a save.
    void restartNewRow();
    bool addMode() const { return windowTitle() == QLatin1String("Ekle"); }
    // The item the form edits; 0 in add mode.
    int editedItem() const { return dosyaPozId_; }

    void done(int result) override;

protected:
    // Adds a wizard page after the first.
    void addPage(QWidget *page);
    // The rows of the first page's fields (number and name); a kind adds its
    // own rows below them.
    QFormLayout *topFields() const { return topFields_; }
    // The first page's layout: the fields, then the pool button.
    QVBoxLayout *firstPageLayout() const;
    // The rows of the withholding group: the rate of the item in row 0.
    QGridLayout *tevkifatRows() const;
    // A further editor of a withholding rate, filled with the same rates and
    // bound to the field.
    void addTevkifatEditor(QComboBox *editor, const QString &field);
    // The kind's required fields and rules, in order; false stops the save.
    virtual bool kindChecks() { return true; }
    // The kind's own rows after the item is stored, in the same transaction.
    virtual void kindWrites(SqlDataSet &) {}
    // The holiday kinds the kind keeps; empty for all.
    virtual QList<int> holidayKinds() const { return {}; }
    // The kind's groups and editors for the file's options.
    virtual void prepareKind() {}
    // The kind's defaults of a new row, after the base's (qDosyaPozNewRecord).
    virtual void newRecord(SqlDataSet &) {}
    // After a new row is made or the item is loaded.
    virtual void rowReady() {}
    // Just before the item row is posted.
    virtual void beforeItemPost(SqlDataSet &) {}
    // After the duplicate-number check: the kind's last checks, on the rows
    // it stores beside the item; false stops the save.
    virtual bool checksAfterNumber() { return true; }
    // After the checks, before anything is stored: questions the kind asks.
    virtual void beforeStore() {}
    // Whether the holiday choice is stored with the item.
    virtual bool storesHolidays() const { return true; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showKaydet(bool shown);
    // A failed check: the editor's page, "İleri" back when the page lies
    // before the one Kaydet was pressed on, the focus on the editor.
    void showFailedField(int page, QWidget *editor);
    // A failed rule of the first page: an error box with the text, then the
    // editor as showFailedField does.
    void failRule(const QString &text, QWidget *editor);

private:
    void prepareRow();
    void loadTevkifat();
    void watchTyping();

    int kind_;
    QString title_;
    QFormLayout *topFields_;
    QList<QPair<QComboBox *, QString>> tevkifatEditors_;
    ItemFileContext file_;
    int dosyaPozId_ = 0;
    bool refusedAfterTyping_ = false;
    bool importRunning_ = false;
};

// The item pool's pick mode, which feeds picked rows into the open item
// form; the pool screen sets it. Without it "Kalem Havuzundan &Seç" is off.
using ItemPoolPicker = std::function<void(TifrmDosyaPozKaydi *form)>;
void SetItemPoolPicker(ItemPoolPicker picker);

// The item the edit mode of a kind form works on: the item the contract-file
// form re-saves, else the items list's current row.
int ItemToEdit();

// The file values of the active file and payment.
ItemFileContext CurrentItemFile();

// The opening every kind's opener runs: the mode, the form, its preparation,
// the modal run; the form is freed afterwards. Returns the modal result.
template <class Form, class... Args>
int ShowItemForm(QPointer<Form> &reference, bool addMode, Args &&...args)
{
    gKalemFormu.ekleModu = addMode;
    Form *form = OpenFormOnce(reference, std::forward<Args>(args)...);
    gKalemFormu.aktifForm = form;
    int result = QDialog::Rejected;
    try {
        form->prepare(addMode, addMode ? 0 : ItemToEdit());
        result = form->exec();
    } catch (...) {
        FreeFormVar(reference);
        throw;
    }
    FreeFormVar(reference);
    return result;
}

// The opening of a kind whose items the contract-file form re-saves: with
// saveSilently the form is prepared and saved at once without being shown,
// and left for the caller to free; otherwise it is shown modally and freed,
// and nullptr comes back. setup(form) runs before the preparation.
template <class Form, class Setup>
Form *ShowItemFormOrSave(QPointer<Form> &reference, bool addMode, bool saveSilently, Setup setup)
{
    gKalemFormu.ekleModu = addMode;
    Form *form = OpenFormOnce(reference);
    gKalemFormu.aktifForm = form;
    try {
        setup(*form);
        form->prepare(addMode, addMode ? 0 : ItemToEdit());
        if (saveSilently) {
            form->AcKaydetExecute();
            return form;
        }
        form->exec();
    } catch (...) {
        FreeFormVar(reference);
        throw;
    }
    FreeFormVar(reference);
    return nullptr;
}
