/*
 * Edits the cash meal and transport allowances together with the contract expense and the profit
 * rate. The widgets themselves hold the values: showValues fills them, readValues collects them,
 * and refreshTotals runs readValues on a scratch record to compute the totals from what is on
 * screen. AcYemekYolVarExecute derives the enabled and visible state from the two check boxes.
 * loading_ silences the toggle handlers while showValues runs.
 */
#include "GrYemekYol.h"

#include "AmountEdit.h"
#include "ContractFileLookups.h"
#include "NumberFormatRules.h"
#include "NumberFormat.h"
#include "Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString TotalMask = QStringLiteral("0,.00 TL");
// The currency editor's kinds of a daily wage and of a rate.
constexpr int MoneyKind = 2;
constexpr int PercentageKind = 4;
}

// The period is kept as a callback and asked at each click, so the fee screen gets the dates shown
// at that moment.
GrYemekYol::GrYemekYol(bool newFile, std::function<std::pair<QDate, QDate>()> period,
                       QWidget *parent)
    : QWidget(parent), newFile_(newFile), period_(std::move(period))
{
    setObjectName(QStringLiteral("GR_YemekYol"));
    auto *grid = new QGridLayout(this);
    auto line = [this](const char *name, bool readOnly) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        // Read-only fields are totals written by refreshTotals, so they get no handler.
        if (!readOnly)
            connect(edit, &QLineEdit::textEdited, this, [this] {
                refreshTotals();
                emit changed();
            });
        return edit;
    };
    auto amount = [this](const char *name, int kind) {
        auto *edit = new AmountEdit(this);
        edit->setObjectName(QLatin1String(name));
        ApplyCurrencyEditFormat(edit, kind);
        // The totals are brought up to date before changed goes out, so listeners find them
        // current.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            refreshTotals();
            emit changed();
        });
        return edit;
    };
    auto plus = [this](const char *name, int yardimTip) {
        auto *button = new QPushButton(QStringLiteral("+"), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, yardimTip] { openFeeScreen(yardimTip); });
        return button;
    };
    cbYemek = new QCheckBox(QStringLiteral("Yemek Bedeli Nakdi Verilsin"), this);
    cbYemek->setObjectName(QStringLiteral("cbYemek"));
    edYemGun = line("edYemGun", false);
    edYemBrut = amount("edYemBrut", MoneyKind);
    edYemToplam = line("edYemToplam", true);
    btnYemek = plus("btnYemek", 1);
    cbYol = new QCheckBox(QStringLiteral("Yol Bedeli Nakdi Verilsin"), this);
    cbYol->setObjectName(QStringLiteral("cbYol"));
    edYolGun = line("edYolGun", false);
    edYolBrut = amount("edYolBrut", MoneyKind);
    edYolToplam = line("edYolToplam", true);
    btnYol = plus("btnYol", 2);
    edToplam = line("edToplam", true);

    grid->addWidget(new QLabel(QStringLiteral("Gün Sayısı"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Günlük Brüt Ücret(TL)"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Toplam"), this), 0, 4);
    // The position in the list is the grid column, and both lists must keep the same order: the
    // total comes fifth, which is column 4, under its heading and above the grand total.
    const QList<QWidget *> meal{cbYemek, edYemGun, edYemBrut, btnYemek, edYemToplam};
    const QList<QWidget *> transport{cbYol, edYolGun, edYolBrut, btnYol, edYolToplam};
    for (int column = 0; column < meal.size(); ++column) {
        grid->addWidget(meal[column], 1, column);
        grid->addWidget(transport[column], 2, column);
    }
    grid->addWidget(edToplam, 3, 4);

    gbYemekYolDetay = new QWidget(this);
    gbYemekYolDetay->setObjectName(QStringLiteral("gbYemekYolDetay"));
    auto *detail = new QHBoxLayout(gbYemekYolDetay);
    rgYemYolPozBazVarMi = new QRadioButton(QStringLiteral("Evet"), gbYemekYolDetay);
    rgYemYolPozBazVarMi->setObjectName(QStringLiteral("rgYemYolPozBazVarMi"));
    rgYemYolPozBazVarMiHayir = new QRadioButton(QStringLiteral("Hayır"), gbYemekYolDetay);
    rgYemYolPozBazVarMiHayir->setObjectName(QStringLiteral("rgYemYolPozBazVarMi_HAYIR"));
    detail->addWidget(new QLabel(
        QStringLiteral("Yemek/Yol Bedeli Poz Bazlı Değişiklik Gösteriyor Mu?"), gbYemekYolDetay));
    detail->addWidget(rgYemYolPozBazVarMi);
    detail->addWidget(rgYemYolPozBazVarMiHayir);
    grid->addWidget(gbYemekYolDetay, 4, 0, 1, 5);

    // Builds one captioned rate row in a box of its own. Code below finds the box again through
    // the edit's parentWidget().
    auto percent = [&](const char *group, const char *name, const QString &caption, int row) {
        auto *box = new QWidget(this);
        box->setObjectName(QLatin1String(group));
        auto *layout = new QHBoxLayout(box);
        auto *edit = amount(name, PercentageKind);
        edit->setParent(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(caption, box);
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addStretch();
        grid->addWidget(box, row, 0, 1, 5);
        return edit;
    };
    edSozlesmeGideri = percent("gbSozlGideri", "edSozlesmeGideri",
                               QStringLiteral("Sözleşme Gideri (%)"), 5);
    edYukleniciKarOrani4D = percent("gbYukleniciKari4D", "edYukleniciKarOrani4D",
                                    QStringLiteral("Yüklenici Kârı %"), 6);
    btnYukleniciKariHesapla =
        new QPushButton(QStringLiteral("Hesapla"), edYukleniciKarOrani4D->parentWidget());
    btnYukleniciKariHesapla->setObjectName(QStringLiteral("btnYukleniciKariHesapla"));
    // The cast relies on percent having given the box a QHBoxLayout. Its items are label 0, edit 1
    // and stretch 2, so inserting at 2 puts the button right after the edit.
    static_cast<QHBoxLayout *>(edYukleniciKarOrani4D->parentWidget()->layout())
        ->insertWidget(2, btnYukleniciKariHesapla);

    for (QCheckBox *box : {cbYemek, cbYol})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (loading_)
                return;
            AcYemekYolVarExecute();
            emit changed();
            emit mealTransportToggled();
        });
    // One connected button is enough, as it toggles for both answers.
    connect(rgYemYolPozBazVarMi, &QRadioButton::toggled, this, [this] {
        if (loading_)
            return;
        // Set for an existing file only, and changing the answer back does not clear it. A new
        // file leaves it false.
        pozBazliAyarDegisti_ = !newFile_;
        AcYemekYolVarExecute();
        emit changed();
    });
}

