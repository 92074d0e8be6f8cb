// The editable form of an arrow: every setting as a field, turned into an immutable CLVArrow
// whose dictionary holds them all (arrow(), propertyListRepresentation()). Readers that make
// arrows (the SVG reader's markers) build them here rather than writing dictionaries by hand.
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVGraphicStyle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

inline constexpr std::int32_t kReferenceArrowOffset = 88734;
inline constexpr std::int32_t kReferenceArrowRelief = 88735;

class CLVMutableArrow {
public:
    // The default arrow: no heads, the "Solid" form, size 8, pitch 160, the path's colours.
    CLVMutableArrow() = default;
    // The heads of an Intaglio path from its start and end codes (0: no head) and line width:
    // the form of the first non-zero code; both ends only when the codes are equal; heads grow
    // with lines wider than 3.
    [[nodiscard]] static CLVMutableArrow withIntaglioCodes(std::int64_t start, std::int64_t end, double lineWidth);

    [[nodiscard]] bool arrowAtFrontEnd() const { return frontEnd_; }
    void setArrowAtFrontEnd(bool on) { frontEnd_ = on; }
    [[nodiscard]] bool arrowAtBackEnd() const { return backEnd_; }
    void setArrowAtBackEnd(bool on) { backEnd_ = on; }
    [[nodiscard]] bool arrowForEachSegment() const { return forEachSegment_; }
    void setArrowForEachSegment(bool on) { forEachSegment_ = on; }
    [[nodiscard]] const QString &arrowFormName() const { return form_; }
    void setArrowFormName(QString form) { form_ = std::move(form); }
    [[nodiscard]] std::int32_t referenceArrow() const { return referenceArrow_; }
    void setReferenceArrow(std::int32_t code) { referenceArrow_ = code; }
    [[nodiscard]] double arrowSize() const { return size_; }
    void setArrowSize(double size) { size_ = size; }
    [[nodiscard]] bool useCurveFillAndStrokeColor() const { return useCurveColors_; }
    void setUseCurveFillAndStrokeColor(bool on) { useCurveColors_ = on; }
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &arrowGraphicStyle() const { return style_; }
    void setArrowGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) { style_ = std::move(style); }
    [[nodiscard]] const std::optional<CLVArrowShape> &startArrowShape() const { return startShape_; }
    void setStartArrowShape(std::optional<CLVArrowShape> shape) { startShape_ = std::move(shape); }
    [[nodiscard]] const std::optional<CLVArrowShape> &endArrowShape() const { return endShape_; }
    void setEndArrowShape(std::optional<CLVArrowShape> shape) { endShape_ = std::move(shape); }
    // The shape along the path is kept as the dictionary it was read from.
    [[nodiscard]] const std::optional<PlistDictionary> &alongArrowShape() const { return alongShape_; }
    void setAlongArrowShape(std::optional<PlistDictionary> shape) { alongShape_ = std::move(shape); }

    // A head at either end, a shape along the path, or a custom head that is on.
    [[nodiscard]] bool arrowIsOn() const;

    // Every key of the stored form; shapes only when they are on, the arrow's own style only when
    // the heads do not take the path's colours.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    [[nodiscard]] std::shared_ptr<const CLVArrow> arrow() const;

private:
    std::int32_t referenceArrow_ = kReferenceArrowRelief;
    QString form_ = QStringLiteral("Solid");
    bool frontEnd_ = false;
    bool backEnd_ = false;
    bool forEachSegment_ = false;
    bool useCurveColors_ = true;
    std::shared_ptr<const CLVGraphicStyle> style_;
    double size_ = 8;
    double angle_ = 160;
    double offset_ = 0;
    double lineWidthFraction_ = 0.25;
    std::optional<CLVArrowShape> startShape_;
    std::optional<CLVArrowShape> endShape_;
    std::optional<PlistDictionary> alongShape_;
};

} // namespace velloran
