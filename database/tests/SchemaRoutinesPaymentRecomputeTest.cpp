#include "SchemaRoutinesPaymentFixture.h"

#include <functional>

namespace {

// A closing green book reads the amounts the earlier payments stored at
// their own close instead of computing every one of them again. Each case is
// a file and a sequence of closes and edits, run once the former way (every
// earlier payment computed and stored again before the cover) and once the
// present way; every cover record must come out the same.
class SchemaRoutinesRecompute : public SchemaRoutinesPaymentTest
{
protected:
    struct Action
    {
        enum Kind
        {
            Close,
            Sql
        } kind;
        int payment = 0;   // index into payments, for Close
        QString statement; // for Sql; :h is the payment at `payment`
    };

    static Action close(int payment) { return {Action::Close, payment, {}}; }
    static Action edit(int payment, const char *statement)
    {
        return {Action::Sql, payment, QString::fromUtf8(statement)};
    }

    // The cover record of every close, as the whole row's text.
    QStringList run(const std::vector<Action> &actions, bool former)
    {
        QStringList covers;
        for (const Action &a : actions) {
            const int h = payments.at(a.payment);
            if (a.kind == Action::Sql) {
                sql(a.statement, {{QStringLiteral(":h"), h}});
                continue;
            }
            if (former)
                formerRefresh(h);
            const QString routine = former ? QStringLiteral("FN_HAKEDIS_KAPAK_HESAPLA")
                                           : QStringLiteral("SP_HAKEDIS_KAPAK");
            QSqlQuery q = sql(QStringLiteral("SELECT k::text, k.BU_HAKEDIS_TUTARI FROM %1(:f, :h, "
                                             "2, 2) k")
                                  .arg(routine),
                              {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), h}});
            if (!q.next()) {
                ADD_FAILURE() << "no cover record";
                continue;
            }
            covers.append(q.value(0).toString());
            // What the cover's close stores for the payment.
            const QVariant amount = q.value(1);
            if (former)
                sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TOPLAM_TUTAR = :t "
                                   "WHERE HAKEDIS_ID = :h"),
                    {{QStringLiteral(":t"), amount}, {QStringLiteral(":h"), h}});
            else
                sql(QStringLiteral("SELECT FN_HAKEDIS_TOPLAM_TUTAR_YAZ(:h, CAST(:t AS numeric))"),
                    {{QStringLiteral(":t"), amount}, {QStringLiteral(":h"), h}});
        }
        return covers;
    }

    // Every payment starting earlier, computed and stored again in start order.
    void formerRefresh(int h)
    {
        QSqlQuery earlier = sql(
            QStringLiteral("SELECT e.HAKEDIS_ID FROM DOSYA_HAKEDIS e WHERE e.DOSYA_ID = :f AND "
                           "e.BAS_TARIHI < (SELECT BAS_TARIHI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID "
                           "= :h) ORDER BY e.BAS_TARIHI, e.HAKEDIS_ID"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), h}});
        QList<int> ids;
        while (earlier.next())
            ids.append(earlier.value(0).toInt());
        for (int e : ids)
            sql(QStringLiteral(
                    "UPDATE DOSYA_HAKEDIS SET HAKEDIS_TOPLAM_TUTAR = "
                    "FN_HAKEDIS_TOPLAM_TUTAR_HESAPLA(:f, :h, 2, 2) WHERE HAKEDIS_ID = :h"),
                {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), e}});
    }

    // A file of six monthly payments from January 2024 with three items of
    // kind 3 and a sub-item deduction of kind 22, quantities growing each
    // month, deductions and price differences on some payments.
    void makeFile(int contractType)
    {
        file = newFile(QStringLiteral("RC-%1").arg(contractType),
                       QStringLiteral("SOZLESME_TIPI, SOZLESME_BEDELI, IS_BITIS_TARIHI, "
                                      "GECIKME_CEZASI_TUTARI"),
                       QStringLiteral("%1, 500000, '2024-05-15', 75").arg(contractType));
        const int a =
            newItem(file, QStringLiteral("A"), 3, QStringLiteral("BIRIM_FIYATI, PURSANTAJ, MIKTAR"),
                    QStringLiteral("12.345, 40, 1000"));
        const int b =
            newItem(file, QStringLiteral("B"), 3, QStringLiteral("BIRIM_FIYATI, PURSANTAJ, MIKTAR"),
                    QStringLiteral("1999.99, 60, 50"));
        const int c =
            newItem(file, QStringLiteral("C"), 22, QStringLiteral("POZ_ID"), QString::number(a));
        payments.clear();
        for (int month = 1; month <= 6; ++month) {
            const QString start = QStringLiteral("2024-%1-01").arg(month, 2, 10, QLatin1Char('0'));
            const QString end = QStringLiteral("2024-%1-28").arg(month, 2, 10, QLatin1Char('0'));
            const int h = newPayment(
                file, QString::number(month), start, end,
                QStringLiteral("KESINTI_TUTARI, EK_KESINTI, FIYAT_FARKI_TUTARI, AVANS_TOPLAMI"),
                QStringLiteral("%1, %2, %3, %4")
                    .arg(month * 11.5)
                    .arg(month % 2 ? 3 : 0)
                    .arg(month * 7.25)
                    .arg(month == 1 ? 5000 : 0));
            setQuantity(h, a,
                        QStringLiteral("TOPLAM_MIKTAR = %1, ONCEKI_MIKTAR = %2, TOPLAM_YUZDE = %3, "
                                       "ONCEKI_YUZDE = %4")
                            .arg(month * 100.5)
                            .arg((month - 1) * 100.5)
                            .arg(month * 10)
                            .arg((month - 1) * 10));
            setQuantity(h, b,
                        QStringLiteral("TOPLAM_MIKTAR = %1, ONCEKI_MIKTAR = %2, TOPLAM_YUZDE = %3, "
                                       "ONCEKI_YUZDE = %4")
                            .arg(month * 3)
                            .arg((month - 1) * 3)
                            .arg(month * 12.5)
                            .arg((month - 1) * 12.5));
            setQuantity(h, c,
                        QStringLiteral("TUTAR = %1, ONCEKI_TUTAR = %2")
                            .arg(month * 9.99)
                            .arg((month - 1) * 9.99));
            payments.append(h);
        }
    }

    int file = 0;
    QList<int> payments;
};

