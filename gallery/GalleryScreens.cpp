/*
 * Lists the program's forms for a gallery of pictures, each entry pairing a name with a function
 * that builds the form on the sample's data. An entry may also tell how many pages the form has,
 * how to bring one up, whether it keeps its own size and how it is saved. Most makers first store
 * the rows their form needs, open the file and payment, and then construct and load the form. They
 * share one database and the session's global variables, so what one maker leaves behind is there
 * for the next, and the order of the list matters.
 */
#include "GalleryScreens.h"

#include "BirimStore.h"
#include "DbHelpers.h"
#include "DmDosya.h"
#include "FirmaStore.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "UserAccounts.h"
#include "TFrmAkaryakitVergiOrani.h"
#include "TFrmAyarlar.h"
#include "TFrmBirim.h"
#include "TFrmBirimKaydi.h"
#include "FrmMain.h"
#include "TFrmDosyaGonder.h"
#include "TFrmDosyaYukle.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmDosyaListesi.h"
#include "TFrmDosyaYedeklemeTransfer.h"
#include "TFrmDosyaYetki.h"
#include "TFrmCezaKesintisi.h"
#include "TFrmGecikmeCezasi.h"
#include "TFrmSozlesmeArtislari.h"
#include "TFrmSureUzatimKararlari.h"
#include "TFrmEkUygulamalar.h"
#include "TFrmYuklenenDokumanlar.h"
#include "DocumentsTab.h"
#include "BandedGrid.h"
#include "FinalAccountTab.h"
#include "TFrmFFEsasElektrikEndeksler.h"
#include "TFrmFFEsasElektrikTavanFiyatlari.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmYeniOtvTutar.h"
#include "TfrmElektrikTarifeleri.h"
#include "TfrmJEVEndeksUpCli.h"
#include "TfrmOIVTutarlari.h"
#include "TfrmOTVTutarlari.h"
#include "TfrmTevkifatOranlari.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmFiyatFarkiMal_1.h"
#include "TFrmFiyatFarkiMal_2.h"
#include "TFrmFiyatFarkiMal_2a.h"
#include "Madde5aPage.h"
#include "Madde6Page.h"
#include "OtvPage.h"
#include "TopluIsPage.h"
#include "TFrmSgkPrim.h"
#include "CoverSheet.h"
#include "ElectricityFundsPage.h"
#include "MemTable.h"
#include "TFrmGorevlilerHavuzu.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmHakedisListesi.h"
#include "TFrmKullanici.h"
#include "TFrmKullaniciKaydi.h"
#include "TFrmKurumBilgileri.h"
#include "TFrmPuantajBaslikTanim.h"
#include "TfrmPuantajCetveliP02.h"
#include "TfrmJokerPersonel.h"
#include "TfrmPuantajCetveliP01.h"
#include "TfrmPuantajCetveliP03.h"
#include "TfrmPuantajCetveliP12.h"
#include "TFrmAracDegisimi.h"
#include "TfrmPuantajCetveliP04.h"
#include "TfrmPuantajCetveliP05.h"
#include "TfrmPuantajEkUcretZammiVer.h"
#include "TfrmPuantajCetveliP06.h"
#include "TfrmPuantajCetveliP07.h"
#include "TfrmPuantajCetveliP16.h"
#include "TfrmPuantajCetveliP21.h"
#include "TfrmElektrikFonlari.h"
#include "TfrmPuantajCetveliP10.h"
#include "TfrmPuantajCetveliP11.h"
#include "TfrmPuantajCetveliP15.h"
#include "TfrmPuantajCetveliP17.h"
#include "TfrmPuantajCetveliP18.h"
#include "TfrmPuantajCetveliP23.h"
#include "TfrmPuantajCetveliP08.h"
#include "TfrmPuantajCetveliP13.h"
#include "TfrmPuantajCetveliP20.h"
#include "TFrmAracHavuzu.h"
#include "TFrmAracTanimi.h"
#include "TfrmDonemselYemekYol.h"
#include "TFrmResmiTatil.h"
#include "TFrmResmiTatilKaydi.h"
#include "TFrmSifreDegistir.h"
#include "TFrmTarihHesaplama.h"
#include "TFrmTisSendikalYardimlar.h"
#include "TFrmYesilDefter.h"
#include "TFrmYesilDefterHizliGiris.h"
#include "TFrmDevamEden.h"
#include "TFrmYetki.h"
#include "TfrmFirmaKaydi.h"
#include "TfrmFirmaListesi.h"
#include "TfrmIsyeriBilgileri.h"
#include "TfrmLogTakip.h"
#include "TfrmIsyeriDetayBiglileri.h"
#include "TfrmPersonelDetay.h"
#include "TfrmSendikaKaydi.h"
#include "TFrmMesaiTurKaydi.h"
#include "TFrmMesaiTurTanim.h"
#include "MachineAnalysis.h"
#include "MemTable.h"
#include "TfrmAmortisman.h"
#include "TfrmMakineAnalizi.h"
#include "TfrmBordroHesapBilgileri.h"
#include "TfrmSendikaTanimlari.h"
#include "TfrmTanimlar.h"
#include "AboutInfo.h"
#include "TFrmSqlToolsMain.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaPozKaydiP01.h"
#include "TfrmDosyaPozKaydiP01_1.h"
#include "TfrmDosyaPozKaydiP02.h"
#include "GoodsKinds.h"
#include "RentalItemForms.h"
#include "RentalKinds.h"
#include "TfrmDosyaPozKaydiP20.h"
#include "TFrmMalzemeListesiniExceldenCek.h"
#include "TFrmPozKaydi.h"
#include "TFrmPozTanim.h"
#include "TopluKdvDuzenle.h"
#include "GroupedItemRules.h"
#include "TFrmDosyaPozKaydiP19.h"
#include "StandardKindForms.h"
#include "TFrmDosyaSozlesmePozlari.h"
#include "TFrmHakkinda.h"
#include "TFrmPimvarLog.h"
#include "TFrmProgKisaYol.h"
#include "TFrmWebUpAyar.h"
#include "TFrmHakedisOzeti.h"
#include "TFrmYapilanIslerListesi.h"
#include "CoverSheet.h"
#include "HakedisKapak.h"
#include "TFrmHakedisKapak.h"
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QProgressBar>
#include <QSqlDatabase>

#include <QApplication>
#include <tuple>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>

#include <tuple>

// Adds page handling to a screen whose pages sit in a tab widget or a stacked widget of the given
// object name. The screen is taken by value and returned, so the call can wrap an entry right
// inside the list.
GalleryScreen WithPages(GalleryScreen screen, const QString &pageWidget)
{
    // The widget is looked up by name on each call, because no form exists yet when the list is
    // built. The name is captured by value, as the callback outlives this function.
    screen.pageCount = [pageWidget](QWidget *form) {
        if (auto *tabs = form->findChild<QTabWidget *>(pageWidget))
            return tabs->count();
        if (auto *stack = form->findChild<QStackedWidget *>(pageWidget))
            return stack->count();
        // A form with no such widget counts as a single page, and showPage below then changes
        // nothing.
        return 1;
    };
    screen.showPage = [pageWidget](QWidget *form, int page) {
        if (auto *tabs = form->findChild<QTabWidget *>(pageWidget))
            tabs->setCurrentIndex(page);
        else if (auto *stack = form->findChild<QStackedWidget *>(pageWidget))
            stack->setCurrentIndex(page);
    };
    return screen;
}

namespace {

// The supplementary applications of the sample's active file.
TFrmEkUygulamalar *supplementary()
{
    auto *screen = new TFrmEkUygulamalar;
    screen->load(0, -1);
    return screen;
}

// The final account scrolled to its deductions and payable amounts, whose
// sums stand in the footer.
GalleryScreen finalAccountTotals()
{
    GalleryScreen screen{QStringLiteral("Kesin Hesap (kesintiler ve toplamlar)"),
                         [](const GallerySample &) -> QWidget * { return supplementary(); }};
    // One picture only, although the form has more tabs: showPage ignores the page number and goes
    // straight to the final account.
    screen.pageCount = [](QWidget *) { return 1; };
    screen.showPage = [](QWidget *form, int) {
        auto *supplementaryForm = static_cast<TFrmEkUygulamalar *>(form);
        supplementaryForm->PC->setCurrentIndex(TFrmEkUygulamalar::PageKesinHesap);
        // The tab must be laid out before its scroll bar has a range. Without this pass the
        // maximum could still be that of a hidden grid, and the picture would show the left
        // columns.
        QApplication::processEvents();
        QScrollBar *bar = supplementaryForm->finalAccount->grid->view()->horizontalScrollBar();
        bar->setValue(bar->maximum());
    };
    return screen;
}

// A dialog of the supplementary screen, which goes with it.
QWidget *supplementaryDialog(const std::function<QWidget *(TFrmEkUygulamalar *)> &make)
{
    // The screen is made first because the dialog is built on it, and it stays unseen. Only the
    // dialog is returned, so the caller has one widget to delete and the link below takes care of
    // the other.
    TFrmEkUygulamalar *screen = supplementary();
    QWidget *dialog = make(screen);
    // deleteLater and not a plain delete: destroyed is sent while the dialog is still being taken
    // down, so the screen must outlive that moment. With the screen as the receiver, the link also
    // ends by itself should the screen go first.
    QObject::connect(dialog, &QObject::destroyed, screen, &QObject::deleteLater);
    return dialog;
}

// The record's pages follow its own page rules when they come up.
GalleryScreen contractRecord(const QString &name, int GallerySample::*file)
{
    // The pointer to member picks the id when the form is made. The list is built without a
    // sample, so the id itself cannot be captured here, and one function serves both the service
    // and the goods file.
    GalleryScreen screen{name,
                         [file](const GallerySample &sample) -> QWidget * {
                             return new TFrmDosyaKaydi(sample.*file);
                         },
                         {},
                         {}};
    screen.pageCount = [](QWidget *form) { return static_cast<TFrmDosyaKaydi *>(form)->PC->count(); };
    screen.showPage = [](QWidget *form, int page) {
        auto *record = static_cast<TFrmDosyaKaydi *>(form);
        record->PC->setCurrentIndex(page);
        // Called by hand after the index is set, so the record's page rules have run by the time
        // the picture is taken, even for a page that was already current.
        record->PCChange();
    };
    screen.ownSize = true;
    return screen;
}

// A new service file before its union is chosen: the first page says so.
QWidget *newServiceRecord()
{
    auto *record = new TFrmDosyaKaydi(0);
    // Clicking the button runs the form's own handler, which leaves the record in the state a user
    // would see. Id 0 above asks for a new record.
    record->findChild<QPushButton *>(QStringLiteral("Btn4D"))->click();
    return record;
}

// A record that edits a row of its list's own query: the list lives, unseen,
// as long as the record.
template <class List, class MakeRecord> QWidget *recordOfList(List *list, MakeRecord makeRecord)
{
    // Passes the list to the maker as its own type, so the maker can hand it on to constructors
    // that ask for that very class. As with the supplementary dialogs, the returned record is the
    // only widget the caller owns, and the list is freed after it.
    QWidget *record = makeRecord(*list);
    QObject::connect(record, &QObject::destroyed, list, &QObject::deleteLater);
    return record;
}

// Finds the data set among the list's children by type alone. There is no check for null, so the
// list must have created its data set in its constructor, and this may be used only on forms that
// own one.
SqlDataSet &listQuery(QWidget &list) { return *list.findChild<SqlDataSet *>(); }

// A few vehicles of two groups, once: the pool's pictures show rows.
void vehiclePoolSample()
{
    // Three entries call this, so only the first call adds rows. The vehicle-change entry adds two
    // vehicles of its own and therefore has to come later in the list: with those already in the
    // table, this check would skip the sample.
    if (CountRecords(QStringLiteral("ARAC_HAVUZU")) > 0)
        return;
    ExecSql(QStringLiteral("INSERT INTO ARAC_GRUP_TANIMLARI (GRUP_ADI) VALUES ('Kamyonet'), "
                           "('Otobüs')"));
    // The generated group ids are not known here, so each vehicle names its group and the join
    // finds the id. That is why the groups are inserted first: a vehicle whose group is missing
    // would drop out of the join.
    ExecSql(QStringLiteral(
        "INSERT INTO ARAC_HAVUZU (SIRA_NO, ARAC_GRUP_ID, PLAKA, MODEL, MARKA, ACIKLAMA) "
        "SELECT v.S, g.ID, v.P, v.M, v.B, v.A FROM (VALUES (1, 'Kamyonet', '06 ABC 123', "
        "'Transit', 'Ford', 'Kiralık, şoförlü'), (2, 'Kamyonet', '06 DE 4567', 'Doblo', 'Fiat', "
        "NULL), (3, 'Otobüs', '34 TR 1923', 'Tourismo', 'Mercedes-Benz', 'Personel servisi')) "
        "AS v (S, G, P, M, B, A) JOIN ARAC_GRUP_TANIMLARI g ON g.GRUP_ADI = v.G"));
}

// The green book of a first payment of the service file with a staff item,
// its overtime sub-item and a priced item, one of them with detail lines.
// The ongoing-work wizard on the sample's service file: the file list, the
// file's record, its payment list, the quantities of a payment with rows and
// the amounts. The items page docks the contract items list, pictured on its own.
GalleryScreen ongoingWorkWizard()
{
    GalleryScreen screen{QStringLiteral("Devam Eden İş Olarak Tanımları"),
                         [](const GallerySample &sample) -> QWidget * {
                             // Earlier entries may have left another file active, and gDosyaID,
                             // which the second page uses, has to name the sample's service file.
                             TdmDosya::instance()->OpenDosya(sample.serviceFile);
                             auto *wizard = new TFrmDevamEden;
                             wizard->ShowPage(TFrmDevamEden::IslemSec);
                             return wizard;
                         }};
    // A fixed count, since the five pictures are not five tabs: one of them is reached through
    // OpenContractFile and not through ShowPage.
    screen.pageCount = [](QWidget *) { return 5; };
    screen.showPage = [](QWidget *form, int page) {
        auto *wizard = static_cast<TFrmDevamEden *>(form);
        switch (page) {
        case 0: wizard->ShowPage(TFrmDevamEden::IslemSec); break;
        case 1: OpenContractFile(gDosyaID, false, 0); break;
        case 2: wizard->ShowPage(TFrmDevamEden::Hakedis); break;
        case 3:
            // The page is shown before the payment is chosen, and the move in QHakedisListesi then
            // changes what it displays.
            wizard->ShowPage(TFrmDevamEden::PozMiktar);
            // On a payment with quantity rows.
            TdmDosya::instance()->QHakedisListesi->locate(
                QStringLiteral("HAKEDIS_ID"),
                QueryScalar(QStringLiteral("SELECT max(m.HAKEDIS_ID) FROM HAKEDIS_METRAJ m JOIN "
                                           "DOSYA_HAKEDIS h USING (HAKEDIS_ID) WHERE "
                                           "h.DOSYA_ID = :f"),
                            {{QStringLiteral(":f"), gDosyaID}}));
            break;
        default: wizard->ShowPage(TFrmDevamEden::HakedisTutar); break;
        }
    };
    return screen;
}

QWidget *greenBookOfSample(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // The number is '0' followed by the count of the file's payments plus one, so it fits whatever
    // earlier entries stored: '01' for the first payment, '04' when three are there. The subquery
    // sees the table as it was before this insert. Other payments below are numbered in the same
    // way.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KAPAK_TARIHI, TEDIYE, KILITLI, USER_ID) VALUES "
                                   "(:f, '0' || (SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE "
                                   "DOSYA_ID = :f), '2024-03-04', '2024-03-31', '2024-03-31', 0, "
                                   "0, 1) "
                                   "RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // Only the literal values are put in through %1; the file id stays a bound parameter. The
    // values must follow the column order from KODU to POZ_ID, seven in all.
    const auto item = [&](const QString &values) {
        return QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                          "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI, POZ_ID) "
                                          "VALUES (:f, %1) RETURNING DOSYA_POZ_ID")
                               .arg(values),
                           file)
            .toInt();
    };
    const int staff = item(QStringLiteral("'P1', 'Temizlik Personeli', 'Ay', 1, 120, 28450.75, "
                                          "NULL"));
    // POZ_ID takes the id just returned for the staff item, which makes this row its sub-item. The
    // parent therefore has to be inserted first.
    const int overtime = item(QStringLiteral("'P1/1', 'Temizlik Personeli Fazla Mesai', 'Saat', "
                                             "1, 0, 0, %1")
                                  .arg(staff));
    const int cleaning = item(QStringLiteral("'H2', 'Cam Temizliği', 'm²', 11, 5000, 12.5, NULL"));
    // The same quantity goes into MIKTAR and TOPLAM_MIKTAR with nothing before it, as in a first
    // payment: the total to date equals this payment's share.
    for (const auto &[id, miktar] : {std::pair{staff, 12}, {overtime, 30}, {cleaning, 850}})
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                               "MIKTAR, TOPLAM_MIKTAR, ONCEKI_MIKTAR) VALUES (:h, :p, 1, :m, :m, 0)"),
                {{QStringLiteral(":h"), payment},
                 {QStringLiteral(":p"), id},
                 {QStringLiteral(":m"), miktar}});
    // generate_series gives two detail lines, 'Blok 1' and 'Blok 2', of 425 each, which add up to
    // the item's 850. The item was created just above, so the WHERE finds exactly one quantity row
    // and the cross join makes two lines, not more.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR) "
                           "SELECT METRAJ_ID, n, 'Blok ' || n, 425 FROM HAKEDIS_METRAJ, "
                           "generate_series(1, 2) n WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), cleaning}});
    // The file is opened only after its rows are stored, and the form is made after that, so both
    // read the finished data.
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    auto *form = new TFrmYesilDefter;
    // Moves to the priced item before the details are switched on, because it is the only one of
    // the three with detail lines; on another item the detail grid would be empty.
    form->QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), cleaning);
    form->AcYesilDefterDetayGoster->setChecked(true);
    return form;
}

// Three months of this year's electricity prices in both price tables, every
// price column filled from its position.
void sampleElectricityPrices()
{
    // Column names differ between the two tables and are kept as data in ELEKTRIK_FIYAT_KOLON, so
    // the insert is put together from that table: one aggregate gives the column list, another the
    // value list.
    for (const char *table : {"ELEKTRIK_ENDEKS", "ELEKTRIK_TAVAN_FIYAT"}) {
        const QString columns =
            QueryScalar(QStringLiteral("SELECT string_agg(%1, ', ' ORDER BY SIRA) "
                                       "FROM ELEKTRIK_FIYAT_KOLON")
                            .arg(QLatin1String(table) == QLatin1String("ELEKTRIK_ENDEKS")
                                     ? QStringLiteral("ENDEKS_KOLON")
                                     : QStringLiteral("TAVAN_KOLON")))
                .toString();
        // Both lists are ordered by SIRA, so the nth value meets the nth column. A price is (1.5 +
        // SIRA / 100) times the month: position 3 in February gives 1.53 * 2 = 3.06. Neighbouring
        // cells thus differ, and a column in the wrong place can be seen in the picture.
        const QString values =
            QueryScalar(QStringLiteral("SELECT string_agg((1.5 + SIRA / 100.0)::text || ' * m', "
                                       "', ' ORDER BY SIRA) FROM ELEKTRIK_FIYAT_KOLON"))
                .toString();
        // Two screens call this function. ON CONFLICT DO NOTHING lets the second call pass over
        // the months that are already stored.
        ExecSql(QStringLiteral("INSERT INTO %1 (YIL, AY, %2) SELECT extract(year FROM "
                               "current_date), m, %3 FROM generate_series(1, 3) m "
                               "ON CONFLICT DO NOTHING")
                    .arg(QLatin1String(table), columns, values));
    }
}

