/*
 * Reads items from the first sheet of a chosen workbook and saves them one at a time through an
 * open item form. RunItemSheetImport drives the run: it opens the sheet, holds the form with
 * ItemImportRun, wraps each sheet line in an ItemSheetRow and fills the form's qDosyaPoz row
 * before calling the form's own save. The layout's writeCells adds the cells beyond number and
 * name, using the row's put methods and the cell helpers here. A cell that cannot be read throws
 * AppError, which is caught outside the loop and so ends the whole import.
 */
#include "ItemSheetImport.h"

#include "AmountEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Decimal.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "FrmUyari.h"
#include "ItemRecord.h"
#include "MemTable.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TifrmDosyaPozKaydi.h"
#include "TFrmProgress.h"
#include "TurkishText.h"

#include <QApplication>
#include <QLabel>

namespace {

// A number kept as text in a cell: Turkish with a decimal comma and "."
// grouping ("1.234,5"), or plain with a decimal point ("12.5").
std::optional<Decimal> numberOfText(const QString &text)
{
    // The comma alone decides the reading: "1.234,5" goes through the typed-amount rules, while
    // "1.234" has none and is parsed with its point as the decimal point.
    if (text.contains(u','))
        return ParseTypedAmount(text);
    return Decimal::parse(text);
}

QString notANumberText(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir sayı değildir.").arg(text);
}

} // namespace

QString ItemSheetRow::text(int column) const
{
    // The sheet counts rows and columns from 1, this class from 0: row_ 1 with column 0 reads
    // sheet row 2, column 1.
    return sheet_.text(row_ + 1, column + 1).trimmed();
}

QVariant ItemSheetRow::number(int column) const
{
    const QVariant cell = sheet_.value(row_ + 1, column + 1);
    // A Decimal cell is returned as it is and never passes through its text; every other cell type
    // takes the text path below.
    if (cell.metaType() == QMetaType::fromType<Decimal>())
        return cell;
    const QString typed = text(column);
    if (typed.isEmpty())
        return {};
    const std::optional<Decimal> number = numberOfText(typed);
    if (!number)
        throw AppError(notANumberText(typed));
    return QVariant::fromValue(*number);
}

void ItemSheetRow::putNumber(SqlDataSet &item, const QString &field, int column) const
{
    // An empty cell leaves the field alone, so the default already set in the prepared row
    // survives; writing the null would wipe it.
    const QVariant value = number(column);
    if (!value.isNull())
        item.setValue(field, value);
}

void ItemSheetRow::putText(SqlDataSet &item, const QString &field, int column) const
{
    const QString value = text(column);
    if (!value.isEmpty())
        item.setValue(field, value);
}

void PutGoodsCells(const ItemSheetRow &row, SqlDataSet &item, bool readVat)
{
    row.putText(item, QStringLiteral("BIRIM"), 2);
    row.putNumber(item, QStringLiteral("MIKTAR"), 3);
    row.putNumber(item, QStringLiteral("BIRIM_FIYATI"), 4);
    // Without readVat column 5 is not read at all, so text in it cannot raise an error.
    if (readVat)
        row.putNumber(item, QStringLiteral("KDV"), 5);
}

QString SheetTimeUnit(const QString &cell)
{
    const QString upper = TrUpperCase(cell);
    if (upper.isEmpty() || upper == QLatin1String("AY"))
        return QStringLiteral("Ay");
    if (upper == QStringLiteral("GÜN") || upper == QLatin1String("GUN"))
        return QStringLiteral("Gün");
    if (upper == QLatin1String("SAAT"))
        return QStringLiteral("Saat");
    return cell;
}

int SheetDeductionMethod(const QString &cell, int setting)
{
    if (cell.isEmpty())
        return setting;
    const QString upper = TrUpperCase(cell);
    // Both spellings are needed because Turkish upper-casing turns "sabit" into "SABİT" but
    // "sabıt" into "SABIT".
    return upper == QStringLiteral("SABİT") || upper == QLatin1String("SABIT") ? 1 : 0;
}

const QString &ItemImportTemplateWarning()
{
    static const QString text = QStringLiteral(
        "Lütfen Excel Dosyanızın Şablonla Uyumlu Olduğundan Emin Olunuz..!\rHata Mesajı: ");
    return text;
}

const QString &ItemImportColumnsText()
{
    static const QString text =
        QStringLiteral("Aktarmak İstediğiniz Excel Dosyası Örnek Şablon İle Uyumlu Değildir.\r"
                       "Lütfen Kontrol Ediniz..!");
    return text;
}

ItemImportRun::ItemImportRun(TifrmDosyaPozKaydi &form) : form_(form)
{
    form_.setImportRunning(true);
    form_.clientArea()->setEnabled(false);
}

