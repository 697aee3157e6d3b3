#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class MemTable;
class SqlDataSet;

// The priced extras of a labour item that its form generates as sub-items:
// overtime and hourly holiday work (types 2, 3, 9, page 3), day-based holiday,
// rest-day and residual-day work (types 6, 7, 8, page 2), and the periods the
// residual days are counted over.

// The general settings the hourly options read.
struct OvertimeSettings
{
    int normalFazlaMesai = 0;        // NORMAL_FAZLA_MESAI: gates and prices type 2
    int tatilFazlaMesai = 0;         // TATIL_FAZLA_MESAI: gates types 3 and 9
    int fazlaSurelerdeCalisma = 0;   // FAZLA_SURELERDE_CALISMA: prices type 3
    int aylikCalismaSaati = 0;       // AYLIK_CALISMA_SAATI
    static OvertimeSettings fromSession();
};

// One option of the form and the sub-item it keeps.
struct SubItemOption
{
    int tip;          // ALT_KALEM_TIP
    QString field;    // the item's check box column
    int page;         // the form page that holds it
    bool hourly() const { return page == 3; }
};
const QList<SubItemOption> &SubItemOptions();
const SubItemOption &SubItemOptionOf(int tip);

// The warning that stops an hourly option for a missing setting; empty when
// the option may go on.
QString HourlyOptionWarning(int tip, const OvertimeSettings &settings);

// What an hourly price is computed from.
struct HourlyPriceInput
{
    QString birim;          // the item's unit
    Decimal birimFiyati;    // the item's BIRIM_FIYATI
    Decimal netMaas;        // the item's NETMAAS
    Decimal aylikSaat;      // the type-3 sub-item's monthly hours
    Decimal haftalikSaat;   // the type-3 sub-item's weekly hours
    int decimals = 2;       // the file's unit-price decimals
};
// The unit price of an hourly sub-item: each part rounded to the unit-price
// decimals; NULL when its hours are 0 (nothing to divide by).
QVariant HourlyUnitPrice(int tip, const HourlyPriceInput &input, const OvertimeSettings &settings);

// A new sub-item row of an option, copied from the item: unit, order
// number, type, the day options' worker count and day wage, type 3's
// default hours (dailyHours: the file's MESAI) and the hourly price.
void FillNewSubItem(SqlDataSet &sub, const SqlDataSet &item, int tip, const Decimal &dailyHours,
                    const OvertimeSettings &settings, int decimals);
// MIKTAR := ISCISAY × ISCISURE of a day option's row (no duration counts 1,
// no workers 0).
void ApplySubItemQuantity(SqlDataSet &sub);
// Opens the option's dataset on its stored sub-item: types 2 and 3 by their
// number (parent number + suffix), the others by their type.
void OpenSubItem(SqlDataSet &sub, int itemId, const QString &anaKodu, int tip);
// The Saturday half-day choice on the holiday rows: the Saturday row (kind
// 1) takes the box, and a half-day Saturday is no whole holiday.
void ApplyHalfDaySaturday(MemTable &holidays, bool halfDay);

// The sub-item of an option follows its item at the save: number, name,
// parent, the copied columns and ORJ_MIKTAR; the row is posted (inserted
// when new). Type 3 hands its hours back to the item, which is posted.
void StoreSubItem(SqlDataSet &sub, SqlDataSet &item, int tip);
// Whether a sub-item of the item has a quantity row in the payment.
bool SubItemsHaveQuantities(int itemId, int hakedisId);
// Deletes the option's stored sub-item with its quantity rows (type 8 also
// the item's residual-day periods); the locked-quantity refusal is thrown
// before anything is deleted.
void DeleteSubItem(int itemId, int tip);
// The question before a sub-item with quantities goes, and the warning of a
// failed delete.
QString SubItemDeleteCaption(int tip);
QString SubItemDeleteQuestion(int tip);
QString SubItemDeleteFailedText(int tip, const QString &error);

// Residual-day periods (DP_ARTIK_GUN): at most two, the days of a partial
// first and last month.
QString ArtikGunLimitText();
inline constexpr int kArtikGunMaxDonem = 2;
// Calendar days of a period, end − start + 1; 0 without both dates or for an
// end before the start.
int ArtikGunSuresi(const QDate &start, const QDate &end);
// The columns of the period table the form edits.
QStringList ArtikGunColumns();
// The item's stored periods, kept open by the form until its save, and
// copied into the table it edits (emptied first).
std::unique_ptr<SqlDataSet> OpenArtikGun(int itemId);
void LoadArtikGun(MemTable &periods, const SqlDataSet &stored);
// The default periods of an item from its start and end dates and its meal
// and transport days (a period without them takes its own day count).
void FillDefaultArtikGun(MemTable &periods, const QDate &start, const QDate &end,
                         const QVariant &yemekGun, const QVariant &yolGun);
// A new period after the others; false (nothing added) when two exist.
bool AppendArtikGun(MemTable &periods);
// A changed date recounts the period's days.
void RecountArtikGun(MemTable &periods, int row);
// The table written as the item's periods: stored rows updated, new ones
// inserted, rows no longer in the table deleted. A stored row changed by
// someone else since `stored` was read is refused (RowChangedError).
void StoreArtikGun(const MemTable &periods, SqlDataSet &stored, int itemId);
