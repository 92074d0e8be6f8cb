// Axial and radial shadings painted over the clip in effect ("sh").
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfShadings.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

std::optional<PdfShadingColorSpace> shadingSpace(const std::shared_ptr<const CLVColorSpace> &space)
{
    if (!space)
        return std::nullopt;
    PdfShadingColorSpace shading;
    shading.components = space->componentCount();
    switch (space->model()) {
    case ColorSpaceModel::Gray:
        shading.model = ColorModel::Gray;
        break;
    case ColorSpaceModel::RGB:
        shading.model = ColorModel::RGB;
        break;
    case ColorSpaceModel::CMYK:
        shading.model = ColorModel::CMYK;
        break;
    default:
        break;
    }
    return shading;
}

} // namespace

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::retrieveColorSpace(const PdfObject &shading)
{
    const PdfObject space = shading.value("ColorSpace");
    PDFColorSpaceRootType root = PDFColorSpaceRootType::DeviceRGB;
    if (space.isArray())
        return colorSpaceFromArray(space, &root);
    if (const std::optional<QByteArray> name = space.name())
        return genericColorSpaceFromPDFColorSpaceName(*name, &root);
    return nullptr;
}

void CLVPDFCaptureState::axialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const
{
    if (!graphics || paintsNothing())
        return;
    if (std::shared_ptr<const CLVGradientFill> fill = pdfAxialShadingFill(shading, shadingSpace(retrieveColorSpace(shading))))
        shadeWithGradientFill(std::move(fill), graphics);
}

void CLVPDFCaptureState::radialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const
{
    if (!graphics || paintsNothing())
        return;
    if (std::shared_ptr<const CLVGradientFill> fill = pdfRadialShadingFill(shading, shadingSpace(retrieveColorSpace(shading))))
        shadeWithGradientFill(std::move(fill), graphics);
}

void CLVPDFCaptureState::shadeWithGradientFill(std::shared_ptr<const CLVGradientFill> fill, GraphicList *graphics) const
{
    // Without a clip the shading would fill the whole plane: no path can hold that.
    if (!graphics || !fill || paintsNothing() || m_clip.isEmpty())
        return;
    auto bezier = std::make_shared<CLVBezier>();
    if (bezier->annotation())
        bezier->annotation()->setAnnotationShow(false);
    bezier->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    bezier->setArrow(CLVArrow::sharedDefaultDefault());
    bezier->setDashPattern(CLVDashPattern::sharedDefaultDefault());
    bezier->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    CLVMutableGraphicStyle style(m_style);
    style.setDrawsLine(false);
    style.setDrawsFill(false);
    style.setCLVWindingRule(m_clip.windingRule());
    bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    bezier->setGradientFill(std::move(fill));
    bezier->setBezPath(m_clip);
    bezier->invalidateBounds();
    graphics->push_back(std::move(bezier));
}

void paintPdfShadingNamed(PdfCaptureContext &context, const QByteArray &name)
{
    const PdfObject shading = context.currentResources().shadingDict().value(name.constData());
    const PdfObject dictionary = shading.isStream() ? shading.streamDictionary() : shading;
    const std::optional<double> type = dictionary.value("ShadingType").number();
    if (type == 2.0)
        context.currentState().axialShadeWithDictionary(dictionary, &context.capturedGraphics());
    else if (type == 3.0)
        context.currentState().radialShadeWithDictionary(dictionary, &context.capturedGraphics());
}

} // namespace velloran
