// What an opened DXF drawing asks of its document once it is shown: the adjustment the import
// analysis decides (a shift and a drawing scale applied to every graphic), and letting go of the
// analysis sheet.
#include "model/document/CLVDocument.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"

#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/ChangesAnnouncedAtOnce.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "model/document/LayerInspectorRecord.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <map>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Shifts and scales closer than these to none are the analysis's rounding, not a change.
constexpr double kDXFAdjustShiftTolerance = 0.01;
constexpr double kDXFAdjustScaleTolerance = 0.005;
constexpr double kDXFAdjustSmallestScale = 1e-9;
// The drawing scales an opened drawing is fitted at: 1, 2 and 5 times a power of ten, up to
// 1 : 5,000,000 (a map of a country on a letter page).
constexpr double kDXFFitScaleSteps[] = {1, 2, 5};
constexpr int kDXFFitScaleDecades = 7;
// The length of a hairline's dot, as a dot of a line type is drawn on import.
constexpr double kDXFShortestDot = 1.0;

// The smallest fit scale at which a drawing of that size goes onto the area; none when no scale
// of the series does (a drawing without a finite size).
std::optional<double> dxfFitScale(Size drawing, Size area)
{
    if (!std::isfinite(drawing.width) || !std::isfinite(drawing.height) || area.width <= 0 || area.height <= 0)
        return std::nullopt;
    double decade = 1;
    for (int d = 0; d < kDXFFitScaleDecades; ++d, decade *= 10) {
        for (double step : kDXFFitScaleSteps) {
            const double scale = step * decade;
            if (drawing.width / scale <= area.width && drawing.height / scale <= area.height)
                return scale;
        }
    }
    return std::nullopt;
}

// A drawing whose longer side is under this (points) reads as a speck on its pages and in its
// pictures (a file without a header counts a unit as a point): it is enlarged at a drawing scale
// of 2, 5 or 10 times a power of ten to one, the largest at which it still fits the pages.
constexpr double kDXFSmallestReadableSide = 72;
constexpr int kDXFEnlargeDecades = 7;

std::optional<double> dxfEnlargeScale(Size drawing, Size area)
{
    const double side = std::max(drawing.width, drawing.height);
    if (!std::isfinite(side) || side <= 0 || side >= kDXFSmallestReadableSide || area.width <= 0 || area.height <= 0)
        return std::nullopt;
    std::optional<double> chosen;
    double decade = 1;
    for (int d = 0; d < kDXFEnlargeDecades; ++d, decade *= 10) {
        for (double step : {2.0, 5.0, 10.0}) {
            const double enlargement = step * decade;
            if (drawing.width * enlargement > area.width || drawing.height * enlargement > area.height)
                return chosen;
            chosen = 1 / enlargement;
        }
    }
    return chosen;
}

// How far past the pages a drawing may reach and still count as lying on them (half a line
// width, a text's overhang), as a share of the pages' longer side.
constexpr double kDXFFitOverhangShare = 0.05;

bool dxfRectInside(const Rect &inner, const Rect &outer)
{
    const double slack = kDXFFitOverhangShare * std::max(outer.width(), outer.height());
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack
        && inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

// A dash that shrinks shorter than the line is wide is a line type's dot: CAD programs draw a dot
// as long as the line is wide (a hairline's a point), whatever the drawing's scale. Its room
// comes out of the gap after it, so that the pattern keeps its length.
void keepDXFDotsAsLongAsTheLineIsWide(CLVMutableDashPattern &pattern, double lineWidth)
{
    const double dot = std::max(lineWidth, kDXFShortestDot);
    std::vector<double> lengths = pattern.patternDash();
    const std::size_t count = std::min(lengths.size(), std::size_t(std::max<Index>(pattern.countDash(), 0)));
    bool changed = false;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        if (!(lengths[i] < dot))
            continue;
        const double room = std::min(dot - lengths[i], lengths[i + 1]);
        lengths[i] += room;
        lengths[i + 1] -= room;
        changed = changed || room > 0;
    }
    if (changed)
        pattern.setPatternDash(std::move(lengths));
}

