// SVG linearGradient and radialGradient elements with their stops, kept among the reader's
// definitions and turned into the program's own gradient fills when a shape's fill names them.
// The program's gradients do not model SVG gradient geometry: the stops' colours and positions
// carry over, and the geometry maps onto the nearest kind (an axis-aligned linear gradient is
// Vertical or Horizontal, any other linear one a Shade at an angle, a bounding-box radial one an
// Egg moved towards the focus, a user-space radial one a Spot).
#pragma once

#include "attributes/Color.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

class CLVGradientFill;
class CLVMutableGradientFill;

class CLVSVGGradientStop : public CLVXMLElement {
public:
    CLVSVGGradientStop() = default;
    // "offset" (a number or percentage), "stop-color" and "stop-opacity"; false with the number
    // scanner's error for an unreadable offset. A colour that does not read is ignored.
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            CLVError *error);
    [[nodiscard]] double stopOffsetFraction() const { return offset_; }
    [[nodiscard]] const Color &stopColor() const { return color_; }

private:
    double offset_ = 0;
    Color color_ = Color::srgb(0, 0, 0);
};

// Which attributes a gradient gave itself; a reference copies only the others.
enum : std::uint32_t {
    kSvgGradientUnitsFlag = 0x1,
    kSvgGradientTransformFlag = 0x2,
    kSvgGradientSpreadFlag = 0x80,
    kSvgGradientX1Flag = 0x100,
    kSvgGradientY1Flag = 0x200,
    kSvgGradientX2Flag = 0x400,
    kSvgGradientY2Flag = 0x800,
    kSvgGradientCxFlag = 0x1000,
    kSvgGradientCyFlag = 0x2000,
    kSvgGradientFxFlag = 0x4000,
    kSvgGradientFyFlag = 0x8000,
    kSvgGradientRFlag = 0x10000,
    kSvgGradientFrFlag = 0x20000,
};

inline constexpr std::int32_t kSvgGradientUserSpace = 89723;
inline constexpr std::int32_t kSvgGradientBoundingBox = 89724;

class CLVSVGGradient : public CLVXMLElement {
public:
    // The common attributes (id, units, transform, spread method, reference); false with the
    // scanner's error. The flags of what was read are kept even when a later attribute fails.
    virtual bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                    SvgScratch &scratch, CLVError *error);
    // Takes what this gradient lacks from the one its reference names, once; the reference is
    // cleared before it is followed, so a chain that loops back ends.
    virtual void overloadLinksWithDefs(const SvgDefinitions &definitions);
    // A new fill for a graphic of these bounds; none from the base class.
    [[nodiscard]] virtual std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const Rect &bounds, double fillOpacity);

    void addGradientStop(std::shared_ptr<CLVSVGGradientStop> stop) { stops_.push_back(std::move(stop)); }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVSVGGradientStop>> &gradientStops() const { return stops_; }
    [[nodiscard]] std::uint32_t gradientMask() const { return mask_; }
    [[nodiscard]] std::int32_t gradientUnits() const { return units_; }
    [[nodiscard]] const CLVAffineTrans &gradientTransform() const { return transform_; }
    [[nodiscard]] const std::optional<std::string> &uriGradientRef() const { return reference_; }

    // The stops into the fill: first and last stops as start and end colours, the others as
    // intermediate colours at their offsets clamped to [0, 1]; reversed swaps the ends and takes
    // 1 − offset. Fewer than two stops load nothing.
    void loadColorStops(CLVMutableGradientFill &fill, double fillOpacity, bool reversed) const;

protected:
    std::uint32_t mask_ = 0;
    std::int32_t units_ = kSvgGradientBoundingBox;
    CLVAffineTrans transform_;
    std::int32_t spreadMethod_ = 3289;
    std::optional<std::string> reference_;
    std::vector<std::shared_ptr<CLVSVGGradientStop>> stops_;

    // The common part of resolving: the other's own reference first, then units, transform,
    // spread and stops. Answers the gradient the reference named, or null.
    CLVSVGGradient *resolveCommon(const SvgDefinitions &definitions);
};

class CLVSVGLinearGradient final : public CLVSVGGradient {
public:
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            CLVError *error) override;
    void overloadLinksWithDefs(const SvgDefinitions &definitions) override;
    [[nodiscard]] std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const Rect &bounds, double fillOpacity) override;
    [[nodiscard]] Point v1() const { return v1_; }
    [[nodiscard]] Point v2() const { return v2_; }

private:
    Point v1_{0, 0.5};
    Point v2_{1, 0.5};
};

class CLVSVGRadialGradient final : public CLVSVGGradient {
public:
    // Also cx, cy, fx, fy, r and fr; a negative radius is the parse error. With both r and fr the
    // radius is their mean.
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            CLVError *error) override;
    void overloadLinksWithDefs(const SvgDefinitions &definitions) override;
    [[nodiscard]] std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const Rect &bounds, double fillOpacity) override;
    [[nodiscard]] double radius() const { return radius_; }

private:
    Point center_{0.5, 0.5};
    Point focus_{0.5, 0.5};
    double radius_ = 0.5;
    // The point the fill's angle and radius aim at: focus, centre or their midpoint, by which
    // were given; none when neither was.
    [[nodiscard]] std::optional<Point> aimPoint() const;
};

} // namespace velloran
