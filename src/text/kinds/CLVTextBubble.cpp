// The bubble's class, its tip parameters and their keys, handle points, the bubble transform, the
// outline cache, bounds, hit testing and conversion to plain paths.
#include "text/kinds/CLVTextBubble.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "geometry/StrokeBounds.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/CLVBezier.h"
#include "text/kinds/TextBubbleDefaults.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Used by defaultGraphicOfClass when the given width is exactly 0; the given origin is kept.
constexpr Size kBubbleDefaultSize{100, 50};
// Without a window: the minimum line width, half a handle, the handles' room and the hit margin.
constexpr double kBubbleFallbackMinLineWidth = 0.5;
constexpr double kBubbleFallbackHalfHandle = 4;
constexpr double kBubbleFallbackHandleBounds = 5;
constexpr double kBubbleFallbackHitDistance = 4;
// Limits that keep a damaged file's tip values drawable.
constexpr double kBubbleMaxLengthFract = 100;
// A fraction of sizeMeasure, not of the edge: at 1 the base of a 100 x 50 box is 75 wide.
constexpr double kBubbleMaxBaseWidthFract = 1;
constexpr double kBubbleMaxBendDegrees = 60;
constexpr double kBubbleMaxRadius = 1e6;

// std::clamp lets NaN through, because every comparison with it is false, so values pass through
// here first. Infinity also becomes the fallback instead of the nearest limit.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// --- class -----------------------------------------------------------------------------------

const CLVGraphicClass &CLVTextBubble::staticGraphicClass()
{
    // One shared instance, since classes are told apart by address (see acceptsConvertToClass).
    // The makeDefault lambda calls staticGraphicClass again, which is fine because it runs only
    // after this initialisation is complete.
    static const CLVGraphicClass graphicClass{
        .name = kCLVTextBubbleClassName,
        .superclass = &CLVTextArea::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVTextBubble>,
        .menuNameKey = "Text Bubble",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicOfClass(staticGraphicClass(), bounds); },
    };
    return graphicClass;
}

const CLVGraphicClass &CLVTextBubble::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVTextBubble::roleFor(RoleId role)
{
    switch (role) {
    // The bubble is its own knob role, as it also derives from KnobEditingRole; other roles are
    // left to the text area.
    case RoleId::Knobs: return roleAs<KnobEditingRole>(this);
    default: return CLVTextArea::roleFor(role);
    }
}

CLVTextBubble::CLVTextBubble()
{
    // The edge is derived from the fractions: across 0 and down 0.3, the initial values, give the
    // left edge.
    updateEdgeForTip();
}

CLVTextBubble::~CLVTextBubble() = default;

// Works for the subclasses too, since the object comes from the class passed in. Answers null when
// that class has no maker or makes something that is not a bubble.
std::shared_ptr<CLVGraphic> CLVTextBubble::defaultGraphicOfClass(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *bubble = graphicOfKind<CLVTextBubble>(graphic.get());
    if (!bubble)
        return nullptr;
    // Made outside any drawing: the factory bubble.
    bubble->loadPropertyListRepresentation(defaultTxtBubbleProperties(DocumentServices::none()));
    Rect sized = bounds;
    // Only the width is tested: a height of 0 beside a non-zero width stays as given.
    if (bounds.width() == 0)
        sized.size = kBubbleDefaultSize;
    // Set after the default properties are loaded, so that the requested box is the one that
    // stays.
    bubble->setHiddenBounds(sized);
    bubble->setHiddenBoundsValid(true);
    // Both rectangles are derived from the box and outline, so they are marked stale and generated
    // again on demand.
    bubble->setVisibleBoundsValid(false);
    bubble->setSelectedBoundsValid(false);
    bubble->invalidateBubblePath();
    return graphic;
}

// The tip values belong to this class, so they are put in once the text area has made its copy. A
// result that is not a bubble is returned untouched.
std::shared_ptr<CLVGraphic> CLVTextBubble::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTextArea::copyWithZone();
    if (auto *bubble = graphicOfKind<CLVTextBubble>(copy.get()))
        copyTipInto(*bubble);
    return copy;
}

std::shared_ptr<CLVGraphic> CLVTextBubble::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTextArea::copyIncludingConnectionsWithZone();
    if (auto *bubble = graphicOfKind<CLVTextBubble>(copy.get()))
        copyTipInto(*bubble);
    return copy;
}

