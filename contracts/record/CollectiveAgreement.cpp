/*
 * Holds one file's collective agreement in memory: the union, the start and end dates, and the
 * rows of each benefit. load reads the agreement and empties the cache; a benefit's rows are
 * fetched when first asked for and then kept in sets_, edits included. refresh fits the rows of
 * the ticked benefits to the agreement's dates and fills in defaults, many of which differ when
 * teminTuru_ is 3. save writes the cached rows back and deletes those of unticked benefits; it
 * needs the slot changes that saving the SocialBenefits returns, so that save comes first.
 */
#include "CollectiveAgreement.h"

#include "DbHelpers.h"
#include "AppError.h"
#include "DmDosyaSosyalYardim.h"
#include "MathParser.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Keeps added benefits apart from the numbered types in sets_: the definition 7 is cached under
// 100007, well clear of types 1 to 28.
constexpr int AddedKeyBase = 100000;
const QString Zero = QStringLiteral("0");

QString month(int m)
{
    return QStringLiteral("M%1").arg(m);
}
QString number(int value)
{
    return QString::number(value);
}

// Finds the first row that has all the key's values, or appends one that holds just the key. isNew
// tells the caller whether to fill in defaults or to respect what is already there.
BenefitRow &locate(BenefitDataset &data, const QVariantMap &key, bool &isNew)
{
    for (BenefitRow &row : data.rows) {
        bool match = true;
        // Compared as text, so the number 2024 and the text "2024" match whatever type the value
        // was stored with.
        for (auto it = key.begin(); it != key.end() && match; ++it)
            match = row.value(it.key()).toString() == it.value().toString();
        if (match) {
            isNew = false;
            return row;
        }
    }
    isNew = true;
    // Id 0 marks a row that is not in the database yet; applyRows inserts such rows and updates
    // the others.
    data.rows.push_back({0, key});
    return data.rows.back();
}

// A value that gives no Decimal, such as null, counts as not above zero. Callers that must leave
// null cells alone have to test for that themselves.
bool notAboveZero(const BenefitRow &row, const QString &column)
{
    const std::optional<Decimal> value = Decimal::fromVariant(row.value(column));
    return !value || *value <= Decimal();
}

// Writes one benefit's rows under the given type: first the deletions noted by removeAt, then an
// update or insert for each row. The statement is built from the fields the row holds, so a column
// missing from the row is left out of it.
void applyRows(int dosyaId, int type, const BenefitDataset &data)
{
    for (int id : data.deletedIds)
        ExecSql(QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE ID = :id"),
                {{QStringLiteral(":id"), id}});
    for (const BenefitRow &row : data.rows) {
        SqlParams params{{QStringLiteral(":dosya"), dosyaId}, {QStringLiteral(":tip"), type}};
        QStringList names, marks, sets;
        int i = 0;
        for (auto it = row.values.begin(); it != row.values.end(); ++it, ++i) {
            const QString mark = QStringLiteral(":v%1").arg(i);
            // Column names become part of the SQL text because a placeholder can only stand for a
            // value. The check runs before the same key is used for the SET list below.
            names << checkedIdentifier(it.key());
            marks << mark;
            sets << it.key() + QStringLiteral(" = ") + mark;
            params.insert(mark, it.value());
        }
        if (row.id > 0) {
            params.insert(QStringLiteral(":id"), row.id);
            // The type is written on update too, so a row read from one slot ends up in the slot
            // it is saved under.
            sets << QStringLiteral("DOSYA_ID = :dosya") << QStringLiteral("YARDIM_TIP = :tip");
            ExecSql(QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET %1 WHERE ID = :id")
                        .arg(sets.join(QStringLiteral(", "))),
                    params);
        } else {
            names << QStringLiteral("DOSYA_ID") << QStringLiteral("YARDIM_TIP");
            marks << QStringLiteral(":dosya") << QStringLiteral(":tip");
            ExecSql(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (%1) VALUES (%2)")
                        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    params);
        }
    }
}

