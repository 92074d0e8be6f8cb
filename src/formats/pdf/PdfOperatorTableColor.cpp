// Colour operators. The device-colour operators set their space and a colour in every case: a
// colour that cannot be read gives a black line or a white fill. "RG" and "rg" set their space
// before they read, "G", "g", "K" and "k" after, which only matters to a pattern colour's reader.
#include "formats/pdf/PdfOperatorTable.h"

#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfColorSpaces.h"

namespace velloran {

namespace {

enum class ColorTarget { Line, Fill };

Color fallbackColor(ColorTarget target)
{
    return target == ColorTarget::Line ? Color::gray(0) : Color::gray(1);
}

void setTargetSpace(CLVPDFCaptureState &state, ColorTarget target, CLVPDFCaptureState::ColorSpacePtr space)
{
    if (target == ColorTarget::Line)
        state.setStrokeColorSpace(std::move(space));
    else
        state.setNonStrokeColorSpace(std::move(space));
}

void setTargetColor(CLVPDFCaptureState &state, ColorTarget target, const Color &color)
{
    if (target == ColorTarget::Line)
        state.setStrokeColor(color);
    else
        state.setNonStrokeColor(color);
}

std::optional<Color> readColor(PdfCaptureContext &context, const CLVColorSpace &space)
{
    return context.currentState().colorFromScanner(context.scanner(), space, context.currentResources(), context);
}

// "G", "g", "K", "k" (space after the colour) and "RG", "rg" (space first).
void deviceColor(PdfCaptureContext &context, ColorTarget target, const CLVPDFCaptureState::ColorSpacePtr &space,
                 bool spaceFirst)
{
    if (spaceFirst)
        setTargetSpace(context.currentState(), target, space);
    const std::optional<Color> color = readColor(context, *space);
    // A pattern colour's reader may scan a cell: the state is asked for again afterwards.
    CLVPDFCaptureState &state = context.currentState();
    if (!spaceFirst)
        setTargetSpace(state, target, space);
    setTargetColor(state, target, color.value_or(fallbackColor(target)));
}

// "CS" and "cs": a space by name; when found, its initial colour.
void namedSpace(PdfCaptureContext &context, ColorTarget target)
{
    CLVPDFCaptureState::ColorSpacePtr space
        = CLVPDFCaptureState::colorSpaceFromScanner(context.scanner(), context.currentResources());
    if (!space)
        return;
    CLVPDFCaptureState &state = context.currentState();
    setTargetSpace(state, target, space);
    if (target == ColorTarget::Line)
        state.initStrokeColorWithColorSpace(*space);
    else
        state.initNonstrokeColorWithColorSpace(*space);
}

// "scn" ("SCN") naming a shading pattern: the fill (the line) becomes its gradient (white, black
// when the shading does not qualify, as an unreadable colour gives). False, with the operand
// back, for any other pattern.
bool shadingPatternPaint(PdfCaptureContext &context, ColorTarget target)
{
    PdfContentScanner &scanner = context.scanner();
    const PdfObject operand = scanner.popObject();
    if (const std::optional<QByteArray> name = operand.name()) {
        const PdfObject pattern = context.currentResources().patternDict().value(name->constData());
        const PdfObject dictionary = pattern.isStream() ? pattern.streamDictionary() : pattern;
        if (dictionary.value("PatternType").number() == 2.0) {
            CLVPDFCaptureState &state = context.currentState();
            // A mesh has no gradient to follow it: its mean colour is the nearest flat fill.
            const PdfObject shading = dictionary.value("Shading");
            const std::optional<double> type = (shading.isStream() ? shading.streamDictionary() : shading)
                                                   .value("ShadingType").number();
            if (type && (*type == 1 || (*type >= 4 && *type <= 7))) {
                if (target != ColorTarget::Fill || !state.setNonStrokeMeshPattern(dictionary, context.pageBaseTransform()))
                    setTargetColor(state, target, fallbackColor(target));
                return true;
            }
            setTargetColor(state, target, fallbackColor(target));
            std::optional<Point> centre;
            std::shared_ptr<const CLVGradientFill> fill =
                CLVPDFCaptureState::shadingPatternFill(dictionary, context.pageBaseTransform(), &centre);
            if (target == ColorTarget::Fill)
                state.setNonStrokeShading(std::move(fill), centre);
            else
                state.setStrokeShading(std::move(fill), centre);
            return true;
        }
    }
    scanner.pushOperand(operand);
    return false;
}

// "SC", "SCN", "sc", "scn": a colour in the current space (a pattern by name in the Pattern space).
void spaceColor(PdfCaptureContext &context, ColorTarget target)
{
    const CLVPDFCaptureState::ColorSpacePtr space = target == ColorTarget::Line
                                                        ? context.currentState().strokeColorSpace()
                                                        : context.currentState().nonStrokeColorSpace();
    if (space && CLVPDFCaptureState::isPatternColorSpace(*space) && shadingPatternPaint(context, target))
        return;
    std::optional<Color> color;
    if (space)
        color = readColor(context, *space);
    CLVPDFCaptureState &state = context.currentState();
    setTargetColor(state, target, color.value_or(fallbackColor(target)));
    if (target == ColorTarget::Fill && color && color->isPattern()) {
        state.setNonStrokePatternTileOrigin(context.patternTileOrigin());
        state.setNonStrokePatternLattice(context.patternLattice());
    }
}

} // namespace

void installPdfColorOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;
    using T = ColorTarget;

    scanner.setOperator("G", [c](PdfContentScanner &) { deviceColor(*c, T::Line, CLVColorSpace::deviceGray(), false); });
    scanner.setOperator("g", [c](PdfContentScanner &) { deviceColor(*c, T::Fill, CLVColorSpace::deviceGray(), false); });
    scanner.setOperator("RG", [c](PdfContentScanner &) { deviceColor(*c, T::Line, CLVColorSpace::sRGB(), true); });
    scanner.setOperator("rg", [c](PdfContentScanner &) { deviceColor(*c, T::Fill, CLVColorSpace::sRGB(), true); });
    scanner.setOperator("K", [c](PdfContentScanner &) { deviceColor(*c, T::Line, pdfDeviceCMYKColorSpace(), false); });
    scanner.setOperator("k", [c](PdfContentScanner &) { deviceColor(*c, T::Fill, pdfDeviceCMYKColorSpace(), false); });
    scanner.setOperator("CS", [c](PdfContentScanner &) { namedSpace(*c, T::Line); });
    scanner.setOperator("cs", [c](PdfContentScanner &) { namedSpace(*c, T::Fill); });
    scanner.setOperator("SC", [c](PdfContentScanner &) { spaceColor(*c, T::Line); });
    scanner.setOperator("SCN", [c](PdfContentScanner &) { spaceColor(*c, T::Line); });
    scanner.setOperator("sc", [c](PdfContentScanner &) { spaceColor(*c, T::Fill); });
    scanner.setOperator("scn", [c](PdfContentScanner &) { spaceColor(*c, T::Fill); });
}

} // namespace velloran
