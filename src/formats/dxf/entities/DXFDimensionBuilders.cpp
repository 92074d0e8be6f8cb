/*
 * Turns the definition points and style of a DXF dimension into a program graphic, with each
 * constructor running the whole build. A constructor rejects degenerate points, asks the maker for
 * a graphic, sets its points, arrow and annotation format, and then calls loadDimStyle. Linear and
 * aligned dimensions go on to loadDimPosition and, unless the text runs along the line, to a fit
 * check that may swap the graphic for its external kind. The steps share dimension_: while it is
 * null nothing was built, and the later steps return at once. The order matters, because styling
 * recolours the arrow already set and the fit check needs the size of the fully styled text.
 */
#include "formats/dxf/entities/DXFDimensionBuilders.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "formats/dxf/entities/DXFArrow.h"
#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "foundation/Angles.h"
#include "model/dimensions/CLVDimension.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// How far the dimension line point may stray from R in x or y and still count as straight above,
// below or beside it.
constexpr double kStraightTolerance = 0.01;
// Lengths under this are treated as none: they would be divisors or give a direction that means
// nothing.
constexpr double kShortestSpan = 0.5;
// An aligned dimension whose line lies this close to R, or closer, gets no graphic.
constexpr double kNearestAlignedLine = 5;
// The gap between the text and an arrow drawn beside it, in points.
constexpr double kTextSlideGap = 3;
// Directions closer than this (radians) are one direction; lines closer to parallel never cross.
constexpr double kSameDirection = 1e-6;
// A leader's arm reaches at most this far back from its text towards the circle.
constexpr double kLongestLeaderArm = 20;
// Decimals of a diameter or radius value when the style sets no precision.
constexpr std::int64_t kRadialDecimals = 2;

