// CLVRotator: the temporary graphic of one rotator gesture, never stored. Point 0 of its line is
// the pivot, point 1 the end of the arm. The user presses where the pivot goes (it latches onto a
// selected graphic's connection point or centre nearby), drags the arm until it crosses an
// outline, releases, then moves the mouse: the arm turns about the pivot, a half-transparent
// picture of the graphics turns with it and an arc shows the angle swept since the crossing. The
// next click rotates the graphics by rotatorTransform() (the canvas makes that the "Rotate" step).
//
// Unlike the knife it derives from, the rotator takes the crossing nearest to the end of its arm,
// among all candidates and both directions of each outline, and its candidates are the graphics
// that can rotate rather than those that accept the knife.
//
// The implementation is split: CLVRotator.cpp (set-up, pivot, crossing, rotation phase, copies)
// and CLVRotatorDrawing.cpp (markers, bounds, the picture and its turned drawing).
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/knife/CLVKnife.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVArc;
class CLVArrow;
class CLVEquilateralPolygon;

// How the pivot was placed.
enum RotatorLatch : std::int32_t {
    kRotatorLatchFree = 982,
    kRotatorLatchCenter = 983,
    kRotatorLatchConnectionPoint = 984,
};

class CLVRotator : public CLVKnife {
public:
    CLVRotator();
    ~CLVRotator() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The gesture's set-up at the mouse-down: candidates, the latched pivot, the look and the
    // two markers. onScreenSelectable are the graphics on screen after the selection.
    void initWithPoint(Point point, CLVDocument *document,
                       std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable = {}) override;
    // Selected graphics that can rotate, in selection order, then the on-screen ones not yet listed.
    void loadRotatorGraphics(std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable);
    // The pivot for a press at the point: a selected graphic's connection point within 4 half
    // handle widths, else a selected graphic's centre strictly closer than that, else the point.
    Point latchPivotWithPoint(Point point);
    void setupPivotMarkerWithPoint(Point point, CLVDocument *document);
    void setupArcMarkerWithPoint(Point point, CLVDocument *document);

    // The crossing nearest to the arm's end over every candidate and both directions of its outline.
    void runIntersectCheck() override;
    // With Shift, point 1 turns to the nearest multiple of 15 degrees about the pivot, keeping its
    // distance, and the vector becomes the move made; otherwise the line's own move.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;

    // Starts the rotation phase: the reference direction, the arc's radius and the rotating graphics.
    void markReference();
    // The selection when it holds the crossed graphic, else that graphic alone; those that can
    // rotate, with their texts and containers. Nothing without a crossed graphic.
    void prepareRotatingGrapics();
    [[nodiscard]] static GraphicList graphicsThatCanRotateFromArray(const GraphicList &graphics);
    // A graphic's text is appended when it can rotate; a text inside a shape makes way for the
    // shape, which takes its place, and goes to the end.
    static void addContainingGraphicsToArray(GraphicList &graphics);
    void createRotatingGraphicsReferenceBounds();

    [[nodiscard]] const GraphicList &rotatingGraphics() const { return rotatingGraphics_; }
    void setRotatingGraphics(GraphicList graphics) { rotatingGraphics_ = std::move(graphics); }
    [[nodiscard]] bool nowRotating() const { return nowRotating_; }
    void setNowRotating(bool flag) { nowRotating_ = flag; }
    [[nodiscard]] double referenceDegrees() const { return referenceDegrees_; }
    void setReferenceDegrees(double degrees) { referenceDegrees_ = degrees; }
    [[nodiscard]] std::int32_t rotatorLatch() const { return rotatorLatch_; }
    [[nodiscard]] Rect rotatingGraphicsOriginalBounds() const { return rotatingGraphicsOriginalBounds_; }

    [[nodiscard]] Point rotatePivot() const { return pointForPathIndex(0); }
    // The arm's direction from the pivot minus the reference direction, in [0, 360).
    [[nodiscard]] double rotateDegrees() const;
    // About the pivot by rotateDegrees, declared a pure pivot rotation.
    [[nodiscard]] CLVAffineTrans rotatorTransform() const;
    [[nodiscard]] GraphicsColor rotatorColor() const;

    // Copies of each rotating graphic turned by rotatorTransform(), one list per source graphic;
    // a graphic that cannot take a rotation itself is converted to its rotation class first.
    // Texts inside a shape are left out: the shape's copy takes their annotation.
    [[nodiscard]] std::vector<GraphicList> rotatedGraphics();

    // --- drawing (CLVRotatorDrawing.cpp) --------------------------------------------------------

    [[nodiscard]] Rect cutMarkRect() const override;
    [[nodiscard]] BezierPath cutMarkPath() const override;
    [[nodiscard]] const CLVEquilateralPolygon *pivotMarker() const { return pivotMarker_.get(); }
    [[nodiscard]] const CLVArc *arcMarker() const { return arcMarker_.get(); }
    // The arc marker's head, in half handle widths: its size and its offset from the arc's end;
    // its pitch in degrees.
    static constexpr double kRotatorArcArrowSizeFactor = 5;
    static constexpr double kRotatorArcArrowOffsetFactor = 3;
    static constexpr double kRotatorArcArrowPitchDegrees = 150;
    // The arc marker's arrow: a solid head at the front end only, in the arc's own colours.
    [[nodiscard]] static std::shared_ptr<const CLVArrow> rotatorArcMarkerArrow(double halfHandleWidth);
    // Points the arc from the reference direction to the arm, clockwise past 180 degrees.
    void loadArcMarker();
    Rect generateVisibleBounds() override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The picture of the rotating graphics, limited to the view's visible area grown by 35 % each
    // way and never under 2.5 points a side. The canvas stores it as the cache image.
    [[nodiscard]] QImage compositeRotatingCacheImage();
    // The cache image turned by rotatorTransform(), at half opacity.
    void rotatorCacheDrawWithRect(const Rect &rect);
    // The rectangle the cache image was taken of.
    [[nodiscard]] Rect rotatingCacheImageRect();

private:
    [[nodiscard]] double rotatorHalfHandleWidth() const { return halfHandleWidthForKnife(); }

    double referenceDegrees_ = 0;
    GraphicList rotatingGraphics_;
    std::unique_ptr<CLVEquilateralPolygon> pivotMarker_;
    std::unique_ptr<CLVArc> arcMarker_;
    std::int32_t rotatorLatch_ = kRotatorLatchFree;
    Rect rotatingGraphicsOriginalBounds_;
    bool nowRotating_ = false;
};

} // namespace velloran
