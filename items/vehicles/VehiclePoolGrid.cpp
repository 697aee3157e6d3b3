/*
 * Adapts the pool's dataset to an editable grid, with a tick column for picking and a lookup for
 * the group. Edits pass from the view or the group delegate into setData, which moves the dataset
 * to the row, writes the field and then calls the post callback. Ticks take a shorter path that
 * neither opens an edit nor posts. The group column shows the name but is written through
 * ARAC_GRUP_ID, so the delegate works with ids throughout.
 */
#include "VehiclePoolGrid.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FieldValue.h"
#include "LookupEdit.h"
#include "SqlDataSet.h"

namespace {

const QString kSec = QStringLiteral("SEC");
const QString kGrupAdi = QStringLiteral("GRUP_ADI");
const QString kGrupId = QStringLiteral("ARAC_GRUP_ID");

} // namespace

VehiclePoolModel::VehiclePoolModel(SqlDataSet *rows, bool picking, std::function<void()> post,
                                   QObject *parent)
    : SqlDataSetModel(rows, parent), picking_(picking), post_(std::move(post))
{
    // Picking leaves no text column editable. GRUP_ADI is absent from both lists because flags()
    // grants it separately.
    setEditableFields(picking ? QStringList{kSec}
                              : QStringList{QStringLiteral("PLAKA"), QStringLiteral("MODEL"),
                                            QStringLiteral("MARKA"), QStringLiteral("ACIKLAMA")});
    // The value is shown as a check box by data(), so its text is blanked to keep it from
    // appearing beside the box.
    setDisplayFormat(kSec, [](const QVariant &) { return QString(); });
}

// Model columns follow the dataset's field order. A column outside that list yields an empty name
// and so matches no field.
bool VehiclePoolModel::isColumn(const QModelIndex &index, const QString &field) const
{
    return dataSet()->fieldNames().value(index.column()).compare(field, Qt::CaseInsensitive) == 0;
}

QVariant VehiclePoolModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && isColumn(index, kSec))
        return fieldToBool(dataSet()->valueAt(index.row(), index.column())) ? Qt::Checked
                                                                            : Qt::Unchecked;
    return SqlDataSetModel::data(index, role);
}

Qt::ItemFlags VehiclePoolModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = SqlDataSetModel::flags(index);
    if (!index.isValid())
        return flags;
    if (isColumn(index, kSec))
        flags |= Qt::ItemIsUserCheckable;
    // The name needs its own rule here since it is edited through another field, and only while
    // the dataset can be modified.
    if (!picking_ && isColumn(index, kGrupAdi) && dataSet()->canModify())
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Returns false for an invalid index, a cell that is not editable or a write that raised AppError,
// the last after showing its message.
bool VehiclePoolModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    SqlDataSet &rows = *dataSet();
    try {
        if (role == Qt::CheckStateRole && isColumn(index, kSec)) {
            rows.moveTo(index.row());
            // Returns before EnsureEdit and the post callback, so ticking a row does not store
            // anything.
            rows.setValue(kSec, value.toInt() == Qt::Checked);
            return true;
        }
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        rows.moveTo(index.row());
        EnsureEdit(rows);
        // For the group column the value is the id chosen in the delegate, so it goes to
        // ARAC_GRUP_ID instead of the column shown.
        rows.setValue(isColumn(index, kGrupAdi) ? rows.fieldIndex(kGrupId) : index.column(), value);
    } catch (const AppError &error) {
        DlgError(error.message());
        return false;
    }
    // A new row waits for its plate: typing the model first leaves it in insert state, and typing
    // the plate afterwards posts both together.
    const bool plateMissing = rows.state() == SqlDataSet::State::Insert &&
                              rows.value(QStringLiteral("PLAKA")).toString().trimmed().isEmpty();
    if (!plateMissing && post_)
        post_();
    return true;
}

VehicleGroupDelegate::VehicleGroupDelegate(const SqlDataSet *groups, const SqlDataSet *rows,
                                           QObject *parent)
    : QStyledItemDelegate(parent), groups_(groups), rows_(rows)
{}

// Fills the list anew for each editor, so it offers the groups the dataset holds at that moment.
QWidget *VehicleGroupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *editor = new LookupEdit(QStringLiteral("ID"), {kGrupAdi}, parent);
    editor->setObjectName(QStringLiteral("EdGrupAdi"));
    QList<QVariantMap> groups;
    const int id = groups_->fieldIndex(QStringLiteral("ID"));
    const int name = groups_->fieldIndex(kGrupAdi);
    for (int row = 0; row < groups_->recordCount(); ++row)
        groups.append({{QStringLiteral("ID"), groups_->valueAt(row, id)},
                       {kGrupAdi, groups_->valueAt(row, name)}});
    editor->setRows(groups);
    return editor;
}

// Selects by the row's stored id, not by the name displayed in the cell. The cast relies on
// createEditor making a LookupEdit.
void VehicleGroupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<LookupEdit *>(editor)->setKey(
        rows_->valueAt(index.row(), rows_->fieldIndex(kGrupId)));
}

void VehicleGroupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    const QVariant key = static_cast<LookupEdit *>(editor)->key();
    // Opening the editor and leaving it unchanged must not count as an edit, because setData would
    // open the row and post it.
    if (key != rows_->valueAt(index.row(), rows_->fieldIndex(kGrupId)))
        model->setData(index, key);
}
