// Dragging a text link out of a link handle: the first point where the path leaves the host's
// surroundings, the detour around the host to the drop point, the choice of target, the new area
// made for a drop on empty canvas, the approach to the target and the attaching.
#include "model/hosts/DocumentServices.h"
#include "text/links/CLVTextLinkPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/PathSampling.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextAreaNamedColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kTextLinkPi = std::numbers::pi;
// The new area made for a drop near the visible edge: at least this wide and tall, and kept
// this far inside the visible rectangle.
constexpr double kTextLinkNewAreaMinWidth = 75;
constexpr double kTextLinkNewAreaMinHeight = 50;
constexpr double kTextLinkNewAreaMargin = 20;

Color textLinkDropPathColor(const UserInterfaceTheme &theme)
{
    const GraphicsColor color = textAreaNamedColor(theme, "CLV_Text_Link_Drop_Path", {0.2, 0.45, 0.9, 1});
    return Color::rgb(CLVSupportedColorSpace::SRGB, color.red, color.green, color.blue, color.alpha);
}

// The quarter turn of the octant: 0 and 7 give 0, 1 and 2 a quarter, 3 and 4 a half, 5 and 6
// three quarters.
double snappedTextLinkAngle(double angle)
{
    switch (angleOctant(angle)) {
    case 1:
    case 2:
        return kTextLinkPi / 2;
    case 3:
    case 4:
        return kTextLinkPi;
    case 5:
    case 6:
        return 3 * kTextLinkPi / 2;
    default:
        return 0;
    }
}

// Straight-line distance, used to find the nearer of two knobs and the nearer of two box
// crossings.
double textLinkDistance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// Stores the area the link is dragged from and gives the link its line style. It has to run before
// beginLinkCreation: without a host, prepareFirstPoint records the exit point and stops, so there
// is no detour box or first point. Passing null clears the host and leaves the style as it was.
void CLVTextLinkPath::setHostTextArea(CLVTextArea *host, double halfHandleWidth)
{
    hostTextArea_ = host;
    creationHalfHandleWidth_ = halfHandleWidth;
    if (!host)
        return;
    // Work on a copy, so the style object held until now stays unchanged; attributes not set below
    // carry over from it.
    auto style = graphicStyle() ? std::make_shared<CLVMutableGraphicStyle>(*graphicStyle())
                                : std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    style->setLineWidth(halfHandleWidth);
    style->setLineColor(textLinkDropPathColor(documentServices().theme));
    style->setLineJoinStyle(LineJoin::Round);
    style->setLineCapStyle(LineCap::Butt);
    setGraphicStyle(std::move(style));
}

// Decides the direction of the link from where the drag starts. A point nearer to knob 14 than to
// knob 13 links out, anything else, a tie included, links in. The exit point is stored first
// because both prepare methods cast their ray from it.
void CLVTextLinkPath::prepareFirstPoint(Point point)
{
    exitPoint_ = point;
    if (!hostTextArea_)
        return;
    const Point out = hostTextArea_->rotatedPointForKnob(14);
    const Point in = hostTextArea_->rotatedPointForKnob(13);
    if (textLinkDistance(point, out) < textLinkDistance(point, in))
        prepareOutFirstPoint();
    else
        prepareInFirstPoint();
}

