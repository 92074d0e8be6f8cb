/*
 * Measures a plain line and shows the value as text along it, in the line's own style but with the
 * annotation's arrow. Edits to the geometry go to CLVLine first and then to remeasure(), which
 * lays the text out in full and drops the kept drawing path; a move of the bounds merely shifts
 * that path. Joining a layer measures an annotation in use and, given a view and controller,
 * starts a watch on the layer's scale.
 */
#include "model/dimensiongraphics/CLVAutoLine.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/KnifeRoles.h"
#include "model/path/CLVDimensionAnnotation.h"

#include <utility>

namespace velloran {

CLVAutoLine::CLVAutoLine()
{
    setAnnotation(std::make_unique<CLVDimensionAnnotation>());
}

CLVAutoLine::CLVAutoLine(const CLVGraphic &source) : CLVLine(source)
{
    setAnnotation(std::make_unique<CLVDimensionAnnotation>());
}

CLVAutoLine::~CLVAutoLine() = default;

const CLVGraphicClass &CLVAutoLine::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVAutoLineClassName,
        .superclass = &CLVLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVAutoLine>,
        .menuNameKey = "Auto Line",
        .makeDefault = [](const Rect &bounds) { return defaultLineWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVAutoLine>(source);
        },
        .creationCursor = &CLVLine::creationCursorWithModifierFlags,
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVAutoLine::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVAutoLine::roleFor(RoleId id)
{
    if (id == AutoDimensionRole::kRoleId)
        return roleAs<AutoDimensionRole>(this);
    if (id == SvgDimensionRole::kRoleId)
        return roleAs<SvgDimensionRole>(this);
    // The DXF export role is a member object and not a base class, so it is fetched from
    // dxfExport_ for this line instead of by a cast.
    if (id == DxfLineDimensionExportRole::kRoleId)
        return &dxfExport_.of(*this);
    return CLVLine::roleFor(id);
}

// --- measuring ------------------------------------------------------------------------------------

CLVDimensionAnnotation *CLVAutoLine::dimension()
{
    // Null both without an annotation and with one of another kind; arrow() and setArrow() depend
    // on that test.
    CLVAnnotation *own = annotation();
    return own ? own->asDimensionAnnotation() : nullptr;
}

const CLVDimensionAnnotation *CLVAutoLine::constDimension() const
{
    const CLVAnnotation *own = annotation();
    return own ? own->asDimensionAnnotation() : nullptr;
}

bool CLVAutoLine::supportsDimensionReport(std::int32_t kind)
{
    return lineDimensionSupportsReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVAutoLine::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    // Elements 0 and 1 of the path give the two ends; the index and the connector spec play no
    // part in the result.
    return lineDimensionReport(*this, lineDimensionEnd(path(), 0), lineDimensionEnd(path(), 1), kind);
}

void CLVAutoLine::remeasure(bool withLayerColorModification)
{
    // The drawn line is broken where the text sits, so new text makes the kept path stale; the two
    // steps belong together.
    rebuildDimensionText(*this, withLayerColorModification);
    upkeep_.invalidateDrawingPath();
}

void CLVAutoLine::notifyGraphicScaleChanged()
{
    if (!dimensionShownForScaleChange(*this))
        return;
    // Passes true so that the layer's colours come with the new text. The redraw stays last, after
    // the old path is dropped, or the gap would still fit the old text.
    rebuildDimensionText(*this, true);
    upkeep_.invalidateDrawingPath();
    redrawDimensionGraphic(*this);
}

// --- the annotation's arrow and line style ------------------------------------------------------

const std::shared_ptr<const CLVArrow> &CLVAutoLine::arrow() const
{
    if (const CLVDimensionAnnotation *own = constDimension())
        return own->dimensionArrow();
    return CLVLine::arrow();
}

void CLVAutoLine::setArrow(std::shared_ptr<const CLVArrow> arrow)
{
    // Always the annotation's: the line keeps no arrow of its own.
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionArrow(std::move(arrow));
}

// --- re-measuring ---------------------------------------------------------------------------------

void CLVAutoLine::didChange()
{
    CLVLine::didChange();
    remeasure(false);
}

void CLVAutoLine::createWithPoint(CLVMouseTrail *trail, Point point)
{
    CLVLine::createWithPoint(trail, point);
    remeasure(false);
}

void CLVAutoLine::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    CLVLine::movePointAtIndex(index, vector, modifierFlags);
    remeasure(false);
}