// Every graphic of the layers a drawing's whole list holds (graphicsForAllLayersIncludeGuides
// without the guides), bottom layer first, in that list's order, read from the layers' own lists:
// a copy of the list would touch each graphic once more to count it and once more to let it go,
// which a large drawing no longer holds in the processor's caches. Visit must not add graphics
// to a layer or take them out.
template <class Visit>
void forEachDrawingGraphic(const CLVDocument &document, Visit visit)
{
    const CLVLayer *guides = document.guidesLayer();
    const CLVLayer *active = document.activeLayer();
    const CLVDocument::LayerList &layers = document.layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (layer->get() == guides && guides != active)
            continue;
        for (const std::shared_ptr<CLVGraphic> &graphic : (*layer)->graphics())
            visit(graphic);
    }
}

void scaleDXFDashPatterns(const CLVDocument &document, double factor)
{
    // The line types' dashes are lengths of the drawing, as its lines are: they shrink with it,
    // or a fitted drawing's dashes would be longer than its lines and draw them solid; its dots
    // keep the line's width. Graphics that shared a pattern and a line width share its scaled copy.
    std::map<std::pair<const CLVDashPattern *, double>, std::shared_ptr<const CLVDashPattern>> scaled;
    // A group's members before the group, as they come.
    const std::function<void(CLVGraphic &)> scaleOne = [&](CLVGraphic &graphic) {
        if (CLVGroup *group = CLVGroup::asGroup(&graphic)) {
            for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
                scaleOne(*member);
        }
        const std::shared_ptr<const CLVDashPattern> pattern = graphic.dashPattern();
        if (!pattern || !pattern->dash() || pattern->countDash() == 0)
            return;
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        const double width = style ? style->lineWidth() : 0;
        std::shared_ptr<const CLVDashPattern> &copy = scaled[{pattern.get(), width}];
        if (!copy) {
            auto made = std::make_shared<CLVMutableDashPattern>(*pattern);
            made->applyScale(factor);
            keepDXFDotsAsLongAsTheLineIsWide(*made, width);
            copy = std::move(made);
        }
        graphic.setDashPattern(copy);
    };
    forEachDrawingGraphic(document, [&](const std::shared_ptr<CLVGraphic> &graphic) { scaleOne(*graphic); });
}

// How far the graphics' drawn lines reach left of and above the corner. Texts are left out:
// their glyphs stand within the geometry the fit placed, while their boxes' padding, laid out
// again at the fitted size, draws nothing and reaches past it.
void reachFurtherPastCorner(Point &reach, CLVGraphic &graphic, Point corner)
{
    if (graphic.role<TextAreaRole>())
        return;
    const Rect drawn = graphic.visibleBounds();
    if (!std::isfinite(drawn.minX()) || !std::isfinite(drawn.minY()))
        return;
    reach.x = std::max(reach.x, corner.x - drawn.minX());
    reach.y = std::max(reach.y, corner.y - drawn.minY());
}

Point dxfReachPastCorner(const CLVDocument &document, Point corner)
{
    Point reach;
    forEachDrawingGraphic(document, [&](const std::shared_ptr<CLVGraphic> &graphic) {
        reachFurtherPastCorner(reach, *graphic, corner);
    });
    return reach;
}

