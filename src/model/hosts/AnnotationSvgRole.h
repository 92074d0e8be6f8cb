// What the SVG writer reads of a path's text annotation once it is laid out: the text, and
// either one block (its container's rectangle and turn, and its lines) or contour text (one box
// and turn per character, following the path); its shadow and enclosing rectangle. The
// annotation layout of the connectors subsystem implements it when it lands, the annotated
// graphic answering it from roleFor (SvgAnnotationRole::kRoleId); no graphic answers it yet. The SVG writer (formats/svg/AnnotationSvg.h) writes the host, the shadow copy and the
// text in one group; the Keynote export (formats/keynote/KeynoteAnnotation.h) a text box or a
// picture of the text.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphicStyle;
class CLVShadow;
class GraphicsContext;

// One laid-out line of a single block, in document coordinates.
struct SvgAnnotationLine {
    CLVRange range;
    Rect rect;
    Point baselineStart;
};

// The box of one character of contour text and its turn in degrees.
struct SvgAnnotationCharacter {
    Rect rect;
    double degrees = 0;
};

class SvgAnnotationRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("SvgAnnotation");
    virtual ~SvgAnnotationRole() = default;
    [[nodiscard]] virtual bool svgAnnotationInUse() const = 0;
    // "annotation", or "dimension" for a dimension's measured value.
    [[nodiscard]] virtual QString svgAnnotationKind() const { return QStringLiteral("annotation"); }
    [[nodiscard]] virtual AttributedText svgAnnotateText() const = 0;
    // Exchanged for a while by the vector shadow copy, and put back.
    virtual void setSvgAnnotateText(const AttributedText &text) = 0;
    // Contour text: one entry per character; empty for a single block.
    [[nodiscard]] virtual std::vector<SvgAnnotationCharacter> svgAnnotationCharacters() = 0;
    // A single block: its lines, its container's rectangle and turn in degrees.
    [[nodiscard]] virtual std::vector<SvgAnnotationLine> svgAnnotationLines() = 0;
    [[nodiscard]] virtual Rect svgAnnotationContainerRect() = 0;
    [[nodiscard]] virtual double svgAnnotationContainerDegrees() = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVShadow> svgAnnotationShadow() const = 0;
    [[nodiscard]] virtual Rect svgAnnotationEnclosingRect() = 0;
    // Where the shadow's matrix turns about.
    [[nodiscard]] virtual Point svgAnnotationShadowPivot() = 0;

    // What the Keynote export reads besides: the format and show codes (AnnotationFormat and
    // AnnotationShowMode, model/path/CLVAnnotation.h), the attributes an empty text stands in,
    // and the text drawn as the canvas draws it, in document coordinates, for a picture of it.
    [[nodiscard]] virtual std::int32_t svgAnnotationFormat() const = 0;
    [[nodiscard]] virtual std::int32_t svgAnnotationShowMode() const = 0;
    [[nodiscard]] virtual TextRunAttributes svgAnnotationDefaultAttributes() const = 0;
    virtual void drawAnnotationText(GraphicsContext &context) = 0;
    // The box a dimension draws behind its text: its style and rectangle; none for other text.
    struct Box {
        std::shared_ptr<const CLVGraphicStyle> style;
        Rect rect;
    };
    [[nodiscard]] virtual std::optional<Box> svgAnnotationBox() { return std::nullopt; }
};

} // namespace velloran
