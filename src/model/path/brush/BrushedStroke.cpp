/*
 * Lays a brush along a host path and uses the resulting placed copies for drawing, hit testing,
 * bounds and outlines. walkBrushUnits is the common route: it measures the host, resolves the
 * brush paths and hands each placed copy, with its brush path index, to a visitor that can end the
 * walk by returning false. Hit tests and bounds of the cycle type go round it to walks that need
 * no complete line. BrushedStrokeDrawing stores the placed copies at construction and looks up the
 * styles again at each draw. Every walk over a cycle piece, and those in walkBrushUnits, report
 * reaching the step limit through the same notice.
 */
#include "model/path/brush/BrushedStroke.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathQueries.h"
#include "model/graphic/CLVColorModification.h"
#include "model/path/brush/BrushCycle.h"
#include "model/path/brush/BrushPlacement.h"
#include "model/path/brush/BrushedStrokeDrawing.h"
#include "platform/GraphicsContext.h"

#include <QDebug>

#include <algorithm>

namespace velloran {

namespace {

// What one call reads of the brush, resolved once: its brush paths' outlines and styles.
struct BrushLaidPaths {
    // Both lists run parallel to the brush's path list: the index given to a visitor selects from
    // either.
    std::vector<BezierPath> outlines;
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
};

BrushLaidPaths brushLaidPaths(const CLVBrush &brush)
{
    BrushLaidPaths laid;
    const std::int64_t count = brush.nBrushPaths();
    for (std::int64_t i = 0; i < count; ++i) {
        const CLVBrushPathPtr path = brush.brushPathWithIndex(i);
        // A missing brush path still takes its slot, with an empty outline and no style, so later
        // indices do not shift.
        laid.outlines.push_back(path ? path->pathBrushPath().value_or(BezierPath()) : BezierPath());
        laid.styles.push_back(path ? path->gStyleBrushPath() : nullptr);
    }
    return laid;
}

Rect brushUnionFrame(const CLVBrush &brush)
{
    const CLVBrushPathsPtr &paths = brush.brushPaths();
    return paths ? paths->boundsBrushPaths() : Rect();
}

// The spacing, cycle and reflection of the rigid types, or none when the type lays nothing on
// a host of this length.
std::optional<BrushCopySpacing> rigidBrushSpacing(const CLVBrush &brush, double hostLength)
{
    // Written as a negated comparison so that a NaN length is refused too; the divisions by
    // hostLength below rely on this.
    if (!(hostLength > kBrushShortestHost))
        return std::nullopt;
    BrushCopySpacing spacing;
    spacing.phaseFraction = brush.phaseFractionBrush();
    const double count = double(brush.countSequenceBrush());
    const bool countInRange = count >= 1 && count <= 9999;
    switch (brush.brushType()) {
    case BrushType::Interval:
        spacing.spacing = brush.intervalSequenceBrush();
        break;
    case BrushType::Sequence:
        if (!countInRange)
            return std::nullopt;
        // The count alone fixes the spacing: a host of 300 with count 4 gives 75. It is at most
        // the host's length, so the ratio test further down is not needed and the case returns
        // directly.
        spacing.spacing = hostLength / count;
        return spacing;
    case BrushType::RepeatSequence:
    case BrushType::ReflectSequence:
        if (!countInRange)
            return std::nullopt;
        // Here the interval sets the spacing and the count sets the cycle, whereas the plain
        // sequence derives its spacing from the count.
        spacing.spacing = brush.intervalSequenceBrush();
        spacing.cycle = std::int64_t(count);
        spacing.reflect = brush.brushType() == BrushType::ReflectSequence;
        break;
    default:
        return std::nullopt;
    }
    // A spacing far longer than the host lays nothing.
    if (!(spacing.spacing / hostLength < 10000))
        return std::nullopt;
    return spacing;
}

BrushCopyTransforms brushCopyTransforms(const CLVBrush &brush)
{
    return {brush.brushTransform(), brush.sequenceBrushTransform()};
}

BrushCyclePieceCache::Piece brushCyclePiece(const CLVBrush &brush, const BezierPath &firstPath, double hostLength)
{
    const CyclePieceSettings settings{brush.startCycleFraction(), brush.endCycleFraction(), brush.xScaleCycle(),
                                      brush.yScaleCycle(), brush.syncCycle()};
    // The lambda captures locals and parameters by reference, so it may only be run while this
    // call lasts.
    return brush.brushWork().cyclePiece.piece(settings.sync, hostLength,
                                         [&] { return cutCycleBrushPiece(firstPath, settings, hostLength); });
}

void noticeBrushWalkLimit(const CLVBrush &brush, const BrushWalkResult &walk)
{
    // The limit is tested first, so firstWalkLimitNotice is not consulted for a walk that finished
    // normally.
    if (walk.stoppedAtLimit && brush.brushWork().cyclePiece.firstWalkLimitNotice())
        qWarning().noquote() << QStringLiteral("A brush stopped after laying %1 copies along one path: its spacing is too "
                                               "small for the path's length, so the rest of the path is left bare.")
                                    .arg(kBrushWalkStepLimit);
}

BrushWalkResult walkBendingUnits(const CLVBrush &brush, const BrushLaidPaths &laid, const BrushHostPath &host,
                                 const BrushCopyVisitor &visit)
{
    BrushWalkResult walk;
    // Counts every copy handed over, including the one at which the visitor stops the walk.
    const auto hand = [&](const BezierPath &work, std::size_t index) {
        ++walk.copies;
        return visit(work, index);
    };
    const bool curveLinear = brush.curveLinear();
    // One buffer serves all copies and is refilled for each, so a visitor that wants to keep a
    // copy must duplicate it.
    BezierPath work;
    switch (brush.brushType()) {
    case BrushType::Artistic: {
        const Rect frame = brushUnionFrame(brush);
        for (std::size_t i = 0; i < laid.outlines.size(); ++i) {
            // No removeAllPoints is needed here, because the artistic placement empties the buffer
            // itself; the segment placements below append, and without the emptying each copy
            // would contain the ones before it.
            loadArtisticBrushPath(work, host, laid.outlines[i], frame, curveLinear);
            if (!hand(work, i))
                break;
        }
        break;
    }
    case BrushType::Stretch: {
        const Rect frame = brushUnionFrame(brush);
        // Each brush path is laid on all segments before the next path starts. With paths A, B and
        // segments 1, 2 the order is A1, A2, B1, B2, which becomes the painting order.
        for (std::size_t i = 0; i < laid.outlines.size(); ++i) {
            for (const BrushHostSegment &segment : host.segments()) {
                work.removeAllPoints();
                loadStretchBrushPath(work, segment, laid.outlines[i], frame, curveLinear);
                if (!hand(work, i))
                    return walk;
            }
        }
        break;
    }
    case BrushType::StretchBetween:
    case BrushType::Proportional: {
        const BrushGuides guides{brush.startGuideFraction(), brush.endGuideFraction()};
        const bool between = brush.brushType() == BrushType::StretchBetween;
        // The nesting is the reverse of the stretch case: A1, B1, A2, B2, so all paths of one
        // segment are finished before the next segment. Swapping the loops would change which
        // copies overlap which.
        for (const BrushHostSegment &segment : host.segments()) {
            for (std::size_t i = 0; i < laid.outlines.size(); ++i) {
                work.removeAllPoints();
                if (between)
                    loadBetweenStretchBrushPath(work, segment, laid.outlines[i], guides, curveLinear);
                else
                    loadProportionalBrushPath(work, segment, laid.outlines[i], curveLinear);
                if (!hand(work, i))
                    return walk;
            }
        }
        break;
    }
    // Types that do not bend yield no copies.
    default:
        break;
    }
    return walk;
}

bool brushTypeBends(BrushType type)
{
    return type == BrushType::Artistic || type == BrushType::Stretch || type == BrushType::StretchBetween
        || type == BrushType::Proportional;
}

bool brushTypeIsRigid(BrushType type)
{
    return type == BrushType::Interval || type == BrushType::Sequence || type == BrushType::RepeatSequence
        || type == BrushType::ReflectSequence;
}

// The style a unit is painted with: the brush path's in "From Brush", else the host's; when
// that one is none, the other.
const CLVGraphicStyle *brushUnitStyle(BrushStyle brushStyle, const CLVGraphicStyle *own, const CLVGraphicStyle *host)
{
    // With FromBrush and no style of its own a unit takes the host's; otherwise a missing host
    // style falls back to the unit's own. The result is null only when both are.
    const bool fromBrush = brushStyle == BrushStyle::FromBrush;
    const CLVGraphicStyle *first = fromBrush ? own : host;
    return first ? first : fromBrush ? host : own;
}

} // namespace

BrushWalkResult walkBrushUnits(const CLVBrush &brush, const BezierPath &hostPath, BrushWalkForm form,
                               const BrushCopyVisitor &visit)
{
    BrushWalkResult walk;
    const BrushType type = brush.brushType();
    // The cycle branch takes the first outline without a check, so a brush without paths has to
    // leave here.
    if (brush.nBrushPaths() == 0)
        return walk;
    const BrushHostPath host(hostPath);
    if (host.isEmpty())
        return walk;
    const BrushLaidPaths laid = brushLaidPaths(brush);
    // Only the rigid branch passes the form on; bending and cycle copies come out the same whether
    // drawn, measured or hit tested.
    if (brushTypeBends(type)) {
        walk = walkBendingUnits(brush, laid, host, visit);
    } else if (brushTypeIsRigid(type)) {
        if (const std::optional<BrushCopySpacing> spacing = rigidBrushSpacing(brush, host.length()))
            walk = walkBrushCopies(laid.outlines, brushUnionFrame(brush), brushCopyTransforms(brush), host, *spacing,
                                   form, visit);
    } else if (type == BrushType::Cycle) {
        // A cycle uses the first brush path alone; any further ones are ignored.
        const BrushCyclePieceCache::Piece piece = brushCyclePiece(brush, laid.outlines.front(), host.length());
        BezierPath line;
        walk = cycleBrushLine(*piece, host, line);
        // A line holding no more than its opening move is not handed over. The visitor's answer is
        // dropped because this is the only unit, and index 0 selects the first path's style.
        if (line.elementCount() > 1)
            (void)visit(line, 0);
    }
    noticeBrushWalkLimit(brush, walk);
    return walk;
}

void applyBrushWithBezier(const CLVBrush &brush, const BezierPath &host, const CLVGraphicStyle *hostStyle,
                          const CLVColorModification *colorModification)
{
    if (!GraphicsContext::current())
        return;
    // The drawing holds its brush; a brush handed in by reference is held without being owned.
    const std::shared_ptr<const CLVBrush> held(std::shared_ptr<const CLVBrush>(), &brush);
    // The pointer shares no ownership, so the drawing must not outlive the caller's brush; as a
    // temporary it ends with this statement.
    BrushedStrokeDrawing(held, host).draw(hostStyle, colorModification);
}

void visitBrushedStrokeCopies(const CLVBrush &brush, const BezierPath &host, const BrushedCopyVisitor &visit)
{
    // Kept in a local for the whole walk because the visitor receives a raw style pointer, which
    // it should not hold beyond its call unless the style is owned elsewhere.
    const BrushLaidPaths laid = brushLaidPaths(brush);
    (void)walkBrushUnits(brush, host, BrushWalkForm::Drawing, [&](const BezierPath &placed, std::size_t index) {
        visit(placed, index < laid.styles.size() ? laid.styles[index].get() : nullptr);
        return true;
    });
}

BrushedStrokeDrawing::BrushedStrokeDrawing(std::shared_ptr<const CLVBrush> brush, const BezierPath &host)
    : brush_(std::move(brush)), host_(host)
{
    // The parameter has been moved from by now, so the member is what must be tested and used.
    if (!brush_)
        return;
    (void)walkBrushUnits(*brush_, host_, BrushWalkForm::Drawing, [&](const BezierPath &placed, std::size_t index) {
        // The placed path is the walk's reused buffer, hence the copy.
        copies_.push_back({placed, index});
        return true;
    });
}

bool BrushedStrokeDrawing::madeFor(const std::shared_ptr<const CLVBrush> &brush, const BezierPath &host) const
{
    // The brush is compared by identity and the host by value: an equal brush in another object
    // does not match, while an equal host path does.
    return brush == brush_ && host == host_;
}

void BrushedStrokeDrawing::draw(const CLVGraphicStyle *hostStyle, const CLVColorModification *colorModification) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !brush_ || copies_.empty())
        return;
    // Styles are read now but the placements date from construction, so the brush must still have
    // at least as many paths as it had then for the stored indices to fit.
    BrushLaidPaths laid = brushLaidPaths(*brush_);
    std::shared_ptr<const CLVGraphicStyle> modifiedHost;
    if (colorModification && colorModification->onColorMod()) {
        // The modified styles replace entries of the local list only; the brush keeps its own.
        for (std::shared_ptr<const CLVGraphicStyle> &style : laid.styles) {
            if (style)
                style = colorModification->modifyGraphicStyle(style);
        }
        if (hostStyle) {
            // The modification takes a shared pointer, so the caller's raw style is copied into
            // one first. modifiedHost is declared outside this block to keep the result alive
            // through the painting loop.
            modifiedHost = colorModification->modifyGraphicStyle(std::make_shared<const CLVGraphicStyle>(*hostStyle));
            hostStyle = modifiedHost.get();
        }
    }
    const BrushStyle brushStyle = brush_->brushStyle();
    for (const PlacedCopy &copy : copies_) {
        // Painting gets its own copy, so whatever is done to that path leaves copies_ unchanged
        // for the next draw.
        BezierPath painted = copy.path;
        drawBrushPathWithStyles(context, painted, brushStyle, laid.styles[copy.brushPath].get(), hostStyle);
    }
}