// Finds where the path leaves the host's surroundings: a ray from the exit point is cut with a box
// around the host, and the crossing becomes firstPoint_. The caller must have checked the host,
// which is used here without a test. detourBox_ is kept because rebuildDetourPath routes around
// the same box on each drag step.
void CLVTextLinkPath::placeFirstPointAlongAngle(double angle)
{
    const double a = linkHalfHandleWidth();
    const Rect selected = hostTextArea_->selectedBounds();
    // A negative inset grows the rectangle. With a half handle width of 4 the box stands 16
    // outside the selected bounds on each side.
    detourBox_ = rectInset(selected, -4 * a, -4 * a);
    // Long enough to get from a point at the host to the far side of the box in any direction:
    // selected bounds of 200 by 100 give a ray of 600.
    const double length = 2 * (selected.size.width + selected.size.height);
    const Point direction{std::cos(angle), std::sin(angle)};
    BezierPath ray;
    ray.moveTo(exitPoint_);
    ray.lineTo({exitPoint_.x + length * direction.x, exitPoint_.y + length * direction.y});
    Point first, second;
    switch (pathCrossingsWithRect(ray, detourBox_, &first, &second)) {
    // The exit point lies outside the box and the ray runs through it, so the side met first
    // counts.
    case 2:
        firstPoint_ = textLinkDistance(first, exitPoint_) < textLinkDistance(second, exitPoint_) ? first : second;
        break;
    case 1:
        firstPoint_ = first;
        break;
    // No usable crossing: step 6 half handle widths from the exit point, 24 for a width of 4, so
    // the path still starts in the right direction.
    default:
        firstPoint_ = {exitPoint_.x + 6 * a * direction.x, exitPoint_.y + 6 * a * direction.y};
        break;
    }
}

// The first segment follows the text rotation snapped to a quarter turn, so the detour can be
// built from horizontal and vertical pieces.
void CLVTextLinkPath::prepareOutFirstPoint()
{
    if (!hostTextArea_)
        return;
    placeFirstPointAlongAngle(snappedTextLinkAngle(hostTextArea_->rotateRadiansText()));
    linkingOut_ = true;
}

// Like the out case but in the opposite direction; fmod keeps the angle below a full turn. Text
// turned by three quarters gives 3/2 pi plus pi, which comes back as pi / 2.
void CLVTextLinkPath::prepareInFirstPoint()
{
    if (!hostTextArea_)
        return;
    // The out direction turned by a further half turn.
    placeFirstPointAlongAngle(std::fmod(snappedTextLinkAngle(hostTextArea_->rotateRadiansText()) + kTextLinkPi,
                                        2 * kTextLinkPi));
    linkingOut_ = false;
    if (auto style = graphicStyle()) {
        auto colored = std::make_shared<CLVMutableGraphicStyle>(*style);
        colored->setLineColor(textLinkDropPathColor(documentServices().theme));
        setGraphicStyle(std::move(colored));
    }
}

// The rectangle the end point is held in during a drag. A canvas of 1000 by 800 allows 960 by 775
// from its origin; without a creation host the range is practically unlimited.
Rect CLVTextLinkPath::allowedDropBounds() const
{
    if (!creationHost_)
        return {{-1e9, -1e9}, {2e9, 2e9}};
    const Rect bounds = creationHost_->canvasBounds();
    return {bounds.origin, {bounds.size.width - 40, bounds.size.height - 25}};
}

// One step of the drag. The end point is clamped first, since both the path and the target search
// read endPoint_ and must agree on it.
void CLVTextLinkPath::createLinkWithPoint(Point point)
{
    const Rect allowed = allowedDropBounds();
    // The upper limit is raised to at least the lower one, because std::clamp is undefined when
    // they are reversed, as they would be on a canvas narrower than 40 or lower than 25.
    endPoint_ = {std::clamp(point.x, allowed.origin.x, std::max(allowed.origin.x, allowed.origin.x + allowed.size.width)),
                 std::clamp(point.y, allowed.origin.y, std::max(allowed.origin.y, allowed.origin.y + allowed.size.height))};
    rebuildDetourPath();
    checkForLinkTarget();
}

