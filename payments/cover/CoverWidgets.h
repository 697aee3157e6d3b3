#pragma once

#include "NumberCellDelegate.h"

#include <QString>
#include <QVariant>

class AmountEdit;
class QLineEdit;
class QTableWidgetItem;
class QWidget;

// The read-only figures and texts the cover pages show.
AmountEdit *ShownAmount(QWidget *parent, const QString &name);
QLineEdit *ShownText(QWidget *parent, const QString &text, int characters = 0);
// A stored date as the covers print it ("31.05.2024"); empty for none.
QString CoverDateText(const QVariant &value);

// A grid cell the cover fills: selectable, not typed in unless the caller
// allows it; numbers stand to the right.
QTableWidgetItem *ShownCell(const QString &text, bool number = false);

// An amount column that holds the amount itself and shows it as "1.234,50".
class AmountCellDelegate : public NumberCellDelegate
{
public:
    explicit AmountCellDelegate(QObject *parent);
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