ItemImportRun::~ItemImportRun()
{
    // Undoes the constructor's two steps in reverse. CloseProgress may run here a second time
    // after RunItemSheetImport has called it, and also when the layout opened no window.
    form_.clientArea()->setEnabled(true);
    form_.setImportRunning(false);
    CloseProgress();
}

const SpreadsheetSheet *OpenItemImportSheet(TifrmDosyaPozKaydi &form,
                                            std::optional<SpreadsheetReader> &book)
{
    if (DlgConfirm(QStringLiteral("Excelden Almak İstedğiniz Kalemlerin Puantaj Tipinin;\r") +
                   form.LblCapt->text() + QStringLiteral("\rOlduğundan Emin Misiniz?")) != mrYes)
        return nullptr;
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (path.isEmpty())
        return nullptr;
    try {
        // Filling the book destroys a workbook it held before, and with it the sheet a pointer
        // from an earlier call led to.
        book.emplace(path);
        return &book->sheet(0);
    } catch (const AppError &e) {
        DlgWarning(ItemImportTemplateWarning() + e.message());
        return nullptr;
    }
}

void RunItemSheetImport(TifrmDosyaPozKaydi &form, const ItemImportLayout &layout)
{
    SqlDataSet &item = *form.qDosyaPoz;
    std::optional<SpreadsheetReader> book;
    const SpreadsheetSheet *sheet = OpenItemImportSheet(form, book);
    if (!sheet)
        return;
    // This refusal comes before ItemImportRun is created and the list of repeats is cleared, so
    // the form is left as it was.
    if (sheet->usedRange().last.column != layout.columns) {
        DlgInfo(ItemImportColumnsText());
        return;
    }
    // The last row index and, as row 0 is the headings, also the number of data rows: a used range
    // ending at sheet row 5 gives 4, and the loop reads indices 1 to 4. A sheet with headings only
    // gives 0 and the loop does nothing.
    const int lastRow = sheet->usedRange().last.row - 1;

    const SqlWaitCursorScope wait;
    ItemImportRun run(form);
    form.mTekrarliKalemler->clear();
    if (layout.progress)
        ShowProgress(QStringLiteral("Aktarılıyor"), QStringLiteral("Kalemler Aktarılıyor"),
                     QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\rLütfen Bekleyiniz..."),
                     false, lastRow);
    try {
        for (int index = 1; index <= lastRow; ++index) {
            const ItemSheetRow row(*sheet, index);
            const QString number = row.text(0);
            const QString name = row.text(1);
            if (!number.isEmpty() && !name.isEmpty()) {
                // Asked anew for each row, so a number that occurs twice in the sheet is listed as
                // a repeat the second time, provided its first row was stored.
                if (ItemNumberTaken(form.file().dosyaId, number)) {
                    form.mTekrarliKalemler->appendRow(
                        {{QStringLiteral("KODU"), number}, {QStringLiteral("TANIMI"), name}});
                } else {
                    item.setValue(QStringLiteral("KODU"), number);
                    // Apostrophes in the name are stored as double quotes; the list of repeats
                    // above keeps the sheet's own text.
                    item.setValue(QStringLiteral("TANIMI"), QString(name).replace(u'\'', u'"'));
                    if (layout.writeCells)
                        layout.writeCells(row, item, form.file());
                    form.AcKaydetExecute();
                    // A row its checks refused stays in the form; the next
                    // row starts afresh and takes none of its cells.
                    if (!item.value(QStringLiteral("KODU")).isNull())
                        form.restartNewRow();
                }
            }
            // Placed outside the number and name test so that skipped and repeated rows count too
            // and the steps add up to lastRow.
            if (layout.progress) {
                if (layout.progressAdvances)
                    StepProgress(1);
                QApplication::processEvents();
            }
        }
    } catch (const AppError &e) {
        // The progress window goes before the warning appears. The return then skips accept, so
        // the form stays open after a failed import.
        CloseProgress();
        DlgWarning(ItemImportTemplateWarning() + e.message());
        return;
    }
    // Drops the row still being edited, which no sheet line has used or whose save was refused,
    // before the form closes.
    CancelIfEditing(item);
    CloseProgress();
    if (form.mTekrarliKalemler->rowCount() > 0 &&
        DlgConfirm(QStringLiteral("Bazı kalemler zaten kayıtlı olduğu için kaydedilmemiştir.\r"
                                  "Kaydedilmeyen kalem listesini görmek ister misiniz?")) == mrYes)
        ShowUyariListesi(2, *form.mTekrarliKalemler);
    form.accept();
}
