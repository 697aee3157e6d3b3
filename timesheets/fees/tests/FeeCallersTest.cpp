#include "TfrmDonemselYemekYol.h"

#include "ContractFileLookups.h"
#include "DataModuleTest.h"
#include "DateEdit.h"
#include "FeeScreenSteps.h"
#include "FileOptions.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordTestSupport.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmDosyaKaydi.h"
#include "TsSosyalYardimlarPage.h"
#include "TsTopluIsSozlesmesiPage.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

void typeOver(QWidget &window, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(window, name);
    edit->setFocus();
    edit->clear();
    TypeText(edit, text);
}

// The fields of a new service file as a user fills them: work from
// 15.01.2024 for two months.
void fillNewFile(QWidget &window, const QString &number)
{
    typeOver(window, "EDDOSYA_NO", number);
    QTest::keyClicks(child<QPlainTextEdit>(window, "EDISIN_ADI"),
                     QStringLiteral("Temizlik Hizmeti"));
    typeOver(window, "edIhaleIlanTar", QStringLiteral("01.11.2023"));
    click(window, "Acileri");
    typeOver(window, "EDIHALE_TARIHI", QStringLiteral("01122023"));
    typeOver(window, "EDSOZLESME_TARIHI", QStringLiteral("10012024"));
    typeOver(window, "EDSOZLESME_BEDELI", QStringLiteral("1.000.000,00"));
    typeOver(window, "EDTESLIM_TARIHI", QStringLiteral("15012024"));
    child<QComboBox>(window, "EDSURE_BIRIMI")->setCurrentText(QStringLiteral("Ay"));
    typeOver(window, "EDISIN_SURESI", QStringLiteral("2"));
    child<QRadioButton>(window, "rgTopluSozlesmeVar_HAYIR")->setChecked(true);
}

// The file's meal fee of the given daily amount, and its "+" button.
void openMealFees(QWidget &window, const QString &amount)
{
    child<QCheckBox>(window, "cbYemek")->setChecked(true);
    typeOver(window, "edYemGun", QStringLiteral("22"));
    typeOver(window, "edYemBrut", amount);
    child<QPushButton>(window, "btnYemek")->click();
}

} // namespace

class FeeCallers : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM DONEMSEL_YEMEK_YOL"));
        gUserID = 1;
        gBirimID = 1;
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
        SetDonemselYemekYolOpener(ShowDonemselYemekYol);
        SetAgreementMonthlyFees(ShowDonemselYemekYol);
    }
    void TearDown() override
    {
        SetDonemselYemekYolOpener({});
        SetAgreementMonthlyFees(nullptr);
    }

    // Every stored fee row as "file|screen kind|aid kind|item|year|M1|...|M12".
    static QStringList feeRows()
    {
        return rowsOf(QStringLiteral(
            "SELECT DOSYA_ID, EKRAN_TIP, YARDIM_TIP, DOSYA_POZ_ID, YIL, M1, M2, M3, M4, M5, M6, "
            "M7, M8, M9, M10, M11, M12 FROM DONEMSEL_YEMEK_YOL ORDER BY DOSYA_ID, YIL"));
    }

    static QString fileRow(int dosyaId, const char *rest)
    {
        return QString::number(dosyaId) + QLatin1String(rest);
    }
};

// The road of a file's meal fees: the record, the "+" beside the meal fee, a
// month typed; opened again the month holds it.
TEST_F(FeeCallers, TheFilesMealFeeButtonOpensItsMonthsAndTheyKeepWhatWasTyped)
{
    ContractFileValues values = ValidFile();
    const int id = SaveContractFile(values, {});
    gDosyaID = id;
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(id);
    form.QWidget::show();
    {
        ModalDriver driver;
        driver.then(kFeeScreen, typeMonth(2, QStringLiteral("175")));
        openMealFees(form, QStringLiteral("150,50"));
        EXPECT_TRUE(driver.done()) << "the fee screen never opened";
    }
    // A driver of its own: the closing screen of the same name must not
    // take this step.
    ModalDriver driver;
    driver.then(kFeeScreen, [](QWidget &window) {
        auto &screen = static_cast<TfrmDonemselYemekYol &>(window);
        const int february = screen.QDonemselYemekYol->fieldIndex(QStringLiteral("M2"));
        EXPECT_EQ(screen.GridDonemselYemekYol->model()->index(0, february).data().toString(),
                  QStringLiteral("175,00"));
        screen.AcKapat->trigger();
    });
    child<QPushButton>(form, "btnYemek")->click();
    EXPECT_TRUE(driver.done()) << "the fee screen never opened again";
    EXPECT_THAT(feeRows(),
                ElementsAre(fileRow(id, "|1|1|-1|2024|150.5|175|150.5|-|-|-|-|-|-|-|-|-")));
    EXPECT_THAT(dialogs.texts(), ::testing::IsEmpty());
}

