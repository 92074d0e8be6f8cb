// Stretch factors, flips and transforms of a text area: the setters' limits, the flip codes, the
// short path for moves and turns, the four text morphs (with the "Font" morph's box arithmetic
// and its size floor) and the snapping points of a turned box.
#include "TextDrawingFixtures.h"

#include "foundation/Angles.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

constexpr Color kTransformTextBlack = Color::gray(0);
constexpr double kTransformQuarter = std::numbers::pi / 2;

// Sets the morph method and neither of the flags for pure moves and turns, so transformGraphic has
// to go by the method.
CLVAffineTrans morphOf(const AffineTransform &plain, TextMorphMethod method)
{
    CLVAffineTrans transform(plain);
    transform.setTextMorphMethod(method);
    return transform;
}

// Appended transforms act after those already there, so the pivot is moved to the origin, the turn
// made and the pivot moved back. For a half turn about (100, 100), the point (0, 0) goes to (-100,
// -100), then (100, 100), then (200, 200).
AffineTransform turnAbout(Point pivot, double degrees)
{
    AffineTransform turn = AffineTransform::translation(-pivot.x, -pivot.y);
    turn.append(AffineTransform::rotationDegrees(degrees));
    turn.append(AffineTransform::translation(pivot.x, pivot.y));
    return turn;
}

TEST(CLVTextAreaTransforms, stretchSettersRefuseTheLimitsAndMakeATransformOnlyWhenNeeded)
{
    // Zero, a value close to zero, values too large in either direction and NaN are refused. A
    // refusal leaves no trace: no transform is made, and the stretch of an area without one reads
    // as 1.
    for (const double refused : {0.0, 1e-6, 600.0, -600.0, std::nan("")}) {
        SCOPED_TRACE(refused);
        CLVTextArea area;
        area.setXStretch(refused);
        area.setYStretch(refused);
        EXPECT_FALSE(area.combinedTransforms());
        EXPECT_EQ(area.xStretch(), 1);
    }
    CLVTextArea area;
    // A stretch of 1 is what the area already has, so no transform is made for it.
    area.setXStretch(1);
    EXPECT_FALSE(area.combinedTransforms());
    // The first real stretch creates the transform, with the other axis left at 1.
    area.setXStretch(2);
    ASSERT_TRUE(area.combinedTransforms());
    EXPECT_EQ(area.xStretch(), 2);
    EXPECT_EQ(area.yStretch(), 1);
    area.setYStretch(-0.5);  // a mirror is a stretch too
    EXPECT_EQ(area.yStretch(), -0.5);
}

TEST(CLVTextAreaTransforms, flipsTurnByQuarterTurnsAndRefuseMirrors)
{
    CLVTextArea area;
    // Refusing a code means that flipWithFlipSpec leaves the area alone, as the call with 1
    // further down shows.
    for (const int refused : {1, 2, 5})
        EXPECT_FALSE(area.acceptsFlipWithFlipSpec(refused)) << refused;
    for (const int accepted : {0, 3, 4, 6, 9})
        EXPECT_TRUE(area.acceptsFlipWithFlipSpec(accepted)) << accepted;

    auto turned = std::make_shared<CLVTextArea>();
    // Starting at three quarters makes the next quarter turn complete the circle, which tests the
    // folding to 0 as well.
    turned->setRotateRadiansText(3 * kTransformQuarter);
    // The area is turned in place and returned itself, not a copy.
    EXPECT_EQ(turned->flipWithFlipSpec(3).get(), turned.get());
    EXPECT_EQ(turned->rotateRadiansText(), 0);
    // Code 4 turns the other way: 0 less a quarter is folded to three quarters.
    turned->flipWithFlipSpec(4);
    EXPECT_NEAR(turned->rotateRadiansText(), 3 * kTransformQuarter, 1e-12);
    turned->flipWithFlipSpec(1);  // nothing
    EXPECT_NEAR(turned->rotateRadiansText(), 3 * kTransformQuarter, 1e-12);
    // Even a quarter turn asks for no swap.
    EXPECT_FALSE(turned->flipRequiesSwap(3));
}

