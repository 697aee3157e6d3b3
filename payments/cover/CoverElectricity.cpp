/*
 * Computes, stores and lists the fees and funds of one electricity payment. The constructor loads
 * the file's flags and the payment's start date, on which the rates and sums depend.
 * FillElektrikSanayi writes consumption rows from which the TRT share is taken, so they must be in
 * place before ComputeElectricityFunds, which writes the distribution fees and the cover row;
 * stored and FillFundTable read these back. Amounts are computed to four decimals and rounded to
 * two where they are added up or shown. FundUserLine holds the rules for the one line the user may
 * add.
 */
#include "CoverElectricity.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "NumberFormat.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// The cover's amounts are kept to kuruş; the figures behind them to four
// decimals.
constexpr int kMoney = 2;
constexpr int kIntermediate = 4;

// From this year on the TRT share is no longer billed.
constexpr int kTrtAbolished = 2022;

constexpr int kTrtFund = 1;
constexpr int kEnergyFund = 2;

// The line is recognised by this text in fundRow and FundUserLine::editable, so the row built in
// FillFundTable has to use the same constant.
const QString kReactiveName = QStringLiteral("Reaktif Enerji Bedeli");

Decimal money(const Decimal &value)
{
    return value.rounded(kMoney);
}

Decimal kept(const Decimal &value)
{
    return value.rounded(kIntermediate);
}

Decimal decimalOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

QVariant bound(const Decimal &value)
{
    return QVariant::fromValue(value);
}

QString rateText(const std::optional<Decimal> &rate)
{
    return FormatNumber(QStringLiteral(",0.#####"), rate.value_or(Decimal()));
}

// The earlier payments of the file: those that start before this one.
const QString kEarlierPayments = QStringLiteral(
    "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = k.HAKEDIS_ID WHERE h.DOSYA_ID = :PrmDosyaID "
    "AND h.BAS_TARIHI < (SELECT x.BAS_TARIHI FROM DOSYA_HAKEDIS x "
    "WHERE x.HAKEDIS_ID = :PrmHakedisID)");

// One line of the fund table: a user line shows its own amount only; with
// the funds in the price a program line bills nothing this payment except
// the reactive energy.
FundRow fundRow(int order, const QString &code, bool manual, const Decimal &previous,
                const Decimal &amount, const QString &text, const QString &name, bool fonDahil)
{
    FundRow row;
    row.siraNo = order;
    row.siraKod = code;
    row.tanim = name;
    row.aciklama = text;
    row.manuel = manual;
    // No earlier amount is looked at for the user's line, so its cumulative equals this payment's
    // amount.
    if (manual) {
        row.buHakTutari = money(amount);
        row.buHakKumulatif = row.buHakTutari;
        return row;
    }
    row.onHakKumulatif = money(previous);
    if (!fonDahil || name == kReactiveName)
        row.buHakTutari = money(amount);
    // Both parts are already rounded, so the shown columns add up: 120.004 before and 30.126 now
    // give 120.00 + 30.13 = 150.13. Where the amount was left out above, the cumulative is the
    // earlier sum alone.
    row.buHakKumulatif = row.buHakTutari + row.onHakKumulatif;
    return row;
}

} // namespace

CoverElectricity::CoverElectricity(int dosyaId, int hakedisId, bool mayWrite)
    : dosyaId_(dosyaId), hakedisId_(hakedisId), mayWrite_(mayWrite)
{
    // The join finds a row only when the payment belongs to the file; any other pair of keys ends
    // in the exception below.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT coalesce(d.ELK_FON_DAHIL, 0), coalesce(d.BTVHESAPLANSIN, 0), "
                       "coalesce(d.FIYAT_FARKI_VAR, 0), h.BAS_TARIHI FROM DOSYA d "
                       "JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = d.DOSYA_ID "
                       "WHERE h.HAKEDIS_ID = :PrmHakedisID AND d.DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId_}, {QStringLiteral(":PrmHakedisID"), hakedisId_}});
    if (!q.next())
        throw AppError(QStringLiteral("Hakediş kaydı bulunamadı."));
    fonDahil_ = q.value(0).toInt() == 1;
    btvHesaplansin_ = q.value(1).toInt() == 1;
    fiyatFarkiVar_ = q.value(2).toInt() == 1;
    basTarihi_ = q.value(3).toDate();
    reaktifBedel_ = stored().reaktifBedeli;
}

