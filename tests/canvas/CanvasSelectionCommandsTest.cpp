// The commands on the selection and their shared frame: deleting across layers with locks, the
// insertion at a key index, and the painting-order moves with their flags.
#include "CanvasTestKinds.h"
#include "ControllerCanvas.h"

#include "attributes/CLVLock.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/arrange/CanvasOrder.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeDocumentGridPair.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>

namespace velloran::test {
namespace {

// Stands in for the receiver of Repeat offers and keeps them in the order they arrive, so tests
// can check both what was offered and that nothing was.
class RecordingRepeatHost : public CanvasRepeatHost {
public:
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override
    {
        offers.push_back({action, enabler, menuName});
    }
    // Each entry is action, enabler, menu title, in that order; tests read them by the indexes 0,
    // 1 and 2.
    std::vector<std::array<QString, 3>> offers;
};

// Three layers "A", "B" and "C" of graphics named by letter, "B" active.
struct LayeredCanvas {
    // Takes the names of each layer from back to front. The layers are set up before the canvas is
    // created on the document, and the graphics are added afterwards through the document.
    LayeredCanvas(const std::vector<QString> &a, const std::vector<QString> &b, const std::vector<QString> &c)
    {
        for (const char *name : {"A", "B", "C"}) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(QString::fromLatin1(name));
            layer->setLayerState(LayerState::On);
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        document->setLayers(layers);
        // The tests select graphics on layers other than the active one, so selecting must not be
        // confined to "B".
        document->setLayerSelect(LayerSelectMode::SelectAll);
        document->setGridPair(&grid);
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        shown = std::make_unique<ControllerCanvas>(*document, palette, &repeat);
        context = &shown->context();
        // The setup must leave no undo step, or a test's undo could take back the fixture's
        // graphics instead of the command under test.
        document->undoManager().disableUndoRegistration();
        const std::array<const std::vector<QString> *, 3> contents{&a, &b, &c};
        for (std::size_t i = 0; i < 3; ++i) {
            // addGraphic puts a graphic on the active layer, so each layer is made active in turn
            // while it is filled.
            document->setActiveLayer(layers[i].get());
            // Squares of 20 at x 10, 40, 70 and so on, with rows at y 10, 60 and 110 for the three
            // layers. Neighbours stay 10 apart, so nothing overlaps unless a test moves it.
            double x = 10;
            for (const QString &name : *contents[i]) {
                auto graphic = makeCanvasGraphic<CanvasTestRect>({{x, 10.0 + 50 * double(i)}, {20, 20}});
                x += 30;
                document->addGraphic(graphic);
                named[name] = graphic;
            }
        }
        // "B" becomes active again while registration is still off, so this change is not a step
        // either.
        document->setActiveLayer(layers[1].get());
        document->undoManager().enableUndoRegistration();
        // The beeper is shared beyond this object and the new one captures this. The one it
        // replaces is kept for the destructor, and the object must stay where it is while its
        // beeper is installed.
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
    }
    // Puts the former beeper back before the members go, since the installed one counts into
    // beeps. Two canvases in one scope work too: they are destroyed in reverse order, so each
    // restores what it found.
    ~LayeredCanvas()
    {
        setCanvasBeeper(previousBeeper);
    }

    // The layer's graphics by name, back to front.
    QString order(std::size_t layer) const
    {
        // Looks each graphic up among the known names by identity. One without a name, such as a
        // group or a crop made by a command, adds nothing to the text, so tests that expect one
        // check the size of the layer as well.
        QString text;
        for (const auto &graphic : layers[layer]->graphics()) {
            for (const auto &[name, known] : named) {
                if (known == graphic)
                    text += name;
            }
        }
        return text;
    }
    // Reads the text one character at a time, so it serves one-letter names only; an unknown
    // letter makes at() throw. The former selection is dropped first, and an empty text leaves
    // nothing selected.
    void select(const QString &names)
    {
        context->selection().clearSelection();
        for (const QChar name : names)
            context->selection().selectGraphic(named.at(QString(name)));
    }
    // Gives the graphic a new lock in place of the one it had, so a second call does not add to
    // the first: both flags have to be passed each time.
    void lock(const QString &name, bool deleteLock, bool sendLock)
    {
        auto lock = std::make_shared<CLVMutableLock>();
        lock->setDeleteLock(deleteLock);
        lock->setSendLock(sendLock);
        named.at(name)->setCLVLock(lock);
    }
    // Closes the step as the event loop would.
    void endStep() { document->undoManager().closeEventGroup(); }

