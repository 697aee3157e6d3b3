/*
 * Decides what a text typed into a staff sheet's day cell turns into, and which cells change when
 * an entry, exit or task date is set or cancelled. P01EnterDayCell takes the old and new text with
 * the facts of the day and returns the cell's text, messages and flags; it changes nothing itself,
 * so the caller has to apply them. Codes are looked up by their jevid, so their letters may differ
 * from table to table. The functions further down derive hours, limits and popup choices from
 * facts passed in.
 */
#include "P01CellEntry.h"

#include "MathParserPuantaj.h"

namespace {

constexpr int Worked = 1, Holiday = 2, HalfDay = 3, AnnualLeave = 4, BeforeEntry = 9,
              AfterExit = 10, TaskChange = 16, OfficialHoliday = 22;

// The fallback is used only when the table has no built-in code for the jevid. It is read as
// Latin-1, so keep it to plain letters.
QString textOf(const P01CodeTable &codes, int jevid, const char *fallback)
{
    const P01Code *code = codes.builtIn(jevid);
    return code ? code->kod : QString::fromLatin1(fallback);
}

bool isOneOf(const P01CodeTable &codes, const QString &text, std::initializer_list<int> jevids)
{
    // An empty cell holds no code and must not match any.
    if (text.isEmpty())
        return false;
    const P01Code *code = codes.find(text);
    for (int jevid : jevids)
        if (codes.is(code, jevid))
            return true;
    return false;
}

// Accepts a comma or a point, so "1,5" and "1.5" are both 1.5. Text that is not a number gives
// nothing, not zero.
std::optional<Decimal> numberOf(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(t);
}

// The code a typed text names: the text before its hours ("x+2", "x-1"), or
// the whole text.
const P01Code *typedCode(const P01CodeTable &codes, const QString &text)
{
    // With a plus, only the part before it counts: "x+2" names x, and an unknown part before the
    // plus names nothing.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus >= 0)
        return codes.find(text.left(plus));
    // The whole text is tried before splitting at a minus, so a code that itself contains one,
    // such as "--", is still found. The search for the minus starts at the second character, so
    // "-2" is not split into an empty code and hours.
    if (const P01Code *whole = codes.find(text))
        return whole;
    const qsizetype minus = text.indexOf(QLatin1Char('-'), 1);
    return minus > 0 ? codes.find(text.left(minus)) : nullptr;
}

bool holdsHours(const QString &text)
{
    return text.contains(QLatin1Char('+')) || text.contains(QLatin1Char('-'));
}

P01CellEntry refused(P01MessageKind kind, const char *text)
{
    P01CellEntry entry;
    entry.outcome = P01CellOutcome::Refused;
    entry.messages.append({kind, QString::fromUtf8(text)});
    return entry;
}

// Columns count from 1 at the payment's start. For 1 to 31 March and the 10th, the days before are
// 1 to 9 and the days after 11 to 31. A date on the edge gives an empty range whose first exceeds
// its last: 1 to 0 for a start on the 1st, 32 to 31 for an end on the 31st. A date outside the
// payment gives nothing.
std::optional<P01ColumnRange> columnsWithin(const QDate &date, const QDate &bas,
                                            const QDate &bit, bool after)
{
    if (!date.isValid() || date < bas || date > bit)
        return std::nullopt;
    const int k = int(bas.daysTo(date)) + 1;
    return after ? P01ColumnRange{k + 1, int(bas.daysTo(bit)) + 1} : P01ColumnRange{1, k - 1};
}

} // namespace

// The text a rejected entry falls back to: the worked code on an ordinary day, the holiday code on
// a listed holiday of type 2, and the official holiday code on a listed holiday of another type.
QString P01ResetCell(const P01CellEntryContext &context)
{
    const P01CodeTable &codes = *context.codes;
    if (!context.listedHoliday)
        return textOf(codes, Worked, "x");
    return context.tatilTipi == 2 ? textOf(codes, Holiday, "T")
                                  : textOf(codes, OfficialHoliday, "RT");
}

