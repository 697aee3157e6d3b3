/*
 * Gives tests of the sheet kinds three small sheets and a database fixture to run them on. SetUp
 * sets the session globals, inserts one file with a February and a March payment, and registers an
 * opener for each sheet; TearDown takes the openers out again. The add helpers then fill the March
 * payment, and lines and quantityRow read back what is stored in the quantity tables. An item has
 * to be added before its receipts or vehicles, because those rows carry the item's id.
 */
#pragma once

#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TfrmPuantajCetveliKind.h"
#include "TimesheetDispatcher.h"

// Test-only kinds on the frame: a dated receipt sheet (kind 11, the
// quantity column summed), a day sheet (kind 12, each row's days summed, its
// missing days the month's days it lacks) and a sheet that only opens
// (any other kind, for the open steps).
class DatedTestSheet : public TfrmPuantajCetveliKind
{
public:
    DatedTestSheet() : TfrmPuantajCetveliKind(11) {}
    bool loadStep() override
    {
        return loadKindSheet({QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"),
                              QStringLiteral("ACIKLAMA"), QStringLiteral("MIKTAR")},
                             false);
    }
    PuantajSheetTotals sheetTotals() override
    {
        // Receipts have no days to miss, so the third total stays zero here, where the day sheet
        // puts its missing days.
        return {PuantajColumnSum(*QPuantaj, QStringLiteral("MIKTAR")), std::nullopt, Decimal()};
    }
};

class DayTestSheet : public TfrmPuantajCetveliKind
{
public:
    DayTestSheet() : TfrmPuantajCetveliKind(12) {}
    bool loadStep() override
    {
        return loadKindSheet({QStringLiteral("PLAKA"), QStringLiteral("TOPLAM")}, true);
    }
    // addVehicle stores no TOPLAM, so the row calculation has to run on open before sheetTotals
    // can sum that column.
    bool recomputesRowsOnOpen() const override { return true; }
    // Works on the current record of QPuantaj. A day cell without a numeric value adds nothing, so
    // a vehicle added with 3 days gets TOPLAM 3, however many day columns the month shows.
    void PuantajSatirHesaplari() override
    {
        Decimal total;
        for (int column : PuantajDayColumns(*this))
            if (const auto day =
                    Decimal::fromVariant(QPuantaj->value(QPuantaj->fieldNames().at(column))))
                total += *day;
        // The record has to be in edit state before the value is set, and posting ends that edit
        // with the total in place.
        EnsureEdit(*QPuantaj);
        QPuantaj->setValue(QStringLiteral("TOPLAM"), total.toDouble());
        PostChecked(*QPuantaj);
    }
    PuantajSheetTotals sheetTotals() override
    {
        const Decimal total = PuantajColumnSum(*QPuantaj, QStringLiteral("TOPLAM"));
        // Missing days are rows times the month's days, less the days worked: two vehicles with 20
        // and 31 days in a 31-day month give 62 - 51 = 11.
        return {total, std::nullopt,
                Decimal(QPuantaj->recordCount() * state.PuantajAyGunSayisi) - total};
    }
};

// The kind is a template argument so that each kind is a type of its own, and so gets its own form
// pointer in OpenTestSheet.
template <int Kind> class OpenOnlyTestSheet : public TfrmPuantajCetveliKind
{
public:
    OpenOnlyTestSheet() : TfrmPuantajCetveliKind(Kind) {}
    bool loadStep() override { return loadKindSheet({}, false); }
    // Emptied so that the transfer action does nothing on a sheet that has no columns to transfer.
    void AcPuantajAktarExecute() override {}
};

template <class Sheet> void OpenTestSheet(int dosyaPozId, int mode)
{
    // One pointer per sheet type, kept between calls. A QPointer turns null when its form is
    // deleted, so a later open does not meet a dangling form.
    static QPointer<Sheet> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}

