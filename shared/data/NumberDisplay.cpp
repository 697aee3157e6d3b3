/*
 * Turns a number mask into functions that write a number as text and read that text back, and
 * hands such functions to dataset models. The grid and field entry points walk a model's field
 * tags, look up the mask of each tag in the current settings and set it as that field's display
 * format.
 */
#include "NumberDisplay.h"

#include "AppError.h"
#include "NumberFormat.h"
#include "NumberFormatRules.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QTableView>

namespace {

// The characters of a mask that are not digit places: what FormatNumber
// copies into its output and a reader has to drop again.
QString fixedTextOf(const QString &mask)
{
    // Quoted characters are kept whatever they are, even digits and points, while the quotes
    // themselves are dropped. The mask '#,##0.00 "TL"' gives "TL" once the space is trimmed.
    QString text;
    const QString positive = mask.section(QLatin1Char(';'), 0, 0);
    bool quoted = false;
    QChar quote;
    for (const QChar ch : positive) {
        if (quoted) {
            if (ch == quote)
                quoted = false;
            else
                text += ch;
        } else if (ch == u'"' || ch == u'\'') {
            quoted = true;
            quote = ch;
        } else if (ch != u'0' && ch != u'#' && ch != u'.' && ch != u',') {
            text += ch;
        }
    }
    return text.trimmed();
}

} // namespace

DisplayFormat numberDisplay(const QString &mask)
{
    // The mask is captured by copy, since the returned function outlives this call. A value that
    // does not read as a number shows as empty text.
    return [mask](const QVariant &value) -> QString {
        const std::optional<Decimal> number = Decimal::fromVariant(value);
        return number ? FormatNumber(mask, *number) : QString();
    };
}

std::optional<Decimal> parseDisplayedNumber(const QString &mask, const QString &text)
{
    QString plain = text.trimmed();
    const QString fixed = fixedTextOf(mask);
    // With the mask "#,##0.00 TL", "1.234,56 TL" loses "TL", then the space, then the grouping
    // point, and its comma becomes a point: "1234.56". The points must go before the comma is
    // replaced, or the decimal point would be removed with them.
    if (!fixed.isEmpty() && plain.endsWith(fixed))
        plain.chop(fixed.size());
    plain = plain.trimmed();
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.isEmpty())
        return std::nullopt;
    return Decimal::parse(plain);
}

TextFormat numberTextFormat(const QString &mask)
{
    TextFormat format;
    format.toText = numberDisplay(mask);
    format.fromText = [mask](const QString &text) -> QVariant {
        // Blank text means NULL and has to be caught first, because parseDisplayedNumber returns
        // nullopt for blank and for unreadable text alike, and the latter is an error here.
        if (text.trimmed().isEmpty())
            return {};
        const std::optional<Decimal> number = parseDisplayedNumber(mask, text);
        if (!number)
            throw AppError(QStringLiteral("'%1' geçerli bir sayı değil.").arg(text));
        return QVariant::fromValue(*number);
    };
    return format;
}

namespace {

void applyTags(QTableView *grid, FormatPlace place)
{
    // No grid, or a grid on another kind of model, is left alone.
    auto *model = grid ? qobject_cast<SqlDataSetModel *>(grid->model()) : nullptr;
    if (!model)
        return;
    for (auto it = model->fieldTags().cbegin(); it != model->fieldTags().cend(); ++it)
        if (const auto rule = NumberFormatForTag(place, it.value(), CurrentNumberFormatSettings()))
            model->setDisplayFormat(it.key(), numberDisplay(rule->displayMask));
    grid->viewport()->update();
}

} // namespace

void ApplyGridNumberFormats(QTableView *grid) { applyTags(grid, FormatPlace::Grid); }

void ApplyBandedGridNumberFormats(QTableView *grid) { applyTags(grid, FormatPlace::BandedGrid); }

void ApplyFieldDisplayFormats(SqlDataSetModel *model, bool programWide)
{
    for (auto it = model->fieldTags().cbegin(); it != model->fieldTags().cend(); ++it)
        if (const auto mask =
                FieldDisplayFormatForTag(it.value(), programWide, CurrentNumberFormatSettings()))
            model->setDisplayFormat(it.key(), numberDisplay(*mask));
}
