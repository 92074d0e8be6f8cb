// Fitting a text area's box to its text: the minimum size and its undo, widening and growing in
// height only, a turned box keeping its corner, and fitting one side alone.
#include "TextDrawingFixtures.h"

#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran::test {
namespace {

TEST(CLVTextAreaSizing, theMinimumSizeFollowsTheBaseFontsLineHeight)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Hi"), 12, Color::srgb(0, 0, 1)), {{0, 0}, {100, 30}});
    const Size least = fixture.area->minSize();
    EXPECT_EQ(least.width, 10);
    EXPECT_NEAR(least.height, 14, 0.5);  // DejaVu Sans 12: about 14 points a line
    const Size required = fixture.area->requiredSize(100);
    EXPECT_GE(required.width, 10);
    EXPECT_GE(required.height, least.height - 0.01);
    DrawnTextAreaFixture large(dejaVuText(QStringLiteral("Hi"), 40, Color::srgb(0, 0, 1)), {{0, 0}, {100, 30}});
    EXPECT_EQ(large.area->minSize().height, 15);
}

TEST(CLVTextAreaSizing, fittingWidensANarrowBoxOrGrowsItInHeightOnly)
{
    // "Hello" at 12 points needs about 31 points: a 20-point box widens to it (1.75 x 20 = 35).
    DrawnTextAreaFixture narrow(dejaVuText(QStringLiteral("Hello"), 12, Color::srgb(0, 0, 1)), {{10, 10}, {20, 40}});
    narrow.area->fitTextBox();
    const Rect widened = narrow.area->storedHiddenBounds();
    EXPECT_GT(widened.size.width, 25);
    EXPECT_LT(widened.size.width, 35);
    EXPECT_EQ(widened.size.height, 40);

    // Words that need three times the width stay as wide and grow in height.
    DrawnTextAreaFixture tall(dejaVuText(QStringLiteral("one two three four five six"), 12, Color::srgb(0, 0, 1)),
                              {{10, 10}, {60, 15}});
    tall.area->fitTextBox();
    const Rect grown = tall.area->storedHiddenBounds();
    EXPECT_EQ(grown.origin, (Point{10, 10}));
    EXPECT_LE(grown.size.width, 60);
    EXPECT_GT(grown.size.height, 3 * 13);
}

// A box sized to its text holds its lines wherever its alignment stands them: centred or
// right-aligned lines measured in a width no line fills stood half of it in or at its end, and
// a narrow box sized to them became a million points wide.
TEST(CLVTextAreaSizing, aCentredOrRightAlignedTextNeedsItsLinesWidthsOnly)
{
    for (const std::int64_t alignment : {kTextAlignmentLeft, kTextAlignmentCenter, kTextAlignmentRight}) {
        SCOPED_TRACE(alignment);
        AttributedText text = dejaVuText(QStringLiteral("Hello\nthere"), 12, Color::srgb(0, 0, 1));
        auto attributes = std::make_shared<TextRunAttributes>(*text.runs.front().attributes);
        ParagraphStyle paragraph;
        paragraph.alignment = alignment;
        attributes->paragraphStyle = paragraph;
        text.runs.front().attributes = attributes;
        DrawnTextAreaFixture fixture(text, {{10, 10}, {30, 40}});
        const Size required = fixture.area->requiredSize(1000000);
        EXPECT_GT(required.width, 30);
        EXPECT_LT(required.width, 60);
        fixture.area->setTextAreaSize();
        EXPECT_LT(fixture.area->storedHiddenBounds().size.width, 60);
    }
}