// This year's tariffs of every subscriber group.
void sampleTariffs()
{
    // Builds the column and value lists month by month, so the two stay the same length.
    QStringList columns;
    QStringList values;
    for (int month = 1; month <= 12; ++month) {
        columns << QStringLiteral("MD%1, MR%1").arg(month);
        // The expressions are computed by the database for each group, not here: group 5 gets 0.2
        // + 5 / 100 = 0.25 and 0.05 + 5 / 1000 = 0.055, the same in the twelve months. Dividing by
        // 100.0 keeps the division from being done in whole numbers.
        values << QStringLiteral("0.2 + g.ID / 100.0, 0.05 + g.ID / 1000.0");
    }
    // One row for each group that the schema holds. A second run in the same year keeps the rows
    // it finds.
    ExecSql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, %1) "
                           "SELECT g.ID, extract(year FROM current_date), %2 "
                           "FROM ELK_ABONE_GRUP g ON CONFLICT DO NOTHING")
                .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

// Excise amounts of two fuels on three dates, the second fuel without an
// amount on the last one; both offered for a new amount.
void sampleExciseAmounts()
{
    // The codes are written to the fuel types before the amounts, because the insert that follows
    // copies GTIPNO from there.
    ExecSql(QStringLiteral(
        "UPDATE AKARYAKIT_TIPI SET GTIPNO = CASE TANIMI WHEN 'Motorin' THEN '2710.19.43.00.00' "
        "ELSE '2711.12.11.00.00' END, ACIKLAMA = TANIMI WHERE TANIMI IN ('Motorin', 'Otogaz')"));
    // NOT EXISTS is judged against the table as it stood before the statement, so either the five
    // rows go in together or, on the second call, none do. Motorin gets three dates and Otogaz
    // two, which leaves the last date with one amount missing.
    ExecSql(QStringLiteral(
        "INSERT INTO OTVFIYAT_YENI (GTIPNO, AKARYAKITID, ACIKLAMA, TARIH, BIRIM, VERGITUTARI, "
        "YASALOTV) SELECT t.GTIPNO, t.AKARYAKIT_ID, t.TANIMI, v.TARIH, 'Litre', v.TUTAR, 1 "
        "FROM (VALUES ('Motorin', date '2024-01-01', 2.8506), ('Motorin', date '2024-07-01', "
        "3.3456), ('Motorin', date '2025-01-01', 4.1234), ('Otogaz', date '2024-01-01', 1.6030), "
        "('Otogaz', date '2024-07-01', 1.8813)) AS v (TANIMI, TARIH, TUTAR) "
        "JOIN AKARYAKIT_TIPI t ON t.TANIMI = v.TANIMI "
        "WHERE NOT EXISTS (SELECT 1 FROM OTVFIYAT_YENI)"));
    ExecSql(QStringLiteral("INSERT INTO OTVFIYAT (AKARYAKITID, TARIH, BIRIM, VERGITUTARI) "
                           "SELECT AKARYAKIT_ID, date '2024-01-01', 'Litre', 1 FROM AKARYAKIT_TIPI "
                           "WHERE TANIMI IN ('Motorin', 'Otogaz') "
                           "AND NOT EXISTS (SELECT 1 FROM OTVFIYAT)"));
}

// The service file with Madde 5a and Madde 6 and a second payment whose
// labour item carries a Madde 6 difference and a pensioner deduction.
QWidget *servicePriceDifference(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), sample.serviceFile}};
    // The six weights add up to one: 0.2 + 0.3 + 0.1 + 0.2 + 0.1 + 0.1. This maker does not put
    // the settings back, so makers that come later in the list write the price-difference fields
    // they depend on.
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 3, "
                           "MADDE5_ABC = 1, MADDE5_123 = 1, FIYAT_FARKI_A1 = 0.2, FIYAT_FARKI_A2 = 0.3, "
                           "FIYAT_FARKI_B1 = 0.1, FIYAT_FARKI_B2 = 0.2, FIYAT_FARKI_B3 = 0.1, "
                           "FIYAT_FARKI_C = 0.1 WHERE DOSYA_ID = :PrmDosyaID"),
            file);
    // The tender month's and the payment month's indices: the minimum wage of
    // 2023 and 2024 and three price indices risen by 6 to 10 %.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2, M3, M4, M5, M6, M7, "
                           "M8, M9, M10, M11, M12) SELECT e.ENDEKS_ID, v.YIL, v.A, v.A, v.A, v.A, v.A, "
                           "v.A, v.B, v.B, v.B, v.B, v.B, v.B FROM (VALUES ('I', 2023, 13414.5, 20002.5), "
                           "('I', 2024, 20002.5, 20002.5), ('19', 2023, 1000, 1000), ('19', 2024, 1100, "
                           "1100), ('G', 2023, 2500, 2500), ('G', 2024, 2650, 2650), ('28', 2023, 800, "
                           "800), ('28', 2024, 860, 860)) AS v (KOD, YIL, A, B) JOIN ENDEKS e ON "
                           "e.ENDEKS_KODU = v.KOD ON CONFLICT DO NOTHING"));
    // Overwritten in each round, so after the loop it holds the later payment, the one the form
    // opens on.
    int payment = 0;
    for (const char *period : {"2024-01-15", "2024-02-01"})
        payment = QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                             "BAS_TARIHI, BIT_TARIHI, KAPAK_TARIHI, "
                                             "FIYAT_FARKI_TUTARI, KILITLI) VALUES (:PrmDosyaID, "
                                             "'0' || (SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE "
                                             "DOSYA_ID = :PrmDosyaID), CAST(:PrmBas AS date), "
                                             "CAST(:PrmBas AS date) + 27, CAST(:PrmBas AS date) + "
                                             "27, 18250.4, 0) RETURNING HAKEDIS_ID"),
                              {{QStringLiteral(":PrmDosyaID"), sample.serviceFile},
                               {QStringLiteral(":PrmBas"), QString::fromLatin1(period)}})
                      .toInt();
    // Stored for the later payment only. The row names no item, so these are sums of the payment:
    // the price difference and the pensioner deduction.
    ExecSql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, TOPLAMFF, "
                           "TOPLAM_EMEKLI_KESINTI) VALUES (:PrmDosyaID, :PrmHakedisID, 21345.67, "
                           "412.3)"),
            {{QStringLiteral(":PrmDosyaID"), sample.serviceFile},
             {QStringLiteral(":PrmHakedisID"), payment}});
    // Selecting the payment needs its file to be active, hence this order. Both come after the
    // inserts above.
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    // The articles the program installs at its start.
    InstallMadde5Articles();
    // Articles are installed before the form is made, so that the form finds them when it opens.
    InstallMadde6Articles();
    InstallExciseArticles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3a);
    form->Open(1);
    return form;
}

// The ÖTV tab of a variant-3 file noticed in January 2022 in a July 2024
// payment: the legal Motorin tax of the sample changes on 2024-07-01, the
// dealer price moves from 41.50 to 42.80 that day. The tender and notice
// dates go back once the screen has read them.
QWidget *serviceExcise(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // The two dates travel as one text, split again here. Both must be set, since concat_ws passes
    // over a NULL and the second date would move into the first place; the sample's service file
    // has both.
    const QStringList dates =
        QueryScalar(QStringLiteral("SELECT concat_ws('|', IHALE_TARIHI, IHALE_ILAN_TARIHI) FROM DOSYA "
                                   "WHERE DOSYA_ID = :f"),
                    file)
            .toString()
            .split(QLatin1Char('|'));
    // Moves the tender and its notice into early 2022 for the time the form needs to read them.
    // The legal tax amounts are not stored here: they come from sampleExciseAmounts, which the
    // excise entries earlier in the list have called.
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, "
                           "FIYAT_FARKI_B1 = 0.1, IHALE_TARIHI = '2022-02-15', IHALE_ILAN_TARIHI = "
                           "'2022-01-10' WHERE DOSYA_ID = :f"),
            file);
    // The dealer prices stand on either side of the payment's start: 41.50 on 30 June and 42.80 on
    // 1 July, a rise of 1.30 on the day the tax changes. A row holds one month with a column for
    // each day, so the two days need two rows.
    ExecSql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_30) SELECT AKARYAKIT_ID, "
                           "2024, 6, 41.50 FROM AKARYAKIT_TIPI WHERE TANIMI = 'Motorin' ON CONFLICT DO NOTHING"));
    ExecSql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1) SELECT AKARYAKIT_ID, "
                           "2024, 7, 42.80 FROM AKARYAKIT_TIPI WHERE TANIMI = 'Motorin' ON CONFLICT DO NOTHING"));
    // The payment covers July 2024 and so begins on the day of the price and tax change.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                                   "KAPAK_TARIHI, HAKEDIS_TUTARI, KILITLI) VALUES (:f, '0' || (SELECT count(*) "
                                   "+ 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f), '2024-07-01', '2024-07-31', "
                                   "'2024-07-31', 248500, 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallMadde5Articles();
    InstallExciseArticles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3);
    form->Open(1);
    form->PC->setCurrentIndex(TabOtv);
    // Runs after Open, when the form has taken what it needs. NULLIF turns an empty text back into
    // NULL before the cast, which would fail on an empty string. The file's other changed fields
    // keep their new values.
    ExecSql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = NULLIF(:t, '')::timestamp, IHALE_ILAN_TARIHI = "
                           "NULLIF(:n, '')::timestamp WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), sample.serviceFile},
             {QStringLiteral(":t"), dates.value(0)},
             {QStringLiteral(":n"), dates.value(1)}});
    return form;
}

// The maintenance program's window on the sample database, each of its
// pages, at the size it opens with.
GalleryScreen maintenanceWindow()
{
    GalleryScreen screen = WithPages({QStringLiteral("Bakım Programı"),
                                      [](const GallerySample &) -> QWidget * {
                                          // The window is given the system's temporary folder, so
                                          // whatever it reads or writes there stays away from a
                                          // real installation.
                                          auto *window = new TFrmSqlToolsMain(QDir::tempPath());
                                          window->FormShow();
                                          return window;
                                      }},
                                     QStringLiteral("Pages"));
    screen.ownSize = true;
    return screen;
}

// The price-difference helper dialog, each of its pages; the pensioner page
// as the monthly deduction shows it, with its group of days.
GalleryScreen priceDifferenceHelper()
{
    GalleryScreen screen = WithPages({QStringLiteral("Fiyat Farkı Yardımcı Girişleri"),
                                      [](const GallerySample &) -> QWidget * {
                                          return new TFrmSgkPrim(4);
                                      }},
                                     QStringLiteral("pcSgkPrim"));
    screen.ownSize = true;
    return screen;
}

// The collective-agreement tab of a Madde 6 file in an August 2024 payment:
// a typed TİS amount of 1.234,56 TL with the contractor's profit (10 %) and
// overhead (5 %) added. The file's own values go back once the screen has
// read them.
QWidget *serviceAgreement(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // Keeps the five fields as text in one string. A position past the end of the split list
    // yields an empty string from value(), and the final update turns that into NULL.
    const QStringList kept =
        QueryScalar(QStringLiteral("SELECT concat_ws('|', FIYAT_FARKI_VAR, FIYAT_FARKI_MADDE, "
                                   "TIS_VAR, YUKLENICI_KAR_ORANI, SOZLESME_GIDERI) FROM DOSYA "
                                   "WHERE DOSYA_ID = :f"),
                    file)
            .toString()
            .split(QLatin1Char('|'));
    // Profit and overhead are percentages here, 10 and 5, and apply only because the payment below
    // also sets FF_KAR_EKLE and FF_GENEL_GIDER_EKLE.
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2, TIS_VAR = 1, "
                           "YUKLENICI_KAR_ORANI = 10, SOZLESME_GIDERI = 5 WHERE DOSYA_ID = :f"),
            file);
    // TIS_ELLE_GIRIS marks the 1234.56 as typed by hand, so the tab has an amount to show without
    // any staff items behind it.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                                   "KAPAK_TARIHI, HAKEDIS_TUTARI, KILITLI, TIS, TIS_ELLE_GIRIS, FF_KAR_EKLE, "
                                   "FF_GENEL_GIDER_EKLE) VALUES (:f, '0' || (SELECT count(*) + 1 FROM "
                                   "DOSYA_HAKEDIS WHERE DOSYA_ID = :f), '2024-08-01', '2024-08-31', "
                                   "'2024-08-31', 96500, 0, 1234.56, 1, 1, 1) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallCollectiveAgreementArticles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3a);
    form->Open(1);
    form->PC->setCurrentIndex(TabTopluIs);
    // The kept values are bound as text, so each one is cast to its column's type, smallint or
    // numeric. An empty text becomes NULL first. The form keeps showing what it read before this
    // update.
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = NULLIF(:v, '')::smallint, FIYAT_FARKI_MADDE = "
                           "NULLIF(:m, '')::smallint, TIS_VAR = NULLIF(:t, '')::smallint, YUKLENICI_KAR_ORANI "
                           "= NULLIF(:k, '')::numeric, SOZLESME_GIDERI = NULLIF(:g, '')::numeric WHERE "
                           "DOSYA_ID = :f"),
            {{QStringLiteral(":f"), sample.serviceFile},
             {QStringLiteral(":v"), kept.value(0)},
             {QStringLiteral(":m"), kept.value(1)},
             {QStringLiteral(":t"), kept.value(2)},
             {QStringLiteral(":k"), kept.value(3)},
             {QStringLiteral(":g"), kept.value(4)}});
    return form;
}

// The file's additional price-difference payment with two 2022 rows; the
// description goes once the screen has read it, so no later picture has it.
QWidget *serviceEkFF2022(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // The amount is 0 because this payment exists only for its additional rows. Its ACIKLAMA marks
    // it as the additional price-difference payment while the form opens.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                                   "KAPAK_TARIHI, HAKEDIS_TUTARI, KILITLI, ACIKLAMA) VALUES (:f, '0' || "
                                   "(SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f), "
                                   "'2024-09-01', '2024-09-30', '2024-09-30', 0, 0, 'Ek Fiyat Farkı') "
                                   "RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // Two rows that add up to 3,000.75, so the picture can be checked against 1,000.50 + 2,000.25.
    ExecSql(QStringLiteral("INSERT INTO EKFF2022 (DOSYA_ID, HAKEDIS_ID, KODU, ACIKLAMA, FFTUTAR) VALUES "
                           "(:f, :h, '001', '2022 Ek Fiyat Farkı', 1000.50), (:f, :h, '002', "
                           "'Nisan 2022 farkı', 2000.25)"),
            {{QStringLiteral(":f"), sample.serviceFile}, {QStringLiteral(":h"), payment}});
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallCollectiveAgreementArticles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3);
    form->Open(1);
    form->PC->setCurrentIndex(TabEkFF2022);
    // Only the description is removed. The payment and its two rows stay in the file and count
    // towards the numbers of later payments.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET ACIKLAMA = NULL WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    return form;
}

// The ÖTV-B page of a variant-3 file tendered in March 2018 after the
// retroactive run on its March 2019 payment: January 2019, without an excise
// amount, joins March. Both months have a sliding Motorin tax from the 11th
// and a dealer price of 6.00 rising to 6.20 that day. The tender and notice
// dates go back once the screen has read them.
QWidget *serviceRetroactiveExcise(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // Kept in the same way as in serviceExcise, with both dates needing a value, and put back at
    // the end.
    const QStringList dates =
        QueryScalar(QStringLiteral("SELECT concat_ws('|', IHALE_TARIHI, IHALE_ILAN_TARIHI) FROM DOSYA "
                                   "WHERE DOSYA_ID = :f"),
                    file)
            .toString()
            .split(QLatin1Char('|'));
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1, "
                           "FIYAT_FARKI_B1 = 0.25, IHALE_TARIHI = '2018-03-10', IHALE_ILAN_TARIHI = "
                           "'2018-02-01' WHERE DOSYA_ID = :f"),
            file);
    // The last column is YASALOTV: 1 for the legal amount of 2.0 from 2017, 0 for the sliding
    // ones. January and March 2019 each change to 1.5 on the 11th, and the row of 1 February
    // brings the amount back to 2.0 in between, so March starts from the same level as January.
    ExecSql(QStringLiteral(
        "INSERT INTO OTVFIYAT_YENI (AKARYAKITID, TARIH, BIRIM, VERGITUTARI, YASALOTV) SELECT "
        "t.AKARYAKIT_ID, v.TARIH, 'Litre', v.TUTAR, v.YASAL FROM (VALUES (date '2017-01-01', 2.0, 1), "
        "(date '2019-01-11', 1.5, 0), (date '2019-02-01', 2.0, 0), (date '2019-03-11', 1.5, 0)) AS v "
        "(TARIH, TUTAR, YASAL) CROSS JOIN AKARYAKIT_TIPI t WHERE t.TANIMI = 'Motorin'"));
    // Prices of 2018, the year of the tender: 4.80 on 10 March, the tender date set above, and
    // 5.00 on 17 May. The other day columns stay NULL.
    ExecSql(QStringLiteral(
        "INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_10, G_17) SELECT AKARYAKIT_ID, 2018, "
        "v.AY, v.G10, v.G17 FROM (VALUES (3, 4.80, NULL), (5, NULL, 5.00)) AS v (AY, G10, G17) "
        "CROSS JOIN AKARYAKIT_TIPI WHERE TANIMI = 'Motorin' ON CONFLICT DO NOTHING"));
    // The first ten day columns get 6 and the remaining twenty-one get 6.2, so the dealer price
    // rises on the 11th, the same day as the sliding tax. The cross join writes the same row for
    // January and March.
    ExecSql(QStringLiteral(
        "INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1, G_2, G_3, G_4, G_5, G_6, G_7, G_8, "
        "G_9, G_10, G_11, G_12, G_13, G_14, G_15, G_16, G_17, G_18, G_19, G_20, G_21, G_22, G_23, G_24, "
        "G_25, G_26, G_27, G_28, G_29, G_30, G_31) SELECT AKARYAKIT_ID, 2019, m.AY, 6, 6, 6, 6, 6, 6, 6, "
        "6, 6, 6, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, 6.2, "
        "6.2, 6.2, 6.2, 6.2 FROM (VALUES (1), (3)) AS m (AY) CROSS JOIN AKARYAKIT_TIPI WHERE TANIMI = "
        "'Motorin' ON CONFLICT DO NOTHING"));
    // The index rises from 100 in May 2018 to 130 in January and March 2019, a factor of 1.3 that
    // is easy to follow in the picture. Months without a value stay NULL.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M3, M5) SELECT ENDEKS_ID, "
                           "v.YIL, v.M1, v.M3, v.M5 FROM (VALUES (2018, NULL, NULL, 100), (2019, 130, 130, "
                           "NULL)) AS v (YIL, M1, M3, M5) CROSS JOIN ENDEKS WHERE ENDEKS_KODU = '19' AND "
                           "ENDEKS_GRUP_ID = 1 ON CONFLICT DO NOTHING"));
    int payment = 0;
    // January comes first, so payment ends up as the id of the March payment, which is the one
    // marked and opened below.
    for (const auto &[start, end, amount] :
         {std::tuple{"2019-01-01", "2019-01-31", 13121.70}, std::tuple{"2019-03-01", "2019-03-31", 31000.0}})
        payment = QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                             "BIT_TARIHI, KAPAK_TARIHI, HAKEDIS_TUTARI, KILITLI) VALUES (:f, "
                                             "'0' || (SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = "
                                             ":f), :b, :e, :e, :t, 0) RETURNING HAKEDIS_ID"),
                              {{QStringLiteral(":f"), sample.serviceFile},
                               {QStringLiteral(":b"), QString::fromLatin1(start)},
                               {QStringLiteral(":e"), QString::fromLatin1(end)},
                               {QStringLiteral(":t"), amount}})
                      .toInt();
    // Marks the March payment as already handled, so the page shows the state after the
    // retroactive run. No run is started here.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OTV_GERIYEDONUK_ISLEMYAPILDI = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallMadde5Articles();
    InstallExciseArticles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3);
    form->Open(1);
    form->PC->setCurrentIndex(TabOtv);
    // The ÖTV-B page is the second one of the inner tab widget. Were that widget missing, the form
    // would be returned as it stands on its ÖTV tab.
    if (auto *pages = form->findChild<QTabWidget *>(QStringLiteral("pcOTV")))
        pages->setCurrentIndex(1);
    // The same put-back as in serviceExcise: after Open, with an empty text stored as NULL.
    ExecSql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = NULLIF(:t, '')::timestamp, IHALE_ILAN_TARIHI = "
                           "NULLIF(:n, '')::timestamp WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), sample.serviceFile},
             {QStringLiteral(":t"), dates.value(0)},
             {QStringLiteral(":n"), dates.value(1)}});
    return form;
}

