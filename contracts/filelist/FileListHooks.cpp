#include "FileListHooks.h"

namespace {

OpenContractFileHook &openerSlot()
{
    static OpenContractFileHook opener;
    return opener;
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
