// What the group's attribute collections ask of path decorations built above the graphic core:
// whether a graphic's arrow is on and whether its annotation (text along the path) is in use.
// Kinds that carry them take these roles beside CLVGraphic; groups find them with dynamic_cast.
#pragma once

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

protected:
    ~AnnotationRole() = default;
};

} // namespace velloran
