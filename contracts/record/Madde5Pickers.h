#pragma once

#include "ContractFileLookups.h"
#include "ContractFileRecord.h"

#include <QObject>

class QComboBox;
class QGridLayout;
class QWidget;

// The Madde-5 method choice and the four index pickers of the weight
// coefficients, placed beside the coefficient rows of the page. The picked
// values stay as stored until the user picks another one, also while a
// picker's list does not hold them.
class Madde5Pickers : public QObject
{
    Q_OBJECT
public:
    // The coefficient rows start at `firstRow` in the order a1, a2, b1, the
    // "b2" fuel row, the materials row, c.
    Madde5Pickers(QWidget *page, QGridLayout *grid, int firstRow);

    void show(const ContractFileValues &values);
    void read(ContractFileValues &values) const;
    // The show and enable rules of the method, the kind and the notice date.
    void refresh(const ContractFileValues &values);

signals:
    void edited();

private:
    QComboBox *picker(QWidget *page, const char *name, std::optional<int> &target);
    void fill(QComboBox *box, const QList<IndexChoice> &choices, std::optional<int> value);

    QComboBox *RdMadde5A;
    QComboBox *YEndeks;
    QComboBox *YEndeks2;
    QComboBox *YEndeks3;
    QComboBox *MEndeks;
    int madde5_123_ = 1;
    std::optional<int> yEndeks_, yEndeks2_, yEndeks3_, mEndeks_;
    bool fuelKinds_ = false;
    QList<IndexChoice> indices_;
};
