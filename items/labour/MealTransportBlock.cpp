/*
 * Applies the rules for an item's meal and transport deductions and builds the group box that
 * shows them. The free functions read and write the item's dataset, choosing the meal or transport
 * columns through the two Allowance tables, so both allowances share one code path. The editors
 * are bound to the same dataset, while the totals and the notice are plain texts that showRow has
 * to refresh after a change. The block itself calculates nothing on user input: it emits signals,
 * and the form runs the rules in its own order.
 */
#include "MealTransportBlock.h"

#include "AmountEdit.h"
#include "DmDosyaServices.h"
#include "FieldBinding.h"
#include "FrmAciklama.h"
#include "LabourItem.h"
#include "NumberFormat.h"
#include "NumberFormatRules.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The column names of one allowance. A rule picks kMeal or kTransport once and then works with
// these names, so a new rule needs no second copy for transport.
struct Allowance
{
    const char *flag, *deduction, *days, *fee;
};
const Allowance kMeal{"YEMEK_KESINTI_ELLE_GIRIS", "YEMEK_KESINTI_TUTARI", "YEMEK_GUN_SAYISI", "YEMBEDEL"};
const Allowance kTransport{"YOL_KESINTI_ELLE_GIRIS", "YOL_KESINTI_TUTARI", "YOL_GUN_SAYISI", "YOLBEDEL"};

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A negative number of decimals selects the shared currency format of kind 1; zero or more sets
// the decimals directly. The editor is bound after its format is set.
AmountEdit *edit(QWidget *parent, const char *name, SqlDataSet *item, const char *field, int decimals)
{
    auto *editor = named(new AmountEdit(parent), name);
    if (decimals < 0)
        ApplyCurrencyEditFormat(editor, 1);
    else
        editor->setDecimals(decimals);
    bindField(editor, item, QLatin1String(field));
    return editor;
}

} // namespace

QString MealTransportNotice(const SqlDataSet &item)
{
    const bool yemek = item.asInt(QLatin1String(kMeal.flag)) != 0;
    const bool yol = item.asInt(QLatin1String(kTransport.flag)) != 0;
    if (yemek && yol)
        return QStringLiteral("* Yemek ve yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır.");
    if (yemek)
        return QStringLiteral("* Yemek hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır.");
    if (yol)
        return QStringLiteral("* Yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır.");
    return {};
}

void ApplyTypedDeduction(SqlDataSet &item, bool meal, const Decimal &cost)
{
    const Allowance &part = meal ? kMeal : kTransport;
    const QString field = QLatin1String(part.deduction);
    // An emptied field becomes 0 and the hand-entry flag keeps its former value. The write changes
    // the field being handled, so the caller must keep its change handler quiet.
    if (item.value(field).isNull()) {
        item.setValue(field, 0);
        return;
    }
    const Decimal value = item.asDecimal(field);
    // Both sides are rounded to two decimals, because the editor and the cost carry more. With a
    // cost of 12.3456, a typed 12.35 leaves the flag at 0 and 12.40 sets it to 1. A typed 0
    // doesn't touch the flag.
    if (!value.isZero())
        item.setValue(QLatin1String(part.flag), RoundDigits(2, value) != RoundDigits(2, cost) ? 1 : 0);
}

void ResetDeductionToFile(SqlDataSet &item, const LabourFile &file, bool meal)
{
    const Allowance &part = meal ? kMeal : kTransport;
    // Clears the hand-entry flag and restores the inputs, but leaves the amount itself alone. The
    // caller has to run ApplyDeductionCosts afterwards to get the new deduction.
    item.setValue(QLatin1String(part.flag), 0);
    if (meal ? file.yemekVar : file.yolVar) {
        item.setValue(QLatin1String(part.fee), QVariant::fromValue(meal ? file.yemBazBedel : file.yolBazBedel));
        item.setValue(QLatin1String(part.days), meal ? file.yemekGunSayisi : file.yolGunSayisi);
    }
}

std::optional<Decimal> DeductionProfitRate(const SqlDataSet &item, const LabourFile &file)
{
    if (!file.karOraniKalemBazli)
        return std::nullopt;
    return item.asDecimal(QStringLiteral("YUKLENICI_KAR_ORANI"));
}

void ApplyDeductionCosts(SqlDataSet &item, const LabourFile &file)
{
    // The costs come back in the session's gYemekBrutMaliyet and gYolBrutMaliyet, not as a result.
    // The next call reads them there, so the two calls must stay in this order.
    CalcYemekYolMaliyet(item.asDecimal(QLatin1String(kMeal.fee)), item.asDecimal(QLatin1String(kTransport.fee)),
                        DeductionProfitRate(item, file));
    ApplyDeductionAmounts(item, gYemekBrutMaliyet, gYolBrutMaliyet);
}

