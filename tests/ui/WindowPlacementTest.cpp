#include "ui/frame/WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace velloran {
namespace {

// A 1280 x 1024 main screen with a 24-point panel at the top, and a second screen to its right.
ScreenList twoPlacementScreens()
{
    ScreenInfo main;
    main.frame = {{0, 0}, {1280, 1024}};
    main.visibleFrame = {{0, 24}, {1280, 1000}};
    ScreenInfo second;
    second.frame = {{1280, 0}, {1024, 768}};
    second.visibleFrame = second.frame;
    return {main, second};
}

TEST(WindowPlacement, storedRectanglesCountUpwardsFromTheMainScreensBottom)
{
    const ScreenList screens = twoPlacementScreens();
    const Rect stored{{100, 200}, {300, 400}};
    const Rect onScreen = storedRectToScreen(stored, screens);
    EXPECT_EQ(onScreen, (Rect{{100, 1024 - 600}, {300, 400}}));
    EXPECT_EQ(screenRectToStored(onScreen, screens), stored);
}

TEST(WindowPlacement, aRectangleOverhangingByLessThanTheToleranceIsOnTheScreen)
{
    const ScreenList screens = twoPlacementScreens();
    const struct {
        const char *name;
        Rect rect;
        bool onScreen;
    } rows[] = {
        {"inside", {{100, 100}, {400, 300}}, true},
        // Inset by 8, the rectangle misses 9 of its width on the left.
        {"9 over the left edge after the inset", {{-17, 100}, {400, 300}}, true},
        {"11 over the left edge after the inset", {{-19, 100}, {400, 300}}, false},
        {"29 over the top after the inset", {{100, 24 - 37}, {400, 300}}, true},
        {"31 over the top after the inset", {{100, 24 - 39}, {400, 300}}, false},
        {"far away", {{5000, 5000}, {100, 100}}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rectOnAScreen(row.rect, screens), row.onScreen);
    }
    EXPECT_FALSE(rectOnAScreen({{100, 100}, {400, 300}}, {}));
}

TEST(WindowPlacement, aStoredLocationOnNoScreenOrOfNoSenseOpensAtTheDefaultFrame)
{
    const ScreenList screens = twoPlacementScreens();
    const Rect fallback{{108, 24 + 44}, {580, 480}};
    EXPECT_EQ(defaultDrawingWindowFrame(screens), fallback);
    const struct {
        const char *name;
        QString location;
        std::optional<Rect> expected;
    } rows[] = {
        {"too short to read", QStringLiteral("{1}"), std::nullopt},
        {"on the main screen", QStringLiteral("{{200, 300}, {600, 500}}"), Rect{{200, 1024 - 800}, {600, 500}}},
        {"off every screen", QStringLiteral("{{9000, 9000}, {600, 500}}"), fallback},
        {"smaller than the minimum", QStringLiteral("{{200, 300}, {50, 500}}"), fallback},
        {"larger than all screens", QStringLiteral("{{0, 0}, {90000, 500}}"), fallback},
        {"overflowing to infinity", QStringLiteral("{{0, 1.7e308}, {600, 1.7e308}}"), fallback},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawingWindowFrameFromLocation(row.location, screens), row.expected);
    }
}

TEST(WindowPlacement, aDuplicateMovesDownRightAndStaysOnItsScreen)
{
    const ScreenList screens = twoPlacementScreens();
    EXPECT_EQ(duplicateWindowFrame({{100, 100}, {400, 300}}, screens), (Rect{{125, 125}, {400, 300}}));
    // Near the right and bottom edges of the main screen.
    EXPECT_EQ(duplicateWindowFrame({{1000, 700}, {400, 300}}, screens), (Rect{{1280 - 15 - 400, 1024 - 30 - 300}, {400, 300}}));
    // Too tall for both gaps: the top stays 15 below the screen's top.
    EXPECT_EQ(duplicateWindowFrame({{100, 10}, {400, 1010}}, screens).minY(), 15);
}

TEST(WindowPlacement, aPaletteOffEveryScreenFollowsThePlacementChain)
{
    const ScreenList screens = twoPlacementScreens();
    PalettePlacementInput input;
    input.size = {200, 300};
    input.panelOrigin = {300, 100};
    input.classOrigin = {600, 100};
    EXPECT_EQ(palettePosition(input, screens), (Point{300, 100}));
    input.panelOrigin = {-5000, 0};
    EXPECT_EQ(palettePosition(input, screens), (Point{600, 100}));
    // Beside the tool palette, then beside the main window, then at x 40.
    input.classOrigin = {-150, 100};
    input.visibleToolPaletteFrame = Rect{{-300, 50}, {300, 400}};
    EXPECT_EQ(palettePosition(input, screens), (Point{8, 100}));
    input.mainWindowFrame = Rect{{0, 0}, {500, 600}};
    EXPECT_EQ(palettePosition(input, screens), (Point{508, 100}));
    input.mainWindowFrame = Rect{{0, 0}, {5000, 600}};
    EXPECT_EQ(palettePosition(input, screens), (Point{40, 100}));
    // The tool palette itself does not move beside itself.
    input.isToolPalette = true;
    input.mainWindowFrame.reset();
    EXPECT_EQ(palettePosition(input, screens), (Point{40, 100}));
}