TEST(CLVTextAreaTransforms, aTranslationMovesAndATurnTurnsAboutThePivot)
{
    DrawnTextAreaFixture moved(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{100, 100}, {80, 40}});
    // An existing stretch is set first, to show that a plain move leaves the area's own transform
    // alone.
    moved.area->setXStretch(2);
    CLVAffineTrans shift(AffineTransform::translation(10, 5));
    // The flag marks the matrix as a move, so the origin is shifted by (10, 5) and the angle,
    // stretch and size are left as they are.
    shift.setPureTranslation(true);
    moved.area->transformGraphic(shift);
    EXPECT_EQ(moved.area->hiddenBounds(), (Rect{{110, 105}, {80, 40}}));
    EXPECT_EQ(moved.area->rotateRadiansText(), 0);
    EXPECT_EQ(moved.area->xStretch(), 2);
    EXPECT_EQ(moved.view.invalidatedGraphics.size(), 0u);  // no document, no canvas repaint

    DrawnTextAreaFixture turned(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{100, 100}, {80, 40}});
    turned.area->setRotateRadiansText(radiansFromDegrees(10));
    const Point pivot{0, 0};
    CLVAffineTrans turn(turnAbout(pivot, 30));
    // As a pure turn about a pivot, the 30 degrees are added to the area's 10. The Stretch morph
    // tested below replaces the old angle instead.
    turn.setPurePivotRotation(true);
    turned.area->transformGraphic(turn);
    EXPECT_NEAR(turned.area->rotateRadiansText(), radiansFromDegrees(40), 1e-9);
    const Point centre = turned.area->hiddenBounds().center();
    // The box from (100, 100) to (180, 140) has its centre at (140, 120). That point is carried
    // round the pivot and the box is placed about it with its size unchanged, since the angle
    // holds the turn.
    const Point expected = turnAbout(pivot, 30).transformPoint({140, 120});
    EXPECT_NEAR(centre.x, expected.x, 1e-9);
    EXPECT_NEAR(centre.y, expected.y, 1e-9);
    EXPECT_EQ(turned.area->hiddenBounds().size, (Size{80, 40}));
}

TEST(CLVTextAreaTransforms, stretchMorphTakesA45DegreeTurnAndFoldsAHalfTurn)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{0, 0}, {80, 40}});
    fixture.area->setRotateRadiansText(radiansFromDegrees(10));
    fixture.area->transformGraphic(morphOf(turnAbout({0, 0}, 45), TextMorphMethod::Stretch));
    // The transform's turn replaces the old one; the box follows its centre.
    EXPECT_NEAR(fixture.area->rotateRadiansText(), radiansFromDegrees(45), 1e-9);
    const Point centre = fixture.area->hiddenBounds().center();
    const Point expected = turnAbout({0, 0}, 45).transformPoint({40, 20});
    EXPECT_NEAR(centre.x, expected.x, 1e-9);
    EXPECT_NEAR(centre.y, expected.y, 1e-9);
    // The angle and the moved box express the whole transform, so nothing is left to store.
    EXPECT_FALSE(fixture.area->combinedTransforms());

    DrawnTextAreaFixture half(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{0, 0}, {80, 40}});
    // A half turn is stored as a stretch of -1 on both axes with the angle at 0. The corner (0, 0)
    // goes to (200, 200) and (80, 40) to (120, 160), which gives the box checked below.
    half.area->transformGraphic(morphOf(turnAbout({100, 100}, 180), TextMorphMethod::Stretch));
    EXPECT_EQ(half.area->rotateRadiansText(), 0);
    ASSERT_TRUE(half.area->combinedTransforms());
    EXPECT_NEAR(half.area->xStretch(), -1, 1e-9);
    EXPECT_NEAR(half.area->yStretch(), -1, 1e-9);
    // The transform keeps no shift of its own: the position lies in the box alone, and a shift
    // here would count it twice.
    EXPECT_NEAR(half.area->combinedTransforms()->tX, 0, 1e-9);
    // The box is the turned box's bounds: (120, 160) to (200, 200).
    const Rect box = half.area->hiddenBounds();
    EXPECT_NEAR(box.origin.x, 120, 1e-6);
    EXPECT_NEAR(box.origin.y, 160, 1e-6);
    EXPECT_NEAR(box.size.width, 80, 1e-6);
    EXPECT_NEAR(box.size.height, 40, 1e-6);
}

