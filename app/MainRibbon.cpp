/*
 * Builds the main window's command surfaces from the action table: one QAction per row, then a
 * tabbed ribbon, a menu bar and a payment tool bar that show those same objects. CreateMainActions
 * has to run first, because the other builders look the actions up in its hash by name. Since the
 * objects are shared, enabling, hiding or renaming an action takes effect wherever it is shown.
 * Pages and groups follow the order of the page and group lists, and actions within a group follow
 * the order of the table rows.
 */
#include "MainRibbon.h"

#include "MainActionTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kRibbonIconSize = 32;

// One colour per ribbon page, in page order.
QColor pageColor(const QString &page)
{
    static const QColor colors[] = {QColor(0x2f, 0x6d, 0xb5), QColor(0x2e, 0x8b, 0x57),
                                    QColor(0xc0, 0x6a, 0x1b), QColor(0x7b, 0x4f, 0xa6),
                                    QColor(0x1f, 0x8a, 0x9a), QColor(0x5d, 0x6d, 0x7e),
                                    QColor(0xa8, 0x3a, 0x4a), QColor(0x8a, 0x6d, 0x1f)};
    // An unknown page has index -1 and takes the first colour. A ninth page, index 8, would wrap
    // round to the first as well, so the 8 must stay equal to the length of the array.
    const qsizetype index = MainRibbonPages().indexOf(page);
    return colors[index < 0 ? 0 : index % 8];
}

