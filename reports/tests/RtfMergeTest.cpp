/*
 * Checks the merge of RTF templates from the outside: a short RTF body with [[...]] tokens goes
 * into MergeRtf and the resulting text is compared. Environment supplies what the tokens refer to,
 * namely variables, numbered memory tables and the template functions, and keeps changes to
 * variables between merges. The later tests call the template functions directly with hand-made
 * arguments, and check the variable defaults. Expected texts follow Turkish number and date
 * formats and are partly RTF escapes, so a change of format or encoding shows up here.
 */
#include "AppError.h"
#include "Decimal.h"
#include "MemTable.h"
#include "ReportDataSets.h"
#include "ReportVariables.h"
#include "RtfMerge.h"
#include "RtfText.h"
#include "TemplateFunctions.h"

#include <QDate>
#include <QImage>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Variables, listed memory tables and the template functions, as the print
// core hands them to the merge.
class Environment : public MergeEnvironment
{
public:
    ReportVariables vars;
    // Tables by slot number, owned by the test. A null pointer means the slot is listed but has no
    // data, which differs from a slot that is not in the hash.
    QHash<int, MemTable *> tables;
    TemplateFunctionContext context;

    bool variable(const QString &name, QVariant &value) const override
    {
        return vars.value(name, value);
    }
    void setVariable(const QString &name, const QVariant &value) override { vars.set(name, value); }
    // Builds the source of a slot on first use and keeps it, so later calls return the same
    // pointer. An unlisted slot and a null table both give nullptr; slotListed() tells the two
    // apart. Replacing the table of a slot after its first use has no effect, since the stored
    // source is found first.
    const MergeSource *dataSet(int slot) const override
    {
        auto it = sources_.find(slot);
        if (it == sources_.end() && tables.value(slot))
            it = sources_.emplace(slot, MergeSourceFor(tables.value(slot))).first;
        return it == sources_.end() ? nullptr : it->second.get();
    }
    bool slotListed(int slot) const override { return tables.contains(slot); }
    // Hands the function a setter that writes to vars. That is how a counter such as GSiraNo1
    // keeps its value from one row to the next.
    bool callFunction(const QString &name, QList<MergeArgument> &arguments,
                      QVariant &result) override
    {
        return CallTemplateFunction(
            name, arguments, context,
            [this](const QString &n, const QVariant &v) { vars.set(n, v); }, result);
    }

private:
    // Mutable because dataSet() is const and still fills it.
    mutable std::map<int, std::unique_ptr<MergeSource>> sources_;
};

// Wraps the body in the smallest document the tests need. Code page 1254 decides how \'xx bytes
// are read, and the space after \f0 ends that control word so it does not run into the body.
QByteArray doc(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "}";
}

// Returns the whole document, header and closing brace included, so tests look for a part of it or
// compare with doc(). The environment may be changed by the merge.
std::string merged(const QByteArray &body, Environment &env)
{
    return MergeRtf(doc(body), env).toStdString();
}

} // namespace

TEST(RtfMerge, VariablesSurviveControlWordsThatSplitThemAndKeepTheirFormatting)
{
    Environment env;
    env.vars.set(QStringLiteral("Yuklenici"), QStringLiteral("Şen İnşaat Ltd.\rAli Çağ"));
    env.vars.set(QStringLiteral("YukleniciKontrol"), true);
    // The three tokens are broken up in different ways: by a group, by control words and by an
    // escaped letter, \'59 being the Y of Yuklenici.
    const std::string out =
        merged("[[Yuk{\\b leni}ci]] / [[\\i YukleniciKontrol\\i0 ]] / [[\\'59uklenici]]", env);
    // Turkish letters leave as code page 1254 bytes, the line break as \line,
    // the split control words stay behind the value so groups stay balanced.
    EXPECT_THAT(out, HasSubstr("\\'deen \\'ddn\\'feaat Ltd.\\line Ali \\'c7a\\'f0{\\b }"));
    EXPECT_THAT(out, HasSubstr("True\\i \\i0 "));
    EXPECT_THAT(out, Not(HasSubstr("[[")));
    // A brace lost or doubled while joining the split token would make the document unreadable.
    EXPECT_EQ(std::count(out.begin(), out.end(), '{'), std::count(out.begin(), out.end(), '}'));
}

