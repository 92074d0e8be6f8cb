// Arrow, arrow shape, along shape, crossover and blend dictionaries on arbitrary property-list
// bytes: whatever dictionary the reader gives is read as each of the four, written, read back and
// written again, and the second writing must equal the first and match the first reading for the
// archive store. The heads the arrow draws on a fixed path must have finite bounds or none, and
// so must the jumpers of the crossover on fixed crossings. The dictionary is also read as blend
// settings (which must read back to themselves) and as a blend group, which is drawn: every
// pair's steps stay within the cap whatever counts the file holds.
#include "FuzzEntries.h"

#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "model/group/CLVBlend.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyList.h"

#include <cmath>

namespace velloran::fuzz {

namespace {

void failWith(const char *what, const PlistDictionary &dictionary)
{
    const QByteArray text = plistToData(PlistValue(dictionary), PlistFormat::Xml);
    fuzzFailure(what, text.constData(), std::size_t(text.size()));
}

void fuzzBlend(const PlistDictionary &dictionary)
{
    const CLVBlendSpec spec(dictionary);
    if (const std::optional<PlistDictionary> written = spec.propertyListRepresentation()) {
        const CLVBlendSpec reread(*written);
        if (reread.propertyListRepresentation() != written)
            failWith("a blend settings dictionary did not read back to itself", *written);
    }
    PlistDictionary group = dictionary;
    group.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(kCLVBlendClassName)));
    CLVError error;
    const std::shared_ptr<CLVGraphic> graphic =
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(group), nullptr, nullptr, &error);
    CLVBlend *blend = CLVBlend::asBlend(graphic.get());
    if (!blend)
        return;
    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({64, 64});
    if (!context)
        return;
    const GraphicsContextScope scope(*context);
    blend->drawWithRect({0, 0, 64, 64}, nullptr, 0);
    for (const CLVBlendSpecRec &record : blend->blendSpec().blendSpecRecs()) {
        if (record.blendPathCache() && record.blendPathCache()->size() > std::size_t(kBlendMaxSteps) + 1)
            failWith("a blend drew more steps than the cap", group);
    }
}

} // namespace

int fuzzArrowSpecs(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return 0;
    const PlistDictionary &dictionary = value.toDictionary();

    const CLVArrow arrow(dictionary);
    const PlistDictionary written = arrow.propertyListRepresentation();
    const CLVArrow reread(written);
    if (reread.propertyListRepresentation() != written)
        failWith("an arrow's dictionary did not read back to itself", written);
    if (!reread.targetMatches(arrow) || !arrow.targetMatches(reread))
        failWith("an arrow read back does not match the arrow written", written);

    const CLVArrowShape shape = CLVArrowShape::fromPropertyList(dictionary);
    const PlistDictionary shapeWritten = shape.propertyListRepresentation();
    const CLVArrowShape shapeReread = CLVArrowShape::fromPropertyList(shapeWritten);
    if (shapeReread.propertyListRepresentation() != shapeWritten || !shapeReread.targetMatches(shape))
        failWith("an arrow shape's dictionary did not read back to itself", shapeWritten);

    const CLVAlongArrowShape along = CLVAlongArrowShape::fromPropertyList(dictionary);
    const PlistDictionary alongWritten = along.propertyListRepresentation();
    const CLVAlongArrowShape alongReread = CLVAlongArrowShape::fromPropertyList(alongWritten);
    if (alongReread.propertyListRepresentation() != alongWritten || !alongReread.targetMatches(along))
        failWith("an along shape's dictionary did not read back to itself", alongWritten);

    // The heads on a short path with a curve and a corner.
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({60, 0});
    path.curveTo({100, 40}, {80, 0}, {100, 20});
    path.setLineWidth(2);
    const std::optional<Rect> bounds = arrowBoundsForPath(arrow, path, *CLVGraphicStyle::sharedDefaultDefault());
    if (bounds && (!std::isfinite(bounds->minX()) || !std::isfinite(bounds->minY()) || !std::isfinite(bounds->size.width)
                   || !std::isfinite(bounds->size.height)) && std::isfinite(arrow.arrowSize()) && std::abs(arrow.arrowSize()) < 1e100)
        failWith("an arrow's heads have bounds that are not finite", written);
    (void)adjustReliefWithPath(arrow, path, *CLVGraphicStyle::sharedDefaultDefault());

    const CLVCrossOver crossOver(dictionary);
    const PlistDictionary crossOverWritten = crossOver.propertyListRepresentation();
    const CLVCrossOver crossOverReread(crossOverWritten);
    if (crossOverReread.propertyListRepresentation() != crossOverWritten || !crossOverReread.targetMatches(crossOver)
        || !crossOver.targetMatches(crossOverReread))
        failWith("a crossover's dictionary did not read back to itself", crossOverWritten);
    // Its jumpers over three crossings of the path, two of them near each other.
    CLVMutableCrossOver working(crossOver);
    working.setActiveCrossOver(true);
    if (std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path)) {
        segments->front()->addSplit(0.3);
        segments->front()->addSplit(0.4);
        segments->back()->addSplit(0.5);
        working.setCrossOverBezSegs(std::move(*segments));
        if (working.crossOverRequiresInlineStroke()) {
            working.loadStrokePathWithPath(path);
            (void)working.strokeCrossOvers();
        } else {
            (void)working.overlayCrossOvers();
        }
        const Rect jumpers = working.crossOverVisibleBounds();
        const Size size = crossOver.sizeCrossOver();
        if (!(std::isfinite(jumpers.minX()) && std::isfinite(jumpers.minY()) && std::isfinite(jumpers.width())
              && std::isfinite(jumpers.height()))
            && std::abs(size.width) < 1e100 && std::abs(size.height) < 1e100)
            failWith("a crossover's jumpers have bounds that are not finite", crossOverWritten);
    }
    fuzzBlend(dictionary);
    return 0;
}

} // namespace velloran::fuzz
