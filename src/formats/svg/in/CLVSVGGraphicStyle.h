// The fill and stroke state of one level of the SVG style stack: a mutable graphic style that
// also remembers which properties the element set itself (a clear inheritance bit) and which it
// only inherited, with the SVG-only state: fill opacity, paint-server and clip references, the
// current colour, a background colour and a view box.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloran {

// One bit per property that is still inherited.
enum : std::uint32_t {
    kSvgInheritStrokeColor = 0x001,
    kSvgInheritFillColor = 0x002,
    kSvgInheritDrawsFill = 0x004,
    kSvgInheritDrawsLine = 0x008,
    kSvgInheritLineWidth = 0x010,
    kSvgInheritMiterLimit = 0x020,
    kSvgInheritLineCap = 0x040,
    kSvgInheritLineJoin = 0x080,
    kSvgInheritFillRule = 0x100,
    kSvgInheritFillOpacity = 0x200,
    kSvgInheritStrokeOpacity = 0x400,
    kSvgInheritCurrentColor = 0x800,
    kSvgInheritAll = 0xFFFFFFFFu,
};

class CLVSVGGraphicStyle : public CLVMutableGraphicStyle {
public:
    // A line width of one user unit (the pixel factor), fill opacity 1, everything inherited.
    explicit CLVSVGGraphicStyle(double pixelFactor);
    // A copy of any style with fill opacity 1; from an SVG style also its flags, references,
    // current colour and fill opacity (not its background colour or view box).
    static CLVSVGGraphicStyle fromGraphicStyle(const CLVGraphicStyle &style);
    CLVSVGGraphicStyle(const CLVSVGGraphicStyle &other) = default;
    CLVSVGGraphicStyle &operator=(const CLVSVGGraphicStyle &other) = default;
    [[nodiscard]] bool isSvgImportStyle() const final { return true; }
    // The style as the reader's own style when it is one; none otherwise, and for none.
    [[nodiscard]] static const CLVSVGGraphicStyle *of(const CLVGraphicStyle *style)
    {
        return style && style->isSvgImportStyle() ? static_cast<const CLVSVGGraphicStyle *>(style) : nullptr;
    }

    [[nodiscard]] double fillOpacity() const { return fillOpacity_; }
    void setFillOpacity(double opacity) { fillOpacity_ = opacity; }
    [[nodiscard]] std::uint32_t svgStyleInheritance() const { return inheritance_; }
    void setSVGStyleInheritance(std::uint32_t flags) { inheritance_ = flags; }
    [[nodiscard]] const std::optional<std::string> &svgStyleURI() const { return styleURI_; }
    void setSVGStyleURI(std::optional<std::string> uri) { styleURI_ = std::move(uri); }
    // The paint server the stroke names; the line colour stands for it until it is resolved.
    [[nodiscard]] const std::optional<std::string> &svgStrokeURI() const { return strokeURI_; }
    void setSVGStrokeURI(std::optional<std::string> uri) { strokeURI_ = std::move(uri); }
    // Whether the fill's or the stroke's reference named a fallback colour after it, which is
    // then the fill or line colour: a reference that names no paint server the reader can draw
    // paints that colour, or nothing without one.
    [[nodiscard]] bool svgFillHasFallback() const { return fillFallback_; }
    void setSVGFillHasFallback(bool given) { fillFallback_ = given; }
    [[nodiscard]] bool svgStrokeHasFallback() const { return strokeFallback_; }
    void setSVGStrokeHasFallback(bool given) { strokeFallback_ = given; }
    [[nodiscard]] const std::optional<std::string> &svgStyleClipURI() const { return clipURI_; }
    void setSVGStyleClipURI(std::optional<std::string> uri) { clipURI_ = std::move(uri); }
    [[nodiscard]] const std::optional<Color> &svgCurrentColor() const { return currentColor_; }
    void setSVGCurrentColor(std::optional<Color> color) { currentColor_ = color; }
    [[nodiscard]] const std::optional<Color> &svgBackgroundColor() const { return backgroundColor_; }
    void setSVGBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
    [[nodiscard]] Rect viewBoxRect() const { return viewBox_; }
    void setViewBoxRect(Rect rect) { viewBox_ = rect; }

    // visibility: hidden (inherited, so a child may be visible again); a hidden level draws nothing
    // of its own.
    [[nodiscard]] bool svgHidden() const { return hidden_ || displayNone_; }
    void setSVGHidden(bool hidden) { hidden_ = hidden; }
    // display: none from a style sheet (the reader leaves out the subtree of one it sees in the
    // element's own attributes): kept by every level below, whatever they set.
    void setSVGDisplayNone() { displayNone_ = true; }
    // context-fill and context-stroke: the paint is the one of the element a marker is drawn
    // for, given there (SvgMarkers); none elsewhere.
    enum class ContextPaint : std::uint8_t { None, Fill, Stroke };
    [[nodiscard]] ContextPaint svgFillContextPaint() const { return fillContext_; }
    [[nodiscard]] ContextPaint svgStrokeContextPaint() const { return strokeContext_; }
    void setSVGFillContextPaint(ContextPaint paint) { fillContext_ = paint; }
    void setSVGStrokeContextPaint(ContextPaint paint) { strokeContext_ = paint; }
    // paint-order: the stroke drawn below the fill.
    [[nodiscard]] bool svgStrokeBelowFill() const { return strokeBelowFill_; }
    void setSVGStrokeBelowFill(bool below) { strokeBelowFill_ = below; }

    [[nodiscard]] bool inherits(std::uint32_t bit) const { return (inheritance_ & bit) != 0; }
    void clearInheritance(std::uint32_t bit) { inheritance_ &= ~bit; }

    // Fills the properties this style only inherited from a context style (a use element's)
    // that set them; what this style set itself stays.
    void applySVGGraphicStyle(const CLVSVGGraphicStyle &context);

private:
    CLVSVGGraphicStyle(const CLVGraphicStyle &style, bool);

    double fillOpacity_ = 1;
    std::uint32_t inheritance_ = kSvgInheritAll;
    std::optional<std::string> styleURI_;
    std::optional<std::string> strokeURI_;
    std::optional<std::string> clipURI_;
    std::optional<Color> currentColor_;
    std::optional<Color> backgroundColor_;
    Rect viewBox_;
    bool hidden_ = false;
    bool displayNone_ = false;
    bool strokeBelowFill_ = false;
    bool fillFallback_ = false;
    bool strokeFallback_ = false;
    ContextPaint fillContext_ = ContextPaint::None;
    ContextPaint strokeContext_ = ContextPaint::None;
};

} // namespace velloran
