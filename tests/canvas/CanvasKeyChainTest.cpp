// The key chain of the canvas: who takes a key first, and the checks that are no subject of their
// own (Escape, Delete, Return and Tab, the zoom keys, the tangent keys, the dump, the function
// keys), driven with adapter-made events and, for the hook, with Qt key events on the view.

#include "KeyTestDoubles.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Stands in for a running create session and notes the keys the canvas hands it, while the mouse
// and drawing calls do nothing. KeySessionOperations below makes it and owns the list it writes
// to, so a test can still read the keys when the session itself is gone.
class KeyRecordingSession : public CanvasCreateSession {
public:
    // Holds a reference, so the list must outlive the session.
    explicit KeyRecordingSession(std::vector<QString> &keys) : keys_(keys) {}
    const CLVGraphicClass &sessionGraphicClass() const override { return CanvasTestRect::staticGraphicClass(); }
    void beginWithEvent(const CanvasEvent &) override {}
    void mouseDown(const CanvasEvent &) override {}
    void mouseDragged(const CanvasEvent &) override {}
    void mouseUp(const CanvasEvent &) override {}
    void flagsChanged(const CanvasEvent &) override {}
    bool keyDown(const CanvasEvent &event) override
    {
        // Answers false on purpose: the test still expects the press to count as consumed, so the
        // chain must not depend on the session's own answer.
        keys_.push_back(event.charactersIgnoringModifiers);
        return false;
    }
    // A fixed word instead of the character keeps releases apart from presses in the one list.
    void keyUp(const CanvasEvent &) override { keys_.push_back(QStringLiteral("up")); }
    void drawOverlayWithRect(const Rect &) override {}

private:
    std::vector<QString> &keys_;
};

class KeySessionOperations : public CanvasGestureOperations {
public:
    // Ignores the class and graphic asked for; whichever class starts the session, the keys land
    // in the same list.
    std::unique_ptr<CanvasCreateSession> makeCreateSession(const CLVGraphicClass &, std::shared_ptr<CLVGraphic>) override
    {
        return std::make_unique<KeyRecordingSession>(keys);
    }
    std::vector<QString> keys;
};

QString keyChainUndoName(CLVDocument &document)
{
    return document.undoManager().undoActionName();
}

TEST(CanvasKeyChain, runningCreateSessionTakesEveryKeyAndEditingIgnoresThem)
{
    KeyFixture fixture;
    KeySessionOperations sessions;
    // The operations are declared after the fixture and so are destroyed before it; the pointer
    // set here is cleared again further down for that reason.
    fixture.view->gestures().setOperations(&sessions);
    // The "x" that starts the session goes to beginWithEvent, which records nothing, so the
    // expected list begins with Escape.
    ASSERT_TRUE(fixture.view->gestures().beginCreateSessionOfClass(CanvasTestRect::staticGraphicClass(),
                                                                  keyDownEvent(u'x')));
    // Gives Escape something to deselect and the arrow something to nudge; without a selection the
    // checks below would pass even if both keys got past the session.
    fixture.view->selection().selectGraphic(fixture.top);
    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    EXPECT_TRUE(fixture.press(keyDownEvent(kRightArrowFunctionKey)));
    fixture.view->keyChain().keyUp(keyDownEvent(u'a'), false);
    EXPECT_EQ(sessions.keys, (std::vector<QString>{QString(QChar(kEscapeCharacter)),
                                                   QString(QChar(kRightArrowFunctionKey)), QStringLiteral("up")}));
    // Neither Escape's deselection nor the nudge happened.
    EXPECT_TRUE(fixture.top->selected());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    // The session has to end first, or it would take the next Escape before the check for an
    // edited text is reached.
    fixture.view->gestures().createSessionDidFinishAccepted(false);
    fixture.view->gestures().setOperations(nullptr);

    // While a text is edited the key counts as consumed but has no effect here: the selection
    // stays and the arrow tool is not trapped.
    fixture.view->selection().setEditingGraphic(fixture.text);
    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    EXPECT_TRUE(fixture.top->selected());
    EXPECT_TRUE(fixture.toolPanel.calls.empty());
}