void deleteType(int dosyaId, int type)
{
    ExecSql(QStringLiteral(
                "DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :id AND YARDIM_TIP = :tip"),
            {{QStringLiteral(":id"), dosyaId}, {QStringLiteral(":tip"), type}});
}

} // namespace

bool BenefitRow::isEmpty(const QString &column) const
{
    // A stored 0 is not empty. The difference matters for month cells, where null means outside
    // the agreement and 0 means no amount.
    const QVariant v = value(column);
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
}

void BenefitDataset::removeAt(std::size_t index)
{
    // Only rows with a database id need a DELETE at the next save; a row that was never stored
    // just disappears.
    if (rows[index].id > 0)
        deletedIds.push_back(rows[index].id);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
}

// The same six types that refresh hands to refreshPeriods, whose rows are bounded by BAS_TARIH and
// BIT_TARIH instead of belonging to a year.
bool IsPeriodType(int yardimTip)
{
    return yardimTip == 17 || yardimTip == 18 || yardimTip == 19 || yardimTip == 20 ||
           yardimTip == 24 || yardimTip == 27;
}

void CollectiveAgreement::load(int dosyaId, int teminTuru)
{
    dosyaId_ = dosyaId;
    teminTuru_ = teminTuru;
    // Datasets handed out earlier die here, so a grid model that still points to one must be given
    // a new one after a load.
    sets_.clear();
    sendikaId = 0;
    start = end = QDate();
    kalemBazliUcretZammi = false;
    // A file without an id yet keeps the blank values set above, and dataset then reads no rows
    // for it either.
    if (dosyaId <= 0)
        return;
    QSqlQuery row =
        runSql(QStringLiteral("SELECT SENDIKA_ID, S_BAS_TAR, S_BIT_TAR, KALEMBAZLIUCRETZAMMI "
                              "FROM DOSYA WHERE DOSYA_ID = :id"),
               {{QStringLiteral(":id"), dosyaId}});
    if (!row.next())
        return;
    sendikaId = row.value(0).toInt();
    start = row.value(1).toDate();
    end = row.value(2).toDate();
    kalemBazliUcretZammi = row.value(3).toInt() == 1;
}

QString CollectiveAgreement::unionName() const
{
    if (sendikaId <= 0)
        return {};
    // A file keeps the union's number, which each year's definition repeats.
    return QueryScalar(QStringLiteral("SELECT SENDIKA FROM SENDIKA_TANIMLARI WHERE KAYIT_NO = :id "
                                      "ORDER BY YIL DESC LIMIT 1"),
                       {{QStringLiteral(":id"), sendikaId}})
        .toString();
}

BenefitDataset &CollectiveAgreement::values(int yardimTip)
{
    return dataset(yardimTip, yardimTip);
}

BenefitDataset &CollectiveAgreement::addedValues(const AddedBenefit &benefit)
{
    return dataset(AddedKeyBase + benefit.tisTanimId, benefit.storedSlot);
}

