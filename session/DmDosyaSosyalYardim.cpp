/*
 * Sets up the datasets behind the contract file's benefit screens and the rate arithmetic they
 * share. Queries take the file id from gDosyaID as they open, new rows are stamped with their
 * owner and kind, and wage-raise rows get their amount worked out from the typed text when they
 * are posted. That text becomes a Decimal either through a digit scan, for flat amounts, or
 * through the math parser, for expressions. New file-level rows are stamped with gEditDosyaID, but
 * an item's raises with gDosyaID.
 */
#include "DmDosyaSosyalYardim.h"

#include "DmDosyaServices.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaQuery.h"
#include "NumberFormat.h"
#include "Session.h"

#include <QDateTime>

// Read when a row is added, not when the queries are built, so it has to be set before the first
// append.
int gEditDosyaID = 0;
int gDosyaKaydiModu = 0;

namespace {

// Ties a kind number to the object name of its query.
struct YardimTuru
{
    // Used both as the filter on YARDIM_TIP and as the value stored in new rows, so changing a
    // number here cuts the query off from rows already saved.
    int tip;
    const char *name;
};

constexpr YardimTuru kYardimlar[] = {
    {1, "qDSCocuk"},           {2, "qDSYemek"},     {3, "qDSYol"},
    {4, "qDSYakacak"},         {5, "qDSOgrenim"},   {6, "qDSSilah"},
    {7, "qDSDireksiyon"},      {8, "qDSYipranma"},  {9, "qDSSorumluluk"},
    {10, "qDSBayram"},         {11, "qDSEvlenme"},  {12, "qDSDogalAfet"},
    {13, "qDSSunnet"},         {14, "qDSDogum"},    {15, "qDSAskerlik"},
    {16, "qDSOlum"},           {17, "qDSUcretZam"}, {18, "qDSFazlaZam"},
    {19, "qDSResmiTatilZam"},  {20, "qDSGeceZam"},  {21, "qDSIkramiye"},
    {22, "qDSYillikIzin"},     {23, "qDSKidem"},    {24, "qDSHaftaTatili"},
    {25, "qDSUcretliSosIzin"}, {26, "qDSTediye"},   {27, "qDSTatilCalismasi"},
    {28, "qDSAileYardimi"},
};
constexpr int kTisIlk = 1001;
// The kinds run on from kTisIlk without gaps: index 0 is 1001 and index 39 is 1040.
constexpr int kTisSayisi = 40;

// These constants, and the kinds in the two arrays below, must also stand in kYardimlar, because
// the constructor fetches their queries by number and uses them directly.
constexpr int kUcretZam = 17;
constexpr int kIkramiye = 21;
constexpr int kHaftaTatili = 24;
constexpr int kUcretliSosIzin = 25;
// Monthly allowances whose empty months count as nothing paid.
constexpr int kAylikSifirlanan[] = {6, 7, 8, 9};
// Raise rates shown with their total.
constexpr int kOranToplamli[] = {18, 19, 24};
// The weekly-rest rate of the payroll when no dated rate applies.
constexpr int kVarsayilanHaftaTatiliOrani = 50;

const QString kPrmDosyaID = QStringLiteral("PrmDosyaID");

// The kind is written into the SQL as a number, which leaves the file id as the one parameter to
// bind. Kind 21 sorts by year first, with ID deciding within a year; the others sort by ID alone.
QString yardimSql(int tip)
{
    // Kind 25 reads just M1 to M7, so its dataset has no M8 to M12 for code to refer to.
    const QString columns =
        tip == kUcretliSosIzin
            ? QStringLiteral("ID, DOSYA_ID, YARDIM_TIP, M1, M2, M3, M4, M5, M6, M7")
            : QStringLiteral("*");
    return QStringLiteral("SELECT %1 FROM DOSYA_SOSYAL_YARDIMLAR WHERE YARDIM_TIP = %2 AND "
                          "DOSYA_ID = :PrmDosyaID ORDER BY %3")
        .arg(columns)
        .arg(tip)
        .arg(tip == kIkramiye ? QStringLiteral("YIL, ID") : QStringLiteral("ID"));
}

void setFileParam(SqlDataSet &q)
{
    q.setParam(kPrmDosyaID, gDosyaID);
}

// Touches null months only, so a typed amount stays as it is. It needs all of M1 to M12 in the
// dataset, which the SELECT * of its kinds provides.
void zeroEmptyMonths(SqlDataSet &q)
{
    for (int month = 1; month <= 12; ++month) {
        const QString field = QStringLiteral("M%1").arg(month);
        if (q.isNull(field))
            q.setValue(field, 0);
    }
}

// A shift list's first row starts at 08:00 and lasts the general working
// time; times are kept on the zero date as the grids expect them.
void setIlkVardiya(SqlDataSet &q)
{
    const QDateTime bas(QDate(1899, 12, 30), QTime(8, 0));
    // gNormalMesai is in hours. 7.5 gives 27000 seconds, so the shift ends at 15:30; rounding
    // after the multiplication keeps the fraction of an hour.
    const qint64 saniye = (gNormalMesai * 3600).rounded(0).toInt64();
    q.setValue(QStringLiteral("BAS_SAAT"), bas);
    q.setValue(QStringLiteral("BIT_SAAT"), bas.addSecs(saniye));
}

} // namespace