// A side longer than ten points has ten taken off before scaling, and ten are added afterwards. A
// side of exactly 10 has nothing taken off but still gains the ten: 10 x 1.5 + 10 = 25. The origin
// is scaled directly, from (4, 6) to (6, 9).
TEST(CLVTextAreaTransforms, fontMorphScalesAndRoundsSizesAndHoldsTenPointsOfTheBox)
{
    // 10 is not above 10 and is scaled whole; 30 gives (30 - 10) x 1.5 + 10.
    EXPECT_EQ(CLVTextArea::fontMorphBox({{4, 6}, {10, 30}}, AffineTransform::scaling(1.5, 1.5)),
              (Rect{{6, 9}, {25, 40}}));

    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 11, kTransformTextBlack), {{0, 0}, {10, 30}});
    fixture.area->transformGraphic(morphOf(AffineTransform::scaling(1.5, 1.5), TextMorphMethod::Font));
    ASSERT_EQ(fixture.area->clvAttributedContents().runs.size(), 1u);
    // 11 x 1.5 is 16.5, which is rounded to a whole 17 points.
    EXPECT_EQ(fixture.area->clvAttributedContents().runs[0].attributes->font->pointSizeF(), 17);

    // The spacing between lines and paragraphs grows with the fonts.
    AttributedText spaced = dejaVuText(QStringLiteral("a\nb"), 10, kTransformTextBlack);
    ParagraphStyle paragraph;
    paragraph.lineSpacing = 4;
    paragraph.paragraphSpacing = 2;
    paragraph.paragraphSpacingBefore = 1;
    // A run's attributes may be shared with other text, so a copy is changed and put in the place
    // of the old one.
    auto attributes = std::make_shared<TextRunAttributes>(*spaced.runs[0].attributes);
    attributes->paragraphStyle = paragraph;
    spaced.runs[0].attributes = attributes;
    DrawnTextAreaFixture lines(spaced, {{0, 0}, {40, 60}});
    // With a factor of 3 the spacings 4, 2 and 1 become 12, 6 and 3.
    lines.area->transformGraphic(morphOf(AffineTransform::scaling(3, 3), TextMorphMethod::Font));
    const std::optional<ParagraphStyle> &scaled = lines.area->clvAttributedContents().runs[0].attributes->paragraphStyle;
    ASSERT_TRUE(scaled);
    EXPECT_DOUBLE_EQ(scaled->lineSpacing, 12);
    EXPECT_DOUBLE_EQ(scaled->paragraphSpacing, 6);
    EXPECT_DOUBLE_EQ(scaled->paragraphSpacingBefore, 3);
}

// The widest line of the area's text laid out in its box, unstretched, and the number of lines.
std::pair<double, std::size_t> linesInBox(CLVTextArea &area)
{
    // The slack is added to the box's width before measuring, so a line that exactly fills the box
    // is not wrapped by a rounding difference.
    const Size single = area.requiredSize(area.layoutBounds().size.width + kTextLayoutWidthSlack);
    const Size unbounded = area.requiredSize(kLargeTextContainerExtent);
    // The text must have no newline, so that the unbounded height is that of one line. Anything
    // more than half a line higher counts as 2, which therefore stands for two or more.
    return {single.width, single.height > unbounded.height * 1.5 ? 2 : 1};
}

TEST(CLVTextAreaTransforms, fontMorphKeepsALineWholeWhenItsSizesRoundUpAndKeepsTheStretch)
{
    // 40 points scaled by 0.0129 is 0.516, rounded up to 1: the box, scaled exactly, would hold
    // half the line.
    struct Row {
        const char *name;
        double pointSize;
        double factor;
        double stretch;
    };
    // In the first row 20 x 1.475 gives 29.5, set as 30, so the text grows by 1.5 while the matrix
    // says 1.475. A box scaled by the matrix would be too narrow, and the line would wrap.
    const Row rows[] = {
        {"rounded up by half a point", 20, 1.475, 1},
        {"rounded up to the smallest size", 40, 0.0129, 1},
        {"rounded up, stretched", 20, 1.475, 1.8},
        {"rounded down, stretched", 20, 1.525, 1.8},
        {"shrunk, stretched", 731.52, 58 / 731.52, 1.8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Turned around"), row.pointSize, kTransformTextBlack),
                                     {{0, 0}, {10, 10}});
        // Fits the box to the text; the 10 by 10 given to the fixture is a starting value.
        fixture.area->setTextAreaSize();
        const Rect fitted = fixture.area->hiddenBounds();
        fixture.area->setXStretch(row.stretch);
        // The stretched line is wider than the fitted box by the stretch factor, so the box is
        // widened by the same factor and still holds just that line.
        fixture.area->setHiddenBounds(Rect(fitted.origin, Size{fitted.size.width * row.stretch, fitted.size.height}));
        // Makes sure the line is whole before the morph, so a second line afterwards can come from
        // nothing else.
        ASSERT_EQ(linesInBox(*fixture.area).second, 1u);
        fixture.area->transformGraphic(morphOf(AffineTransform::scaling(row.factor, row.factor), TextMorphMethod::Font));
        EXPECT_EQ(linesInBox(*fixture.area).second, 1u);
        // The scale goes into the font size; if it also went into the stretch, the text would be
        // enlarged twice.
        EXPECT_DOUBLE_EQ(fixture.area->xStretch(), row.stretch);
        // Dividing by the stretch gives the width in unstretched text units, which is what
        // requiredSize measures.
        EXPECT_NEAR(fixture.area->hiddenBounds().size.width / row.stretch,
                    fixture.area->requiredSize(kLargeTextContainerExtent).width, 0.5)
            << "the box holds the stretched line and no more";
    }
}

