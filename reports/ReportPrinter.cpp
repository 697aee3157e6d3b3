/*
 * Turns the dialog's current report row into a finished document. PrintCurrentReport reads the
 * row, writes its template to the work folder, selects the datasets, fills the variables and
 * signature table, and merges all of it through PrintEnvironment; kind 3 leaves early for
 * PrintSheetReport. The written document is then stored, printed, opened or handed to makePdf, by
 * kind and mode. Between BeginPrintRun and EndPrintRun, PDF requests are queued and converted
 * together at the end. The steps share gReportValues and the dialog's child objects, so their
 * order matters: datasets first, then variables, then signatures, then the merge.
 */
#include "ReportPrinter.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaServices.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "PathHelpers.h"
#include "PdfConverter.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ReportOutput.h"
#include "ReportSignatures.h"
#include "ReportVariables.h"
#include "RtfMerge.h"
#include "Session.h"
#include "SheetReports.h"
#include "SqlDataSet.h"
#include "TFrmRaporHazirla.h"
#include "TemplateFunctions.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

const QString kNoReport = QStringLiteral("Forma ait rapor bulunmamaktadır.");
const QString kAttendanceCodesKey = QStringLiteral("MesaiTurKodlari");

// A local static is built on first use, so a screen may register its preparation at start-up,
// whatever order the program's globals are constructed in.
QHash<QString, ReportPreparation> &preparations()
{
    static QHash<QString, ReportPreparation> hooks;
    return hooks;
}

// A value the calling screen never supplied becomes a default Decimal instead of an invalid
// variant, so the variable is still defined for the merge.
QVariant leftValue(const char *name)
{
    const QVariant v = gReportValues.LeftValues.value(QLatin1String(name));
    return v.isValid() ? v : QVariant::fromValue(Decimal());
}

// The shared query writes the duty and the name as two lines of ADI; the
// templates place them apart.
QList<SignatureLine> linesOf(int filter, int tip)
{
    // The rows are copied into plain SignatureLine values, so the result no longer depends on the
    // shared query once a later call opens it with another filter.
    SqlDataSet &lines = OpenKaseler(filter);
    QList<SignatureLine> result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const auto at = [&lines, row](const char *field) {
            return lines.valueAt(row, lines.fieldIndex(QLatin1String(field))).toString();
        };
        const QStringList adi = at("ADI").split(QStringLiteral("\r\n"));
        // GOREV wins when it is filled. Otherwise, for ADI "Duty\r\nName", the duty is "Duty" and
        // the name "Name". With a single line, first and last are the same text, so the duty stays
        // empty rather than repeating the name.
        const QString gorev = at("GOREV").isEmpty() && adi.size() > 1 ? adi.first() : at("GOREV");
        result.append({tip, gorev, adi.last(), at("UNVANI")});
    }
    return result;
}

// Finds the table by object name among the dialog's children and creates it once. The dialog is
// its parent and deletes it, and later prints from the same dialog reuse the same object.
MemTable &signatureTable(TFrmRaporHazirla &dialog)
{
    auto *table = dialog.findChild<MemTable *>(QStringLiteral("vtKase"));
    if (!table) {
        table = new MemTable(SignatureColumns(), &dialog);
        table->setObjectName(QStringLiteral("vtKase"));
    }
    return *table;
}

// Collects the inputs, lets BuildSignatureTable lay them out, then copies the result into vtKase
// and the variables. With gKaseVar off, no contractor or authority data is read, but the table and
// variables are still rewritten, so nothing of the previous print stays behind.
void fillSignatures(TFrmRaporHazirla &dialog, bool landscape, ReportVariables &vars)
{
    SqlDataSet &file = *TdmDosya::instance()->QDosya;
    SignatureInputs in;
    in.kaseVar = gKaseVar;
    in.landscape = landscape;
    if (in.kaseVar) {
        in.yukleniciKaseVar = file.value(QStringLiteral("YUKLENICI_KASE_VAR")).toInt() == 1;
        in.yukleniciUnvani = file.value(QStringLiteral("YUKLENICI_UNVANI")).toString();
        in.yukleniciYetkili = file.value(QStringLiteral("YUKLENICI_YETKILI")).toString();
        // The control signatures are split when filter 4 finds more than six. With 7 rows, the
        // lines of filter 3 come first, marked 3, followed by those of filter 2, marked 2; with 6
        // rows, the lines of filter 4 are used as they are, marked 0.
        if (OpenKaseler(4).recordCount() > 6)
            in.control = linesOf(3, 3) + linesOf(2, 2);
        else
            in.control = linesOf(4, 0);
        in.authorities = linesOf(1, 1);
    }
    const SignatureTable t = BuildSignatureTable(in);
    MemTable &table = signatureTable(dialog);
    // The table outlives a single print, so the old rows must go before the new ones are appended.
    table.clear();
    for (const QVariantMap &row : t.rows)
        table.appendRow(row);
    vars.set(QStringLiteral("KaseTip"), t.kaseTip);
    vars.set(QStringLiteral("KontrolMuhSayisi"), t.kontrolMuhSayisi);
    vars.set(QStringLiteral("YukleniciKontrol"), t.yukleniciKontrol);
    vars.set(QStringLiteral("Yuklenici"), t.yuklenici);
    // The arrays count from 0 and the template names from 1: yetkili[0] becomes YETKILI1 and
    // unvanY[2] becomes UNVAN_Y3.
    for (int i = 0; i < 3; ++i) {
        vars.set(QStringLiteral("YETKILI%1").arg(i + 1), t.yetkili[i]);
        vars.set(QStringLiteral("UNVAN_Y%1").arg(i + 1), t.unvanY[i]);
    }
}