// The y axis points down, so growing angles turn clockwise on the page: an angle of π/2 leads
// straight down from the start.
Point pointAlongDirection(Point from, double angle, double length)
{
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

double distance(Point a, Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The direction from a to b in radians, in [0, 2π).
double direction(Point a, Point b)
{
    // atan2 answers in (-π, π], so negative results are moved up a full turn. Straight up the page
    // is (0, -1), which gives -π/2 and becomes 3π/2. Two equal points give 0.
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

// The quarter turn an angle in [0, 2π) lies in, each quarter holding its upper bound.
int quadrant(double angle)
{
    // Rounding up and taking one off puts a boundary into the lower quarter: 90° gives 1 - 1 = 0
    // and 91° gives 2 - 1 = 1. An angle of 0 gives -1, which the clamp brings back to 0.
    const int q = int(std::ceil(angle / (std::numbers::pi / 2))) - 1;
    return std::clamp(q, 0, 3);
}

// Null when the text has no runs, so callers must test the result before copying from it.
std::shared_ptr<const TextRunAttributes> firstAttributes(const AttributedText &text)
{
    return text.runs.empty() ? nullptr : text.runs.front().attributes;
}

// The whole text in one run of the attributes.
void applyToWhole(AttributedText &text, std::shared_ptr<const TextRunAttributes> attributes)
{
    // Differences between the old runs are dropped. An empty text ends up with no run at all
    // rather than one of length zero.
    text.runs.clear();
    if (!text.text.isEmpty())
        text.runs.push_back(TextRun{0, text.text.size(), std::move(attributes)});
}

} // namespace

void surroundAttributedText(AttributedText &text, const QString &prefix, const QString &suffix)
{
    // The looks of both ends are taken before any run is inserted, since afterwards front and back
    // could be the added runs. With the text "25" in one run, the prefix "R" and the suffix "mm",
    // the runs become 0 to 1, 1 to 3 and 3 to 5 over "R25mm".
    const auto plain = std::make_shared<const TextRunAttributes>();
    const std::shared_ptr<const TextRunAttributes> first = text.runs.empty() ? plain : text.runs.front().attributes;
    const std::shared_ptr<const TextRunAttributes> last = text.runs.empty() ? plain : text.runs.back().attributes;
    const Index before = text.text.size();
    // A text without runs gets a plain one over its whole length, so that the runs still cover
    // every character once the prefix and suffix have theirs.
    if (text.runs.empty() && before > 0)
        text.runs.push_back(TextRun{0, before, plain});
    for (TextRun &run : text.runs)
        run.location += prefix.size();
    if (!prefix.isEmpty())
        text.runs.insert(text.runs.begin(), TextRun{0, prefix.size(), first});
    if (!suffix.isEmpty())
        text.runs.push_back(TextRun{prefix.size() + before, suffix.size(), last});
    // The string changes last because the run positions above are worked out from its old length.
    text.text = prefix + text.text + suffix;
}

DXFDimension::~DXFDimension() = default;

// False also when no graphic was built, in which case the maker is not asked.
bool DXFDimension::snapToGraphic(CLVGraphic &target)
{
    return dimension_ && maker_.snapDimensionToGraphic(*dimension_, target);
}

// Works on copies of the graphic's line, arrow and box styles and hands each back to the maker, as
// the originals are held as const. Settings the style leaves out mostly keep what the maker gave
// the graphic. The text steps build on one another: precision and units first, then prefix and
// suffix, then font and size over the whole result.
void DXFDimension::loadDimStyle(const DXFDimStyleRecord *style, const DXFDimensionContext &context, bool measuresLength)
{
    if (!dimension_)
        return;
    CLVGraphic &graphic = *dimension_;
    CLVMutableGraphicStyle lineStyle =
        graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle()) : CLVMutableGraphicStyle();
    maker_.rebuildAnnotation(graphic);
    if (!style) {
        // Without a style every setting reads as unset: no box line around the text.
        const std::shared_ptr<const CLVGraphicStyle> box = maker_.dimensionBoxStyle(graphic);
        CLVMutableGraphicStyle boxCopy = box ? CLVMutableGraphicStyle(*box) : CLVMutableGraphicStyle();
        boxCopy.setDrawsLine(false);
        maker_.setDimensionBoxStyle(graphic, std::make_shared<const CLVGraphicStyle>(boxCopy));
        maker_.rebuildAnnotation(graphic);
        maker_.rebuildAnnotation(graphic);
        return;
    }
    // The unit format step further down sets the form again, so where the style has a unit format,
    // that form is the one that stands.
    if (measuresLength && style->dxfDisplayAlternateUnits() != 0)
        maker_.setDimensionForm(graphic, kDimensionFormAlternate);

    // Kept beyond the line style because the arrowheads may need the same colour.
    std::optional<Color> lineColor;
    if (style->dxfColorDimension()) {
        lineColor = style->dxfColorDimension()->color(false, context.trueColorSpace);
        lineStyle.setLineColor(lineColor);
    }
    if (style->lineThicknessSet())
        lineStyle.setLineWidth(style->lineThicknessCLV());
    graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(lineStyle));

    if (lineColor) {
        const std::shared_ptr<const CLVArrow> arrow = maker_.dimensionArrow(graphic);
        // Only an arrow that takes its colours from the line is recoloured, outline and fill
        // alike. An arrow with colours of its own keeps them.
        if (arrow && arrow->useCurveFillAndStrokeColor()) {
            CLVMutableArrow coloured(*arrow);
            CLVMutableGraphicStyle headStyle(*arrow->arrowGraphicStyle());
            headStyle.setLineColor(lineColor);
            headStyle.setFillColor(lineColor);
            coloured.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(headStyle));
            maker_.setDimensionArrow(graphic, coloured.arrow());
        }
    }

    if (style->dxfTextColorDimension()) {
        AttributedText text = maker_.annotationText(graphic);
        if (!text.text.isEmpty()) {
            auto coloured = std::make_shared<TextRunAttributes>();
            // Starting from the first run's attributes keeps its font while only the colour
            // changes. The whole text then takes that one look.
            if (const auto first = firstAttributes(text))
                *coloured = *first;
            coloured->foreColor = style->dxfTextColorDimension()->color(false, context.trueColorSpace);
            applyToWhole(text, std::move(coloured));
            maker_.setAnnotationText(graphic, std::move(text));
        }
    }

    const std::shared_ptr<const CLVGraphicStyle> box = maker_.dimensionBoxStyle(graphic);
    CLVMutableGraphicStyle boxCopy = box ? CLVMutableGraphicStyle(*box) : CLVMutableGraphicStyle();
    boxCopy.setDrawsLine(style->hasTextBoxSpec());
    maker_.setDimensionBoxStyle(graphic, std::make_shared<const CLVGraphicStyle>(boxCopy));

    // Angles take the style's angular decimals unconditionally, while lengths keep the maker's
    // precision unless the style sets one.
    if (!measuresLength)
        maker_.setDimensionPrecision(graphic, style->nAngularDecimalPoints());
    else if (style->hasPrecision())
        maker_.setDimensionPrecision(graphic, style->nDecimalPoints());
    if (measuresLength && style->hasUnitFormat()) {
        maker_.setDimensionUnits(graphic, style->clvDimensionUnits());
        maker_.setDimensionForm(graphic, style->clvDimensionForm());
    }

    const QString prefix = measuresLength ? style->clvPrefixText() : QString();
    const QString suffix = measuresLength ? style->clvSuffixText() : QString();
    if (!prefix.isEmpty() || !suffix.isEmpty()) {
        AttributedText text = maker_.annotationText(graphic);
        // The length before the prefix and suffix are added is needed for the range: the
        // dimension's part of the text keeps its length and only moves behind the prefix. For "25"
        // with the prefix "~" the range starts at 1 and has length 2.
        const Index before = text.text.size();
        surroundAttributedText(text, prefix, suffix);
        maker_.setAnnotationText(graphic, std::move(text));
        maker_.setDimensionRange(graphic, prefix.size(), before);
    }
    maker_.rebuildAnnotation(graphic);

    // A font style takes precedence and also settles the size. The text height on its own is used
    // only when there is no font style.
    if (style->dimFontStyle()) {
        const DXFGraphicBuild &build = DXFGraphicBuild::current();
        // Capitals as tall as the style's text height, else as the base text font's.
        const double size = style->hasTextHeight() ? style->clvPointSize()
                                                   : build.baseTextFont().pointSizeF() * dxfCapitalShare(build.baseTextFont());
        const AttributedText current = maker_.annotationText(graphic);
        DXFAttributedString coded(current.text, style->dimFontStyle(), size, context.unitScale,
                                  DXFFontServices{build.fontMapSet(), build.baseTextFont()});
        const AttributedText &read = coded.attributedString();
        // A result with neither text nor runs is not written back, so the annotation keeps the
        // text it had.
        if (!read.text.isEmpty() || !read.runs.empty())
            maker_.setAnnotationText(graphic, read);
    } else if (style->hasTextHeight()) {
        // Resizes the font of the first run, or a default font if there is none. The size is held
        // at 0.01 or more because QFont accepts only point sizes above zero.
        AttributedText text = maker_.annotationText(graphic);
        auto sized = std::make_shared<TextRunAttributes>();
        if (const auto first = firstAttributes(text))
            *sized = *first;
        QFont font;
        if (sized->font) {
            font = *sized->font;
        } else {
            font = QFont(QStringLiteral("Avenir"));
            font.setWeight(QFont::Normal);
            font.setBold(false);
            font.setItalic(false);
        }
        // The style's text height is the capitals'.
        font.setPointSizeF(std::max(dxfPointSizeForCapitals(font, style->clvPointSize()), 0.01));
        sized->font = font;
        applyToWhole(text, std::move(sized));
        maker_.setAnnotationText(graphic, std::move(text));
    }
    maker_.rebuildAnnotation(graphic);
}

