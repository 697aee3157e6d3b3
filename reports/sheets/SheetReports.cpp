#include "SheetReports.h"

#include "BuiltSheets.h"
#include "Dialogs.h"
#include "ReportDataSets.h"
#include "SheetRunners.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A dataset a stored spreadsheet report reads by its component name: from the
// screen of that key, or from the main data module when there is no key.
struct SheetDataSet
{
    const char *screen;
    const char *component;
};

struct TemplateReport
{
    QString title; // the RAPOR_ADI its row is found by
    std::vector<SheetDataSet> dataSets;
};

std::vector<SheetDataSet> payrollDataSets()
{
    std::vector<SheetDataSet> sets;
    for (const char *name : {"qKisiler", "qBordro", "qBordroOzet", "qYillikBordroKisiler",
                             "qYillikMaasBordrosu", "qKullanilanMesailer", "qKidemTazminati",
                             "qKidemKisiler", "qDosyaPoz", "qDosyaPozOzet", "qBordroTop",
                             "qBordroTopOzet", "m4D"})
        sets.push_back({"frmBordro", name});
    return sets;
}

const QHash<QString, TemplateReport> &templateReports()
{
    static const QHash<QString, TemplateReport> reports = {
        {QStringLiteral("Odenek_Dilimleri"),
         {QStringLiteral("Ödenek Dilimleri"),
          {{"FrmEkUygulamalar", "qKumulatif"}, {"FrmEkUygulamalar", "qOdenekDilimleri"}}}},
        {QStringLiteral("Dosya_Teminatlar"),
         {QStringLiteral("Dosya Teminatlar"),
          {{nullptr, "QDosya"},
           {"FrmEkUygulamalar", "qTeminatlarRapor"},
           {"FrmEkUygulamalar", "qKesintilerRapor"}}}},
        {QStringLiteral("Isci_Maas_Bordrosu"),
         {QStringLiteral("İşçi Maaş Bordrosu"), payrollDataSets()}},
        {QStringLiteral("GelirVergisiIcmali"),
         {QStringLiteral("Gelir Vergisi İcmali"), payrollDataSets()}},
        {QStringLiteral("Joker_Personel_Tutanagi"),
         {QStringLiteral("Joker Personel Çalışma Tutanağı"),
          {{"FrmYesilDefter", "qDosyaPoz"}, {"FrmYesilDefter", "qJoker"}}}},
        {QStringLiteral("Kesin_Hesap_Raporu"),
         {QStringLiteral("Kesin Hesap Raporu"),
          {{"FrmEkUygulamalar", "qKesinHesap"},
           {"FrmEkUygulamalar", "qKesinHesapTop"},
           {nullptr, "QDosya"}}}},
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

// The report's own datasets under their component names, then the slots of
// its DATASET_LIST under their numbers (and under their names when no
// dataset of the report has taken that name). A dataset of a screen that is
// not open is left out: a tag naming it then says which one is missing.
class SheetSources
{
public:
    void add(const QString &name, QObject *dataSet)
    {
        std::unique_ptr<MergeSource> source = dataSet ? MergeSourceFor(dataSet) : nullptr;
        if (!source || names_.contains(name.toLower()))
            return;
        names_.insert(name.toLower());
        inputs.dataSets.append({name, source.get()});
        sources_.push_back(std::move(source));
    }

    SheetInputs inputs;

private:
    QSet<QString> names_;
    std::vector<std::unique_ptr<MergeSource>> sources_;
};

} // namespace

void PrintSheetReport(const QString &raporNo, int teminTuru, const QString &dataSetList,
                      const ReportSlotInputs &inputs)
{
    if (const auto built = builtReports().constFind(raporNo); built != builtReports().constEnd()) {
        (*built)();
        return;
    }
    const auto report = templateReports().constFind(raporNo);
    if (report == templateReports().constEnd()) {
        DlgWarning(QStringLiteral("\"%1\" hesap tablosu raporu tanınmıyor; rapor hazırlanmadı.")
                       .arg(raporNo));
        return;
    }
    SelectReportDataSets(dataSetList, inputs);
    SheetSources sources;
    for (const SheetDataSet &set : report->dataSets) {
        const QString component = QLatin1String(set.component);
        sources.add(component, set.screen ? ReportScreenComponent(QLatin1String(set.screen), component)
                                          : ReportDataSetChild(inputs.dataModule, component));
    }
    for (const int slot : ParseDataSetList(dataSetList)) {
        QObject *dataSet = ReportDataSet(slot);
        if (dataSet && !dataSet->objectName().isEmpty())
            sources.add(dataSet->objectName(), dataSet);
        sources.add(QString::number(slot), dataSet);
    }
    RunReportSheet(sources.inputs, teminTuru, report->title);
}
