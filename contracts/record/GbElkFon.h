#pragma once

#include "FileOptions.h"

#include <QWidget>

class QLabel;
class QRadioButton;

// The electricity funds of a goods file (page 0): whether the funds are in
// the electricity unit price and, when they are not, whether the municipal
// consumption tax is computed.
class GbElkFon : public QWidget
{
    Q_OBJECT
public:
    GbElkFon(bool newFile, QWidget *parent = nullptr);

    void showValues(const FileOptions &o);
    void readValues(FileOptions &o) const;
    // "Elektrik Alımı" answered: the group follows it, and a new file takes
    // the answer as its funds answer.
    void setElektrikAlim(bool evet);

signals:
    void changed();

private:
    void fundsChanged(bool fonDahil);

    bool newFile_;
    bool loading_ = false;
    FileOptions options_;
    QRadioButton *edFonDahil;
    QRadioButton *edFonDahilHayir;
    QLabel *lblBTVHesaplansin;
    QWidget *edBTVHesaplansinBox;
    QRadioButton *edBTVHesaplansin;
    QRadioButton *edBTVHesaplansinHayir;
};