// The user-line methods call this first because ComputeElectricityFunds merely returns for a
// read-only payment; without the exception their own UPDATE would still run.
void CoverElectricity::refuseWhenReadOnly() const
{
    if (!mayWrite_)
        throw AppError(QStringLiteral(
            "Kilitli hakedişte ya da arşivdeki dosyada dağıtım bedeli ve fonlar değiştirilemez."));
}

// Writes the rows in two passes, industry first. The order matters: SANAYI_GENEL_TOPLAM is set
// while only the industry rows exist, and trtFromIndustryRows later reads the row with the lowest
// ID.
void CoverElectricity::FillElektrikSanayi()
{
    if (!mayWrite_ || fiyatFarkiVar_)
        return;
    const SqlParams ids{{QStringLiteral(":PrmDosyaID"), dosyaId_},
                        {QStringLiteral(":PrmHakedisID"), hakedisId_}};
    // %1 takes the condition on the fund's name. Consumption is summed per item and price, so 300
    // and 200 units at 2.50 give one row with 500 and 1250. An item used in both passes gets a row
    // in each.
    const QString perItem = QStringLiteral(
        "INSERT INTO ELEKTRIK_SANAYI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, BIRIM_FIYAT, "
        "TOPLAM_MIKTAR, TUTAR, HAKEDIS_FF, SANAYI_HAKEDIS_FF) "
        "SELECT :PrmDosyaID, :PrmHakedisID, p.DOSYA_POZ_ID, p.BIRIM_FIYATI::numeric, "
        "sum(e.AYLIK_TUKETIM), p.BIRIM_FIYATI::numeric * sum(e.AYLIK_TUKETIM), 0, 0 "
        "FROM PUANTAJ_21 e JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = e.DOSYA_POZ_ID "
        "JOIN ELK_FONLARI f ON f.ID = e.ELK_FON_ID "
        "WHERE e.HAKEDIS_ID = :PrmHakedisID AND %1 "
        "GROUP BY p.DOSYA_POZ_ID, p.BIRIM_FIYATI ORDER BY p.DOSYA_POZ_ID");
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), hakedisId_}};
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM ELEKTRIK_SANAYI WHERE HAKEDIS_ID = :PrmHakedisID"),
            payment);
    ExecSql(perItem.arg(QStringLiteral("f.FON_ADI = 'Sanayi'")), ids);
    // Summed before the second pass, so the total covers the industry rows only and is written to
    // them alone. Without industry rows nothing is updated.
    ExecSql(QStringLiteral("UPDATE ELEKTRIK_SANAYI SET SANAYI_GENEL_TOPLAM = (SELECT sum(s.TUTAR) "
                           "FROM ELEKTRIK_SANAYI s WHERE s.HAKEDIS_ID = :PrmHakedisID) "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            payment);
    ExecSql(perItem.arg(QStringLiteral("f.FON_ADI IS DISTINCT FROM 'Sanayi'")), ids);
    // Runs after both passes, so each row of the payment carries the amount, whichever one is read
    // first.
    ExecSql(QStringLiteral("UPDATE ELEKTRIK_SANAYI SET HAKEDIS_TUTARI = (SELECT "
                           "coalesce(sum(w.TUTAR), 0) FROM SP_YAPILAN_ISLER(:PrmHakedisID, 2, 6, "
                           "2, 2) w) WHERE HAKEDIS_ID = :PrmHakedisID"),
            payment);
    tx.commit();
}