// The Madde 6 items of the service file in a March payment: a monthly staff
// item with its week-end, surplus-day, overtime, longer-hours and holiday-hour
// sub-items, and a retired gardener paid by the day; the minimum wage and
// premium rates of the tender and the payment month in force.
QWidget *serviceMadde6(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // Article 2 is what makes the form price the staff items by Madde 6; the other
    // price-difference fields of the file stay as earlier makers left them.
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2 WHERE DOSYA_ID = :f"),
            file);
    // The wage of 2023 changes in July: six months of 13,414.50 and six of 20,002.50. Rows stored
    // by an earlier maker are kept, which is why the months that matter here are set again by the
    // statement that follows.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2, M3, M4, M5, M6, M7, "
                           "M8, M9, M10, M11, M12) VALUES (4, 2023, 13414.5, 13414.5, 13414.5, 13414.5, "
                           "13414.5, 13414.5, 20002.5, 20002.5, 20002.5, 20002.5, 20002.5, 20002.5), "
                           "(4, 2024, 20002.5, 20002.5, 20002.5, 20002.5, 20002.5, 20002.5, 20002.5, "
                           "20002.5, 20002.5, 20002.5, 20002.5, 20002.5) ON CONFLICT DO NOTHING"));
    // Sets February and March of 2024 whether or not the insert above found the row already there.
    // The step from 20,002.50 to 22,104.67 is about 10.5 %.
    ExecSql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M2 = 22104.67, M3 = 22104.67 "
                           "WHERE ENDEKS_ID = 4 AND YIL = 2024"));
    // The premium rates of 2024 ship with the schema; the pensioner deduction
    // starts only with the set of September 2024.
    ExecSql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ACIKLAMA, ISCI, ISVEREN, "
                           "TARIH, TARIH_BASLANGIC, TARIH_BITIS) VALUES "
                           "(1, 6, 'Emekli Prim Kesintisi', 5.5, 0, '2024-03-01', '2024-03-01', "
                           "'2024-08-31')"));
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                                   "KAPAK_TARIHI, KILITLI) VALUES (:f, '0' || (SELECT count(*) + 1 FROM "
                                   "DOSYA_HAKEDIS WHERE DOSYA_ID = :f), '2024-03-01', '2024-03-31', "
                                   "'2024-03-31', 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // Stores an item together with its quantity in the payment and returns the item's id, which
    // the sub-items then name as their parent.
    const auto item = [&](const QString &code, const QString &name, const QString &unit, int parent,
                          int subItemKind, int staffType, int quantity) {
        // Zero stands for "none" in the arguments: NULLIF stores NULL for a parent or sub-item
        // kind of 0. A main item is thus called with 0 for both, while a staff type of 0 is stored
        // as it is. SIRA_NO is filled only for kind 9, which gets 17.
        const int id =
            QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, PUANTAJ_CETVEL_ID, "
                                       "POZ_ID, ALT_KALEM_TIP, PERSONELTIP, ASGARI_UCRET_F_ORAN, YEMBEDEL, "
                                       "YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI, SIRA_NO) VALUES (:f, :k, :n, "
                                       ":u, 1, NULLIF(:p, 0), NULLIF(:t, 0), :s, 10, 120, 22, 40, 22, "
                                       "CASE WHEN :t = 9 THEN 17 END) RETURNING DOSYA_POZ_ID"),
                        {{QStringLiteral(":f"), sample.serviceFile},
                         {QStringLiteral(":k"), code},
                         {QStringLiteral(":n"), name},
                         {QStringLiteral(":u"), unit},
                         {QStringLiteral(":p"), parent},
                         {QStringLiteral(":t"), subItemKind},
                         {QStringLiteral(":s"), staffType}})
                .toInt();
        // Without a quantity row the item would belong to the file but not to this payment.
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) "
                               "VALUES (:h, :p, 1, :m)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}, {QStringLiteral(":m"), quantity}});
        return id;
    };
    // The main item of twelve months. Its id has to be known before the five sub-items are stored.
    const int staff = item(QStringLiteral("M6-01"), QStringLiteral("Temizlik Personeli"),
                           QStringLiteral("Ay"), 0, 0, 0, 12);
    // The surplus days hang on the main item and not on its sub-item 8: two days in period 1, with
    // two meal and two transport days.
    ExecSql(QStringLiteral("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, DONEM, ARTIK_GUN_SURESI, YEMEK_GUN, "
                           "YOL_GUN) VALUES (:p, 1, 2, 2, 2)"),
            {{QStringLiteral(":p"), staff}});
    // The sub-items repeat the main item's name with their kind in brackets, so one pattern serves
    // them.
    const QString name = QStringLiteral("Temizlik Personeli (%1)");
    item(QStringLiteral("M6-01/7"), name.arg(QStringLiteral("Hafta Tatili Çalışması")), QStringLiteral("Gün"),
         staff, 7, 0, 48);
    item(QStringLiteral("M6-01/8"), name.arg(QStringLiteral("Artık Gün Çalışması")), QStringLiteral("Gün"),
         staff, 8, 0, 24);
    item(QStringLiteral("M6-01/2"), name.arg(QStringLiteral("Fazla Mesai")), QStringLiteral("Saat"), staff,
         2, 0, 160);
    item(QStringLiteral("M6-01/3"), name.arg(QStringLiteral("Fazla Sürelerle Çalışma - 45 Saate Kadar")),
         QStringLiteral("Saat"), staff, 3, 0, 60);
    item(QStringLiteral("M6-01/9"), name.arg(QStringLiteral("Ulusal Bayram ve Resmi Tatil Çalışması")),
         QStringLiteral("Saat"), staff, 9, 0, 96);
    // An item of its own, with no parent and no sub-item kind. Staff type 2 marks it as retired
    // staff, as it does in the monthly sample, and its 52 are days and not months.
    item(QStringLiteral("M6-02"), QStringLiteral("Emekli Bahçıvan"), QStringLiteral("Gün"), 0, 0, 2, 52);
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallMadde6Articles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3a);
    form->Open(1);
    return form;
}

// The service file priced by Madde 6 alone in an April 2024 payment: one
// normal, one disabled and one retired monthly staff item with their meal and
// transport, the 2023 and 2024 minimum wages and the employer rates of both
// dates. Each page focuses one of them.
QWidget *serviceMadde6Monthly(const GallerySample &sample)
{
    // Installed at the very start here, before the items are stored; what matters for the form is
    // only that it happens before it opens.
    InstallMadde6Articles();
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2, "
                           "YEMEK_GUN_SAYISI = 22 WHERE DOSYA_ID = :f"),
            file);
    // If the rows exist already, only March and November are overwritten: November 2023 is the
    // month of the tender notice and March 2024 the one before the payment. That also takes back
    // the 22,104.67 which serviceMadde6 put into March. The wage then goes from 13,414.50 to
    // 20,002.50, about 49 % more.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2, M3, M4, M5, M6, "
                           "M7, M8, M9, M10, M11, M12) SELECT 4, y.YIL, y.W, y.W, y.W, y.W, y.W, "
                           "y.W, y.W, y.W, y.W, y.W, y.W, y.W FROM (VALUES (2023, 13414.50), "
                           "(2024, 20002.50)) AS y (YIL, W) ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE "
                           "SET M3 = EXCLUDED.M3, M11 = EXCLUDED.M11"));
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KAPAK_TARIHI, KILITLI) VALUES (:f, '0' || (SELECT "
                                   "count(*) + 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f), "
                                   "'2024-04-01', '2024-04-30', '2024-04-30', 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // The rates are kept as one piece of SQL text because they are spliced into a row value. Their
    // order must match the column lists of the update below. For P01 they read 2.25 + 2 + 7.5 + 11
    // = 22.75; the last number is stored as given and is not computed here.
    const struct
    {
        const char *code, *name;
        int staffKind, workers;
        const char *rates; // short-term, unemployment, health, long-term, employer total
    } items[] = {{"P01", "Temizlik Personeli", 0, 124, "2.25, 2, 7.5, 11, 22.75"},
                 {"P02", "Engelli Temizlik Personeli", 1, 2, "2, 2, 0, 0, 2"},
                 {"P03", "Emekli Temizlik Personeli", 2, 3, "2.25, 0, 24.5, 0, 26.75"}};
    for (const auto &i : items) {
        // The worker count goes into ISCISAY here and serves again as the quantity below, as one
        // month for each worker.
        const int item =
            QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                       "PUANTAJ_CETVEL_ID, PERSONELTIP, ISCISAY, ASGARI_UCRET_F_ORAN, "
                                       "YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI) VALUES "
                                       "(:f, :k, :t, 'Ay', 1, :p, :n, 15, 120, 22, 60, 22) "
                                       "RETURNING DOSYA_POZ_ID"),
                        {{QStringLiteral(":f"), sample.serviceFile},
                         {QStringLiteral(":k"), QString::fromLatin1(i.code)},
                         {QStringLiteral(":t"), QString::fromUtf8(i.name)},
                         {QStringLiteral(":p"), i.staffKind},
                         {QStringLiteral(":n"), i.workers}})
                .toInt();
        const SqlParams row{{QStringLiteral(":h"), payment},
                            {QStringLiteral(":p"), item},
                            {QStringLiteral(":n"), i.workers}};
        // Also works if the item already has a quantity row in this payment: the conflict clause
        // then replaces the quantity instead of failing.
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) "
                               "VALUES (:h, :p, 1, :n) ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO "
                               "UPDATE SET MIKTAR = EXCLUDED.MIKTAR"),
                row);
        // This is an UPDATE, so it relies on a rate row being there for the item and payment once
        // the two rows above are stored; where there is none, nothing changes. %1 occurs twice and
        // both places get the same rates, so the T_ and G_ columns start out equal and a
        // difference in the picture comes from the wage alone.
        ExecSql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET (T_KISA_VADELI_S_PRIM, "
                               "T_ISVEREN_ISSIZLIK_PRIM, T_GENEL_SAGLIK_S_PRIM, T_MAL_YAS_OLUM_PRIM, "
                               "T_SSK_ISVEREN_ORANI) = (%1), (G_KISA_VADELI_S_PRIM, "
                               "G_ISVEREN_ISSIZLIK_PRIM, G_GENEL_SAGLIK_S_PRIM, G_MAL_YAS_OLUM_PRIM, "
                               "G_SSK_ISVEREN_ORANI) = (%1), T_ASGARI_UCRET_F_ORAN = 15, "
                               "G_ASGARI_UCRET_F_ORAN = 15 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p")
                    .arg(QLatin1String(i.rates)),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    // Variant 2 of the form, unlike the other Madde 6 samples, which use 3a and 1.
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V2);
    form->Open(1);
    return form;
}

// Chooses an item by its code and not by its row, because the list also holds items of other
// samples and their positions depend on what ran before.
void selectMadde6Item(Madde6Page *madde6, const QString &code)
{
    // The loop does not stop at a match, so the last row with the code ends up selected. If no row
    // has the code, the selection stays as it was.
    for (int row = 0; row < madde6->QDosyaPoz->rowCount(); ++row)
        if (madde6->QDosyaPoz->value(row, QStringLiteral("KODU")).toString() == code)
            madde6->grdDosyaPoz->selectRow(row);
}

// The Madde 6 pages by the item they show, then the pensioner tab.
GalleryScreen madde6Pages()
{
    // One code for each page. The retired gardener stands here twice, once for the sheet and once
    // for the pensioner tab. Being static, the array can be read in the callback without a capture
    // and is still there when the callback runs.
    static const char *const kItems[] = {"M6-01/7", "M6-01/8", "M6-01/3", "M6-01/9", "M6-02", "M6-02"};
    GalleryScreen screen{QStringLiteral("Fiyat Farkı Hesabı (hizmet) Madde 6"), serviceMadde6, {}, {}};
    screen.pageCount = [](QWidget *) { return 6; };
    screen.showPage = [](QWidget *form, int page) {
        auto *service = static_cast<TFrmFiyatFarkiHizmet *>(form);
        Madde6Page *madde6 = service->findChild<Madde6Page *>();
        // The tab is changed before the item is selected, so the selection takes effect on the
        // page that is being shown.
        service->PC->setCurrentIndex(page == 5 ? TabEmekliPrim : TabMadde6);
        selectMadde6Item(madde6, QLatin1String(kItems[page]));
    };
    return screen;
}

GalleryScreen serviceMadde6Pages()
{
    GalleryScreen screen{QStringLiteral("Fiyat Farkı Hesabı (hizmet) Madde 6 Aylık"), serviceMadde6Monthly};
    screen.pageCount = [](QWidget *) { return 3; };
    screen.showPage = [](QWidget *form, int page) {
        auto *madde6 = form->findChild<Madde6Page *>();
        // The tab is chosen through the page widget itself, so its position in this variant need
        // not be known.
        form->findChild<QTabWidget *>(QStringLiteral("PC"))->setCurrentWidget(madde6);
        // The list also holds the other Madde 6 sample's items.
        selectMadde6Item(madde6, QStringLiteral("P0%1").arg(page + 1));
    };
    return screen;
}

// The monthly sample's staff in a payment that ends in April 2026, on the
// screen of variant 3a: each staff sheet and the pensioner tab carry the
// meal-day split button.
QWidget *serviceMadde6April2026(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // The payment runs from April 2024 to the end of April 2026, since only its end has to lie in
    // that month.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KAPAK_TARIHI, KILITLI) VALUES (:f, '0' || (SELECT "
                                   "count(*) + 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f), "
                                   "'2024-04-01', '2026-04-30', '2026-04-30', 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // Reuses the items P01 to P03 that serviceMadde6Monthly stored, so this entry has to come
    // after that one in the list. Without them the SELECT finds nothing and the payment stays
    // empty. Each item gets a quantity of 3.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) "
                           "SELECT :h, DOSYA_POZ_ID, 1, 3 FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU "
                           "IN ('P01', 'P02', 'P03')"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":f"), sample.serviceFile}});
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    InstallMadde6Articles();
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V3a);
    form->Open(1);
    return form;
}

// Screen 1 of the service file priced by Madde 6 in a May 2024 payment: a
// monthly staff item and two of its sub-items worked by disabled staff, by
// the hour and by the day. Each page focuses one of them.
QWidget *serviceVariantOne(const GallerySample &sample)
{
    InstallMadde6Articles();
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2 WHERE DOSYA_ID = :f"),
            file);
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KAPAK_TARIHI, KILITLI, FF_EKRAN_NO) VALUES (:f, '0' || "
                                   "(SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f), "
                                   "'2024-05-01', '2024-05-31', '2024-05-31', 0, 1) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // The first row is the main item; the code that follows treats the other two as its sub-items,
    // so the order of the rows matters.
    const struct
    {
        const char *code, *name, *unit;
        int staffKind, quantity;
    } items[] = {{"V1-01", "Güvenlik Personeli", "Ay", 0, 6},
                 {"V1-01/2", "Güvenlik Personeli (Engelli, Saatlik)", "Saat", 1, 40},
                 {"V1-01/3", "Güvenlik Personeli (Engelli, Günlük)", "Gün", 1, 12}};
    // Still 0 in the first round, which NULLIF stores as NULL. After that it holds the first
    // item's id.
    int parent = 0;
    for (const auto &i : items) {
        const int item =
            QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                       "PUANTAJ_CETVEL_ID, POZ_ID, PERSONELTIP, ISCISAY, "
                                       "ASGARI_UCRET_F_ORAN) VALUES (:f, :k, :t, :u, 1, NULLIF(:p, 0), "
                                       ":s, :n, 10) RETURNING DOSYA_POZ_ID"),
                        {{QStringLiteral(":f"), sample.serviceFile},
                         {QStringLiteral(":k"), QString::fromLatin1(i.code)},
                         {QStringLiteral(":t"), QString::fromUtf8(i.name)},
                         {QStringLiteral(":u"), QString::fromUtf8(i.unit)},
                         {QStringLiteral(":p"), parent},
                         {QStringLiteral(":s"), i.staffKind},
                         {QStringLiteral(":n"), i.quantity}})
                .toInt();
        // Set once only: the third item is a child of the first one, not of the second.
        if (parent == 0)
            parent = item;
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) "
                               "VALUES (:h, :p, 1, :n)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item},
                 {QStringLiteral(":n"), i.quantity}});
    }
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    // The session variable repeats the FF_EKRAN_NO stored with the payment, so the form and the
    // payment agree on screen 1. The value stays set after this maker.
    gFFEkranNo = 1;
    auto *form = new TFrmFiyatFarkiHizmet(ServiceVariant::V1);
    form->Open(1);
    return form;
}

GalleryScreen serviceMadde6April2026Pages()
{
    GalleryScreen screen{QStringLiteral("Fiyat Farkı Hesabı (hizmet) Nisan 2026"),
                         serviceMadde6April2026};
    screen.pageCount = [](QWidget *) { return 4; };
    screen.showPage = [](QWidget *form, int page) {
        auto *service = static_cast<TFrmFiyatFarkiHizmet *>(form);
        Madde6Page *madde6 = service->findChild<Madde6Page *>();
        // Four pages for three items: pages 0 to 2 show P01 to P03 on the Madde 6 tab, and page 3
        // shows the pensioner tab. qMin keeps the code at P03 there, the retired staff, as page +
        // 1 would ask for a P04 that does not exist.
        service->PC->setCurrentIndex(page == 3 ? TabEmekliPrim : TabMadde6);
        selectMadde6Item(madde6, QStringLiteral("P0%1").arg(qMin(page + 1, 3)));
    };
    return screen;
}

GalleryScreen serviceVariantOnePages()
{
    GalleryScreen screen{QStringLiteral("Fiyat Farkı Hesabı (hizmet) Ekran 1"), serviceVariantOne};
    screen.pageCount = [](QWidget *) { return 3; };
    screen.showPage = [](QWidget *form, int page) {
        auto *madde6 = form->findChild<Madde6Page *>();
        form->findChild<QTabWidget *>(QStringLiteral("PC"))->setCurrentWidget(madde6);
        // The main item has no suffix and the sub-items start at 2, so page 1 selects V1-01/2 and
        // page 2 selects V1-01/3.
        selectMadde6Item(madde6, page == 0 ? QStringLiteral("V1-01") : QStringLiteral("V1-01/%1").arg(page + 1));
    };
    return screen;
}

// A payment of the goods file with price difference by the given method.
int goodsPayment(const GallerySample &sample, int method, const char *start, const char *end)
{
    const SqlParams file{{QStringLiteral(":f"), sample.goodsFile}, {QStringLiteral(":m"), method}};
    ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = :m WHERE DOSYA_ID = :f"),
            file);
    // The method doubles as the payment's number. The callers pass 1, 3, 2 and 4, so the four
    // payments of the goods file get different numbers.
    const int payment = QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                                   "BIT_TARIHI, HAKEDIS_TUTARI, KILITLI) VALUES (:f, :n, :b, :e, "
                                                   "184250.75, 0) RETURNING HAKEDIS_ID"),
                                    {{QStringLiteral(":f"), sample.goodsFile},
                                     {QStringLiteral(":n"), QString::number(method)},
                                     {QStringLiteral(":b"), QString::fromLatin1(start)},
                                     {QStringLiteral(":e"), QString::fromLatin1(end)}})
                            .toInt();
    TdmDosya::instance()->OpenDosya(sample.goodsFile);
    TdmDosya::instance()->SelectHakedis(payment);
    return payment;
}

