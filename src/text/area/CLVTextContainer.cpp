/*
 * Answers which part of a proposed line is free for text, by cutting it with an enclosing outline
 * and with obstacle outlines. Preparing sorts the obstacles into filled and open ones and fixes
 * the rotation; each line request then lays three test segments across the line, gathers their
 * crossings and pushes transition sets to the run compute, which yields the free span and the
 * remainder. The test segments and crossing lists are members shared by both cutting steps, so
 * each step sets them up afresh. Binding a host and preparing must come before the first line
 * request, since lines are judged against whatever was gathered last.
 */
#include "text/area/CLVTextContainer.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/PathRole.h"
#include "text/area/TextContainerHost.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The flatness to which the crossing search halves curved outline segments.
constexpr double kTextCrossingLimit = 0.4;
// An open obstacle blocks a band this many times its line width.
constexpr double kOpenObstacleWidthFactor = 1.4;
// The test segments reach this far beyond the line (and the shape) at each end.
constexpr double kTestSegmentOverhang = 1.0;

// The list must hold at least one point, since the first one is read without a check to start all
// four edges.
Rect boundsOfPoints(std::initializer_list<Point> points)
{
    double left = points.begin()->x, right = left, top = points.begin()->y, bottom = top;
    for (Point p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

CLVTextContainer::CLVTextContainer(Size size)
    : TextContainer(size)
{
}

CLVTextContainer::~CLVTextContainer() = default;

void CLVTextContainer::loadHostText(TextContainerHost *host)
{
    host_ = host;
    graphicDocument_ = host != nullptr ? host->hostGraphic().graphicDocument() : nullptr;
    graphicLayer_ = host != nullptr ? host->hostGraphic().graphicLayer() : nullptr;
    // A line stored for the previous host could match a proposed rectangle of this one and be
    // answered from the wrong shapes.
    runCompute_.cleanRunCompute();
    if (host != nullptr)
        setLineFragmentPadding(host->lineFragmentPadding());
    invalidateContainerLayout();
}

void CLVTextContainer::clearHostText()
{
    // Only the binding is dropped. The obstacle lists keep their graphics alive, and the rotation
    // stays, until the next preparation. Without a host, a line request answers the proposed
    // rectangle unchanged.
    host_ = nullptr;
    graphicDocument_ = nullptr;
    graphicLayer_ = nullptr;
}

void CLVTextContainer::prepFlowAroundArrays()
{
    obstacles_.clear();
    filled_.clear();
    open_.clear();
    const double angle = host_ != nullptr ? host_->rotateRadiansText() : 0.0;
    // An angle that is not finite lays out unrotated, as does one of exactly the threshold. A
    // missing host gives angle 0, so the branch that uses the host is not entered then.
    if (std::isfinite(angle) && std::fabs(angle) > kTextRotationThreshold) {
        // Moving the centre to the origin, turning and moving back leaves the centre of the host's
        // hidden bounds where it was.
        const Point centre = host_->hostGraphic().hiddenBounds().center();
        AffineTransform rotation = AffineTransform::translation(centre.x, centre.y);
        rotation.rotateByRadians(angle);
        rotation.translate(-centre.x, -centre.y);
        rotateTransform_ = rotation;
    } else {
        rotateTransform_.reset();
    }
}

void CLVTextContainer::prepareFlowAroundGraphics()
{
    // Runs before the early return below, so a host that does not flow around anything still loses
    // the old obstacles and still gets its rotation, which the containing shape's test needs too.
    prepFlowAroundArrays();
    // A line stored from the last pass was judged against the old obstacles.
    runCompute_.cleanRunCompute();
    invalidateContainerLayout();
    if (host_ == nullptr || !host_->flowAround() || graphicDocument_ == nullptr || graphicLayer_ == nullptr)
        return;
    CLVGraphic &hostGraphic = host_->hostGraphic();
    const Rect bounds = hostGraphic.visibleBounds();
    // Lower layer indexes paint later, in front: walk from the back to the host's layer, then on
    // to the front. A host on a layer that is off is never reached.
    const CLVDocument::LayerList layers = graphicDocument_->onLayers();
    bool reachedHost = false;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!*layer)
            continue;
        if (!reachedHost) {
            if (layer->get() != graphicLayer_)
                continue;
            reachedHost = true;
            // The host's tag goes along only for its own layer; the layers reached after it pass
            // 0.
            CLVGraphic::flowAroundGraphicsInList(obstacles_, (*layer)->graphics(), hostGraphic.graphicTag(), bounds);
            continue;
        }
        CLVGraphic::flowAroundGraphicsInList(obstacles_, (*layer)->graphics(), 0, bounds);
    }
    // Graphics without a flow path or without segments stay in the gathered list but enter neither
    // the filled nor the open one, so those two counts can add up to less than the list's size.
    for (const std::shared_ptr<CLVGraphic> &graphic : obstacles_) {
        if (!graphic || graphic.get() == &hostGraphic)
            continue;
        bool filled = false;
        std::optional<BezierPath> path = graphic->flowAroundPathFilled(&filled);
        if (!path)
            continue;
        std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(*path);
        if (!segments || segments->empty())
            continue;
        (filled ? filled_ : open_).push_back({graphic, std::move(*path), std::move(*segments)});
    }
}

