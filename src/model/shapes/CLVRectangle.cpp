// The rectangle's class, its outline builder, its bounds and its knobs; and the diamond.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ShapeLocks.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

// Keeps a rectangle, and the diamond derived from it, as a defining rectangle from which the path
// is built. Creation and resizing pass a rectangle through soundDefiningRect, and
// bezCreateWithRect then writes the outline and records the rectangle it used. Later requests for
// bounds are answered from that record instead of measuring the path. Outline, defining rectangle
// and hidden bounds must therefore change together, and loading drops the record because the
// loaded outline may differ.
constexpr Size kRectangleDefaultSize{100, 60};

} // namespace

CLVRectangle::CLVRectangle(const CLVGraphic &source) : CLVPolygon(source) {}

const CLVGraphicClass &CLVRectangle::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVRectangleClassName,
        .superclass = &CLVPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRectangle>,
        .menuNameKey = "Rectangle",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVRectangle>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .creationCursor = &CLVRectangle::creationCursorWithModifierFlags,
        .createsByDragging = true,
        .detailsPage = "Rect",
        .kindFacts = kindFacts(KindFact::PolygonOutline) | kindFacts(KindFact::IconSetFrame),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRectangle::graphicClass() const
{
    return staticGraphicClass();
}

// The class passed in decides what is made, which is how the diamond shares this code. Null is
// returned when the class has no make or its product is not a rectangle.
std::shared_ptr<CLVGraphic> CLVRectangle::defaultRectangleWithBounds(const CLVGraphicClass &graphicClass,
                                                                    const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *rectangle = graphicOfKind<CLVRectangle>(graphic.get());
    if (!rectangle)
        return nullptr;
    Rect box = bounds;
    if (box.width() == 0)
        box.size = kRectangleDefaultSize;
    if (const auto &style = rectangle->graphicStyle(); style && style->drawsLine())
        box = rectInset(box, style->lineWidth() / 2, style->lineWidth() / 2);
    rectangle->bezCreateWithRect(soundDefiningRect(box));
    rectangle->invalidateBounds();
    return graphic;
}

// A rectangle that draws neither fill nor line and has the default pattern and shadow. The style
// is changed in a mutable copy and set as a new object, so the style the rectangle started with is
// not altered.
std::shared_ptr<CLVRectangle> CLVRectangle::genericRectangle()
{
    auto rectangle = std::make_shared<CLVRectangle>();
    CLVMutableGraphicStyle style = rectangle->graphicStyle() ? CLVMutableGraphicStyle(*rectangle->graphicStyle())
                                                             : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setDrawsLine(false);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    rectangle->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    rectangle->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    return rectangle;
}

// The defining rectangle is carried over here so that the copy can answer for its bounds without
// measuring. When it is not valid, the copy gets a zero rectangle instead of the outdated values.
std::shared_ptr<CLVGraphic> CLVRectangle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPolygon::copyWithZone();
    if (auto *rectangle = graphicOfKind<CLVRectangle>(copy.get())) {
        rectangle->definingRect_ = definingRectValid_ ? definingRect_ : kZeroRect;
        rectangle->definingRectValid_ = definingRectValid_;
    }
    return copy;
}

// --- the outline protocol ------------------------------------------------------------------------

Rect CLVRectangle::soundDefiningRect(const Rect &rect)
{
    const double values[4] = {rect.minX(), rect.minY(), rect.width(), rect.height()};
    for (const double value : values) {
        if (!std::isfinite(value)) {
            // Keep what is finite of the origin; the outline collapses there.
            const double x = std::isfinite(rect.minX()) ? rect.minX() : 0;
            const double y = std::isfinite(rect.minY()) ? rect.minY() : 0;
            return {x, y, 0, 0};
        }
    }
    const Rect standard = rectStandardized(rect);
    // A finite origin and size may still overflow at the far corner.
    if (!std::isfinite(standard.maxX()) || !std::isfinite(standard.maxY()))
        return {standard.minX(), standard.minY(), 0, 0};
    return standard;
}

// Takes the rectangle as it is, so callers pass it through soundDefiningRect first. The reversal
// works on the open outline and the close is added afterwards, so both directions end in a
// closepath and have 5 elements.
void CLVRectangle::bezCreateWithRect(const Rect &rect)
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    p.moveTo({rect.minX(), rect.minY()});
    p.lineTo({rect.maxX(), rect.minY()});
    p.lineTo({rect.maxX(), rect.maxY()});
    p.lineTo({rect.minX(), rect.maxY()});
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        reversed.closePath();
        setBezPath(std::move(reversed));
    } else {
        p.closePath();
    }
    // Recorded in step with the outline, since generateHiddenBounds trusts this rectangle without
    // looking at the path.
    setValidDefiningRect(rect);
}

