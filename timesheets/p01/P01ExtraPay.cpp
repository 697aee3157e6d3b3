/*
 * Supplies the texts and database writes for giving extra pay to persons or removing it, over one
 * or more periods. A mode from 1 to 4 selects the wording, and P01ExtraPayGives tells the giving
 * modes from the removing ones. A stored record is identified by person and start date, which is
 * what both writers search by, each within one transaction.
 */
#include "P01ExtraPay.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

namespace {

// An invalid time with a valid date becomes midnight in Qt. Giving and removing both pass their
// start dates through here, so a record is found again by the same value it was stored with.
QDateTime dayStart(const QDate &date)
{
    return QDateTime(date, QTime());
}

} // namespace

bool P01ExtraPayGives(int mode)
{
    return mode == 1 || mode == 2;
}

QString P01ExtraPayCaption(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Puantajda Seçili Kişilere Ek Ücret Zammı Ver");
    case 2:
        return QStringLiteral("Puantajdaki Herkese Ek Ücret Zammı Ver");
    case 3:
        return QStringLiteral("Puantajda Seçili Kişilerden Ek Ücret Zammını Sil");
    // Takes mode 4 and any value outside 1 to 3.
    default:
        return QStringLiteral("Puantajdaki Herkesten Ek Ücret Zammını Sil");
    }
}

QString P01ExtraPayQuestion(int mode, const P01ExtraPayPeriod &first)
{
    static const QString what[] = {
        QStringLiteral("Tarihler arasında seçili kişilere ek ücret zammı tanımlıyorsunuz."),
        QStringLiteral("Tarihler arasında puantajdaki tüm kişilere ek ücret zammı tanımlıyorsunuz."),
        QStringLiteral("Tarihler arasında seçili kişilerden ek ücret zammını siliyorsunuz."),
        QStringLiteral("Tarihler arasında puantajdaki tüm kişilerden ek ücret zammını siliyorsunuz.")};
    const QString format = QStringLiteral("dd.MM.yyyy");
    // Only the first period's dates are named, even when several are handled. The clamp keeps the
    // index inside the four texts: mode 1 reads index 0 and mode 9 reads index 3.
    return first.basTarih.toString(format) + QStringLiteral(" - ") + first.bitTarih.toString(format) +
           what[qBound(1, mode, 4) - 1] + QStringLiteral("\rOnaylıyorsanız EVET i, onaylamıyorsanız HAYIR ı tıklayınız.");
}

// An empty text means the period is accepted. GiveP01ExtraPay does not repeat this check, so it
// has to be asked beforehand.
QString P01ExtraPayRefusal(const P01ExtraPayPeriod &period)
{
    if (period.birim == 2 && period.yontem == 2)
        return QStringLiteral("Gün seçimlerinde Oran seçeneği kullanılamaz !");
    return {};
}

void GiveP01ExtraPay(const QList<int> &persons, const QList<P01ExtraPayPeriod> &periods)
{
    TransactionGuard tx;
    for (int person : persons) {
        if (person <= 0)
            continue;
        for (const P01ExtraPayPeriod &p : periods) {
            const SqlParams params{{QStringLiteral(":k"), person},
                                   {QStringLiteral(":b"), dayStart(p.basTarih)},
                                   {QStringLiteral(":e"), dayStart(p.bitTarih)},
                                   {QStringLiteral(":y"), p.yontem},
                                   {QStringLiteral(":u"), p.birim},
                                   {QStringLiteral(":m"), p.miktar.toString()}};
            // Tries the update first and inserts only when no row was changed. Giving a period
            // with a known start date therefore replaces its end, method, unit and amount, and of
            // two periods in the list with the same start the later one stands. The amount is
            // bound as text and cast in the database, which avoids a detour through binary
            // floating point.
            const int changed = ExecSqlRowsAffected(
                QStringLiteral("UPDATE EKUCRETZAMMI SET BIT_TARIH = :e, YONTEM = :y, BIRIM = :u, "
                               "MIKTAR = CAST(:m AS numeric) WHERE BORDRO_KISI_ID = :k "
                               "AND BAS_TARIH = :b"),
                params);
            if (changed == 0)
                ExecSql(QStringLiteral("INSERT INTO EKUCRETZAMMI (BORDRO_KISI_ID, BAS_TARIH, "
                                       "BIT_TARIH, YONTEM, BIRIM, MIKTAR) VALUES (:k, :b, :e, :y, "
                                       ":u, CAST(:m AS numeric))"),
                        params);
        }
    }
    tx.commit();
}

// Compares only person and start date, so a record goes even if its end date or amount differs
// from the period given. Where nothing matches, nothing is deleted and no error is raised here.
void RemoveP01ExtraPay(const QList<int> &persons, const QList<P01ExtraPayPeriod> &periods)
{
    TransactionGuard tx;
    for (int person : persons)
        for (const P01ExtraPayPeriod &p : periods)
            if (person > 0)
                ExecSql(QStringLiteral("DELETE FROM EKUCRETZAMMI WHERE BORDRO_KISI_ID = :k "
                                       "AND BAS_TARIH = :b"),
                        {{QStringLiteral(":k"), person}, {QStringLiteral(":b"), dayStart(p.basTarih)}});
    tx.commit();
}