// Returns the cached rows for key, or reads those stored under storedType the first time. The key
// and the stored type differ for added benefits, whose slot can change while their definition id
// stays the same.
BenefitDataset &CollectiveAgreement::dataset(int key, int storedType)
{
    auto found = sets_.find(key);
    if (found != sets_.end())
        return found->second;
    BenefitDataset &data = sets_[key];
    data.loaded = true;
    // With no saved file or no stored slot there is nothing to read; the empty dataset is cached
    // all the same, ready to be filled by refresh.
    if (dosyaId_ <= 0 || storedType <= 0)
        return data;
    QSqlQuery query =
        runSql(QStringLiteral("SELECT * FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = :id "
                              "AND YARDIM_TIP = :tip ORDER BY YIL, ID"),
               {{QStringLiteral(":id"), dosyaId_}, {QStringLiteral(":tip"), storedType}});
    while (query.next()) {
        const QSqlRecord record = query.record();
        BenefitRow row;
        row.id = query.value(QStringLiteral("ID")).toInt();
        for (int i = 0; i < record.count(); ++i) {
            // PostgreSQL reports unquoted column names in lower case, while the rest of the code
            // looks fields up in upper case.
            const QString name = record.fieldName(i).toUpper();
            // applyRows supplies these three itself; kept among the values, they would appear
            // twice in its statements.
            if (name == QLatin1String("ID") || name == QLatin1String("DOSYA_ID") ||
                name == QLatin1String("YARDIM_TIP"))
                continue;
            QVariant value = record.value(i);
            // A typed null from the driver still counts as a valid QVariant. It is replaced by an
            // invalid one because refreshEducation uses isValid to recognise a month outside the
            // agreement.
            if (value.isNull())
                value = QVariant();
            else if (value.typeId() == QMetaType::QDateTime)
                value = value.toDate();
            row.values.insert(name, value);
        }
        data.rows.push_back(row);
    }
    return data;
}

// Sets the twelve months of one year's row. Months outside the agreement become null, even if they
// held an amount; inside it, a new row gets the default, while an empty month of an existing row
// gets 0 and other values stay.
void CollectiveAgreement::applyMonths(BenefitRow &row, bool isNew, int year,
                                      const QString &defaultValue) const
{
    for (int m = 1; m <= 12; ++m) {
        // Whole months count, whatever the day. For an agreement from 15.03.2023 to 28.02.2025, M1
        // and M2 are null in 2023, M3 to M12 are null in 2025, and 2024 has all twelve. If both
        // dates fall in one year, both tests apply to it.
        const bool outside =
            (year == start.year() && m < start.month()) || (year == end.year() && m > end.month());
        if (outside)
            row.values.insert(month(m), QVariant());
        else if (isNew)
            row.values.insert(month(m), defaultValue);
        else if (row.isEmpty(month(m)))
            row.values.insert(month(m), Zero);
    }
}

void CollectiveAgreement::removeOutsideYears(BenefitDataset &data) const
{
    // Runs backwards so that a removal does not shift the rows still to be visited. A row without
    // a year reads as year 0 and is removed too.
    for (std::size_t i = data.rows.size(); i-- > 0;) {
        const int year = data.rows[i].value(QStringLiteral("YIL")).toInt();
        if (year < start.year() || year > end.year())
            data.removeAt(i);
    }
}

// Leaves a row for each year of the agreement. Added benefits pass type 0, which matches none of
// the special cases, so they get just the month handling.
void CollectiveAgreement::refreshYears(BenefitDataset &data, int type,
                                       const QString &defaultValue) const
{
    const bool service = teminTuru_ == 3;
    removeOutsideYears(data);
    for (int year = start.year(); year <= end.year(); ++year) {
        bool isNew = false;
        BenefitRow &row = locate(data, {{QStringLiteral("YIL"), year}}, isNew);
        // These types have one TUTAR for the year and no months, so they skip applyMonths. Presets
        // go into new rows only; an existing row just has an empty TUTAR set to 0.
        if (type >= 11 && type <= 15) {
            if (isNew || row.isEmpty(QStringLiteral("TUTAR")))
                row.values.insert(QStringLiteral("TUTAR"), Zero);
            if (isNew) {
                row.values.insert(QStringLiteral("TUTARGUN"), 1);
                // With teminTuru_ 3 the 0 set above is replaced: 140 for type 11, 1000 for type 12
                // and 300 for type 15. Types 13 and 14 stay at 0.
                if (service && (type == 11 || type == 12 || type == 15))
                    row.values.insert(
                        QStringLiteral("TUTAR"),
                        type == 11 ? QStringLiteral("140")
                                   : (type == 12 ? QStringLiteral("1000") : QStringLiteral("300")));
            }
            continue;
        }
        applyMonths(row, isNew, year, defaultValue);
        if (isNew && type == 21)
            row.values.insert(QStringLiteral("IKRAMIYE_TIP"), service ? 0 : 1);
        if (isNew && type == 28)
            row.values.insert(QStringLiteral("TUTARGUN"), 1);
    }
}