    // The order of the members matters. The canvas holds references to the document, the palette
    // and the repeat host, and the document is given the grid; declared later, each user is
    // destroyed before what it uses.
    FakeDocumentGridPair grid;
    CanvasTestToolPalette palette;
    RecordingRepeatHost repeat;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::vector<std::shared_ptr<CLVLayer>> layers;
    std::unique_ptr<ControllerCanvas> shown;
    // Borrowed from the canvas in shown, and valid for as long as that lives.
    CanvasContext *context = nullptr;
    // Shares ownership of the graphics, so a deleted one can still be looked up and compared.
    // Tests add their own graphics here to make them appear in order().
    std::map<QString, std::shared_ptr<CLVGraphic>> named;
    int beeps = 0;
    std::function<void()> previousBeeper;
};

TEST(CanvasDelete, acrossThreeLayersSkipsTheLockedGraphicKeepsTheActiveLayerAndUndoesInOneStep)
{
    // The selection takes "b" from A, "d" and "e" from B and "g" from C. Only "d" is locked
    // against deleting, so three graphics go and four stay.
    LayeredCanvas canvas({"a", "b"}, {"c", "d", "e"}, {"f", "g"});
    canvas.lock("d", true, false);
    canvas.select("bdeg");
    deleteGraphicsAction(*canvas.context);
    canvas.endStep();

    EXPECT_EQ(canvas.order(0), QStringLiteral("a"));
    EXPECT_EQ(canvas.order(1), QStringLiteral("cd"));
    EXPECT_EQ(canvas.order(2), QStringLiteral("f"));
    // The command has to work on A and C as well; whichever layer it uses on the way, "B" must be
    // active at the end.
    EXPECT_EQ(canvas.document->activeLayer(), canvas.layers[1].get());
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Delete"));
    // One locked graphic among deletable ones is passed over in silence; the beep is for a delete
    // that finds nothing to do.
    EXPECT_EQ(canvas.beeps, 0);

    // A single undo has to bring back graphics on three layers, which proves that the whole delete
    // was one step.
    ASSERT_TRUE(canvas.document->undoManager().undo());
    EXPECT_EQ(canvas.order(0), QStringLiteral("ab"));
    EXPECT_EQ(canvas.order(1), QStringLiteral("cde"));
    EXPECT_EQ(canvas.order(2), QStringLiteral("fg"));
    EXPECT_EQ(canvas.document->activeLayer(), canvas.layers[1].get());
    // The order alone would not show a stale index: each graphic also stores its place in the
    // layer, and after the reinsertion that number must match the position.
    for (std::size_t layer = 0; layer < 3; ++layer) {
        const auto &graphics = canvas.layers[layer]->graphics();
        for (std::size_t i = 0; i < graphics.size(); ++i)
            EXPECT_EQ(graphics[i]->graphicLayerIndex(), Index(i));
    }
    ASSERT_TRUE(canvas.document->undoManager().redo());
    // Redo gives "a", "cd" and "f" again, joined here to one text.
    EXPECT_EQ(canvas.order(0) + canvas.order(1) + canvas.order(2), QStringLiteral("acdf"));
    EXPECT_EQ(canvas.document->activeLayer(), canvas.layers[1].get());
}

// Delete and Send to Front of a whole selection work on it at once: the announcements they make,
// and those of their undo, are as many for ninety graphics as for nine. Working graphic by
// graphic announced every one, which made a large drawing's delete take the square of its size.
TEST(CanvasWholeSelection, deleteAndSendToFrontAnnounceAsOftenForManyGraphicsAsForFew)
{
    const QStringList watched{QStringLiteral("GraphicViewSelectionDidChange"), QStringLiteral("GraphicDidChange"),
                              QStringLiteral("GraphicPaintingOrderDidChange")};
    // Runs both commands on a canvas of the given size and returns four counts: Send to Front, its
    // undo, the delete, its undo.
    const auto announcements = [&](int perLayer) {
        std::array<std::vector<QString>, 3> names;
        // Deals the names out in turn: g0., g3. and g6. go to A, g1. and g4. to B, and so on. The
        // dot ends each name, so that "g1." followed by "0" could not be mistaken for "g10." in
        // the joined order.
        for (int k = 0; k < 3 * perLayer; ++k)
            names[std::size_t(k % 3)].push_back(QStringLiteral("g%1.").arg(k));
        LayeredCanvas canvas(names[0], names[1], names[2]);
        // The map sorts by name, so the list handed to the selection does not follow the painting
        // order for the larger canvas: "g10." comes before "g2.".
        CanvasContext::GraphicList all;
        for (const auto &[name, graphic] : canvas.named)
            all.push_back(graphic);
        std::vector<int> counts;
        // The observer is created for each run, after the selecting, so only the command counts.
        // Closing the step belongs to the measured part, and clearing the records in between keeps
        // the command and its undo apart.
        const auto run = [&](const std::function<void()> &command) {
            RecordingNotificationObserver observer(watched);
            command();
            canvas.endStep();
            counts.push_back(int(observer.records().size()));
            observer.clear();
            EXPECT_TRUE(canvas.document->undoManager().undo());
            counts.push_back(int(observer.records().size()));
        };
        canvas.context->selection().selectGraphics(all);
        run([&] { sendToFront(*canvas.context); });
        // Selects afresh so that the delete starts from the same state at both sizes, whatever the
        // undo before it left selected.
        canvas.context->selection().clearSelection();
        canvas.context->selection().selectGraphics(all);
        const QString before = canvas.order(0) + canvas.order(1) + canvas.order(2);
        run([&] { deleteGraphicsAction(*canvas.context); });
        EXPECT_EQ(canvas.order(0) + canvas.order(1) + canvas.order(2), before);
        EXPECT_EQ(canvas.context->selection().selectedGraphics().size(), all.size()) << "undo selects them all again";
        return counts;
    };
    // Nine graphics against ninety. The counts are compared with each other and not with fixed
    // numbers, so a command may announce more often as long as that does not grow with the
    // selection.
    const std::vector<int> few = announcements(3);
    EXPECT_EQ(announcements(30), few);
}

// The rulers and the tape listen for the selection's change from the canvas as the model sees it
// (its GraphicViewHost): a command's announcement must come from there too, or a delete's undo,
// a paste or a group leaves the rulers' markers standing.
TEST(CanvasDelete, announcesTheSelectionChangeFromTheCanvasTheRulersListenTo)
{
    LayeredCanvas canvas({}, {"a", "b", "c"}, {});
    canvas.select("ab");
    // Starts listening after the first selection; from here on the delete, its undo, the second
    // selection and the grouping are all recorded.
    RecordingNotificationObserver observer({QStringLiteral("GraphicViewSelectionDidChange")});
    deleteGraphicsAction(*canvas.context);
    canvas.endStep();
    // Brings "a" and "b" back, without which "b" could not be selected for the group below.
    ASSERT_TRUE(canvas.document->undoManager().undo());
    canvas.select("bc");
    groupGraphicsAction(*canvas.context);
    canvas.endStep();
    // Without a record the loop below would pass without checking anything.
    ASSERT_FALSE(observer.records().empty());
    // Compares addresses, so the sender has to be the very host object the context hands out;
    // another object that speaks for the same canvas would fail.
    for (const RecordingNotificationObserver::Record &record : observer.records())
        EXPECT_EQ(record.object, static_cast<const void *>(&canvas.context->graphicViewHost()));
}

TEST(CanvasDelete, nothingDeletableBeepsAndLeavesThePreviousStepItsName)
{
    LayeredCanvas canvas({}, {"a", "b"}, {});
    // The two graphics are protected in different ways: "a" by its own lock here, "b" by the lock
    // of its layer further down.
    canvas.lock("a", true, false);
    canvas.select("ab");
    // Makes a real undo step, the order "ba", and names it, so there is an earlier name that a
    // failed delete could overwrite.
    canvas.document->sendGraphic(canvas.named.at("a"), 1);
    canvas.document->undoManager().setActionName(QStringLiteral("Earlier"));
    canvas.endStep();
    canvas.layers[1]->setLayerLock(true);
    deleteGraphicsAction(*canvas.context);
    canvas.endStep();
    // One beep for the command, not one for each of the two graphics it could not delete.
    EXPECT_EQ(canvas.beeps, 1);
    EXPECT_EQ(canvas.order(1), QStringLiteral("ba"));
    // The delete changed nothing, so its name must not land on the step that is still on top.
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Earlier"));
}

TEST(CanvasKeyIndexInsertion, goesAboveContainedTextAndLeavesTheActiveLayer)
{
    LayeredCanvas canvas({"s"}, {"x"}, {});
    auto text = makeCanvasGraphic<CanvasTestTextArea>({{10, 10}, {20, 20}});
    canvas.document->undoManager().disableUndoRegistration();
    // The text has to join layer A behind the active layer's back, so A is made active for the
    // moment and "B" again before registration is turned on.
    canvas.document->setActiveLayer(canvas.layers[0].get());
    canvas.document->addGraphic(text);
    // Ties the text to "s" twice, by the object and by its tag string.
    text->setContainingGraphicO(canvas.named.at("s"));
    text->setContainingGraphicTagString(canvas.named.at("s")->graphicTagString());
    canvas.document->setActiveLayer(canvas.layers[1].get());
    canvas.document->undoManager().enableUndoRegistration();
    canvas.named["t"] = text;

    // These two are not part of the document yet. They get names all the same, so that order() can
    // show where the insertion puts them.
    auto first = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {5, 5}});
    auto second = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {5, 5}});
    canvas.named["1"] = first;
    canvas.named["2"] = second;
    // Index 1 of layer A is the text inside "s": the new graphics go above it, in their order.
    canvas.context->commandServices().insertGraphicsAtKeyIndex({first, second}, 1, canvas.layers[0].get());
    canvas.endStep();
    // Taken literally, index 1 would give "s12t" and part the text from its shape; the insertion
    // has to step over the text.
    EXPECT_EQ(canvas.order(0), QStringLiteral("st12"));
    EXPECT_EQ(canvas.document->activeLayer(), canvas.layers[1].get());

    // Both graphics came in as one step, so one undo removes them and leaves the pair "st" as it
    // was.
    ASSERT_TRUE(canvas.document->undoManager().undo());
    EXPECT_EQ(canvas.order(0), QStringLiteral("st"));
    EXPECT_EQ(canvas.document->activeLayer(), canvas.layers[1].get());
}

