/*
 * Runs the payment list's actions against a test database and checks what they leave in the
 * tables, the session globals and the action states. The fixture inserts two payments and then
 * opens the file, so the later one is active when a list is built. Answers are queued in the
 * scripted dialogs before the action that asks for them. Rows changed by direct SQL reach the list
 * only after the file is opened again or the state is refreshed, which is why several tests repeat
 * OpenDosya.
 */
#include "PaymentRecompute.h"
#include "PaymentTestSupport.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmHakedisListesi.h"
#include "TFrmYapilanIslerListesi.h"
#include "TFrmYesilDefter.h"

#include <QAction>
#include <QCheckBox>

namespace {

// Title and text are joined by a bar, the form in which messages() reports a dialog; texts() gives
// the text alone.
const QString kUnlockQuestion =
    QStringLiteral("Hakediş Kilit Açma İşlemi|Hakedişe Ait Geçmişteki Hesaplar Değişebilir. Bunu "
                   "Yapmak İstediğinize Emin Misiniz?");
const QString kMethodQuestion = QStringLiteral(
    "Fiyat Farkı Hesap Yöntemi Değişikliği|Hakediş Döneminde Kullanılmış Olan Fiyat Farkı Hesap "
    "Yöntemi ile Mevcut Yöntem Farklıdır. Yeni Yönteme Göre Hesaplarınızı Değiştirmek İstiyor "
    "Musunuz?");

// The service file of the payment tests with two payments, the later one
// active.
class PaymentListActions : public PaymentFixture
{
protected:
    // The base set-up must run first because it provides the file and the data module. The file is
    // opened after both inserts so that the list holds them and the later payment becomes active.
    void SetUp() override
    {
        PaymentFixture::SetUp();
        first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                           QStringLiteral("2024-01-31"));
        second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                            QStringLiteral("2024-02-29"));
        dm->OpenDosya(file);
    }

    // Reads the table, not the list's data set, so a check sees what was really stored.
    int locked(int hakedisId) const
    {
        return scalar(QStringLiteral("SELECT KILITLI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), hakedisId}})
            .toInt();
    }

    // The assignment is pasted into the statement as raw SQL, so text values must bring their own
    // quotes, as in ACIKLAMA = 'Ek Fiyat Farkı'. Only the payment id is bound.
    void setColumn(int hakedisId, const QString &set) const
    {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET %1 WHERE HAKEDIS_ID = :h").arg(set),
            {{QStringLiteral(":h"), hakedisId}});
    }

    int first = 0;
    int second = 0;
    ScriptedDialogs dialogs;
};

// Lock state goes through three steps: the action locks without a question, the check box asks and
// gets No, the action asks again and gets Yes. Both controls must show the stored state after each
// outcome.
TEST_F(PaymentListActions, UnlockingAsksAndNoKeepsTheLockWhileLockingAsksNothing)
{
    TFrmHakedisListesi list(1);
    // Moves off the active payment, since locking works on the row the list stands on.
    dm->QHakedisListesi->locate(QStringLiteral("HAKEDIS_ID"), first);
    list.AcKilitle->trigger();
    EXPECT_EQ(locked(first), 1);
    EXPECT_TRUE(list.cbKilitli->isChecked());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    dialogs.answer(mrNo);
    // A click unticks the box before the question is answered, so the refusal has to tick it
    // again.
    list.cbKilitli->click();
    EXPECT_EQ(locked(first), 1);
    EXPECT_TRUE(list.cbKilitli->isChecked());
    dialogs.answer(mrYes);
    list.AcKilitle->trigger();
    EXPECT_EQ(locked(first), 0);
    EXPECT_FALSE(list.AcKilitle->isChecked());
    EXPECT_EQ(dialogs.messages(), QStringList({kUnlockQuestion, kUnlockQuestion}));
    // Two entries for three attempts: the refused unlocking is not logged. Sorting by text puts
    // the unlocking first although it happened last.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP ORDER BY 1")),
              QStringList({QStringLiteral("Hakediş Kilit Açma İşlemi:01"),
                           QStringLiteral("Hakediş Kilitleme İşlemi:01")}));
}

TEST_F(PaymentListActions, LockingTheActivePaymentMarksTheSessionAndNeedsTheEditRight)
{
    TFrmHakedisListesi list(1);
    // The session's lock flag describes the active payment, so the checks below mean something
    // only if the list stands on it.
    ASSERT_EQ(gHakedisID, second);
    list.AcKilitle->trigger();
    EXPECT_TRUE(gHakedisKilitli);
    EXPECT_FALSE(list.AcDuzelt->isEnabled());
    EXPECT_FALSE(list.AcHakedisGuncelle->isEnabled());

    // The user changes only after the first lock has succeeded. No answer is queued, because the
    // missing right must stop the unlocking before its question appears.
    gUserID = scalar(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME, "
                                    "SAHIBI) VALUES (1, 1, 3, 'memur', 1) RETURNING USER_ID"))
                  .toInt();
    gYetkiTipi = 3;
    list.cbKilitli->click();
    EXPECT_EQ(dialogs.texts(), QStringList{PermissionDeniedText()});
    EXPECT_EQ(locked(second), 1);
    EXPECT_TRUE(list.cbKilitli->isChecked());
}

