#pragma once

#include "AttendanceCodes.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class GroupedDataSetModel;
class QLabel;
class QTableView;
class SqlDataSet;

// The attendance codes ("Puantaj Cetveli Mesai Tür Tanımları"), grouped by
// their group. Editable: from the main window, with the record dialog,
// deleting, printing and in-place edits that pass the record's checks.
// Read-only: docked into a timesheet's side panel as its legend, without
// buttons.
class TFrmMesaiTurTanim : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmMesaiTurTanim(bool editable);

    SqlDataSet *QMesaiTur;
    QTableView *GridMesaiTur;
    GroupedDataSetModel *GroupedMesaiTur;
    QLabel *LblKayit;
    QWidget *PnlButonlar;
    QAction *AcYeni;
    QAction *AcDuzelt;
    QAction *AcSil;
    QAction *AcYazdir;

    bool isEditable() const { return editable_; }
    // The record dialog on a new code or the focused one.
    void openRecord(bool addMode);
    // A typed cell of the grid: the focused code with that field changed,
    // checked and saved like the record dialog's save. Refused with the
    // check's or the server's text; the grid then shows the stored row.
    void commitCell(int dataSetRow, const QString &field, const QVariant &value);
    // Whether a cell of the code may be typed into: nothing of built-in codes
    // 9 and 10, nor the worked-day and price-difference flags of 35 to 38.
    bool cellEditable(int dataSetRow, const QString &field) const;
    // Places the list into a timesheet's side panel.
    void dockInto(QWidget *panel);

private:
    void deleteCurrent();
    // Reads the codes again, the cursor back on the code of that id.
    void reload(const QVariant &mesaiId);
    void countRows();

    bool editable_;
};

// The one list there is; cleared when it is freed.
extern QPointer<TFrmMesaiTurTanim> FrmMesaiTurTanim;

// Modal (the main window): the editable list, freed when it closes; returns
// nullptr. Not modal: the read-only list placed into the panel and shown
// without waiting; the panel's owner frees it.
TFrmMesaiTurTanim *ShowMesaiTurTanim(bool modal, QWidget *panel = nullptr);
// The record dialog of the open editable list; nothing without one.
void ShowMesaiTurKaydi(bool addMode);