// --- tip parameters ----------------------------------------------------------------------------

void CLVTextBubble::copyTipInto(CLVTextBubble &copy) const
{
    copy.setPositionAcrossFractTip(positionAcrossFractTip_);
    copy.setPositionDownFractTip(positionDownFractTip_);
    copy.setBaseWidthFractTip(baseWidthFractTip_);
    copy.setLengthFractTip(lengthFractTip_);
    copy.setAngleFromNormalDegreesTip(angleFromNormalDegreesTip_);
    copy.setAngleBendDegreesTip(angleBendDegreesTip_);
    copy.setRadiusTextBubble(radiusTextBubble_);
    // Must follow both position setters, or the copy would keep the edge of its former position.
    copy.updateEdgeForTip();
    copy.invalidateBubblePath();
}


// Down is tested before across: (0, 0) is top, (0, 1) bottom, (0, 0.3) left and (1, 0.3) right. A
// position inside the box, such as (0.5, 0.5), also falls to the right edge, where baseHandlePoint
// then uses the down fraction alone.
void CLVTextBubble::updateEdgeForTip()
{
    // Exact comparisons: a corner belongs to the top or bottom edge.
    if (positionDownFractTip_ == 0)
        edgeForTip_ = kTextBubbleEdgeTop;
    else if (positionDownFractTip_ == 1)
        edgeForTip_ = kTextBubbleEdgeBottom;
    else if (positionAcrossFractTip_ == 0)
        edgeForTip_ = kTextBubbleEdgeLeft;
    else
        edgeForTip_ = kTextBubbleEdgeRight;
}

// Angles follow canvas coordinates with y growing downwards, so the top edge's normal is 3π/2,
// whose sine of -1 leads to smaller y.
double CLVTextBubble::edgeNormalRadians(std::uint64_t edge)
{
    switch (edge) {
    case kTextBubbleEdgeLeft: return kPi;
    case kTextBubbleEdgeTop: return 3 * kPi / 2;
    case kTextBubbleEdgeRight: return 0;
    case kTextBubbleEdgeBottom: return kPi / 2;
    default: return 0;
    }
}

// Scales the tip with the box: 100 x 50 gives 75, so a length fraction of 0.25 is 18.75 points and
// a base fraction of 0.1 is 7.5.
double CLVTextBubble::sizeMeasure()
{
    const Rect box = hiddenBounds();
    return (box.width() + box.height()) / 2;
}

// The fallbacks repeat the fields' initial values, so a value that is not finite ends as in a
// fresh bubble: an infinite length becomes 0.25, while a finite 250 becomes 100.
void CLVTextBubble::clampTipValues()
{
    positionAcrossFractTip_ = std::clamp(finiteOr(positionAcrossFractTip_, 0), 0.0, 1.0);
    positionDownFractTip_ = std::clamp(finiteOr(positionDownFractTip_, 0.3), 0.0, 1.0);
    baseWidthFractTip_ = std::clamp(finiteOr(baseWidthFractTip_, 0.1), 0.0, kBubbleMaxBaseWidthFract);
    lengthFractTip_ = std::clamp(finiteOr(lengthFractTip_, 0.25), 0.0, kBubbleMaxLengthFract);
    // Wrapped by normalizeAngle instead of clamped, since directions repeat after a full turn.
    angleFromNormalDegreesTip_ = degreesFromRadians(normalizeAngle(radiansFromDegrees(finiteOr(angleFromNormalDegreesTip_, 15))));
    angleBendDegreesTip_ = std::clamp(finiteOr(angleBendDegreesTip_, 0), -kBubbleMaxBendDegrees, kBubbleMaxBendDegrees);
    radiusTextBubble_ = std::clamp(finiteOr(radiusTextBubble_, 10), 0.0, kBubbleMaxRadius);
}

// --- handle points -----------------------------------------------------------------------------

double CLVTextBubble::bubbleHalfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : kBubbleFallbackHalfHandle;
}