// Must follow loadDimStyle, since the prefix, suffix and font all change the measured size. The
// size is returned in every case for the fit check, even when the position is left alone.
Size DXFDimension::loadDimPosition(Point left, Point right, const DXFDimStyleRecord *style)
{
    if (!dimension_)
        return {};
    const Size size = maker_.annotationTextSize(*dimension_);
    const double span = distance(left, right);
    if (style && style->wantsAlongDimension() && span > 0) {
        // The position is a percentage of the span, so it is turned into a length, moved by half
        // the text width and turned back. With a span of 200, a position of 50 and a width of 40,
        // this gives (100 - 20) / 200 * 100 = 40. The reverse format runs the other way, so there
        // the half width is added and the result is 60.
        const double sign = maker_.annotationFormat(*dimension_) == kDimensionAnnotationReverse ? 1 : -1;
        const double position = maker_.annotationPosition(*dimension_);
        maker_.setAnnotationPosition(*dimension_, (position * span / 100 + sign * size.width / 2) / span * 100);
    }
    return size;
}

// Decides by the room four arrow sizes need beside the text. With arrows of 5 and a text 30 wide
// across the space, a space of 60 holds 30 + 20 and nothing changes. A space of 40 does not, but
// still holds the text alone. A space of 15 is too small even for the 20 the arrows ask for.
void DXFDimension::checkFit(DimensionGraphicKind kind, double space, double extent, Size textSize,
                            const DXFDimStyleRecord *style)
{
    if (!dimension_)
        return;
    const std::shared_ptr<const CLVArrow> arrow = maker_.dimensionArrow(*dimension_);
    const double arrowSize = arrow ? arrow->arrowSize() : 0;
    const double width = textSize.width;
    if (extent + 4 * arrowSize <= space)
        return;
    const bool suppress = style && style->suppressArrowsIfTheyDontFit();
    // Without a style the fit option counts as 0 and arrows are not suppressed.
    const std::int32_t fit = style ? style->dxfFitOption() : 0;
    if (4 * arrowSize > space) {
        // With too little room for the arrows, the external kind is used whatever the style says
        // about suppressing them. The text is passed as not fitting, so only the text-inside
        // option keeps it in the middle.
        replaceByExternal(kind, false, width, style);
    } else {
        const bool textFits = width <= space;
        if (suppress) {
            if (width > space) {
                replaceByExternal(kind, false, width, style);
            } else {
                // The text fits alone, so the graphic keeps its kind, loses both arrowheads and
                // has its text centred.
                CLVMutableArrow off = arrow ? CLVMutableArrow(*arrow) : CLVMutableArrow();
                off.setArrowAtFrontEnd(false);
                off.setArrowAtBackEnd(false);
                maker_.setDimensionArrow(*dimension_, off.arrow());
                maker_.setAnnotationPosition(*dimension_, 50);
            }
        } else if (fit == kDXFDimFitTextOutFirst) {
            // Only the text moves out and the arrows stay inside. It is tied to the start of the
            // line and slid back by half its width plus the gap: a width of 30 gives -18.
            maker_.setAnnotationPosition(*dimension_, 0);
            maker_.setAnnotationSlide(*dimension_, -(width / 2 + kTextSlideGap));
        } else {
            replaceByExternal(kind, textFits, width, style);
        }
    }
    // Runs on whatever dimension_ now holds, which may be the external replacement.
    maker_.rebuildAnnotation(*dimension_);
}

