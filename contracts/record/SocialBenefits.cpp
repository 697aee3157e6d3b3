/*
 * Holds a file's social benefits in memory while they are edited and writes them back on save.
 * Standard benefits are flag columns of a single SOSYAL_YARDIMLAR row; added ones are rows of
 * SOSYAL_YARDIMLAR_EKLENEN, each with a slot number from FirstAddedSlot upwards. load fills the
 * state, the editing methods change just memory, and save writes a copy and reports which slots
 * were removed or renumbered, so that the caller can adjust whatever refers to them.
 */
#include "SocialBenefits.h"

#include "DbHelpers.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>

namespace {

// The two leading numbers agree up to 24 and then part (25/26, 26/27, 27/28), so position and
// yardimTip cannot stand in for each other. The flag text serves as column name, SQL parameter
// name and map key; it must stay upper case, because flag() and setFlag() convert the name they
// are given.
constexpr std::array<StandardBenefit, 27> Standard{{
    {1, 1, "S_FLG_COCUK", "Çocuk Yardımı"},
    {2, 2, "S_FLG_YEMEK", "Yemek Yardımı"},
    {3, 3, "S_FLG_YOL", "Yol Yardımı"},
    {4, 4, "S_FLG_YAKACAK", "Yakacak Yardımı"},
    {5, 5, "S_FLG_OGRENIM", "Öğrenim Yardımı"},
    {6, 6, "S_FLG_SILAH", "Silah Yardımı"},
    {7, 7, "S_FLG_DIREKSIYON", "Direksiyon Primi"},
    {8, 8, "S_FLG_YIPRANMA", "Yıpranma Primi"},
    {9, 9, "S_FLG_SORUMLULUK", "Sorumluluk Zammı"},
    {10, 10, "S_FLG_BAYRAM", "Bayram İkramiyesi"},
    {11, 11, "S_FLG_EVLENME", "Evlenme Yardımı"},
    {12, 12, "S_FLG_DOGALAFET", "Doğal Afet Yardımı"},
    {13, 13, "S_FLG_SUNNET", "Sünnet Yardımı"},
    {14, 14, "S_FLG_DOGUM", "Doğum Yardımı"},
    {15, 15, "S_FLG_ASKERLIK", "Askerlik Yardımı"},
    {16, 16, "S_FLG_OLUM", "Ölüm Yardımı"},
    {17, 17, "S_FLG_UCRETZAMMI", "Ücret Zammı"},
    {18, 18, "S_FLG_FAZLACALISMAZAM", "Fazla Çalışma Zam Oranı"},
    {19, 19, "S_FLG_RESMITATILZAM", "Resmi Tatil Çalışma Zam Oranı"},
    {20, 20, "S_FLG_GECECALISMA", "Gece Çalışma Zammı"},
    {21, 21, "S_FLG_IKRAMIYE", "İkramiye"},
    {22, 22, "S_FLG_YILLIKIZIN", "Yıllık İzin"},
    {23, 23, "S_FLG_KIDEMTAZMINATIEKSURELER", "Kıdem Tazminatı Hesabına Ek Süreler"},
    {24, 24, "S_FLG_HAFTATATILI", "Hafta Tatili Çalışması Zam Oranı"},
    {25, 26, "S_FLG_TEDIYE", "Tediye"},
    {26, 27, "S_FLG_TATILCALISMASI", "Tatil Çalışması Zam Oranı (Tx)"},
    {27, 28, "S_FLG_AILEYARDIMI", "Aile Yardımı"},
}};

QString flagName(const StandardBenefit &b)
{
    return QLatin1String(b.flag);
}

// Trimmed, so a definition whose name is only spaces reads as empty and load drops it.
QString definitionName(int tisTanimId)
{
    return QueryScalar(QStringLiteral("SELECT TISTANIM FROM TISTANIM WHERE TISID = :id"),
                       {{QStringLiteral(":id"), tisTanimId}})
        .toString()
        .trimmed();
}

int definitionPeriod(int tisTanimId)
{
    return QueryScalar(QStringLiteral("SELECT TISDONEM FROM TISTANIM WHERE TISID = :id"),
                       {{QStringLiteral(":id"), tisTanimId}})
        .toInt();
}

QString flagColumns()
{
    QStringList names;
    for (const StandardBenefit &b : Standard)
        names << flagName(b);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::span<const StandardBenefit> StandardBenefits()
{
    return Standard;
}

// Empty for a type that has no standard benefit; typeTicked relies on that to answer false.
QString FlagOfType(int yardimTip)
{
    for (const StandardBenefit &b : Standard)
        if (b.yardimTip == yardimTip)
            return flagName(b);
    return {};
}

// Starts from nothing, so unsaved edits are lost. An id of 0 or less stops after the reset, with
// the flags off and no added benefits.
void SocialBenefits::load(int dosyaId)
{
    flags_.reset();
    flagsId_ = 0;
    added_.clear();
    removed_.clear();
    if (dosyaId <= 0)
        return;
    QSqlQuery flags =
        runSql(QStringLiteral("SELECT ID, %1 FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = :id "
                              "ORDER BY ID")
                   .arg(flagColumns()),
               {{QStringLiteral(":id"), dosyaId}});
    // If the file has several rows, the one with the lowest ID is used. Without a row flags_ stays
    // unset, which is different from a set of flags that are all false.
    if (flags.next()) {
        flagsId_ = flags.value(0).toInt();
        QMap<QString, bool> values;
        for (const StandardBenefit &b : Standard)
            values.insert(flagName(b), flags.value(flagName(b)).toInt() == 1);
        flags_ = values;
    }
    QSqlQuery rows = runSql(QStringLiteral("SELECT ID, TISTANIMID, TISTIPID, TISSEC FROM "
                                           "SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :id "
                                           "ORDER BY TISTIPID, ID"),
                            {{QStringLiteral(":id"), dosyaId}});
    std::vector<int> nameless;
    while (rows.next()) {
        AddedBenefit b;
        b.id = rows.value(0).toInt();
        b.tisTanimId = rows.value(1).toInt();
        // storedSlot keeps the number in the database while slot may change, so that write can
        // report the move.
        b.slot = b.storedSlot = rows.value(2).toInt();
        b.granted = rows.value(3).toInt() == 1;
        b.name = definitionName(b.tisTanimId);
        b.tisDonem = definitionPeriod(b.tisTanimId);
        if (b.name.isEmpty())
            nameless.push_back(b.tisTanimId);
        else
            added_.push_back(b);
    }
    // Loading therefore also writes: added benefits whose definition has no name are deleted, once
    // the result has been read through. The delete goes by definition, so it takes every row of
    // this file with that definition.
    for (int tisTanimId : nameless)
        ExecSql(QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :id AND "
                               "TISTANIMID = :tis"),
                {{QStringLiteral(":id"), dosyaId}, {QStringLiteral(":tis"), tisTanimId}});
}

bool SocialBenefits::flag(const QString &column) const
{
    return flags_ && flags_->value(column.toUpper(), false);
}

// Ignored while the flags are off; switchOn has to come first.
void SocialBenefits::setFlag(const QString &column, bool value)
{
    if (flags_)
        flags_->insert(column.toUpper(), value);
}

// Takes the starting values from the template row, DOSYA_ID 0, or sets them all to false when
// there is none. Nothing is stored yet: flagsId_ stays as it is, so for a file without a row write
// will insert one.
void SocialBenefits::switchOn()
{
    if (flags_)
        return;
    QSqlQuery row =
        runSql(QStringLiteral("SELECT %1 FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = 0 ORDER BY ID")
                   .arg(flagColumns()));
    const bool haveTemplate = row.next();
    QMap<QString, bool> values;
    for (const StandardBenefit &b : Standard)
        values.insert(flagName(b), haveTemplate && row.value(flagName(b)).toInt() == 1);
    flags_ = values;
}

bool SocialBenefits::typeTicked(int yardimTip) const
{
    // Type 25 counts as ticked whatever the flags say, even while they are off.
    if (yardimTip == 25)
        return true;
    // Numbers from FirstAddedSlot on are slots of added benefits, so a standard yardimTip must
    // stay below it to reach its flag.
    if (yardimTip >= FirstAddedSlot) {
        const auto it =
            std::find_if(added_.begin(), added_.end(),
                         [yardimTip](const AddedBenefit &b) { return b.slot == yardimTip; });
        return it != added_.end() && it->granted;
    }
    const QString column = FlagOfType(yardimTip);
    return !column.isEmpty() && flag(column);
}

std::vector<BenefitListRow> SocialBenefits::list() const
{
    std::vector<BenefitListRow> rows;
    // While the flags are off the list shows just the added benefits.
    if (flags_)
        for (const StandardBenefit &b : Standard)
            rows.push_back(
                {b.position, flag(flagName(b)), QString::fromUtf8(b.caption), flagName(b), 0});
    for (const AddedBenefit &b : added_)
        rows.push_back({b.slot, b.granted, b.name, QString(), b.tisTanimId});
    return rows;
}

void SocialBenefits::setSelected(const BenefitListRow &row, bool selected)
{
    // A field name marks a standard row; list leaves it empty for added ones, which are found by
    // slot and not by definition id.
    if (!row.fieldName.isEmpty()) {
        setFlag(row.fieldName, selected);
        return;
    }
    for (AddedBenefit &b : added_)
        if (b.slot == row.tisId)
            b.granted = selected;
}

// Three outcomes: the new slot, 0 when the definition is already there, or nullopt when no slot is
// free.
std::optional<int> SocialBenefits::addDefinition(int tisTanimId)
{
    for (const AddedBenefit &b : added_)
        if (b.tisTanimId == tisTanimId)
            return 0;
    // Takes the lowest free slot, so gaps are filled: with the first and third slots in use, the
    // second is given. The benefit still goes to the end of added_, and write renumbers in that
    // order, so this slot may change on save.
    int slot = FirstAddedSlot;
    while (std::any_of(added_.begin(), added_.end(),
                       [slot](const AddedBenefit &b) { return b.slot == slot; }))
        ++slot;
    if (slot > LastAddedSlot)
        return std::nullopt;
    AddedBenefit b;
    b.tisTanimId = tisTanimId;
    b.slot = slot;
    b.name = definitionName(tisTanimId);
    b.tisDonem = definitionPeriod(tisTanimId);
    added_.push_back(b);
    return slot;
}

std::optional<std::vector<int>> SocialBenefits::addMarkedDefinitions()
{
    QSqlQuery marked =
        runSql(QStringLiteral("SELECT TISID FROM TISTANIM WHERE SEC = 1 ORDER BY TISID"));
    std::vector<int> newSlots;
    while (marked.next()) {
        const std::optional<int> slot = addDefinition(marked.value(0).toInt());
        // Definitions added before the slots ran out stay in added_.
        if (!slot)
            return std::nullopt;
        if (*slot > 0)
            newSlots.push_back(*slot);
    }
    return newSlots;
}

void SocialBenefits::removeAdded(int slot)
{
    const auto it = std::find_if(added_.begin(), added_.end(),
                                 [slot](const AddedBenefit &b) { return b.slot == slot; });
    if (it == added_.end())
        return;
    // A stored row is remembered so that write can delete it and report its slot; one not yet
    // saved has nothing to delete.
    if (it->id > 0)
        removed_.push_back(*it);
    added_.erase(it);
}

// This object keeps its old ids and slots even after a successful save, so load must follow; a
// second save without it would insert the new rows again.
SlotChanges SocialBenefits::save(int dosyaId) const
{
    // Works on copies: a failed save leaves the page as the user left it.
    SocialBenefits copy = *this;
    if (!copy.flags_)
        copy.switchOn();
    return copy.write(dosyaId);
}

SlotChanges SocialBenefits::write(int dosyaId)
{
    QStringList sets;
    SqlParams params{{QStringLiteral(":dosya"), dosyaId}};
    for (const StandardBenefit &b : Standard) {
        sets << flagName(b) + QStringLiteral(" = :") + flagName(b);
        params.insert(QStringLiteral(":") + flagName(b), flag(flagName(b)) ? 1 : 0);
    }
    // A row that was loaded is updated by its ID, which also sets its DOSYA_ID to the given file;
    // otherwise a new one is inserted and its ID kept.
    if (flagsId_ > 0) {
        params.insert(QStringLiteral(":id"), flagsId_);
        ExecSql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR SET DOSYA_ID = :dosya, %1 WHERE ID = :id")
                    .arg(sets.join(QStringLiteral(", "))),
                params);
    } else {
        QStringList marks;
        for (const StandardBenefit &b : Standard)
            marks << QStringLiteral(":") + flagName(b);
        flagsId_ =
            QueryScalar(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, TARIH, %1) VALUES "
                                       "(:dosya, LOCALTIMESTAMP(3), %2) RETURNING ID")
                            .arg(flagColumns(), marks.join(QStringLiteral(", "))),
                        params)
                .toInt();
    }

    SlotChanges changes;
    for (const AddedBenefit &b : removed_) {
        // Reports the number in the database, since that is what stored references would hold.
        changes.removed.push_back(b.storedSlot);
        ExecSql(QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR_EKLENEN WHERE ID = :id"),
                {{QStringLiteral(":id"), b.id}});
    }
    removed_.clear();
    // Closes the gaps. With stored slots 1, 2 and 3 counted from FirstAddedSlot and the first
    // removed, removed holds 1 and moved holds (2, 1) and (3, 2). load sorts by slot and new
    // benefits go to the end, so stored ones keep their relative order.
    int slot = FirstAddedSlot;
    for (AddedBenefit &b : added_) {
        b.slot = slot++;
        // A benefit without a stored slot is new, so there is no move to report.
        if (b.storedSlot > 0 && b.storedSlot != b.slot)
            changes.moved.emplace_back(b.storedSlot, b.slot);
        const SqlParams row{{QStringLiteral(":dosya"), dosyaId},
                            {QStringLiteral(":tis"), b.tisTanimId},
                            {QStringLiteral(":slot"), b.slot},
                            {QStringLiteral(":sec"), b.granted ? 1 : 0}};
        if (b.id > 0) {
            SqlParams update = row;
            update.insert(QStringLiteral(":id"), b.id);
            ExecSql(
                QStringLiteral("UPDATE SOSYAL_YARDIMLAR_EKLENEN SET DOSYAID = :dosya, TISTANIMID = "
                               ":tis, TISTIPID = :slot, TISSEC = :sec WHERE ID = :id"),
                update);
        } else {
            b.id = QueryScalar(
                       QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, "
                                      "TISTIPID, TISSEC) VALUES (:dosya, :tis, :slot, :sec) "
                                      "RETURNING ID"),
                       row)
                       .toInt();
        }
    }
    return changes;
}

// Must not be called with 0, as that would delete the template row that switchOn reads. The three
// deletes are separate statements, so keeping them together takes a transaction of the caller's.
void DeleteAgreementData(int dosyaId)
{
    const SqlParams id{{QStringLiteral(":id"), dosyaId}};
    ExecSql(QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = :id"), id);
    ExecSql(QStringLiteral("DELETE FROM SOSYAL_YARDIMLAR_EKLENEN WHERE DOSYAID = :id"), id);
    ExecSql(QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :id"), id);
}

void RunPersonelTisTanim(int dosyaId, int hakedisId)
{
    // The database function is run through a SELECT for its effect; its result is dropped.
    QueryScalar(QStringLiteral("SELECT SP_PERSONELTISTANIM(:dosya, :hakedis)"),
                {{QStringLiteral(":dosya"), dosyaId}, {QStringLiteral(":hakedis"), hakedisId}});
}
