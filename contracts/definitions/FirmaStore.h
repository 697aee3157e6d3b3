#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class SpreadsheetSheet;
class SqlDataSet;

// The firm the list hands back in pick mode; callers clear it to 0 before
// opening the list and read it afterwards (above 0 is the choice).
extern int gSecilenFirmaID;

// The text columns of FIRMA the record edits, in the order of its pages.
const QStringList &FirmTextFields();

// A social-security premium reduction of the firm.
struct FirmExemption
{
    int id = 0; // 0 until stored
    int siraNo = 0;
    QDate basTarih;
    QDate bitTarih;
    Decimal hazineIndirimOrani = Decimal(5);
};

// One firm as the record dialog edits it. The exemption rows stay with the
// record until the firm is saved, so cancelling a firm leaves none behind.
struct FirmRecord
{
    int firmaId = 0; // 0 for a new firm
    QString rowVersion; // the stored row's version when it was read; the save checks it
    int turu = 0;    // 0 "Tüzel Kişi", 1 "Gerçek Kişi"
    int sehirId = 0; // province, 0 for none
    int ilceId = 0;  // district, 0 for none
    int besId = 0;   // private-pension plan, 0 for none
    QMap<QString, QString> texts;
    QList<FirmExemption> exemptions;

    QString text(const QString &field) const { return texts.value(field); }
};

FirmRecord ReadFirm(int firmaId);

struct FirmProblem
{
    QString message; // empty: the firm may be saved
    bool onCode = false;
};
// The checks of "Kaydet" in their order.
FirmProblem CheckFirm(const FirmRecord &record);

// Writes the firm and its exemption rows in one transaction and returns its
// id. An existing firm passes its name, authorised person and social-security
// number on to its files. AppError with the server's text; RowChangedError
// when another user saved or deleted the firm since it was read.
int SaveFirm(const FirmRecord &record);

int FirmFileCount(int firmaId);
void DeleteFirm(int firmaId);

// The row the search moves to: the first firm whose name begins with the
// text, else the first whose value in the focused field does; -1 for none.
// Compared in memory, without letter case the Turkish way.
int FindFirmRow(const SqlDataSet &firms, const QString &text, const QString &focusedField);

// Rows 2 to the last of the sheet: the code in column 1 picks the firm to
// update or add; name, address and authorised person come from columns 2-4
// when not empty. A row with an empty code is skipped. Returns the number of
// rows written; an error ends the import with the rows before it kept.
int ImportFirms(const SpreadsheetSheet &sheet);
