// Quick keys: the modifier precondition, the empty list, every record of a key firing in order,
// creation tools chosen, released and held by the double press on a fake clock, and the palette
// tools with their own rules.

#include "KeyTestDoubles.h"

#include "model/graphic/CLVGraphicClass.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds a record that names an action and leaves the class name empty. quickKeyClass fills the
// other field instead, so each record carries one kind of target.
QuickKeyTool quickKeyAction(char16_t key, const char *action)
{
    return QuickKeyTool{key, {}, QString::fromLatin1(action)};
}

QuickKeyTool quickKeyClass(char16_t key, const char *className)
{
    return QuickKeyTool{key, QString::fromLatin1(className), {}};
}

TEST(CanvasQuickKeys, needNoControlOptionOrCommandAndRecordTheCharacterOtherwise)
{
    KeyFixture fixture;
    fixture.quickKeys.records = {quickKeyAction(u'u', "Union")};
    // Each flag is tried alone and straight on checkQuickKeys, so no later handler of the key
    // chain can blur the result. The character staying 0 shows that a refused event leaves the
    // memory untouched, although a record for "u" exists.
    for (const std::uint64_t flags : {kControlKeyModifierFlag, kOptionKeyModifierFlag, kCommandKeyModifierFlag}) {
        EXPECT_FALSE(fixture.view->keyChain().checkQuickKeys(keyDownEvent(u'u', flags)));
        EXPECT_EQ(quickKeyMemory().lastQuickKeyCharacter, 0);
    }
    EXPECT_TRUE(fixture.responder.commands.empty());
    // Shift is allowed: it only changes the character, and "U" is another key than "u".
    EXPECT_FALSE(fixture.press(keyDownEvent(u'U', kShiftKeyModifierFlag)));
    // A press that fires no record still leaves its character behind; the double-press rule
    // depends on that.
    EXPECT_EQ(quickKeyMemory().lastQuickKeyCharacter, u'U');
    EXPECT_TRUE(fixture.press(keyDownEvent(u'u')));
    // The list is compared whole, so the three refused presses and the "U" must have sent nothing.
    EXPECT_EQ(fixture.responder.commands, (std::vector<std::string>{"canvas combineUnion:"}));

    // With no records the check reports false but still has to store the character, here replacing
    // the "u" of the press before.
    fixture.quickKeys.records.clear();
    EXPECT_FALSE(fixture.view->keyChain().checkQuickKeys(keyDownEvent(u'k')));
    EXPECT_EQ(quickKeyMemory().lastQuickKeyCharacter, u'k');
}

TEST(CanvasQuickKeys, everyRecordOfTheKeyFiresInListOrderAndTheyComeBeforeZoomAndTab)
{
    KeyFixture fixture;
    // The records of "1" stand at positions 0, 2 and 3 with one of "2" between them. The walk must
    // go on after the first hit, skip "2" and survive the unknown action, which adds no command.
    fixture.quickKeys.records = {quickKeyAction(u'1', "SendBack"), quickKeyAction(u'2', "Weld"),
                                 quickKeyAction(u'1', "FlipVertical"), quickKeyAction(u'1', "NoSuchAction"),
                                 quickKeyAction(kTabCharacter, "AlignLeft")};
    // An odd zoom to start from: had the "1" also reached a zoom key, the percentage checked below
    // would no longer be 300.
    fixture.controller->setZoomPercent(300);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'1')));
    EXPECT_TRUE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_EQ(fixture.responder.commands,
              (std::vector<std::string>{"canvas sendToBack:", "canvas flipVerticalMenuAction:", "canvas alignLeftEdges:"}));
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 300);
    // The tab character was used up by its record, so the press did not go on to select a graphic.
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    // An unknown identifier alone still counts as fired.
    fixture.quickKeys.records = {quickKeyAction(u'q', "NoSuchAction")};
    EXPECT_TRUE(fixture.press(keyDownEvent(u'q')));
}

