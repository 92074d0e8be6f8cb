// Transforms of a text area. The area keeps three things apart: its box, the turn of the box about
// its centre, and the stretch transform that scales the drawn text inside the box. A transform
// from the canvas is therefore not applied to a path: moves and turns move and turn the box, and
// anything else follows the transform's text morph: resize the box ("Box", "Width"), fold the
// transform into the stretch ("Stretch") or scale the font sizes ("Font").
#include "text/area/CLVTextArea.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/CLVRectangle.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/UnwrappedTextMeasure.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Stretch factors of this magnitude or below, or this large or above, are refused.
constexpr double kTextStretchLowest = 5e-5;
constexpr double kTextStretchHighest = 500;
// A stretch this close to 1 on an area without one makes none.
constexpr double kTextStretchUnity = 1e-5;
// The "Font" morph holds this much of each side back from the scaling.
constexpr double kFontMorphHeldSide = 10;
// Font sizes the "Font" morph makes are never smaller, so the text stays visible and can be
// scaled back.
constexpr double kFontMorphSmallestPointSize = 1;
// Exact sizes stay above this, so that a font is still a font.
constexpr double kFontMorphSmallestExactPointSize = 0.001;
// A "Stretch" morph that turns by a right angle is taken as a turn up to this many degrees.
constexpr double kStretchMorphLargestTurn = 91;
constexpr double kStretchMorphSmallestTurn = 1;
constexpr int kFlipTurnClockwise = 3;
constexpr int kFlipTurnCounterClockwise = 4;

[[nodiscard]] bool textStretchAcceptable(double value)
{
    return std::isfinite(value) && std::fabs(value) > kTextStretchLowest && std::fabs(value) < kTextStretchHighest;
}

// Every font of the text scaled and rounded to whole points, at least 1 point (or scaled exactly,
// kept above a trace), and the spacing its paragraphs add between lines scaled with them, so that
// the lines keep their distances in the text's size. `growth` answers how much more than the
// factor the most enlarged font grew by its rounding (1 when none did).
[[nodiscard]] AttributedText textWithFontsScaledAndRounded(const AttributedText &text, double factor,
                                                           bool exactSizes, double *growth)
{
    AttributedText scaled = text;
    *growth = 1;
    for (TextRun &run : scaled.runs) {
        if (!run.attributes || !run.attributes->font)
            continue;
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        const double exact = attributes->font->pointSizeF() * factor;
        const double size = exactSizes ? std::max(kFontMorphSmallestExactPointSize, exact)
                                       : std::max(kFontMorphSmallestPointSize, std::round(exact));
        attributes->font->setPointSizeF(size);
        if (exact > 0)
            *growth = std::max(*growth, size / exact);
        if (attributes->paragraphStyle) {
            ParagraphStyle &paragraph = *attributes->paragraphStyle;
            paragraph.lineSpacing *= factor;
            paragraph.paragraphSpacing *= factor;
            paragraph.paragraphSpacingBefore *= factor;
        }
        run.attributes = std::move(attributes);
    }
    return scaled;
}

// Fonts measure well between these sizes (points): below, their advances are rounded to whole
// pixels of a tiny em; far above, Qt's fixed-point metrics of TrueType faces overflow.
constexpr double kFontMorphSmallestMeasuredSize = 4;
constexpr double kFontMorphLargestMeasuredSize = 1000;

[[nodiscard]] double largestPointSize(const AttributedText &text)
{
    double largest = 0;
    for (const TextRun &run : text.runs) {
        if (run.attributes && run.attributes->font)
            largest = std::max(largest, run.attributes->font->pointSizeF());
    }
    return largest;
}

[[nodiscard]] bool fontsMeasureWellAt(double pointSize)
{
    return pointSize >= kFontMorphSmallestMeasuredSize && pointSize <= kFontMorphLargestMeasuredSize;
}

// The width of the text on its own lines at its size, its fonts past the sizes they measure well
// at: measured at the nearest size that they do and scaled back.
[[nodiscard]] double unwrappedWidthMeasuredAtAWellSize(const AttributedText &text)
{
    const double largest = largestPointSize(text);
    if (!(largest > 0) || !std::isfinite(largest))
        return 0;
    const double ratio = std::clamp(largest, kFontMorphSmallestMeasuredSize, kFontMorphLargestMeasuredSize) / largest;
    double growth = 1;
    return measureUnwrappedText(textWithFontsScaledAndRounded(text, ratio, true, &growth)).used.width / ratio;
}

// The alignment of the text's first paragraph, left where it says none (or follows the writing
// direction, which the morph's left-to-right texts take as left).
std::int64_t firstParagraphAlignment(const AttributedText &text)
{
    for (const TextRun &run : text.runs) {
        if (run.length <= 0)
            continue;
        if (run.attributes && run.attributes->paragraphStyle)
            return run.attributes->paragraphStyle->alignment;
        break;
    }
    return kTextAlignmentLeft;
}

} // namespace

void CLVTextArea::setXStretch(double value)
{
    if (!textStretchAcceptable(value))
        return;
    if (!combinedTransforms_) {
        if (std::fabs(value - 1) <= kTextStretchUnity)
            return;
        combinedTransforms_ = AffineTransform{};
    }
    combinedTransforms_->m11 = value;
}

