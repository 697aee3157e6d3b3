/*
 * Runs a query, keeps its rows in memory with a cursor, and writes edits of the current row back
 * to one PostgreSQL table. Rows are shared pointers: all_ holds the loaded ones, view_ those that
 * pass the filter, and current_ indexes view_. Editing goes from edit or insert through setValue,
 * which records the touched fields in modified_, to post, which writes them, returns to browsing
 * and rereads the row. Reads pass through rowValue, so computed and looked-up fields behave like
 * stored ones. Linked details reload when their master's values change, so pending edits must be
 * posted before the cursor moves.
 */
#include "SqlDataSet.h"

#include "AppError.h"
#include "RowVersion.h"

#include <QSqlRecord>
#include <QTime>

namespace {

// Bound together with the parameters of the query itself in rereadRow, so the name must not occur
// as a placeholder in sql_.
const QString KeyParam = QStringLiteral(":PrmVeldanKey");
const QString VersionField = QStringLiteral("veldan_row_version");

// Embedded quotes are doubled: a"b becomes "a""b". PostgreSQL compares quoted names
// case-sensitively, so callers must pass the exact spelling, which tableColumn supplies for table
// columns.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Goes through rowValue, so filters and compute functions can read calculated and lookup fields
// too. An unknown field name throws.
QVariant DataRow::value(const QString &field) const
{
    return dataSet_.rowValue(values_, dataSet_.fieldIndex(field));
}

SqlDataSet::SqlDataSet(const QString &sql, QObject *parent, const QString &connectionName)
    : QObject(parent), connectionName_(connectionName), sql_(sql)
{}

SqlDataSet::~SqlDataSet() = default;

QString SqlDataSet::errorPrefix() const
{
    return objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
}

// Closing drops an edit that has not been posted, and the new text is not run until the next open.
void SqlDataSet::setSql(const QString &sql)
{
    close();
    sql_ = sql;
}

// Only stores the value; rows already loaded stay as they are until the query runs again.
void SqlDataSet::setParam(const QString &name, const QVariant &value)
{
    params_.insert(placeholderName(name), value);
}

void SqlDataSet::setParams(const SqlParams &params)
{
    clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        setParam(it.key(), it.value());
}

QVariant SqlDataSet::param(const QString &name) const
{
    return params_.value(placeholderName(name));
}

// The table name later goes into statements without quotes, hence the check here. The cached
// columns belong to the former table and are dropped, so tableColumns reads them anew.
void SqlDataSet::setUpdateTable(const QString &table, const QString &keyField)
{
    updateTable_ = checkedIdentifier(table);
    keyField_ = keyField;
    tableColumns_.clear();
    identityColumns_.clear();
}

void SqlDataSet::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    notify(&SqlDataSet::stateChanged);
}

bool SqlDataSet::canModify() const
{
    return !readOnly_ && !updateTable_.isEmpty();
}

// The function runs at each read of the field and its result is not stored in the row.
void SqlDataSet::addCalculatedField(const QString &name, CalcFunction compute)
{
    addField(FieldInfo(name, FieldType::Variant, FieldKind::Calculated));
    added_.last().compute = std::move(compute);
}

// Added fields come after those of the query: with three query fields, the first added one gets
// index 3. Each loaded row, hidden ones included, grows by a null so that its length stays equal
// to fieldCount().
void SqlDataSet::addField(const FieldInfo &info)
{
    if (hasField(info.name))
        throw AppError(errorPrefix() + QStringLiteral("'%1' alanı zaten var.").arg(info.name));
    notify(&SqlDataSet::aboutToReset);
    added_.append({info, {}, {}, {}, {}, {}});
    index_.insert(info.name.toLower(), fieldCount() - 1);
    for (const Row &row : std::as_const(all_))
        row->append(QVariant());
    // The backup must match the row's new length, because cancel puts it back whole.
    if (isEditing())
        backup_.append(QVariant());
    notify(&SqlDataSet::reset);
}

