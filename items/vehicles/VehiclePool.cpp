/*
 * Holds the rules and database work of the vehicle pool apart from its windows: the list query,
 * the checks before storing and deleting, the plate search, the spreadsheet import and the
 * transfer to a timesheet. The import loop hands each sheet row to ImportRow, which finds or
 * appends the pool row, fills it and posts it, and whose result decides whether reading goes on.
 * Functions that judge or transfer return a message text, empty on success, and leave showing it
 * to the caller.
 */
#include "VehiclePool.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "FieldValue.h"
#include "ProductHelpers.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"
#include "TurkishText.h"
#include "VehiclePoolCaller.h"

#include <QAbstractItemModel>

namespace {

const QString kPlaka = QStringLiteral("PLAKA");

// A cell of the import row: false when it could not be read (the reader has
// told the user).
bool ReadCell(const SpreadsheetSheet &sheet, int row, int column, QVariant &value)
{
    return ReadSpreadSheetCell(sheet, row, column, {}, value);
}

// Treats a null cell and one holding only spaces alike, so neither overwrites a stored value
// during the import.
bool IsBlank(const QVariant &value)
{
    return value.isNull() || fieldToString(value).trimmed().isEmpty();
}

// Compares exactly, including letter case, over the rows loaded in the dataset; -1 means the plate
// gets a new row.
int RowWithPlate(const SqlDataSet &pool, const QString &plate)
{
    const int column = pool.fieldIndex(kPlaka);
    for (int row = 0; row < pool.recordCount(); ++row)
        if (pool.valueAt(row, column).toString() == plate)
            return row;
    return -1;
}

// An invalid value means that no group has this name; the import then leaves the group field
// untouched.
QVariant GroupIdOf(const SqlDataSet &groups, const QString &name)
{
    const int nameColumn = groups.fieldIndex(QStringLiteral("GRUP_ADI"));
    const int idColumn = groups.fieldIndex(QStringLiteral("ID"));
    for (int row = 0; row < groups.recordCount(); ++row)
        if (groups.valueAt(row, nameColumn).toString() == name)
            return groups.valueAt(row, idColumn);
    return {};
}

// Tells the import loop how to go on: End stops it, the other three let it read the next row, and
// only Stored is counted.
enum class RowRead
{
    Stored,
    Skipped,
    Refused,
    End
};

// One sheet row into the pool's current row, posted.
RowRead ImportRow(const SpreadsheetSheet &sheet, int row, SqlDataSet &pool,
                  const SqlDataSet &groups)
{
    QVariant plate;
    // A null plate marks the end of the list, while a cell with only spaces skips just its own row
    // below.
    if (!ReadCell(sheet, row, 1, plate) || plate.isNull())
        return RowRead::End;
    const QString trimmed = fieldToString(plate).trimmed();
    if (trimmed.isEmpty())
        return RowRead::Skipped;
    const int stored = RowWithPlate(pool, trimmed);
    // A known plate is edited in place and its plate field is not written again; only an appended
    // row receives the plate.
    if (stored >= 0) {
        pool.moveTo(stored);
        pool.edit();
    } else {
        pool.append();
        pool.setValue(kPlaka, trimmed);
    }
    QVariant group;
    if (!ReadCell(sheet, row, 0, group)) {
        // The pool row is already open at this point, so it has to be cancelled before the import
        // ends, or it would stay half filled.
        pool.cancel();
        return RowRead::End;
    }
    if (!IsBlank(group)) {
        const QVariant groupId = GroupIdOf(groups, fieldToString(group).trimmed());
        if (!groupId.isNull())
            pool.setValue(QStringLiteral("ARAC_GRUP_ID"), groupId);
    }
    static const QStringList texts{QStringLiteral("MODEL"), QStringLiteral("MARKA"),
                                   QStringLiteral("ACIKLAMA")};
    // The order of the names is the order of the sheet's columns: index 0 is MODEL in column 2,
    // index 1 MARKA in column 3, index 2 ACIKLAMA in column 4. Adding or moving a name shifts this
    // mapping.
    for (int i = 0; i < texts.size(); ++i) {
        QVariant value;
        if (!ReadCell(sheet, row, 2 + i, value)) {
            pool.cancel();
            return RowRead::End;
        }
        if (!IsBlank(value))
            pool.setValue(texts[i], fieldToString(value).trimmed());
    }
    try {
        PostChecked(pool);
    } catch (const AppError &) {
        // Closes the refused row so that the next sheet row can open its own.
        CancelIfEditing(pool);
        return RowRead::Refused;
    }
    return RowRead::Stored;
}

} // namespace

// Only mode 2 puts :PrmHakedisID into the text, so the parameter has to be supplied for that mode
// alone. Both forms end in the same order, with ID settling equal SIRA_NO values.
QString VehiclePoolSql(int mode)
{
    QString sql = QStringLiteral("SELECT * FROM ARAC_HAVUZU");
    // NOT EXISTS rather than NOT IN: a link without a vehicle must not hide
    // the whole pool.
    if (mode == 2)
        sql += QStringLiteral(" h WHERE NOT EXISTS (SELECT 1 FROM PUANTAJ_23_ARAC a JOIN "
                              "PUANTAJ_23 p ON p.ID = a.PUANTAJ_ID WHERE a.ARAC_ID = h.ID AND "
                              "p.HAKEDIS_ID = :PrmHakedisID)");
    return sql + QStringLiteral(" ORDER BY SIRA_NO, ID");
}

