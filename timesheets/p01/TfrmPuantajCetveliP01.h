#pragma once

#include "P01Aids.h"
#include "P01CellEntry.h"
#include "P01ComparisonPanel.h"
#include "P01InKind.h"
#include "P01Persons.h"
#include "P01RowCalculator.h"
#include "P01SheetRules.h"
#include "TifrmPuantajCetveli.h"

#include <QHash>

#include <functional>
#include <memory>

class DateEdit;
class MemTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidgetAction;
class QAbstractItemDelegate;
class QCheckBox;
class QMenu;
class QSplitter;
class ImageComboDelegate;
class TFrmMesaiTurTanim;

// The values the staff sheet reads once per load of its item, beside the
// base form's state.
struct P01SheetValues
{
    QString PuantajBirim;
    int PuantajAyDisiGun = 0;
    bool PuantajHaftaTatiliCalismaVar = false;
    bool PuantajRTGunCalismaVar = false;
    bool PuantajRTSaatCalismaVar = false;
    bool PuantajArtikGunCalismaVar = false;
    bool PuantajTatilCalismasiVar = false;
    bool resmiTatilCalisma = false;
    int iscisay = 0;
    int aPjYemekGunSayisi = 0;
    int aPjYOLGunSayisi = 0;
    P01Saturday saturday;
    bool hourly() const { return PuantajBirim == QLatin1String("Saat"); }
};

