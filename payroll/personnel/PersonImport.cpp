/*
 * Reads persons from a spreadsheet with a fixed column layout and stores each row as a person with
 * its disability, employment and child rows. ImportPersons walks the rows and passes over
 * incomplete ones and known identity numbers; storePerson converts the cells through SheetRow and
 * writes them in one transaction per row. A cell that cannot be read raises RowError, which costs
 * that row alone and ends up in the result's failures. ReportPersonImport then shows failures and,
 * on request, duplicates.
 */
#include "PersonImport.h"

#include "AppError.h"
#include "CellError.h"
#include "DbHelpers.h"
#include "Decimal.h"
#include "Dialogs.h"
#include "FrmUyari.h"
#include "MemTable.h"
#include "PersonRecord.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetSheet.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace {

// Columns of the layout, from 1 (A) to 39 (AM).
enum Column
{
    // The order of the enumerators is the layout itself: inserting one shifts all that follow it
    // up to the next explicit number.
    ColTc = 1,
    ColAdi,
    ColSoyadi,
    ColIlkSoyadi,
    ColSicilNo,
    ColGorev,
    ColBirim,
    ColDogum,
    ColMedeni,
    ColEsDurum,
    ColSgk,
    ColEngel,
    ColYakinEngel,
    ColGiris,
    ColCikis,
    ColDevGv,
    ColDevGvTarih,
    ColDevSgk,
    // Five slots of three columns fill 19 to 33, which is why the next column is set to 34.
    ColCocuk1 = 19, // birth date, education, name; five slots
    ColEkBilgi = 34,
    ColIban,
    ColSilah,
    ColDireksiyon,
    ColSorumluluk,
    ColYipranma
};

// Rows 1 and 2 are never read as persons.
constexpr int FirstDataRow = 3;
constexpr int ChildSlots = 5;

QString columnName(int column)
{
    QString name;
    // Letters count from 1 without a zero digit, hence the n - 1. For 39: 38 % 26 is 12, giving M,
    // then 38 / 26 is 1, giving A, so the name is "AM". 26 gives "Z" and stops.
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Derived from AppError so that the catch in ImportPersons takes it like a database or application
// error and reports its message for the row.
class RowError : public AppError
{
public:
    using AppError::AppError;
};

// One data row as its cells read.
class SheetRow
{
public:
    // Keeps a reference to the sheet, which must outlive this object.
    SheetRow(const SpreadsheetSheet &sheet, int row) : sheet_(sheet), row_(row) {}

    QString text(int column) const
    {
        // A cell holding a spreadsheet error reads as empty. In one of the three required columns
        // that makes the whole row be skipped.
        if (sheet_.value(row_, column).userType() == qMetaTypeId<CellError>())
            return {};
        return sheet_.text(row_, column).trimmed();
    }

    QString upper(int column) const { return TrUpperCase(text(column)); }

    std::optional<QDate> date(int column) const
    {
        // Real date cells are taken as they are, and only other cells are parsed as text. Empty
        // gives no date, while filled but unreadable text throws, so a typing error is not stored
        // as a missing date.
        const QVariant value = sheet_.value(row_, column);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate();
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QString typed = text(column);
        if (typed.isEmpty())
            return std::nullopt;
        // The second format takes dates without leading zeros, such as 5.3.2024.
        for (const char *format : {"dd.MM.yyyy", "d.M.yyyy"}) {
            const QDate parsed = QDate::fromString(typed, QLatin1String(format));
            if (parsed.isValid())
                return parsed;
        }
        throw RowError(QStringLiteral("%1 sütunundaki \"%2\" bir tarih değil.")
                           .arg(columnName(column), typed));
    }

    std::optional<Decimal> amount(int column) const
    {
        const QVariant value = sheet_.value(row_, column);
        if (value.userType() == qMetaTypeId<Decimal>())
            return value.value<Decimal>();
        const QString typed = text(column);
        if (typed.isEmpty())
            return std::nullopt;
        QString plain = typed;
        // Turkish notation: "1.234,50" loses its grouping dot and becomes "1234,50", then
        // "1234.50". The dots must go first, or the decimal point made from the comma would be
        // removed as well.
        plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        if (const auto parsed = Decimal::parse(plain))
            return parsed;
        throw RowError(QStringLiteral("%1 sütunundaki \"%2\" bir tutar değil.")
                           .arg(columnName(column), typed));
    }

private:
    const SpreadsheetSheet &sheet_;
    int row_;
};

// Texts outside "YOK", 1 to 3 and "1.DERECE" to "3.DERECE" count as none.
int disabilityDegree(const QString &upper)
{
    // Expects text already in capitals; "2" and "2.DERECE" both give 2.
    for (int degree = 1; degree <= 3; ++degree)
        if (upper == QString::number(degree) ||
            upper == QString::number(degree) + QStringLiteral(".DERECE"))
            return degree;
    return 0;
}

QVariant idByText(const QString &sql, const QString &text)
{
    // Empty text gives null without a query. The callers select min(), which yields one row even
    // without a match, its value then null, and the lowest ID when a name occurs twice.
    if (text.isEmpty())
        return {};
    return QueryScalar(sql, {{QStringLiteral(":t"), text}});
}

QVariant dateValue(const std::optional<QDate> &date)
{
    return date ? QVariant(*date) : QVariant();
}

struct Child
{
    std::optional<QDate> birth;
    QString education;
    QString name;
};

void insertRow(const QString &table, const QVariantMap &values)
{
    QStringList columns, holders;
    SqlParams params;
    // Columns, placeholders and parameters are built in the same pass, so they always line up: ADI
    // gets the placeholder :P_ADI. The values are bound, and only names go into the SQL text.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        holders << QStringLiteral(":P_") + it.key();
        params.insert(QStringLiteral(":P_") + it.key(), it.value());
    }
    ExecSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(checkedIdentifier(table), columns.join(QLatin1String(", ")),
                     holders.join(QLatin1String(", "))),
            params);
}

