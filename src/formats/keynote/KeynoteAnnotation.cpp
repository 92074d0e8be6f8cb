/*
 * Builds the slide element for a path's annotation, either as native text or as a rendered
 * picture. keynoteAnnotationSupported tells whether the text form can represent it; the text form
 * passes on the text, attributes and a placing transform, while the picture form draws the text
 * into an image and places that. Both positions are relative to the slide's origin, and both
 * identify the element by the host's tag.
 */
#include "formats/keynote/KeynoteAnnotation.h"

#include "attributes/CLVShadow.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynoteShapes.h"
#include "formats/keynote/KeynoteText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/path/CLVAnnotation.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kKeynoteAnnotationMinTurn = 1;
constexpr double kKeynoteAnnotationMinDeterminant = 0.00055;

} // namespace

bool keynoteAnnotationSupported(const SvgAnnotationRole &annotation)
{
    const std::shared_ptr<const CLVShadow> shadow = annotation.svgAnnotationShadow();
    // The format test relies on the enumeration's order: each format declared before
    // kAnnotationFormatContour counts as supported. A shadow object that is present but switched
    // off does no harm.
    return annotation.svgAnnotationShowMode() != kAnnotationShowShadowOnly
           && annotation.svgAnnotationFormat() < kAnnotationFormatContour && (!shadow || !shadow->shadowOn());
}

std::shared_ptr<CLVXMLElement> keynoteAnnotationTextBox(SvgAnnotationRole &annotation, CLVGraphic &host, const Rect &slide)
{
    const Rect box = annotation.svgAnnotationContainerRect();
    // Moves the box's corner onto the slide's origin; the inverse gives the offset wanted. A box
    // at (120, 80) on a slide starting at (100, 50) gives (-20, -30) here and (20, 30) inverted.
    const AffineTransform normalizing = AffineTransform::translation(-(box.minX() - slide.minX()), -(box.minY() - slide.minY()));
    const std::optional<AffineTransform> inverse = normalizing.inverted();
    if (!inverse || std::fabs(normalizing.determinant()) <= kKeynoteAnnotationMinDeterminant)
        return nullptr;
    // The box turns about its own corner, then takes its place on the slide.
    AffineTransform placing;
    // A turn of exactly 1 degree, or of -0.8, is left out and the box stays upright.
    if (const double degrees = annotation.svgAnnotationContainerDegrees(); std::fabs(degrees) > kKeynoteAnnotationMinTurn)
        placing = AffineTransform::rotationDegrees(degrees);
    // The offset must follow the rotation; the other way round, the offset itself would be swung
    // about the origin.
    placing.append(*inverse);
    return keynoteTextBoxElement(annotation.svgAnnotateText(), annotation.svgAnnotationDefaultAttributes(),
                                 QStringLiteral("annotation_") + host.graphicTagString_Required(), placing, box.size);
}

std::shared_ptr<CLVXMLElement> keynoteAnnotationImage(SvgAnnotationRole &annotation, CLVGraphic &host, const Rect &slide,
                                                      KeynoteImageCollection &images)
{
    const Rect bounds = annotation.svgAnnotationEnclosingRect();
    // The size limits may yield no image; the empty optional is handed on untested.
    const std::optional<QImage> image =
        keynoteRenderedImage(bounds, [&annotation](GraphicsContext &context) { annotation.drawAnnotationText(context); });
    return keynotePlacedImageElement(image, bounds.origin, slide, QStringLiteral("Velloran_Annotation"),
                                     host.graphicTagString_Required(), images);
}

} // namespace velloran