// A file with a February and a March payment; items are added per test.
class KindSheetFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // With older files gone, the file inserted below is the only one a test can find.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
        // These globals outlive a test, so they are set afresh here instead of relying on what the
        // test before left in them.
        gUserID = 1;
        gArsivde = false;
        gHakedisKilitli = false;
        gFazlaMesaiVar = true;
        gSozlesmeTipi = 2;
        gDosyaDecimalOnBas = 2;
        gYemekBedeliVar = false;
        gYolBedeliVar = false;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/9', 'Hizmet', 3, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        // addPayment binds the member file, so the file's insert above has to come first.
        previous = addPayment(QStringLiteral("1"), QStringLiteral("2025-02-01"),
                              QStringLiteral("2025-02-28"));
        payment = addPayment(QStringLiteral("2"), QStringLiteral("2025-03-01"),
                             QStringLiteral("2025-03-31"));
        // The session now points at the March payment. The start date must match that payment's
        // BAS_TARIHI, so change both together.
        gDosyaID = file;
        gHakedisID = payment;
        gHakedisBasTarihi = QDateTime(QDate(2025, 3, 1), QTime());
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP11"),
                              OpenTestSheet<DatedTestSheet>);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP12"), OpenTestSheet<DayTestSheet>);
        // The number in these two opener names is not the kind: P19 opens kind 21 and P20 opens
        // kind 22. For 11 and 12 the two numbers agree.
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP19"),
                              OpenTestSheet<OpenOnlyTestSheet<21>>);
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP20"),
                              OpenTestSheet<OpenOnlyTestSheet<22>>);
    }
    void TearDown() override
    {
        // The same four names that SetUp registers. An opener added there needs its name here too,
        // or it stays registered for later tests.
        for (const char *name : {"ShowPuantajCetveliP11", "ShowPuantajCetveliP12",
                                 "ShowPuantajCetveliP19", "ShowPuantajCetveliP20"})
            UnregisterPuantajOpener(QLatin1String(name));
        // A test may have put in its own way of showing the sheet; this puts back one that runs
        // the dialog modally.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        gHakedisKilitli = false;
        DatabaseTest::TearDown();
    }

    // Adds an unlocked payment to the fixture's file and returns its id. The dates are passed as
    // ISO text, and a bonus of 1 sets TEDIYE, which marks an extra payment.
    int addPayment(const QString &no, const QString &from, const QString &to, int bonus = 0)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI, TEDIYE) VALUES (:f, :n, :b, :e, 0, :t) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), no},
                       {QStringLiteral(":b"), from},
                       {QStringLiteral(":e"), to},
                       {QStringLiteral(":t"), bonus}})
            .toInt();
    }

    // An item (parent 0) or a sub-item with its quantity row in the payment.
    int addItem(const QString &code, int kind, int parent = 0)
    {
        // A sub-item is stored with sheet id 19, an id that PuantajKindOf has no entry for,
        // whatever kind the caller passes. An item gets the kind itself and a null POZ_ID. The
        // minimum of 30 and quantity of 100 are fixed, so expected figures in tests can depend on
        // them.
        const int id =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                  "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, TATIL_FAZLA_MESAI_VAR, "
                                  "ASGARI_MIKTAR, MIKTAR, POZ_ID) VALUES (:f, :c, 'Hizmet', "
                                  "'Adet', :k, 1, 1, 30, 100, :parent) RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":c"), code},
                    {QStringLiteral(":k"), parent ? 19 : kind},
                    {QStringLiteral(":parent"), parent ? QVariant(parent) : QVariant()}})
                .toInt();
        // Only the March payment gets a quantity row; a test that needs one for February must
        // insert it.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }

    // Date and quantity are variants so that a test can also store a null in either.
    void addReceipt(int item, const QVariant &date, const QVariant &quantity, int siraNo)
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_11 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "TARIH, MIKTAR) VALUES (:h, :p, -1, :s, :t, :m)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":s"), siraNo},
             {QStringLiteral(":t"), date},
             {QStringLiteral(":m"), quantity}});
    }

    // Marks days 1 to the given count with 1 and names no later day column. With 3 days the texts
    // become ", G_1, G_2, G_3" and ", 1, 1, 1"; with 0 only the plate is stored.
    void addVehicle(int item, const QString &plate, int days)
    {
        QString columns, values;
        for (int day = 1; day <= days; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", 1");
        }
        // Column names cannot be bound, so they are spliced in as text, while the plate goes in as
        // a bound value.
        sql(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA%1) VALUES (:h, :p, -1, 1, :plaka%2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":plaka"), plate}});
    }

    // The timesheet lines of an item's quantity row, "text|quantity|percentage".
    QStringList lines(int dosyaPozId)
    {
        // Ordering by ID keeps the result stable, so a test can compare the whole list.
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, d.YUZDE FROM "
                                     "HAKEDIS_METRAJ_DETAY d JOIN HAKEDIS_METRAJ m "
                                     "ON m.METRAJ_ID = d.METRAJ_ID WHERE m.HAKEDIS_ID = :h AND "
                                     "m.DOSYA_POZ_ID = :p AND d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), dosyaPozId}});
    }

    // The columns are spliced into the SELECT, so a test asks just for those it checks. Without a
    // matching row the result is an empty string, not an error.
    QString quantityRow(int hakedisId, int dosyaPozId, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND "
                                     "DOSYA_POZ_ID = :p")
                          .arg(columns),
                      {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}})
            .value(0);
    }

    // Ids filled by SetUp: the file, its February payment and its March payment.
    int file = 0, previous = 0, payment = 0;
};