void GrYemekYol::showValues(const ContractFileValues &v)
{
    // Held until the end, so that the check boxes and the AcYemekYolVarExecute call below send no
    // signals for values that are merely being shown.
    loading_ = true;
    const FileOptions &o = v.options;
    cbYemek->setChecked(o.yemBedelVarMi);
    edYemGun->setText(o.yemekGunSayisi ? QString::number(*o.yemekGunSayisi) : QString());
    edYemBrut->setValue(o.yemBazBedel);
    cbYol->setChecked(o.yolBedelVarMi);
    edYolGun->setText(o.yolGunSayisi ? QString::number(*o.yolGunSayisi) : QString());
    edYolBrut->setValue(o.yolBazBedel);
    (o.yemYolPozBazVarMi ? rgYemYolPozBazVarMi : rgYemYolPozBazVarMiHayir)->setChecked(true);
    edSozlesmeGideri->setValue(v.sozlesmeGideri);
    edYukleniciKarOrani4D->setValue(v.yukleniciKarOrani);
    // Reads the widgets, so it must come after the fields are filled.
    refreshTotals();
    AcYemekYolVarExecute();
    loading_ = false;
}

// Writes only the fields this group shows and leaves the rest of the record as the caller passed
// it.
void GrYemekYol::readValues(ContractFileValues &v) const
{
    FileOptions &o = v.options;
    o.yemBedelVarMi = cbYemek->isChecked();
    o.yemekGunSayisi = ParseOptionInt(edYemGun->text());
    o.yemBazBedel = edYemBrut->value();
    o.yolBedelVarMi = cbYol->isChecked();
    o.yolGunSayisi = ParseOptionInt(edYolGun->text());
    o.yolBazBedel = edYolBrut->value();
    o.yemYolPozBazVarMi = rgYemYolPozBazVarMi->isChecked();
    v.sozlesmeGideri = edSozlesmeGideri->value();
    v.yukleniciKarOrani = edYukleniciKarOrani4D->value();
}

