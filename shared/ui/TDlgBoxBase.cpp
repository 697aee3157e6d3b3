/*
 * Builds and runs a message box with a caption bar, a scrolling text area and a row of buttons.
 * The constructor creates the widgets once; prepare fills them from a request, sizes the box and
 * sets the focus; runModal then shows it and collects the answer, so prepare has to come first.
 * Buttons, the info link and Escape close the box through done, whose code becomes the result. The
 * button set, help context and link flag set in prepare serve the handlers that run while the box
 * is open.
 */
#include "TDlgBoxBase.h"

#include "CaptionDragger.h"
#include "CaptionStyle.h"
#include "DialogButtonPanels.h"
#include "FormHelpers.h"
#include "HelpFile.h"
#include "SkinGlobals.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

struct IconSpec
{
    const char *name;
    QStyle::StandardPixmap pixmap;
};

// The order is tied to showIcon, which shows entry i for icon kind i + 1.
constexpr IconSpec kIcons[] = {
    {"imginfo", QStyle::SP_MessageBoxInformation},
    {"Imgwrn", QStyle::SP_MessageBoxWarning},
    {"Imgerror", QStyle::SP_MessageBoxCritical},
    {"Imgsoru", QStyle::SP_MessageBoxQuestion},
};

constexpr int kIconSize = 32;
// Room below the text for the buttons and margins, and the width beside it.
constexpr int kBesideText = 80;

} // namespace

TDlgBoxBase::TDlgBoxBase(QWidget *parent, bool okSetEscapes)
    : TZQModalForm(parent), okSetEscapes_(okSetEscapes)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    PnlCapt = new QFrame(this);
    PnlCapt->setObjectName(QStringLiteral("PnlCapt"));
    auto *caption = new QHBoxLayout(PnlCapt);
    caption->setContentsMargins(10, 6, 10, 6);
    auto *dragger = new CaptionDragger(this);
    dragger->addHandle(PnlCapt);
    for (int i = 0; i < 4; ++i) {
        icons_[i] = new QLabel(PnlCapt);
        icons_[i]->setObjectName(QLatin1String(kIcons[i].name));
        icons_[i]->setPixmap(style()->standardIcon(kIcons[i].pixmap).pixmap(kIconSize));
        icons_[i]->setFixedSize(kIconSize, kIconSize);
        icons_[i]->hide();
        caption->addWidget(icons_[i]);
        dragger->addHandle(icons_[i]);
    }
    LblUstBaslik = new QLabel(PnlCapt);
    LblUstBaslik->setObjectName(QStringLiteral("LblUstBaslik"));
    LblUstBaslik->setTextFormat(Qt::PlainText);
    QFont bold = LblUstBaslik->font();
    bold.setBold(true);
    LblUstBaslik->setFont(bold);
    caption->addWidget(LblUstBaslik, 1);
    dragger->addHandle(LblUstBaslik);
    layout->addWidget(PnlCapt);

    textArea_ = new QScrollArea(this);
    textArea_->setFrameShape(QFrame::NoFrame);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setWidgetResizable(true);
    // Created without a parent, because setWidget below makes the scroll area its owner.
    auto *textPanel = new QWidget;
    auto *textLayout = new QVBoxLayout(textPanel);
    textLayout->setContentsMargins(20, 8, 20, 0);
    LblText = new QLabel(textPanel);
    LblText->setObjectName(QStringLiteral("LblText"));
    LblText->setTextFormat(Qt::PlainText);
    LblText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textLayout->addWidget(LblText);
    LblInfo = new QLabel(textPanel);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setTextFormat(Qt::RichText);
    LblInfo->hide();
    // The link closes the box with the same code as a cancel; the flag is what tells the two apart
    // in the answer.
    connect(LblInfo, &QLabel::linkActivated, this, [this] {
        infoClicked_ = true;
        done(mrCancel);
    });
    textLayout->addWidget(LblInfo);
    textLayout->addStretch();
    textArea_->setWidget(textPanel);
    layout->addWidget(textArea_, 1);

    footer_ = new QHBoxLayout;
    footer_->setContentsMargins(12, 0, 12, 0);
    Buttons = new DialogButtonPanels(this);
    footer_->addStretch();
    footer_->addWidget(Buttons);
    layout->addLayout(footer_);
    connect(Buttons, &DialogButtonPanels::buttonClicked, this, &QDialog::done);
    connect(Buttons, &DialogButtonPanels::helpClicked, this,
            [this] { ShowHelpTopics(helpContext_); });
}

