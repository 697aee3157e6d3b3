/*
 * Shows the rows of a BenefitDataset as a table whose columns are described by BenefitColumn. data
 * turns a stored value into the text or editor value for its column kind, and setData goes the
 * other way once flags has said that the cell may be edited. The dataset is changed in place and
 * is not owned, so it must stay alive while it is set here. An optional date check and row rule
 * can refuse an entry and report the reason through their callbacks.
 */
#include "BenefitGridModel.h"

#include "DateHelpers.h"

#include <QBrush>
#include <QColor>

namespace {

// Drops trailing zeros only after a decimal point, so "100" stays and "12.50" becomes "12,5". The
// comma matters on the way back, as parseAmount takes a dot for a grouping mark.
QString amountText(const QVariant &value)
{
    const std::optional<Decimal> amount = Decimal::fromVariant(value);
    if (!amount)
        return {};
    QString text = amount->toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The dots go before the comma becomes one; in the other order the decimal mark would be lost.
// "1.234,5" is parsed as 1234.5.
std::optional<Decimal> parseAmount(const QString &input)
{
    QString text = input.trimmed();
    text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(text);
}

} // namespace

QList<BenefitColumn> YearMonthColumns()
{
    QList<BenefitColumn> columns{
        {QStringLiteral("YIL"), QStringLiteral("Yıl"), BenefitColumn::Kind::Integer, true, {}}};
    // The year takes column 0, so column m holds month m.
    for (int m = 1; m <= 12; ++m)
        columns.append({QStringLiteral("M%1").arg(m),
                        TurkishMonthName(m),
                        BenefitColumn::Kind::Amount,
                        false,
                        {}});
    return columns;
}

BenefitGridModel::BenefitGridModel(QList<BenefitColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{}

void BenefitGridModel::setColumns(QList<BenefitColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void BenefitGridModel::setDataset(BenefitDataset *dataset)
{
    beginResetModel();
    dataset_ = dataset;
    endResetModel();
}

void BenefitGridModel::setDateCheck(DateCheck check, Refusal refusal)
{
    dateCheck_ = std::move(check);
    refusal_ = std::move(refusal);
}

void BenefitGridModel::setRowRule(RowRule rule, Refusal refusal)
{
    rowRule_ = std::move(rule);
    rowRefusal_ = std::move(refusal);
}

int BenefitGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !dataset_ ? 0 : static_cast<int>(dataset_->rows.size());
}

int BenefitGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant BenefitGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant BenefitGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !dataset_)
        return {};
    const BenefitColumn &column = columns_[index.column()];
    const BenefitRow &row = dataset_->rows[static_cast<std::size_t>(index.row())];
    const QVariant value = row.value(column.field);
    // The grey follows the same test as flags, so it marks the cells that are locked for being
    // null.
    if (role == Qt::BackgroundRole && lockedWhenNull_.contains(column.field) &&
        row.isEmpty(column.field))
        return QBrush(QColor(0xE0, 0xE0, 0xE0));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column.kind) {
    // Computed from two fields of the row; a missing part counts as 0, so 50 and 10 show 60.
    case BenefitColumn::Kind::Total: {
        const Decimal total =
            Decimal::fromVariant(row.value(QStringLiteral("DEFAULT_ORAN"))).value_or(Decimal()) +
            Decimal::fromVariant(row.value(QStringLiteral("ORAN"))).value_or(Decimal());
        return amountText(total.toString());
    }
    case BenefitColumn::Kind::Amount:
        return amountText(value);
    case BenefitColumn::Kind::Date:
        // An empty date opens the editor on today, while the display stays blank.
        if (role == Qt::EditRole)
            return value.toDate().isValid() ? value.toDate() : QDate::currentDate();
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                        : QString();
    case BenefitColumn::Kind::Lookup:
        if (role == Qt::EditRole)
            return value.toInt();
        // A number without a lookup entry is shown as it is.
        return value.isNull() ? QString() : column.lookup.value(value.toInt(), value.toString());
    case BenefitColumn::Kind::Integer:
    case BenefitColumn::Kind::Text:
        return value.isNull() ? QString() : value.toString();
    }
    return {};
}

