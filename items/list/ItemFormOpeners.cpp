/*
 * Keeps a registry from item kind to opener function: SetItemFormOpener fills it, and OpenItemForm
 * calls the opener found there or names the kind in a message box.
 */
#include "ItemFormOpeners.h"

#include "DbHelpers.h"
#include "Dialogs.h"

#include <QHash>

namespace {

// A static inside the function is built on first use, so registration works even during program
// start-up.
QHash<int, ItemFormOpener> &openers()
{
    static QHash<int, ItemFormOpener> registry;
    return registry;
}

} // namespace

void SetItemFormOpener(int kind, ItemFormOpener opener)
{
    // An empty function unregisters the kind, so the map holds callable openers only.
    if (opener)
        openers().insert(kind, std::move(opener));
    else
        openers().remove(kind);
}

bool OpenItemForm(int kind, bool addMode)
{
    const auto opener = openers().constFind(kind);
    if (opener != openers().constEnd()) {
        (*opener)(addMode);
        return true;
    }
    const QString title =
        QueryScalarDefault(QStringLiteral("SELECT KOD FROM PUANTAJ_CETVEL WHERE PUANTAJ_CETVEL_ID = "
                                          ":PrmKind"),
                           QString::number(kind), {{QStringLiteral(":PrmKind"), kind}})
            .toString();
    DlgInfo(QStringLiteral("\"") + title.trimmed() +
            QStringLiteral("\" kalem tanım formu programın bu sürümünde bulunmamaktadır."));
    return false;
}
