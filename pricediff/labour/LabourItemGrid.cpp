/*
 * Builds row-selecting, non-editable table views over a MemTable and later narrows such a view to
 * the columns a user needs. The two steps are separate because the second depends on the columns
 * the model holds by then. It takes the model back from the view, so it can run again after a
 * reload.
 */
#include "LabourItemGrid.h"

#include "GridColumns.h"
#include "MemTable.h"
#include "NumberDisplay.h"

#include <QHeaderView>
#include <QTableView>

QTableView *NewLabourGrid(const char *name, MemTable *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    // setModel does not take ownership: the view belongs to its parent, while the model's owner
    // has to keep the model alive.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    FitGridColumns(view);
    return view;
}

void ShowLabourItemColumns(QTableView *grid, bool pensionerColumn)
{
    auto *items = qobject_cast<MemTable *>(grid->model());
    if (!items)
        return;
    const struct
    {
        const char *column, *title, *mask;
    } shown[] = {{"KODU", "Kodu", nullptr},
                 {"TANIMI", "Tanımı", nullptr},
                 {"BIRIM", "Birim", nullptr},
                 {"ISCISAY", "İşçi Sayısı", nullptr},
                 {"TOPLAMFF", "Fiyat Farkı", "0,.00 TL"},
                 {"TOPLAM_EMEKLI_KESINTI", "Emekli Kesintisi", "0,.00 TL"}};
    // Starting from all hidden lets a later call with pensionerColumn false remove a deduction
    // column that an earlier call had shown.
    for (int column = 0; column < items->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    for (const auto &s : shown) {
        const QString name = QLatin1String(s.column);
        if (!items->columns().contains(name, Qt::CaseInsensitive) ||
            (!pensionerColumn && name == QStringLiteral("TOPLAM_EMEKLI_KESINTI")))
            continue;
        items->setColumnTitle(name, QString::fromUtf8(s.title));
        if (s.mask)
            items->setDisplayFormat(name, numberDisplay(QLatin1String(s.mask)));
        grid->setColumnHidden(items->columnIndex(name), false);
    }
    FitGridColumns(grid);
}
