/*
 * Checks how a new acceptance paper is prefilled from earlier payments and how the papers tab
 * stores, deletes and prints it. The first three tests compare the values NewAcceptancePaper
 * returns for rows inserted by SQL; the others drive the whole screen and read the stored rows
 * back. All share one file whose payments run May, June, July and August, with July as the
 * selected one, so May and June are its possible sources and August must not be. Answers to
 * dialogs are queued before the action that raises them.
 */
#include "AcceptancePapers.h"
#include "AcceptancePapersTab.h"
#include "OfficialLookup.h"
#include "SupplementaryScreenFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Title and text joined by a bar, the form in which dialogs.messages() lists a question.
const QString kSaveQuestion = QStringLiteral(
    "Muayene ve Kabul İşlemleri|Yaptığınız Değişiklikleri Kaydetmek İstiyor Musunuz?");

// Three payments before the fixture's July payment and one after it.
class AcceptancePapersTest : public SupplementaryScreen
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the file, the July payment and the data module used
        // below are its work.
        SupplementaryScreen::SetUp();
        may = addPayment(QStringLiteral("02"), QStringLiteral("2024-05-01"),
                         QStringLiteral("2024-05-31"), 0);
        june = addPayment(QStringLiteral("03"), QStringLiteral("2024-06-01"),
                          QStringLiteral("2024-06-30"), 0);
        august = addPayment(QStringLiteral("04"), QStringLiteral("2024-08-01"),
                            QStringLiteral("2024-08-31"), 0);
        // The payment list of the file changed under the session.
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
    }

    // A paper of the payment with the columns given as SQL text.
    void addPaper(AcceptancePaper paper, int hakedisId, const QString &columns,
                  const QString &values)
    {
        // Columns and values are pasted in as SQL, so callers quote their own strings and must
        // keep both lists the same length. The two ids are bound. A second call for the same
        // payment adds a second row.
        sql(QStringLiteral("INSERT INTO %1 (DOSYA_ID, HAKEDIS_ID, %2) VALUES (:f, :h, %3)")
                .arg(AcceptancePaperTable(paper), columns, values),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), hakedisId}});
    }

    QVariantMap fresh(AcceptancePaper paper, int hakedisId) const
    {
        // The contract's end given here, 30.06.2024, is the base from which the report test works
        // out its finishing date.
        return NewAcceptancePaper(
            paper, {file, QStringLiteral("Temizlik Hizmeti"), QDate(2024, 6, 30)}, hakedisId);
    }

    QStringList stored(const QString &columns, AcceptancePaper paper) const
    {
        // Reads the July payment's rows alone. Each row becomes one string with its columns joined
        // by bars, and a NULL shows as "-".
        return rowsOf(QStringLiteral("SELECT %1 FROM %2 WHERE HAKEDIS_ID = :h ORDER BY ID")
                          .arg(columns, AcceptancePaperTable(paper)),
                      {{QStringLiteral(":h"), payment}});
    }

    void showPaper(TFrmEkUygulamalar &form, AcceptancePaper paper)
    {
        // The sub-tabs stand in the order of the enum, so a paper's value is also its tab index.
        // Switching may raise the save question, so a test expecting it queues the answer
        // beforehand.
        form.acceptance->pcMuayeneVeKabulIslemleri->setCurrentIndex(int(paper));
    }

    int may = 0;
    int june = 0;
    int august = 0;
};