// Exact sizes far below the first (a drawing of metres fitted to the pages): the glyphs'
// advances round otherwise at the small size and the line measures wider than the factor says;
// the box grows with it, so the line stays whole.
TEST(CLVTextAreaTransforms, fontMorphAtExactSizesKeepsALineWholeFarBelowItsSize)
{
    for (const double factor : {0.02, 0.0075, 0.05}) {
        SCOPED_TRACE(factor);
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Block level text"), 444.5, kTransformTextBlack), {{0, 0}, {10, 10}});
        fixture.area->setTextAreaSize();
        ASSERT_EQ(linesInBox(*fixture.area).second, 1u);
        CLVAffineTrans fit = morphOf(AffineTransform::scaling(factor, factor), TextMorphMethod::Font);
        // With exact sizes nothing is rounded to whole points: 444.5 x 0.02 stays 8.89.
        fit.setExactFontSizes(true);
        fixture.area->transformGraphic(fit);
        EXPECT_DOUBLE_EQ(fixture.area->clvAttributedContents().runs[0].attributes->font->pointSizeF(), 444.5 * factor);
        EXPECT_EQ(linesInBox(*fixture.area).second, 1u);
    }
}

TEST(CLVTextAreaTransforms, fontMorphNeverGoesBelowOnePointAndRefusesABadScale)
{
    struct Row {
        const char *name;
        AffineTransform scale;
        double expectedSize;
        bool boxChanges;
    };
    // The y scale sets the font size, which is why 3 across and 1 down leaves 12 points but still
    // widens the box. For the first row, 12 x 0.03 is 0.36.
    const Row rows[] = {
        {"12 x 0.03 rounds to 0 and is held at 1", AffineTransform::scaling(0.03, 0.03), 1, true},
        {"x alone leaves the size", AffineTransform::scaling(3, 1), 12, true},
        {"a zero y scale changes nothing", AffineTransform::scaling(1, 0), 12, false},
        {"a NaN scale changes nothing", AffineTransform::scaling(std::nan(""), std::nan("")), 12, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{0, 0}, {100, 60}});
        fixture.area->transformGraphic(morphOf(row.scale, TextMorphMethod::Font));
        EXPECT_EQ(fixture.area->clvAttributedContents().runs[0].attributes->font->pointSizeF(), row.expectedSize);
        // A refused scale must leave the box as well as the fonts, or the text would no longer
        // match its box.
        EXPECT_EQ(fixture.area->hiddenBounds() != (Rect{{0, 0}, {100, 60}}), row.boxChanges);
    }
}

TEST(CLVTextAreaTransforms, boxAndWidthMorphsResizeTheBoxAndKeepTheText)
{
    DrawnTextAreaFixture box(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{5, 7}, {80, 40}});
    box.area->transformGraphic(morphOf(AffineTransform::scaling(2, 0.5), TextMorphMethod::Box));
    // The sides are scaled, 80 to 160 and 40 to 20, but the origin stays, although the matrix
    // itself would take (5, 7) to (10, 3.5).
    EXPECT_EQ(box.area->hiddenBounds(), (Rect{{5, 7}, {160, 20}}));
    EXPECT_EQ(box.area->clvAttributedContents().runs[0].attributes->font->pointSizeF(), 12);
    EXPECT_FALSE(box.area->combinedTransforms());

    DrawnTextAreaFixture width(dejaVuText(QStringLiteral("ab"), 12, kTransformTextBlack), {{5, 7}, {80, 40}});
    width.area->transformGraphic(morphOf(AffineTransform::scaling(2, 0.5), TextMorphMethod::Width));
    // The Width morph takes the x scale and ignores the y scale, so the height stays 40.
    EXPECT_EQ(width.area->hiddenBounds(), (Rect{{5, 7}, {160, 40}}));
}

TEST(CLVTextAreaTransforms, snappingPointsAreThoseOfTheUnturnedBox)
{
    CLVTextArea area;
    area.setHiddenBounds({{10, 20}, {100, 40}});
    // The turn is set to show that it has no influence: the points below are those of the upright
    // box.
    area.setRotateRadiansText(radiansFromDegrees(30));
    EXPECT_EQ(area.nSnappingPoints(), 9);
    // The order is fixed, since callers address points by index: the centre, the middles of the
    // four sides, then the four corners.
    const Point expected[] = {{60, 40}, {60, 20}, {110, 40}, {60, 60}, {10, 40}, {10, 20}, {10, 60}, {110, 20}, {110, 60}};
    for (Index index = 0; index < 9; ++index)
        EXPECT_EQ(area.snappingPointAtIndex(index), expected[index]) << index;
    // An index past the last point gives the centre, the same as index 0.
    EXPECT_EQ(area.snappingPointAtIndex(42), (Point{60, 40}));
}

} // namespace
} // namespace velloran::test
