/*
 * Builds the read-only data sets behind the electricity part of a payment and opens or closes them
 * as one group. The constructor makes each one through a local helper that hooks up its parameter
 * binding and adds it to all_, the list that OpenAll and CloseAll walk. Parameters come from the
 * session globals at the moment of opening, so a change of payment shows only after OpenAll has
 * run again. The meter row sets are details of qDosyaPozP21, and QP21BTVMUAF also reads
 * qElkFonlari through a lookup, which is why those two open before the rest.
 */
#include "DmDosyaElektrik.h"

#include "DmDosyaQuery.h"
#include "NumberFormat.h"
#include "Session.h"

namespace {

const QString kPrmHakedisID = QStringLiteral("PrmHakedisID");

// Only the payment id stays a bound parameter; the two switches are written into the text as
// integers, so btvSql(1, 5) ends in "(:PrmHakedisID, 1, 5)".
QString btvSql(int onceki, int yuzde)
{
    return QStringLiteral("SELECT * FROM SP_BTVYE_ESAS_TUKETIMLER(:PrmHakedisID, %1, %2)")
        .arg(onceki)
        .arg(yuzde);
}

// The tax base is the consumption at the unit price plus the price
// difference entered on the meter rows; a row without one adds nothing.
const QString kBtvEsas =
    QStringLiteral("(v.FF_ESAS_MIKTAR * v.BIRIM_FIYATI::numeric + coalesce(v.FFTUTAR, 0))");

// FIYAT_FARKI is the amount times the index growth: 100 units at 2.00 with A1 = 50 and A2 = 55
// give 200 * 0.1 = 20.00. An index that is null, zero or negative gives 0, which also keeps A1
// from dividing by zero. With vergili false the two tax columns are still there as constant 0, so
// both variants have the same columns.
QString btvFFSql(bool vergili)
{
    return QStringLiteral("SELECT v.*, CASE WHEN v.A1 > 0 AND v.A2 > 0 THEN "
                          "round(round(v.FF_ESAS_MIKTAR, 2) * v.BIRIM_FIYATI::numeric * "
                          "(v.A2::numeric / v.A1::numeric - 1), 2) ELSE 0 END AS FIYAT_FARKI, "
                          "%1 AS BTV_ESAS_TUTAR, %2 AS BTV FROM V_BTV_FIYAT_FARKI v "
                          "WHERE v.HAKEDIS_ID = :PrmHakedisID "
                          "ORDER BY v.DOSYA_POZ_ID, v.DONEM DESC, v.ORAN DESC")
        .arg(vergili ? kBtvEsas : QStringLiteral("0"),
             vergili ? kBtvEsas + QStringLiteral(" * v.ORAN1 / 100") : QStringLiteral("0"));
}

QString btvFFToplamSql(bool vergili)
{
    // Each row is rounded before it is summed: two rows with a base of 10.30 at 5 % give 0.52 +
    // 0.52 = 1.04, not 1.03. The CASE has no ELSE, so an item without a row at that rate gets null
    // in the column, not 0.
    auto column = [vergili](int oran) {
        return vergili ? QStringLiteral("sum(CASE WHEN v.ORAN1 = %1 THEN round(%2 * v.ORAN1 / 100, "
                                        "2) END)")
                             .arg(oran)
                             .arg(kBtvEsas)
                       : QStringLiteral("0");
    };
    return QStringLiteral("SELECT v.DOSYA_POZ_ID, v.KODU || ' - ' || v.TANIMI AS KALEM, "
                          "%1 AS \"1\", %2 AS \"5\" FROM V_BTV_FIYAT_FARKI v "
                          "WHERE v.HAKEDIS_ID = :PrmHakedisID "
                          "GROUP BY v.DOSYA_POZ_ID, v.KODU, v.TANIMI ORDER BY v.DOSYA_POZ_ID")
        .arg(column(1), column(5));
}

} // namespace