TEST_F(AcceptancePapersTest, RequestAndOfferTakeTheLatestEarlierValueThatIsHeld)
{
    // Compared character by character, including the leading double spaces and the space before
    // the line break.
    const QString text = QStringLiteral(
        "  Taahhüdüm altında gerçekleştirilen Temizlik Hizmeti işini sözleşme ve eklerinde yer "
        "alan hükümlere uygun olarak tamamlamış bulunmaktayım. \n  Söz konusu işin kabul "
        "işlemlerinin yapılması hususunda gereğini arz ederim.");
    QVariantMap request = fresh(AcceptancePaper::Request, may);
    // May has no earlier payment. Comparing the whole map also proves that ILGILI_MAKAM is absent
    // and not merely empty.
    EXPECT_EQ(request, (QVariantMap{{QStringLiteral("DOSYA_ID"), file},
                                    {QStringLiteral("HAKEDIS_ID"), may},
                                    {QStringLiteral("OTOMATIK_METIN"), text}}));

    // Only May holds a usable value for July: the two June rows carry NULL and blanks, and August
    // lies later. The search must go back past June to "Genel Müdürlük".
    addPaper(AcceptancePaper::Request, may, QStringLiteral("ILGILI_MAKAM"),
             QStringLiteral("'Genel Müdürlük'"));
    addPaper(AcceptancePaper::Request, june, QStringLiteral("ILGILI_MAKAM"),
             QStringLiteral("NULL"));
    addPaper(AcceptancePaper::Request, june, QStringLiteral("ILGILI_MAKAM"),
             QStringLiteral("'  '"));
    addPaper(AcceptancePaper::Request, august, QStringLiteral("ILGILI_MAKAM"),
             QStringLiteral("'Sonraki Makam'"));
    addPaper(AcceptancePaper::Offer, may, QStringLiteral("TALIMAT_VEREN"),
             QStringLiteral("'Ayşe Yılmaz'"));
    // An empty string is passed over just as NULL and blanks are, so the offer takes its name from
    // May.
    addPaper(AcceptancePaper::Offer, june, QStringLiteral("TALIMAT_VEREN"), QStringLiteral("''"));
    request = fresh(AcceptancePaper::Request, payment);
    EXPECT_EQ(request.value(QStringLiteral("ILGILI_MAKAM")), QStringLiteral("Genel Müdürlük"));
    EXPECT_EQ(request.value(QStringLiteral("HAKEDIS_ID")), payment);
    // The three numbers are the offer's starting values; TALIMAT_VEREN is the one column taken
    // over from an earlier payment.
    EXPECT_EQ(fresh(AcceptancePaper::Offer, payment),
              (QVariantMap{{QStringLiteral("DOSYA_ID"), file},
                           {QStringLiteral("HAKEDIS_ID"), payment},
                           {QStringLiteral("SOZLESMEYE_UYGUN"), 1},
                           {QStringLiteral("KABULE_HAZIR"), 1},
                           {QStringLiteral("KONTROLTESKILATI"), 3},
                           {QStringLiteral("TALIMAT_VEREN"), QStringLiteral("Ayşe Yılmaz")}}));

    // The nearer payment wins once it holds a value.
    sql(QStringLiteral("UPDATE DOSYA_KABUL_TALEBI SET ILGILI_MAKAM = 'Bakanlık' "
                       "WHERE HAKEDIS_ID = :h AND ILGILI_MAKAM IS NULL"),
        {{QStringLiteral(":h"), june}});
    // The update filled the NULL row alone, so June still has its blank one beside "Bakanlık". The
    // blank must not hide the filled row of the same payment.
    EXPECT_EQ(fresh(AcceptancePaper::Request, payment).value(QStringLiteral("ILGILI_MAKAM")),
              QStringLiteral("Bakanlık"));
}

