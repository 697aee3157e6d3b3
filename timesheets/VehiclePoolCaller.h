#pragma once

#include <QString>

#include <functional>

class SqlDataSet;

// What the vehicle pool's pick modes need of the sheet that opened it: its
// rows (QPuantaj) and the table they are kept in (PuantajTablo). A rental
// sheet's rows take the picked plates; on the spare-parts sheet the current
// row is the material row the picked vehicles are linked to.
class VehiclePoolCaller
{
public:
    virtual ~VehiclePoolCaller() = default;
    virtual SqlDataSet &poolTargetRows() = 0;
    virtual QString poolTargetTable() const = 0;
};

// The vehicle pool lives above the timesheets; the program sets how it opens
// (1: a rental sheet picks plates, 2: the spare-parts sheet links vehicles).
using VehiclePoolPicker = std::function<void(int mode, VehiclePoolCaller &caller)>;
void SetVehiclePoolPicker(VehiclePoolPicker picker);
bool HasVehiclePoolPicker();
// Opens the pool for the caller; nothing when no pool is wired.
void PickFromVehiclePool(int mode, VehiclePoolCaller &caller);
