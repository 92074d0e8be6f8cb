// The radius rectangle's class, its radii and their keys, its outline builder and its knobs.
#include "model/shapes/rounded/CLVRadiusRectangle.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "geometry/PathWeld.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/rounded/RoundedRectPath.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Indexed by corner number in both the writing and the loading loop, so the order here must stay
// that of radia_. Swapping two entries would move radii to other corners in stored documents.
constexpr std::array<const char *, 4> kRadiusRectangleKeys = {kRadiusRectangleRadius0Key, kRadiusRectangleRadius1Key,
                                                              kRadiusRectangleRadius2Key, kRadiusRectangleRadius3Key};
constexpr Size kRadiusRectangleHolderSize{100, 60};

// The corner point of a corner of the rectangle: 0 top-left, then clockwise on screen.
Point radiusRectangleCornerPoint(const Rect &r, int corner)
{
    // Corner 0 has no case of its own and is answered by the default, together with any number
    // outside 1 to 3.
    switch (corner) {
    case 1:
        return {r.maxX(), r.minY()};
    case 2:
        return {r.maxX(), r.maxY()};
    case 3:
        return {r.minX(), r.maxY()};
    default:
        return {r.minX(), r.minY()};
    }
}

// The corners that share the horizontal and the vertical side with a corner.
constexpr std::array<int, 4> kHorizontalNeighbour = {1, 0, 3, 2};
// For corner 1, top-right, the tables give 0 along the top side and 2 down the right side. Each
// table is its own inverse, so a pair of neighbours names each other.
constexpr std::array<int, 4> kVerticalNeighbour = {3, 2, 1, 0};

} // namespace

const CLVGraphicClass &CLVRadiusRectangle::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVRadiusRectangleClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRadiusRectangle>,
        .menuNameKey = "Radius Rectangle",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVRadiusRectangle>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "RadiusRectangle",
        .detailsPageForSubclasses = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRadiusRectangle::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVRadiusRectangle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVRectangle::copyWithZone();
    // The base hands the copy back as a plain graphic, so the radii are carried over only when it
    // really is of this kind. They are the stored values, not those fitted to the present size.
    if (auto *rectangle = graphicOfKind<CLVRadiusRectangle>(copy.get()))
        rectangle->radia_ = radia_;
    return copy;
}

std::shared_ptr<CLVRadiusRectangle> CLVRadiusRectangle::propertyHolderRadiusRectangleWithSize(double width,
                                                                                             double height)
{
    auto holder = std::make_shared<CLVRadiusRectangle>();
    holder->loadNullProperties();
    holder->setRadius(0.02 * width, 0);
    holder->setRadius(0.14 * width, 1);
    holder->setRadius(0.02 * width, 2);
    holder->setRadius(0.02 * width, 3);
    // The radii have to be set before this build, because setRadius changes only the number and
    // leaves the outline as it was.
    holder->bezCreateWithRect({0, 0, width, height});
    holder->invalidateBounds();
    return holder;
}

std::shared_ptr<CLVRadiusRectangle> CLVRadiusRectangle::propertyHolderRadiusRectangle()
{
    // A width of 100 gives radii 2, 14, 2 and 2. The largest sum on a side is 16, below both 100
    // and 60, so the sample is drawn with its radii unreduced.
    return propertyHolderRadiusRectangleWithSize(kRadiusRectangleHolderSize.width, kRadiusRectangleHolderSize.height);
}

// --- the radius protocol ---------------------------------------------------------------------------

void CLVRadiusRectangle::checkRadius(int cornerA, int cornerB, double side)
{
    double c = radiusForCorner(cornerA);
    double d = radiusForCorner(cornerB);
    const double e = c + d;
    // Radii that fit, or fill the side exactly, are left untouched. The second test also leaves a
    // pair alone when neither radius is positive, even if the side is smaller than their sum.
    if (e <= side || !(c > 0 || d > 0))
        return;
    // The larger radius takes the remainder, so that the two fill the side exactly.
    if (c > d) {
        // With radii 60 and 30 on a side of 60, d becomes 30 * 60 / 90 = 20 and c the remaining
        // 40. Taking c by subtraction instead of a second scaling keeps rounding from pushing the
        // sum past the side.
        d = d * side / e;
        c = side - d;
    } else {
        c = c * side / e;
        d = side - c;
    }
    setRadius(c, cornerA);
    setRadius(d, cornerB);
}

