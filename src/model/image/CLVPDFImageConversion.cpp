// A placed PDF page converted into one group of editable graphics: the importer converts the page
// the image shows in the page's own coordinates, and the image carries the group to where it shows
// the page, through its whole transform, so that a moved, scaled or turned page converts where
// and as it stands.
#include "model/image/CLVPDFImage.h"

#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/VectorContentImporter.h"

#include <cmath>

namespace velloran {

namespace {

// A placement closer than this to the identity in every entry leaves the graphics where they are.
constexpr double kPdfPlacementTolerance = 0.001;

bool nearlyIdentity(const AffineTransform &t)
{
    const auto near = [](double value, double target) { return std::fabs(value - target) <= kPdfPlacementTolerance; };
    return near(t.m11, 1) && near(t.m12, 0) && near(t.m21, 0) && near(t.m22, 1) && near(t.tX, 0) && near(t.tY, 0);
}

bool holdsPdfBytes(const std::optional<QByteArray> &data)
{
    return data && !data->isEmpty();
}

} // namespace

bool CLVPDFImage::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &CLVGroup::staticGraphicClass())
        return documentServices().vectorContentImporter && holdsPdfBytes(imageData());
    return CLVImage::acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVPDFImage::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &CLVGroup::staticGraphicClass())
        return CLVImage::convertToClass(graphicClass);
    VectorContentImporter *importer = documentServices().vectorContentImporter;
    if (!importer || !holdsPdfBytes(imageData()))
        return {};
    CLVError error;
    GraphicList graphics = importer->graphicsFromPdfPage(*this, &error);
    CLVDocument *document = graphicDocument();
    if (graphics.empty()) {
        DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr;
        if (!error.isNull() && controller)
            controller->presentError(error);
        return {};
    }
    graphics = prepareArrayForTransform(graphics);
    AffineTransform place = AffineTransform::translation(imagePoint().x, imagePoint().y);
    place.append(combinedTransforms());
    const bool moves = !nearlyIdentity(place);
    // A plain transform would leave text areas where they are (their box follows a transform
    // only by its size): a move is declared one, and any other placement stretches the text
    // with the page, so that every graphic lands where the image shows it.
    CLVAffineTrans placed(place);
    if (placed.transformProperties() & kTransformPropertyPureTranslation)
        placed.setPureTranslation(true);
    else
        placed.setTextMorphMethod(TextMorphMethod::Stretch);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        graphic->setGraphicDocument(document);
        if (!moves)
            continue;
        graphic->transformGraphicAndGradientFill(placed);
        graphic->clearEffects();
        graphic->invalidateBounds();
        graphic->generateAllBounds();
    }
    return graphics;
}

} // namespace velloran
