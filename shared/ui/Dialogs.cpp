/*
 * Turns message calls into a DialogRequest, hands it to the presenter in force and translates the
 * answer for the caller. The Box functions, AskYesNo() and its relatives go through systemBox(),
 * the Dlg functions through BuildDialog(), and ShowWarning() and its neighbours through
 * ShowDialogBox(). These routes meet in show(), which supplies a missing title. Functions
 * returning int give a ModalResult, in which No is non-zero too, so callers have to compare with
 * mrYes rather than test for truth.
 */
#include "Dialogs.h"

#include <QGuiApplication>

namespace {

// Takes the request by value so that the title can be filled in without touching the caller's
// copy.
DialogAnswer show(DialogRequest request)
{
    if (request.title.isEmpty())
        request.title = applicationTitle();
    return dialogPresenter()->present(request);
}

DialogRequest systemBox(const QString &header, const QString &text, const QString &secondText,
                        int icon, int buttonSet, int defaultButton)
{
    DialogRequest r;
    r.family = DialogFamily::SystemBox;
    r.header = header;
    r.text = text;
    r.secondText = secondText;
    r.icon = icon;
    r.buttonSet = buttonSet;
    r.defaultButton = defaultButton;
    return r;
}

const QString kAttention = QStringLiteral("DİKKAT  ");

} // namespace

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

// Pads the longest of the three parts with blanks and joins the parts with carriage returns. A
// longest part of 20 characters is widened to 56, one of 60 to 66; at equal length the earlier
// part is padded. The length is that of the whole part, including line breaks inside it.
QString FormatMessageBody(const QString &header, const QString &text, const QString &secondText)
{
    QString paddedHeader = header;
    QString paddedText = text;
    QString paddedSecond = secondText;
    QString *longest = &paddedHeader;
    if (text.size() > longest->size())
        longest = &paddedText;
    if (secondText.size() > longest->size())
        longest = &paddedSecond;
    const qsizetype width = longest->size() < 50 ? 56 : longest->size() + 6;
    *longest = longest->leftJustified(width, QLatin1Char(' '));

    const QChar cr(u'\r');
    QString body(cr);
    // The tests look at the original strings: when all three are empty, the padded header still
    // holds 56 blanks, which stay out of the body this way.
    if (!header.isEmpty())
        body += paddedHeader;
    if (!text.isEmpty())
        body += QString(3, cr) + paddedText;
    if (!secondText.isEmpty())
        body += QString(2, cr) + paddedSecond;
    return body + QString(4, cr);
}

// Default button 2 stands for Hayır, so Enter pressed at once declines. Anything but Evet reads as
// false.
bool ConfirmAttention(const QString &text)
{
    return show(systemBox(kAttention, text, {}, IconWarning, 1, 2)).result == mrYes;
}

void WarningBox(const QString &text)
{
    show(systemBox(kAttention, text, {}, IconWarning, 0, 1));
}

void InfoBox(const QString &text)
{
    show(systemBox(QStringLiteral("BİLGİ  "), text, {}, IconInfo, 0, 1));
}

void InfoBoxEx(const QString &header, const QString &text, const QString &secondText)
{
    show(systemBox(header, text, secondText, IconInfo, 0, 1));
}

void ErrorBox(const QString &text)
{
    show(systemBox(QStringLiteral("HATA  "), text, {}, IconError, 0, 1));
}

void ErrorBoxEx(const QString &header, const QString &text, const QString &secondText)
{
    show(systemBox(header, text, secondText, IconError, 0, 1));
}

bool AskYesNo(const QString &text)
{
    return show(systemBox({}, text, {}, IconQuestion, 1, 1)).result == mrYes;
}

// No and Cancel both come back as false; DlgAskYesNoCancel() keeps them apart. The default is
// Hayır.
bool AskYesNoCancel(const QString &text)
{
    return show(systemBox({}, text, {}, IconQuestion, 2, 2)).result == mrYes;
}

bool ConfirmDeleteRecord()
{
    return ConfirmAttention(QStringLiteral("\r\nKayıt Silinsin mi ?"));
}

int BuildDialog(const QString &title, const QString &header, const QString &text, int icon,
                int defaultButton, int buttonSet, int helpContext, bool *dontAskAgain)
{
    DialogRequest r;
    r.family = DialogFamily::MessageBox;
    r.title = title;
    r.header = header;
    r.text = text;
    // Keeps the icon within the enum: 0 and below become IconInfo, 9 becomes IconNone.
    r.icon = icon <= 0 ? IconInfo : qMin(icon, int(IconNone));
    r.buttonSet = buttonSet;
    r.defaultButton = defaultButton;
    r.helpContext = helpContext;
    r.checkVisible = buttonSet == 6;
    r.checkCaption = QStringLiteral("   Bunu Bir Daha Sorma");
    try {
        // If this throws, dontAskAgain keeps the value it came with and the result is mrNone.
        // Callers therefore have to test for the answer they want, not for the absence of mrNo.
        const DialogAnswer answer = show(r);
        if (dontAskAgain)
            *dontAskAgain = answer.checked;
        return answer.result;
    } catch (...) {
        // A dialog that cannot be shown must never read as a confirmation.
        return mrNone;
    }
}

