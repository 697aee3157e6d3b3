/*
 * Shows a modal dialog in which periods are typed into an in-memory table through a grid and then
 * given to, or removed from, a set of persons. The mode passed in decides the caption, the visible
 * columns and which of the two operations a save runs. Cell values leave the table through
 * periodOf, and rowsAccepted checks them both before a row is added and before a save. A save asks
 * for confirmation, gathers the typed rows and closes the dialog only when the operation throws no
 * AppError.
 */
#include "TfrmPuantajEkUcretZammiVer.h"

#include "AppError.h"
#include "DialogPresenter.h"
#include "Dialogs.h"
#include "EditorDelegates.h"
#include "ImageComboDelegate.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These names tie the table's columns to the delegates, the hidden-column loop and periodOf, so a
// column is looked up by name and not by a fixed position.
const QString kBas = QStringLiteral("BAS_TARIH");
const QString kBit = QStringLiteral("BIT_TARIH");
const QString kYontem = QStringLiteral("YONTEM");
const QString kBirim = QStringLiteral("BIRIM");
const QString kMiktar = QStringLiteral("MIKTAR");

} // namespace

// persons is a callback and not a list: it is kept here and called only when a save reaches the
// write, so the persons are those that it returns at that moment.
TfrmPuantajEkUcretZammiVer::TfrmPuantajEkUcretZammiVer(int mode, Persons persons, QWidget *parent)
    : TFormDxSkinModal1(ParentRule::ActiveWindow, parent), xSecim(mode), persons_(std::move(persons))
{
    setObjectName(QStringLiteral("frmPuantajEkUcretZammiVer"));
    const QString caption = P01ExtraPayCaption(mode);
    setWindowTitle(caption);
    LblCapt->setText(caption);

    // The order given here sets the logical column indexes, with the method before the unit. The
    // header move further down changes only what the user sees; columnIndex keeps answering by
    // this order.
    MEkUcret = new MemTable({kBas, kBit, kYontem, kBirim, kMiktar}, this);
    MEkUcret->setObjectName(QStringLiteral("MEkUcret"));
    MEkUcret->setColumnKind(kBas, CellKind::Date);
    MEkUcret->setColumnKind(kBit, CellKind::Date);
    MEkUcret->setColumnKind(kMiktar, CellKind::Number);
    MEkUcret->setDisplayFormat(kMiktar, numberDisplay(NumberFormatMask(2)));
    MEkUcret->setColumnTitle(kBas, QStringLiteral("Başlangıç"));
    MEkUcret->setColumnTitle(kBit, QStringLiteral("Bitiş"));
    MEkUcret->setColumnTitle(kBirim, QStringLiteral("Birimi"));
    MEkUcret->setColumnTitle(kYontem, QStringLiteral("Yöntemi"));
    MEkUcret->setColumnTitle(kMiktar, QStringLiteral("Miktar"));

    grid = new QTableView(clientArea());
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(MEkUcret);
    // Serves the columns without a delegate of their own. In Qt a column delegate takes precedence
    // over the view's, so the unit and method columns use the combos set next.
    grid->setItemDelegate(new TypedCellDelegate(grid));
    // The cell holds the number and the combo shows the text: 1 is Ay and 2 is Gün here, 1 is
    // Tutar and 2 is Oran for the method. periodOf reads the same numbers back.
    grid->setItemDelegateForColumn(MEkUcret->columnIndex(kBirim),
                                   new ImageComboDelegate({{1, -1, QStringLiteral("Ay")}, {2, -1, QStringLiteral("Gün")}},
                                                          grid));
    grid->setItemDelegateForColumn(MEkUcret->columnIndex(kYontem),
                                   new ImageComboDelegate({{1, -1, QStringLiteral("Tutar")}, {2, -1, QStringLiteral("Oran")}},
                                                          grid));
    // In the grid's order: dates, unit, method, amount.
    grid->horizontalHeader()->moveSection(MEkUcret->columnIndex(kBirim),
                                          MEkUcret->columnIndex(kYontem));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // When periods are removed, only the two dates stay visible. The hidden unit and method cells
    // still carry the 1 that acEkleExecute puts in each new row.
    const bool gives = P01ExtraPayGives(mode);
    for (const QString &column : {kYontem, kBirim, kMiktar})
        grid->setColumnHidden(MEkUcret->columnIndex(column), !gives);

    lblUyari = new QLabel(QStringLiteral("Silmek istediğiniz ek ücret zammı dönemini pencereye "
                                         "girip Kaydet düğmesine basınız."),
                          clientArea());
    lblUyari->setObjectName(QStringLiteral("lblUyari"));
    lblUyari->setStyleSheet(QStringLiteral("color: red;"));
    lblUyari->setVisible(!gives);

    acEkle = new QAction(QStringLiteral("Ekle"), this);
    acEkle->setObjectName(QStringLiteral("acEkle"));
    acKaydet = new QAction(QStringLiteral("Kaydet"), this);
    acKaydet->setObjectName(QStringLiteral("acKaydet"));
    acVazgec = new QAction(QStringLiteral("Vazgeç"), this);
    acVazgec->setObjectName(QStringLiteral("acVazgec"));
    // The work hangs on the actions; the buttons made below only trigger them.
    connect(acEkle, &QAction::triggered, this, &TfrmPuantajEkUcretZammiVer::acEkleExecute);
    connect(acKaydet, &QAction::triggered, this, &TfrmPuantajEkUcretZammiVer::acKaydetExecute);
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    btnYardim = new QPushButton(QStringLiteral("?"), clientArea());
    btnYardim->setObjectName(QStringLiteral("btnYardim"));
    btnYardim->setVisible(gives);
    connect(btnYardim, &QPushButton::clicked, this, [] {
        WarningBox(QStringLiteral("Tanımlamış olduğunuz Ek Ücret Zammı, çalışanın brüt ücretine "
                                  "eklenir. Ücret zammı ve sendikal yardımlar, bu tutar dikkate "
                                  "alınarak hesaplanır."));
    });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(lblUyari);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnYardim);
    for (QAction *action : {acEkle, acKaydet, acVazgec}) {
        auto *button = new QPushButton(action->text(), clientArea());
        // Swaps the two-letter prefix for a button's: acKaydet gives btnKaydet.
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(2));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // The stretch goes in just before the save button, which keeps help and add on the left
        // and pushes save and cancel to the right.
        if (action == acKaydet)
            buttons->addStretch();
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setMinimumSize(620, 320);
}

