#pragma once

#include "ExciseDifference.h"
#include "Madde5aPage.h"
#include "OtvPage.h"
#include "ServiceScreenFixture.h"

#include <QDate>

// The service payment file with empty excise, dealer-price and index tables
// and helpers that fill them for Motorin and the fuel index "19".
class ExciseFixture : public ServiceScreen
{
protected:
    void SetUp() override
    {
        ServiceScreen::SetUp();
        for (const char *table :
             {"OTVFIYAT_YENI", "OTVFIYAT", "AKARYAKIT_BAYI_SATIS", "FIYAT_FARKI_ENDEKS"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        fuel = scalar(QStringLiteral(
                          "SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = 'Motorin'"))
                   .toInt();
        fuelIndex =
            scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = '19'")).toInt();
    }

    // The screen with its Madde 5 and excise tabs on a Madde 5 file of kind A
    // (b 0.25, no fuel kind or index chosen yet), Motorin offered as a fuel kind.
    void kindAFile()
    {
        InstallMadde5Articles();
        InstallExciseArticles();
        sql(QStringLiteral("INSERT INTO OTVFIYAT (AKARYAKITID, TARIH, VERGITUTARI) VALUES (:a, "
                           "'2018-01-01', 1)"),
            {{QStringLiteral(":a"), fuel}});
        setFile(QStringLiteral(
            "FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, "
            "FIYAT_FARKI_B1 = 0.25, AKARYAKIT_ID = NULL, AKARYAKIT_ENDEKS_ID = NULL, "
            "DUZELTME_KATSAYISI = 0"));
    }

    void tax(const char *day, const char *amount, bool legal) const
    {
        sql(QStringLiteral("INSERT INTO OTVFIYAT_YENI (AKARYAKITID, TARIH, VERGITUTARI, YASALOTV) "
                           "VALUES (:a, CAST(:t AS timestamp), CAST(:v AS numeric), :y)"),
            {{QStringLiteral(":a"), fuel},
             {QStringLiteral(":t"), QLatin1String(day)},
             {QStringLiteral(":v"), QLatin1String(amount)},
             {QStringLiteral(":y"), legal ? 1 : 0}});
    }

    // The dealer price of every day from `from` to `to`.
    void price(const char *from, const char *to, const char *value) const
    {
        const QDate last = QDate::fromString(QLatin1String(to), Qt::ISODate);
        for (QDate d = QDate::fromString(QLatin1String(from), Qt::ISODate); d <= last;
             d = d.addDays(1)) {
            sql(QStringLiteral(
                    "INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY) VALUES (:a, :y, :m) "
                    "ON CONFLICT (AKARYAKIT_ID, YIL, AY) DO NOTHING"),
                {{QStringLiteral(":a"), fuel},
                 {QStringLiteral(":y"), d.year()},
                 {QStringLiteral(":m"), d.month()}});
            sql(QStringLiteral(
                    "UPDATE AKARYAKIT_BAYI_SATIS SET G_%1 = CAST(:v AS double precision) "
                    "WHERE AKARYAKIT_ID = :a AND YIL = :y AND AY = :m")
                    .arg(d.day()),
                {{QStringLiteral(":v"), QLatin1String(value)},
                 {QStringLiteral(":a"), fuel},
                 {QStringLiteral(":y"), d.year()},
                 {QStringLiteral(":m"), d.month()}});
        }
    }

    void price(const char *day, const char *value) const { price(day, day, value); }

    void index(int year, int month, const char *value) const
    {
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL) VALUES (:e, :y) "
                           "ON CONFLICT (ENDEKS_ID, YIL) DO NOTHING"),
            {{QStringLiteral(":e"), fuelIndex}, {QStringLiteral(":y"), year}});
        sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M%1 = CAST(:v AS double precision) "
                           "WHERE ENDEKS_ID = :e AND YIL = :y")
                .arg(month),
            {{QStringLiteral(":v"), QLatin1String(value)},
             {QStringLiteral(":e"), fuelIndex},
             {QStringLiteral(":y"), year}});
    }

    // The ÖTV-A case of the hand-worked stretches: August 2023, An 31,000.00,
    // b 0.25; legal taxes 2.0000 before the tender, 5.0000 from 2023-07-16 and
    // 6.0000 from 2023-08-16; prices 40/42 around the first change and 44/50
    // around the second.
    void otvAReference() const
    {
        tax("2021-06-01", "2.0000", true);
        tax("2023-07-16", "5.0000", true);
        tax("2023-08-16", "6.0000", true);
        price("2023-07-15", "40");
        price("2023-07-16", "42");
        price("2023-08-15", "44");
        price("2023-08-16", "50");
    }

    // The ÖTV-B case: March 2019, tender 2018-03-10 at 4.80 (5.00 on
    // 2018-05-17), legal 2.0000 before the payment, a sliding row 1.5000 on
    // 2019-03-11, prices 6.00 to the 10th and 6.20 from the 11th, index May
    // 2018 100 and March 2019 `march`.
    void otvBReference(const char *march) const
    {
        tax("2017-01-01", "2.0000", true);
        tax("2019-03-11", "1.5000", false);
        price("2018-03-10", "4.80");
        price("2018-05-17", "5.00");
        price("2019-03-01", "2019-03-10", "6.00");
        price("2019-03-11", "2019-03-31", "6.20");
        index(2018, 5, "100");
        index(2019, 3, march);
    }

    ExciseCase otvACase(ServiceVariant variant) const
    {
        ExciseCase c;
        c.variant = variant;
        c.ihaleTarihi = QDate(2022, 1, 10);
        c.ihaleIlanTarihi = QDate(2021, 12, 1);
        c.hakedisBas = QDate(2023, 8, 1);
        c.hakedisBit = QDate(2023, 8, 31);
        c.an = Decimal(31000);
        c.b1 = Decimal::parse(u"0.25");
        c.akaryakitId = fuel;
        c.akaryakitEndeksId = fuelIndex;
        return c;
    }

    ExciseCase otvBCase(ServiceVariant variant) const
    {
        ExciseCase c = otvACase(variant);
        c.ihaleTarihi = QDate(2018, 3, 10);
        c.ihaleIlanTarihi = QDate(2018, 2, 1);
        c.hakedisBas = QDate(2019, 3, 1);
        c.hakedisBit = QDate(2019, 3, 31);
        return c;
    }

    int fuel = 0;
    int fuelIndex = 0;
};
