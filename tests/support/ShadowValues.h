// Shadow attributes that graphic tests attach.
#pragma once

#include "attributes/CLVShadow.h"

#include <memory>

namespace velloran::test {

// A default shadow, switched on.
inline std::shared_ptr<const CLVShadow> shadowOn()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    return std::make_shared<const CLVShadow>(shadow);
}

} // namespace velloran::test
