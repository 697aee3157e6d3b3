#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <optional>

#include <QCalendarWidget>

// The one date editor of every screen. Typed digits fill day, month and year
// and the dots come by themselves ("15012025" and "15.01.2025" both give
// 15.01.2025); a dot after a single digit pads it ("1.2.2025"); a two-digit
// year means 20xx. A digit typed into a whole date starts a new date in
// its place. Up and Down move the date a day, from today when it is empty.
// Delete or Backspace over a whole date empties the field: empty is a state
// of its own, date() is then a null QDate. A date that does not exist, or
// whose year is before 1900 (0026 for 2026), is refused when the user leaves
// the field, with a message naming it, and the field goes back to its last
// date. The calendar opens at the field's date, or today, in Turkish with
// Monday first.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);
    // The name the refusal message gives the field; without one the text of
    // the label whose buddy the editor is.
    void setFieldName(const QString &name) { fieldName_ = name; }
    QString fieldName() const;

    void showCalendar();
    // What is typed is taken now, as when the user leaves the field: a short
    // year is completed, a text that is no date refused. A grid reads its
    // cell editor before the editor sees it lose the focus.
    void finishTyping() { leave(); }
    // The open calendar, or null.
    QCalendarWidget *calendar() const { return calendar_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Whenever the held date changes, by the user or by setDate.
    void dateChanged(const QDate &date);
    // Only when the user changed it.
    void dateEdited(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typed();
    void commit(const QDate &date, bool byUser);
    void leave();
    // Up and Down: a day later or earlier; from today when empty.
    void step(int days);

    QDate date_;
    // The text shows a date the user has not typed into since it was shown.
    bool shownWhole_ = true;
    QString fieldName_;
    QPointer<QCalendarWidget> calendar_;
};

// What the editor makes of a typed text: the text with its dots and where
// the cursor goes, or nothing when the text holds anything but digits and
// separators or more digits than a date has.
struct TypedDate
{
    QString text;
    int cursor = 0;
};
std::optional<TypedDate> ShapeTypedDate(const QString &input, int cursor);
// The date of a shaped text: null unless it is complete ("dd.MM.yyyy", or
// "dd.MM.yy" for 20yy when the user has finished typing), a real day and in
// 1900 or later.
QDate ParseTypedDate(const QString &text, bool finished);
