// PathRole: what callers ask of a path graphic, an editable BezierPath in document coordinates
// with its decorations (arrow heads, brush, crossover, text annotation) and its vertex knobs.
// Every path-like kind takes it (CLVBezier and the kinds built on it: plain, continuous and
// quadratic paths, freehand strokes, lines, polygons, rectangles, arcs, connectors, dimensions,
// walls); other graphics, groups included, answer none. Ask graphic.role<PathRole>() where code
// used to ask whether a graphic is a path.
//
// No setter here calls willChange or didChange: the caller brackets a change and registers undo.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAnnotation;
class CLVArrow;
class CLVBezier;
class CLVBrush;
class CLVCrossOver;
class CLVGraphic;

class PathRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Path;

    // The path graphic itself, for the path operations written against the kind (fillets,
    // trimming, annotation transfer).
    [[nodiscard]] virtual CLVBezier &pathGraphic() = 0;
    [[nodiscard]] virtual const CLVBezier &pathGraphic() const = 0;

    // --- the path ------------------------------------------------------------------------------

    [[nodiscard]] virtual const BezierPath &path() const = 0;
    // The path for editing in place.
    [[nodiscard]] virtual BezierPath &bezPath() = 0;
    virtual void setBezPath(BezierPath path) = 0;
    // What drawing, hit tests and the brush use: kinds that draw another outline answer it.
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForDrawing() = 0;
    // Shapes built from parameters rebuild their outline after loading and store no path.
    [[nodiscard]] virtual bool implementsBezCreate() const = 0;

    // --- decorations ---------------------------------------------------------------------------

    [[nodiscard]] virtual const std::shared_ptr<const CLVArrow> &arrow() const = 0;
    virtual void setArrow(std::shared_ptr<const CLVArrow> arrow) = 0;
    // The arrow is present and switched on.
    [[nodiscard]] virtual bool arrowIsOn() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<const CLVBrush> &brush() const = 0;
    virtual void setBrush(std::shared_ptr<const CLVBrush> brush) = 0;
    [[nodiscard]] virtual bool brushIsOn() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<const CLVCrossOver> &crossOver() const = 0;
    virtual void setCrossOver(std::shared_ptr<const CLVCrossOver> crossOver) = 0;
    [[nodiscard]] virtual CLVAnnotation *annotation() const = 0;
    virtual void setAnnotation(std::unique_ptr<CLVAnnotation> annotation) = 0;
    // The annotation is present and in use.
    [[nodiscard]] virtual bool annotationInUse() const = 0;
    // The crossover is present and active.
    [[nodiscard]] virtual bool activeCrossOver() const = 0;

    // --- vertices ------------------------------------------------------------------------------

    [[nodiscard]] virtual Index lastTickledVertex() const = 0;
    virtual void setLastTickledVertex(Index index) = 0;
    // The vertex knob under the point (kBezierFirstVertexKnob + element), 0 for none.
    [[nodiscard]] virtual Index nodeUnderPoint(Point point) = 0;
    // Whether the knife may snap to the vertex of element `index` and drop it.
    [[nodiscard]] virtual bool acceptsDropVertex(Index index) const = 0;
    // Every two segments become one cubic through the same points, as a plain path.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> halveVertices() = 0;
    // One graphic per element after the first move: lines, curves, quadratics.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> chopBezToCurves() = 0;

    // --- conversions ---------------------------------------------------------------------------

    // One new path through the midpoints of the old segments, pulled by the factor; the receiver
    // is not changed.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> shapePathWithFactor(double factor) = 0;
    // Every segment split in two halves.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> doubleVertices() = 0;
    // The path closed (a polygon through the vertices for the path kinds that take it).
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> convertToClosed() = 0;
    // One dashed line per pen jump, in path order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> joinLines() = 0;
    // One graphic per subpath of the drawn outline.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> unjoinGraphicPath() = 0;
    // The corners rounded (or cut, as the type says) at the radius; nothing for kinds without
    // corners to round.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> filletWithRadius(double radius, int type,
                                                                                 bool addCircles) = 0;
    // The corner where this path and the other graphic meet, as one new graphic; nothing when
    // the other is no path or the ends are parallel.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> filletWithGraphic(CLVGraphic &other, double radius,
                                                                                  int type, Point *circleCenter) = 0;

protected:
    ~PathRole() = default;
};

// The path graphic a graphic is, through its role; none for none and for any other graphic.
template <class Graphic>
[[nodiscard]] auto pathGraphicOf(Graphic *graphic) -> decltype(&graphic->template role<PathRole>()->pathGraphic())
{
    auto *role = graphic ? graphic->template role<PathRole>() : nullptr;
    return role ? &role->pathGraphic() : nullptr;
}

// The same for a shared graphic, sharing its ownership (sharedGraphicOf); none for none and for
// any other graphic.
template <class Graphic>
[[nodiscard]] auto pathGraphicPointerOf(const std::shared_ptr<Graphic> &graphic)
{
    return sharedGraphicOf(graphic, pathGraphicOf(graphic.get()));
}

} // namespace velloran