TEST_F(PaymentListActions, DeletingTheActivePaymentRemovesWhatHangsOnItAndActivatesTheLast)
{
    // The detail row refers to the measurement row and not to the payment, so deleting the payment
    // has to reach it through METRAJ_ID.
    const int metraj =
        scalar(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                              "VALUES (:h, :p, 1) RETURNING METRAJ_ID"),
               {{QStringLiteral(":h"), second}, {QStringLiteral(":p"), staff}})
            .toInt();
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, MIKTAR) VALUES (:m, 1)"),
        {{QStringLiteral(":m"), metraj}});
    addPerson(second, QStringLiteral("Ayşe Kaya"));
    TFrmHakedisListesi list(1);
    dialogs.answer(mrNo);
    list.AcSil->trigger();
    EXPECT_EQ(paymentCount(), 2);
    dialogs.answer(mrYes);
    list.AcSil->trigger();
    // Index 1 is the second question; index 0 belongs to the attempt answered No.
    EXPECT_EQ(dialogs.messages().value(1),
              QStringLiteral("Kayıt Silme İşlemi|Seçili Hakediş Bilgisi Silinecek.\nBu silme "
                             "işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
    EXPECT_EQ(paymentCount(), 1);
    EXPECT_EQ(gHakedisID, first);
    EXPECT_EQ(people(second), QStringList{});
    // Whole tables are counted, so a detail row left without its parent would show up as well.
    for (const char *table : {"HAKEDIS_METRAJ", "HAKEDIS_METRAJ_DETAY"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ISLEMTIPI, ACIKLAMA FROM LOGTAKIP")),
              QStringList{QStringLiteral("3|Hakediş Silme İşlemi:02")});
}

TEST_F(PaymentListActions, AdditionalPriceDifferencePaymentIsOfferedToOldServiceTendersOnly)
{
    struct Case
    {
        const char *name;
        int teminTuru;
        int fiyatFarki;
        const char *tender;
        bool offered;
    };
    // For services (3) the tender date decides: 2021-11-30 is still in, 2021-12-01 is out. For
    // goods (2) the price difference flag decides here: with it the offer is refused even for the
    // early date 2021-01-04.
    const Case cases[] = {
        {"service tendered on the last day", 3, 1, "2021-11-30", true},
        {"service tendered a day later", 3, 1, "2021-12-01", false},
        {"goods without price difference", 2, 0, "2021-11-30", true},
        {"goods with price difference", 2, 1, "2021-01-04", false},
    };
    for (const Case &c : cases) {
        sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = :t, FIYAT_FARKI_VAR = :f, "
                           "IHALE_TARIHI = :d WHERE DOSYA_ID = :i"),
            {{QStringLiteral(":t"), c.teminTuru},
             {QStringLiteral(":f"), c.fiyatFarki},
             {QStringLiteral(":d"), QString::fromLatin1(c.tender)},
             {QStringLiteral(":i"), file}});
        // The file is not reopened between the cases, so the answer has to come from the row as
        // just updated.
        EXPECT_EQ(EkFF2022Offered(file), c.offered) << c.name;
    }
    // The last case left the file as goods with price difference, so it is turned back into an
    // offered service before the list is built.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 3, IHALE_TARIHI = '2021-11-30' WHERE "
                       "DOSYA_ID = :i"),
        {{QStringLiteral(":i"), file}});
    dm->OpenDosya(file);
    TFrmHakedisListesi list(1);
    EXPECT_TRUE(list.acEkFF2022->isVisible());
    // One payment with this description is enough to withdraw the offer. The update bypasses the
    // list, hence the explicit refresh.
    setColumn(first, QStringLiteral("ACIKLAMA = 'Ek Fiyat Farkı'"));
    list.RefreshEkFF2022Action();
    EXPECT_FALSE(list.acEkFF2022->isVisible());
}

