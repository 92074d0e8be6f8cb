// What the SVG writer asks of a text area: its styled text, its laid-out lines cut at tabs (each
// piece with its box and baseline start in document coordinates), the baseline start of any one
// character, the overline ranges, the placed tab leaders, its transforms, and its glyphs as
// outlines for the "Outline" text mode. Implemented by CLVTextArea (src/text/area/
// CLVTextAreaSvg.cpp), which answers from the canvas's shared layout, hands itself over as its
// SVG form (model/roles/SvgWritingRole.h) and answers the SvgTextArea role for writers that ask
// for it directly (the Keynote export); the SVG writer (formats/svg/TextAreaSvg.h) builds "text"
// and "tspan" elements from the answers.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "model/graphic/GraphicRole.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArrow;
class CLVDashPattern;
class CLVGraphic;

// One laid-out piece of a line: from its first character, or from the character after a tab, to
// the line's end (its line break left out).
struct SvgTextLinePiece {
    CLVRange range;
    // x where the piece starts, y the top of its line, the width to the line's end, and the
    // height of a line in the font of its first character.
    Rect rect;
    Point baselineStart;
};

// A tab leader placed over one tab of a laid-out line.
struct SvgTabLeaderPlacement {
    // Which text line holding leaders this leader lies in (0 for the first such line).
    int lineNumber = 0;
    // The tab's rectangle in document coordinates.
    Rect rect;
    Color textColor = Color::gray(0);
    // How far the baseline lies above the line's bottom.
    double baselineDescent = 0;
    bool lineAlternate = true;
    bool dots = false;
    double weight = 0;
    double shift = 0;
    bool colorFromText = true;
    Color color = Color::gray(0);
    bool useAlternateColor = false;
    Color alternateColor = Color::gray(0.667);
    std::shared_ptr<const CLVDashPattern> dashPattern;
    // The leader's own arrow heads, at the ends of its line; none when they do not draw.
    std::shared_ptr<const CLVArrow> arrow;
};

// A highlight behind some characters of a laid-out line, in document coordinates, unturned.
struct SvgTextHighlight {
    Rect rect;
    Color color;
};

class SvgTextAreaRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::SvgTextArea;
    virtual ~SvgTextAreaRole() = default;
    [[nodiscard]] virtual const AttributedText &svgTextContents() const = 0;
    // The line pieces of the text as laid out now; empty without a layout or text.
    [[nodiscard]] virtual std::vector<SvgTextLinePiece> svgLinePieces() = 0;
    // The baseline start of the character's glyph in document coordinates; none when it is not
    // laid out.
    [[nodiscard]] virtual std::optional<Point> svgBaselineStartOfCharacter(Index index) = 0;
    [[nodiscard]] virtual std::vector<CLVRange> svgOverlineRanges() const = 0;
    // The highlights behind the characters, as drawn; none by default.
    [[nodiscard]] virtual std::vector<SvgTextHighlight> svgTextHighlights() { return {}; }
    // The leaders in text order; empty when the text has none.
    [[nodiscard]] virtual std::vector<SvgTabLeaderPlacement> svgTabLeaderPlacements() = 0;
    [[nodiscard]] virtual bool svgAnyTabLeaders() const = 0;
    // Laid out inside another shape: the text is written without its own box.
    [[nodiscard]] virtual bool svgTextIsContained() const = 0;
    [[nodiscard]] virtual std::optional<AffineTransform> svgCombinedTransforms() const = 0;
    [[nodiscard]] virtual double svgRotateRadiansText() const = 0;
    [[nodiscard]] virtual Point svgTextCentre() = 0;
    // The shape the box is drawn in, unturned: the box, or a text kind's outline.
    [[nodiscard]] virtual BezierPath svgBoxPath() = 0;
    // Further closed shapes drawn in the box's style (a thought bubble's circles); none by default.
    [[nodiscard]] virtual std::vector<BezierPath> svgBoxExtraPaths() { return {}; }
    // The glyphs as one group of filled outlines, stretched and turned as the area is; none
    // without a layout or glyphs.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> svgOutlineGroup() = 0;
};

} // namespace velloran
