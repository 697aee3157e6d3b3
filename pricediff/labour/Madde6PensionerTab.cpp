#include "Madde6PensionerTab.h"

#include "LabourItemGrid.h"

#include "DbHelpers.h"
#include "GridColumns.h"
#include "Madde6ResultLines.h"
#include "MemTable.h"
#include "SqlDataSet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Madde6PensionerTab::Madde6PensionerTab(QTableView *items, QWidget *parent) : QWidget(parent)
{
    // The same list on the same selection: both tabs stay on one item.
    grdDosyaPoz =
        NewLabourGrid("grdEmekliDosyaPoz", qobject_cast<MemTable *>(items->model()), this);
    grdDosyaPoz->setSelectionModel(items->selectionModel());

    QDosyaFFMadde6PozEmekliKesintisi = new MemTable({}, this);
    QDosyaFFMadde6PozEmekliKesintisi->setObjectName(
        QStringLiteral("QDosyaFFMadde6PozEmekliKesintisi"));
    pcEmekliPrim = new QTabWidget(this);
    pcEmekliPrim->setObjectName(QStringLiteral("pcEmekliPrim"));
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
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grdDosyaPoz, 2);
    layout->addWidget(pcEmekliPrim, 3);
}

void Madde6PensionerTab::openMonthly(int paymentId, int itemId)
{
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
    const int index = LabourPageTabIndex(page);
    pcEmekliPrim->setCurrentIndex(index);
    const MemTable empty;
    FillMadde6Lines(*lines_[index], Madde6PensionerLines(page, subItemKind, overtime.shortCaption),
                    result ? *result : empty);
}
