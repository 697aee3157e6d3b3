#pragma once

#include "GarbageSheetFixture.h"
#include "TfrmPuantajCetveliP11.h"

#include <QTableView>

// The kind sheet fixture with the goods receipt sheets registered as the
// program registers them, and an item with its "/2" overtime sub-item.
class GoodsSheetFixture : public GarbageSheetFixture
{
protected:
    void SetUp() override
    {
        GarbageSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP11"), ShowPuantajCetveliP11);
    }

    int goodsItem(int kind)
    {
        const int id = addItem(QStringLiteral("B1"), kind);
        overtimeItem = addItem(QStringLiteral("B1/2"), 0, id);
        return id;
    }
    static int column(const TifrmPuantajCetveli &sheet, const char *name)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(name));
    }

    int overtimeItem = 0;
};
