#pragma once

#include "LabourItemPass.h"

#include <QTabWidget>

class AmountEdit;
class MemTable;
class QLabel;

// The result pages of the Madde 6 tab, one per item unit ("Aylık",
// "Günlük", "Saatlik", "Artık Gün", "RT Saatlik"), without tab headers: the
// focused item's unit decides the page. The daily, hourly and surplus-day
// pages show their routine's result as lines of the tender and the payment
// month, on a page per staff kind, with the unit difference, its quantity
// and the item's total below.
class Madde6UnitPages : public QTabWidget
{
    Q_OBJECT
public:
    // `monthly` is the page of monthly items, which shows its own result.
    // With `pagePerStaffKind` the daily and hourly results give disabled
    // staff a page of their own as well.
    Madde6UnitPages(QWidget *monthly, bool pagePerStaffKind, QWidget *parent);

    // The routines' result rows of the focused item.
    MemTable *QDosyaFFMadde6Gun, *QDosyaFFMadde6Saat, *QDosyaFFMadde6ArtikGun;
    // The week-end work surcharge beside the overtime day wage, on the
    // normal and the retired daily page.
    AmountEdit *edGunNorFMUcretOran, *edGunEmeFMUcretOran;

    // The result rows a unit's routine fills; nullptr for monthly items.
    MemTable *resultOf(LabourPage page) const;
    // The unit's page and, for the daily, hourly and surplus-day units, the
    // lines of its result for the item.
    void showItem(LabourPage page, int staffType, int subItemKind,
                  const HourlyOvertimeKind &overtime);

    // The staff-kind pages of a unit (pcGunluk, pcSaatlik, pcRtSaatlik,
    // pcArtik); nullptr for monthly items.
    QTabWidget *staffPages(LabourPage page) const;
    // The disabled staff's surplus-day premium-base line under the given
    // caption, its own when empty; taken from the next item shown.
    void setPremiumBaseCaption(const QString &caption) { premiumBaseCaption_ = caption; }

private:
    struct Unit
    {
        QTabWidget *staff = nullptr;
        QList<MemTable *> lines; // per staff page
        QLabel *unitAmount = nullptr, *quantity = nullptr, *total = nullptr;
    };
    QWidget *buildUnit(LabourPage page, const QString &name, const QStringList &staffPages);
    Unit &unit(LabourPage page);
    const Unit &unit(LabourPage page) const;

    Unit units_[5];
    bool pagePerStaffKind_ = false;
    QString premiumBaseCaption_;
};
