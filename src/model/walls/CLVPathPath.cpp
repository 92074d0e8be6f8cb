/*
 * Makes polyline walls, joins their ends when creation finishes, shapes and drags the handle that
 * steps the node join style, and lends the wall to the filled-shape conversion as a band. The
 * conversion writes its settings through the band generator into the wall's own spec and then asks
 * for the fill outline, so the wall it works on is changed. The node handle is laid out from the
 * vertices and the spec, and a drag reads the rail back from that handle's path before it changes
 * the spec. Wall outlines are kept between uses, so code that alters the spec or the vertices
 * directly has to invalidate them.
 */
#include "model/walls/CLVPathPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/filled/WallBandGenerator.h"

#include <cmath>

namespace velloran {

namespace {

// The size a default wall takes when it is given no width.
constexpr Size kPathPathDefaultSize{140, 75};
// The node handle's glyph in half handle widths: its height, and its rail's length.
constexpr double kNodeGlyphHeight = 2.1;
constexpr double kNodeGlyphLength = 7.0;

} // namespace

// The filled-shape conversion's view of the wall: the settings that make the band follow a
// stroked path, and the band.
class CLVPathPath::BandGenerator final : public WallBandGenerator {
public:
    explicit BandGenerator(CLVPathPath &wall) : wall_(wall) {}
    void setWallThickness(double thickness) override { wall_.mutableWallSpec().setWallThickness(thickness); }
    void setNodesWallJoinStyle(WallJoinStyle join) override
    {
        // The enum's value is stored as the settings code without translation, so the two
        // numberings have to agree.
        wall_.mutableWallSpec().setNodesWallJoinStyle(std::uint32_t(join));
    }
    void setMiterLimit(double limit) override { wall_.mutableWallSpec().setMiterLimit(limit); }
    void setAutoMate(bool flag) override { wall_.mutableWallSpec().setAutoMate(flag); }
    void setAllWallCornerShapes(WallCornerShape shape) override
    {
        // The spec keeps a shape for each corner; setting all four stops a shape left from the
        // source wall showing at one end.
        CLVWallSpec &spec = wall_.mutableWallSpec();
        const auto code = std::uint32_t(shape);
        spec.setStartLeftWallCornerShape(code);
        spec.setEndLeftWallCornerShape(code);
        spec.setEndRightWallCornerShape(code);
        spec.setStartRightWallCornerShape(code);
    }
    [[nodiscard]] BezierPath wallFillPath() override
    {
        // The settings above changed without the wall hearing of it.
        wall_.invalidateWallOutlines();
        // The qualified call bypasses virtual dispatch: an override of wallFillPath in a more
        // derived class is not used here.
        return wall_.CLVWallLine::wallFillPath();
    }

private:
    CLVPathPath &wall_;
};

CLVPathPath::CLVPathPath() = default;

// The band generator is not taken from the source. It holds a reference to the wall that made it,
// so the new wall builds its own on first request.
CLVPathPath::CLVPathPath(const CLVGraphic &source) : CLVWallFreePath(source) {}

// Defined here because destroying the unique_ptr member needs the complete BandGenerator, which
// the header only declares.
CLVPathPath::~CLVPathPath() = default;

const CLVGraphicClass &CLVPathPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVPathPath",
        .superclass = &CLVWallFreePath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPathPath>,
        .menuNameKey = "Path Path",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVPathPath>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Path",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPathPath::graphicClass() const
{
    return staticGraphicClass();
}

// The band generator is made on first request and kept, so later requests get the same object. The
// wall owns it, and the pointer answered is valid only while the wall lives.
GraphicRole *CLVPathPath::roleFor(RoleId id)
{
    if (id == WallBandGenerator::kRoleId) {
        if (!bandGenerator_)
            bandGenerator_ = std::make_unique<BandGenerator>(*this);
        return roleAs<WallBandGenerator>(bandGenerator_.get());
    }
    return CLVWallFreePath::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVPathPath::defaultGraphicWithZone(const Rect &bounds)
{
    return wallWithZone(bounds);
}

std::shared_ptr<CLVPathPath> CLVPathPath::wallWithZone(const Rect &bounds)
{
    Rect box = bounds;
    // A zero width replaces the height as well. Bounds at (10, 20) with width 0 give the vertices
    // (10, 95), (80, 20) and (150, 95).
    if (box.size.width == 0)
        box.size = kPathPathDefaultSize;
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath peak;
    peak.moveTo({x, y + h});
    peak.lineTo({x + w / 2, y});
    peak.lineTo({(x + w / 2) + w / 2, y + h});
    wall->setBezPath(std::move(peak));
    wall->invalidateBounds();
    return wall;
}

void CLVPathPath::lastPointBezInView(BezierCreationHost *view)
{
    CLVWallFreePath::lastPointBezInView(view);
    invalidateWallOutlines();
    invalidateBounds();
    // Without two elements there is no segment to join along. Ends that coincide also stop here,
    // so a polyline drawn back to its own start joins nothing.
    if (path().elementCount() < 2 || distanceBetweenPoints(startWallPoint(), endWallPoint()) <= 0)
        return;
    checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
}

void CLVPathPath::generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double angle)
{
    const std::vector<Point> vertices = wallVertices();
    // The angle passed in is kept for the start corners. For (0, 0), (100, 0), (100, 50) the end
    // sliders turn to 90 degrees, the direction of the last segment.
    if ((corner == MateFocusCorner::EndLeft || corner == MateFocusCorner::EndRight) && vertices.size() >= 2)
        angle = angleBetweenPoints(vertices[vertices.size() - 2], vertices.back());
    CLVWallFreePath::generateWallEndHandle(corner, hitRect, handle, angle);
}

std::uint32_t CLVPathPath::nodeHandleWallCornerShapeWithWallJoinStyle(std::uint32_t style)
{
    if (style == kWallJoinBevel)
        return kWallCornerRelief;
    if (style == kWallJoinRound)
        return kWallCornerMiter;
    return kWallCornerJoinedMiter;
}

void CLVPathPath::generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle)
{
    handle.removeAllPoints();
    const std::vector<Point> vertices = wallVertices();
    if (path().elementCount() < 3 || vertices.size() < 3) {
        hitRect = kZeroRect;
        return;
    }
    const double w = halfHandleWidth();
    BezierPath glyph;
    Rect glyphRect;
    generateWallEndHandleRect(glyphRect, glyph, nodeHandleWallCornerShapeWithWallJoinStyle(wallSpec().nodesWallJoinStyle()),
                              w);
    double m = wallSpec().wallThickness() * 0.5;
    if (const CLVGraphicStyle *style = graphicStyle().get(); style && style->drawsLine())
        m += style->lineWidth() * 0.5;
    // Distance from the centre line to the glyph's middle: half the glyph, the gap, then half the
    // wall and half its drawn stroke. With w = 4, thickness 10 and line width 1 that is 4.2 + gap
    // + 5.5.
    const double off = kNodeGlyphHeight * w * 0.5 + wallHandleBreakWithHalfHandleWidth(w) + m;
    const double a = angleBetweenPoints(vertices[0], vertices[1]);
    const double tau = angleDifference(angleBetweenPoints(vertices[1], vertices[2]), a);
    // The glyph's middle sits half its length back from the vertex, 14 for w = 4, so its far end
    // is level with the vertex.
    const double along = -kNodeGlyphLength * w * 0.5;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Outside the bend: on the left face for a bend to the right of the way, else on the right,
    // the glyph turned over so that its rail stays towards the wall.
    const bool leftOutside = tau < kPi;
    const Point t = leftOutside ? Point{along * c + off * s, along * s - off * c} : Point{along * c - off * s, along * s + off * c};
    const double flipY = leftOutside ? 1 : -1;
    // Mirroring comes before the rotation because the flips are along and across the segment, not
    // along the page's axes.
    const auto place = [&](Point p) {
        p.x = -p.x;
        p.y *= flipY;
        return vertices[1] + t + Point{p.x * c - p.y * s, p.x * s + p.y * c};
    };
    for (Index i = 0; i < glyph.elementCount(); ++i) {
        if (glyph.elementAt(i) == PathElement::ClosePath) {
            handle.closePath();
            continue;
        }
        const Point p = place(glyph.elementPoints(i).front());
        if (glyph.elementAt(i) == PathElement::MoveTo)
            handle.moveTo(p);
        else
            handle.lineTo(p);
    }
    if (handle.elementCount() > 0)
        hitRect = handle.bounds();
}