// Removes an added field and its slot in each row. Fields behind it move down by one, so
// everything that stores field indexes has to be adjusted as well.
void SqlDataSet::removeField(const QString &name)
{
    const int index = fieldIndex(name);
    if (!addedField(index))
        throw AppError(errorPrefix() +
                       QStringLiteral("'%1' alanı sorgunun alanıdır, kaldırılamaz.").arg(name));
    notify(&SqlDataSet::aboutToReset);
    added_.removeAt(index - dataFieldCount());
    for (const Row &row : std::as_const(all_))
        row->removeAt(index);
    // A backup from an earlier edit is not emptied and may be shorter than the present rows, hence
    // the size test.
    if (index < backup_.size())
        backup_.removeAt(index);
    // Indexes above the removed one drop by one: with 2 and 5 modified, removing field 4 leaves 2
    // and 4.
    QSet<int> modified;
    for (int field : std::as_const(modified_))
        if (field != index)
            modified.insert(field > index ? field - 1 : field);
    modified_ = modified;
    index_.clear();
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        index_.insert(names[i].toLower(), i);
    notify(&SqlDataSet::reset);
}

// The names are kept as text and resolved in lookupValue at each read, so the lookup dataset need
// not be open yet.
void SqlDataSet::setLookup(const QString &field, const QString &keyField, SqlDataSet *lookupDataSet,
                           const QString &lookupKeyField, const QString &resultField)
{
    const int index = fieldIndex(field);
    // The range test comes first: for a query field the subtraction would give a negative index
    // into added_.
    if (index < dataFieldCount() || added_[index - dataFieldCount()].info.kind != FieldKind::Lookup)
        throw AppError(errorPrefix() +
                       QStringLiteral("'%1' alanı bir arama alanı değil.").arg(field));
    AddedField &added = added_[index - dataFieldCount()];
    added.keyField = keyField;
    added.lookupDataSet = lookupDataSet;
    added.lookupKeyField = lookupKeyField;
    added.resultField = resultField;
}

// With three query fields, index 4 yields added_[1]; a query field or an index out of range yields
// null. The pointer refers into added_, so it must not be kept across addField or removeField.
const SqlDataSet::AddedField *SqlDataSet::addedField(int field) const
{
    return field >= dataFieldCount() && field < fieldCount() ? &added_[field - dataFieldCount()]
                                                             : nullptr;
}

QString SqlDataSet::fieldName(int field) const
{
    const AddedField *added = addedField(field);
    return added ? added->info.name : fields_.value(field);
}

QStringList SqlDataSet::fieldNames() const
{
    QStringList names = fields_;
    for (const AddedField &added : added_)
        names.append(added.info.name);
    return names;
}

// For a query field only numeric or not numeric is known, so it is reported as a right-aligned
// Float or a left-aligned Variant.
FieldInfo SqlDataSet::fieldInfo(int field) const
{
    if (const AddedField *added = addedField(field))
        return added->info;
    const bool number = numeric_.value(field);
    FieldInfo info(fields_.value(field), number ? FieldType::Float : FieldType::Variant);
    info.alignment = number ? Qt::AlignRight : Qt::AlignLeft;
    return info;
}

// True for lookup fields as well; an added field of kind Data does not count.
bool SqlDataSet::isCalculated(int field) const
{
    const AddedField *added = addedField(field);
    return added && added->info.kind != FieldKind::Data;
}

// Links parameters of this query to fields of the master. The old link is undone on both sides
// first, or the former master would go on posting and reloading this dataset. A null master just
// ends the link, and the parameters keep their last values.
void SqlDataSet::setMaster(SqlDataSet *master, const QMap<QString, QString> &paramToMasterField)
{
    if (master_) {
        disconnect(master_, nullptr, this, nullptr);
        master_->details_.removeAll(this);
    }
    master_ = master;
    masterLinks_.clear();
    for (auto it = paramToMasterField.begin(); it != paramToMasterField.end(); ++it)
        masterLinks_.insert(placeholderName(it.key()), it.value());
    if (!master)
        return;
    master->details_.append(this);
    connect(master, &SqlDataSet::currentChanged, this, &SqlDataSet::followMaster);
    connect(master, &SqlDataSet::reset, this, &SqlDataSet::followMaster);
    followMaster();
}