void CLVRadiusRectangle::adjustRadiForRectangle(const Rect &rect)
{
    // Each step sees what the steps before it left, so equal radii can end unequal.
    checkRadius(0, 1, rect.width());
    // Four radii of 10 in a 10 by 10 square show the effect: the top side leaves 5 and 5, the
    // right side then 3.33 and 6.67, the bottom 4 and 6, the left 5.45 and 4.55. One round is
    // enough for radii that are not negative, since a later step only lowers them and cannot
    // overfill a side already fitted.
    checkRadius(1, 2, rect.height());
    checkRadius(2, 3, rect.width());
    checkRadius(3, 0, rect.height());
}

double CLVRadiusRectangle::checkForMaxCornerRadius(double radius, const Rect &rect)
{
    // Caps from above only: in a 100 by 60 rectangle a radius of 45 becomes 30, while a smaller or
    // negative one comes back unchanged.
    return std::min({radius, rect.width() / 2, rect.height() / 2});
}

// --- outline ---------------------------------------------------------------------------------------

void CLVRadiusRectangle::bezCreateWithRect(const Rect &rect)
{
    // The fitting below writes into radia_ itself, so the user's values are set aside first.
    // Without the copy every build in a small rectangle would shrink them for good.
    const std::array<double, 4> stored = radia_;
    BezierPath &p = bezPath();
    p.removeAllPoints();
    adjustRadiForRectangle(rect);
    appendRoundedRectOutline(p, radia_, rect, RoundedCornerStyle::Circular);
    closeRadiusOutline();
    radia_ = stored;
    setValidDefiningRect(rect);
}

void CLVRadiusRectangle::drawInvertedRadiusRect(const Rect &rect)
{
    const std::array<double, 4> stored = radia_;
    BezierPath &p = bezPath();
    p.removeAllPoints();
    adjustRadiForRectangle(rect);
    appendRoundedRectOutline(p, radia_, rect, RoundedCornerStyle::Concave);
    closeRadiusOutline();
    radia_ = stored;
}

void CLVRadiusRectangle::buildFittedCornerOutline(const Rect &rect, CornerOutlineWalk walk)
{
    const std::array<double, 4> stored = radia_;
    BezierPath &p = bezPath();
    p.removeAllPoints();
    adjustRadiForRectangle(rect);
    // The walk has to run between the fitting and the restore, because it reads radia_ by
    // reference and must see the fitted values.
    walk(p, radia_, rect);
    closeRadiusOutline();
    radia_ = stored;
    setValidDefiningRect(rect);
}

void CLVRadiusRectangle::closeRadiusOutline()
{
    BezierPath &p = bezPath();
    // The walks run in one direction only, so a reversed shape is turned round here, once the
    // whole outline is in place. The turned path is a separate object that replaces the old one,
    // and it is closed after the turn.
    if (!reversedPath()) {
        p.closePath();
        return;
    }
    BezierPath reversed = velloran::reversePath(p);
    reversed.closePath();
    setBezPath(std::move(reversed));
}

PlistDictionary CLVRadiusRectangle::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary dictionary = CLVRectangle::propertyListWith(writing);
    const int digits = writing.digits;
    // What gets written is the stored radius, even when the drawn one is smaller, because each
    // build puts the stored values back before it returns.
    for (int corner = 0; corner < 4; ++corner)
        dictionary.insert(QString::fromLatin1(kRadiusRectangleKeys[corner]),
                          PlistValue::string(compactNumberString(digits, radia_[corner])));
    return dictionary;
}

void CLVRadiusRectangle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectangle::loadPropertyListRepresentation(propertyList);
    for (int corner = 0; corner < 4; ++corner) {
        const PlistValue &value = propertyList.value(QString::fromLatin1(kRadiusRectangleKeys[corner]));
        if (value.isNone())
            continue;
        // A radius that is no finite number would leave the outline without points.
        const double radius = plistDoubleValue(value);
        // Each corner is judged by itself, so one bad value does not stop the other three from
        // loading. Zero, negative and oversized radii are accepted; oversized ones are fitted when
        // the outline is built.
        if (std::isfinite(radius))
            radia_[corner] = radius;
    }
}

// --- knobs -----------------------------------------------------------------------------------------

Point CLVRadiusRectangle::pointForKnob(Index knob)
{
    // Knobs above the last bounds knob belong to the radii; the rest keep the answer of the basic
    // graphic.
    return knob > kBottomRightKnob ? radiusRectPointForKnob(knob) : graphicPointForKnob(knob);
}

