#include "PriceDifferenceOpeners.h"

#include "AppError.h"
#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmYapilanIslerListesi.h"

#include <utility>

void WirePriceDifferenceScreens(TFrmMain &main)
{
    const std::pair<const char *, void (*)(int)> service[] = {
        {"ShowFiyatFarkiHizmet_2", ShowFiyatFarkiHizmet_2},
        {"ShowFiyatFarkiHizmet_3", ShowFiyatFarkiHizmet_3},
        {"ShowFiyatFarkiHizmet_3a", ShowFiyatFarkiHizmet_3a}};
    for (const auto &[name, show] : service)
        main.setOpener(QString::fromLatin1(name), [show](const QVariantList &arguments) {
            show(arguments.value(0, 0).toInt());
            return QVariant();
        });
    const std::pair<const char *, const char *> goods[] = {
        {"ShowFiyatFarkiMal_1", "Mal Alımı Fiyat Farkı Hesabı (1)"},
        {"ShowFiyatFarkiMal_2", "Mal Alımı Fiyat Farkı Hesabı (2)"},
        {"ShowFiyatFarkiMal_2a", "Mal Alımı Fiyat Farkı Hesabı (2a)"}};
    for (const auto &[name, screen] : goods)
        main.setOpener(QString::fromLatin1(name), [screen](const QVariantList &) -> QVariant {
            throw AppError(UnavailableScreenText(QString::fromUtf8(screen)));
        });
    gKalemYapilandirmaHooks.closePaymentScreens = [] {
        CloseYapilanIslerListesi();
        CloseFiyatFarkiHizmetScreens();
    };
}