TEST(CanvasKeyIndexInsertion, aShapeFollowedByItsTextGoesInAsOnePair)
{
    LayeredCanvas canvas({}, {"x", "y"}, {});
    auto shape = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {50, 50}});
    auto text = makeCanvasGraphic<CanvasTestTextArea>({{5, 5}, {40, 40}});
    canvas.named["s"] = shape;
    canvas.named["t"] = text;
    canvas.document->undoManager().disableUndoRegistration();
    // The shape needs a tag before the text can refer to it. Registration is off so that making
    // the tag is no undo step of its own.
    canvas.document->createTagForGraphic(*shape);
    canvas.document->undoManager().enableUndoRegistration();
    // Here the tag string alone ties the two together, as neither is in the document yet.
    text->setContainingGraphicTagString(shape->graphicTagString());
    // No layer is given, and the pair lands on the active one. Index 1 lies between "x" and "y",
    // and the text must directly follow its shape there.
    canvas.context->commandServices().insertGraphicsAtKeyIndex({shape, text}, 1);
    EXPECT_EQ(canvas.order(1), QStringLiteral("xsty"));
}

// The painting-order moves on one layer of six, "B" active: the selection, the command and the
// order from back to front afterwards.
struct OrderCase {
    const char *selection;
    void (*command)(CanvasContext &);
    const char *after;
    // The undo name the step must carry; empty for Reverse Order, whose step is expected to have
    // none.
    const char *stepName;
};

