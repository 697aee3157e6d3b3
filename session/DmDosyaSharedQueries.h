#pragma once

#include <QObject>

class SqlDataSet;

// The small shared queries of the main data module that the screens of other
// subsystems open by name. "File" parameters take gDosyaID as they open.
class DmDosyaSharedQueries : public QObject
{
    Q_OBJECT
public:
    explicit DmDosyaSharedQueries(QObject *parent = nullptr);

    // The units of a user: param USERID.
    SqlDataSet *qUserBirimList;
    // The attendance codes with their effect on pay, meals, transport and the
    // price-difference deduction.
    SqlDataSet *QMesaiTurHesap;
    // BAZ_ASGARI_TUTAR: the minimum wage of the active file's tender month.
    SqlDataSet *qBazAsgariTutar;
    // An item's generated sub-item by code: params PrmPOZ_ID, PrmPOZ_KODU.
    SqlDataSet *QDosyaYem;
    SqlDataSet *QDosyaYol;
    // The sub-items of an item: param PrmDosyaPozID.
    SqlDataSet *QDosyaPozDetay;
    SqlDataSet *QTemplate;
    // Free query; the caller sets its SQL.
    SqlDataSet *qEx;
};