void CLVTextArea::setYStretch(double value)
{
    if (!textStretchAcceptable(value))
        return;
    if (!combinedTransforms_) {
        if (std::fabs(value - 1) <= kTextStretchUnity)
            return;
        combinedTransforms_ = AffineTransform{};
    }
    combinedTransforms_->m22 = value;
}

bool CLVTextArea::acceptsFlipWithFlipSpec(int flipSpec) const
{
    // Text is never mirrored: only the quarter turns (and codes no flip uses) are taken.
    return flipSpec != 1 && flipSpec != 2 && flipSpec != 5;
}

std::shared_ptr<CLVGraphic> CLVTextArea::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == kFlipTurnClockwise)
        setRotateRadiansText(normalizeAngle(rotateRadiansText_ + kPi / 2));
    else if (flipSpec == kFlipTurnCounterClockwise)
        setRotateRadiansText(normalizeAngle(rotateRadiansText_ - kPi / 2));
    return shared_from_this();
}

void CLVTextArea::transformGraphic(const CLVAffineTrans &transform)
{
    if (transform.purePivotRotation() || transform.pureRotation() || transform.pureTranslation()) {
        clvTransformGraphic(transform);
        return;
    }
    Rect box = hiddenBounds();
    switch (transform.textMorphMethod()) {
    case TextMorphMethod::Font:
        fontScaleText(transform);
        break;
    case TextMorphMethod::Stretch: {
        bool skew = false, rotation = false, orthogonalFlip = false;
        transform.transformHasSkew(&skew, &rotation, nullptr, &orthogonalFlip);
        double degrees = 0, dx = 0, dy = 0;
        bool turn = false;
        if (orthogonalFlip || (!skew && rotation)) {
            transform.effectOfTransformXScale(nullptr, nullptr, &degrees, &dx, &dy, box.center());
            turn = orthogonalFlip ? std::fabs(degrees) < kStretchMorphLargestTurn
                                  : std::fabs(degrees) > kStretchMorphSmallestTurn;
        }
        if (turn) {
            // The transform's turn replaces the box's; the box follows its centre.
            setRotateRadiansText(normalizeAngle(radiansFromDegrees(degrees)));
            box.origin = box.origin + Point{dx, dy};
            setHiddenBounds(box);
            setHiddenBoundsValid(true);
            generateAllBounds();
            break;
        }
        AffineTransform linear = transform;
        linear.tX = 0;
        linear.tY = 0;
        AffineTransform stretch = combinedTransforms_.value_or(AffineTransform{});
        stretch.append(linear);
        combinedTransforms_ = stretch;
        if (GraphicViewHost *view = graphicView(); view && graphicDocument())
            view->invalidateGraphic(*this);
        CLVRectangle carrier;
        carrier.bezCreateWithRect(box);
        carrier.generateAllBounds();
        carrier.transformGraphic(transform);
        carrier.invalidateBounds();
        setHiddenBounds(carrier.hiddenBounds());
        break;
    }
    case TextMorphMethod::Box: {
        const TransformScales scales = transformScalesAndRotation(transform);
        box.size = {box.size.width * scales.xScale, box.size.height * scales.yScale};
        setHiddenBounds(box);
        break;
    }
    case TextMorphMethod::Width:
        box.size.width *= transformScalesAndRotation(transform).xScale;
        setHiddenBounds(box);
        break;
    }
    setHiddenBoundsValid(true);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    didChange();
}

void CLVTextArea::clvTransformGraphic(const CLVAffineTrans &transform)
{
    Rect box = hiddenBounds();
    if (GraphicViewHost *view = graphicView(); view && graphicDocument())
        view->invalidateGraphic(*this);
    double degrees = 0, dx = 0, dy = 0;
    transform.effectOfTransformXScale(nullptr, nullptr, &degrees, &dx, &dy, box.center());
    setRotateRadiansText(normalizeAngle(rotateRadiansText_ + radiansFromDegrees(degrees)));
    box.origin = box.origin + Point{dx, dy};
    setHiddenBounds(box);
    invalidateBounds();
    setHiddenBoundsValid(true);
    didChange();
}

Rect CLVTextArea::fontMorphBox(const Rect &box, const AffineTransform &transform)
{
    const double heldX = box.size.width > kFontMorphHeldSide ? kFontMorphHeldSide : 0;
    const double heldY = box.size.height > kFontMorphHeldSide ? kFontMorphHeldSide : 0;
    const Size mapped = transform.transformSize({box.size.width - heldX, box.size.height - heldY});
    return {transform.transformPoint(box.origin), {mapped.width + kFontMorphHeldSide, mapped.height + kFontMorphHeldSide}};
}