TEST(CanvasPaintingOrder, movesAsTheTableSays)
{
    // The first moves work against the whole layer: "ace" to the front leaves b, d, f behind it.
    // The selection moves gather the chosen graphics at one of their own places: "acf" to the
    // selection's front becomes a, c, f where "f" was, and to its back a, f, c where "a" was.
    // Reversing "abcd" does not touch "e" and "f".
    const OrderCase cases[] = {
        {"ace", &sendToFront, "bdface", "Send To Front"},
        {"bdf", &sendToBack, "bdface", "Send To Back"},
        {"bd", &sendForward, "acbedf", "Send Forward"},
        // Already at the front: they stay in their order; the graphic behind them still moves.
        {"bef", &sendForward, "acbdef", "Send Forward"},
        {"abd", &sendBackward, "abdcef", "Send Backward"},
        {"acf", &sendSelectionFront, "bdeacf", "Send Selection Front"},
        {"acf", &sendSelectionBack, "afcbde", "Send Selection Back"},
        {"adf", &sendSelectionForward, "bcefda", "Send Selection Forward"},
        {"adf", &sendSelectionBackward, "dfabce", "Send Selection Backward"},
        {"abcd", &sendReverseOrder, "dcbaef", ""},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " -> " + c.after);
        // A new canvas for each row, so that the order, the offers and the undo stack begin empty
        // of earlier moves.
        LayeredCanvas canvas({}, {"a", "b", "c", "d", "e", "f"}, {});
        canvas.select(QString::fromLatin1(c.selection));
        c.command(*canvas.context);
        canvas.endStep();
        EXPECT_EQ(canvas.order(1), QString::fromLatin1(c.after));
        EXPECT_EQ(canvas.document->undoManager().undoActionName(), QString::fromLatin1(c.stepName));
        // Each move offers itself for Repeat, even Reverse Order, which gives its step no name.
        ASSERT_FALSE(canvas.repeat.offers.empty());
        // However many graphics moved, one undo must bring back the full order.
        ASSERT_TRUE(canvas.document->undoManager().undo());
        EXPECT_EQ(canvas.order(1), QStringLiteral("abcdef"));
    }
}