// Here a whole commission is the unit of copying: one earlier row is chosen and its gaps are not
// filled from older ones.
TEST_F(AcceptancePapersTest, CommissionCopiesTheLatestEarlierOneWithAMemberCount)
{
    const QVariantMap first = fresh(AcceptancePaper::Commission, may);
    // With nothing to copy, the member count and the first three GRV flags start at 0, and no
    // names are set.
    EXPECT_EQ(first, (QVariantMap{{QStringLiteral("DOSYA_ID"), file},
                                  {QStringLiteral("HAKEDIS_ID"), may},
                                  {QStringLiteral("UYE_SAYISI"), 0},
                                  {QStringLiteral("BASKAN_GRV"), 0},
                                  {QStringLiteral("GRV1"), 0},
                                  {QStringLiteral("GRV2"), 0}}));

    addPaper(AcceptancePaper::Commission, may,
             QStringLiteral("UYE_SAYISI, BASKAN, ONAY_MAKAMI, GRV3"),
             QStringLiteral("1, 'Ali Kaya', 'Vali', 1"));
    // The count of 0 is a real value, so June qualifies. A test for "greater than zero" in the
    // search would wrongly fall back to May.
    addPaper(AcceptancePaper::Commission, june,
             QStringLiteral("UYE_SAYISI, BASKAN, BASKAN_UNVAN, UYE2, YDK_UYE1, YDK_UNVAN1, "
                            "BASKAN_GRV, GRV1, ONAYLAYAN, TARIH, SAYISI"),
             QStringLiteral("0, 'Veli Demir', 'Şef', 'Can Er', 'Ece Su', 'Memur', 1, 1, "
                            "'Vali Yardımcısı', '2024-06-20', '2024/12'"));
    const QVariantMap third = fresh(AcceptancePaper::Commission, payment);
    QStringList shown;
    for (const char *column :
         {"UYE_SAYISI", "BASKAN", "BASKAN_UNVAN", "UYE2", "YDK_UYE1", "YDK_UNVAN1", "BASKAN_GRV",
          "GRV1", "GRV2", "GRV3", "ONAYLAYAN", "ONAY_MAKAMI"}) {
        const QVariant value = third.value(QString::fromLatin1(column));
        // A missing key and a NULL column both print as "-", since value() gives a null variant
        // for either.
        shown << (value.isNull() ? QStringLiteral("-") : value.toString());
    }
    // GRV3 and ONAY_MAKAMI are set in May but show "-", which proves that the rows are not merged.
    // GRV2 shows "-" as well: the starting 0 is not laid over a copied commission.
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "0|Veli Demir|Şef|Can Er|Ece Su|Memur|1|1|-|-|Vali Yardımcısı|-");
    // The date and number belong to June's own decision, so they must not even appear as keys.
    EXPECT_FALSE(third.contains(QStringLiteral("TARIH")));
    EXPECT_FALSE(third.contains(QStringLiteral("SAYISI")));

    // A commission without a member count is passed over.
    sql(QStringLiteral(
            "UPDATE DOSYA_KOMISYON_KURULMASI SET UYE_SAYISI = NULL WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), june}});
    const QVariantMap again = fresh(AcceptancePaper::Commission, payment);
    // With June's count NULL, May becomes the source as a whole: its count of 1 and its GRV3
    // arrive together with the chairman.
    EXPECT_EQ(again.value(QStringLiteral("BASKAN")), QStringLiteral("Ali Kaya"));
    EXPECT_EQ(again.value(QStringLiteral("UYE_SAYISI")), 1);
    EXPECT_EQ(again.value(QStringLiteral("GRV3")), 1);
}

TEST_F(AcceptancePapersTest, ReportEndsWithTheExtensionsAndCopiesTheLatestReportHoldingAny)
{
    QVariantMap report = fresh(AcceptancePaper::Report, payment);
    // No extension and no earlier report: the finishing date is the contract's end, and nothing
    // else is prefilled.
    EXPECT_EQ(report,
              (QVariantMap{{QStringLiteral("DOSYA_ID"), file},
                           {QStringLiteral("HAKEDIS_ID"), payment},
                           {QStringLiteral("ISIN_BITIRILDIGI_TARIH"), QDate(2024, 6, 30)}}));

    // Both decisions have the same approval date, yet both must count: 30 + 15 = 45 days after
    // 30.06.2024 is 14.08.2024.
    for (const auto &[number, days] : {std::pair{"1", 30}, std::pair{"2", 15}})
        sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, OLURUN_TARIHI, "
                           "VERILEN_SURE) VALUES (:f, :n, '2024-06-01', :d)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":n"), QString::fromLatin1(number)},
             {QStringLiteral(":d"), days}});
    addPaper(AcceptancePaper::Report, may, QStringLiteral("KURUM, ONAY_MAKAMI, NUSHA_SAYISI"),
             QStringLiteral("'İl Müdürlüğü', 'Vali', 3"));
    // June has a blank KURUM and a text in ACIKLAMA, which is not one of the columns searched for.
    // The report therefore counts as holding nothing, and May is used.
    addPaper(AcceptancePaper::Report, june, QStringLiteral("KURUM, ACIKLAMA"),
             QStringLiteral("' ', 'yalnız açıklama'"));
    report = fresh(AcceptancePaper::Report, payment);
    EXPECT_EQ(report.value(QStringLiteral("ISIN_BITIRILDIGI_TARIH")), QDate(2024, 8, 14));
    EXPECT_EQ(report.value(QStringLiteral("KURUM")), QStringLiteral("İl Müdürlüğü"));
    EXPECT_EQ(report.value(QStringLiteral("NUSHA_SAYISI")), 3);

    // The three come from one report: the nearest holding any of them.
    sql(QStringLiteral("UPDATE DOSYA_KABUL_TUTANAGI SET NUSHA_SAYISI = 2 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), june}});
    report = fresh(AcceptancePaper::Report, payment);
    EXPECT_EQ(report.value(QStringLiteral("NUSHA_SAYISI")), 2);
    // Once the copy count makes June the source, its blank KURUM is copied as it stands and
    // ONAY_MAKAMI stays null, although May has "Vali".
    EXPECT_EQ(report.value(QStringLiteral("KURUM")), QStringLiteral(" "));
    EXPECT_TRUE(report.value(QStringLiteral("ONAY_MAKAMI")).isNull());
}

// Follows the user through the page: a new request, a first commission, then changes saved, kept
// or dropped on leaving. The steps build on each other, as the dialog messages add up over the
// whole test.
TEST_F(AcceptancePapersTest, PapersAreMadeOnEntrySavedOnTheQuestionAndHideAbsentMembers)
{
    // The officials must exist before the screen opens, since the name boxes below choose from
    // them.
    addOfficial(QStringLiteral("Ali Kaya"), QStringLiteral("Şube Müdürü"));
    addOfficial(QStringLiteral("Veli Demir"), QStringLiteral("Mühendis"));
    auto form = screen(TFrmEkUygulamalar::PageMuayeneKabul);
    form->show();
    AcceptancePapersTab &tab = *form->acceptance;
    EXPECT_TRUE(form->PC->isTabEnabled(TFrmEkUygulamalar::PageMuayeneKabul));
    EXPECT_EQ(form->cxBtnYeni->defaultAction(), form->AcKaydet);
    // Entering the page is enough to start a new request; nothing is stored until it is saved.
    EXPECT_EQ(tab.qKabulTalep->state(), SqlDataSet::State::Insert);
    EXPECT_TRUE(tab.EDOTOMATIK_METIN->toPlainText().contains(QStringLiteral("Temizlik Hizmeti")));

    // Another sub-tab with a change asks; Yes stores the request.
    type(tab.EDILGILI_MAKAM, QStringLiteral("Genel Müdürlük"));
    // Queued first because the question is asked while the tab is being switched.
    dialogs.answer(mrYes);
    showPaper(*form, AcceptancePaper::Commission);
    EXPECT_EQ(dialogs.messages(), QStringList{kSaveQuestion});
    // The second column is a condition evaluated by the database, so the row shows "true" instead
    // of the long text.
    EXPECT_EQ(stored(QStringLiteral("ILGILI_MAKAM, OTOMATIK_METIN LIKE '  Taahhüdüm%'"),
                     AcceptancePaper::Request),
              QStringList{QStringLiteral("Genel Müdürlük|true")});

    // A first commission: three members, nobody's substitute printed.
    EXPECT_EQ(tab.qKomKurulmasi->state(), SqlDataSet::State::Insert);
    // The first button stands for the stored count 0. It leaves the slots 3, 4, 8 and 9 hidden,
    // together with the check box of slot 3.
    EXPECT_TRUE(tab.rgUYE_SAYISI->button(0)->isChecked());
    for (QCheckBox *box : tab.cbGRV)
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(tab.LC[2]->isVisible());
    for (int hidden : {3, 4, 8, 9})
        EXPECT_FALSE(tab.LC[hidden]->isVisible()) << hidden;
    EXPECT_FALSE(tab.cbGRV[3]->isVisible());
    // Choosing the second button shows slot 4 at once, before any save.
    tab.rgUYE_SAYISI->button(1)->click();
    EXPECT_TRUE(tab.LC[4]->isVisible());
    EXPECT_TRUE(tab.cbGRV[4]->isVisible());
    tab.LC[0]->choose(QStringLiteral("Ali Kaya"));
    tab.LC[1]->enter();
    // Ali Kaya already sits in slot 0, so of the two officials only Veli Demir is left to offer.
    EXPECT_EQ(tab.LC[1]->offeredNames(), QStringList{QStringLiteral("Veli Demir")});
    tab.cbGRV[1]->click();
    form->AcKaydet->trigger();
    // BASKAN_UNVAN was not typed: choosing the name brought the official's title with it. GRV1 is
    // 1 from the ticked box, and the untouched flags are stored as 0, not NULL.
    EXPECT_EQ(stored(QStringLiteral("UYE_SAYISI, BASKAN, BASKAN_UNVAN, BASKAN_GRV, GRV1, GRV2"),
                     AcceptancePaper::Commission),
              QStringList{QStringLiteral("1|Ali Kaya|Şube Müdürü|0|1|0")});
    // After saving, the stored row is open for editing, so the next keystroke changes it instead
    // of creating a second commission.
    EXPECT_EQ(tab.qKomKurulmasi->state(), SqlDataSet::State::Edit);

    // Leaving the page unchanged asks nothing; a change is dropped on No.
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageSureUzatim);
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageMuayeneKabul);
    // Still the one question from the first save: neither leaving nor returning added another.
    EXPECT_EQ(dialogs.messages().size(), 1);
    type(tab.EDSAYISI, QStringLiteral("2024/15"));
    dialogs.answer(mrNo);
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageSureUzatim);
    EXPECT_EQ(dialogs.messages().mid(1), QStringList{kSaveQuestion});
    // The answer No discarded "2024/15", so the column is still NULL in the database.
    EXPECT_EQ(stored(QStringLiteral("SAYISI"), AcceptancePaper::Commission),
              QStringList{QStringLiteral("-")});
    form->hide();
}

