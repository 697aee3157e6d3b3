/*
 * Draws small rounded labels with white bold text on a coloured ground. QPixmap and the fonts need
 * a running QGuiApplication.
 */
#include "KindBadge.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

QPixmap KindBadge(const QString &text, const QColor &color)
{
    QFont font;
    font.setPointSize(8);
    font.setBold(true);
    // Leaves 7 pixels on either side of the text.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 14;
    QPixmap pixmap(width, 20);
    // A new pixmap's content is undefined, and the corners outside the rounded shape stay
    // unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The half-pixel inset keeps the smoothed edge inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 19), 5, 5);
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(QRect(0, 0, width, 20), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap TenderKindBadge(int teminTuru)
{
    switch (teminTuru) {
    case 1:
        return KindBadge(QStringLiteral("HİZMET"), QColor(0x2e7d32));
    case 2:
        return KindBadge(QStringLiteral("MAL ALIMI"), QColor(0x1565c0));
    default:
        return {};
    }
}