// The drawing moved back by the offset and scaled down by the scale, its single-element free
// transforms already taken apart (none is made by a move or a scale). Ends attached to a graphic
// follow that graphic rather than the move (a diameter's start on its circle): they are put back
// on their graphics once everything has moved, gathered as the graphics move, so that the
// graphics are walked once for the move. With a corner, the walk that scales also answers how far
// the scaled graphics' lines reach past it (dxfReachPastCorner, without a walk of its own: a
// graphic's drawn bounds do not depend on its dashes, which are scaled after); none when the
// drawing is not scaled.
std::optional<Point> moveAndScaleCleanedDXFGraphics(CLVDocument &document, Point offset, double scale,
                                                    const Point *reachCorner = nullptr)
{
    const bool scales = scale > kDXFAdjustSmallestScale && std::abs(scale - 1) > kDXFAdjustScaleTolerance;
    if (std::abs(offset.x) > kDXFAdjustShiftTolerance || std::abs(offset.y) > kDXFAdjustShiftTolerance) {
        std::vector<ConnectionUpkeepRole *> attached;
        forEachDrawingGraphic(document, [&](const std::shared_ptr<CLVGraphic> &graphic) {
            // A graphic moves its bounds with it rather than working them out again; when the
            // scale follows, which works them out anew, only the geometric bounds need be valid
            // (a graphic without them does not tell its connected graphics of the move).
            if (scales)
                (void)graphic->hiddenBounds();
            else
                graphic->makeBoundsValid();
            graphic->moveBy(-offset.x, -offset.y);
            graphic->didMoveWithVector(-offset.x, -offset.y);
            if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
                attached.push_back(upkeep);
        });
        for (ConnectionUpkeepRole *upkeep : attached)
            upkeep->snapConnectorEnds();
    }
    if (scales) {
        CLVAffineTrans transform;
        transform.scale(1 / scale, 1 / scale);
        transform.setPureScaling(true);
        transform.setTextMorphMethod(TextMorphMethod::Font);
        // Texts keep their heights in the drawing's units at the drawing's scale, however small.
        transform.setExactFontSizes(true);
        // Each graphic's change is announced as it is made.
        const ChangesAnnouncedAtOnce announced;
        Point reach;
        forEachDrawingGraphic(document, [&](const std::shared_ptr<CLVGraphic> &graphic) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
            if (reachCorner)
                reachFurtherPastCorner(reach, *graphic, *reachCorner);
        });
        scaleDXFDashPatterns(document, 1 / scale);
        if (reachCorner)
            return reach;
    }
    return std::nullopt;
}

// What a graphic covers for the fit: its geometry, but an unturned text's box less the padding
// its lines stand in by across, which draws nothing: CAD programs stand a text's first glyph, not
// its box, where the drawing's extents begin, and its box's padding, kept at any drawing scale,
// would move the whole drawing in by it (scaled up by an enlargement) and widen it.
Rect dxfFitCoveredBounds(CLVGraphic &graphic, const TextAreaRole *text)
{
    Rect bounds = graphic.hiddenBounds();
    if (!text || !(text->textRotationTransform() == AffineTransform::identity()))
        return bounds;
    const double inset = std::min(text->linesInsetAcross(), bounds.width() / 2);
    if (inset > 0 && std::isfinite(inset)) {
        bounds.origin.x += inset;
        bounds.size.width -= 2 * inset;
    }
    return bounds;
}

} // namespace

void CLVDocument::dxfAdjust(Point offset, double scale)
{
    moveAndScaleDXFGraphics(offset, scale);
    clearDXFAnalysis();
    DocumentControllerHost *controller = graphicController();
    if (!controller)
        return;
    if (GraphicViewHost *view = controller->graphicView())
        view->setNeedsDisplay();
    // The rulers show the drawing's units; a page setup without them turns them on.
    if (!pagesSpec().displayRulers()) {
        CLVPagesSpec spec = pagesSpec();
        spec.setDisplayRulers(true);
        setPagesSpec(spec);
    }
    controller->setRulerOn();
    zoomToFull();
}

