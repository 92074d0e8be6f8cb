// What the group's attribute collections ask of path decorations built above the graphic core:
// whether a graphic's arrow is on and whether its annotation (text along the path) is in use,
// and of the annotation the canvas's knob search. Kinds that carry them take these roles beside
// CLVGraphic and answer them from roleFor; groups and the canvas ask role<ArrowRole>() and
// role<AnnotationRole>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>

namespace velloran {

struct AttributedText;
class CLVAffineTrans;

// The knob code of an annotation's handle, which drags the text along its path; the graphics' own
// knob indexes lie below it.
inline constexpr Index kAnnotationKnob = 0x4000000;

class ArrowRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Arrow;

    // The graphic has an arrow and it is switched on.
    [[nodiscard]] virtual bool arrowIsOn() const = 0;

protected:
    ~ArrowRole() = default;
};

class AnnotationRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Annotation;

    // The graphic has an annotation and it is in use.
    [[nodiscard]] virtual bool annotationInUse() const = 0;
    // The annotation's knob under the point, which the canvas's knob search asks; 0 for none.
    [[nodiscard]] virtual Index annotationKnobUnderPoint(Point) { return 0; }
    // Numbering reads and writes the annotation's text. Reading fills the text and answers true
    // when the graphic has an annotation; a kind that does not say has none.
    [[nodiscard]] virtual bool annotationText(AttributedText &text) const
    {
        (void)text;
        return false;
    }
    // The show mode of the annotation; 1 (shown) without one.
    [[nodiscard]] virtual std::int32_t annotationShowMode() const { return 1; }
    // Takes the annotation away (undoing a numbering that added one).
    virtual void removeAnnotation() {}
    // Replaces the annotation, or gives the graphic one, holding the text and shown as the mode says.
    virtual void setAnnotationText(const AttributedText &text, std::int32_t showMode)
    {
        (void)text;
        (void)showMode;
    }
    // A transform of the graphic reaches the text and marks attached to it: they take the
    // transform's scale of a length of 1 (their fonts and drawn lengths grow with the graphic).
    virtual void transformAttachedAnnotation(const CLVAffineTrans &transform) { (void)transform; }

protected:
    ~AnnotationRole() = default;
};

} // namespace velloran