// The initials of the first two words that carry meaning: "Dosya Listesi"
// gives "DL".
QString initials(const QString &caption)
{
    // Turkish rules turn "i" into "İ", where a plain toUpper would give "I".
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString letters;
    // The "+" merges runs of separators and SkipEmptyParts drops empty pieces at the ends, so each
    // word has a first character to look at.
    const QStringList words =
        caption.split(QRegularExpression(QStringLiteral("[\\s/()\\-.:]+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // Leaves out "ve" and words that start with a digit or sign: "Giriş ve Çıkış" gives "GÇ".
        if (word == QLatin1String("ve") || !word.at(0).isLetter())
            continue;
        letters += turkish.toUpper(word.left(1));
        if (letters.size() == 2)
            break;
    }
    // A single usable word gives one letter; a caption with none gives an empty string, and the
    // tile is then drawn without text.
    return letters;
}

QPixmap tile(const QString &text, const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; the fill also keeps the area outside the rounded
    // corners see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(1, color.darker(110));
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(fill);
    const qreal radius = size / 5.0;
    // The half-pixel inset puts the one-pixel border on pixel centres: at size 32 the rectangle
    // runs from 0.5 to 31.5, so no edge is cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    QFont font;
    font.setBold(true);
    // Two letters need a smaller font to fit: at size 32 they get 12 pixels, a single letter 16.
    font.setPixelSize(text.size() > 1 ? size * 2 / 5 : size / 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

QIcon tileIcon(const QString &caption, const QColor &color)
{
    QIcon icon;
    const QString text = initials(caption);
    // Each size is painted on its own instead of being scaled, so the letters stay sharp.
    for (int size : {16, 24, kRibbonIconSize})
        icon.addPixmap(tile(text, color, size));
    return icon;
}

// Ribbon buttons are narrow: a long caption goes on two lines, split at the
// space nearest its middle.
QString twoLineCaption(const QString &caption)
{
    if (caption.size() <= 14)
        return caption;
    const int middle = int(caption.size() / 2);
    int best = -1;
    // Keeps the space closest to the middle; on a tie the earlier one stays, because the
    // comparison is strict. "Sözleşme Fiyat Farkı" has 20 characters and middle 10; its spaces are
    // at 8 and 14, so it breaks after "Sözleşme".
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ') &&
            (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    if (best < 0)
        return caption;
    // The line break takes the place of the space, which is why the second half starts at best +
    // 1.
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// Builds one titled group: a tool bar with the title below it. A drop-down group puts its actions
// into the menu of a single button instead of giving each its own button.
QWidget *ribbonGroup(const QString &page, const QString &group,
                     const QHash<QString, QAction *> &actions, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    // The copy is needed because remove() changes the string in place and group is const.
    frame->setObjectName(QStringLiteral("grp") + QString(group).remove(QLatin1Char(' ')));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(group, frame);
    bar->setObjectName(frame->objectName() + QStringLiteral("Bar"));
    bar->setIconSize(QSize(kRibbonIconSize, kRibbonIconSize));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
    bar->setFloatable(false);
    if (IsDropDownGroup(group)) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("btnOrnekler"));
        button->setText(group);
        button->setIcon(tileIcon(group, pageColor(page)));
        // The button has no action of its own, so a press opens the menu at once.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kRibbonIconSize, kRibbonIconSize));
        auto *menu = new QMenu(button);
        // Page and group must both match, so equal group titles on two pages would not mix their
        // actions.
        for (const MainActionInfo &a : MainActionTable())
            if (a.page == page && a.group == group)
                menu->addAction(actions.value(a.name));
        button->setMenu(menu);
        bar->addWidget(button);
    } else {
        for (const MainActionInfo &a : MainActionTable())
            if (a.page == page && a.group == group)
                bar->addAction(actions.value(a.name));
    }
    // The stretch gives spare height to the bar, which keeps the title at the bottom of the group.
    layout->addWidget(bar, 1);
    auto *caption = new QLabel(group, frame);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #4d5d73; font-size: 8pt; padding: 1px;"));
    layout->addWidget(caption);
    return frame;
}

QFrame *groupSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #c5d0de;"));
    return line;
}

} // namespace

// The owner becomes the parent of the actions, and the hash holds plain pointers that are valid
// only while the owner lives.
QHash<QString, QAction *> CreateMainActions(QObject *owner)
{
    QHash<QString, QAction *> actions;
    for (const MainActionInfo &a : MainActionTable()) {
        auto *action = new QAction(tileIcon(a.caption, pageColor(a.page)), a.caption, owner);
        action->setObjectName(a.name);
        // Tool buttons show the icon text while menus show the full text, so the line break does
        // not reach the menus.
        action->setIconText(twoLineCaption(a.caption));
        action->setProperty("Tag", a.tag);
        action->setProperty("permissionId", a.permission);
        action->setVisible(!a.hidden);
        actions.insert(a.name, action);
    }
    return actions;
}

MainRibbon::MainRibbon(const QHash<QString, QAction *> &actions, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("dxRibbon1"));
    setDocumentMode(true);
    setStyleSheet(QStringLiteral(
        "QTabWidget#dxRibbon1::pane { border-top: 1px solid #b8c4d6; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e4eaf3); }"
        "QTabWidget#dxRibbon1 QTabBar::tab { padding: 5px 16px; margin-right: 2px; "
        "border: 1px solid transparent; border-bottom: none; color: #24364f; }"
        "QTabWidget#dxRibbon1 QTabBar::tab:selected { background: #fbfcfe; "
        "border-color: #b8c4d6; border-top-left-radius: 4px; border-top-right-radius: 4px; "
        "font-weight: bold; }"
        "QTabWidget#dxRibbon1 QToolBar { border: none; background: transparent; spacing: 1px; }"
        "QTabWidget#dxRibbon1 QToolButton { color: #1d2b3d; }"));
    for (const QString &page : MainRibbonPages()) {
        auto *tab = new QWidget(this);
        tab->setObjectName(QStringLiteral("tab") + QString(page).remove(QLatin1Char(' ')));
        auto *row = new QHBoxLayout(tab);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(4);
        const QStringList groups = MainRibbonGroups(page);
        for (int i = 0; i < groups.size(); ++i) {
            if (i > 0)
                row->addWidget(groupSeparator(tab));
            row->addWidget(ribbonGroup(page, groups.at(i), actions, tab));
        }
        row->addStretch();
        addTab(tab, page);
    }
    // Must come after the pages are added, since the size hint is worked out from them.
    setFixedHeight(sizeHint().height());
}

QMenuBar *CreateClassicMenu(const QHash<QString, QAction *> &actions, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("dcMenu"));
    for (const QString &page : MainRibbonPages()) {
        QMenu *menu = bar->addMenu(page);
        const QStringList groups = MainRibbonGroups(page);
        for (int i = 0; i < groups.size(); ++i) {
            if (i > 0)
                menu->addSeparator();
            // A drop-down group becomes a submenu; other groups list their actions straight in the
            // page's menu, set apart by separators.
            QMenu *target = IsDropDownGroup(groups.at(i)) ? menu->addMenu(groups.at(i)) : menu;
            for (const MainActionInfo &a : MainActionTable())
                if (a.page == page && a.group == groups.at(i))
                    target->addAction(actions.value(a.name));
        }
    }
    return bar;
}

QToolBar *CreatePaymentMenuBar(const QHash<QString, QAction *> &actions, QWidget *parent)
{
    auto *bar = new QToolBar(QStringLiteral("Hakediş Menü"), parent);
    bar->setObjectName(QStringLiteral("dcHakedisMenu"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    // Takes the payment page's rows in table order, without regard to their groups.
    for (const MainActionInfo &a : MainActionTable())
        if (a.page == PaymentRibbonPage())
            bar->addAction(actions.value(a.name));
    return bar;
}
