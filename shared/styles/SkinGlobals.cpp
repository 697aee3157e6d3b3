/*
 * Defines the shared look settings; the skin index is stored without a range check.
 */
#include "SkinGlobals.h"

bool gUseSkins = true;
QString gSkinName;
int gMenuStyle = 0;

namespace {
int gSkinIndex = kDefaultSkinIndex;
}

int SkinIndex()
{
    return gSkinIndex;
}

void SetSkinIndex(int skinIndex)
{
    gSkinIndex = skinIndex;
}