Qt::ItemFlags BenefitGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !dataset_)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const BenefitColumn &column = columns_[index.column()];
    if (column.readOnly || column.kind == BenefitColumn::Kind::Total)
        return flags;
    const BenefitRow &row = dataset_->rows[static_cast<std::size_t>(index.row())];
    if (lockedWhenNull_.contains(column.field) && row.isEmpty(column.field))
        return flags;
    // This date can be edited only while the row's UCRET_ZAM_YONTEM is 1; a missing method reads
    // as 0 and locks it.
    if (column.field == QLatin1String("ZAMMA_ESAS_UCRET_TARIHI") &&
        row.value(QStringLiteral("UCRET_ZAM_YONTEM")).toInt() != 1)
        return flags;
    return flags | Qt::ItemIsEditable;
}

bool BenefitGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Asking flags here holds back copyToCells from locked cells too, and rules out a null dataset
    // before it is dereferenced below.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const BenefitColumn &column = columns_[index.column()];
    const auto r = static_cast<std::size_t>(index.row());
    BenefitRow &row = dataset_->rows[r];
    QVariant stored;
    switch (column.kind) {
    case BenefitColumn::Kind::Date: {
        const QDate date = value.toDate();
        if (dateCheck_) {
            // A refused date still changes the row: the cell is emptied and the view told,
            // although the result is false. The row rule does not run in this case.
            if (const std::optional<QString> refusal = dateCheck_(r, date)) {
                row.values.insert(column.field, QVariant());
                emit dataChanged(index, index);
                if (refusal_)
                    refusal_(*refusal);
                return false;
            }
        }
        stored = date.isValid() ? QVariant(date) : QVariant();
        break;
    }
    case BenefitColumn::Kind::Amount: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            // For a field that is also in lockedWhenNull_, a stored null would lock the cell
            // against the next entry; 0 keeps it editable.
            stored =
                emptyIsZero_.contains(column.field) ? QVariant(QStringLiteral("0")) : QVariant();
            break;
        }
        const std::optional<Decimal> amount = parseAmount(text);
        if (!amount)
            return false;
        stored = amount->toString();
        break;
    }
    case BenefitColumn::Kind::Lookup: {
        bool ok = false;
        const int key = value.toString().trimmed().toInt(&ok);
        // A number is taken as a key and other text as a shown value; either must be in the
        // lookup.
        if (ok ? !column.lookup.contains(key) : !column.lookup.values().contains(value.toString()))
            return false;
        stored = ok ? key : column.lookup.key(value.toString());
        break;
    }
    case BenefitColumn::Kind::Integer: {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        // Text that is not a whole number empties the cell instead of being refused.
        stored = ok ? QVariant(number) : QVariant();
        break;
    }
    default:
        stored = value.toString();
        break;
    }
    // The rule may change other fields of the row, so a refusal has to put back the whole row and
    // not just this field.
    const BenefitRow before = row;
    row.values.insert(column.field, stored);
    if (rowRule_) {
        if (const std::optional<QString> refusal = rowRule_(row, column.field)) {
            row = before;
            if (rowRefusal_)
                rowRefusal_(*refusal);
            return false;
        }
    }
    // The whole row is announced because the rule may have changed other cells, and a Total cell
    // depends on its neighbours.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void BenefitGridModel::copyToCells(const QModelIndex &source, const QModelIndexList &targets)
{
    // Read in the edit form, which setData can take back: an amount with its comma, a lookup as
    // its number.
    QString value = data(source, Qt::EditRole).toString();
    if (value.trimmed().isEmpty())
        value = QStringLiteral("0");
    for (const QModelIndex &target : targets)
        if (target != source && columns_[target.column()].field != QLatin1String("YIL"))
            setData(target, value, Qt::EditRole);
}
