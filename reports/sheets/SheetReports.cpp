#include "SheetReports.h"

#include "BuiltSheets.h"
#include "Dialogs.h"
#include "ReportDataSets.h"
#include "SheetRunners.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The stored spreadsheet reports and the title their row is found by.
const QHash<QString, QString> &templateReports()
{
    static const QHash<QString, QString> reports = {
        {QStringLiteral("Odenek_Dilimleri"), QStringLiteral("Ödenek Dilimleri")},
        {QStringLiteral("Dosya_Teminatlar"), QStringLiteral("Dosya Teminatlar")},
        {QStringLiteral("Isci_Maas_Bordrosu"), QStringLiteral("İşçi Maaş Bordrosu")},
        {QStringLiteral("GelirVergisiIcmali"), QStringLiteral("Gelir Vergisi İcmali")},
        {QStringLiteral("Joker_Personel_Tutanagi"),
         QStringLiteral("Joker Personel Çalışma Tutanağı")},
        {QStringLiteral("Kesin_Hesap_Raporu"), QStringLiteral("Kesin Hesap Raporu")},
    };
    return reports;
}

const QHash<QString, std::function<void()>> &builtReports()
{
    static const QHash<QString, std::function<void()>> reports = {
        {QStringLiteral("AkaryakitAlimlariTablosu"), [] { BuildFuelPurchaseSheet(); }},
        {QStringLiteral("PUANTAJ_10_AracSarfiyatDetayli"), [] { BuildVehicleFuelSheet(); }},
        {QStringLiteral("FFEndeksRaporu"), [] { BuildIndexSheet(); }},
    };
    return reports;
}

} // namespace

void PrintSheetReport(const QString &raporNo, int teminTuru, const QString &dataSetList,
                      const ReportSlotInputs &inputs)
{
    if (const auto built = builtReports().constFind(raporNo); built != builtReports().constEnd()) {
        (*built)();
        return;
    }
    const auto title = templateReports().constFind(raporNo);
    if (title == templateReports().constEnd()) {
        DlgWarning(QStringLiteral("\"%1\" hesap tablosu raporu tanınmıyor; rapor hazırlanmadı.")
                       .arg(raporNo));
        return;
    }
    SelectReportDataSets(dataSetList, inputs);
    std::vector<std::unique_ptr<MergeSource>> sources;
    SheetInputs sheet;
    for (const int slot : ParseDataSetList(dataSetList)) {
        QObject *dataSet = ReportDataSet(slot);
        std::unique_ptr<MergeSource> source = dataSet ? MergeSourceFor(dataSet) : nullptr;
        if (!source)
            continue;
        if (!dataSet->objectName().isEmpty())
            sheet.dataSets.append({dataSet->objectName(), source.get()});
        sheet.dataSets.append({QString::number(slot), source.get()});
        sources.push_back(std::move(source));
    }
    RunReportSheet(sheet, teminTuru, *title);
}
