/*
 * Lays a label over a grid's viewport and ties its visibility to the dataset's isEmpty(), tested
 * again after a reset, cursor move, insert or removal.
 */
#include "EmptyGridText.h"

#include "SqlDataSet.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

QString EmptyGridText()
{
    return QStringLiteral("< Tabloda Gösterilecek Kayıt Yok >");
}

QLabel *ShowEmptyGridText(QTableView *grid, SqlDataSet *rows, const QString &objectName)
{
    auto *label = new QLabel(EmptyGridText(), grid->viewport());
    label->setObjectName(objectName);
    (new QVBoxLayout(grid->viewport()))->addWidget(label, 0, Qt::AlignCenter);
    const auto followRows = [rows, label] { label->setVisible(rows->isEmpty()); };
    QObject::connect(rows, &SqlDataSet::reset, label, followRows);
    QObject::connect(rows, &SqlDataSet::currentChanged, label, followRows);
    QObject::connect(rows, &SqlDataSet::rowInserted, label, followRows);
    QObject::connect(rows, &SqlDataSet::rowRemoved, label, followRows);
    // Sets the first state, as a dataset that is already open may send no signal.
    followRows();
    return label;
}
