#include "model/shapes/ShapeLocks.h"

#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void turnCenterLockOn(CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVLock> &lock = graphic.clvLock();
    if (lock && lock->centerLock())
        return;
    // Most shapes turn it on from the factory lock: they share one such lock.
    if (lock && lock == CLVLock::sharedDefaultDefault()) {
        static const std::shared_ptr<const CLVLock> centred = [] {
            CLVMutableLock made(*CLVLock::sharedDefaultDefault());
            made.setCenterLock(true);
            return std::make_shared<const CLVLock>(made);
        }();
        graphic.setCLVLock(centred);
        return;
    }
    // Locks are shared: the graphic gets a changed copy.
    CLVMutableLock locked = lock ? CLVMutableLock(*lock) : CLVMutableLock();
    locked.setCenterLock(true);
    graphic.setCLVLock(std::make_shared<const CLVLock>(locked));
}

} // namespace velloran
