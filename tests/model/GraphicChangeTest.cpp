// The change protocol's gates (load phase and shown layer, hold-offs, bars and drawers, the
// graphic inspector), the notification of connected graphics, and the undoable toggles.
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "attributes/CLVLock.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::RecordingNotificationObserver;
using test::ShownDocument;

// Drives graphics in a shown document and reads the results from recorders: the view's lists, the
// controller's counters, a notification observer, and the inspector here, which logs calls rather
// than drawing. The ChangeProtocol fixture joins these around one graphic with one connector; its
// tests then set gates open or shut and compare counts. Counts add up through a test, so a later
// expectation includes earlier steps unless a log was cleared. UndoableToggles adds undo groups on
// the same document, so that a change can be run, undone and redone.
class FakeInspector : public GraphicInspectorHost {
public:
    struct Call {
        // Untyped so that layers and graphics fit in one log; it serves for comparing addresses
        // and is not dereferenced.
        const void *target;
        QString property;
    };
    bool sharedPanelVisible() const override { return visible; }
    // Both overloads append to the same list, so a test can read the order of layer and graphic
    // refreshes from the indexes.
    void invalidateGRecWithDocument(CLVDocument *, CLVLayer *, CLVGraphic *target, const QString &property, bool) override
    {
        calls.push_back({target, property});
    }
    void invalidateGRecWithDocument(CLVDocument *, CLVLayer *, CLVLayer *target, const QString &property, bool) override
    {
        calls.push_back({target, property});
    }

    bool visible = true;
    std::vector<Call> calls;
};

class ChangeProtocol : public ::testing::Test {
protected:
    ChangeProtocol()
        : observer({QString::fromLatin1(kGraphicDidChangeNotification), QString::fromLatin1(kGraphicAttributeDidChangeNotification)})
    {
        // Set before the graphic is added, so the refresh caused by the insertion already lands in
        // this log and can be cleared below.
        shown.services.graphicInspector = &inspector;
        graphic = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
        // Connections are reported by tag string, so the connector gets its own tag before it is
        // registered.
        connector->setGraphicTagString(QStringLiteral("C0000000"));
        graphic->registerConnectionFromGraphic(connector);
        // Inserting into a layer refreshes the inspector too; the tests count what follows.
        inspector.calls.clear();
    }

    int didChangePosts() const { return observer.count(QString::fromLatin1(kGraphicDidChangeNotification)); }
    int attributePosts() const { return observer.count(QString::fromLatin1(kGraphicAttributeDidChangeNotification)); }
    // Looks the graphic up by address in the view's list. Nothing in the fixture empties that
    // list, so a true answer sticks for the rest of a test.
    bool repainted() const
    {
        return std::find(shown.view.invalidatedGraphics.begin(), shown.view.invalidatedGraphics.end(), graphic.get())
            != shown.view.invalidatedGraphics.end();
    }

    // Declared before the document, which is given its address: members are destroyed in reverse
    // order, so the inspector outlives the services that point to it.
    FakeInspector inspector;
    ShownDocument shown;
    RecordingNotificationObserver observer;
    std::shared_ptr<CLVGraphic> graphic;
    std::shared_ptr<test::TestConnector> connector = std::make_shared<test::TestConnector>();
};

TEST_F(ChangeProtocol, shownLayerRepaintsNotifiesAndPostsForTheRulers)
{
    shown.view.checkRuler = true;
    graphic->didChange();
    EXPECT_TRUE(repainted());
    EXPECT_EQ(connector->snaps, 1);
    // A fatal check, because front() on an empty record list would be undefined.
    ASSERT_EQ(didChangePosts(), 1);
    // The sender is the document, not the graphic, so observers must filter by document.
    EXPECT_EQ(observer.records().front().object, &shown.document);
    EXPECT_EQ(shown.controller.detailsDrawerSyncs, 0);
    ASSERT_EQ(inspector.calls.size(), 1u);
    EXPECT_EQ(inspector.calls.front().target, graphic.get());
    EXPECT_EQ(inspector.calls.front().property, QStringLiteral("gDrawGraphic"));
}

