#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The report variables templates read, by name (case-insensitive), each
// with its default: texts empty, numbers 0, flags False, PuantajTablo "50",
// PrmAciklamaGorunsun True, KaseTip 1, R_EkKesintiAciklama "- Ek Kesinti".
class ReportVariables
{
public:
    ReportVariables();

    // Every variable back to its default.
    void reset();
    // False for a name that is not a report variable.
    bool value(const QString &name, QVariant &value) const;
    QVariant value(const QString &name) const;
    // Throws AppError for a name that is not a report variable.
    void set(const QString &name, const QVariant &value);
    // The values of the map whose names are report variables.
    void setKnown(const QVariantMap &values);
    int count() const { return int(values_.size()); }

private:
    QVariantMap values_; // by upper-case name
};