P01CellEntry P01EnterDayCell(const P01CellEntryContext &context, const QString &previous,
                             const QString &typed)
{
    const P01CodeTable &codes = *context.codes;
    P01CellEntry entry;
    entry.cell = typed;
    // On an hourly sheet the text is kept as typed, and none of the code or overtime rules below
    // apply.
    if (context.hourly)
        return entry;

    // These codes cannot be typed by hand. The check comes first, so such an entry is refused
    // before any flag is set.
    if (isOneOf(codes, typed, {BeforeEntry, AfterExit, TaskChange}))
        return refused(P01MessageKind::Error, "Giriş Tanımlanamadı");

    // A leading plus is dropped so that "+2" reads as the number 2 and takes the same path as a
    // plain "2".
    QString text = typed;
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const std::optional<Decimal> number = numberOf(text);
    const P01Code *code = typedCode(codes, text);
    if (!code && !number)
        return refused(P01MessageKind::Warning, "Girilen Mesai Kodu Tanımlı Değildir..!");

    // Marks are cleared only when a different text replaces the old one. Typing the same code
    // again, or filling an empty cell, leaves them alone.
    if (!previous.isEmpty() && previous != typed) {
        entry.clearTaskMarks = isOneOf(codes, previous, {TaskChange});
        entry.clearEntryMarks = isOneOf(codes, previous, {BeforeEntry, AfterExit});
    }
    entry.holidayLeave = codes.is(code, AnnualLeave) && context.listedHoliday;

    // A bare number means hours on top of a worked day: "2" becomes "x+2" and "-1" becomes "x-1".
    // This applies even if the number is also a code.
    if (number) {
        const QString worked = textOf(codes, Worked, "x");
        text = text.trimmed();
        text = text.startsWith(QLatin1Char('-')) ? QString(worked + text)
                                                 : QString(worked + u'+' + text);
    }
    entry.cell = text;

    if (holdsHours(text)) {
        // Hours need at least one of the three permissions. When they are allowed, a text that
        // ends in its sign, such as "x+", is sent back because the hours are missing.
        if (!context.fazlaMesai && !context.tatilFazlaMesai && !context.rtSaatCalisma) {
            entry.outcome = P01CellOutcome::Reset;
            entry.messages.append({P01MessageKind::Information,
                                   QStringLiteral("Bu Puantajda Fazla Mesai Girişi Yapılamaz.")});
        } else if (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-'))) {
            entry.outcome = P01CellOutcome::Reset;
            entry.messages.append(
                {P01MessageKind::Warning, QStringLiteral("Mesai saat bilgisini girmediniz..!")});
        }
        // The typed text is given up for the day's default and hours stays false. The clear flags
        // set above remain, since the old code is being replaced all the same.
        if (entry.outcome == P01CellOutcome::Reset) {
            entry.cell = P01ResetCell(context);
            return entry;
        }
        entry.hours = true;
    }

    // Names count as 0 here, so "x+12" gives just the 12 hours. Going over the limit only adds a
    // message and the entry is kept; a limit of 0 switches the check off.
    const std::optional<Decimal> hours = MathParser2(text);
    if (context.azamiMesai > Decimal(0) && hours && *hours > context.azamiMesai)
        entry.messages.append({P01MessageKind::Information,
                               QString::fromUtf8("Günlük Azami Mesai Saatini Aştınız..!")});
    return entry;
}

// The first matching rule wins, so with type 1 a half Saturday comes before a full holiday. A
// listed day of type 2 gives the holiday code and one of types 3 to 5 the official one. Type 3 on
// a day that is not listed falls through to the worked code.
QString P01RestoredCell(const P01RestoreDay &day, const P01CodeTable &codes)
{
    if (day.tatilTipi == 1 && day.saturday.halfDay)
        return textOf(codes, HalfDay, "YM");
    if (day.tatilTipi == 1 && day.saturday.holiday)
        return textOf(codes, Holiday, "T");
    if (day.tatilTipi >= 2 && day.tatilTipi <= 5 && day.listedHoliday)
        return day.tatilTipi == 2 ? textOf(codes, Holiday, "T")
                                  : textOf(codes, OfficialHoliday, "RT");
    return day.listedHoliday ? textOf(codes, Holiday, "T") : textOf(codes, Worked, "x");
}