TEST_F(ChangeProtocol, hiddenOrUnloadedLayerOnlyRefreshesTheInspector)
{
    auto hidden = std::make_shared<CLVLayer>();
    shown.document.insertLayer(hidden, 1);
    hidden->setLayerState(LayerState::Off);
    // ShowAll lets layers other than the active one show, so the Off state is what keeps this one
    // hidden.
    shown.document.setLayerSelect(LayerSelectMode::ShowAll);
    auto other = graphicWithBounds(Rect(0, 0, 10, 10));
    hidden->insertGraphic(other, 0);
    other->registerConnectionFromGraphic(connector);
    // With ruler marks wanted a post would be due, so a count of 0 comes from the layer gate and
    // not from an idle ruler.
    shown.view.checkRuler = true;
    inspector.calls.clear();

    other->didChange();
    EXPECT_EQ(connector->snaps, 0);
    EXPECT_TRUE(shown.view.invalidatedGraphics.empty());
    EXPECT_EQ(didChangePosts(), 0);
    EXPECT_EQ(inspector.calls.size(), 1u);

    // The graphic's own, active layer while the document is still loading.
    shown.document.setDocLoadPhase(6);
    graphic->didChange();
    EXPECT_EQ(connector->snaps, 0);
    EXPECT_EQ(didChangePosts(), 0);
    // The same call on the same graphic now posts: the count goes from 0 to 1, which pins the
    // earlier silence on the load phase alone.
    shown.document.setDocLoadPhase(kDocLoadPhaseVisibleLayersIn);
    graphic->didChange();
    EXPECT_EQ(didChangePosts(), 1);
}

// Ruler marks, an open drawer and a selected graphic are all in place, so the hold-off is the one
// thing that can stop the post and the drawer sync. Repainting does not depend on it.
TEST_F(ChangeProtocol, sizeHoldOffRepaintsButPostsNothing)
{
    shown.controller.sizeHoldOff = true;
    shown.view.checkRuler = true;
    shown.controller.detailsDrawer = true;
    shown.view.selection = {graphic};
    graphic->didChange();
    EXPECT_TRUE(repainted());
    EXPECT_EQ(didChangePosts(), 0);
    EXPECT_EQ(shown.controller.detailsDrawerSyncs, 0);
}

// Three calls share one counter: not selected leaves 0, selected with the drawer open gives 1, and
// selected with the drawer closed stays at 1.
TEST_F(ChangeProtocol, detailsDrawerSyncsForASelectedGraphicWhenNoRulerMarksAreWanted)
{
    shown.controller.detailsDrawer = true;
    graphic->didChange();
    EXPECT_EQ(shown.controller.detailsDrawerSyncs, 0) << "not selected";
    shown.view.selection = {graphic};
    graphic->didChange();
    EXPECT_EQ(shown.controller.detailsDrawerSyncs, 1);
    shown.controller.detailsDrawer = false;
    graphic->didChange();
    EXPECT_EQ(shown.controller.detailsDrawerSyncs, 1);
    EXPECT_EQ(didChangePosts(), 0);
}

TEST_F(ChangeProtocol, offScreenGraphicIsNotRepainted)
{
    // The visible area starts at 500, 500 while the graphic ends at 10, 10, so they cannot meet.
    // The connector is still told, since its layout depends on the change and not on what is in
    // view.
    shown.view.visibleRect = Rect(500, 500, 100, 100);
    graphic->didChange();
    EXPECT_FALSE(repainted());
    EXPECT_EQ(connector->snaps, 1);
}

