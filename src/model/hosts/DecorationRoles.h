// What the group's attribute collections ask of path decorations built above the graphic core:
// whether a graphic's arrow is on and whether its annotation (text along the path) is in use,
// and of the annotation the canvas's knob search. Kinds that carry them take these roles beside
// CLVGraphic; groups and the canvas find them with dynamic_cast.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class ArrowRole {
public:
    // The graphic has an arrow and it is switched on.
    [[nodiscard]] virtual bool arrowIsOn() const = 0;

protected:
    ~ArrowRole() = default;
};

class AnnotationRole {
public:
    // The graphic has an annotation and it is in use.
    [[nodiscard]] virtual bool annotationInUse() const = 0;
    // The annotation's knob under the point, which the canvas's knob search asks; 0 for none.
    [[nodiscard]] virtual Index annotationKnobUnderPoint(Point) { return 0; }

protected:
    ~AnnotationRole() = default;
};

} // namespace velloran
