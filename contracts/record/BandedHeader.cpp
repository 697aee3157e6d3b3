/*
 * Draws a horizontal header in two strips: the base class paints the column captions in the lower
 * one, then the band captions are painted over the upper one. The size hint, the shifted sections
 * and the bands all take the strip's height from bandHeight, so they stay aligned. Setting new
 * bands asks for a new layout and a repaint.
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

int BandedHeader::bandHeight() const
{
    return fontMetrics().height() + 6;
}

QSize BandedHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + bandHeight());
    return size;
}

void BandedHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void BandedHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (const Band &band : bands_) {
        int left = INT_MAX;
        int right = INT_MIN;
        for (int section : band.sections) {
            if (isSectionHidden(section))
                continue;
            const int x = sectionViewportPosition(section);
            left = qMin(left, x);
            right = qMax(right, x + sectionSize(section));
        }
        // If all sections of a band are hidden, left is still INT_MAX and right INT_MIN, so
        // nothing is drawn.
        if (left >= right)
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, right - left, bandHeight());
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