TEST(CanvasPaintingOrder, selectionMovesKeepTheSpecifiedOrders)
{
    // Forward of A (back), B, K (front) gives K, B, A; backward of K (back), A, B gives A, B, K.
    LayeredCanvas forward({}, {"A", "B", "K"}, {});
    forward.select("ABK");
    sendSelectionForward(*forward.context);
    EXPECT_EQ(forward.order(1), QStringLiteral("KBA"));
    // The first canvas is still alive here, so the beeper this one keeps is that of the first;
    // both are put back in turn at the end of the scope.
    LayeredCanvas backward({}, {"K", "A", "B"}, {});
    backward.select("KAB");
    sendSelectionBackward(*backward.context);
    EXPECT_EQ(backward.order(1), QStringLiteral("ABK"));
}

TEST(CanvasPaintingOrder, lockedGraphicsOtherLayersAndTooSmallSelections)
{
    LayeredCanvas canvas({"x", "y"}, {"a", "b", "c"}, {});
    // A send lock without a delete lock: the moves look at this flag alone.
    canvas.lock("a", false, true);
    canvas.select("ab");
    sendToFront(*canvas.context);
    // "a" keeps its place at the back although it was selected, while "b" still goes past "c" to
    // the front.
    EXPECT_EQ(canvas.order(1), QStringLiteral("acb"));
    // A pair on different layers is not reversed; Repeat is still offered, titled by menu and item.
    canvas.select("xc");
    sendReverseOrder(*canvas.context);
    ASSERT_FALSE(canvas.repeat.offers.empty());
    EXPECT_EQ(canvas.repeat.offers.back()[2], QStringLiteral("Arrange -> Reverse Order"));
    EXPECT_EQ(canvas.order(0), QStringLiteral("xy"));
    EXPECT_EQ(canvas.order(1), QStringLiteral("acb"));
    // Selection moves need two graphics: one beeps and offers nothing.
    canvas.select("c");
    // Remembered because the two commands above have already made offers; the refused one must not
    // add to them.
    const std::size_t offers = canvas.repeat.offers.size();
    sendSelectionFront(*canvas.context);
    // The count covers the whole test, so the move with a locked graphic and the refused reversal
    // must both have been silent.
    EXPECT_EQ(canvas.beeps, 1);
    EXPECT_EQ(canvas.repeat.offers.size(), offers);
}

TEST(CanvasPaintingOrder, aMoveThatChangesNothingLeavesThePreviousStepItsName)
{
    LayeredCanvas canvas({}, {"a", "b"}, {});
    canvas.select("b");
    // A move that does change something, "ab" to "ba", to give the undo stack a named step.
    sendToBack(*canvas.context);
    canvas.endStep();
    ASSERT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Send To Back"));
    // "b" is at the back already: nothing moves, and the step before keeps its name.
    sendToBack(*canvas.context);
    canvas.endStep();
    EXPECT_EQ(canvas.order(1), QStringLiteral("ba"));
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Send To Back"));
    // Another command on purpose: repeating Send To Back could not show a name being overwritten,
    // as both names are the same, whereas this one would turn it into "Send Backward".
    sendBackward(*canvas.context);
    canvas.endStep();
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Send To Back"));
}