// Only the fraction running along the tip's edge counts. With a 100 x 50 box at the origin, the
// left edge and down 0.3 give (0, 15). The tip, bend and width handles all start from this virtual
// call, so a kind that overrides it moves them too.
Point CLVTextBubble::baseHandlePoint()
{
    const Rect box = hiddenBounds();
    const double x = box.minX(), y = box.minY(), w = box.width(), h = box.height();
    switch (edgeForTip_) {
    case kTextBubbleEdgeLeft: return {x, y + positionDownFractTip_ * h};
    case kTextBubbleEdgeTop: return {x + positionAcrossFractTip_ * w, y};
    case kTextBubbleEdgeRight: return {x + w, y + positionDownFractTip_ * h};
    case kTextBubbleEdgeBottom: return {x + positionAcrossFractTip_ * w, y + h};
    default: return {x, y};
    }
}

Point CLVTextBubble::tipHandlePointWithLength(double length, double degrees)
{
    const Point base = baseHandlePoint();
    // The edge is unsigned, so this one comparison catches every value outside 0 to 3.
    if (edgeForTip_ > kTextBubbleEdgeBottom)
        return base;
    // The angle is measured from the edge's outward normal. Left edge, base (0, 15), length 18.75
    // and 15 degrees: theta is 195 degrees and the point is about (-18.1, 10.1).
    const double theta = normalizeAngle(edgeNormalRadians(edgeForTip_) + radiansFromDegrees(degrees));
    return {base.x + length * std::cos(theta), base.y + length * std::sin(theta)};
}

Point CLVTextBubble::tipHandlePoint()
{
    return tipHandlePointWithLength(tipHeight(), angleFromNormalDegreesTip_);
}

// Sits at half the tip's length, turned by the bend on top of the tip's angle; with a bend of 0 it
// is the midpoint between base and tip.
Point CLVTextBubble::bendHandlePoint()
{
    return tipHandlePointWithLength(tipHeight() / 2, angleFromNormalDegreesTip_ + angleBendDegreesTip_);
}

Point CLVTextBubble::baseWidthHandlePoint()
{
    const Point base = baseHandlePoint();
    // The extra half handle puts the knob just past the end of the base. A base 7.5 wide with a
    // half handle of 4 gives 7.75, so on the left edge a base at (0, 15) has its width knob at (0,
    // 7.25).
    const double a = tipBase() / 2 + bubbleHalfHandleWidth();
    // The offset runs clockwise round the box: up the left edge, rightwards along the top, down
    // the right, leftwards along the bottom.
    switch (edgeForTip_) {
    case kTextBubbleEdgeLeft: return {base.x, base.y - a};
    case kTextBubbleEdgeTop: return {base.x + a, base.y};
    case kTextBubbleEdgeRight: return {base.x, base.y + a};
    case kTextBubbleEdgeBottom: return {base.x - a, base.y};
    default: return base;
    }
}

// Measured inwards from the lower left corner by the stored radius: radius 10 in a 100 x 50 box at
// the origin gives (10, 40).
Point CLVTextBubble::radiusHandlePoint()
{
    const Rect box = hiddenBounds();
    return {box.minX() + radiusTextBubble_, box.maxY() - radiusTextBubble_};
}

// --- outline and transform -----------------------------------------------------------------------

BezierPath CLVTextBubble::coreTextBoxPath()
{
    return BezierPath::withRect(hiddenBounds());
}

// Measures the outline, not the box, so a tip the kind draws is included. Asking for it can
// trigger a rebuild through textBoxPath.
Rect CLVTextBubble::coreTextBubbleRect()
{
    const BezierPath outline = textBoxPath();
    return outline.elementCount() >= 1 ? outline.bounds() : Rect{};
}

void CLVTextBubble::buildBubblePath(BezierPath &path)
{
    path = coreTextBoxPath();
}

BezierPath CLVTextBubble::textBoxPath()
{
    if (!textBubblePathValid_) {
        textBubblePath_.removeAllPoints();
        // The cache still counts as invalid here, so a buildBubblePath override must not call
        // textBoxPath or coreTextBubbleRect: that would recurse without end.
        buildBubblePath(textBubblePath_);
        textBubblePathValid_ = true;
        // The rubber-band path is made from this outline, so a new outline makes it stale.
        invalidateBezPathForRubberbandSelect();
    }
    return textBubblePath_;
}

// Replaces the path only; the valid flag is left as it was, so a path put in while the cache is
// invalid is overwritten by the next textBoxPath.
void CLVTextBubble::setCachedBubblePath(BezierPath path)
{
    textBubblePath_ = std::move(path);
}

