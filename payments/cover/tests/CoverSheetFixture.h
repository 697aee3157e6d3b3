#pragma once

#include "AppError.h"
#include "CoverSheet.h"
#include "DbHelpers.h"
#include "QuantityFixture.h"

inline const QString kAmounts = QStringLiteral(
    "YUKLENICI_TUTAR::numeric(18,2)::text || '|' || KDV_TUTAR::numeric(18,2)::text || '|' || "
    "HAKEDIS_KESINTI_TUTAR::numeric(18,2)::text || '|' || "
    "HAKEDIS_TOPLAM_TUTAR::numeric(18,2)::text");

// The first payment of the unit-price service file, 100 units of an item
// priced 1,000.00 (service total 100,000.00), VAT 20, and the deduction
// template as the schema ships it: income tax 5 %, stamp duty 0.948 %,
// withholding of nine tenths and lines 4 to 8 without formulas.
class CoverSheetTest : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        // The suite's database is shared: every test starts from the shipped
        // template again, whatever an earlier one set on it.
        ExecSql(QStringLiteral("CREATE TABLE IF NOT EXISTS SEVK_KESINTI_LISTESI AS "
                               "SELECT * FROM KESINTI_LISTESI"));
        sql(QStringLiteral("DELETE FROM KESINTI_LISTESI"));
        sql(QStringLiteral("INSERT INTO KESINTI_LISTESI SELECT * FROM SEVK_KESINTI_LISTESI"));
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 0 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        work = item(QStringLiteral("H1"), 3, QStringLiteral("BIRIM_FIYATI, KDV, TEVKIFAT_ORAN_ID"),
                    QStringLiteral("1000, 10, 1"));
        row(payment, work, QStringLiteral("TOPLAM_MIKTAR = 100"));
        clearDeductions(payment);
    }

    void clearDeductions(int hakedis) const
    {
        sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), hakedis}});
    }

    CoverContext context(int hakedis) const
    {
        CoverContext c;
        c.dosyaId = file;
        c.hakedisId = hakedis;
        return c;
    }

    static const DeductionRow &line(const CoverSheet &cover, int siraNo)
    {
        for (const DeductionRow &r : cover.deductions())
            if (r.siraNo == siraNo)
                return r;
        throw AppError(QStringLiteral("no deduction row %1").arg(siraNo));
    }

    static QString amounts(int hakedis)
    {
        return scalar(QStringLiteral("SELECT %1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")
                          .arg(kAmounts),
                      {{QStringLiteral(":h"), hakedis}})
            .toString();
    }

    void setFormula(int hakedis, int siraNo, const QString &formula) const
    {
        sql(QStringLiteral(
                "UPDATE HAKEDIS_KESINTI SET FORMUL = :x WHERE HAKEDIS_ID = :h AND SIRA_NO = :s"),
            {{QStringLiteral(":x"), formula},
             {QStringLiteral(":h"), hakedis},
             {QStringLiteral(":s"), siraNo}});
    }

    int work = 0;
};