// Works in container coordinates. The remainder is emptied first, so every early return leaves it
// empty, and a null pointer for it is allowed.
Rect CLVTextContainer::lineFragmentRectForProposedRect(const Rect &given, Rect *remaining)
{
    Rect ignored;
    Rect &rest = remaining != nullptr ? *remaining : ignored;
    rest = kZeroRect;
    if (host_ == nullptr)
        return given;
    setLineFragmentPadding(host_->lineFragmentPadding());
    const Size size = containerSize();
    Rect proposed = given;
    // Cuts the line at the container's right edge: in a container 200 wide, a line proposed at 150
    // with width 100 keeps 50.
    if (proposed.width() > size.width - proposed.minX())
        proposed.size.width = size.width - proposed.minX();
    // Measured as the box is sized from its lines (a line's top plus its height): a line that
    // reaches exactly its foot fits, whatever the rounding of the lengths' difference.
    if (!(proposed.maxY() <= size.height))
        return kZeroRect;

    // The transition sets are built once per proposed rectangle; asking again for the same one
    // reuses them. Anything that changes the shapes must therefore clean the run compute.
    if (!runCompute_.matchesProposedRect(proposed)) {
        runCompute_.loadRunComputeWithProposedRect(proposed);
        const std::shared_ptr<CLVGraphic> containing = host_->containingGraphicO();
        if (!host_->isCenterText() && containing && containing->role<PathRole>())
            containedLineFragmentRectForProposedRect(proposed, *containing);
        if (!filled_.empty() || !open_.empty())
            flowAroundLineFragmentRectForProposedRect(proposed);
    }
    // Also runs when the stored sets are reused, so it can be called more than once for the same
    // line.
    runCompute_.mergeTransitions();

    if (runCompute_.isFullyClosed()) {
        if (size.height > proposed.minY() + 2 * proposed.height())
            return containerLineFragmentRect(rectOffset(proposed, 0, proposed.height()));
        return kZeroRect;
    }
    Rect answer = runCompute_.lineFragmentRectForProposedRect(proposed, &rest);
    if (answer.minX() >= size.width) {
        rest = kZeroRect;
        return kZeroRect;
    }
    // A span from 150 to 230 in a container 200 wide is cut to width 50, and the remainder is
    // dropped with the part cut off.
    if (answer.maxX() > size.width) {
        answer.size.width = size.width - answer.minX();
        rest = kZeroRect;
    }
    // A span of negative width gives way to the remainder if that has any width. A width of
    // exactly 0 is answered as it is.
    if (answer.width() < 0) {
        if (rest.width() > 0)
            answer = rest;
        rest = kZeroRect;
    }
    return answer;
}

void CLVTextContainer::setTestSegment(CLVBezSegment &segment, Point from, Point to)
{
    // The segments are reused from line to line, so the old state is cleared before the new ends
    // and flags are set.
    segment.cleanSegment();
    segment.setStart(from);
    segment.setEnd(to);
    segment.setLinearControls();
    segment.setCurved(false);
    segment.setLineSeg(true);
    segment.setSegValid(true);
}

void CLVTextContainer::clearTestCrossings()
{
    topISpec_.clearIntersections();
    middleISpec_.clearIntersections();
    bottomISpec_.clearIntersections();
}

// Adds to the crossing lists without clearing them; the caller decides when a line starts from
// empty lists.
void CLVTextContainer::collectCrossings(const CLVBezSegmentList &segments, const Rect &watchBox)
{
    for (const CLVBezSegmentPtr &segment : segments) {
        if (!segment)
            continue;
        topTestBezSeg_.findCrossOverIntersections(*segment, kTextCrossingLimit, watchBox, topISpec_, false, false);
        middleTestBezSeg_.findCrossOverIntersections(*segment, kTextCrossingLimit, watchBox, middleISpec_, false, false);
        bottomTestBezSeg_.findCrossOverIntersections(*segment, kTextCrossingLimit, watchBox, bottomISpec_, false, false);
    }
}