TEST(RtfMerge, TurkishLettersInTokensAreReadFromCodePageAndUnicodeEscapes)
{
    Environment env;
    MemTable items({QStringLiteral("TANIMI")});
    items.appendRow({{QStringLiteral("TANIMI"), QStringLiteral("x")}});
    env.tables.insert(5, &items);
    // A literal argument written by a word processor as \u305? and \'fe.
    const std::string out = merged("[[FNTarihSaat(5.TANIMI, \"\\u351?a\\'fe\")]]", env);
    EXPECT_THAT(out, HasSubstr("Ge\\'e7ersiz Tarih/Saat"));
    // ı and € have bytes in code page 1254. The emoji has none and goes out as two UTF-16 halves,
    // written as signed 16-bit numbers: 0xD83D is 55357, less 65536 gives -10179, and 0xDE00 gives
    // -8704. Each is followed by ? for readers without Unicode.
    EXPECT_EQ(RtfEscape(QStringLiteral("ı€😀")).toStdString(), "\\'fd\\'80\\u-10179?\\u-8704?");
}

TEST(RtfMerge, TableRowAndParagraphBandsRepeatPerRowOfTheirSlot)
{
    Environment env;
    MemTable rows({QStringLiteral("KODU"), QStringLiteral("TUTAR")});
    rows.appendRow({{QStringLiteral("KODU"), QStringLiteral("A-1")},
                    {QStringLiteral("TUTAR"), QVariant::fromValue(*Decimal::parse(u"1234.5"))}});
    rows.appendRow({{QStringLiteral("KODU"), QStringLiteral("B-2")},
                    {QStringLiteral("TUTAR"), QVariant::fromValue(*Decimal::parse(u"-2"))}});
    MemTable empty({QStringLiteral("KODU")});
    env.tables.insert(9, &rows);
    env.tables.insert(7, &empty);
    // The ROW token sits in the second cell but repeats the whole row from \trowd to \row. A band
    // may be closed by END with or without its number, and a field may be written with a dot or a
    // colon.
    const std::string out = merged(
        "\\trowd\\cellx1000\\cellx2000 [[FNSiraNo(GSiraNo1)]]\\cell [[9.KODU]] [[ROW 9]]"
        "[[FNRoundFinancial(9.TUTAR)]]\\cell\\row "
        "\\pard [[BAND 7]]bo\\'fe [[7.KODU]]\\par [[END]]"
        "\\pard [[BAND 9]][[9:KODU]]; [[END 9]] son: [[9.KODU]] [[FNKayitSay(9.KODU)]]",
        env);
    // The counter gives 1 and 2, the band tokens leave no trace, and 1234.5 is printed with two
    // decimals and a grouping point.
    EXPECT_THAT(out, HasSubstr("\\trowd\\cellx1000\\cellx2000 1\\cell A-1 1.234,50 TL\\cell\\row "
                               "\\trowd\\cellx1000\\cellx2000 2\\cell B-2 -2,00 TL\\cell\\row "));
    // Slot 7 has no rows, so its band disappears together with the fixed text and the \par inside
    // it.
    EXPECT_THAT(out, Not(HasSubstr("bo\\'fe")));
    // Outside a band a field reads the dataset's current row.
    EXPECT_THAT(out, HasSubstr("\\pard A-1; B-2;  son: A-1 2"));
    // The counter ends at the number of rows and is still readable after the merge.
    EXPECT_EQ(env.vars.value(QStringLiteral("GSiraNo1")).toInt(), 2);
}

