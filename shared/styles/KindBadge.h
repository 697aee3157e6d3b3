#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The small coloured marks that tell a file's tender kind, archive and lock
// state at a glance, drawn rather than shipped so they follow the text.
QPixmap KindBadge(const QString &text, const QColor &color);

// The tender kind's mark: 1 services, 2 goods; a null pixmap for the others.
QPixmap TenderKindBadge(int teminTuru);
