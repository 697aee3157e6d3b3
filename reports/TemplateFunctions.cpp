/*
 * Computes the functions that a report template can call. CallTemplateFunction looks a name up in
 * the fixed list of TemplateFunctionNames, and a switch on its position picks the calculation, so
 * the list's order and the case labels have to change together. The helpers read the arguments as
 * numbers or as data fields, while decimals, dates and timesheet lookups come from the context
 * passed in. No running state is kept here: a counter lives in the report variable that
 * setVariable writes.
 */
#include "TemplateFunctions.h"

#include "Decimal.h"
#include "NumberFormat.h"
#include "NumberWords.h"
#include "RoundDigits.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace {

using Args = QList<MergeArgument>;

// The argument's value as a number; NULL, text or nothing gives 0.
Decimal number(const Args &args, int i = 0)
{
    if (i >= args.size())
        return Decimal();
    const QVariant &v = args[i].value;
    if (v.isNull())
        return Decimal();
    // A boolean becomes 1 or 0, which lets FNBooleanToStr (case 10) tell true from false with
    // isZero.
    if (v.metaType().id() == QMetaType::Bool)
        return Decimal(v.toBool() ? 1 : 0);
    return Decimal::fromVariant(v).value_or(Decimal());
}

const MergeArgument *field(const Args &args, int i = 0)
{
    // Null for a variable or a literal as well as for a missing argument, so callers test it. The
    // pointer goes into args and is valid only as long as that list.
    return i < args.size() && args[i].kind == MergeArgument::Kind::Field ? &args[i] : nullptr;
}

QString rounded(const Args &args, int decimals, const QString &mask)
{
    // Rounds before formatting, so the mask gets a value that already has the wanted decimals.
    return FormatNumber(mask, RoundDigits(decimals, number(args)));
}

int metaId(const QVariant &v)
{
    return v.metaType().id();
}

QString dateOrTime(const MergeArgument *f, const QString &kind)
{
    // Checked before the field, so a missing kind gives this message even where the value is NULL.
    if (kind.trimmed().isEmpty())
        return QStringLiteral("Geçersiz Tip");
    if (!f || f->value.isNull())
        return {};
    const int type = metaId(f->value);
    // A kind starting with S in either case asks for the time ("Saat", "s"); other non-blank text
    // asks for the date.
    const bool time = kind.trimmed().startsWith(u'S', Qt::CaseInsensitive);
    if (type == QMetaType::QDateTime)
        return time ? f->value.toDateTime().toString(QStringLiteral("HH:mm"))
                    : f->value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    // A pure date holds no time and a pure time no date; asking for the absent half gives a label
    // naming what the field does hold.
    if (type == QMetaType::QDate)
        return time ? QStringLiteral("Tarih Alanı")
                    : f->value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (type == QMetaType::QTime)
        return time ? f->value.toTime().toString(QStringLiteral("HH:mm"))
                    : QStringLiteral("Saat Alanı");
    return QStringLiteral("Geçersiz Tarih/Saat");
}

QString shortDate(const MergeArgument *f)
{
    if (!f || f->value.isNull())
        return {};
    if (metaId(f->value) == QMetaType::QDate)
        return f->value.toDate().toString(QStringLiteral("MM.yyyy"));
    if (metaId(f->value) == QMetaType::QDateTime)
        return f->value.toDateTime().toString(QStringLiteral("MM.yyyy"));
    return QStringLiteral("Geçersiz Tarih");
}

// A percentage bar: a framed 100 x 16 picture with dark red lines up to x.
QImage bar(const Args &args)
{
    QImage image(100, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 99, 15);
    // One percent is one pixel: 45 draws each line from x = 0 to x = 45. Negative values are
    // raised to 0; values past 99 are clipped by the picture's edge.
    const int width = args.isEmpty() ? 0 : qMax(0, int(number(args).rounded(0).toInt64()));
    painter.setPen(QColor(128, 0, 0));
    // Rows 1 to 14 leave the frame's top line (0) and bottom line (15) visible.
    for (int y = 1; y <= 14; ++y)
        painter.drawLine(0, y, width, y);
    return image;
}

