#pragma once

#include <QObject>

class BandedGrid;

// Frames the focused row of the staff sheet in red, 3 pixels wide, across
// the grid's fixed band and its scrolling part: with 31 day columns a row is
// easily lost. Lives as long as the grid.
class P01FocusedRowFrame : public QObject
{
    Q_OBJECT
public:
    explicit P01FocusedRowFrame(BandedGrid *grid);
};
