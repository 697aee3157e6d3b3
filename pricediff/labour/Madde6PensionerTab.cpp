/*
 * Shows the pensioner deduction of one labour item: a second grid over the caller's item list on
 * the left, and on the right a stack of result pages, one per unit. The constructor builds the
 * pages in the order of LabourPageTabs(), and lines_, the tab widget and LabourPageTabIndex() must
 * agree on that order. For a monthly item openMonthly reads the rows first, and showItem then
 * receives them as its `result`. showItem also stores the unit in page_, from which the manual
 * entry button takes its mode.
 */
#include "Madde6PensionerTab.h"

#include "LabourItemGrid.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "FrmAciklama.h"
#include "GridColumns.h"
#include "Madde6ResultLines.h"
#include "MemTable.h"
#include "SqlDataSet.h"
#include "TFrmSgkPrim.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Madde6PensionerTab::Madde6PensionerTab(QTableView *items, QWidget *parent) : QWidget(parent)
{
    // The same list on the same selection: both tabs stay on one item.
    grdDosyaPoz =
        NewLabourGrid("grdEmekliDosyaPoz", qobject_cast<MemTable *>(items->model()), this);
    // Must come after the grid has its model: Qt rejects a selection model that works on another
    // model, and a later setModel would replace this one.
    grdDosyaPoz->setSelectionModel(items->selectionModel());

    QDosyaFFMadde6PozEmekliKesintisi = new MemTable({}, this);
    QDosyaFFMadde6PozEmekliKesintisi->setObjectName(
        QStringLiteral("QDosyaFFMadde6PozEmekliKesintisi"));
    pcEmekliPrim = new QTabWidget(this);
    pcEmekliPrim->setObjectName(QStringLiteral("pcEmekliPrim"));
    // With the headers hidden the user can't change the page; showItem alone chooses it.
    pcEmekliPrim->tabBar()->hide();
    pcEmekliPrim->setDocumentMode(true);
    for (const LabourPageTab &spec : LabourPageTabs()) {
        const QString name = QLatin1String(spec.name);
        auto *page = new QWidget(pcEmekliPrim);
        page->setObjectName(QStringLiteral("tsEmekli") + name);
        MemTable *lines = NewMadde6LinesTable(QStringLiteral("mEmekli") + name, page);
        // The deduction falls on the payment month only.
        lines->setColumnTitle(QStringLiteral("GUNCEL_ORAN"), QStringLiteral("Oran (%)"));
        lines->setColumnTitle(QStringLiteral("GUNCEL"), QStringLiteral("Tutar"));
        // Appended in step with addTab below, so one index finds both the page and its lines.
        lines_ << lines;
        QTableView *grid =
            NewLabourGrid(QByteArray("grdEmekli" + QByteArray(spec.name)).constData(), lines, page);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->hideColumn(lines->columnIndex(QStringLiteral("TEMEL_ORAN")));
        grid->hideColumn(lines->columnIndex(QStringLiteral("TEMEL")));
        FitGridColumns(grid);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(grid);
        pcEmekliPrim->addTab(page, QString::fromUtf8(spec.caption));
    }
    btnElleMiktarGirisi = new QPushButton(QStringLiteral("Elle Miktar Girişi"), this);
    btnElleMiktarGirisi->setObjectName(QStringLiteral("btnEmekliElleMiktarGirisi"));
    // page_ is read at the click, so the mode follows the item shown last; a mode of 0 opens
    // nothing.
    connect(btnElleMiktarGirisi, &QPushButton::clicked, this, [this] {
        if (const int mode = ManualEntryMode(page_))
            RunGuarded([mode] { ShowSgkPrim(mode); });
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnElleMiktarGirisi);
    int topic = 18;
    // `topic` runs with the array: Ack18 gets 18, Ack19 19 and Ack20 20. Only the first starts
    // visible, matching page_'s initial Monthly.
    for (QAction **ack : {&Ack18, &Ack19, &Ack20}) {
        *ack = NamedAction(QStringLiteral("Ack%1").arg(topic), QStringLiteral("?"), this);
        (*ack)->setToolTip(QStringLiteral("Açıklama"));
        // `topic` is captured by value because the loop goes on counting and the variable ends
        // with the constructor.
        connect(*ack, &QAction::triggered, this,
                [topic] { RunGuarded([topic] { ShowAciklama(topic); }); });
        (*ack)->setVisible(topic == 18);
        buttons->addWidget(FollowingActionButton(*ack, this));
        ++topic;
    }
    buttons->addStretch(1);
    auto *deduction = new QVBoxLayout;
    deduction->addLayout(buttons);
    deduction->addWidget(pcEmekliPrim, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grdDosyaPoz, 2);
    layout->addLayout(deduction, 3);
}

// Inserting at position 0 puts a later button above an earlier one. The layout takes the button
// into the page, so it shows and hides with the monthly unit. The cast relies on the QVBoxLayout
// the constructor gave each page.
void Madde6PensionerTab::addMonthlyButton(QWidget *button)
{
    QWidget *page = pcEmekliPrim->widget(LabourPageTabIndex(LabourPage::Monthly));
    qobject_cast<QVBoxLayout *>(page->layout())->insertWidget(0, button, 0, Qt::AlignLeft);
}

// Without a default label a compiler can warn about a LabourPage value not listed here; such a
// value would fall through to 0 like SurplusDay.
int Madde6PensionerTab::ManualEntryMode(LabourPage page)
{
    switch (page) {
    case LabourPage::Monthly:
        return 4;
    case LabourPage::Daily:
        return 5;
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        return 6;
    case LabourPage::SurplusDay:
        break;
    }
    return 0;
}

void Madde6PensionerTab::openMonthly(int paymentId, int itemId)
{
    // Emptied before the query, so that a failure there doesn't leave the previous item's rows
    // behind.
    QDosyaFFMadde6PozEmekliKesintisi->clear();
    QDosyaFFMadde6PozEmekliKesintisi->loadFrom(*CreateParamQuery(
        QStringLiteral("SELECT * FROM SP_FIYAT_FARKI_MADDE6_AYLIK_2(:PrmHakedisID, :PrmDosyaPozID) "
                       "ORDER BY SATIR"),
        {{QStringLiteral(":PrmHakedisID"), paymentId}, {QStringLiteral(":PrmDosyaPozID"), itemId}},
        true));
}

void Madde6PensionerTab::showItem(LabourPage page, int subItemKind,
                                  const HourlyOvertimeKind &overtime, const MemTable *result)
{
    page_ = page;
    // One mode drives all four controls: Daily gives 5, which shows the button and Ack19 only,
    // while SurplusDay gives 0 and hides everything.
    const int mode = ManualEntryMode(page);
    btnElleMiktarGirisi->setVisible(mode != 0);
    Ack18->setVisible(mode == 4);
    Ack19->setVisible(mode == 5);
    Ack20->setVisible(mode == 6);
    const int index = LabourPageTabIndex(page);
    pcEmekliPrim->setCurrentIndex(index);
    // Stands in for a null `result`, so the page is still filled anew for this item.
    const MemTable empty;
    FillMadde6Lines(*lines_[index], Madde6PensionerLines(page, subItemKind, overtime.shortCaption),
                    result ? *result : empty);
}