int DlgWarning(const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), QStringLiteral("Uyarı..!"), text, IconWarning, 1, 0,
                       helpContext);
}

int DlgInfo(const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), QStringLiteral("Bilgi..!"), text, IconInfo, 1, 0,
                       helpContext);
}

int DlgError(const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), QStringLiteral("Hata..!"), text, IconError, 1, 0,
                       helpContext);
}

// Gives mrYes or mrNo rather than a bool; defaultNo makes Hayır the button that Enter presses.
int DlgConfirm(const QString &text, int helpContext, bool defaultNo)
{
    return BuildDialog(applicationTitle(), QStringLiteral("Uyarı ..!!!"), text, IconWarning,
                       defaultNo ? 2 : 1, 1, helpContext);
}

int DlgAsk(const QString &header, const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), header, text, IconQuestion, 1, 1, helpContext);
}

int DlgAskYesNoCancel(const QString &header, const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), header, text, IconQuestion, 1, 2, helpContext);
}

// Default 3 means mrNo here, because set 4 counts its defaults as Evet, İptal, Hayır.
int DlgAskYesNoToAll(const QString &header, const QString &text, int helpContext)
{
    return BuildDialog(applicationTitle(), header, text, IconQuestion, 3, 4, helpContext);
}

// Set 6 is the one for which BuildDialog() asks for the check box. Its default is Evet whatever
// default argument is passed.
int DlgAskDontAskAgain(const QString &header, const QString &text, bool &dontAskAgain,
                       int helpContext)
{
    return BuildDialog(applicationTitle(), header, text, IconQuestion, 1, 6, helpContext,
                       &dontAskAgain);
}

// dontShow works both ways: true on entry asks for the check box, and on return it holds the state
// of that box. With a set other than 1, or false on entry, there is no box and the variable is
// left alone. Unlike in BuildDialog(), an exception from the presenter reaches the caller.
int ShowDialogBox(const QString &title, const QString &header, const QString &text, int icon,
                  int defaultButton, int buttonSet, const QString &infoText, int helpContext,
                  const QString &checkCaption, bool &dontShow, bool *infoClicked)
{
    DialogRequest r;
    r.family = DialogFamily::SkinnedBox;
    r.title = title;
    r.header = header;
    r.text = text;
    r.icon = icon;
    r.buttonSet = buttonSet;
    r.defaultButton = defaultButton;
    r.helpContext = helpContext;
    r.infoText = infoText;
    r.checkVisible = buttonSet == 1 && dontShow;
    r.checkCaption =
        checkCaption.isEmpty() ? QStringLiteral("Bu Uyarıyı Tekrar Gösterme") : checkCaption;
    const DialogAnswer answer = show(r);
    if (r.checkVisible)
        dontShow = answer.checked;
    if (infoClicked)
        *infoClicked = answer.infoClicked;
    return answer.result;
}

int ShowWarning(const QString &text, bool &dontShow, const QString &checkCaption, int helpContext)
{
    return ShowDialogBox(applicationTitle(), QStringLiteral("Uyarı..!"), text, IconWarning, 1, 0,
                         {}, helpContext, checkCaption, dontShow);
}

int ShowInfo(const QString &text, bool &dontShow, const QString &checkCaption, int helpContext)
{
    return ShowDialogBox(applicationTitle(), QStringLiteral("Bilgi..!"), text, IconInfo, 1, 0,
                         {}, helpContext, checkCaption, dontShow);
}

int ShowError(const QString &text, int helpContext)
{
    // False keeps the check box away, so nothing is written back.
    bool unused = false;
    return ShowDialogBox(applicationTitle(), QStringLiteral("Hata..!"), text, IconError, 1, 0,
                         {}, helpContext, {}, unused);
}

// The return value tells whether the information link was clicked, not which button closed the
// dialog.
bool ShowErrorWithInfo(const QString &text, const QString &infoText, int helpContext)
{
    bool unused = false;
    bool clicked = false;
    ShowDialogBox(applicationTitle(), QStringLiteral("Hata..!"), text, IconError, 1, 0, infoText,
                  helpContext, {}, unused, &clicked);
    return clicked;
}

int ConfirmWarning(const QString &text, bool &dontShow, const QString &checkCaption,
                   bool defaultNo, int helpContext)
{
    // Set 1 is the set that can carry the check box, so a true dontShow takes effect here.
    return ShowDialogBox(applicationTitle(), QStringLiteral("Uyarı ..!!!"), text, IconWarning,
                         defaultNo ? 2 : 1, 1, {}, helpContext, checkCaption, dontShow);
}

void ShowMessage(const QString &text)
{
    // The title stays empty here, so show() fills in the application title.
    DialogRequest r;
    r.family = DialogFamily::Plain;
    r.text = text;
    show(r);
}

// value supplies the text offered and changes only when the answer is mrOk; any other result
// leaves it as it was. An empty caption is replaced by the application title.
bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    DialogRequest r;
    r.family = DialogFamily::Input;
    r.title = caption;
    r.text = prompt;
    r.inputValue = value;
    r.buttonSet = 3;
    const DialogAnswer answer = show(r);
    if (answer.result != mrOk)
        return false;
    value = answer.inputValue;
    return true;
}
