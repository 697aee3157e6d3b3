#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// A fixed-list drop-down without a header: each entry is a row of the
// screen's list source, chosen by its key and shown by one or more fields.
// The shared look-up editors below are of this kind; the screen that uses
// one fills it with its own rows.
class LookupEdit : public QComboBox
{
    Q_OBJECT
public:
    LookupEdit(const QString &keyField, const QStringList &shownFields, QWidget *parent = nullptr);

    QString keyField() const { return keyField_; }
    QStringList shownFields() const { return shownFields_; }

    // Replaces the entries; the chosen key stays chosen when it is still listed.
    void setRows(const QList<QVariantMap> &rows);
    // Null when nothing is chosen.
    QVariant key() const;
    void setKey(const QVariant &key);

signals:
    void keyChanged(const QVariant &key);

private:
    QString keyField_;
    QStringList shownFields_;
};

// The program's shared look-up editors by name ("lcIdareBirim", "lcPozSinif",
// ...), empty until their screen fills them; null for a name that is not one
// of them.
LookupEdit *CreateSharedLookup(const QString &name, QWidget *parent = nullptr);
