// CLVOrthConnector: a connector whose path runs in horizontal and vertical segments. This holds
// what the text link builds on: the class and its stored form (the connector's, under its own
// class name), its three-segment default, grid snapping at every point and the clean-up that
// ends a creation. The orthogonal point moves, corner shapes and editing commands grow here.
#pragma once

#include "model/connectors/CLVConnector.h"
#include "model/shapes/ShapeClassNames.h"

namespace velloran {

// Two coordinates closer than this count as the same x or y.
inline constexpr double kOrthogonalTolerance = 0.01;

class CLVOrthConnector : public CLVConnector {
public:
    CLVOrthConnector() = default;
    explicit CLVOrthConnector(const CLVGraphic &source) : CLVConnector(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The graphic as an orthogonal connector (text link paths included); null for other graphics.
    [[nodiscard]] static CLVOrthConnector *asOrthConnector(CLVGraphic *graphic);
    // The step (x, y+h), (x+w/2, y+h), (x+w/2, y+2h), (x+w, y+2h) in the bounds inset by half
    // the line width; width 0 gives 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultOrthConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                                 const Rect &bounds);

    [[nodiscard]] bool gridSnapAppliesAtIndex(Index) const override { return true; }
    // Its corners turn by the settings' join and radius.
    [[nodiscard]] bool acceptsOrthogonalJoin() const override { return true; }

    // --- point moves that keep every segment horizontal or vertical ----------------------------
    // Moving a point drags the neighbours that share its segments' directions; a segment from an
    // attached end keeps its direction; a moved point passes just beyond a neighbour it would
    // land on, so that no segment collapses.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // The lock tests for point i and its neighbour after (i + 1) or before (i - 1) it: the
    // segment between them is vertical (x) or horizontal (y), and the neighbour's other segment
    // turns, or the neighbour is an end.
    [[nodiscard]] bool xLockedAfter(Index index) const;
    [[nodiscard]] bool xLockedBefore(Index index) const;
    [[nodiscard]] bool yLockedAfter(Index index) const;
    [[nodiscard]] bool yLockedBefore(Index index) const;
    // A straight two-point run whose other end is held, moved across by the vector: it takes two
    // elbows at its middle, so that the end can move and every segment stay upright.
    void stepStraightRunAcross(Point vector);
    // The vector lengthened by 0.02 where it would put point i onto a neighbour.
    void checkVectorAtPoint(Point *vector, Index index) const;
    [[nodiscard]] std::int32_t pathConstraint() const override { return 1; }
    // Segment by segment while the end is loose; a release whose end found a graphic has joined
    // the two, and the creation ends there as a straight connector's does (the steps would
    // otherwise take that attached end for the start of one more segment).
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return !connectionTarget().isAttachedAtSpot(1); }
    // The connector's first step (the start attached under the press), then one more point, so
    // that the trail has an elbow to place.
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    // The last point goes to the pointer (attaching where a connection point is in range), and
    // the trail places the elbow before it.
    void createWithPoint(CLVMouseTrail *trail, Point point) override;
    // Moves a neighbour: a detached end as a plain point, anything else as the connector moves it.
    void orthConnMovePointAtIndex(Index index, Point vector);
    // Ends a creation: points that repeat their predecessor, and the middle of three points in
    // one straight run, are dropped.
    void lastPointBezInView(BezierCreationHost *view) override;
    // Point k+1 is worth keeping after point k: distinct from it, and a turn (or the last point).
    [[nodiscard]] bool pointsNonlinearAndDistinctFromIndex(Index k) const;
    // Each segment from the first made exactly horizontal or vertical, alternating.
    void checkOrthogonal() override;
    // The whole connector moved: with both ends loose (or both moving with their graphics) the
    // path moves; otherwise every other interior point moves and drags its neighbours, so that
    // attached ends stay and the segments stay upright; with one end moving with its graphic,
    // that end and its segment move.
    void moveBy(double dx, double dy) override;
    // The ends go back onto their connection points, their neighbours following orthogonally.
    void snapConnectorEnds() override;

