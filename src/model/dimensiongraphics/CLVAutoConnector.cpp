/*
 * Keeps a connector's dimension text in step with the run between its two ends. Geometry changes
 * do the base connector's work first and then go through remeasure(), which either shifts the
 * laid-out text or rebuilds it and drops the kept drawing path. Changes of the layer's scale
 * arrive by a watch that joinedDrawing() sets up once view, controller and layer are present.
 * remeasureFollows_ and translatingBy_ carry state from an end snap into the change it sets off.
 */
#include "model/dimensiongraphics/CLVAutoConnector.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVDimensionAnnotation.h"

namespace velloran {

CLVAutoConnector::CLVAutoConnector()
{
    setAnnotation(std::make_unique<CLVDimensionAnnotation>());
}

CLVAutoConnector::CLVAutoConnector(const CLVGraphic &source) : CLVConnector(source)
{
    // Set after the base constructor has run, so the copy starts with a new dimension annotation
    // whatever annotation the base left.
    setAnnotation(std::make_unique<CLVDimensionAnnotation>());
}

CLVAutoConnector::~CLVAutoConnector() = default;

const CLVGraphicClass &CLVAutoConnector::staticGraphicClass()
{
    // Built on the first call and shared from then on, so classes can be compared by address, as
    // convertToClass() does. The makeDefault lambda can name this function because its body runs
    // only when called, after the object is complete.
    static const CLVGraphicClass graphicClass{
        .name = kCLVAutoConnectorClassName,
        .superclass = &CLVConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVAutoConnector>,
        .menuNameKey = "Auto Connector",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVAutoConnector>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVAutoConnector::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVAutoConnector::roleFor(RoleId id)
{
    if (id == AutoDimensionRole::kRoleId)
        return roleAs<AutoDimensionRole>(this);
    if (id == SvgDimensionRole::kRoleId)
        return roleAs<SvgDimensionRole>(this);
    return CLVConnector::roleFor(id);
}

// --- measuring ------------------------------------------------------------------------------------

CLVDimensionAnnotation *CLVAutoConnector::dimension()
{
    CLVAnnotation *own = annotation();
    return own ? own->asDimensionAnnotation() : nullptr;
}

const CLVDimensionAnnotation *CLVAutoConnector::constDimension() const
{
    const CLVAnnotation *own = annotation();
    return own ? own->asDimensionAnnotation() : nullptr;
}

bool CLVAutoConnector::supportsDimensionReport(std::int32_t kind)
{
    return lineDimensionSupportsReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVAutoConnector::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    return lineDimensionReport(*this, measuredStart(), measuredEnd(), kind);
}

void CLVAutoConnector::remeasure(bool withLayerColorModification)
{
    // True asks for the layer's colours too, which a shift would not bring, so it takes the full
    // rebuild even while a translation is set.
    if (translatingBy_ && !withLayerColorModification) {
        // The same measurement along the same line, elsewhere: no typesetting again.
        const Point by = *translatingBy_;
        translatingBy_.reset();
        if (CLVAnnotation *own = annotation())
            own->moveAnnotationWithVector(by);
        upkeep_.moveDrawingPath(by.x, by.y);
    } else {
        rebuildDimensionText(*this, withLayerColorModification);
        upkeep_.invalidateDrawingPath();
    }
    // Recorded on both branches, since the next end snap compares these points with the current
    // ends to tell whether the text still fits them.
    laidOutEnds_ = std::pair{measuredStart(), measuredEnd()};
}

void CLVAutoConnector::notifyGraphicScaleChanged()
{
    if (!dimensionShownForScaleChange(*this))
        return;
    rebuildDimensionText(*this, true);
    upkeep_.invalidateDrawingPath();
    redrawDimensionGraphic(*this);
}

// --- the annotation's arrow and line style ------------------------------------------------------

const std::shared_ptr<const CLVArrow> &CLVAutoConnector::arrow() const
{
    if (const CLVDimensionAnnotation *own = constDimension())
        return own->dimensionArrow();
    return CLVConnector::arrow();
}

void CLVAutoConnector::setArrow(std::shared_ptr<const CLVArrow> arrow)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionArrow(std::move(arrow));
    else
        CLVConnector::setArrow(std::move(arrow));
}

std::shared_ptr<const CLVGraphicStyle> CLVAutoConnector::graphicStyle() const
{
    // The style belongs to the annotation only while that is in use, whereas the arrow needs just
    // its presence. setGraphicStyle() tests the same condition, so a style is read back from where
    // it was put.
    const CLVDimensionAnnotation *own = constDimension();
    if (own && own->annotationInUse())
        return own->dimensionLineStyle();
    return CLVConnector::graphicStyle();
}

void CLVAutoConnector::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    CLVDimensionAnnotation *own = dimension();
    if (own && own->annotationInUse())
        own->setDimensionLineStyle(std::move(style));
    else
        CLVConnector::setGraphicStyle(std::move(style));
}

// --- re-measuring ---------------------------------------------------------------------------------

void CLVAutoConnector::didChange()
{
    // A counter and not a flag, because a change can run inside an end snap: 1 from the snap, 2
    // here, back to 1 after the base call, so clearEffects() still holds back the text until the
    // snap is done.
    ++remeasureFollows_;
    CLVConnector::didChange();
    --remeasureFollows_;
    remeasure(false);
}

void CLVAutoConnector::clearEffects()
{
    // The path's clearing lays the text out again: left to the re-measure that follows.
    if (remeasureFollows_ > 0)
        CLVBezierPeriphery::clearEffects();
    else
        CLVConnector::clearEffects();
}

void CLVAutoConnector::createWithPoint(CLVMouseTrail *trail, Point point)
{
    CLVConnector::createWithPoint(trail, point);
    remeasure(false);
}

void CLVAutoConnector::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    CLVConnector::movePointAtIndex(index, vector, modifierFlags);
    remeasure(false);
}

