#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class SqlDataSet;

// One attendance code (a row of MESAI_TUR) as the record dialog and the list's
// in-place edits change it: a copy, saved by AttendanceCodes::save.
struct AttendanceCode
{
    QVariant mesaiId;     // NULL until saved
    QString version;      // the row's xmin as read; empty for a new code
    QVariant grupId;      // MESAI_GRUP_ID: the group's JEVID (= its ID)
    QString grupAciklama; // the group's description, as the drop-down shows it
    QString kod;
    QString kodAsRead; // the stored text: a built-in "-" keeps its characters
    QString aciklama;
    bool calisilanGun = false; // ETKI_SEKLI
    bool yemekDusulur = false; // YEMEK_ETKI_SEKLI
    bool yolDusulur = false;   // YOL_ETKI_SEKLI
    bool ffKesinti = false;    // FFKESINTI_ETKI_SEKLI
    QVariant colorId;          // a Windows colour value, NULL for none
    QVariant jevid;            // the built-in number; NULL on user codes
    QVariant sahibi;           // 0 on built-in rows, NULL on user codes
    int silinmez = 0;

    bool isNew() const { return mesaiId.isNull(); }
};

struct AttendanceGroup
{
    int jevid = 0;
    QString aciklama;
};

namespace AttendanceCodes {

// The list: every code with its group's description ("Tanımsız" without one)
// as MESAI_GRUP and its row version as SURUM; the code comes first so that
// the group captions span the grid from it.
extern const QString ListSql;
extern const QString NoGroupText;

extern const QString GroupMissingText;
extern const QString CodeMissingText;
extern const QString DescriptionMissingText;
extern const QString MathCharacterText;
extern const QString SaveFailedText;
extern const QString BuiltInDeleteText;
extern const QString InUseDeleteText;
extern const QString ChangedMeanwhileText;
extern const QString DeletedMeanwhileText;

enum class Field
{
    Group,
    Code,
    Description,
};

struct Refusal
{
    Field field;
    QString text;
};

// A new code: no effect, deletable, no owner, no built-in number.
AttendanceCode newCode();

// The checks of a save in their order: group, code, description (each
// trimmed), then a changed code without the math characters; nothing when
// the code may be saved.
std::optional<Refusal> check(const AttendanceCode &code);

// "+", "-", "/" and "*": a day cell reads what follows a "+" as overtime hours.
bool isMathCharacter(QChar ch);
bool hasMathCharacter(const QString &text);

// Built-in codes 9 and 10 ("-" and "--", before entry and after exit) keep
// every effect; in the list their rows take no in-place edit at all.
bool effectsLocked(const QVariant &jevid);
// The night-work codes 35 to 38 keep their worked-day and price-difference
// flags.
bool workedDayLocked(const QVariant &jevid);

// A row the upgrade supplies: SAHIBI set and 0, whatever SILINMEZ says.
bool isBuiltIn(const AttendanceCode &code);

// The current row of a dataset over the list query.
AttendanceCode fromRow(const SqlDataSet &rows);
// The row of the list query by its id; AppError when it is gone.
AttendanceCode read(int mesaiId);
// The ten groups in their order.
QList<AttendanceGroup> groups();

// Saves the code in one transaction, refusing the checks' texts and a row
// someone else changed or deleted since it was read; then reloads the
// process-wide built-in code texts. Returns the row's id and leaves the new
// version in the code. AppError with the server's text on a database error.
int save(AttendanceCode &code);

// Why the code may not be deleted: a built-in row, or one that a timesheet
// uses; empty when it may.
QString deleteRefusal(const AttendanceCode &code);
// Deletes the code unless deleteRefusal refuses it (AppError with that
// text), then reloads the built-in code texts.
void remove(const AttendanceCode &code);

} // namespace AttendanceCodes