void TDlgBoxBase::prepare(const DialogRequest &request)
{
    buttonSet_ = request.buttonSet;
    // Cleared for each request, or a box used again would report the link click of an earlier run.
    infoClicked_ = false;
    QPushButton *focused =
        Buttons->showSet(request.buttonSet, request.defaultButton, request.helpContext);
    helpContext_ = request.helpContext;

    setWindowTitle(request.title);
    LblUstBaslik->setText(QStringLiteral("  ") + request.header);
    LblText->setText(LineFeedText(request.text));
    showIcon(request.icon);
    // This label renders rich text, so the info text is escaped: a "<" in it would otherwise be
    // read as markup. The header and message labels are plain text and need no escaping.
    LblInfo->setText(QStringLiteral("<a href=\"info\">%1</a>")
                         .arg(LineFeedText(request.infoText).toHtmlEscaped()));
    LblInfo->setVisible(!request.infoText.trimmed().isEmpty());

    // Sizing waits until the texts, icon and buttons are set, since the layout's size hint depends
    // on them.
    fitToText();
    ApplyCaptionStyle(PnlCapt, LblUstBaslik, SkinIndex(), false);
    if (focused)
        focused->setFocus();
}

DialogAnswer TDlgBoxBase::runModal()
{
    raise();
    DialogAnswer answer;
    answer.result = exec();
    // Read after exec returns, so the answer holds the state in which the user left the box.
    answer.checked = checkedState();
    answer.infoClicked = infoClicked_;
    return answer;
}

void TDlgBoxBase::showIcon(int icon)
{
    // Unknown kinds fall back as the callers expect: 0 is information,
    // anything past the question mark shows no icon.
    const int kind = icon <= 0 ? IconInfo : icon;
    // Kind 2 shows the label at index 1, "Imgwrn"; the same pass hides the icon of an earlier
    // request.
    for (int i = 0; i < 4; ++i)
        icons_[i]->setVisible(kind == i + 1);
}

void TDlgBoxBase::fitToText()
{
    // Lifts the wrapping and fixed width of an earlier request, which would otherwise limit the
    // measurement of the new text.
    LblText->setWordWrap(false);
    LblText->setMinimumWidth(0);
    LblText->setMaximumWidth(QWIDGETSIZE_MAX);
    int width = LblText->sizeHint().width();
    if (width > kTextWrapWidth) {
        width = kTextWrapWidth;
        LblText->setWordWrap(true);
    }
    LblText->setFixedWidth(width);
    // The height of wrapped text depends on its width, so it is asked for at the width just fixed.
    const int labelHeight =
        LblText->wordWrap() ? LblText->heightForWidth(width) : LblText->sizeHint().height();

    // An earlier setFixedSize still binds both limits; they are lifted and the layout recomputed
    // before its size hint is read.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    // As large as the text and the buttons need, no larger: a one-line
    // message gets a small box. The border is a dialog's: no resizing.
    const QSize needed = layout()->totalSizeHint();
    // A text 200 wide asks for a box of 280, or more if the layout needs it. The height stops at
    // kMaxHeight, and a longer text scrolls inside the text area.
    setFixedSize(qMax(width + kBesideText, needed.width()),
                 qMin(qMax(needed.height(), labelHeight), kMaxHeight));
}

void TDlgBoxBase::reject()
{
    done(mrCancel);
}

void TDlgBoxBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The button set decides what Escape answers. With mrNone the box stays open, and the key
        // is still kept from the base class, where QDialog would reject the dialog.
        const int result = escapeModalResult(buttonSet_, okSetEscapes_);
        if (result != mrNone)
            done(result);
        return;
    }
    TZQModalForm::keyPressEvent(event);
}
