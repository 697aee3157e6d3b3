#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <span>
#include <vector>

// The social benefits a contract file grants under its collective agreement:
// the standard benefits (one flag column of SOSYAL_YARDIMLAR each) and the
// union benefits added from the definitions (SOSYAL_YARDIMLAR_EKLENEN), each
// of which takes one of the slots 1001…1040 as its benefit type.

struct StandardBenefit
{
    int position;  // 1…27 among the flag columns
    int yardimTip; // benefit type of the values (25 has no flag)
    const char *flag;
    const char *caption;
};
std::span<const StandardBenefit> StandardBenefits();
// The flag column of a benefit type 1…28; empty for 25 and unknown types.
QString FlagOfType(int yardimTip);

inline constexpr int FirstAddedSlot = 1001;
inline constexpr int LastAddedSlot = 1040;

struct AddedBenefit
{
    int id = 0; // row id, 0 until saved
    int tisTanimId = 0;
    int slot = 0;       // TISTIPID
    int storedSlot = 0; // the slot its stored values carry; 0 for a new one
    bool granted = true;
    QString name;
    int tisDonem = 0; // 5: paid on events
};

// One row of the page's benefit list.
struct BenefitListRow
{
    int tisId = 0; // position of a standard benefit, slot of an added one
    bool selected = false;
    QString caption;
    QString fieldName; // flag column; empty for an added benefit
    int addedTisId = 0;
};

// What the save did to the slots: kept benefits that moved, and the stored
// slots of benefits that were removed.
struct SlotChanges
{
    std::vector<std::pair<int, int>> moved; // stored slot -> new slot
    std::vector<int> removed;
};

inline const QString StandardBenefitNotDeletableText =
    QStringLiteral("Standart oluşturulan TİS Yardımlar silinemez !");
inline const QString DeleteAddedBenefitText = QStringLiteral(
    "Seçili TİS Sendikal Yardım silinecektir,\rSilinen yardımlar Fiyat Farkı ve Bordroda "
    "görünmeyecektir, Onaylıyor musunuz?");
inline const QString AddedBenefitsFullText =
    QStringLiteral("Bir dosyaya en fazla 40 sendikal yardım eklenebilir..!");

class SocialBenefits
{
public:
    // The file's flags row and added benefits (nothing for a new file, id 0).
    // Added rows whose definition has lost its name are deleted at once.
    void load(int dosyaId);

    bool hasFlags() const { return flags_.has_value(); }
    bool flag(const QString &column) const;
    void setFlag(const QString &column, bool value);
    // The agreement switched on: a file without flags takes the template's.
    void switchOn();
    // Whether the values of a benefit type are kept: 25 always, 1…28 by their
    // flag, added slots by their grant.
    bool typeTicked(int yardimTip) const;

    std::vector<BenefitListRow> list() const;
    // Ticks or unticks a list row (position of a standard row or slot).
    void setSelected(const BenefitListRow &row, bool selected);

    const std::vector<AddedBenefit> &added() const { return added_; }
    // Adds a definition the file lacks under the smallest free slot; the slot,
    // 0 when the file already has it, nullopt when all 40 slots are taken.
    std::optional<int> addDefinition(int tisTanimId);
    // The definitions the pick screen left marked SEC = 1, added in order;
    // the new slots, or nullopt at the first that found no free slot.
    std::optional<std::vector<int>> addMarkedDefinitions();
    void removeAdded(int slot);

    // Writes the flags and the added rows under the file, renumbering the
    // added ones 1001, 1002, … in list order. Runs inside the caller's
    // transaction.
    SlotChanges save(int dosyaId) const;

private:
    SlotChanges write(int dosyaId);

    int flagsId_ = 0;
    std::optional<QMap<QString, bool>> flags_;
    std::vector<AddedBenefit> added_;
    std::vector<AddedBenefit> removed_;
};

// The agreement answered "Hayır" on a stored file: its flags, added benefits
// and benefit values go.
void DeleteAgreementData(int dosyaId);
// Links the file's all-staff union benefits with the payment's staff.
void RunPersonelTisTanim(int dosyaId, int hakedisId);
