/*
 * Moves one person between the BORDRO_KISI_BILGILERI row and a map of column values: it reads the
 * row, applies the editing rules to the map, checks it and writes it back by insert or versioned
 * update. PersonColumns is the shared list behind the SELECT, the INSERT, the UPDATE and their
 * parameters, so a column added there reaches them all. SavePerson runs CheckPerson first, writes
 * in one transaction and calls the pension starter only after the commit. The row version that
 * LoadPerson stores must come back unchanged to SavePerson, where it guards the update.
 */
#include "PersonRecord.h"

#include "AppError.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "RowVersion.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

PersonPensionStarter &pensionStarter()
{
    // A function-local static is built on first use, so setting the starter does not depend on the
    // initialisation order of other globals. Until it is set it is an empty function, which
    // SavePerson tests before calling.
    static PersonPensionStarter starter;
    return starter;
}

QDate dateOf(const QVariant &value)
{
    // A value may hold a date with a time or a plain date; both end as a QDate. A value that
    // cannot be converted gives an invalid QDate, not an error, so callers test isValid or the
    // range.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

bool isEmpty(const QVariant &value)
{
    // The number 0 is not empty, because its text is "0"; that keeps a status of 0 apart from a
    // missing one.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

QString placeholder(const QString &column)
{
    return QStringLiteral(":P_") + column;
}

SqlParams paramsOf(const PersonValues &person)
{
    SqlParams params;
    // A column missing from the map is still bound, as an invalid QVariant, so an update
    // overwrites every listed column and not just the edited ones.
    for (const QString &column : PersonColumns())
        params.insert(placeholder(column), person.value(column));
    // ADISOYADI is not in PersonColumns, so it is bound separately, built from the two names being
    // written in the same statement.
    params.insert(
        QStringLiteral(":P_ADISOYADI"),
        PersonFullName(person.text(QStringLiteral("ADI")), person.text(QStringLiteral("SOYADI"))));
    return params;
}

const QString &numberColumn()
{
    static const QString column = QStringLiteral("TCKIMLIKNO");
    return column;
}

const QString &duplicateNumberText()
{
    static const QString text = QStringLiteral("Bu TC Kimlik Numarası İle Kayıt Mevcuttur..!");
    return text;
}

bool numberTakenByAnother(const QString &number, int id)
{
    // Excluding the person's own ID lets an unchanged number be saved again.
    return CountRecords(
               QStringLiteral("BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :tc AND ID <> :id"),
               {{QStringLiteral(":tc"), number}, {QStringLiteral(":id"), id}}) > 0;
}

bool yearFrom2025(const QVariant &value)
{
    const QDate date = dateOf(value);
    // A missing date is invalid and gives false, so it passes the check. 31.12.2024 gives false
    // and 01.01.2025 gives true.
    return date.isValid() && date.year() >= 2025;
}

} // namespace

const QStringList &PersonColumns()
{
    // LoadPerson matches values to names by position in this list, and the names go into the SQL
    // text as they stand, so each must be an existing column.
    static const QStringList columns = {"TCKIMLIKNO",
                                        "ADI",
                                        "SOYADI",
                                        "ILKSOYADI",
                                        "DOGUMTARIHI",
                                        "DOGUMYERI",
                                        "BABAADI",
                                        "NUFUSAKAYITLIYER",
                                        "MEDENIDURUM",
                                        "ESDURUM",
                                        "AILE_YARDIMI",
                                        "SGKSTATUSU",
                                        "EMEKLISGKSTATUSU",
                                        "SIGORTASICILNO",
                                        "KISMISURELICALISMAORANI",
                                        "GOREV_ID",
                                        "BIRIM_ID",
                                        "ISYERIID",
                                        "GSM",
                                        "ADRES",
                                        "IBAN",
                                        "KANGRUBU",
                                        "CINSIYET",
                                        "DEVGELIRVERGISIMATRAHI",
                                        "DEVGELIRVERGISIMATRAHI_TARIH",
                                        "DEVASGARIUCRETMATRAHI",
                                        "DEVASGARIUCRETMATRAHI_TARIH",
                                        "DEVSGKMATRAHI",
                                        "NAFAKA_BASLANGIC_TARIHI",
                                        "NAFAKA_BITIS_TARIHI",
                                        "NAFAKA_KESINTI_TUTARI",
                                        "S_SILAH",
                                        "S_DIREKSIYON",
                                        "S_SORUMLULUK",
                                        "S_YIPRANMA",
                                        "TISHESAPLANSIN",
                                        "RESIM",
                                        "EK_BILGI"};
    return columns;
}

PersonValues NewPersonDefaults()
{
    // The id stays 0, which makes SavePerson insert. Columns not set below stay out of the map and
    // count as empty.
    PersonValues person;
    // Status 1 goes with ESDURUM 1 and AILE_YARDIMI 0, the same combination ApplyMaritalStatus
    // produces for it.
    person.set(QStringLiteral("MEDENIDURUM"), 1);
    person.set(QStringLiteral("ESDURUM"), 1);
    person.set(QStringLiteral("SGKSTATUSU"), 0);
    person.set(QStringLiteral("KISMISURELICALISMAORANI"), QStringLiteral("2/3"));
    person.set(QStringLiteral("TISHESAPLANSIN"), 1);
    person.set(QStringLiteral("AILE_YARDIMI"), 0);
    for (const char *allowance : {"S_SILAH", "S_DIREKSIYON", "S_SORUMLULUK", "S_YIPRANMA"})
        person.set(QString::fromLatin1(allowance), 0);
    return person;
}

PersonValues LoadPerson(int id)
{
    // The version is selected after the listed columns, so its index equals the size of
    // PersonColumns.
    QSqlQuery query = runSql(QStringLiteral("SELECT %1, %2 AS VELDAN_ROW_VERSION FROM "
                                            "BORDRO_KISI_BILGILERI WHERE ID = :id")
                                 .arg(PersonColumns().join(QLatin1String(", ")),
                                      RowVersionOf(QStringLiteral("BORDRO_KISI_BILGILERI"))),
                             {{QStringLiteral(":id"), id}});
    if (!query.next())
        throw RowChangedError(true);
    PersonValues person;
    person.id = id;
    const int columns = int(PersonColumns().size());
    // A database null becomes an invalid QVariant, the same state as a column never set, so the
    // rules treat both alike.
    for (int i = 0; i < columns; ++i)
        person.set(PersonColumns()[i], query.isNull(i) ? QVariant() : fieldValue(query, i));
    person.rowVersion = query.value(columns).toString();
    return person;
}

QString PersonFullName(const QString &adi, const QString &soyadi)
{
    // Without a surname the blank is left out too, so the name does not end in one.
    return soyadi.isEmpty() ? adi : adi + QLatin1Char(' ') + soyadi;
}

void ApplyMaritalStatus(PersonValues &person, int medeniDurum)
{
    person.set(QStringLiteral("MEDENIDURUM"), medeniDurum);
    // Only status 1 forces the spouse's status. Changing back to 0 keeps the ESDURUM that is
    // there.
    if (medeniDurum == 1)
        person.set(QStringLiteral("ESDURUM"), 1);
    person.set(QStringLiteral("AILE_YARDIMI"), medeniDurum == 0 ? 1 : 0);
}

void ApplySocialSecurityStatus(PersonValues &person, int sgkStatusu)
{
    person.set(QStringLiteral("SGKSTATUSU"), sgkStatusu);
    // Leaving retirement clears the retired status. Going from 0 to 1 therefore starts at 0, while
    // applying 1 to a person who already has, say, 2 keeps the 2.
    if (sgkStatusu == 0)
        person.set(QStringLiteral("EMEKLISGKSTATUSU"), QVariant());
    else if (isEmpty(person.value(QStringLiteral("EMEKLISGKSTATUSU"))))
        person.set(QStringLiteral("EMEKLISGKSTATUSU"), 0);
}

bool SpouseChoiceEnabled(const PersonValues &person)
{
    const QVariant status = person.value(QStringLiteral("MEDENIDURUM"));
    // The empty test is needed because toInt turns an empty value into 0, which would read as
    // married.
    return !isEmpty(status) && status.toInt() == 0;
}

bool RetiredStatusChoiceEnabled(const PersonValues &person)
{
    // No empty test is needed here: an empty status converts to 0 and so cannot equal 1.
    return person.value(QStringLiteral("SGKSTATUSU")).toInt() == 1;
}

PersonKeyRule KeyRuleOf(const QString &column)
{
    static const QStringList noDigits = {"ADI",       "SOYADI",  "ILKSOYADI",
                                         "DOGUMYERI", "BABAADI", "NUFUSAKAYITLIYER"};
    if (noDigits.contains(column))
        return PersonKeyRule::NoDigits;
    if (column == QLatin1String("SIGORTASICILNO"))
        return PersonKeyRule::DigitsOnly;
    if (column == QLatin1String("KISMISURELICALISMAORANI"))
        return PersonKeyRule::Fraction;
    return PersonKeyRule::Free;
}

bool PersonKeyAccepted(PersonKeyRule rule, QChar typed)
{
    if (typed.category() == QChar::Other_Control)
        return true;
    switch (rule) {
    case PersonKeyRule::NoDigits:
        // isDigit covers the decimal digits of other scripts as well, while the two rules below
        // accept only 0 to 9.
        return !typed.isDigit();
    case PersonKeyRule::DigitsOnly:
        return typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
    case PersonKeyRule::Fraction:
        // Each key is judged alone, so "2/3" passes as three accepted characters.
        return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) ||
               QStringLiteral("+-*/").contains(typed);
    case PersonKeyRule::Free:
        break;
    }
    return true;
}