// The newest row dated on or before tarih wins, and the higher ID decides between rows of one
// date. With rates dated 1 January and 1 July, a day in March gets the January rate.
Decimal HaftaTatiliOrani(const QDateTime &tarih)
{
    // Only the overtime rows (type 1): the public-holiday surcharge of type 2
    // is another rate.
    const QVariant oran = QueryScalar(
        QStringLiteral("SELECT ORAN_BORDRO FROM BORDRO_FM_ZAM_ORANLARI WHERE TUR = 1 "
                       "AND TARIH <= :PrmTarih ORDER BY TARIH DESC, ID DESC LIMIT 1"),
        {{QStringLiteral(":PrmTarih"), tarih}});
    return Decimal::fromVariant(oran).value_or(Decimal(kVarsayilanHaftaTatiliOrani));
}

// TUTAR is computed here for both file-level and item raises, so the two follow the same rules.
std::optional<Decimal> UcretZamTutari(TMathParser &parser, int ucretZamYontem,
                                      const QString &ucretOran)
{
    const QString oran = ucretOran.trimmed();
    // Blank text is settled before the method is looked at, so it gives no amount under either
    // method and never reaches the parser as an expression.
    if (oran.isEmpty())
        return std::nullopt;
    if (ucretZamYontem == 0)
        return UcretOranTutari(oran);
    // The default comma mode applies, so a comma in the expression goes to the parser as typed.
    return EvaluateRateExpression(parser, oran);
}

void ReadVariablesAsZero(TMathParser &parser)
{
    // Replaces any variable handler the parser had. Setting found to true makes each name count as
    // known, so x + 5 comes to 5.
    parser.OnGetVar = [](TMathParser &, const QString &, MathNumber &value, bool &found) {
        value = MathNumber(0);
        found = true;
    };
}

// The parser keeps state between calls, so the order matters: set the text, parse, check for an
// error, and only then read the value.
Decimal EvaluateRateExpression(TMathParser &parser, const QString &typed, RateComma comma)
{
    // The replacement works on a copy, so the error message still quotes what the user typed. It
    // changes every comma: "1,5*2,5" is parsed as "1.5*2.5".
    parser.ParseString =
        comma == RateComma::Decimal ? QString(typed).replace(QLatin1Char(','), QLatin1Char('.'))
                                    : typed;
    parser.Parse();
    if (parser.ParseError())
        throw AppError(QStringLiteral("Oran/Tutar ifadesi hesaplanamadı (%1. karakter): ")
                           .arg(parser.Position()) +
                       typed);
    return parser.ParseValue().toDecimal();
}

