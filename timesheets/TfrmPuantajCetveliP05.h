#pragma once

#include "SweepingSheet.h"

// Street sweeping once a day: a day is swept or not.
class TfrmPuantajCetveliP05 : public SweepingSheet
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP05(QWidget *parent = nullptr)
        : SweepingSheet(SweepKindP05(), parent)
    {}
};

// As P05, with the size and two coefficients typed as expressions.
class TfrmPuantajCetveliP05_1 : public SweepingSheet
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP05_1(QWidget *parent = nullptr)
        : SweepingSheet(SweepKindP05_1(), parent)
    {}
};

// Open the sheet of a P05 or P05_1 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP05(int dosyaPozId, int mode);
void ShowPuantajCetveliP05_1(int dosyaPozId, int mode);
