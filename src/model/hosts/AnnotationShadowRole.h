// What the shadow palette needs of a path's annotation (the text that runs along it): whether it
// is in use, its shadow, and whether the palette shows that shadow rather than the path's. Paths
// with annotations take this role beside CLVBezier and answer it from roleFor; the palette asks
// role<AnnotationShadowRole>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/graphic/CLVGraphic.h"

#include <memory>

namespace velloran {

class AnnotationShadowRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("AnnotationShadow");
    // The graphic has an annotation and it is in use.
    [[nodiscard]] virtual bool annotationInUse() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVShadow> annotationShadow() const = 0;
    virtual void setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow) = 0;
    // Whether the shadow palette shows and edits the annotation's shadow.
    [[nodiscard]] virtual bool shadowPaletteInspectingAnnotation() const = 0;
    virtual void setShadowPaletteInspectingAnnotation(bool inspecting) = 0;

protected:
    ~AnnotationShadowRole() = default;
};

// The graphic's annotation, when it is a path that takes the role; none otherwise.
[[nodiscard]] inline AnnotationShadowRole *annotationShadowRoleOf(CLVGraphic *graphic)
{
    return roleOf<AnnotationShadowRole>(graphic);
}

} // namespace velloran