Rect CLVRectangle::storedBoundsForOutline()
{
    const Rect bounds = hiddenBounds();
    const Rect sound = soundDefiningRect(bounds);
    // A repaired rectangle is written back, so that the hidden bounds agree with the outline about
    // to be built. Bounds that are not a number also get here, because they never compare equal.
    if (!(sound == bounds)) {
        setHiddenBounds(sound);
        setHiddenBoundsValid(true);
    }
    return sound;
}

void CLVRectangle::bezCreate()
{
    bezCreateWithRect(storedBoundsForOutline());
}

void CLVRectangle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPolygon::loadPropertyListRepresentation(propertyList);
    // Must follow the base class's loading: a rectangle still marked valid would be returned by
    // generateHiddenBounds in place of the loaded bounds.
    definingRectValid_ = false;
    const PlistValue &bounds = propertyList.value(QString::fromLatin1(kGraphicBoundsKey));
    if (bounds.isString()) {
        setHiddenBounds(rectFromString(bounds.toString()));
        setHiddenBoundsValid(true);
    }
}

// --- bounds --------------------------------------------------------------------------------------

Rect CLVRectangle::generateHiddenBounds()
{
    if (definingRectValid_) {
        setHiddenBounds(definingRect_);
        setHiddenBoundsValid(true);
        return definingRect_;
    }
    const Rect bounds = CLVPolygon::generateHiddenBounds();
    setValidDefiningRect(bounds);
    return bounds;
}

Rect CLVRectangle::generateVisibleBounds()
{
    // Brushes, crossovers and exact bounds take the path graphic's own measure.
    if (brushIsOn() || exactBoundsRequired() || activeCrossOver())
        return CLVPolygon::generateVisibleBounds();
    Rect bounds = hiddenBounds();
    if (const auto &style = graphicStyle(); style && style->drawsLine())
        bounds = rectInset(bounds, -style->lineWidth() / 2, -style->lineWidth() / 2);
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVRectangle::generateSelectedBounds()
{
    if (brushIsOn() || exactBoundsRequired() || activeCrossOver())
        return CLVPolygon::generateSelectedBounds();
    const double handle = graphicController() ? graphicController()->graphicHalfHandleBoundsWidth() : 0;
    const auto &style = graphicStyle();
    const double halfLine = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double grow = std::max(handle, halfLine);
    const Rect bounds = rectInset(hiddenBounds(), -grow, -grow);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

void CLVRectangle::moveBoundsWithVector(double dx, double dy)
{
    // The defining rectangle has to move along, or the next generateHiddenBounds would put the
    // bounds back at the old place.
    definingRect_.origin = definingRect_.origin + Point{dx, dy};
    CLVPolygon::moveBoundsWithVector(dx, dy);
}

// --- knobs ---------------------------------------------------------------------------------------

void CLVRectangle::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
}

// resizeBounds changes the local rectangle in place and returns the knob now held, which may
// differ from the one passed in. The outline is rebuilt from the repaired rectangle, and the
// hidden bounds are then taken from definingRect_, not from the local one, so that they match the
// outline. didChange comes last, when all three agree.
Index CLVRectangle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    Rect bounds = hiddenBounds();
    const Index held = resizeBounds(bounds, knob, vector, modifierFlags);
    bezCreateWithRect(soundDefiningRect(bounds));
    setHiddenBounds(definingRect_);
    setHiddenBoundsValid(true);
    didChange();
    return held;
}

void CLVRectangle::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags)
{
    // The flag is only ever set here; releasing Command does not clear it in this method.
    if (modifierFlags & kCommandKeyModifierFlag)
        setFlag(kGraphicFlagKnobTracking, true);
}

// --- the diamond ---------------------------------------------------------------------------------

CLVDiamond::CLVDiamond()
{
    turnCenterLockOn(*this);
}

CLVDiamond::CLVDiamond(const CLVGraphic &source) : CLVRectangle(source)
{
    // Done after the base has been built from the source, so the lock is turned on whatever kind
    // of graphic the source was.
    turnCenterLockOn(*this);
}

const CLVGraphicClass &CLVDiamond::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVDiamondClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVDiamond>,
        .menuNameKey = "Diamond",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVDiamond>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "Diamond",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVDiamond::graphicClass() const
{
    return staticGraphicClass();
}

// The vertices are the midpoints of the box's sides: 0, 0, 100, 60 gives (50, 0), (100, 30), (50,
// 60), (0, 30). They touch all four sides, so the whole box remains the right defining rectangle,
// and the inherited bounds methods work unchanged.
void CLVDiamond::bezCreateWithRect(const Rect &rect)
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    p.moveTo({rect.midX(), rect.minY()});
    p.lineTo({rect.maxX(), rect.midY()});
    p.lineTo({rect.midX(), rect.maxY()});
    p.lineTo({rect.minX(), rect.midY()});
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        reversed.closePath();
        setBezPath(std::move(reversed));
    } else {
        p.closePath();
    }
    setValidDefiningRect(rect);
}

} // namespace velloran
