/*
 * Common behaviour of the goods price-difference dialogs, with the helpers that build their tables
 * and grids. A derived screen hands its body to layOut while it is constructed, calls beginOpening
 * at each opening and then showTotals with the payment's amount, which fills the result boxes and
 * publishes the same totals. Closing through done runs FormClose, which calls the derived
 * writeResults at most once per opening and only if the case may be written. The flag warned_ ties
 * the missing-index notice to printing: while it is set, print refuses.
 */
#include "GoodsScreen.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaElektrik.h"
#include "MainWindowGlobals.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption is kept as the field name, which layOut reads back for the label beside the box.
// Negative values are allowed because a price difference can be below zero.
AmountEdit *resultBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new AmountEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFieldName(caption);
    box->setSuffix(QStringLiteral(" TL"));
    box->setAllowNegative(true);
    box->setReadOnly(true);
    return box;
}

// The quick buttons, each with the screen the main window opens next. They
// stand as captioned buttons: the bar's two pictures without caption would
// tell a user nothing here.
struct QuickSpec
{
    const char *action;
    const char *caption;
    int tag;
};
// The tag ends up in gHizliButonNo. The tags are distinct and none is 0, the value beginOpening
// uses to clear that number.
const QuickSpec kQuick[] = {{"AcSozlesmeKalemleri", "Sözleşme Kalemleri", 10},
                            {"AcYesilDefter", "Yeşil Defter", 20},
                            {"AcYapilanIsler", "Yapılan İşler Listesi", 30},
                            {"AcHakedisKapaklari", "Hakediş Kapakları", 50},
                            {"AcHakedisOzeti", "Hakediş Özeti", 60}};

} // namespace

MemTable *NewGoodsTable(const char *name, std::initializer_list<GoodsColumn> columns, QObject *parent)
{
    QStringList names;
    for (const GoodsColumn &c : columns)
        names << QString::fromLatin1(c.name);
    // The table is built from the complete name list, so the headings need a second pass once it
    // exists. They are read as UTF-8 for their Turkish letters.
    auto *table = new MemTable(names, parent);
    table->setObjectName(QString::fromLatin1(name));
    for (const GoodsColumn &c : columns)
        table->setColumnTitle(QString::fromLatin1(c.name), QString::fromUtf8(c.title));
    return table;
}

QTableView *NewGoodsGrid(const char *name, MemTable *table, QWidget *parent,
                         std::initializer_list<const char *> hidden)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // The model has to be set before columns are hidden, since a view without a model has no
    // columns to hide. It also creates the selection model that a screen connects to.
    grid->setModel(table);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    for (const char *column : hidden)
        grid->hideColumn(table->columnIndex(QString::fromLatin1(column)));
    return grid;
}

// Three decimals give "0,.000"; zero or a negative count gives "0,", without a decimal part.
QString GoodsQuantityMask(int decimals)
{
    return decimals > 0 ? QStringLiteral("0,.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0,");
}