TEST(CanvasKeyChain, textToolTurnsEveryKeyEvenEscapeIntoANewTextBeingEdited)
{
    KeyFixture fixture;
    fixture.actionPalette.chosen = &CLVTextArea::staticGraphicClass();
    // Counted before the press, since the new text is recognised by the list growing by one and by
    // standing at its end.
    const std::size_t before = fixture.document->graphicsForActiveLayer().size();
    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    const auto &graphics = fixture.document->graphicsForActiveLayer();
    ASSERT_EQ(graphics.size(), before + 1);
    auto *area = dynamic_cast<CLVTextArea *>(graphics.back().get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->clvContents(), QString(QChar(kEscapeCharacter)));
    EXPECT_EQ(fixture.view->selection().editingGraphic().get(), area);
    EXPECT_TRUE(area->selected());
    // Centred in the visible area, a third of its width and a sixth of its height.
    const Rect visible = fixture.view->documentVisibleRect();
    // A width of one third leaves a third on either side: in a visible area 900 wide starting at
    // 0, the text runs from 300 to 600.
    EXPECT_NEAR(area->hiddenBounds().width(), visible.width() / 3, 1e-9);
    EXPECT_NEAR(area->hiddenBounds().origin.x, visible.origin.x + visible.width() / 3, 1e-9);
    // Escape did not trap the arrow tool: no check saw the key.
    EXPECT_TRUE(fixture.toolPanel.calls.empty());
    // Editing must end here, or the next Escape would be swallowed as in the test above and
    // trapArrow would not be recorded.
    fixture.view->selection().endEditing();

    // A subclass of the text area is not the text tool.
    fixture.actionPalette.chosen = &CanvasTestStamp::staticGraphicClass();
    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    EXPECT_EQ(fixture.toolPanel.calls, (std::vector<std::string>{"trapArrow"}));
}

TEST(CanvasKeyChain, newTextTypedOrPastedTakesTheSettingsForNewText)
{
    // Each flag is on in one round and off in the other, so neither a fixed value nor two swapped
    // flags could pass both.
    for (const NewTextAreaSettings settings : {NewTextAreaSettings{true, false}, NewTextAreaSettings{false, true}}) {
        CanvasServices services;
        // Captures the settings by value and is put in place before the fixture is built from
        // these services.
        services.text.newTextAreaSettings = [settings] { return settings; };
        KeyFixture fixture(services);
        fixture.actionPalette.chosen = &CLVTextArea::staticGraphicClass();
        EXPECT_TRUE(fixture.press(keyDownEvent(u'a')));
        fixture.view->selection().endEditing();
        ASSERT_TRUE(addTextAreaFromString(canvasContextOf(*fixture.view), QStringLiteral("pasted")));
        const auto &graphics = fixture.document->graphicsForActiveLayer();
        // Guards the loop below: the size is unsigned, so subtracting 2 from a shorter list would
        // wrap to a huge index.
        ASSERT_GE(graphics.size(), 2u);
        // The last two graphics are the typed text and then the pasted one; with five graphics
        // these are indexes 3 and 4.
        for (std::size_t at = graphics.size() - 2; at < graphics.size(); ++at) {
            auto *area = dynamic_cast<CLVTextArea *>(graphics[at].get());
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->flowAround(), settings.flowAround) << at;
            EXPECT_EQ(area->allowTextLink(), settings.allowTextLink) << at;
        }
    }
}

TEST(CanvasKeyChain, escapeDeselectsAndTrapsTheArrowEvenWithNothingSelectedButDeleteNeedsASelection)
{
    KeyFixture fixture;
    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    EXPECT_EQ(fixture.toolPanel.calls, (std::vector<std::string>{"trapArrow"}));

    // With nothing selected both delete keys are passed on unconsumed and no command is sent.
    EXPECT_FALSE(fixture.press(keyDownEvent(kBackspaceCharacter)));
    EXPECT_FALSE(fixture.press(keyDownEvent(kDeleteFunctionKey)));
    EXPECT_TRUE(fixture.responder.commands.empty());

    fixture.view->selection().selectGraphic(fixture.top);
    EXPECT_TRUE(fixture.press(keyDownEvent(kBackspaceCharacter)));
    EXPECT_TRUE(fixture.press(keyDownEvent(kDeleteFunctionKey)));
    // Both keys send the same command. The responder only records it, so the selection is still
    // there for the second press and for the Escape that follows.
    EXPECT_EQ(fixture.responder.commands, (std::vector<std::string>{"canvas delete:", "canvas delete:"}));

    EXPECT_TRUE(fixture.press(keyDownEvent(kEscapeCharacter)));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
}

