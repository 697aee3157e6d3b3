#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

class MemTable;
class SqlDataSet;
struct ItemFormState;

// The contract-file values an item form works with.
struct ItemFileContext
{
    int dosyaId = 0;
    QString dosyaNo;
    int teminTuru = 0;        // 2 goods, 3 service
    int sozlesmeTipi = 0;     // 1 lump sum, 2 unit price
    int puantajCetvelTipi = 0; // the file's default item kind
    QDate iseBaslama;
    QDate isBitis;
    QDate hakedisBaslangic;   // the active payment's start; null without one
    bool cokluKdv = false;
    bool cokluTevkifat = false;
    bool arsivde = false;
    bool kilitliHakedisVar = false; // a payment of the file is locked
    bool fiyatFarkiVar = false;     // the file computes a price difference
    int ffMadde = 0;                // price-difference method (goods: 2 electricity, 3 natural gas)
    int madde5Abc = 0;              // the service file's article 5 variant
    bool elektronikHaberlesme = false;
};

// Defaults of a new item row; the kind form sets the real kind afterwards.
void ApplyNewItemDefaults(SqlDataSet &item, const ItemFileContext &file, bool ekSozlesmeKalemi);
// ORJ_MIKTAR follows MIKTAR, except on supplementary items, which start at 0.
void ApplyOriginalQuantity(SqlDataSet &item);

// Whether another main item of the file already has the number (trimmed;
// compared as the unique index does).
bool ItemNumberTaken(int dosyaId, const QString &kodu);
// Whether any payment holds quantity rows of the item.
bool ItemHasQuantities(int dosyaPozId);

// Every item of a file, by its number; :PrmDosyaID.
QString FileItemsQuery();

// The withholding rates in force at a date: ID, TEVKIFAT_ID, TARIH, ORAN
// ("ORAN1/ORAN2") and TANIM, by TEVKIFAT_ID.
QString TevkifatQuery();
// The date the rates are read at: the payment's start, else the work start.
QDate TevkifatDate(const ItemFileContext &file);

// The holiday choice of an item: memory rows (ID, DOSYA_POZ_ID,
// TATIL_TIP_ID, TATIL_TIPI, SECILI, YARIM_GUN_SEC). An item with stored rows
// gets them; any other item every holiday kind but "Cumartesi", no half days.
// keepKinds narrows the kinds (empty: all).
void LoadItemHolidays(MemTable &holidays, int dosyaPozId, const QList<int> &keepKinds = {});
// Writes the choice for the item: stored rows are updated, the rest added.
void SaveItemHolidays(const MemTable &holidays, int dosyaPozId);

// The pool's refusal of a number it already holds.
QString PoolNumberTakenText(const QString &kodu);
// Adds the item to the item pool under its stock code; the refusal text when
// the pool already holds that code (nothing is written then), else empty.
QString AddItemToPool(const SqlDataSet &item, int teminTuru);

// The save of an item form in its two stages. The base stage decides
// whether the save may go on; store() then writes the item, its holiday
// choice and the kind's own rows in one transaction.
class ItemSave
{
public:
    // Asks a Yes/No question; true on Yes.
    using Ask = std::function<bool(const QString &question)>;

    static const QString &relatedRecordsQuestion();
    static const QString &lastWarningQuestion();
    static QString failedText(const QString &error);

    // Stage one: sets state.kaydetIzni. An edit of an item with quantities
    // after typing needs two Yes answers.
    static void beginSave(ItemFormState &state, const SqlDataSet &item, const Ask &ask);

    struct Audit
    {
        QString dosyaNo;
        QString formName;
    };
    // Stage two; throws AppError with the database's text. kindWrites runs
    // after the item is stored, inside the same transaction. On a failure
    // nothing is stored and the item row is back as the user left it.
    // holidays: the choice to store with the item; nullptr stores none.
    static void store(SqlDataSet &item, const MemTable *holidays, bool ekleme, const Audit &audit,
                      const std::function<void(SqlDataSet &)> &kindWrites = {});
};

// The audit text of an added (true) or edited item.
QString ItemAuditText(bool ekleme, const QString &kodu, const QString &tanimi);
// Writes an audit row of an item (table "DOSYA_POZ") on a savepoint of its
// own: a failed write is dropped and the caller's save goes on.
void WriteItemAuditRow(int operation, int dosyaPozId, const QString &text,
                       const ItemSave::Audit &audit);
// The audit row of an added or edited item.
void WriteItemAudit(bool ekleme, const SqlDataSet &item, const ItemSave::Audit &audit);
