// The print action of the service price-difference screen.
#include "AmountEdit.h"
#include "DmDosya.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ServicePrint.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QTabWidget>

namespace {

// The object name is the key by which findChild can look the table up, the way AcYazdirExecute
// finds mEmekliKesintiPrint. The owner becomes the Qt parent, so the table is freed with the form.
MemTable *namedTable(const char *name, const QStringList &columns, QObject *owner)
{
    auto *table = new MemTable(columns, owner);
    table->setObjectName(QLatin1String(name));
    return table;
}

QVariant dec(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

void TFrmFiyatFarkiHizmet::buildPrintTables()
{
    qAylikBordro = namedTable("qAylikBordro", {}, this);
    qKalemSUMFF = namedTable("qKalemSUMFF", KalemSumColumns(), this);
    qKalemSUMFF2 = namedTable("qKalemSUMFF2", KalemSumColumns(), this);
}

void TFrmFiyatFarkiHizmet::AcYazdirExecute()
{
    // Cleared on every way out, a failing step included.
    struct Printing
    {
        bool &flag;
        explicit Printing(bool &f) : flag(f) { flag = true; }
        ~Printing() { flag = false; }
    } printing{FFYazdiriliyor};

    const bool agreementVariant = !EarlyServiceVariant(variant_);
    // The map is global and outlives a print. Inserting an existing key replaces its value, which
    // later steps here rely on for R_TIS and the three cumulative totals.
    QVariantMap &left = gReportValues.LeftValues;
    if (agreementVariant)
        left.insert(QStringLiteral("R_TIS"), dec(totals_.tis));
    // Methods 2 and 3 are the ones that carry Madde 6, as in FiyatFarkiHesapla, so the other
    // methods skip its print rows.
    if (gFFMadde == 2 || gFFMadde == 3) {
        if (agreementVariant)
            left.insert(QStringLiteral("R_EmekliPrimKesintisi"), dec(totals_.fe));
        if (const auto &build = CurrentServiceArticles().madde6Print)
            build(*this);
    }
    if (agreementVariant) {
        // Counted over every item's pensioner rows: the engine only asks
        // whether there is one.
        const auto *pensioner = findChild<MemTable *>(QStringLiteral("mEmekliKesintiPrint"));
        const int lines = pensioner ? pensioner->rowCount() : 0;
        left.insert(QStringLiteral("EmekliKesintiSatirSayisi"), lines);
        left.insert(QStringLiteral("R_EmekliPrimKesintisiVar"), lines >= 1);
    }

    // An emptied advance box is set to zero first, so the screen shows the same amount that is
    // stored below.
    if (!EDMAHSUP_AVANS->value())
        EDMAHSUP_AVANS->setValue(Decimal());
    const Decimal result = EDFFSonuc->value().value_or(Decimal());
    if (mayWrite())
        StorePrintedAmounts(gHakedisID, result, EDMAHSUP_AVANS->value().value_or(Decimal()));
    // The payment query may be open with the old amounts, so it is reread after the store and
    // before the report runs.
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->QHakedis->isActive())
        dm->QHakedis->refresh();

    if (agreementVariant) {
        if (PC->isTabVisible(TabTopluIs)) {
            LoadAylikBordro(*qAylikBordro, gDosyaID, gHakedisID);
            BuildKalemSums(*qAylikBordro, *qKalemSUMFF, *qKalemSUMFF2);
        }
        // Replaces the plain TİS amount inserted above with the total that includes profit and
        // overhead. isVisibleTo asks whether the box itself is hidden within the form, and it is
        // shown when either switch is on.
        if (txtToplam->isVisibleTo(this))
            left.insert(QStringLiteral("R_TIS"), dec(txtToplam->value().value_or(Decimal())));
        // showCumulative put totals_.buHakedis under this key. For the print it becomes the
        // payable amount shown in the result box.
        left.insert(QStringLiteral("BuHakedisFFToplami"), dec(result));
        left.insert(QStringLiteral("OncekiKumulatifFFToplami"),
                    dec(EdOncekiHakedisFF->value().value_or(Decimal())));
        left.insert(QStringLiteral("KumulatifFFToplami"),
                    dec(EdGenelToplam->value().value_or(Decimal())));
    }
    if (const auto &excise = CurrentServiceArticles().excisePrint)
        excise(*this);
    // The extra print step needs three things: a registered hook, variant 3a and an effective
    // Madde 5 kind of 2.
    if (const auto &ecommunications = CurrentServiceArticles().madde5bPrint;
        ecommunications && variant_ == ServiceVariant::V3a &&
        EffectiveMadde5Kind(variant_, file_) == 2)
        ecommunications(*this);
    // Comes last, because the report reads the tables and values filled above.
    PrintReport(QStringLiteral("FrmFiyatFarkiHizmet"));
}
