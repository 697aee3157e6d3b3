#pragma once

#include <functional>

class NumberCellDelegate;
class QObject;

// The amount editor of a grid column of the wizard, shown with the grid
// format of the tag: a number confirmed with Enter posts its row at once, so
// what was typed is stored as the clerk goes.
NumberCellDelegate *PostingNumberCells(int tag, QObject *parent, std::function<void()> post);
