#include "DbHelpers.h"
#include "Decimal.h"
#include "FieldBinding.h"
#include "GalleryFixture.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlField>

#include <optional>

// Run as "veldan-gallery-typing": every screen of the gallery is opened on the
// sample and every editor bound to a column through the shared field binding
// is typed into (or ticked, or picked from) as a user would, with a value of the column's kind in
// Turkish form; the row is saved and read back from the database and must hold what was typed. A
// whole number column also gets "9,5", which must be refused with a message and leave the field as
// it was; so must a tick or pick the screen refuses with a message.

namespace {

// A value typed and what the column must hold after it, or nothing when the
// editor must refuse it.
struct Typing
{
    QString keys;
    std::optional<QVariant> stored;
};

bool isIntegerColumn(const QSqlField &column)
{
    const int type = column.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
}

// What a user types into a column of this kind: text, 31.12.2026,
// 123.456,78, 9,5 where decimal, 7 where whole. The text starts with the
// screen's number: screens on one file share unique columns (an item's number
// is unique in its file), and a clerk would not give two items one number.
QList<Typing> typingsFor(const QSqlField &column, QWidget *editor, int screenNo)
{
    const int type = column.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return {{QStringLiteral("31.12.2026"), QVariant(QDate(2026, 12, 31))}};
    if (isIntegerColumn(column)) {
        QList<Typing> typings;
        if (qobject_cast<QLineEdit *>(editor))
            typings.append({QStringLiteral("9,5"), std::nullopt});
        typings.append({QStringLiteral("7"), QVariant(7)});
        return typings;
    }
    if (type == QMetaType::Double) {
        const int scale = column.precision();
        const int digits = column.length() - scale;
        // An amount with grouping and decimals, a tenth of the sample's
        // contract price: within every ceiling the screens apply to it.
        if (scale >= 2 && digits >= 6)
            return {{QStringLiteral("123.456,78"),
                     QVariant::fromValue(*Decimal::parse(u"123456.78"))}};
        if (scale != 0)
            return {{QStringLiteral("9,5"), QVariant::fromValue(*Decimal::parse(u"9.5"))}};
        return {{QStringLiteral("7"), QVariant(7)}};
    }
    if (type == QMetaType::QString) {
        QString text = QStringLiteral("%1 Şişli Ağaç İşleri Ünvanı").arg(screenNo);
        if (column.length() > 0)
            text.truncate(column.length());
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            text.truncate(line->maxLength());
        return {{text, QVariant(text)}};
    }
    return {};
}

// A tick flips the flag; a closed list moves to its next entry under the
// Down key (Up from its last). What the column must hold after it.
std::optional<QVariant> pick(QWidget *editor)
{
    if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        settle();
        return QVariant(before ? 0 : 1);
    }
    auto *list = qobject_cast<QComboBox *>(editor);
    if (!list || list->isEditable() || list->count() < 2)
        return std::nullopt;
    list->setFocus(Qt::TabFocusReason);
    const int before = list->currentIndex();
    QTest::keyClick(list, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
    settle();
    // The key reaches another entry and the list stays on it.
    EXPECT_GE(list->currentIndex(), 0);
    EXPECT_NE(list->currentIndex(), before);
    const QVariant data = list->currentData();
    return data.isValid() ? data : QVariant(list->currentText());
}

bool typeable(QWidget *editor)
{
    if (!editor->isVisible() || !editor->isEnabled())
        return false;
    if (qobject_cast<QCheckBox *>(editor) || qobject_cast<QComboBox *>(editor))
        return true;
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return !line->isReadOnly();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        return !memo->isReadOnly();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        return !spin->isReadOnly();
    return false;
}

// Clicks in, types over what is there and leaves with Enter (a memo keeps
// its text until the row is saved).
void typeInto(QWidget *editor, const QString &keys)
{
    editor->setFocus(Qt::MouseFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        memo->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->selectAll();
    TypeText(editor, keys);
    if (!qobject_cast<QPlainTextEdit *>(editor))
        QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

// A stored value as a failure shows it: exact decimals are a type of their
// own that QVariant does not turn into text.
std::string shown(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Decimal>())
        return stored.value<Decimal>().toString().toStdString();
    return stored.toString().toStdString();
}

bool sameValue(const QVariant &stored, const QVariant &expected)
{
    if (expected.metaType().id() == QMetaType::QDate)
        return fieldToDate(stored) == expected.toDate();
    if (expected.metaType().id() == QMetaType::QString)
        return fieldToString(stored) == expected.toString();
    const std::optional<Decimal> a = Decimal::fromVariant(stored);
    const std::optional<Decimal> b = Decimal::fromVariant(expected);
    return a && b && *a == *b;
}

class TypedEditors : public Gallery
{
};

// One typed field waiting for its row to be saved.
struct Typed
{
    SqlDataSet *rows;
    QString field;
    QVariant expected;
    std::string where;
};

TEST_F(TypedEditors, EveryBoundEditorOfTheGalleryStoresWhatIsTypedOrRefusesIt)
{
    ScriptedDialogs dialogs;
    const GallerySample sample = makeSample();
    int cases = 0;
    int screenNo = 0;
    for (const GalleryScreen &screen : GalleryScreens()) {
        ++screenNo;
        QWidget *form = screen.open(sample);
        ASSERT_NE(form, nullptr) << screen.name.toStdString();
        form->resize(QSize(1280, 800).boundedTo(form->maximumSize()));
        form->show();
        QApplication::setActiveWindow(form);
        settle();
        QSet<QWidget *> done;
        QList<Typed> typed;
        const int pages = screen.pageCount ? screen.pageCount(form) : 1;
        for (int page = 0; page < pages; ++page) {
            if (screen.showPage)
                screen.showPage(form, page);
            settle();
            for (QWidget *editor : form->findChildren<QWidget *>()) {
                FieldBinding *binding = FieldBinding::of(editor);
                if (!binding || done.contains(editor) || !typeable(editor))
                    continue;
                done.insert(editor);
                SqlDataSet *rows = binding->dataSet();
                if (!rows || !rows->isActive() || !rows->canModify())
                    continue;
                const QSqlField column = rows->column(binding->field());
                if (qobject_cast<QCheckBox *>(editor) || qobject_cast<QComboBox *>(editor)) {
                    const std::string where = screen.name.toStdString() + ", " +
                                              editor->objectName().toStdString() + " (" +
                                              binding->field().toStdString() + ") picked";
                    SCOPED_TRACE(where);
                    const QVariant before = rows->value(binding->field());
                    const qsizetype said = dialogs.texts().size();
                    if (const std::optional<QVariant> expected = pick(editor)) {
                        ++cases;
                        // A pick the screen refuses (an option whose setting
                        // is missing) says why and leaves the field as it was;
                        // an unset flag shows unticked, so it may come back as 0.
                        if (dialogs.texts().size() > said) {
                            const QVariant after = rows->value(binding->field());
                            const QVariant was = before.isNull() && qobject_cast<QCheckBox *>(editor)
                                                     ? QVariant(0)
                                                     : before;
                            EXPECT_TRUE((before.isNull() && after.isNull()) ||
                                        (!was.isNull() && sameValue(after, was)))
                                << dialogs.texts().mid(said).join(QLatin1Char('|')).toStdString()
                                << ": stored " << shown(after);
                            continue;
                        }
                        typed.append({rows, binding->field(), *expected, where});
                    }
                    continue;
                }
                for (const Typing &typing : typingsFor(column, editor, screenNo)) {
                    const std::string where = screen.name.toStdString() + ", " +
                                              editor->objectName().toStdString() + " (" +
                                              binding->field().toStdString() + ") \"" +
                                              typing.keys.toStdString() + "\"";
                    SCOPED_TRACE(where);
                    ++cases;
                    const QVariant before = rows->value(binding->field());
                    const qsizetype said = dialogs.texts().size();
                    typeInto(editor, typing.keys);
                    if (!typing.stored) {
                        // Refused with a message, the field as it was.
                        EXPECT_GT(dialogs.texts().size(), said);
                        const QVariant after = rows->value(binding->field());
                        EXPECT_TRUE(before.isNull() ? after.isNull() : sameValue(after, before));
                        continue;
                    }
                    EXPECT_EQ(dialogs.texts().mid(said), QStringList());
                    typed.append({rows, binding->field(), *typing.stored, where});
                }
            }
        }
        // Saved as the screen's rows are, then read back from the database.
        // A row that was not saved is reported once: its fields hold the
        // stored values again, and comparing them would only repeat that.
        QSet<SqlDataSet *> saved;
        QSet<SqlDataSet *> unsaved;
        if (screen.save) {
            const qsizetype said = dialogs.texts().size();
            screen.save(form);
            settle();
            EXPECT_EQ(dialogs.texts().mid(said).join(QLatin1Char('|')), QString())
                << screen.name.toStdString() << ": its save";
        }
        for (const Typed &field : std::as_const(typed)) {
            if (saved.contains(field.rows) || unsaved.contains(field.rows))
                continue;
            const qsizetype said = dialogs.texts().size();
            try {
                PostChecked(*field.rows);
                saved.insert(field.rows);
            } catch (const std::exception &error) {
                unsaved.insert(field.rows);
                ADD_FAILURE() << screen.name.toStdString() << ": not saved: " << error.what() << " "
                              << dialogs.texts().mid(said).join(QLatin1Char('|')).toStdString();
                CancelIfEditing(*field.rows);
            }
        }
        for (const Typed &field : std::as_const(typed)) {
            if (unsaved.contains(field.rows))
                continue;
            const QVariant stored = field.rows->value(field.field);
            EXPECT_TRUE(sameValue(stored, field.expected))
                << field.where << ": stored " << shown(stored);
        }
        form->close();
        delete form;
        settle();
    }
    // About 300 editors today: far fewer means screens stopped being reached.
    EXPECT_GT(cases, 250);
}

} // namespace
