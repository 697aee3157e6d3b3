/*
 * Shows a focused item's Madde 6 result on the page of its unit and staff kind. The constructor
 * builds one page per unit, with a line table per staff kind and a shared footer. The routine's
 * row has to be in the table resultOf() returns before showItem() is called, which picks the
 * pages, fills the visible lines and the footer from that row and sets the surcharge boxes. Tab
 * positions and the entries of units_ both follow LabourPageTabIndex, so the two orders have to
 * agree.
 */
#include "Madde6UnitPages.h"

#include "LabourItemGrid.h"

#include "AmountEdit.h"
#include "FieldValue.h"
#include "GridColumns.h"
#include "Madde6ResultLines.h"
#include "MemTable.h"
#include "NumberFormat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kMoney = QStringLiteral("0,.00 TL");
const QString kQuantity = QStringLiteral("0,.##");

QLabel *named(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QTableView *linesGrid(const QString &name, MemTable *lines, QWidget *parent)
{
    // The byte array behind the name lives until this call ends, so NewLabourGrid has to be done
    // with the pointer by then.
    QTableView *grid = NewLabourGrid(name.toUtf8().constData(), lines, parent);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    return grid;
}

// A read-only percentage box with its caption, in a row of its own at the
// foot of the page, hidden until an item needs it.
AmountEdit *rateRow(const char *name, QWidget *page)
{
    auto *row = new QWidget(page);
    // The row gets a name of its own, such as edGunNorFMUcretOranSatir, apart from the box inside
    // it.
    row->setObjectName(QLatin1String(name) + QStringLiteral("Satir"));
    auto *box = new AmountEdit(row);
    box->setObjectName(QLatin1String(name));
    box->setFieldName(QStringLiteral("Fazla Mesai Zam Oranı (%)"));
    box->setDecimals(2);
    box->setReadOnly(true);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(box->fieldName(), row));
    layout->addWidget(box);
    layout->addStretch(1);
    // The cast is unchecked: the page must already have a QVBoxLayout, which buildUnit gives each
    // staff page. The row lands below the grid, which takes the stretch.
    static_cast<QVBoxLayout *>(page->layout())->addWidget(row);
    // Hiding the row takes the caption along with the box; showItem reaches it again as the box's
    // parent.
    row->hide();
    return box;
}

} // namespace

Madde6UnitPages::Madde6UnitPages(QWidget *monthly, bool pagePerStaffKind, QWidget *parent)
    : QTabWidget(parent), pagePerStaffKind_(pagePerStaffKind)
{
    setObjectName(QStringLiteral("PcMadde6"));
    tabBar()->hide();
    setDocumentMode(true);
    // The result tables start without columns or rows. An item shown before its routine has run
    // gets captions with blank values.
    QDosyaFFMadde6Gun = new MemTable({}, this);
    QDosyaFFMadde6Gun->setObjectName(QStringLiteral("QDosyaFFMadde6Gun"));
    QDosyaFFMadde6Saat = new MemTable({}, this);
    QDosyaFFMadde6Saat->setObjectName(QStringLiteral("QDosyaFFMadde6Saat"));
    QDosyaFFMadde6ArtikGun = new MemTable({}, this);
    QDosyaFFMadde6ArtikGun->setObjectName(QStringLiteral("QDosyaFFMadde6ArtikGun"));

    // The order of these titles is the staff page number that Madde6StaffPage returns: retired
    // staff are 1 in the shared list and 2 in the list per kind.
    const QStringList shared{QStringLiteral("Normal/Engelli Personel"),
                             QStringLiteral("Emekli Personel")};
    const QStringList perKind{QStringLiteral("Normal Personel"), QStringLiteral("Engelli Personel"),
                              QStringLiteral("Emekli Personel")};
    // Tabs are added in the order of LabourPageTabs, the order showItem relies on to select one by
    // index. Surplus days have three staff pages whatever pagePerStaffKind says.
    for (const LabourPageTab &tab : LabourPageTabs())
        addTab(tab.page == LabourPage::Monthly
                   ? monthly
                   : buildUnit(tab.page, QLatin1String(tab.name),
                               tab.page == LabourPage::SurplusDay || pagePerStaffKind ? perKind
                                                                                     : shared),
               QString::fromUtf8(tab.caption));

    // The surcharge boxes stand under the daily pages' lines.
    QTabWidget *daily = unit(LabourPage::Daily).staff;
    edGunNorFMUcretOran = rateRow("edGunNorFMUcretOran", daily->widget(0));
    edGunEmeFMUcretOran = rateRow("edGunEmeFMUcretOran", daily->widget(daily->count() - 1));
}

