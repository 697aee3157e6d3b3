/*
 * Adapts the list sheet to street sweeping by giving its base class other columns and another row
 * calculation. Loading, posting, the footer and the totals run in the base, which calls rowValues
 * after a row is posted.
 */
#include "TfrmPuantajCetveliP16.h"

#include "GarbageRows.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QPointer>

namespace {

PuantajListColumns streetColumns()
{
    PuantajListColumns columns;
    columns.fields = {QStringLiteral("ACIKLAMA"), QStringLiteral("MIKTAR"),
                      QStringLiteral("KAT_SAYI"), QStringLiteral("ALAN"),
                      QStringLiteral("SUPURME_SAYISI"), QStringLiteral("TOPLAM")};
    // ALAN and TOPLAM are missing here because rowValues computes them; typing in them would be
    // overwritten.
    columns.typed = {QStringLiteral("ACIKLAMA"), QStringLiteral("MIKTAR"),
                     QStringLiteral("KAT_SAYI"), QStringLiteral("SUPURME_SAYISI")};
    columns.numbers = {QStringLiteral("MIKTAR"), QStringLiteral("KAT_SAYI"),
                       QStringLiteral("ALAN"), QStringLiteral("SUPURME_SAYISI"),
                       QStringLiteral("TOPLAM")};
    columns.countField = QStringLiteral("ACIKLAMA");
    columns.sumField = QStringLiteral("TOPLAM");
    return columns;
}

} // namespace

TfrmPuantajCetveliP16::TfrmPuantajCetveliP16(QWidget *parent)
    : TfrmPuantajCetveliP14(16, streetColumns(), parent)
{}

QVariantMap TfrmPuantajCetveliP16::rowValues() const
{
    const auto number = [this](const char *name) {
        return Decimal::fromVariant(QPuantaj->value(QLatin1String(name)));
    };
    // A quantity of 120.5 with coefficient 2 gives an area of 241, and 3 sweepings make the total
    // 723.
    const SimpleSweepResult row = SimpleSweepRow(number("MIKTAR"), number("KAT_SAYI"),
                                                 number("SUPURME_SAYISI"), gDosyaDecimalOnBas);
    QVariantMap values{{QStringLiteral("ALAN"), row.area.toDouble()}};
    // Without a total the key is left out, so the base class does not touch the stored TOPLAM,
    // while ALAN is still updated.
    if (row.total)
        values.insert(QStringLiteral("TOPLAM"), row.total->toDouble());
    return values;
}

void ShowPuantajCetveliP16(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP16> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