MealTransportBlock::MealTransportBlock(SqlDataSet *item, QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbYemekYol"));
    auto *grid = new QGridLayout(this);
    const QStringList heads = {QStringLiteral("Gün Sayısı"), QStringLiteral("Brüt Ücret"),
                               QStringLiteral("Kesinti Tutarı"), QStringLiteral("Toplam")};
    for (int column = 0; column < heads.size(); ++column)
        grid->addWidget(new QLabel(heads.at(column), this), 0, column + 1);
    AcOtomatikHesapla = new QAction(QStringLiteral("Otomatik Hesap Et"), this);
    AcOtomatikHesapla->setObjectName(QStringLiteral("AcOtomatikHesapla"));
    // One action serves both deduction editors, so the focus tells which one was meant: the meal
    // editor if it has it, otherwise transport.
    connect(AcOtomatikHesapla, &QAction::triggered, this,
            [this] { emit autoCalculationRequested(EDYEMEK_KESINTI_TUTARI->hasFocus()); });

    // Builds one grid line for an allowance. The widget pointers are passed by reference, so the
    // call fills the public members of the block, which the form copies afterwards. yardimTip is
    // captured by value because the click comes long after this call has ended.
    const auto row = [this, grid, item](int at, const QString &caption, const Allowance &part, int yardimTip,
                                        const char *daysName, const char *feeName, const char *deductionName,
                                        const char *totalName, const char *plusName, AmountEdit *&days,
                                        AmountEdit *&fee, AmountEdit *&deduction, QLabel *&total,
                                        QPushButton *&plus) {
        days = edit(this, daysName, item, part.days, -1);
        // Daily amounts to the kuruş, deductions as exactly as their costs.
        fee = edit(this, feeName, item, part.fee, 2);
        deduction = edit(this, deductionName, item, part.deduction, 4);
        // With this policy Qt builds the context menu from the widget's own actions, which is how
        // the automatic calculation gets onto a right click.
        deduction->setContextMenuPolicy(Qt::ActionsContextMenu);
        deduction->addAction(AcOtomatikHesapla);
        total = named(new QLabel(this), totalName);
        plus = named(new QPushButton(QStringLiteral("+"), this), plusName);
        plus->setFixedWidth(24);
        connect(plus, &QPushButton::clicked, this, [this, yardimTip] { emit feeScheduleRequested(yardimTip); });
        grid->addWidget(new QLabel(caption, this), at, 0);
        grid->addWidget(days, at, 1);
        auto *feeBox = new QHBoxLayout;
        feeBox->addWidget(fee);
        feeBox->addWidget(plus);
        grid->addLayout(feeBox, at, 2);
        grid->addWidget(deduction, at, 3);
        grid->addWidget(total, at, 4);
    };
    row(1, QStringLiteral("Yemek Bedeli Nakdi Verilsin"), kMeal, 1, "EDYEMEK_GUN_SAYISI", "EDYEMBEDEL",
        "EDYEMEK_KESINTI_TUTARI", "lblYemekToplam", "btnYemek", EDYEMEK_GUN_SAYISI, EDYEMBEDEL,
        EDYEMEK_KESINTI_TUTARI, lblYemekToplam, btnYemek);
    row(2, QStringLiteral("Yol Bedeli Nakdi Verilsin"), kTransport, 2, "EDYOL_GUN_SAYISI", "EDYOLBEDEL",
        "EDYOL_KESINTI_TUTARI", "lblYolToplam", "btnYol", EDYOL_GUN_SAYISI, EDYOLBEDEL, EDYOL_KESINTI_TUTARI,
        lblYolToplam, btnYol);
    edGenelToplam = named(new QLineEdit(this), "edGenelToplam");
    edGenelToplam->setReadOnly(true);
    edGenelToplam->setAlignment(Qt::AlignRight);
    // As wide as the widest total the item can reach, with the frame's margins.
    edGenelToplam->setMinimumWidth(
        edGenelToplam->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 16);
    grid->addWidget(edGenelToplam, 3, 4);
    // The spare width goes right of the totals.
    grid->setColumnStretch(5, 1);
    auto *explain = named(new QPushButton(QStringLiteral("?"), this), "btnAckYYIstisna");
    explain->setFixedWidth(24);
    connect(explain, &QPushButton::clicked, this, [] { ShowAciklama(10); });
    grid->addWidget(explain, 3, 0, Qt::AlignLeft);
    LblYemekYolUyari = named(new QLabel(this), "LblYemekYolUyari");
    grid->addWidget(LblYemekYolUyari, 4, 0, 1, 5);
}

void MealTransportBlock::applyFile(const LabourFile &file, bool schedulesOpen)
{
    // Days and daily amounts can be typed only when the file keeps them per item and also pays the
    // allowance. The deductions below need just the second condition, so they can be open while
    // the days are locked.
    EDYEMEK_GUN_SAYISI->setReadOnly(!(file.yemYolPozBazli && file.yemekVar));
    EDYEMBEDEL->setReadOnly(!(file.yemYolPozBazli && file.yemekVar));
    EDYOL_GUN_SAYISI->setReadOnly(!(file.yemYolPozBazli && file.yolVar));
    EDYOLBEDEL->setReadOnly(!(file.yemYolPozBazli && file.yolVar));
    EDYEMEK_KESINTI_TUTARI->setReadOnly(!file.yemekVar);
    EDYOL_KESINTI_TUTARI->setReadOnly(!file.yolVar);
    btnYemek->setVisible(file.yemYolPozBazli);
    btnYol->setVisible(file.yemYolPozBazli);
    // The buttons are shown by the file's setting but respond only when a fee schedule screen is
    // available to open.
    btnYemek->setEnabled(schedulesOpen);
    btnYol->setEnabled(schedulesOpen);
}

void MealTransportBlock::showRow(const SqlDataSet &item)
{
    // The totals are worked out from the row on each call. These widgets aren't bound to the
    // dataset, so a change without this call leaves old figures on screen.
    const MealTransportTotals totals = MealTransportOf(item);
    lblYemekToplam->setText(FormatNumber(NumberFormatMask(2), totals.yemek));
    lblYolToplam->setText(FormatNumber(NumberFormatMask(2), totals.yol));
    edGenelToplam->setText(FormatNumber(NumberFormatMask(2), totals.total()));
    const QString notice = MealTransportNotice(item);
    LblYemekYolUyari->setVisible(!notice.isEmpty());
    LblYemekYolUyari->setText(notice);
}
