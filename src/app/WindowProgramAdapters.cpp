/*
 * Carries values between the delegate, the stellate palette, the drawings and the library
 * interfaces that ask for them. The two setting adapters keep no copy: they read the palette or
 * the delegate's fields at each call, so a change there shows in the next answer. The free
 * functions pass on a drawing's answers, turn missing results into nullopt, or gather several
 * settings into one value.
 */
#include "WindowProgramAdapters.h"

#include "application/AppSettingNames.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/path/ShadowDrawing.h"
#include "model/path/periphery/PathTextExportHost.h"
#include "ui/palettes/tools/CLVStellatePanel.h"

namespace velloran {

Index StellateSidesFromPalette::panelStellateSides() const
{
    return CLVStellatePanel::sharedCLVStellatePanel().panelStellateSides();
}

std::int32_t ShapeSettingsFromDelegate::circleAndSquareCreate() const
{
    return delegate_.fields().circleAndSquareCreate;
}

std::int32_t ShapeSettingsFromDelegate::lineReport() const
{
    return delegate_.fields().lineReport;
}

bool ShapeSettingsFromDelegate::recordLineReport(std::int32_t code) const
{
    // The field changes first, so lineReport() answers the new code at once. The method can be
    // const since it writes through the reference. What is recorded is a name, not the number.
    delegate_.fields().lineReport = code;
    delegate_.recordAppState(PlistValue::string(nameFromLineReport(code, false)), QLatin1String(kLineReportKey));
    return true;
}

std::int32_t documentOwnGroupEdit(const CLVDocument &document)
{
    return document.groupEdit();
}

GroupDrawingFunctions windowGroupDrawingFunctions()
{
    GroupDrawingFunctions functions;
    functions.highlightersOn = [](const CLVDocument &document) { return document.highlightersOn(); };
    functions.separateShadowFromBezier = [](const CLVShadow &shadow, CLVGraphic &outline)
        -> std::optional<GroupDrawingFunctions::GraphicList> {
        GroupDrawingFunctions::GraphicList separated = separateShadowFromBezier(shadow, outline);
        // Callers get nullopt rather than an empty list, so a list that is present holds at least
        // one graphic.
        if (separated.empty())
            return std::nullopt;
        return separated;
    };
    return functions;
}

std::optional<std::pair<QString, QString>> graphicPositionTexts(const CLVGraphic &graphic, Point point)
{
    // The built-in host: the drawing's display details.
    const PathTextExportHost host;
    std::optional<QString> across = host.across(point.x, graphic);
    std::optional<QString> down = host.down(point.y, graphic);
    // Both texts or none: a point with a text across but none down gives nullopt.
    if (!across || !down)
        return std::nullopt;
    return std::make_pair(*across, *down);
}

PdfCaptureSettings pdfCaptureSettingsOf(const CLVAppDelegate &delegate, const DocumentApplicationHost &application)
{
    // A snapshot of this moment: a setting changed later is seen only by calling again.
    PdfCaptureSettings settings;
    settings.autoCombineText = delegate.fields().autoCombineText;
    settings.baseFont = delegate.appBaseFont();
    // PDF font names the system lacks are looked up in the PDF Import map of the program's set.
    settings.fontMapSet = delegate.fontMapSet();
    settings.workingColorSpace = application.workingColorSpaceIsDisplayP3() ? CLVSupportedColorSpace::DisplayP3
                                                                           : CLVSupportedColorSpace::SRGB;
    return settings;
}

} // namespace velloran