// Takes the newest rate dated on or before the payment's start, and of two with the same date the
// one with the higher ID. With rates from 1 January and 1 July, a payment starting on 15 June gets
// the January one.
std::optional<Decimal> CoverElectricity::fundRate(int fonId) const
{
    const QVariant rate = QueryScalar(
        QStringLiteral("SELECT ORAN FROM ELK_FON_ORANLARI WHERE FON_ID = :PrmFon AND TARIH <= "
                       ":PrmTarih ORDER BY TARIH DESC, ID DESC LIMIT 1"),
        {{QStringLiteral(":PrmFon"), fonId},
         {QStringLiteral(":PrmTarih"), basTarihi_.startOfDay()}});
    return Decimal::fromVariant(rate);
}

// The share of the payment's non-industrial consumption, from its first
// industry row; nothing from the year it was abolished or without rows.
Decimal CoverElectricity::trtFromIndustryRows() const
{
    if (basTarihi_.year() >= kTrtAbolished)
        return Decimal();
    QSqlQuery q = runSql(
        QStringLiteral("SELECT coalesce(HAKEDIS_TUTARI, 0) + coalesce(HAKEDIS_FF, 0) - "
                       "coalesce(SANAYI_GENEL_TOPLAM, 0) - coalesce(SANAYI_HAKEDIS_FF, 0) "
                       "FROM ELEKTRIK_SANAYI WHERE HAKEDIS_ID = :PrmHakedisID ORDER BY ID LIMIT 1"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId_}});
    if (!q.next())
        return Decimal();
    // Two percent of the total less the industry part: 10000 + 500 - 4000 - 200 = 6300 gives
    // 126.00.
    return money(decimalOf(fieldValue(q, 0)) * 2 / 100);
}