// Replaces dimension_ itself, so a reference to the old graphic taken earlier no longer means the
// current one. When the maker gives no replacement, the present graphic stays unchanged.
void DXFDimension::replaceByExternal(DimensionGraphicKind kind, bool textFits, double textWidth,
                                     const DXFDimStyleRecord *style)
{
    const DimensionGraphicKind external = externalDimensionKind(kind);
    std::shared_ptr<CLVGraphic> replacement = maker_.makeExternalDimension(external, *dimension_);
    if (!replacement)
        return;
    const std::int32_t fit = style ? style->dxfFitOption() : 0;
    if (textFits || fit == kDXFDimFitTextInside) {
        maker_.setAnnotationPosition(*replacement, 50);
    } else {
        maker_.setAnnotationPosition(*replacement, 0);
        // The text has to clear the outer arrow as well. An arrow length of 10 and a width of 30
        // give a slide of -(10 + 15 + 3) = -28.
        maker_.setAnnotationSlide(*replacement, -(maker_.externalArrowLength(external) + textWidth / 2 + kTextSlideGap));
    }
    dimension_ = std::move(replacement);
}

DXFLinearDimension::DXFLinearDimension(DimensionGraphicMaker &maker, Point left, Point right, Point dim, Point text,
                                       const DXFDimStyleRecord *style, const DXFDimensionContext &context)
    : DXFDimension(maker)
{
    DimensionGraphicKind kind;
    // The dimension line point shares its x with R when the line is horizontal and its y when it
    // is vertical. With R at (100, 50) and the point at (100, 20), the line lies above, so the
    // kind is Top. If both coordinates match, the first test wins and gives Bottom. If neither
    // does, no graphic is built.
    if (std::abs(dim.x - right.x) < kStraightTolerance)
        kind = right.y > dim.y ? DimensionGraphicKind::Top : DimensionGraphicKind::Bottom;
    else if (std::abs(dim.y - right.y) < kStraightTolerance)
        kind = right.x > dim.x ? DimensionGraphicKind::Left : DimensionGraphicKind::Right;
    else
        return;
    build(kind, left, right, dim, text, style);
    if (!dimension_)
        return;
    const bool along = style && style->wantsAlongDimension();
    std::int32_t format = kDimensionAnnotationDimension;
    // Set before loadDimPosition, which reads the format back to choose which way to move the
    // text.
    if (along)
        format = kind == DimensionGraphicKind::Top ? kDimensionAnnotationAlong : kDimensionAnnotationReverse;
    if (style && style->dxfArrow())
        maker_.setDimensionArrow(*dimension_, style->dxfArrow()->clvArrow());
    maker_.setAnnotationFormat(*dimension_, format);
    loadDimStyle(style, context);
    // Text along the line has its position corrected in this call and then skips the fit check.
    const Size textSize = loadDimPosition(left, right, style);
    if (!along)
        checkFit(left, right, style, textSize);
}

