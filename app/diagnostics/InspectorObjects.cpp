/*
 * Turns the running program's windows and data modules into names, and names back into objects.
 * Container names are trimmed both when listed and when looked up, so a listed name finds its
 * container again. The objects inside a container are its children at any depth, compared by their
 * exact names. The pointers handed out stay owned by the program.
 */
#include "InspectorObjects.h"

#include "DmDosya.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QApplication>
#include <QWidget>

namespace InspectorObjects {

QList<QObject *> DataModules()
{
    QList<QObject *> modules;
    // A module whose instance() is null is left out, so the list holds no null pointers.
    if (TdmDosya *dm = TdmDosya::instance())
        modules << dm;
    if (TdmStyles *styles = TdmStyles::instance())
        modules << styles;
    return modules;
}

QStringList ContainerNames()
{
    QStringList names;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName().trimmed();
        // Windows sharing a name are listed once, and FindContainer then returns the first match.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    for (const QObject *module : DataModules()) {
        const QString name = module->objectName().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QObject *FindContainer(const QString &name)
{
    for (QObject *module : DataModules())
        if (module->objectName().trimmed() == name)
            return module;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().trimmed() == name)
            return window;
    return nullptr;
}

QStringList ObjectNames(const QObject *container)
{
    QStringList names;
    if (!container)
        return names;
    for (const QObject *child : container->findChildren<QObject *>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    names << container->objectName();
    return names;
}

QObject *FindObject(QObject *container, const QString &name)
{
    if (!container)
        return nullptr;
    // This test comes first, so a child with the same name as its container is not reached.
    if (name.isEmpty() || name == container->objectName())
        return container;
    return container->findChild<QObject *>(name);
}

QString ConnectionOf(const QObject *object)
{
    if (const auto *dataSet = qobject_cast<const SqlDataSet *>(object))
        return dataSet->connectionName();
    return {};
}

} // namespace InspectorObjects