void CoverElectricity::ComputeElectricityFunds(const Decimal &e)
{
    if (!mayWrite_)
        return;
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), hakedisId_}};
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_ELK_DAGITIM_BEDELI WHERE HAKEDIS_ID = "
                           ":PrmHakedisID"),
            payment);
    // With the funds in the price each item still gets a row, with a fee of 0, because
    // FillFundTable lists the items from this table.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_ELK_DAGITIM_BEDELI (HAKEDIS_ID, DOSYA_POZ_ID, "
                           "DAGITIM_BEDELI) SELECT :PrmHakedisID, v.DOSYA_POZ_ID, "
                           "CASE WHEN :PrmFonDahil = 1 THEN 0 ELSE sum(v.DAGITIM_BEDELI) END "
                           "FROM V_DAGITIM_BEDELI v WHERE v.HAKEDIS_ID = :PrmHakedisID "
                           "GROUP BY v.DOSYA_POZ_ID ORDER BY v.DOSYA_POZ_ID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId_},
             {QStringLiteral(":PrmFonDahil"), fonDahil_ ? 1 : 0}});
    ElectricityFunds f;
    f.dagitimBedeli = kept(SumField(QStringLiteral("HAKEDIS_ELK_DAGITIM_BEDELI WHERE HAKEDIS_ID = "
                                                   ":PrmHakedisID"),
                                    QStringLiteral("DAGITIM_BEDELI"), payment));
    if (!fonDahil_) {
        f.trtPayi = kept(trtFromIndustryRows());
        // An amount of 50000 at a rate of 0.7 gives 350; no rate in force counts as 0.
        f.enerjiFonu = kept(e * fundRate(kEnergyFund).value_or(Decimal()) / 100);
        if (btvHesaplansin_) {
            // Each row's tax is rounded to kuruş before the sum. A quantity of 1000 at 2 plus an
            // FFTUTAR of 100 makes 2100, and 5 percent of it 105.00. The rate replaces %1, so one
            // query serves both taxes.
            const QString btv = QStringLiteral(
                "SELECT coalesce(sum(round(((coalesce(FF_ESAS_MIKTAR, 0) * "
                "coalesce(BIRIM_FIYATI, 0)::numeric) + coalesce(FFTUTAR, 0)) / 100 * ORAN1, 2)), 0) "
                "FROM V_BTV_FIYAT_FARKI WHERE HAKEDIS_ID = :PrmHakedisID AND ORAN1 = %1");
            f.btv5 = kept(decimalOf(QueryScalar(btv.arg(5), payment)));
            f.btv1 = kept(decimalOf(QueryScalar(btv.arg(1), payment)));
        }
    }
    f.reaktifBedeli = kept(decimalOf(QueryScalar(
        QStringLiteral("SELECT coalesce(sum(ENERJI_TUTARI), 0) FROM V_REAKTIF_ENERJI "
                       "WHERE HAKEDIS_ID = :PrmHakedisID"),
        payment)));
    // The user's amount is not computed, so it is taken over from the stored row; it is zero when
    // there is no row or no name.
    const ElectricityFunds before = stored();
    f.kullaniciDeger = before.kullaniciDeger;
    // Each part is rounded before adding, so the total matches amounts shown to two decimals. With
    // the funds in the price only the reactive energy counts.
    f.toplam = fonDahil_ ? money(f.reaktifBedeli)
                         : money(f.dagitimBedeli) + money(f.trtPayi) + money(f.enerjiFonu) +
                               money(f.btv5) + money(f.btv1) + money(f.reaktifBedeli) +
                               money(f.kullaniciDeger);
    // The user's name and amount are left out of both column lists, so an existing row keeps them.
    // The first call for a payment creates the row.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_ELK_ARKA_KAPAK (HAKEDIS_ID, TRT_PAYI, ENERJI_FONU, "
                           "BTV_5, BTV_1, REAKTIF_BEDELI, TOPLAM) VALUES (:PrmHakedisID, :PrmTrt, "
                           ":PrmEnerji, :PrmBtv5, :PrmBtv1, :PrmReaktif, :PrmToplam) "
                           "ON CONFLICT (HAKEDIS_ID) DO UPDATE SET TRT_PAYI = EXCLUDED.TRT_PAYI, "
                           "ENERJI_FONU = EXCLUDED.ENERJI_FONU, BTV_5 = EXCLUDED.BTV_5, "
                           "BTV_1 = EXCLUDED.BTV_1, REAKTIF_BEDELI = EXCLUDED.REAKTIF_BEDELI, "
                           "TOPLAM = EXCLUDED.TOPLAM"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId_},
             {QStringLiteral(":PrmTrt"), bound(f.trtPayi)},
             {QStringLiteral(":PrmEnerji"), bound(f.enerjiFonu)},
             {QStringLiteral(":PrmBtv5"), bound(f.btv5)},
             {QStringLiteral(":PrmBtv1"), bound(f.btv1)},
             {QStringLiteral(":PrmReaktif"), bound(f.reaktifBedeli)},
             {QStringLiteral(":PrmToplam"), bound(f.toplam)}});
    tx.commit();
    // Set after the commit, so a failed write leaves the old amount in memory.
    reaktifBedel_ = f.reaktifBedeli;
}

ElectricityFunds CoverElectricity::stored() const
{
    ElectricityFunds f;
    // The user's amount is read only when its line has a name; otherwise CASE yields null and
    // decimalOf makes it zero. The distribution fee has no column here and is summed from its own
    // table.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT TRT_PAYI, ENERJI_FONU, BTV_5, BTV_1, REAKTIF_BEDELI, TOPLAM, "
                       "CASE WHEN coalesce(KULLANICITANIM, '') <> '' THEN KULLANICIDEGER END, "
                       "(SELECT sum(d.DAGITIM_BEDELI) FROM HAKEDIS_ELK_DAGITIM_BEDELI d "
                       "WHERE d.HAKEDIS_ID = k.HAKEDIS_ID) "
                       "FROM HAKEDIS_ELK_ARKA_KAPAK k WHERE HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId_}});
    if (!q.next())
        return f;
    f.trtPayi = decimalOf(fieldValue(q, 0));
    f.enerjiFonu = decimalOf(fieldValue(q, 1));
    f.btv5 = decimalOf(fieldValue(q, 2));
    f.btv1 = decimalOf(fieldValue(q, 3));
    f.reaktifBedeli = decimalOf(fieldValue(q, 4));
    f.toplam = decimalOf(fieldValue(q, 5));
    f.kullaniciDeger = decimalOf(fieldValue(q, 6));
    f.dagitimBedeli = decimalOf(fieldValue(q, 7));
    return f;
}

