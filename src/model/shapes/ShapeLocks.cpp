#include "model/shapes/ShapeLocks.h"

#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void turnCenterLockOn(CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVLock> &lock = graphic.clvLock();
    if (lock && lock->centerLock())
        return;
    // Locks are shared: the graphic gets a changed copy.
    CLVMutableLock locked = lock ? CLVMutableLock(*lock) : CLVMutableLock();
    locked.setCenterLock(true);
    graphic.setCLVLock(std::make_shared<const CLVLock>(locked));
}

} // namespace velloran
