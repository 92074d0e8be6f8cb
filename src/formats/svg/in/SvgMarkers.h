// SVG markers become arrows. A marker element keeps the graphics built inside it
// (CLVSVGMarker); a style naming markers loads them into a marker arrow (CLVSVGMarkerArrow):
// "marker-start" becomes the arrow's front end, "marker-end" its back end, each a custom head
// shape made from the marker's first graphic, and "marker-mid" a small outline kept aside. When
// a line, polyline or path is finished, a copy of the marker arrow is sized for that graphic's
// stroke and transform: the ends become scaled head shapes (split into two arrows when their
// styles cannot share one arrow style) and the mid marker becomes separate graphics placed and
// turned at every interior vertex. The marker's "orient" turns them: "auto" along the path (the
// bisector at a vertex), "auto-start-reverse" the start's head round to point away from the path,
// an angle to that fixed direction in the graphic's user space, whichever way the path runs. The
// view box fits into the marker size by the marker's preserveAspectRatio.
#pragma once

#include "attributes/CLVMutableArrow.h"
#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

class CLVError;
class CLVGraphic;
class CLVGraphicStyle;
struct SvgDefinition;
using SvgDefinitions = std::vector<SvgDefinition>;

// Marker sizes are multiples of the stroke width, or lengths in the user space of the graphic.
inline constexpr std::int32_t kSvgMarkerUnitsStrokeWidth = 88723;
inline constexpr std::int32_t kSvgMarkerUnitsUserSpace = 88724;
inline constexpr std::int32_t kSvgMarkerOrientAuto = 3387;
inline constexpr std::int32_t kSvgMarkerOrientAutoStartReverse = 3388;
// A fixed orient angle is kept as this code with the angle beside it.
inline constexpr std::int32_t kSvgMarkerOrientAngle = 0;

// The style with its context paints (context-fill, context-stroke) taken from the host's fill
// and stroke: a marker's from the element it is drawn on, a use's copy from the use. The same
// style when it has none.
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> svgStyleWithContextPaint(const std::shared_ptr<const CLVGraphicStyle> &style,
                                                                              const CLVGraphicStyle &host);

class CLVSVGMarker final : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgMarker; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgMarker; }
    // The marker's attributes: sizes, reference point (percentages of the reference size, or the
    // keywords left, center, right and top, center, bottom of the view box), orientation (auto,
    // auto-start-reverse or an angle in any unit), units, id, view box and its aspect ratio. False
    // with the error set on a malformed one.
    bool loadFromAttributes(const SvgAttributes &attributes, Size refSizeForPercent, SvgScratch &scratch,
                            double pixelFactor, CLVError *error);
    void markerAddGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // Only the first graphic of a marker is used.
    [[nodiscard]] std::shared_ptr<CLVGraphic> markerGraphic() const;
    // That graphic's outline when it has at least two elements.
    [[nodiscard]] std::optional<BezierPath> markerBezier() const;

    [[nodiscard]] Rect viewBoxMarker() const { return viewBox_; }
    [[nodiscard]] Size sizeMarker() const { return size_; }
    [[nodiscard]] Point refMarker() const { return reference_; }
    [[nodiscard]] std::int32_t unitsMarker() const { return units_; }
    [[nodiscard]] std::int32_t orientMark() const { return orient_; }
    [[nodiscard]] double angleOrientMark() const { return orientAngle_; }
    [[nodiscard]] std::uint32_t aspectRatioMask() const { return aspectRatio_; }
    // The scaling from the view box to the marker size: one for both axes (the smaller for meet,
    // the larger for slice), per axis for none; none without a view box (the content is in the
    // marker's units); the bare marker size when the view box is too small to divide by.
    [[nodiscard]] Size viewBoxScale() const;
    // The head shape of the first outline, named after the marker, turned round for the front
    // end; made once and shared by every arrow that uses it. None without an outline.
    [[nodiscard]] const std::optional<CLVArrowShape> &headShape(bool front) const;
    // The first outline scaled from the view box to the marker size, for mid markers; made once.
    [[nodiscard]] const std::shared_ptr<const BezierPath> &midOutline() const;

private:
    Rect viewBox_{0, 0, 3, 3};
    Size size_{3, 3};
    Point reference_;
    std::int32_t units_ = kSvgMarkerUnitsStrokeWidth;
    std::int32_t orient_ = kSvgMarkerOrientAuto;
    double orientAngle_ = 0;
    std::uint32_t aspectRatio_ = 0;
    bool viewBoxGiven_ = false;
    std::vector<std::shared_ptr<CLVGraphic>> graphics_;
    mutable std::optional<CLVArrowShape> headShapes_[2];
    mutable bool headShapesMade_[2] = {false, false};
    mutable std::shared_ptr<const BezierPath> midOutline_;
    mutable bool midOutlineMade_ = false;
};

