// CLVMathRotRect: the base of every shape drawn from a mathematical function inside a turned
// rectangle. The rectangle's centre, sides, angle, nine knobs, creation and moves are the turned
// rectangle's (model/shapes/CLVRotatedRect.h); this adds the function frame, the sampling of a
// function into cubic segments, their count, up to two variables the details drawer edits, the
// mirrored twin that flips make, and the snapping points at the curve's ends.
//
// The function frame: the abscissa u runs across the height, from -h/2 (the upper edge, knobs 1,
// 2, 3) to h/2 (the lower edge), and the value v across the width; the curve point (u, v) lies at
// own point (-v, u), so v = w/2 is the left edge (knobs 1, 4, 6) and v = -w/2 the right edge
// (knobs 3, 5, 8). The curve starts at u = -h/2: its direction matters for arrows and the end
// snapping points. A function curve's path is always computed: it is rebuilt after loading, and
// a rebuild that would put a number that is not finite in it draws the straight line between the
// frame points where the curve starts and ends instead.
#pragma once

#include "model/math/MathShapeRoles.h"
#include "model/roles/TapePlaceRole.h"
#include "model/shapes/CLVRotatedRect.h"

#include <functional>

namespace velloran {

class CLVArrow;

class CLVMathRotRect : public CLVRotatedOval,
                       public MathShapeDetailsRole,
                       public MathRotRectEditRole,
                       public TapePlaceRole {
public:
    // A function curve of the tool stands upright: its abscissa runs across the canvas.
    static constexpr double kDefaultAngleDegrees = 90;
    static constexpr Index kDefaultCubicSegments = 20;

    CLVMathRotRect();
    explicit CLVMathRotRect(const CLVGraphic &source) : CLVRotatedOval(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Drawn upright too: the abscissa along the dragged box's width, the values up its height.
    [[nodiscard]] double creationAngleDegrees() const override { return kDefaultAngleDegrees; }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The turned rectangle, as the details drawer reads it.
    [[nodiscard]] Point centerRotatedRect() const override { return CLVRotatedRect::centerRotatedRect(); }
    [[nodiscard]] double widthRotatedRect() const override { return CLVRotatedRect::widthRotatedRect(); }
    [[nodiscard]] double heightRotatedRect() const override { return CLVRotatedRect::heightRotatedRect(); }
    [[nodiscard]] double angleRotatedRect() const override { return CLVRotatedRect::angleRotatedRect(); }

    // How many cubic segments the function is sampled into; stored unchecked (the drawer keeps a
    // typed count within 1 to 1000).
    [[nodiscard]] Index cubicSegments() const override { return cubicSegments_; }
    void setCubicSegments(Index segments) override { cubicSegments_ = segments; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return false; }
    // The variables: none here (0, a set ignored, no title).
    [[nodiscard]] double mathVariable1() const override { return 0; }
    void setMathVariable1(double) override {}
    [[nodiscard]] double mathVariable2() const override { return 0; }
    void setMathVariable2(double) override {}
    [[nodiscard]] std::optional<QString> titleVariable1() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> titleVariable2() const override { return std::nullopt; }
    // "###0.000" with the locale's decimal separator, for both variables.
    [[nodiscard]] NumberFormatter variable1Formatter() const override;
    [[nodiscard]] NumberFormatter variable2Formatter() const override { return variable1Formatter(); }

    // The class a horizontal or vertical flip turns the graphic into: its own here.
    [[nodiscard]] virtual const CLVGraphicClass &mirrorClassMathRotRect() const { return graphicClass(); }
    // A copy of another curve's path state, centre, sides and segment count, at angle 0; kinds
    // copy their own parameters after the base.
    virtual void initWithMathGraphic(const CLVMathRotRect &source);
    // The centre of the drawn curve's bounds; the zero point when nothing is drawn.
    [[nodiscard]] Point drawnCurveCenter();

    // --- the outline -----------------------------------------------------------------------------
    // The sampling every sampling kind runs: n steps of h/n from u = -h/2, one fitted cubic per
    // step through the function's exact points with the given end slopes; n = 0 gives the lone
    // starting point.
    BezierPath &sampledCurvePath(const std::function<double(double)> &value, const std::function<double(double)> &slope,
                                 Index segments);
    // The slope by central differences with the step h/500, for kinds without an exact one.
    [[nodiscard]] std::function<double(double)> centralDifferenceSlope(const std::function<double(double)> &value) const;
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    // The stroked curve's band, drawn as a wall along the curve at the line's width with its
    // caps and joins (a stroker's outline flattens the curve into many short lines); the path's
    // stroked outline where that wall is not registered.
    void convertToFilledShapes(GraphicList &shapes) override;
    // The wall whose band the filled shape is: a smooth wall for the curves.
    [[nodiscard]] virtual const char16_t *filledShapeWallClassName() const { return u"CLVSmoothWall"; }

    // --- flips: horizontal and vertical ones make the mirrored twin; quarter turns keep the
    // class ---------------------------------------------------------------------------------------
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool flipRequiesSwap(int flipSpec) const override { return flipSpec != 3 && flipSpec != 4; }
    // Flips keeping the class, the drawn curve keeping its centre.
    std::shared_ptr<CLVGraphic> mathFlipWithFlipSpec(int flipSpec);

    // --- capabilities ------------------------------------------------------------------------------
    [[nodiscard]] bool acceptsKnifeCutPair() const override { return false; }
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override { return CLVBezier::cutWithKnife(knife); }
    [[nodiscard]] bool isGraphicClosedBezier() const override { return bezierIsGraphicClosedBezier(); }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return !bezierIsGraphicClosedBezier(); }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsDropVertex(Index index) const override;
    // The curve's first and last points.
    [[nodiscard]] Index nSnappingPoints() const override { return 2; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    // --- the measuring tape ------------------------------------------------------------------------
    // The kind's tape query with the place found apart; TapeRole's answer hands that place in the
    // mark's point, except where the mark keeps its reference points (tapeMarkCarriesReferences).
    [[nodiscard]] std::optional<Point> tapePlace(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                                 std::uint64_t flags) override
    {
        return curveTapePlace(point, markInfo, radius, found, flags);
    }
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) final;
    // The shape's own axes: the centre line (knobs 4 to 5 here) and the base line (knobs 2 to 7),
    // from which the tape measures X and Y; and the reference for X as a percentage (h / 2).
    [[nodiscard]] virtual Point tapeMarkCenterLineStart() const { return canvasPointOfOwn({-widthRotatedRect() / 2, 0}); }
    [[nodiscard]] virtual Point tapeMarkCenterLineEnd() const { return canvasPointOfOwn({widthRotatedRect() / 2, 0}); }
    [[nodiscard]] virtual Point tapeMarkBaseLineStart() const { return canvasPointOfOwn({0, -heightRotatedRect() / 2}); }
    [[nodiscard]] virtual Point tapeMarkBaseLineEnd() const { return canvasPointOfOwn({0, heightRotatedRect() / 2}); }
    [[nodiscard]] virtual double referenceBaseWidth() const { return heightRotatedRect() / 2; }
    // The frame knobs (edges first), then the angle knob, then the centre, within the radius of
    // the point: the knob's point, and the found code set; none when nothing is near.
    [[nodiscard]] std::optional<Point> checkTapeSnapPoint(Point point, TapeMarkInfo *markInfo, double radius,
                                                          std::int64_t *found);
    // For a point found on the curve: its distances from the base line and the centre line, with
    // their feet (code 99340), when the pointer lies nearer the base line than the point found.
    // Shift reads them as lengths rather than percentages.
    void internalTapePoint(Point foundPoint, TapeMarkInfo *markInfo, Point originalPoint, std::int64_t *found,
                           std::uint64_t flags) const;

    // The frame's bounds corners, then the curve's first and last points.
    [[nodiscard]] Index guidelinePoints() const override { return 6; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    // Always the drawn path.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return CLVBezier::svgElement(); }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
    // The path elements a stored curve asks to build: its segment count and its start.
    [[nodiscard]] static std::uint64_t storedCurveElements(const PlistDictionary &propertyList);

protected:
    [[nodiscard]] bool keepsLoadedPath() const override { return false; }
    // The tape query the curve families share: the knobs (after the curve with Command), a
    // kind's own handle, then the curve, a point on the curve measured in the shape's own axes.
    // The handle test answers whether it found something.
    // It answers the place found, none when nothing is.
    [[nodiscard]] std::optional<Point> curveTapeQuery(
        Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags,
        const std::function<bool(Point *, TapeMarkInfo *, std::int64_t *)> &handle);
    // A kind's tape query (tapePlace); by default the turned oval's marks.
    [[nodiscard]] virtual std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                              std::int64_t *found, std::uint64_t flags);
    // The flip shared by the kinds that mirror into their twin: a new graphic of the mirror class
    // at the new angle, with the arrow ends exchanged and the drawn curve re-centred where asked.
    [[nodiscard]] std::shared_ptr<CLVGraphic> twinFlip(int flipSpec, double newAngle, bool exchangeArrowEnds,
                                                       bool recentre);
    // The whole flip of such a kind: quarter turns keep the class, flip 5 is flip 1 then flip 2,
    // and flips 1 and 2 make the re-centred twin at the angle given for each.
    [[nodiscard]] std::shared_ptr<CLVGraphic> twinFlipWithFlipSpec(int flipSpec, double flip1Angle, double flip2Angle,
                                                                   bool exchangeArrowEnds);
    // Hook for a kind to change its parameters on the twin before it is built.
    virtual void prepareMirroredTwin(CLVMathRotRect &twin) const { (void)twin; }
    // The two ends of the straight line drawn in place of a curve that is not finite, in the
    // function frame (u, v).
    [[nodiscard]] virtual std::pair<Point, Point> fallbackLineEnds() const;
    // The own-frame point of a function-frame point.
    [[nodiscard]] static Point ownOfFunction(double u, double v) { return {-v, u}; }

private:
    Index cubicSegments_ = kDefaultCubicSegments;
};

} // namespace velloran