void CollectiveAgreement::refreshEducation(BenefitDataset &data) const
{
    removeOutsideYears(data);
    // Each level is paired with its September amount for teminTuru_ 3; level 1 has none and stays
    // at 0. There is no level 5.
    const std::pair<int, const char *> levels[] = {
        {1, nullptr}, {2, "100"}, {3, "110"}, {4, "120"}, {6, "140"}};
    for (int year = start.year(); year <= end.year(); ++year)
        for (const auto &[level, september] : levels) {
            bool isNew = false;
            BenefitRow &row = locate(
                data, {{QStringLiteral("YIL"), year}, {QStringLiteral("OGRENIM_TIP"), level}},
                isNew);
            applyMonths(row, isNew, year, Zero);
            // Null also passes notAboveZero, so isValid is what keeps the preset out of a
            // September outside the agreement. If the agreement starts in October 2024, M9 stays
            // null for 2024 and gets the preset in 2025, provided that month is still inside.
            const QVariant nine = row.value(QStringLiteral("M9"));
            if (teminTuru_ == 3 && isNew && september && nine.isValid() &&
                notAboveZero(row, QStringLiteral("M9")))
                row.values.insert(QStringLiteral("M9"), QString::fromLatin1(september));
        }
}

void CollectiveAgreement::refreshHolidayBonus(BenefitDataset &data) const
{
    removeOutsideYears(data);
    // Here each year has two rows with months, told apart by the feast's name in ACIKLAMA.
    // Otherwise a year has one row with a column per feast.
    if (teminTuru_ == 3) {
        for (int year = start.year(); year <= end.year(); ++year)
            for (const QString &feast : {QStringLiteral("Ramazan"), QStringLiteral("Kurban")}) {
                bool isNew = false;
                BenefitRow &row = locate(
                    data, {{QStringLiteral("YIL"), year}, {QStringLiteral("ACIKLAMA"), feast}},
                    isNew);
                applyMonths(row, isNew, year, Zero);
            }
        return;
    }
    // Counts the year's holiday records that match the pattern on one side of a date. The
    // comparison is inserted as text because an operator cannot be bound. The Turkish collation
    // makes upper treat i and ı as Turkish does.
    auto holidays = [](int year, const QString &pattern, const QString &comparison,
                       const QDate &date) {
        return CountRecords(QStringLiteral("TATIL_GUN WHERE YIL = :yil AND upper(ACIKLAMA COLLATE "
                                           "\"tr-TR-x-icu\") LIKE :pattern AND TARIH %1 :tarih")
                                .arg(comparison),
                            {{QStringLiteral(":yil"), year},
                             {QStringLiteral(":pattern"), pattern},
                             {QStringLiteral(":tarih"), date}});
    };
    for (int year = start.year(); year <= end.year(); ++year) {
        bool isNew = false;
        BenefitRow &row = locate(data, {{QStringLiteral("YIL"), year}}, isNew);
        for (const QString &column : {QStringLiteral("RAMAZAN"), QStringLiteral("KURBAN")}) {
            const QString pattern = QLatin1Char('%') + column + QLatin1Char('%');
            // In the first year a feast counts only if a holiday record lies on or after the
            // start, in the last year only if one lies on or before the end; otherwise its column
            // becomes null. Years in between are not looked up. An agreement within one year goes
            // through both tests.
            if (year == start.year() &&
                holidays(start.year(), pattern, QStringLiteral(">="), start) == 0)
                row.values.insert(column, QVariant());
            else if (year == end.year() &&
                     holidays(end.year(), pattern, QStringLiteral("<="), end) == 0)
                row.values.insert(column, QVariant());
            else if (isNew || row.isEmpty(column))
                row.values.insert(column, Zero);
        }
    }
    // A year in which neither feast falls within the agreement needs no row. This has to wait
    // until both columns are set.
    for (std::size_t i = data.rows.size(); i-- > 0;)
        if (data.rows[i].isEmpty(QStringLiteral("RAMAZAN")) &&
            data.rows[i].isEmpty(QStringLiteral("KURBAN")))
            data.removeAt(i);
}