// Builds the path exit point, first point, corners, end point. The side of the detour box on which
// the first point lies selects the branch, and the position of the end point selects the corners
// that lead around the box. The whole path is made anew on each drag step, so no corner of an
// earlier step survives.
void CLVTextLinkPath::rebuildDetourPath()
{
    const double a = linkHalfHandleWidth();
    const Rect &b = detourBox_;
    const double bx = b.origin.x, by = b.origin.y, bw = b.size.width, bh = b.size.height;
    const double right = bx + bw, bottom = by + bh;
    const double fx = firstPoint_.x, fy = firstPoint_.y, ex = endPoint_.x, ey = endPoint_.y;
    std::vector<Point> corners;
    // Left side, with a tolerance of one half handle width. For a box from (0, 0) to (100, 60) and
    // a first point at (0, 30), an end point at (150, 20) is in the upper half, so the path goes
    // over the top by (0, 0), (100, 0) and (100, 20). At (150, 50) it goes below by (0, 60), (100,
    // 60) and (100, 50).
    if (fx < bx + a) {
        if (ex < bx)
            corners = {{fx, ey}};
        else if (ey > bottom)
            corners = {{fx, bottom}, {ex, bottom}};
        else if (ey < by)
            corners = {{fx, by}, {ex, by}};
        else if (ex <= right)
            corners = {};
        else if (ey <= by + bh / 2)
            corners = {{fx, by}, {right, by}, {right, ey}};
        else
            corners = {{fx, bottom}, {right, bottom}, {right, ey}};
    } else if (fx > right - a) {
        // Right side, the mirror image of the left: an end point further right needs one corner,
        // one beyond the left edge goes around by the nearer of top and bottom, and one within the
        // box is reached by a straight line.
        if (ex > right)
            corners = {{fx, ey}};
        else if (ey > bottom)
            corners = {{fx, bottom}, {ex, bottom}};
        else if (ey < by)
            corners = {{fx, by}, {ex, by}};
        else if (ex >= bx)
            corners = {};
        else if (ey <= by + bh / 2)
            corners = {{fx, by}, {bx, by}, {bx, ey}};
        else
            corners = {{fx, bottom}, {bx, bottom}, {bx, ey}};
    } else if (fy < by + a) {
        // Top side. Here an end point straight below the box is the one to go around, by the left
        // edge if it is in the left half and otherwise by the right.
        if (ey < by)
            corners = {{ex, fy}};
        else if (ex > right)
            corners = {{right, fy}, {right, ey}};
        else if (ex < bx)
            corners = {{bx, fy}, {bx, ey}};
        else if (ey <= bottom)
            corners = {};
        else if (ex <= bx + bw / 2)
            corners = {{bx, fy}, {bx, bottom}, {ex, bottom}};
        else
            corners = {{right, fy}, {right, bottom}, {ex, bottom}};
    } else if (fy > bottom - a) {
        // Bottom side, the mirror image of the top. A first point near none of the four sides
        // leaves the corners empty, so the path runs straight from it to the end point.
        if (ey > bottom)
            corners = {{ex, fy}};
        else if (ex > right)
            corners = {{right, fy}, {right, ey}};
        else if (ex < bx)
            corners = {{bx, fy}, {bx, ey}};
        else if (ey >= by)
            corners = {};
        else if (ex <= bx + bw / 2)
            corners = {{bx, fy}, {bx, by}, {ex, by}};
        else
            corners = {{right, fy}, {right, by}, {ex, by}};
    }
    BezierPath path;
    path.moveTo(exitPoint_);
    path.lineTo(firstPoint_);
    for (const Point &corner : corners)
        path.lineTo(corner);
    path.lineTo(endPoint_);
    setBezPath(std::move(path));
    invalidateBounds();
}

