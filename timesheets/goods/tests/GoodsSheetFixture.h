/*
 * Prepares the goods receipt tests: on top of the base fixture it registers the openers of the
 * three receipt sheets, and it builds a main item with an overtime sub-item whose ids the tests
 * use to read the transferred lines.
 */
#pragma once

#include "GarbageSheetFixture.h"
#include "TfrmPuantajCetveliP15.h"

#include "ReportCall.h"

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
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP15"), ShowPuantajCetveliP15);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP24"), ShowPuantajCetveliP24);
    }
    void TearDown() override
    {
        for (const char *name : {"ShowPuantajCetveliP15", "ShowPuantajCetveliP24"})
            UnregisterPuantajOpener(QLatin1String(name));
        // The switch is global, so a value left on by one test would reach the next.
        gReportValues.Item.AciklamaGorunsun = false;
        GarbageSheetFixture::TearDown();
    }

    // The sub-item has kind 0 and the main item as its parent. The main id is returned, and a
    // second call overwrites overtimeItem.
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