// Nothing refreshes these matrices when the box or angle changes, so call this before each use of
// combinedBubbleTrans_. The order is centre to origin, turn, then back, which keeps the centre
// fixed: a half turn of a 100 x 50 box at the origin takes (0, 15) to (100, 35).
void CLVTextBubble::loadBubbleTransform()
{
    const Point centre = hiddenBounds().center();
    backToOriginBubbleTrans_ = AffineTransform::translation(-centre.x, -centre.y);
    spinBubbleTrans_ = AffineTransform::rotationRadians(rotateRadiansText());
    backFromOriginBubbleTrans_ = AffineTransform::translation(centre.x, centre.y);
    combinedBubbleTrans_ = backToOriginBubbleTrans_;
    combinedBubbleTrans_.append(spinBubbleTrans_);
    combinedBubbleTrans_.append(backFromOriginBubbleTrans_);
}

Point CLVTextBubble::mappedBubblePoint(Point point)
{
    loadBubbleTransform();
    return combinedBubbleTrans_.transformPoint(point);
}

// Made at first use, then the same object for every caller in this bubble, so don't count on its
// contents between calls.
CLVBezSegment &CLVTextBubble::scratchSegment()
{
    if (!tmpBezSeg_)
        tmpBezSeg_ = std::make_shared<CLVBezSegment>();
    return *tmpBezSeg_;
}

// --- graphic protocol ------------------------------------------------------------------------------

void CLVTextBubble::didChange()
{
    // Cleared before the base call, so that an outline requested during it is built from the new
    // state.
    textBubblePathValid_ = false;
    CLVTextArea::didChange();
}

void CLVTextBubble::moveBoundsWithVector(double dx, double dy)
{
    // Read before the base move, which may clear the flag. An outline that was already stale stays
    // stale and is built at the new place later.
    const bool wasValid = textBubblePathValid_;
    CLVTextArea::moveBoundsWithVector(dx, dy);
    // A move translates the cached outline instead of building it again.
    if (wasValid) {
        // The vector is applied once, here, so this relies on the base move leaving the cached
        // path alone. The kind's own caches must shift by the same vector, or they would part from
        // the outline.
        textBubblePath_.transform(AffineTransform::translation(dx, dy));
        translateBubbleCaches({dx, dy});
        textBubblePathValid_ = true;
    }
}

// Gathers everything in the unturned frame first and turns the resulting rectangle last, then
// stores it with its valid flag.
Rect CLVTextBubble::generateVisibleBounds()
{
    Rect bounds = coreTextBubbleRect();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine()) {
        const DocumentControllerHost *controller = graphicController();
        const double minimum = controller ? controller->minLineWidth() : kBubbleFallbackMinLineWidth;
        const double width = std::max(style->lineWidth(), minimum);
        // A stroke is centred on its path, so half the width lies outside: 1.5 points on each side
        // for a 3 point line.
        bounds = rectInset(bounds, -width / 2, -width / 2);
        // textBoxPath returns by value, so applying the style here does not alter the cached
        // outline.
        BezierPath outline = textBoxPath();
        style->applyStyleToBezier(outline, minimum);
        // Half the width is not enough where a join at the sharp tip or a cap reaches further, so
        // the real stroke extent is added.
        bounds = unionRectWithLines(bounds, strokeBoundsWithDrawsLine(outline, true, width, unsigned(style->lineCapStyle()),
                                                                     unsigned(style->lineJoinStyle()), style->miterLimit()));
        for (const BezierPath &extra : bubbleExtraPaths()) {
            if (!extra.isEmpty())
                bounds = unionRectWithLines(bounds, rectInset(extra.bounds(), -width / 2, -width / 2));
        }
    }
    // The threshold is about 0.86 degrees; a smaller turn keeps the unturned rectangle.
    if (std::fabs(rotateRadiansText()) > kBubbleRotationThreshold)
        bounds = spinBoundsWithRect(bounds);
    bounds = rectInset(bounds, -1, -1);
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    return bounds;
}

