// Every family's item comparisons, each at its tolerance and just beyond it.
#include "application/matchtraits/MatchTraitFamilies.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <span>

namespace velloran {

namespace {

// One candidate made from the reference by a change, compared under one item's tag (0: the gate).
template <class Mutable>
struct ComparisonRow {
    const char *name;
    // Built of three bytes: family, group and item. 0x010202 is family 1, group 2, item 2.
    std::uint32_t tag;
    // Edits a fresh copy of the reference, so a row states just what differs; an empty change
    // leaves the two equal.
    std::function<void(Mutable &)> change;
    bool matches;
};

// Runs each row on its own copy of the reference, so no change carries over to the next row. The
// compare function takes the reference first, then the candidate, the group's tag and the item's
// tag; the order matters, since a family may judge the two sides differently.
template <class Mutable, class Compare>
void expectRows(const Mutable &reference, std::span<const ComparisonRow<Mutable>> rows, Compare compare)
{
    for (const ComparisonRow<Mutable> &row : rows) {
        SCOPED_TRACE(row.name);
        Mutable candidate(reference);
        row.change(candidate);
        // Clearing the low byte turns an item's tag into its group's: 0x010202 gives 0x010200. A
        // tag of 0 stays 0 in both places, which asks for the gate.
        EXPECT_EQ(compare(reference, candidate, row.tag & ~0xFFu, row.tag), row.matches);
    }
}

const Color kRed = Color::srgb(1, 0, 0);
const Color kBlue = Color::srgb(0, 0, 1);

} // namespace

TEST(MatchTraitComparisons, colorAndStyle)
{
    // Fill and line are both on, so turning one off in a row is a real difference. The join is a
    // miter because the miter limit rows need one.
    CLVMutableGraphicStyle reference;
    reference.setDrawsFill(true);
    reference.setDrawsLine(true);
    reference.setFillColor(kRed);
    reference.setLineColor(kBlue);
    reference.setLineWidth(2);
    reference.setLineJoinStyle(LineJoin::Miter);
    reference.setMiterLimit(10);
    using S = CLVMutableGraphicStyle;
    // The line width rows use the tolerance constant itself: 2 plus one tolerance still matches, 2
    // plus two does not. The miter limit is bracketed by numbers: off by 0.0019 matches, off by
    // 0.003 does not. That limit is compared just where the joins agree: a round join with limit 3
    // matches a miter join with limit 10, leaving the difference to the join item. A candidate
    // without fill fails the fill group even for an item other than the colour.
    const ComparisonRow<S> rows[] = {
        {"gate: same drawing", 0, [](S &) {}, true},
        {"gate: no fill", 0, [](S &s) { s.setDrawsFill(false); }, false},
        {"fill colour equal", 0x010101, [](S &) {}, true},
        {"fill colour other", 0x010101, [](S &s) { s.setFillColor(kBlue); }, false},
        {"fill group, candidate without fill", 0x010102, [](S &s) { s.setDrawsFill(false); }, false},
        {"winding rule", 0x010102, [](S &s) { s.setCLVWindingRule(WindingRule::EvenOdd); }, false},
        {"line colour other", 0x010201, [](S &s) { s.setLineColor(kRed); }, false},
        {"line width at tolerance", 0x010202, [](S &s) { s.setLineWidth(2 + kMatchStyleLineWidthTolerance); }, true},
        {"line width beyond", 0x010202, [](S &s) { s.setLineWidth(2 + 2 * kMatchStyleLineWidthTolerance); }, false},
        {"position", 0x010203, [](S &s) { s.setStrokePosition(StrokePosition::Back); }, false},
        {"cap", 0x010301, [](S &s) { s.setLineCapStyle(LineCap::Round); }, false},
        {"join", 0x010302, [](S &s) { s.setLineJoinStyle(LineJoin::Bevel); }, false},
        {"miter limit within", 0x010303, [](S &s) { s.setMiterLimit(10.0019); }, true},
        {"miter limit beyond", 0x010303, [](S &s) { s.setMiterLimit(10.003); }, false},
        {"miter limit of differing joins", 0x010303, [](S &s) { s.setLineJoinStyle(LineJoin::Round); s.setMiterLimit(3); }, true},
    };
    // The type is named because it cannot be deduced from a plain array passed as a span; once it
    // is given, the array converts.
    expectRows<S>(reference, rows, styleTraitsMatch);

    // Compared with itself, so every stored value is equal and the missing line alone can make the
    // result false.
    CLVMutableGraphicStyle noLine(reference);
    noLine.setDrawsLine(false);
    EXPECT_FALSE(styleTraitsMatch(noLine, noLine, 0x010200, 0x010201)) << "a reference without a line matches no outline item";
}

TEST(MatchTraitComparisons, gradient)
{
    // Every property a row touches gets a value of its own here, so a row's change moves it by a
    // known amount: angle 1, radius 0.5, start 0.1, and a burst 3 wide and 4 high.
    CLVMutableGradientFill reference;
    reference.setGradientFillType(GradientFillType::Conical);
    reference.setStartGradientColor(kRed);
    reference.setEndGradientColor(kBlue);
    reference.setIntermediateColors({kRed, kBlue});
    reference.setIntermediateTransitions({0.25, 0.75});
    reference.setGradientAngle(1);
    reference.setGradientRadius(0.5);
    reference.setSymmetryAngle(0.5);
    reference.setStartGradient(0.1);
    reference.setBurstRect({1, 2, 3, 4});
    using G = CLVMutableGradientFill;
    // Pairs of rows bracket the tolerances: transitions off by 0.0019 match and by 0.003 do not, a
    // direction off by 0.0009 matches and by 0.0015 does not, a start off by 0.0002 matches and by
    // 0.0003 does not. The count row shortens colours and transitions together, so the two lists
    // still fit each other. In the one-sided symmetry row the symmetry angle stays 0.5 and just
    // the radius falls to 0.001, which is enough for the item to differ.
    const ComparisonRow<G> rows[] = {
        {"gate", 0, [](G &) {}, true},
        {"gate: candidate none", 0, [](G &g) { g.setGradientFillType(GradientFillType::None); }, false},
        {"type", 0x020101, [](G &g) { g.setGradientFillType(GradientFillType::Spot); }, false},
        {"interior colour", 0x020103, [](G &g) { g.setEndGradientColor(kRed); }, false},
        {"intermediate transitions within", 0x020104, [](G &g) { g.setIntermediateTransitions({0.2519, 0.7481}); }, true},
        {"intermediate transitions beyond", 0x020104, [](G &g) { g.setIntermediateTransitions({0.253, 0.75}); }, false},
        {"intermediate colour other", 0x020104, [](G &g) { g.setIntermediateColors({kBlue, kBlue}); }, false},
        {"intermediate count", 0x020104, [](G &g) { g.setIntermediateColors({kRed}); g.setIntermediateTransitions({0.25}); }, false},
        {"direction within", 0x020301, [](G &g) { g.setGradientAngle(1.0009); }, true},
        {"direction beyond", 0x020301, [](G &g) { g.setGradientAngle(1.0015); }, false},
        {"radius beyond", 0x020302, [](G &g) { g.setGradientRadius(0.5003); }, false},
        {"symmetry angle within", 0x020303, [](G &g) { g.setSymmetryAngle(0.5009); }, true},
        {"symmetry only on one side", 0x020303, [](G &g) { g.setGradientRadius(0.001); }, false},
        {"start at tolerance", 0x020402, [](G &g) { g.setStartGradient(0.1002); }, true},
        {"start beyond", 0x020402, [](G &g) { g.setStartGradient(0.1003); }, false},
        {"burst of a type without burst", 0x020501, [](G &g) { g.setGradientFillType(GradientFillType::RectBurst); }, false},
        {"burst width within", 0x020503, [](G &g) { g.setBurstRect({1, 2, 3.09, 4}); }, true},
        {"burst height beyond", 0x020504, [](G &g) { g.setBurstRect({1, 2, 3, 4.11}); }, false},
    };
    expectRows<G>(reference, rows, gradientTraitsMatch);

    // Vertical is a direction of pi/2 whatever its stored angle, but it does not turn on screen.
    CLVMutableGradientFill vertical;
    vertical.setGradientFillType(GradientFillType::Vertical);
    vertical.setGradientAngle(0);
    CLVMutableGradientFill alsoVertical(vertical);
    // The stored angles are now 0 and 2, far past the direction's tolerance, so a match shows that
    // they are not what is compared.
    alsoVertical.setGradientAngle(2);
    EXPECT_TRUE(gradientTraitsMatch(vertical, alsoVertical, 0x020300, 0x020301));
    // The conical reference has a direction of 1, about 0.57 short of pi/2, so the two differ by
    // the angle as well.
    EXPECT_FALSE(gradientTraitsMatch(vertical, reference, 0x020300, 0x020301));
}

TEST(MatchTraitComparisons, pattern)
{
    // An opaque format, 4 pixels across and 3 down; the rows change one of these traits at a time
    // where they can.
    QImage tile(4, 3, QImage::Format_RGB32);
    tile.fill(Qt::red);
    CLVMutablePattern reference;
    reference.setImagePattern(tile);
    reference.setPatternFill(true);
    // The same size as the tile, but with an alpha channel and wholly transparent, for the
    // transparency row.
    QImage clear(4, 3, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // The copy shares its pixels with the tile until setPixel detaches it, so the tile and the
    // reference stay all red. One blue pixel is then enough for the images to differ.
    QImage other = tile;
    other.setPixel(0, 0, qRgb(0, 0, 255));
    using P = CLVMutablePattern;
    // The last two rows set the same 5 by 3 image: across, 5 against 4 fails, while down, 3
    // against 3 matches. Each item therefore looks at its own dimension. That image is never
    // filled, since its size is all these rows ask about.
    const ComparisonRow<P> rows[] = {
        {"gate", 0, [](P &) {}, true},
        {"gate: candidate off", 0, [](P &p) { p.setPatternFill(false); }, false},
        {"overlay", 0x030102, [](P &p) { p.setPatternOverlay(true); }, false},
        {"transparency", 0x030103, [&](P &p) { p.setImagePattern(clear); }, false},
        {"image equal", 0x030201, [](P &) {}, true},
        {"image other", 0x030201, [&](P &p) { p.setImagePattern(other); }, false},
        {"pixels across", 0x030202, [](P &p) { p.setImagePattern(QImage(5, 3, QImage::Format_RGB32)); }, false},
        {"pixels down equal", 0x030203, [](P &p) { p.setImagePattern(QImage(5, 3, QImage::Format_RGB32)); }, true},
    };
    expectRows<P>(reference, rows, patternTraitsMatch);
}

TEST(MatchTraitComparisons, hatch)
{
    // The single path of the reference hatch, and the starting point for each changed path below.
    CLVMutableHatchPath path;
    path.setSeedVectorHatchPath({0, 0});
    path.setOffsetVectorHatchPath({10, 0});
    path.setAngleHatchPath(0.5);
    path.setLinewidthHatchPath(1);
    path.setColorHatchPath(kRed);
    // Returns a new list of one path, copied from the one above and then changed. The original is
    // never altered, so a row differs from the reference in the one property it names.
    auto pathWith = [&path](const std::function<void(CLVMutableHatchPath &)> &change) {
        CLVMutableHatchPath copy(path);
        change(copy);
        return HatchPaths{std::make_shared<const CLVHatchPath>(copy)};
    };
    CLVMutableHatch reference;
    reference.setOnHatch(true);
    reference.setScaleHatch(1);
    reference.setAngleHatch(0.25);
    reference.setPathsHatch(pathWith([](auto &) {}));
    using H = CLVMutableHatch;
    // A hatch has its own scale and angle beside those of its paths, and the tolerances are not
    // the same. The hatch's scale fails when off by 0.003, while a path's line width still matches
    // when off by 0.0199. A path's seed may move by 0.2, but an offset moved by 0.21 fails. The
    // number row empties the list, so one path stands against none.
    const ComparisonRow<H> rows[] = {
        {"gate", 0, [](H &) {}, true},
        {"gate: candidate off", 0, [](H &h) { h.setOnHatch(false); }, false},
        {"seed", 0x040102, [](H &h) { h.setSeedHatch(HatchSeed::Page); }, false},
        {"scale within", 0x040201, [](H &h) { h.setScaleHatch(1.0019); }, true},
        {"scale beyond", 0x040201, [](H &h) { h.setScaleHatch(1.003); }, false},
        {"angle beyond", 0x040202, [](H &h) { h.setAngleHatch(0.2515); }, false},
        {"number", 0x040301, [&](H &h) { h.setPathsHatch({}); }, false},
        {"path seed at tolerance", 0x040302, [&](H &h) { h.setPathsHatch(pathWith([](auto &p) { p.setSeedVectorHatchPath({0.2, 0}); })); }, true},
        {"path offset beyond", 0x040302, [&](H &h) { h.setPathsHatch(pathWith([](auto &p) { p.setOffsetVectorHatchPath({10, 0.21}); })); }, false},
        {"path angle beyond", 0x040302, [&](H &h) { h.setPathsHatch(pathWith([](auto &p) { p.setAngleHatchPath(0.506); })); }, false},
        {"path line width within", 0x040304, [&](H &h) { h.setPathsHatch(pathWith([](auto &p) { p.setLinewidthHatchPath(1.0199); })); }, true},
        {"path colour other", 0x040304, [&](H &h) { h.setPathsHatch(pathWith([](auto &p) { p.setColorHatchPath(kBlue); })); }, false},
    };
    expectRows<H>(reference, rows, hatchTraitsMatch);
}

TEST(MatchTraitComparisons, dash)
{
    // Count and pattern agree: two entries, a dash of 4 and a space of 2. The row that changes the
    // count also replaces the pattern, to keep them in step.
    CLVMutableDashPattern reference;
    reference.setDash(true);
    reference.setCountDash(2);
    reference.setPatternDash({4, 2});
    reference.setPhaseDash(1);
    reference.setUseColorSpaceDash(true);
    reference.setColorSpaceDash(kRed);
    using D = CLVMutableDashPattern;
    // Dash lengths and spaces alternate in the pattern and are separate items: {4.01, 2} against
    // {4, 2} fails as a length and matches as a space. A phase off by 0.001 matches, one off by
    // 0.0015 does not. In the last row the candidate's own blue is switched off, and an unused
    // colour is not held against it.
    const ComparisonRow<D> rows[] = {
        {"gate", 0, [](D &) {}, true},
        {"gate: candidate solid", 0, [](D &d) { d.setDash(false); }, false},
        {"start at tolerance", 0x050101, [](D &d) { d.setPhaseDash(1.001); }, true},
        {"start beyond", 0x050101, [](D &d) { d.setPhaseDash(1.0015); }, false},
        {"count", 0x050102, [](D &d) { d.setCountDash(4); d.setPatternDash({4, 2, 4, 2}); }, false},
        {"length beyond, spaces equal", 0x050103, [](D &d) { d.setPatternDash({4.01, 2}); }, false},
        {"space unaffected by a length", 0x050104, [](D &d) { d.setPatternDash({4.01, 2}); }, true},
        {"space beyond", 0x050104, [](D &d) { d.setPatternDash({4, 2.01}); }, false},
        {"colour other", 0x050202, [](D &d) { d.setColorSpaceDash(kBlue); }, false},
        {"colour of a dash in the line's colour", 0x050202, [](D &d) { d.setUseColorSpaceDash(false); d.setColorSpaceDash(kBlue); }, true},
    };
    expectRows<D>(reference, rows, dashTraitsMatch);
}

TEST(MatchTraitComparisons, arrow)
{
    CLVMutableArrow reference;
    // The one end that is on. The row that turns it off leaves the candidate with no arrow at all,
    // which the gate must refuse.
    reference.setArrowAtBackEnd(true);
    reference.setArrowSize(5);
    reference.setArrowPitchInDegrees(30);
    reference.setArrowLineWidthFraction(0.5);
    // Without an arrow on the reference, the rows that expect a match would fail for a reason that
    // has nothing to do with tolerances.
    ASSERT_TRUE(reference.arrowIsOn());
    using A = CLVMutableArrow;
    // The size limit is tight: 5.01 matches 5, and 5.011 does not. The pitch is in degrees and
    // looser, with 30.5 matching 30 and 30.6 not. The form row adds one to the current form, so it
    // differs whatever the default is.
    const ComparisonRow<A> rows[] = {
        {"gate", 0, [](A &) {}, true},
        {"gate: candidate with no end", 0, [](A &a) { a.setArrowAtBackEnd(false); }, false},
        {"start", 0x060101, [](A &a) { a.setArrowAtFrontEnd(true); }, false},
        {"form", 0x060104, [](A &a) { a.setArrowForm(a.arrowForm() + 1); }, false},
        {"size at tolerance", 0x060201, [](A &a) { a.setArrowSize(5.01); }, true},
        {"size beyond", 0x060201, [](A &a) { a.setArrowSize(5.011); }, false},
        {"angle within", 0x060202, [](A &a) { a.setArrowPitchInDegrees(30.5); }, true},
        {"angle beyond", 0x060202, [](A &a) { a.setArrowPitchInDegrees(30.6); }, false},
        {"each segment", 0x060205, [](A &a) { a.setArrowForEachSegment(true); }, false},
        {"line width within", 0x060302, [](A &a) { a.setArrowLineWidthFraction(0.5019); }, true},
        {"line width beyond", 0x060302, [](A &a) { a.setArrowLineWidthFraction(0.503); }, false},
    };
    expectRows<A>(reference, rows, arrowTraitsMatch);
}

TEST(MatchTraitComparisons, shadow)
{
    // The shadow is switched on because the gate refuses one that is off, as the second row shows.
    CLVMutableShadow reference;
    reference.setShadowOn(true);
    reference.setShadowColor(kRed);
    reference.setShadowBlurRadius(3);
    reference.setShadowDrop(4);
    reference.setShadowAngleDegrees(45);
    using H = CLVMutableShadow;
    // Blur matches when off by 0.005 and fails at 0.006; the angle, in degrees, matches when off
    // by 0.1 and fails at 0.2. The method row picks whichever of vector and bitmap the shadow does
    // not have, so it is a change whatever the default.
    const ComparisonRow<H> rows[] = {
        {"gate", 0, [](H &) {}, true},
        {"gate: candidate off", 0, [](H &h) { h.setShadowOn(false); }, false},
        {"colour other", 0x070101, [](H &h) { h.setShadowColor(kBlue); }, false},
        {"blur at tolerance", 0x070102, [](H &h) { h.setShadowBlurRadius(3.005); }, true},
        {"blur beyond", 0x070102, [](H &h) { h.setShadowBlurRadius(3.006); }, false},
        {"method", 0x070103, [](H &h) { h.setShadowMethod(h.shadowMethod() == ShadowMethod::Vector ? ShadowMethod::Bitmap : ShadowMethod::Vector); }, false},
        {"drop beyond", 0x070201, [](H &h) { h.setShadowDrop(4.006); }, false},
        {"direction within", 0x070202, [](H &h) { h.setShadowAngleDegrees(45.1); }, true},
        {"direction beyond", 0x070202, [](H &h) { h.setShadowAngleDegrees(45.2); }, false},
    };
    expectRows<H>(reference, rows, shadowTraitsMatch);
}

namespace {

// Spreads the runs evenly over the text, in order, without gaps. "Pump" with two runs gives
// characters 0 to 1 and 2 to 3.
AttributedText textWithRuns(const QString &text, std::vector<TextRunAttributes> runs)
{
    AttributedText attributed{text, {}};
    // Without runs the length is 0, which avoids a division by zero, and the loop below adds
    // nothing.
    const Index length = runs.empty() ? 0 : text.size() / Index(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Index location = Index(i) * length;
        // The last run takes all that is left, so the text is covered even when it does not divide
        // evenly: five characters in two runs give 2 and 3.
        attributed.runs.push_back({location, i + 1 == runs.size() ? text.size() - location : length,
                                   std::make_shared<const TextRunAttributes>(std::move(runs[i]))});
    }
    return attributed;
}

// Sets the font and nothing else, so colour, underline and paragraph style keep their defaults
// unless a test adds them.
TextRunAttributes runOf(double size, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The fractional setter is needed, as the size rows differ by hundredths of a point, such as
    // 12.049 and 12.05.
    font.setPointSizeF(size);
    font.setBold(bold);
    TextRunAttributes attributes;
    attributes.font = font;
    return attributes;
}

} // namespace

TEST(MatchTraitComparisons, textContentAndRuns)
{
    // One plain run of 12 points, with no colour and no paragraph style, against which each
    // candidate is judged.
    const AttributedText reference = textWithRuns(QStringLiteral("Pump"), {runOf(12)});
    struct Row {
        const char *name;
        std::uint32_t tag;
        AttributedText candidate;
        // The rows set case sensitivity first, and second whether another content item is searched
        // along with it.
        TextContentSearch search;
        bool matches;
    };
    TextRunAttributes underlined = runOf(12);
    underlined.underline = 1;
    // Even a default paragraph style differs from having none, which the one-sided paragraph row
    // relies on.
    TextRunAttributes paragraph = runOf(12);
    paragraph.paragraphStyle = ParagraphStyle{};
    // Content items look for the reference's "Pump" in the candidate, not the other way round.
    // Case sensitivity alone asks for the same text, so "Pumps" fails; beside another item it
    // passes and leaves the verdict to that item. For run items one fitting run is enough: not
    // bold is found in the second run though the first is bold. Larger and smaller share the
    // leeway of size, so 11.96 still passes as larger than 12 while 11.9 does not. An empty text
    // has no run that could fit.
    const Row rows[] = {
        {"contains, other case", 0x080102, textWithRuns(QStringLiteral("Big PUMP 3"), {runOf(12)}), {false, true}, true},
        {"contains, other case, case sensitive", 0x080102, textWithRuns(QStringLiteral("Big PUMP 3"), {runOf(12)}), {true, true}, false},
        {"start", 0x080103, textWithRuns(QStringLiteral("pump 3"), {runOf(12)}), {false, true}, true},
        {"start, not at the start", 0x080103, textWithRuns(QStringLiteral("a pump"), {runOf(12)}), {false, true}, false},
        {"end", 0x080104, textWithRuns(QStringLiteral("a pump"), {runOf(12)}), {false, true}, true},
        {"case sensitive alone", 0x080101, textWithRuns(QStringLiteral("Pumps"), {runOf(12)}), {true, false}, false},
        {"case sensitive beside another item", 0x080101, textWithRuns(QStringLiteral("Pumps"), {runOf(12)}), {true, true}, true},
        {"size at the edge", 0x080203, textWithRuns(QStringLiteral("Pump"), {runOf(12.049)}), {}, true},
        {"size beyond", 0x080203, textWithRuns(QStringLiteral("Pump"), {runOf(12.05)}), {}, false},
        {"larger", 0x080204, textWithRuns(QStringLiteral("Pump"), {runOf(11.96)}), {}, true},
        {"larger, smaller run", 0x080204, textWithRuns(QStringLiteral("Pump"), {runOf(11.9)}), {}, false},
        {"smaller, larger run", 0x080205, textWithRuns(QStringLiteral("Pump"), {runOf(13)}), {}, false},
        {"bold in the second run", 0x080303, textWithRuns(QStringLiteral("Pump"), {runOf(12, true), runOf(12)}), {}, true},
        {"bold in no run", 0x080303, textWithRuns(QStringLiteral("Pump"), {runOf(12, true)}), {}, false},
        {"underline", 0x080305, textWithRuns(QStringLiteral("Pump"), {underlined}), {}, false},
        {"paragraph on one side only", 0x080401, textWithRuns(QStringLiteral("Pump"), {paragraph}), {}, false},
        {"empty text", 0x080303, AttributedText{}, {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The same masking as for the other families, written out here because text takes the
        // search as an extra argument.
        EXPECT_EQ(textTraitsMatch(reference, row.candidate, row.tag & ~0xFFu, row.tag, row.search), row.matches);
    }
    // Colours: both missing match; a missing colour is black.
    TextRunAttributes black = runOf(12);
    // An explicit black, to stand against the reference's missing colour.
    black.foreColor = Color::gray(0);
    TextRunAttributes red = runOf(12);
    red.foreColor = kRed;
    // The texts "Pump" and "x" differ, yet this matches: a run item such as colour does not look
    // at the content.
    EXPECT_TRUE(textTraitsMatch(reference, textWithRuns(QStringLiteral("x"), {black}), 0x080300, 0x080301, {}));
    EXPECT_FALSE(textTraitsMatch(reference, textWithRuns(QStringLiteral("x"), {red}), 0x080300, 0x080301, {}));
}

} // namespace velloran
