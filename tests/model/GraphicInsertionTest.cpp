// Graphics entering, leaving, changing layer and changing places through the document: every
// step undone and redone, with the layers' bookkeeping checked after each; and what each
// primitive tells the canvas, the window and the observers.
#include "model/grids/CLVGridPair.h"
#include "GraphicInsertionFixture.h"

#include "support/RecordingNotificationObserver.h"

#include <functional>

namespace velloran {
namespace {

using test::GraphicInsertionFixture;
using test::InsertionTestGuideLine;
using test::InsertionTestText;
using test::RecordingNotificationObserver;

// Both names are watched by one observer where their order matters, since its records then form a
// single sequence.
const QString kDidChange = QStringLiteral("GraphicDidChange");
const QString kSelection = QStringLiteral("GraphicViewSelectionDidChange");

class GraphicInsertion : public GraphicInsertionFixture {};

// One fixture walked through a sequence of edits. After each edit the layers read as expected;
// undo brings back the state before it and redo the state after it, under the step's name.
TEST_F(GraphicInsertion, everyStepUndoesAndRedoesWithLayersNumberedByPosition)
{
    fill(*upper, QStringLiteral("a b c"));
    fill(*lower, QStringLiteral("x y"));
    // The pair, the prepared set and the placed graphic are made before the table because more
    // than one step, or the checks at the end, need the very same objects.
    const auto pair = makePair(QStringLiteral("s"), QStringLiteral("t"));
    const CLVDocument::GraphicList prepared{make(QStringLiteral("p")), make(QStringLiteral("q"))};
    const auto placed = make(QStringLiteral("g"));
    // These look a graphic up by name when an edit runs, not when the table is built. The graphic
    // d, for one, does not exist until the second step has run.
    const auto up = [this](const char *name) { return named(*upper, QString::fromLatin1(name)); };
    const auto down = [this](const char *name) { return named(*lower, QString::fromLatin1(name)); };

    struct Step {
        const char *name;
        std::function<void()> edit;
        const char *upperAfter;
        const char *lowerAfter;
    };
    // Each row starts from the result of the one before. An index of -1 leaves the place to the
    // direction: a moves down from the back of upper to the front of lower, "x d y a", and x moves
    // up to the back of upper, "x c e", so each lands at the edge facing the layer it left.
    // Sending s to 3 in "x s t c e" counts without the pair: "x c e" has its end at 3, so the
    // result is "x c e s t".
    const Step steps[] = {
        {"insert past the end goes to the front", [&] { document.insertGraphic(make(QStringLiteral("e")), 99); },
         "a b c e", "x y"},
        {"insert in the middle", [&] { document.insertGraphic(make(QStringLiteral("d")), 1); }, "a d b c e", "x y"},
        {"remove", [&] { document.removeGraphic(up("b")); }, "a d c e", "x y"},
        {"move to a lower layer at an index", [&] { document.moveGraphic(up("d"), lower.get(), 1); }, "a c e", "x d y"},
        {"move down by direction lands at the front", [&] { document.moveGraphic(up("a"), lower.get(), -1); }, "c e",
         "x d y a"},
        {"move up by direction lands at the back", [&] { document.moveGraphic(down("x"), upper.get(), -1); }, "x c e",
         "d y a"},
        {"send to the front", [&] { document.sendGraphic(up("x"), 5); }, "c e x", "d y a"},
        {"send back", [&] { document.sendGraphic(up("x"), 0); }, "x c e", "d y a"},
        {"insert a shape with its text", [&] { document.insertConnectedGraphicPair(pair, 1); }, "x s t c e", "d y a"},
        {"send a shape with its text forward", [&] { document.sendGraphic(up("s"), 3); }, "x c e s t", "d y a"},
        {"remove a shape takes its text", [&] { document.removeGraphic(up("s")); }, "x c e", "d y a"},
        {"insert a prepared set", [&] { document.insertPreparedGraphics(prepared, 1); }, "x p q c e", "d y a"},
        {"remove a prepared set", [&] { document.removePreparedGraphics(prepared, 1); }, "x c e", "d y a"},
        {"place a graphic out of a group", [&] { document.placeGraphic(placed, lower.get(), kNotFound, upper.get()); },
         "x c e", "g d y a"},
    };

    UndoManager &undo = document.undoManager();
    // The layers are not reset between rows. A row ends with a redo, which leaves them in the
    // state that the next row's expected orders build on.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Read from the layer and not from the table, and compared again after the undo. The
        // expected texts hold no "!", so a graphic whose layer or index was left wrong by an edit,
        // an undo or a redo fails the comparison too.
        const std::string upperBefore = order(*upper);
        const std::string lowerBefore = order(*lower);
        // The row's name becomes the undo action's name, which lets the checks below tell that
        // undo and redo reached this step and not a neighbouring one.
        step(QString::fromLatin1(s.name), s.edit);
        EXPECT_EQ(order(*upper), s.upperAfter);
        EXPECT_EQ(order(*lower), s.lowerAfter);
        EXPECT_EQ(undo.undoActionName(), QString::fromLatin1(s.name));

        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(order(*upper), upperBefore);
        EXPECT_EQ(order(*lower), lowerBefore);
        EXPECT_EQ(undo.redoActionName(), QString::fromLatin1(s.name));

        ASSERT_TRUE(undo.redo());
        EXPECT_EQ(order(*upper), s.upperAfter);
        EXPECT_EQ(order(*lower), s.lowerAfter);
    }
    // Every graphic still in a layer belongs to the document; those taken out do not.
    for (const auto &layer : {upper, lower}) {
        for (const auto &graphic : layer->graphics())
            EXPECT_EQ(graphic->graphicDocument(), &document) << graphic->nameGraphic()->toStdString();
    }
    // The pair left through removeGraphic, which clears the document. The prepared set is not
    // asked the same, because removePreparedGraphics leaves the document in place.
    EXPECT_EQ(pair[0]->graphicDocument(), nullptr);
    EXPECT_EQ(pair[1]->graphicDocument(), nullptr);
}

TEST_F(GraphicInsertion, insertionTagsConnectsAndAnnounces)
{
    struct Case {
        const char *name;
        bool holdOff;
        bool drawerOpen;
        int notifications;
        int drawerSyncs;
    };
    // The notifications figure holds for each of the two names, not for their sum. The last row
    // has the drawer open as well, to show that the hold-off wins over it.
    const Case cases[] = {
        {"plain", false, false, 1, 0},
        {"layers drawer open", false, true, 1, 1},
        {"palette syncs held off", true, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controller.sizeHoldOff = c.holdOff;
        controller.layersDrawer = c.drawerOpen;
        // The controller and the view serve all rows, so their counts have to start from nothing
        // in each.
        controller.layersDrawerSyncs = 0;
        view.onScreen.clear();
        RecordingNotificationObserver observer({kDidChange, kSelection});
        auto connector = make<test::InsertionTestConnector>(QStringLiteral("c"));
        auto graphic = make(QStringLiteral("n"));
        // This tells only the graphic about the connector. The connector hears of it when the
        // graphic enters the document, which is why its count is expected to be one after the
        // insertion and not before.
        graphic->registerConnectionFromGraphic(connector);

        document.insertGraphic(graphic, 0);
        EXPECT_FALSE(graphic->graphicTagString().isEmpty());
        EXPECT_EQ(graphic->graphicDocument(), &document);
        EXPECT_EQ(graphic->graphicView(), &view);
        EXPECT_EQ(connector->registrations, 1);
        // The canvas is told of the new graphic in every row: the hold-off silences announcements
        // and drawer syncs, not the drawing.
        ASSERT_EQ(view.onScreen.size(), 1u);
        EXPECT_EQ(view.onScreen[0], graphic.get());
        EXPECT_EQ(observer.count(kDidChange), c.notifications);
        EXPECT_EQ(observer.count(kSelection), c.notifications);
        if (c.notifications > 0) {
            EXPECT_EQ(observer.records().back().name, kSelection) << "the selection change comes last";
            EXPECT_EQ(observer.records().back().object, &document);
        }
        EXPECT_EQ(controller.layersDrawerSyncs, c.drawerSyncs);

        // Starts the count again, so that the removal is measured apart from the insertion.
        observer.clear();
        document.removeGraphic(graphic);
        EXPECT_EQ(observer.count(kDidChange), c.notifications) << "removal announces the same way";
        EXPECT_EQ(observer.count(kSelection), c.notifications);
        EXPECT_EQ(connector->unregistrations, 1);
    }
}

TEST_F(GraphicInsertion, undoneRemovalKeepsTagAndReturnsToItsOwnLayer)
{
    fill(*lower, QStringLiteral("x y"));
    auto graphic = make(QStringLiteral("n"));
    step(QStringLiteral("Add"), [&] { document.insertGraphic(graphic, 0); });
    // Taken after the insertion, since inserting may give a graphic a new tag.
    const QString tag = graphic->graphicTagString();
    // Makes the other layer active before the deletion. An undo that inserted into the active
    // layer would then put n into lower, and the orders below would show it.
    document.setActiveLayer(lower.get());
    step(QStringLiteral("Delete"), [&] { document.removeGraphic(graphic); });
    EXPECT_EQ(graphic->graphicDocument(), nullptr);
    EXPECT_EQ(graphic->graphicLayerIndex(), kNotFound);

    // A second deletion, from another layer, is stacked on the first. The two undos must each find
    // their own layer and index: y returns to lower, then n to upper.
    step(QStringLiteral("Delete"), [&] { document.removeGraphic(named(*lower, QStringLiteral("y"))); });
    document.undoManager().undo();
    document.undoManager().undo();
    EXPECT_EQ(order(*upper), "n") << "back in its own layer, not the active one";
    EXPECT_EQ(order(*lower), "x y");
    EXPECT_EQ(graphic->graphicTagString(), tag);
}

TEST_F(GraphicInsertion, duplicatedTagIsRenewedOnInsertion)
{
    auto first = make(QStringLiteral("a"));
    document.insertGraphic(first, 0);
    auto copy = make(QStringLiteral("b"));
    // The copy takes over both forms of the tag, number and text, and both have to be renewed,
    // since either one would still point at the first graphic.
    copy->setGraphicTag(first->graphicTag());
    copy->setGraphicTagString(first->graphicTagString());
    document.insertGraphic(copy, 1);
    EXPECT_NE(copy->graphicTag(), first->graphicTag());
    EXPECT_NE(copy->graphicTagString(), first->graphicTagString());

    // An insertion goes to the active layer, so lower is made active to give the second insertion
    // somewhere else to go. It has to leave the graphic where it is.
    document.setActiveLayer(lower.get());
    document.insertGraphic(copy, 0);
    EXPECT_EQ(order(*upper), "a b") << "a graphic already in a layer is not inserted twice";
    EXPECT_EQ(order(*lower), "");
}

TEST_F(GraphicInsertion, removalDeselectsAndDisconnects)
{
    auto connector = make<test::InsertionTestConnector>(QStringLiteral("c"));
    auto graphic = make<InsertionTestText>(QStringLiteral("t"));
    graphic->registerConnectionFromGraphic(connector);
    document.insertGraphic(graphic, 0);
    // Selected after the insertion, so that the removal has something to deselect; an unselected
    // graphic would not be reported to the view.
    graphic->setSelected(true);
    view.clearRecords();

    document.removeGraphic(graphic);
    EXPECT_EQ(view.deselected, std::vector<const CLVGraphic *>{graphic.get()});
    EXPECT_FALSE(view.invalidatedGraphics.empty());
    EXPECT_EQ(graphic->linkRemovals, 1) << "a text that takes links drops its link connectors";
    EXPECT_EQ(connector->unregistrations, 1);
    // Only a lower bound: the removal must bring the screen up to date, but how many times it asks
    // is left open.
    EXPECT_GE(view.onScreenUpdates, 1);
    EXPECT_EQ(graphic->connectedGraphicTagStrings().size(), 1u) << "its own list stays for a later undo";
}

// Callers may pass the layer's own elements, which the primitives overwrite as they work.
TEST_F(GraphicInsertion, argumentsMayBeTheLayersOwnElements)
{
    fill(*upper, QStringLiteral("a b c d"));
    // The argument refers to a slot of the layer's list, not to a separate pointer. Once a is
    // lifted out, that slot holds b, so the primitive needs its own hold on the graphic before it
    // changes the list. Index 2 then counts in "b c d" and gives "b c a d".
    document.sendGraphic(upper->graphics()[0], 2);
    EXPECT_EQ(order(*upper), "b c a d");
    document.removeGraphic(upper->graphics()[0]);
    EXPECT_EQ(order(*upper), "c a d");
    document.moveGraphic(upper->graphics()[0], lower.get(), 0);
    EXPECT_EQ(order(*upper), "a d");
    EXPECT_EQ(order(*lower), "c");
    // Here the whole list is the argument and shrinks while it is being worked through; walking it
    // directly would skip graphics or run past its end.
    document.removePreparedGraphics(upper->graphics(), 0);
    EXPECT_EQ(order(*upper), "");
}

TEST_F(GraphicInsertion, staleIndexRemovesTheGraphicThatBelievesItStandsThere)
{
    struct Case {
        const char *name;
        const char *removed; // the graphic passed
        Index index;
        const char *staleName;
        Index staleIndex;
        const char *after;
    };
    // In the first three rows b carries the wrong number 5. In the first two c claims the index
    // passed, so c goes in place of a, and b reads without "!" because the rest is renumbered. In
    // the third nobody claims 9, so nothing goes and b stays wrong. In the last, slot 1 holds b,
    // which rightly claims it, so the index is disregarded and a itself goes.
    const Case cases[] = {
        {"past the end", "a", 7, "c", 7, "a b"},
        {"another graphic out of step at the index", "a", 1, "c", 1, "a b"},
        {"nobody claims the index", "a", 9, "c", 2, "a !b c"},
        {"a wrong but consistent index removes the graphic itself", "a", 1, nullptr, 0, "b c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each row, because the numbers are falsified on purpose and one row
        // leaves them so.
        auto layer = std::make_shared<CLVLayer>();
        document.insertLayer(layer, 0);
        fill(*layer, QStringLiteral("a b c"));
        if (c.staleName) {
            // With b out of step, the graphic standing at index 1 does not confirm that index,
            // which is what sends the removal looking for another claimant.
            named(*layer, QStringLiteral("b"))->setGraphicLayerIndex(5);
            named(*layer, QString::fromLatin1(c.staleName))->setGraphicLayerIndex(c.staleIndex);
        }
        document.removeGraphic(named(*layer, QString::fromLatin1(c.removed)), c.index);
        EXPECT_EQ(order(*layer), c.after);
    }
}

TEST_F(GraphicInsertion, removingPairsAndTheirUndo)
{
    fill(*upper, QStringLiteral("a"));
    const auto pair = makePair(QStringLiteral("s"), QStringLiteral("t"));
    document.insertConnectedGraphicPair(pair, 99);
    EXPECT_EQ(order(*upper), "a s t") << "past the end the text still stands in front of its shape";

    // The pair lies in a layer that is not the active one.
    document.setActiveLayer(lower.get());
    // The pair stands at indices 1 and 2 of upper, and lower has graphics at those indices too. A
    // removal that applied the pair's indices to the active layer would take y and z.
    fill(*lower, QStringLiteral("x y z"));
    step(QStringLiteral("Delete"), [&] { document.removeGraphic(pair[0]); });
    EXPECT_EQ(order(*upper), "a");
    EXPECT_EQ(order(*lower), "x y z") << "nothing of the active layer goes";
    document.undoManager().undo();
    EXPECT_EQ(order(*upper), "a s t");

    // Passed text first, the undo record still puts the shape behind.
    step(QStringLiteral("Delete"), [&] { document.removeConnectedGraphicPair({pair[1], pair[0]}); });
    EXPECT_EQ(order(*upper), "a");
    document.undoManager().undo();
    EXPECT_EQ(order(*upper), "a s t");
    EXPECT_EQ(pair[0]->graphicDocument(), &document);
}

// Many graphics leave at once, however many: one deselection, one announcement of each kind and
// one undo step that brings every graphic back to its own place (a shape with its text), its
// redo taking them out again. A removal that went graphic by graphic would show here as
// announcements and deselections that grow with the number of graphics.
TEST_F(GraphicInsertion, removingManyGraphicsAtOnceAnnouncesOnceAndUndoesAsOne)
{
    // The two sizes share the same expected announcement counts, so any cost per graphic shows up
    // at 300 even if it were overlooked at 3.
    for (const int count : {3, 300}) {
        SCOPED_TRACE(count);
        auto layer = std::make_shared<CLVLayer>();
        document.insertLayer(layer, 0);
        document.setActiveLayer(lower.get());
        fill(*lower, QStringLiteral("x y"));
        CLVDocument::GraphicList leaving;
        QStringList kept;
        for (int k = 0; k < count; ++k) {
            auto graphic = make(QStringLiteral("g%1").arg(k));
            layer->insertGraphic(graphic, Index(layer->graphics().size()));
            // Every third graphic stays, starting with g1. Of 3 graphics g0 and g2 leave, of 300
            // it is 200, and the scattered gaps mean that the undo cannot put them back as one
            // block.
            if (k % 3 == 1) {
                kept << graphic->nameGraphic().value_or(QString());
                continue;
            }
            graphic->setSelected(true);
            leaving.push_back(graphic);
        }
        const auto pair = makePair(QStringLiteral("s"), QStringLiteral("t"));
        // The new layer is active only while the pair goes in. Afterwards lower is active again,
        // so most of the removal concerns a layer that is not the active one.
        document.setActiveLayer(layer.get());
        document.insertConnectedGraphicPair(pair, 1);
        document.setActiveLayer(lower.get());
        // Only the shape is listed; its text has to be found and taken along. With y from lower
        // added, one call covers two layers.
        leaving.push_back(pair[0]);
        leaving.push_back(named(*lower, QStringLiteral("y")));
        const std::string before = order(*layer);
        view.clearRecords();
        view.deselected.clear();
        view.leavingDeselections = 0;
        RecordingNotificationObserver observer({kDidChange, kSelection});

        step(QStringLiteral("Delete"), [&] { document.removeGraphics(leaving); });
        EXPECT_EQ(order(*layer), kept.join(QLatin1Char(' ')).toStdString()) << "the text went with its shape";
        EXPECT_EQ(order(*lower), "x");
        EXPECT_EQ(view.leavingDeselections, 1);
        // The test view records every graphic it is handed, so the document itself must sort out
        // the selected ones. The pair and y were not selected, which leaves 3 - 1 = 2 or 300 - 100
        // = 200.
        EXPECT_EQ(view.deselected.size(), std::size_t(count - count / 3)) << "only the selected ones";
        EXPECT_EQ(observer.count(kDidChange), 1);
        EXPECT_EQ(observer.count(kSelection), 1);
        EXPECT_EQ(pair[1]->graphicDocument(), nullptr);

        observer.clear();
        document.undoManager().undo();
        EXPECT_EQ(order(*layer), before);
        EXPECT_EQ(order(*lower), "x y");
        EXPECT_EQ(pair[1]->graphicDocument(), &document);
        EXPECT_EQ(observer.count(kDidChange), 1);
        // Redo and a further undo follow, because the record made while undoing has to be as
        // complete as the first one, text and both layers included.
        document.undoManager().redo();
        EXPECT_EQ(order(*lower), "x");
        EXPECT_EQ(order(*layer), kept.join(QLatin1Char(' ')).toStdString());
        document.undoManager().undo();
        EXPECT_EQ(order(*layer), before);
        // Takes this round's layer away and empties lower, so that the larger round starts from
        // the same state as the smaller.
        document.removeLayer(layer.get());
        lower->removeAllGraphics();
    }
}

TEST_F(GraphicInsertion, guideLineGoesToTheGuidesLayerWithoutUndo)
{
    fill(*upper, QStringLiteral("a"));
    auto guide = make<InsertionTestGuideLine>(QStringLiteral("l"));
    // No layer is chosen here: the kind of the graphic decides, and the guides layer does not have
    // to exist beforehand.
    document.addGraphic(guide);

    CLVLayer *guides = document.guidesLayer();
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(document.layers().back().get(), guides) << "made at the bottom of the stack";
    EXPECT_EQ(order(*guides), "l");
    EXPECT_EQ(guides->layerState(), LayerState::On);
    EXPECT_TRUE(grid.snapGuidelines);
    EXPECT_TRUE(grid.guidesLayerOn);
    EXPECT_EQ(controller.gridPaletteSyncs, 1);
    EXPECT_EQ(order(*upper), "a");
    EXPECT_EQ(document.activeLayer(), upper.get());
    // The new layer, the switches and the guide line must all stay out of the undo record, which
    // was empty before.
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_EQ(guide->graphicDocument(), &document);

    // A second one goes to the front of the existing guides layer.
    document.addGraphic(make<InsertionTestGuideLine>(QStringLiteral("m")));
    EXPECT_EQ(order(*guides), "l m");
}

// A drawing's own grid pair takes the guide line's switches, as a stand-in does: guide snapping
// and the guides layer are turned on, and the guide line goes to the new guides layer.
TEST_F(GraphicInsertion, guideLineWithTheDrawingsOwnPair)
{
    document.setGridPair(nullptr);
    // Confirms the premise: with no pair set from outside, the document answers with its own. The
    // grid of the fixture plays no part from here on.
    ASSERT_EQ(document.gridPair(), static_cast<DocumentGridPair *>(&document.ownGridPair()));
    auto guide = make<InsertionTestGuideLine>(QStringLiteral("l"));
    document.addGraphic(guide);
    ASSERT_NE(document.guidesLayer(), nullptr);
    EXPECT_EQ(order(*document.guidesLayer()), "l");
    EXPECT_TRUE(document.ownGridPair().snapGuidelines());
    EXPECT_TRUE(document.ownGridPair().guidesLayer());
}

TEST_F(GraphicInsertion, addingNamesTheInsertedGraphicAndSyncsTheDrawer)
{
    controller.layersDrawer = true;
    // The document has to have its UUID before the graphic is added, as that is what brings in the
    // distinct names and the graphic's own UUID.
    document.setDocumentUUID(QStringLiteral("6F1C2D3E-0000-4000-8000-000000000001"));
    fill(*upper, QStringLiteral("a"));
    // The layer already holds an a, so the new one is renamed on its way in. The checks use the
    // returned graphic, not the one passed.
    auto added = document.addGraphicAllowSwap(make(QStringLiteral("a")));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(order(*upper), "a a_01") << "a drawing with UUIDs names its graphics apart";
    EXPECT_TRUE(added->graphicUUID().has_value());
    EXPECT_EQ(controller.layersDrawerSyncs, 2) << "once by the insertion, once by adding";
}

TEST_F(GraphicInsertion, duplicatingWithAGuideLineKeepsTheActiveLayer)
{
    fill(*upper, QStringLiteral("a b"));
    // Switching the guides layer on and syncing creates it in advance, so this insertion meets an
    // existing guides layer with k in it.
    grid.guidesLayerOn = true;
    document.syncGuidesLayer();
    CLVLayer *guides = document.guidesLayer();
    ASSERT_NE(guides, nullptr);
    fill(*guides, QStringLiteral("k"));
    // The guide line stands between the two ordinary copies and must not use up an index of the
    // active layer: p goes to 1 and q to 2, directly after it.
    const CLVDocument::GraphicList copies{make(QStringLiteral("p")), make<InsertionTestGuideLine>(QStringLiteral("l")),
                                           make(QStringLiteral("q"))};

    document.setDocumentUUID(QStringLiteral("6F1C2D3E-0000-4000-8000-000000000002"));
    step(QStringLiteral("Duplicate"), [&] { document.insertPreparedGraphics(copies, 1); });
    EXPECT_EQ(order(*upper), "a p q b");
    EXPECT_EQ(order(*guides), "k l");
    EXPECT_EQ(document.activeLayer(), upper.get());
    EXPECT_EQ(guides->layerState(), LayerState::On);
    for (const auto &copy : copies)
        EXPECT_TRUE(copy->graphicUUID().has_value()) << "copies get UUIDs in a drawing that has them";

    // Unlike a guide line added by itself, one that comes in with a prepared set is part of the
    // undo step, so the undo must clear it from the guides layer as well.
    document.undoManager().undo();
    EXPECT_EQ(order(*upper), "a b");
    EXPECT_EQ(order(*guides), "k");
    document.undoManager().redo();
    EXPECT_EQ(order(*upper), "a p q b");
    EXPECT_EQ(order(*guides), "k l");
}

TEST_F(GraphicInsertion, preparedSetPastTheEndIsReversedAtTheFront)
{
    fill(*upper, QStringLiteral("a"));
    // The layer holds one graphic, so 5 is past the end and the set comes out as "q p". At an
    // index within the layer it keeps its order, as index 1 in "x c e" gives "x p q c e".
    document.insertPreparedGraphics({make(QStringLiteral("p")), make(QStringLiteral("q"))}, 5);
    EXPECT_EQ(order(*upper), "a q p");
}

TEST_F(GraphicInsertion, preparedInsertionLinksTextPathsOnly)
{
    auto link = make<test::TestTextLinkPath>(QStringLiteral("l"));
    const QString linkTag = link->graphicTagString();
    auto plain = make(QStringLiteral("p"));
    auto linkConnector = make<test::InsertionTestConnector>(QStringLiteral("c"));
    auto plainConnector = make<test::InsertionTestConnector>(QStringLiteral("d"));
    // Both graphics know a connector before they go in, so any difference in the counts comes from
    // the kind of graphic alone.
    link->registerConnectionFromGraphic(linkConnector);
    plain->registerConnectionFromGraphic(plainConnector);
    document.insertPreparedGraphics({link, plain}, 0);
    EXPECT_EQ(linkConnector->registrations, 1);
    EXPECT_EQ(plainConnector->registrations, 0);
    EXPECT_EQ(link->graphicTagString(), linkTag) << "prepared graphics keep their identity";
    EXPECT_EQ(link->graphicDocument(), &document);

    // The counterpart of the prepared insertion takes graphics out of the layer only. Unlike
    // removeGraphic it neither clears their document nor tells the connector of the plain graphic.
    document.removePreparedGraphics({link, plain}, 0);
    EXPECT_EQ(link->graphicDocument(), &document) << "taken out, they keep their document";
    EXPECT_EQ(link->graphicLayer(), nullptr);
    EXPECT_EQ(plainConnector->unregistrations, 0) << "and their connections";
}

} // namespace
} // namespace velloran