// Runs after each toggle and after loading. A disabled field keeps its text, so readValues still
// returns the days and fee of an unticked allowance.
void GrYemekYol::AcYemekYolVarExecute()
{
    const bool meal = cbYemek->isChecked(), transport = cbYol->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(edYemGun), static_cast<QWidget *>(edYemBrut)})
        w->setEnabled(meal);
    for (QWidget *w : {static_cast<QWidget *>(edYolGun), static_cast<QWidget *>(edYolBrut)})
        w->setEnabled(transport);
    // With no fee screen registered both plus buttons stay disabled, which is why openFeeScreen
    // can call the hook without testing it.
    const bool feeScreen = static_cast<bool>(DonemselYemekYolScreen());
    btnYemek->setEnabled(meal && feeScreen);
    btnYol->setEnabled(transport && feeScreen);
    gbYemekYolDetay->setVisible(meal || transport);
    // Sent on each call made outside loading while the answer is not yes and something is ticked.
    // With meal ticked and transport not, it carries (true, false).
    if (!loading_ && !rgYemYolPozBazVarMi->isChecked() && (meal || transport))
        emit agreementBenefitsToClear(meal, transport);
}

// Unlike setProfitRate this emits nothing, so a preset does not count as an edit.
void GrYemekYol::presetSozlesmeGideri(const Decimal &gider)
{
    edSozlesmeGideri->setValue(gider);
}

void GrYemekYol::refreshTotals()
{
    // A fresh record is enough, as readValues fills in the days, fees and ticks from the screen.
    ContractFileValues v;
    readValues(v);
    const Decimal yemek = YemekToplam(v.options), yol = YolToplam(v.options);
    edYemToplam->setText(FormatNumber(TotalMask, yemek));
    edYolToplam->setText(FormatNumber(TotalMask, yol));
    edToplam->setText(FormatNumber(TotalMask, yemek + yol));
}

void GrYemekYol::openFeeScreen(int yardimTip)
{
    // 1 means meal; the other button passes 2 for transport.
    AmountEdit *fee = yardimTip == 1 ? edYemBrut : edYolBrut;
    // An empty fee is shown as zero before the screen opens, so the field agrees with the amount
    // passed on.
    if (!fee->value())
        fee->setValue(Decimal());
    const auto [start, end] = period_();
    // A new file is identified by PendingFileId for the user, an existing one by the active file's
    // id.
    DonemselYemekYolScreen()(newFile_ ? PendingFileId(gUserID) : gDosyaID, -1, 1, yardimTip, start,
                             end, fee->value().value_or(Decimal()));
}

void GrYemekYol::setProfitRate(const Decimal &rate)
{
    edYukleniciKarOrani4D->setValue(rate);
    // Emitted by hand, because the field's handler listens to textEdited, which Qt does not send
    // for text set by code.
    emit changed();
}