// Day numbers of Delphi's date type count from 30 December 1899.
QVariant floatToDate(const MergeArgument *f)
{
    // Without this test NULL would be read as 0 and print as 30 December 1899.
    if (!f || f->value.isNull())
        return {};
    // Wraps the field in a list of one to reuse number(). Day 1 gives 31.12.1899 and day 45292
    // gives 01.01.2024.
    const qint64 days = number({*f}).toInt64();
    return QDate(1899, 12, 30).addDays(days);
}

QVariant generalNumber(const Args &args)
{
    const Decimal n = number(args);
    // A value equal to its own rounding is written as a whole number; 12.5 differs from its
    // rounding and goes through FormatNumber.
    if (n == n.rounded(0))
        return n.rounded(0).toString();
    return FormatNumber(QString(), n);
}

} // namespace

const QStringList &TemplateFunctionNames()
{
    // Each name's position is its case label in CallTemplateFunction. Add new names at the end,
    // with a new case; inserting one in the middle would redirect every name after it.
    static const QStringList names = {
        QStringLiteral("FNCurrYaziyla"),     QStringLiteral("FNRound"),
        QStringLiteral("FNPuantajTarih"),    QStringLiteral("FNPuantajSutunBaslik"),
        QStringLiteral("FNMesaiTur"),        QStringLiteral("FNMesaiSaat"),
        QStringLiteral("FNSiraNo"),          QStringLiteral("FNMesaiTurAciklama"),
        QStringLiteral("FNFloatToDate"),     QStringLiteral("FNKayitSay"),
        QStringLiteral("FNBooleanToStr"),    QStringLiteral("FNRoundFF"),
        QStringLiteral("FNRoundFinancial"),  QString(),
        QStringLiteral("FNRoundYaziyla"),    QStringLiteral("isnull"),
        QStringLiteral("FNRoundBF"),         QStringLiteral("EkValue"),
        QStringLiteral("ftype"),             QStringLiteral("FNRoundPursantaj"),
        QStringLiteral("FNTarihSaat"),       QStringLiteral("FNNumber"),
        QStringLiteral("FNRoundBF2"),        QStringLiteral("FNRoundFinancial2"),
        QStringLiteral("fnRecordCount"),     QStringLiteral("FNShortDate"),
        QStringLiteral("FNRound2Bas"),       QStringLiteral("FNRound6Bas"),
        QStringLiteral("FNRound4Bas")};
    return names;
}

