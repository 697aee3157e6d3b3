/*
 * Ties the price-difference screens to the rest of the program through three registries: the main
 * window's openers by name, the preparation of one report, and the hook that closes payment
 * screens. The opener names must match those PriceDifferenceOpener returns.
 */
#include "PriceDifferenceOpeners.h"

#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "ReportCall.h"
#include "ReportPrinter.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmFiyatFarkiMal_1.h"
#include "TFrmFiyatFarkiMal_2.h"
#include "TFrmFiyatFarkiMal_2a.h"
#include "TFrmYapilanIslerListesi.h"

#include <memory>
#include <utility>

void WirePriceDifferenceScreens(TFrmMain &main)
{
    const std::pair<const char *, void (*)(int)> service[] = {
        {"ShowFiyatFarkiHizmet_1", ShowFiyatFarkiHizmet_1},
        {"ShowFiyatFarkiHizmet_2", ShowFiyatFarkiHizmet_2},
        {"ShowFiyatFarkiHizmet_3", ShowFiyatFarkiHizmet_3},
        {"ShowFiyatFarkiHizmet_3a", ShowFiyatFarkiHizmet_3a},
        {"ShowFiyatFarkiMal_1", ShowFiyatFarkiMal_1},
        {"ShowFiyatFarkiMal_2", ShowFiyatFarkiMal_2},
        {"ShowFiyatFarkiMal_2a", ShowFiyatFarkiMal_2a}};
    for (const auto &[name, show] : service)
        main.setOpener(QString::fromLatin1(name), [show](const QVariantList &arguments) {
            // A call without arguments passes 0.
            show(arguments.value(0, 0).toInt());
            return QVariant();
        });
    // The industry subscribers' report prints the industry items' price
    // difference; the totals of the whole payment come back after it.
    auto held = std::make_shared<QVariantMap>();
    // The first function runs before the print and the second after it. Both hold the shared
    // pointer, which keeps the saved values alive once this function has returned.
    RegisterReportPreparation(QStringLiteral("Sanayi_Abone_Grubu_FF"),
                              {[held] {
                                   *held = gReportValues.LeftValues;
                                   CalcFiyatFarkiMal_2();
                               },
                               [held] {
                                   // Only these three totals are put back; other values set by the
                                   // calculation stay. A total missing before the report is left
                                   // as the calculation set it.
                                   for (const char *total :
                                        {"BuHakedisFFToplami", "OncekiKumulatifFFToplami", "KumulatifFFToplami"})
                                       if (held->contains(QLatin1String(total)))
                                           gReportValues.LeftValues.insert(QLatin1String(total),
                                                                           held->value(QLatin1String(total)));
                               }});
    // One hook closes all three groups, so a new payment screen needs its closing call added here.
    gKalemYapilandirmaHooks.closePaymentScreens = [] {
        CloseYapilanIslerListesi();
        CloseFiyatFarkiHizmetScreens();
        CloseFiyatFarkiMalScreens();
    };
}