// The frame stays whole inside the visible frame of the screen holding most of it: title bars
// above the top, frames overhanging the panel or the far edge, a frame on no screen, and one
// larger than the area.
TEST(WindowPlacement, aFrameComesWholeInsideTheAreaOfTheScreenHoldingMostOfIt)
{
    const ScreenList screens = twoPlacementScreens();
    const struct {
        Rect frame;
        Point expected;
    } cases[] = {
        {{{41, -47}, {118, 787}}, {41, 24}},        // above the main screen's top, under its panel
        {{{623, 900}, {480, 576}}, {623, 448}},     // below the main screen's bottom
        {{{1200, 100}, {300, 200}}, {1280, 100}},   // mostly on the second screen
        {{{1100, 100}, {300, 200}}, {980, 100}},    // mostly on the main screen
        {{{5000, 5000}, {300, 200}}, {2004, 568}},  // on no screen: the nearest
        {{{-50, 10}, {1400, 1100}}, {0, 24}},       // larger than the area: its top-left corner
        {{{100, 200}, {300, 400}}, {100, 200}},     // inside already
    };
    for (const auto &entry : cases)
        EXPECT_EQ(frameInVisibleArea(entry.frame, screens).origin, entry.expected)
            << entry.frame.minX() << ", " << entry.frame.minY();
    EXPECT_EQ(frameInVisibleArea({{-50, 10}, {1400, 1100}}, screens).size, (Size{1400, 1100}));
}

TEST(WindowPlacement, aNewDrawingWindowTakesMostOfTheScreenBesideTheToolsPalette)
{
    const ScreenList screens = twoPlacementScreens();
    EXPECT_EQ(newDrawingWindowFrame(screens, std::nullopt), (Rect{{8, 32}, {1264, 984}}));
    EXPECT_EQ(newDrawingWindowFrame(screens, Rect{{40, 24}, {118, 787}}), (Rect{{166, 32}, {1106, 984}}));
    // A palette on the other screen, or one leaving no room, is not made room for.
    EXPECT_EQ(newDrawingWindowFrame(screens, Rect{{1400, 24}, {118, 787}}), (Rect{{8, 32}, {1264, 984}}));
    EXPECT_EQ(newDrawingWindowFrame(screens, Rect{{40, 24}, {800, 787}}), (Rect{{8, 32}, {1264, 984}}));
}

TEST(WindowPlacement, aDrawingWindowFrameTallerThanItsScreenShrinksToIt)
{
    const ScreenList screens = twoPlacementScreens();
    EXPECT_EQ(drawingWindowFrameOnScreen({{100, 500}, {800, 1200}}, screens), (Rect{{100, 24}, {800, 1000}}));
    EXPECT_EQ(drawingWindowFrameOnScreen({{100, 700}, {800, 600}}, screens), (Rect{{100, 424}, {800, 600}}));
    EXPECT_EQ(drawingWindowFrameOnScreen({{1300, 100}, {1500, 500}}, screens), (Rect{{1280, 100}, {1024, 500}}));
}

// A palette opening for the first time among others that show: it keeps a free place, moves 8
// beside the one it would cover, and stays inside a screen's visible frame.
TEST(WindowPlacement, aPaletteOpeningAmongOthersTakesTheNearestClearPlace)
{
    const ScreenList screens = twoPlacementScreens();
    const std::vector<Rect> tools{{{10, 24}, {116, 766}}};
    const struct {
        const char *name;
        Point preferred;
        Size size;
        Point expected;
    } rows[] = {
        {"a free place is kept", {400, 100}, {200, 300}, {400, 100}},
        {"over the Tools palette, beside it", {40, 100}, {200, 300}, {134, 100}},
        {"edge to edge with it, kept", {126, 100}, {200, 300}, {126, 100}},
        {"over its edge, moved 8 beside it", {124, 100}, {200, 300}, {134, 100}},
        {"beside it, moved up into the screen", {40, 500}, {200, 700}, {134, 324}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(clearPalettePosition(row.size, row.preferred, tools, screens), row.expected);
    }
}

// Palettes opened one after another at the one spot their layout gives them all: none overlaps
// another or the Tools palette, and each lies inside a screen's visible frame.
TEST(WindowPlacement, palettesOpenedAtOneSpotSpreadOutWithinTheScreens)
{
    const ScreenList screens = twoPlacementScreens();
    std::vector<Rect> taken{{{10, 24}, {116, 766}}};
    const Size sizes[] = {{200, 456}, {216, 516}, {216, 766}, {300, 420}, {250, 380}, {320, 500}, {280, 200}, {240, 600}};
    for (const Size &size : sizes) {
        const Rect placed{clearPalettePosition(size, {600, 60}, taken, screens), size};
        SCOPED_TRACE(::testing::Message() << placed.minX() << ", " << placed.minY());
        EXPECT_TRUE(rectContainsRect(screens[0].visibleFrame, placed) || rectContainsRect(screens[1].visibleFrame, placed));
        for (const Rect &other : taken)
            EXPECT_FALSE(rectsIntersect(placed, other));
        taken.push_back(placed);
    }
    // The right edge of the last screen leaves no room to the right: the place to the left is
    // taken, within the screen.
    const std::vector<Rect> atTheEdge{{{2100, 100}, {200, 300}}};
    EXPECT_EQ(clearPalettePosition({200, 300}, {2150, 100}, atTheEdge, screens), (Point{1892, 100}));
    // With no room anywhere the palette opens where it would have; where no place is clear, at
    // the one that covers the least of the others.
    const std::vector<Rect> everything{{{0, 0}, {3000, 2000}}};
    EXPECT_EQ(clearPalettePosition({200, 300}, {50, 60}, everything, screens), (Point{50, 60}));
    const std::vector<Rect> mostOfIt{{{0, 0}, {2304, 900}}};
    EXPECT_EQ(clearPalettePosition({200, 300}, {50, 60}, mostOfIt, screens), (Point{50, 724}));
    EXPECT_EQ(clearPalettePosition({5000, 300}, {50, 60}, mostOfIt, screens), (Point{50, 60}));
}

} // namespace
} // namespace velloran