TEST(CanvasQuickKeys, creationToolTogglesWhenPressedSlowlyAndIsHeldWhenPressedTwiceQuickly)
{
    // The record holds the class as a string, so the class has to be registered before a press can
    // find it by name.
    registerGraphicClass(CanvasTestRect::staticGraphicClass());
    KeyFixture fixture;
    // Makes the palette show a cell for this class; the calls below name that cell as 1,2.
    fixture.toolPanel.shownClass = &CanvasTestRect::staticGraphicClass();
    fixture.quickKeys.records = {quickKeyClass(u'r', "CanvasTestRect")};
    auto &calls = fixture.toolPanel.palette.calls;

    // Three slow presses (the double-click interval is 400 ms, so 600 ms is the limit).
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    EXPECT_EQ(fixture.toolPanel.current, &CanvasTestRect::staticGraphicClass());
    // 601 ms is just past the limit of 600, so the next press counts as a slow one.
    fixture.advance(601);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    EXPECT_EQ(fixture.toolPanel.current, nullptr);
    fixture.advance(601);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    EXPECT_EQ(fixture.toolPanel.current, &CanvasTestRect::staticGraphicClass());
    // Traced: the first press selects the cell and runs the tool action, the second finds the tool
    // current and releases it, the third selects again.
    EXPECT_EQ(calls, (std::vector<std::string>{"select 1,2", "toolAction", "release", "select 1,2", "toolAction"}));
    // The same three presses seen by the panel: one clearAll for choosing, then clearAll, arrow
    // and the notification for releasing, then one clearAll for choosing again.
    EXPECT_EQ(fixture.toolPanel.calls,
              (std::vector<std::string>{"clearAll", "clearAll", "arrow", "SelectedToolDidChange", "clearAll"}));

    // Twice quickly: the second press holds the tool, and the next one is no double press.
    calls.clear();
    // The wait keeps the last slow press from pairing with the next one, and clearing the current
    // tool makes that next press choose instead of release.
    fixture.advance(601);
    fixture.toolPanel.current = nullptr;
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    // 599 ms is just inside the limit. The tool is current by now, so without the double-press
    // rule this press would release it.
    fixture.advance(599);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    EXPECT_EQ(calls, (std::vector<std::string>{"select 1,2", "toolAction", "hold", "held 1,2"}));
    // The empty date is what stops a third quick press from pairing with the second.
    EXPECT_FALSE(quickKeyMemory().lastQuickKeyDate);

    // Another key in between breaks the double press.
    calls.clear();
    // The two presses of "r" end up 200 ms apart, well inside the limit, so time alone would make
    // them a double press. The "x" fires nothing but replaces the remembered character, and the
    // second "r" therefore releases the tool.
    fixture.advance(601);
    fixture.toolPanel.current = nullptr;
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    fixture.advance(100);
    EXPECT_FALSE(fixture.press(keyDownEvent(u'x')));
    fixture.advance(100);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    EXPECT_EQ(calls, (std::vector<std::string>{"select 1,2", "toolAction", "release"}));
}

