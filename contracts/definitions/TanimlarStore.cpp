/*
 * Holds the rules shared by the definition screens: deleting rows that other tables point to,
 * searching a list by text, checking a vehicle group and importing job titles from a spreadsheet.
 * A ReferenceList describes one such table as data, so DeleteQuestion and DeleteReferenceRow serve
 * both job titles and vehicle groups. A caller asks the question first and then deletes; the
 * delete itself asks nothing.
 */
#include "TanimlarStore.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "ProductHelpers.h"
#include "SpreadsheetSheet.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

QPointer<SqlDataSet> gPersonelOzlukKisiler;

const ReferenceList &JobTitleList()
{
    // Built on the first call and kept for the program's life, so callers may hold on to the
    // reference.
    static const ReferenceList list{
        QStringLiteral("GOREV_TANIMLARI"), QStringLiteral("BORDRO_KISI_BILGILERI"),
        QStringLiteral("GOREV_ID"),
        QStringLiteral("Bu Görev Tanımı Özlük Dosyasındaki Personellerde Kullanılmaktadır.\n"
                       "Silmek İstediğinizden Emin misiniz?"),
        QStringLiteral("Bu Görev Tanımını Silmek İstediğinizden Emin misiniz?")};
    return list;
}

const ReferenceList &VehicleGroupList()
{
    static const ReferenceList list{
        QStringLiteral("ARAC_GRUP_TANIMLARI"), QStringLiteral("ARAC_HAVUZU"),
        QStringLiteral("ARAC_GRUP_ID"),
        QStringLiteral("Bu Grup Adı Araç Havuzunda Kullanılmaktadır.\n"
                       "Silmek İstediğinizden Emin misiniz?"),
        QStringLiteral("Bu Grup Adını Silmek İstediğinizden Emin misiniz?")};
    return list;
}

QString DeleteQuestion(const ReferenceList &list, int id)
{
    // CountRecords takes the table and its condition as one string. The names come from the list
    // description, while the id is bound as a parameter.
    const int uses = CountRecords(list.usingTable + QStringLiteral(" WHERE ") + list.usingField +
                                      QStringLiteral(" = :PrmID"),
                                  {{QStringLiteral(":PrmID"), id}});
    return uses > 0 ? list.usedQuestion : list.plainQuestion;
}

void DeleteReferenceRow(const ReferenceList &list, SqlDataSet &rows)
{
    // For vehicle groups the statement reads UPDATE ARAC_HAVUZU SET ARAC_GRUP_ID = NULL WHERE
    // ARAC_GRUP_ID = :PrmID. It must run before remove(), because the id is taken from the
    // dataset's current row.
    TransactionGuard tx;
    ExecSql(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = :PrmID")
                .arg(list.usingTable, list.usingField),
            {{QStringLiteral(":PrmID"), rows.value(QStringLiteral("ID"))}});
    rows.remove();
    tx.commit();
}

QString CheckVehicleGroup(const SqlDataSet &groups)
{
    // A name made only of spaces counts as missing.
    if (groups.value(QStringLiteral("GRUP_ADI")).toString().trimmed().isEmpty())
        return QStringLiteral("Kayıt yapabilmeniz için Grup Adı giriniz !");
    return {};
}

SqlDataSet::RowFilter ContainsFilter(const QString &field, const QString &text)
{
    // The wanted text is converted once and captured by value, so the filter stays valid after the
    // arguments are gone.
    const QString wanted = TrUpperCase(text.trimmed());
    if (wanted.isEmpty())
        return {};
    return [field, wanted](const DataRow &row) {
        return TrUpperCase(row.value(field).toString()).contains(wanted);
    };
}

namespace {

// The cell's text as an import takes it; false when the reader refused it.
bool ReadCellText(const SpreadsheetSheet &sheet, int row, int column, QString &text)
{
    QVariant value;
    if (!ReadSpreadSheetCell(sheet, row, column, {}, value))
        return false;
    // The callers count rows and columns from 0 and text() counts from 1: row 1, column 0 is read
    // as text(2, 1). The value read above serves only as the check.
    text = sheet.text(row + 1, column + 1).trimmed();
    return true;
}

} // namespace

int ImportJobTitles(const SpreadsheetSheet &sheet, SqlDataSet &titles)
{
    const int rowCount = sheet.usedRange().last.row;
    const int columnCount = sheet.usedRange().last.column;
    int added = 0;
    // Index 0 is the header row. With a last used row of 4 the loop takes indexes 1 to 3, which
    // are sheet rows 2 to 4.
    for (int row = 1; row < rowCount; ++row) {
        QString code, name;
        if (!ReadCellText(sheet, row, 0, code) || !ReadCellText(sheet, row, 1, name))
            return -1;
        if (code.isEmpty() || name.isEmpty())
            continue;
        // Each accepted row is posted before the next code is looked up, so a code repeated
        // further down the sheet is skipped too.
        if (CountRecords(QStringLiteral("GOREV_TANIMLARI WHERE ISCO_KODU = :PrmKod"),
                         {{QStringLiteral(":PrmKod"), code}}) > 0)
            continue;
        titles.append();
        // Starts again at column 0, so code and name are also stored through their headers.
        for (int column = 0; column < columnCount; ++column) {
            QString value, header;
            if (!ReadCellText(sheet, row, column, value) ||
                !ReadCellText(sheet, 0, column, header)) {
                // Drops the half-filled row, so that only complete rows remain.
                titles.cancel();
                return -1;
            }
            if (value.isEmpty())
                continue;
            // Looked up outside the try block, so an unknown header ends the import instead of
            // being taken for a bad value.
            const int field = titles.fieldIndex(header);
            try {
                titles.setValue(field, value);
            } catch (const AppError &) {
                // A value the field refuses is stored as null and the rest of the row is still
                // imported.
                titles.setValue(field, QVariant());
            }
        }
        // Set after the cells, so a SAHIBI column in the sheet cannot override it.
        titles.setValue(QStringLiteral("SAHIBI"), 0);
        PostChecked(titles);
        ++added;
    }
    return added;
}
