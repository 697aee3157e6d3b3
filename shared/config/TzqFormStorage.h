#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QHeaderView;
class QWidget;

// The form-state INI of a program: the application-data folder + "JEVLTD" +
// the program's base name (created when missing) + iniName, or + the base
// name and ".INI" when iniName is blank.
QString FormStorageIniPath(const QString &iniName = {});

// The INI name a storage starts with when none is given: the registered
// naming hook's answer, otherwise the application-data folder + the
// program's file name + ".INI".
QString DefaultIniFileName();
void setDefaultIniFileNameHook(std::function<QString()> hook);

// Keeps a window's placement (position, size, maximised) and the column
// layouts of its grids in an INI file, under the window's object name: they
// come back when the window is first shown and are saved when it is hidden
// or closed.
class TzqFormStorage : public QObject
{
    Q_OBJECT
public:
    // An empty name, or the library default, becomes FormStorageIniPath();
    // any other name is kept.
    explicit TzqFormStorage(QWidget *form, const QString &iniFileName = {});

    const QString &iniFileName() const { return iniFileName_; }
    void setIniFileName(const QString &path) { iniFileName_ = path; }

    // The grid's layout is kept under this name.
    void addHeader(const QString &name, QHeaderView *header);
    // A property of a widget on the form (a typed folder, say) is kept as
    // text under this name, e.g. "EDYedekFile.Text".
    void addProperty(const QString &name, QObject *object, const char *property);

    void save();
    void restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString section() const;

    QPointer<QWidget> form_;
    QString iniFileName_;
    QHash<QString, QPointer<QHeaderView>> headers_;
    struct StoredProperty
    {
        QPointer<QObject> object;
        QByteArray property;
    };
    QHash<QString, StoredProperty> properties_;
    bool restored_ = false;
};