TEST(CanvasPaintingOrder, repeatOffersTheCommandWithItsEnabler)
{
    LayeredCanvas canvas({}, {"a", "b"}, {});
    canvas.select("a");
    sendToFront(*canvas.context);
    // Exactly one offer for one command, not one for each stage of it.
    ASSERT_EQ(canvas.repeat.offers.size(), 1u);
    // Action and enabler are given as selector names with their colon, the title as the text of
    // the menu item.
    EXPECT_EQ(canvas.repeat.offers[0][0], QStringLiteral("sendToFront:"));
    EXPECT_EQ(canvas.repeat.offers[0][1], QStringLiteral("sendFrontMenuActionEnabled:"));
    EXPECT_EQ(canvas.repeat.offers[0][2], QStringLiteral("Send To Front"));
}

TEST(CanvasPaintingOrder, sendFlagsFollowTheSelection)
{
    using F = CanvasSendFlags;
    const F none{};
    // The flags are told apart by position. The first and third are off for the front graphic "f",
    // the second and fourth for the back graphic "a", and the last four need more than one
    // graphic.
    const F all{true, true, true, true, true, true, true, true};
    struct FlagCase {
        const char *selection;
        F flags;
    };
    // Each row is a selection on layer B and the flags it must give. "ab" cannot go further back,
    // so the second and fourth are off; "bd" leaves gaps and gets all eight. "abcde" is a run at
    // the bottom too, but above four graphics that is no longer looked at.
    const FlagCase cases[] = {
        {"", none},
        {"f", F{false, true, false, true, false, false, false, false}},
        {"a", F{true, false, true, false, false, false, false, false}},
        {"c", F{true, true, true, true, false, false, false, false}},
        // A run at the bottom, a run at the top, scattered, more than four.
        {"ab", F{true, false, true, false, true, false, true, false}},
        {"ef", F{false, true, false, true, false, true, false, true}},
        {"bd", all},
        {"abcde", all},
    };
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.selection);
        LayeredCanvas canvas({"x"}, {"a", "b", "c", "d", "e", "f"}, {});
        canvas.select(QString::fromLatin1(c.selection));
        // The flags are worked out here and merely read afterwards, so this call has to follow the
        // selection.
        canvas.context->menuState().prepareMenus();
        EXPECT_EQ(canvas.context->menuState().sendFlags(), c.flags);
    }
    // Everything send-locked, or a graphic alone on the active layer: no move at all.
    LayeredCanvas locked({}, {"a", "b"}, {});
    locked.lock("a", false, true);
    // "b" is free to move, but it is not selected; what counts is that the selection holds nothing
    // movable.
    locked.select("a");
    locked.context->menuState().prepareMenus();
    EXPECT_EQ(locked.context->menuState().sendFlags(), none);
    LayeredCanvas alone({}, {"a"}, {});
    alone.select("a");
    alone.context->menuState().prepareMenus();
    EXPECT_EQ(alone.context->menuState().sendFlags(), none);
}

TEST(CanvasPaintingOrder, predicatesOfTheArrangePalette)
{
    LayeredCanvas canvas({"x"}, {"a", "b", "c"}, {});
    const auto &g = canvas.named;
    // One graphic that is already at the back is enough to refuse the pair, although "b" alone
    // could move, as the next line shows.
    EXPECT_FALSE(canSendToBackWithGraphics(*canvas.context, {g.at("a"), g.at("b")}));
    EXPECT_TRUE(canSendToBackWithGraphics(*canvas.context, {g.at("b")}));
    // Graphics of different layers have no common back to go to.
    EXPECT_FALSE(canSendToBackWithGraphics(*canvas.context, {g.at("b"), g.at("x")}));
    EXPECT_FALSE(canSendToFrontWithGraphics(*canvas.context, {g.at("c")}));
    EXPECT_TRUE(canSendToFrontWithGraphics(*canvas.context, {g.at("a")}));
    // Turns the answer for "b", true a few lines above, into false with nothing else changed.
    canvas.lock("b", false, true);
    EXPECT_FALSE(canSendToBackWithGraphics(*canvas.context, {g.at("b")}));
}