TEST_F(AcceptancePapersTest, ThreeControlStaffHideTheFourthAndFifthButKeepThem)
{
    // Stored before the screen opens, so the tab finds an existing offer and starts in edit state.
    // Five staff are set, with the names in the first and fourth places.
    addPaper(AcceptancePaper::Offer, payment,
             QStringLiteral("KONTROLTESKILATI, KURUM_PERS1, KURUM_PERS4, PERS4_UNVAN, "
                            "SOZLESMEYE_UYGUN, KABULE_HAZIR"),
             QStringLiteral("5, 'Ali Kaya', 'Ece Su', 'Tekniker', 1, 0"));
    addOfficial(QStringLiteral("Ali Kaya"), QStringLiteral("Şube Müdürü"));
    addOfficial(QStringLiteral("Ece Su"), QStringLiteral("Tekniker"));
    auto form = screen(TFrmEkUygulamalar::PageMuayeneKabul);
    form->show();
    AcceptancePapersTab &tab = *form->acceptance;
    showPaper(*form, AcceptancePaper::Offer);
    EXPECT_EQ(tab.qKabulTeklifi->state(), SqlDataSet::State::Edit);
    EXPECT_TRUE(tab.lcKabulPers[3]->isVisible());
    // KURUM_PERS4 belongs to index 3, as the boxes count from 0.
    EXPECT_EQ(tab.lcKabulPers[3]->combo()->currentText(), QStringLiteral("Ece Su"));
    EXPECT_TRUE(tab.rgKABULE_HAZIR->button(0)->isChecked());
    tab.lcKabulPers[1]->enter();
    // Both officials are already placed in this offer, which leaves none for the second box.
    EXPECT_TRUE(tab.lcKabulPers[1]->offeredNames().isEmpty());

    // "Ekle" goes to the file's stamps and offers what was added there.
    int stampsOpened = 0;
    // Stands in for opening the stamps: the handler adds an official while it runs, as a user
    // would there.
    tab.openStamps = [&] {
        ++stampsOpened;
        addOfficial(QStringLiteral("Can Er"), QStringLiteral("Kontrol Mühendisi"));
    };
    tab.lcKabulPers[1]->addButton()->click();
    EXPECT_EQ(stampsOpened, 1);
    // The list is read again after the handler returns, without entering the box a second time.
    EXPECT_EQ(tab.lcKabulPers[1]->offeredNames(), QStringList{QStringLiteral("Can Er")});

    tab.rgKONTROLTESKILATI->button(3)->click();
    EXPECT_FALSE(tab.lcKabulPers[3]->isVisible());
    // The title box of the fifth person goes as well, while the third person stays visible.
    EXPECT_FALSE(tab.EDPersUnvan[4]->isVisible());
    EXPECT_TRUE(tab.lcKabulPers[2]->isVisible());
    dialogs.answer(mrYes);
    showPaper(*form, AcceptancePaper::Report);
    // One question in all: moving from the untouched new request to the offer earlier raised none.
    EXPECT_EQ(dialogs.messages(), QStringList{kSaveQuestion});
    // Hiding a box must not clear its columns: the count drops to 3 while the fourth name and
    // title stay stored.
    EXPECT_EQ(stored(QStringLiteral("KONTROLTESKILATI, KURUM_PERS4, PERS4_UNVAN"),
                     AcceptancePaper::Offer),
              QStringList{QStringLiteral("3|Ece Su|Tekniker")});
    // No extension exists in this test, so the new report shows the contract's own end.
    EXPECT_EQ(tab.qKabulTutanagi->asDate(QStringLiteral("ISIN_BITIRILDIGI_TARIH")),
              QDate(2024, 6, 30));
    form->hide();
}