// Picks the graphic the link would attach to if it were dropped now. The old choice is cleared
// first, so an empty result means empty canvas, and endLinkCreation then makes a new area.
void CLVTextLinkPath::checkForLinkTarget()
{
    targetTextLinkGraphic_.reset();
    if (!creationHost_ || !hostTextArea_)
        return;
    std::shared_ptr<CLVGraphic> chosen;
    for (std::shared_ptr<CLVGraphic> candidate : creationHost_->graphicsUnderPoint(endPoint_)) {
        // A shape holding text stands for its text. The swap comes before the test against the
        // host, so the shape around the host is rejected along with the host itself.
        if (candidate->graphicContainsText())
            candidate = candidate->textContained();
        if (!candidate || candidate.get() == hostTextArea_ || candidate->graphicLayer() != hostTextArea_->graphicLayer()
            || !candidate->acceptsTextLink() || !candidate->allowTextLink())
            continue;
        auto *target = roleOf<CLVTextLinkTarget>(candidate.get());
        if (!target)
            continue;
        // An out link asks with the pre call, an in link with the post call. The answer serves as
        // a yes or no here: what is stored is the candidate, not the graphic returned.
        const CLVGraphic *answer = linkingOut_ ? target->preTextLinkTargetForPoint(endPoint_, hostTextArea_)
                                               : target->postTextLinkTargetForPoint(endPoint_, hostTextArea_);
        if (!answer)
            continue;
        if (!chosen) {
            chosen = candidate;
            continue;
        }
        // A selected candidate beats an unselected one; then the layer in front; then, on one
        // layer, the graphic further up.
        if (candidate->selected() != chosen->selected()) {
            if (candidate->selected())
                chosen = candidate;
            continue;
        }
        const Index candidateLayer = creationHost_->layerIndexOfGraphic(*candidate);
        const Index chosenLayer = creationHost_->layerIndexOfGraphic(*chosen);
        if (candidateLayer != chosenLayer) {
            if (candidateLayer < chosenLayer)
                chosen = candidate;
            continue;
        }
        if (candidate->graphicLayerIndex() > chosen->graphicLayerIndex())
            chosen = candidate;
    }
    targetTextLinkGraphic_ = chosen;
}

// Makes the area for a drop on empty canvas, with its origin at the drop point and the host's size
// and style. Without a document or host it returns with the target still empty, and
// establishTextLinkConnections then falls back to the plain connector.
void CLVTextLinkPath::makeNewTargetArea(TextLinkCreationHost &host)
{
    CLVDocument *document = graphicDocument();
    if (!document || !hostTextArea_)
        return;
    Rect box{endPoint_, hostTextArea_->hiddenBounds().size};
    const Rect visible = host.documentVisibleRect();
    const double visibleRight = visible.origin.x + visible.size.width;
    const double visibleBottom = visible.origin.y + visible.size.height;
    if (box.origin.x + box.size.width > visibleRight) {
        // With the visible right edge at 800 and a host 300 wide, a drop at x 600 gives a width of
        // 180. A drop at 740 would leave 40, so the width becomes 75 and the origin moves left to
        // 725.
        box.size.width = visibleRight - endPoint_.x - kTextLinkNewAreaMargin;
        if (box.size.width < kTextLinkNewAreaMinWidth) {
            box.size.width = kTextLinkNewAreaMinWidth;
            box.origin.x = visibleRight - kTextLinkNewAreaMinWidth;
        }
        box.size.height = visibleBottom - endPoint_.y - kTextLinkNewAreaMargin;
        if (box.size.height < kTextLinkNewAreaMinHeight) {
            box.size.height = kTextLinkNewAreaMinHeight;
            box.origin.y = visibleBottom - kTextLinkNewAreaMinHeight;
        }
    }
    auto area = std::make_shared<CLVTextArea>();
    area->setGraphicStyle(hostTextArea_->graphicStyle());
    // checkForLinkTarget skips graphics that do not allow text links, so later drags can find this
    // area.
    area->setAllowTextLink(true);
    area->setBoundsTextArea(box);
    // The new area joins its host's layer, whichever layer is active: a chain never spans
    // layers. A link being dragged out is in no layer yet; the area then goes just above its host.
    CLVLayer *hostLayer = hostTextArea_->graphicLayer();
    Index above = graphicLayer() == hostLayer ? graphicLayerIndex() : kNotFound;
    if (above == kNotFound)
        above = hostTextArea_->graphicLayerIndex();
    document->insertGraphicInLayer(area, above == kNotFound ? 0 : above + 1, hostLayer);
    // The target is read back through lock(), so the link does not keep the area alive; it has to
    // be in the document before the local pointer goes.
    targetTextLinkGraphic_ = area;
}

// Starts a drag. The host is kept as a plain pointer until endLinkCreation, so it must outlive the
// drag. The handle width is taken before prepareFirstPoint, which sizes the detour box with it.
void CLVTextLinkPath::beginLinkCreation(Point mouseDown, TextLinkCreationHost &host)
{
    creationHost_ = &host;
    creating_ = true;
    creationHalfHandleWidth_ = host.graphicHalfHandleWidth();
    prepareFirstPoint(mouseDown);
    setHiddenBounds({mouseDown, {0, 0}});
}