GoodsScreen::GoodsScreen(const QString &formName, const QString &printKey) : printKey_(printKey)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Fiyat Farkı Hesabı"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 21);
    EDFFSonuc = resultBox("EDFFSonuc", QStringLiteral("Bu Hakediş İçin Ödenecek Fiyat Farkı"), this);
    EdOncekiHakedisFF = resultBox("EdOncekiHakedisFF",
                                  QStringLiteral("Önceki Hakediş Kümülatif Fiyat Farkı Toplamı"), this);
    EdGenelToplam =
        resultBox("EdGenelToplam", QStringLiteral("Bu Hakediş Kümülatif Fiyat Farkı Toplamı"), this);
    lblEkranNo = new QLabel(this);
    lblEkranNo->setObjectName(QStringLiteral("lblEkranNo"));
    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    connect(AcYazdir, &QAction::triggered, this, [this] { RunGuarded([this] { print(); }); });
    // No handler is connected here: the derived screen decides which table this action opens.
    AcFFEndeksleri =
        NamedAction(QStringLiteral("AcFFEndeksleri"), QStringLiteral("Fiyat Farkı Endeksleri"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // reject leads to done, so Esc and the button both pass through the closing write.
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
}

void GoodsScreen::layOut(QWidget *body, const QList<QAction *> &actions, QGridLayout *extraResults)
{
    auto *results = extraResults ? extraResults : new QGridLayout;
    // The boxes go below the rows a caller's grid already has; column 2 stays empty and takes the
    // spare width.
    int row = results->rowCount();
    for (AmountEdit *box : {EDFFSonuc, EdOncekiHakedisFF, EdGenelToplam}) {
        results->addWidget(new QLabel(box->fieldName(), this), row, 0);
        results->addWidget(box, row++, 1);
    }
    results->setColumnStretch(2, 1);

    auto *quick = new QHBoxLayout;
    for (const QuickSpec &spec : kQuick) {
        QAction *action = NamedAction(QString::fromLatin1(spec.action), QString::fromUtf8(spec.caption), this);
        const int tag = spec.tag;
        connect(action, &QAction::triggered, this, [this, tag] { quickButton(tag); });
        quick->addWidget(ActionButton(action, this));
    }
    quick->addStretch(1);
    quick->addWidget(lblEkranNo);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(body, 1);
    layout->addLayout(results);
    // The page's own actions come and go with the file's method.
    auto *buttons = new QHBoxLayout;
    for (QAction *action : actions) {
        QToolButton *button = ActionButton(action, this);
        connect(action, &QAction::visibleChanged, button, [button, action] { button->setVisible(action->isVisible()); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(ActionButton(AcKapat, this));
    layout->addLayout(buttons);
    layout->addLayout(quick);
}

void GoodsScreen::beginOpening(int mode)
{
    // The case is copied once per opening and later steps read this copy. Clearing closed_ lets a
    // form that is opened again write at its next close.
    case_ = ActiveGoodsCase();
    closed_ = false;
    warned_ = false;
    if (mode == 0)
        gHizliButonNo = 0;
    lblEkranNo->setText(QStringLiteral("Ekran No : ") + QString::number(case_.ffEkranNo));
    lblEkranNo->setVisible(gSahibi == 0);
}

void GoodsScreen::showTotals(const Decimal &thisPayment)
{
    // Without a price difference the previous total is not read and an empty GoodsTotals is shown.
    // It is published too, so it replaces the totals of an earlier payment.
    const GoodsTotals totals =
        case_.fiyatFarkiVar ? ComputeGoodsTotals(thisPayment, ReadPreviousGoodsTotal(case_.dosyaId, case_.hakedisId),
                                                 case_.decimals.money)
                            : GoodsTotals{};
    EDFFSonuc->setValue(totals.buHakedis);
    EdOncekiHakedisFF->setValue(totals.onceki);
    EdGenelToplam->setValue(totals.kumulatif);
    PublishGoodsTotals(totals);
}

void GoodsScreen::noticeMissingIndex(const QString &text)
{
    if (warned_)
        return;
    // Set before the dialog opens, so a recomputation while it is shown cannot raise a second one.
    warned_ = true;
    DlgInfo(text);
}

void GoodsScreen::print()
{
    if (warned_) {
        DlgInfo(GoodsNothingToPrintText());
        return;
    }
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->Elektrik)
        ReopenDataSet(*dm->Elektrik->qBTVFF);
    PrintReport(printKey_);
    beforePrint();
}

void GoodsScreen::quickButton(int number)
{
    // The number is stored before reject, so that it is in place when the modal loop ends and its
    // opener continues.
    gHizliButonNo = number;
    reject();
}

void GoodsScreen::FormClose()
{
    if (closed_)
        return;
    // Set before the write, so a write that fails is not repeated by a second close of the same
    // opening.
    closed_ = true;
    if (!case_.mayWrite)
        return;
    writeResults();
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->QHakedis->isActive())
        dm->QHakedis->refresh();
}

void GoodsScreen::done(int result)
{
    // The write comes before the base class finishes the dialog, while the form and its results
    // are still in use.
    RunGuarded([&] { FormClose(); });
    TFormDxSkinModal1::done(result);
}