void CollectiveAgreement::refreshDeath(BenefitDataset &data) const
{
    removeOutsideYears(data);
    // Indexed by kind - 1: 1200 for kind 1, 800 for kind 2, and 300 for kinds 3 and 4. They are
    // used for new rows when teminTuru_ is 3.
    const char *amounts[] = {"1200", "800", "300", "300"};
    for (int year = start.year(); year <= end.year(); ++year)
        for (int kind = 1; kind <= 4; ++kind) {
            bool isNew = false;
            BenefitRow &row = locate(
                data, {{QStringLiteral("YIL"), year}, {QStringLiteral("OLUM_TIP"), kind}}, isNew);
            if (isNew)
                row.values.insert(QStringLiteral("TUTARGUN"), 1);
            if (isNew || row.isEmpty(QStringLiteral("TUTAR")))
                row.values.insert(QStringLiteral("TUTAR"), Zero);
            if (teminTuru_ == 3 && isNew && notAboveZero(row, QStringLiteral("TUTAR")))
                row.values.insert(QStringLiteral("TUTAR"), QString::fromLatin1(amounts[kind - 1]));
        }
}

// Looks at both the database and memory, since each can hold a number the other lacks: rows just
// added are not stored yet, and rows just removed are still stored. If periods 1 and 2 were
// removed but not saved, the next one is 3.
int CollectiveAgreement::nextPeriod(int type, const BenefitDataset &data) const
{
    int largest = 0;
    if (dosyaId_ > 0)
        largest =
            QueryScalar(QStringLiteral("SELECT COALESCE(MAX(DONEM), 0) FROM DOSYA_SOSYAL_YARDIMLAR "
                                       "WHERE YARDIM_TIP = :tip AND DOSYA_ID = :id"),
                        {{QStringLiteral(":tip"), type}, {QStringLiteral(":id"), dosyaId_}})
                .toInt();
    for (const BenefitRow &row : data.rows)
        largest = std::max(largest, row.value(QStringLiteral("DONEM")).toInt());
    return largest + 1;
}

// Recomputes the fields that depend on the one just changed and leaves the row alone for other
// types and fields. A returned message means the change is refused; the caller has to restore the
// field, as BenefitGridModel::setData does.
std::optional<QString> ApplyBenefitRowRule(int yardimTip, BenefitRow &row, const QString &field)
{
    if (yardimTip == 17
        && (field == QLatin1String("UCRET_ORAN") || field == QLatin1String("UCRET_ZAM_YONTEM"))) {
        TMathParser parser;
        ReadVariablesAsZero(parser);
        try {
            const std::optional<Decimal> tutar =
                UcretZamTutari(parser, row.value(QStringLiteral("UCRET_ZAM_YONTEM")).toInt(),
                               row.value(QStringLiteral("UCRET_ORAN")).toString());
            // When the method and rate give no amount, TUTAR is emptied so that an old figure does
            // not remain.
            row.values.insert(QStringLiteral("TUTAR"), tutar ? QVariant(tutar->toString()) : QVariant());
        } catch (const AppError &error) {
            return error.message();
        }
    }
    // The default rate depends on the period's end date. Clearing that date leaves the last rate
    // in place.
    if (yardimTip == 24 && field == QLatin1String("BIT_TARIH")) {
        const QDate end = row.value(QStringLiteral("BIT_TARIH")).toDate();
        if (end.isValid())
            row.values.insert(QStringLiteral("DEFAULT_ORAN"),
                              HaftaTatiliOrani(end.startOfDay()).toString());
    }
    return std::nullopt;
}