// Moves the free end; does nothing outside a drag. The path changes between willChange and
// didChange, and the last vertex, the one under the pointer, is marked as the one last touched.
void CLVTextLinkPath::dragLinkTo(Point point)
{
    if (!creating_)
        return;
    willChange();
    createLinkWithPoint(point);
    if (!path().isEmpty())
        setLastTickledVertex(path().elementCount() - 1);
    didChange();
}

// Ends the drag and returns true if the link is to be kept. A cancelled drag drops the host and
// target and returns false, as does a call with no drag running. Connecting the ends is left to
// establishTextLinkConnections, which needs the host and target that are still set after a
// successful drag.
bool CLVTextLinkPath::endLinkCreation(bool cancelled)
{
    if (!creating_)
        return false;
    willChange();
    lastPointBezInView(nullptr);
    if (cancelled) {
        hostTextArea_ = nullptr;
        targetTextLinkGraphic_.reset();
    }
    if (!path().isEmpty())
        setLastTickledVertex(path().elementCount() - 1);
    didChange();
    creating_ = false;
    if (!cancelled) {
        // Runs while creationHost_ is still set, because the new area is fitted to its visible
        // rectangle.
        if (!targetTextLinkGraphic_.lock())
            makeNewTargetArea(*creationHost_);
        makeApproachPoint();
    }
    creationHost_ = nullptr;
    return !cancelled;
}

// Prepares the finished path for attaching. An in link was drawn from its host to the drop point,
// so it is reversed first: afterwards vertex 0 is the source end for both directions, which
// establishTextLinkConnections relies on. The reversal comes before the early returns, so short
// paths get it too.
void CLVTextLinkPath::makeApproachPoint()
{
    if (!linkingOut_)
        reverseConnectorPath();
    const Index n = path().elementCount();
    const std::shared_ptr<CLVGraphic> target = targetTextLinkGraphic_.lock();
    if (n <= 2 || !target)
        return;
    const double a = linkHalfHandleWidth();
    const Point beforeLast = pointForPathIndex(n - 2);
    const Point last = pointForPathIndex(n - 1);
    // The last segment is already level within one half handle width, so it needs no extra corner.
    if (std::abs(beforeLast.y - last.y) <= a)
        return;
    // For an out link the last segment then enters from the left. With a width of 4, a target
    // starting at x 300, and last points at heights 100 and 140, the path turns at (284, 100) and
    // (284, 140). The old vertex before the last is replaced, not kept.
    const double x0 = target->selectedBounds().origin.x - 4 * a;
    BezierPath rebuilt;
    rebuilt.moveTo(pointForPathIndex(0));
    for (Index i = 1; i < n - 2; ++i)
        rebuilt.lineTo(pointForPathIndex(i));
    rebuilt.lineTo({x0, beforeLast.y});
    rebuilt.lineTo({x0, last.y});
    rebuilt.lineTo(last);
    setBezPath(std::move(rebuilt));
    invalidateBounds();
    didChange();
}

