#include "PriceDifferenceOpeners.h"

#include "AppError.h"
#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmFiyatFarkiMal_1.h"
#include "TFrmFiyatFarkiMal_2a.h"
#include "TFrmYapilanIslerListesi.h"

#include <utility>

void WirePriceDifferenceScreens(TFrmMain &main)
{
    const std::pair<const char *, void (*)(int)> service[] = {
        {"ShowFiyatFarkiHizmet_2", ShowFiyatFarkiHizmet_2},
        {"ShowFiyatFarkiHizmet_3", ShowFiyatFarkiHizmet_3},
        {"ShowFiyatFarkiHizmet_3a", ShowFiyatFarkiHizmet_3a},
        {"ShowFiyatFarkiMal_1", ShowFiyatFarkiMal_1},
        {"ShowFiyatFarkiMal_2a", ShowFiyatFarkiMal_2a}};
    for (const auto &[name, show] : service)
        main.setOpener(QString::fromLatin1(name), [show](const QVariantList &arguments) {
            show(arguments.value(0, 0).toInt());
            return QVariant();
        });
    main.setOpener(QStringLiteral("ShowFiyatFarkiMal_2"), [](const QVariantList &) -> QVariant {
        throw AppError(UnavailableScreenText(QStringLiteral("Mal Alımı Fiyat Farkı Hesabı (2)")));
    });
    gKalemYapilandirmaHooks.closePaymentScreens = [] {
        CloseYapilanIslerListesi();
        CloseFiyatFarkiHizmetScreens();
        CloseFiyatFarkiMalScreens();
    };
}
