// SVG linearGradient and radialGradient elements with their stops, kept among the reader's
// definitions and turned into the program's own gradient fills when a shape's fill names them.
// The program's gradients run their colours across the graphic's bounds; an SVG gradient's
// geometry (units, gradientTransform, spread method, radii) is resolved against the graphic it
// fills and carried by the stops: the run is laid over the bounds and the stops placed where
// SVG puts each colour, a spread method unrolled into repeated stops. A linear gradient is a
// Vertical, Horizontal or Shade fill across its direction in the drawing, which draws it as SVG
// does. A radial one is a Bitmap Radial fill: circles about their own focus as the fill's rings
// about one centre; a focus off the centre, a focal radius above the radius, or an ellipse (a
// radial gradient stretched by a bounding box or skewed by a transform) as the fill's radial
// shape, which keeps SVG's two circles, the ellipse and the spread method as they are.
#pragma once

#include "attributes/Color.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <cstddef>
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
    // The offset as written (a percentage divided by 100), not yet clamped or ordered.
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
inline constexpr std::int32_t kSvgSpreadPad = 3289;
inline constexpr std::int32_t kSvgSpreadReflect = 3290;
inline constexpr std::int32_t kSvgSpreadRepeat = 3291;
// The longest chain of gradient references followed; a longer one is taken for a loop.
inline constexpr std::size_t kSvgGradientChainLimit = 64;

// One coordinate of a gradient in both readings, as the units (which a reference may give) are
// only known once the chain is resolved: as a fraction of the bounding box (a number, or a
// percentage divided by 100) and as a length in points in user space (a percentage of the
// viewport).
struct SvgGradientLength {
    double fraction = 0;
    double points = 0;
    [[nodiscard]] double in(std::int32_t units) const { return units == kSvgGradientUserSpace ? points : fraction; }
};

// What a gradient is resolved against: the bounds of the outline the fill is drawn in (in the
// drawing), the transform from the user space of the element that names it to the drawing, and
// the element's bounding box in that user space (a turned shape's own box, not the bounds of its
// turned outline).
struct SvgGradientTarget {
    Rect bounds;
    CLVAffineTrans userToDrawing;
    Rect userBounds;
};

class CLVSVGGradient : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgLinearGradient || kind == XmlElementKind::SvgRadialGradient; }
    // The viewport percentages of user-space coordinates are taken of; set before loading.
    void setPercentReference(Size reference) { percentReference_ = reference; }
    // The common attributes (id, units, transform, spread method, reference); false with the
    // scanner's error. The flags of what was read are kept even when a later attribute fails.
    virtual bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                    SvgScratch &scratch, CLVError *error);
    // Takes what this gradient lacks from the one its reference names, once; the reference is
    // cleared before it is followed. A gradient whose chain of references loops (itself
    // included) is in error: it keeps no stops and paints nothing.
    virtual void overloadLinksWithDefs(const SvgDefinitions &definitions);
    // A new fill for the graphic; none from the base class, and none for a gradient without stops
    // (the graphic keeps its plain paint).
    [[nodiscard]] virtual std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const SvgGradientTarget &target, double fillOpacity);

    void addGradientStop(std::shared_ptr<CLVSVGGradientStop> stop) { stops_.push_back(std::move(stop)); }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVSVGGradientStop>> &gradientStops() const { return stops_; }
    [[nodiscard]] std::uint32_t gradientMask() const { return mask_; }
    [[nodiscard]] std::int32_t gradientUnits() const { return units_; }
    [[nodiscard]] const CLVAffineTrans &gradientTransform() const { return transform_; }
    [[nodiscard]] const std::optional<std::string> &uriGradientRef() const { return reference_; }

    [[nodiscard]] std::int32_t spreadMethod() const { return spreadMethod_; }

    // The stops into the fill, whose run from 0 to 1 meets the gradient's parameter t0 at its
    // start and t1 at its end (linearly between): offsets clamped to [0, 1] and each raised to
    // the one before, the spread method applied outside them, the colours' alpha times the fill
    // opacity. One stop paints its colour throughout. False without stops.
    bool loadSpreadStops(CLVMutableGradientFill &fill, double t0, double t1, double fillOpacity) const;
    // Gradient space to the drawing: the gradient transform, then the bounding box or the user
    // space's transform.
    [[nodiscard]] AffineTransform gradientToDrawing(const SvgGradientTarget &target) const;
    // Whether the gradient's units leave it a space on the target: not bounding-box units on a
    // box of no width or no height.
    [[nodiscard]] bool paintsBox(const SvgGradientTarget &target) const;
    // No stops of its own nor from the gradients it names (once a fill was asked of it): it
    // paints nothing, whatever fallback the reference gives.
    [[nodiscard]] bool stopless() const { return stops_.empty(); }

protected:
    std::uint32_t mask_ = 0;
    std::int32_t units_ = kSvgGradientBoundingBox;
    CLVAffineTrans transform_;
    std::int32_t spreadMethod_ = kSvgSpreadPad;
    Size percentReference_;
    std::optional<std::string> reference_;
    std::vector<std::shared_ptr<CLVSVGGradientStop>> stops_;
    bool inReferenceLoop_ = false;

    // Whether the chain of references from this gradient comes back to one met on it, reaches
    // one found in error, or runs past kSvgGradientChainLimit links.
    [[nodiscard]] bool referencesLoop(const SvgDefinitions &definitions) const;
    // The common part of resolving: the other's own reference first, then units, transform,
    // spread and stops. Answers the gradient the reference named, or null.
    CLVSVGGradient *resolveCommon(const SvgDefinitions &definitions);
};

class CLVSVGLinearGradient final : public CLVSVGGradient {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgLinearGradient; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgLinearGradient; }
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            CLVError *error) override;
    void overloadLinksWithDefs(const SvgDefinitions &definitions) override;
    [[nodiscard]] std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const SvgGradientTarget &target,
                            double fillOpacity) override;
    // The vector's ends in the gradient's units.
    [[nodiscard]] Point v1() const { return {x1_.in(units_), y1_.in(units_)}; }
    [[nodiscard]] Point v2() const { return {x2_.in(units_), y2_.in(units_)}; }

private:
    SvgGradientLength x1_;
    SvgGradientLength y1_;
    SvgGradientLength x2_{1, 0};
    SvgGradientLength y2_;
};

class CLVSVGRadialGradient final : public CLVSVGGradient {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgRadialGradient; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgRadialGradient; }
    // Also cx, cy, fx, fy, r and fr; a negative radius is the parse error. The focus defaults to
    // the centre, fr to 0.
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            CLVError *error) override;
    void overloadLinksWithDefs(const SvgDefinitions &definitions) override;
    [[nodiscard]] std::shared_ptr<const CLVGradientFill>
    clvGradientFillWithDefs(const SvgDefinitions &definitions, const SvgGradientTarget &target,
                            double fillOpacity) override;
    // In the gradient's units.
    [[nodiscard]] double radius() const { return r_.in(units_); }
    [[nodiscard]] double focalRadius() const { return fr_.in(units_); }
    [[nodiscard]] Point center() const { return {cx_.in(units_), cy_.in(units_)}; }
    // The focus as given, else the centre.
    [[nodiscard]] Point focus() const;

private:
    SvgGradientLength cx_{0.5, 0};
    SvgGradientLength cy_{0.5, 0};
    SvgGradientLength fx_;
    SvgGradientLength fy_;
    SvgGradientLength r_{0.5, 0};
    SvgGradientLength fr_;
};

} // namespace velloran