void CollectiveAgreement::refreshPeriods(BenefitDataset &data, int type) const
{
    for (std::size_t i = data.rows.size(); i-- > 0;) {
        const QDate from = data.rows[i].value(QStringLiteral("BAS_TARIH")).toDate();
        const QDate to = data.rows[i].value(QStringLiteral("BIT_TARIH")).toDate();
        // A period that reaches past either end of the agreement is dropped, not shortened. A
        // missing date does not count against a row.
        if ((from.isValid() && from < start) || (to.isValid() && to > end))
            data.removeAt(i);
    }
    // Defaults are for an empty grid only; one remaining period is enough to keep them out.
    if (!data.rows.empty())
        return;
    const bool service = teminTuru_ == 3;
    // The default period spans the whole agreement. Type 20 rows get no DONEM.
    QVariantMap row{{QStringLiteral("BAS_TARIH"), start}, {QStringLiteral("BIT_TARIH"), end}};
    if (type != 20)
        row.insert(QStringLiteral("DONEM"), nextPeriod(type, data));
    switch (type) {
    case 17:
        // These two presets have no dates, so they do not use the row prepared above. Their TUTAR
        // is derived through the same rule as a change in the grid, so both give the same figure.
        if (service) {
            data.rows.push_back({0,
                                 {{QStringLiteral("DONEM"), 1},
                                  {QStringLiteral("UCRET_ZAM_YONTEM"), 2},
                                  {QStringLiteral("UCRET_ORAN"), QStringLiteral("4")}}});
            data.rows.push_back({0,
                                 {{QStringLiteral("DONEM"), 2},
                                  {QStringLiteral("UCRET_ZAM_YONTEM"), 1},
                                  {QStringLiteral("UCRET_ORAN"), QStringLiteral("4")}}});
            for (BenefitRow &preset : data.rows)
                ApplyBenefitRowRule(type, preset, QStringLiteral("UCRET_ORAN"));
            return;
        }
        row.insert(QStringLiteral("UCRET_ZAM_YONTEM"), 0);
        break;
    case 18:
        // DEFAULT_ORAN and ORAN are added up by a Total column, which here shows 60 with
        // teminTuru_ 3 and 50 otherwise.
        row.insert(QStringLiteral("DEFAULT_ORAN"), QStringLiteral("50"));
        row.insert(QStringLiteral("ORAN"), service ? QStringLiteral("10") : Zero);
        break;
    case 19:
        row.insert(QStringLiteral("DEFAULT_ORAN"), Zero);
        row.insert(QStringLiteral("ORAN"), QStringLiteral("200"));
        break;
    case 24:
        if (service) {
            row.insert(QStringLiteral("DEFAULT_ORAN"), Zero);
            row.insert(QStringLiteral("ORAN"), QStringLiteral("100"));
        } else {
            row.insert(QStringLiteral("ORAN"), Zero);
            // The same calculation that ApplyBenefitRowRule makes when BIT_TARIH changes, here for
            // the agreement's end, which is this row's end date.
            row.insert(QStringLiteral("DEFAULT_ORAN"), HaftaTatiliOrani(end.startOfDay()).toString());
        }
        break;
    case 27:
        row.insert(QStringLiteral("ORAN"), service ? QStringLiteral("100") : Zero);
        break;
    case 20:
        row.insert(QStringLiteral("ORAN"), QStringLiteral("10"));
        break;
    default:
        break;
    }
    data.rows.push_back({0, row});
}

