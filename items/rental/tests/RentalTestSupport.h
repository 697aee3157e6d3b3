#pragma once

#include "GoodsTestSupport.h"

#include "SqlDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QToolButton>

// The vehicle-rental and fuel item forms on files of the suite.
class RentalTest : public GoodsTest
{
protected:
    // Kaydet where the form shows it: on the holiday page of a two-page kind.
    static void save(StandardItemForm &form)
    {
        if (form.PTatilGunleri && form.PCPozKaydi->currentIndex() == 0)
            form.AcIleri->trigger();
        form.AcKaydet->trigger();
    }

    // Number, name and unit price as typed; the unit from the list or typed.
    static void typeItem(StandardItemForm &form, const QString &number, const QString &unit)
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Araç ") + number);
        if (form.lcbPuantajBirim)
            choose(form.lcbPuantajBirim, form.lcbPuantajBirim->findText(unit));
        else
            typeInto(form.EDBIRIMI, unit);
        typeInto(form.EDMIKTAR, QStringLiteral("2"));
        if (form.EDBIRIM_FIYATI->isVisibleTo(&form))
            typeInto(form.EDBIRIM_FIYATI, QStringLiteral("1000"));
        else
            typeInto(form.EDPURSANTAJ, QStringLiteral("10"));
    }

    static int rowCount(const QString &fromPart, const SqlParams &params)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromPart, params).toInt();
    }
};
