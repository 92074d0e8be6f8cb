// The annotation a path carries (a label laid along it): whether it is in use and which of its
// knobs lies under a point. Taken beside CLVGraphic by the graphics that accept annotations and
// found with dynamic_cast; a graphic without it has no annotation knobs.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class AnnotationKnobRole {
public:
    [[nodiscard]] virtual bool annotationInUse() const = 0;
    // The annotation's knob under the point; 0 for none.
    [[nodiscard]] virtual Index annotationKnobUnderPoint(Point point) = 0;

protected:
    ~AnnotationKnobRole() = default;
};

} // namespace velloran