// Gives a benefit that needs just one row its defaults. An existing row is left as it is, even if
// the agreement's dates or teminTuru_ have changed.
void CollectiveAgreement::refreshSingleRow(BenefitDataset &data, int type) const
{
    if (!data.rows.empty())
        return;
    const bool service = teminTuru_ == 3;
    QVariantMap row;
    switch (type) {
    case 1:
        row = {{QStringLiteral("COCUK_SAYISI"), service ? 3 : 2},
               {QStringLiteral("COCUK_TUTARI"), QStringLiteral("25")}};
        break;
    case 2:
        row = {{QStringLiteral("YEMEK_YARDIMI"), number(service ? 5 : 10)}};
        break;
    case 3:
        row = {{QStringLiteral("YOL_YARDIMI"), number(5)}};
        break;
    case 22:
        for (int i = 1; i <= 5; ++i)
            row.insert(QStringLiteral("YILLIK_IZIN_%1").arg(i), 2);
        break;
    case 23:
        row = {{QStringLiteral("IS_AKDI_FESHI"), 5}, {QStringLiteral("IS_KAZAS_NEDENI_OLUM"), 10}};
        break;
    case 25: {
        // Type 25 uses M1 to M7 for seven separate day counts and not for months, so applyMonths
        // must not be run on it. M1 gets 2 and M7 gets 10.
        const int days[] = {2, 5, 5, 6, 5, 2, 10};
        for (int m = 1; m <= 7; ++m)
            row.insert(month(m), number(days[m - 1]));
        break;
    }
    default:
        break;
    }
    data.rows.push_back({0, row});
}

// Brings the rows of the ticked benefits in line with the current dates, loading them if needed.
// Existing values inside the agreement are kept, so it can be run again after a date changes.
// Benefits that are not ticked are not touched here; save deletes their rows.
void CollectiveAgreement::refresh(const SocialBenefits &benefits)
{
    // Without both dates there are no years to build, and the outside-year test would discard
    // existing rows.
    if (!start.isValid() || !end.isValid())
        return;
    for (int type : {1, 2, 3, 22, 23})
        if (benefits.typeTicked(type))
            refreshSingleRow(values(type), type);
    // The text is the amount put into each month of a new row: type 4 starts with 30 a month, type
    // 6 with 2.
    const std::pair<int, const char *> yearly[] = {
        {4, "30"}, {6, "2"},  {7, "2"},  {8, "2"},   {9, "2"},  {11, "0"}, {12, "0"},
        {13, "0"}, {14, "0"}, {15, "0"}, {21, "30"}, {26, "0"}, {28, "0"}};
    for (const auto &[type, defaultValue] : yearly)
        if (benefits.typeTicked(type))
            refreshYears(values(type), type, QString::fromLatin1(defaultValue));
    for (const AddedBenefit &benefit : benefits.added())
        if (benefit.granted)
            refreshYears(addedValues(benefit), 0, Zero);
    if (benefits.typeTicked(5))
        refreshEducation(values(5));
    if (benefits.typeTicked(10))
        refreshHolidayBonus(values(10));
    if (benefits.typeTicked(16))
        refreshDeath(values(16));
    for (int type : {17, 18, 19, 24, 27, 20})
        if (benefits.typeTicked(type))
            refreshPeriods(values(type), type);
    // Type 25 gets its row whether or not it is ticked.
    refreshSingleRow(values(25), 25);
}

// Returns the reason why a date cannot be used in the given row, or nothing if it can. An invalid
// date passes, which lets a date cell be cleared.
std::optional<QString> CollectiveAgreement::checkPeriodDate(const BenefitDataset &dataset,
                                                            std::size_t row,
                                                            const QDate &date) const
{
    if (!date.isValid())
        return std::nullopt;
    if ((start.isValid() && date < start) || (end.isValid() && date > end))
        return DateOutsideAgreementText;
    for (std::size_t i = 0; i < dataset.rows.size(); ++i) {
        if (i == row)
            continue;
        const QDate from = dataset.rows[i].value(QStringLiteral("BAS_TARIH")).toDate();
        const QDate to = dataset.rows[i].value(QStringLiteral("BIT_TARIH")).toDate();
        // Both ends belong to the period: next to one from 01.01 to 30.06, the date 30.06 is
        // refused and 01.07 accepted. A row that lacks one of its dates cannot block anything.
        if (from.isValid() && to.isValid() && from <= date && date <= to)
            return DateOverlapsText;
    }
    return std::nullopt;
}