TEST(CanvasKeyChain, tabAndShiftTabStepOnlyTheFirstSelectedGraphicOfTheActiveLayer)
{
    KeyFixture fixture;
    fixture.makeHistory();
    const auto &graphics = fixture.document->graphicsForActiveLayer();
    // Three graphics are needed for index 2 below, and they keep the first and the last apart from
    // the one between.
    ASSERT_GE(graphics.size(), 3u);
    // Reads the live list at each call and sees the active layer only, so a selected guide line
    // does not show up in it.
    const auto selectedIndexes = [&] {
        std::vector<std::size_t> indexes;
        for (std::size_t i = 0; i < graphics.size(); ++i)
            if (graphics[i]->selected())
                indexes.push_back(i);
        return indexes;
    };

    // None selected: Tab takes the first, Shift-Tab the last.
    EXPECT_TRUE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(keyChainUndoName(*fixture.document), QStringLiteral("Step Selection"));
    // Shift-Tab from the first graphic would also end at the last, so only a cleared selection
    // shows the case of none selected.
    fixture.view->selection().clearSelection();
    EXPECT_TRUE(fixture.press(keyDownEvent(kBacktabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{graphics.size() - 1}));
    // From the last, Tab wraps to the first; from the first, Shift-Tab wraps to the last.
    EXPECT_TRUE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(fixture.press(keyDownEvent(kBacktabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{graphics.size() - 1}));

    // With two selected only the first in painting order steps on.
    fixture.view->selection().clearSelection();
    // Selected in the reverse of painting order, to show that painting order decides: 0 steps on
    // to 1 while 2 stays, which gives {1, 2}.
    fixture.view->selection().selectGraphic(graphics[2]);
    fixture.view->selection().selectGraphic(graphics[0]);
    EXPECT_TRUE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{1, 2}));

    // A graphic of another layer selected counts as none of the active layer.
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphic(fixture.guideLine);
    EXPECT_TRUE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_EQ(selectedIndexes(), (std::vector<std::size_t>{0}));

    // Return and Enter deselect everything.
    EXPECT_TRUE(fixture.press(keyDownEvent(kReturnCharacter)));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    fixture.view->selection().selectGraphic(graphics[1]);
    EXPECT_TRUE(fixture.press(keyDownEvent(kEnterCharacter)));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
}

TEST(CanvasKeyChain, tabInAnEmptyActiveLayerIsNotConsumed)
{
    KeyFixture fixture;
    auto empty = std::make_shared<CLVLayer>();
    empty->setLayerName(QStringLiteral("Empty"));
    empty->setLayerLoaded(true);
    std::vector<std::shared_ptr<CLVLayer>> layers = fixture.document->layers();
    layers.push_back(empty);
    // The layer joins the document before it is made active, as setActiveLayer is given only a
    // plain pointer to it.
    fixture.document->setLayers(layers);
    fixture.document->setActiveLayer(empty.get());
    EXPECT_FALSE(fixture.press(keyDownEvent(kTabCharacter)));
    EXPECT_FALSE(fixture.press(keyDownEvent(kBacktabCharacter)));
}

