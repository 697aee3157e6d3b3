#pragma once

#include "Decimal.h"
#include "SocialBenefits.h"

#include <QDate>
#include <QVariantMap>
#include <map>
#include <optional>
#include <vector>

// The collective agreement of a contract file: the union, the validity
// period and the values of each granted benefit (DOSYA_SOSYAL_YARDIMLAR rows
// by benefit type), held in memory until the file is saved.

// One DOSYA_SOSYAL_YARDIMLAR row: its columns by upper-case name. Amounts
// and rates are decimal text, dates QDate, Null an invalid QVariant.
struct BenefitRow
{
    int id = 0; // 0 until saved
    QVariantMap values;

    QVariant value(const QString &column) const { return values.value(column); }
    bool isEmpty(const QString &column) const;
};

// The rules a benefit row follows as it is edited, as the data module's
// benefit queries apply them: a wage raise's amount follows its text, a
// weekly-rest period's base rate follows its end date. A message refuses
// the edit.
std::optional<QString> ApplyBenefitRowRule(int yardimTip, BenefitRow &row, const QString &field);

struct BenefitDataset
{
    std::vector<BenefitRow> rows;
    std::vector<int> deletedIds;
    bool loaded = false;

    void removeAt(std::size_t index);
};

inline const QString DateOutsideAgreementText =
    QStringLiteral("Girdiğiniz tarih Sendika Yürürlülük Tarihleri Arasında Olmalıdır..!");
inline const QString DateOverlapsText =
    QStringLiteral("Girdiğiniz tarihe ait giriş mevcuttur. Lütfen tarihleri kontrol ediniz..!");

// The benefit types whose values are entered per period with start and end.
bool IsPeriodType(int yardimTip);

class CollectiveAgreement
{
public:
    // The union, period and wage-raise choice of a stored file (id 0: new).
    void load(int dosyaId, int teminTuru);
    void setTeminTuru(int teminTuru) { teminTuru_ = teminTuru; }
    int dosyaId() const { return dosyaId_; }

    int sendikaId = 0;
    QDate start;
    QDate end;
    bool kalemBazliUcretZammi = false;

    QString unionName() const;

    // The values of a benefit type 1…28, read from the file the first time.
    BenefitDataset &values(int yardimTip);
    // The values of an added union benefit, read under its stored slot.
    BenefitDataset &addedValues(const AddedBenefit &benefit);

    // Brings the values of every granted benefit to the agreement period:
    // rows for each year or period inside it, months outside it Null, the
    // defaults on new rows and rows outside the period removed. Edits the
    // user made inside the period are kept. Nothing without both dates.
    void refresh(const SocialBenefits &benefits);

    // A start or end date entered on a period row: the warning that refuses
    // it, or nothing.
    std::optional<QString> checkPeriodDate(const BenefitDataset &dataset, std::size_t row,
                                           const QDate &date) const;

    // Writes the union, the period and the values of the granted benefits;
    // the values of benefits not granted are deleted and those of added
    // benefits follow them to their new slots. Inside the caller's transaction.
    void save(int dosyaId, const SocialBenefits &benefits, const SlotChanges &changes) const;
    // The agreement is off: the file's union and period are emptied.
    static void clearAgreementColumns(int dosyaId);

private:
    BenefitDataset &dataset(int key, int storedType);
    void refreshYears(BenefitDataset &data, int type, const QString &defaultValue) const;
    void refreshEducation(BenefitDataset &data) const;
    void refreshHolidayBonus(BenefitDataset &data) const;
    void refreshDeath(BenefitDataset &data) const;
    void refreshPeriods(BenefitDataset &data, int type) const;
    void refreshSingleRow(BenefitDataset &data, int type) const;
    void applyMonths(BenefitRow &row, bool isNew, int year, const QString &defaultValue) const;
    void removeOutsideYears(BenefitDataset &data) const;
    int nextPeriod(int type, const BenefitDataset &data) const;

    int dosyaId_ = 0;
    int teminTuru_ = 3;
    std::map<int, BenefitDataset> sets_;
};

// The agreement's part of the file's save: flags, added benefits, union,
// period and values when it is on; a stored file that turned it off loses
// all of them. Inside the caller's transaction.
void SaveAgreementData(int dosyaId, bool isNew, bool agreementOn, const SocialBenefits &benefits,
                       const CollectiveAgreement &agreement);