// Screen 1 of the goods file: diesel bought in April at three prices against
// the tender day's price, with the 20 % fuel VAT taken out.
QWidget *goodsFuelScreen(const GallerySample &sample)
{
    const int payment = goodsPayment(sample, 1, "2024-04-01", "2024-04-30");
    // The name may occur more than once, so the lowest id is taken and the choice is the same on
    // each run.
    const int fuel = QueryScalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = "
                                                "'Motorin' ORDER BY AKARYAKIT_ID LIMIT 1"))
                         .toInt();
    const SqlParams ids{{QStringLiteral(":f"), sample.goodsFile}, {QStringLiteral(":a"), fuel}};
    const int item = QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                                "PUANTAJ_CETVEL_ID, AKARYAKIT_ID, BIRIM_FIYATI) VALUES (:f, "
                                                "'AKR-01', 'Motorin (Taşıt Yakıtı)', 'Litre', 10, :a, 38.75) "
                                                "RETURNING DOSYA_POZ_ID"),
                                 ids)
                         .toInt();
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) "
                           "VALUES (:h, :p, 1, 5400)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    // The rate holds from July 2023 and thus covers both the tender day and April 2024. Taking 20
    // % out of 42.18 leaves 42.18 / 1.2 = 35.15.
    ExecSql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, VERGIORANI) VALUES "
                           "('2023-07-01', 20)"));
    // The goods file's tender was on 1 March 2024, so this one day column is the price the April
    // purchases are measured against.
    ExecSql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1) VALUES (:a, 2024, 3, "
                           "40.12)"),
            {{QStringLiteral(":a"), fuel}});
    // Prices are stored only for the days on which fuel was bought: 42.18 up to the 3rd, 43.05 on
    // the 4th and 5th, 42.66 on the 8th and 9th. The 6th and 7th are a weekend and have neither
    // price nor purchase.
    ExecSql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1, G_2, G_3, G_4, G_5, "
                           "G_8, G_9) VALUES (:a, 2024, 4, 42.18, 42.18, 42.18, 43.05, 43.05, 42.66, 42.66)"),
            {{QStringLiteral(":a"), fuel}});
    // These days must match the price columns filled above; a purchase on any other day of April
    // would find no price here.
    for (int day : {1, 2, 3, 4, 5, 8, 9})
        ExecSql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, TARIH, MIKTAR) VALUES "
                               "(:h, :a, :t, 750)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":a"), fuel},
                 {QStringLiteral(":t"), QDate(2024, 4, day)}});
    // Tells the session which screen is in use before the form is made, as the form is one of
    // several for goods files.
    gFFEkranNo = 1;
    auto *form = new TFrmFiyatFarkiMal_1;
    form->Open(1);
    // The screens that follow work on the service file.
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    return form;
}

// Screen 1 of the goods file for natural gas: two metered items against the
// gas production and distribution index.
QWidget *goodsGasScreen(const GallerySample &sample)
{
    const int payment = goodsPayment(sample, 3, "2024-05-01", "2024-05-31");
    // A new index row, whose generated id ties together the monthly values and both items.
    const int index = QueryScalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_NO, ENDEKS) VALUES (280, "
                                                 "'Gaz Üretimi ve Dağıtımı') RETURNING ENDEKS_ID"))
                          .toInt();
    // February and April are the months before the tender of 1 March and before the May payment.
    // From 1,843.27 to 1,967.52 is a rise of about 6.7 %. No conflict clause is needed, as the
    // index was created just above.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2, M4) VALUES (:e, 2024, 1843.27, "
                           "1967.52)"),
            {{QStringLiteral(":e"), index}});
    // Price and quantity are written as text and cast by the database, so 8.4125 reaches the
    // numeric column exactly and does not pass through a binary fraction.
    for (const auto &[code, name, price, quantity] :
         {std::tuple{"DGZ-01", "Doğalgaz (Isınma)", "8.4125", "12450.5"},
          std::tuple{"DGZ-02", "Doğalgaz (Mutfak)", "8.4125", "1875.25"}}) {
        const int item = QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                                    "PUANTAJ_CETVEL_ID, BIRIM_FIYATI, ENDEKS_ID) VALUES (:f, :k, "
                                                    ":t, 'm³', 1, CAST(:b AS numeric), :e) RETURNING DOSYA_POZ_ID"),
                                     {{QStringLiteral(":f"), sample.goodsFile},
                                      {QStringLiteral(":k"), QString::fromUtf8(code)},
                                      {QStringLiteral(":t"), QString::fromUtf8(name)},
                                      {QStringLiteral(":b"), QString::fromLatin1(price)},
                                      {QStringLiteral(":e"), index}})
                             .toInt();
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) VALUES "
                               "(:h, :p, 1, CAST(:m AS double precision))"),
                {{QStringLiteral(":h"), payment},
                 {QStringLiteral(":p"), item},
                 {QStringLiteral(":m"), QString::fromLatin1(quantity)}});
    }
    gFFEkranNo = 1;
    auto *form = new TFrmFiyatFarkiMal_1;
    form->Open(1);
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    return form;
}

// A month's price of the electricity base-price or ceiling table in the
// column of a price type, network and tariff.
void electricityPrice(bool ceiling, int year, int month, int fiyatTip, int sebeke, int tarife, const char *value)
{
    // Names of tables and columns cannot be bound as parameters, so they are put into the
    // statement text. Both come from fixed names or from the ELEKTRIK_FIYAT_KOLON table, while the
    // values themselves are bound.
    const QString table = ceiling ? QStringLiteral("ELEKTRIK_TAVAN_FIYAT") : QStringLiteral("ELEKTRIK_ENDEKS");
    // Exactly which column holds a price depends on price type, network and tariff together. The
    // combination must be listed in ELEKTRIK_FIYAT_KOLON, otherwise the name stays empty and the
    // update below cannot be built.
    const QString column =
        QueryScalar(QStringLiteral("SELECT %1 FROM ELEKTRIK_FIYAT_KOLON WHERE FIYATTIP = :t AND SEBEKE_TURU = :s "
                                   "AND TARIFE_TURU = :r")
                        .arg(ceiling ? QStringLiteral("TAVAN_KOLON") : QStringLiteral("ENDEKS_KOLON")),
                    {{QStringLiteral(":t"), fiyatTip}, {QStringLiteral(":s"), sebeke}, {QStringLiteral(":r"), tarife}})
            .toString();
    const SqlParams at{{QStringLiteral(":y"), year}, {QStringLiteral(":m"), month}};
    // Creates the month's row if it is missing and then sets only one column in it. Two
    // subscribers can so share a month: the second one finds the row and adds its price beside the
    // first.
    ExecSql(QStringLiteral("INSERT INTO %1 (YIL, AY) VALUES (:y, :m) ON CONFLICT (YIL, AY) DO NOTHING").arg(table),
            at);
    SqlParams price = at;
    price.insert(QStringLiteral(":v"), QString::fromLatin1(value));
    ExecSql(QStringLiteral("UPDATE %1 SET %2 = CAST(:v AS numeric) WHERE YIL = :y AND AY = :m").arg(table, column),
            price);
}

// Screen 2 of the goods file for electricity: an industry subscriber and a
// commerce single-time one, consumption in May and June against the base
// prices of the tender month and the ceilings of each month.
QWidget *goodsElectricityScreen(const GallerySample &sample)
{
    const int payment = goodsPayment(sample, 2, "2024-07-01", "2024-07-31");
    // Describes one subscriber: its item, the three keys that find its price column, and its
    // prices. Prices are text for the same reason as in the gas sample, to be cast to numeric by
    // the database.
    struct Subscriber
    {
        const char *code, *name, *price;
        int fiyatTip, sebeke, tarife;
        const char *base, *may, *june, *ceilingMay, *ceilingJune;
    };
    const Subscriber subscribers[] = {
        {"ENR-01", "Sanayi Abone Grubu (OG Çift Terim)", "2.184500", 1, 1, 0, "195.4120", "221.8730", "221.8730",
         "265.0000", "265.0000"},
        {"ENR-02", "Ticarethane AG Tek Terim Tek Zamanlı", "2.965400", 9, 2, 1, "262.1450", "301.4470", "301.4470",
         "335.0000", "338.5000"}};
    int order = 0;
    for (const Subscriber &s : subscribers) {
        const int item = QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                                    "PUANTAJ_CETVEL_ID, BIRIM_FIYATI, ELEKTRIK_TAVAN_FIYAT_TIP, "
                                                    "SEBEKE_TURU, TARIFE_TURU) VALUES (:f, :k, :t, 'kWh', 23, "
                                                    "CAST(:b AS numeric), :tip, :s, :r) RETURNING DOSYA_POZ_ID"),
                                     {{QStringLiteral(":f"), sample.goodsFile},
                                      {QStringLiteral(":k"), QString::fromLatin1(s.code)},
                                      {QStringLiteral(":t"), QString::fromUtf8(s.name)},
                                      {QStringLiteral(":b"), QString::fromLatin1(s.price)},
                                      {QStringLiteral(":tip"), s.fiyatTip},
                                      {QStringLiteral(":s"), s.sebeke},
                                      {QStringLiteral(":r"), s.tarife}})
                             .toInt();
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR) VALUES "
                               "(:h, :p, :n, 0)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}, {QStringLiteral(":n"), ++order}});
        // March is the month of the goods file's tender and so gives the base price. For the
        // industry subscriber the price goes from 195.412 to 221.873, about 13.5 % up, and stays
        // under the ceiling of 265; the commerce one stays under its own as well, so no ceiling
        // cuts a price in this sample.
        electricityPrice(false, 2024, 3, s.fiyatTip, s.sebeke, s.tarife, s.base);
        electricityPrice(false, 2024, 5, s.fiyatTip, s.sebeke, s.tarife, s.may);
        electricityPrice(false, 2024, 6, s.fiyatTip, s.sebeke, s.tarife, s.june);
        electricityPrice(true, 2024, 5, s.fiyatTip, s.sebeke, s.tarife, s.ceilingMay);
        electricityPrice(true, 2024, 6, s.fiyatTip, s.sebeke, s.tarife, s.ceilingJune);
        // Three consumption rows for each subscriber: one in May and two in June, which differ in
        // their fund. June therefore adds up to 51,875.25 + 1,250 = 53,125.25 kWh over both funds.
        // DONEM is stored as the first day of the month.
        for (const auto &[month, kwh, fund] : {std::tuple{5, "48250.5", 6}, std::tuple{6, "51875.25", 6},
                                               std::tuple{6, "1250", 5}})
            ExecSql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, DONEM, AYLIK_TUKETIM, "
                                   "ELK_FON_ID) VALUES (:h, :p, :d, CAST(:m AS numeric), :f)"),
                    {{QStringLiteral(":h"), payment},
                     {QStringLiteral(":p"), item},
                     {QStringLiteral(":d"), QDate(2024, month, 1)},
                     {QStringLiteral(":m"), QString::fromLatin1(kwh)},
                     {QStringLiteral(":f"), fund}});
    }
    // The goods file's other items bought nothing in this payment.
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ m USING DOSYA_POZ p WHERE m.HAKEDIS_ID = :h AND "
                           "p.DOSYA_POZ_ID = m.DOSYA_POZ_ID AND p.PUANTAJ_CETVEL_ID <> 23"),
            {{QStringLiteral(":h"), payment}});
    gFFEkranNo = 2;
    auto *form = new TFrmFiyatFarkiMal_2;
    form->Open(1);
    // Rows count from 0, so this selects the second one, the commerce subscriber whose ceiling
    // changes from May to June.
    form->GridPozlar->selectRow(1);
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    return form;
}

// Screen 2a of the goods file: the general index from six months after the
// work start to the payment's end month, an advance set off; the service file
// is active again afterwards.
QWidget *otherGoodsScreen(const GallerySample &sample)
{
    const int payment = goodsPayment(sample, 4, "2024-10-01", "2024-10-31");
    // Set after the payment exists, as goodsPayment has no argument for an advance.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET MAHSUP_AVANS = 25000 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    // The index ships with the schema and may already have a 2024 row, so a conflict overwrites
    // the two months. The goods file's work began on 15 March, and six months later is September.
    ExecSql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M8, M9) SELECT ENDEKS_ID, 2024, "
                           "2987.21, 3012.45 FROM ENDEKS WHERE ENDEKS_NO = 60 ON CONFLICT (ENDEKS_ID, YIL) "
                           "DO UPDATE SET M8 = 2987.21, M9 = 3012.45"));
    gFFEkranNo = 2;
    auto *form = new TFrmFiyatFarkiMal_2a;
    form->Open(1);
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    return form;
}

// The sample's files as the file manager lists them.
QList<FileListRow> sampleRows(const GallerySample &sample)
{
    return {{sample.serviceFile, QStringLiteral("2024/17"),
             QStringLiteral("Şehir Hastanesi Temizlik Hizmeti Alımı"), 3, 2},
            {sample.goodsFile, QStringLiteral("2024/18"), QStringLiteral("Akaryakıt Alımı"), 2, 2}};
}

// A staff item of the service file, whose captions the item's insert copied.
int staffItem(const GallerySample &sample)
{
    return QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                      "PUANTAJ_CETVEL_ID) VALUES (:f, 'PRS-01', 'Temizlik "
                                      "Personeli', 'Ay', 1) RETURNING DOSYA_POZ_ID"),
                       {{QStringLiteral(":f"), sample.serviceFile}})
        .toInt();
}

// The service file's summary up to two locked payments of its own, an
// advance set-off typed over each.
QWidget *paymentSummary(const GallerySample &sample)
{
    // Holds the second payment after the loop; the summary then covers the file up to that one.
    int payment = 0;
    for (const char *period : {"2025-01-01", "2025-02-01"})
        payment = QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                             "BAS_TARIHI, BIT_TARIHI, HAKEDIS_TUTARI, "
                                             "KESINTI_TUTARI, MAHSUP_AVANS, FIYAT_FARKI_TUTARI, "
                                             "HAKEDIS_TOPLAM_TUTAR, KILITLI, OZT_MAHSUP_AVANS) "
                                             "VALUES (:PrmDosyaID, "
                                             "'Ö-' || (SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE "
                                             "DOSYA_ID = :PrmDosyaID), CAST(:PrmBas AS date), "
                                             "CAST(:PrmBas AS date) + 27, 48250.75, 1250, 2000, "
                                             "1812.4, 48813.15, 1, 2500) RETURNING HAKEDIS_ID"),
                              {{QStringLiteral(":PrmDosyaID"), sample.serviceFile},
                               {QStringLiteral(":PrmBas"), QString::fromLatin1(period)}})
                      .toInt();
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    return new TFrmHakedisOzeti;
}

// The cover sheets of a service payment of two items, 12 months of staff at
// 28,450.75 and 850 m² of cleaning at 12.50, with a document index of two
// documents; the back cover computed from the shipped deductions.
QWidget *paymentCovers(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    // Numbered with its own prefix 'K-'. The cover date, 3 June, lies after the period's last day,
    // so the picture shows that the two are separate fields.
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KAPAK_TARIHI, KDV_ORANI, KILITLI) VALUES (:f, "
                                   "'K-' || (SELECT count(*) + 1 FROM DOSYA_HAKEDIS WHERE "
                                   "DOSYA_ID = :f), '2024-05-01', '2024-05-31', '2024-06-03', "
                                   "20, 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // The amounts on the cover can be checked by hand: 12 * 28,450.75 = 341,409 and 850 * 12.50 =
    // 10,625, together 352,034 before VAT at 20 %.
    for (const auto &[kodu, tanimi, birim, fiyat, miktar] :
         {std::tuple{"K1", "Temizlik Personeli", "Ay", "28450.75", 12},
          {"K2", "Cam Temizliği", "m²", "12.5", 850}}) {
        const int item =
            QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                       "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI, KDV) VALUES "
                                       "(:f, :k, :t, :b, 11, 1000, CAST(:p AS numeric), 20) "
                                       "RETURNING DOSYA_POZ_ID"),
                        {{QStringLiteral(":f"), sample.serviceFile},
                         {QStringLiteral(":k"), QString::fromUtf8(kodu)},
                         {QStringLiteral(":t"), QString::fromUtf8(tanimi)},
                         {QStringLiteral(":b"), QString::fromUtf8(birim)},
                         {QStringLiteral(":p"), QString::fromLatin1(fiyat)}})
                .toInt();
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                               "MIKTAR, TOPLAM_MIKTAR, ONCEKI_MIKTAR) VALUES (:h, :p, 1, :m, :m, 0)"),
                {{QStringLiteral(":h"), payment},
                 {QStringLiteral(":p"), item},
                 {QStringLiteral(":m"), miktar}});
    }
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_DIZI_PUSULASI (HAKEDIS_ID, SIRA_NO, ORNEK_NO, "
                           "BELGENIN_CINSI, ADET, SAYFA_NO) VALUES (:h, 1, '12', 'Hakediş "
                           "Raporu', 1, '1-4'), (:h, 2, '13', 'Yapılan İşler Listesi', 1, '5')"),
            {{QStringLiteral(":h"), payment}});
    // One increase and one extension, so the front cover lists both.
    ExecSql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, ONAY_TARIHI, ONAY_NO, "
                           "EK_SOZLESME_BEDELI, EK_SOZLESME_ORANI) VALUES (:f, '2024-04-15', "
                           "'2024/118', 45000, 9.5)"),
            file);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, OLURUN_TARIHI, "
                           "OLURUN_SAYISI, VERILEN_SURE) VALUES (:f, 'G-1', '2024-04-20', "
                           "'2024/121', 45)"),
            file);
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    TdmDosya::instance()->SelectHakedis(payment);
    // The context is read from the active file and payment, so both must be selected before this
    // line. Open is called before the cover is moved into the form, which then owns it.
    auto cover = std::make_unique<CoverSheet>(ActiveCoverContext());
    cover->Open();
    return new TFrmHakedisKapak(std::move(cover));
}

// A payment of the service file for a timesheet's sample rows.
int timesheetPayment(const GallerySample &sample, const QString &no, const QString &from,
                     const QString &to)
{
    // Only the number and the dates vary between the sheets. The caller chooses the number, and
    // most callers put the returned id into gHakedisID, which the sheets read. The payment is not
    // made active through TdmDosya.
    return QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                      "BIT_TARIHI, KILITLI) VALUES (:f, :n, :b, :e, 0) "
                                      "RETURNING HAKEDIS_ID"),
                       {{QStringLiteral(":f"), sample.serviceFile},
                        {QStringLiteral(":n"), no},
                        {QStringLiteral(":b"), from},
                        {QStringLiteral(":e"), to}})
        .toInt();
}

