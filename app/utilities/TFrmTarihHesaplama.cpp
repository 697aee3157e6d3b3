/*
 * Runs two independent calculations that update while the user edits, with no button to start
 * them. Two dates feed showDaysBetween; a date, a day count and a direction feed showShiftedDate.
 * The arithmetic and the rules for unusable counts sit in DateCalculator, so the slots only read
 * the editors and write the result labels. A result label stays blank until a change finds the
 * dates it needs valid.
 */
#include "TFrmTarihHesaplama.h"

#include "ActionButton.h"
#include "DateCalculator.h"
#include "DateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

DateEdit *DateEditor(const QString &name, QWidget *parent)
{
    auto *edit = new DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TFrmTarihHesaplama::TFrmTarihHesaplama()
{
    setObjectName(QStringLiteral("FrmTarihHesaplama"));
    LblCapt->setText(QStringLiteral("Tarih Aralığı Hesaplama"));
    acClose->setText(QStringLiteral("Kapat"));

    EDTarih1 = DateEditor(QStringLiteral("EDTarih1"), this);
    EDTarih2 = DateEditor(QStringLiteral("EDTarih2"), this);
    LBGunSayisi = new QLabel(this);
    LBGunSayisi->setObjectName(QStringLiteral("LBGunSayisi"));
    auto *between = new QGroupBox(QStringLiteral("İki Tarih Arasındaki Gün Sayısı"), this);
    auto *betweenForm = new QFormLayout(between);
    betweenForm->addRow(QStringLiteral("1. Tarih"), EDTarih1);
    betweenForm->addRow(QStringLiteral("2. Tarih"), EDTarih2);
    betweenForm->addRow(QStringLiteral("Gün Sayısı"), LBGunSayisi);

    EDTarih = DateEditor(QStringLiteral("EDTarih"), this);
    EDGunSayisi = new QLineEdit(QStringLiteral("0"), this);
    EDGunSayisi->setObjectName(QStringLiteral("EDGunSayisi"));
    // Typed counts stay between -999999 and 999999, well inside int. Empty text and a lone minus
    // match as well, which matters because QLineEdit holds back editingFinished while its
    // validator does not accept the text; without that, the handler below could not turn them into
    // 0.
    EDGunSayisi->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), this));
    // Leaves room for one digit more than the validator lets through, plus 16 pixels.
    EDGunSayisi->setMaximumWidth(EDGunSayisi->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 16);
    EDDurum = new QComboBox(this);
    EDDurum->setObjectName(QStringLiteral("EDDurum"));
    // The order of the entries carries meaning: showShiftedDate reads index 0 as before and any
    // other index as after.
    EDDurum->addItems({QStringLiteral("Önce"), QStringLiteral("Sonra")});
    EDDurum->setCurrentIndex(0);
    LBTarih = new QLabel(this);
    LBTarih->setObjectName(QStringLiteral("LBTarih"));
    auto *shifted =
        new QGroupBox(QStringLiteral("Girilen Tarihten \"...\" Gün Önceki veya Sonraki Tarih"), this);
    auto *shiftedForm = new QFormLayout(shifted);
    shiftedForm->addRow(QStringLiteral("Tarih"), EDTarih);
    shiftedForm->addRow(QStringLiteral("Gün Sayısı"), EDGunSayisi);
    auto *direction = new QHBoxLayout;
    direction->addWidget(EDDurum);
    direction->addStretch();
    shiftedForm->addRow(QString(), direction);
    shiftedForm->addRow(QStringLiteral("Hesaplanan \nTarih "), LBTarih);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(between);
    layout->addWidget(shifted);
    layout->addStretch();
    layout->addLayout(ActionRow({}, {acClose}, this));

    // The signals are connected last, so filling in the starting count and direction above starts
    // no calculation, and the slots find their widgets already created.
    connect(EDTarih1, &DateEdit::dateChanged, this, &TFrmTarihHesaplama::showDaysBetween);
    connect(EDTarih2, &DateEdit::dateChanged, this, &TFrmTarihHesaplama::showDaysBetween);
    connect(EDTarih, &DateEdit::dateChanged, this, &TFrmTarihHesaplama::showShiftedDate);
    connect(EDGunSayisi, &QLineEdit::textChanged, this, &TFrmTarihHesaplama::showShiftedDate);
    // An empty or negative count is shown as the 0 it counts as once the user
    // leaves the field, not while a minus sign is being typed.
    connect(EDGunSayisi, &QLineEdit::editingFinished, this, [this] {
        // This also drops leading zeros, so "007" becomes "7". A changed text fires textChanged
        // and recalculates, but the date stays the same because the old text already counted as
        // the number now shown.
        EDGunSayisi->setText(QString::number(DateCalculator::UsableDayCount(EDGunSayisi->text())));
    });
    connect(EDDurum, &QComboBox::currentIndexChanged, this, &TFrmTarihHesaplama::showShiftedDate);
}

void TFrmTarihHesaplama::showDaysBetween()
{
    const QDate first = EDTarih1->date();
    const QDate second = EDTarih2->date();
    // DaysBetween gives 0 for a missing date, which would read like two equal dates, so the label
    // is written only when both are present.
    if (first.isValid() && second.isValid())
        LBGunSayisi->setText(QStringLiteral(": ") +
                             QString::number(DateCalculator::DaysBetween(first, second)));
}

void TFrmTarihHesaplama::showShiftedDate()
{
    const int days = DateCalculator::UsableDayCount(EDGunSayisi->text());
    const QDate date = EDTarih->date();
    if (!date.isValid())
        return;
    const auto direction = EDDurum->currentIndex() == 0 ? DateCalculator::Direction::Before
                                                        : DateCalculator::Direction::After;
    // For example, 03.03.2025 with a count of 30 and the first direction is shown as ":
    // 01.02.2025".
    LBTarih->setText(QStringLiteral(": ") +
                     DateCalculator::ShiftedDate(date, days, direction)
                         .toString(QStringLiteral("dd.MM.yyyy")));
}

void ShowTarihHesaplama()
{
    TFrmTarihHesaplama form;
    form.exec();
}
