/*
 * Builds a row of radio buttons whose ids are the stored values, and ties it to one field of a
 * dataset in both directions. The binding calls show when the row's value is to be displayed, and
 * a click writes the button's id back through the same binding. Only the click path marks the item
 * form as changed.
 */
#include "ChoiceGroup.h"

#include "FieldBinding.h"
#include "ItemFormState.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

ChoiceGroup::ChoiceGroup(const QString &title, const QList<Choice> &choices, SqlDataSet *rows,
                         const QString &field, const QString &buttonPrefix, QWidget *parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this))
{
    // The binding enables its editor whenever it shows a row: the buttons
    // sit on a panel of their own, so the group stays the form's to disable.
    auto *panel = new QWidget(this);
    (new QHBoxLayout(this))->addWidget(panel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, value] : choices) {
        auto *button = new QRadioButton(caption, panel);
        button->setObjectName(buttonPrefix + QString::number(value));
        // The value doubles as the button's id, so values must differ within a group. Qt replaces
        // an id of -1 with one of its own, so -1 cannot serve as a value.
        buttons_->addButton(button, value);
        layout->addWidget(button);
    }
    layout->addStretch();
    auto *binding =
        new FieldBinding(panel, rows, field, [this](const QVariant &value) { show(value); });
    // idClicked comes from clicks and not from setChecked, so showing a row does not set degisti.
    // The value is written before chosen is emitted, so listeners find it in the row.
    connect(buttons_, &QButtonGroup::idClicked, this, [this, binding](int value) {
        gKalemFormu.degisti = true;
        binding->write(value);
        emit chosen(value);
    });
}

QAbstractButton *ChoiceGroup::button(int value) const
{
    return buttons_->button(value);
}

void ChoiceGroup::show(const QVariant &value)
{
    // A null would turn into 0 in toInt and could check a button with the value 0, so it is sorted
    // out first.
    QAbstractButton *chosen = value.isNull() ? nullptr : buttons_->button(value.toInt());
    if (chosen) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted for
    // the loop and put back afterwards.
    buttons_->setExclusive(false);
    for (QAbstractButton *button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

ChoiceGroup *PriceDifferenceChoice(SqlDataSet *rows, QWidget *parent)
{
    auto *group =
        new ChoiceGroup(QStringLiteral("Fiyat Farkı Hesaplansın"),
                        {{QStringLiteral("Evet"), 1}, {QStringLiteral("Hayır"), 2}}, rows,
                        QStringLiteral("FFHESAPLA"), QStringLiteral("rbFFHesapla"), parent);
    group->setObjectName(QStringLiteral("rgFFHESAPLA"));
    return group;
}
