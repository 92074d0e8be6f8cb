// CLVRotatedRect and CLVRotatedOval: a rectangle, or the ellipse inscribed in it, that keeps its
// own centre, width, height and angle rather than a bounding box, so it lies at any angle and is
// still resized along its own sides. The outline is built by bezCreate in the shape's own frame
// (centred at the origin, x along the width, y along the height) and then turned by the angle and
// moved to the centre; every function curve (src/model/math) is a turned rectangle too and takes
// its frame, knobs, creation and flips from here.
//
// Knobs: 1 upper left, 2 upper middle, 3 upper right, 4 middle left, 5 middle right, 6 lower left,
// 7 lower middle, 8 lower right (all on the frame, in the own frame's sense of "upper": own -y),
// 9 the angle knob at 0.375 of the width from the centre along the angle. Kinds built on these add
// their own knobs from 10.
//
// Unlike the rectangle, the rectangle's and the oval's path is stored with the path graphic's keys,
// and loading does not rebuild it: the parameters are read beside it.
#pragma once

#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/path/CLVBezier.h"

#include <optional>

namespace velloran {

class CLVArrow;
class CLVDocument;

class CLVRotatedRect : public CLVBezier, public RotatedRectAngleRole, public RotatedRectDetailsRole {
public:
    static constexpr Index kAngleKnob = 9;
    // The angle of a new graphic of the tool, in degrees.
    static constexpr double kDefaultAngleDegrees = 30;
    // The size of a tool's graphic made in bounds of no width.
    static constexpr double kDefaultWidth = 140;
    static constexpr double kDefaultHeight = 75;
    // A drawn box this many screen points wide and high or less makes no graphic.
    static constexpr double kLeastCreationScreenWidth = 10;

    // Centre (0, 0), no size, angle 0, and the centre lock on.
    CLVRotatedRect();
    explicit CLVRotatedRect(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::RotatedRectDetails)
            return roleAs<RotatedRectDetailsRole>(this);
        return id == RoleId::RotatedRectAngle ? roleAs<RotatedRectAngleRole>(this) : CLVBezier::roleFor(id);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // Turned about its centre, the shape takes a vector shadow's matrix before its turn.
    [[nodiscard]] bool svgShadowBeforeOwnTurn() const override { return true; }

    // The setters only store: the caller rebuilds with bezCreate inside willChange / didChange.
    [[nodiscard]] Point centerRotatedRect() const override { return center_; }
    void setCenterRotatedRect(Point center) override { center_ = center; }
    // Radians: the direction of the shape's own x axis (its width) on the canvas.
    [[nodiscard]] double angleRotatedRect() const override { return angle_; }
    void setAngleRotatedRect(double radians) override { angle_ = radians; }
    [[nodiscard]] double widthRotatedRect() const override { return width_; }
    void setWidthRotatedRect(double width) override { width_ = width; }
    [[nodiscard]] double heightRotatedRect() const override { return height_; }
    void setHeightRotatedRect(double height) override { height_ = height; }

    // A new graphic of the kind filling the bounds (140 by 75 for bounds of no width), inset by
    // half its line width, at the kind's default angle.
    template <class Kind>
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultInBounds(const Rect &bounds, double degrees);
    void fillDefaultBounds(const Rect &bounds, double degrees);

    // The centre, sides and angle of an upright box under a transform without skew (the centre
    // maps through the transform, each side scales by the length of its axis's image, the angle
    // is the direction of the image of the x axis), and the outline built from them.
    void placeBoxUnderTransform(const Rect &box, const CLVAffineTrans &transform);

    // Clears the path and builds the outline in the own frame into it.
    virtual BezierPath &masterRotatedRectPath();
    void bezCreate() override;

    // --- the frame --------------------------------------------------------------------------------
    // An own-frame point (x along the width, y along the height, about the centre) on the canvas,
    // and a canvas point in the own frame.
    [[nodiscard]] Point canvasPointOfOwn(Point own) const;
    [[nodiscard]] Point ownPointOfCanvas(Point canvas) const;
    // The frame's corners on the canvas, knobs 1, 3, 8, 6 in that order.
    [[nodiscard]] std::array<Point, 4> framePoints() const;
    [[nodiscard]] Point angleHandlePoint() const;
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }
    [[nodiscard]] double orientationGraphic() const override { return angle_; }
    // The centre moves with the outline, so that a later rebuild draws the shape where it was put.
    void moveBy(double dx, double dy) override;
    // The turned box is one outline.
    [[nodiscard]] bool canUnjoin() const override { return false; }

    // --- knobs --------------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return 9; }
    [[nodiscard]] Index maxKnobIndex() const override { return 9; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob) override { return pointForKnob(knob); }
    // The knob when the point lies in its hit square, else 0.
    [[nodiscard]] Index checkKnobUnderPoint(Index knob, Point point);
    // Knob 1 first, then the angle knob, then 2 to 8.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Index nodeUnderPoint(Point point) override { return knobUnderPoint(point); }
    void tickleVertexWithknob(Index) override {}
    // A knob drag never replaces the graphic.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }
    // Corners and edges resize along the own axes (about the centre while the centre lock, inverted
    // by Option, is on; Shift squares a corner), the angle knob turns. Answers the knob the drag
    // continues with; the vector becomes the continuing knob's movement.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] bool acceptsCenterLock() const override { return true; }

