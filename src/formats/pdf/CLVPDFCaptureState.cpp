/*
 * Builds the starting graphics state of a PDF capture, copies it and sets its clip. Both
 * constructors start from captureStyle and the settings; the one given a style delegates to the
 * plain one first and then lays the caller's style, dash and pattern over it.
 */
#include "formats/pdf/CLVPDFCaptureState.h"

#include "foundation/StringEncodings.h"

namespace velloran {

namespace {

// Without a given style, line and fill are black. A given style with no fill colour stays without
// one, as the black applies only when the whole style is null. Width, miter limit and winding rule
// are fixed in either case.
CLVMutableGraphicStyle captureStyle(const CLVGraphicStyle *given)
{
    CLVMutableGraphicStyle style;
    const Color black = Color::gray(0, 1);
    style.setLineColor(given ? given->lineColor() : std::optional<Color>(black));
    style.setFillColor(given ? given->fillColor() : std::optional<Color>(black));
    style.setLineCapStyle(given ? given->lineCapStyle() : LineCap::Butt);
    style.setLineJoinStyle(given ? given->lineJoinStyle() : LineJoin::Miter);
    style.setStrokePosition(given ? given->strokePosition() : StrokePosition::Front);
    style.setLineWidth(1.0);
    style.setMiterLimit(10.0);
    style.setCLVWindingRule(WindingRule::NonZero);
    return style;
}

} // namespace

CLVPDFCaptureState::CLVPDFCaptureState(const PdfCaptureSettings &settings)
    : m_settings(settings),
      m_style(captureStyle(nullptr)),
      m_pattern(std::make_shared<const CLVPattern>()),
      m_dash(std::make_shared<const CLVDashPattern>()),
      m_strokeSpace(CLVColorSpace::genericRGB()),
      m_fillSpace(CLVColorSpace::genericRGB()),
      m_font(settings.baseFont),
      m_stringEncoding(kStringEncodingMacRoman),
      m_autoCombineText(settings.autoCombineText)
{
}

CLVPDFCaptureState::CLVPDFCaptureState(const CLVGraphicStyle &style, std::shared_ptr<const CLVDashPattern> dash,
                                       std::shared_ptr<const CLVPattern> fillPattern, const PdfCaptureSettings &settings)
    : CLVPDFCaptureState(settings)
{
    // The line width, miter limit and winding rule are not set again below, so captureStyle's
    // fixed 1, 10 and nonzero do not replace those of the given style.
    m_style = CLVMutableGraphicStyle(style);
    const CLVMutableGraphicStyle defaults = captureStyle(&style);
    m_style.setLineColor(defaults.lineColor());
    m_style.setFillColor(defaults.fillColor());
    m_style.setLineCapStyle(defaults.lineCapStyle());
    m_style.setLineJoinStyle(defaults.lineJoinStyle());
    m_style.setStrokePosition(defaults.strokePosition());
    // A null dash or pattern leaves the default object made by the delegated constructor in place.
    if (dash)
        m_dash = std::move(dash);
    if (fillPattern)
        m_pattern = std::move(fillPattern);
}

std::unique_ptr<CLVPDFCaptureState> CLVPDFCaptureState::copy() const
{
    // Everything but the rendering intent, which a copy starts afresh.
    auto made = std::unique_ptr<CLVPDFCaptureState>(new CLVPDFCaptureState(*this));
    // Must follow the copy, which would otherwise bring the old intent along.
    made->m_intent = PDFRenderingIntentCode(0);
    return made;
}

void CLVPDFCaptureState::setClippingPathCaptureState(const BezierPath &path)
{
    // A caller may hand back the state's own clip; assigning it to itself is skipped.
    if (&path != &m_clip)
        m_clip = path;
}

} // namespace velloran
