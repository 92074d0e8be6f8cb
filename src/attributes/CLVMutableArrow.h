// The editable form of an arrow: every setting assignable, turned into the next immutable arrow
// by arrow(). Readers that make arrows (the SVG reader's markers, the automation interface) build
// them here rather than writing dictionaries by hand. A mutable arrow keeps no dictionary.
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class MorphMethodScaling;

class CLVMutableArrow : public CLVArrow {
public:
    // The default arrow: no heads, the "Solid" form, size 8, pitch 160, the path's colours.
    CLVMutableArrow() = default;
    // A copy of an arrow's settings, without its dictionary.
    explicit CLVMutableArrow(const CLVArrow &arrow) : CLVArrow(arrow, NoKeptPropertyList{}) {}
    CLVMutableArrow(const CLVMutableArrow &other) : CLVArrow(other, NoKeptPropertyList{}) {}
    CLVMutableArrow &operator=(const CLVMutableArrow &other) = default;
    // The heads of an Intaglio path from its start and end codes (0: no head) and line width:
    // the form of the start code, else the end code; both ends only when the codes are equal;
    // heads grow with lines wider than 3.
    [[nodiscard]] static CLVMutableArrow withIntaglioCodes(std::int64_t start, std::int64_t end, double lineWidth);

    void setReferenceArrow(std::int32_t code) { referenceArrow_ = code; }
    void setArrowForm(std::int32_t code) { form_ = code; }
    // By the unlocalised name, without regard to case; an unknown name gives "Solid".
    void setArrowFormName(const QString &form) { form_ = arrowFormFromString(form, false); }
    void setArrowAtFrontEnd(bool on) { frontEnd_ = on; }
    void setArrowAtBackEnd(bool on) { backEnd_ = on; }
    void setArrowForEachSegment(bool on) { forEachSegment_ = on; }
    void setArrowSize(double size) { size_ = size; }
    void setArrowPitchInDegrees(double degrees) { pitch_ = degrees; }
    void setArrowOffset(double offset) { offset_ = offset; }
    void setArrowLineWidthFraction(double fraction) { lineWidthFraction_ = fraction; }
    void setUseCurveFillAndStrokeColor(bool on) { useCurveColors_ = on; }
    // None puts the default arrow style back.
    void setArrowGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
    {
        style_ = style ? std::move(style) : defaultArrowStyle();
    }
    void setStartArrowShape(std::optional<CLVArrowShape> shape) { startShape_ = std::move(shape); }
    void setEndArrowShape(std::optional<CLVArrowShape> shape) { endShape_ = std::move(shape); }
    void setAlongArrowShape(std::optional<CLVAlongArrowShape> shape) { alongShape_ = std::move(shape); }

    // The boxed setters of the palettes' routine: a flag from a whole number (not 0 is on), the
    // form from its localised name; a value of another kind, or a number that is not finite,
    // changes nothing.
    void setUseCurveFillAndStrokeColorParameter(const PlistValue &value);
    void setArrowFormParameter(const PlistValue &value);
    void setArrowAtFrontEndParameter(const PlistValue &value);
    void setArrowAtBackEndParameter(const PlistValue &value);
    void setArrowForEachSegmentParameter(const PlistValue &value);
    void setArrowSizeParameter(const PlistValue &value);
    void setArrowLineWidthFractionParameter(const PlistValue &value);
    void setArrowPitchInDegreesParameter(const PlistValue &value);
    void setArrowOffsetParameter(const PlistValue &value);

    // When the graphics are scaled with arrows: the size, the offset and an along shape's
    // interval by the horizontal factor, the style as the options say. False, changing nothing,
    // when no head is on or the arrows are not scaled.
    bool applyMorphMethod(const MorphMethodScaling &morph, bool scaleArrows);
    // Loads a dictionary onto the current values (palette defaults): the plain keys only when
    // present; the shapes and the style always replaced (absent: none, the default style).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    [[nodiscard]] std::shared_ptr<const CLVArrow> arrow() const;
};

} // namespace velloran