// Sizing a box to its text after a change (a font command, the end of an edit, a refit of text
// that did not fit) keeps a narrow box's width when it holds each of its words, so its lines
// wrap where they did; a box narrower than a word of its text takes the text's natural width.
TEST(CLVTextAreaSizing, aNarrowBoxHoldingItsWordsKeepsItsWrapsAndOneNarrowerThanAWordUnwraps)
{
    struct Row {
        const char *name;
        QString text;
        double width;
        bool keepsWidth;
        int lines;
    };
    // At 12 points each two-letter word needs about 15 points, "Hello" about 31.
    const Row rows[] = {
        {"each word fits", QStringLiteral("ab cd ef"), 30, true, 3},
        {"a paragraph each", QStringLiteral("ab cd\nef gh"), 30, true, 4},
        {"a word is wider", QStringLiteral("ab Hello"), 20, false, 1},
        {"one word", QStringLiteral("Hello"), 20, false, 1},
        {"wide box", QStringLiteral("ab cd ef gh ij kl"), 60, true, 2},
    };
    DrawnTextAreaFixture one(dejaVuText(QStringLiteral("ab"), 12, Color::gray(0)), {{0, 0}, {200, 40}});
    const double lineHeight = one.area->requiredSize(200).height;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DrawnTextAreaFixture fixture(dejaVuText(row.text, 12, Color::gray(0)), {{10, 10}, {row.width, 15}});
        fixture.area->setTextAreaSize();
        const Rect sized = fixture.area->storedHiddenBounds();
        if (row.keepsWidth)
            EXPECT_LE(sized.size.width, row.width + 1);
        else
            EXPECT_GT(sized.size.width, row.width + 1);
        EXPECT_NEAR(sized.size.height, row.lines * lineHeight, 0.5);
    }
}

// A box that Fit Text Box left narrow, its words wrapped, keeps them when a refit follows.
TEST(CLVTextAreaSizing, aBoxFittedNarrowKeepsItsWrapsWhenSizedAgain)
{
    // Four lines of one word do not fit 40 points high; widened, two of two words do.
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("ab cd ef gh"), 12, Color::gray(0)), {{10, 10}, {30, 40}});
    fixture.area->fitTextBox();
    const Rect fitted = fixture.area->storedHiddenBounds();
    ASSERT_GT(fitted.size.width, 30);
    ASSERT_LT(fitted.size.width, 50);
    const double fittedHeight = fixture.area->requiredSize(fitted.size.width).height;
    fixture.area->setSomeDoesntFit(true);
    fixture.area->checkTextBounds();
    const Rect refitted = fixture.area->storedHiddenBounds();
    EXPECT_EQ(refitted.size.width, fixture.area->requiredSize(fitted.size.width).width);
    EXPECT_LE(refitted.size.width, fitted.size.width);
    EXPECT_EQ(refitted.size.height, fittedHeight);
}

TEST(CLVTextAreaSizing, aTurnedBoxKeepsItsUpperLeftCornerWhenSized)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Hello there"), 12, Color::srgb(0, 0, 1)), {{100, 100}, {200, 80}});
    fixture.area->setRotateRadiansText(std::numbers::pi / 6);
    const Point corner = fixture.area->rotatedCorners()[0];
    fixture.area->setTextAreaSize();
    const Rect sized = fixture.area->storedHiddenBounds();
    EXPECT_LT(sized.size.height, 30);
    EXPECT_NEAR(fixture.area->rotatedCorners()[0].x, corner.x, 1e-6);
    EXPECT_NEAR(fixture.area->rotatedCorners()[0].y, corner.y, 1e-6);
}

TEST(CLVTextAreaSizing, aTinyBoxTakesTheMinimumSizeAndUndoBringsTheOldBoxBack)
{
    CLVDocument document;
    FakeTextDrawingView view;
    FakeDocumentController controller{&document, &view};
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(dejaVuText(QStringLiteral("Hi"), 12, Color::srgb(0, 0, 1)));
    area->setHiddenBounds({{10, 10}, {100, 30}});
    area->copyControllerTriad(&controller, nullptr);
    document.undoManager().setGroupsByEvent(false);
    document.undoManager().beginUndoGrouping();
    area->undoSetBoundsTextArea({{20, 20}, {2, 2}});
    document.undoManager().endUndoGrouping();
    EXPECT_EQ(area->storedHiddenBounds().origin, (Point{20, 20}));
    EXPECT_EQ(area->storedHiddenBounds().size, area->minSize());
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(area->storedHiddenBounds(), (Rect{{10, 10}, {100, 30}}));
}

