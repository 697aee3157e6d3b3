/*
 * Builds a small frameless window that stays on top and shows the program title above a line
 * saying that the database server is being connected.
 */
#include "FrmSplash.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmSplash::TFrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Tarvelo"), this);
    title->setObjectName(QStringLiteral("LblTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #1f3c66;"));
    auto *text = new QLabel(QStringLiteral("Veritabanı sunucusuna bağlanılıyor..."), this);
    text->setObjectName(QStringLiteral("LblText"));
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(text, 0, Qt::AlignCenter);
    setStyleSheet(QStringLiteral("TFrmSplash { background: #eef3fa; border: 1px solid #1f3c66; }"));
    // A QWidget subclass paints the background and border from its style sheet only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    resize(420, 180);
}
