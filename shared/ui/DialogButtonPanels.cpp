/*
 * Builds one row of buttons per set in advance and shows one row at a time. The index in kPanels
 * is the set number, which defaultModalResult() also switches on, so both must agree on the
 * numbering. Each answer button carries its modal result: a click sends it out through
 * buttonClicked, and showSet() compares it to find the default button.
 */
#include "DialogButtonPanels.h"

#include "DialogPresenter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QVariant>

namespace {

struct ButtonSpec
{
    const char16_t *caption;
    int result;
};

struct PanelSpec
{
    const char *name;
    QList<ButtonSpec> buttons;
};

const PanelSpec kPanels[DialogButtonPanels::kSetCount] = {
    {"PnlOK", {{u"Tamam", mrOk}}},
    {"PnlYesNo", {{u"Evet", mrYes}, {u"Hayır", mrNo}}},
    {"PnlYesNoCancel", {{u"Evet", mrYes}, {u"Hayır", mrNo}, {u"İptal", mrCancel}}},
    {"PnlOkCancel", {{u"Tamam", mrOk}, {u"İptal", mrCancel}}},
    {"PnlYesNoCancelNoAllYesAll",
     {{u"Evet", mrYes},
      {u"Hayır", mrNo},
      {u"İptal", mrCancel},
      {u"Tümüne Hayır", mrNoToAll},
      {u"Tümüne Evet", mrYesToAll}}},
    {"PnlAbortRetry", {{u"İptal", mrAbort}, {u"Yeniden Dene", mrRetry}}},
    {"PnlCheckYesNo", {{u"Evet", mrYes}, {u"Hayır", mrNo}}},
};

// Help buttons do not get this property; on them it reads as 0, which defaultModalResult() never
// returns, so help is never taken for the default.
constexpr char kResultProperty[] = "modalResult";
constexpr int kCheckSet = 6;

// The OK, Yes/No/Cancel, Yes/No and OK/Cancel sets show their help button
// only for a message that has a help topic; the others always show it.
bool helpAlwaysVisible(int buttonSet)
{
    return buttonSet >= 4;
}

} // namespace

DialogButtonPanels::DialogButtonPanels(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    for (int set = 0; set < kSetCount; ++set) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QLatin1String(kPanels[set].name));
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        if (set == kCheckSet) {
            checkBox_ = new QCheckBox(QStringLiteral("   Bunu Bir Daha Sorma"), panel);
            checkBox_->setObjectName(QStringLiteral("cbDontAskAgain"));
            row->addWidget(checkBox_);
        }
        row->addStretch();
        for (const ButtonSpec &spec : kPanels[set].buttons) {
            auto *button = new QPushButton(QString::fromUtf16(spec.caption), panel);
            // Gives names such as PnlYesNoBtn6 for Evet and PnlYesNoBtn7 for Hayır.
            button->setObjectName(panel->objectName() + QStringLiteral("Btn") +
                                  QString::number(spec.result));
            button->setProperty(kResultProperty, spec.result);
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this,
                    [this, result = spec.result] { emit buttonClicked(result); });
            row->addWidget(button);
        }
        auto *help = new QPushButton(QStringLiteral("?"), panel);
        help->setObjectName(panel->objectName() + QStringLiteral("BtnHelp"));
        help->setToolTip(QStringLiteral("Bu ileti hakkında detaylı yardım alın..!!"));
        // Help is neither a default button nor focusable, so Enter does not press it and Tab
        // passes it by.
        help->setAutoDefault(false);
        help->setFocusPolicy(Qt::NoFocus);
        connect(help, &QPushButton::clicked, this, &DialogButtonPanels::helpClicked);
        row->addWidget(help);
        helpButtons_[set] = help;
        panels_[set] = panel;
        outer->addWidget(panel);
        // The rows start hidden; no button can be seen until showSet() has been called.
        panel->hide();
    }
}

QPushButton *DialogButtonPanels::showSet(int buttonSet, int defaultButton, int helpContext)
{
    // An unknown set number falls back to set 0, the single Tamam button.
    const int set = (buttonSet >= 0 && buttonSet < kSetCount) ? buttonSet : 0;
    for (int i = 0; i < kSetCount; ++i)
        panels_[i]->setVisible(i == set);
    helpButtons_[set]->setVisible(helpAlwaysVisible(set) || helpContext > 0);

    // The default argument is not always a position in the row: for set 4 and default 2 the result
    // is mrCancel, so İptal is chosen although it stands third.
    const int wanted = defaultModalResult(set, defaultButton);
    QPushButton *focused = nullptr;
    const auto buttons = panels_[set]->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        const bool isDefault = button->property(kResultProperty).toInt() == wanted;
        button->setDefault(isDefault);
        if (isDefault)
            focused = button;
    }
    // The button is only returned, not given the focus here. It is not null, since each set holds
    // the button its default result names.
    return focused;
}