Rect CLVTextBubble::generateSelectedBounds()
{
    const DocumentControllerHost *controller = graphicController();
    double handleRoom = controller ? controller->graphicHalfHandleBoundsWidth() : kBubbleFallbackHandleBounds;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() / 2 : 1;
    const Rect core = coreTextBubbleRect();
    Rect bounds = rectUnion(rectInset(core, -handleRoom, -handleRoom), rectInset(core, -line, -line));
    if (std::fabs(rotateRadiansText()) > kBubbleRotationThreshold)
        bounds = spinBoundsWithRect(bounds);
    bounds = rectInset(bounds, -1, -1);
    // The arc and the handle points below are mapped one by one, so the matrices must be current
    // here.
    loadBubbleTransform();
    if (bendHandleArcPath_.elementCount() > 1) {
        handleRoom *= 0.8;
        const Rect arc = bendHandleArcPath_.transformed(combinedBubbleTrans_).bounds();
        bounds = rectUnion(bounds, rectInset(arc, -handleRoom, -handleRoom));
    }
    const double half = line + handleRoom;
    // These handles can lie well outside the outline, so each adds its own square round its mapped
    // point. They are added after the box was turned, as they are already in canvas position.
    for (const Point point : {tipHandlePoint(), bendHandlePoint(), baseWidthHandlePoint(), baseHandlePoint()}) {
        const Point mapped = combinedBubbleTrans_.transformPoint(point);
        bounds = rectUnion(bounds, {{mapped.x - half, mapped.y - half}, {2 * half, 2 * half}});
    }
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// Goes from cheap to costly: the selection rectangle, then the knobs, then the shapes themselves.
// A point outside selectionBounds is refused at once, so those bounds must cover every handle that
// is to be caught.
bool CLVTextBubble::graphicIsUnderPoint(Point point)
{
    if (!rectContainsPoint(selectionBounds(), point))
        return false;
    // Handles count only while the bubble is selected, and they may lie away from the outline.
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    const DocumentControllerHost *controller = graphicController();
    const double hitDistance = controller ? controller->graphicHitDistance() : kBubbleFallbackHitDistance;
    std::vector<BezierPath> shapes{textBoxPath()};
    for (BezierPath &extra : bubbleExtraPaths())
        shapes.push_back(std::move(extra));
    loadBubbleTransform();
    for (const BezierPath &shape : shapes) {
        if (shape.isEmpty())
            continue;
        const BezierPath mapped = shape.transformed(combinedBubbleTrans_);
        // The point is in canvas coordinates, so the shapes are turned to meet it. The inside
        // counts whatever the style's fill, and just outside a point still hits when nearer than
        // the hit distance.
        if (clvPathContainsPoint(mapped, point) || minimumDistanceToPoint(mapped, point, scratchSegment()) < hitDistance)
            return true;
    }
    return false;
}

void CLVTextBubble::generateBezPathForRubberbandSelect()
{
    BezierPath path = textBoxPath();
    for (const BezierPath &extra : bubbleExtraPaths()) {
        if (extra.isEmpty())
            continue;
        // Starts a new subpath at the extra shape's first point, so that no line joins it to what
        // came before.
        path.moveTo(extra.elementPoints(0).empty() ? Point{} : extra.elementPoints(0).front());
        path.appendPath(extra);
    }
    // A single element is no more than a starting point, with nothing to cross, so an empty path
    // is stored.
    if (path.elementCount() < 2) {
        setBezPathForRubberbandSelect(BezierPath());
        return;
    }
    loadBubbleTransform();
    // Flattened before the turn, which is allowed because an affine map keeps straight lines
    // straight.
    setBezPathForRubberbandSelect(path.flattened().transformed(combinedBubbleTrans_));
}

// --- conversion --------------------------------------------------------------------------------------

bool CLVTextBubble::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    const DocumentControllerHost *controller = graphicController();
    // A bubble whose text is being edited refuses conversion; convertToClass does not repeat this
    // test.
    if (controller && controller->editingGraphic() == this)
        return false;
    return &graphicClass == &CLVBezier::staticGraphicClass();
}

