/*
 * Plays one long sequence through the program's screens and checks the database after each stage.
 * Every stage has the same shape: steps for the coming dialogs are queued on the driver, a main
 * window action is triggered, the steps run inside that call, and then the queue must be empty,
 * the dialog log empty and the stored rows as expected. The stages build on one another through
 * the current file, the item id and the payment id, so their order is fixed. Helpers at the top
 * find widgets by object name and send them key presses and clicks.
 */
#include "AmountEdit.h"
#include "DateEdit.h"
#include "GridTyping.h"
#include "ProgramRoad.h"
#include "ReportOutput.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaPozKaydiP01.h"
#include "TFrmDosyaSozlesmePozlari.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TFrmYesilDefter.h"

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

#include <tuple>

namespace {

// The text of a PDF as pdftotext reads it.
QString PdfText(const QString &pdf)
{
    // The "-" sends the text to standard output, so no file is left behind. simplified() then
    // folds line breaks and the column gaps of -layout into single spaces, which lets a phrase be
    // found even where the page wraps it.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 60 seconds. A missing program or a timeout is recorded as a failure but does not
    // stop the function, so the caller then searches whatever text was read, perhaps none.
    EXPECT_TRUE(reader.waitForFinished(60000)) << "pdftotext";
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// Searches the whole widget tree below the window by type and object name. A miss is recorded
// under the name that was asked for and gives a null pointer.
template <class W> W *named(QWidget &window, const char *name)
{
    W *widget = window.findChild<W *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A field typed over as a clerk does, then left with Tab.
void typeInto(QWidget &window, const char *name, const QString &text)
{
    auto *edit = named<QLineEdit>(window, name);
    if (!edit)
        return;
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // field is focused. Selecting everything makes the typed text replace the old value, and Tab
    // makes the field finish its editing as it loses focus.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Selects an entry by its stored data, not by its visible text. Qt emits activated only for a
// choice made by the user, so it is emitted by hand after setCurrentIndex for slots that listen to
// it. A value that is not in the box ends this function with a failure before the box is touched.
void pick(QWidget &window, const char *name, int value)
{
    auto *box = named<QComboBox>(window, name);
    const int index = box->findData(value);
    ASSERT_GE(index, 0) << name << " " << value;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void press(QWidget &window, const char *name)
{
    QTest::mouseClick(named<QAbstractButton>(window, name), Qt::LeftButton);
}

// A clerk's first road through a new services contract, every value typed
// into the screens: the file, a labour item, payment 01 with its dates, the
// indices of the tender and payment months, two green-book lines, the price
// difference and the payment request as a PDF. The figures asserted are
// worked out by hand in the comments.
class ClerkRoad : public ProgramRoad
{
protected:
    // A click on the index table's row of the code.
    static void clickIndexRow(TFrmFiyatFarkiEndeks &table, const QString &code)
    {
        // The column is looked up in the dataset and used on the view's model, so the model's
        // columns have to follow the field order. The loop stops at the first match, and a code
        // that is not found is reported as a failure.
        QAbstractItemModel *model = table.GridEndeks->model();
        const int column = table.QEndeks->fieldIndex(QStringLiteral("ENDEKS_KODU"));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data().toString() != code)
                continue;
            // visualRect gives viewport coordinates, and a row that is scrolled out lies outside
            // the viewport. Scrolling first makes the click land on the row.
            table.GridEndeks->scrollTo(cell);
            QTest::mouseClick(table.GridEndeks->viewport(), Qt::LeftButton, {},
                              table.GridEndeks->visualRect(cell).center());
            return;
        }
        ADD_FAILURE() << "no index row " << code.toStdString();
    }

    // Reads the id afresh on each call. With no such file the result converts to 0, which is why
    // the test asks for more than 0 before going on.
    int fileId() const
    {
        return scalar(QStringLiteral("SELECT DOSYA_ID FROM DOSYA WHERE DOSYA_NO = '2024/31'"))
            .toInt();
    }
};

TEST_F(ClerkRoad, ANewServicesContractToItsFirstPaymentTypedByHand)
{
    TFrmMain &window = startProgram();

    // The file: tender 01.02.2024, contract 20.02.2024, work from 04.03.2024
    // for 10 months; price difference by Madde 5 and 6 with the weights
    // a1 = 0,60 and b3 (materials) = 0,40.
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &record) {
        // Queued before the action is triggered, because the record is modal and the trigger
        // returns only after it has closed.
        typeInto(record, "EDDOSYA_NO", QStringLiteral("2024/31"));
        auto *name = named<QPlainTextEdit>(record, "EDISIN_ADI");
        name->setFocus();
        TypeText(name, QStringLiteral("Park Bahçe Bakım Hizmeti"));
        typeInto(record, "edIhaleIlanTar", QStringLiteral("05.01.2024"));
        press(record, "Acileri");
        // Typed without dots here and with dots in the next date; the query below expects
        // 2024-02-01 and 2024-02-20, so the field has to take both forms.
        typeInto(record, "EDIHALE_TARIHI", QStringLiteral("01022024"));
        typeInto(record, "EDSOZLESME_TARIHI", QStringLiteral("20.02.2024"));
        typeInto(record, "EDSOZLESME_BEDELI", QStringLiteral("600.000,00"));
        typeInto(record, "EDTESLIM_TARIHI", QStringLiteral("04.03.2024"));
        named<QComboBox>(record, "EDSURE_BIRIMI")->setCurrentText(QStringLiteral("Ay"));
        // Ten months from 2024-03-04 run to 2025-01-03, the day before the same day of the month,
        // and that is the IS_BITIS_TARIHI expected below.
        typeInto(record, "EDISIN_SURESI", QStringLiteral("10"));
        named<QRadioButton>(record, "rgTopluSozlesmeVar_HAYIR")->setChecked(true);
        pick(record, "EDFIYAT_FARKI_MADDE", 3);
        // The 0,40 goes into the field named B2, not B3. The query below therefore reads 0.40 from
        // FIYAT_FARKI_B2 and 0.00 from FIYAT_FARKI_B3, while the price difference screen later
        // shows the same weight as B3. The six weights add up to 0,60 + 0,40 = 1,00.
        for (const auto &[field, weight] :
             {std::pair{"EDFIYAT_FARKI_A1", "0,60"}, std::pair{"EDFIYAT_FARKI_A2", "0"},
              std::pair{"EDFIYAT_FARKI_B1", "0"}, std::pair{"EDFIYAT_FARKI_B3", "0"},
              std::pair{"EDFIYAT_FARKI_B2", "0,40"}, std::pair{"EDFIYAT_FARKI_C", "0"}})
            typeInto(record, field, QLatin1String(weight));
        press(record, "AcKaydet");
    });
    // The items list follows the saved record without a further action, so it needs its own step.
    // It is closed empty here and opened again for the labour item.
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &items) {
        items.findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
    });
    trigger(window, "AcYeniDosya");
    // An unplayed step means that a window did not come up; pending() goes into the message to
    // tell which one.
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_GT(fileId(), 0);
    // The later actions work on the file in this global, so the new file has to be the current
    // one.
    EXPECT_EQ(gDosyaID, fileId());
    // The columns of a row are joined by "|" and the rows by "/", so one string compares the whole
    // result. The casts fix the date form and the number of decimals, which keeps the text
    // independent of how the columns are stored.
    EXPECT_EQ(rowsOf(QStringLiteral(
                         "SELECT TEMIN_TURU, IHALE_TARIHI::date, SOZLESME_TARIHI::date, "
                         "ISE_BASLAMA_TARIHI::date, IS_BITIS_TARIHI::date, "
                         "SOZLESME_BEDELI::numeric(18,2)::text, FIYAT_FARKI_MADDE, "
                         "FIYAT_FARKI_A1::numeric(6,2)::text, FIYAT_FARKI_B2::numeric(6,2)::text, "
                         "FIYAT_FARKI_B3::numeric(6,2)::text FROM DOSYA"))
                  .join(u'/')
                  .toStdString(),
              "3|2024-02-01|2024-02-20|2024-03-04|2025-01-03|600000.00|3|0.60|0.40|0.00");

    // The labour item: two gardeners for ten months at 30.000,00 TL a month.
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &items) {
        // This call returns only after the kind dialog and the item form, played by the next two
        // steps, have closed. The list is closed after that, with the item already saved.
        items.findChild<QAction *>(QStringLiteral("AcYeni"))->trigger();
        items.findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        // Picks the kind whose data is 1, the value expected in PUANTAJ_CETVEL_ID below.
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(1));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydiP01"), [](QWidget &window) {
        auto &item = static_cast<TFrmDosyaPozKaydiP01 &>(window);
        typeInto(item, "EDKodu", QStringLiteral("P1"));
        typeInto(item, "EDTanimi", QStringLiteral("Bahçıvan"));
        typeInto(item, "EDISCISAY", QStringLiteral("2"));
        typeInto(item, "EDISCISURE", QStringLiteral("10"));
        typeInto(item, "EDBIRIM_FIYATI", QStringLiteral("30.000,00"));
        // The form is a series of pages; two moves forward come before the last field is typed and
        // the item is saved.
        item.AcIleri->trigger();
        item.AcIleri->trigger();
        typeInto(item, "EDASGARI_UCRET_F_ORAN", QStringLiteral("10"));
        item.AcKaydet->trigger();
    });
    trigger(window, "AcH_DosyaSozlesmePozlari");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // Kept for the rest of the test: it finds the item's row in the green book and its quantity in
    // the payment.
    const int staff =
        scalar(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE KODU = 'P1'")).toInt();
    // The quantity is not typed anywhere. It comes from 2 workers x 10 months = 20, and at
    // 30.000,00 TL each that makes the contract's 600.000,00 TL.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU, PUANTAJ_CETVEL_ID, MIKTAR::text, BIRIM, "
                                    "BIRIM_FIYATI::numeric(18,2)::text FROM DOSYA_POZ "
                                    "WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), staff}})
                  .join(u'/')
                  .toStdString(),
              "P1|1|20|Ay|30000.00");

    // Payment 01: the record offers the work start and the month's end; the
    // clerk types the cover date and the start again over the offer.
    driver.then(QStringLiteral("FrmHakedisKaydi"), [](QWidget &record) {
        typeInto(record, "EDBAS_TARIHI", QStringLiteral("04032024"));
        typeInto(record, "EDDUZENLEME_TARIHI", QStringLiteral("05.04.2024"));
        typeInto(record, "EDBIT_TARIHI", QStringLiteral("31.03.2024"));
        record.findChild<QAction *>(QStringLiteral("AcKaydet"))->trigger();
    });
    // The saved payment's green book opens: two lines typed under the
    // gardeners, 10 and 9,5 person-months.
    driver.then(QStringLiteral("FrmYesilDefter"), [staff](QWidget &book) {
        auto &form = static_cast<TFrmYesilDefter &>(book);
        // Calls the timer's handler directly instead of waiting for the timer, so that the lines
        // can be located at once.
        form.Timer1Timer();
        // The detail lines belong to the current row, so the cursor has to stand on the gardeners
        // before the detailed entry is opened.
        ASSERT_TRUE(form.QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), staff));
        form.AcDetayliGiris->trigger();
        const int description = form.QHakedisMetrajDetay->fieldIndex(QStringLiteral("ACIKLAMA"));
        const int quantity = form.QHakedisMetrajDetay->fieldIndex(QStringLiteral("MIKTAR"));
        TypeIntoCell(form.grYesilDefterDetay, 0, description, QStringLiteral("Mart 1. grup"),
                     Qt::Key_Tab);
        TypeIntoCell(form.grYesilDefterDetay, 0, quantity, QStringLiteral("10"));
        // Down from the last line opens a new one, the row 1 that is typed into next.
        QTest::keyClick(form.grYesilDefterDetay, Qt::Key_Down);
        TypeIntoCell(form.grYesilDefterDetay, 1, description, QStringLiteral("Mart 2. grup"),
                     Qt::Key_Tab);
        TypeIntoCell(form.grYesilDefterDetay, 1, quantity, QStringLiteral("9,5"));
        form.AcKapat->trigger();
    });
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // The new payment's id is read from the global here and kept, so the later queries stay on
    // this payment.
    const int payment = gHakedisID;
    ASSERT_GT(payment, 0);
    const SqlParams ofPayment{{QStringLiteral(":h"), payment}};
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_NO, BAS_TARIHI::date, BIT_TARIHI::date, "
                                    "KAPAK_TARIHI::date FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     ofPayment)
                  .join(u'/')
                  .toStdString(),
              "01|2024-03-04|2024-03-31|2024-04-05");
    // The comma of the typed 9,5 is the screen's decimal sign, and the database gives the same
    // number back as 9.5. SIRA_NO keeps the lines in the order they were typed.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR::text FROM HAKEDIS_METRAJ_DETAY d "
                                    "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID "
                                    "WHERE m.HAKEDIS_ID = :h ORDER BY d.SIRA_NO"),
                     ofPayment)
                  .join(u'/')
                  .toStdString(),
              "Mart 1. grup|10/Mart 2. grup|9.5");
    // 10 + 9,5 = 19,5 person-months at 30.000,00 TL: 585.000,00 TL.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT m.MIKTAR::text, h.HAKEDIS_TUTARI::numeric(18,2)::text "
                                    "FROM HAKEDIS_METRAJ m JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = "
                                    "m.HAKEDIS_ID WHERE m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), staff}})
                  .join(u'/')
                  .toStdString(),
              "19.5|585000.00");

    // The indices of 2024, a year the new database has no rows for: the
    // base month is January (the tender's month before), the current one
    // February (the payment's). Only G (materials) moves, from 200 to 210.
    driver.then(QStringLiteral("FrmFiyatFarkiEndeks"), [&](QWidget &screen) {
        auto &table = static_cast<TFrmFiyatFarkiEndeks &>(screen);
        table.CbYil->setCurrentIndex(table.CbYil->findData(2024));
        // The first "Endeks Düzenle" opens the year; its first row is left.
        table.acEndeksDuzenle->trigger();
        // Each pass opens one editor, and the editors take their values from the steps queued
        // further down. The codes here must therefore stay in the same order as the value pairs
        // there: I, 19, G, 28.
        for (const auto &[code, base, current] :
             {std::tuple{"I", "100", "100"}, std::tuple{"19", "100", "100"},
              std::tuple{"G", "200", "210"}, std::tuple{"28", "100", "100"}}) {
            clickIndexRow(table, QLatin1String(code));
            table.acEndeksDuzenle->trigger();
        }
        table.findChild<QAction *>(QStringLiteral("acClose"))->trigger();
    });
    // Answers the first of five editor openings. Cancelling it leaves the year's first row without
    // values, and the four steps after it save one code each.
    driver.then(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"), [](QWidget &editor) {
        editor.findChild<QAction *>(QStringLiteral("acVazgec"))->trigger();
    });
    // The pairs are captured by value because the steps run later, inside the trigger, when the
    // loop variables are gone. The third pair is the one for G, 200 and 210.
    for (const auto &[base, current] : {std::pair{"100", "100"}, std::pair{"100", "100"},
                                        std::pair{"200", "210"}, std::pair{"100", "100"}})
        driver.then(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"), [base, current](QWidget &editor) {
            typeInto(editor, "EdM1", QLatin1String(base));
            typeInto(editor, "EdM2", QLatin1String(current));
            editor.findChild<QAction *>(QStringLiteral("acKaydet"))->trigger();
        });
    trigger(window, "AcFiyatFarkiEndeksleri");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // Rows of 2024 without a January value are left out, so the result also proves that no code
    // beyond the four was filled. The order is that of text, digits before letters.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT e.ENDEKS_KODU, f.M1::text, f.M2::text FROM "
                                    "FIYAT_FARKI_ENDEKS f JOIN ENDEKS e ON e.ENDEKS_ID = "
                                    "f.ENDEKS_ID WHERE f.YIL = 2024 AND f.M1 IS NOT NULL ORDER BY "
                                    "e.ENDEKS_KODU"))
                  .join(u'/')
                  .toStdString(),
              "19|100|100/28|100|100/G|200|210/I|100|100");

    // The price difference of payment 01 (the screen of a notice after
    // 2022-03-28). Madde 5a: Pn = a1 + b3 x Gn / Go = 0,60 + 0,40 x 210 / 200
    // = 1,02; An = the payment, 585.000,00 TL (no deduction, no advance);
    // F1 = An x 0,90 x (Pn - 1) = 585.000,00 x 0,90 x 0,02 = 10.530,00 TL.
    // Madde 6: the minimum wage of February and March 2024 is the same, so
    // the labour difference is 0,00 TL.
    QMap<QString, QString> shown;
    // The labels exist only while the screen is open, so their texts are copied by object name and
    // compared after it has closed. The map is declared outside the step and outlives it.
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [&shown](QWidget &screen) {
        for (QLabel *label : screen.findChildren<QLabel *>())
            shown.insert(label->objectName(), label->text());
        press(screen, "BtnKapat");
    });
    trigger(window, "AcH_FiyatFarkiHesabi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // The weights under the record's own names: its "b2" (other fuels) 0,
    // its "b3" (materials) 0,40.
    QStringList weights;
    // Each weight has two labels with the same number, LBa1_ad and LBa1_y up to LBa6_ad and
    // LBa6_y. A label that is not there gives an empty text and shows up as a gap in the compared
    // string.
    for (int i = 1; i <= 6; ++i)
        weights << shown.value(QStringLiteral("LBa%1_ad").arg(i)) + u' ' +
                       shown.value(QStringLiteral("LBa%1_y").arg(i));
    EXPECT_EQ(weights.join(QStringLiteral("  ")).toStdString(),
              "A1 = 0,60  A2 = 0,00  B1 = 0,00  B2 = 0,00  B3 = 0,40  C = 0,00");
    EXPECT_EQ(
        QStringList({shown.value(QStringLiteral("LBGo")), shown.value(QStringLiteral("LBGn")),
                     shown.value(QStringLiteral("LBPnSonuc")), shown.value(QStringLiteral("LBAn")),
                     shown.value(QStringLiteral("LBFnSonuc")),
                     shown.value(QStringLiteral("txtMadde5")),
                     shown.value(QStringLiteral("txtMadde"))})
            .join(u'|')
            .toStdString(),
        "200,00|210,00|1,02|585.000,00 TL|10.530,00 TL|10.530,00 TL|0,00 TL");
    // The stored amounts have to agree with the screen: 10530.00 for the first part, and the same
    // total because the labour part adds 0,00.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text, "
                                    "MADDE7::numeric(18,2)::text, "
                                    "FIYAT_FARKI_TUTARI::numeric(18,2)::text FROM DOSYA_HAKEDIS "
                                    "WHERE HAKEDIS_ID = :h"),
                     ofPayment)
                  .join(u'/')
                  .toStdString(),
              "585000.00|10530.00|10530.00");

    // The payment request from the payment list, on a desktop without a
    // word processor: LibreOffice writes it as a PDF.
    QStringList opened;
    // Returning false for other files plays a desktop that cannot open them; only a PDF counts as
    // opened, and its path is kept for reading.
    SetReportDocumentOpener([&opened](const QString &path) {
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            return false;
        opened << path;
        return true;
    });
    driver.then(QStringLiteral("FrmHakedisListesi"), [](QWidget &list) {
        list.findChild<QAction *>(QStringLiteral("AcHakedisTalebi"))->trigger();
        list.findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
    });
    trigger(window, "AcH_HakedisListesi");
    // The opener holds a reference to the local list, so it is removed as soon as the action
    // returns, ahead of the assertions that could leave the test early.
    SetReportDocumentOpener({});
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // Stops the test unless exactly one PDF was opened, since first() must not be called on an
    // empty list.
    ASSERT_EQ(opened.size(), 1);
    const QString request = PdfText(opened.first());
    EXPECT_TRUE(request.contains(QStringLiteral("Park Bahçe Bakım Hizmeti")))
        << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral("585.000,00 TL"))) << request.toStdString();
}

} // namespace
