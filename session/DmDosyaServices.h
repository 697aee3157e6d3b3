#pragma once

#include "Decimal.h"
#include "SqlDataSet.h"

#include <QString>

#include <functional>
#include <optional>

// Services of the main data module that the item, payment and contract-file
// screens call on the active file (gDosyaID) and payment (gHakedisID).

// Daily gross cost of the meal and of the transport allowance with premium,
// profit and contract expense; a part that does not run keeps its value.
extern Decimal gYemekBrutMaliyet;
extern Decimal gYolBrutMaliyet;
// The profit surcharge is the file's rate unless an item that keeps its own
// rate passes it.
void CalcYemekYolMaliyet(const Decimal &yemekBedel, const Decimal &yolBedel,
                         const std::optional<Decimal> &karOrani = std::nullopt);

// Keeps the generated missing-meal ("/4") and missing-transport ("/5")
// sub-items of a labour item in step with it: a monthly item ('Ay') has each
// while the file pays that allowance and the item's deduction is above 0;
// an item of any other unit has neither. item: the item's row (at least
// DOSYA_POZ_ID, DOSYA_ID, KODU, TANIMI, BIRIM, KDV, IS_SOZLESMESI_TIPI,
// PUANTAJ_CETVEL_ID and the meal and transport amounts); oncekiKod: the code
// the item had before an edit, empty when unchanged.
void SyncEksikYemekYolKalemleri(const SqlDataSet &item, const QString &oncekiKod);

// Deletes the generated sub-items whose SIRA_NO is in the comma-separated
// list ("12,13"), with their quantity rows and those rows' detail lines: of
// the whole file when butunDosya, else of the item `id`. AppError for a list
// that is not whole numbers, and the locked-quantity refusal, before anything
// is deleted, when one of them has a quantity in a locked payment.
void DeleteAltKalemler(int id, const QString &siraNolari, bool butunDosya);

// The item id that rows entered for an item not saved yet carry until it is:
// the user's own, so two users adding items to one file keep theirs apart.
// Never a real item id, the file-level -1 or the 0 of no item.
int PendingItemId(int userId);

// A locked payment is never written: an item or sub-item with a quantity in
// one cannot be deleted, whichever path deletes it.
QString LockedQuantityRefusalText();
// The refusal for deleting the item with its sub-items; empty when none of
// them has a quantity in a locked payment.
QString LockedQuantityRefusal(int dosyaPozId);

// Set by the item form when an item's working-day settings change; the next
// ReconfigureKalem then recomputes the item's timesheets.
extern bool gKalemCalismaGunuDegisti;

// What the item re-configuration needs of the payment screens; the payment
// subsystem sets these when it is linked in. Without them nothing is open to
// close and the quantity rows are written directly.
struct KalemYapilandirmaHooks
{
    // Closes the green book, the works-done list and the service (1, 2, 3)
    // and goods (1, 2) price-difference screens that are open.
    std::function<void()> closePaymentScreens;
    // Creates the green book of the active payment without showing it and
    // hands over its quantity query (QHakedisMetraj), which takes appended
    // rows; it lives until freeYesilDefter.
    std::function<SqlDataSet *()> openYesilDefter;
    std::function<void()> freeYesilDefter;
};
extern KalemYapilandirmaHooks gKalemYapilandirmaHooks;

// Appends a quantity row of an item (its DOSYA_POZ_ID and DOSYA_IS_GRUP_ID,
// taken from the current row of `item`) to the quantity rows and posts it.
// A row that cannot be stored is cancelled and reported ("Hakediş Metrajına
// Kayıt Edilemedi..!"); false then, and the caller goes on with the next.
bool AppendSubItemQuantityRow(SqlDataSet &quantityRows, const SqlDataSet &item);

// "Kalem Yapılandırma": gives the item's sub-items their quantity rows (and
// a grouped item's sub-rows their timesheet rows) in each unlocked payment
// of the active file in which the item has one, and
// recomputes its timesheet there when its working days changed. An item
// without quantity rows is left alone. The active payment stays active.
void ReconfigureKalem(int dosyaPozId, const QString &kalemAdi);

// Adds a field of its own to a dataset, open or closed. fieldType: 1 string,
// 2 small integer, 3 integer, 5 Boolean, 6 float, 7 currency, 10 time,
// 11 date-time, 32 variant, any other string. Label := name, display width
// and size := size; strings left-aligned, the rest right-aligned.
void AddDataSetField(const QString &name, int fieldType, FieldKind kind, SqlDataSet &owner,
                     int size);

// The shared signature-lines query; opened on the lines of kind 0 (all), 1, 2,
// 3 or 4 (2 and 3) of the active file and payment, cursor on the first row.
// Columns GOREV (empty), ADI (duty, line break, name) and UNVANI, taken from
// the deputy where YEDEK_BASILSIN is 1.
SqlDataSet &OpenKaseler(int tip);

// Copies the file's signature templates into its unlocked payments, or drops
// every signature row of the file when it uses its unit's lists.
void SyncHakedisKaseleri();

// Error box for an edit or delete of a row that came with the program.
void WarnOriginalData(const QString &text);

// One step of the progress popup when it is open.
void StepProgressIfShown();

// "DB Sunucusu : <server>   DB : <database>" of the main connection.
QString GetDBConnectionInfo();