void DXFLinearDimension::build(DimensionGraphicKind kind, Point left, Point right, Point dim, Point text,
                               const DXFDimStyleRecord *style)
{
    dimension_ = maker_.makeDimension(kind);
    if (!dimension_)
        return;
    const double overhang = style ? style->dimOverhangCLV() : 0;
    const double standoff = style ? style->dimStandOffCLV() : 0;
    const bool horizontal = kind == DimensionGraphicKind::Bottom || kind == DimensionGraphicKind::Top;
    Point start = left;
    Point end = right;
    // Each kind has a fixed path direction whichever origin the file names first: Bottom runs from
    // right to left, Top from left to right, and the vertical kinds from top to bottom.
    switch (kind) {
    case DimensionGraphicKind::Bottom:
        if (right.x > left.x)
            std::swap(start, end);
        break;
    case DimensionGraphicKind::Top:
        if (right.x < left.x)
            std::swap(start, end);
        break;
    default:
        if (right.y < left.y)
            std::swap(start, end);
        break;
    }
    double size = 0;
    // The distance runs from the dimension line to the extension origin on its own side: the
    // lowest one for Bottom, the highest for Top. With origins at y 50 and 80 and a Top line at y
    // 20, the size is 30.
    switch (kind) {
    case DimensionGraphicKind::Bottom: size = std::abs(dim.y - std::max(left.y, right.y)); break;
    case DimensionGraphicKind::Top: size = std::abs(dim.y - std::min(left.y, right.y)); break;
    case DimensionGraphicKind::Left: size = std::abs(dim.x - std::min(left.x, right.x)); break;
    default: size = std::abs(dim.x - std::max(left.x, right.x)); break;
    }
    const double span = horizontal ? std::abs(left.x - right.x) : std::abs(left.y - right.y);
    double position = 50;
    // The text's place is measured from the path's start, so Bottom counts leftwards. With origins
    // at x 100 and 300 and the text at 250, it is (300 - 250) / 200 * 100 = 25. A span too short
    // to divide by leaves the text at the middle.
    if (span > kShortestSpan) {
        switch (kind) {
        case DimensionGraphicKind::Bottom: position = (start.x - text.x) / span * 100; break;
        case DimensionGraphicKind::Top: position = (text.x - start.x) / span * 100; break;
        default: position = (text.y - start.y) / span * 100; break;
        }
    }
    maker_.setDimensionPoints(*dimension_, start, end);
    maker_.setDimensionSize(*dimension_, size + overhang);
    maker_.setDimensionOverhang(*dimension_, overhang);
    maker_.setDimensionStandoff(*dimension_, standoff);
    maker_.setAnnotationPosition(*dimension_, position);
}

