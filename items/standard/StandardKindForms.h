#pragma once

#include "StandardItemForm.h"

#include <functional>

// The item forms of the standard kinds that add nothing but their layout to
// the template. Each has its opener (argument AddMode), which the items list
// reaches through the kind's registered opener.

// Kind 4: with the vehicle/driver withholding split.
class TFrmDosyaPozKaydiP04 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP04();
};
// Kind 5.
class TFrmDosyaPozKaydiP05 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP05();
};
// Kind 17.
class TfrmDosyaPozKaydiP05_1 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP05_1();
};
// Kind 6.
class TFrmDosyaPozKaydiP06 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP06();
};
// Kind 9: one timesheet for all items; number and name only.
class TFrmDosyaPozKaydiP09 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP09();
};
// Kind 14.
class TFrmDosyaPozKaydiP14 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP14();
};
// Kind 16.
class TFrmDosyaPozKaydiP16 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP16();
};
// Kind 24.
class TfrmDosyaPozKaydiP22 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP22();
};

void ShowDosyaPozKaydiP04(bool AddMode);
void ShowDosyaPozKaydiP05(bool AddMode);
void ShowDosyaPozKaydiP05_1(bool AddMode);
void ShowDosyaPozKaydiP06(bool AddMode);
void ShowDosyaPozKaydiP09(bool AddMode);
void ShowDosyaPozKaydiP14(bool AddMode);
void ShowDosyaPozKaydiP16(bool AddMode);
void ShowDosyaPozKaydiP22(bool AddMode);

// Every standard kind built on the template: its kind number, its code, a
// new form (for the gallery) and its opener.
struct StandardKind
{
    int kind;
    QString code;
    std::function<StandardItemForm *()> make;
    void (*open)(bool addMode);
};
const QList<StandardKind> &StandardKinds();