// Copies the master's current values into the linked parameters and reloads only if one of them
// differs, so a master refresh that ends on the same values costs no query. A closed dataset just
// takes the values for its next open.
void SqlDataSet::followMaster()
{
    bool changed = false;
    for (auto it = masterLinks_.begin(); it != masterLinks_.end(); ++it) {
        // A closed master, or one without the field, gives null.
        const QVariant value = master_->isActive() && master_->hasField(it.value())
                                   ? master_->value(it.value())
                                   : QVariant();
        const QVariant old = params_.value(it.key());
        // Null is compared separately so that a step between null and a value counts as a change.
        // A parameter not yet present is stored even when null, so that its placeholder gets
        // bound.
        if (old.isNull() != value.isNull() || compareFieldValues(old, value) != 0 ||
            !params_.contains(it.key())) {
            params_.insert(it.key(), value);
            changed = true;
        }
    }
    if (changed && isActive()) {
        close();
        open();
    }
}

void SqlDataSet::checkActive() const
{
    if (!isActive())
        throw AppError(errorPrefix() + QStringLiteral("Tablo açık değil."));
}

void SqlDataSet::checkModifiable() const
{
    checkActive();
    if (!canModify())
        throw AppError(errorPrefix() + QStringLiteral("Tablo salt okunur."));
}

// Before the cursor leaves a row, the row and the rows of its details that
// are being edited are posted, so the details never lose an edit when they
// follow the master.
void SqlDataSet::checkBrowseMode()
{
    // If post throws, the exception reaches the caller before the cursor has moved, and the edit
    // stays open.
    if (isEditing())
        post();
    // The call recurses, so details of details are posted too. A detail that has been destroyed
    // leaves a null QPointer and is skipped.
    for (const QPointer<SqlDataSet> &detail : std::as_const(details_))
        if (detail)
            detail->checkBrowseMode();
}

void SqlDataSet::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    notify(&SqlDataSet::stateChanged);
}

// A dataset that posts reads each row's version with it, in the same
// statement, so a change saved between the read and the version cannot slip
// through; the version column stays out of the fields.
QString SqlDataSet::selectSql()
{
    // loadRows and rereadRow read versioned_ to know whether the result ends with a version
    // column, so they must call this method first.
    versioned_ = false;
    // Without an update table, or with a key that is not one of its columns, the query runs as it
    // is and rows carry no version.
    if (updateTable_.isEmpty() || tableColumn(keyField_).isEmpty())
        return sql_;
    versioned_ = true;
    // The line break before the closing parenthesis keeps a trailing "--" comment in sql_ from
    // swallowing it. All texts go into a single arg call, so a sequence like %1 inside sql_ is not
    // replaced.
    return QStringLiteral("SELECT veldan_rows.*, (SELECT %1 FROM %2 AS veldan_t WHERE "
                          "veldan_t.%3 = veldan_rows.%4) AS %5 FROM (%6\n) AS veldan_rows")
        .arg(RowVersionOf(QStringLiteral("veldan_t")), updateTable_, quotedName(tableKeyColumn()),
             checkedIdentifier(keyField_), VersionField, sql_);
}

void SqlDataSet::loadRows()
{
    // The query runs before any member is cleared: if it fails, the old rows are still there, and
    // refresh relies on that.
    QSqlQuery query = runSql(selectSql(), params_, db());
    const QSqlRecord record = query.record();
    // The version is the last column: of five result columns, the first four become fields and
    // index 4 is the version.
    const int dataFields = versioned_ ? record.count() - 1 : record.count();
    fields_.clear();
    columns_ = record;
    numeric_.clear();
    // Versions are keyed by the address of the row, so they must go together with the rows; a new
    // row could get an old address.
    versions_.clear();
    for (int i = 0; i < dataFields; ++i) {
        fields_.append(record.fieldName(i));
        numeric_.append(isNumericField(query, i));
    }
    index_.clear();
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toLower(), i);
    // Inserted after the query's names, so an added field wins when both share a name.
    for (int i = 0; i < added_.size(); ++i)
        index_.insert(added_[i].info.name.toLower(), int(fields_.size()) + i);
    all_.clear();
    while (query.next()) {
        auto row = std::make_shared<QVariantList>();
        row->reserve(fieldCount());
        for (int i = 0; i < fields_.size(); ++i)
            row->append(numeric_[i] ? fieldValue(query, i) : query.value(i));
        // Empty slots keep each row as long as fieldCount(), so added fields can be set by index.
        for (int i = 0; i < added_.size(); ++i)
            row->append(QVariant());
        if (versioned_)
            versions_.insert(row.get(), query.value(dataFields).toString());
        all_.append(row);
    }
    rebuildView();
}