// Numbers the lines through one counter: the items are coded A.1, A.2 and so on, then come B. to
// E., and the user's line as F. when it has a name. The two BTV lines take a number but no code.
std::vector<FundRow> CoverElectricity::FillFundTable() const
{
    std::vector<FundRow> rows;
    const SqlParams ids{{QStringLiteral(":PrmDosyaID"), dosyaId_},
                        {QStringLiteral(":PrmHakedisID"), hakedisId_}};
    int order = 0;
    const auto add = [&](const QString &code, const Decimal &previous, const Decimal &amount,
                         const QString &text, const QString &name) {
        rows.push_back(fundRow(++order, code, false, previous, amount, text, name, fonDahil_));
    };
    QSqlQuery items = runSql(
        QStringLiteral("SELECT b.DAGITIM_BEDELI, p.KODU || '-' || p.TANIMI, (SELECT "
                       "coalesce(sum(k.DAGITIM_BEDELI), 0) FROM HAKEDIS_ELK_DAGITIM_BEDELI k %1 "
                       "AND k.DOSYA_POZ_ID = b.DOSYA_POZ_ID) FROM HAKEDIS_ELK_DAGITIM_BEDELI b "
                       "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = b.DOSYA_POZ_ID "
                       "WHERE b.HAKEDIS_ID = :PrmHakedisID ORDER BY p.KODU, b.ID")
            .arg(kEarlierPayments),
        ids);
    while (items.next())
        add(QStringLiteral("A.") + QString::number(order + 1), decimalOf(fieldValue(items, 2)),
            decimalOf(fieldValue(items, 0)), QStringLiteral("(Dağıtım Bedeli)"),
            items.value(1).toString());
    // kEarlierPayments expects the alias k and already holds a WHERE, so it is passed along with
    // the table name; the sum covers one column over the file's payments that start earlier.
    const auto previous = [&](const char *column) {
        return SumField(QStringLiteral("HAKEDIS_ELK_ARKA_KAPAK k ") + kEarlierPayments,
                        QStringLiteral("k.") + QLatin1String(column), ids);
    };
    const ElectricityFunds f = stored();
    // Without the funds in the price the share is worked out anew from the industry rows, not
    // taken from the stored column.
    if (fonDahil_)
        add(QStringLiteral("B."), previous("TRT_PAYI"), f.trtPayi,
            QStringLiteral("(TRT Payı Tutarı x %") + rateText(fundRate(kTrtFund)) +
                QLatin1Char(')'),
            QStringLiteral("TRT Payı"));
    else
        add(QStringLiteral("B."), previous("TRT_PAYI"), trtFromIndustryRows(), QString(),
            QStringLiteral("TRT Payı"));
    add(QStringLiteral("C."), previous("ENERJI_FONU"), f.enerjiFonu,
        QStringLiteral("(Hakediş Tutarı x %") + rateText(fundRate(kEnergyFund)) + QLatin1Char(')'),
        QStringLiteral("Enerji Fonu"));
    add(QStringLiteral("D."), Decimal(), Decimal(), QString(),
        QStringLiteral("Belediye Tüketim Vergisi (BTV)"));
    add(QString(), previous("BTV_5"), f.btv5, QString(), QStringLiteral("01.  %5 BTV"));
    add(QString(), previous("BTV_1"), f.btv1, QString(), QStringLiteral("02.  %1 BTV"));
    add(QStringLiteral("E."), previous("REAKTIF_BEDELI"), f.reaktifBedeli, QString(),
        kReactiveName);
    const QVariant userName = QueryScalar(
        QStringLiteral("SELECT KULLANICITANIM FROM HAKEDIS_ELK_ARKA_KAPAK WHERE HAKEDIS_ID = "
                       ":PrmHakedisID AND coalesce(KULLANICITANIM, '') <> ''"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId_}});
    if (!userName.isNull())
        rows.push_back(fundRow(++order, QStringLiteral("F."), true, Decimal(), f.kullaniciDeger,
                               QString(), userName.toString(), fonDahil_));
    return rows;
}