// The June payment of the service file with a monthly cleaning-staff item
// for three workers, Saturday a half day: five persons on its sheet, one away
// two days with overtime, one a substitute, one with typed totals, one away
// the whole month.
QWidget *staffSheet(const GallerySample &sample)
{
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    // The id goes straight into the session variable, without SelectHakedis, so the lock and the
    // period have to be set by hand in the lines that follow.
    gHakedisID = timesheetPayment(sample, QStringLiteral("P01"), QStringLiteral("2024-06-01"),
                                  QStringLiteral("2024-06-30"));
    gHakedisKilitli = false; // the new payment is open, whatever the screen before had
    // Both dates must equal those stored with the payment, as the sheet takes the month it shows
    // from the session.
    gHakedisBasTarihi = QDateTime(QDate(2024, 6, 1), QTime());
    gHakedisBitTarihi = QDateTime(QDate(2024, 6, 30), QTime());
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, ISCISAY, BIRIM_FIYATI, FAZLA_MESAI_VAR) "
                                   "VALUES (:f, 'TMZ-01', 'Temizlik Personeli', 'Ay', 1, 3, "
                                   "30000, 1) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    // One row for each type of day off, numbered 1 to 5. Type 1, the Saturday, is not selected as
    // a whole day but as a half one; the other four are whole days off.
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI, "
                           "YARIM_GUN_SEC) VALUES (:p, 1, 0, 1), (:p, 2, 1, 0), (:p, 3, 1, 0), "
                           "(:p, 4, 1, 0), (:p, 5, 1, 0)"),
            {{QStringLiteral(":p"), item}});
    // Every day of June as a new row gets it, then each person's own days.
    QStringList days, month;
    // Each cell is an SQL literal with its quotes, ready to be joined into the insert. Saturday is
    // tested first, then Sunday, and the feast last, so Sunday 16 June gets 'T' although it lies
    // in the feast, and 'RT' falls on the 17th to 19th.
    for (int day = 1; day <= 30; ++day) {
        const QDate date(2024, 6, day);
        days << QStringLiteral("G_%1").arg(day);
        const bool feast = day >= 16 && day <= 19;
        month << (date.dayOfWeek() == Qt::Saturday ? QStringLiteral("'YM'")
                  : date.dayOfWeek() == Qt::Sunday ? QStringLiteral("'T'")
                  : feast                          ? QStringLiteral("'RT'")
                                                   : QStringLiteral("'x'"));
    }
    // Only %1 is filled here, with the day columns. %2 stays in the text and takes each person's
    // cells later, so one statement serves the five people.
    const QString insert = QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, "
                                          "GRUP_ID, SIRA_NO, TCKIMLIKNO, AD_SOYAD, BIRIM, %1) "
                                          "VALUES (:h, :p, -1, :s, :tc, :n, 'Ay', %2) RETURNING ID")
                               .arg(days.join(u','));
    // Needs exactly 30 cells, one for each day column of June, and returns the id of the new row.
    // The list is taken by value, so callers can pass the common month or a changed copy.
    auto person = [&](int sira, const char *tc, const char *name, QStringList cells) {
        SqlParams params = row;
        params.insert(QStringLiteral(":s"), sira);
        params.insert(QStringLiteral(":tc"), QString::fromLatin1(tc));
        params.insert(QStringLiteral(":n"), QString::fromUtf8(name));
        return QueryScalar(insert.arg(cells.join(u',')), params).toInt();
    };
    person(1, "12345678901", "Ayşe Kaya", month);
    QStringList away = month;
    // The list counts from 0, so these are 4 and 5 June, the same two days the substitute is
    // booked for below. The cell after them, 6 June, has two hours of overtime.
    away[3] = away[4] = QStringLiteral("'G'");
    away[5] = QStringLiteral("'x+2'");
    const int replaced = person(2, "23456789012", "Mehmet Çelik", away);
    const int substitute = person(3, "34567890123", "İbrahim Işık", month);
    // The two rows point at each other, so both must exist first. On the substitute, ASIL holds
    // the id of the person replaced and JOKER is -1; the other row has it the other way round. A
    // JOKER above 0 therefore marks a person who is being replaced, which substituteDialog relies
    // on.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET ASIL = :a, JOKER = -1, JOKER_BASLAMA_TARIHI = "
                           "'2024-06-04', JOKER_BITIS_TARIHI = '2024-06-05', JOKER_ACIKLAMA = "
                           "'Yıllık izin yerine' WHERE ID = :id"),
            {{QStringLiteral(":a"), replaced}, {QStringLiteral(":id"), substitute}});
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET ASIL = -1, JOKER = :j WHERE ID = :id"),
            {{QStringLiteral(":j"), substitute}, {QStringLiteral(":id"), replaced}});
    const int typed = person(4, "45678901234", "Zeynep Öztürk", month);
    // Typed totals are independent of the day cells: 28 days and 2 missing ones make up the 30 of
    // June, although the cells show a full month.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET ELLE_GIRIS_FLG = 1, TOPLAM = 28, EKSIK_GUN = 2 "
                           "WHERE ID = :id"),
            {{QStringLiteral(":id"), typed}});
    // Away the whole month: out of the quantity summary, which the panel
    // under the grid shows opened.
    person(5, "56789012345", "Kemal Aydın", QStringList(30, QStringLiteral("'G'")));
    auto *sheet = new TfrmPuantajCetveliP01;
    // Loads the item into the sheet and is called before the panels are arranged, since the
    // summary panel shows the loaded rows.
    PrepareP01Sheet(*sheet, item, 0);
    sheet->PnlEksik->setExpanded(true);
    // The legend opened beside the grid, as the user drags it out.
    sheet->spBolme->setSizes({980, 300});
    return sheet;
}

// The substitute of the staff sheet's person away two days, as "Joker
// Personel" opens it to change its dates.
QWidget *substituteDialog(const GallerySample &sample)
{
    // coalesce gives 0 when no person has a substitute, so one comparison tells whether the sample
    // is there.
    const QString principal =
        QStringLiteral("SELECT coalesce(max(ID), 0) FROM PUANTAJ_1 WHERE JOKER > 0");
    // Only the rows are wanted, so the sheet that came with them is deleted at once. When the
    // staff sheet has been made earlier, its rows are used and nothing is added.
    if (QueryScalar(principal).toInt() == 0)
        delete staffSheet(sample);
    return new TfrmJokerPersonel({}, QueryScalar(principal).toInt(), {});
}

// The March payment of the service file with a rented-vehicle item paying
// overtime above 100 km, two vehicles on its sheet and a holiday on the 8th.
QWidget *vehicleSheet(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
    gHakedisID = timesheetPayment(sample, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                                  QStringLiteral("2024-03-31"));
    // FAZLA_MESAI_VAR with an ASGARI_MIKTAR of 100 means that km above 100 count as overtime. The
    // rows below give one vehicle on each side of that limit.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, ASGARI_MIKTAR, MIKTAR) "
                                   "VALUES (:f, 'ARÇ-01', 'Kiralık Kamyonet', 'Km', 3, 1, 100, "
                                   "1200) RETURNING DOSYA_POZ_ID"),
                    file)
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    // The first vehicle runs 42 + 38.5 + 40 + 0 + 45 = 165.5 km and so passes 100 by 65.5; the
    // second stays at 60.25. A 0 is an entered day without km, while the 3rd, which is not named,
    // stays NULL.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_3 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA, ACIKLAMA, G_1, G_2, G_4, G_5, G_6) VALUES "
                           "(:h, :p, -1, 1, '06 ABC 123', 'Merkez - Şantiye', 42, 38.5, 40, 0, 45),"
                           "(:h, :p, -1, 2, '06 DEF 456', 'Hastane servisi', 12, 14, 16.25, 18, 0)"),
            row);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 3, 1)"),
            {{QStringLiteral(":p"), item}});
    // The item above selects type 3, the type of this day, so the 8th shows as a day off on its
    // sheet.
    ExecSql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA) "
                           "VALUES (1, 3, 2024, '2024-03-08', 'Gösterim tatili')"));
    // Switches the overtime columns on for the session, to match the item's own flag. It stays on
    // for later sheets.
    gFazlaMesaiVar = true;
    auto *sheet = new TfrmPuantajCetveliP03;
    // The item must be named before loadStep, which loads the sheet for it. RecomputePuantajRows
    // comes last, as it works on the rows that are then in the sheet; the sheet is passed twice
    // because it fills both of the roles the function asks for. The sheets below follow the same
    // three steps.
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// The May payment of the service file with a rented-vehicle item hired by
// the 30-day month, weekends its holidays, and four vehicles: one swapped
// out on the 10th for the one serving from the 11th, one counting the real
// days of May and one with a note.
QWidget *dailyVehicleSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("P12"), QStringLiteral("2024-05-01"),
                                  QStringLiteral("2024-05-31"));
    // GUN_SAYISI, PUANTAJSECIM and GUNLUK_UCRET_KESINTI_YONTEMI together choose how the days of a
    // month are counted, and the vehicle with GERCEK_GUN_HESABI departs from that.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, GUNLUK_UCRET_KESINTI_YONTEMI, GUN_SAYISI, "
                                   "PUANTAJSECIM, MIKTAR) VALUES (:f, 'ARÇ-12', 'Kiralık Binek "
                                   "Araç', 'Ay', 12, 1, 1, 1, 48) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 1, 1), (:p, 2, 1)"),
            {{QStringLiteral(":p"), item}});
    // Served from..to (1, weekends 2), 0 outside.
    const auto days = [](int from, int to) {
        // For 1 to 10 May this gives 1, 1, 1, 2, 2, 1, 1, 1, 1, 1 and then zeros, as the 4th and
        // 5th are a weekend. The test for the period comes first, so a weekend outside it is 0 and
        // not 2.
        QStringList values;
        for (int day = 1; day <= 31; ++day)
            values << (day < from || day > to        ? QStringLiteral("0")
                       : QDate(2024, 5, day).dayOfWeek() >= 6 ? QStringLiteral("2")
                                                             : QStringLiteral("1"));
        return values.join(QStringLiteral(", "));
    };
    // Lists the 31 day columns in the same order in which days() writes its values.
    QStringList columns;
    for (int day = 1; day <= 31; ++day)
        columns << QStringLiteral("G_%1").arg(day);
    // The extra columns and their values are pieces of SQL text that begin with a comma, so they
    // can be added to the end of both lists. The two must name the same number of fields.
    const auto vehicle = [&](int siraNo, const QString &plate, int from, int to,
                             const QString &extra, const QString &extraValues) {
        return QueryScalar(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                          "SIRA_NO, PLAKA, BIRIM, %1%2) VALUES (:h, :p, -1, %3, "
                                          "'%4', 'Ay', %5%6) RETURNING ID")
                               .arg(columns.join(QStringLiteral(", ")), extra)
                               .arg(siraNo)
                               .arg(plate, days(from, to), extraValues),
                           row)
            .toInt();
    };
    // The id is kept because the vehicle that follows on names this row as its predecessor.
    const int out = vehicle(1, QStringLiteral("06 BRK 101"), 1, 10,
                            QStringLiteral(", GOREV_BITIS_TARIHI"), QStringLiteral(", '2024-05-10'"));
    // Begins on the day after the first vehicle's last one, so no day of May is counted twice and
    // none is left out.
    vehicle(2, QStringLiteral("06 CNK 202"), 11, 31,
            QStringLiteral(", GOREV_BASLAMA_TARIHI, ONCEKI_ARAC_PUANTAJ_ID"),
            QStringLiteral(", '2024-05-11', %1").arg(out));
    vehicle(3, QStringLiteral("06 DMR 303"), 1, 31, QStringLiteral(", GERCEK_GUN_HESABI"),
            QStringLiteral(", 1"));
    vehicle(4, QStringLiteral("06 ERS 404"), 1, 31, QStringLiteral(", ACIKLAMA"),
            QStringLiteral(", 'Kaymakamlık makam aracı'"));
    // Two working days in the middle of the month, a Wednesday and a Thursday, are set to not
    // served, so this vehicle has missing days as well as a note.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET G_15 = 0, G_16 = 0 WHERE PLAKA = '06 ERS 404'"));
    auto *sheet = new TfrmPuantajCetveliP12;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// The April payment of the service file with a vehicle hired by the km with
// a guaranteed 100 km a day: two vehicles, one of them short of its minimum.
QWidget *kmMinimumSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("4-KM"), QStringLiteral("2024-04-01"),
                                  QStringLiteral("2024-04-30"));
    // MIN_KM holds the guaranteed 100 km a day; MIKTAR is the quantity for the whole contract and
    // not for this payment.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, MIN_KM, MIKTAR) VALUES (:f, 'ARÇ-08', "
                                   "'Kiralık Binek Araç', 'Km', 8, 100, 24000) "
                                   "RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    // Both vehicles ran on five days. The first comes to 611.5 km, above five times 100, and the
    // second to 344.25, which is 155.75 short of it. The first has a day below 100 too, the 3rd
    // with 96.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_8 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA, ACIKLAMA, G_1, G_2, G_3, G_4, G_5, G_8) VALUES "
                           "(:h, :p, -1, 1, '06 KM 808', 'Müdürlük aracı', 142, 118.5, 96, 130, "
                           "0, 125),"
                           "(:h, :p, -1, 2, '06 KM 909', 'Saha kontrol', 64, 72, 80.25, 0, 58, 70)"),
            row);
    auto *sheet = new TfrmPuantajCetveliP08;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// The May payment of the service file with a vehicle hired by the hour in
// 8-hour days, Saturdays a half day and the 19th an official holiday: two
// vehicles, one with a long day and holiday work.
QWidget *hourlyVehicleSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("5-SA"), QStringLiteral("2024-05-01"),
                                  QStringLiteral("2024-05-31"));
    // TAM_MESAI 8 and YARIM_MESAI 4 are the hours of a full and a half day. YARIM_GUN 1 makes
    // Saturday a half day, which is why the rows below have 4 on the 4th.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, TAM_MESAI, YARIM_MESAI, YARIM_GUN, MIKTAR) "
                                   "VALUES (:f, 'ARÇ-13', 'Saatlik Kiralık İş Makinesi', 'Saat', "
                                   "13, 8, 4, 1, 2000) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    // The holiday type is listed for the item but not selected, so SECILI is 0 here, unlike in the
    // other vehicle sheets.
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 3, 0)"),
            {{QStringLiteral(":p"), item}});
    ExecSql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA) "
                           "VALUES (1, 3, 2024, '2024-05-19', 'Gösterim tatili')"));
    // The first vehicle has 10.5 hours on the 2nd, 2.5 more than a full day, half an hour too few
    // on the 7th and 6 hours on the holiday. The second has no entry on the 19th, which is NULL
    // and not 0.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_13 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA, G_1, G_2, G_3, G_4, G_6, G_7, G_19) VALUES "
                           "(:h, :p, -1, 1, '06 SA 113', 8, 10.5, 8, 4, 8, 7.5, 6),"
                           "(:h, :p, -1, 2, '06 SA 213', 8, 8, 6, 4, 8, 8, NULL)"),
            row);
    auto *sheet = new TfrmPuantajCetveliP13;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// The March payment of the service file with a rented-truck item of at most
// 120 a day that deducts fuel: three trucks on its sheet, one short on some
// days, one with a correction, and the day summary under them.
QWidget *dailyMaximumSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("P20"), QStringLiteral("2024-03-01"),
                                  QStringLiteral("2024-03-31"));
    // The kind stored with the item is 22 although the sheet is P20 and its table PUANTAJ_20: the
    // number of a kind is not that of its sheet. For this kind, MIN_KM carries the daily maximum
    // of 120.
    const int item = QueryScalar(
        QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, PUANTAJ_CETVEL_ID, "
                       "MIN_KM, KM, AKARYAKIT_KESINTI_VAR, MIKTAR) VALUES (:f, 'KMY-01', "
                       "'Kiralık Damperli Kamyon', 'Sefer', 22, 120, 0.3, 1, 300) "
                       "RETURNING DOSYA_POZ_ID"),
        {{QStringLiteral(":f"), sample.serviceFile}})
                         .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    // The second truck's 100 on the 1st is below the maximum, and the third has -10 on the 5th, a
    // correction that lowers its sum to 438. No day goes above 120.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_20 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "PLAKA, ACIKLAMA, G_1, G_2, G_3, G_4, G_5, G_6, G_7) VALUES "
                           "(:h, :p, -1, 1, '06 KMY 101', 'Hafriyat', 120, 110, 120, 0, 95.5, 120, 0),"
                           "(:h, :p, -1, 2, '06 KMY 102', 'Hafriyat', 100, 120, 120, 120, 0, 0, 0),"
                           "(:h, :p, -1, 3, '06 KMY 103', 'Kum ocağı', 0, 0, 118, 120, -10, 120, 90)"),
            row);
    auto *sheet = new TfrmPuantajCetveliP20;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// A January 2025 payment of the service file with a monthly hourly-staff
// item of 8-hour days paying overtime, its weekends off, and three people:
// one full month, one with overtime and a Sunday, one who left on the 20th.
QWidget *hourlySheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("H-1"), QStringLiteral("2025-01-01"),
                                  QStringLiteral("2025-01-31"));
    // TAM_MESAI 8 sets the length of a day. YARIM_GUN 0 leaves out half days, so both weekend days
    // can be given as days off below.
    const int item = QueryScalar(
        QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, PUANTAJ_CETVEL_ID, "
                       "TAM_MESAI, YARIM_MESAI, YARIM_GUN, FAZLA_MESAI_VAR, TATIL_FAZLA_MESAI_VAR, "
                       "BIRIM_FIYATI, ISCISAY, MIKTAR) VALUES (:f, 'GP-01', 'Genel Personel', "
                       "'Ay', 2, 8, 4, 0, 1, 1, 30000, 3, 36) RETURNING DOSYA_POZ_ID"),
        {{QStringLiteral(":f"), sample.serviceFile}})
                         .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 1, 1), (:p, 2, 1)"),
            {{QStringLiteral(":p"), item}});
    QStringList columns, full, extra, left;
    // Builds the three people's cells in step with the columns, each as a quoted literal because a
    // cell may hold a mark instead of hours.
    for (int day = 1; day <= 31; ++day) {
        const bool weekend = QDate(2025, 1, day).dayOfWeek() >= 6;
        columns << QStringLiteral("G_%1").arg(day);
        full << (weekend ? QStringLiteral("'T'") : QStringLiteral("'8'"));
        // Sunday the 5th gets 6 hours and Tuesday the 7th gets 10, two above a full day. Other
        // days repeat what was just added for the full month, so the new cell has to be appended
        // to full first.
        extra << (day == 5 ? QStringLiteral("'6'") : day == 7 ? QStringLiteral("'10'") : full.last());
        // From the 21st on the cells hold '--', a mark for days on which the person was no longer
        // employed. The weekend marks up to the 20th stay as they are.
        left << (day > 20 ? QStringLiteral("'--'") : full.last());
    }
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "ACIKLAMA, BIRIM, %1) VALUES (:h, :p, -1, 1, 'Temizlik görevlisi', 'Ay', "
                           "%2), (:h, :p, -1, 2, 'Aşçı', 'Ay', %3), (:h, :p, -1, 3, 'Bahçıvan', "
                           "'Ay', %4)")
                .arg(columns.join(QStringLiteral(", ")), full.join(QStringLiteral(", ")),
                     extra.join(QStringLiteral(", ")), left.join(QStringLiteral(", "))),
            row);
    gFazlaMesaiVar = true;
    auto *sheet = new TfrmPuantajCetveliP02;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// A January 2025 payment of the service file with a staff transport item
// paying overtime above 300 km, its Sundays off, and two routes.
QWidget *transportSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("S-1"), QStringLiteral("2025-01-01"),
                                  QStringLiteral("2025-01-31"));
    // ASGARI_MIKTAR is the limit for overtime, 300 km here, and FAZLA_MESAI_VAR turns it on.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, ASGARI_MIKTAR, MIKTAR) "
                                   "VALUES (:f, 'SRV-01', 'Personel Servisi', 'Km', 4, 1, 300, "
                                   "4000) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 2, 1)"),
            {{QStringLiteral(":p"), item}});
    // Trips on the working days, none on the Sundays; the second route
    // missed the 3rd.
    QStringList columns, trips;
    // A working day gets 1 and a Sunday 2, the mark of a day off, so a Sunday is not left empty.
    // January 2025 has 27 working days in this count, Saturdays included; at 12.5 km each the
    // first route comes to 337.5, above the 300.
    for (int day = 1; day <= 31; ++day) {
        columns << QStringLiteral("G_%1").arg(day);
        trips << (QDate(2025, 1, day).dayOfWeek() == 7 ? QStringLiteral("2") : QStringLiteral("1"));
    }
    // One mark and a comma with a blank take three characters, so day n begins at 3 * (n - 1). The
    // replacement at position 6 therefore hits the 3rd of the month. This holds only as long as
    // each mark is a single character.
    const QString marks = trips.join(QStringLiteral(", "));
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_4 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "ACIKLAMA, KM, %1) VALUES (:h, :p, -1, 1, 'Merkez - Hastane', 12.5, %2), "
                           "(:h, :p, -1, 2, 'Lojman - Şantiye', 8, %3)")
                .arg(columns.join(QStringLiteral(", ")), marks,
                     QString(marks).replace(6, 1, QStringLiteral("0"))),
            row);
    gFazlaMesaiVar = true;
    auto *sheet = new TfrmPuantajCetveliP04;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    return sheet;
}