TEST(CanvasQuickKeys, paletteToolsFollowTheirOwnRules)
{
    struct Row {
        const char *name;
        const char *action;
        // Whether the tool's cell, 1,2, is the palette's selected one before the press, which is
        // how a tool counts as already on.
        bool cellSelected;
        bool tapeActive;
        // The three lists are compared whole, so an empty one demands that no such call was made.
        std::vector<std::string> paletteCalls;
        std::vector<std::string> panelCalls;
        std::vector<std::string> commands;
        // Whether the press leaves no date behind, so that a quick second press cannot become a
        // double press.
        bool forgets;
    };
    // Rows with the same action differ in one piece of state: top pick and tape in the selected
    // cell, arrow in the tape cursor. Union and Fillet are both shown in the palette, yet one is
    // clicked and the other sends its command.
    const Row rows[] = {
        {"hand: click", "HandActionTool", false, false, {"click 1,2"}, {}, {}, true},
        {"union shown: click", "Union", false, false, {"click 1,2"}, {}, {}, true},
        {"free touch: the delegate", "FreeTouchActionTool", false, false, {}, {}, {"delegate selectFreeTouchAction:"}, false},
        {"zoom drag: the zoom palette", "ZoomDragActionTool", false, false, {}, {}, {"zoom zoomDragAction:"}, false},
        {"top pick off: click", "TopPickActionTool", false, false, {"click 1,2"}, {}, {}, true},
        {"top pick on: back to the arrow", "TopPickActionTool", true, false, {"release"},
         {"clearAll", "arrow", "SelectedToolDidChange"}, {}, true},
        {"arrow", "ArrowActionTool", false, false, {"release"}, {"clearAll", "arrow", "SelectedToolDidChange"}, {}, true},
        {"arrow with the tape cursor: click", "ArrowActionTool", false, true, {"click 1,2"}, {"SelectedToolDidChange"}, {}, true},
        {"tape chosen: the main palette's arrow", "TapeActionTool", true, false, {}, {"clickTool 0"}, {}, true},
        {"tape: click and notify", "TapeActionTool", false, false, {"click 1,2"}, {"SelectedToolDidChange"}, {}, true},
        {"knife on: back to the arrow", "KnifeActionTool", true, false, {"release"},
         {"clearAll", "arrow", "SelectedToolDidChange"}, {}, true},
        {"node edit on: the arrow, hold kept", "NodeEditActionTool", true, false, {},
         {"clearAll", "arrow", "SelectedToolDidChange"}, {}, true},
        {"fillet shown: still the command", "Fillet", false, false, {}, {}, {"canvas combineFillet:"}, false},
        {"align shown: nothing", "AlignLeft", false, false, {}, {}, {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, because the call lists grow with each press and the selected
        // cell would carry over.
        KeyFixture fixture;
        fixture.toolPanel.shownActions = {QString::fromLatin1(row.action)};
        fixture.quickKeys.records = {quickKeyAction(u'k', row.action)};
        if (row.cellSelected)
            fixture.toolPanel.palette.selected = {1, 2};
        fixture.view->setTapeCursorActive(row.tapeActive);
        // True for each row, even for the shown align tool that does nothing: the key counts as
        // used once a record matches.
        EXPECT_TRUE(fixture.press(keyDownEvent(u'k')));
        EXPECT_EQ(fixture.toolPanel.palette.calls, row.paletteCalls);
        EXPECT_EQ(fixture.toolPanel.calls, row.panelCalls);
        EXPECT_EQ(fixture.responder.commands, row.commands);
        EXPECT_EQ(!quickKeyMemory().lastQuickKeyDate, row.forgets);
    }
}

TEST(CanvasQuickKeys, knifePaletteIsShownAndClosedOnceAProcessWhenHidden)
{
    KeyFixture fixture;
    fixture.toolPanel.shownActions = {QStringLiteral("KnifeActionTool"), QStringLiteral("RotateActionTool")};
    fixture.quickKeys.records = {quickKeyAction(u'k', "KnifeActionTool"), quickKeyAction(u'r', "RotateActionTool")};
    EXPECT_TRUE(fixture.press(keyDownEvent(u'k')));
    // Takes back the selection so that the next press starts with no tool on; a selected cell
    // would change which rule applies.
    fixture.toolPanel.palette.selected = {-1, -1};
    fixture.advance(1000);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'r')));
    // Show and close come before the first click and are not repeated for the second key, although
    // that one asks for a different tool.
    EXPECT_EQ(fixture.toolPanel.palette.calls, (std::vector<std::string>{"show", "close", "click 1,2", "click 1,2"}));
    EXPECT_TRUE(quickKeyMemory().quickKeyPalettesPrimed);
}

TEST(CanvasQuickKeys, zoomToolsUseTheWindowsZoomKeysAndForget)
{
    KeyFixture fixture;
    fixture.toolPanel.shownActions = {QStringLiteral("ZoomInActionTool")};
    fixture.quickKeys.records = {quickKeyAction(u'z', "ZoomInActionTool")};
    // A start at 200 makes one step in visible as 300.
    fixture.controller->setZoomPercent(200);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'z')));
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 300);
    // A second quick press is no double press: the zoom key forgot the first.
    EXPECT_TRUE(fixture.press(keyDownEvent(u'z')));
    // The tool has a cell in the palette, but the zoom keys do the work: neither press clicks,
    // selects or holds the cell. The clock stood still between them, so only the forgotten date
    // keeps the second from being a double press.
    EXPECT_TRUE(fixture.toolPanel.palette.calls.empty());
}

} // namespace
} // namespace velloran::test