bool brushPathPointIsClose(const CLVBrush &brush, const BezierPath &hostPath, Point point, double tolerance)
{
    // The cycle walk can test segment by segment and end at the first hit, so no complete line is
    // built for it.
    if (brush.brushType() == BrushType::Cycle) {
        if (brush.nBrushPaths() == 0)
            return false;
        const BrushHostPath host(hostPath);
        if (host.isEmpty())
            return false;
        // The temporary outlines last until the end of this full expression, which covers the cut
        // made inside the call.
        const BrushCyclePieceCache::Piece piece = brushCyclePiece(brush, brushLaidPaths(brush).outlines.front(), host.length());
        BrushWalkResult walk;
        const bool hit = cycleBrushLineIsClose(*piece, host, point, tolerance, &walk);
        noticeBrushWalkLimit(brush, walk);
        return hit;
    }
    const bool bends = brushTypeBends(brush.brushType());
    bool hit = false;
    CLVBezSegment scratch;
    (void)walkBrushUnits(brush, hostPath, BrushWalkForm::HitTest, [&](const BezierPath &placed, std::size_t) {
        // A bent copy is hit anywhere inside its outline, a rigid one only near it. With tolerance
        // 3, a point 10 units inside the outline hits a bent copy and misses a rigid one. The
        // containment test comes first and spares the distance search.
        hit = (bends && placed.containsPoint(point)) || minimumDistanceToPoint(placed, point, scratch) <= tolerance;
        return !hit;
    });
    return hit;
}