// Both lists share the same row objects, so an edit through view_ shows in all_. The order is that
// of all_, where inserted rows stand last: a row inserted in the middle moves to the end here.
void SqlDataSet::rebuildView()
{
    view_.clear();
    for (const Row &row : std::as_const(all_))
        if (!filter_ || filter_(DataRow(*this, *row)))
            view_.append(row);
}

void SqlDataSet::open()
{
    if (isActive())
        return;
    if (on.beforeOpen)
        on.beforeOpen(*this);
    notify(&SqlDataSet::aboutToReset);
    // A failed load leaves the dataset inactive and empty, and reset still follows aboutToReset so
    // that attached views stay consistent.
    try {
        loadRows();
    } catch (...) {
        fields_.clear();
        all_.clear();
        view_.clear();
        versions_.clear();
        notify(&SqlDataSet::reset);
        throw;
    }
    // Cursor and state are set before the signals, because followMaster reads both through the
    // master as soon as reset arrives.
    current_ = view_.isEmpty() ? -1 : 0;
    state_ = State::Browse;
    notify(&SqlDataSet::reset);
    notify(&SqlDataSet::stateChanged);
    notify(&SqlDataSet::currentChanged);
    if (on.afterOpen)
        on.afterOpen(*this);
}

// An edit in progress is discarded, not posted. The field list survives, so hasField still
// answers, while value gives null.
void SqlDataSet::close()
{
    if (!isActive())
        return;
    notify(&SqlDataSet::aboutToReset);
    all_.clear();
    view_.clear();
    versions_.clear();
    current_ = -1;
    modified_.clear();
    state_ = State::Inactive;
    notify(&SqlDataSet::reset);
    notify(&SqlDataSet::stateChanged);
    notify(&SqlDataSet::currentChanged);
}

// Reloads and tries to stay on the same record by its key. Pending edits are posted first, since
// the reload replaces the row objects.
void SqlDataSet::refresh()
{
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    const bool byKey = !keyField_.isEmpty() && hasField(keyField_) && current_ >= 0;
    const QVariant key = byKey ? value(keyField_) : QVariant();
    const int oldRow = current_;
    notify(&SqlDataSet::aboutToReset);
    try {
        loadRows();
    } catch (...) {
        current_ = view_.isEmpty() ? -1 : qBound(0, oldRow, recordCount() - 1);
        notify(&SqlDataSet::reset);
        throw;
    }
    const int found = byKey ? rowOfKey(key) : -1;
    // If the key is gone, the old position is used within the new bounds: former row 9 with five
    // rows left becomes row 4.
    current_ = view_.isEmpty() ? -1 : (found >= 0 ? found : qBound(0, oldRow, recordCount() - 1));
    notify(&SqlDataSet::reset);
    notify(&SqlDataSet::currentChanged);
}

// Searches only the visible rows, so a key hidden by the filter gives -1, like a missing one.
int SqlDataSet::rowOfKey(const QVariant &key) const
{
    const int field = fieldIndex(keyField_);
    for (int row = 0; row < view_.size(); ++row)
        if (compareFieldValues(view_[row]->at(field), key) == 0)
            return row;
    return -1;
}

// A row out of range is clamped: 99 with ten rows becomes 9. Moving to the current row does
// nothing, so an edit there stays open.
void SqlDataSet::moveTo(int row)
{
    checkActive();
    if (view_.isEmpty())
        return;
    row = qBound(0, row, recordCount() - 1);
    if (row == current_)
        return;
    checkBrowseMode();
    current_ = row;
    notify(&SqlDataSet::currentChanged);
    if (on.afterScroll)
        on.afterScroll(*this);
}

