// Scaling a path's own attributes by a morph method, and shaping its outline into a smooth curve
// through the midpoints of its segments. Shaping answers a new path and leaves the receiver as it
// was; the command puts the answer in its place.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/MorphMethodScaling.h"
#include "geometry/CLVBezSegment.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/AnnotationTextTarget.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/TransformMorphOptions.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// The parameters at which the first and last half-segments of an open path keep their straight
// run: the thirds of the half from the start, and of the half to the end.
constexpr double kShapeStartThird = 0.1667;
constexpr double kShapeStartTwoThirds = 0.3333;
constexpr double kShapeEndThird = 0.6667;
constexpr double kShapeEndTwoThirds = 0.8333;
// A walk round a closed outline ends at a segment that returns this near its first point.
constexpr double kShapeClosingDistance = 0.5;

// The annotation's lengths by the factor, by its form: along a box or the path its width, shift
// and slide; around a contour (and its mirrored forms) its spacing and shift; a dimension none.
void scaleAnnotationMetrics(CLVAnnotation &annotation, double u)
{
    switch (annotation.annotationFormat()) {
    case 0:
    case 1:
        annotation.setAnnotateWidth(annotation.annotateWidth() * u);
        annotation.setAnnotateShift(annotation.annotateShift() * u);
        annotation.setAnnotateSlide(annotation.annotateSlide() * u);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        annotation.setAnnotateSpacing(annotation.annotateSpacing() * u);
        annotation.setAnnotateShift(annotation.annotateShift() * u);
        break;
    default:
        break;
    }
}

// A shown annotation follows the morph: its fonts, its lengths or both, then it is laid out on
// the path again with its layer's colour modification. Whether it changed.
bool morphAnnotation(const MorphMethodScaling &morph, CLVAnnotation &annotation, AnnotationTextTarget &target, CLVBezier &path)
{
    if (!morph.scaleAnnotationMorphMethod() || annotation.annotationShowMode() != kAnnotationShowShow)
        return false;
    const double u = morph.scaleFactorMorphMethod().width;
    AttributedText text = target.annotateText();
    bool changed = false;
    switch (morph.annotationMorphMethod()) {
    case CLVTransMorphMethod::kAnnotationMorphFont:
        changed = scaleTextFontSizes(text, u);
        break;
    case CLVTransMorphMethod::kAnnotationMorphMetrics:
        scaleAnnotationMetrics(annotation, u);
        changed = true;
        break;
    case CLVTransMorphMethod::kAnnotationMorphBoth:
        scaleAnnotationMetrics(annotation, u);
        changed = scaleTextFontSizes(text, u);
        break;
    default:
        return false;
    }
    if (!changed)
        return false;
    target.setAnnotateText(text);
    const CLVLayer *layer = path.graphicLayer();
    const CLVColorModification *modification = layer && layer->layerColorMod() ? layer->layerColorMod().get() : nullptr;
    target.buildAnnotationForPath(path, modification ? *modification : CLVColorModification::noColorMod());
    return true;
}

std::shared_ptr<CLVBezier> shapedBezierFrom(const CLVBezier &source, BezierPath path)
{
    auto shaped = std::make_shared<CLVBezier>();
    shaped->clvinitWithCLVBez(source);
    shaped->setBezPath(std::move(path));
    shaped->setGraphicDocument(source.graphicDocument());
    return shaped;
}

} // namespace

