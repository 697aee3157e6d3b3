/*
 * Builds the panel's grid of read-only figures and keeps it in step with two inputs, the sheet's
 * totals and the sums of the transfer. Each setter stores its input, fills its line and recomputes
 * the differences, so the two may be called in either order. The differences also decide whether
 * the link is shown, and with it whether the detail lines may stay open.
 */
#include "P01ComparisonPanel.h"

#include "RoundDigits.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int CollapsedHeight = 70;
constexpr int ExpandedHeight = 120;

// The parent owns the edit, so nothing here has to delete it.
QLineEdit *figureEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(80);
    return edit;
}

// The stored rows' sums are whole days and persons on this panel.
QString whole(const Decimal &value)
{
    return RoundDigits(0, value).toString();
}

} // namespace

P01ComparisonPanel::P01ComparisonPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Eksik Gün, Yemek, Yol, Fiyat Farkı Kesintisi Hesapları"), parent)
{
    setObjectName(QStringLiteral("PnlEksik"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    // The position in this list is the index used throughout the panel: 0 persons, 1 days, 2
    // meals, 3 transport, 4 price-difference deduction. The names below, transferred_, left_ and
    // the values in showDifferences() all follow this order.
    const QStringList figures{QStringLiteral("Kişi"), QStringLiteral("Eksik Gün"),
                              QStringLiteral("Eksik Yemek"), QStringLiteral("Eksik Yol"),
                              QStringLiteral("FF Kesintisi")};
    const QStringList lines{QStringLiteral("Puantaj Verileri"),
                            QStringLiteral("Yeşil Deftere Aktarılacak"),
                            QStringLiteral("Hesaba Katılmayacak Miktar")};
    const QStringList sheetNames{QStringLiteral("edKisi"), QStringLiteral("EdGun"),
                                 QStringLiteral("EdYemek"), QStringLiteral("EdYol"),
                                 QStringLiteral("EdFFKesinti")};
    QList<QLineEdit *> sheet;
    for (int f = 0; f < figures.size(); ++f) {
        sheet << figureEdit(sheetNames[f], this);
        transferred_ << figureEdit(QStringLiteral("edAktarilacak%1").arg(f), this);
        left_ << figureEdit(QStringLiteral("edKatilmayacak%1").arg(f), this);
    }
    edKisi = sheet[0];
    EdGun = sheet[1];
    EdYemek = sheet[2];
    EdYol = sheet[3];
    EdFFKesinti = sheet[4];
    // The price-difference deduction is kept but not shown: the
    // price-difference screens show it.
    const int shown = int(figures.size()) - 1;
    // These three are children of the panel but get no place in the grid, so unless hidden they
    // would appear over its top left corner. The setters still fill them.
    for (QLineEdit *edit : {EdFFKesinti, transferred_[4], left_[4]})
        edit->setVisible(false);
    for (int f = 0; f < shown; ++f) {
        auto *caption = new QLabel(figures[f], this);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, f + 1);
    }
    // Must stay in the order of the captions in lines, since both are read with the same index.
    const QList<QList<QLineEdit *>> rows{sheet, transferred_, left_};
    // The figures stay in place when the last two lines open and close.
    int captionWidth = 0;
    for (const QString &line : lines)
        captionWidth = qMax(captionWidth, fontMetrics().horizontalAdvance(line));
    grid->setColumnMinimumWidth(0, captionWidth + 8);
    for (int line = 0; line < rows.size(); ++line) {
        auto *caption = new QLabel(lines[line], this);
        grid->addWidget(caption, line + 1, 0);
        for (int f = 0; f < shown; ++f)
            grid->addWidget(rows[line][f], line + 1, f + 1);
        if (line > 0)
            detail_ << caption << QList<QWidget *>(rows[line].cbegin(), rows[line].cbegin() + shown);
    }

    btnDtyAc = new QToolButton(this);
    btnDtyAc->setObjectName(QStringLiteral("btnDtyAc"));
    btnDtyAc->setAutoRaise(true);
    lblDty = new QLabel(QStringLiteral("Ayın tamamında çalışmayan personel mevcuttur.        "
                                       "Yeşil deftere aktarılacak miktarları görmek için "
                                       "tıklayınız."),
                        this);
    lblDty->setObjectName(QStringLiteral("lblDty"));
    lblDty->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    lblDty->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter() catches the press on the text.
    lblDty->installEventFilter(this);
    connect(btnDtyAc, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    grid->addWidget(btnDtyAc, 1, shown + 1);
    grid->addWidget(lblDty, 1, shown + 2);
    // With four figures shown, the button sits in column 5 and the text in column 6. The empty
    // column 7 takes up spare width so the figures stay together on the left.
    grid->setColumnStretch(shown + 3, 1);
    // Needed although expanded_ already starts as false: this call hides the detail lines and sets
    // the arrow and the height, which showDifferences() does only when it closes an open panel.
    setExpanded(false);
    showDifferences();
}

void P01ComparisonPanel::setSheetTotals(const P01DayTotals &totals)
{
    totals_ = totals;
    edKisi->setText(QString::number(totals.kisi));
    EdGun->setText(totals.gun.toString());
    EdYemek->setText(totals.yemek.toString());
    EdYol->setText(totals.yol.toString());
    EdFFKesinti->setText(totals.ffKesinti.toString());
    showDifferences();
}

// The day sums are rounded to whole numbers for display only; the differences are worked out from
// the unrounded sums kept in sums_.
void P01ComparisonPanel::setTransferred(const P01TransferSums &sums)
{
    sums_ = sums;
    transferred_[0]->setText(QString::number(sums.rows));
    transferred_[1]->setText(whole(sums.eksikGun));
    transferred_[2]->setText(whole(sums.yemekGun));
    transferred_[3]->setText(whole(sums.yolGun));
    transferred_[4]->setText(whole(sums.ffKesintiGun));
    showDifferences();
}

void P01ComparisonPanel::showDifferences()
{
    differences_ = P01DifferencesOf(totals_, totals_.kisi, sums_);
    const P01Differences &d = differences_;
    const QList<int> figures{d.kisi, d.gun, d.yemek, d.yol, d.ffKesinti};
    for (int f = 0; f < figures.size(); ++f)
        left_[f]->setText(QString::number(figures[f]));
    const bool link = d.linkShown();
    btnDtyAc->setVisible(link);
    lblDty->setVisible(link);
    // The link is the user's only way to close the detail lines, so they are closed along with it
    // when it disappears.
    if (!link && expanded_)
        setExpanded(false);
}

// Does not ask whether the link is shown; an opening made without it lasts until the next
// showDifferences().
void P01ComparisonPanel::setExpanded(bool expanded)
{
    expanded_ = expanded;
    for (QWidget *w : std::as_const(detail_))
        w->setVisible(expanded);
    btnDtyAc->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
}

// Handles a press of any mouse button on the text like a click on the arrow button and consumes
// it. Other events take the normal route.
bool P01ComparisonPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblDty && event->type() == QEvent::MouseButtonPress) {
        setExpanded(!expanded_);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}
