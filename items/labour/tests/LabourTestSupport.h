#pragma once

#include "ItemTestSupport.h"
#include "LabourItem.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <memory>

// Labour items of service files: a unit-price file paying meal and
// transport, and an item row to compute on.
class LabourTest : public ItemTest
{
protected:
    static int labourFile(const QString &number, int sozlesmeTipi = 2, const QString &bedel = QStringLiteral("0"))
    {
        const int file = newFile(number);
        sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = :t, SOZLESME_BEDELI = CAST(:b AS numeric), "
                           "TESLIM_TARIHI = '2024-01-10', YEMBEDELVARMI = 1, YOLBEDELVARMI = 1, "
                           "YEMBAZBEDEL = 150, YEMEK_GUN_SAYISI = 22, YOLBAZBEDEL = 80, YOL_GUN_SAYISI = 22 "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":t"), sozlesmeTipi}, {QStringLiteral(":b"), bedel}, {QStringLiteral(":f"), file}});
        return file;
    }

    static std::unique_ptr<SqlDataSet> itemRow(int file)
    {
        auto q = std::make_unique<SqlDataSet>(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :f"));
        q->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
        q->setParam(QStringLiteral("f"), file);
        q->open();
        q->append();
        q->setValue(QStringLiteral("DOSYA_ID"), file);
        return q;
    }
};

// Labour items in files that pay overtime, with the overtime settings of the
// examples.
class OvertimeLabourTest : public LabourTest
{
protected:
    // The file opened with the settings (opening reads the settings again):
    // 8 and 4 working hours, surcharges of normalFazlaMesai and 100 %, 25 %
    // for longer work, 225 monthly hours.
    static void open(int file, int normalFazlaMesai = 50)
    {
        openFile(file);
        gNormalFazlaMesai = normalFazlaMesai;
        gTatilFazlaMesai = 100;
        gFazlaSurelerdeCalisma = 25;
        gAylikCalismaSaati = 225;
        gNormalMesai = Decimal(8);
        gYarimMesai = Decimal(4);
    }

    void TearDown() override
    {
        gNormalFazlaMesai = gTatilFazlaMesai = gFazlaSurelerdeCalisma = gAylikCalismaSaati = 0;
        gNormalMesai = gYarimMesai = Decimal();
        LabourTest::TearDown();
    }

    // A unit-price file paying meal and transport, and overtime unless told
    // otherwise, with 8 daily hours.
    static int overtimeFile(const QString &number, bool fazlaMesai = true)
    {
        const int file = labourFile(number);
        sql(QStringLiteral("UPDATE DOSYA SET FAZLA_MESAI_VAR = :v, MESAI = 8 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":v"), fazlaMesai ? 1 : 0}, {QStringLiteral(":f"), file}});
        return file;
    }
};
