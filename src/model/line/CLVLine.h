// CLVLine: the straight line, a path of exactly a move-to and a line-to. Its ends keep the
// graphic's length, angle and centre locks while they are dragged; it draws marks on its middle
// that show those locks, answers its own hit test, snapping points, tangent and extension
// segments, can be drawn from its centre out (and then keeps its centre locked), turns its
// stroke into filled pieces, and is written to SVG as a "line" element.
//
// The implementation is split by concern: CLVLine.cpp (class, capabilities, snapping, reports,
// SVG), CLVLineLocks.cpp (the knob drags), CLVLineDrawing.cpp (lock marks and hit test) and
// CLVLineFilledShapes.cpp (the stroke as filled pieces) and CLVLineTape.cpp (the measuring tape).
#pragma once

#include "model/line/LineRole.h"
#include "model/shapes/CLVPath.h"

#include <array>

namespace velloran {

class CLVLine : public CLVPath, public LineRole {
public:
    CLVLine() = default;
    explicit CLVLine(const CLVGraphic &source) : CLVPath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == LineRole::kRoleId ? roleAs<LineRole>(this) : CLVPath::roleFor(id);
    }
    // A new line of the class from the start to the end.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultLineWithStart(const CLVGraphicClass &graphicClass,
                                                                       Point start, Point end);
    // From the bottom-left to the top-right corner of the box inset by half the line width; a box
    // of width 0 becomes 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultLineWithBounds(const CLVGraphicClass &graphicClass,
                                                                        const Rect &bounds);
    // The sample line that palettes and libraries carry a line style on: (0, -h) to (w, 0).
    [[nodiscard]] static std::shared_ptr<CLVLine> propertyHolderLineWithSize(Size size);
    [[nodiscard]] static std::shared_ptr<CLVLine> propertyHolderLine() { return propertyHolderLineWithSize({40, -15}); }

    // The two ends, when the path is a move-to and a line-to.
    [[nodiscard]] bool loadLinePoints(Point *start, Point *end) const override;

    // --- knob drags (CLVLineLocks.cpp) ------------------------------------------------------------

    // With Shift or Command: a three-vertex path that pulls a new end segment out of the dragged
    // end (knob 10 becomes knob 11).
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *knob,
                                                                                    std::uint64_t modifierFlags) override;
    // Moves an end and corrects the other end or the dragged one so that the locked length,
    // angle and centre stay; the vector is rewritten to the displacement the dragged end made.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Point backPointAtIndex(Index index) const override;
    [[nodiscard]] Point upPointAtIndex(Index index) const override;

    // --- drawing and hit testing (CLVLineDrawing.cpp) --------------------------------------------

    void drawHandlesInView(GraphicViewHost *view) override;
    // A dashed straight line is stroked dash by dash, so that its dashes start where the pattern
    // says; the path is handed back as the plain line. Every other stroke as the base.
    void strokePath(const BezierPath &path) override;
    [[nodiscard]] bool drawsOwnDashes() const override;
    // The corners of the lock-mark square on the middle of the line, 2 half handle widths on a
    // side; false when the line is no longer than 6 half handle widths.
    [[nodiscard]] bool loadLockMarkPoints(std::array<Point, 4> &corners) const;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    // A line has no inside.
    [[nodiscard]] bool containsPoint(Point) override { return false; }
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;

    // --- snapping and tangents (CLVLine.cpp) -----------------------------------------------------

    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 1; }
    [[nodiscard]] Index guidelinePoints() const override { return 2; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    // Every guideline point is an end point.
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return kLineEndPointSnap; }
    void oGuideIntraTest(CLVSnap &) override {}
    void loadPathsForTangentCheck(std::vector<BezierPath> &) const override {}
    [[nodiscard]] bool acceptsTangentSnapRefine() const override;
    [[nodiscard]] bool acceptsExtendOrTrim() const override;
    // The straight piece from the end farther from the reference point to the target point.
    [[nodiscard]] Index loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint,
                                              Index whichSegment, Point referencePoint) override;
    // A stretch of the line's direction centred on the end nearer the point.
    [[nodiscard]] bool loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint,
                                              double checkDistance) override;

    // --- measuring tape (CLVLineTape.cpp) -----------------------------------------------------

    // The line's own point near the pointer: an end, else the point on the line with the line's
    // vector as the mark (Command: the nearest point first). Nothing outside the bounds grown by
    // the radius.
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override;
    // The line as a vector (end minus start), from which the tape shows length and angle.
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override { return true; }

    // --- reports ---------------------------------------------------------------------------------

    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] bool hasContent(std::int32_t metric) override { return metric == 0; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 0; }

    // --- creation --------------------------------------------------------------------------------

    // Centre-out when the creation mode, turned over by Option, says so; a line so drawn keeps
    // its centre locked.
    void willBeginPolylineCreation(std::uint64_t modifierFlags) override;
    void didEndPolylineCreation() override;
    [[nodiscard]] std::int32_t pathConstraint() const override { return testFlag(kBezierFlagCenterCreate) ? 3 : 2; }
    [[nodiscard]] bool doubleBoundsCursorAtCreate() const override { return true; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    [[nodiscard]] bool acceptsTabCreate() const override { return false; }
    // Whether creation with these modifier flags runs from the centre out.
    [[nodiscard]] static bool createsFromCenterWithFlags(const DocumentServices &services, std::uint64_t modifierFlags);
    // The centre-out cursor exactly when these flags would start a centre-out creation;
    // otherwise the path's.
    [[nodiscard]] static CursorKind creationCursorWithModifierFlags(const DocumentServices &services,
                                                                    std::uint64_t modifierFlags);

    // --- filled shapes (CLVLineFilledShapes.cpp) -------------------------------------------------

    void convertToFilledShapes(GraphicList &shapes) override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return true; }

    // --- SVG -------------------------------------------------------------------------------------

    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

    // --- capabilities ----------------------------------------------------------------------------

    [[nodiscard]] bool acceptsLengthLock() const override { return true; }
    [[nodiscard]] bool acceptsAngleLock() const override { return true; }
    [[nodiscard]] bool acceptsCenterLock() const override { return true; }
    [[nodiscard]] bool acceptsFill() const override { return false; }
    [[nodiscard]] bool acceptsGradientFill() const override { return false; }
    [[nodiscard]] bool acceptsPattern() const override { return false; }
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool canUnjoin() const override { return false; }
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    [[nodiscard]] bool graphicIsOpaque() const override { return false; }

    static constexpr Index kLineEndPointSnap = 8;
};

} // namespace velloran
