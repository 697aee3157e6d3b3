/*
 * Remembers a form's geometry, header layouts and chosen properties in one section of an INI file.
 * An event filter on the form drives it: the first Show event calls restore() unless that has
 * already run, and each Hide event calls save(). Headers and properties therefore have to be
 * registered before the first show to get their stored state back. AppErrors from the file end in
 * the log; a failed read then yields no keys, and restore() leaves the form as it is.
 */
#include "TzqFormStorage.h"

#include "AppError.h"
#include "IniFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QWidget>

namespace {

Q_LOGGING_CATEGORY(lcFormStorage, "veldan.formstorage")

std::function<QString()> &namingHook()
{
    // A function-local static is built on first use, so a hook can be registered even while other
    // static objects are still being initialised.
    static std::function<QString()> hook;
    return hook;
}

QString appDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString programBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Window placement is a convenience: a file that cannot be read or written
// must never stop a screen from opening or closing.
MemIniFile readIni(const QString &path)
{
    try {
        return OpenIniFile(path, false);
    } catch (const AppError &e) {
        qCWarning(lcFormStorage) << e.message();
        return {};
    }
}

void writeIni(const MemIniFile &ini, const QString &path)
{
    try {
        QDir().mkpath(QFileInfo(path).path());
        SaveIniFile(ini, path, false);
    } catch (const AppError &e) {
        qCWarning(lcFormStorage) << e.message();
    }
}

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximized = QStringLiteral("Maximized");

} // namespace

QString FormStorageIniPath(const QString &iniName)
{
    const QString base = programBaseName();
    const QString folder = appDataFolder() + QStringLiteral("/JEVLTD/") + base;
    QDir().mkpath(folder);
    const QString name = iniName.trimmed().isEmpty() ? base + QStringLiteral(".INI") : iniName;
    return folder + QLatin1Char('/') + name;
}

QString DefaultIniFileName()
{
    if (namingHook())
        return namingHook()();
    return appDataFolder() + QLatin1Char('/') +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".INI");
}

void setDefaultIniFileNameHook(std::function<QString()> hook)
{
    namingHook() = std::move(hook);
}

TzqFormStorage::TzqFormStorage(QWidget *form, const QString &iniFileName)
    : QObject(form), form_(form)
{
    setObjectName(QStringLiteral("FormStorage"));
    // For a name that is not empty the comparison runs the naming hook, so a hook has to be
    // registered before the storage is created to count here.
    iniFileName_ = iniFileName.isEmpty() || iniFileName == DefaultIniFileName()
                       ? FormStorageIniPath()
                       : iniFileName;
    if (form)
        form->installEventFilter(this);
}

void TzqFormStorage::addHeader(const QString &name, QHeaderView *header)
{
    // Header and property names become keys in the same section as Left, Top and the other
    // placement keys, so each must be unique there. Registering a header name again replaces the
    // earlier header.
    headers_.insert(name, header);
}

void TzqFormStorage::addProperty(const QString &name, QObject *object, const char *property)
{
    // The property name is copied into a QByteArray, so the caller's string need not outlive this
    // call.
    properties_.insert(name, {object, property});
}

// Uses form_ without a check, so callers test it first. Unnamed forms of one class share a
// section, because the class name stands in for the object name.
QString TzqFormStorage::section() const
{
    const QString name = form_->objectName();
    return name.isEmpty() ? QString::fromLatin1(form_->metaObject()->className()) : name;
}

void TzqFormStorage::save()
{
    if (!form_)
        return;
    // The existing contents are read first because one file can hold several forms; writing this
    // section alone would erase the others.
    MemIniFile ini = readIni(iniFileName_);
    const QString s = section();
    // While maximised, geometry() is the enlarged rectangle, so the normal one is stored and the
    // window can return to its earlier size after a restore.
    const QRect r = form_->isMaximized() ? form_->normalGeometry() : form_->geometry();
    IniWriteValue(ini, s, kLeft, IniInteger, r.x());
    IniWriteValue(ini, s, kTop, IniInteger, r.y());
    IniWriteValue(ini, s, kWidth, IniInteger, r.width());
    IniWriteValue(ini, s, kHeight, IniInteger, r.height());
    IniWriteValue(ini, s, kMaximized, IniBool, form_->isMaximized());
    // The header state is binary, and Base64 makes it fit on one INI line. A header that has been
    // destroyed reads as null and is skipped.
    for (auto it = headers_.cbegin(); it != headers_.cend(); ++it)
        if (it.value())
            ini.writeString(s, it.key(), QString::fromLatin1(it.value()->saveState().toBase64()));
    for (auto it = properties_.cbegin(); it != properties_.cend(); ++it)
        if (it->object)
            ini.writeString(s, it.key(), it->object->property(it->property.constData()).toString());
    writeIni(ini, iniFileName_);
}

void TzqFormStorage::restore()
{
    if (!form_)
        return;
    // Set here and not in the event filter, so that a direct call before the first show also keeps
    // the Show event from restoring again.
    restored_ = true;
    const MemIniFile ini = readIni(iniFileName_);
    const QString s = section();
    // Both sizes must be stored before any placement is applied. A stored width of 0 leaves the
    // geometry alone, yet the maximised flag is still honoured.
    if (ini.value(s, kWidth) && ini.value(s, kHeight)) {
        const int w = ini.readInteger(s, kWidth, form_->width());
        const int h = ini.readInteger(s, kHeight, form_->height());
        if (w > 0 && h > 0)
            form_->setGeometry(ini.readInteger(s, kLeft, form_->x()),
                               ini.readInteger(s, kTop, form_->y()), w, h);
        // Follows setGeometry so that the window already has its normal size when it is maximised.
        if (ini.readInteger(s, kMaximized, 0) != 0)
            form_->setWindowState(form_->windowState() | Qt::WindowMaximized);
    }
    for (auto it = headers_.cbegin(); it != headers_.cend(); ++it) {
        const std::optional<QString> state = ini.value(s, it.key());
        if (it.value() && state)
            it.value()->restoreState(QByteArray::fromBase64(state->toLatin1()));
    }
    // Values come back as text, and setProperty converts them to the property's own type where Qt
    // can.
    for (auto it = properties_.cbegin(); it != properties_.cend(); ++it) {
        const std::optional<QString> value = ini.value(s, it.key());
        if (it->object && value)
            it->object->setProperty(it->property.constData(), *value);
    }
}

bool TzqFormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form_) {
        if (event->type() == QEvent::Show && !restored_)
            restore();
        else if (event->type() == QEvent::Hide)
            save();
    }
    // The event is passed on, not consumed, so the form still handles its own Show and Hide.
    return QObject::eventFilter(watched, event);
}
