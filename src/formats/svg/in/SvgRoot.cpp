// The root svg element: the drawing's size from its width, height and view box, and at its end
// the result layer. Not read yet: the view box's mapping onto the viewport, page tiling for slice
// alignments, and layers made from top-level groups.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgValues.h"

#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

bool startSVGDrawingWithAttributes(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    SvgImportContext &context = reader.context();
    CLVError *error = reader.errorOut();
    Size size = reader.svgDrawingSize();
    const std::string *width = svgAttribute(attributes, svgkw::kWidth);
    const std::string *height = svgAttribute(attributes, svgkw::kHeight);
    if (const std::string *viewBoxText = svgAttribute(attributes, svgkw::kViewBox)) {
        Rect viewBox;
        if (!parseSVGViewBox(viewBoxText, viewBox, reader.scratch(), error, context.pixelFactor))
            return false;
        size = viewBox.size;
        const double viewWidth = viewBox.size.width;
        const double viewHeight = viewBox.size.height;
        if (width && !parseSVGLength(width, &viewWidth, size.width, error, context.pixelFactor))
            return false;
        if (height && !parseSVGLength(height, &viewHeight, size.height, error, context.pixelFactor))
            return false;
    } else if (width && height) {
        const double referenceWidth = size.width;
        const double referenceHeight = size.height;
        if (!parseSVGLength(width, &referenceWidth, size.width, error, context.pixelFactor)
            || !parseSVGLength(height, &referenceHeight, size.height, error, context.pixelFactor))
            return false;
    }
    if (const std::string *space = svgAttribute(attributes, svgkw::kXmlSpace))
        context.pushXMLSpace(*space);
    reader.beginDrawing(size);
    return true;
}

bool endSVGDrawing(CLVXMLParserDelegate &reader)
{
    std::optional<Color> background;
    if (const std::optional<CLVSVGGraphicStyle> style = reader.styleStack().svgGraphicStyleWithTransform(CLVAffineTrans()))
        background = style->svgBackgroundColor();
    auto layer = CLVLayer::paperLayer();
    layer->setLayerState(LayerState::Active);
    if (std::vector<std::shared_ptr<CLVGraphic>> *graphics = reader.drawingGraphics()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
            reader.createTagForGraphicXML(*graphic);
            layer->addGraphic(graphic);
        }
    }
    reader.finishDrawing({layer}, background);
    if (!reader.attributesStack().empty() && hasSvgAttribute(reader.attributesStack().back(), "xml:space"))
        reader.context().popXMLSpace();
    return true;
}

} // namespace velloran