// Attaches both ends after a drag, moves the end vertices to their connection points and reflows
// the text. Without a host or target it makes the ordinary connector connections instead; that is
// also what a second call does, since the host and target are cleared at the end.
void CLVTextLinkPath::establishTextLinkConnections()
{
    const std::shared_ptr<CLVGraphic> target = targetTextLinkGraphic_.lock();
    if (!hostTextArea_ || !target) {
        establishConnectorConnections();
        return;
    }
    // Set before the spec is copied, so that the connection points below are computed with the
    // text link resolution.
    connectionTarget().connectorSpec().setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
    const CLVConnectorSpec spec = connectionTarget().connectorSpec();
    auto *targetLink = roleOf<CLVTextLinkTarget>(target.get());
    const Index last = lastPointIndex();
    if (linkingOut_) {
        attachSpot(ConnectionTargetEnds::kSourceSpot, *hostTextArea_, CLVTextArea::kOutLinkConnectionIndex);
        moveLinkVertexTo(0, hostTextArea_->pointForConnectionIndex(CLVTextArea::kOutLinkConnectionIndex, spec));
        // The last vertex is still the drop point here; it must be read before it is moved to the
        // connection point.
        Index index = targetLink ? targetLink->inLinkConnectionIndexForPoint(pointForPathIndex(last), spec) : -1;
        // The drop point lies on the target, which answers its in-link; a target that answers
        // nothing still takes the link at its in-link point.
        if (index == -1)
            index = CLVTextArea::kInLinkConnectionIndex;
        attachSpot(ConnectionTargetEnds::kDestinationSpot, *target, index);
        moveLinkVertexTo(last, target->pointForConnectionIndex(index, spec));
    } else {
        // The host is the later area of an in link, so it takes the destination end. The reversed
        // path has the drop point at vertex 0, which is where the target is asked for its
        // out-link.
        attachSpot(ConnectionTargetEnds::kDestinationSpot, *hostTextArea_, CLVTextArea::kInLinkConnectionIndex);
        moveLinkVertexTo(last, hostTextArea_->pointForConnectionIndex(CLVTextArea::kInLinkConnectionIndex, spec));
        Index index = targetLink ? targetLink->outLinkConnectionIndexForPoint(pointForPathIndex(0), spec) : -1;
        if (index == -1)
            index = CLVTextArea::kOutLinkConnectionIndex;
        attachSpot(ConnectionTargetEnds::kSourceSpot, *target, index);
        moveLinkVertexTo(0, target->pointForConnectionIndex(index, spec));
    }
    hostTextArea_->setSelectedBoundsValid(false);
    target->setSelectedBoundsValid(false);
    invalidateBounds();
    // The member is cleared before the reflow, so the host is kept in a local for the last call.
    // The reflow comes after both ends are attached, so it runs with the link in place.
    CLVTextArea *host = hostTextArea_;
    hostTextArea_ = nullptr;
    targetTextLinkGraphic_.reset();
    host->fullReflowText();
}

// Turns an absolute position into the offset that movePointAtIndex takes. The qualified call uses
// the version in CLVPath and does not dispatch to an override.
void CLVTextLinkPath::moveLinkVertexTo(Index index, Point to)
{
    Point vector = to - pointForPathIndex(index);
    CLVPath::movePointAtIndex(index, &vector, 0);
}

// Links two areas directly, without a drag: the out-link of the earlier one to the in-link of the
// later one. It does not reflow text, unlike establishTextLinkConnections.
void CLVTextLinkPath::attachTextLink(CLVGraphic &earlier, CLVGraphic &later)
{
    connectionTarget().connectorSpec().setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
    const CLVConnectorSpec spec = connectionTarget().connectorSpec();
    // The two end moves below need a first and a last vertex, so a path with fewer gets a line of
    // two points at the origin. A longer path keeps its inner vertices.
    if (path().elementCount() < 2) {
        BezierPath line;
        line.moveTo({});
        line.lineTo({});
        setBezPath(std::move(line));
    }
    attachSpot(ConnectionTargetEnds::kSourceSpot, earlier, CLVTextArea::kOutLinkConnectionIndex);
    attachSpot(ConnectionTargetEnds::kDestinationSpot, later, CLVTextArea::kInLinkConnectionIndex);
    moveLinkVertexTo(0, earlier.pointForConnectionIndex(CLVTextArea::kOutLinkConnectionIndex, spec));
    moveLinkVertexTo(lastPointIndex(), later.pointForConnectionIndex(CLVTextArea::kInLinkConnectionIndex, spec));
    earlier.setSelectedBoundsValid(false);
    later.setSelectedBoundsValid(false);
    invalidateBounds();
}

// The unit for distances and sizes in this class: the width given for the drag if positive, then
// the graphic's own, then 4. The result is therefore greater than zero.
double CLVTextLinkPath::linkHalfHandleWidth() const
{
    if (creationHalfHandleWidth_ > 0)
        return creationHalfHandleWidth_;
    return halfHandleWidth() > 0 ? halfHandleWidth() : 4;
}

} // namespace velloran