// Works in three steps: cut the text to its outermost digits, find the right-most non-digit
// between them, and rebuild the number with a dot there. "1.234,56 TL" is cut to "1.234,56", the
// comma at index 5 is the separator, and "1234.56" is parsed. A single dot counts as the decimal
// sign too, so "1.500" reads 1.5.
std::optional<Decimal> UcretOranTutari(const QString &ucretOran)
{
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < ucretOran.size(); ++i) {
        if (!ucretOran[i].isDigit())
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    // Text without digits gives no amount, which callers can tell apart from a typed 0.
    if (first < 0)
        return std::nullopt;
    // Units, currency signs and blanks around the number are not part of it.
    const QString number = ucretOran.mid(first, last - first + 1);
    qsizetype separator = -1;
    // Runs from the end and stops at the first non-digit it meets; separator stays -1 for a plain
    // whole number.
    for (qsizetype i = number.size() - 1; i >= 0 && separator < 0; --i)
        if (!number[i].isDigit())
            separator = i;
    QString text;
    for (qsizetype i = 0; i < number.size(); ++i) {
        // isDigit also accepts decimal digits of other scripts, so each is rewritten as its ASCII
        // digit. Non-digits other than the separator match neither branch and drop out, which
        // removes the grouping signs.
        if (number[i].isDigit())
            text.append(QChar(u'0' + number[i].digitValue()));
        else if (i == separator)
            text.append(QLatin1Char('.'));
    }
    return Decimal::parse(text);
}

// Uses the same digit scan as the stored TUTAR, so the grid shows the amount that a post would
// save.
QString UcretOranText(int ucretZamYontem, const QString &ucretOran)
{
    if (ucretZamYontem != 0)
        return ucretOran;
    const std::optional<Decimal> tutar = UcretOranTutari(ucretOran);
    return tutar ? FormatNumber(QStringLiteral(",0.00 TL"), *tutar) : QString();
}

