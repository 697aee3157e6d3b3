#pragma once

#include <QIcon>
#include <QList>

// A numbered set of icons that screens refer to by index, as their actions
// and caption images do.
class ImageList
{
public:
    void add(const QIcon &icon) { icons_.append(icon); }
    qsizetype count() const { return icons_.size(); }
    // A null icon for an index the list does not hold.
    QIcon icon(int index) const;

private:
    QList<QIcon> icons_;
};
