/*
 * Checks fields that are added to a dataset beyond those its query returns: data fields that are
 * posted, calculated ones that live only in memory, and lookup fields filled from another dataset.
 * Most tests start from Items, which leaves FIYAT out of its query so that it can be added later.
 * Values are set through the dataset, and stored() then reads the table directly to show what was
 * really written.
 */
#include "DataFixtures.h"
#include "SqlDataSet.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The items of file 1 without their price column, which a screen adds back.
struct Items
{
    SqlDataSet q{QStringLiteral("SELECT KALEM_ID, DOSYA_ID, KODU, MIKTAR FROM T_KALEM "
                                "WHERE DOSYA_ID = :PrmDosyaID ORDER BY KALEM_ID")};
    Items()
    {
        q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
        // Given without the colon here, the name still reaches the :PrmDosyaID placeholder.
        q.setParam(QStringLiteral("PrmDosyaID"), 1);
    }
};

// A column name cannot be a bound parameter, so it is placed into the text and must come from the
// test itself; the key is bound.
QVariant stored(const QString &column, int kalemId)
{
    return QueryScalar(QStringLiteral("SELECT %1 FROM T_KALEM WHERE KALEM_ID = :id").arg(column),
                       {{QStringLiteral(":id"), kalemId}});
}

} // namespace

class RunTimeFieldsTest : public ItemTablesTest
{
};

TEST_F(RunTimeFieldsTest, DataFieldAddedToAnOpenDataSetTakesItsTypeAndPosts)
{
    Items items;
    items.q.open();
    FieldInfo fiyat(QStringLiteral("FIYAT"), FieldType::Currency, FieldKind::Data, 10);
    fiyat.displayLabel = QStringLiteral("Fiyat");
    // FIYAT exists in the table but was not in the rows fetched, so the field starts as NULL until
    // it is set.
    items.q.addField(fiyat);
    items.q.addField(FieldInfo(QStringLiteral("NOTU"), FieldType::String, FieldKind::Data, 3));
    EXPECT_TRUE(items.q.isNull(QStringLiteral("FIYAT")));
    EXPECT_FALSE(items.q.isCalculated(QStringLiteral("FIYAT")));
    EXPECT_EQ(items.q.fieldInfo(items.q.fieldIndex(QStringLiteral("fiyat"))).displayLabel,
              QStringLiteral("Fiyat"));

    items.q.edit();
    // The field's type decides how a value is kept: this text becomes a Decimal. NOTU has size 3,
    // so its text is cut to uzu when set, and that is also what gets stored.
    items.q.setValue(QStringLiteral("FIYAT"), QStringLiteral("12.3456"));
    items.q.setValue(QStringLiteral("NOTU"), QStringLiteral("uzun not"));
    EXPECT_EQ(items.q.value(QStringLiteral("FIYAT")).metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(items.q.asString(QStringLiteral("NOTU")), QStringLiteral("uzu"));
    items.q.post();

    const int id = items.q.asInt(QStringLiteral("KALEM_ID"));
    EXPECT_EQ(Decimal::fromVariant(stored(QStringLiteral("FIYAT"), id)),
              *Decimal::parse(u"12.3456"));
    EXPECT_EQ(stored(QStringLiteral("NOTU"), id).toString(), QStringLiteral("uzu"));
    // Names are compared without regard to case, so kodu collides with the query's KODU.
    EXPECT_THROW(items.q.addField(FieldInfo(QStringLiteral("kodu"))), AppError);
}

TEST_F(RunTimeFieldsTest, CalculatedFieldWithoutAFunctionHoldsWhatTheScreenSetsAndNeverPosts)
{
    Items items;
    items.q.addField(FieldInfo(QStringLiteral("SIRA"), FieldType::Integer, FieldKind::Calculated));
    items.q.open();
    ASSERT_EQ(items.q.recordCount(), 2);
    // No edit() is needed for a calculated field, and the dataset stays in Browse. The text 7 is
    // turned into the integer 7.
    items.q.setValue(QStringLiteral("SIRA"), QStringLiteral("7"));
    items.q.next();
    items.q.setValue(QStringLiteral("SIRA"), 8);
    EXPECT_EQ(items.q.state(), SqlDataSet::State::Browse);
    // Values are kept for each row: row 0 still has its 7 while the cursor is on row 1, which
    // holds 8.
    EXPECT_EQ(items.q.valueAt(0, items.q.fieldIndex(QStringLiteral("SIRA"))), QVariant(7));
    // The field reports itself read-only, yet setValue() accepted both values above.
    EXPECT_TRUE(items.q.isReadOnlyField(items.q.fieldIndex(QStringLiteral("SIRA"))));

    // An edit of the row keeps the value and sends only the real column.
    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), 4);
    items.q.post();
    EXPECT_EQ(items.q.asInt(QStringLiteral("SIRA")), 8);
}

