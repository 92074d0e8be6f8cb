// The attribute bar's views described as data, for the developer export of the bar
// (`velloran --developer-export attributes-bar`): each view's class, the selection it is shown
// for, its frame and its groups of controls as built at the given width, each item by its class.
// Needs a QApplication; main thread.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

[[nodiscard]] PlistArray attributeBarViewsDescription(int barWidth);

} // namespace velloran