// An April payment of the service file with a street-sweeping item of the
// kind (5, 17 or 6), three streets on its sheet swept on working days and a
// holiday of the item on the 23rd.
QWidget *sweepingSheet(const GallerySample &sample, int kind)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("S%1").arg(kind),
                                  QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"));
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, :c, 'Cadde Süpürme "
                                   "ve Yıkama', 'M2', :k, 250000) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile},
                     {QStringLiteral(":c"), QStringLiteral("SPR-%1").arg(kind)},
                     {QStringLiteral(":k"), kind}})
            .toInt();
    const SqlParams row{{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}};
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            row);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 3, 1)"),
            {{QStringLiteral(":p"), item}});
    // The holiday is the same for the three kinds, and each of them calls this function, so it is
    // stored only if the day is not there yet.
    ExecSql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA) "
                           "SELECT 1, 3, 2024, '2024-04-23', 'Gösterim tatili' WHERE NOT EXISTS "
                           "(SELECT 1 FROM TATIL_GUN WHERE TARIH = '2024-04-23')"));
    // Kind 6 counts how often a street was swept in a day, while the other two only mark the day.
    const bool passes = kind == 6;
    QString days, cells[3];
    for (int day = 1; day <= 30; ++day) {
        days += QStringLiteral(", G_%1").arg(day);
        const bool sunday = QDate(2024, 4, day).dayOfWeek() == Qt::Sunday;
        for (int street = 0; street < 3; ++street) {
            // Sundays and the 23rd are 0. For kind 6 the number runs through 1 to 3 and is shifted
            // from street to street: on the 1st the three streets get 2, 3 and 1. The day marks of
            // the other kinds are 1.
            const int worked = day == 23 || sunday ? 0 : passes ? 1 + (day + street) % 3 : 1;
            cells[street] += QStringLiteral(", %1").arg(worked);
        }
    }
    // Kind 17 belongs to PUANTAJ_5_1, the table of sheet P05_1.
    const QString table = kind == 5 ? QStringLiteral("PUANTAJ_5")
                          : kind == 17 ? QStringLiteral("PUANTAJ_5_1")
                                       : QStringLiteral("PUANTAJ_6");
    const QString columns = kind == 5    ? QStringLiteral("ADRES, MIKTAR, KAT_SAYI")
                            : kind == 17 ? QStringLiteral("ADRES, CMIKTAR, CKATSAYI1, CKATSAYI2")
                                         : QStringLiteral("ACIKLAMA, MIKTAR, KAT_SAYI");
    // Kind 17 keeps its amounts as typed text, with sums and decimal commas, hence the quotes:
    // '1200+350' is the same 1,550 that kind 5 stores as a number. An empty text or a NULL is a
    // street without a coefficient.
    const QStringList streets =
        kind == 17 ? QStringList{QStringLiteral("'Atatürk Bulvarı', '1200+350', '1,5', ''"),
                                 QStringLiteral("'Cumhuriyet Caddesi', '840', '2', '0,5'"),
                                 QStringLiteral("'Gazi Mahallesi 12. Sokak', '260', '', ''")}
                   : QStringList{QStringLiteral("'Atatürk Bulvarı', 1550, 1.5"),
                                 QStringLiteral("'Cumhuriyet Caddesi', 840, 2"),
                                 QStringLiteral("'Gazi Mahallesi 12. Sokak', 260, NULL")};
    // The day lists begin with a comma, so they attach to the fixed columns and to the street's
    // values. Filling the six places in one arg call keeps text that was already put in from being
    // searched for further place marks.
    for (int street = 0; street < 3; ++street)
        ExecSql(QStringLiteral("INSERT INTO %1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, %2%3) "
                               "VALUES (:h, :p, -1, %4, %5%6)")
                    .arg(table, columns, days, QString::number(street + 1), streets[street],
                         cells[street]),
                row);
    // The three classes share the base SweepingSheet, so only the creation depends on the kind.
    SweepingSheet *sheet = nullptr;
    if (kind == 5)
        sheet = new TfrmPuantajCetveliP05;
    else if (kind == 17)
        sheet = new TfrmPuantajCetveliP05_1;
    else
        sheet = new TfrmPuantajCetveliP06;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    // Comes last, after loading and computing, as it arranges the screen for the rows it then has.
    sheet->screenSetup();
    return sheet;
}

// An open April payment of the service file with an item of the kind (7,
// 14 or 16) and its quantity row; Sundays are the item's holidays.
int garbageItem(const GallerySample &sample, int kind, const QString &name, const QString &unit)
{
    // An earlier maker may have left a locked payment or an archived file in the session, in which
    // case the sheet would open for reading only. Both flags are cleared, as this payment is open.
    gHakedisKilitli = false;
    gArsivde = false;
    gHakedisID = timesheetPayment(sample, QStringLiteral("G%1").arg(kind),
                                  QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"));
    // Each kind gets overtime above a minimum of 10. For refuse that is the daily 10 t.
    const int item =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, MIKTAR, FAZLA_MESAI_VAR, ASGARI_MIKTAR) "
                                   "VALUES (:f, :c, :t, :b, :k, 12000, 1, 10) "
                                   "RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), sample.serviceFile},
                     {QStringLiteral(":c"), QStringLiteral("ÇPT-%1").arg(kind)},
                     {QStringLiteral(":t"), name},
                     {QStringLiteral(":b"), unit},
                     {QStringLiteral(":k"), kind}})
            .toInt();
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    // Type 2 is the Sunday, the only type stored for these items.
    ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI) "
                           "VALUES (:p, 2, 1)"),
            {{QStringLiteral(":p"), item}});
    return item;
}

// The common ending of the sheets made through garbageItem. The steps depend on each other: the
// item is named, its rows are loaded, the totals are computed from them, and the screen is then
// arranged.
template <class Sheet> QWidget *loadedKindSheet(int item)
{
    auto *sheet = new Sheet;
    sheet->state.PuantajDosyaPozId = item;
    sheet->loadStep();
    RecomputePuantajRows(*sheet, *sheet);
    sheet->screenSetup();
    return sheet;
}

// Three trucks collecting on working days, now and then above the daily
// maximum of 10 t, a spare truck on the 15th.
QWidget *garbageChart(const GallerySample &sample)
{
    const int item =
        garbageItem(sample, 7, QStringLiteral("Evsel Atık Toplama ve Taşıma"), QStringLiteral("Ton"));
    const QStringList plates{QStringLiteral("18 ÇP 101"), QStringLiteral("18 ÇP 102"),
                             QStringLiteral("18 ÇP 103")};
    for (int truck = 0; truck < plates.size(); ++truck) {
        // Built anew for each truck, since the columns and values are the text of one row.
        QString columns, values;
        for (int day = 1; day <= 30; ++day) {
            // A Sunday is left out of both lists, so its cells stay NULL and are not filled with
            // 0.
            if (QDate(2024, 4, day).dayOfWeek() == Qt::Sunday)
                continue;
            // On the 15th the second truck's row carries another plate. The plate is stored for
            // each day in a B_ column beside the tonnage in G_, so a spare truck needs no row of
            // its own.
            const QString plate = day == 15 && truck == 1 ? QStringLiteral("18 ÇP 199") : plates[truck];
            columns += QStringLiteral(", B_%1, G_%1").arg(day);
            // The tonnage is 7 to 12, spread by the remainder. The first truck on the 5th gets 7 +
            // (5 * 2) % 6 = 11, which is above the 10 t; the second on the 2nd gets 7 + (2 * 3) %
            // 6 = 7, below it.
            values += QStringLiteral(", '%1', %2").arg(plate).arg(7 + (day * (truck + 2)) % 6);
        }
        ExecSql(QStringLiteral("INSERT INTO PUANTAJ_7 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO%1) "
                               "VALUES (:h, :p, -1, %2%3)")
                    .arg(columns, QString::number(truck + 1), values),
                {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    }
    gFazlaMesaiVar = true;
    return loadedKindSheet<TfrmPuantajCetveliP07>(item);
}

// Four weighbridge tickets of two trucks, the last one not yet weighed out.
QWidget *weighbridgeSheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 14, QStringLiteral("Katı Atık Taşıma (Kantar Fişli)"),
                                 QStringLiteral("Ton"));
    // The net load is entry weight less exit weight: 18.42 - 9.86 = 8.56 t on the first ticket.
    // The last one has no exit weight, so no net load can be worked out for it. The entry time is
    // stored with a fixed date, as only its time of day counts.
    ExecSql(QStringLiteral(
                "INSERT INTO PUANTAJ_14 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, TARIH, PLAKA, "
                "IRSALIYE_NO, GIRIS_SAATI, GIRIS_TONAJI, CIKIS_TONAJI) VALUES "
                "(:h, :p, -1, '2024-04-01', '18 ÇP 101', 'A-104512', '1900-01-01 07:45', 18.42, 9.86), "
                "(:h, :p, -1, '2024-04-01', '18 ÇP 102', 'A-104513', '1900-01-01 08:10', 17.95, 9.71), "
                "(:h, :p, -1, '2024-04-02', '18 ÇP 101', 'A-104540', '1900-01-01 07:52', 19.08, 9.86), "
                "(:h, :p, -1, '2024-04-02', '18 ÇP 102', 'A-104541', '1900-01-01 08:31', 18.30, NULL)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<TfrmPuantajCetveliP14>(item);
}

// Three streets, one with its width as coefficient, one swept twice.
QWidget *simpleSweepSheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 16, QStringLiteral("Cadde ve Sokak Süpürme"),
                                 QStringLiteral("M2"));
    // The last street has no coefficient, which is stored as NULL and not as 1, so the sheet is
    // seen with an empty cell too.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_16 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "ACIKLAMA, MIKTAR, KAT_SAYI, SUPURME_SAYISI) VALUES "
                           "(:h, :p, -1, 1, 'Atatürk Bulvarı', 1550, 12.5, 26), "
                           "(:h, :p, -1, 2, 'Cumhuriyet Caddesi', 840, 8, 13), "
                           "(:h, :p, -1, 3, 'Gazi Mahallesi Pazar Yeri', 2400, NULL, 4)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<TfrmPuantajCetveliP16>(item);
}

// Four receipts of office supplies, one dated as a special case.
QWidget *otherGoodsSheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 11, QStringLiteral("Kırtasiye Malzemesi Alımı"),
                                 QStringLiteral("Adet"));
    // The first receipt is dated 28 March, before the April period, and only TARIHOZELDURUM = 1
    // explains it. The other three lie inside the period.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_11 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "TARIH, BELGE_NO, ACIKLAMA, MIKTAR, TARIHOZELDURUM) VALUES "
                           "(:h, :p, -1, 1, '2024-03-28', 'FT-2024/0412', 'Fotokopi kağıdı A4', 40, 1), "
                           "(:h, :p, -1, 2, '2024-04-03', 'FT-2024/0455', 'Toner kartuşu', 6, 0), "
                           "(:h, :p, -1, 3, '2024-04-17', 'FT-2024/0518', 'Dosya klasörü', 120.5, 0), "
                           "(:h, :p, -1, 4, '2024-04-26', 'FT-2024/0602', 'Zımba teli', 24.125, 0)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<TfrmPuantajCetveliP11>(item);
}

// Receipts of goods bought for a service (kind 15) or of an electronic
// communications service (kind 26), entered out of date order.
template <class Sheet>
QWidget *serviceGoodsSheet(const GallerySample &sample, int kind, const QString &table,
                           const QString &name)
{
    const int item = garbageItem(sample, kind, name, QStringLiteral("Adet"));
    // The sequence numbers 1, 2, 3 go with the 22nd, the 5th and the 12th, so the picture tells
    // whether a sheet sorts by number or by date.
    ExecSql(QStringLiteral("INSERT INTO %1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, TARIH, "
                           "BELGE_NO, ACIKLAMA, MIKTAR) VALUES "
                           "(:h, :p, -1, 1, '2024-04-22', 'FT-2024/0733', 'Temizlik malzemesi', 18.5), "
                           "(:h, :p, -1, 2, '2024-04-05', 'FT-2024/0611', 'Eldiven ve maske', 240), "
                           "(:h, :p, -1, 3, '2024-04-12', 'FT-2024/0680', 'Çöp poşeti (rulo)', 96.25)")
                .arg(table),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<Sheet>(item);
}

QWidget *serviceGoodsSheetP15(const GallerySample &sample)
{
    return serviceGoodsSheet<TfrmPuantajCetveliP15>(sample, 15, QStringLiteral("PUANTAJ_15"),
                                                    QStringLiteral("Hizmet İçin Sarf Malzemesi"));
}

QWidget *serviceGoodsSheetP24(const GallerySample &sample)
{
    // Kind 26 goes with table PUANTAJ_24 and sheet P24: the kind's number differs from that of its
    // sheet. For kind 15 above, the three are the same.
    return serviceGoodsSheet<TfrmPuantajCetveliP24>(sample, 26, QStringLiteral("PUANTAJ_24"),
                                                    QStringLiteral("Elektronik Haberleşme Hizmeti"));
}

// A wall measured room by room, one line an expression, the door deducted.
QWidget *plainTakeoffSheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 18, QStringLiteral("Duvar Boyası Yapılması"),
                                 QStringLiteral("M2"));
    // The measures are typed expressions with a decimal comma, and an empty one is a measure not
    // used. The corridor gives (2*18.6 + 2*1.8) * 2.9 = 40.8 * 2.9 = 118.32, the first wall 2 *
    // 12.4 * 3.2 = 79.36. The doors, 3 * 0.9 * 2.1 = 5.67, are to be taken off.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_17 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, ACIKLAMA, "
                           "ADET, EN, BOY, YUKSEKLIK) VALUES "
                           "(:h, :p, -1, 'Toplantı Salonu Duvarları', '2', '12,40', '', '3,20'), "
                           "(:h, :p, -1, 'Toplantı Salonu Yan Duvarlar', '2', '8,25', '', '3,20'), "
                           "(:h, :p, -1, 'Koridor', '1', '2*18,6+2*1,8', '', '2,90'), "
                           "(:h, :p, -1, 'Kapı minha', '3', '0,90', '', '2,10')"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    // Square metres to the centimetre, as such a file keeps them.
    const int decimals = std::exchange(gDosyaDecimalOnBas, 2);
    // Loading and computing must happen while the two decimals are in force. The old setting goes
    // back right after, so later sheets round as before.
    QWidget *sheet = loadedKindSheet<TfrmPuantajCetveliP17>(item);
    gDosyaDecimalOnBas = decimals;
    return sheet;
}

// A month's toll and ferry receipts of a service vehicle, one not yet dated.
QWidget *passageFeeSheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 20, QStringLiteral("Köprü ve Otoyol Geçiş Ücretleri"),
                                 QStringLiteral("Adet"));
    // The last receipt has a sequence number and nothing else, as a line looks that was added but
    // not filled in.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_18 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "TARIH, BELGE_NO, ACIKLAMA, MIKTAR) VALUES "
                           "(:h, :p, -1, 1, '2024-04-02', 'HGS-208811', 'Osmangazi Köprüsü', 2), "
                           "(:h, :p, -1, 2, '2024-04-09', 'OGS-310245', 'Kuzey Marmara Otoyolu', 4), "
                           "(:h, :p, -1, 3, '2024-04-17', 'FRB-00412', 'Eskihisar - Topçular Feribotu', 1), "
                           "(:h, :p, -1, 4, NULL, NULL, NULL, NULL)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<TfrmPuantajCetveliP18>(item);
}

// Two shops and a dwelling on their meters, one with a transformer.
QWidget *electricitySheet(const GallerySample &sample)
{
    const int item = garbageItem(sample, 23, QStringLiteral("Elektrik Enerjisi Alımı"),
                                 QStringLiteral("kWh"));
    // Consumption is the difference of the readings times the multiplier plus the transformer
    // loss: (1,450 - 1,200) * 2 + 10 = 510 for the first shop and 18,702.25 - 18,240.5 = 461.75
    // for the dwelling. Where the multiplier is NULL it counts as 1, as in 9,570 - 9,320 = 250.
    // SIRA_NO starts again in each fund.
    ExecSql(QStringLiteral(
                "INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, SIRA_NO, DONEM, "
                "SAYAC_TARIHI, ABONE_NO, ACIKLAMA, ILK_ENDEKS, SON_ENDEKS, CARPAN, TRAFO_KAYBI, "
                "AYLIK_TUKETIM, ENDUKTIF, KAPASITIF) VALUES "
                "(:h, :p, 4, 1, '2024-04-01', '2024-04-29', '4005123', 'Lojman', 18240.5, 18702.25, "
                "1, NULL, 461.75, NULL, NULL), "
                "(:h, :p, 5, 1, '2024-04-01', '2024-04-30', '4005871', 'Hizmet Binası', 1200, 1450, "
                "2, 10, 510, 42.5, 3.1), "
                "(:h, :p, 5, 2, '2024-04-01', '2024-04-30', '4006012', 'Kütüphane', 9320, 9570, "
                "NULL, NULL, 250, 12, 0)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), item}});
    return loadedKindSheet<TfrmPuantajCetveliP21>(item);
}

// A payment of the service file buying spare parts: three parts, two of them
// fitted to three vehicles, one not yet.
QWidget *sparePartsSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("4"), QStringLiteral("2024-04-01"),
                                  QStringLiteral("2024-04-30"));
    QList<int> items;
    const QStringList parts{QStringLiteral("Yağ Filtresi (Orijinal)"),
                            QStringLiteral("Ön Fren Balatası Takımı"),
                            QStringLiteral("Silecek Süpürgesi")};
    // Each part is an item of its own with a quantity row and a sheet row, unlike the other
    // sheets, where one item holds several rows. k + 1 is the sequence number in both tables and
    // the link to the vehicles below.
    for (int k = 0; k < parts.size(); ++k) {
        items << QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                            "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, :c, :t, "
                                            "'Adet', 25, 120) RETURNING DOSYA_POZ_ID"),
                             {{QStringLiteral(":f"), sample.serviceFile},
                              {QStringLiteral(":c"), QStringLiteral("YP-%1").arg(k + 1)},
                              {QStringLiteral(":t"), parts[k]}})
                     .toInt();
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                               "VALUES (:h, :p, :s)"),
                {{QStringLiteral(":h"), gHakedisID},
                 {QStringLiteral(":p"), items.last()},
                 {QStringLiteral(":s"), k + 1}});
        // The totals are stored here and not computed by the sheet, since this maker does not call
        // RecomputePuantajRows. They must therefore fit the vehicles: 2 + 4 = 6, 3.5, and 0 for
        // the part not yet fitted.
        ExecSql(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, S_NO, "
                               "TOPLAM) VALUES (:h, :p, -1, :s, :t)"),
                {{QStringLiteral(":h"), gHakedisID},
                 {QStringLiteral(":p"), items.last()},
                 {QStringLiteral(":s"), k + 1},
                 {QStringLiteral(":t"), QStringList{QStringLiteral("6"), QStringLiteral("3.5"),
                                                    QStringLiteral("0")}[k]}});
    }
    // Vehicles name their part by S_NO, and the join replaces it by the generated id; the WHERE
    // keeps the join to this payment. A NULL quantity is a vehicle chosen without an amount. The
    // cast on the first number makes the column numeric for the rows after it.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) "
                           "SELECT p.ID, 0, v.PLAKA, v.MIKTAR FROM PUANTAJ_23 p JOIN (VALUES "
                           "(1, '06 ABC 123', 2::numeric), (1, '06 DEF 456', 4), "
                           "(2, '34 KLM 78', 3.5), (2, '06 ABC 123', NULL)) v (S_NO, PLAKA, MIKTAR) "
                           "ON v.S_NO = p.S_NO WHERE p.HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), gHakedisID}});
    auto *sheet = new TfrmPuantajCetveliP23;
    // The first part only serves to find the sheet.
    sheet->state.PuantajDosyaPozId = items.first();
    sheet->loadStep();
    return sheet;
}

