// The path kinds' SVG form: the writer is handed the graphic as a path, whose element is its drawn
// outline unless a kind builds an element of its own (CLVPath and the shapes).
#include "model/path/CLVBezier.h"

#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/path/BezierPaintSteps.h"
#include "model/path/CLVBezierDrawing_p.h"

namespace velloran {

namespace {

// Keeps the line a crossover pass strokes and the marks it fills over it; paints nothing.
class StrokeKeepingSteps final : public BezierPaintSteps {
public:
    void drawBrush(const BezierPath &, const CLVGraphicStyle &) override {}
    bool openShadow(const CLVShadow &, const BezierPath &, const CLVGraphicStyle &) override { return false; }
    void closeShadow() override {}
    void fillWhite(const BezierPath &) override {}
    void fillWithColor(const BezierPath &path, const Color &) override { marks.appendPath(path); }
    void drawGradient(const BezierPath &, const CLVGradientFill &) override {}
    void drawPattern(const BezierPath &, const CLVPattern &) override {}
    void drawHatch(const BezierPath &, const CLVHatch &) override {}
    void strokeLine(const BezierPath &path, const CLVGraphicStyle &, const CLVDashPattern *) override { stroke = path; }
    void drawArrows(const CLVArrow &, const BezierPath &, const CLVGraphicStyle &) override {}

    std::optional<BezierPath> stroke;
    BezierPath marks;
};

} // namespace

std::shared_ptr<CLVXMLElement> CLVBezier::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writePath(*this, *this);
}

std::optional<SvgPathForm::BrushedHost> CLVBezier::svgBrushedHost()
{
    // As drawn: the brush alone along the outline (the outline-colour view draws the plain line,
    // but a file is written as the drawing shows).
    if (!brushIsOn())
        return std::nullopt;
    std::optional<BezierPath> outline = bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return std::nullopt;
    return BrushedHost{decorations_->brush, std::move(*outline)};
}

std::optional<CLVBezier::CrossOverLine> CLVBezier::crossOverLineForWriting()
{
    if (!decorations_->crossOver || !decorations_->crossOver->activeCrossOver() || brushIsOn())
        return std::nullopt;
    const std::optional<BezierPath> outline = bezPathForDrawing();
    if (!outline || outline->elementCount() < 2)
        return std::nullopt;
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(*this, holder);
    if (!style.drawsLine())
        return std::nullopt;
    BezierPath drawn = *outline;
    style.applyStyleToBezier(drawn, minLineWidth());
    StrokeKeepingSteps steps;
    crossOverStrokeWithPath(steps, drawn, style, nullptr);
    CrossOverLine written;
    if (steps.stroke && !steps.stroke->isEmpty() && !(*steps.stroke == drawn))
        written.line = std::move(*steps.stroke);
    written.marks = std::move(steps.marks);
    if (!written.line && written.marks.isEmpty())
        return std::nullopt;
    return written;
}

std::optional<CLVXMLElement> CLVBezier::svgElement()
{
    const std::optional<BezierPath> outline = bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return std::nullopt;
    BezierPath written = *outline;
    // A line that is only stroked is written as drawn, broken or jumped at its crossovers; a
    // filled path keeps its outline, which the fill needs, and the writer adds the line apart.
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(*this, holder);
    if (!style.drawsFill() && decorations_->crossOver && decorations_->crossOver->crossOverRequiresInlineStroke()) {
        if (std::optional<CrossOverLine> crossed = crossOverLineForWriting(); crossed && crossed->line)
            written = std::move(*crossed->line);
    }
    CLVXMLElement element(QStringLiteral("path"));
    element.appendAttribute(QStringLiteral("d"), svgPathWithPrecision(written, kExportNumberDigits));
    return element;
}

} // namespace velloran
