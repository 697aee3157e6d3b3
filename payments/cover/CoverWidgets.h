#pragma once

#include <QString>
#include <QVariant>

class AmountEdit;
class QLineEdit;
class QWidget;

// The read-only figures and texts the cover pages show.
AmountEdit *ShownAmount(QWidget *parent, const QString &name);
QLineEdit *ShownText(QWidget *parent, const QString &text, int characters = 0);
// A stored date as the covers print it ("31.05.2024"); empty for none.
QString CoverDateText(const QVariant &value);
