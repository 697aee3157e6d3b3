/*
 * Checks ColumnRefusal against column descriptions that come from a live query, comparing the
 * whole refusal text for each pair of column and value. An empty text means the value is accepted.
 */
#include "ColumnFit.h"
#include "DataFixtures.h"
#include "Decimal.h"
#include "SqlDataSet.h"

#include <QDate>

namespace {

using ColumnFitTest = ItemTablesTest;

// The columns as the server describes them to the driver: what a typed value
// may go into and what is refused, with the refusal naming the field.
TEST_F(ColumnFitTest, AValueIsRefusedWhenItsColumnCannotHoldIt)
{
    // Only casted constants are selected, so the column types are fixed here and no table row
    // matters.
    SqlDataSet q(QStringLiteral(
        "SELECT 1::integer AS TAM, 1::smallint AS KISA, 1.5::numeric(7,2) AS TUTAR, "
        "1.5::numeric(19,4) AS PARA, 'a'::varchar(5) AS AD, 1.5::double precision AS ORAN, "
        "now()::date AS GUN, now()::timestamp(3) AS ZAMAN, 'x'::text AS NOT_"));
    q.open();
    const auto number = [](const char *text) {
        return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
    };
    // The value appears with a decimal comma in the messages, hence 9.5 is expected as "9,5".
    const QString wholeRefused =
        QStringLiteral("\"Alan\" İçin Girilen %1 Geçerli Bir Tam Sayı Değil..!");
    const QString tooBig = QStringLiteral("\"Alan\" İçin Girilen %1 Bu Alan İçin Çok Büyük..!");
    // Values sit on both sides of each limit. An integer ends at 2147483647, so 2147483648 is too
    // big; numeric(7,2) leaves five digits before the point, so 12345.67 fits and 123456.7 does
    // not, while 1.005 has one decimal too many. Text length counts characters, not bytes: "Şişli"
    // has five and fits varchar(5), "Ağaçlı" has six.
    const struct
    {
        const char *column;
        QVariant value;
        QString refusal;
    } cases[] = {
        {"TAM", number("7"), {}},
        {"TAM", number("9.5"), wholeRefused.arg(QStringLiteral("9,5"))},
        {"TAM", number("2147483648"), tooBig.arg(QStringLiteral("2147483648"))},
        {"TAM", QVariant(QStringLiteral("9,5")),
         QStringLiteral("\"Alan\" İçin Girilen 9,5 Geçerli Bir Sayı Değil..!")},
        {"TAM", QVariant(QStringLiteral("12")), {}},
        {"KISA", number("32767"), {}},
        {"KISA", number("40000"), tooBig.arg(QStringLiteral("40000"))},
        {"TUTAR", number("12345.67"), {}},
        {"TUTAR", number("123456.7"), tooBig.arg(QStringLiteral("123456,7"))},
        {"TUTAR", number("1.005"),
         QStringLiteral("\"Alan\" İçin Girilen 1,005 En Fazla 2 Ondalık Basamak Alır..!")},
        {"PARA", number("1234567.8912"), {}},
        {"AD", QVariant(QStringLiteral("Şişli")), {}},
        {"AD", QVariant(QStringLiteral("Ağaçlı")),
         QStringLiteral("\"Alan\" En Fazla 5 Karakter Alır..!")},
        {"ORAN", number("9.123456789"), {}},
        {"GUN", QVariant(QDate(2026, 12, 31)), {}},
        {"ZAMAN", QVariant(QDate(2026, 12, 31)), {}},
        {"NOT_", QVariant(QString(5000, QLatin1Char('x'))), {}},
        {"TAM", QVariant(), {}},
    };
    // The column and value are printed with a mismatch, since all cases share one assertion.
    for (const auto &c : cases)
        EXPECT_EQ(
            ColumnRefusal(q.column(QString::fromLatin1(c.column)), c.value, QStringLiteral("Alan")),
            c.refusal)
            << c.column << " " << c.value.toString().toStdString();
    // An unknown column name yields an invalid column instead of raising.
    EXPECT_FALSE(q.column(QStringLiteral("YOK")).isValid());
}

} // namespace
