#include "ReferenceScreenParts.h"

#include "DbHelpers.h"
#include "ReferenceTables.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"

#include <QComboBox>
#include <QDate>

QComboBox *NewYearCombo(int lowestYear, QWidget *parent)
{
    auto *years = new QComboBox(parent);
    years->setObjectName(QStringLiteral("CbYil"));
    for (int year : ReferenceYears(QDate::currentDate().year(), lowestYear))
        years->addItem(QString::number(year), year);
    return years;
}

void ShowOnlyYear(SqlDataSet &rows, int year)
{
    rows.setFilter(
        [year](const DataRow &row) { return row.asInt(QStringLiteral("YIL")) == year; });
}

void RestoreBehindProgress(const QString &title, SqlDataSet &rows,
                           const std::function<void()> &restore)
{
    ShowProgress(title + QStringLiteral(" Yenileme İşlemi.."), title + QStringLiteral(" Yenileniyor."),
                 QStringLiteral("Yenileme İşlemi Devam Ederken Lütfen Bekleyiniz..."), true, 100);
    try {
        restore();
    } catch (...) {
        CloseProgress();
        RequeryDataSet(rows);
        throw;
    }
    CloseProgress();
    RequeryDataSet(rows);
}
