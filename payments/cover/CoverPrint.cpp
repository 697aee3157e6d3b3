#include "CoverPrint.h"

#include "CoverSheet.h"
#include "DbHelpers.h"
#include "DmDosya.h"
#include "DmDosyaElektrik.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

namespace {

const QString kFormKey = QStringLiteral("FrmHakedisKapak");

// The data module's tax queries swap names with their untaxed twins while
// the guard lives: the report reads them by name.
class UntaxedBtvScope
{
public:
    explicit UntaxedBtvScope(bool active)
    {
        if (!active)
            return;
        DmDosyaElektrik *e = TdmDosya::instance()->Elektrik;
        pairs_ = {{e->qBTVFF, e->qBTVFFHesapYok}, {e->qBTVFFToplam, e->qBTVFFToplamHesapYok}};
        swap();
    }
    ~UntaxedBtvScope() { swap(); }
    UntaxedBtvScope(const UntaxedBtvScope &) = delete;
    UntaxedBtvScope &operator=(const UntaxedBtvScope &) = delete;

private:
    void swap()
    {
        for (const auto &[taxed, untaxed] : pairs_) {
            const QString name = taxed->objectName();
            taxed->setObjectName(untaxed->objectName());
            untaxed->setObjectName(name);
        }
    }

    QList<std::pair<SqlDataSet *, SqlDataSet *>> pairs_;
};

} // namespace

CoverPrintData::CoverPrintData(const CoverSheet &cover, QObject *parent)
    : QObject(parent), cover_(cover)
{
    setObjectName(QStringLiteral("CoverPrintData"));
    QHakedisKapak = dataSet("QHakedisKapak",
                            QStringLiteral("SELECT * FROM FN_HAKEDIS_KAPAK_HESAPLA(:PrmDosyaID, "
                                           ":PrmHakedisID, 2, 2)"));
    QHakedisKesinti =
        dataSet("QHakedisKesinti",
                QStringLiteral("SELECT * FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID "
                               "AND SIRA_NO > 0 ORDER BY SIRA_NO, ID"));
    qHakedisKesintiDetay =
        dataSet("qHakedisKesintiDetay",
                QStringLiteral("SELECT * FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID "
                               "AND SIRA_NO < 0 ORDER BY SIRA_NO DESC, ID"));
    QHakedisIcmal = dataSet(
        "QHakedisIcmal",
        QStringLiteral("SELECT *, coalesce(HIZMET_TOPLAM, 0) + coalesce(TOPLAM_FIYAT_FARKI, 0) AS "
                       "HIZMET_TOPLAM_FF FROM HAKEDIS_ICMAL WHERE HAKEDIS_ID = :PrmHakedisID "
                       "ORDER BY SIRA_NO, ID"));
    qKesintilerIcmali =
        dataSet("qKesintilerIcmali", QStringLiteral("SELECT * FROM HAK_KESINTILER_RAPOR WHERE "
                                                    "DOSYAID = :PrmDosyaID ORDER BY ID"));
    QCokluKDV = dataSet("QCokluKDV", QStringLiteral("SELECT * FROM HAKEDIS_KDV WHERE HAKEDIS_ID = "
                                                    ":PrmHakedisID ORDER BY KDV_ORAN, ID"));
    const QString vatTable = QStringLiteral("SELECT * FROM KDV_HESAP_TABLOSU_RAPOR WHERE HAK_ID = "
                                            ":PrmHakedisID AND TIP = %1 ORDER BY KDV, ID");
    qCokluKDVYazdirMadde5 = dataSet("qCokluKDVYazdirMadde5", vatTable.arg(5));
    qCokluKDVYazdirMadde6 = dataSet("qCokluKDVYazdirMadde6", vatTable.arg(6));
    qTevkifatHesaplari = dataSet(
        "qTevkifatHesaplari",
        QStringLiteral("SELECT * FROM TEVKIFAT_HESAP_TABLOSU_RAPOR WHERE HAK_ID = :PrmHakedisID "
                       "ORDER BY KDV, KDV_TEVKIFATI, DURUM, ID"));
    qHakedisOIVDetay = dataSet(
        "qHakedisOIVDetay",
        QStringLiteral("SELECT d.ID, t.KOD || '. ' || t.ACIKLAMA AS TIP, d.ESAS_TUTAR, "
                       "d.ORAN * 100 AS ORAN, d.OIV_TUTAR FROM HAKEDIS_OIV_DETAY d JOIN OIV_TIP t "
                       "ON t.OIV_TIP_ID = d.OIV_TIP_ID WHERE d.HAKEDIS_ID = :PrmHakedisID "
                       "ORDER BY t.SIRA, d.ID"));
    ElkSanTop = dataSet("ElkSanTop",
                        QStringLiteral("SELECT * FROM HAKEDIS_ELK_ARKA_KAPAK WHERE HAKEDIS_ID = "
                                       ":PrmHakedisID"));
}

SqlDataSet *CoverPrintData::dataSet(const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, this);
    q->setObjectName(QString::fromLatin1(name));
    q->setReadOnly(true);
    if (sql.contains(QLatin1String(":PrmDosyaID")))
        q->setParam(QStringLiteral("PrmDosyaID"), cover_.context().dosyaId);
    if (sql.contains(QLatin1String(":PrmHakedisID")))
        q->setParam(QStringLiteral("PrmHakedisID"), cover_.context().hakedisId);
    return q;
}

void CoverPrintData::Prepare()
{
    for (SqlDataSet *q : findChildren<SqlDataSet *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (q == qKesintilerIcmali)
            continue;
        q->close();
        OpenChecked(*q);
    }
    // The file's deductions by payment are worked out for this print only:
    // the rows are read, then given back, so a print neither writes into an
    // archived file nor meets another user's print of the same file.
    TransactionGuard scratch;
    // A procedure call cannot be prepared: the file's number is ours, a whole number.
    ExecSql(QStringLiteral("CALL SP_HAK_KESINTILER_ICMALI(%1)").arg(cover_.context().dosyaId));
    qKesintilerIcmali->close();
    OpenChecked(*qKesintilerIcmali);
    scratch.rollback();
}

void PrintCover(CoverPrintData &data, const CoverSheet &cover)
{
    data.Prepare();
    if (cover.electricityMode())
        TdmDosya::instance()->Elektrik->OpenAll();
    gReportValues.LeftValues.insert(QStringLiteral("ElektrikIsi"), cover.electricityMode());
    gReportValues.LeftValues.insert(QStringLiteral("Kesinti_Toplam"),
                                    QVariant::fromValue(cover.deductionsTotal()));
    UntaxedBtvScope untaxed(cover.electricityMode() && (gElkFonDahil || !gBtvHesaplansin));
    PrintReport(kFormKey);
}