QWidget *Madde6UnitPages::buildUnit(LabourPage page, const QString &name,
                                    const QStringList &staffPages)
{
    static const char *const kStaffNames[] = {"NormalEngelli", "Emekli"};
    static const char *const kPerKindNames[] = {"Normal", "Engelli", "Emekli"};
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("ts") + name);
    // Fills the unit's entry in units_ in place; showItem uses these pointers later.
    Unit &u = unit(page);
    u.staff = new QTabWidget(holder);
    u.staff->setObjectName(QStringLiteral("pc") + name);
    for (int i = 0; i < staffPages.size(); ++i) {
        // The number of titles picks the set of name endings, so a list has to have either two or
        // three entries. With the name "Gunluk", the second of two pages becomes tsGunlukEmekli
        // and its grid grdGunlukEmekli.
        const QString suffix =
            QLatin1String(staffPages.size() == 3 ? kPerKindNames[i] : kStaffNames[i]);
        auto *staffPage = new QWidget(u.staff);
        staffPage->setObjectName(QStringLiteral("ts") + name + suffix);
        MemTable *lines = NewMadde6LinesTable(QStringLiteral("m") + name + suffix, staffPage);
        // Line tables are added in step with the tabs, so the index of the current staff tab also
        // finds its table.
        u.lines << lines;
        auto *layout = new QVBoxLayout(staffPage);
        layout->addWidget(linesGrid(QStringLiteral("grd") + name + suffix, lines, staffPage), 1);
        u.staff->addTab(staffPage, staffPages[i]);
    }
    const Madde6Footer footer = Madde6FooterOf(page);
    // The footer labels belong to the holder, below the staff tabs, so one set serves all the
    // staff pages of the unit.
    u.unitAmount = named(QStringLiteral("lbl") + name + QStringLiteral("BirimFark"), {}, holder);
    u.quantity = named(QStringLiteral("lbl") + name + QStringLiteral("Miktar"), {}, holder);
    u.total = named(QStringLiteral("lbl") + name + QStringLiteral("Toplam"), {}, holder);
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(footer.unitCaption + QLatin1Char(':'), holder));
    totals->addWidget(u.unitAmount);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(footer.quantityCaption + QLatin1Char(':'), holder));
    totals->addWidget(u.quantity);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("Toplam Fiyat Farkı:"), holder));
    totals->addWidget(u.total);
    totals->addStretch(1);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(u.staff, 1);
    layout->addLayout(totals);
    return holder;
}

Madde6UnitPages::Unit &Madde6UnitPages::unit(LabourPage page)
{
    return units_[LabourPageTabIndex(page)];
}

const Madde6UnitPages::Unit &Madde6UnitPages::unit(LabourPage page) const
{
    return units_[LabourPageTabIndex(page)];
}

// Both hourly units read one result table although each has its own page, so the table has to hold
// the focused item's row when either is shown.
MemTable *Madde6UnitPages::resultOf(LabourPage page) const
{
    switch (page) {
    case LabourPage::Monthly:
        return nullptr;
    case LabourPage::Daily:
        return QDosyaFFMadde6Gun;
    case LabourPage::SurplusDay:
        return QDosyaFFMadde6ArtikGun;
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        break;
    }
    return QDosyaFFMadde6Saat;
}

QTabWidget *Madde6UnitPages::staffPages(LabourPage page) const
{
    // The monthly entry is never built, so its pointer keeps the null it was declared with.
    return unit(page).staff;
}

void Madde6UnitPages::showItem(LabourPage page, int staffType, int subItemKind,
                               const HourlyOvertimeKind &overtime)
{
    setCurrentIndex(LabourPageTabIndex(page));
    // Monthly items have no result table and no staff tabs here; going on would dereference null
    // pointers.
    if (page == LabourPage::Monthly)
        return;
    Unit &u = unit(page);
    const MemTable &result = *resultOf(page);
    const bool perKind = pagePerStaffKind_ && page != LabourPage::SurplusDay;
    // Asking with Monthly returns the staff type unchanged, which is the numbering of three pages:
    // a disabled daily item gets page 1 instead of the shared page 0.
    const int staffPage = perKind ? Madde6StaffPage(LabourPage::Monthly, staffType)
                                  : Madde6StaffPage(page, staffType);
    // For an unknown staff type the current tab stays, and the lines below are built for that tab.
    if (staffPage >= 0)
        u.staff->setCurrentIndex(staffPage);
    const int shown = u.staff->currentIndex();
    // With three pages, page 1 has the disabled staff's own list, and page 2 is turned into 1, the
    // retired page in the numbering Madde6UnitLines uses for daily and hourly items.
    QList<Madde6Line> lines =
        perKind && shown == 1
            ? Madde6DisabledUnitLines(page)
            : Madde6UnitLines(page, perKind && shown == 2 ? 1 : shown, subItemKind, overtime.caption);
    // The line is found by its column, which the disabled staff's surplus-day list alone contains;
    // other lists pass through unchanged.
    for (Madde6Line &line : lines)
        if (!premiumBaseCaption_.isEmpty() && line.baseColumn == QLatin1String("T_PRIME_ESAS_USTU"))
            line.caption = premiumBaseCaption_;
    // Just the visible staff page is refilled; the unit's other pages keep the lines they had.
    FillMadde6Lines(*u.lines[shown], lines, result);

    const Madde6Footer footer = Madde6FooterOf(page);
    // Without a result row the footer shows empty text instead of a zero amount.
    const auto number = [&](const QString &mask, const QString &column) {
        return result.rowCount() > 0 ? FormatNumber(mask, fieldToDecimal(result.value(0, column)))
                                     : QString();
    };
    u.unitAmount->setText(number(kMoney, footer.unitColumn));
    u.quantity->setText(number(kQuantity, footer.quantityColumn));
    u.total->setText(number(kMoney, footer.totalColumn));

    // Week-end work is paid with the overtime surcharge, which both daily
    // pages show beside its line.
    const bool weekEnd = page == LabourPage::Daily && subItemKind == 7;
    // Both boxes are set whichever staff page is visible. Their rows show for week-end work even
    // without a result row, with no value in the box; for other items the value is cleared and the
    // row hidden.
    for (AmountEdit *box : {edGunNorFMUcretOran, edGunEmeFMUcretOran}) {
        box->setValue(weekEnd && result.rowCount() > 0
                          ? Decimal::fromVariant(result.value(0, QStringLiteral("FM_ZAM_ORAN")))
                          : std::nullopt);
        box->parentWidget()->setVisible(weekEnd);
    }
}
