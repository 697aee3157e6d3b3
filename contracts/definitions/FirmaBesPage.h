#pragma once

#include "FirmaDetails.h"

#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

// "Bireysel Emeklilik" of the firm record: the auto-enrolment plans, of which
// the firm takes at most one.
class FirmaBesPage : public QWidget
{
    Q_OBJECT
public:
    FirmaBesPage(const QList<PensionPlan> &plans, QWidget *parent);

    QTableWidget *GridBes;

    const QList<PensionPlan> &plans() const { return plans_; }
    int besId() const { return besId_; }
    // Checks the plan of that id and no other; 0 unchecks all.
    void setBesId(int besId);

private:
    void checkChanged(QTableWidgetItem *item);

    QList<PensionPlan> plans_;
    int besId_ = 0;
};
