#pragma once

#include <QString>

class AmountEdit;
class DateEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SqlDataSet;

// The editors the labour item forms build their pages from.

template <class W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
// A number editor bound to the field; kind: the currency editor kind (1
// quantities and hours, 3 unit prices, 4 percentages).
AmountEdit *BoundNumberEdit(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field, int kind);
QCheckBox *BoundCheckBox(QWidget *parent, const char *name, const QString &caption, SqlDataSet *rows,
                         const QString &field);
// A "?" button that opens the explanation of the topic.
QPushButton *ExplanationButton(QWidget *parent, const char *name, int topic);
// Field names as the datasets report them, in any case.
bool SameField(const QString &a, const char *b);

// Runs a change of the form's rows with `busy` set, so that the form's own
// field handlers leave the values it writes alone.
template <class Change> void Quietly(bool &busy, Change change)
{
    const bool was = busy;
    busy = true;
    try {
        change();
    } catch (...) {
        busy = was;
        throw;
    }
    busy = was;
}

// The period group "gbSure" of a monthly item: its months and days, the
// missing-day rate and the net wage, each typed only while its box is
// ticked (otherwise computed, and a typed value would be overwritten).
struct LabourPeriodGroup
{
    QGroupBox *box;
    DateEdit *basTarih;
    DateEdit *bitTarih;
    QLineEdit *isinSuresi;
    AmountEdit *gunlukUcret;
    QCheckBox *eksikGunVar;
    QLabel *netMaasLabel;
    AmountEdit *netMaas;
    QCheckBox *netMaasVar;
};
LabourPeriodGroup BuildLabourPeriodGroup(QWidget *parent, SqlDataSet *item);

// The Madde 6 page "PMadde8": the item's percentage above the minimum wage
// and its staff type, in a group with the title given.
struct LabourMadde6Page
{
    QWidget *page;
    QGroupBox *group;
    AmountEdit *rate;
    QComboBox *staffType;
};
LabourMadde6Page BuildLabourMadde6Page(QWidget *parent, SqlDataSet *item, const QString &groupTitle);
