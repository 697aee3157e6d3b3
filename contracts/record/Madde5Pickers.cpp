/*
 * Keeps the stored method and four index numbers in members and shows them through combo boxes.
 * show loads the members and fills the lists, a user's pick changes one member and emits edited,
 * and read returns the members, not what the boxes display. refresh then sets what is visible and
 * enabled from the caller's record, so it is needed after show.
 */
#include "Madde5Pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QWidget>

Madde5Pickers::Madde5Pickers(QWidget *page, QGridLayout *grid, int firstRow)
    : QObject(page), indices_(AllIndexChoices())
{
    RdMadde5A = new QComboBox(page);
    RdMadde5A->setObjectName(QStringLiteral("RdMadde5A"));
    RdMadde5A->addItem(QStringLiteral("1- Temel Endeksler Kullanılacak"), 1);
    RdMadde5A->addItem(QStringLiteral("2- Endeks Seçeceğim"), 2);
    RdMadde5A->addItem(QStringLiteral("3- Özel Elle Giriş"), 3);
    connect(RdMadde5A, &QComboBox::activated, this, [this] {
        madde5_123_ = RdMadde5A->currentData().toInt();
        emit edited();
    });
    // The method sits one row above the coefficients, so firstRow must be at least 1. With
    // firstRow 5 it takes row 4 and the pickers take rows 7 to 10.
    grid->addWidget(RdMadde5A, firstRow - 1, 2);

    YEndeks = picker(page, "YEndeks", yEndeks_);
    YEndeks2 = picker(page, "YEndeks2", yEndeks2_);
    YEndeks3 = picker(page, "YEndeks3", yEndeks3_);
    MEndeks = picker(page, "MEndeks", mEndeks_);
    grid->addWidget(YEndeks, firstRow + 2, 2);
    grid->addWidget(YEndeks2, firstRow + 3, 2);
    grid->addWidget(YEndeks3, firstRow + 4, 2);
    grid->addWidget(MEndeks, firstRow + 5, 2);
}

QComboBox *Madde5Pickers::picker(QWidget *page, const char *name, std::optional<int> &target)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    // The handler holds a reference to target, so the argument must be a member of this object and
    // not a local. activated comes from user picks only, so filling the list leaves target alone.
    connect(box, &QComboBox::activated, this, [this, box, &target] {
        target = box->currentData().toInt();
        emit edited();
    });
    return box;
}

void Madde5Pickers::fill(QComboBox *box, const QList<IndexChoice> &choices, std::optional<int> value)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const IndexChoice &choice : choices)
        box->addItem(choice.text, choice.id);
    // findData gives -1 for a number the list lacks, so the box goes blank while the member keeps
    // the number.
    box->setCurrentIndex(value ? box->findData(*value) : -1);
}

void Madde5Pickers::show(const ContractFileValues &v)
{
    madde5_123_ = v.madde5_123;
    yEndeks_ = v.yEndeks;
    yEndeks2_ = v.yEndeks2;
    yEndeks3_ = v.yEndeks3;
    mEndeks_ = v.mEndeks;
    {
        const QSignalBlocker quiet(RdMadde5A);
        RdMadde5A->setCurrentIndex(RdMadde5A->findData(madde5_123_));
    }
    // Remembered so that refresh refills the first picker only when the date crosses the limit.
    fuelKinds_ = FuelRowApplies(v.ihaleIlanTarihi);
    fill(YEndeks, fuelKinds_ ? FuelKindChoices() : indices_, yEndeks_);
    fill(YEndeks2, indices_, yEndeks2_);
    fill(YEndeks3, indices_, yEndeks3_);
    fill(MEndeks, indices_, mEndeks_);
}

void Madde5Pickers::read(ContractFileValues &v) const
{
    v.madde5_123 = madde5_123_;
    v.yEndeks = yEndeks_;
    v.yEndeks2 = yEndeks2_;
    v.yEndeks3 = yEndeks3_;
    v.mEndeks = mEndeks_;
}

void Madde5Pickers::refresh(const ContractFileValues &v)
{
    const bool fuelRow = FuelRowApplies(v.ihaleIlanTarihi);
    // From the notice date on the "b1" picker holds a fuel kind, before it
    // an index; its stored number is read against the list now in force.
    if (fuelRow != fuelKinds_) {
        fuelKinds_ = fuelRow;
        // Only the list changes. A stored 3 stays 3 and shows as entry 3 of the new list, or blank
        // if there is none.
        fill(YEndeks, fuelRow ? FuelKindChoices() : indices_, yEndeks_);
    }
    RdMadde5A->setVisible(v.madde5Abc == 1);
    const bool choose = v.madde5_123 == 2;
    for (QComboBox *box : {YEndeks, YEndeks2, YEndeks3, MEndeks})
        box->setVisible(choose);
    // The second picker depends on the date as well: it can be visible yet disabled.
    YEndeks2->setEnabled(fuelRow);
}