    // --- conversions and the knife (CLVOrthConnectorEdits.cpp) -----------------------------------
    // Takes over another connector as a connector does.
    virtual void clidnitWithOrthConnector(const CLVOrthConnector &source) { clvinitWithConnector(source); }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // Into a path kind the drawn corners go along; into another orthogonal kind the path and the
    // ends are taken over as they are.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // Pieces of its own class where they keep a turn, a plain piece for a single segment.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // The vertex's corner merged away so that the path stays orthogonal; a three-point path
    // becomes the straight piece from its first to its last point.
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;
    // A jog of two new vertices where the picker crosses, keeping every segment upright.
    [[nodiscard]] GraphicList addVertexWithInsertPicker(CLVGraphic &insertPicker) override;
    // The path a jog inserted at the cut gives (the insert segment and point of the cut); `gap`
    // is the jog's width. Unchanged for fewer than two points.
    [[nodiscard]] BezierPath pathWithJogAtCut(const KnifeCut &cut, double gap) const;
    // The path with vertex k merged away.
    [[nodiscard]] BezierPath pathWithoutVertex(Index k) const;

    // --- corners ----------------------------------------------------------------------------------
    // The path drawn with the settings' corners: rounded (Radius, Smooth) or cut (Miter); the
    // plain path for Square; none for a join that is no join.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // Arrows and snapping follow the plain path, not the corner shapes.
    [[nodiscard]] std::optional<BezierPath> bezPathForArrows() override { return path(); }
    // The path with every interior corner of more than 0.01 radius replaced by the join's curve
    // or cut, no larger than the segments around it allow.
    [[nodiscard]] BezierPath connectorPathWithOrthogonalJoin(std::int32_t join) const;
    // The corner radius at a vertex: the settings' one radius for every corner.
    [[nodiscard]] virtual double radiusForPoint(Index) const
    {
        return connectionTarget().connectorSpec().orthogonalJoinRadius();
    }

    // --- the corner radius knobs, numbered after the point knobs ---------------------------------
    [[nodiscard]] Index orthogonalPathBaseKnob() const { return path().elementCount() + 10; }
    [[nodiscard]] Index nKnobs() const override { return orthogonalPathBaseKnob() + cornerKnobCount(); }
    // Knob base + a sits inside corner a, on its diagonal, as far along each leg as the corner's
    // radius (at least half a handle), within the bounds grown by half a handle.
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // A corner knob first, unless the corners are square.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // A corner knob sets its corner's radius from where it is dragged; the vector becomes the
    // knob's own displacement.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The quadrant (0 to 3) of the inside of the corner at an interior vertex.
    [[nodiscard]] int quadForVertex(Index vertex) const;
    // For a point inside the corner at an interior vertex: its distance from the vertex over the
    // square root of 2 (the radius whose knob lies there); 0 elsewhere and at the ends.
    [[nodiscard]] double radiusFromPoint(Point point, Index vertex) const;

    // --- handles ---
    // Ends as a connector's; the middle of three points grey while an end is loose and in the
    // attached colour when both hold; other vertices in the orthogonal vertex colour (the
    // highlight colour when highlighted).
    [[nodiscard]] GraphicsColor graphicHandleColorForIndex(Index index) const override;
    // The path's handles, then the corner knobs and the dragged one's link. A corner knob's
    // number lies among those of a curve's control knobs, whose line the path would draw.
    void drawHandlesInView(GraphicViewHost *view) override;
    // Each corner knob in the theme's radius-knob colour, unless the corners are square.
    void drawOrthogonalConnectorHandlesInView(GraphicViewHost *view);
    // While corner knob `knob` is dragged, the line that ties it to what it sets, drawn over the
    // knobs: none here, where one radius serves every corner.
    virtual void drawCornerTrackingLinkForKnob(Index) {}

protected:
    // A vertex in the orthogonal vertex colour, or the highlight colour when highlighted.
    [[nodiscard]] GraphicsColor orthogonalVertexColor(Index index) const;
    // The class of a piece that keeps no turn: a plain connector here, a plain path for the
    // free orthogonal paths.
    [[nodiscard]] virtual const CLVGraphicClass &singleSegmentPieceClass() const;
    // The copy that a vertex drop or insertion answers, with its new path, registered.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithPath(BezierPath path, Index tickledVertex) const;
    // How many corners have a knob of their own: the first, whose radius is every corner's.
    [[nodiscard]] virtual Index cornerKnobCount() const { return path().elementCount() >= 3 ? 1 : 0; }
    // The radius a corner knob set.
    virtual void takeCornerRadius(double radius, Index)
    {
        connectionTarget().connectorSpec().setOrthogonalJoinRadius(radius);
    }
};

} // namespace velloran