bool CallTemplateFunction(const QString &name, const Args &args,
                          const TemplateFunctionContext &c,
                          const std::function<void(const QString &, const QVariant &)> &setVariable,
                          QVariant &result)
{
    int index = -1;
    for (int i = 0; i < TemplateFunctionNames().size(); ++i) {
        // The test for an empty name keeps it from matching the empty entry 13. The names differ
        // even when case is ignored, so at most one position matches.
        if (!name.isEmpty() && TemplateFunctionNames()[i].compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    const MergeArgument *f = field(args);
    const QString text = args.isEmpty() || args[0].value.isNull() ? QString()
                                                                  : args[0].value.toString();
    switch (index) {
    case 0:
        result = AmountToWords(number(args));
        return true;
    case 1:
        result = rounded(args, c.decimalOnBas, NumberFormatMask(c.decimalOnBas));
        return true;
    case 2: {
        // Day columns are named G_ plus the day: with a payment starting 01.03.2024, G_5 adds four
        // days and gives 05.03.2024. A suffix that is no number turns into 0 and gives empty text.
        const bool dayColumn = f && f->name.startsWith(QLatin1String("G_"), Qt::CaseInsensitive);
        const int day = dayColumn ? f->name.mid(2).toInt() : 0;
        result = day > 0 && c.paymentStart.isValid()
                     ? c.paymentStart.addDays(day - 1).toString(QStringLiteral("dd.MM.yyyy"))
                     : QString();
        return true;
    }
    case 3:
        // The context's functions may be unset, and calling an empty std::function throws, so each
        // is tested first.
        result = f && c.columnTitle ? c.columnTitle(f->name) : QString();
        return true;
    case 4:
        result = QString();
        return true;
    case 5: {
        // An empty code and "T" print nothing and are not looked up.
        if (text.isEmpty() || text == QLatin1String("T")) {
            result = QString();
            return true;
        }
        const QVariant hours = c.attendanceHours ? c.attendanceHours(text) : QVariant();
        // A code without an entry in the list is printed as it stands.
        result = hours.isValid() ? hours : QVariant(text);
        return true;
    }
    case 6: {
        // The new number is both returned and stored: a variable at 4 becomes 5 and prints 5, and
        // an unset one starts at 1. A field or literal has no variable to update, so only the
        // result is raised.
        const int next = number(args).toInt64() + 1;
        if (!args.isEmpty() && args[0].kind == MergeArgument::Kind::Variable)
            setVariable(args[0].name, next);
        result = next;
        return true;
    }
    case 7:
        result = c.attendanceLegend ? c.attendanceLegend() : QString();
        return true;
    case 8:
        result = floatToDate(f);
        return true;
    case 9:
        result = f && f->source ? f->source->rowCount() : 0;
        return true;
    case 10:
        // NULL has to be tested first, because number() turns it into 0 and it would print as "O".
        result = args.isEmpty() || args[0].value.isNull() ? QStringLiteral(" ")
                 : number(args).isZero()                   ? QStringLiteral("O")
                                                           : QStringLiteral("P");
        return true;
    case 11:
        result = rounded(args, c.decimalFFKat, NumberFormatMask(c.decimalFFKat));
        return true;
    case 12:
        result = rounded(args, 2, QStringLiteral("0,.00 TL"));
        return true;
    case 14:
        // Hands back the Decimal itself rather than formatted text, unlike the other rounding
        // functions.
        result = QVariant::fromValue(RoundDigits(2, number(args)));
        return true;
    case 15:
        // A call without arguments counts as null too.
        result = args.isEmpty() || args[0].value.isNull();
        return true;
    case 16:
        result = rounded(args, c.decimalBirimFiyat,
                         NumberFormatMask(c.decimalBirimFiyat) + QStringLiteral(" TL"));
        return true;
    case 17:
        result = bar(args);
        return true;
    case 18:
        result = !f || f->name.compare(QLatin1String("ILERLEMEDURUMU"), Qt::CaseInsensitive) == 0
                     ? 1
                     : 2;
        return true;
    case 19:
        result = rounded(args, c.decimalPursantaj, NumberFormatMask(c.decimalPursantaj));
        return true;
    case 20:
        // Without a second argument the kind is empty and dateOrTime answers "Geçersiz Tip".
        result = dateOrTime(f, args.size() > 1 ? args[1].value.toString() : QString());
        return true;
    case 21:
        result = generalNumber(args);
        return true;
    case 22:
        result = rounded(args, c.decimalBirimFiyat, NumberFormatMask(c.decimalBirimFiyat));
        return true;
    // FNRoundFinancial2 and FNRound2Bas share one calculation.
    case 23:
    case 26:
        result = rounded(args, 2, QStringLiteral("0,.00"));
        return true;
    case 24:
        result = f && f->source ? f->source->rowCount() : 0;
        return true;
    case 25:
        result = shortDate(f);
        return true;
    case 27:
        result = rounded(args, 6, QStringLiteral("0,.000000"));
        return true;
    case 28:
        result = rounded(args, 4, QStringLiteral("0,.0000"));
        return true;
    default:
        // An unknown name (index -1) and entry 13 end here, with result left untouched.
        return false;
    }
}
