/*
 * Supplies the table, the query and the starting values for the four papers that go with the
 * acceptance of a payment. A new paper gets fixed defaults first and is then overlaid with the
 * values that recur from payment to payment, taken from the latest earlier one that has them. The
 * column lists here serve both to build the SQL and to name the values read back, so their order
 * must stay the same between the two.
 */
#include "AcceptancePapers.h"

#include "SqlRunner.h"
#include "TimeExtensions.h"

#include <QSqlRecord>

namespace {

// True for a column with visible text: NULL, empty and blank values all end up as NULL. The alias
// P must match the one in the query of earlierValues.
QString held(const QString &column)
{
    return QStringLiteral("nullif(btrim(P.%1), '') IS NOT NULL").arg(column);
}

// The recurring columns of a paper and when an earlier paper holds them.
struct Recurring
{
    QStringList columns;
    // An SQL condition on P. It may contain OR, so the query has to put it in parentheses.
    QString heldWhen;
};

// The columns are carried over together, not one by one. A report that holds only KURUM still
// qualifies, and its other two columns come along as they are.
Recurring recurring(AcceptancePaper paper)
{
    switch (paper) {
    case AcceptancePaper::Request:
        return {{QStringLiteral("ILGILI_MAKAM")}, held(QStringLiteral("ILGILI_MAKAM"))};
    case AcceptancePaper::Commission: {
        QStringList columns{QStringLiteral("ONAY_MAKAMI"), QStringLiteral("UYE_SAYISI"),
                            QStringLiteral("BASKAN_GRV")};
        for (int i = 1; i <= 4; ++i)
            columns << QStringLiteral("GRV%1").arg(i);
        for (const auto &[name, title] : CommissionOfficialColumns())
            columns << name << title;
        // A stored 0 counts as held, since only NULL is excluded.
        return {columns, QStringLiteral("P.UYE_SAYISI IS NOT NULL")};
    }
    case AcceptancePaper::Offer:
        return {{QStringLiteral("TALIMAT_VEREN")}, held(QStringLiteral("TALIMAT_VEREN"))};
    case AcceptancePaper::Report:
        return {{QStringLiteral("KURUM"), QStringLiteral("ONAY_MAKAMI"),
                 QStringLiteral("NUSHA_SAYISI")},
                held(QStringLiteral("KURUM")) + QStringLiteral(" OR ") +
                    held(QStringLiteral("ONAY_MAKAMI")) +
                    QStringLiteral(" OR P.NUSHA_SAYISI IS NOT NULL")};
    }
    return {};
}

// The recurring values of the latest earlier payment's paper that holds them;
// none when there is no such paper.
QVariantMap earlierValues(AcceptancePaper paper, int dosyaId, int hakedisId)
{
    const Recurring r = recurring(paper);
    // Table, columns and condition come from this file's constants and are put in as text; only
    // the ids are bound. The comparison is strict, so a payment starting on the same day is not an
    // earlier one. With payments from January, February and March, a March paper takes February's
    // values, or January's if February's paper does not hold them. Among several papers the
    // highest ID wins.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT P.%1 FROM %2 P JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = P.HAKEDIS_ID "
                       "WHERE P.DOSYA_ID = :PrmDosyaID AND H.DOSYA_ID = :PrmDosyaID "
                       "AND H.BAS_TARIHI < (SELECT S.BAS_TARIHI FROM DOSYA_HAKEDIS S "
                       "WHERE S.HAKEDIS_ID = :PrmHakedisID) AND (%3) "
                       "ORDER BY H.BAS_TARIHI DESC, P.ID DESC LIMIT 1")
            .arg(r.columns.join(QStringLiteral(", P.")), AcceptancePaperTable(paper), r.heldWhen),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}});
    QVariantMap values;
    if (q.next())
        for (int i = 0; i < r.columns.size(); ++i)
            values.insert(r.columns[i], fieldValue(q, i));
    return values;
}

} // namespace

QString AcceptancePaperTable(AcceptancePaper paper)
{
    switch (paper) {
    case AcceptancePaper::Request:
        return QStringLiteral("DOSYA_KABUL_TALEBI");
    case AcceptancePaper::Commission:
        return QStringLiteral("DOSYA_KOMISYON_KURULMASI");
    case AcceptancePaper::Offer:
        return QStringLiteral("DOSYA_KABUL_TEKLIFI");
    case AcceptancePaper::Report:
        return QStringLiteral("DOSYA_KABUL_TUTANAGI");
    }
    return {};
}