// Reads every cell first, so that a cell that cannot be read stops the row
// before anything of it is written.
void storePerson(const SheetRow &cells, const QDate &today)
{
    PersonValues person = NewPersonDefaults();
    const auto setText = [&](const char *column, int cell) {
        const QString text = cells.text(cell);
        // An empty cell leaves the value from NewPersonDefaults() in place instead of blanking it.
        if (!text.isEmpty())
            person.set(QString::fromLatin1(column), text);
    };
    setText("TCKIMLIKNO", ColTc);
    setText("ADI", ColAdi);
    setText("SOYADI", ColSoyadi);
    setText("ILKSOYADI", ColIlkSoyadi);
    setText("SIGORTASICILNO", ColSicilNo);
    setText("EK_BILGI", ColEkBilgi);
    setText("IBAN", ColIban);
    person.set(
        QStringLiteral("GOREV_ID"),
        idByText(QStringLiteral("SELECT min(ID) FROM GOREV_TANIMLARI WHERE GOREV_TANIMI = :t"),
                 cells.text(ColGorev)));
    person.set(QStringLiteral("BIRIM_ID"),
               idByText(QStringLiteral("SELECT min(BIRIM_ID) FROM BIRIM WHERE BIRIM = :t"),
                        cells.text(ColBirim)));
    const std::optional<QDate> birth = cells.date(ColDogum);
    person.set(QStringLiteral("DOGUMTARIHI"), dateValue(birth));
    // An empty cell keeps the default, and any filled text other than EVLI counts as 1. Capitals
    // are folded to ASCII so that the dotted İ does not spoil the comparison. The two fields below
    // follow the same pattern.
    if (!cells.text(ColMedeni).isEmpty()) {
        const QString medeni = TrToAscii(cells.upper(ColMedeni));
        person.set(QStringLiteral("MEDENIDURUM"), medeni == QLatin1String("EVLI") ? 0 : 1);
    }
    if (!cells.text(ColEsDurum).isEmpty()) {
        const QString es = TrToAscii(cells.upper(ColEsDurum));
        person.set(QStringLiteral("ESDURUM"), es == QLatin1String("CALISIYOR") ? 0 : 1);
    }
    if (!cells.text(ColSgk).isEmpty()) {
        const QString sgk = TrToAscii(cells.upper(ColSgk));
        person.set(QStringLiteral("SGKSTATUSU"),
                   sgk == QLatin1String("NORMAL") || sgk == QLatin1String("ENGELLI") ? 0 : 1);
    }
    const int ownDegree = disabilityDegree(cells.upper(ColEngel));
    const int relativeDegree = disabilityDegree(cells.upper(ColYakinEngel));
    const std::optional<QDate> entry = cells.date(ColGiris);
    const std::optional<QDate> exit = cells.date(ColCikis);
    if (const auto base = cells.amount(ColDevGv))
        person.set(QStringLiteral("DEVGELIRVERGISIMATRAHI"), QVariant::fromValue(*base));
    // Set even when the cell is empty, which stores null, whereas the two base amounts are set
    // only when a value is present.
    person.set(QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"),
               dateValue(cells.date(ColDevGvTarih)));
    if (const auto base = cells.amount(ColDevSgk))
        person.set(QStringLiteral("DEVSGKMATRAHI"), QVariant::fromValue(*base));
    std::array<Child, ChildSlots> children;
    for (int slot = 0; slot < ChildSlots; ++slot) {
        // Slot 0 starts at column 19 and slot 4 at 31, with education and name in the two columns
        // after it. Dates of all slots are read here, so a bad one stops the row before any
        // insert.
        const int first = ColCocuk1 + 3 * slot;
        children[slot] = {cells.date(first), cells.text(first + 1), cells.text(first + 2)};
    }
    // The two arrays are paired by position and must be changed together. Anything but EVET, an
    // empty cell included, stores 0.
    const int allowances[] = {ColSilah, ColDireksiyon, ColSorumluluk, ColYipranma};
    const char *allowanceColumns[] = {"S_SILAH", "S_DIREKSIYON", "S_SORUMLULUK", "S_YIPRANMA"};
    for (int i = 0; i < 4; ++i)
        person.set(QString::fromLatin1(allowanceColumns[i]),
                   cells.upper(allowances[i]) == QLatin1String("EVET") ? 1 : 0);
    // Has to follow the setting of both bases and their date, and comes before the transaction, so
    // a refused row writes nothing.
    if (const auto refused = CheckCarriedInBases(person))
        throw RowError(refused->message);

    // The person and its dependent rows belong to one transaction. The commit stands after the
    // last insert, so an exception on the way never reaches it.
    TransactionGuard tx;
    // The new ID links every row inserted below to the person.
    const int id = InsertPerson(person);
    // TIP 0 marks the person's own disability, dated from birth (null when no birth date is
    // given); TIP 1 below marks a relative's, dated with the day of the import.
    if (ownDegree > 0)
        insertRow(QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"),
                  {{QStringLiteral("BORDRO_KISI_ID"), id},
                   {QStringLiteral("TARIH"), dateValue(birth)},
                   {QStringLiteral("ENGELLILIKDERECESI"), ownDegree},
                   {QStringLiteral("TIP"), 0}});
    if (relativeDegree > 0)
        insertRow(QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"),
                  {{QStringLiteral("BORDRO_KISI_ID"), id},
                   {QStringLiteral("TARIH"), today},
                   {QStringLiteral("ENGELLILIKDERECESI"), relativeDegree},
                   {QStringLiteral("TIP"), 1}});
    // One of the two dates is enough for a row; the other is stored as null.
    if (entry || exit)
        insertRow(QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS"),
                  {{QStringLiteral("BORDRO_KISI_ID"), id},
                   {QStringLiteral("ISEGIRISTARIHI"), dateValue(entry)},
                   {QStringLiteral("ISTENAYRILMATARIHI"), dateValue(exit)}});
    for (const Child &child : children) {
        // The birth date decides whether a slot is used; a child with only a name or education is
        // left out.
        if (!child.birth)
            continue;
        insertRow(QStringLiteral("BORDRO_KISI_COCUK"),
                  {{QStringLiteral("BORDRO_KISI_ID"), id},
                   {QStringLiteral("ADI"), child.name},
                   {QStringLiteral("EGITIM_DURUMU"),
                    QueryScalarDefault(QStringLiteral("SELECT min(KEYID) FROM DS_SABITLER WHERE "
                                                      "VERITIPI = 1 AND ACIKLAMA = :t"),
                                       0, {{QStringLiteral(":t"), child.education}})},
                   {QStringLiteral("DOGUMTARIHI"), *child.birth},
                   {QStringLiteral("ENGEL_DURUMU"), 0},
                   {QStringLiteral("AGI_HESAPLANSIN"), 1}});
    }
    tx.commit();
}

} // namespace

