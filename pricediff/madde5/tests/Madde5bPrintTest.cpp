/*
 * Checks two functions that prepare printed amounts: the text of a tax rate, and the filling of an
 * index table and a tax table from payment rows. The fixture inserts two items and a dated rate
 * into the database, then builds three in-memory rows, the last of which has no stored item. The
 * fill reads the rows together with the database, and lines() flattens each result table into
 * strings joined by a bar, so one comparison covers row order, column order and cell text.
 */
#include "Madde5bPrint.h"
#include "MemTable.h"
#include "QuantityFixture.h"

namespace {

TEST(OivRateTextTest, ShowsThePercentWithoutTrailingZeros)
{
    // The rate is stored as a fraction and shown times 100 with a decimal comma: 0.10 becomes 10
    // and 0.075 becomes 7,5.
    EXPECT_EQ(OivRateText(*Decimal::parse(u"0.10")), QStringLiteral("10 %"));
    EXPECT_EQ(OivRateText(*Decimal::parse(u"0.075")), QStringLiteral("7,5 %"));
    // At most two decimals are kept and a half goes up: 0.12345 is 12.345 percent, shown as 12,35.
    EXPECT_EQ(OivRateText(*Decimal::parse(u"0.12345")), QStringLiteral("12,35 %"));
    EXPECT_EQ(OivRateText(Decimal()), QStringLiteral("0 %"));
}

// Three e-communications items of the payment's file: one without a tax
// kind (the shipped 10 % of kind 1), one of kind 3 whose rate is 1 from the
// payment's start, one coded apart.
class Madde5bPrintTest : public QuantityFixture
{
protected:
    void SetUp() override
    {
        // The inherited setup runs first, because the inserts below use file and payment, which
        // this class does not declare itself.
        QuantityFixture::SetUp();
        // Only an index with a code will do: in SQL a NULL code would turn the whole joined text
        // expected by the test into NULL.
        index = scalar(QStringLiteral("SELECT min(ENDEKS_ID) FROM ENDEKS WHERE ENDEKS_KODU IS NOT NULL"))
                    .toInt();
        item("EH1", "Veri Hattı", "NULL");
        item("EH2", "Uydu Yayını", "3");
        sql(QStringLiteral("INSERT INTO OIV_ORAN (OIV_TIP_ID, TARIH, ORAN) SELECT 3, BAS_TARIHI, 1 "
                           "FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        rows.appendRow(row("EH1", "Veri Hattı", "990.00"));
        rows.appendRow(row("EH2", "Uydu Yayını", "500.005"));
        // An item code written as a value, never as text of the statement.
        rows.appendRow(row("X' OR '1'='1", "Başka", "10"));
    }

    void item(const char *code, const char *name, const char *kind)
    {
        // The kind goes in as SQL text so that it can be the word NULL as well as a number; the
        // other values are bound.
        sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, ENDEKS_ID, OIV_TIP_ID) "
                           "VALUES (:f, :k, :t, :e, %1)")
                .arg(QLatin1String(kind)),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":k"), QString::fromUtf8(code)},
             {QStringLiteral(":t"), QString::fromUtf8(name)},
             {QStringLiteral(":e"), index}});
    }

    static QVariantMap row(const char *code, const char *name, const char *amount)
    {
        return {{QStringLiteral("KODU"), QString::fromUtf8(code)},
                {QStringLiteral("TANIMI"), QString::fromUtf8(name)},
                {QStringLiteral("TUTAR"), QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount)))}};
    }

    static QStringList lines(const MemTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList cells;
            for (const QString &c : t.columns()) {
                const QVariant v = t.value(r, c);
                // Decimals are cut to two places here, so 500.005 reads as 500.01. A test that
                // cares about the third place has to look at the cell itself.
                cells << (v.userType() == qMetaTypeId<Decimal>()
                              ? v.value<Decimal>().toString(2)
                              : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    int index = 0;
    MemTable rows{{QStringLiteral("KODU"), QStringLiteral("TANIMI"), QStringLiteral("TUTAR")}};
    MemTable indexInfo{{QStringLiteral("KODU"), QStringLiteral("TANIMI"), QStringLiteral("ENDEKS")}};
    MemTable oiv{{QStringLiteral("TANIMI"), QStringLiteral("HAKEDIS_TUTARI"), QStringLiteral("OIV_ORAN"),
                  QStringLiteral("FF_ESAS_TUTAR")}};
};

TEST_F(Madde5bPrintTest, TheTaxInThePriceGivesEachItemsGrossAmountAndRate)
{
    const QString indexText =
        scalar(QStringLiteral("SELECT ENDEKS_KODU || ' - ' || ENDEKS FROM ENDEKS WHERE ENDEKS_ID = :e"),
               {{QStringLiteral(":e"), index}})
            .toString();
    // A leftover row that must be gone after the fill, which shows that the tables are replaced
    // and not added to.
    oiv.appendRow({{QStringLiteral("TANIMI"), QStringLiteral("eski")}});
    EHFFOivDetayDoldur(rows, indexInfo, oiv, {file, payment, true, 2});
    EXPECT_EQ(lines(indexInfo),
              (QStringList{QStringLiteral("EH1|Veri Hattı|") + indexText,
                           QStringLiteral("EH2|Uydu Yayını|") + indexText,
                           QStringLiteral("X' OR '1'='1|Başka|")}));
    // The gross amount is the net divided by one minus the rate: 990.00 / (1 - 0.10) = 1100.00. A
    // rate of 1 would make that divisor zero, so the amount stays as it is. The item without a
    // stored record gets a rate of 0 and keeps its 10.00.
    EXPECT_EQ(lines(oiv), (QStringList{QStringLiteral("Veri Hattı|1100.00|10 %|990.00"),
                                       QStringLiteral("Uydu Yayını|500.01|100 %|500.01"),
                                       QStringLiteral("Başka|10.00|0 %|10.00")}));
    EXPECT_EQ(oiv.value(1, QStringLiteral("HAKEDIS_TUTARI")).value<Decimal>().toString(3),
              QStringLiteral("500.005"))
        << "a rate of 1 prints the amount itself";

    // Second run on the same tables: the index rows stay at three instead of growing to six, and
    // the tax rows of the first run disappear.
    EHFFOivDetayDoldur(rows, indexInfo, oiv, {file, payment, false, 2});
    EXPECT_EQ(indexInfo.rowCount(), 3);
    EXPECT_EQ(oiv.rowCount(), 0) << "no tax rows when the tax is not in the price";
}

} // namespace