void CollectiveAgreement::save(int dosyaId, const SocialBenefits &benefits,
                               const SlotChanges &changes) const
{
    auto dateOrNull = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    ExecSql(QStringLiteral(
                "UPDATE DOSYA SET SENDIKA_ID = :sendika, S_BAS_TAR = :bas, S_BIT_TAR = :bit, "
                "KALEMBAZLIUCRETZAMMI = :kalem WHERE DOSYA_ID = :id"),
            {{QStringLiteral(":sendika"), sendikaId > 0 ? QVariant(sendikaId) : QVariant()},
             {QStringLiteral(":bas"), dateOrNull(start)},
             {QStringLiteral(":bit"), dateOrNull(end)},
             {QStringLiteral(":kalem"), kalemBazliUcretZammi ? 1 : 0},
             {QStringLiteral(":id"), dosyaId}});
    // A ticked type that was never loaded has no entry in sets_, and its stored rows stay as they
    // are.
    for (int type = 1; type <= 28; ++type) {
        const auto found = sets_.find(type);
        if (!benefits.typeTicked(type))
            deleteType(dosyaId, type);
        else if (found != sets_.end())
            applyRows(dosyaId, type, found->second);
    }
    // The order from here on matters: removed slots are emptied before others move into them, and
    // the moves are done before rows are written under the new slot numbers. Moved later, rows
    // just written could be taken for old ones and moved again.
    for (int slot : changes.removed)
        deleteType(dosyaId, slot);
    if (!changes.moved.empty()) {
        std::vector<int> from, to;
        for (const auto &[stored, now] : changes.moved) {
            from.push_back(stored);
            to.push_back(now);
        }
        // One statement moves all slots, so each row moves once by its old number. If 31 becomes
        // 30 and 32 becomes 31, separate updates in the wrong order would carry the rows of 32 on
        // to 30.
        ExecSql(
            QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR d SET YARDIM_TIP = m.n FROM "
                           "unnest(CAST(:from AS integer[]), CAST(:to AS integer[])) AS m(o, n) "
                           "WHERE d.DOSYA_ID = :id AND d.YARDIM_TIP = m.o"),
            {{QStringLiteral(":from"), integerArrayParameter(from)},
             {QStringLiteral(":to"), integerArrayParameter(to)},
             {QStringLiteral(":id"), dosyaId}});
    }
    // The slot is the benefit's position in the list, so it advances for benefits that are not
    // granted too; skipping them would shift the slots of those that follow.
    int slot = FirstAddedSlot;
    for (const AddedBenefit &benefit : benefits.added()) {
        const auto found = sets_.find(AddedKeyBase + benefit.tisTanimId);
        if (!benefit.granted)
            deleteType(dosyaId, slot);
        else if (found != sets_.end())
            applyRows(dosyaId, slot, found->second);
        ++slot;
    }
}

// KALEMBAZLIUCRETZAMMI is not part of this and keeps its value.
void CollectiveAgreement::clearAgreementColumns(int dosyaId)
{
    ExecSql(QStringLiteral("UPDATE DOSYA SET SENDIKA_ID = NULL, S_BAS_TAR = NULL, S_BIT_TAR = NULL "
                           "WHERE DOSYA_ID = :id"),
            {{QStringLiteral(":id"), dosyaId}});
}

void SaveAgreementData(int dosyaId, bool isNew, bool agreementOn, const SocialBenefits &benefits,
                       const CollectiveAgreement &agreement)
{
    if (agreementOn) {
        // The inner save runs first, as its result is an argument: it returns the slots that were
        // removed or moved, which the stored rows must follow.
        agreement.save(dosyaId, benefits, benefits.save(dosyaId));
    } else if (!isNew) {
        // With the agreement switched off, an existing file loses its stored agreement data; a new
        // file has none to remove.
        DeleteAgreementData(dosyaId);
        CollectiveAgreement::clearAgreementColumns(dosyaId);
    }
}
