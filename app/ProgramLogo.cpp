/*
 * Paints the logo in code instead of loading a picture, on a transparent pixmap of fixed size.
 * Later shapes cover earlier ones, so the emblem comes before its bars and dot.
 */
#include "ProgramLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap ProgramLogoPixmap()
{
    const QSize size(460, 150);
    QPixmap pixmap(size);
    // A new QPixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF emblem(10, 15, 120, 120);
    QLinearGradient fill(emblem.topLeft(), emblem.bottomRight());
    fill.setColorAt(0, QColor(0x4f, 0x86, 0xc6));
    fill.setColorAt(1, QColor(0x1f, 0x4e, 0x8c));
    p.setPen(QPen(QColor(0x17, 0x3d, 0x6e), 2));
    p.setBrush(fill);
    p.drawRoundedRect(emblem, 26, 26);

    // Three rising bars: the payments of a contract adding up.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // The emblem ends at y 135, so the bars stand on 111. They start at x 34, 60 and 86, 18 wide
    // with gaps of 8, and the tallest reaches up to 39.
    const qreal base = emblem.bottom() - 24;
    const qreal heights[] = {30, 50, 72};
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(emblem.left() + 24 + i * 26, base - heights[i], 18, heights[i]), 3,
                          3);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawEllipse(QPointF(emblem.right() - 22, emblem.top() + 24), 9, 9);

    QFont title(QStringLiteral("Sans Serif"));
    // Pixel sizes keep the text in proportion to the fixed pixmap at any screen resolution.
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1f, 0x3f, 0x6a));
    p.drawText(QRectF(150, 18, 310, 80), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tarvelo"));

    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.setPen(QColor(0x55, 0x66, 0x7d));
    p.drawText(QRectF(153, 92, 310, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Sözleşme ve Hakediş Yönetimi"));
    return pixmap;
}
