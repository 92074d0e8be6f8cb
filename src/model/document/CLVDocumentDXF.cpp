// What an opened DXF drawing asks of its document once it is shown: the adjustment the import
// analysis decides (a shift and a drawing scale applied to every graphic), and letting go of the
// analysis sheet.
#include "model/document/CLVDocument.h"
#include "attributes/CLVDashPattern.h"

#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/ChangesAnnouncedAtOnce.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "model/document/LayerInspectorRecord.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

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

// How far past the pages a drawing may reach and still count as lying on them (half a line
// width, a text's overhang), as a share of the pages' longer side.
constexpr double kDXFFitOverhangShare = 0.05;

bool dxfRectInside(const Rect &inner, const Rect &outer)
{
    const double slack = kDXFFitOverhangShare * std::max(outer.width(), outer.height());
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack
        && inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

void scaleDXFDashPatterns(const CLVGraphic::GraphicList &graphics, double factor)
{
    // The line types' dashes are lengths of the drawing, as its lines are: they shrink with it,
    // or a fitted drawing's dashes would be longer than its lines and draw them solid. Graphics
    // that shared a pattern share its scaled copy.
    std::unordered_map<const CLVDashPattern *, std::shared_ptr<const CLVDashPattern>> scaled;
    const std::function<void(const CLVGraphic::GraphicList &)> scaleAll = [&](const CLVGraphic::GraphicList &list) {
        for (const std::shared_ptr<CLVGraphic> &graphic : list) {
            if (CLVGroup *group = CLVGroup::asGroup(graphic.get()))
                scaleAll(group->groupArray());
            const std::shared_ptr<const CLVDashPattern> pattern = graphic->dashPattern();
            if (!pattern || !pattern->dash() || pattern->countDash() == 0)
                continue;
            std::shared_ptr<const CLVDashPattern> &copy = scaled[pattern.get()];
            if (!copy) {
                auto made = std::make_shared<CLVMutableDashPattern>(*pattern);
                made->applyScale(factor);
                copy = std::move(made);
            }
            graphic->setDashPattern(copy);
        }
    };
    scaleAll(graphics);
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
    const GraphicList graphics = graphicsForAllLayersIncludeGuides(false);
    if (graphics.empty())
        return std::nullopt;
    // What the drawing covers: its graphics' geometry, and what a dimension draws beyond its own
    // (an angle's arc, the text), which would be cut at the pages' edge otherwise.
    Rect bounds = hiddenBoundsForGraphics(graphics, false);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->isDimension())
            bounds = unionRectWithLines(bounds, graphic->visibleBounds());
    }
    const Rect area = boundsOfDrawing();
    if (bounds.width() <= 0 && bounds.height() <= 0 && bounds.origin == Point{})
        return std::nullopt;
    // A drawing that lies on the pages already opens where its file puts it.
    if (dxfRectInside(bounds, area))
        return std::nullopt;
    const std::optional<double> scale = dxfFitScale(bounds.size, area.size);
    if (!scale)
        return std::nullopt;
    // The drawing's corner at the pages' corner, as a drawing read at its extents stands: after
    // the move by -offset and the scale by 1/scale the corner is at the target.
    const Point target = area.origin;
    const Point offset{bounds.minX() - *scale * target.x, bounds.minY() - *scale * target.y};
    moveAndScaleDXFGraphics(offset, *scale);
    // Every layer measures at the fitted scale, so that lengths still read in the drawing's units.
    for (const std::shared_ptr<CLVLayer> &layer : layers())
        layer->clvScale().setScaleScale(layer->clvScale().scaleScale() * *scale);
    return scale;
}

void CLVDocument::moveAndScaleDXFGraphics(Point offset, double scale)
{
    for (const std::shared_ptr<CLVLayer> &layer : layers())
        cleanSingleElementFreeTransforms(*layer);
    const GraphicList graphics = graphicsForAllLayersIncludeGuides(false);
    if (std::abs(offset.x) > kDXFAdjustShiftTolerance || std::abs(offset.y) > kDXFAdjustShiftTolerance) {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(-offset.x, -offset.y);
            graphic->didMoveWithVector(-offset.x, -offset.y);
        }
        // An end attached to a graphic follows that graphic rather than the move (a diameter's
        // start on its circle): it is put back on its graphic, which has moved as well.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (auto *upkeep = graphic->role<ConnectionUpkeepRole>())
                upkeep->snapConnectorEnds();
        }
    }
    if (scale > kDXFAdjustSmallestScale && std::abs(scale - 1) > kDXFAdjustScaleTolerance) {
        CLVAffineTrans transform;
        transform.scale(1 / scale, 1 / scale);
        transform.setPureScaling(true);
        transform.setTextMorphMethod(TextMorphMethod::Font);
        // Texts keep their heights in the drawing's units at the drawing's scale, however small.
        transform.setExactFontSizes(true);
        // Each graphic's change is announced as it is made.
        const ChangesAnnouncedAtOnce announced;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
        }
        scaleDXFDashPatterns(graphics, 1 / scale);
    }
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