TEST(CanvasKeyChain, zoomKeysSetThePresetsWithAnyModifierUnlessTheZoomStandsAtItsMaximum)
{
    struct Row {
        const char *name;
        char16_t key;
        std::uint64_t flags;
        // Zoom in percent after the key, starting from 300.
        double expected;
    };
    // The presets do not depend on the starting zoom, the steps do: 300 × 1.5 = 450 and 300 × 0.75
    // = 225. No row expects 300, so a key without effect fails.
    const Row rows[] = {
        {"1", u'1', 0, 100},
        {"1 with Command", u'1', kCommandKeyModifierFlag, 100},
        {"1 with Control", u'1', kControlKeyModifierFlag, 100},
        {"!", u'!', kShiftKeyModifierFlag, 100},
        {"@", u'@', 0, 50},
        {"#", u'#', 0, 25},
        {"$", u'$', 0, 12.5},
        {"2", u'2', 0, 200},
        {"6", u'6', 0, 600},
        {"i zooms in by half", u'i', 0, 450},
        {"+ zooms in by half", u'+', 0, 450},
        {"O zooms out by a quarter", u'O', 0, 225},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, so that no zoom carries over into the next.
        KeyFixture fixture;
        fixture.controller->setZoomPercent(300);
        EXPECT_TRUE(fixture.press(keyDownEvent(row.key, row.flags)));
        EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), row.expected);
    }

    KeyFixture fixture;
    // At both values the key is consumed yet the zoom stays; 47998 below is already far enough
    // from the maximum for "1" to work.
    for (const double stuck : {47999.0, 48000.0}) {
        fixture.controller->setZoomPercent(stuck);
        EXPECT_TRUE(fixture.press(keyDownEvent(u'1')));
        EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), stuck);
    }
    fixture.controller->setZoomPercent(47998);
    EXPECT_TRUE(fixture.press(keyDownEvent(u'1')));
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 100);
    // The digit 7 has no preset and is passed on.
    EXPECT_FALSE(fixture.press(keyDownEvent(u'7')));
}

TEST(CanvasKeyChain, tangentKeysConsumeWhileEndsSnapWithASelectionUntilTheKeyUp)
{
    KeyFixture fixture;
    fixture.keyGrid.snapEndsSwitch = true;
    // Nothing selected: "t" goes on down the chain, and no quick key takes it.
    EXPECT_FALSE(fixture.press(keyDownEvent(u't')));
    fixture.view->selection().selectGraphic(fixture.top);
    // The first entry in lookFor comes from this press, so the "t" without a selection above must
    // have left none.
    EXPECT_TRUE(fixture.press(keyDownEvent(u't')));
    EXPECT_TRUE(fixture.press(keyDownEvent(u'n')));
    EXPECT_TRUE(fixture.press(keyDownEvent(u'p')));
    // Releasing the key adds the closing None; "n" and "p" both look for the normal, hence its two
    // entries.
    fixture.view->keyChain().keyUp(keyDownEvent(u'p'), false);
    EXPECT_EQ(fixture.keyGrid.lookFor, (std::vector<SnapLookFor>{SnapLookFor::Tangent, SnapLookFor::Normal,
                                                                 SnapLookFor::Normal, SnapLookFor::None}));
    fixture.keyGrid.snapEndsSwitch = false;
    // The graphic is still selected, so it is the switch alone that lets "t" pass now.
    EXPECT_FALSE(fixture.press(keyDownEvent(u't')));
}

TEST(CanvasKeyChain, dumpAndFunctionKeysSendTheirCommands)
{
    KeyFixture fixture;
    EXPECT_TRUE(fixture.press(keyDownEvent(u'd', kControlKeyModifierFlag)));
    // Shift on top of Control sends the same command with YES as its argument.
    EXPECT_TRUE(fixture.press(keyDownEvent(u'D', kControlKeyModifierFlag | kShiftKeyModifierFlag)));
    // Without Control the key is not consumed, and the list below holds no entry for it.
    EXPECT_FALSE(fixture.press(keyDownEvent(u'd')));
    EXPECT_TRUE(fixture.press(keyDownEvent(kF1FunctionKey)));
    EXPECT_TRUE(fixture.press(keyDownEvent(kF2FunctionKey)));
    EXPECT_EQ(fixture.responder.commands,
              (std::vector<std::string>{"canvas dumpGraphicsLongForm:", "canvas dumpGraphicsLongForm: YES",
                                        "delegate openLayers:", "delegate openGDetails:"}));
}

} // namespace
} // namespace velloran::test
