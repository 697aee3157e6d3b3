/*
 * Shapes typed digits into a dotted date and keeps the last accepted date apart from the text on
 * screen. An edit by the user passes the validator, which rewrites the text through
 * ShapeTypedDate(), and then typed(), which parses it and hands a whole date to commit().
 * setText() does not emit textEdited, so code that changes the text itself must also call commit()
 * or typed(). leave() settles what is still half typed when the user presses Return or moves on.
 */
#include "DateEdit.h"

#include "Dialogs.h"
#include "FormRows.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('/')
           || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// Rewrites text and cursor in place while the user types. A partial date counts as Acceptable
// because QLineEdit emits returnPressed only for acceptable input, and leave() has to run on
// half-typed text as well.
class DateValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const std::optional<TypedDate> shaped = ShapeTypedDate(input, pos);
        if (!shaped)
            return Invalid;
        input = shaped->text;
        pos = shaped->cursor;
        return Acceptable;
    }
};

bool isComplete(const QString &text) { return text.size() == DateFormat.size(); }

// A date whose year has lost its century ("0026") is a slip of the keys, never
// a date of this program's records; staff birth dates stay well inside.
constexpr int FirstYear = 1900;

// The year of a whole typed date when that year comes before FirstYear.
std::optional<int> earlyYear(const QString &text)
{
    if (!isComplete(text))
        return std::nullopt;
    const QDate date = QDate::fromString(text, DateFormat);
    if (!date.isValid() || date.year() >= FirstYear)
        return std::nullopt;
    return date.year();
}

} // namespace

std::optional<TypedDate> ShapeTypedDate(const QString &input, int cursor)
{
    // Day and month take two digits each, the year four; a separator closes a
    // day or month of one digit by padding it.
    TypedDate out;
    int field = 0;
    int fieldStart = 0;
    int inField = 0;
    bool cursorSet = false;
    // Runs one step past the last character so that a cursor at the end of the input is mapped
    // too: "1.2.2025" with the cursor at 8 becomes "01.02.2025" with the cursor at 10.
    for (int i = 0; i <= input.size(); ++i) {
        if (i == cursor) {
            out.cursor = out.text.size();
            cursorSet = true;
        }
        if (i == input.size())
            break;
        const QChar c = input.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            // A fifth digit in the year makes the whole text invalid, so the validator rejects the
            // keystroke.
            if (field == 2 && inField == 4)
                return std::nullopt;
            out.text += c;
            ++inField;
            if (field < 2 && inField == 2) {
                out.text += QLatin1Char('.');
                ++field;
                fieldStart = out.text.size();
                inField = 0;
            }
        } else if (isSeparator(c)) {
            // With no digit in the field yet the separator is dropped: in "15.01" the dot was
            // already added after the 5, so the typed one changes nothing.
            if (field < 2 && inField == 1) {
                out.text.insert(fieldStart, QLatin1Char('0'));
                out.text += QLatin1Char('.');
                ++field;
                fieldStart = out.text.size();
                inField = 0;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!cursorSet || out.cursor > out.text.size())
        out.cursor = out.text.size();
    return out;
}

QDate ParseTypedDate(const QString &text, bool finished)
{
    if (isComplete(text)) {
        const QDate date = QDate::fromString(text, DateFormat);
        // An impossible day parses to a null date, whose year() is 0, so this test turns it away
        // together with the early years.
        return date.year() >= FirstYear ? date : QDate();
    }
    // Eight characters such as "15.01.20" may be the start of 15.01.2025, so they count as a short
    // year only once typing is finished. The yy pattern reads 25 as 1925, hence the added century.
    if (finished && text.size() == 8) {
        const QDate shortYear = QDate::fromString(text, QStringLiteral("dd.MM.yy"));
        return shortYear.isValid() ? shortYear.addYears(100) : QDate();
    }
    return {};
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setValidator(new DateValidator(this));
    setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                              QLineEdit::TrailingPosition);
    open->setObjectName(objectName() + QStringLiteral("Takvim"));
    open->setToolTip(QStringLiteral("Takvim"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::typed);
    connect(this, &QLineEdit::returnPressed, this, &DateEdit::leave);
}

QDate DateEdit::date() const { return date_; }

void DateEdit::setDate(const QDate &date)
{
    shownWhole_ = true;
    setText(date.isValid() ? date.toString(DateFormat) : QString());
    commit(date, false);
}

QString DateEdit::fieldName() const { return FieldCaption(this, fieldName_); }

QSize DateEdit::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000"));
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    return {text + icon + 20, base.height()};
}

void DateEdit::typed()
{
    // A text that is neither empty nor a valid whole date leaves date_ as it was, so date() keeps
    // the former value while the user is in the middle of typing.
    const QDate typedDate = ParseTypedDate(text(), false);
    if (text().isEmpty())
        commit({}, true);
    else if (typedDate.isValid())
        commit(typedDate, true);
}