TEST(RtfMerge, ABandInsideABandWalksTheDetailRowsOfTheOuterRow)
{
    Environment env;
    MemTable items({QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("KODU")});
    // The ids 7, 3 and 9 are deliberately out of order: the outer band has to follow the table's
    // row order, not the id.
    items.appendRow({{QStringLiteral("DOSYA_POZ_ID"), 7}, {QStringLiteral("KODU"), QStringLiteral("K1")}});
    items.appendRow({{QStringLiteral("DOSYA_POZ_ID"), 3}, {QStringLiteral("KODU"), QStringLiteral("K2")}});
    items.appendRow({{QStringLiteral("DOSYA_POZ_ID"), 9}, {QStringLiteral("KODU"), QStringLiteral("K3")}});
    MemTable lines({QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("TANIM")});
    // This link is what allows band 50 inside band 49: its rows are limited to those with the id
    // of the current item. The ids are int in one table and qlonglong in the other, so they have
    // to match by value.
    lines.setMasterField(QStringLiteral("DOSYA_POZ_ID"));
    // Rows of the items interleave; each item meets its own, in their order.
    for (const auto &[item, label] : std::initializer_list<std::pair<int, const char *>>{
             {3, "x1"}, {7, "a1"}, {3, "x2"}, {7, "a2"}})
        lines.appendRow({{QStringLiteral("DOSYA_POZ_ID"), QVariant::fromValue(qlonglong(item))},
                         {QStringLiteral("TANIM"), QLatin1String(label)}});
    MemTable plain({QStringLiteral("KODU")});
    env.tables.insert(49, &items);
    env.tables.insert(50, &lines);
    env.tables.insert(5, &plain);
    // Inside the inner band 49.KODU still reads the outer row. K3 has no lines, so its inner band
    // prints nothing while the outer text around it stays.
    EXPECT_EQ(merged("[[BAND 49]]<[[49.KODU]]:[[BAND 50]] [[50.TANIM]]/[[49.KODU]][[END 50]]>"
                     "[[END 49]]",
                     env),
              doc("<K1: a1/K1 a2/K1><K2: x1/K2 x2/K2><K3:>").toStdString());
    // A table row repeating inside an item's band is linked the same way.
    EXPECT_THAT(merged("[[BAND 49]][[49.KODU]]\\trowd\\cellx1000 [[ROW 50]][[50.TANIM]]\\cell"
                       "\\row [[END]]",
                       env),
                HasSubstr("K2\\trowd\\cellx1000 x1\\cell\\row \\trowd\\cellx1000 x2\\cell\\row K3"));
    // Slot 5 has no master field, so nothing says which of its rows belong to an item, and the
    // merge must refuse. ADD_FAILURE catches the case where no exception comes.
    try {
        merged("[[BAND 49]][[BAND 5]]x[[END]][[END]]", env);
        ADD_FAILURE() << "a band of an unlinked dataset inside another was merged";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Şablonda 5 numaralı veri kümesinin bandı 49 "
                                              "numaralı veri kümesinin bandı içinde; 5, 49 "
                                              "kümesine bağlı değil."));
    }
}

