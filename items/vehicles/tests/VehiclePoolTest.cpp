#include "DataModuleTest.h"
#include "LookupEdit.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"
#include "TFrmAracHavuzu.h"
#include "TFrmAracTanimi.h"
#include "VehiclePool.h"
#include "VehiclePoolCaller.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString kMissingPlate = QStringLiteral("Lütfen Plaka Bilgisini Giriniz..!");
const QString kSamePlate =
    QStringLiteral("Aynı Plakalı Kayıt Mevcuttur! Lütfen Yeni Bir Plaka Bilgisi Giriniz.");
const QString kDeleteAsked = QStringLiteral(
    "Kayıt Silme İşlemi|Seçili Araç Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
    "ONAYLIYOR MUSUNUZ ?");

class VehiclePoolTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *table : {"PUANTAJ_23_ARAC", "PUANTAJ_23", "ARAC_HAVUZU",
                                  "ARAC_GRUP_TANIMLARI", "DOSYA"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        gUserID = 1;
    }

    static int addGroup(const QString &name)
    {
        return scalar(QStringLiteral("INSERT INTO ARAC_GRUP_TANIMLARI (GRUP_ADI) VALUES (:n) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":n"), name}})
            .toInt();
    }
    static int addVehicle(int siraNo, const QVariant &plate, const QVariant &group = {},
                          const QString &model = {})
    {
        return scalar(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA, ARAC_GRUP_ID, "
                                     "MODEL) VALUES (:s, :p, :g, :m) RETURNING ID"),
                      {{QStringLiteral(":s"), siraNo},
                       {QStringLiteral(":p"), plate},
                       {QStringLiteral(":g"), group.isNull() ? QVariant(QMetaType(QMetaType::Int))
                                                             : group},
                       {QStringLiteral(":m"), model.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                                             : QVariant(model)}})
            .toInt();
    }
    static QStringList pool()
    {
        return rowsOf(QStringLiteral("SELECT h.SIRA_NO, h.PLAKA, g.GRUP_ADI, h.MODEL, h.MARKA, "
                                     "h.ACIKLAMA FROM ARAC_HAVUZU h LEFT JOIN ARAC_GRUP_TANIMLARI "
                                     "g ON g.ID = h.ARAC_GRUP_ID ORDER BY h.SIRA_NO, h.ID"));
    }

    static QModelIndex cell(TFrmAracHavuzu &form, int row, const QString &field)
    {
        return form.GridArac->model()->index(row, form.qAracHavuzu->fieldIndex(field));
    }
    // Types into a grid cell as the user does: F2, the text over what was
    // there, Enter.
    static void typeIntoCell(TFrmAracHavuzu &form, int row, const QString &field,
                             const QString &text)
    {
        form.GridArac->setCurrentIndex(cell(form, row, field));
        QTest::keyClick(form.GridArac, Qt::Key_F2);
        auto *editor = form.GridArac->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->selectAll();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static void tick(TFrmAracHavuzu &form, int row)
    {
        form.GridArac->setCurrentIndex(cell(form, row, QStringLiteral("SEC")));
        QTest::keyClick(form.GridArac, Qt::Key_Space);
    }
};

TEST_F(VehiclePoolTest, TheRecordDialogNumbersAfterTheHighestAndChecksThePlate)
{
    const int kamyon = addGroup(QStringLiteral("Kamyon"));
    addGroup(QStringLiteral("Otobüs"));
    addVehicle(1, QStringLiteral("06 A 1"));
    addVehicle(2, QStringLiteral("06 A 2"));
    addVehicle(7, QStringLiteral("06 A 7"));
    ScriptedDialogs dialogs;
    TFrmAracHavuzu form(0, nullptr);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmAracTanimi"), [&](QWidget &window) {
        auto &record = static_cast<TFrmAracTanimi &>(window);
        EXPECT_EQ(record.LblCapt->text(), QStringLiteral("Ekle"));
        EXPECT_TRUE(record.EDKayitEkle->isChecked());
        record.AcKaydet->trigger();
        TypeText(record.EDPlaka, QStringLiteral("06 A 2"));
        record.AcKaydet->trigger();
        EXPECT_TRUE(record.isVisible()) << "a stored plate keeps the dialog open";
        record.EDPlaka->selectAll();
        TypeText(record.EDPlaka, QStringLiteral("34 KL 55"));
        TypeText(record.EDModel, QStringLiteral("Actros"));
        TypeText(record.EDMarka, QStringLiteral("Mercedes"));
        record.EDGrup->setFocus();
        QTest::keyClick(record.EDGrup, Qt::Key_Down);
        QTest::keyClick(record.EDGrup, Qt::Key_Down);
        TypeText(record.EDAciklama, QStringLiteral("Kiralık"));
        record.AcKaydet->trigger();
        // Saved with the box ticked: the next new row waits, its group first.
        EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Insert);
        EXPECT_EQ(form.qAracHavuzu->asInt(QStringLiteral("SIRA_NO")), 9);
        EXPECT_EQ(QApplication::focusWidget(), record.EDGrup);
        record.AcVazgec->trigger();
    });
    form.AcYeni->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), ElementsAre(kMissingPlate, kSamePlate));
    EXPECT_EQ(form.qAracHavuzu->state(), SqlDataSet::State::Browse);
    EXPECT_THAT(pool(), ElementsAre(QStringLiteral("1|06 A 1|-|-|-|-"),
                                    QStringLiteral("2|06 A 2|-|-|-|-"),
                                    QStringLiteral("7|06 A 7|-|-|-|-"),
                                    QStringLiteral("8|34 KL 55|Otobüs|Actros|Mercedes|Kiralık")));
    Q_UNUSED(kamyon);
}

} // namespace
