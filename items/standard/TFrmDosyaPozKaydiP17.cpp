/*
 * Writes kind 18 into the row twice, when it is created and again just before it is posted, so
 * that another value set in between does not reach the table.
 */
#include "TFrmDosyaPozKaydiP17.h"

#include "SqlDataSet.h"

namespace {

constexpr int kKind = 18;

QPointer<TFrmDosyaPozKaydiP17> frmDosyaPozKaydiP17;

} // namespace

TFrmDosyaPozKaydiP17::TFrmDosyaPozKaydiP17() : StandardItemForm(kKind, QStringLiteral("P17- Düz Metraj"), {})
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP17"));
}

void TFrmDosyaPozKaydiP17::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), kKind);
}

void TFrmDosyaPozKaydiP17::beforeItemPost(SqlDataSet &item)
{
    item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), kKind);
}

void ShowDosyaPozKaydiP17(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP17, AddMode);
}