void CoverElectricity::SaveUserLine(const QString &name, const Decimal &amount, const Decimal &e)
{
    refuseWhenReadOnly();
    TransactionGuard tx;
    // The first run makes sure the cover row exists, since the UPDATE below would otherwise match
    // nothing. The second, after it, brings the user's amount into TOPLAM.
    ComputeElectricityFunds(e);
    ExecSql(QStringLiteral("UPDATE HAKEDIS_ELK_ARKA_KAPAK SET KULLANICITANIM = :PrmTanim, "
                           "KULLANICIDEGER = :PrmDeger WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTanim"), name},
             {QStringLiteral(":PrmDeger"), bound(amount)},
             {QStringLiteral(":PrmHakedisID"), hakedisId_}});
    ComputeElectricityFunds(e);
    tx.commit();
}

void CoverElectricity::ClearUserLine(const Decimal &e)
{
    refuseWhenReadOnly();
    TransactionGuard tx;
    // Emptying the name is what removes the line, in stored and FillFundTable alike. The recompute
    // after it takes the amount out of the total, and creates the row if there was none.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_ELK_ARKA_KAPAK SET KULLANICITANIM = '', "
                           "KULLANICIDEGER = 0 WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId_}});
    ComputeElectricityFunds(e);
    tx.commit();
}

namespace FundUserLine {

bool canAdd(const std::vector<FundRow> &rows)
{
    return std::none_of(rows.begin(), rows.end(), [](const FundRow &r) { return r.manuel; });
}

// Takes the letter after that of the last program line with a code, passing over the BTV lines,
// whose code is empty. After E. the new line gets F., matching the code FillFundTable gives it
// once stored.
FundRow newRow(const std::vector<FundRow> &rows)
{
    QChar last = QLatin1Char('A');
    for (const FundRow &r : rows)
        if (!r.manuel && !r.siraKod.isEmpty())
            last = r.siraKod.front();
    FundRow row;
    row.siraNo = rows.empty() ? 1 : rows.back().siraNo + 1;
    row.siraKod = QString(QChar(last.unicode() + 1)) + QLatin1Char('.');
    row.manuel = true;
    return row;
}

QString postError(const QString &name, const Decimal &amount)
{
    // Blanks alone count as no name. The name is checked first, so with both missing only its
    // message appears.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Tannım girilmeden kayıt yapılamaz !");
    if (amount.isZero())
        return QStringLiteral("Bu Hakediş Tutarı girilmeden kayıt yapılamaz !");
    return {};
}

QString deleteError(const FundRow &row)
{
    if (row.manuel)
        return {};
    return QStringLiteral("Program tarafından oluşturulan satırlar silinemez !\rYalnıca kullanıcı "
                          "tarafından açılan satırı silebilirsiniz !");
}

QString deleteQuestion()
{
    return QStringLiteral("Satırı silmek istediğinize emin misiniz ?");
}

bool editable(const FundRow &row, Column column, bool inserting)
{
    if (column != Column::Tanim && column != Column::Aciklama && column != Column::BuHakTutari)
        return false;
    // Checked before inserting and manuel, so the reactive line is refused by its text whatever
    // the flags say.
    if (row.tanim == kReactiveName)
        return false;
    // The heading and the BTV lines carry no code but are the program's too.
    return inserting || row.manuel;
}

} // namespace FundUserLine