std::optional<double> CLVDocument::fitDXFDrawingToPages()
{
    // What the drawing covers: its graphics' geometry (a text's across from where its glyphs
    // begin, not its box), what a dimension draws beyond its own (an angle's arc, the text), and
    // a turned text's turned box (its geometry is the box before the turn), which would be cut
    // at the pages' edge otherwise.
    Rect bounds;
    {
        // One walk: a large drawing's graphics no longer stay in the caches from one walk to the
        // next. The few that reach past their geometry are united after all the geometry, as
        // before.
        bool any = false;
        std::vector<CLVGraphic *> reachingFurther;
        forEachDrawingGraphic(*this, [&](const std::shared_ptr<CLVGraphic> &graphic) {
            any = true;
            const auto *text = graphic->role<TextAreaRole>();
            bounds = unionRectWithLines(bounds, dxfFitCoveredBounds(*graphic, text));
            if (graphic->isDimension() || (text && !(text->textRotationTransform() == AffineTransform::identity())))
                reachingFurther.push_back(graphic.get());
        });
        if (!any)
            return std::nullopt;
        for (CLVGraphic *graphic : reachingFurther)
            bounds = unionRectWithLines(bounds, graphic->visibleBounds());
    }
    const Rect area = boundsOfDrawing();
    if (bounds.width() <= 0 && bounds.height() <= 0 && bounds.origin == Point{})
        return std::nullopt;
    // A drawing that lies on the pages already opens where its file puts it, unless it is too
    // small to read there.
    const bool inside = dxfRectInside(bounds, area);
    const std::optional<double> scale = inside ? dxfEnlargeScale(bounds.size, area.size) : dxfFitScale(bounds.size, area.size);
    // The drawing's corner at the pages' corner, as a drawing read at its extents stands: after
    // the move by -offset and the scale by 1/scale the corner is at the target.
    const Point target = area.origin;
    std::optional<Point> fittedReach;
    if (scale) {
        const Point offset{bounds.minX() - *scale * target.x, bounds.minY() - *scale * target.y};
        for (const std::shared_ptr<CLVLayer> &layer : layers())
            cleanSingleElementFreeTransforms(*layer);
        fittedReach = moveAndScaleCleanedDXFGraphics(*this, offset, *scale, &target);
    }
    // A line is drawn half outside its geometry, and keeps its width at any drawing scale: with
    // the geometry's corner on the pages' corner (where the reader stands a drawing's extents,
    // and where the fit puts them), the outer half of the drawing's top and left lines lay past
    // the canvas, cut from the view and from every picture of the drawing. The drawing moves in
    // by as far as its lines reach past the corner, and every layer's measuring origin with it,
    // so that each point still measures where it did.
    const Point reach = fittedReach ? *fittedReach : dxfReachPastCorner(*this, target);
    if (reach.x > kDXFAdjustShiftTolerance || reach.y > kDXFAdjustShiftTolerance) {
        // A fitted drawing's free transforms were taken apart by the fit's move already.
        if (scale)
            moveAndScaleCleanedDXFGraphics(*this, {-reach.x, -reach.y}, 1);
        else
            moveAndScaleDXFGraphics({-reach.x, -reach.y}, 1);
        for (const std::shared_ptr<CLVLayer> &layer : layers()) {
            const Point origin = layer->clvScale().origin();
            layer->clvScale().setOrigin({origin.x + reach.x, origin.y + reach.y});
        }
    }
    if (!scale)
        return std::nullopt;
    // Every layer measures at the fitted scale, so that lengths still read in the drawing's units.
    for (const std::shared_ptr<CLVLayer> &layer : layers())
        layer->clvScale().setScaleScale(layer->clvScale().scaleScale() * *scale);
    return scale;
}

void CLVDocument::moveAndScaleDXFGraphics(Point offset, double scale)
{
    for (const std::shared_ptr<CLVLayer> &layer : layers())
        cleanSingleElementFreeTransforms(*layer);
    moveAndScaleCleanedDXFGraphics(*this, offset, scale);
}

void CLVDocument::clearDXFAnalysis()
{
    dxfAnalysisSheet_.reset();
    if (pagesSpec().displayAttributesBar()) {
        if (DocumentControllerHost *controller = graphicController())
            controller->syncAttributesBar();
    }
}

} // namespace velloran
