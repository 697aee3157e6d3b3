#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// What the gallery's sample database holds, for screens that open a record.
struct GallerySample
{
    int serviceFile = 0;
    int goodsFile = 0;
    int firm = 0;
    int unionId = 0;
    int unit = 1;
};

// One screen of the gallery: how to open it on the sample and, for a screen
// of several pages, how many there are and how to bring each up. A screen
// without pages is pictured once. A screen that completes some of its rows
// only in its own save (rows made from another row when that is stored)
// names that save; the other screens' rows are posted as they stand.
struct GalleryScreen
{
    QString name;
    std::function<QWidget *(const GallerySample &)> open;
    std::function<int(QWidget *)> pageCount = {};
    std::function<void(QWidget *, int)> showPage = {};
    // A wizard that opens at the size of its pages is pictured at that size,
    // not the gallery's screen.
    bool ownSize = false;
    std::function<void(QWidget *)> save = {};
};

// The pages of a screen are those of its tab or page widget of this name.
GalleryScreen WithPages(GalleryScreen screen, const QString &pageWidget);

// Every built screen, in the order the index lists them. A new screen joins
// the gallery with one entry here.
QList<GalleryScreen> GalleryScreens();