// Each row is committed on its own, so a failure leaves the rows before it stored. Because the
// duplicate check runs row by row, a number that occurs twice in the sheet is stored once and its
// second row is listed as a duplicate.
PersonImportResult ImportPersons(const SpreadsheetSheet &sheet, const QDate &today)
{
    PersonImportResult result;
    const int lastRow = sheet.usedRange().last.row;
    for (int row = FirstDataRow; row <= lastRow; ++row) {
        const SheetRow cells(sheet, row);
        const QString number = cells.text(ColTc);
        const QString adi = cells.text(ColAdi);
        const QString soyadi = cells.text(ColSoyadi);
        // Rows lacking the number, name or surname are passed over silently and appear in none of
        // the result's lists.
        if (number.isEmpty() || adi.isEmpty() || soyadi.isEmpty())
            continue;
        // The duplicate query is inside the try as well, so its failure counts against the row.
        // Exceptions other than AppError end the import.
        try {
            if (CountRecords(QStringLiteral("BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :tc"),
                             {{QStringLiteral(":tc"), number}}) > 0) {
                result.duplicates.append({number, adi + QLatin1Char(' ') + soyadi});
                continue;
            }
            storePerson(cells, today);
            // Counted only once storePerson has returned, that is after the commit.
            ++result.stored;
        } catch (const AppError &error) {
            result.failures.append({row, error.message()});
        }
    }
    return result;
}