void CLVPathPath::resizeNodeKnobByVector(Point &vector, const Rect &)
{
    Point reference;
    Point rail;
    if (!fromHandlePath(nodeWallHandlePath(), &reference, &rail))
        return;
    const double railLength = distanceBetweenPoints(rail, Point{});
    if (railLength <= 0)
        return;
    // The drag projected on the rail, as a fraction of its length. With a rail of 28, a drag of 10
    // at 60 degrees to it gives 10 * 0.5 / 28, about 0.18; a drag against the rail gives a
    // negative fraction.
    const double f = std::cos(angleDifference(angleBetweenPoints(Point{}, vector), angleBetweenPoints(Point{}, rail)))
                     * distanceBetweenPoints(vector, Point{}) / railLength;
    const std::uint32_t style = wallSpec().nodesWallJoinStyle();
    const std::uint32_t stepped = resizeWallJoinStyle(style, f);
    if (stepped == style) {
        // A zero vector reports that nothing was stepped; after a step the vector keeps the value
        // it came with.
        vector = Point{};
        return;
    }
    // Registered before the change, while the spec still holds the style that undo has to bring
    // back.
    registerWallSpecUndo(wallSpec());
    mutableWallSpec().setNodesWallJoinStyle(stepped);
    didChange();
    checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
}

} // namespace velloran
