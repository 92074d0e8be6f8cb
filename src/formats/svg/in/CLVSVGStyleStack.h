// SVG's inherited presentation state carried down the element tree: one level per open element,
// built from a copy of the parent's state, then the element's presentation attributes and style
// attribute (the reader has written the style sheets' rules over them: SvgCss.h). Shapes ask it for the current graphic style, dash pattern and alignment
// mask, adjusted to the transform they are drawn with. One stack per import.
#pragma once

#include "attributes/CLVDashPattern.h"
#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgMarkers.h"
#include "formats/svg/in/SvgTextFont.h"
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVAffineTrans.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

class CLVSVGStyleStack {
public:
    // Values that do not parse, and properties the drawing has no counterpart for, are noted in
    // the dropped features when given and read as not given.
    explicit CLVSVGStyleStack(const SvgImportContext &context, SvgDroppedFeatures *dropped = nullptr);

    // Pushes the level of an element; on failure nothing is pushed and the error is set.
    bool pushWithAttributes(const SvgAttributes &attributes, const SvgDefinitions &definitions,
                            std::string_view elementName, SvgScratch &scratch, CLVError *error);
    bool popWithError(CLVError *error);
    // What percentage line widths, dash lengths and offsets refer to: the normalised diagonal of
    // the nearest viewport.
    void setPercentDiagonal(double diagonal) { percentDiagonal_ = diagonal; }
    [[nodiscard]] std::size_t depth() const { return styles_.size(); }

    // A copy of the current style whose line width is scaled by the transform.
    [[nodiscard]] std::optional<CLVSVGGraphicStyle> svgGraphicStyleWithTransform(const CLVAffineTrans &transform) const;
    // A copy of the parent level's style; none at the initial level.
    [[nodiscard]] std::optional<CLVSVGGraphicStyle> parentSvgGraphicStyle() const;
    // The current text font, its size scaled by the transform's mean scale.
    [[nodiscard]] SvgTextFont svgFontWithTransform(const CLVAffineTrans &transform) const;
    [[nodiscard]] SvgTextFont parentSvgFontWithTransform(const CLVAffineTrans &transform) const;
    // The current dash pattern, its lengths scaled for the transform.
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> svgDashPatternWithTransform(const CLVAffineTrans &transform) const;
    [[nodiscard]] std::uint32_t preserveAspectRatioMask() const;
    // The arrow the markers in force give a line, polyline or path drawn with the transform and
    // line width: the default arrow when no marker applies. A second arrow for the back end goes
    // to backEndArrow when the two heads need different styles; mid markers placed along the
    // host path go to markerGraphics.
    [[nodiscard]] std::shared_ptr<const CLVArrow> svgArrowWithTransform(
        const CLVAffineTrans &transform, double lineWidth, std::shared_ptr<const CLVArrow> *backEndArrow, std::vector<std::shared_ptr<CLVGraphic>> *markerGraphics,
        const BezierPath *hostingPath) const;

    // The property readers of a level, exposed for the element readers.
    bool processGraphicStyle(CLVSVGGraphicStyle &style, const SvgAttributes &properties, SvgScratch &scratch,
                             CLVError *error) const;
    // The offset is the distance in force, inherited as a distance (a new array below keeps it,
    // not its fraction of the old one's total).
    bool processDashPattern(CLVMutableDashPattern &dash, double &offset, const SvgAttributes &properties,
                            const CLVSVGGraphicStyle &style, SvgScratch &scratch, CLVError *error) const;
    // "marker-end", "marker-start" and "marker-mid": the markers they name loaded into the arrow.
    // The font properties (and the "font" shorthand) into the font; untouched without any.
    bool processFontProperties(SvgTextFont &font, const SvgAttributes &properties, const SvgDefinitions &definitions,
                               CLVError *error) const;
    bool processArrow(CLVSVGMarkerArrow &arrow, const SvgAttributes &properties, const SvgDefinitions &definitions,
                      CLVError *error) const;

private:
    void dropFeature(std::string_view name) const { dropped_->note(name); }
    // The parts of processGraphicStyle, each reading the properties it names.
    // background-color and color.
    void readStyleColors(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    // An opacity property as an alpha; false, noted when it does not parse, without one.
    bool readStyleAlpha(const SvgAttributes &properties, std::string_view name, double &alpha) const;
    // fill-opacity, stroke-opacity and opacity.
    void readStyleOpacities(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    // A fill or stroke paint.
    void readStylePaint(CLVSVGGraphicStyle &style, const std::string &value, bool isFill) const;
    // stroke-linecap and stroke-linejoin.
    void readLineEnds(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    // stroke-miterlimit and stroke-width.
    void readLineWidth(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    // fill-rule, else clip-rule.
    void readFillRule(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    // clip-path and visibility.
    void readClipAndVisibility(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;
    void readPaintOrder(CLVSVGGraphicStyle &style, const SvgAttributes &properties) const;

    const SvgImportContext &context_;
    double percentDiagonal_ = 1024;
    // The caller's list, or the stack's own when it was given none.
    SvgDroppedFeatures ownDropped_;
    SvgDroppedFeatures *dropped_ = nullptr;
    std::vector<CLVSVGGraphicStyle> styles_;
    std::vector<std::shared_ptr<const CLVDashPattern>> dashes_;
    std::vector<double> dashOffsets_;
    std::vector<std::string> aspectRatios_;
    // Shared between levels until an element names markers of its own.
    std::vector<std::shared_ptr<const CLVSVGMarkerArrow>> arrows_;
    std::vector<SvgTextFont> fonts_;
};

} // namespace velloran