PersonImportResult ImportPersonsFromFile(const QString &path, const QDate &today)
{
    // Only the first sheet is read. The reader stays alive until the import is done, and an error
    // while opening the file goes to the caller.
    SpreadsheetReader book(path);
    return ImportPersons(book.sheet(0), today);
}

QString FailedRowsText(const QList<FailedPersonRow> &failures)
{
    QStringList lines{QStringLiteral("Aşağıdaki satırlardaki kişiler kaydedilemedi:")};
    // The reason is filled in last, so a percent sign with a digit in a cell's text is not taken
    // for a placeholder.
    for (const FailedPersonRow &failure : failures)
        lines << QStringLiteral("Satır %1: %2").arg(failure.row).arg(failure.reason);
    return lines.join(QLatin1Char('\r'));
}

void ReportPersonImport(const PersonImportResult &result)
{
    // Failures are always shown. Duplicates are listed only if there are some and the user agrees,
    // so without either the function stays silent.
    if (!result.failures.isEmpty())
        WarningBox(FailedRowsText(result.failures));
    if (result.duplicates.isEmpty() || !AskYesNo(ImportDuplicatesQuestion))
        return;
    MemTable rows({QStringLiteral("TCKIMLIKNO"), QStringLiteral("ADISOYADI")});
    for (const ImportedPersonDuplicate &duplicate : result.duplicates)
        rows.appendRow({{QStringLiteral("TCKIMLIKNO"), duplicate.tcKimlikNo},
                        {QStringLiteral("ADISOYADI"), duplicate.adiSoyadi}});
    ShowUyariListesi(TfrmUyari::KaydedilmeyenKisi, rows);
}
