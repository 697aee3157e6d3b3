#pragma once

#include "DatabaseTest.h"
#include "DmDosya.h"

// A suite whose screens work on the main data module: one TdmDosya lives on
// the suite's fresh database for the whole suite, as it does for the program.
class DataModuleTest : public DatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        dm = new TdmDosya(false);
    }
    static void TearDownTestSuite()
    {
        delete dm;
        dm = nullptr;
        DatabaseTest::TearDownTestSuite();
    }

    static inline TdmDosya *dm = nullptr;
};
