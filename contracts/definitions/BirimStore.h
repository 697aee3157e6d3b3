#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

class SqlDataSet;

// The text columns of BIRIM the record edits, in the order of its page.
const QStringList &UnitTextFields();

// One administrative unit as the record dialog edits it.
struct UnitRecord
{
    int birimId = 0; // 0 for a new unit
    QString rowVersion; // the stored row's version when it was read; the save checks it
    QMap<QString, QString> texts;
    QVariant antet; // the letterhead RTF; NULL when the unit has none

    QString text(const QString &field) const { return texts.value(field); }
};

UnitRecord ReadUnit(int birimId);

struct UnitProblem
{
    QString message; // empty: the unit may be saved
    bool onCode = false;
};
// The checks of "Kaydet" in their order: code, name, a code no other unit has.
UnitProblem CheckUnit(const UnitRecord &record);

// The owner id signature rows carry while their unit is being created.
int PendingUnitOwner();

// Writes the unit and hands the signature rows this form added under the
// pending owner (their ids) to it, in one transaction; returns the unit's id.
// AppError with the server's text; RowChangedError when another user saved or
// deleted the unit since it was read.
int SaveUnit(const UnitRecord &record, const QSet<int> &pendingRows);

// Deletes the signature rows this form added under the pending owner. Rows
// another workstation of the same user added meanwhile carry the same owner
// and stay.
void DeletePendingRows(const QSet<int> &pendingRows);

// The refusal of the own-unit rule, or empty when the user may edit or delete
// the unit: everyone but an administrator keeps to the working unit.
QString UnitEditRefusal(int birimId);
QString UnitDeleteRefusal(int birimId);

// The unit that came with the program (SAHIBI 0, not NULL) cannot be deleted.
bool IsBuiltInUnit(const QVariant &sahibi);

// Deletes the unit. The table's trigger takes its signature rows (defaults,
// file templates and payment rows) with it and moves its files to the
// built-in unit.
void DeleteUnit(int birimId);

// Reads the main data module's unit lookup again when it is open.
void RefreshUnitLookup();

// The empty report template's RAPOR, the start of a new letterhead; empty
// when there is none.
QByteArray EmptyReportTemplate();

// Collects the ids of the rows a form inserts into signature lists, so that
// its save and its clean-up touch only those rows of the pending owner.
class PendingRowTracker : public QObject
{
public:
    explicit PendingRowTracker(QObject *parent = nullptr) : QObject(parent) {}

    void watch(SqlDataSet &list);
    const QSet<int> &ids() const { return ids_; }
    void clear() { ids_.clear(); }

private:
    QSet<int> ids_;
};
