#pragma once

#include "FieldValue.h"
#include "SqlRunner.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <concepts>
#include <functional>
#include <memory>

class SqlDataSet;

// The type of a field a screen adds at run time; amounts (Float, Currency)
// are kept as Decimal like every numeric column.
enum class FieldType
{
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    Time = 10,
    DateTime = 11,
    Variant = 32
};

// Data: a value of each row, posted to the update table's column of the same
// name when it has one. Calculated: computed from the row, or, without a
// function, a value of each row that the screen sets in any state and that
// is never posted. Lookup: a value of another dataset found by a key.
enum class FieldKind
{
    Data,
    Calculated,
    Lookup
};

struct FieldInfo
{
    // Label := name and display width := size, as a field made in code gets them.
    explicit FieldInfo(const QString &fieldName = {}, FieldType fieldType = FieldType::Variant,
                       FieldKind fieldKind = FieldKind::Data, int fieldSize = 0)
        : name(fieldName), displayLabel(fieldName), type(fieldType), kind(fieldKind),
          size(fieldSize), displayWidth(fieldSize),
          alignment(fieldType == FieldType::String ? Qt::AlignLeft : Qt::AlignRight)
    {}

    QString name;
    QString displayLabel;
    FieldType type = FieldType::Variant;
    FieldKind kind = FieldKind::Data;
    int size = 0;
    int displayWidth = 0;
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One row of a dataset as its filter and calculated fields see it; valid
// only during the call it is handed to.
class DataRow : public FieldGetters<DataRow>
{
public:
    QVariant value(const QString &field) const;

private:
    friend class SqlDataSet;
    DataRow(const SqlDataSet &dataSet, const QVariantList &values)
        : dataSet_(dataSet), values_(values)
    {}
    const SqlDataSet &dataSet_;
    const QVariantList &values_;
};

// The query component of a screen: a SELECT read into memory with a cursor,
// browse / edit / insert states and posting of the current row to one table.
//
//     SqlDataSet q(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID"));
//     q.setObjectName(QStringLiteral("QDosyaPoz"));    // named in error texts
//     q.setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
//     q.setParam(QStringLiteral("PrmDosyaID"), dosyaId);
//     q.open();
//     q.edit();
//     q.setValue(QStringLiteral("MIKTAR"), Decimal(12));
//     PostChecked(q);
//
// Field names compare without regard to case. Numeric columns read as Decimal.
// Posting sends INSERT / UPDATE / DELETE with bound values, only of the
// columns the table has and the screen changed; a new row takes its key from
// the table's identity (RETURNING) and is then read back through the query.
// Hooks may throw AppError to stop the operation; the state is then unchanged.
// A row changed or deleted by someone else since it was read is not
// overwritten: post() throws RowChangedError and the row stays in edit state.
class SqlDataSet : public QObject, public FieldGetters<SqlDataSet>
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    using Hook = std::function<void(SqlDataSet &)>;
    using CalcFunction = std::function<QVariant(const DataRow &)>;
    using RowFilter = std::function<bool(const DataRow &)>;
    using FieldHook = std::function<void(SqlDataSet &, const QString &field)>;

    struct Events
    {
        Hook beforeOpen, afterOpen;
        Hook beforePost, afterPost;
        Hook beforeDelete, afterDelete;
        Hook newRecord; // defaults of a new row: the row is in insert state
        Hook afterScroll;
        FieldHook fieldChanged; // after a field of the current row got a value
    };
    Events on;