// A dataset or memory table of the printing timesheet.
QObject *sheetComponent(const char *name)
{
    return ReportDataSetChild(gReportValues.ReportTimesheetForm, QLatin1String(name));
}

// The value of `wanted` in the first row of the sheet's list whose `key` is key.
QVariant lookUp(const char *list, const char *keyField, const QString &key, const char *wanted)
{
    // A linear search that compares keys as text and takes the first match. A missing list, a
    // missing key field and an unknown key all give an invalid variant, which columnTitle turns
    // into an empty title.
    const std::unique_ptr<MergeSource> source = MergeSourceFor(sheetComponent(list));
    if (!source || !source->hasField(QLatin1String(keyField)))
        return {};
    for (int row = 0; row < source->rowCount(); ++row) {
        if (source->value(row, QLatin1String(keyField)).toString() == key)
            return source->value(row, QLatin1String(wanted));
    }
    return {};
}

// The attendance codes of the P01 sheet's list, or those used in the
// active payment's item; kept on the dialog once built.
QString attendanceLegend(TFrmRaporHazirla &dialog)
{
    // The codes come from the first source that has some: the list kept on the dialog, then the
    // calling screen's values, then the query below. An empty result is kept too, but counts as
    // not found, so the next call searches again.
    QStringList codes = dialog.property("MesaiTurKodlari").toStringList();
    if (codes.isEmpty())
        codes = gReportValues.LeftValues.value(kAttendanceCodesKey).toStringList();
    // The query runs only for a PUANTAJ_1 timesheet that is still there; other reports without
    // codes get a legend built from an empty list.
    if (codes.isEmpty() && gReportValues.ReportTimesheetForm &&
        gReportValues.PuantajTablo == QLatin1String("PUANTAJ_1")) {
        SqlDataSet used(QStringLiteral(
            "SELECT DISTINCT MESAI_TUR FROM KULLANILANMESAILER WHERE HAKEDIS_ID = :PrmHakedisID "
            "AND DOSYA_POZ_ID = :PrmDosyaPozID AND MESAI_TUR IS NOT NULL ORDER BY MESAI_TUR"));
        used.setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
        used.setParam(QStringLiteral("PrmDosyaPozID"),
                      gReportValues.LeftValues.value(QStringLiteral("PuantajDosyaPozID")).toInt());
        used.open();
        for (int row = 0; row < used.recordCount(); ++row)
            codes.append(used.valueAt(row, 0).toString());
    }
    dialog.setProperty("MesaiTurKodlari", codes);
    SqlDataSet &legend = *dialog.LQMesaiTur;
    legend.close();
    // The codes travel as one bound parameter, never as SQL text.
    legend.setSql(QStringLiteral("SELECT * FROM MESAI_TUR WHERE KOD = ANY "
                                 "(string_to_array(:PrmKodlar, chr(31))) ORDER BY KOD"));
    // Character 31 separates the codes inside the single parameter, and string_to_array splits
    // them at the same character. The codes A and B travel as A, character 31, B. Both sides must
    // use the same separator, and a code must not contain it.
    legend.setParam(QStringLiteral("PrmKodlar"), codes.join(QChar(31)));
    legend.open();
    // Two rows give a text such as "[A]: first, [B]: second", in the order of KOD and not in the
    // order the codes were collected.
    QStringList parts;
    for (int row = 0; row < legend.recordCount(); ++row)
        parts.append(QStringLiteral("[%1]: %2").arg(
            legend.valueAt(row, legend.fieldIndex(QStringLiteral("KOD"))).toString(),
            legend.valueAt(row, legend.fieldIndex(QStringLiteral("ACIKLAMA"))).toString()));
    return parts.join(QStringLiteral(", "));
}

