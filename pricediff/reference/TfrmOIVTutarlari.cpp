/*
 * Describes the communication-tax rates to the shared pivot screen. ORAN is multiplied by 100 in
 * the query, so a stored 0.10 arrives as 10 for the percent mask.
 */
#include "TfrmOIVTutarlari.h"

#include "GridFields.h"
#include "MemTable.h"

#include <QTableView>

TfrmOIVTutarlari::TfrmOIVTutarlari()
    : TfrmOTVTutarlari(PivotScreen{
          QStringLiteral("frmOIVTutarlari"),
          QStringLiteral("Özel İletişim Vergisi Oranları - ÖİV"),
          0,
          QStringLiteral("SELECT OIV_TIP_ID AS ANAHTAR, KOD AS GTIP, ACIKLAMA FROM OIV_TIP "
                         "ORDER BY SIRA, OIV_TIP_ID"),
          QStringLiteral("SELECT OIV_TIP_ID AS ANAHTAR, TARIH, ORAN * 100 AS DEGER "
                         "FROM OIV_ORAN ORDER BY SATIRID"),
          QStringLiteral("0.00%"),
          {{QStringLiteral("GTIP"), QStringLiteral("Kod")},
           {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
          QStringLiteral("ÖİV bilgileri bulunamadı"),
          false})
{
    // The base constructor has already sized the columns to their contents, so this width wins;
    // another showPivot would size the column anew.
    GridPivot->setColumnWidth(TblPivot->columnIndex(QStringLiteral("ACIKLAMA")), 520);
}

void ShowOIVTutarlari()
{
    TfrmOIVTutarlari form;
    form.exec();
}
