#include "model/ruler/RulerDragRules.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

struct RulerDragCase {
    const char *name;
    RulerAxis axis;
    Point start;
    Point current;
    bool origin;
    bool guide;
};

// Rulers 20 thick. The horizontal ruler's canvas lies below y = 0; the vertical ruler's beyond x = 20.
const RulerDragCase kRulerDragCases[] = {
    // Horizontal, press in the outer half (y >= 10).
    {"outer small move", RulerAxis::Horizontal, {100, 15}, {106, 15}, false, false},
    {"outer along", RulerAxis::Horizontal, {100, 15}, {107, 15}, true, false},
    {"outer along too far across", RulerAxis::Horizontal, {100, 15}, {120, 27}, false, false},
    {"outer across", RulerAxis::Horizontal, {100, 15}, {100, 2}, false, true},
    {"outer across exactly 12", RulerAxis::Horizontal, {100, 15}, {100, 3}, false, false},
    // Horizontal, press in the half next to the canvas.
    {"inner along 12", RulerAxis::Horizontal, {100, 5}, {112, 5}, false, false},
    {"inner along", RulerAxis::Horizontal, {100, 5}, {113, 5}, true, false},
    {"inner along, into the canvas", RulerAxis::Horizontal, {100, 5}, {120, -4}, false, true},
    {"inner straight down", RulerAxis::Horizontal, {100, 5}, {100, -2.5}, false, true},
    {"inner across on the ruler", RulerAxis::Horizontal, {100, 5}, {100, 11.5}, false, true},
    {"inner across 6 on the ruler", RulerAxis::Horizontal, {100, 5}, {100, 11}, false, false},
    // Vertical, press in the outer half (x <= 10).
    {"vertical outer along", RulerAxis::Vertical, {5, 100}, {5, 107}, true, false},
    {"vertical outer across", RulerAxis::Vertical, {5, 100}, {18, 100}, false, true},
    // Vertical, press next to the canvas.
    {"vertical inner along", RulerAxis::Vertical, {15, 100}, {15, 113}, true, false},
    {"vertical inner into the canvas", RulerAxis::Vertical, {15, 100}, {22.5, 100}, false, true},
    {"vertical inner along past the edge", RulerAxis::Vertical, {15, 100}, {24, 120}, false, true},
    {"vertical inner small", RulerAxis::Vertical, {15, 100}, {18, 110}, false, false},
};

TEST(RulerDragRules, DecisionTable)
{
    for (const RulerDragCase &c : kRulerDragCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rulerScaleDrag(c.axis, 20, c.start, c.current), c.origin);
        // The origin is asked first: a guide counts only where the origin declines.
        EXPECT_EQ(!c.origin && rulerGuideDrag(c.axis, 20, c.start, c.current), c.guide);
    }
}

} // namespace
