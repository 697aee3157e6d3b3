/*
 * Gives the reference screens a common year combo, layout, year filter and restore sequence. The
 * functions keep no state of their own; the widgets and the data set belong to the calling screen.
 */
#include "ReferenceScreenParts.h"

#include "DbHelpers.h"
#include "ReferenceTables.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QComboBox *NewYearCombo(int lowestYear, QWidget *parent)
{
    auto *years = new QComboBox(parent);
    years->setObjectName(QStringLiteral("CbYil"));
    // Qt makes the first item added to an empty combo current, so the screen opens on this year.
    for (int year : ReferenceYears(QDate::currentDate().year(), lowestYear))
        years->addItem(QString::number(year), year);
    return years;
}

void LayOutYearScreen(QWidget *client, QComboBox *years, QWidget *grid, QLayout *actions)
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yıl"), client));
    top->addWidget(years);
    top->addStretch();
    auto *layout = new QVBoxLayout(client);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(actions);
}

void ShowOnlyYear(SqlDataSet &rows, int year)
{
    // The year is captured by value because the filter outlives this call. Changing the year means
    // setting a new filter, not a new query parameter.
    rows.setFilter([year](const DataRow &row) { return row.asInt(QStringLiteral("YIL")) == year; });
}

void RestoreBehindProgress(const QString &title, SqlDataSet &rows,
                           const std::function<void()> &restore)
{
    ShowProgress(title + QStringLiteral(" Yenileme İşlemi.."),
                 title + QStringLiteral(" Yenileniyor."),
                 QStringLiteral("Yenileme İşlemi Devam Ederken Lütfen Bekleyiniz..."), true, 100);
    try {
        restore();
    } catch (...) {
        // The popup goes first, so a failing requery cannot leave it on screen.
        CloseProgress();
        RequeryDataSet(rows);
        throw;
    }
    CloseProgress();
    RequeryDataSet(rows);
}