TEST(CanvasCropAndFrame, theFrontGraphicsBecomeTheCompoundsPathsInPlace)
{
    struct CropCase {
        const char *selection;
        bool framed;
        // The name of the graphic that must become the frame path; empty in the crop row, where it
        // is not read.
        const char *framePath;
        const char *cropPath;
        const char *stepName;
        // What order() shows afterwards: the unselected graphics, as the new compound has no name.
        const char *left;
    };
    // The frontmost of the selected graphics becomes the crop path and, for a frame, the next one
    // behind it the frame path: of "abc" these are "c" and "b", of "ab" they are "b" and "a".
    const CropCase cases[] = {
        {"abc", false, "", "c", "Crop", "d"},
        {"abc", true, "b", "c", "Frame", "d"},
        {"ab", true, "a", "b", "Frame", "cd"},
    };
    for (const CropCase &c : cases) {
        SCOPED_TRACE(c.stepName);
        LayeredCanvas canvas({}, {"a", "b", "c", "d"}, {});
        canvas.select(QString::fromLatin1(c.selection));
        if (c.framed)
            frameGraphics(*canvas.context);
        else
            cropGraphics(*canvas.context);
        canvas.endStep();
        const auto &graphics = canvas.layers[1]->graphics();
        // The compound takes the front path's place; the graphics not selected stay in front.
        EXPECT_EQ(canvas.order(1), QString::fromLatin1(c.left));
        // The graphics left over plus the one compound. Checked before the access to the first
        // element below.
        ASSERT_EQ(graphics.size(), std::strlen(c.left) + 1);
        // With the selected graphics gone from the back of the layer, the compound is at index 0
        // and the rest follows.
        auto crop = std::dynamic_pointer_cast<CLVCrop>(graphics[0]);
        ASSERT_TRUE(crop);
        // The paths stay members of the compound: cropping "abc" gives three members, not two.
        EXPECT_EQ(crop->groupArray().size(), std::strlen(c.selection));
        EXPECT_EQ(crop->cropPath(), canvas.named.at(QString::fromLatin1(c.cropPath)));
        if (c.framed) {
            // A frame is a crop of a more special type, so the cast tells the two commands'
            // results apart.
            auto *frame = dynamic_cast<CLVFrame *>(crop.get());
            ASSERT_NE(frame, nullptr);
            // The frame refers to its path by tag, while the crop path above is compared as an
            // object. A missing tag becomes an empty text and so fails the comparison.
            EXPECT_EQ(frame->framePathTagString().value_or(QString()), canvas.named.at(QString::fromLatin1(c.framePath))->graphicTagString());
        }
        EXPECT_EQ(canvas.context->selection().selectedGraphics().size(), 1u);
        EXPECT_EQ(canvas.document->undoManager().undoActionName(), QString::fromLatin1(c.stepName));
        ASSERT_TRUE(canvas.document->undoManager().undo());
        EXPECT_EQ(canvas.order(1), QStringLiteral("abcd"));
    }
    // Fewer than two graphics: nothing.
    LayeredCanvas one({}, {"a", "b"}, {});
    one.select("a");
    cropGraphics(*one.context);
    EXPECT_EQ(one.order(1), QStringLiteral("ab"));
}

// Ungroup announces its new selection once more after its own hold is released, unless the
// caller holds the syncs (a compound edit around it), whose release resyncs instead. The
// selection changes themselves announce as they do for any command, hold or not.
TEST(CanvasUngroup, announcesTheSelectionOnceUnlessTheCallerHoldsTheSyncs)
{
    // Ungroups once, with or without a hold around it, and returns how many announcements the
    // command itself made.
    const auto ungroupAnnouncements = [](bool outerHold) {
        LayeredCanvas canvas({}, {"a", "b", "c"}, {});
        canvas.select("ab");
        groupGraphicsAction(*canvas.context);
        canvas.endStep();
        // The new group and "c": confirms that there is something to take apart.
        EXPECT_EQ(canvas.layers[1]->graphics().size(), 2u);
        // Installed after the grouping, whose own announcements would otherwise be counted.
        RecordingNotificationObserver observer({QStringLiteral("GraphicViewSelectionDidChange")});
        if (outerHold)
            canvas.context->syncHoldOff()->pushHoldOffSync(HoldOffLevel::Full);
        unGroupGraphicsAction(*canvas.context);
        // Read before the hold is released, because the release may announce as well and that is
        // not the command's doing.
        const int count = int(observer.records().size());
        if (outerHold)
            canvas.context->syncHoldOff()->popHoldOffSync();
        canvas.endStep();
        // The members return to the group's place, behind "c", whether or not the caller holds the
        // syncs.
        EXPECT_EQ(canvas.order(1), QStringLiteral("abc"));
        EXPECT_EQ(canvas.context->selection().selectedGraphics().size(), 2u);
        EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Ungroup"));
        return count;
    };
    // Compares two runs instead of fixing a number: the difference is the one extra announcement
    // after the command's own release.
    EXPECT_EQ(ungroupAnnouncements(false), ungroupAnnouncements(true) + 1);
}