std::optional<PersonCheckFailure> CheckCarriedInBases(const PersonValues &person)
{
    // The date alone decides, whatever the amount. When both dates are in 2025 or later, only this
    // first failure is returned.
    if (yearFrom2025(person.value(QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"))))
        return PersonCheckFailure{
            QStringLiteral("Devreden Gelir Vergisi (Gelir Vergisi) için 2025 ve sonraki yıllara "
                           "ait değeri buradan giremezsiniz!\rLütfen Gelir Vergisi sekmesini "
                           "kullanınız!"),
            QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"),
            {}};
    if (yearFrom2025(person.value(QStringLiteral("DEVASGARIUCRETMATRAHI_TARIH"))))
        return PersonCheckFailure{
            QStringLiteral("Devreden Gelir Vergisi (Asgari Ücret) için 2025 ve sonraki yıllara ait "
                           "değeri buradan giremezsiniz!\rLütfen Gelir Vergisi sekmesini "
                           "kullanınız!"),
            QStringLiteral("DEVASGARIUCRETMATRAHI_TARIH"),
            {}};
    return std::nullopt;
}

std::optional<PersonCheckFailure> CheckPerson(const PersonValues &person)
{
    const QString number = person.text(numberColumn());
    if (number.isEmpty())
        return PersonCheckFailure{
            QStringLiteral("TC Kimlik Numarasını Girmelisiniz..!"), numberColumn(), {}};
    if (number.size() != 11)
        return PersonCheckFailure{
            QStringLiteral("TC kimlik numarası hatalıdır..! Lütfen kontrol ediniz."),
            numberColumn(),
            {}};
    // The database is asked only once the number has its 11 characters.
    if (numberTakenByAnother(number, person.id))
        return PersonCheckFailure{duplicateNumberText(), numberColumn(), {}};
    if (person.text(QStringLiteral("ADI")).isEmpty())
        return PersonCheckFailure{
            QStringLiteral("Ad Soyadı Girmelisiniz..!"), QStringLiteral("ADI"), {}};
    if (!IsDateInRange(dateOf(person.value(QStringLiteral("DOGUMTARIHI")))))
        return PersonCheckFailure{QStringLiteral("Lütfen Geçerli Bir Doğum Tarihi Giriniz..!"),
                                  QStringLiteral("DOGUMTARIHI"),
                                  {}};
    // An amount of 0 is not empty, so it also demands a start date. This is the one check that
    // names a page to show.
    if (!isEmpty(person.value(QStringLiteral("NAFAKA_KESINTI_TUTARI"))) &&
        !dateOf(person.value(QStringLiteral("NAFAKA_BASLANGIC_TARIHI"))).isValid())
        return PersonCheckFailure{
            QStringLiteral("Nafaka Kesintisi İçin Başlama Tarihini Girmelisiniz..!"),
            QStringLiteral("NAFAKA_BASLANGIC_TARIHI"), QStringLiteral("Kesintiler")};
    return CheckCarriedInBases(person);
}

void SetPersonPensionStarter(PersonPensionStarter starter)
{
    pensionStarter() = std::move(starter);
}

int InsertPerson(const PersonValues &person)
{
    // A copy of the shared list, so that ADISOYADI can be appended for this statement alone.
    QStringList columns = PersonColumns();
    columns << QStringLiteral("ADISOYADI");
    QStringList values;
    for (const QString &column : columns)
        values << placeholder(column);
    // RETURNING hands back the new ID from the insert itself. It is not stored in person, and no
    // transaction is opened here; both are left to the caller.
    return QueryScalar(
               QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (%1) VALUES (%2) "
                              "RETURNING ID")
                   .arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", "))),
               paramsOf(person))
        .toInt();
}