DmDosyaElektrik::DmDosyaElektrik(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmDosyaElektrik"));
    // Registers a data set owned by this object. The handler reads gHakedisID when the set opens,
    // not now, so the same object serves whichever payment is active later.
    auto query = [this](const char *name, const QString &sql) {
        SqlDataSet *q = MakeDmQuery(this, name, sql);
        q->setReadOnly(true);
        q->on.beforeOpen = [](SqlDataSet &self) { self.setParam(kPrmHakedisID, gHakedisID); };
        all_.append(q);
        return q;
    };

    // The kind-23 items of the active file only; other files' meters have
    // no place in this payment.
    qDosyaPozP21 = query("qDosyaPozP21",
                         QStringLiteral("SELECT KODU || ' - ' || TANIMI AS TANIM, DOSYA_POZ_ID, "
                                        "TARIFE_TURU FROM DOSYA_POZ WHERE PUANTAJ_CETVEL_ID = 23 "
                                        "AND DOSYA_ID = :PrmDosyaID ORDER BY KODU, DOSYA_POZ_ID"));
    // Replaces the handler set by the helper, because this statement has a file parameter and no
    // payment parameter.
    qDosyaPozP21->on.beforeOpen = [](SqlDataSet &q) {
        q.setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    };

    // DISTINCT ON keeps one row per fund, the latest one dated on or before PrmTarih, with the
    // higher ID winning on equal dates. With rates from 1 January and 1 March and a payment
    // starting on 15 February, the January rate is taken. A fund whose rates all start later is
    // absent. The outer SELECT is there because DISTINCT ON forces the inner sort to begin with
    // FON_ID.
    qElkFonlari =
        query("qElkFonlari",
              QStringLiteral(
                  "SELECT r.* FROM (SELECT DISTINCT ON (o.FON_ID) o.ID, o.FON_ID, o.TARIH, "
                  "o.ORAN, f.FON_KOD, f.FON_ADI FROM ELK_FON_ORANLARI o "
                  "JOIN ELK_FONLARI f ON f.ID = o.FON_ID WHERE o.TARIH <= :PrmTarih "
                  "ORDER BY o.FON_ID, o.TARIH DESC, o.ID DESC) r ORDER BY r.FON_KOD, r.FON_ID"));
    qElkFonlari->on.beforeOpen = [](SqlDataSet &q) {
        q.setParam(QStringLiteral("PrmTarih"), gHakedisBasTarihi);
    };
    qElkFonlari->addCalculatedField(QStringLiteral("TANIM"), [](const DataRow &row) {
        return QVariant(
            row.asString(QStringLiteral("FON_ADI")) + QStringLiteral(" %") +
            FormatNumber(QStringLiteral(",0.#####"), row.asDecimal(QStringLiteral("ORAN"))));
    });

    // Maps the detail parameter to the master field that feeds it.
    const QMap<QString, QString> byItem{
        {QStringLiteral("PrmDosyaPozID"), QStringLiteral("DOSYA_POZ_ID")}};
    QP21REAKTIF = query("QP21REAKTIF",
                        QStringLiteral("SELECT * FROM PUANTAJ_21 WHERE HAKEDIS_ID = :PrmHakedisID "
                                       "AND DOSYA_POZ_ID = :PrmDosyaPozID AND (ENDUKTIF > 0 OR "
                                       "KAPASITIF > 0) ORDER BY ELK_FON_ID, SIRA_NO"));
    QP21BTVMUAF = query("QP21BTVMUAF",
                        QStringLiteral("SELECT * FROM PUANTAJ_21 WHERE HAKEDIS_ID = :PrmHakedisID "
                                       "AND DOSYA_POZ_ID = :PrmDosyaPozID "
                                       "ORDER BY ELK_FON_ID, SIRA_NO"));
    // L_ORAN is not in the table: it is found by matching ELK_FON_ID with FON_ID in qElkFonlari,
    // so that set must be open first.
    QP21BTVMUAF->addField(FieldInfo(QStringLiteral("L_ORAN"), FieldType::Float, FieldKind::Lookup));
    QP21BTVMUAF->setLookup(QStringLiteral("L_ORAN"), QStringLiteral("ELK_FON_ID"), qElkFonlari,
                           QStringLiteral("FON_ID"), QStringLiteral("ORAN"));
    // The null test leaves out rows whose fund has no rate in force; only a rate that was found
    // and equals 0 counts as exempt.
    QP21BTVMUAF->on.afterOpen = [](SqlDataSet &q) {
        q.setFilter([](const DataRow &row) {
            return !row.isNull(QStringLiteral("L_ORAN")) &&
                   row.asDecimal(QStringLiteral("L_ORAN")).isZero();
        });
    };
    qReaktifEnerjiTuketim =
        query("qReaktifEnerjiTuketim",
              QStringLiteral("SELECT * FROM V_REAKTIF_ENERJI WHERE HAKEDIS_ID = :PrmHakedisID "
                             "AND DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY ELK_FON_ID, SIRA_NO"));
    qDagitimBedeli =
        query("qDagitimBedeli",
              QStringLiteral("SELECT * FROM V_DAGITIM_BEDELI WHERE HAKEDIS_ID = :PrmHakedisID "
                             "AND DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY ELK_FON_ID, SIRA_NO"));
    for (SqlDataSet *detail : {QP21REAKTIF, QP21BTVMUAF, qReaktifEnerjiTuketim, qDagitimBedeli})
        detail->setMaster(qDosyaPozP21, byItem);

    // Makes a calculator that adds up the named columns. The list is captured by value because the
    // calculators run long after the constructor's locals are gone. Columns "4", "5", "9" and "10"
    // holding 10, 20, 0 and 5 give a c_TOPLAM of 35.
    auto total = [](const QStringList &funds) {
        return [funds](const DataRow &row) {
            Decimal sum;
            for (const QString &fund : funds)
                sum += row.asDecimal(fund);
            return QVariant::fromValue(sum);
        };
    };
    const QStringList funds5{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("9"),
                             QStringLiteral("10")};
    const QStringList funds1{QStringLiteral("6"), QStringLiteral("11")};
    qBTV = query("qBTV", btvSql(0, 5));
    qBTVOnceki = query("qBTVOnceki", btvSql(1, 5));
    qBTV1 = query("qBTV1", btvSql(0, 1));
    qBTV1Onceki = query("qBTV1Onceki", btvSql(1, 1));
    for (SqlDataSet *q : {qBTV, qBTVOnceki})
        q->addCalculatedField(QStringLiteral("c_TOPLAM"), total(funds5));
    for (SqlDataSet *q : {qBTV1, qBTV1Onceki})
        q->addCalculatedField(QStringLiteral("c_TOPLAM"), total(funds1));

    qBTVFF = query("qBTVFF", btvFFSql(true));
    qBTVFFToplam = query("qBTVFFToplam", btvFFToplamSql(true));
    qBTVFFHesapYok = query("qBTVFFHesapYok", btvFFSql(false));
    qBTVFFToplamHesapYok = query("qBTVFFToplamHesapYok", btvFFToplamSql(false));
}

void DmDosyaElektrik::OpenAll()
{
    // The fund rates first: the tax-exempt meter rows are found through them.
    qElkFonlari->close();
    qElkFonlari->open();
    // The master opens before its details, so that they find a current item to take PrmDosyaPozID
    // from.
    qDosyaPozP21->close();
    qDosyaPozP21->open();
    for (SqlDataSet *q : std::as_const(all_)) {
        // These two are already open in the order needed and are not read a second time.
        if (q == qElkFonlari || q == qDosyaPozP21)
            continue;
        q->close();
        q->open();
    }
}

void DmDosyaElektrik::CloseAll()
{
    for (SqlDataSet *q : std::as_const(all_))
        q->close();
}
