#pragma once

#include "FileOptions.h"

#include <QWidget>

class AmountEdit;

// The daily normal working hours of a service file (page 4).
class GbMesaiSaati : public QWidget
{
    Q_OBJECT
public:
    explicit GbMesaiSaati(QWidget *parent = nullptr);

    void showValues(const FileOptions &o);
    void readValues(FileOptions &o) const;

signals:
    void changed();

private:
    AmountEdit *EDNORMAL_MESAI;
};