bool brushPathContainsPoint(const CLVBrush &brush, const BezierPath &host, Point point)
{
    // Rigid and cycle brushes have no inside here, so they answer false without walking.
    if (!brushTypeBends(brush.brushType()))
        return false;
    bool inside = false;
    (void)walkBrushUnits(brush, host, BrushWalkForm::HitTest, [&](const BezierPath &placed, std::size_t) {
        inside = placed.containsPoint(point);
        return !inside;
    });
    return inside;
}

Rect brushBoundsWithBezier(const CLVBrush &brush, const BezierPath &hostPath)
{
    const BrushType type = brush.brushType();
    if (type == BrushType::Cycle) {
        if (brush.nBrushPaths() == 0)
            return {};
        const BrushHostPath host(hostPath);
        if (host.isEmpty())
            return {};
        // Uses the same piece and host length as the hit test, so both follow the same cycle.
        const BrushCyclePieceCache::Piece piece = brushCyclePiece(brush, brushLaidPaths(brush).outlines.front(), host.length());
        BrushWalkResult walk;
        const Rect bounds = cycleBrushLineBounds(*piece, host, &walk);
        noticeBrushWalkLimit(brush, walk);
        return bounds;
    }
    // Copies without an outline to speak of add nothing: an artistic copy of at most one
    // element, an empty stretch copy, a stretch-between copy of fewer than two elements.
    const Index fewest = type == BrushType::Artistic || type == BrushType::StretchBetween ? 2 : type == BrushType::Stretch ? 1 : 0;
    const bool rigid = brushTypeIsRigid(type);
    bool first = true;
    Rect bounds;
    (void)walkBrushUnits(brush, hostPath, BrushWalkForm::Bounds, [&](const BezierPath &placed, std::size_t) {
        if (placed.elementCount() < fewest)
            return true;
        // The first rigid copy replaces the default rectangle instead of being joined to it, and
        // is thickened so that a flat copy still has some extent. Later copies, and those of
        // bending types from the first one on, are joined.
        if (rigid && first)
            bounds = thickenFlatRect(placed.bounds());
        else
            bounds = unionRectWithLines(bounds, placed.bounds());
        first = false;
        // Bounds need all copies, so the walk is never cut short from here.
        return true;
    });
    return bounds;
}