void CLVAutoLine::didMoveWithVector(double dx, double dy)
{
    // Must be read ahead of CLVLine's move, which may change it; a line whose bounds were not
    // valid gets no new measurement here.
    const bool boundsValid = hiddenBoundsValid();
    CLVLine::didMoveWithVector(dx, dy);
    if (boundsValid)
        remeasure(false);
}

void CLVAutoLine::moveBoundsWithVector(double dx, double dy)
{
    CLVLine::moveBoundsWithVector(dx, dy);
    // Shifting the kept path with the bounds keeps the gap at the text without breaking the line
    // again.
    upkeep_.moveDrawingPath(dx, dy);
}

void CLVAutoLine::setGraphicDocument(CLVDocument *document)
{
    CLVLine::setGraphicDocument(document);
    joinedDrawing();
}

void CLVAutoLine::setGraphicLayer(CLVLayer *layer)
{
    CLVLine::setGraphicLayer(layer);
    joinedDrawing();
}

void CLVAutoLine::joinedDrawing()
{
    // Both setters end here, so a half-joined line is normal: with a document but no layer this
    // stops the watch and measures nothing.
    if (graphicView() && graphicController() && graphicLayer())
        upkeep_.watchScaleOfLayer(graphicLayer(), [this] { notifyGraphicScaleChanged(); });
    else
        upkeep_.stopWatchingScale();
    // Without a canvas (a conversion on the command line) the text is measured all the same once
    // the graphic is in a layer, so that what is written shows the measurement.
    if (graphicDocument() && graphicLayer() && annotation() && annotation()->annotationInUse()
        && path().elementCount() >= 2) {
        remeasure(true);
    }
}

std::optional<BezierPath> CLVAutoLine::bezPathForDrawing()
{
    return upkeep_.drawingPath(path(), constDimension());
}

// --- conversions ----------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVAutoLine::convertToClass(const CLVGraphicClass &graphicClass)
{
    GraphicList converted;
    if (&graphicClass == &CLVLine::staticGraphicClass()) {
        auto line = std::make_shared<CLVLine>();
        line->setGraphicDocument(graphicDocument());
        line->clvinitWithCLVBez(*this);
        line->invalidateBounds();
        converted.push_back(std::move(line));
    } else {
        converted = CLVLine::convertToClass(graphicClass);
    }
    hideConvertedMeasurements(converted);
    return converted;
}

void CLVAutoLine::clvinitWithCLVBez(const CLVBezier &source)
{
    CLVLine::clvinitWithCLVBez(source);
    const CLVAnnotation *taken = annotation();
    // The base call may leave an annotation of another kind or none. One that can measure is kept;
    // otherwise a new one takes its place, since without it dimension() returns null.
    if (!taken || !taken->asDimensionAnnotation())
        setAnnotation(std::make_unique<CLVDimensionAnnotation>());
    upkeep_.invalidateDrawingPath();
}

std::shared_ptr<CLVAutoLine> CLVAutoLine::propertyHolderAutoLine()
{
    auto line = std::make_shared<CLVAutoLine>();
    BezierPath path;
    path.moveTo({0, 25});
    path.lineTo({90, 0});
    line->setBezPath(std::move(path));
    // Held before loadNullProperties() runs, so the final style builds on the one the line was
    // made with and not on what that call leaves. If there was none, a default style is the base.
    const std::shared_ptr<const CLVGraphicStyle> made = line->graphicStyle();
    line->loadNullProperties();
    CLVMutableGraphicStyle drawn = made ? CLVMutableGraphicStyle(*made) : CLVMutableGraphicStyle();
    drawn.setDrawsLine(true);
    drawn.setDrawsFill(false);
    line->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(drawn));
    return line;
}

CLVGraphic::GraphicList CLVAutoLine::cutWithKnife(CLVGraphic &knife)
{
    // Without a knife role there is no cut to read, and CLVLine decides what happens. Otherwise
    // the auto line's class is passed for both class arguments, so neither piece is asked for as a
    // plain line.
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return CLVLine::cutWithKnife(knife);
    return cutToHeadClass(staticGraphicClass(), staticGraphicClass(), cutter->knifeCut());
}

} // namespace velloran