// Connects the RTF merge to this print: variables, dataset slots and template functions. It keeps
// references to the dialog and the variables, and its callbacks hold this, so it must not outlive
// them or be copied; PrintCurrentReport keeps it as a local declared after vars.
class PrintEnvironment : public MergeEnvironment
{
public:
    PrintEnvironment(TFrmRaporHazirla &dialog, ReportVariables &vars, const QList<int> &slotNumbers)
        : dialog_(dialog), vars_(vars)
    {
        // Slot numbers pair by position with ReportDataSetList, which is read only here. For the
        // slots 3, 5, 3 the first list entry serves slot 3 and the second slot 5; the third entry
        // is ignored because slot 3 is already taken.
        for (int i = 0; i < slotNumbers.size(); ++i) {
            listed_.insert(slotNumbers[i]);
            if (!sources_.contains(slotNumbers[i]))
                sources_.insert(slotNumbers[i],
                                std::shared_ptr<MergeSource>(MergeSourceFor(ReportDataSetList.value(i))));
        }
        context_.decimalOnBas = gDosyaDecimalOnBas;
        context_.decimalFFKat = gDosyaDecimalFFKat;
        context_.decimalBirimFiyat = gDosyaDecimalBirimFiyat;
        context_.decimalPursantaj = gDosyaDecimalPursantaj;
        // A file's items list prints before its first payment exists.
        const SqlDataSet &payment = *TdmDosya::instance()->QHakedis;
        if (payment.isActive() && !payment.isEmpty())
            context_.paymentStart = payment.value(QStringLiteral("BAS_TARIHI")).toDate();
        // The lookups are handed over as callbacks, so the timesheet's lists and the legend query
        // are read when a function calls for them and not while the environment is built.
        context_.columnTitle = [](const QString &field) {
            return lookUp("QDosyaPozPuantajBaslik", "F_ADI", field, "F_BASLIK").toString();
        };
        context_.attendanceHours = [](const QString &code) {
            return lookUp("MMesaiTur", "KOD", code, "SAAT");
        };
        context_.attendanceLegend = [this] { return attendanceLegend(dialog_); };
    }

    bool variable(const QString &name, QVariant &value) const override
    {
        return vars_.value(name, value);
    }
    void setVariable(const QString &name, const QVariant &value) override
    {
        vars_.set(name, value);
    }
    // Null means either an unlisted slot or a listed one without a usable source; slotListed tells
    // the two apart.
    const MergeSource *dataSet(int slot) const override
    {
        const auto it = sources_.constFind(slot);
        return it == sources_.constEnd() ? nullptr : it->get();
    }
    bool slotListed(int slot) const override { return listed_.contains(slot); }
    bool callFunction(const QString &name, QList<MergeArgument> &arguments,
                      QVariant &result) override
    {
        // Functions assign into the same variables the merge reads, so a value set by one call is
        // there for the fields merged after it.
        return CallTemplateFunction(
            name, arguments, context_,
            [this](const QString &variable, const QVariant &value) { vars_.set(variable, value); },
            result);
    }

private:
    TFrmRaporHazirla &dialog_;
    ReportVariables &vars_;
    QSet<int> listed_;
    QHash<int, std::shared_ptr<MergeSource>> sources_;
    TemplateFunctionContext context_;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 dosyası açılamadı: %2").arg(path, file.errorString()));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
}

