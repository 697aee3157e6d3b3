/*
 * Inserts the database rows that the goods tests price: contract files, payments, items,
 * quantities, timesheet rows, indexes and prices. Helpers that create a row for later use return
 * its id, so a test goes from newFile to newPayment and an item, and then to setQuantity and the
 * timesheet rows. The price setters make sure that the row of the year or month exists and then
 * update one column, so they can be called again to change a price. Column names and lists of
 * column values go into the SQL as text; other values are bound.
 */
#pragma once

#include "DatabaseTest.h"
#include "Decimal.h"

#include <QDate>

// A goods contract file with its payments, items and published prices, as the
// goods price-difference tests need them. Each test makes its own file and
// fuel kind, so the tests share the database without seeing each other.
class GoodsFixture : public DatabaseTest
{
protected:
    static Decimal d(const char *text) { return Decimal::parse(QString::fromLatin1(text)).value(); }

    // columns and values become part of the SQL text, so they must agree in number and order, and
    // dates need their own quotes, as in '2031-01-15', 2, 1.
    static int newFile(const QString &columns, const QString &values)
    {
        // The function is inline, so its counter is shared by all sources of one test program and
        // the numbers MAL-1, MAL-2 and so on do not repeat within a run.
        static int serial = 0;
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, %1) "
                                     "VALUES (:no, 1, 2, %2) RETURNING DOSYA_ID")
                          .arg(columns, values),
                      {{QStringLiteral(":no"), QStringLiteral("MAL-%1").arg(++serial)}})
            .toInt();
    }

    static int newPayment(int file, const QString &start, const QString &end)
    {
        // The number runs on across files, so the first payment of a file need not be number 1.
        static int serial = 0;
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI) VALUES (:f, :n, :b, :e) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), QString::number(++serial)},
                       {QStringLiteral(":b"), start},
                       {QStringLiteral(":e"), end}})
            .toInt();
    }

    static int newItem(int file, const QString &code, const QString &columns,
                       const QString &values)
    {
        // The item is named after its code, such as "G-1 kalemi". The explicit QString makes the
        // sum a real string even where + builds a QStringBuilder expression.
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, %1) "
                                     "VALUES (:f, :k, :t, %2) RETURNING DOSYA_POZ_ID")
                          .arg(columns, values),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":t"), QString(code + QStringLiteral(" kalemi"))}})
            .toInt();
    }

    // The insert does nothing when the item already has a row in this payment, and the update then
    // sets MIKTAR alone. A repeated call changes the quantity and keeps the other columns.
    static void setQuantity(int payment, int item, const QString &quantity)
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p) "
                           "ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO NOTHING"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = CAST(:m AS double precision) "
                           "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":m"), quantity},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item}});
    }

    // A published index of its own number; the value stored under a month
    // applies to the month after it.
    static int indexNumbered(int number)
    {
        // An index that already has this number is reused, the one with the lowest id if there are
        // several. Indexes can therefore be shared between tests, unlike files and payments.
        const QVariant found = scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = :n "
                                                     "ORDER BY ENDEKS_ID LIMIT 1"),
                                      {{QStringLiteral(":n"), number}});
        if (!found.isNull())
            return found.toInt();
        return scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_NO, ENDEKS) VALUES (:n, :t) "
                                     "RETURNING ENDEKS_ID"),
                      {{QStringLiteral(":n"), number}, {QStringLiteral(":t"), QStringLiteral("Deneme")}})
            .toInt();
    }

    // index is the ENDEKS_ID that indexNumbered returns, not the published number. A row holds a
    // whole year and month picks the column, so 12 writes M12.
    static void setIndex(int index, int year, int month, const QString &value)
    {
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL) VALUES (:e, :y) "
                           "ON CONFLICT (ENDEKS_ID, YIL) DO NOTHING"),
            {{QStringLiteral(":e"), index}, {QStringLiteral(":y"), year}});
        sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M%1 = CAST(:v AS double precision) "
                           "WHERE ENDEKS_ID = :e AND YIL = :y")
                .arg(month),
            {{QStringLiteral(":v"), value}, {QStringLiteral(":e"), index}, {QStringLiteral(":y"), year}});
    }

    // A fuel kind of the test's own with the 20 % fuel VAT from 2024 on.
    static int newFuel()
    {
        // The rate table is shared by the tests, so the row is added only when none starts on that
        // day. Repeated calls leave a single rate.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, VERGIORANI) "
                           "SELECT '2024-01-01', 20 WHERE NOT EXISTS (SELECT 1 FROM "
                           "AKARYAKIT_VERGI_ORANLARI WHERE BASTARIHI = '2024-01-01')"));
        return scalar(QStringLiteral("INSERT INTO AKARYAKIT_TIPI (SIRA_NO, TANIMI) VALUES (99, 'Deneme "
                                     "Yakıtı') RETURNING AKARYAKIT_ID"))
            .toInt();
    }

    // A row holds one month with a column for each day: 5 March 2024 goes to year 2024, month 3,
    // column G_5. The price is entered with VAT.
    static void setFuelPrice(int fuel, const QDate &day, const QString &price)
    {
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY) SELECT :a, :y, :m "
                           "WHERE NOT EXISTS (SELECT 1 FROM AKARYAKIT_BAYI_SATIS WHERE AKARYAKIT_ID = :a "
                           "AND YIL = :y AND AY = :m)"),
            {{QStringLiteral(":a"), fuel}, {QStringLiteral(":y"), day.year()}, {QStringLiteral(":m"), day.month()}});
        sql(QStringLiteral("UPDATE AKARYAKIT_BAYI_SATIS SET G_%1 = CAST(:p AS double precision) "
                           "WHERE AKARYAKIT_ID = :a AND YIL = :y AND AY = :m")
                .arg(day.day()),
            {{QStringLiteral(":p"), price},
             {QStringLiteral(":a"), fuel},
             {QStringLiteral(":y"), day.year()},
             {QStringLiteral(":m"), day.month()}});
    }

    // Each call adds another receipt, even for the same day. fieldSira has to equal the SIRA_NO of
    // the item's quantity row for screen 2 to count the receipt.
    static void addReceipt(int payment, int fuel, const QDate &day, const QString &quantity,
                           int fieldSira = 1)
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, TARIH, MIKTAR, FIELDSIRA) "
                           "VALUES (:h, :a, :t, CAST(:m AS double precision), :s)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":a"), fuel},
             {QStringLiteral(":t"), day},
             {QStringLiteral(":m"), quantity},
             {QStringLiteral(":s"), fieldSira}});
    }

    // The fuel case: tender-day price 36.00 (30.00000 without the
    // 20 % VAT), unit price 20.00, 10 units a day at 42.00, 42.00, 42.00,
    // 43.20, 43.20 and 42.00.
    struct FuelCase
    {
        int file = 0, payment = 0, fuel = 0, item = 0;
    };
    // The fuel kind must exist before the item, which stores its id. tenderPrice changes only the
    // price of the tender day, and with it the base of the comparison.
    static FuelCase fuelCase(const QString &tenderPrice = QStringLiteral("36.00"))
    {
        FuelCase c;
        c.fuel = newFuel();
        c.file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE"), QStringLiteral("'2024-03-05', 1"));
        c.payment = newPayment(c.file, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"));
        c.item = newItem(c.file, QStringLiteral("Y-1"), QStringLiteral("AKARYAKIT_ID, BIRIM_FIYATI, PUANTAJ_CETVEL_ID"),
                         QStringLiteral("%1, 20.00, 10").arg(c.fuel));
        // The quantity equals the six receipts of 10 added below.
        setQuantity(c.payment, c.item, QStringLiteral("60"));
        setFuelPrice(c.fuel, QDate(2024, 3, 5), tenderPrice);
        // These make three runs of equal price: days 1 to 3, 4 to 5, and 6. The last returns to
        // the first price without being next to it. Without VAT they are 35 and 36.
        const char *prices[] = {"42.00", "42.00", "42.00", "43.20", "43.20", "42.00"};
        for (int day = 1; day <= 6; ++day) {
            setFuelPrice(c.fuel, QDate(2024, 4, day), QString::fromLatin1(prices[day - 1]));
            addReceipt(c.payment, c.fuel, QDate(2024, 4, day), QStringLiteral("10"));
        }
        return c;
    }

public:
    // A price of a month in the electricity base-price (ELEKTRIK_ENDEKS) or
    // ceiling (ELEKTRIK_TAVAN_FIYAT) table, in the column of the price type,
    // network and tariff.
    static void setElectricityPrice(bool ceiling, int year, int month, int fiyatTip, int sebeke,
                                    int tarife, const QString &value)
    {
        const QString table = ceiling ? QStringLiteral("ELEKTRIK_TAVAN_FIYAT") : QStringLiteral("ELEKTRIK_ENDEKS");
        // The lookup table names the column that holds this type, network and tariff. A
        // combination it does not list gives an empty name, and then the UPDATE below is not valid
        // SQL.
        const QString column = scalar(QStringLiteral("SELECT %1 FROM ELEKTRIK_FIYAT_KOLON WHERE FIYATTIP = :t "
                                                     "AND SEBEKE_TURU = :s AND TARIFE_TURU = :r")
                                          .arg(ceiling ? QStringLiteral("TAVAN_KOLON") : QStringLiteral("ENDEKS_KOLON")),
                                      {{QStringLiteral(":t"), fiyatTip},
                                       {QStringLiteral(":s"), sebeke},
                                       {QStringLiteral(":r"), tarife}})
                                   .toString();
        // One row serves all price types of a month, so the second type priced for that month
        // finds the row and only fills its own column. Table and column names cannot be bound,
        // which is why they are put in with arg.
        sql(QStringLiteral("INSERT INTO %1 (YIL, AY) VALUES (:y, :m) ON CONFLICT (YIL, AY) DO NOTHING").arg(table),
            {{QStringLiteral(":y"), year}, {QStringLiteral(":m"), month}});
        // A base price matters only through the ratio A2 / A1. A ceiling is entered at a hundred
        // times the unit price, so 1150 stands for 11.50.
        sql(QStringLiteral("UPDATE %1 SET %2 = CAST(:v AS numeric) WHERE YIL = :y AND AY = :m").arg(table, column),
            {{QStringLiteral(":v"), value}, {QStringLiteral(":y"), year}, {QStringLiteral(":m"), month}});
    }

    // A timesheet row of an electricity item; fund 0 leaves it without one.
    static int addConsumption(int payment, int item, const QDate &donem, const QString &kwh, int fund)
    {
        // Each call adds a row, so one month can hold several consumptions under different funds.
        // The returned id lets a test read back what was written to that row.
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, DONEM, AYLIK_TUKETIM, "
                                     "ELK_FON_ID) VALUES (:h, :p, :d, CAST(:m AS numeric), "
                                     "NULLIF(:f, 0)) RETURNING ID"),
                      {{QStringLiteral(":h"), payment},
                       {QStringLiteral(":p"), item},
                       {QStringLiteral(":d"), donem},
                       {QStringLiteral(":m"), kwh},
                       {QStringLiteral(":f"), fund}})
            .toInt();
    }

    // An electricity item of a price type on a network and tariff.
    static int newElectricityItem(int file, const QString &code, const QString &name, const QString &unitPrice,
                                  int fiyatTip, int sebeke, int tarife)
    {
        // The unit price becomes part of the SQL text, so it has to be a plain number with a
        // decimal point, like 2.00.
        const int item = newItem(file, code,
                                 QStringLiteral("BIRIM_FIYATI, ELEKTRIK_TAVAN_FIYAT_TIP, SEBEKE_TURU, TARIFE_TURU"),
                                 QStringLiteral("%1, %2, %3, %4").arg(unitPrice).arg(fiyatTip).arg(sebeke).arg(tarife));
        // newItem already fills TANIMI from the code, and naming the column twice in one INSERT
        // would be an error. The real name is therefore set afterwards, as a bound value.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET TANIMI = :t WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":t"), name}, {QStringLiteral(":p"), item}});
        return item;
    }
};
