#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// The values a new row of a person's tables starts with on the personnel
// screen, by column name; every row carries the person's id.

// TIP 0 for the person's own disability grid, 1 for the relatives'.
QVariantMap NewDisabilityRow(int personId, int tip);
QVariantMap NewChildRow(int personId);
QVariantMap NewPrivateInsuranceRow(int personId);
QVariantMap NewExtraRaiseRow(int personId);
QVariantMap NewLeaveLedgerRow(int personId);
// SIRA_NO follows the person's highest petition number.
QVariantMap NewPetitionRow(int personId, const QDate &today);

// The private insurance types (1 to 5) with the share of the premium that
// choosing a type proposes; an unknown type has no text and proposes nothing.
QString PrivateInsuranceTypeText(int tip);
int ProposedEvaluationRate(int tip);