// Gives the variables their starting values for this print. The dialog's own values go in first,
// so the fixed names set afterwards replace entries of the same name.
void setVariables(ReportVariables &vars, const TFrmRaporHazirla &dialog)
{
    vars.setKnown(dialog.ReportVariables);
    vars.set(QStringLiteral("GSiraNo1"), 0);
    vars.set(QStringLiteral("GSiraNo2"), 0);
    bool p13 = false;
    // Without a selected payment the query is skipped and P13DkHesabi is false; otherwise one
    // matching item in the payment is enough to make it true.
    if (gHakedisID > 0)
        p13 = QueryScalar(QStringLiteral(
                              "SELECT COUNT(0) FROM HAKEDIS_METRAJ HM INNER JOIN DOSYA_POZ DP ON "
                              "DP.DOSYA_POZ_ID = HM.DOSYA_POZ_ID WHERE DP.PUANTAJ_CETVEL_ID = 13 "
                              "AND DP.RESMITATILCALISMA = 1 AND HM.HAKEDIS_ID = :PrmHakedisID"),
                          {{QStringLiteral(":PrmHakedisID"), gHakedisID}})
                  .toInt() > 0;
    vars.set(QStringLiteral("P13DkHesabi"), p13);
    for (const char *name :
         {"P2_N_Gun_Toplam", "P2_N_Saat_Toplam", "P2_YesilDefterSonuc", "Kesinti_Toplam"})
        vars.set(QLatin1String(name), leftValue(name));
    for (int i = 1; i <= 3; ++i) {
        vars.set(QStringLiteral("YETKILI%1").arg(i), QString());
        vars.set(QStringLiteral("UNVAN_Y%1").arg(i), QString());
    }
}

} // namespace

// One preparation is kept per report number; registering the same number again replaces the
// earlier one.
void RegisterReportPreparation(const QString &raporNo, ReportPreparation preparation)
{
    preparations().insert(raporNo, std::move(preparation));
}

// Runs the whole print for the current row. An empty list is reported to the user and ends
// quietly, while the other failures found here are thrown as AppError. The row's settings and the
// output folder are checked before the preparation runs or a file is written.
void ReportPrinter::PrintCurrentReport(TFrmRaporHazirla &dialog, bool openResult)
{
    const SqlWaitCursorScope cursor;
    SqlDataSet &list = *dialog.QRapor;
    if (!list.isActive() || list.isEmpty()) {
        DlgError(kNoReport);
        return;
    }
    // openResult overrides the chosen mode with 1, the opening one. Mode 2 stores in the output
    // folder and mode 3 sends to the printer.
    const int mode = openResult ? 1 : gReportValues.ReportOutputMode;
    const QString raporNo = list.value(QStringLiteral("RAPOR_NO")).toString();
    const QString raporAdi = list.value(QStringLiteral("RAPOR_ADI")).toString();
    const QString dataSetList = list.value(QStringLiteral("DATASET_LIST")).toString();
    const bool landscape = list.value(QStringLiteral("YATAY_RAPOR")).toInt() == 1;
    const QVariant tip = list.value(QStringLiteral("RAPOR_TIPI"));
    // A row without RAPOR_TIPI counts as kind 1, the plain document. Kind 2 ends as a PDF unless
    // it is printed, and kind 3 is a sheet report.
    const int kind = tip.isNull() ? 1 : tip.toInt();
    gReportValues.ReportOutputKind = kind;
    if (kind != 1 && kind != 2 && kind != 3)
        throw AppError(QStringLiteral("\"%1\" raporunun çıktı türü (%2) tanınmıyor.")
                           .arg(raporAdi)
                           .arg(kind));
    // Kind 3 is left out because its output is up to PrintSheetReport and not to the folder
    // handling below.
    if (kind != 3 && mode == 2 && gReportValues.ReportOutputFolder.trimmed().isEmpty())
        throw AppError(QStringLiteral("Raporların kaydedileceği klasör seçilmemiş."));
    // A list the merge cannot read stops the print before anything is written.
    const QList<int> slotNumbers = ParseDataSetList(dataSetList);

    TdmDosya &dm = *TdmDosya::instance();
    const QByteArray body = dm.Get1Rapor(list.value(QStringLiteral("ID")).toInt());
    const QString name = ReportBaseName(mode, gIsinAdi, raporAdi);

    const ReportPreparation preparation = preparations().value(raporNo);
    if (preparation.before)
        preparation.before();
    // Set up once before() has returned, so after() runs on the early return of kind 3, on normal
    // completion and when a later step throws.
    const auto restore = qScopeGuard([&preparation] {
        if (preparation.after)
            preparation.after();
    });

    // Sheet reports take their own path: no template file, signature table or RTF merge is made
    // for them here.
    if (kind == 3) {
        PrintSheetReport(raporNo, list.value(QStringLiteral("TEMIN_TURU")).toInt(), dataSetList,
                         {&dm, &dialog, list.value(QStringLiteral("ILGILI_FORM")).toString(), gFFEkranNo,
                          gReportValues.PuantajTablo, gReportValues.ReportTimesheetForm.data()});
        return;
    }
    const QString prefix = ReportFolderPrefix();
    const QString templatePath = prefix + name + QStringLiteral(".rtf");
    // The template keeps a fixed name and is overwritten by the next print of the same name, while
    // the document's name goes through UniqueFileName.
    QString outputPath = UniqueFileName(prefix + name, QStringLiteral(".doc"), true);
    if (gDebugMode) {
        DlgInfo(templatePath + u'\n' + outputPath);
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(templatePath).absolutePath()));
    }
    writeFile(templatePath, body);

    // Creates vtKase before the slots are selected, so that it already exists as a child of the
    // dialog. Its rows follow in fillSignatures, in the same object.
    signatureTable(dialog);
    if (!dm.QKurum->isActive())
        dm.QKurum->open(); // the letterhead of every template
    SelectReportDataSets(dataSetList,
                         {&dm, &dialog, list.value(QStringLiteral("ILGILI_FORM")).toString(),
                          gFFEkranNo, gReportValues.PuantajTablo,
                          gReportValues.ReportTimesheetForm.data()});
    if (gHakedisID > 0 && dm.QHakedisListesi->isActive())
        dm.QHakedisListesi->locate(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    dm.LoadHakedisGlobals();
    ReportVariables vars;
    // The order matters: setVariables blanks YETKILI1 to YETKILI3 and the UNVAN_Y names, and
    // fillSignatures then writes the real ones. Swapped, the signatures would lose their names.
    setVariables(vars, dialog);
    fillSignatures(dialog, landscape, vars);

    // Must come after SelectReportDataSets, since the constructor takes its sources from
    // ReportDataSetList once and does not look again.
    PrintEnvironment environment(dialog, vars, slotNumbers);
    // For kind 1 the document is itself the result, so it is written straight into the chosen
    // folder. For kind 2 the document stays in the work folder and only its PDF goes there.
    if (mode == 2 && kind == 1)
        outputPath = UniqueFileName(
            AddTrailingBackslash(gReportValues.ReportOutputFolder) + name, QStringLiteral(".doc"),
            true);
    writeFile(outputPath, MergeRtf(readFile(templatePath), environment));

    // In mode 2 a kind 1 document is already in place and needs nothing more. Mode 3 prints the
    // merged document for both kinds, without a PDF. Otherwise kind 1 is opened, and kind 2
    // becomes a PDF in the user folder that is opened once made.
    if (mode == 2) {
        if (kind == 2)
            makePdf({AddTrailingBackslash(gReportValues.ReportOutputFolder), outputPath, false});
    } else if (mode == 3) {
        SendReportToPrinter(outputPath, gReportValues.ReportPrinterName);
    } else if (kind == 1) {
        OpenReportDocumentOrPdf(outputPath);
    } else {
        makePdf({gUserFolder, outputPath, true});
    }
}