TEST_F(AcceptancePapersTest, DeleteAsksForAStoredPaperOnlyAndPrintAsksAboutChanges)
{
    // Gives the commission a stored row, while the request tab, where the screen opens, has none.
    // The two deletes below differ by just that.
    addPaper(AcceptancePaper::Commission, payment, QStringLiteral("UYE_SAYISI, BASKAN"),
             QStringLiteral("0, 'Veli Demir'"));
    auto form = screen(TFrmEkUygulamalar::PageMuayeneKabul);
    form->show();
    AcceptancePapersTab &tab = *form->acceptance;

    // The request is new and unsaved: nothing to delete.
    form->AcSil->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    showPaper(*form, AcceptancePaper::Commission);
    dialogs.answer(mrYes);
    form->AcSil->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Kayıt Silme İşlemi|Seçili Kayıt Bilgisi Silinecek.\nBu "
                                         "silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?")});
    EXPECT_TRUE(stored(QStringLiteral("BASKAN"), AcceptancePaper::Commission).isEmpty());
    // Deleting leaves the tab ready with a fresh commission, again with the starting count of 0.
    EXPECT_EQ(tab.qKomKurulmasi->state(), SqlDataSet::State::Insert);
    EXPECT_EQ(tab.qKomKurulmasi->asInt(QStringLiteral("UYE_SAYISI")), 0);

    type(tab.EDSAYISI, QStringLiteral("2024/15"));
    dialogs.answer(mrYes);
    // Printing an unsaved change raises the save question inside this call, so the answer had to
    // be queued before it.
    const QStringList printed = printedKeys(*form);
    EXPECT_EQ(dialogs.messages().mid(1), QStringList{kSaveQuestion});
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmEkUygulamalar")});
    EXPECT_EQ(gReportValues.ReportSelection, 6);
    // What the report engine reads from the screen by name.
    EXPECT_EQ(
        form->findChild<QTabWidget *>(QStringLiteral("pcMuayeneVeKabulIslemleri"))->currentIndex(),
        int(AcceptancePaper::Commission));
    // The lookup by name must give the very dataset the tab works on, not a copy, or a report
    // would miss the current record.
    EXPECT_EQ(form->findChild<SqlDataSet *>(QStringLiteral("qKomKurulmasi")), tab.qKomKurulmasi);
    // Yes stored the new commission before printing: the typed number together with its prefilled
    // count.
    EXPECT_EQ(stored(QStringLiteral("SAYISI, UYE_SAYISI"), AcceptancePaper::Commission),
              QStringList{QStringLiteral("2024/15|0")});
    form->hide();
}

} // namespace