std::optional<PersonCheckFailure> SavePerson(PersonValues &person)
{
    if (const auto failure = CheckPerson(person))
        return failure;
    try {
        TransactionGuard tx;
        int id = person.id;
        if (id == 0) {
            id = InsertPerson(person);
        } else {
            QStringList sets;
            for (const QString &column : PersonColumns())
                sets << column + QStringLiteral(" = ") + placeholder(column);
            sets << QStringLiteral("ADISOYADI = :P_ADISOYADI");
            SqlParams params = paramsOf(person);
            params.insert(QStringLiteral(":id"), id);
            // The version read with the row is part of the WHERE condition, so a row changed or
            // deleted since then matches nothing and the affected count is 0.
            params.insert(kRowVersionParam, RowVersionsParam({person.rowVersion}));
            const int written = ExecSqlRowsAffected(
                QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET %1 WHERE ID = :id AND %2")
                    .arg(sets.join(QLatin1String(", ")), kRowVersionCondition),
                params);
            // Turns a write that matched no row into RowChangedError, which leaves the block
            // before the commit.
            CheckVersionedWrite(written, QStringLiteral("BORDRO_KISI_BILGILERI"),
                                QStringLiteral("ID"), id);
        }
        // The write changes the row's version, so it is read again, still inside the transaction,
        // where it belongs to this write. With it the same person can be saved again without
        // reloading.
        const QString version =
            QueryScalar(QStringLiteral("SELECT %1 FROM BORDRO_KISI_BILGILERI WHERE ID = :id")
                            .arg(RowVersionOf(QStringLiteral("BORDRO_KISI_BILGILERI"))),
                        {{QStringLiteral(":id"), id}})
                .toString();
        tx.commit();
        // Set only after the commit: a failed save leaves id and version as they were, so a new
        // person keeps id 0 and a retry inserts again.
        person.id = id;
        person.rowVersion = version;
    } catch (const SqlError &error) {
        // Another workstation stored the number between the check and the write.
        if (!error.isUniqueViolation())
            throw;
        return PersonCheckFailure{duplicateNumberText(), numberColumn(), {}};
    }
    // Runs after the commit, so a failing starter cannot undo the save, and person.id is already
    // set for a new person. Only AppError is caught here; other exceptions reach the caller.
    if (dateOf(person.value(QStringLiteral("DOGUMTARIHI"))).isValid() && pensionStarter()) {
        try {
            pensionStarter()(person.id);
        } catch (const AppError &error) {
            ErrorBoxEx(PensionStartFailedCaption, PensionStartFailedText, error.message());
        }
    }
    return std::nullopt;
}
