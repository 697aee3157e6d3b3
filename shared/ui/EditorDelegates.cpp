/*
 * Carries values between grid cells and their editors for the delegates declared in the header.
 * The view calls createEditor, then setEditorData to fill the editor, and setModelData to write
 * the result back, so the three methods of a class must agree on the editor's type.
 * TypedCellDelegate chooses the editor cell by cell from CellKindRole, while the others use one
 * editor for each cell they serve. Date cells share cellDate and DateFormat, so text written by
 * one edit can be read by the next.
 */
#include "EditorDelegates.h"

#include "AmountEdit.h"
#include "DateEdit.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTimeEdit>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// Takes a date, a date-time (whose time is dropped) or text. " 31.12.2026 " is trimmed and read as
// 31 December 2026; text in another form, such as "2026-12-31", and empty text give an invalid
// QDate.
QDate cellDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().trimmed(), DateFormat);
}

// A model that does not answer CellKindRole yields Text, so an ordinary model gets the plain
// editor. The number is cast unchecked; one outside the enum matches no case in createEditor and
// ends at the plain editor too.
CellKind cellKind(const QModelIndex &index)
{
    const QVariant kind = index.data(CellKindRole);
    return kind.isValid() ? CellKind(kind.toInt()) : CellKind::Text;
}

} // namespace

QWidget *TypedCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    switch (cellKind(index)) {
    case CellKind::Date: {
        auto *editor = new DateEdit(parent);
        // Preferred lets the editor be narrower or wider than its size hint, so it can follow the
        // width of the cell.
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        return editor;
    }
    case CellKind::Number:
    case CellKind::Integer: {
        auto *editor = new AmountEdit(parent);
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        editor->setDecimals(cellKind(index) == CellKind::Integer ? 0 : 2);
        editor->setAllowNegative(true);
        return editor;
    }
    case CellKind::Text:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TypedCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *date = qobject_cast<DateEdit *>(editor)) {
        date->setDate(cellDate(index.data(Qt::EditRole)));
    } else if (auto *amount = qobject_cast<AmountEdit *>(editor)) {
        const QVariant value = index.data(Qt::EditRole);
        // A null or empty cell hands the editor no amount at all, which keeps an empty cell
        // distinct from one holding zero.
        amount->setValue(value.isNull() || value.toString().isEmpty()
                             ? std::nullopt
                             : Decimal::fromVariant(value));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

// The editor's class, not the cell's kind, picks the conversion, so a new editor in createEditor
// needs a branch here and in setEditorData. The result of setData is not looked at: if the model
// refuses the value, the cell keeps what it had.
void TypedCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (auto *date = qobject_cast<DateEdit *>(editor)) {
        // finishTyping must come before date() is read, because the value stored is the one the
        // editor holds after it.
        date->finishTyping();
        model->setData(index, date->date().isValid() ? QVariant(date->date()) : QVariant());
    } else if (auto *amount = qobject_cast<AmountEdit *>(editor)) {
        const std::optional<Decimal> value = amount->value();
        // The amount travels as a Decimal inside the QVariant, without passing through a double;
        // no amount becomes an empty QVariant.
        model->setData(index, value ? QVariant::fromValue(*value) : QVariant());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

QWidget *DateItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *editor = new DateEdit(parent);
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return editor;
}

void DateItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The cast is unchecked and relies on createEditor of this class making nothing but a
    // DateEdit.
    static_cast<DateEdit *>(editor)->setDate(cellDate(index.data(Qt::EditRole)));
}

// The type already in the cell decides what is written. A QVariant holding an invalid QDate still
// counts as a date, but an empty QVariant takes the text branch and receives "dd.MM.yyyy" text, or
// an empty string for no date.
void DateItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *dateEdit = static_cast<DateEdit *>(editor);
    dateEdit->finishTyping();
    const QDate date = dateEdit->date();
    // A model that edits dates as dates gets one; a grid of text cells its text.
    if (index.data(Qt::EditRole).metaType().id() == QMetaType::QDate)
        model->setData(index, date, Qt::EditRole);
    else
        model->setData(index, date.isValid() ? date.toString(DateFormat) : QString(), Qt::EditRole);
}

QWidget *AmountItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *editor = new AmountEdit(parent);
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    editor->setDecimals(decimals_);
    return editor;
}

void AmountItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<AmountEdit *>(editor)->setValue(
        ParseTypedAmount(index.data(Qt::EditRole).toString()));
}

// Only the decimal point is swapped, so an amount whose toString gives 1234.50 is stored as
// "1234,50". No amount is stored as an empty string, not as a null value.
void AmountItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    const std::optional<Decimal> value = static_cast<AmountEdit *>(editor)->value();
    model->setData(
        index, value ? value->toString().replace(QLatin1Char('.'), QLatin1Char(',')) : QString(),
        Qt::EditRole);
}

namespace {

const QString TimeFormat = QStringLiteral("HH:mm");

} // namespace

QString TimeItemDelegate::displayText(const QVariant &value, const QLocale &) const
{
    // A model that formats the cell itself hands over its text.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? moment.time().toString(TimeFormat) : QString();
}

QWidget *TimeItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *editor = new QTimeEdit(parent);
    editor->setDisplayFormat(TimeFormat);
    return editor;
}

void TimeItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QTimeEdit *>(editor)->setTime(index.data(Qt::EditRole).toDateTime().time());
}

void TimeItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    // The day is read from the model because the editor holds just a time. A cell at 2026-03-05
    // 08:00 in which 09:30 is typed becomes 2026-03-05 09:30; an empty cell becomes 1900-01-01
    // 09:30.
    QDate day = index.data(Qt::EditRole).toDateTime().date();
    if (!day.isValid())
        day = QDate(1900, 1, 1);
    model->setData(index, QDateTime(day, static_cast<QTimeEdit *>(editor)->time()), Qt::EditRole);
}

namespace {

QIcon ellipsisIcon()
{
    QPixmap picture(16, 16);
    // A new QPixmap has undefined content, so it is cleared before the text is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("…"));
    return QIcon(picture);
}

} // namespace

// Filling and saving stay with the base class. The tool tip and enabled state are copied when the
// editor opens, so later changes to the action show at the next edit. The button belongs to the
// editor and goes with it; action_ is not owned and must outlive the delegate's use.
QWidget *EllipsisItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    auto *button = new QAction(ellipsisIcon(), action_->toolTip(), editor);
    button->setToolTip(action_->toolTip());
    button->setEnabled(action_->isEnabled());
    QObject::connect(button, &QAction::triggered, action_, &QAction::trigger);
    editor->addAction(button, QLineEdit::TrailingPosition);
    return editor;
}