// Calculated and lookup fields can be searched as well, and null matches only null. Without a
// match the cursor stays; a match on another row posts pending edits through moveTo.
bool SqlDataSet::locate(const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    for (int row = 0; row < view_.size(); ++row) {
        const QVariant v = rowValue(*view_[row], index);
        if (v.isNull() == value.isNull() && (v.isNull() || compareFieldValues(v, value) == 0)) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

void SqlDataSet::edit()
{
    if (isEditing())
        return;
    checkModifiable();
    if (view_.isEmpty()) {
        append();
        return;
    }
    // cancel restores this copy, and writeRow takes from it the key the row had before the edit.
    backup_ = *view_[current_];
    modified_.clear();
    setState(State::Edit);
}

void SqlDataSet::insert()
{
    checkModifiable();
    checkBrowseMode();
    // The new row goes before the current one, or to position 0 when there is none.
    startInsert(current_ < 0 ? 0 : current_);
}

void SqlDataSet::append()
{
    checkModifiable();
    checkBrowseMode();
    startInsert(recordCount());
}

void SqlDataSet::startInsert(int position)
{
    auto row = std::make_shared<QVariantList>();
    for (int i = 0; i < fieldCount(); ++i)
        row->append(QVariant());
    notify(&SqlDataSet::rowAboutToBeInserted, position);
    view_.insert(position, row);
    all_.append(row);
    current_ = position;
    notify(&SqlDataSet::rowInserted, position);
    // Cleared before newRecord runs, so the defaults that handler sets count as modified and go
    // into the INSERT. The state must be Insert by then, or setValue would refuse them.
    modified_.clear();
    setState(State::Insert);
    notify(&SqlDataSet::currentChanged);
    if (!on.newRecord)
        return;
    try {
        on.newRecord(*this);
    } catch (...) {
        cancel();
        throw;
    }
}

// Does not emit currentChanged, so the callers do it. Removing the last of three rows moves the
// cursor from 2 to 1; removing the only row gives -1.
void SqlDataSet::removeFromView(int position)
{
    notify(&SqlDataSet::rowAboutToBeRemoved, position);
    const Row row = view_.takeAt(position);
    versions_.remove(row.get());
    all_.removeOne(row);
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    notify(&SqlDataSet::rowRemoved, position);
}

void SqlDataSet::cancel()
{
    if (state_ == State::Edit) {
        *view_[current_] = backup_;
        modified_.clear();
        setState(State::Browse);
        notify(&SqlDataSet::rowChanged, current_);
    } else if (state_ == State::Insert) {
        // Back to browsing before the row goes: a grid that follows the
        // removal moves the cursor, and a move while inserting would post
        // the half-filled row.
        modified_.clear();
        setState(State::Browse);
        removeFromView(current_);
        notify(&SqlDataSet::currentChanged);
    }
}

void SqlDataSet::post()
{
    if (!isEditing())
        return;
    // The state is still editing here, so listeners and beforePost can set last values that go
    // into the statement.
    emit updateRecord();
    if (on.beforePost)
        on.beforePost(*this);
    const bool inserting = state_ == State::Insert;
    // If this throws, state and modified_ are untouched, so the edit can be corrected and posted
    // again.
    const QVariant key = writeRow();
    // Saved: whatever the read-back below does, the row must not be sent twice.
    modified_.clear();
    setState(State::Browse);
    rereadRow(key);
    notify(&SqlDataSet::rowChanged, current_);
    // An inserted row may have got its key only now, so details need the signal to follow it.
    if (inserting)
        notify(&SqlDataSet::currentChanged);
    if (on.afterPost)
        on.afterPost(*this);
}

void SqlDataSet::remove()
{
    checkModifiable();
    // A row still being inserted does not exist in the table, so dropping it locally is enough.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (view_.isEmpty())
        throw AppError(errorPrefix() + QStringLiteral("Silinecek kayıt yok."));
    if (on.beforeDelete)
        on.beforeDelete(*this);
    // Undoes an open edit first, so that the key read next is the stored one and not a changed
    // value.
    cancel();
    const QVariant key = value(keyField_);
    SqlParams params{{KeyParam, key}};
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                      .arg(updateTable_, quotedName(tableKeyColumn()), KeyParam);
    // A row without a recorded version is deleted by its key alone.
    const auto version = versions_.constFind(currentRecord().get());
    if (version != versions_.constEnd()) {
        sql += QStringLiteral(" AND ") + kRowVersionCondition;
        params.insert(kRowVersionParam, RowVersionsParam(OwnRowVersions(
                                            connectionName_, updateTable_, key, version.value())));
    }
    const int deleted = runSql(sql, params, db()).numRowsAffected();
    try {
        CheckVersionedWrite(deleted, updateTable_, tableKeyColumn(), key, db());
    } catch (const RowChangedError &error) {
        // A row someone else deleted first is gone as the user wanted; one
        // they changed keeps their change.
        if (!error.deleted())
            throw;
    }
    removeFromView(current_);
    notify(&SqlDataSet::currentChanged);
    if (on.afterDelete)
        on.afterDelete(*this);
}

// Reads the catalog once per table and caches the result. Positive attnum leaves out system
// columns, and a non-empty attidentity marks identity columns, which setValue refuses.
QStringList SqlDataSet::tableColumns()
{
    if (tableColumns_.isEmpty()) {
        QSqlQuery query =
            runSql(QStringLiteral("SELECT attname, attidentity <> '' FROM pg_attribute "
                                  "WHERE attrelid = :PrmTablo::regclass AND attnum > 0 "
                                  "AND NOT attisdropped ORDER BY attnum"),
                   {{QStringLiteral(":PrmTablo"), updateTable_}}, db());
        identityColumns_.clear();
        while (query.next()) {
            tableColumns_.append(query.value(0).toString());
            if (query.value(1).toBool())
                identityColumns_.insert(query.value(0).toString().toLower());
        }
    }
    return tableColumns_;
}

// Identity columns are known only after tableColumns has run, which open brings about for a
// dataset with an update table.
bool SqlDataSet::isReadOnlyField(int field) const
{
    return isCalculated(field) || identityColumns_.contains(fieldName(field).toLower());
}

// Returns the column in the table's own spelling, as quotedName needs it. An empty result means
// that the table has no such column, as with a joined field.
QString SqlDataSet::tableColumn(const QString &field)
{
    for (const QString &column : tableColumns())
        if (column.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

QString SqlDataSet::tableKeyColumn()
{
    const QString column = tableColumn(keyField_);
    if (column.isEmpty())
        throw AppError(errorPrefix() + QStringLiteral("Anahtar alan tabloda yok: ") + keyField_);
    return column;
}

// Writes only the modified fields that are columns of the table and returns the key under which
// rereadRow finds the row.
QVariant SqlDataSet::writeRow()
{
    const QString keyColumn = tableKeyColumn();
    QVariantList &row = *view_[current_];
    QStringList columns;
    SqlParams params;
    QList<int> changed = modified_.values();
    // The set has no fixed order; sorting gives the same statement text for the same fields.
    std::sort(changed.begin(), changed.end());
    for (int field : changed) {
        const QString column = tableColumn(fieldName(field));
        if (column.isEmpty())
            continue;
        // Numbered by the columns kept, not by field: if fields 1, 4 and 7 changed and 4 is not in
        // the table, the names are :F0 and :F1. The loops below rebuild the names from the same
        // positions.
        const QString name = QStringLiteral(":F%1").arg(columns.size());
        columns.append(quotedName(column));
        params.insert(name, row[field]);
    }
    const int keyIndex = fieldIndex(keyField_);
    QVariant key;
    if (state_ == State::Insert) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values.append(QStringLiteral(":F%1").arg(i));
        // An INSERT cannot have an empty column list, so a row without values uses DEFAULT VALUES.
        // RETURNING brings back a key that the server may have made.
        const QString sql =
            columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2")
                                    .arg(updateTable_, quotedName(keyColumn))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                    .arg(updateTable_, columns.join(QStringLiteral(", ")),
                                         values.join(QStringLiteral(", ")), quotedName(keyColumn));
        QSqlQuery query = runSql(sql, params, db());
        query.next();
        key = fieldValue(query, 0);
        row[keyIndex] = key;
    } else {
        // The key from before the edit, because the user may have changed the key field itself;
        // the new one is returned at the end.
        key = backup_.value(keyIndex);
        // Nothing to write, for example when only joined fields changed: no statement is sent.
        if (columns.isEmpty())
            return key;
        QStringList assignments;
        for (int i = 0; i < columns.size(); ++i)
            assignments.append(QStringLiteral("%1 = :F%2").arg(columns[i]).arg(i));
        params.insert(KeyParam, key);
        QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                          .arg(updateTable_, assignments.join(QStringLiteral(", ")),
                               quotedName(keyColumn), KeyParam);
        const auto version = versions_.constFind(view_[current_].get());
        QStringList accepted;
        if (version != versions_.constEnd()) {
            accepted = OwnRowVersions(connectionName_, updateTable_, key, version.value());
            // xmin is the id of the transaction that wrote the row version, so RETURNING gives the
            // version this UPDATE has just created.
            sql += QStringLiteral(" AND ") + kRowVersionCondition +
                   QStringLiteral(" RETURNING xmin::text");
            params.insert(kRowVersionParam, RowVersionsParam(accepted));
        }
        QSqlQuery query = runSql(sql, params, db());
        CheckVersionedWrite(query.numRowsAffected(), updateTable_, keyColumn, key, db());
        if (!accepted.isEmpty() && query.next())
            NoteOwnRowWrite(connectionName_, updateTable_, key, accepted.last(),
                            query.value(0).toString());
        key = row[keyIndex];
    }
    return key;
}

// Defaults, triggers and joined columns show what the server made of the row.
void SqlDataSet::rereadRow(const QVariant &key)
{
    // The wrapped query still contains its own placeholders, so its parameters are bound along
    // with the key.
    SqlParams params = params_;
    params.insert(KeyParam, key);
    QSqlQuery query =
        runSql(QStringLiteral("SELECT * FROM (%1) AS veldan_row WHERE %2 = %3")
                   .arg(selectSql(), quotedName(fields_[fieldIndex(keyField_)]), KeyParam),
               params, db());
    // The saved row may no longer meet the query's own conditions; it then stays visible with the
    // values it has.
    if (!query.next())
        return;
    QVariantList &row = *view_[current_];
    // Only query fields are overwritten; values set in added fields are kept.
    for (int i = 0; i < fields_.size() && i < query.record().count(); ++i)
        row[i] = numeric_[i] ? fieldValue(query, i) : query.value(i);
    // The write gave the row a new version, which the next edit or delete has to be compared with.
    if (versioned_)
        versions_.insert(&row, query.value(int(fields_.size())).toString());
}

// The edited row could drop out of the view, so it is posted first. The cursor stays on the same
// key if that is still visible, otherwise it goes to the first row.
void SqlDataSet::setFilter(RowFilter filter)
{
    checkBrowseMode();
    const bool byKey = isActive() && !keyField_.isEmpty() && hasField(keyField_) && current_ >= 0;
    const QVariant key = byKey ? value(keyField_) : QVariant();
    notify(&SqlDataSet::aboutToReset);
    filter_ = std::move(filter);
    rebuildView();
    const int found = byKey ? rowOfKey(key) : -1;
    current_ = view_.isEmpty() ? -1 : qMax(found, 0);
    notify(&SqlDataSet::reset);
    notify(&SqlDataSet::currentChanged);
}

int SqlDataSet::fieldIndex(const QString &name) const
{
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        throw AppError(errorPrefix() + QStringLiteral("'%1' alanı bulunamadı.").arg(name));
    return it.value();
}

bool SqlDataSet::hasField(const QString &name) const
{
    return index_.contains(name.toLower());
}

// Added and unknown fields give an empty QSqlField, without an exception.
QSqlField SqlDataSet::column(const QString &name) const
{
    const int field = index_.value(name.toLower(), -1);
    return field >= 0 && field < fields_.size() && field < columns_.count() ? columns_.field(field)
                                                                            : QSqlField();
}

// A compute function may read other fields of the row, calculated ones too, but must not lead back
// to its own field, or the calls would never end.
QVariant SqlDataSet::rowValue(const QVariantList &values, int field) const
{
    const AddedField *added = addedField(field);
    if (added && added->compute)
        return added->compute(DataRow(*this, values));
    if (added && added->info.kind == FieldKind::Lookup)
        return lookupValue(*added, values);
    return values.value(field);
}

// Scans the visible rows of the lookup dataset and takes the first match, so its filter limits
// what can be found. A null key, a closed lookup dataset or no match gives null.
QVariant SqlDataSet::lookupValue(const AddedField &field, const QVariantList &values) const
{
    const SqlDataSet *lookup = field.lookupDataSet;
    if (!lookup || !lookup->isActive() || field.keyField.isEmpty())
        return {};
    const QVariant key = rowValue(values, fieldIndex(field.keyField));
    if (key.isNull())
        return {};
    const int keyIndex = lookup->fieldIndex(field.lookupKeyField);
    const int resultIndex = lookup->fieldIndex(field.resultField);
    for (int row = 0; row < lookup->recordCount(); ++row) {
        const QVariant candidate = lookup->valueAt(row, keyIndex);
        if (!candidate.isNull() && compareFieldValues(candidate, key) == 0)
            return lookup->valueAt(row, resultIndex);
    }
    return {};
}

namespace {

// Brings a value to the declared type of an added field. Null stays null, and a size of 0 means no
// limit: "abcdef" with size 4 becomes "abcd".
QVariant valueOfType(FieldType type, int size, const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (type) {
    case FieldType::String: {
        const QString text = fieldToString(value);
        return size > 0 ? text.left(size) : text;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
        return fieldToInt(value);
    case FieldType::Boolean:
        return fieldToBool(value);
    case FieldType::Float:
    case FieldType::Currency:
        return QVariant::fromValue(fieldToDecimal(value));
    case FieldType::Time:
        return value.metaType() == QMetaType::fromType<QTime>() ? value.toTime()
                                                                : fieldToDateTime(value).time();
    case FieldType::DateTime:
        return fieldToDateTime(value);
    case FieldType::Variant:
        break;
    }
    return value;
}

} // namespace

SqlDataSet::Row SqlDataSet::currentRecord() const
{
    return current_ >= 0 && current_ < view_.size() ? view_[current_] : Row();
}

QVariant SqlDataSet::value(const QString &field) const
{
    // Resolved before the row is looked at, so an unknown name throws even when there is no
    // current row.
    const int index = fieldIndex(field);
    const Row row = currentRecord();
    return row ? rowValue(*row, index) : QVariant();
}

// The row must lie between 0 and recordCount() - 1; it is not checked here.
QVariant SqlDataSet::valueAt(int row, int field) const
{
    return rowValue(*view_.at(row), field);
}

DataRow SqlDataSet::current() const
{
    // Static, so that the empty list outlives the call when there is no current row.
    static const QVariantList none;
    const Row row = currentRecord();
    return DataRow(*this, row ? *row : none);
}

void SqlDataSet::setValue(const QString &field, const QVariant &value)
{
    setValue(fieldIndex(field), value);
}

void SqlDataSet::setValue(int field, const QVariant &value)
{
    const AddedField *added = addedField(field);
    const QVariant typed = added ? valueOfType(added->info.type, added->info.size, value) : value;
    // A calculated field without a function holds what the screen computed
    // for the row; it is never posted, so it may be set in any state.
    if (added && added->info.kind == FieldKind::Calculated && !added->compute) {
        const Row row = currentRecord();
        if (!row)
            throw AppError(errorPrefix() + QStringLiteral("Kayıt yok."));
        (*row)[field] = typed;
        fieldSet(field);
        return;
    }
    if (!isEditing())
        throw AppError(errorPrefix() + QStringLiteral("Kayıt düzeltme durumunda değil."));
    if (isReadOnlyField(field))
        throw AppError(errorPrefix() +
                       QStringLiteral("'%1' alanı değiştirilemez.").arg(fieldNames().value(field)));
    QVariant stored = typed;
    // Numeric query fields hold Decimal, as loadRows stores them, so other number types and text
    // are converted; null is stored as it is.
    if (!added && numeric_[field] && !value.isNull() &&
        !(value.metaType() == QMetaType::fromType<Decimal>()))
        stored = QVariant::fromValue(fieldToDecimal(value));
    (*view_[current_])[field] = stored;
    // Marks the field for writeRow even if the new value equals the old one.
    modified_.insert(field);
    fieldSet(field);
}

// The handler may set further fields, which brings it back here; setting the same field again
// without a condition would recurse endlessly.
void SqlDataSet::fieldSet(int field)
{
    notify(&SqlDataSet::rowChanged, current_);
    if (on.fieldChanged)
        on.fieldChanged(*this, fieldName(field));
}

void SqlDataSet::disableControls()
{
    ++controlsDisabled_;
}

// Calls nest: after two disableControls only the second enableControls emits the signals. A
// surplus call does nothing, so the counter never goes below zero.
void SqlDataSet::enableControls()
{
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    emit aboutToReset();
    emit reset();
    emit stateChanged();
    emit currentChanged();
}
