#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// One entry of a look-up list.
struct LookupItem
{
    int id = 0;
    QString name;
};

// The provinces, by name.
QList<LookupItem> Provinces();
// The districts of the province, by name; none for 0.
QList<LookupItem> Districts(int sehirId);

// A private-pension auto-enrolment plan, by the size of the employer.
struct PensionPlan
{
    int id = 0;
    QString aciklama;
    QVariant minCalisan; // NULL when open
    QVariant maxCalisan;
    QDate baslama; // invalid when the plan has no start yet
};
QList<PensionPlan> PensionPlans();

// Saving the firm writes its staff's pension periods only while the active
// payment and file may change, and only for a plan that has a start date.
bool PensionEnrolmentDue(int besId, const QList<PensionPlan> &plans);
// Runs the enrolment of the firm's staff; AppError with the server's text.
void EnrolFirmStaffInPension(int firmaId);

// The firm's contract files (parameter PrmFirmaID).
QString FirmFilesSql();
// The staff of a file's timesheets with the dates of their latest entry into
// that file's work (parameter PrmDosyaID).
QString FileStaffSql();
