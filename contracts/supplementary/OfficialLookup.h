#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QToolButton;
class SqlDataSet;

// A pick of an institution official (KURUMPERS) for a name column of a
// record, with the official's title written into the title column (the
// lookup's "Hint"). Lookups of one group never offer a name another of them
// holds. Buttons: 1 "Sil" clears, 2 "Ekle" and 3 "Değiştir" open the
// official's detail (permission 36) unless the lookup is given another
// edit action. The pick follows the record's current row.
class OfficialLookup : public QWidget
{
    Q_OBJECT
public:
    OfficialLookup(SqlDataSet *officials, SqlDataSet *record, const QString &nameField,
                   const QString &titleField, QWidget *parent = nullptr);

    // The lookups whose names this one does not offer.
    void setGroup(const QList<OfficialLookup *> &group) { group_ = group; }
    QString name() const;
    // The names the list offers now.
    QStringList offeredNames() const;
    // Entering the lookup: the list without the group's other names.
    void enter();
    // The user chose a name (empty clears).
    void choose(const QString &name);
    void showRecord();
    // Buttons 2 and 3 run this (existing: "Değiştir", only with a name chosen).
    void setEditAction(std::function<void(bool existing)> action)
    {
        editAction_ = std::move(action);
    }

    QComboBox *combo() const { return combo_; }
    QToolButton *clearButton() const { return clear_; }
    QToolButton *addButton() const { return add_; }
    QToolButton *changeButton() const { return change_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void editOfficial(bool existing);

    QPointer<SqlDataSet> officials_;
    QPointer<SqlDataSet> record_;
    QString nameField_;
    QString titleField_;
    QList<OfficialLookup *> group_;
    std::function<void(bool existing)> editAction_;
    QComboBox *combo_;
    QToolButton *clear_;
    QToolButton *add_;
    QToolButton *change_;
    bool filling_ = false;
};

// The three signing officials of a record (KURUM_PERS1-3 with their titles
// PERS1_UNVAN-PERS3_UNVAN), one group.
void MakeSigningOfficials(OfficialLookup *(&lookups)[3], SqlDataSet *officials, SqlDataSet *record,
                          QWidget *parent);
