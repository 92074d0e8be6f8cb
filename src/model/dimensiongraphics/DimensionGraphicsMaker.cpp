/*
 * Makes dimension graphics by kind and lets callers set and read them through the plain CLVGraphic
 * type. The table kMadeDimensionKinds ties a kind to its graphic class and is used in both
 * directions, to make a graphic and to name the kind of an existing one. Setters and getters first
 * narrow the graphic through madeDimension, madeConnector, madeAnnotation or graphicOfKind; when
 * it does not fit, setters do nothing and getters give a neutral value. Annotation changes belong
 * before rebuildAnnotation, as the annotation setters here neither rebuild the text nor invalidate
 * the bounds themselves.
 */
#include "model/dimensiongraphics/DimensionGraphicsMaker.h"

#include "foundation/Angles.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/CLVDimensionAnnotation.h"

#include <array>
#include <utility>

namespace velloran {
namespace {

// One row of the kind table. The class is held as a function to call, not as a reference, so
// building the table during static initialization does not touch the class objects; they are
// fetched when a row is used.
struct MadeDimensionKind {
    DimensionGraphicKind kind;
    const CLVGraphicClass &(*graphicClass)();
};

// Where the clockwise spinner stands for either turn of the arc: well inside the span it is held in.
constexpr double kSpinnerTowardsSmallerAngles = 45;
constexpr double kSpinnerTowardsLargerAngles = 315;

// The array size has to equal the number of rows. A spare slot would be zero-filled, and
// dimensionKind would call its null function pointer. Radius stands for CLVReportDimension, so
// dimensionKind answers Radius for that class whatever its annotation reports.
const std::array<MadeDimensionKind, 14> kMadeDimensionKinds{{
    {DimensionGraphicKind::Full, &CLVFullDimension::staticGraphicClass},
    {DimensionGraphicKind::Bottom, &CLVBottomDimension::staticGraphicClass},
    {DimensionGraphicKind::Top, &CLVTopDimension::staticGraphicClass},
    {DimensionGraphicKind::Left, &CLVLeftDimension::staticGraphicClass},
    {DimensionGraphicKind::Right, &CLVRightDimension::staticGraphicClass},
    {DimensionGraphicKind::ExternalFull, &CLVExternalDimension::staticGraphicClass},
    {DimensionGraphicKind::ExternalBottom, &CLVBottomExternalDim::staticGraphicClass},
    {DimensionGraphicKind::ExternalTop, &CLVTopExternalDim::staticGraphicClass},
    {DimensionGraphicKind::ExternalLeft, &CLVLeftExternalDim::staticGraphicClass},
    {DimensionGraphicKind::ExternalRight, &CLVRightExternalDim::staticGraphicClass},
    {DimensionGraphicKind::Angle, &CLVAngleDimension::staticGraphicClass},
    {DimensionGraphicKind::Diameter, &CLVDiameterDimension::staticGraphicClass},
    {DimensionGraphicKind::Center, &CLVCenterDimension::staticGraphicClass},
    {DimensionGraphicKind::Radius, &CLVReportDimension::staticGraphicClass},
}};

// Null for a graphic that is not a CLVFullDimension, so test the result before use. External
// dimensions must pass as well, since makeExternalDimension sets up its new graphic through this
// pointer.
CLVFullDimension *madeDimension(CLVGraphic &graphic)
{
    return graphicOfKind<CLVFullDimension>(&graphic);
}

const CLVFullDimension *madeDimension(const CLVGraphic &graphic)
{
    return graphicOfKind<CLVFullDimension>(&graphic);
}

// Every kind made here measures as an auto connector, whose annotation it keeps.
CLVAutoConnector *madeConnector(CLVGraphic &graphic)
{
    return graphicOfKind<CLVAutoConnector>(&graphic);
}

CLVDimensionAnnotation *madeAnnotation(CLVGraphic &graphic)
{
    CLVAutoConnector *dimension = madeConnector(graphic);
    return dimension ? dimension->dimension() : nullptr;
}

// The read-only route asks for the general annotation and narrows it, so null can mean three
// things: not an auto connector, no annotation, or an annotation that is not a dimension one.
const CLVDimensionAnnotation *madeAnnotation(const CLVGraphic &graphic)
{
    const CLVAutoConnector *dimension = graphicOfKind<CLVAutoConnector>(&graphic);
    const CLVAnnotation *annotation = dimension ? dimension->annotation() : nullptr;
    return annotation ? annotation->asDimensionAnnotation() : nullptr;
}

class DimensionGraphicsMakerOfKinds final : public DimensionGraphicMaker {
public:
    // Walks the table to the row of the kind and has its class make the graphic. A kind without a
    // row gives null, and so does a class whose make() gives null, so callers must check the
    // result.
    std::shared_ptr<CLVGraphic> makeDimension(DimensionGraphicKind kind) override
    {
        for (const MadeDimensionKind &made : kMadeDimensionKinds) {
            if (made.kind != kind)
                continue;
            std::shared_ptr<CLVGraphic> graphic = made.graphicClass().make();
            // A radius's leader reports the radius of what it is tied to.
            if (graphic && kind == DimensionGraphicKind::Radius) {
                if (CLVDimensionAnnotation *annotation = madeAnnotation(*graphic))
                    annotation->setDimensionReport(kReportRadius);
            }
            return graphic;
        }
        return nullptr;
    }