// Either the bar or the drawer is enough for one post, having both open does not double it, and
// the hold-off overrides both. Every row sets all three flags, so nothing carries over from the
// row before.
TEST_F(ChangeProtocol, attributeNotificationNeedsTheBarOrTheLayersDrawer)
{
    struct Row {
        const char *name;
        bool bar;
        bool layersDrawer;
        bool attributesHoldOff;
        int posts;
    } const rows[] = {
        {"nothing open", false, false, false, 0},
        {"attribute bar", true, false, false, 1},
        {"layers drawer", false, true, false, 1},
        {"both, held off", true, true, true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Restarts the count, so that each row's expected posts stand alone.
        observer.clear();
        shown.controller.attributesBar = row.bar;
        shown.controller.layersDrawer = row.layersDrawer;
        shown.controller.attributesHoldOff = row.attributesHoldOff;
        graphic->didChangeAttribute();
        EXPECT_EQ(attributePosts(), row.posts);
        // back() needs at least one record, so rows that expect no post skip the sender check.
        if (row.posts) {
            EXPECT_EQ(observer.records().back().object, &shown.document);
        }
    }
}

TEST_F(ChangeProtocol, withoutADocumentOnlyTheCachesDrop)
{
    auto loose = graphicWithBounds(Rect(0, 0, 10, 10));
    loose->registerConnectionFromGraphic(connector);
    // The bounds are made valid first; otherwise the check for invalid bounds below would pass
    // even if the change dropped nothing.
    loose->makeBoundsValid();
    loose->didChangeAttribute();
    EXPECT_FALSE(loose->hiddenBoundsValid());
    EXPECT_EQ(connector->snaps, 0);
    EXPECT_TRUE(inspector.calls.empty());
    EXPECT_TRUE(observer.records().empty());
}

// One move gives two log entries, the layer's under the drawing property and the graphic's under
// its own. Once the panel is hidden, a second move leaves the total at 2.
TEST_F(ChangeProtocol, inspectorHearsOfMovesFirstForTheLayerThenForTheGraphic)
{
    graphic->didMoveWithVector(1, 1);
    ASSERT_EQ(inspector.calls.size(), 2u);
    EXPECT_EQ(inspector.calls[0].target, shown.layer.get());
    EXPECT_EQ(inspector.calls[0].property, QStringLiteral("gDrawGraphic"));
    EXPECT_EQ(inspector.calls[1].target, graphic.get());
    EXPECT_EQ(inspector.calls[1].property, QStringLiteral("GProperty_1"));
    inspector.visible = false;
    graphic->didMoveWithVector(1, 1);
    EXPECT_EQ(inspector.calls.size(), 2u);
}

TEST_F(ChangeProtocol, connectedGraphicsAreToldOnceAndFlowingTextReflows)
{
    // The fixture has already registered this connector, so it is now registered twice, yet a
    // single change must snap it once.
    graphic->registerConnectionFromGraphic(connector); // attached by both ends
    auto text = graphicWithBounds<test::TestTextArea>(Rect(100, 100, 10, 10));
    text->setGraphicTagString(QStringLiteral("D0000000"));
    graphic->registerConnectionFromGraphic(text);
    graphic->registerConnectionFromGraphic(graphic); // a graphic never re-lays itself out

    // Spans 5 to 15 on both axes and so overlaps the graphic's 0 to 10. The next text shares the
    // place but disallows links, and the third lies far off, so each of those two fails a
    // different condition for reflow.
    auto near = graphicWithBounds<test::TestTextArea>(Rect(5, 5, 10, 10));
    auto nearNoLink = graphicWithBounds<test::TestTextArea>(Rect(5, 5, 10, 10));
    nearNoLink->allowLink = false;
    auto far = graphicWithBounds<test::TestTextArea>(Rect(500, 500, 10, 10));
    shown.view.flowingTexts = {near, nearNoLink, far};

    graphic->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(connector->snaps, 1);
    EXPECT_EQ(text->changes, 1);
    EXPECT_TRUE(near->needsReflow);
    EXPECT_FALSE(nearNoLink->needsReflow);
    EXPECT_FALSE(far->needsReflow);
    EXPECT_EQ(shown.view.dirtyRects.size(), 2u);
}

// Each text tells the other when it changes, so without a stop the calls would recurse until the
// stack ran out. The limit of 100 is deliberately loose: the test asks that the second text hears
// of the change and that the telling ends, not for an exact count.
TEST_F(ChangeProtocol, textAreasToldInACycleStop)
{
    auto first = shown.add(graphicWithBounds<test::TestTextArea>(Rect(0, 0, 10, 10)));
    auto second = shown.add(graphicWithBounds<test::TestTextArea>(Rect(0, 0, 10, 10)));
    first->setGraphicTagString(QStringLiteral("10000000"));
    second->setGraphicTagString(QStringLiteral("20000000"));
    first->registerConnectionFromGraphic(second);
    second->registerConnectionFromGraphic(first);
    first->didChange();
    EXPECT_GT(second->changes, 0);
    EXPECT_LT(second->changes, 100);
}

// --- undoable toggles ----------------------------------------------------------------------------

class UndoableToggles : public ChangeProtocol {
protected:
    UndoManager &undo() { return shown.document.undoManager(); }
    // Runs the change inside one undo group, so a single undo takes back all of it. The name is
    // set after the change and before the group closes, and therefore replaces any name the change
    // set itself; a null name leaves that one in place.
    template <class Step>
    void step(const char *name, Step change)
    {
        undo().beginUndoGrouping();
        change();
        if (name)
            undo().setActionName(QString::fromLatin1(name));
        undo().endUndoGrouping();
    }
};

TEST_F(UndoableToggles, cloaksUndoAndRedoWithoutRenamingTheStep)
{
    // Selection matters for the dirty rectangle expected below.
    graphic->setSelected(true);
    step("Cloak Vertices", [this] { graphic->performCloakVertices(); });
    EXPECT_TRUE(graphic->cloakVertices());
    EXPECT_EQ(shown.view.onScreenUpdates, 1);
    EXPECT_EQ(shown.view.dirtyRects.size(), 1u) << "a selected graphic shows its cloak in its handles";

    ASSERT_TRUE(undo().undo());
    EXPECT_FALSE(graphic->cloakVertices());
    // The group's name must survive undo and redo, so the cloak methods must not set a name of
    // their own while they are replayed.
    EXPECT_EQ(undo().redoActionName(), QStringLiteral("Cloak Vertices"));
    ASSERT_TRUE(undo().redo());
    EXPECT_TRUE(graphic->cloakVertices());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Cloak Vertices"));

    // Two changes in one group check the order of undoing. Taken back last to first, the uncloak
    // returns to cloaked and the cloak then returns to uncloaked, ending at false; first to last
    // would end at true.
    step("Uncloak Guidelines", [this] {
        graphic->performCloakGuidelines();
        graphic->performUncloakGuidelines();
    });
    EXPECT_FALSE(graphic->cloakGuidelines());
    ASSERT_TRUE(undo().undo());
    EXPECT_FALSE(graphic->cloakGuidelines());
    EXPECT_TRUE(graphic->cloakVertices());
}

TEST_F(UndoableToggles, lockSwapsBack)
{
    CLVMutableLock locked;
    locked.setMoveLock(true);
    // Shared pointers compare by address, so the checks below ask undo and redo to bring back
    // these very lock objects, not equal copies.
    const auto oldLock = graphic->clvLock();
    const auto newLock = std::make_shared<const CLVLock>(locked);
    step("Lock", [&] { graphic->swapLock(newLock, oldLock); });
    EXPECT_EQ(graphic->clvLock(), newLock);
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(graphic->clvLock(), oldLock);
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(graphic->clvLock(), newLock);
}

TEST_F(UndoableToggles, markCenterOffDisconnectsConnectorsButNotTextLinks)
{
    graphic->setMarkCenter(true);
    graphic->registerConnectionFromGraphic(connector);
    auto second = std::make_shared<test::TestConnector>();
    second->setGraphicTagString(QStringLiteral("E0000000"));
    graphic->registerConnectionFromGraphic(second);
    auto link = std::make_shared<test::TestTextLinkPath>();
    link->setGraphicTagString(QStringLiteral("F0000000"));
    graphic->registerConnectionFromGraphic(link);

    // Arguments are the new value, then the old one. The step is passed no name, so the action
    // name checked below must come from the swap itself.
    step(nullptr, [this] { graphic->swapMarkCenter(false, true); });
    EXPECT_FALSE(graphic->markCenter());
    EXPECT_EQ(connector->disconnects, 1);
    EXPECT_EQ(second->disconnects, 1);
    // Both connectors are gone from the list and the text link's tag remains.
    EXPECT_EQ(graphic->connectedGraphicTagStrings(), std::vector<QString>{QStringLiteral("F0000000")});
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Mark Center"));
    EXPECT_FALSE(graphic->visibleBoundsValid());

    ASSERT_TRUE(undo().undo());
    EXPECT_TRUE(graphic->markCenter());
    ASSERT_TRUE(undo().redo());
    EXPECT_FALSE(graphic->markCenter());
}

TEST_F(UndoableToggles, rotationNeedsARotationAttributeAndTogglesNeedADocument)
{
    // This graphic has a document but was given no rotation attribute, so the call must leave
    // nothing to undo.
    graphic->swapWithUndoRotationRadians(1, 0);
    EXPECT_FALSE(undo().canUndo());

    // Without a document the toggles still take effect at once, but there is no undo manager to
    // record them; the last check confirms that the shown document's manager stayed empty too.
    CLVGraphic loose;
    loose.performCloakVertices();
    EXPECT_TRUE(loose.cloakVertices());
    loose.swapMarkCenter(true, false);
    EXPECT_TRUE(loose.markCenter());
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
} // namespace velloran
