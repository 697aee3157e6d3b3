/*
 * Builds a number editor that runs the given post callback when its input is confirmed and reports
 * the callback's errors.
 */
#include "PostingNumberCells.h"

#include "NumberCellDelegate.h"
#include "NumberFormatRules.h"
#include "ReportedErrors.h"

#include <QAbstractItemDelegate>

NumberCellDelegate *PostingNumberCells(int tag, QObject *parent, std::function<void()> post)
{
    auto *cells = new NumberCellDelegate(
        NumberFormatForTag(FormatPlace::Grid, tag, CurrentNumberFormatSettings())
            .value_or(NumberFormatRule{2, QStringLiteral(",0.00"), {}})
            .displayMask,
        parent);
    // Enter ends with SubmitModelCache, Esc does not. The queued call lets the view finish closing
    // the editor before the row is posted.
    QObject::connect(
        cells, &QAbstractItemDelegate::closeEditor, parent,
        [post = std::move(post)](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
            if (hint == QAbstractItemDelegate::SubmitModelCache)
                ReportErrors(post);
        },
        Qt::QueuedConnection);
    return cells;
}