TEST(RtfMerge, TemplateFaultsNameTheToken)
{
    Environment env;
    MemTable rows({QStringLiteral("KODU")});
    env.tables.insert(9, &rows);
    env.tables.insert(3, nullptr); // listed, but its screen is not open
    // Returns the text of the AppError, or "no error" if the merge went through, so faults and
    // accepted templates are checked alike.
    const auto message = [&env](const QByteArray &body) {
        try {
            MergeRtf(doc(body), env);
        } catch (const AppError &e) {
            return e.message().toStdString();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("[[Yoktur]]"), "Şablonda bilinmeyen değişken: [[Yoktur]].");
    EXPECT_EQ(message("[[FNYok(1)]]"), "Şablonda bilinmeyen fonksiyon: FNYok ([[FNYok(1)]]).");
    // Slot 4 is not in the tables at all, which is a fault; slot 3 is listed with a null table and
    // is accepted further down.
    EXPECT_THAT(message("[[4.KODU]]"), HasSubstr("4 numaralı veri kümesi raporun veri listesinde"));
    EXPECT_THAT(message("[[BAND 9]] x"), HasSubstr("kapanmıyor"));
    EXPECT_THAT(message("[[ROW 9]]"), HasSubstr("tablo satırında değil"));
    EXPECT_THAT(message("[[KaseTip"), HasSubstr("kapanmamış"));
    // An empty slot prints nothing for its fields and no rows for its bands.
    EXPECT_EQ(message("[[3.HERHANGI]][[BAND 3]]x[[END]]"), "no error");
    // The table now has a row, so the complaint is about the field name and not about missing
    // data.
    rows.appendRow({{QStringLiteral("KODU"), QStringLiteral("A")}});
    EXPECT_THAT(message("[[9.YOK_ALAN]]"), HasSubstr("alanı 9 numaralı veri kümesinde yok"));
}

TEST(TemplateFunctions, ListKeepsItsOrderWithTheEmptyEntry13)
{
    const QStringList &names = TemplateFunctionNames();
    // An ASSERT, because the lines below index up to 28 and must not run on a shorter list.
    ASSERT_EQ(names.size(), 29);
    EXPECT_EQ(names[0], QStringLiteral("FNCurrYaziyla"));
    // The empty entry holds its place; dropping it would move every later name down by one.
    EXPECT_TRUE(names[13].isEmpty());
    EXPECT_EQ(names[17], QStringLiteral("EkValue"));
    EXPECT_EQ(names[28], QStringLiteral("FNRound4Bas"));
}

TEST(TemplateFunctions, ResultsByArgument)
{
    TemplateFunctionContext context;
    // These settings decide the decimals: three for FNRound and four for the two FNRoundBF
    // functions. paymentStart supplies the month and year for FNPuantajTarih.
    context.decimalOnBas = 3;
    context.decimalBirimFiyat = 4;
    context.paymentStart = QDate(2024, 3, 1);
    MemTable dates({QStringLiteral("G_5"), QStringLiteral("TARIH"), QStringLiteral("ZAMAN"),
                    QStringLiteral("SAAT")});
    dates.appendRow({{QStringLiteral("TARIH"), QDate(2024, 3, 9)},
                     {QStringLiteral("ZAMAN"), QDateTime(QDate(2024, 3, 9), QTime(14, 5))},
                     {QStringLiteral("SAAT"), QTime(8, 30)}});
    const auto source = MergeSourceFor(&dates);
    // Makes an argument as if read from row 0 of the table. The value is given separately and need
    // not equal the cell, so a test can pair a field name with any value.
    const auto fieldArg = [&source](const char *name, const QVariant &value) {
        MergeArgument a;
        a.kind = MergeArgument::Kind::Field;
        a.name = QLatin1String(name);
        a.value = value;
        a.source = source.get();
        a.row = 0;
        return a;
    };
    // A literal has a value but no field name, source or row, and functions that depend on those
    // have to cope without them.
    const auto lit = [](const QVariant &value) {
        MergeArgument a;
        a.value = value;
        return a;
    };
    const auto dec = [](const char *text) {
        return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
    };
    // Takes the arguments by value because the function receives them by reference and may change
    // them. No setter is passed, so this helper suits functions that do not write variables.
    const auto call = [&context](const char *name, QList<MergeArgument> args) {
        QVariant result;
        EXPECT_TRUE(CallTemplateFunction(QLatin1String(name), args, context, {}, result)) << name;
        return MergeValueText(result).toStdString();
    };
    EXPECT_EQ(call("FNNumber", {lit(dec("3"))}), "3");
    EXPECT_EQ(call("FNNumber", {lit(dec("3.25"))}), "3,25");
    EXPECT_EQ(call("FNNumber", {lit(dec("-3.25"))}), "-3,25");
    // A part the function does not know gives a message; so does asking a date for its time or a
    // time for its date, as below. A null value gives empty text.
    EXPECT_EQ(call("FNTarihSaat", {fieldArg("TARIH", QDate(2024, 3, 9)), lit(QString(" "))}),
              "Geçersiz Tip");
    EXPECT_EQ(call("FNTarihSaat", {fieldArg("ZAMAN", QDateTime(QDate(2024, 3, 9), QTime(14, 5))),
                                   lit(QStringLiteral("Saat"))}),
              "14:05");
    EXPECT_EQ(call("FNTarihSaat", {fieldArg("TARIH", QDate(2024, 3, 9)), lit(QStringLiteral("S"))}),
              "Tarih Alanı");
    EXPECT_EQ(call("FNTarihSaat", {fieldArg("SAAT", QTime(8, 30)), lit(QStringLiteral("T"))}),
              "Saat Alanı");
    EXPECT_EQ(call("FNTarihSaat", {fieldArg("TARIH", QVariant()), lit(QStringLiteral("T"))}), "");
    // Null gives a space of its own, so it can be told apart from false.
    EXPECT_EQ(call("FNBooleanToStr", {lit(true)}), "P");
    EXPECT_EQ(call("FNBooleanToStr", {lit(dec("0"))}), "O");
    EXPECT_EQ(call("FNBooleanToStr", {lit(QVariant())}), " ");
    EXPECT_THAT(call("FNCurrYaziyla", {lit(dec("-12.5"))}), testing::StartsWith("Eksi "));
    EXPECT_EQ(call("FNRound", {lit(dec("1234.5675"))}), "1.234,568");
    EXPECT_EQ(call("FNRoundBF", {lit(dec("2.5"))}), "2,5000 TL");
    EXPECT_EQ(call("FNRoundBF2", {lit(dec("2.5"))}), "2,5000");
    // A half is rounded away from zero: 1000.005 becomes 1000.01, where rounding to the even digit
    // would give 1000.00.
    EXPECT_EQ(call("FNRoundFinancial2", {lit(dec("1000.005"))}), "1.000,01");
    EXPECT_EQ(call("FNRound6Bas", {lit(dec("0.1234565"))}), "0,123457");
    EXPECT_EQ(call("FNRoundYaziyla", {lit(QVariant())}), "0");
    // The day comes from the field name: G_5 with a payment starting in March 2024 is 5 March,
    // whatever the value. The literal below has no name and gives empty text.
    EXPECT_EQ(call("FNPuantajTarih", {fieldArg("G_5", QVariant())}), "05.03.2024");
    EXPECT_EQ(call("FNPuantajTarih", {lit(dec("5"))}), "");
    EXPECT_EQ(call("FNShortDate", {fieldArg("ZAMAN", QDateTime(QDate(2024, 3, 9), QTime(1, 0)))}),
              "03.2024");
    EXPECT_EQ(call("FNShortDate", {fieldArg("G_5", QStringLiteral("x"))}), "Geçersiz Tarih");
    // The number counts days from 30.12.1899, so 45000 falls on 15.03.2023.
    EXPECT_EQ(call("FNFloatToDate", {fieldArg("G_5", dec("45000"))}), "15.03.2023");
    EXPECT_EQ(call("isnull", {fieldArg("G_5", QVariant())}), "True");
    // The value is 1 in all three calls; the different answer for TARIH therefore comes from the
    // field name.
    EXPECT_EQ(call("ftype", {lit(dec("1"))}), "1");
    EXPECT_EQ(call("ftype", {fieldArg("ILERLEMEDURUMU", dec("1"))}), "1");
    EXPECT_EQ(call("ftype", {fieldArg("TARIH", dec("1"))}), "2");
    // Counts the rows of the argument's source, here one, and gives 0 when there is no argument.
    EXPECT_EQ(call("fnRecordCount", {fieldArg("TARIH", dec("1"))}), "1");
    EXPECT_EQ(call("fnRecordCount", {}), "0");
    EXPECT_EQ(call("FNMesaiSaat", {lit(QStringLiteral("T"))}), "");
    EXPECT_EQ(call("FNMesaiSaat", {lit(QStringLiteral("R"))}), "R");
    QVariant picture;
    // Called directly because the result is a picture, which the helper would turn into text.
    ASSERT_TRUE(CallTemplateFunction(QStringLiteral("EkValue"), {lit(dec("40.4"))}, context, {},
                                     picture));
    const QImage bar = picture.value<QImage>();
    EXPECT_EQ(bar.size(), QSize(100, 16));
    // The bar has one pixel per percent, so 40.4 is filled up to x = 40 and white from 41.
    EXPECT_EQ(bar.pixelColor(40, 5), QColor(128, 0, 0));
    EXPECT_EQ(bar.pixelColor(41, 5), QColor(Qt::white));
}

TEST(ReportVariables, DefaultsAndUnknownNames)
{
    ReportVariables vars;
    // Adding or removing a variable changes this count, so it has to be updated with the list.
    EXPECT_EQ(vars.count(), 92);
    // The name is written in lower case on purpose: lookup ignores case.
    EXPECT_EQ(vars.value(QStringLiteral("puantajtablo")).toString(), QStringLiteral("50"));
    EXPECT_EQ(MergeValueText(vars.value(QStringLiteral("PrmAciklamaGorunsun"))),
              QStringLiteral("True"));
    EXPECT_EQ(MergeValueText(vars.value(QStringLiteral("YukleniciKontrol"))),
              QStringLiteral("False"));
    EXPECT_EQ(vars.value(QStringLiteral("R_EkKesintiAciklama")).toString(),
              QStringLiteral("- Ek Kesinti"));
    // Setting an unknown name throws instead of creating a variable, so a misspelt name does not
    // go unnoticed.
    EXPECT_THROW(vars.set(QStringLiteral("Bilinmeyen"), 1), AppError);
}