void DateEdit::commit(const QDate &date, bool byUser)
{
    // Keeps leave() from signalling again a date that typed() has already committed.
    if (date == date_)
        return;
    // Stored before the signals go out, so a slot that calls date() reads the new value.
    date_ = date;
    emit dateChanged(date_);
    if (byUser)
        emit dateEdited(date_);
}

// Leaving the field: a short year is completed, anything that is not a date
// is refused and the last date comes back.
void DateEdit::leave()
{
    const QString shown = text();
    if (shown.isEmpty()) {
        commit({}, true);
        return;
    }
    const QDate typedDate = ParseTypedDate(shown, true);
    if (typedDate.isValid()) {
        setText(typedDate.toString(DateFormat));
        commit(typedDate, true);
        return;
    }
    // The last date goes back into the field before the message opens. After Return the field
    // still has the focus; a dialog that takes it makes focusOutEvent() call leave() again, which
    // then finds the restored text and raises no second message.
    setText(date_.isValid() ? date_.toString(DateFormat) : QString());
    if (earlyYear(shown))
        DlgWarning(QStringLiteral("\"%1\" İçin Girilen %2 Geçerli Bir Tarih Değil..! Yıl %3 "
                                  "veya Sonrası Olmalıdır.")
                       .arg(fieldName(), shown)
                       .arg(FirstYear));
    else
        DlgWarning(QStringLiteral("\"%1\" İçin Girilen %2 Geçerli Bir Tarih Değil..!")
                       .arg(fieldName(), shown));
}

void DateEdit::step(int days)
{
    const QDate next = date_.isValid() ? date_.addDays(days) : QDate::currentDate();
    shownWhole_ = true;
    setText(next.toString(DateFormat));
    commit(next, true);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Without a selection a complete date counts as whole, so one Backspace anywhere in 15.01.2025
    // empties the field. A partial selection goes on to the ordinary editing at the end.
    const bool whole = hasSelectedText() ? selectedText() == text() : isComplete(text());
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (whole || isReadOnly()) {
            if (!isReadOnly()) {
                clear();
                commit({}, true);
            }
            return;
        }
        // Backspace after a dot the editor put in takes the digit before it too.
        const int at = cursorPosition();
        if (event->key() == Qt::Key_Backspace && !hasSelectedText() && at >= 2
            && text().at(at - 1) == QLatin1Char('.')) {
            // Removing the dot alone would achieve nothing, since "15" is shaped straight back to
            // "15.". With the cursor at 3 in "15." this leaves "1".
            const QString rest = text().left(at - 2) + text().mid(at);
            const std::optional<TypedDate> shaped = ShapeTypedDate(rest, at - 2);
            setText(shaped ? shaped->text : QString());
            setCursorPosition(shaped ? shaped->cursor : 0);
            typed();
            return;
        }
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !isReadOnly()) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    // A digit typed into a whole date the user did not type in this visit
    // starts a new one: overwriting digit by digit left dates such as
    // 01.03.0026 behind.
    const QString typedText = event->text();
    if (shownWhole_ && isComplete(text()) && !hasSelectedText() && typedText.size() == 1
        && typedText.at(0).isDigit())
        selectAll();
    // Keys without text, such as Left and Right, do not count as typing, so the flag survives
    // moving the cursor.
    if (!typedText.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        shownWhole_ = false;
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a popup continues the same visit, so a date being typed is not treated as
    // freshly shown.
    if (event->reason() != Qt::PopupFocusReason)
        shownWhole_ = true;
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a popup is not leaving: half-typed text must not be refused while the calendar is
    // up.
    if (event->reason() != Qt::PopupFocusReason && !isReadOnly())
        leave();
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    auto *popup = new QCalendarWidget(this);
    popup->setObjectName(QStringLiteral("DateEditCalendar"));
    popup->setWindowFlags(Qt::Popup);
    // Closing deletes the popup, and the QPointer calendar_ then turns null by itself.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    popup->setFirstDayOfWeek(Qt::Monday);
    popup->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate start = date_.isValid() ? date_ : QDate::currentDate();
    popup->setSelectedDate(start);
    popup->setCurrentPage(start.year(), start.month());
    connect(popup, &QCalendarWidget::clicked, this, [this, popup](const QDate &chosen) {
        setText(chosen.toString(DateFormat));
        commit(chosen, true);
        popup->close();
    });
    // Enter in the calendar emits activated; passing it on to clicked lets the keyboard choose a
    // date by the same path as the mouse.
    connect(popup, &QCalendarWidget::activated, popup, &QCalendarWidget::clicked);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    calendar_ = popup;
    popup->show();
    popup->setFocus();
}
