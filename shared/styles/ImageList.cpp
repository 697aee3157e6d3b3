/*
 * Looks up an icon by its position, counted from 0.
 */
#include "ImageList.h"

QIcon ImageList::icon(int index) const
{
    // QList::at() needs a valid index.
    if (index < 0 || index >= icons_.size())
        return {};
    return icons_.at(index);
}
