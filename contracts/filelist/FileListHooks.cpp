/*
 * Keeps the callbacks in function-local statics, built on first use, so a setter can run before
 * this file's globals are initialised; the getters return references to the live slots, which
 * start empty.
 */
#include "FileListHooks.h"

namespace {

OpenContractFileHook &openerSlot()
{
    static OpenContractFileHook opener;
    return opener;
}

ArchiveScreenOpeners &archiveSlot()
{
    static ArchiveScreenOpeners openers;
    return openers;
}

} // namespace

OngoingWorkFileChoice gOngoingWorkFileChoice = nullptr;

void SetOpenContractFileHook(OpenContractFileHook hook)
{
    openerSlot() = std::move(hook);
}

const OpenContractFileHook &ContractFileOpener()
{
    return openerSlot();
}

void SetArchiveScreenOpeners(ArchiveScreenOpeners openers)
{
    archiveSlot() = std::move(openers);
}

const ArchiveScreenOpeners &ArchiveScreens()
{
    return archiveSlot();
}