// Fit Width takes the longest unwrapped line within the room there is (400 points without a
// window), Fit Height the text's height at the box's width; the other side stays as it was.
TEST(CLVTextAreaSizing, fittingOneSideLeavesTheOtherAsItWas)
{
    using Fit = CLVTextArea::BoxFit;
    const QString longLine = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
    const struct {
        const char *name;
        QString text;
        Rect box;
        Fit fit;
        double low, high;  // the fitted side
    } cases[] = {
        {"a wide box narrows to its line", QStringLiteral("Hello"), {{10, 10}, {200, 60}}, Fit::Width, 35, 45},
        {"a wrapped line unwraps", QStringLiteral("one two three"), {{10, 10}, {30, 60}}, Fit::Width, 60, 100},
        {"a long line stops at the room", longLine, {{10, 10}, {30, 60}}, Fit::Width, 300, 400},
        {"two paragraphs take the longer", QStringLiteral("ab\nlonger line"), {{10, 10}, {300, 60}}, Fit::Width, 50, 90},
        {"a tall box shrinks to one line", QStringLiteral("Hello"), {{10, 10}, {200, 60}}, Fit::Height, 13, 15.5},
        {"wrapped text grows to its lines", QStringLiteral("one two three four"), {{10, 10}, {50, 15}}, Fit::Height, 50, 70},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        DrawnTextAreaFixture fixture(dejaVuText(row.text, 12, Color::srgb(0, 0, 1)), row.box);
        const std::optional<Rect> fitted = fixture.area->fittedBounds(row.fit);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->origin, row.box.origin);
        const double fittedSide = row.fit == Fit::Width ? fitted->size.width : fitted->size.height;
        const double keptSide = row.fit == Fit::Width ? fitted->size.height : fitted->size.width;
        EXPECT_GE(fittedSide, row.low);
        EXPECT_LE(fittedSide, row.high);
        EXPECT_EQ(keptSide, row.fit == Fit::Width ? row.box.size.height : row.box.size.width);
        // A box that fits already is left alone.
        fixture.area->setHiddenBounds(*fitted);
        EXPECT_FALSE(fixture.area->fittedBounds(row.fit)) << "fitted twice";
    }

    // Nothing to fit: no text, or a stretched text whose lines are not the laid-out ones.
    DrawnTextAreaFixture empty(AttributedText{}, {{0, 0}, {100, 40}});
    EXPECT_FALSE(empty.area->fittedBounds(Fit::Width));
    DrawnTextAreaFixture stretched(dejaVuText(QStringLiteral("Hello"), 12, Color::srgb(0, 0, 1)), {{0, 0}, {100, 40}});
    stretched.area->setCombinedTransforms(AffineTransform::scaling(2, 1));
    EXPECT_FALSE(stretched.area->fittedBounds(Fit::Height));
}

TEST(CLVTextAreaSizing, aTurnedBoxFittedInOneSideKeepsItsCornerAndUndoBringsTheBoxBack)
{
    CLVDocument document;
    FakeTextDrawingView view;
    FakeDocumentController controller{&document, &view};
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(dejaVuText(QStringLiteral("Hello there"), 12, Color::srgb(0, 0, 1)));
    const Rect box{{100, 100}, {200, 80}};
    area->setHiddenBounds(box);
    area->copyControllerTriad(&controller, nullptr);
    area->setRotateRadiansText(std::numbers::pi / 6);
    const Point corner = area->rotatedCorners()[0];
    document.undoManager().setGroupsByEvent(false);
    document.undoManager().beginUndoGrouping();
    ASSERT_TRUE(area->fitBoxWithUndo(CLVTextArea::BoxFit::Width));
    document.undoManager().endUndoGrouping();
    EXPECT_LT(area->storedHiddenBounds().size.width, 100);
    EXPECT_EQ(area->storedHiddenBounds().size.height, 80);
    EXPECT_NEAR(area->rotatedCorners()[0].x, corner.x, 1e-6);
    EXPECT_NEAR(area->rotatedCorners()[0].y, corner.y, 1e-6);
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(area->storedHiddenBounds(), box);
}

} // namespace
} // namespace velloran::test
