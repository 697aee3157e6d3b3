#pragma once

#include "MergeSource.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

// The dataset slots templates address by number (1 to 135): filled before
// every print from the main data module, the report dialog and the screens
// open at that moment. A slot holds a SqlDataSet or a MemTable.
inline constexpr int ReportDataSetCount = 135;

// A live screen offers its datasets and memory tables to the slots under its
// screen key ("FrmYesilDefter"); components it does not list are found among
// its children by object name. The entry goes when the screen is destroyed.
// Without an announcement a top-level window of the key's object name serves.
void AnnounceReportScreen(const QString &screenKey, QWidget *screen,
                          const QHash<QString, QObject *> &components = {});
// The component of the live screen of that key; nullptr when the screen is
// not open or lacks it.
QObject *ReportScreenComponent(const QString &screenKey, const QString &component);
bool ReportScreenOpen(const QString &screenKey);

// What decides which rows of the slot table apply.
struct ReportSlotInputs
{
    QObject *dataModule = nullptr;   // the main data module
    QObject *reportDialog = nullptr; // the report dialog printing
    QString ilgiliForm;              // ILGILI_FORM of the report row
    int ffEkranNo = 0;               // the file's price-difference screen variant
    QString puantajTablo;            // the printed timesheet's table ("PUANTAJ_1")
    QWidget *timesheetForm = nullptr;
};

void ClearReportDataSets();
void FillReportDataSets(const ReportSlotInputs &inputs);
// The dataset of the slot; nullptr when empty or outside 1..135.
QObject *ReportDataSet(int slot);

// The slot numbers of a DATASET_LIST ("1, 3 ,1"); AppError naming the first
// token that is not a whole number from 1 to 135. An empty list has none.
QList<int> ParseDataSetList(const QString &list);
// Fills the slots and sets ReportDataSetList to the datasets of the list's
// slots in its order, an empty slot giving an empty entry.
void SelectReportDataSets(const QString &list, const ReportSlotInputs &inputs);
extern QList<QPointer<QObject>> ReportDataSetList;

// The dataset or memory table of that object name below the owner; nullptr
// when there is none (or no owner).
QObject *ReportDataSetChild(QObject *owner, const QString &name);

// The dataset as the merge reads it; nullptr for anything else.
std::unique_ptr<MergeSource> MergeSourceFor(QObject *dataSet);