// Without an outline or segments nothing is pushed, and the shape does not narrow the line.
void CLVTextContainer::containedLineFragmentRectForProposedRect(const Rect &proposed, CLVGraphic &containing)
{
    std::optional<BezierPath> outline = containing.bezPath();
    if (!outline)
        return;
    // A shape turned with its text: its outline is turned back into the frame the text is laid
    // out in (the drawing turns the text again).
    const std::optional<AffineTransform> unturn = rotateTransform_ ? rotateTransform_->inverted() : std::nullopt;
    if (unturn)
        outline->transform(*unturn);
    // Made after the outline is turned back, so that the segments and the path handed to the run
    // compute share one frame.
    const std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(*outline);
    if (!segments)
        return;
    clearTestCrossings();
    // The shape's own hidden bounds belong to the turned outline, so a turned-back one is measured
    // anew.
    const Rect shape = unturn ? outline->bounds() : containing.hiddenBounds();
    const double left = shape.minX() + proposed.minX() - kTestSegmentOverhang;
    const double right = shape.maxX() + kTestSegmentOverhang;
    // Keeps the tests just inside the line, so an edge lying exactly on its top or foot is not
    // hit: for height 20 they run at 0.02, 10 and 19.98 below the line's top.
    const double top = shape.minY() + proposed.minY() + 0.001 * proposed.height();
    const double step = 0.499 * proposed.height();
    setTestSegment(topTestBezSeg_, {left, top}, {right, top});
    setTestSegment(middleTestBezSeg_, {left, top + step}, {right, top + step});
    setTestSegment(bottomTestBezSeg_, {left, top + 2 * step}, {right, top + 2 * step});
    const Rect watchBox{left, top - 1, right - left, proposed.height() + 2};
    collectCrossings(*segments, watchBox);
    const std::pair<const CLVBezSegment *, const CLVIntersectionSpec *> tests[] = {
        {&topTestBezSeg_, &topISpec_}, {&middleTestBezSeg_, &middleISpec_}, {&bottomTestBezSeg_, &bottomISpec_}};
    for (const auto &[segment, crossings] : tests) {
        // Each test gets a set of its own, pushed before its runs are computed.
        runCompute_.pushTransitionSet();
        runCompute_.computeInteriorRunBezSeg(*segment, *outline, *crossings, 0);
    }
}

// Here the line is turned to the obstacles, not the outline to the line: the six end points go
// through the rotation while the obstacles keep their place.
void CLVTextContainer::flowAroundLineFragmentRectForProposedRect(const Rect &proposed)
{
    clearTestCrossings();
    const Rect host = host_->hostGraphic().hiddenBounds();
    const double x0 = host.minX() + proposed.minX() - kTestSegmentOverhang;
    // With the host at 100 and a line proposed at 10 with width 50, the line covers 110 to 160 and
    // the tests run from 109 to 161.
    const double x1 = x0 + proposed.width() + 2 * kTestSegmentOverhang;
    const double y0 = host.minY() + proposed.minY();
    const auto place = [this](Point p) { return rotateTransform_ ? rotateTransform_->transformPoint(p) : p; };
    const Point points[6] = {place({x0, y0}), place({x1, y0}), place({x0, y0 + proposed.height() / 2}),
                             place({x1, y0 + proposed.height() / 2}), place({x0, y0 + proposed.height()}),
                             place({x1, y0 + proposed.height()})};
    setTestSegment(topTestBezSeg_, points[0], points[1]);
    setTestSegment(middleTestBezSeg_, points[2], points[3]);
    setTestSegment(bottomTestBezSeg_, points[4], points[5]);
    // A turned line is no longer level, so the box is taken around all six placed points.
    const Rect watchBox = boundsOfPoints({points[0], points[1], points[2], points[3], points[4], points[5]});
    // The crossing lists stay filled from one obstacle to the next on purpose: each obstacle's
    // sets are judged against every crossing of the line so far.
    for (const Obstacle &obstacle : filled_)
        closedRunComputeWihtPath(obstacle, watchBox);
    // A line width of 10 blocks a band of 14; a missing style or a width that is not finite counts
    // as 0.
    for (const Obstacle &obstacle : open_) {
        const auto style = obstacle.graphic->graphicStyle();
        const double lineWidth = style ? style->lineWidth() : 0.0;
        openRunComputeWihtSegments(obstacle, watchBox, kOpenObstacleWidthFactor * (std::isfinite(lineWidth) ? lineWidth : 0.0));
    }
}

// The crossings must be collected before the sets are computed from them. The path goes along for
// the filled case, where the open one passes a width instead.
void CLVTextContainer::closedRunComputeWihtPath(const Obstacle &obstacle, const Rect &watchBox)
{
    collectCrossings(obstacle.segments, watchBox);
    runCompute_.pushTransitionSet();
    runCompute_.computeClosedRunBezSeg(topTestBezSeg_, topISpec_, obstacle.path);
    runCompute_.pushTransitionSet();
    runCompute_.computeClosedRunBezSeg(middleTestBezSeg_, middleISpec_, obstacle.path);
    runCompute_.pushTransitionSet();
    runCompute_.computeClosedRunBezSeg(bottomTestBezSeg_, bottomISpec_, obstacle.path);
}

void CLVTextContainer::openRunComputeWihtSegments(const Obstacle &obstacle, const Rect &watchBox, double pathWidth)
{
    collectCrossings(obstacle.segments, watchBox);
    runCompute_.pushTransitionSet();
    runCompute_.computeOpenRunBezSeg(topTestBezSeg_, topISpec_, pathWidth);
    runCompute_.pushTransitionSet();
    runCompute_.computeOpenRunBezSeg(middleTestBezSeg_, middleISpec_, pathWidth);
    runCompute_.pushTransitionSet();
    runCompute_.computeOpenRunBezSeg(bottomTestBezSeg_, bottomISpec_, pathWidth);
}

} // namespace velloran