// General-staff daily timesheet: one row per person of a labour item, the
// attendance code of each day of the payment period and the figures the row
// calculation derives from them.
class TfrmPuantajCetveliP01 : public TifrmPuantajCetveli
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP01(QWidget *parent = nullptr);
    ~TfrmPuantajCetveliP01() override;

    P01SheetValues values;
    P01DayTotals dayTotals; // the footer's, written back after closing

    QAction *AcYDHesapla, *AcIseBaslama, *AcIstenAyrilma, *AcIseBaslamaBitisIptal,
        *AcIseBaslamaBitisIptal2, *AcGorevBaslama, *AcGorevBitis, *AcSatirBosalt, *AcSatirDoldur,
        *AcSutunMesaiTur, *AcBordroKisilereEkle, *AcHavuzdanPersonelEkle,
        *AcOlayaBagliSosyalYardimlar, *acTISEkle, *acJokerPersonel, *AcPersonelOzlukCall, *acTcKimlikNoSec,
        *cbGercekGunHesabi, *cbSabitGunHesabi, *cbElleGiris;
    // The submenus' entries, present for the rules that will drive them.
    QList<QAction *> tediyeActions, ikramiyeActions, ayniActions, ekUcretActions;
    QMenu *miSatirIslemleri, *miGorevDegisim, *miIseGirisCikis, *miSendikalYardimlar,
        *miExcel, *miAyniYemekYol, *miTediye, *miIkramiye, *miEkUcret;

    QLabel *LblisciUyari;
    QLineEdit *edAra, *edKisi, *EdGun, *EdYemek, *EdYol, *EdFFKesinti;
    QCheckBox *cbKilit;
    P01ComparisonPanel *PnlEksik;
    QWidget *pnlMesaiTur;
    QSplitter *spBolme;

    // The code put over the selected day cells, the task dates' editors and
    // the persons whose annual leave the typed days overdraw.
    QWidgetAction *miSutunMesaiTur, *miGorevBaslama, *miGorevBitis;
    QLabel *lblSutunMesaiTur;
    QComboBox *cbSutunMesaiTur;
    DateEdit *edGorevBaslama, *edGorevBitis;
    MemTable *mFazlaKullanilanYI;

    // The load step: item values, rows, columns, captions, holidays; false
    // when the item is not one of the payment.
    bool loadStep();
    // Every row computed once, the rows read again.
    void recomputeAll();
    // The holidays of a silent run: each row's Saturday, Sunday and
    // working-day codes as the item's calendar now has them.
    void remarkHolidays();
    // The columns and actions an interactive sheet needs.
    void screenSetup();
    // The rows ordered by name in the Turkish alphabet ("Ad Soyad" header).
    void sortByName();
    void AcYazdirExecute();
    void postPendingMonthlyRow();
    QVariant dayCellStyle(int row, int day, int role) const;
    // The transfer into the quantity summary and, after closing, the day
    // figures written back into the item's quantity row (P01TransferActions).
    void AcPuantajAktarExecute();
    void writeBackAfterClose(int mode);
    // Whether the sheet may close: no row left with every day empty; then the
    // agreement aids and the April-2026 meal days of its persons.
    bool FormClose();
    // SIRA_NO 1..n in the grid's order, after rows are deleted or repeated.
    void SiraNoYenile();

    // The persons of the sheet (P01Persons): the start and leave pickers of
    // "İşe Giriş/Çıkış", the rows linked to the personnel list, the
    // employments after a pick from the pool, the search box.
    QWidgetAction *miIseBaslamaTarihi, *miIsiBirakmaTarihi;
    DateEdit *edIseBaslamaTarihi, *edIsiBirakmaTarihi;
    QAction *AcAra;
    void KisileriBordroListesineEkle(int sessiz);
    void IseGirisCikisKaydet();
    void ACIseBaslamaExecute();
    void AcIstenAyrilmaExecute();
    void AcAraExecute();

    // "Joker Personel" (P01SubstituteActions): the substitute of the focused
    // row, or of the principal a substitute row stands in for.
    void acJokerPersonelExecute();
    void ShowJokerPersonel(int asilId);

    // The defaults of a new row, also for a row refilled for its person.
    void applyNewRowDefaults(int bordroKisiId);
    // The warning of a row of the grid.
    P01Warning warningOf(int row) const;
    P01RowCalculator *calculator() const { return calculator_.get(); }
    void setDockedCodes(TFrmMesaiTurTanim *codes);
    bool hasDockedCodes() const { return dockedCodes_ != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    void wireRowActions();
    P01CellEntry enterDayCell(SqlDataSet &rows, const QString &field);
    void cancelEntryMarks(bool cancelsEntry);
    void showRowPopupState();
    QList<int> selectedRowIds() const;
    void changeSelectedRows(const std::function<void(const QList<int> &ids)> &write);
    // Typing over a selection and the items that work on it (P01Entry).
    struct CellSelection
    {
        QList<int> rowIds, persons;
        QStringList fields; // day and totals columns
        int dayColumns = 0;
    };
    CellSelection cellSelection() const;
    void wireEntryActions();
    void wireInKindActions();
    void wireUnionAidAction();
    void acTISEkleExecute();
    void giveInKind(P01InKind kind, int tag);
    void arrangeEntry();
    void typedCell(SqlDataSet &rows, const QString &field);
    void AcSutunMesaiTurExecute();
    void runColumnEditor(const QString &value, const CellSelection &selection);
    void checkAnnualLeave(const QString &typed, const CellSelection &selection);
    void checkOvertimeLimit(int bordroKisiId);
    void showMesaiTurItem();
    void AcGorevExecute(bool start);
    void AcSatirDoldurExecute();
    QString lmiMesaiTurNullIseBunuKullan;
    void wirePersonActions();
    void wireSubstituteAction();
    QAbstractItemDelegate *identityNumberDelegate();
    QVariant identityNumberStyle(int row, int column, int role) const;
    P01PersonsSheet personsSheet() const;
    void typedIdentityNumber(SqlDataSet &rows);
    QList<P01RestoreDay> periodCalendar() const;
    void changeEmployment(bool start);
    void QPuantajBeforeDelete(SqlDataSet &rows);
    // The rows' bonus and tediye methods and the sheet's lock (P01Aids).
    void wireAidActions();
    void setAidMethod(P01Aid aid, int method);
    void restoreSheetLock();
    void cbKilitPropertiesEditValueChanged();
    void giveOrRemoveExtraPay(int mode);
    QHash<QAction *, bool> unlockedStates_; // the actions' states before the lock
    void buildPanels();
    void readItemValues();
    void showColumns();
    void arrangeColumns();
    void relayout();
    void applyCaptions();
    void padCaptions();
    void QPuantajNewRecord(SqlDataSet &rows);
    void afterPost();
    void testWorkerCount();
    void updateDayTotals();
    void readUnionLeave();
    void openRows(const QString &order);
    using FieldValue = std::function<QVariant(const QString &field)>;
    P01WarningFacts warningFacts(const FieldValue &value) const;

    std::unique_ptr<P01RowCalculator> calculator_;
    QSet<int> unionLeave_; // persons over their union-leave allowance
    TFrmMesaiTurTanim *dockedCodes_ = nullptr;
    P01ColumnFlags columnFlags_;
    ImageComboDelegate *warningPictures_ = nullptr;
    bool ownChange_ = false;     // a change of the sheet, not of the user
    bool byName_ = false;        // rows ordered by name
    bool refreshQueued_ = false;
    bool renumberQueued_ = false;
    bool maximised_ = false;
    bool padded_ = false; // captions padded for the screen
    int eksikGunMetrajId_ = 0;   // "/1" and "/4" quantity rows of the last transfer
    int eksikYemekMetrajId_ = 0;
    bool transferredOnClose_ = false; // the menu's transfer closed the sheet
};

// Everything before the show: the captions, the load, the silent run's
// holidays and carry-over, the docked code list and the recomputation.
// AppError when the item is not one of the payment.
void PrepareP01Sheet(TfrmPuantajCetveliP01 &sheet, int dosyaPozId, int mode);

// Opens the staff sheet of an item: mode 0 interactive, 1 print, 2 silent
// recompute. Reload re-reads the sheet on screen and returns.
void ShowPuantajCetveliP01(int dosyaPozId, int mode, bool reload = false);
