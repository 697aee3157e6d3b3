/*
 * Prepares the database, the data module and the user globals that the supplementary tests share.
 * Setup builds a single file with items and a payment, then opens and selects them; the IDs stay
 * in members that helpers and tests use as parameters. Helpers insert further rows or read single
 * values as text. Rows added after setup bypass the data module, so a test reopens or refreshes
 * where loaded values must change.
 */
#pragma once

#include "DataModuleTest.h"
#include "Decimal.h"
#include "DmDosya.h"
#include "MainWindowGlobals.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QLineEdit>

// A unit-price service file of 1,000,000.00 ending 2024-06-30, with price
// difference, three contract items (one a generated "/1" sub-item), and a
// payment ending 2024-07-31 with a delay and a delay line of 0 on its cover
// sheet, active for an administrator.
class SupplementaryFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The open file is closed before its rows are deleted. Starting from a clean state also
        // lets a test call this again to rebuild everything.
        dm->CloseDosya();
        // Leaves the new file as the only one, so tests can update DOSYA without a WHERE clause.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM KURUMPERS"));
        // These globals outlive a test, so user, permission type and quick button number are set
        // again for each one.
        gUserID = 1;
        gUserName = QStringLiteral("SISTEM");
        gYetkiTipi = 1;
        gHizliButonNo = 0;
        file = scalar(QStringLiteral(
                          "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                          "SOZLESME_TIPI, SOZLESME_TARIHI, ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, "
                          "SOZLESME_BEDELI, ARSIV, FIYAT_FARKI_VAR) VALUES (1, 1, '2024/9', "
                          "'Temizlik Hizmeti', 3, 2, '2024-01-05', '2024-01-10', '2024-06-30', "
                          "1000000, 0, 1) RETURNING DOSYA_ID"))
                   .toInt();
        // A is worth 10 × 100 and B is worth 4 × 50; the tests derive their changed quantities and
        // amounts from these numbers.
        itemA = addItem(QStringLiteral("A"), 100, 10);
        itemB = addItem(QStringLiteral("B"), 50, 4);
        addItem(QStringLiteral("A/1"), 1, 1);
        payment = addPayment(QStringLiteral("01"), QStringLiteral("2024-07-01"),
                             QStringLiteral("2024-07-31"), 1);
        // The file has to be open before one of its payments can be selected, and both need the
        // rows above.
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
    }

    void TearDown() override { dm->CloseDosya(); }

    int addItem(const QString &code, int price, int quantity, int added = 0)
    {
        // One value fills both the current and the original quantity, so an item starts out
        // unchanged. The code also serves as its description.
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                     "BIRIM_FIYATI, MIKTAR, ORJ_MIKTAR, EK_POZ) VALUES (:f, :k, "
                                     ":k, 'Adet', :p, :m, :m, :e) RETURNING DOSYA_POZ_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":p"), price},
                       {QStringLiteral(":m"), quantity},
                       {QStringLiteral(":e"), added}})
            .toInt();
    }

    int addPayment(const QString &number, const QString &start, const QString &end, int delay)
    {
        // The end date doubles as the cover sheet date.
        const int id =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, KAPAK_TARIHI, TEDIYE, KILITLI, GECIKMEVAR, USER_ID) "
                                  "VALUES (:f, :n, :b, :e, :e, 0, 0, :g, 1) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":n"), number},
                    {QStringLiteral(":b"), start},
                    {QStringLiteral(":e"), end},
                    {QStringLiteral(":g"), delay}})
                .toInt();
        sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
            {{QStringLiteral(":h"), id}});
        sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR) "
                           "VALUES (:h, 6, 'Gecikme Cezası', 0)"),
            {{QStringLiteral(":h"), id}});
        return id;
    }

    // An increase as an earlier session stored it; its item rows come from
    // the database.
    int addIncrease(const QString &number, const QVariant &date, const QString &amount,
                    int transferred = 0)
    {
        // The rate column is not filled, so such a row reads as NULL there, unlike one saved
        // through the dialog.
        return scalar(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, ONAY_NO, "
                                     "ONAY_TARIHI, EK_SOZLESME_BEDELI, AKTARILDI) VALUES (:f, :n, "
                                     ":d, :t::numeric, :a) RETURNING ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), number},
                       {QStringLiteral(":d"), date},
                       {QStringLiteral(":t"), amount},
                       {QStringLiteral(":a"), transferred}})
            .toInt();
    }

    void setQuantities(int increase, int item, const QString &up, const QString &down)
    {
        // Only updates: the increase must already have a row for the item, otherwise nothing
        // changes and no error is raised.
        sql(QStringLiteral("UPDATE DOSYA_SOZLESME_ARTIS_DETAY SET MIKTAR_ARTAN = :u::numeric, "
                           "MIKTAR_AZALAN = :d::numeric WHERE DOSYA_SOZLESME_ARTIS_ID = :a AND "
                           "DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":u"), up},
             {QStringLiteral(":d"), down},
             {QStringLiteral(":a"), increase},
             {QStringLiteral(":p"), item}});
    }

    QString quantity(int item) const
    {
        // Going through Decimal gives short text such as "13" to compare. The item has to exist,
        // since the converted value is dereferenced directly.
        return Decimal::fromVariant(scalar(QStringLiteral("SELECT MIKTAR::numeric FROM DOSYA_POZ "
                                                          "WHERE DOSYA_POZ_ID = :p"),
                                           {{QStringLiteral(":p"), item}}))
            ->toString();
    }

    QString coverDelayLine() const
    {
        return Decimal::fromVariant(scalar(QStringLiteral("SELECT TUTAR FROM HAKEDIS_KESINTI "
                                                          "WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
                                           {{QStringLiteral(":h"), payment}}))
            ->toString();
    }

    // The last message shown; empty when none was.
    QString lastText() const
    {
        const QStringList texts = dialogs.texts();
        return texts.isEmpty() ? QString() : texts.last();
    }

    // The user types into a box and leaves it.
    static void type(QLineEdit *edit, const QString &text)
    {
        // Qt's setText() does not emit textEdited(), and no focus change takes place, so both
        // signals are sent by hand in the order typing and leaving would produce.
        edit->setText(text);
        emit edit->textEdited(text);
        emit edit->editingFinished();
    }

    static Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

    // Filled by SetUp() with the IDs the database returned, so they change whenever it runs again;
    // tests should read them afterwards and not keep copies.
    int file = 0;
    int itemA = 0;
    int itemB = 0;
    int payment = 0;
    ScriptedDialogs dialogs;
};
