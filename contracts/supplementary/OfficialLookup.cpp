/*
 * Lets the user pick an official in a combo box and writes the name and title into two columns of
 * a record's current row. The record, not the combo, holds the truth: name() reads the column, and
 * the record's signals lead to showRecord(). Entering the lookup filters the officials by the
 * names the rest of the group holds and refills the list. Lookups may share one officials data
 * set, so its filter belongs to whichever was entered last. filling_ marks changes made by code,
 * which choose() ignores.
 */
#include "OfficialLookup.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "Permissions.h"
#include "SignatureRows.h"
#include "TfrmPersonelDetay.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QSet>
#include <QToolButton>

namespace {

QToolButton *lookupButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    return button;
}

} // namespace

OfficialLookup::OfficialLookup(SqlDataSet *officials, SqlDataSet *record, const QString &nameField,
                               const QString &titleField, QWidget *parent)
    : QWidget(parent), officials_(officials), record_(record), nameField_(nameField),
      titleField_(titleField), combo_(new QComboBox(this)),
      clear_(lookupButton(QStringLiteral("Sil"), this)),
      add_(lookupButton(QStringLiteral("Ekle"), this)),
      change_(lookupButton(QStringLiteral("Değiştir"), this))
{
    setObjectName(nameField);
    // One line high: a form never hands it spare height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo_->setObjectName(nameField + QStringLiteral("_Lookup"));
    combo_->setToolTip(titleField);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo_, 1);
    layout->addWidget(clear_);
    layout->addWidget(add_);
    layout->addWidget(change_);
    // Focus and mouse events go to the combo and not to this widget, so they are seen only through
    // a filter.
    combo_->installEventFilter(this);
    // activated comes from user picks only; setCurrentText in the fill methods does not raise it.
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { choose(combo_->itemText(index)); });
    connect(clear_, &QToolButton::clicked, this, [this] { choose(QString()); });
    connect(add_, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { editOfficial(false); }); });
    connect(change_, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { editOfficial(true); }); });
    if (record) {
        connect(record, &SqlDataSet::reset, this, &OfficialLookup::showRecord);
        connect(record, &SqlDataSet::currentChanged, this, &OfficialLookup::showRecord);
        connect(record, &SqlDataSet::rowChanged, this, &OfficialLookup::showRecord);
    }
    showRecord();
}

// Empty also when the record has been destroyed, since the QPointer is null then.
QString OfficialLookup::name() const
{
    return record_ && record_->isActive() ? fieldToString(record_->value(nameField_)) : QString();
}

bool OfficialLookup::eventFilter(QObject *watched, QEvent *event)
{
    // The list is made afresh when the user comes to the lookup, never when
    // the focus comes back from its own list: refilling then would drop the
    // name just picked in it.
    const bool arriving =
        (event->type() == QEvent::FocusIn &&
         static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) ||
        (event->type() == QEvent::MouseButtonPress && !combo_->view()->isVisible());
    // The mouse press covers a combo that already has the focus and gets no FocusIn. The event is
    // passed on afterwards, so the same press opens the refilled list.
    if (watched == combo_ && arriving)
        enter();
    return QWidget::eventFilter(watched, event);
}

// With the group holding A, B and nothing, entering the third lookup hides A and B, while entering
// the first hides only B and keeps its own A on offer.
void OfficialLookup::enter()
{
    QSet<QString> taken;
    for (const OfficialLookup *other : std::as_const(group_))
        if (other != this && !other->name().trimmed().isEmpty())
            taken.insert(other->name());
    if (officials_) {
        // With no names taken the filter has to be cleared, or the one set by another lookup on
        // the same data set would stay. The lambda holds its own copy of the names because it
        // outlives this call.
        if (taken.isEmpty())
            officials_->clearFilter();
        else
            officials_->setFilter([taken](const DataRow &row) {
                return !taken.contains(row.asString(QStringLiteral("PERSADI")));
            });
    }
    fillList();
}

QStringList OfficialLookup::offeredNames() const
{
    QStringList names;
    for (int i = 0; i < combo_->count(); ++i)
        if (!combo_->itemText(i).isEmpty())
            names << combo_->itemText(i);
    return names;
}

// The blank first entry lets the user empty the field from the list. offeredNames() leaves it out.
void OfficialLookup::fillList()
{
    filling_ = true;
    combo_->clear();
    combo_->addItem(QString());
    if (officials_ && officials_->isActive()) {
        const int column = officials_->fieldIndex(QStringLiteral("PERSADI"));
        for (int row = 0; row < officials_->recordCount(); ++row)
            combo_->addItem(fieldToString(officials_->valueAt(row, column)));
    }
    combo_->setCurrentText(name());
    filling_ = false;
}

// setCurrentText on a combo that is not editable selects only an existing entry, so a name missing
// from the list is appended first.
void OfficialLookup::showRecord()
{
    filling_ = true;
    if (combo_->findText(name()) < 0)
        combo_->addItem(name());
    combo_->setCurrentText(name());
    filling_ = false;
}

// An empty choice writes null to both columns. If the title cannot be read, the error is shown,
// the name stays and changed() is still emitted. Nothing is posted here; storing the row is left
// to the record's owner.
void OfficialLookup::choose(const QString &chosen)
{
    if (filling_ || !record_ || !record_->isActive())
        return;
    EnsureEdit(*record_);
    record_->setValue(nameField_, chosen.isEmpty() ? QVariant() : QVariant(chosen));
    try {
        record_->setValue(titleField_,
                          chosen.isEmpty() ? QVariant() : QVariant(OfficialTitle(chosen)));
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Personel Ünvanı Okunmaya Çalışırken Hata Oluştu.\rHata Mesajı: ") +
                 e.message());
    }
    showRecord();
    emit changed();
}

// A custom edit action replaces the permission check and the detail form and has to write the
// record itself; only the list is refilled after it. Otherwise the form hands back its result
// through two globals, and an empty name leaves the record as it was.
void OfficialLookup::editOfficial(bool existing)
{
    if (existing && name().isEmpty())
        return;
    if (editAction_) {
        editAction_(existing);
        fillList();
        return;
    }
    CheckPermission(36);
    ShowPersonelDetay(existing ? name() : QString());
    if (officials_)
        ReopenDataSet(*officials_);
    if (gPersDetayAdi.isEmpty() || !record_)
        return;
    EnsureEdit(*record_);
    record_->setValue(nameField_, gPersDetayAdi);
    record_->setValue(titleField_, gPersDetayUnvan);
    showRecord();
    emit changed();
}

// The index runs from 0 and the columns from 1, so i = 2 gives KURUM_PERS3 and PERS3_UNVAN. The
// groups are set in a second loop because all three pointers must exist by then.
void MakeSigningOfficials(OfficialLookup *(&lookups)[3], SqlDataSet *officials, SqlDataSet *record,
                          QWidget *parent)
{
    for (int i = 0; i < 3; ++i)
        lookups[i] =
            new OfficialLookup(officials, record, QStringLiteral("KURUM_PERS%1").arg(i + 1),
                               QStringLiteral("PERS%1_UNVAN").arg(i + 1), parent);
    for (OfficialLookup *lookup : lookups)
        lookup->setGroup({lookups[0], lookups[1], lookups[2]});
}
