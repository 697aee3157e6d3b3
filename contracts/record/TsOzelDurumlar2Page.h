#pragma once

#include "FileOptions.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;

// Page 3 of the contract-file record, "Dosya Özel Ayarları 2": how the meal
// and transport deductions are counted in the timesheets. The page flow
// shows it only while its deduction group is shown.
class TsOzelDurumlar2Page : public QWidget
{
    Q_OBJECT
public:
    explicit TsOzelDurumlar2Page(QWidget *parent = nullptr);

    void showValues(const FileOptions &o);
    void readValues(FileOptions &o) const;
    // The deduction group is shown while meal or transport is paid in cash.
    void setMealOrTransport(bool paid);

signals:
    void changed();

private:
    QGroupBox *gbYYKesintiHesabi;
    QCheckBox *cbYolKesinti;
    QCheckBox *cbYemekKesinti;
};