bool CLVBezierPeriphery::applyMorphMethod(const MorphMethodScaling &morph)
{
    const bool styled = CLVGraphic::applyMorphMethod(morph);
    CLVBezier &path = bezier();

    bool dashed = false;
    if (morph.scaleDashesMorphMethod() && path.dashPattern() && path.dashPattern()->dash()) {
        CLVMutableDashPattern pattern(*path.dashPattern());
        dashed = pattern.applyMorphMethod(morph);
        if (dashed)
            path.setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    }

    bool arrowed = false;
    if (morph.scaleArrowsMorphMethod() && path.arrow()) {
        // The arrow is replaced whatever the answer, by an equal copy when it has nothing to scale.
        CLVMutableArrow scaled(*path.arrow());
        arrowed = scaled.applyMorphMethod(morph, true);
        path.setArrow(scaled.arrow());
    }

    bool annotated = false;
    if (morph.scaleAnnotationMorphMethod()) {
        if (AnnotationTextTarget *annotation = CLVAnnotation::textTargetOf(path.annotation());
            annotation && annotation->hasTextTarget())
            annotated = morphAnnotation(morph, *path.annotation(), *annotation, path);
    }
    return styled || dashed || arrowed || annotated;
}

CLVGraphic::GraphicList CLVBezierPeriphery::shapePathWithFactor(double factor)
{
    const CLVBezier &source = bezier();
    const BezierPath &outline = source.path();
    if (!std::isfinite(factor))
        return {};
    if (CLVBezSegment::pathEffectivelyClosed(outline))
        return {shapeClosedPath(outline, factor)};

    const Index count = bezSegmentCount(outline);
    if (count < 1)
        return {};
    BezierPath shaped;
    CLVBezSegment previous(outline, 0);
    if (!previous.segValid())
        return {};
    shaped.moveTo(previous.evalAtPercentAlong(0));
    shaped.curveTo(previous.evalAtPercentAlong(0.5), previous.evalAtPercentAlong(kShapeStartThird),
                   previous.evalAtPercentAlong(kShapeStartTwoThirds));
    CLVBezSegment segment;
    for (Index k = 1; k < count; ++k) {
        segment.loadFromPath(outline, k);
        if (!segment.segValid())
            break;
        shaped.curveTo(segment.evalAtPercentAlong(0.5), previous.evalAtPercentAlong(1 - factor),
                       segment.evalAtPercentAlong(factor));
        previous.loadFromSegment(segment);
    }
    shaped.curveTo(previous.evalAtPercentAlong(1), previous.evalAtPercentAlong(kShapeEndThird),
                   previous.evalAtPercentAlong(kShapeEndTwoThirds));
    return {shapedBezierFrom(source, std::move(shaped))};
}

std::shared_ptr<CLVGraphic> CLVBezierPeriphery::shapeClosedPath(const BezierPath &path, double factor)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    if (!segments || segments->size() <= 1)
        return shared_from_this();
    const CLVBezSegmentList &list = *segments;
    const CLVBezSegment &first = *list.front();
    const Point start = first.evalAtPercentAlong(0);
    const auto isFinal = [start](const CLVBezSegment &segment) {
        return segment.closeSeg() || pointDistance(segment.end(), start) < kShapeClosingDistance;
    };

    BezierPath shaped;
    shaped.moveTo(first.evalAtPercentAlong(0.5));
    Point control = first.evalAtPercentAlong(1 - factor);
    std::size_t g = 1;
    // The walk stops at the first final segment; it never goes past the last one.
    bool final = list[g]->closeSeg();
    while (g < list.size() && list[g]->segValid() && !final) {
        const CLVBezSegment &segment = *list[g];
        shaped.curveTo(segment.evalAtPercentAlong(0.5), control, segment.evalAtPercentAlong(factor));
        control = segment.evalAtPercentAlong(1 - factor);
        if (++g < list.size())
            final = isFinal(*list[g]);
    }
    if (g < list.size() && list[g]->segValid() && final) {
        const CLVBezSegment &last = *list[g];
        shaped.curveTo(last.evalAtPercentAlong(0.5), control, last.evalAtPercentAlong(factor));
        shaped.curveTo(first.evalAtPercentAlong(0.5), last.evalAtPercentAlong(1 - factor),
                       first.evalAtPercentAlong(factor));
        shaped.closePath();
    }
    return shapedBezierFrom(bezier(), std::move(shaped));
}

} // namespace velloran
