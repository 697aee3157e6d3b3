#pragma once

#include <QDate>
#include <QString>

// Time-extension decisions (DOSYA_SURE_UZATIM): each adds its days to the
// contract's end date, which itself never changes.

// QSureUzatim: the decisions by approval date, with the end date before and
// after each.
QString TimeExtensionListSql();

// What a new decision starts from: the number after the greatest one and the
// end date with every decision so far (the contract's end when none; null
// when the file has no end date).
struct NewExtension
{
    bool hasEarlier = false;
    QString ekSureNo;
    QDate previousEnd;
};
NewExtension PrepareNewExtension(int dosyaId, const QDate &contractEnd);

// The end date after granting the days; null without a previous end.
QDate ExtendedEnd(const QDate &previousEnd, int days);

// The contract's end with all granted days (YENITARIH of the latest decision).
QDate EndWithExtensions(int dosyaId, const QDate &contractEnd);
int ExtensionCount(int dosyaId);

// The checks of the dialog, in order; empty when the decision may be saved.
struct ExtensionValues
{
    QString ekSureNo;
    QDate basvuruTarihi;
    bool hasDays = false;
    QDate olurTarihi;
    QString onay, onayUnvan, gerekce;
};
enum class ExtensionField
{
    None,
    Number,
    ApplicationDate,
    Days,
    ApprovalDate,
    Official,
    Title,
    Reason
};
struct ExtensionCheck
{
    ExtensionField field = ExtensionField::None;
    QString message;
};
ExtensionCheck CheckExtension(const ExtensionValues &values);
extern const QString kRepeatedExtensionText;