void CLVAutoConnector::didMoveWithVector(double dx, double dy)
{
    // Taken before the move, so that the decision rests on the bounds as they were, not on what
    // the base call leaves.
    const bool boundsValid = hiddenBoundsValid();
    CLVConnector::didMoveWithVector(dx, dy);
    if (boundsValid)
        remeasure(false);
}

void CLVAutoConnector::moveBoundsWithVector(double dx, double dy)
{
    CLVConnector::moveBoundsWithVector(dx, dy);
    upkeep_.moveDrawingPath(dx, dy);
}

void CLVAutoConnector::snapConnectorEnds()
{
    snapEndsRemeasuringOnce();
    remeasure(true);
}

void CLVAutoConnector::snapEndsRemeasuringOnce()
{
    // The ends' move changes the graphic, which re-measures.
    Point offsets[2];
    // A shift replaces the layout only if the kind allows it, the path has just two elements, the
    // text was laid out for the present ends and both ends get the same offset. Ends (0, 0) and
    // (30, 40) with offsets of (5, 0) each become (5, 0) and (35, 40), still 50 apart; offsets (5,
    // 0) and (5, 1) change the length and take the rebuild. endSnapOffsets() fills the array, so
    // it must precede the comparison.
    if (measurementFollowsTranslation() && path().elementCount() == 2 && laidOutEnds_
        && laidOutEnds_->first == measuredStart() && laidOutEnds_->second == measuredEnd() && endSnapOffsets(offsets)
        && offsets[0] == offsets[1])
        translatingBy_ = offsets[0];
    ++remeasureFollows_;
    CLVConnector::snapConnectorEnds();
    --remeasureFollows_;
    // Cleared even if no re-measure used it; left set, it would shift the text on a later,
    // unrelated change.
    translatingBy_.reset();
}

void CLVAutoConnector::setGraphicDocument(CLVDocument *document)
{
    CLVConnector::setGraphicDocument(document);
    joinedDrawing();
}

void CLVAutoConnector::setGraphicLayer(CLVLayer *layer)
{
    CLVConnector::setGraphicLayer(layer);
    joinedDrawing();
}

void CLVAutoConnector::joinedDrawing()
{
    // Runs after either setter, so document and layer may arrive in any order: the call that finds
    // both can measure, and one that finds no layer stops the watch.
    if (graphicView() && graphicController() && graphicLayer())
        upkeep_.watchScaleOfLayer(graphicLayer(), [this] { notifyGraphicScaleChanged(); });
    else
        upkeep_.stopWatchingScale();
    // Without a canvas (a conversion on the command line) the text is measured all the same once
    // the graphic is in a layer, so that what is written shows the measurement.
    if (graphicDocument() && graphicLayer() && annotation() && annotation()->annotationInUse()
        && path().elementCount() >= 2) {
        remeasure(true);
        invalidateBounds();
    }
}

std::optional<BezierPath> CLVAutoConnector::bezPathForDrawing()
{
    return upkeep_.drawingPath(path(), constDimension());
}

// --- conversions ----------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVAutoConnector::convertToClass(const CLVGraphicClass &graphicClass)
{
    GraphicList converted;
    // A plain line is built straight from this path; other targets go through the base conversion.
    if (&graphicClass == &CLVLine::staticGraphicClass()) {
        auto line = std::make_shared<CLVLine>();
        line->setGraphicDocument(graphicDocument());
        line->clvinitWithCLVBez(*this);
        line->invalidateBounds();
        converted.push_back(std::move(line));
    } else {
        converted = CLVConnector::convertToClass(graphicClass);
    }
    hideConvertedMeasurements(converted);
    return converted;
}

} // namespace velloran