TEST_F(PaymentListActions, OnlyOlderUnlockedPaymentsAreAskedAboutAChangedMethod)
{
    // Both payments get a method number that differs from the current one, so only their position
    // in the file can explain why one is asked about and the other is not.
    setColumn(first, QStringLiteral("FF_EKRAN_NO = 99"));
    setColumn(second, QStringLiteral("FF_EKRAN_NO = 99"));
    dm->OpenDosya(file);
    TFrmHakedisListesi list(0);
    // The list stands on the latest payment here; selecting it must ask nothing although its
    // method differs too.
    list.acHakSecExecute();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    dm->QHakedisListesi->locate(QStringLiteral("HAKEDIS_ID"), first);
    dialogs.answer(mrYes);
    list.acHakSecExecute();
    EXPECT_EQ(dialogs.messages().value(0), kMethodQuestion);
    // Checks only that the old number is gone, without fixing which method replaces it.
    EXPECT_NE(scalar(QStringLiteral("SELECT FF_EKRAN_NO FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), first}})
                  .toInt(),
              99);
}

TEST_F(PaymentListActions, RecomputeAllWalksThePaymentsByStartLikeClosingEachByHand)
{
    // Inserted last but starting first, so walking by insertion order would give a different
    // sequence from walking by start date.
    const int earliest = addPayment(QStringLiteral("00"), QStringLiteral("2023-12-15"),
                                    QStringLiteral("2023-12-31"));
    const int priced = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                             "PUANTAJ_CETVEL_ID, BIRIM_FIYATI, MIKTAR) VALUES "
                                             "(:f, 'H1', 'Hizmet', 11, 10, 100) RETURNING "
                                             "DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file}})
                           .toInt();
    // Quantities 1, 2 and 3 at a unit price of 10 give each payment its own amount; the earliest
    // comes to 1 x 10 = 10.00.
    int quantity = 1;
    for (int payment : {earliest, first, second})
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                           "MIKTAR, TOPLAM_MIKTAR) VALUES (:h, :p, 1, :m, :m)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), priced},
             {QStringLiteral(":m"), quantity++}});
    QList<int> order;
    PaymentRecomputeSteps steps;
    // The replacement step records which payment is active at each visit, then opens and closes
    // the works list. The covers step is replaced by one that does nothing.
    steps.worksDone = [&order] {
        order << gHakedisID;
        ShowYapilanIslerListesi(true);
        CloseYapilanIslerListesi();
    };
    steps.covers = [] {};
    SetPaymentRecomputeSteps(steps);
    const QString amounts = QStringLiteral(
        "SELECT HAKEDIS_NO || ':' || coalesce(HAKEDIS_TUTARI, -1)::numeric(18,2) FROM "
        "DOSYA_HAKEDIS WHERE DOSYA_ID = :f ORDER BY BAS_TARIHI");

    dm->OpenDosya(file);
    // Builds the reference amounts by selecting each payment and closing its Yeşil Defter, in
    // start order.
    for (int payment : {earliest, first, second}) {
        dm->SelectHakedis(payment);
        ShowYesilDefter(true);
        CloseYesilDefter();
    }
    const QStringList byHand = rowsOf(amounts, {{QStringLiteral(":f"), file}});
    // Without clearing the amounts, the comparison would pass even if the recompute wrote nothing.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = NULL"));
    order.clear();

    dm->OpenDosya(file);
    TFrmHakedisListesi list(1);
    list.AcHakedisGuncelleExecute();
    EXPECT_EQ(order, QList<int>({earliest, first, second}));
    EXPECT_EQ(rowsOf(amounts, {{QStringLiteral(":f"), file}}), byHand);
    // Guards against both passes agreeing on amounts that were never computed, which the query
    // shows as -1.00.
    EXPECT_EQ(byHand.value(0), QStringLiteral("00:10.00"));
    EXPECT_EQ(gHakedisID, second);
    // The steps outlive the test, and the recording one holds a reference to the local order list,
    // so they must be reset here.
    SetPaymentRecomputeSteps({});
}

TEST_F(PaymentListActions, CarriedTaxBaseIsWrittenAfterTwoYesAndNeverForALockedPayment)
{
    const int person = scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, "
                                             "DEVGELIRVERGISIMATRAHI) VALUES ('11111111110', 100) "
                                             "RETURNING ID"))
                           .toInt();
    sql(QStringLiteral("INSERT INTO BORDRO (HAKEDIS_ID, BORDRO_KISI_ID, KUMULATIF_GV_MATRAHI, "
                       "BAS_TARIHI) VALUES (:h, :k, 2500.25, '2024-02-01')"),
        {{QStringLiteral(":h"), second}, {QStringLiteral(":k"), person}});
    const QString carried = QStringLiteral(
        "SELECT DEVGELIRVERGISIMATRAHI::numeric(18,2) || ' ' || "
        "coalesce(DEVGELIRVERGISIMATRAHI_TARIH::date::text, '-') FROM BORDRO_KISI_BILGILERI");
    TFrmHakedisListesi list(1);
    // Two questions stand before the write; No to the second must leave the base at 100.00 and the
    // date empty.
    dialogs.answer(mrYes).answer(mrNo);
    list.AcGVMatrahYaz->trigger();
    EXPECT_EQ(rowsOf(carried), QStringList{QStringLiteral("100.00 -")});
    dialogs.answer(mrYes).answer(mrYes);
    list.AcGVMatrahYaz->trigger();
    // The payroll's base is added to the carried one: 100 + 2500.25 = 2600.25, dated with the
    // start 2024-02-01.
    EXPECT_EQ(rowsOf(carried), QStringList{QStringLiteral("2600.25 2024-02-01")});
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Seçilen Hakedişe ait Bordrodaki GV.Matrahı değerleri Personel "
                             "özlük dosyalarına yazıldı."));

    // Locking asks nothing, so the count taken next covers only earlier dialogs. The locked
    // payment must then yield exactly one message and no write; adding the base again would give
    // 5100.50.
    list.AcKilitle->trigger();
    const int asked = dialogs.texts().size();
    list.AcGVMatrahYaz->trigger();
    EXPECT_EQ(dialogs.texts().size(), asked + 1);
    EXPECT_EQ(rowsOf(carried), QStringList{QStringLiteral("2600.25 2024-02-01")});
}

} // namespace