TEST_F(SchemaRoutinesRecompute, CoverRecordsEqualTheFormerPathsOnAVariedFile)
{
    const std::vector<Action> inOrder{close(0), close(1), close(2), close(3), close(4), close(5)};
    const std::vector<Action> withEdits{
        close(0), close(1), close(2), close(3),
        // An earlier payment's deductions change and it is closed again.
        edit(1, "UPDATE DOSYA_HAKEDIS SET KESINTI_TUTARI = 400 WHERE HAKEDIS_ID = :h"), close(1),
        close(4),
        // A typed previous total and a typed amount.
        edit(2, "UPDATE DOSYA_HAKEDIS SET O_HAKEDIS_TUTARI = 20000 WHERE HAKEDIS_ID = :h"),
        close(2),
        edit(3, "UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTAR_DEGISTIRILEN = 1234.56 "
                "WHERE HAKEDIS_ID = :h"),
        close(3), close(5), close(5)};
    const std::vector<Action> lastOnly{close(5), close(2), close(5)};
    const struct
    {
        const char *name;
        int contractType;
        const std::vector<Action> &actions;
    } cases[] = {
        {"unit price, closed in order", 2, inOrder},
        {"lump sum, closed in order", 1, inOrder},
        {"unit price, earlier ones edited and closed again", 2, withEdits},
        {"lump sum, earlier ones edited and closed again", 1, withEdits},
        {"unit price, never closed before", 2, lastOnly},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("SAVEPOINT vaka"));
        makeFile(c.contractType);
        call(QStringLiteral("SAVEPOINT yol"));
        const QStringList former = run(c.actions, true);
        call(QStringLiteral("ROLLBACK TO SAVEPOINT yol"));
        const QStringList present = run(c.actions, false);
        call(QStringLiteral("ROLLBACK TO SAVEPOINT vaka"));
        ASSERT_EQ(present.size(), former.size());
        for (qsizetype i = 0; i < present.size(); ++i)
            EXPECT_EQ(present[i].toStdString(), former[i].toStdString()) << "close " << i;
    }
}

} // namespace