    // Compares the addresses of the class objects, so the match is exact: a graphic of a derived
    // class is not taken for its base. This is what tells an external dimension from a full one,
    // and it needs staticGraphicClass to return the same object at each call.
    std::optional<DimensionGraphicKind> dimensionKind(const CLVGraphic &graphic) const override
    {
        for (const MadeDimensionKind &made : kMadeDimensionKinds) {
            if (&graphic.graphicClass() == &made.graphicClass())
                return made.kind;
        }
        return std::nullopt;
    }

    // Builds a new graphic of the given kind and carries path, annotation, style, arrow and
    // measures over from the source, which stays unchanged. Null results when the source or the
    // new graphic is not a CLVFullDimension, for example when the kind asked for is Angle.
    std::shared_ptr<CLVGraphic> makeExternalDimension(DimensionGraphicKind externalKind, const CLVGraphic &from) override
    {
        const CLVFullDimension *source = madeDimension(from);
        std::shared_ptr<CLVGraphic> made = makeDimension(externalKind);
        CLVFullDimension *external = made ? madeDimension(*made) : nullptr;
        if (!source || !external)
            return nullptr;
        external->setBezPath(source->path());
        // The new graphic gets its own copy of the annotation, so later edits to one text do not
        // reach the other. A source without a dimension annotation leaves the new graphic with the
        // one it was made with.
        if (const CLVDimensionAnnotation *annotation = madeAnnotation(from))
            external->setAnnotation(annotation->copyAnnotation());
        external->setGraphicStyle(source->graphicStyle());
        external->setArrow(source->arrow());
        external->setDimensionSize(source->dimensionSize());
        external->setDimensionOverhang(source->dimensionOverhang());
        external->setDimensionStandoff(source->dimensionStandoff());
        // Comes last, once path, text and measures are all in place, so that bounds worked out
        // afterwards reflect every one of them.
        external->invalidateBounds();
        return made;
    }

    // The kind is ignored: the same default length is given for each.
    double externalArrowLength(DimensionGraphicKind) const override { return kDefaultExternalArrowLength; }

    // Replaces the whole path with one move and one line. Element 0 then holds the first point and
    // element 1 the last, the layout in which lineDimensionEnd finds the two ends.
    void setDimensionPoints(CLVGraphic &dimension, Point first, Point last) override
    {
        if (CLVAutoConnector *made = madeConnector(dimension)) {
            BezierPath path;
            path.moveTo(first);
            path.lineTo(last);
            made->setBezPath(std::move(path));
            made->invalidateBounds();
        }
    }
    // Sets the two spinner angles, then turns the absolute lengths into fractions of the
    // dimension's own reference distance. With a distance of 200, a referenceLength of 100 becomes
    // 0.5 and an arcRadius of 50 becomes 0.25. A later change of that distance therefore scales
    // both lengths with it.
    void setAngleArc(CLVGraphic &dimension, double referenceAngle, double referenceLength, double arcRadius,
                     bool towardsSmallerAngles) override
    {
        auto *angle = graphicOfKind<CLVAngleDimension>(&dimension);
        if (!angle)
            return;
        // Without a graphic under its centre the attach spinner gives the reference direction.
        angle->setAttachSpinnerAngle(normalizeAngle(referenceAngle));
        angle->setClockwiseSpinnerAngle(towardsSmallerAngles ? kSpinnerTowardsSmallerAngles : kSpinnerTowardsLargerAngles);
        // A distance of zero cannot be divided by; the fractions then keep their earlier values,
        // while the angles are still set.
        if (const double d = angle->referenceDistanceAngleDimension(); d > 0) {
            angle->setAttachSpinnerRadiusFraction(referenceLength / d);
            angle->setArcRadiusFraction(arcRadius / d);
        }
        angle->invalidateBounds();
    }
    // Only a CLVReportDimension has a standoff and an arm to set; for any other graphic the call
    // has no effect.
    void setLeader(CLVGraphic &dimension, double standoff, double armLength) override
    {
        if (auto *leader = graphicOfKind<CLVReportDimension>(&dimension)) {
            leader->setReportStandoff(standoff);
            leader->setReportArmLength(armLength);
            leader->invalidateBounds();
        }
    }
    void setDimensionSize(CLVGraphic &dimension, double size) override
    {
        if (CLVFullDimension *made = madeDimension(dimension))
            made->setDimensionSize(size);
    }
    void setDimensionOverhang(CLVGraphic &dimension, double overhang) override
    {
        if (CLVFullDimension *made = madeDimension(dimension))
            made->setDimensionOverhang(overhang);
    }
    void setDimensionStandoff(CLVGraphic &dimension, double standoff) override
    {
        if (CLVFullDimension *made = madeDimension(dimension))
            made->setDimensionStandoff(standoff);
    }
    std::shared_ptr<const CLVArrow> dimensionArrow(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        return annotation ? annotation->dimensionArrow() : nullptr;
    }
    void setDimensionArrow(CLVGraphic &dimension, std::shared_ptr<const CLVArrow> arrow) override
    {
        // The arrow set here belongs to the annotation, unlike the graphic's own arrow that
        // makeExternalDimension copies.
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionArrow(std::move(arrow));
    }

