#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// One person of the personnel files (a BORDRO_KISI_BILGILERI row) as the
// personnel screen edits it: its values by column name, the defaults of a
// new person, the rules the fields follow while they are edited, the checks
// a save runs in their fixed order and the save itself.
struct PersonValues
{
    int id = 0;         // 0 while the person is new
    QString rowVersion; // the stored row's version when it was read
    QVariantMap fields; // upper-case column name -> value; a missing column is empty

    QVariant value(const QString &column) const { return fields.value(column); }
    void set(const QString &column, const QVariant &value) { fields.insert(column, value); }
    QString text(const QString &column) const { return fields.value(column).toString(); }
};

// The columns the screen edits and the save writes, in the table's order:
// every column but ID, ADISOYADI (rebuilt on every save) and the older child
// columns, which nothing reads any more.
const QStringList &PersonColumns();

PersonValues NewPersonDefaults();
// AppError when the person does not exist.
PersonValues LoadPerson(int id);

// "Ad Soyad" as the lists show it: the first name, a blank and the surname.
QString PersonFullName(const QString &adi, const QString &soyadi);

// Marital status (0 "Evli", 1 "Bekar"): a single person's spouse counts as
// not working, and the family allowance follows the status.
void ApplyMaritalStatus(PersonValues &person, int medeniDurum);
// Social-security status (0 "Normal", 1 "Emekli"): a retired person gets the
// first retired status unless he has one; a normal one has none.
void ApplySocialSecurityStatus(PersonValues &person, int sgkStatusu);
// Whether the spouse and the retired-status choices can be used.
bool SpouseChoiceEnabled(const PersonValues &person);
bool RetiredStatusChoiceEnabled(const PersonValues &person);

// What a key typed into a field may be.
enum class PersonKeyRule
{
    Free,
    NoDigits,   // names, places of birth and registration, father's name
    DigitsOnly, // the social-security registration number
    Fraction,   // the part-time ratio: digits and + - * /
};
PersonKeyRule KeyRuleOf(const QString &column);
// Control characters (backspace, Enter) pass every rule.
bool PersonKeyAccepted(PersonKeyRule rule, QChar typed);

inline const QString InvalidDateText = QStringLiteral("Lütfen Geçerli Bir Tarih Giriniz!");

// The first check a save fails: its message, the column whose editor gets
// the focus, and the page to show (empty: the page stays).
struct PersonCheckFailure
{
    QString message;
    QString column;
    QString page;
};

// The checks of the save in their order; the identity number is looked up
// among the other stored persons.
std::optional<PersonCheckFailure> CheckPerson(const PersonValues &person);
// The carried-in bases may only hold years up to 2024; the row's own
// before-post check (also the spreadsheet import's) runs this one alone.
std::optional<PersonCheckFailure> CheckCarriedInBases(const PersonValues &person);

// Starts a person's automatic pension periods after a save. The pension page
// sets it where the program is wired; without it nothing is started.
using PersonPensionStarter = std::function<void(int personId)>;
void SetPersonPensionStarter(PersonPensionStarter starter);

inline const QString PensionStartFailedCaption = QStringLiteral("Hata Mesajı");
inline const QString PensionStartFailedText =
    QStringLiteral("Kişi Özlük Dosyasına BES Tarihleri Yazılırken Hata Oluştu ");

// The save: the checks, ADISOYADI rebuilt and the row written in one
// transaction (a person another user saved or deleted since it was read
// raises RowChangedError and writes nothing). Then, for a person with a
// birth date, the pension periods are started; their failure is shown in an
// error box and the save stands. The failure of a check is returned and
// nothing is written.
std::optional<PersonCheckFailure> SavePerson(PersonValues &person);

// Writes a new person whose values were checked by the caller; the id.
int InsertPerson(const PersonValues &person);