void CLVTextArea::fontScaleText(const CLVAffineTrans &transform)
{
    const double factor = transformScalesAndRotation(transform).yScale;
    // A scale that is not a positive number would leave no visible text.
    if (!std::isfinite(factor) || !(factor > 0))
        return;
    // A stretched text is morphed as laid out, unstretched, and stretched back: the box's held
    // sides are the layout's paddings, which the stretch does not scale.
    const std::optional<AffineTransform> stretch = combinedTransforms_;
    const bool stretched =
        stretch && textStretchAcceptable(stretch->m11) && textStretchAcceptable(stretch->m22);
    const double xScale = stretched ? stretch->m11 : 1;
    const double yScale = stretched ? stretch->m22 : 1;
    const Rect box = hiddenBounds();
    // Where the lines stand, stretched and turned as drawn: where they begin past the padding the
    // morph holds back, or for centred and right-aligned ones their middle and their end.
    const std::int64_t alignment = firstParagraphAlignment(contents_);
    const auto linesOrigin = [this, xScale, alignment]() {
        const Rect now = hiddenBounds();
        const double padding = lineFragmentPadding_ * xScale;
        const double x = alignment == kTextAlignmentCenter ? now.origin.x + now.size.width / 2
                         : alignment == kTextAlignmentRight ? now.maxX() - padding
                                                             : now.origin.x + padding;
        return rotationAboutCentre().transformPoint(Point{x, now.origin.y});
    };
    const Point linesWere = linesOrigin();
    double growth = 1;
    // Exact sizes far from the first (a drawing read in metres fitted to the pages) measure a
    // little wider than the factor says, the glyphs' advances rounded at the new size: the box
    // grows by that too, so that the text keeps its lines and loses none past the box's foot.
    // The width before is the one kept from the text's placing, where a reader kept it; a text
    // whose fonts measure badly at their size (metres tall, read in points) is measured where
    // they measure well, or its box would grow by their error and wrap its lines wider.
    double was = 0;
    if (transform.exactFontSizes())
        was = fontsMeasureWellAt(largestPointSize(contents_)) ? unwrappedMeasure().used.width
                                                              : unwrappedWidthMeasuredAtAWellSize(contents_);
    setCLVContentsWithAttributedString(textWithFontsScaledAndRounded(contents_, factor, transform.exactFontSizes(), &growth));
    if (transform.exactFontSizes()) {
        const double now = unwrappedMeasure().used.width;
        if (was > 0 && now > was * factor)
            growth = std::max(growth, now / (was * factor));
    }
    const double laidOutWidth = box.size.width / xScale;
    Rect morphed = fontMorphBox(Rect(box.origin, Size{laidOutWidth, box.size.height / yScale}), transform);
    // A text scaled to exact sizes that wraps in its box (a paragraph of a CAD drawing fitted to
    // its pages) keeps its breaks only if the width its lines are laid out in, the box's and the
    // layout's slack less both paddings, scales as its fonts do: scaled with the slack, a box
    // enlarged tenfold lost three points and wrapped a word early.
    const double padding = lineFragmentPadding_;
    const double linesWidth = laidOutWidth + kTextLayoutWidthSlack - 2 * padding;
    const bool wrapsInBox = transform.exactFontSizes() && was > 0 && was > linesWidth && linesWidth > 0;
    if (wrapsInBox) {
        morphed.size.width = linesWidth * factor * growth + 2 * padding - kTextLayoutWidthSlack;
    } else if (growth > 1 && morphed.size.width > kFontMorphHeldSide) {
        // The text's part of the box grows with the fonts, rounding included, so that the text
        // keeps its lines: a box scaled exactly would be narrower than its text rounded up.
        morphed.size.width = (morphed.size.width - kFontMorphHeldSide) * growth + kFontMorphHeldSide;
    }
    setHiddenBounds(morphed);
    if (!stretched) {
        setTextAreaSize();
    } else {
        combinedTransforms_.reset();
        setTextAreaSize();
        const Rect refitted = hiddenBounds();
        combinedTransforms_ = stretch;
        setHiddenBounds(Rect(refitted.origin, Size{refitted.size.width * xScale, refitted.size.height * yScale}));
        invalidateBounds();
    }
    // Texts scaled to exact sizes (a drawing fitted to its pages) keep their glyphs where the
    // transform takes them: the box's corner scaled with the held padding would move every line
    // by the padding less its scaled length, whole points for a drawing fitted far below its size.
    if (transform.exactFontSizes()) {
        const Point wanted = transform.transformPoint(linesWere);
        const Point now = linesOrigin();
        const double dx = wanted.x - now.x;
        const double dy = wanted.y - now.y;
        if (std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0)) {
            Rect placed = hiddenBounds();
            placed.origin = placed.origin + Point{dx, dy};
            setHiddenBounds(placed);
            invalidateBounds();
        }
    }
}

Point CLVTextArea::snappingPointAtIndex(Index index) const
{
    // A contained area's box is its shape's.
    const Rect box = const_cast<CLVTextArea *>(this)->hiddenBounds();
    const double x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    switch (index) {
    case 1: return {x + w / 2, y};
    case 2: return {x + w, y + h / 2};
    case 3: return {x + w / 2, y + h};
    case 4: return {x, y + h / 2};
    case 5: return {x, y};
    case 6: return {x, y + h};
    case 7: return {x + w, y};
    case 8: return {x + w, y + h};
    default: return {x + w / 2, y + h / 2};
    }
}

} // namespace velloran