    std::int32_t annotationFormat(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        // The 0 also comes back when there is no dimension annotation, so the result alone does
        // not show whether one exists.
        return annotation ? annotation->annotationFormat() : 0;
    }
    void setAnnotationFormat(CLVGraphic &dimension, std::int32_t format) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setAnnotationFormat(format);
    }
    AttributedText annotationText(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        // The text is optional even when the annotation exists, so both are tested before it is
        // dereferenced. The caller receives a copy, and editing it changes nothing until it goes
        // back through setAnnotationText.
        return annotation && annotation->annotateText() ? *annotation->annotateText() : AttributedText{};
    }
    void setAnnotationText(CLVGraphic &dimension, AttributedText text) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setAnnotateText(std::move(text));
    }
    double annotationPosition(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        return annotation ? annotation->annotatePosition() : 0;
    }
    void setAnnotationPosition(CLVGraphic &dimension, double percent) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setAnnotatePosition(percent);
    }
    void setAnnotationSlide(CLVGraphic &dimension, double points) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setAnnotateSlide(points);
    }
    void setDimensionForm(CLVGraphic &dimension, std::int32_t form) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionForm(form);
    }
    void setDimensionUnits(CLVGraphic &dimension, std::int32_t units) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionUnits(units);
    }
    void setDimensionPrecision(CLVGraphic &dimension, std::int64_t decimals) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionPrecision(decimals);
    }
    std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        return annotation ? annotation->dimensionBoxStyle() : nullptr;
    }
    void setDimensionBoxStyle(CLVGraphic &dimension, std::shared_ptr<const CLVGraphicStyle> style) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionBoxStyle(std::move(style));
    }
    void setDimensionRange(CLVGraphic &dimension, Index location, Index length) override
    {
        if (CLVDimensionAnnotation *annotation = madeAnnotation(dimension))
            annotation->setDimensionRange({location, length});
    }
    // Rebuilds the text with the layer's colour modification applied, then invalidates the bounds,
    // in that order because the new text may take up a different area.
    void rebuildAnnotation(CLVGraphic &dimension) override
    {
        if (CLVAutoConnector *made = madeConnector(dimension)) {
            rebuildDimensionText(*made, true);
            made->invalidateBounds();
        }
    }
    // Measures the annotation as it stands; after a change of text or format, call
    // rebuildAnnotation first. Without a dimension annotation the size is zero.
    Size annotationTextSize(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        return annotation ? annotation->exactEnclosingRect().size : Size{};
    }
    std::int32_t dimensionForm(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        return annotation ? annotation->dimensionForm() : kDimensionFormNothing;
    }
    std::pair<Index, Index> dimensionRange(const CLVGraphic &dimension) const override
    {
        const CLVDimensionAnnotation *annotation = madeAnnotation(dimension);
        // An empty range at 0 stands for having no dimension annotation.
        if (!annotation)
            return {0, 0};
        const auto range = annotation->dimensionRange();
        return {range.location, range.length};
    }
    // Tries the graphic as a full dimension, then as a centre dimension, then as a leader, and
    // reports whether it got attached. A graphic that is none of these is left alone and gives
    // false.
    bool snapDimensionToGraphic(CLVGraphic &dimension, CLVGraphic &target) override
    {
        if (CLVFullDimension *made = madeDimension(dimension)) {
            made->attachEndsToGraphic(target);
            // Attaching gives no result of its own here, so success is read back from the
            // connection: one end tied to a graphic is enough, and the other may stay free.
            return made->connectionTarget().targetGraphicOForSpot(0) || made->connectionTarget().targetGraphicOForSpot(1);
        }
        if (auto *center = graphicOfKind<CLVCenterDimension>(&dimension))
            return center->attachCenterToGraphic(target);
        if (auto *leader = graphicOfKind<CLVReportDimension>(&dimension))
            return leader->attachMeasuredEndToGraphic(target);
        return false;
    }
};

} // namespace

// The maker is built on the first call and lives until the program ends, so the reference may be
// kept. C++ guarantees that a local static is initialized once even when several threads make that
// first call together.
DimensionGraphicMaker &dimensionGraphicsMaker()
{
    static DimensionGraphicsMakerOfKinds maker;
    return maker;
}

} // namespace velloran
