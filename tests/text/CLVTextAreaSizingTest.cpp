// Fitting a text area's box to its text: the minimum size and its undo, widening and growing in
// height only, and a turned box keeping its corner.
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

} // namespace
} // namespace velloran::test