    // The connection is looked up by name whenever the dataset runs SQL, so a
    // screen's datasets may be made before the main connection is opened.
    explicit SqlDataSet(
        const QString &sql = {}, QObject *parent = nullptr,
        const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));
    ~SqlDataSet() override;

    void setSql(const QString &sql);
    // The connection the dataset runs on, by name.
    const QString &connectionName() const { return connectionName_; }
    const QString &sql() const { return sql_; }
    void setParam(const QString &name, const QVariant &value);
    // For a dataset whose text is replaced by one with other parameters.
    void clearParams() { params_.clear(); }
    // Replaces every parameter, for a statement rebuilt with other placeholders.
    void setParams(const SqlParams &params);
    QVariant param(const QString &name) const;
    const SqlParams &params() const { return params_; }

    void setUpdateTable(const QString &table, const QString &keyField);
    const QString &keyField() const { return keyField_; }
    void setReadOnly(bool readOnly);
    bool canModify() const;

    // A field computed from the row, never stored.
    void addCalculatedField(const QString &name, CalcFunction compute);
    // Adds a field of its own to the dataset, open or closed; existing rows
    // get NULL. Its values last until the rows are read again (open,
    // refresh). AppError when the name is taken.
    void addField(const FieldInfo &info);
    // Takes a field the screen added away again, with its values; a field
    // of the query cannot be removed (AppError).
    void removeField(const QString &name);
    // Makes the lookup field show resultField of the row of lookupDataSet whose
    // lookupKeyField equals this row's keyField; NULL when there is none.
    void setLookup(const QString &field, const QString &keyField, SqlDataSet *lookupDataSet,
                   const QString &lookupKeyField, const QString &resultField);
    FieldInfo fieldInfo(int field) const;
    bool isCalculated(int field) const;
    bool isCalculated(const QString &field) const { return isCalculated(fieldIndex(field)); }
    // Calculated fields and the update table's identity columns, which the
    // server fills.
    bool isReadOnlyField(int field) const;

    // The detail reopens with param := master's field whenever the master's
    // current row changes; the master posts the detail's pending edit first.
    void setMaster(SqlDataSet *master, const QMap<QString, QString> &paramToMasterField);

    void open();
    void close();
    bool isActive() const { return state_ != State::Inactive; }
    // Reads the rows again and returns to the row with the same key.
    void refresh();

    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.isEmpty(); }
    int currentRow() const { return current_; }
    bool bof() const { return current_ <= 0; }
    bool eof() const { return current_ < 0 || current_ == recordCount() - 1; }
    // Leaving a row in edit or insert state posts it first.
    void moveTo(int row);
    void first() { moveTo(0); }
    void prior() { moveTo(current_ - 1); }
    void next() { moveTo(current_ + 1); }
    void last() { moveTo(recordCount() - 1); }
    bool locate(const QString &field, const QVariant &value);

    void edit(); // on an empty dataset: append
    void insert();
    void append();
    void post();
    void cancel();
    void remove();

    void setFilter(RowFilter filter);
    void clearFilter() { setFilter({}); }

    QStringList fieldNames() const;
    int fieldCount() const { return int(fields_.size() + added_.size()); }
    int dataFieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString &name) const; // throws AppError for an unknown name
    bool hasField(const QString &name) const;
    // The column of a data field as the server described it (type, size,
    // decimals); an invalid field for a field the screen added.
    QSqlField column(const QString &name) const;

    // The current row (typed getters asDecimal, asInt, ... too); NULL when
    // there is none.
    QVariant value(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);
    // An amount; constrained so that plain integers still go to the QVariant form.
    template <class T>
    requires std::same_as<T, Decimal>
    void setValue(const QString &field, const T &amount)
    {
        setValue(field, QVariant::fromValue(amount));
    }
    void setValue(int field, const QVariant &value);
    QVariant valueAt(int row, int field) const;
    DataRow current() const;

    // While disabled, grids and editors hear nothing; enabling tells them
    // everything changed.
    void disableControls();
    void enableControls();

signals:
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged();
    void stateChanged();
    // Posting starts: editors hand over what the user typed.
    void updateRecord();

private:
    friend class DataRow;
    using Row = std::shared_ptr<QVariantList>;
    struct AddedField
    {
        FieldInfo info;
        CalcFunction compute;
        QPointer<SqlDataSet> lookupDataSet;
        QString keyField, lookupKeyField, resultField;
    };

    QString errorPrefix() const;
    void checkActive() const;
    void checkModifiable() const;
    void checkBrowseMode();
    void setState(State state);
    QString selectSql();
    void loadRows();
    void rebuildView();
    int rowOfKey(const QVariant &key) const;
    QVariant rowValue(const QVariantList &values, int field) const;
    QVariant lookupValue(const AddedField &field, const QVariantList &values) const;
    const AddedField *addedField(int field) const;
    QString fieldName(int field) const;
    void fieldSet(int field);
    Row currentRecord() const;
    void startInsert(int position);
    void removeFromView(int position);
    QStringList tableColumns();
    QString tableColumn(const QString &field);
    QString tableKeyColumn();
    // Sends the row; returns its key.
    QVariant writeRow();
    void rereadRow(const QVariant &key);
    void followMaster();
    QSqlDatabase db() const { return QSqlDatabase::database(connectionName_); }

    template <class Signal, class... Args> void notify(Signal signal, Args... args)
    {
        if (controlsDisabled_ == 0)
            (this->*signal)(args...);
    }

    QString connectionName_;
    QString sql_;
    SqlParams params_;
    QString updateTable_;
    QString keyField_;
    QStringList tableColumns_;
    QSet<QString> identityColumns_; // lower case
    bool readOnly_ = false;
    State state_ = State::Inactive;

    QStringList fields_;
    QSqlRecord columns_;
    QList<bool> numeric_;
    QList<AddedField> added_;
    QHash<QString, int> index_;

    QList<Row> all_;
    QList<Row> view_;
    // The version each row had when it was read, while the dataset posts to
    // a table; a save or delete carries it in its WHERE.
    bool versioned_ = false;
    QHash<const QVariantList *, QString> versions_;
    int current_ = -1;
    QVariantList backup_;
    QSet<int> modified_;
    RowFilter filter_;

    QPointer<SqlDataSet> master_;
    QList<QPointer<SqlDataSet>> details_;
    QMap<QString, QString> masterLinks_;
    int controlsDisabled_ = 0;
};