// This overload hides the base one, hence the qualified calls. The kind is read back from the
// graphic, and the space is measured along x or y to match it.
void DXFLinearDimension::checkFit(Point left, Point right, const DXFDimStyleRecord *style, Size textSize)
{
    if (!dimension_)
        return;
    const std::optional<DimensionGraphicKind> kind = maker_.dimensionKind(*dimension_);
    if (!kind)
        return;
    switch (*kind) {
    case DimensionGraphicKind::Bottom:
    case DimensionGraphicKind::Top:
        // A horizontal line meets the text's width, whereas a vertical one meets its height.
        DXFDimension::checkFit(*kind, std::abs(left.x - right.x), textSize.width, textSize, style);
        break;
    case DimensionGraphicKind::Left:
    case DimensionGraphicKind::Right:
        DXFDimension::checkFit(*kind, std::abs(left.y - right.y), textSize.height, textSize, style);
        break;
    default:
        break;
    }
}

DXFAlignedDimension::DXFAlignedDimension(DimensionGraphicMaker &maker, Point left, Point right, Point dim, Point text,
                                         const DXFDimStyleRecord *style, const DXFDimensionContext &context)
    : DXFDimension(maker)
{
    // Also ensures that the direction from R to the dimension line, used below, comes from two
    // distinct points.
    if (distance(right, dim) <= kNearestAlignedLine)
        return;
    dimension_ = maker_.makeDimension(DimensionGraphicKind::Full);
    if (!dimension_)
        return;
    const double a1 = direction(left, right);
    const double a2 = direction(right, dim);
    // The difference lies between minus and plus a full turn and is brought into [0, 2π), the
    // range quadrant expects.
    double turn = a2 - a1;
    while (turn < 0)
        turn += 2 * std::numbers::pi;
    while (turn >= 2 * std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    const int q = quadrant(turn);
    const double span = distance(left, right);
    double position = span <= kShortestSpan ? 50 : distance(dim, text) / span * 100;
    Point start = left;
    Point end = right;
    // The turn tells on which side of L to R the dimension line lies, and the path is turned round
    // for one of them. The position was counted from R's end, so it is mirrored when the path
    // starts at L. With L (0, 0), R (100, 0), the line at (100, -20) and the text at (70, -20),
    // the turn is 270°, the path starts at L and 30 becomes 70.
    if (q == 0 || q == 1) {
        start = right;
        end = left;
    } else {
        position = 100 - position;
    }
    const double pathDirection = direction(start, end);
    const double overhang = style ? style->dimOverhangCLV() : 0;
    maker_.setDimensionPoints(*dimension_, start, end);
    maker_.setAnnotationPosition(*dimension_, position);
    maker_.setDimensionSize(*dimension_, distance(right, dim) + overhang);
    maker_.setDimensionOverhang(*dimension_, overhang);
    maker_.setDimensionStandoff(*dimension_, style ? style->dimStandOffCLV() : 0);
    if (style && style->dxfArrow())
        maker_.setDimensionArrow(*dimension_, style->dxfArrow()->clvArrow());
    const bool along = style && style->wantsAlongDimension();
    std::int32_t format = kDimensionAnnotationDimension;
    if (along) {
        const int pathQuadrant = quadrant(pathDirection);
        // A path heading left, past 90° and up to 270°, takes the reverse format. One at 200° lies
        // in quarter 2 and is reversed, while one at exactly 90° lies in quarter 0 and is not.
        format = pathQuadrant == 1 || pathQuadrant == 2 ? kDimensionAnnotationReverse : kDimensionAnnotationAlong;
    }
    maker_.setAnnotationFormat(*dimension_, format);
    loadDimStyle(style, context);
    const Size textSize = loadDimPosition(left, right, style);
    if (!along)
        DXFDimension::checkFit(DimensionGraphicKind::Full, span, textSize.width, textSize, style);
}

std::optional<DXFAngle> angleOfTwoLines(Point a0, Point a1, Point b0, Point b1, Point arc)
{
    const Point u{a1.x - a0.x, a1.y - a0.y};
    const Point v{b1.x - b0.x, b1.y - b0.y};
    const double lu = std::hypot(u.x, u.y);
    const double lv = std::hypot(v.x, v.y);
    if (lu < kShortestSpan || lv < kShortestSpan)
        return std::nullopt;
    const double cross = u.x * v.y - u.y * v.x;
    // The cross product is both lengths times the sine of the angle between the lines, so scaling
    // the limit by the lengths tests the angle alone. It also keeps the division below away from
    // zero.
    if (std::abs(cross) < kSameDirection * lu * lv)
        return std::nullopt;
    // How far along the first line the crossing lies, as a share of its length, and it may fall
    // outside 0 to 1. Lines from (0, 0) to (10, 0) and from (4, 5) to (4, 15) give 40 / 100 = 0.4
    // and the vertex (4, 0).
    const double t = ((b0.x - a0.x) * v.y - (b0.y - a0.y) * v.x) / cross;
    const Point vertex{a0.x + t * u.x, a0.y + t * u.y};
    // Along each line the way that faces the arc point, as far as the line's farther end there.
    const auto ray = [&](Point p0, Point p1, Point d, double length) {
        const Point unit{d.x / length, d.y / length};
        const double sign = (arc.x - vertex.x) * unit.x + (arc.y - vertex.y) * unit.y < 0 ? -1 : 1;
        // The 0 stops the reach from turning negative when the line lies wholly on the far side of
        // the vertex. The result is then the vertex itself, which DXFAngularDimension rejects as a
        // direction without length.
        const double reach = std::max({sign * ((p0.x - vertex.x) * unit.x + (p0.y - vertex.y) * unit.y),
                                       sign * ((p1.x - vertex.x) * unit.x + (p1.y - vertex.y) * unit.y), 0.0});
        return Point{vertex.x + sign * reach * unit.x, vertex.y + sign * reach * unit.y};
    };
    return DXFAngle{vertex, ray(a0, a1, u, lu), ray(b0, b1, v, lv), arc};
}

DXFAngularDimension::DXFAngularDimension(DimensionGraphicMaker &maker, const DXFAngle &angle, std::optional<Point> text,
                                         const DXFDimStyleRecord *style, const DXFDimensionContext &context)
    : DXFDimension(maker)
{
    const Point vertex = angle.vertex;
    const double radius = distance(vertex, angle.arc);
    if (radius < kShortestSpan)
        return;
    if (distance(vertex, angle.first) < kShortestSpan || distance(vertex, angle.second) < kShortestSpan)
        return;
    // Both lines reach at least to the arc.
    const double firstLength = std::max(distance(vertex, angle.first), radius);
    const double secondLength = std::max(distance(vertex, angle.second), radius);
    const double a1 = direction(vertex, angle.first);
    const double a2 = direction(vertex, angle.second);
    // The turn from the first direction towards larger angles up to the second. Values next to
    // zero or a full turn mean the two directions coincide.
    const double span = normalizeAngle(a2 - a1);
    if (span < kSameDirection || span > 2 * std::numbers::pi - kSameDirection)
        return;
    // The arc runs from the first direction to the second through the arc point: towards larger
    // angles when the arc point lies within the span so turned, else the other way round.
    const bool towardsLarger = normalizeAngle(direction(vertex, angle.arc) - a1) <= span;
    // With directions at 0° and 90°, an arc point at 45° gives a sweep of 90°, and one at 180°
    // gives 270° the other way round.
    const double sweep = towardsLarger ? span : 2 * std::numbers::pi - span;
    dimension_ = maker_.makeDimension(DimensionGraphicKind::Angle);
    if (!dimension_)
        return;
    maker_.setDimensionPoints(*dimension_, vertex, pointAlongDirection(vertex, a2, secondLength));
    maker_.setAngleArc(*dimension_, a1, firstLength, radius, !towardsLarger);
    double position = 50;
    if (text && distance(vertex, *text) >= kShortestSpan) {
        const double t = direction(vertex, *text);
        // Counted the way the arc runs. On the 270° arc from 0° towards smaller angles, a text at
        // 200° has turned 160°, which is about 59 percent. One at 60° has turned 300°, 30° past
        // the end and under half of the 90° gap, so it stands at 100.
        const double turned = normalizeAngle(towardsLarger ? t - a1 : a1 - t);
        // A text beside the arc stands at its nearer end.
        const double past = turned - sweep;
        if (past <= 0)
            position = turned / sweep * 100;
        else
            position = past < (2 * std::numbers::pi - sweep) / 2 ? 100 : 0;
    }
    maker_.setAnnotationPosition(*dimension_, position);
    if (style && style->dxfArrow())
        maker_.setDimensionArrow(*dimension_, style->dxfArrow()->clvArrow());
    maker_.setAnnotationFormat(*dimension_, kDimensionAnnotationDimension);
    // No call to loadDimPosition or checkFit follows, so an angle's text stays at the position set
    // above.
    loadDimStyle(style, context, false);
}

DXFRadialDimension::DXFRadialDimension(DimensionGraphicMaker &maker, DimensionGraphicKind kind, Point onCircle,
                                       Point text, const QString &measured, const DXFDimStyleRecord *style,
                                       const DXFDimensionContext &context)
    : DXFDimension(maker)
{
    if (distance(onCircle, text) < kShortestSpan)
        return;
    dimension_ = maker_.makeDimension(kind);
    if (!dimension_)
        return;
    // The arm ends at the text, on the side the text lies; the leader starts on the circle.
    const double reach = std::min(kLongestLeaderArm, std::abs(text.x - onCircle.x) / 2);
    // The arm is signed, so taking it from the text's x always steps back towards the circle. A
    // circle point at x 100 with a text at 130 gives an arm of 15 and a bend at 115. With the text
    // at 40 the arm is -20 and the bend lies at 60.
    const double arm = text.x < onCircle.x ? -reach : reach;
    maker_.setDimensionPoints(*dimension_, onCircle, {text.x - arm, text.y});
    maker_.setLeader(*dimension_, 0, arm);
    if (style && style->dxfArrow() && style->dxfArrow()->clvArrow()) {
        // A leader's arrow points at the circle only.
        CLVMutableArrow front(*style->dxfArrow()->clvArrow());
        front.setArrowAtBackEnd(false);
        maker_.setDimensionArrow(*dimension_, front.arrow());
    }
    loadDimStyle(style, context);
    if (measured.isEmpty())
        return;
    // Saved after styling but before the form changes, because snapToGraphic puts exactly this
    // state back.
    measuredText_ = maker_.annotationText(*dimension_);
    measuredForm_ = maker_.dimensionForm(*dimension_);
    measuredRange_ = maker_.dimensionRange(*dimension_);
    showsFileValue_ = true;
    maker_.setDimensionForm(*dimension_, kDimensionFormNothing);
    maker_.rebuildAnnotation(*dimension_);
    AttributedText shown = maker_.annotationText(*dimension_);
    const Index rest = shown.text.size();
    surroundAttributedText(shown, measured, QString());
    maker_.setAnnotationText(*dimension_, std::move(shown));
    // The dimension's own range moves behind the file's value, just as it does behind a style's
    // prefix.
    maker_.setDimensionRange(*dimension_, measured.size(), rest);
    maker_.rebuildAnnotation(*dimension_);
}

bool DXFRadialDimension::snapToGraphic(CLVGraphic &target)
{
    // With no graphic the kind is empty and differs from both, so this returns false before the
    // maker is asked to attach anything.
    const std::optional<DimensionGraphicKind> kind = dimension_ ? maker_.dimensionKind(*dimension_) : std::nullopt;
    if (kind != DimensionGraphicKind::Diameter && kind != DimensionGraphicKind::Radius)
        return false;
    if (!DXFDimension::snapToGraphic(target))
        return false;
    // Restored only after a successful attachment. Clearing the flag makes this happen once, so a
    // later snap does not overwrite the text again.
    if (showsFileValue_) {
        showsFileValue_ = false;
        maker_.setAnnotationText(*dimension_, measuredText_);
        maker_.setDimensionForm(*dimension_, measuredForm_);
        maker_.setDimensionRange(*dimension_, measuredRange_.first, measuredRange_.second);
        maker_.rebuildAnnotation(*dimension_);
    }
    return true;
}

QString radialMeasuredText(bool diameter, double value, const DXFDimStyleRecord *style)
{
    // The style's decimals are held between 0 and 8. A radius of 12.5 without a style reads
    // "R12.50". A diameter of 12.5 with three decimals and the prefix "~" reads "~Ø12.500".
    const std::int64_t decimals = style && style->hasPrecision() ? std::clamp<std::int64_t>(style->nDecimalPoints(), 0, 8)
                                                                  : kRadialDecimals;
    const QString number = (diameter ? QStringLiteral("\u00D8") : QStringLiteral("R")) + QString::number(value, 'f', int(decimals));
    return style ? style->clvPrefixText() + number + style->clvSuffixText() : number;
}

} // namespace velloran