DmDosyaSosyalYardim::DmDosyaSosyalYardim(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmDosyaSosyalYardim"));
    // Has to run for all kinds before the special rules below, which look their queries up in
    // yardimlar_.
    auto addYardim = [this](int tip, const QString &name) {
        SqlDataSet *q = MakeDmQuery(this, "", yardimSql(tip));
        // The name is set separately because the qTIS names are built at run time, while the
        // factory is given a character literal elsewhere.
        q->setObjectName(name);
        q->setUpdateTable(QStringLiteral("DOSYA_SOSYAL_YARDIMLAR"), QStringLiteral("ID"));
        q->on.beforeOpen = setFileParam;
        // tip is captured by value, so each query keeps its own kind after the loop has moved on.
        q->on.newRecord = [tip](SqlDataSet &self) {
            self.setValue(QStringLiteral("DOSYA_ID"), gEditDosyaID);
            self.setValue(QStringLiteral("YARDIM_TIP"), tip);
        };
        yardimlar_.insert(tip, q);
    };
    for (const YardimTuru &tur : kYardimlar)
        addYardim(tur.tip, QString::fromLatin1(tur.name));
    for (int i = 0; i < kTisSayisi; ++i)
        addYardim(kTisIlk + i, QStringLiteral("qTIS%1").arg(i + 1));

    for (int tip : kAylikSifirlanan)
        yardim(tip)->on.beforePost = zeroEmptyMonths;
    // A base rate of 50 with an added ORAN of 10 shows as 60.
    for (int tip : kOranToplamli)
        yardim(tip)->addCalculatedField(QStringLiteral("cTOPLAM_ORAN"), [](const DataRow &row) {
            return QVariant::fromValue(row.asDecimal(QStringLiteral("DEFAULT_ORAN")) +
                                       row.asDecimal(QStringLiteral("ORAN")));
        });
    // A new end date looks up the base rate in force on that date and overwrites DEFAULT_ORAN. The
    // field-name test limits the lookup to changes of that one column.
    yardim(kHaftaTatili)->on.fieldChanged = [](SqlDataSet &q, const QString &field) {
        if (field.compare(QStringLiteral("BIT_TARIH"), Qt::CaseInsensitive) == 0 &&
            gDosyaKaydiModu != 3)
            q.setValue(
                QStringLiteral("DEFAULT_ORAN"),
                QVariant::fromValue(HaftaTatiliOrani(q.asDateTime(QStringLiteral("BIT_TARIH")))));
    };
    installUcretZam(yardim(kUcretZam));

    qSosyalYardimlarDef =
        MakeDmQuery(this, "qSosyalYardimlarDef",
                    QStringLiteral("SELECT * FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = :PrmDosyaID"));
    qSosyalYardimlarDef->setUpdateTable(QStringLiteral("SOSYAL_YARDIMLAR"), QStringLiteral("ID"));
    qSosyalYardimlarDef->on.beforeOpen = setFileParam;
    // Stamped on every post, edits included, so the row names the user and time of its last save.
    qSosyalYardimlarDef->on.beforePost = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("USER_ID"), gUserID);
        q.setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
    };

    const QString sabitlerSql =
        QStringLiteral("SELECT * FROM DS_SABITLER WHERE VERITIPI = :PrmVeriTipi ORDER BY KEYID");
    qSabitler = MakeDmQuery(this, "qSabitler", sabitlerSql);
    qSabitlerOgrenim = MakeDmQuery(this, "qSabitlerOgrenim", sabitlerSql);
    qSabitlerOgrenim->setParam(QStringLiteral("PrmVeriTipi"), 1);
    qSabitlerOlum = MakeDmQuery(this, "qSabitlerOlum", sabitlerSql);
    qSabitlerOlum->setParam(QStringLiteral("PrmVeriTipi"), 3);
    for (SqlDataSet *q : {qSabitler, qSabitlerOgrenim, qSabitlerOlum})
        q->setReadOnly(true);

    qSendikalar =
        MakeDmQuery(this, "qSendikalar", QStringLiteral("SELECT * FROM SENDIKA_TANIMLARI"));
    qSendikalar->setReadOnly(true);

    qDosyaVardiya =
        MakeDmQuery(this, "qDosyaVardiya",
                    QStringLiteral("SELECT * FROM DOSYA_VARDIYA WHERE DOSYA_ID = :PrmDosyaID "
                                   "ORDER BY VARDIYA, ID"));
    qDosyaVardiya->setUpdateTable(QStringLiteral("DOSYA_VARDIYA"), QStringLiteral("ID"));
    qDosyaVardiya->on.beforeOpen = setFileParam;
    qDosyaVardiya->on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("DOSYA_ID"), gEditDosyaID);
        // The count already includes the row being added, so 1 means the list was empty. Later
        // rows get no hours from here.
        if (q.recordCount() == 1)
            setIlkVardiya(q);
    };

    // The 17 in the SQL must stay equal to kUcretZam, which new rows are stamped with; otherwise
    // an added raise would not be found on the next open.
    qKalemUcretZam = MakeDmQuery(
        this, "qKalemUcretZam",
        QStringLiteral("SELECT * FROM KALEM_SOSYAL_YARDIMLAR WHERE YARDIM_TIP = 17 AND DOSYA_ID = "
                       ":PrmDosyaID AND DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY ID"));
    qKalemUcretZam->setUpdateTable(QStringLiteral("KALEM_SOSYAL_YARDIMLAR"), QStringLiteral("ID"));
    // Fills in the file only; PrmDosyaPozID must be bound before the query is opened.
    qKalemUcretZam->on.beforeOpen = setFileParam;
    qKalemUcretZam->on.newRecord = [](SqlDataSet &q) {
        // A raise of an item not saved yet waits under the user's own
        // placeholder until the item's save links it.
        const int item = q.param(QStringLiteral("PrmDosyaPozID")).toInt();
        q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q.setValue(QStringLiteral("DOSYA_POZ_ID"), item > 0 ? item : PendingItemId(gUserID));
        q.setValue(QStringLiteral("YARDIM_TIP"), kUcretZam);
    };
    installUcretZam(qKalemUcretZam);

    qFirmalar =
        MakeDmQuery(this, "qFirmalar", QStringLiteral("SELECT FIRMAID, KOD, AD FROM FIRMA"));
    qFirmalar->setReadOnly(true);

    // The raise handlers use the parser only when a row is posted, so setting this at the end of
    // construction is early enough.
    ReadVariablesAsZero(MathParser);
}

// The raise amount follows its text: an expression for the rate methods, a
// typed amount for the flat one.
void DmDosyaSosyalYardim::installUcretZam(SqlDataSet *q)
{
    // Both raise queries share MathParser, whose text is set anew for each evaluation. Text
    // without an amount stores null and so clears an earlier TUTAR, while an expression that
    // cannot be computed throws before TUTAR is changed.
    q->on.beforePost = [this](SqlDataSet &self) {
        const std::optional<Decimal> tutar =
            UcretZamTutari(MathParser, self.asInt(QStringLiteral("UCRET_ZAM_YONTEM")),
                           self.asString(QStringLiteral("UCRET_ORAN")));
        self.setValue(QStringLiteral("TUTAR"), tutar ? QVariant::fromValue(*tutar) : QVariant());
    };
}