// Reads one row by column name. An empty date cell becomes an invalid QDate, which rowsAccepted
// looks for, and an amount that cannot be converted becomes a default Decimal.
P01ExtraPayPeriod TfrmPuantajEkUcretZammiVer::periodOf(int row) const
{
    P01ExtraPayPeriod period;
    period.basTarih = MEkUcret->value(row, kBas).toDate();
    period.bitTarih = MEkUcret->value(row, kBit).toDate();
    period.yontem = MEkUcret->value(row, kYontem).toInt();
    period.birim = MEkUcret->value(row, kBirim).toInt();
    period.miktar = Decimal::fromVariant(MEkUcret->value(row, kMiktar)).value_or(Decimal());
    return period;
}

// The check each typed row passes before it is kept.
bool TfrmPuantajEkUcretZammiVer::rowsAccepted()
{
    // Stops at the first refused row, makes it current and shows one message. A table without rows
    // passes, so the save has to test for that itself.
    for (int row = 0; row < MEkUcret->rowCount(); ++row) {
        const P01ExtraPayPeriod period = periodOf(row);
        QString refusal = P01ExtraPayRefusal(period);
        // The missing-date message is used only when P01ExtraPayRefusal has no objection, so its
        // own text comes first.
        if (refusal.isEmpty() && (!period.basTarih.isValid() || !period.bitTarih.isValid()))
            refusal = QStringLiteral("Ek ücret zammı döneminin başlangıç ve bitiş tarihlerini giriniz !");
        if (!refusal.isEmpty()) {
            grid->setCurrentIndex(MEkUcret->index(row, 0));
            WarningBox(refusal);
            return false;
        }
    }
    return true;
}

// Adds a row only when the ones already typed pass. The new row starts with unit 1 and method 1
// but no dates, so a second press before the dates are filled in is refused.
void TfrmPuantajEkUcretZammiVer::acEkleExecute()
{
    if (!rowsAccepted())
        return;
    const int row = MEkUcret->appendRow({{kBirim, 1}, {kYontem, 1}});
    grid->setFocus();
    grid->setCurrentIndex(MEkUcret->index(row, MEkUcret->columnIndex(kBas)));
}

void TfrmPuantajEkUcretZammiVer::acKaydetExecute()
{
    if (!rowsAccepted())
        return;
    // An empty table gets through rowsAccepted, and periodOf(0) in the question below needs a
    // first row.
    if (MEkUcret->rowCount() == 0) {
        WarningBox(QStringLiteral("Kaydetme işlemi için Ek Ücret Zammı girmelisiniz !"));
        return;
    }
    // An answer other than yes returns with the dialog open and the typed rows intact.
    if (BuildDialog(QStringLiteral("Ek Ücret Zammı Ver"), {}, P01ExtraPayQuestion(xSecim, periodOf(0)),
                    IconQuestion, 2, 1, 0) != mrYes)
        return;
    QList<P01ExtraPayPeriod> periods;
    for (int row = 0; row < MEkUcret->rowCount(); ++row)
        periods << periodOf(row);
    // On an AppError the message is shown and the dialog stays open, so the user can correct the
    // rows and save again; persons_ is then called anew.
    try {
        if (P01ExtraPayGives(xSecim))
            GiveP01ExtraPay(persons_(), periods);
        else
            RemoveP01ExtraPay(persons_(), periods);
    } catch (const AppError &error) {
        ErrorBox(error.message());
        return;
    }
    InfoBox(QStringLiteral("İşlemler başarı ile tamamlandı !"));
    accept();
}

// Blocks until the dialog is accepted or rejected. The outcome is not handed back, so a caller
// cannot tell a save from a cancel.
void ShowPuantajEkUcretZammiVer(int mode, TfrmPuantajEkUcretZammiVer::Persons persons)
{
    TfrmPuantajEkUcretZammiVer dialog(mode, std::move(persons));
    dialog.exec();
}