// The fuel chart of a service payment: a diesel and a petrol item, four
// receipts of three vehicles, one dated before the period as a special case.
QWidget *fuelSheet(const GallerySample &sample)
{
    gHakedisID = timesheetPayment(sample, QStringLiteral("Y-5"), QStringLiteral("2024-05-01"),
                                  QStringLiteral("2024-05-31"));
    // Set by hand because the payment is not selected through TdmDosya, and the session would
    // otherwise keep the end date of an earlier one.
    gHakedisBitTarihi = QDateTime(QDate(2024, 5, 31), QTime());
    const int diesel =
        QueryScalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI WHERE TANIMI = "
                                   "'Motorin' ORDER BY AKARYAKIT_ID LIMIT 1"))
            .toInt();
    QList<int> items;
    // Diesel is found by its name, while petrol is named by its id 21, which the insert below
    // repeats in its CASE.
    const QList<std::pair<QString, int>> fuels{{QStringLiteral("Motorin (Araç Yakıtı)"), diesel},
                                               {QStringLiteral("Kurşunsuz Benzin 95"), 21}};
    for (int k = 0; k < fuels.size(); ++k) {
        items << QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                            "PUANTAJ_CETVEL_ID, AKARYAKIT_ID, MIKTAR) VALUES (:f, "
                                            ":c, :t, 'Lt', 10, :a, 12000) RETURNING DOSYA_POZ_ID"),
                             {{QStringLiteral(":f"), sample.serviceFile},
                              {QStringLiteral(":c"), QStringLiteral("AK-%1").arg(k + 1)},
                              {QStringLiteral(":t"), fuels[k].first},
                              {QStringLiteral(":a"), fuels[k].second}})
                     .toInt();
        ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                               "VALUES (:h, :p, :s)"),
                {{QStringLiteral(":h"), gHakedisID},
                 {QStringLiteral(":p"), items.last()},
                 {QStringLiteral(":s"), k + 1}});
    }
    // Rows here name a fuel and a payment but no item. F is the number of the fuel: 1 stands for
    // diesel, anything else for petrol, and it is stored in FIELDSIRA as well. Receipt A-104587
    // has two rows with the same sequence number because it holds both fuels, so five rows make
    // four receipts.
    ExecSql(QStringLiteral(
                "INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, SIRA_NO, TARIH, BELGE_NO, "
                "PLAKA, MIKTAR, TARIHOZELDURUM, FIELDSIRA) SELECT :h, CASE v.F WHEN 1 THEN :d "
                "ELSE 21 END, v.S, v.T::timestamp, v.B, v.P, v.M, v.O, v.F FROM (VALUES "
                "(1, '2024-04-29', 'A-104512', '06 ABC 123', 45, 1, 1), "
                "(2, '2024-05-03', 'A-104587', '06 ABC 123', 62, 0, 1), "
                "(2, '2024-05-03', 'A-104587', '06 ABC 123', 10, 0, 2), "
                "(3, '2024-05-12', 'B-55120', '34 KLM 78', 38, 0, 2), "
                "(4, '2024-05-27', 'A-104790', '06 DEF 456', 71, 0, 1)) "
                "v (S, T, B, P, M, O, F)"),
            {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":d"), diesel}});
    // The rows are shown as stored: this sheet is arranged but not recomputed.
    auto *sheet = new TfrmPuantajCetveliP10;
    sheet->state.PuantajDosyaPozId = items.first();
    sheet->loadStep();
    sheet->screenSetup();
    return sheet;
}

// The fund page of a December 2021 payment of an electricity purchase in the
// goods file: one supply item with its consumption, fee and reactive energy,
// and a user line.
QWidget *electricityFunds(const GallerySample &sample)
{
    const SqlParams file{{QStringLiteral(":f"), sample.goodsFile}};
    const int payment =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                   "BIT_TARIHI, KILITLI) VALUES (:f, 'E-1', '2021-12-01', "
                                   "'2021-12-31', 0) RETURNING HAKEDIS_ID"),
                    file)
            .toInt();
    // At a unit price of 1.5 the 12,480 kWh stored below come to 18,720 before fees and VAT.
    const int item = QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                                "BIRIM, PUANTAJ_CETVEL_ID, BIRIM_FIYATI, KDV, "
                                                "SEBEKE_TURU, TARIFE_TURU) VALUES (:f, 'ELK-01', "
                                                "'Hastane Ana Bina Elektrik Tüketimi', 'kWh', 25, "
                                                "1.5, 20, 1, 0) RETURNING DOSYA_POZ_ID"),
                                 file)
                         .toInt();
    // Only December is filled, the month of the payment. sampleTariffs writes the current year's
    // rows, so the 2021 row is added here.
    ExecSql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD12, MR12) "
                           "VALUES (5, 2021, 25.5, 30) ON CONFLICT (ELK_ABONE_GRUP_ID, YIL) "
                           "DO NOTHING"));
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, SIRA_NO, "
                           "DONEM, AYLIK_TUKETIM, ENDUKTIF, FFTUTAR) VALUES (:h, :p, 4, 1, "
                           "'2021-12-01', 12480, 640, 0)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                           "TOPLAM_MIKTAR, ONCEKI_MIKTAR, MIKTAR) VALUES (:h, :p, 1, 12480, 0, "
                           "12480)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    // Filled by hand and not taken from the active file, so the goods file need not be opened and
    // the service file stays active for the screens that follow.
    CoverContext context;
    context.dosyaId = sample.goodsFile;
    context.hakedisId = payment;
    context.teminTuru = 2;
    context.elektrikAlim = true;
    // The file's items keep their own rates.
    context.cokluKdv = context.cokluTevkifat = true;
    // On the heap, because the page keeps using the cover after this function has returned.
    auto *cover = new CoverSheet(context);
    cover->Open();
    // Takes the payment amount that Open has computed, so it must come after it. The refresh that
    // follows brings the new line into the fund list before the page reads it.
    cover->electricity()->SaveUserLine(QStringLiteral("Sayaç Okuma Bedeli"), Decimal(125),
                                       cover->record().buHakedisTutari);
    cover->RefreshElectricity();
    auto *page = new ElectricityFundsPage(*cover);
    // The page only refers to the cover, so nothing else would free it. Tying the deletion to the
    // page keeps the cover alive exactly as long as it is needed.
    QObject::connect(page, &QObject::destroyed, [cover] { delete cover; });
    page->resize(980, 320);
    return page;
}

// The item forms of the standard, goods and electricity kinds, each on a new
// row of a file with several VAT and withholding rates and a price
// difference by article 3 (article 5 b, electronic communications), so that
// every group of the kind shows.
QList<GalleryScreen> standardItemForms()
{
    QList<GalleryScreen> screens;
    // One entry for each kind of the three lists. The kind is captured by value, since the
    // callback runs long after the loop variable is gone.
    for (const StandardKind &kind : StandardKinds() + GoodsKinds() + RentalKinds())
        screens.append(WithPages({QStringLiteral("Kalem Kaydı ") + kind.code,
                                  [kind](const GallerySample &sample) -> QWidget * {
                                      // The session's values are kept before they are changed. The
                                      // form reads them while it prepares itself, so they need to
                                      // hold only for that short time.
                                      const bool kdv = gCokluKDV, tevkifat = gCokluTevkifat;
                                      const int ffMadde = gFFMadde, madde5 = gMadde5ABC;
                                      const bool ffVar = gFiyatFarkiVar, haberlesme = gElektronikHaberlesme;
                                      gCokluKDV = gCokluTevkifat = gFiyatFarkiVar = gElektronikHaberlesme = true;
                                      gFFMadde = 3;
                                      gMadde5ABC = 2;
                                      // The toll and service-goods kinds ask for the price
                                      // difference only in a file of article 1 or 3.
                                      const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
                                      // Kept as a QVariant, so that a NULL goes back as a NULL and
                                      // does not turn into 0.
                                      const QVariant madde = QueryScalar(
                                          QStringLiteral("SELECT FIYAT_FARKI_MADDE FROM DOSYA WHERE DOSYA_ID = :f"), file);
                                      ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = 3 WHERE DOSYA_ID = :f"), file);
                                      StandardItemForm *form = kind.make();
                                      // Asks for a new row, so there is no id to give. The changed
                                      // settings have to be in force from before this call until
                                      // it is done.
                                      form->prepare(true, 0);
                                      ExecSql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = :m WHERE DOSYA_ID = :f"),
                                              {{QStringLiteral(":f"), sample.serviceFile}, {QStringLiteral(":m"), madde}});
                                      // Each value goes back to what it was and not to a default.
                                      // Left as they are, they would give later screens groups
                                      // that the sample's files do not have.
                                      gCokluKDV = kdv;
                                      gCokluTevkifat = tevkifat;
                                      gFFMadde = ffMadde;
                                      gMadde5ABC = madde5;
                                      gFiyatFarkiVar = ffVar;
                                      gElektronikHaberlesme = haberlesme;
                                      return form;
                                  }},
                                 QStringLiteral("PCPozKaydi")));
    // The groups the rental kinds show only for a choice on the form.
    screens.append({QStringLiteral("Kalem Kaydı P12 aylık"), [](const GallerySample &) -> QWidget * {
                        auto *form = new TFrmDosyaPozKaydiP12;
                        form->prepare(true, 0);
                        // The unit is set after prepare, which creates the row, and through the
                        // data set, so the form reacts as it would to a choice by the user.
                        form->qDosyaPoz->setValue(QStringLiteral("BIRIM"), QStringLiteral("Ay"));
                        return form;
                    }});
    screens.append({QStringLiteral("Kalem Kaydı P20 akaryakıt kesintisi"), [](const GallerySample &) -> QWidget * {
                        auto *form = new TfrmDosyaPozKaydiP20;
                        form->prepare(true, 0);
                        // Ticking the box brings up the fuel deduction's group, which is hidden on
                        // a fresh form.
                        form->cbAkaryakitKesinti->setChecked(true);
                        return form;
                    }});
    return screens;
}

// The grouped item form with several VAT and withholding rates: a new group
// with two sub-groups typed, and a stored group with its three.
QWidget *groupedItemForm(const GallerySample &sample, bool addMode)
{
    TdmDosya::instance()->OpenDosya(sample.serviceFile);
    const bool kdv = gCokluKDV, tevkifat = gCokluTevkifat;
    gCokluKDV = gCokluTevkifat = true;
    // Stays 0 for a new group, which has no id yet.
    int group = 0;
    if (!addMode) {
        const SqlParams file{{QStringLiteral(":f"), sample.serviceFile}};
        // The group itself has no quantity or price; those stand in its sub-groups.
        group = QueryScalar(QStringLiteral(
                                "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, KDV, "
                                "PUANTAJ_CETVEL_ID) VALUES (:f, 'G-19', 'Personel servisleri', "
                                "'Sefer', 20, 21) RETURNING DOSYA_POZ_ID"),
                            file)
                    .toInt();
        // The group's values are read again for each sub-group. The calls come in the order of the
        // codes a., b. and c., which is also the order in which the rows are stored.
        InsertSubGroup(StoredGroupValues(group), {QStringLiteral("a."), QStringLiteral("Merkez - Organize Sanayi"), 240, 1850});
        InsertSubGroup(StoredGroupValues(group), {QStringLiteral("b."), QStringLiteral("Merkez - Hastane"), 120, 1275.5});
        InsertSubGroup(StoredGroupValues(group), {QStringLiteral("c."), QStringLiteral("Gece vardiyası"), 60, 2100});
    }
    auto *form = new TFrmDosyaPozKaydiP19;
    form->prepare(addMode, group);
    if (addMode) {
        // The typed rows go into the form's detail table in memory, which exists only after
        // prepare. Nothing is stored in the database for the new group.
        form->mDosyaPozDetay->appendRow({{QStringLiteral("SADE_KODU"), QStringLiteral("a.")},
                                         {QStringLiteral("TANIMI"), QStringLiteral("Merkez - Organize Sanayi")},
                                         {QStringLiteral("MIKTAR"), 240},
                                         {QStringLiteral("BIRIM_FIYATI"), 1850}});
        form->mDosyaPozDetay->appendRow({{QStringLiteral("SADE_KODU"), QStringLiteral("b.")},
                                         {QStringLiteral("TANIMI"), QStringLiteral("Merkez - Hastane")},
                                         {QStringLiteral("MIKTAR"), 120},
                                         {QStringLiteral("BIRIM_FIYATI"), 1275.5}});
    }
    // Only the two settings changed above are put back; the active file stays the service file.
    gCokluKDV = kdv;
    gCokluTevkifat = tevkifat;
    return form;
}

// The labour item's day and hour options are sub-items the form makes from
// the item when it stores it: only its own save completes them.
GalleryScreen labourItem()
{
    GalleryScreen screen = WithPages({QStringLiteral("Kalem Kaydı P01"),
                                      [](const GallerySample &) -> QWidget * {
                                          auto *form = new TFrmDosyaPozKaydiP01;
                                          form->prepare(true, 0);
                                          return form;
                                      }},
                                     QStringLiteral("PCPozKaydi"));
    // Runs the form's own save action, so a test that stores the item goes the same way as the
    // button does.
    screen.save = [](QWidget *form) { static_cast<TFrmDosyaPozKaydiP01 *>(form)->AcKaydetExecute(); };
    return screen;
}

// The labour item without timesheet in a file with several VAT and
// withholding rates and a price difference by method 2: both pages.
GalleryScreen untimedLabourItem()
{
    return WithPages({QStringLiteral("Kalem Kaydı P01_1"),
                      [](const GallerySample &) -> QWidget * {
                          // The same keep, change and put-back as in standardItemForms, here for
                          // four settings.
                          const bool kdv = gCokluKDV, tevkifat = gCokluTevkifat, ffVar = gFiyatFarkiVar;
                          const int ffMadde = gFFMadde;
                          gCokluKDV = gCokluTevkifat = gFiyatFarkiVar = true;
                          gFFMadde = 2;
                          auto *form = new TfrmDosyaPozKaydiP01_1;
                          form->prepare(true, 0);
                          gCokluKDV = kdv;
                          gCokluTevkifat = tevkifat;
                          gFiyatFarkiVar = ffVar;
                          gFFMadde = ffMadde;
                          return form;
                      }},
                     QStringLiteral("PCPozKaydi"));
}

// No new item is of kind 2: the form edits a monthly item of the service
// file, stored as a file that has one would hold it.
GalleryScreen hourlyLabourItem()
{
    GalleryScreen screen = WithPages(
        {QStringLiteral("Kalem Kaydı P02"),
         [](const GallerySample &sample) -> QWidget * {
             TdmDosya::instance()->OpenDosya(sample.serviceFile);
             // The values agree with each other: two workers for three months give the quantity of
             // 6, and 1 February to 30 April 2024 are 29 + 31 + 30 = 90 days, as in '90 Gün'. The
             // code counts the file's items, so a second call gets another one.
             const int item =
                 QueryScalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID, BIRIM, "
                                            "ISCISAY, ISCISURE, MIKTAR, BIRIM_FIYATI, BASLANGIC_TARIH, BITIS_TARIH, "
                                            "ISIN_SURESI, TAM_MESAI, YARIM_MESAI, YARIM_GUN, PERSONELTIP, "
                                            "ASGARI_UCRET_F_ORAN, RESMITATILCALISMA) VALUES (:f, 'P2-' || "
                                            "(SELECT count(*) + 1 FROM DOSYA_POZ WHERE DOSYA_ID = :f), "
                                            "'Güvenlik Görevlisi (Saatlik)', 2, 'Ay', 2, 3, 6, 30000, '2024-02-01', "
                                            "'2024-04-30', '90 Gün', 8, 4, 1, 0, 0, 0) RETURNING DOSYA_POZ_ID"),
                             {{QStringLiteral(":f"), sample.serviceFile}})
                     .toInt();
             auto *form = new TfrmDosyaPozKaydiP02;
             // Edit mode with the new item's id, unlike the other item forms, which open on a new
             // row.
             form->prepare(false, item);
             return form;
         }},
        QStringLiteral("PCPozKaydi"));
    screen.save = [](QWidget *form) { static_cast<TfrmDosyaPozKaydiP02 *>(form)->AcKaydetExecute(); };
    return screen;
}

QList<GalleryScreen> groupedItemForms()
{
    // The stored group is a plain entry without page handling, so it gives one picture; the new
    // group is shown page by page.
    return {WithPages({QStringLiteral("Kalem Kaydı P19"),
                       [](const GallerySample &sample) { return groupedItemForm(sample, true); }},
                      QStringLiteral("PCPozKaydi")),
            {QStringLiteral("Kalem Kaydı P19 (Düzelt)"),
             [](const GallerySample &sample) { return groupedItemForm(sample, false); }}};
}

} // namespace