// Cells and days are paired by position, and cells past the end of days stay as they are. Entry
// and exit codes are restored first, then listed holidays get the holiday code. With cancelsEntry
// every other paired cell becomes worked, whatever code it held; without it those cells are left
// alone.
P01DayCells P01CancelledEntryCells(const P01DayCells &cells, const QList<P01RestoreDay> &days,
                                   bool cancelsEntry, const P01CodeTable &codes)
{
    P01DayCells result = cells;
    for (qsizetype k = 0; k < days.size() && k < qsizetype(result.size()); ++k) {
        QString &cell = result[size_t(k)];
        const P01RestoreDay &day = days[k];
        if (isOneOf(codes, cell, {BeforeEntry, AfterExit}))
            cell = P01RestoredCell(day, codes);
        else if (day.listedHoliday)
            cell = textOf(codes, Holiday, "T");
        else if (cancelsEntry)
            cell = textOf(codes, Worked, "x");
    }
    return result;
}

std::optional<P01ColumnRange> P01TaskStartColumns(const QDate &start, const QDate &bas,
                                                  const QDate &bit)
{
    return columnsWithin(start, bas, bit, false);
}

std::optional<P01ColumnRange> P01TaskEndColumns(const QDate &end, const QDate &bas,
                                                const QDate &bit)
{
    return columnsWithin(end, bas, bit, true);
}

QString P01TaskStartOutsideText()
{
    return QString::fromUtf8(
        "Görev Başlama Tarihi Hakediş Başlangıç ve Bitiş Tarihleri Arasında Olmalıdır..!");
}

QString P01TaskEndOutsideText()
{
    return QString::fromUtf8(
        "Görev Bitiş Tarihi Hakediş Başlangıç ve Bitiş Tarihleri Arasında Olmalıdır..!");
}

// Reads what follows the first plus: "x+2,5" gives 2.5. A cell without a plus, such as "x-1", or
// with no number after it gives 0, so reduced hours do not count against overtime.
Decimal P01OvertimeHours(const QString &cell)
{
    const qsizetype plus = cell.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return 0;
    return numberOf(cell.mid(plus + 1)).value_or(Decimal(0));
}

QString P01OvertimeLimitText(const Decimal &hours)
{
    // The limit itself is still allowed: 270 gives an empty text, and 270.5 gives the warning.
    if (hours <= Decimal(270))
        return {};
    return QString::fromUtf8("Personel Bu Hakediş Yılı İçerisinde Toplam:") + hours.toString() +
           QString::fromUtf8(" Saat Fazla Mesai Yapmıştır. 270 Saat Sınırını Aşmış "
                             "Bulunuyorsunuz..!");
}

P01PopupItems P01PopupItemsOf(const P01PopupFacts &facts)
{
    // Too many missing days settles the choice at once, so the union leave test below is not
    // reached. The rule does not apply when iseBaslamaBitisVar is set.
    if (!facts.iseBaslamaBitisVar && facts.eksikGun > Decimal(facts.eksikMaxGun))
        return {true, false, false};
    P01PopupItems items;
    if (facts.iseBaslamaBitisVar)
        items = {false, true, true};
    else if (facts.artikGunCalisma)
        items = {false, false, true};
    // Comes after the cases above because they replace the whole set of items and would wipe this
    // one.
    if (facts.sendikalIzinler > Decimal(0))
        items.gercekGun = true;
    return items;
}

QString P01MesaiTurCaption(int selectedColumns, const QString &columnCaption)
{
    // Only a selection of several columns gets the general text; one column, or none, is named by
    // its own caption.
    if (selectedColumns > 1)
        return QString::fromUtf8("Seçilen Tarihler Arasındaki  Mesai Türünü değiştir");
    return columnCaption + QString::fromUtf8(" Tarihindeki Mesai Türünü değiştir");
}
