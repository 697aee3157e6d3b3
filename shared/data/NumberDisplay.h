#pragma once

#include "FieldBinding.h"
#include "FieldValue.h"

#include <QString>

#include <optional>

// One display mask, three places: a grid column, a bound line edit and the
// memory tables reports read all show an amount through FormatNumber, so a
// payment document never disagrees with the screen it came from.
DisplayFormat numberDisplay(const QString &mask);

// A line edit shows the masked Turkish form and reads back what a user types
// in it: "." groups thousands, "," separates decimals, the mask's fixed text
// ("TL") may stay. A text that is not a number is refused with a message.
TextFormat numberTextFormat(const QString &mask);

std::optional<Decimal> parseDisplayedNumber(const QString &mask, const QString &text);

class QTableView;
class SqlDataSetModel;

// The session's formats by tag (NumberFormatRules.h) for the amount fields of
// a grid's dataset model: grids and banded grids read their tags by the table
// of each, dataset fields by theirs, from the active file's decimals or the
// program-wide ones. Fields with a tag the table does not know keep their
// format. Called again when the active file changes its decimals.
void ApplyGridNumberFormats(QTableView *grid);
void ApplyBandedGridNumberFormats(QTableView *grid);
void ApplyFieldDisplayFormats(SqlDataSetModel *model, bool programWide);