QString MissingPlateText()
{
    return QStringLiteral("Lütfen Plaka Bilgisini Giriniz..!");
}

// The blank test comes first and needs no query. The count runs for a new row only, because an
// edited row would find its own stored plate and be refused.
QString VehicleRowProblem(const QString &plate, bool newRow)
{
    if (plate.trimmed().isEmpty())
        return MissingPlateText();
    if (newRow && CountRecords(QStringLiteral("ARAC_HAVUZU WHERE PLAKA = :PrmPlaka"),
                               {{QStringLiteral(":PrmPlaka"), plate}}) > 0)
        return QStringLiteral(
            "Aynı Plakalı Kayıt Mevcuttur! Lütfen Yeni Bir Plaka Bilgisi Giriniz.");
    return {};
}

// Has no payment condition, unlike the mode 2 list, so a link in one payment is enough to block
// deletion everywhere.
bool VehicleUsedInSpareParts(int aracId)
{
    return CountRecords(QStringLiteral("PUANTAJ_23_ARAC WHERE ARAC_ID = :PrmAracID"),
                        {{QStringLiteral(":PrmAracID"), aracId}}) > 0;
}

QString VehicleUsedText()
{
    return QStringLiteral("İlgili Araç P23-Yedek Parça Alımında Kullanılmıştır. Silemezsiniz!");
}

QString VehicleDeleteQuestion()
{
    return QStringLiteral(
        "Seçili Araç Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
}

// Searches the plates completely before it turns to the focused column. With the text " 06 a" the
// wanted prefix is "06 A", which finds the plate "06 A 1"; a model name is reached only if no
// plate begins with the text.
int FindVehicleRow(const QAbstractItemModel &model, int plateColumn, int focusedColumn,
                   const QString &text)
{
    const QString wanted = TrUpperCase(text.trimmed());
    if (wanted.isEmpty())
        return -1;
    const auto firstMatch = [&](int column) {
        for (int row = 0; row < model.rowCount(); ++row)
            if (TrUpperCase(model.index(row, column).data().toString()).startsWith(wanted))
                return row;
        return -1;
    };
    const int byPlate = firstMatch(plateColumn);
    // A negative focused column means there is no second column to try, so the plate result
    // stands, even when it is -1.
    if (byPlate >= 0 || focusedColumn < 0)
        return byPlate;
    return firstMatch(focusedColumn);
}

int ImportVehicles(const SpreadsheetSheet &sheet, SqlDataSet &pool, const SqlDataSet &groups)
{
    int stored = 0;
    const int rows = sheet.usedRange().last.row;
    // Starts at 1 because row 0 is the header.
    for (int row = 1; row < rows; ++row) {
        const RowRead read = ImportRow(sheet, row, pool, groups);
        if (read == RowRead::End)
            break;
        if (read == RowRead::Stored)
            ++stored;
    }
    return stored;
}

QString ImportFailedText()
{
    return QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol Ediniz.\r"
                          "Hata Mesajı: ");
}

// Picks the way of storing by the caller's target table. Nothing is rolled back: if the second of
// three vehicles fails, the first stays stored and the third is not tried. The link branch needs
// the vehicle's id and plate, the other one only the plate.
QString TransferVehicles(VehiclePoolCaller &caller, const QList<PickedVehicle> &vehicles)
{
    SqlDataSet &rows = caller.poolTargetRows();
    if (caller.poolTargetTable() == QLatin1String("PUANTAJ_23")) {
        // Read once before the loop, so all the links go to the same material row.
        const QVariant materialRow = rows.value(QStringLiteral("ID"));
        for (const PickedVehicle &vehicle : vehicles) {
            try {
                ExecSql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA) "
                                       "VALUES (:PrmPuantajID, :PrmAracID, :PrmPlaka)"),
                        {{QStringLiteral(":PrmPuantajID"), materialRow},
                         {QStringLiteral(":PrmAracID"), vehicle.id},
                         {QStringLiteral(":PrmPlaka"), vehicle.plate}});
            } catch (const AppError &error) {
                return error.message();
            }
        }
        return {};
    }
    for (const PickedVehicle &vehicle : vehicles) {
        try {
            rows.append();
            rows.setValue(kPlaka, vehicle.plate);
            PostChecked(rows);
        } catch (const AppError &error) {
            // The appended row is still open after a failed post and is removed here; the link
            // branch writes by SQL and has no open row to cancel.
            CancelIfEditing(rows);
            return error.message();
        }
    }
    return {};
}

QString TransferFailedText(const QString &error)
{
    return QStringLiteral("Hata Oluştu!\n Orjinal Hata Mesajı :") + error;
}
