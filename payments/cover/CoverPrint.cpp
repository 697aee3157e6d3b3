/*
 * Gathers the figures of one payment's cover into named, read-only datasets and prints the cover
 * report from them. The constructor defines the queries and binds the file's and the payment's
 * keys; Prepare runs them, so it has to come before the print, and PrintCover calls it first.
 * PrintCover then fills gReportValues and, for some electricity files, holds the guard that
 * exchanges dataset names until PrintReport returns. The global report values and the object names
 * in the data module are shared state: the values stay after the print, the names go back.
 */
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
    // An inactive guard leaves pairs_ empty, so the destructor's swap has nothing to walk and
    // needs no flag of its own.
    explicit UntaxedBtvScope(bool active)
    {
        if (!active)
            return;
        DmDosyaElektrik *e = TdmDosya::instance()->Elektrik;
        pairs_ = {{e->qBTVFF, e->qBTVFFHesapYok}, {e->qBTVFFToplam, e->qBTVFFToplamHesapYok}};
        swap();
    }
    // Swapping twice gives the first names back, and as a destructor this also runs when the print
    // is left by an exception.
    ~UntaxedBtvScope() { swap(); }
    // A copy would swap the names once more on its own destruction and leave them exchanged.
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
    // The calculating function is used here even for a payment that may be written, not the
    // storing procedure that CoverSheet::readRecord picks in that case.
    QHakedisKapak = dataSet("QHakedisKapak",
                            QStringLiteral("SELECT * FROM FN_HAKEDIS_KAPAK_HESAPLA(:PrmDosyaID, "
                                           ":PrmHakedisID, 2, 2)"));
    // Numbers above 0 are also the condition in CoverSheet::deductionsTotal, which supplies
    // Kesinti_Toplam.
    QHakedisKesinti =
        dataSet("QHakedisKesinti",
                QStringLiteral("SELECT * FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID "
                               "AND SIRA_NO > 0 ORDER BY SIRA_NO, ID"));
    // The numbers are negative, so descending order prints -1, -2, -3, which are the lines c1, c2,
    // c3.
    qHakedisKesintiDetay =
        dataSet("qHakedisKesintiDetay",
                QStringLiteral("SELECT * FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID "
                               "AND SIRA_NO < 0 ORDER BY SIRA_NO DESC, ID"));
    // Without coalesce a null in either column would make the sum null; 1000 with no price
    // difference gives 1000.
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
    // Per tax type: its heading, each item of the type that earned in this
    // payment with its own tax, and the type's total as stored.
    qOIVHesapKalem = dataSet(
        "qOIVHesapKalem",
        QStringLiteral(
            "WITH k AS (SELECT coalesce(p.OIV_TIP_ID, 1) AS OIV_TIP_ID, p.DOSYA_POZ_ID, p.KODU, "
            "p.TANIMI, coalesce(FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, "
            "p.BIRIM_FIYATI::numeric, FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, "
            "p.RESMITATILCALISMA), 2), 0) - coalesce(FN_MIKTAR_TUTARI(m.ONCEKI_MIKTAR::numeric, "
            "p.BIRIM_FIYATI::numeric, FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, "
            "p.RESMITATILCALISMA), 2), 0) AS TUTAR FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON "
            "p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE m.HAKEDIS_ID = :PrmHakedisID AND "
            "p.PUANTAJ_CETVEL_ID = 26), "
            "t AS (SELECT d.OIV_TIP_ID, d.ESAS_TUTAR, d.ORAN, d.OIV_TUTAR, o.SIRA, o.KOD || '. ' "
            "|| o.ACIKLAMA AS TIP FROM HAKEDIS_OIV_DETAY d JOIN OIV_TIP o ON o.OIV_TIP_ID = "
            "d.OIV_TIP_ID WHERE d.HAKEDIS_ID = :PrmHakedisID) "
            "SELECT t.SIRA, 0 AS SATIR, '' AS KODU, t.TIP AS TANIMI, NULL::numeric AS TUTAR, "
            "t.ORAN * 100 AS ORAN, NULL::numeric AS OIV_TUTAR FROM t "
            "UNION ALL SELECT t.SIRA, 1, k.KODU, k.TANIMI, k.TUTAR, t.ORAN * 100, "
            "round(k.TUTAR * t.ORAN, 2) FROM k JOIN t ON t.OIV_TIP_ID = k.OIV_TIP_ID "
            "WHERE k.TUTAR <> 0 "
            "UNION ALL SELECT t.SIRA, 2, '', 'Toplam :', t.ESAS_TUTAR, t.ORAN * 100, "
            "t.OIV_TUTAR FROM t ORDER BY 1, 2, 3"));
    ElkSanTop = dataSet("ElkSanTop",
                        QStringLiteral("SELECT * FROM HAKEDIS_ELK_ARKA_KAPAK WHERE HAKEDIS_ID = "
                                       ":PrmHakedisID"));
}

// Parent and object name both matter: Prepare finds the datasets as children of this object, and
// the report finds them by name.
SqlDataSet *CoverPrintData::dataSet(const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, this);
    q->setObjectName(QString::fromLatin1(name));
    q->setReadOnly(true);
    // The keys are bound once, when the dataset is made, and just where the text names them;
    // Prepare reads again with the same keys.
    if (sql.contains(QLatin1String(":PrmDosyaID")))
        q->setParam(QStringLiteral("PrmDosyaID"), cover_.context().dosyaId);
    if (sql.contains(QLatin1String(":PrmHakedisID")))
        q->setParam(QStringLiteral("PrmHakedisID"), cover_.context().hakedisId);
    return q;
}

void CoverPrintData::Prepare()
{
    for (SqlDataSet *q : findChildren<SqlDataSet *>(QString(), Qt::FindDirectChildrenOnly)) {
        // This one waits for the procedure below to work out its rows.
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
    // The read has to stand between the call and the rollback, which takes the computed rows away.
    qKesintilerIcmali->close();
    OpenChecked(*qKesintilerIcmali);
    scratch.rollback();
}

void PrintCover(CoverPrintData &data, const CoverSheet &cover)
{
    data.Prepare();
    if (cover.electricityMode())
        TdmDosya::instance()->Elektrik->OpenAll();
    // Written for both kinds of file, since gReportValues outlives the print and could still hold
    // the value of the one before.
    gReportValues.LeftValues.insert(QStringLiteral("ElektrikIsi"), cover.electricityMode());
    gReportValues.LeftValues.insert(QStringLiteral("Kesinti_Toplam"),
                                    QVariant::fromValue(cover.deductionsTotal()));
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, and the print would see the ordinary names. With gElkFonDahil set the exchange
    // happens whatever gBtvHesaplansin says.
    UntaxedBtvScope untaxed(cover.electricityMode() && (gElkFonDahil || !gBtvHesaplansin));
    PrintReport(kFormKey);
}