    // --- creation: a drag from one corner of the shape's box to the other -----------------------
    void beginRotatedCreation(CLVDocument *document, Point start);
    // The shape fills the box from the press to the point (a square with `square`), standing at
    // the kind's creation angle: its own axes along the canvas's, exchanged for a quarter turn.
    void rotatedBoxCreationTo(Point point, bool square);
    // Whether the box is wide or tall enough on the screen to keep; the graphic is dropped if not.
    [[nodiscard]] bool endRotatedBoxCreation(double zoomPercent);
    // The angle, in degrees, at which a drawn shape stands: 0, the shape's width along the
    // canvas's x axis.
    [[nodiscard]] virtual double creationAngleDegrees() const { return 0; }
    [[nodiscard]] Point rotatedCreationEnd() const { return creationEnd_; }

    // --- flips, transforms and conversions -----------------------------------------------------------
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool flipRequiesSwap(int) const override { return false; }
    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override
    {
        return &CLVBezier::staticGraphicClass();
    }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool isGraphicClosedBezier() const override { return true; }
    // The arrow ends exchanged and the direction flag turned; the outline built again.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;
    // The stroked outline as filled graphics: with miter joins, a filled shape becomes two turned
    // shapes (the outer one in the line's colour, the inner one with the fill) and an unfilled one
    // a ring; other joins take the path's outline.
    void convertToFilledShapes(GraphicList &shapes) override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;

    // --- snapping, the tape and measurement reports ----------------------------------------------
    // The outline's vertices and edge middles, with the centre.
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointSnappingPointAtIndex(index, true);
    }
    // 0 the height axis, 1 the width axis, 2 to 5 the sides.
    [[nodiscard]] Index nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // 0 the height axis, 1 the width axis.
    [[nodiscard]] Index orientSegments() const override { return 2; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    // Width for an edge knob across the height, height for one across the width, the angle for
    // the angle knob, else both sides.
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    // The edge middles and the centre before the outline (Command: the outline first), the angle
    // knob last; a knob farther out than the pointer reads as a radius and angle from the centre.
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override;
    // The centre (550, 551), the area (552) and the perimeter (553) of the frame.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *connectorSpec) override;

    // --- SVG -----------------------------------------------------------------------------------------
    // A "rect" (or the oval's "ellipse") turned by a "transform", unless an arrow or a pattern
    // asks for the drawn path.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
    [[nodiscard]] virtual std::optional<CLVXMLElement> svgTurnedElement();
    // The root element with the graphic's identifier, the turn as its "transform".
    [[nodiscard]] CLVXMLElement svgTurnedRoot(const char *name);

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // Whether the joins of the outline matter for its stroked outline (not for an ellipse).
    [[nodiscard]] virtual bool strokeJoinsShowOnOutline() const { return true; }
    // Whether the stored path is drawn as read until the next change; the function curves, whose
    // path is theirs to compute, answer no.
    [[nodiscard]] virtual bool keepsLoadedPath() const { return true; }
    // The knob the drag of a corner continues with when the dragged point lies at own (x, y) from
    // the anchor; a coordinate of 0 keeps the dragged knob's side.
    [[nodiscard]] static Index continuingCornerKnob(Index dragged, Point own);
    Index resizeCornerKnob(Index knob, Point snapped, std::uint64_t modifierFlags);
    Index resizeEdgeKnob(Index knob, Point snapped, std::uint64_t modifierFlags);
    Index resizeAngleKnob(Point vector, std::uint64_t modifierFlags);

private:
    Point center_;
    double angle_ = 0;
    double width_ = 0;
    double height_ = 0;
    Point creationStart_;
    Point creationEnd_;
    // The graphic factory rebuilds every graphic after loading; this one keeps the stored path.
    bool keepLoadedPath_ = false;
};

class CLVRotatedOval : public CLVRotatedRect {
public:
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    CLVRotatedOval() = default;
    explicit CLVRotatedOval(const CLVGraphic &source) : CLVRotatedRect(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The ellipse of the width and height about the own origin, in 40 cubics.
    BezierPath &masterRotatedRectPath() override;

    // Two crossings of a knife open the oval into two arcs meeting there; any other cut is the
    // path's.
    [[nodiscard]] bool acceptsKnifeCutPair() const override { return true; }
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // The centre and the ends of the two axes.
    [[nodiscard]] Index nSnappingPoints() const override { return 5; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    // The tape on the ellipse itself.
    void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags) override;
    [[nodiscard]] std::optional<CLVXMLElement> svgTurnedElement() override;

protected:
    [[nodiscard]] bool strokeJoinsShowOnOutline() const override { return false; }
};

// The arrow with its front and back ends exchanged; the same arrow when both ends are alike.
[[nodiscard]] std::shared_ptr<const CLVArrow> arrowWithEndsExchanged(const std::shared_ptr<const CLVArrow> &arrow);

template <class Kind>
std::shared_ptr<CLVGraphic> CLVRotatedRect::defaultInBounds(const Rect &bounds, double degrees)
{
    auto made = std::make_shared<Kind>();
    made->fillDefaultBounds(bounds, degrees);
    return made;
}

} // namespace velloran