Point CLVRadiusRectangle::radiusRectPointForKnob(Index knob)
{
    const Rect r = hiddenBounds();
    switch (knob) {
    case 9:
        // The arc centre lies one radius in from both sides, so a knob moves on the diagonal from
        // its corner: radius 10 in a rectangle at the origin puts knob 9 at (10, 10).
        return {r.minX() + radia_[0], r.minY() + radia_[0]};
    case 10:
        return {r.maxX() - radia_[1], r.minY() + radia_[1]};
    case 11:
        return {r.maxX() - radia_[2], r.maxY() - radia_[2]};
    case 12:
        return {r.minX() + radia_[3], r.maxY() - radia_[3]};
    default:
        return r.origin;
    }
}

Index CLVRadiusRectangle::knobUnderPoint(Point point)
{
    // When several radius knobs coincide the lowest number wins. In a 100 by 100 square with four
    // radii of 50 all of them sit in the centre, and knob 9, corner 0, is the one caught.
    for (Index knob = 9; knob <= 12; ++knob)
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    return graphicKnobUnderPoint(point);
}

void CLVRadiusRectangle::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
    if (!matchedGroupNested())
        drawCornerRadiusHandlesInView(view);
}

void CLVRadiusRectangle::drawCornerRadiusHandlesInView(GraphicViewHost *view)
{
    const GraphicsColor color = controlHandleColor();
    // The plain handles come first so that the highlighted one, drawn again at the same place,
    // ends up on top. Adding 9 to the last dragged corner gives its knob, the reverse of the step
    // in resizeByMovingKnob.
    for (Index knob = 9; knob <= 12; ++knob)
        drawHandleAtPoint(pointForKnob(knob), view, color);
    // The corner dragged last, while the document shows its highlighters.
    if (const CLVDocument *document = graphicDocument(); document && document->highlightersOn())
        drawHandleAtPoint(pointForKnob(lastTickledVertex() + 9), view, controlHandleHighlightColor());
}

Index CLVRadiusRectangle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= kBottomRightKnob) {
        Rect bounds = hiddenBounds();
        // Works on a local copy of the bounds; the shape takes the new rectangle only after it has
        // passed through soundDefiningRect. The result is handed back to the caller as the knob to
        // go on with.
        const Index held = resizeBounds(bounds, knob, vector, modifierFlags);
        const Rect sound = soundDefiningRect(bounds);
        // Only here are the stored radii themselves limited to the new size.
        adjustRadiForRectangle(sound);
        // The outline, the stored bounds and the valid flag are all brought to the same rectangle
        // before didChange is called, so whoever reacts to the change finds them in agreement.
        bezCreateWithRect(sound);
        setHiddenBounds(sound);
        setHiddenBoundsValid(true);
        didChange();
        return held;
    }
    const Rect r = hiddenBounds();
    const Point before = pointForKnob(knob);
    const Point moved = before + vector;
    // A drag that would leave the rectangle is ignored as a whole: radii, outline and the caller's
    // vector stay as they are.
    if (!rectContainsPoint(r, moved))
        return knob;
    // Knobs 9 to 12 become corners 0 to 3, and the clamp keeps the array accesses below in range.
    const int corner = limitCornerNumber(int(knob - 9));
    const Point cornerPoint = radiusRectangleCornerPoint(r, corner);
    double radius = (std::abs(moved.x - cornerPoint.x) + std::abs(moved.y - cornerPoint.y)) / 2;
    // The neighbours along both sides keep their room.
    radius = std::min(radius, r.width() - radia_[kHorizontalNeighbour[corner]]);
    // With a height of 60 and a neighbour of 20 on the vertical side, the dragged radius stops at
    // 40. The neighbour's radius is never reduced to make room.
    radius = std::min(radius, r.height() - radia_[kVerticalNeighbour[corner]]);
    // The limit above was worked out from the neighbours' old radii, which Command now overwrites.
    // Four equal copies may therefore overfill a side, and the build below fits them for drawing.
    if (modifierFlags & kCommandKeyModifierFlag)
        radia_.fill(radius);
    else
        radia_[corner] = radius;
    setLastTickledVertex(corner);
    bezCreateWithRect(r);
    // The caller gets the movement that really happened. From (10, 10) at corner 0 of a rectangle
    // at the origin, a vector of (10, 0) gives the radius (20 + 10) / 2 = 15, so the knob lands on
    // (15, 15) and the vector becomes (5, 5).
    vector = pointForKnob(knob) - before;
    return knob;
}

} // namespace velloran
