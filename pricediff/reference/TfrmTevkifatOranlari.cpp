/*
 * Builds a modal, read-only grid over the rows of one database function. The constructor does all
 * the work: it creates the dataset and the grid as children of the form, joins them through
 * SqlDataSetModel, runs the query, and then picks and fits the columns. ShowTevkifatOranlari holds
 * the form on the stack while exec() runs, so the rows are read anew at each showing.
 */
#include "TfrmTevkifatOranlari.h"

#include "ActionButton.h"
#include "DbHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TfrmTevkifatOranlari::TfrmTevkifatOranlari()
{
    setObjectName(QStringLiteral("frmTevkifatOranlari"));
    setWindowTitle(QStringLiteral("Tevkifat Oranları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 0);
    resize(900, 560);

    // The date columns are quoted since a name that starts with a digit and holds dots is no plain
    // SQL identifier. The field list below repeats the same spellings, so a renamed column has to
    // change in both places.
    QTevkifat =
        new SqlDataSet(QStringLiteral("SELECT TEVKIFAT_ID, TANIM, \"01.03.2013\", \"01.07.2017\", "
                                      "\"01.03.2021\" FROM SP_TEVKIFAT_ORANLARI()"),
                       this);
    QTevkifat->setObjectName(QStringLiteral("SP_TEVKIFAT_ORANLARI"));
    QTevkifat->setReadOnly(true);

    GridTevkifat = new QTableView(this);
    GridTevkifat->setObjectName(QStringLiteral("GridTevkifat"));
    GridTevkifat->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTevkifat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTevkifat->verticalHeader()->hide();
    GridTevkifat->setWordWrap(false);
    SqlDataSetModel::attach(GridTevkifat, QTevkifat);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridTevkifat, 1);
    layout->addLayout(ActionRow({}, {acClose}, this));

    OpenChecked(*QTevkifat);
    ShowOnlyFields(GridTevkifat, {{QStringLiteral("TEVKIFAT_ID"), QStringLiteral("Sıra No")},
                                  {QStringLiteral("TANIM"), QStringLiteral("Tanım")},
                                  {QStringLiteral("01.03.2013"), QStringLiteral("01.03.2013")},
                                  {QStringLiteral("01.07.2017"), QStringLiteral("01.07.2017")},
                                  {QStringLiteral("01.03.2021"), QStringLiteral("01.03.2021")}});
    FitGridColumns(GridTevkifat);
}

void ShowTevkifatOranlari()
{
    TfrmTevkifatOranlari form;
    form.exec();
}