void ReportPrinter::BeginPrintRun()
{
    // Runs do not nest: a second begin drops what the first one had queued.
    inRun_ = true;
    pending_.clear();
}

void ReportPrinter::EndPrintRun()
{
    // The run is closed and the queue emptied before the conversion starts, so an exception from
    // it leaves no old documents behind for the next run.
    inRun_ = false;
    const QList<PendingPdf> pdfs = std::exchange(pending_, {});
    makePdfs(pdfs);
}

void ReportPrinter::makePdf(const PendingPdf &pdf)
{
    if (inRun_)
        pending_.append(pdf);
    else
        makePdfs({pdf});
}

// One conversion per output folder (a run writes into one); a PDF that was
// made is opened when asked, also when another of the run failed.
void ReportPrinter::makePdfs(const QList<PendingPdf> &pdfs)
{
    // Folders are kept in the order they first appear. Requests for A, B, A give two conversions:
    // A with two documents, then B with one.
    QStringList folders;
    for (const PendingPdf &pdf : pdfs)
        if (!folders.contains(pdf.folder))
            folders.append(pdf.folder);
    for (const QString &folder : std::as_const(folders)) {
        QList<PendingPdf> inFolder;
        QStringList documents;
        for (const PendingPdf &pdf : pdfs)
            if (pdf.folder == folder) {
                inFolder.append(pdf);
                documents.append(pdf.document);
            }
        // made is read by the index of inFolder, so the conversion has to return one path per
        // document, in the order given.
        const QStringList made = ConvertFilesToPdf(folder, documents);
        for (qsizetype i = 0; i < inFolder.size(); ++i)
            if (inFolder[i].open && QFileInfo::exists(made[i]))
                OpenReportDocument(made[i]);
    }
}

void RegisterReportPrinter()
{
    // The registry does not own the core, so the object is static and lives until the program
    // ends. Calling this again registers the same object.
    static ReportPrinter printer;
    SetReportPrintCore(&printer);
}