// A faded group taken apart: members that show the same faded alone take its opacity (a
// graphic in its colour, a group in its own opacity), and undo gives it back; members that would
// show through each other keep their group.
TEST(CanvasUngroup, aFadedGroupHandsItsOpacityToItsMembersOrStaysWhole)
{
    // A graphic without a line colour falls back to the default colour, so the helper gives a
    // value in any case.
    const auto lineAlpha = [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic->graphicStyle()->lineColor().value_or(Color()).alpha;
    };
    LayeredCanvas canvas({}, {"a", "b", "c"}, {});
    // Kept as the base for the comparisons, so the test does not depend on the line opacity a new
    // graphic starts with.
    const double before = lineAlpha(canvas.named.at(QStringLiteral("a")));
    canvas.select("bc");
    groupGraphicsAction(*canvas.context);
    canvas.endStep();
    canvas.context->selection().clearSelection();
    // After the first grouping the layer holds "a" and the new group, and the group is the one in
    // front. Grouping these two gives an outer group with "a" and an inner group as members.
    canvas.context->selection().selectGraphic(canvas.layers[1]->graphics().back());
    canvas.context->selection().selectGraphic(canvas.named.at(QStringLiteral("a")));
    groupGraphicsAction(*canvas.context);
    canvas.endStep();
    ASSERT_EQ(canvas.layers[1]->graphics().size(), 1u);
    const std::shared_ptr<CLVGroup> outer = CLVGroup::asGroup(canvas.layers[1]->graphics().front());
    ASSERT_TRUE(outer);
    outer->setGroupOpacity(0.5);
    // The inner group lies in front of "a", so it is the last member.
    const std::shared_ptr<CLVGroup> inner = CLVGroup::asGroup(outer->groupArray().back());
    ASSERT_TRUE(inner);
    inner->setGroupOpacity(0.8);

    canvas.context->selection().clearSelection();
    canvas.context->selection().selectGraphic(outer);
    unGroupGraphicsAction(*canvas.context);
    canvas.endStep();
    ASSERT_EQ(canvas.layers[1]->graphics().size(), 2u);
    // The plain graphic takes the 0.5 into its line colour, as it has no group opacity to hold it.
    EXPECT_DOUBLE_EQ(lineAlpha(canvas.named.at(QStringLiteral("a"))), before * 0.5);
    // The inner group multiplies its own opacity with the outer one: 0.8 times 0.5 is 0.4, and its
    // members' colours need no change.
    EXPECT_DOUBLE_EQ(inner->groupOpacity(), 0.4);
    ASSERT_TRUE(canvas.document->undoManager().undo());
    // Undo must restore both sides: the outer group with its 0.5, and the members with the values
    // they had before the fade was handed down.
    EXPECT_EQ(canvas.layers[1]->graphics().size(), 1u);
    EXPECT_DOUBLE_EQ(lineAlpha(canvas.named.at(QStringLiteral("a"))), before);
    EXPECT_DOUBLE_EQ(inner->groupOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(outer->groupOpacity(), 0.5);

    // Once "a" is moved over the inner group the members overlap: the group stays whole.
    canvas.named.at(QStringLiteral("a"))->setHiddenBounds({{45, 60}, {20, 20}});
    // With "a" now spanning x 45 to 65 and "b" 40 to 60 in the same row, the two share a strip of
    // 15. The bounds are invalidated after the change so that the new place is what counts.
    canvas.named.at(QStringLiteral("a"))->invalidateBounds();
    canvas.context->selection().clearSelection();
    canvas.context->selection().selectGraphic(outer);
    unGroupGraphicsAction(*canvas.context);
    canvas.endStep();
    ASSERT_EQ(canvas.layers[1]->graphics().size(), 1u);
    EXPECT_EQ(outer->groupArray().size(), 2u);
    // The refused ungroup leaves the outer group selected, as it was before the command.
    ASSERT_EQ(canvas.context->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(canvas.context->selection().selectedGraphics().front(), outer);
    // No opacity may have been handed down before the refusal: a member already faded would show
    // too pale inside the group that still fades it.
    EXPECT_DOUBLE_EQ(lineAlpha(canvas.named.at(QStringLiteral("a"))), before);
    EXPECT_DOUBLE_EQ(inner->groupOpacity(), 0.8);
}

} // namespace
} // namespace velloran::test