QList<GalleryScreen> GalleryScreens()
{
    // The order is part of the data. Entries build on rows of earlier ones: the retroactive and
    // the April 2026 screens need what the excise and monthly samples stored, and the vehicle pool
    // must be filled before the vehicle change adds its own plates. A new entry that stores rows
    // can change the pictures after it, so it belongs near the end unless others need its rows.
    // Fields left out of the braces keep their defaults.
    return QList<GalleryScreen>{
        contractRecord(QStringLiteral("Dosya Kaydı (hizmet)"), &GallerySample::serviceFile),
        contractRecord(QStringLiteral("Dosya Kaydı (mal alımı)"), &GallerySample::goodsFile),
        {QStringLiteral("Fiyat Farkı Hesabı (mal) Ekran 1 akaryakıt"), goodsFuelScreen},
        {QStringLiteral("Fiyat Farkı Hesabı (mal) Ekran 1 doğalgaz"), goodsGasScreen},
        {QStringLiteral("Fiyat Farkı Hesabı (mal) Ekran 2 elektrik"), goodsElectricityScreen},
        {QStringLiteral("Fiyat Farkı Hesabı (mal) Ekran 2a diğer mal"), otherGoodsScreen},
        {QStringLiteral("Yeni Dosya (hizmet)"), [](const GallerySample &) { return newServiceRecord(); }},
        {QStringLiteral("Dosya Yöneticisi"),
         [](const GallerySample &) -> QWidget * {
             auto *list = new TFrmDosyaListesi(1);
             // The list is empty after construction and is filled only by this call.
             list->OpenData();
             return list;
         }},
        {QStringLiteral("Firma Listesi"),
         [](const GallerySample &) -> QWidget * { return new TfrmFirmaListesi(0); }},
        WithPages({QStringLiteral("Firma Kaydı"),
                   [](const GallerySample &sample) -> QWidget * {
                       return new TfrmFirmaKaydi(ReadFirm(sample.firm));
                   }},
                  QStringLiteral("PageControl")),
        {QStringLiteral("Resmi Tatil Günleri"),
         [](const GallerySample &) -> QWidget * { return new TFrmResmiTatil; }},
        {QStringLiteral("Resmi Tatil Kaydı"),
         [](const GallerySample &) {
             // The record edits the current row of the list's own data set, so the list has to be
             // kept alive; recordOfList sees to that.
             return recordOfList(new TFrmResmiTatil, [](TFrmResmiTatil &list) -> QWidget * {
                 return new TFrmResmiTatilKaydi(listQuery(list), false);
             });
         }},
        {QStringLiteral("Birim Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TFrmBirim; }},
        {QStringLiteral("Birim Kaydı"),
         [](const GallerySample &sample) -> QWidget * {
             return new TFrmBirimKaydi(ReadUnit(sample.unit), std::nullopt);
         }},
        // The definitions screen opens on one page and never switches: each
        // page is a screen of its own.
        {QStringLiteral("Görev Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TfrmTanimlar(0); }},
        {QStringLiteral("Araç Grup Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TfrmTanimlar(1); }},
        {QStringLiteral("Görevliler Havuzu"),
         [](const GallerySample &) -> QWidget * { return new TFrmGorevlilerHavuzu; }},
        {QStringLiteral("Araç Havuzu"),
         [](const GallerySample &) -> QWidget * {
             vehiclePoolSample();
             return new TFrmAracHavuzu(0, nullptr);
         }},
        {QStringLiteral("Araç Havuzu (seçim)"),
         [](const GallerySample &) -> QWidget * {
             vehiclePoolSample();
             return new TFrmAracHavuzu(1, nullptr);
         }},
        {QStringLiteral("Araç Tanımı"),
         [](const GallerySample &) {
             vehiclePoolSample();
             return recordOfList(new TFrmAracHavuzu(0, nullptr),
                                 [](TFrmAracHavuzu &list) -> QWidget * {
                                     return new TFrmAracTanimi(list, false);
                                 });
         }},
        {QStringLiteral("İşyeri Bilgileri"),
         [](const GallerySample &) -> QWidget * { return new TfrmIsyeriBilgileri; }},
        {QStringLiteral("Sendika Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TfrmSendikaTanimlari(false); }},
        WithPages({QStringLiteral("Bordro Hesap Bilgileri"),
                   [](const GallerySample &) -> QWidget * {
                       return new TfrmBordroHesapBilgileri(2026);
                   }},
                  QStringLiteral("pcListeler")),
        {QStringLiteral("Sendika Kaydı"),
         [](const GallerySample &) {
             return recordOfList(new TfrmSendikaTanimlari(false),
                                 [](TfrmSendikaTanimlari &list) -> QWidget * {
                                     return new TfrmSendikaKaydi(listQuery(list), false, [] {});
                                 });
         }},
        {QStringLiteral("İşyeri Kaydı"),
         [](const GallerySample &) {
             return recordOfList(new TfrmIsyeriBilgileri, [](TfrmIsyeriBilgileri &list) -> QWidget * {
                 return new TfrmIsyeriDetayBiglileri(list);
             });
         }},
        {QStringLiteral("Puantaj Cetveli Mesai Tür Tanımları"),
         [](const GallerySample &) -> QWidget * {
             // Gives one attendance code a colour before the list opens, so the picture has a
             // coloured row.
             ExecSql(QStringLiteral("UPDATE MESAI_TUR SET COLORID = 5475327 WHERE JEVID = 1"));
             return new TFrmMesaiTurTanim(true);
         }},
        {QStringLiteral("Amortisman Süreleri"),
         [](const GallerySample &) -> QWidget * { return new TfrmAmortisman(true); }},
        WithPages({QStringLiteral("Makine Analizi"),
                   [](const GallerySample &) -> QWidget * {
                       auto *screen = new TfrmMakineAnalizi;
                       // The machine's figures fit together, 2,000 hours a year for 6 years being
                       // 12,000 hours. They are handed over directly, without the list from which
                       // a user would pick them.
                       TAmortisman machine;
                       machine.tMakineAdi = QStringLiteral("Ekskavatör");
                       machine.tSaatn = 2000;
                       machine.tYil = 6;
                       machine.tSaatN1 = 12000;
                       screen->takeMachine(machine);
                       // The value is typed into the first row before calculate, which reads it.
                       // Moving forward afterwards needs the results, so the three steps cannot
                       // change places.
                       screen->analysis->memHesap1->setValue(0, QStringLiteral("Deger"),
                                                             QVariant::fromValue(Decimal(2200000)));
                       screen->analysis->calculate();
                       screen->analysis->goForward();
                       return screen;
                   }},
                  QStringLiteral("pgHesap")),
        {QStringLiteral("Mesai Tür Tanımı"),
         [](const GallerySample &) -> QWidget * {
             // The code's id is looked up through JEVID, as MESAI_ID is generated. The empty
             // callback takes the place of the one that would store the record, so nothing is
             // written from this form.
             return new TFrmMesaiTurKaydi(AttendanceCodes::read(QueryScalar(QStringLiteral(
                                              "SELECT MESAI_ID FROM MESAI_TUR WHERE JEVID = 20"))
                                                                   .toInt()),
                                          false, AttendanceCodes::groups(),
                                          [](AttendanceCode &) {});
         }},
        {QStringLiteral("TİS Sendikal Yardımlar"),
         [](const GallerySample &) -> QWidget * { return new TFrmTisSendikalYardimlar(false, 0); }},
        {QStringLiteral("Kullanıcı Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TFrmKullanici; }},
        {QStringLiteral("Kullanıcı Kaydı"),
         [](const GallerySample &sample) -> QWidget * {
             return new TFrmKullaniciKaydi(ReadUserRecord(1), false,
                                           {{sample.unit, QStringLiteral("Merkez Birim")}});
         }},
        {QStringLiteral("Kullanıcı Yetkileri"),
         [](const GallerySample &) -> QWidget * { return new TFrmYetki(1, QStringLiteral("SISTEM")); }},
        {QStringLiteral("Dosya Yetkileri"),
         [](const GallerySample &sample) -> QWidget * { return new TFrmDosyaYetki(sample.serviceFile); }},
        {QStringLiteral("Personel Detayı"),
         [](const GallerySample &) -> QWidget * {
             return new TfrmPersonelDetay(QStringLiteral("Ayşe Yılmaz"));
         }},
        {QStringLiteral("Şifre Değiştir"),
         [](const GallerySample &) -> QWidget * { return new TFrmSifreDegistir; }},
        WithPages({QStringLiteral("Ayarlar"),
                   [](const GallerySample &) -> QWidget * { return new TFrmAyarlar(1); }},
                  QStringLiteral("PageAyarlar")),
        {QStringLiteral("Kurum Bilgileri"),
         [](const GallerySample &) -> QWidget * { return new TFrmKurumBilgileri; }},
        {QStringLiteral("Tarih Hesaplama"),
         [](const GallerySample &) -> QWidget * { return new TFrmTarihHesaplama; }},
        {QStringLiteral("Log Takip"), [](const GallerySample &) -> QWidget * { return new TfrmLogTakip; }},
        {QStringLiteral("Hakediş Listesi"),
         [](const GallerySample &) -> QWidget * { return new TFrmHakedisListesi(1); }},
        {QStringLiteral("Hakediş Kaydı"),
         [](const GallerySample &) -> QWidget * { return new TFrmHakedisKaydi(0); }},
        {QStringLiteral("Akaryakıt Vergi Oranları"),
         [](const GallerySample &) -> QWidget * { return new TFrmAkaryakitVergiOrani; }},
        {QStringLiteral("Fiyat Farkı Endeksleri"),
         [](const GallerySample &) -> QWidget * { return new TFrmFiyatFarkiEndeks; }},
        {QStringLiteral("F.F. Esas Elektrik Endeksler"),
         [](const GallerySample &) -> QWidget * {
             sampleElectricityPrices();
             return new TFrmFFEsasElektrikEndeksler;
         }},
        {QStringLiteral("F.F. Esas Elektrik Tavan Fiyatları"),
         [](const GallerySample &) -> QWidget * {
             sampleElectricityPrices();
             return new TFrmFFEsasElektrikTavanFiyatlari;
         }},
        {QStringLiteral("Elektrik Tarifeleri"),
         [](const GallerySample &) -> QWidget * {
             sampleTariffs();
             return new TfrmElektrikTarifeleri;
         }},
        {QStringLiteral("ÖTV Tutarları"),
         [](const GallerySample &) -> QWidget * {
             sampleExciseAmounts();
             return new TfrmOTVTutarlari;
         }},
        {QStringLiteral("Yeni Ötv Tutarı"),
         [](const GallerySample &) -> QWidget * {
             sampleExciseAmounts();
             return new TFrmYeniOtvTutar;
         }},
        {QStringLiteral("ÖİV Oranları"),
         [](const GallerySample &) -> QWidget * { return new TfrmOIVTutarlari; }},
        {QStringLiteral("Tevkifat Oranları"),
         [](const GallerySample &) -> QWidget * { return new TfrmTevkifatOranlari; }},
        {QStringLiteral("Endeks Güncelleme"),
         [](const GallerySample &) -> QWidget * {
             // Stands the form on the test database: the connection it would open is the default
             // one already in use. No update is started; the lines, the message and the progress
             // of 40 out of 100 are set by hand to show a run in its middle.
             ReferenceUpdateEnvironment environment;
             environment.openConnection = [] { return QSqlDatabase::database(); };
             auto *update = new ReferenceDataUpdate(environment, kReferenceCallerScreen, 0, 0);
             auto *form = new TfrmJEVEndeksUpCli(*update, nullptr);
             // The form needs the update object when it is made, so it can only become its parent
             // afterwards. From then on the update is freed with the form.
             update->setParent(form);
             for (const char *line : {"Sunucudan Güncelleme Ayar Dosyası İndiriliyor...",
                                      "Akaryakıt Bayi Satış Fiyatları Alınıyor...!", "412Kb",
                                      "Fiyat Farkları Endeks dosyası indiriliyor."})
                 form->Memo1->appendPlainText(QString::fromUtf8(line));
             form->lblMesaj->setText(QStringLiteral("Fiyat Farkları Endeks dosyası indiriliyor."));
             form->statusbar->showMessage(form->lblMesaj->text());
             form->pbar1->setMaximum(100);
             form->pbar1->setValue(40);
             return form;
         }},
        {QStringLiteral("Dosya Gönder"),
         [](const GallerySample &sample) -> QWidget * { return new TFrmDosyaGonder(sampleRows(sample)); }},
        WithPages({QStringLiteral("Dosya Yükle"),
                   [](const GallerySample &) -> QWidget * { return new TFrmDosyaYukle; }},
                  QStringLiteral("Pages")),
        {QStringLiteral("Dosya Yedekleme ve Transfer"),
         [](const GallerySample &sample) -> QWidget * {
             return new TFrmDosyaYedeklemeTransfer(sampleRows(sample));
         }},
        {QStringLiteral("Sözleşme Kalemleri"),
         [](const GallerySample &) -> QWidget * { return new TFrmDosyaSozlesmePozlari(1); }},
        {QStringLiteral("Mal/Hizmet Kalem Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TFrmPozTanim(1, nullptr); }},
        {QStringLiteral("Mal/Hizmet Kalem Tanımları (Seçim)"),
         [](const GallerySample &) -> QWidget * { return new TFrmPozTanim(2, nullptr); }},
        {QStringLiteral("Kalem Tanımı"),
         [](const GallerySample &) -> QWidget * {
             // The record edits a row of this data set, so it must be open first, and both year
             // parameters must be set before that. As with the update above, the form becomes the
             // owner once it exists.
             auto *pool = new SqlDataSet(PoolListQuery());
             pool->setParam(QStringLiteral("pDosyaBasYil"), 2024);
             pool->setParam(QStringLiteral("pDosyaBitYil"), 2024);
             pool->setUpdateTable(QStringLiteral("POZ"), QStringLiteral("POZ_ID"));
             pool->open();
             auto *form = new TFrmPozKaydi(*pool, true);
             pool->setParent(form);
             return form;
         }},
        {QStringLiteral("Malzeme Tanımlarını Excel Dosyasından Çekilmesi"),
         [](const GallerySample &) -> QWidget * { return new TFrmMalzemeListesiniExceldenCek; }},
        {QStringLiteral("Sözleşme Kalemleri Toplu Kdv Düzenleme"),
         [](const GallerySample &) -> QWidget * { return new TFrmDosyaKalemlerKdvDuzenle; }},
        {QStringLiteral("Kalem Havuzu Toplu Kdv Düzenleme"),
         [](const GallerySample &) -> QWidget * { return new TFrmKalemHavuzuKdvDuzenle; }},
        {QStringLiteral("Kalem Türü Seçimi"),
         [](const GallerySample &) -> QWidget * { return new TFrmDosyaPozKaydi; }},
        labourItem(),
        untimedLabourItem(),
        hourlyLabourItem(),
        {QStringLiteral("Yapılan İşler Listesi"),
         [](const GallerySample &) -> QWidget * { return new TFrmYapilanIslerListesi; }},
        {QStringLiteral("Hakediş Özeti"), paymentSummary},
        WithPages({QStringLiteral("Hakediş Kapakları"), paymentCovers}, QStringLiteral("PC")),
        {QStringLiteral("Güncelleme Günlüğü"),
         [](const GallerySample &) -> QWidget * { return new TFrmPimvarLog; }},
        {QStringLiteral("Güncelleme Ayarları"),
         [](const GallerySample &) -> QWidget * {
             return new TFrmWebUpAyar(QSqlDatabase::database(), QStringLiteral("ZVARGENEL"));
         }},
        {QStringLiteral("Hakkında"),
         [](const GallerySample &) -> QWidget * {
             return new TFrmHakkinda(ReadAboutInfo(QStringLiteral("2026.1.0")));
         }},
        maintenanceWindow(),
        {QStringLiteral("Program Kısayolları"),
         [](const GallerySample &) -> QWidget * {
             return new TFrmProgKisaYol(QStringLiteral("/opt/tarvelo/Veldan"));
         }},
        {QStringLiteral("Puantaj Başlık Tanımları"),
         [](const GallerySample &sample) -> QWidget * {
             return new TFrmPuantajBaslikTanim(staffItem(sample));
         }},
        {QStringLiteral("Puantaj Cetveli P02"), hourlySheet},
        {QStringLiteral("Puantaj Cetveli P01"), staffSheet},
        {QStringLiteral("Joker Personel"), substituteDialog, {}, {}, true},
        {QStringLiteral("Puantaj Cetveli P03"), vehicleSheet},
        {QStringLiteral("Puantaj Cetveli P08"), kmMinimumSheet},
        {QStringLiteral("Puantaj Cetveli P13"), hourlyVehicleSheet},
        {QStringLiteral("Puantaj Cetveli P04"), transportSheet},
        {QStringLiteral("Puantaj Cetveli P12"), dailyVehicleSheet},
        {QStringLiteral("Araç Değişimi"),
         [](const GallerySample &) -> QWidget * {
             // The dialog looks for both plates among the pool's vehicles. They are the ones
             // swapped on sheet P12, and their numbers 901 and 902 keep clear of the sample's 1 to
             // 3.
             ExecSql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES "
                                    "(901, '06 BRK 101'), (902, '06 CNK 202')"));
             return new TFrmAracDegisimi(QStringLiteral("06 BRK 101"),
                                         QStringLiteral("06 CNK 202"), QDate(2024, 5, 10),
                                         QDate(2024, 5, 1), QDate(2024, 5, 31));
         }},
        {QStringLiteral("Puantaj Cetveli P05"),
         [](const GallerySample &sample) { return sweepingSheet(sample, 5); }},
        {QStringLiteral("Puantaj Cetveli P05_1"),
         [](const GallerySample &sample) { return sweepingSheet(sample, 17); }},
        {QStringLiteral("Puantaj Cetveli P06"),
         [](const GallerySample &sample) { return sweepingSheet(sample, 6); }},
        {QStringLiteral("Puantaj Cetveli P10"), fuelSheet},
        {QStringLiteral("Puantaj Cetveli P23"), sparePartsSheet},
        {QStringLiteral("Puantaj Cetveli P07"), garbageChart},
        {QStringLiteral("Puantaj Cetveli P14"), weighbridgeSheet},
        {QStringLiteral("Puantaj Cetveli P16"), simpleSweepSheet},
        {QStringLiteral("Puantaj Cetveli P11"), otherGoodsSheet},
        {QStringLiteral("Puantaj Cetveli P15"), serviceGoodsSheetP15},
        {QStringLiteral("Puantaj Cetveli P24"), serviceGoodsSheetP24},
        {QStringLiteral("Puantaj Cetveli P17"), plainTakeoffSheet},
        {QStringLiteral("Puantaj Cetveli P18"), passageFeeSheet},
        {QStringLiteral("Puantaj Cetveli P21"), electricitySheet},
        {QStringLiteral("Elektrik Fonları"),
         [](const GallerySample &) -> QWidget * { return new TfrmElektrikFonlari(1, {5}); }},
        {QStringLiteral("Puantaj Cetveli P20"), dailyMaximumSheet},
        {QStringLiteral("Yemek Ücretleri"),
         [](const GallerySample &sample) -> QWidget * {
             auto *screen = new TfrmDonemselYemekYol({sample.serviceFile, -1, 1, 1},
                                                     {QDate(2024, 3, 15), QDate(2026, 2, 10)},
                                                     Decimal(150));
             screen->prepare();
             return screen;
         }},
        {QStringLiteral("Ana Pencere"), [](const GallerySample &) -> QWidget * { return new TFrmMain; }},
        // After the items list and the payment list, which its items and
        // payment would change.
        {QStringLiteral("Yeşil Defter"), greenBookOfSample},
        // On the green book's payment, with a value typed for its priced item.
        {QStringLiteral("Yeşil Defter Hızlı Veri Girişi"),
         [](const GallerySample &sample) -> QWidget * {
             // The highest payment id of the service file is that of the green book, as long as
             // the green book's entry comes directly before this one.
             TdmDosya::instance()->OpenDosya(sample.serviceFile);
             TdmDosya::instance()->SelectHakedis(
                 QueryScalar(QStringLiteral("SELECT max(HAKEDIS_ID) FROM DOSYA_HAKEDIS WHERE "
                                            "DOSYA_ID = :f"),
                             {{QStringLiteral(":f"), sample.serviceFile}})
                     .toInt());
             auto *form = new TFrmYesilDefterHizliGiris;
             // The table may be empty if the payment has no item to enter, and there would then be
             // no row to write to.
             if (form->mHakedisMetraj->rowCount() > 0)
                 form->mHakedisMetraj->setValue(0, QStringLiteral("MIKTAR"),
                                                QVariant::fromValue(Decimal(850)));
             return form;
         }},
        {QStringLiteral("Fiyat Farkı Hesabı (hizmet)"), servicePriceDifference},
        WithPages({QStringLiteral("Fiyat Farkı Hesabı (hizmet) ÖTV"), serviceExcise}, QStringLiteral("pcOTV")),
        priceDifferenceHelper(),
        {QStringLiteral("Fiyat Farkı Hesabı (hizmet) Geriye Dönük ÖTV"), serviceRetroactiveExcise},
        {QStringLiteral("Fiyat Farkı Hesabı (hizmet) Toplu İş Sözleşmesi"), serviceAgreement},
        {QStringLiteral("Fiyat Farkı Hesabı (hizmet) 2022 Ek FF"), serviceEkFF2022},
        madde6Pages(),
        serviceMadde6Pages(),
        serviceMadde6April2026Pages(),
        serviceVariantOnePages(),
        WithPages({QStringLiteral("Ek Sözleşme Uygulamaları"),
                   [](const GallerySample &) -> QWidget * { return supplementary(); }},
                  QStringLiteral("PC")),
        // The active payment's acceptance papers, one picture each.
        WithPages({QStringLiteral("Muayene ve Kabul İşlemleri"),
                   [](const GallerySample &) -> QWidget * {
                       // Opens on the payment that is active at that moment and directly on the
                       // acceptance page, unlike supplementary(), which passes 0 and -1.
                       auto *screen = new TFrmEkUygulamalar;
                       screen->load(gHakedisID, TFrmEkUygulamalar::PageMuayeneKabul);
                       return screen;
                   }},
                  QStringLiteral("pcMuayeneVeKabulIslemleri")),
        finalAccountTotals(),
        {QStringLiteral("Dağıtım Bedeli ve Fonlar"), electricityFunds},
        {QStringLiteral("Ceza Kesintisi"),
         [](const GallerySample &) {
             return supplementaryDialog(
                 [](TFrmEkUygulamalar *screen) { return new TFrmCezaKesintisi(screen, true); });
         }},
        {QStringLiteral("Sözleşme Artışı"),
         [](const GallerySample &) {
             return supplementaryDialog(
                 [](TFrmEkUygulamalar *screen) { return new TFrmSozlesmeArtislari(screen, true); });
         }},
        {QStringLiteral("Gecikme Cezası"),
         [](const GallerySample &) {
             return supplementaryDialog(
                 [](TFrmEkUygulamalar *screen) { return new TFrmGecikmeCezasi(screen, true); });
         }},
        {QStringLiteral("Süre Uzatım Kararı"),
         [](const GallerySample &) {
             return supplementaryDialog([](TFrmEkUygulamalar *screen) {
                 return new TFrmSureUzatimKararlari(screen, true);
             });
         }},
        {QStringLiteral("Döküman Yükleme"),
         [](const GallerySample &) {
             return supplementaryDialog([](TFrmEkUygulamalar *screen) {
                 // The dialog works on a data set that belongs to the documents tab, which is one
                 // more reason why the screen must outlive it.
                 return new TFrmYuklenenDokumanlar(screen, screen->documents->qYuklenenDokumanlar,
                                                   true);
             });
         }},
        {QStringLiteral("Ek Ücret Zammı Ver"),
         [](const GallerySample &) -> QWidget * {
             // The callback supplies the chosen rows of a sheet; here it returns none, so the
             // dialog stands without one. The single raise is appended to its table in memory and
             // runs from June to the end of 2024.
             auto *dialog = new TfrmPuantajEkUcretZammiVer(1, [] { return QList<int>(); });
             dialog->MEkUcret->appendRow({{QStringLiteral("BAS_TARIH"), QDate(2024, 6, 1)},
                                          {QStringLiteral("BIT_TARIH"), QDate(2024, 12, 31)},
                                          {QStringLiteral("YONTEM"), 1},
                                          {QStringLiteral("BIRIM"), 1},
                                          {QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(1000))}});
             return dialog;
         },
         {},
         {},
         true},
        // Its quantities page makes the sample file's payments active in turn.
        ongoingWorkWizard(),
    } + standardItemForms() + groupedItemForms();
}