// Pairs of name column and title column. The names are spelled out because they follow no single
// pattern: UYE1 goes with UYE1_UNVAN, but YDK_UYE1 with YDK_UNVAN1. The recurring columns of the
// commission paper are built from this list too, so a new pair is also carried over.
QList<std::pair<QString, QString>> CommissionOfficialColumns()
{
    QList<std::pair<QString, QString>> columns{
        {QStringLiteral("BASKAN"), QStringLiteral("BASKAN_UNVAN")}};
    for (int i = 1; i <= 4; ++i)
        columns.append({QStringLiteral("UYE%1").arg(i), QStringLiteral("UYE%1_UNVAN").arg(i)});
    columns.append({QStringLiteral("YDK_BASKAN"), QStringLiteral("YDK_BASKAN_UNVAN")});
    for (int i = 1; i <= 4; ++i)
        columns.append({QStringLiteral("YDK_UYE%1").arg(i), QStringLiteral("YDK_UNVAN%1").arg(i)});
    columns.append({QStringLiteral("ONAYA_SUNAN"), QStringLiteral("ONAYA_SUNAN_UNVAN")});
    columns.append({QStringLiteral("ONAYLAYAN"), QStringLiteral("ONAYLAYAN_UNVAN")});
    return columns;
}

// Both parameters are left for the caller to bind.
QString AcceptancePaperSql(AcceptancePaper paper)
{
    return QStringLiteral("SELECT * FROM %1 WHERE DOSYA_ID = :PrmDosyaID AND "
                          "HAKEDIS_ID = :PrmHakedisID")
        .arg(AcceptancePaperTable(paper));
}

QString AcceptanceRequestText(const QString &workName)
{
    const QStringList lines{
        QStringLiteral("  Taahhüdüm altında gerçekleştirilen [İşin Adı] işini sözleşme ve "
                       "eklerinde yer alan hükümlere uygun olarak tamamlamış bulunmaktayım. "),
        QStringLiteral("  Söz konusu işin kabul işlemlerinin yapılması hususunda gereğini arz "
                       "ederim.")};
    // The work name goes in after the lines are joined and is inserted as it is. The placeholder
    // must match the text above letter for letter, or it would remain in the letter.
    return lines.join(QLatin1Char('\n')).replace(QStringLiteral("[İşin Adı]"), workName);
}

// Returns only values and stores nothing. The keys are column names of the paper's table.
QVariantMap NewAcceptancePaper(AcceptancePaper paper, const AcceptanceFile &file, int hakedisId)
{
    QVariantMap values{{QStringLiteral("DOSYA_ID"), file.dosyaId},
                       {QStringLiteral("HAKEDIS_ID"), hakedisId}};
    switch (paper) {
    case AcceptancePaper::Request:
        values.insert(QStringLiteral("OTOMATIK_METIN"), AcceptanceRequestText(file.workName));
        break;
    case AcceptancePaper::Commission:
        values.insert(QStringLiteral("UYE_SAYISI"), 0);
        // These flags start at 0 so that they have a value even when no earlier paper exists.
        for (const char *flag : {"BASKAN_GRV", "GRV1", "GRV2"})
            values.insert(QString::fromLatin1(flag), 0);
        break;
    case AcceptancePaper::Offer:
        values.insert(QStringLiteral("SOZLESMEYE_UYGUN"), 1);
        values.insert(QStringLiteral("KABULE_HAZIR"), 1);
        values.insert(QStringLiteral("KONTROLTESKILATI"), 3);
        break;
    case AcceptancePaper::Report: {
        const QDate end = EndWithExtensions(file.dosyaId, file.contractEnd);
        // Without a valid end date the column gets a null value, not an invalid date.
        values.insert(QStringLiteral("ISIN_BITIRILDIGI_TARIH"),
                      end.isValid() ? QVariant(end) : QVariant());
        break;
    }
    }
    // Must come last, because inserting a map replaces values under the same key. A commission's
    // UYE_SAYISI of 0 thus becomes 3 if the earlier paper had 3; without an earlier paper the
    // defaults stand.
    values.insert(earlierValues(paper, file.dosyaId, hakedisId));
    return values;
}
