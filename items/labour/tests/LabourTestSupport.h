#pragma once

#include "ItemTestSupport.h"
#include "LabourItem.h"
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