// A vertex of a marked path, with the directions of the segments that reach and leave it (none
// where no segment does, or one has no length), in radians.
struct SvgMarkerVertex {
    Point point;
    std::optional<double> incoming;
    std::optional<double> outgoing;
};

// The vertices mid markers stand at: every segment's end, each close's return to the start of its
// subpath and each later subpath's start, but the path's first and last vertex.
[[nodiscard]] std::vector<SvgMarkerVertex> svgMidMarkerVertices(const BezierPath &host);

class CLVSVGMarkerArrow {
public:
    CLVSVGMarkerArrow() = default;

    // Each takes a marker's first outline; false (nothing changed) when it has none. K is the
    // import's points per user unit.
    bool loadFrontEndFromMarker(const CLVSVGMarker &marker);
    bool loadBackEndFromMarker(const CLVSVGMarker &marker);
    bool loadMidFromMarker(const CLVSVGMarker &marker);
    void setArrowAtFrontEnd(bool on) { arrow_.setArrowAtFrontEnd(on); }
    void setArrowAtBackEnd(bool on) { arrow_.setArrowAtBackEnd(on); }
    // "marker-mid: none": no arrows per segment, no shape along the path, no mid outline.
    void clearMid();

    [[nodiscard]] bool arrowIsOn() const;
    [[nodiscard]] const CLVMutableArrow &arrow() const { return arrow_; }
    [[nodiscard]] std::int32_t frontEndOrient() const { return frontEndOrient_; }
    [[nodiscard]] std::int32_t backEndOrient() const { return backEndOrient_; }
    [[nodiscard]] std::int32_t midOrient() const { return midOrient_; }
    [[nodiscard]] CLVMutableArrow &arrow() { return arrow_; }

    // Heads whose paint is context-fill or context-stroke take the host's fill or stroke.
    void resolveContextPaint(const CLVGraphicStyle &host);

    // Sizes the copy for a graphic drawn with the transform and line width (points). When the
    // two ends cannot share one style and backEndArrow is given, the receiver keeps the front
    // end and backEndArrow receives an arrow with the back end. When markerGraphics and the
    // host path are given, the mid outline is placed at every interior vertex of the path.
    void sizeWithTransform(const CLVAffineTrans &transform, double lineWidth, double pixelFactor,
                           std::shared_ptr<const CLVArrow> *backEndArrow,
                           std::vector<std::shared_ptr<CLVGraphic>> *markerGraphics, const BezierPath *hostingPath);

private:
    bool loadEnd(const CLVSVGMarker &marker, bool front);
    [[nodiscard]] double scaleForUnits(std::int32_t units, const CLVAffineTrans &transform, double lineWidth,
                                       double pixelFactor) const;
    void sizeOneEnd(bool front, double scale);
    // Turns the head of an end whose marker has a fixed angle from the path's direction there to
    // that angle (mapped by the transform), about the head's own origin.
    void orientEnds(const CLVAffineTrans &transform, const BezierPath &host);
    void placeMidMarkers(const CLVAffineTrans &transform, double lineWidth, double pixelFactor,
                         std::vector<std::shared_ptr<CLVGraphic>> &markerGraphics, const BezierPath &host) const;

    CLVMutableArrow arrow_;
    std::int32_t frontEndUnits_ = kSvgMarkerUnitsStrokeWidth;
    std::int32_t backEndUnits_ = kSvgMarkerUnitsStrokeWidth;
    std::int32_t midUnits_ = kSvgMarkerUnitsStrokeWidth;
    // Each end's orient code and fixed angle (radians, user space).
    std::int32_t frontEndOrient_ = kSvgMarkerOrientAuto;
    std::int32_t backEndOrient_ = kSvgMarkerOrientAuto;
    std::int32_t midOrient_ = kSvgMarkerOrientAuto;
    double frontEndAngle_ = 0;
    double backEndAngle_ = 0;
    double midAngle_ = 0;
    std::shared_ptr<const CLVGraphicStyle> frontEndStyle_;
    std::shared_ptr<const CLVGraphicStyle> backEndStyle_;
    std::shared_ptr<const CLVGraphicStyle> midStyle_;
    // Shared by the copies made for every graphic drawn under the style.
    std::shared_ptr<const BezierPath> midPath_;
    Point midRef_;
};

// The marker a url(#id) value names among the definitions: true with the marker set, true and
// none when no definition has the id, false with the parse error for a value of another shape
// or an id naming something else (the URL error when the id is not UTF-8).
bool markerFromURLReference(const std::string &value, std::shared_ptr<const CLVSVGMarker> &marker,
                            const SvgDefinitions &definitions, CLVError *error);
// The id inside "url(#id)"; false with the error set for any other text.
bool markerIDFromURL(std::string_view text, std::string &identifier, CLVError *error);

} // namespace velloran