// A screen whose added columns change (one per vehicle) takes one away: the
// fields after it keep their values, its name is free again, and a field of
// the query stays.
TEST_F(RunTimeFieldsTest, AddedFieldIsRemovedWithItsValues)
{
    Items items;
    items.q.open();
    for (const char *name : {"A", "B", "C"})
        items.q.addField(FieldInfo(QString::fromLatin1(name), FieldType::Integer,
                                   FieldKind::Calculated));
    items.q.setValue(QStringLiteral("A"), 1);
    items.q.setValue(QStringLiteral("C"), 3);
    // The removal happens in the middle of an edit, so the pending MIKTAR of 9 must survive it and
    // still be posted.
    items.q.edit();
    items.q.setValue(QStringLiteral("MIKTAR"), 9);
    // B sits between A and C. If the values did not move up with the fields, C would no longer
    // read 3.
    items.q.removeField(QStringLiteral("b"));
    // Added fields follow those of the query, so cutting off the first dataFieldCount() names
    // leaves just them.
    EXPECT_EQ(items.q.fieldNames().mid(items.q.dataFieldCount()),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(items.q.asInt(QStringLiteral("C")), 3);
    EXPECT_FALSE(items.q.hasField(QStringLiteral("B")));
    items.q.post();
    EXPECT_EQ(Decimal::fromVariant(
                  stored(QStringLiteral("MIKTAR"), items.q.asInt(QStringLiteral("KALEM_ID")))),
              Decimal(9));
    // The freed name is added at the end and does not return to its old place: the order is now A,
    // C, B.
    items.q.addField(FieldInfo(QStringLiteral("B"), FieldType::Integer, FieldKind::Calculated));
    EXPECT_EQ(items.q.fieldIndex(QStringLiteral("B")), items.q.fieldCount() - 1);
    EXPECT_THROW(items.q.removeField(QStringLiteral("KODU")), AppError);
}

TEST_F(RunTimeFieldsTest, LookupFieldFollowsTheOtherDataSetAndCanBeFiltered)
{
    // Being declared first, it outlives kalemler, which is given its address as the lookup source.
    SqlDataSet dosyalar(QStringLiteral("SELECT DOSYA_ID, DOSYA_ADI FROM T_DOSYA"));
    SqlDataSet kalemler(QStringLiteral("SELECT * FROM T_KALEM ORDER BY KALEM_ID"));
    kalemler.open();
    kalemler.addField(
        FieldInfo(QStringLiteral("L_DOSYA"), FieldType::String, FieldKind::Lookup, 100));
    kalemler.setLookup(QStringLiteral("L_DOSYA"), QStringLiteral("DOSYA_ID"), &dosyalar,
                       QStringLiteral("DOSYA_ID"), QStringLiteral("DOSYA_ADI"));
    EXPECT_TRUE(kalemler.isNull(QStringLiteral("L_DOSYA"))); // lookup still closed
    // Opening the source is enough: the lookup values appear without reopening kalemler or setting
    // the lookup again.
    dosyalar.open();
    QStringList names;
    for (int row = 0; row < kalemler.recordCount(); ++row)
        names.append(
            kalemler.valueAt(row, kalemler.fieldIndex(QStringLiteral("L_DOSYA"))).toString());
    EXPECT_THAT(names, ElementsAre(QStringLiteral("Temizlik"), QStringLiteral("Temizlik"),
                                   QStringLiteral("Yemek")));
    // The filter can use the looked-up name, which is not a column of the query. Only the item of
    // file 2 remains.
    kalemler.setFilter([](const DataRow &row) {
        return row.asString(QStringLiteral("L_DOSYA")) == QStringLiteral("Yemek");
    });
    ASSERT_EQ(kalemler.recordCount(), 1);
    EXPECT_EQ(kalemler.asString(QStringLiteral("KODU")), QStringLiteral("B-01"));
    // KODU comes from the query and is not a lookup field, so it cannot be given a source.
    EXPECT_THROW(kalemler.setLookup(QStringLiteral("KODU"), QStringLiteral("DOSYA_ID"), &dosyalar,
                                    QStringLiteral("DOSYA_ID"), QStringLiteral("DOSYA_ADI")),
                 AppError);
}

TEST_F(RunTimeFieldsTest, FieldChangedHookHearsEveryFieldSet)
{
    Items items;
    QStringList heard;
    // Setting KODU inside the hook calls the hook again. The test on the name ends this after one
    // more round, since KODU does not set anything itself.
    items.q.on.fieldChanged = [&](SqlDataSet &q, const QString &field) {
        heard.append(field);
        if (field.compare(QStringLiteral("MIKTAR"), Qt::CaseInsensitive) == 0)
            q.setValue(QStringLiteral("KODU"), QStringLiteral("A-01x"));
    };
    items.q.open();
    items.q.edit();
    items.q.setValue(QStringLiteral("miktar"), 5);
    // The names arrive in lower case, even for KODU set in capitals, so a hook has to compare them
    // without regard to case.
    EXPECT_THAT(heard, ElementsAre(QStringLiteral("miktar"), QStringLiteral("kodu")));
    EXPECT_EQ(items.q.asString(QStringLiteral("KODU")), QStringLiteral("A-01x"));
}
