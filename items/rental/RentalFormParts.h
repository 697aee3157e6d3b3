#pragma once

#include <QPixmap>
#include <QString>

class AmountEdit;
class QComboBox;
class QWidget;
class SqlDataSet;
struct ItemFileContext;

// Editors the rental and fuel item forms share.

// An amount editor in the general format (as many decimals as the value has)
// bound to the field.
AmountEdit *BoundAmount(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field);
// "Akaryakıt Tipi" (EDAKARYAKIT_ID) on AKARYAKIT_ID; a choice counts as a
// change by the user.
QComboBox *FuelKindBox(QWidget *parent, SqlDataSet *rows);
// Fills it with the fuel kinds priced in the years of the file's work.
void LoadFuelKinds(QComboBox *box, const ItemFileContext &file);
// TAM_MESAI and YARIM_MESAI from the general settings as they are now.
void TakeShiftHours(SqlDataSet &item);
// The sample of a kind-12 timesheet layout: 1 marks, 2 numbers on working
// days.
QPixmap TimesheetLayoutPicture(int layout);