BezierPath brushedStrokeOutline(const CLVBrush &brush, const BezierPath &host)
{
    BezierPath outline;
    (void)walkBrushUnits(brush, host, BrushWalkForm::Drawing, [&](const BezierPath &placed, std::size_t) {
        // Appending in walk order, in the drawing form, gives the outline the same copies as the
        // drawing stores.
        outline.appendPath(placed);
        return true;
    });
    return outline;
}

double brushStrokeOutset(const CLVBrush &brush, const CLVGraphicStyle *hostStyle)
{
    double widest = 0;
    const BrushLaidPaths laid = brushLaidPaths(brush);
    const BrushStyle brushStyle = brush.brushStyle();
    for (const std::shared_ptr<const CLVGraphicStyle> &own : laid.styles) {
        // Uses the style fallback, so a brush path without a style of its own still counts with
        // the host's width.
        const CLVGraphicStyle *style = brushUnitStyle(brushStyle, own.get(), hostStyle);
        if (style && style->drawsLine())
            widest = std::max(widest, style->lineWidth());
    }
    // A stroke reaches half its width to either side of its path: widths 3 and 8 give 4. The floor
    // of 0.5 applies to thin lines, such as 0.4, and when no style draws a line.
    return std::max(0.5, widest / 2);
}

} // namespace velloran