// Splits the bubble into one path for the outline, one for each non-empty extra shape, and a text
// area last, then groups them. Another target class gives an empty list.
CLVGraphic::GraphicList CLVTextBubble::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &CLVBezier::staticGraphicClass())
        return {};
    GraphicList members;
    const auto addPath = [&](const BezierPath &path) {
        auto bezier = std::make_shared<CLVBezier>();
        // Takes over the bubble's properties first; the path is set afterwards so that it has the
        // last word.
        bezier->loadWithCLVGraphic(*this);
        bezier->setBezPath(path);
        bezier->invalidateBounds();
        members.push_back(bezier);
    };
    addPath(textBoxPath());
    for (const BezierPath &extra : bubbleExtraPaths()) {
        if (!extra.isEmpty())
            addPath(extra);
    }
    auto text = std::make_shared<CLVTextArea>();
    text->loadWithCLVGraphic(*this);
    text->setCLVContents(clvAttributedContents());
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle()) {
        // The bubble's style is shared and const, so a copy is changed. With fill and line off,
        // the text area does not paint its own box over the converted outline.
        auto plain = std::make_shared<CLVMutableGraphicStyle>(*style);
        plain->setDrawsFill(false);
        plain->setDrawsLine(false);
        text->setGraphicStyle(plain);
    }
    // Pattern and gradient go back to the defaults for the same reason: the paths carry the
    // bubble's look, the text area only its text.
    text->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    text->setGradientFill(CLVGradientFill::sharedDefaultDefault());
    text->invalidateBounds();
    members.push_back(text);
    return groupPaths(members, false);
}

// --- defaults and creation ---------------------------------------------------------------------------

void CLVTextBubble::loadNullProperties()
{
    CLVTextArea::loadNullProperties();
    setDashPattern(CLVDashPattern::sharedDefaultDefault());
    // Works on a copy of the style the text area has just set, or on a fresh one if there is none,
    // since the stored style is const.
    auto style = graphicStyle() ? std::make_shared<CLVMutableGraphicStyle>(*graphicStyle())
                                : std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineCapStyle(LineCap::Round);
    // Round joins keep the sharp tip from growing a long mitre.
    style->setLineJoinStyle(LineJoin::Round);
    setGraphicStyle(style);
}

CLVGraphic::DragCreation CLVTextBubble::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                                          const Rect &visibleRect,
                                                          const std::function<Point(Point)> &snap)
{
    // A new bubble starts from the user's default bubble that the drawing's program keeps (its
    // look, text and tip), then is dragged out like any box.
    loadPropertyListRepresentation(defaultTxtBubbleProperties(documentServicesOf(document)));
    invalidateBubblePath();
    return CLVTextArea::beginDragCreation(document, view, press, visibleRect, snap);
}

// --- archive -------------------------------------------------------------------------------------------

PlistDictionary CLVTextBubble::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary dictionary = CLVTextArea::propertyListWith(writing);
    const int digits = writing.digits;
    const auto put = [&](const char *key, double value) {
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(digits, value)));
    };
    put(kPositionAcrossFractKey, positionAcrossFractTip_);
    put(kPositionFractDownKey, positionDownFractTip_);
    put(kBaseWidthFractKey, baseWidthFractTip_);
    put(kLengthFractTipKey, lengthFractTip_);
    put(kAngleFromNormalKey, angleFromNormalDegreesTip_);
    put(kAngleBendDegreesKey, angleBendDegreesTip_);
    put(kRadiusTextBubbleKey, radiusTextBubble_);
    return dictionary;
}

void CLVTextBubble::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVTextArea::loadPropertyListRepresentation(propertyList);
    // A missing key leaves the field as it is, so a partial list changes only the values it names.
    const auto take = [&](const char *key, double &field) {
        const PlistValue &value = propertyList.value(QString::fromLatin1(key));
        if (!value.isNone())
            field = plistDoubleValue(value);
    };
    take(kPositionAcrossFractKey, positionAcrossFractTip_);
    take(kPositionFractDownKey, positionDownFractTip_);
    take(kBaseWidthFractKey, baseWidthFractTip_);
    take(kLengthFractTipKey, lengthFractTip_);
    take(kAngleFromNormalKey, angleFromNormalDegreesTip_);
    take(kAngleBendDegreesKey, angleBendDegreesTip_);
    take(kRadiusTextBubbleKey, radiusTextBubble_);
    // A damaged or foreign file may bring values no outline can be drawn from.
    clampTipValues();
    // Must come after the clamp, because the edge test compares with exactly 0 and 1: a stored
    // down of 1.2 becomes 1 and gives the bottom edge, where the raw value would have missed it.
    updateEdgeForTip();
    textBubblePathValid_ = false;
    invalidateBounds();
}

} // namespace velloran
