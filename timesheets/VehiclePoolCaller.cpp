/*
 * Holds one pool opener for the whole program, built on first use; setting another replaces it, an
 * empty one unwires it.
 */
#include "VehiclePoolCaller.h"

namespace {

VehiclePoolPicker &picker()
{
    static VehiclePoolPicker wired;
    return wired;
}

} // namespace

void SetVehiclePoolPicker(VehiclePoolPicker value)
{
    picker() = std::move(value);
}

bool HasVehiclePoolPicker()
{
    return bool(picker());
}

void PickFromVehiclePool(int mode, VehiclePoolCaller &caller)
{
    if (picker())
        picker()(mode, caller);
}