// Two users make new files at once: each one's fees wait under their own
// placeholder, so one's save takes only its rows and the other's cancel
// drops only its own.
TEST_F(FeeCallers, TwoUsersMakingNewFilesAtOnceKeepTheirOwnFees)
{
    int saved = 0;
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [&](QWidget &window) {
        fillNewFile(window, QStringLiteral("2024/1"));
        openMealFees(window, QStringLiteral("90"));
        EXPECT_THAT(feeRows(), ElementsAre("-1|1|1|-1|2024|90|80|90|-|-|-|-|-|-|-|-|-"));
        gUserID = 2;
        OpenContractFile(0, true, 0);
        saved =
            scalar(QStringLiteral("SELECT DOSYA_ID FROM DOSYA WHERE DOSYA_NO = '2024/2'")).toInt();
        EXPECT_THAT(feeRows(),
                    ElementsAre("-1|1|1|-1|2024|90|80|90|-|-|-|-|-|-|-|-|-",
                                fileRow(saved, "|1|1|-1|2024|70|70|65|-|-|-|-|-|-|-|-|-")));
        gUserID = 1;
        click(window, "AcVazgec");
    });
    driver.then(kFeeScreen, typeMonth(2, QStringLiteral("80")));
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        fillNewFile(window, QStringLiteral("2024/2"));
        openMealFees(window, QStringLiteral("70"));
        click(window, "AcKaydet");
    });
    driver.then(kFeeScreen, typeMonth(3, QStringLiteral("65")));
    OpenContractFile(0, true, 0);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    ASSERT_GT(saved, 0);
    EXPECT_THAT(feeRows(), ElementsAre(fileRow(saved, "|1|1|-1|2024|70|70|65|-|-|-|-|-|-|-|-|-")));
}

// The agreement's meal aid (5 in the template): screen kind 2, file level.
TEST_F(FeeCallers, TheAgreementsMealAidButtonKeepsItsMonthsAtFileLevel)
{
    ContractFileValues values = ValidFile();
    const int id = SaveContractFile(values, {});
    gDosyaID = id;
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(kFeeScreen, [](QWidget &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Yemek Ücretleri"));
        typeMonth(2, QStringLiteral("12,25"))(window);
    });
    {
        TFrmDosyaKaydi form(id);
        form.QWidget::show();
        child<QRadioButton>(form, "rgTopluSozlesmeVar")->setChecked(true);
        form.PC->setCurrentIndex(5);
        form.PCChange();
        // The agreement grants the meal aid ("Yemek Yardımı").
        QAbstractItemModel *granted = form.findChild<TsSosyalYardimlarPage *>()->grdTIS->model();
        ASSERT_EQ(granted->index(1, 1).data().toString(), QStringLiteral("Yemek Yardımı"));
        granted->setData(granted->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        form.PC->setCurrentIndex(6);
        form.PCChange();
        // The period ends earlier than the file: its end typed, the values follow it.
        form.findChild<TsTopluIsSozlesmesiPage *>()->edSendikaBitTarih->setDate(QDate(2024, 2, 29));
        child<QPushButton>(form, "btnTISYemek")->click();
    }
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(feeRows(), ElementsAre(fileRow(id, "|2|1|-1|2024|5|12.25|-|-|-|-|-|-|-|-|-|-")));
}
