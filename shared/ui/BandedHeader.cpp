/*
 * Draws a horizontal header with rows of band captions above the ordinary column captions.
 * sizeHint asks for the extra height, paintSection keeps each column's caption below that strip,
 * and paintEvent draws the bands into it after the sections. All three measure the strip with
 * bandRowHeight or bandHeight, so they agree on where it ends.
 */
#include "BandedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

BandedHeader::BandedHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void BandedHeader::setBands(const QList<Band> &bands)
{
    bands_ = bands;
    updateGeometry();
    viewport()->update();
}

void BandedHeader::setSectionFill(SectionFill fill)
{
    fill_ = std::move(fill);
    viewport()->update();
}

void BandedHeader::setVerticalCaptions(bool vertical, int height)
{
    vertical_ = vertical;
    captionHeight_ = height;
    updateGeometry();
    viewport()->update();
}

int BandedHeader::bandRowHeight() const
{
    return fontMetrics().height() + 6;
}

// The band that reaches lowest decides: one at row 0 with span 1 and one at row 1 with span 2 make
// three rows. No bands give 0, which leaves the caption the full height.
int BandedHeader::bandHeight() const
{
    int rows = 0;
    for (const Band &band : bands_)
        rows = qMax(rows, band.row + band.rowSpan);
    return rows * bandRowHeight();
}

QSize BandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (vertical_)
        size.setHeight(captionHeight_);
    // The band strip is added to the fixed caption height too, so the height given to
    // setVerticalCaptions is that of the captions alone.
    size.setHeight(size.height() + bandHeight());
    return size;
}

QSize BandedHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // A turned caption needs one line's width, however long it is.
    if (vertical_)
        size.setWidth(fontMetrics().height() + 8);
    return size;
}

void BandedHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QRect caption = rect.adjusted(0, bandHeight(), 0, 0);
    // An unset function or an invalid colour falls through to the ordinary drawing below.
    const QColor colour = fill_ ? fill_(logicalIndex) : QColor();
    if (colour.isValid()) {
        painter->save();
        painter->fillRect(caption, colour);
        painter->setPen(Qt::black);
        painter->drawRect(caption.adjusted(0, 0, -1, -1));
        const QString text =
            model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        if (vertical_) {
            // The origin moves to the bottom left corner and the axes turn counter-clockwise, so
            // the text runs upwards and width and height change places: a caption 30 wide and 100
            // high is written into 100 by 30.
            painter->translate(caption.left(), caption.bottom());
            painter->rotate(-90);
            painter->drawText(QRect(0, 0, caption.height(), caption.width()), Qt::AlignCenter,
                              text);
        } else {
            painter->drawText(caption, Qt::AlignCenter, text);
        }
        painter->restore();
        return;
    }
    if (!vertical_) {
        QHeaderView::paintSection(painter, caption, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = caption;
    option.section = logicalIndex;
    // CE_HeaderSection draws the section's background without its label, which follows turned.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->save();
    painter->translate(caption.left(), caption.bottom());
    painter->rotate(-90);
    const QRect turned(4, 0, caption.height() - 8, caption.width());
    painter->drawText(turned, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                      model() ? model()->headerData(logicalIndex, orientation()).toString()
                              : QString());
    painter->restore();
}

void BandedHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (const Band &band : bands_) {
        // The bounds start crossed, so a band with no visible section still has left above right
        // and is skipped.
        int left = INT_MAX;
        int right = INT_MIN;
        for (int section : band.sections) {
            if (isSectionHidden(section))
                continue;
            const int x = sectionViewportPosition(section);
            left = qMin(left, x);
            // One rectangle runs from the first visible section to the last: sections at 50 and 90
            // with widths 40 and 60 give 50 to 150. Columns lying between a band's sections are
            // covered as well, so these should be neighbours on screen.
            right = qMax(right, x + sectionSize(section));
        }
        if (left >= right)
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        // A band wider than the view keeps its caption in the visible part.
        const int top = band.row * bandRowHeight();
        const int height = band.rowSpan * bandRowHeight();
        // A band from -60 to 140 in a view 300 wide is drawn from 0 to 140, with its caption
        // centred at 70.
        option.rect = QRect(left, top, right - left, height)
                          .intersected(QRect(0, top, viewport()->width(), height));
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
