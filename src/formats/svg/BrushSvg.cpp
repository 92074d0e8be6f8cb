#include "formats/svg/BrushSvg.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/path/brush/BrushedStroke.h"

namespace velloran {

namespace {

// The whole style of one copy (not measured against the layer's: the copies of one brush
// differ from each other and from the host).
std::optional<QString> copyStyleText(const BrushPathPaint &paint, SvgExportContext &context)
{
    // Neither the brush path nor the host has a style: a plain black fill, written as it always was.
    if (!paint.style)
        return svgNoStrokeFillStyle(Color::gray(0, 1));
    const SvgLayerStyleScope whole(context, nullptr);
    return svgStyleString(*brushPathPaintedStyle(paint), nullptr, QString(), Rect(), context);
}

} // namespace

std::shared_ptr<CLVXMLElement> svgBrushedCopies(const SvgPathForm::BrushedHost &brushed, const CLVGraphicStyle *hostStyle,
                                                const QString &tag, SvgExportContext &context)
{
    if (!brushed.brush)
        return nullptr;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->setUseNewlines(true);
    const BrushStyle style = brushed.brush->brushStyle();
    int number = 0;
    visitBrushedStrokeCopies(*brushed.brush, brushed.host, [&](const BezierPath &copy, const CLVGraphicStyle *brushPathStyle) {
        const QString data = svgPathWithPrecision(copy, kExportNumberDigits);
        if (data.isEmpty())
            return;
        auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
        if (const std::optional<QString> text = copyStyleText(brushPathPaint(style, brushPathStyle, hostStyle), context))
            element->appendAttribute(QStringLiteral("style"), *text);
        element->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_brush") + QString::number(++number));
        element->appendAttribute(QStringLiteral("d"), data);
        element->setUseNewlines(true);
        group->addChild(element);
    });
    if (number == 0)
        return nullptr;
    return group;
}

} // namespace velloran
