// The document's layer stack: layer-select modes, removal rules, undo of layer edits, the guides
// layer and the active layer.
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDump.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// Turns Latin-1 literals into the list type that layerNames and tagStrings return, so expected and
// actual order compare with one EXPECT_EQ. An empty list of names gives an empty QStringList.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

// One row of the mode table. The mode is a raw integer, not the enum, so the rows can also pass
// values without a named mode, such as 0 and 14.
struct ModeCase {
    const char *name;
    std::int32_t mode;
    QStringList drawn;       // loadVisibleLayers, top first
    QStringList selectable;  // selectableLayer, top first
    // The order is not the same for all modes. Modes 4, 5, 7 and 11 list the graphics bottom
    // first, while the below modes 9 and 13 start at the active layer and go down: mode 9 gives
    // Paper, Bottom.
    QStringList selectCheck; // graphicsForSelectionCheckIncludeGuides, as tag strings
};

// Over Top (On), Paper (Active), Hidden (Off), Bottom (On).
TEST(DocumentLayers, layerSelectModesDrawAndSelectTheirLayers)
{
    // Drawing and selecting are separate answers: mode 2 draws Top, Paper and Bottom but lets only
    // Paper be selected, mode 4 allows all three. Modes 8 and 12 differ by the Off layer Hidden.
    // Modes 6 and 10 give equal rows here because no Off layer lies above Paper.
    const ModeCase cases[] = {
        {"unrecognised", 0, names({"Paper"}), names({"Paper"}), names({"Paper"})},
        {"active only", 1, names({"Paper"}), names({"Paper"}), names({"Paper"})},
        {"show others", 2, names({"Top", "Paper", "Bottom"}), names({"Paper"}), names({"Paper"})},
        {"show all", 3, names({"Top", "Paper", "Hidden", "Bottom"}), names({"Paper"}), names({"Paper"})},
        {"select others", 4, names({"Top", "Paper", "Bottom"}), names({"Top", "Paper", "Bottom"}),
         names({"Bottom", "Paper", "Top"})},
        {"select all", 5, names({"Top", "Paper", "Hidden", "Bottom"}), names({"Top", "Paper", "Hidden", "Bottom"}),
         names({"Bottom", "Hidden", "Paper", "Top"})},
        {"show above", 6, names({"Top", "Paper"}), names({"Paper"}), names({"Paper"})},
        {"select above", 7, names({"Top", "Paper"}), names({"Top", "Paper"}), names({"Paper", "Top"})},
        {"show below skips the off layer", 8, names({"Paper", "Bottom"}), names({"Paper"}), names({"Paper"})},
        {"select below", 9, names({"Paper", "Bottom"}), names({"Paper", "Bottom"}), names({"Paper", "Bottom"})},
        {"show all above", 10, names({"Top", "Paper"}), names({"Paper"}), names({"Paper"})},
        {"select all above", 11, names({"Top", "Paper"}), names({"Top", "Paper"}), names({"Paper", "Top"})},
        {"show all below", 12, names({"Paper", "Hidden", "Bottom"}), names({"Paper"}), names({"Paper"})},
        {"select all below", 13, names({"Paper", "Hidden", "Bottom"}), names({"Paper", "Hidden", "Bottom"}),
         names({"Paper", "Hidden", "Bottom"})},
        {"unknown mode draws nothing", 14, {}, names({"Paper"}), {}},
    };
    // One document serves all rows. This works because a row changes nothing but the mode, and the
    // next row overwrites it.
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    for (const ModeCase &row : cases) {
        SCOPED_TRACE(row.name);
        document.setLayerSelect(LayerSelectMode(row.mode));
        // A new list for each row, so names drawn for an earlier mode cannot stay in it.
        std::vector<CLVLayer *> drawn;
        document.loadVisibleLayers(&drawn);
        EXPECT_EQ(layerNames(drawn), row.drawn);
        QStringList selectable;
        for (const auto &layer : document.layers()) {
            // Asked layer by layer in stack order, which makes the collected names top first. Mode
            // 14 shows that this does not depend on the drawn list: nothing is drawn, yet Paper
            // stays selectable.
            if (document.selectableLayer(layer.get()))
                selectable.append(layer->layerName());
            // The single-layer test agrees with the list wherever the list draws the active layer.
            if (row.mode != 14) {
                EXPECT_EQ(document.visibleLayer(layer.get()), row.drawn.contains(layer->layerName()))
                    << layer->layerName().toStdString();
            }
        }
        EXPECT_EQ(selectable, row.selectable);
        // The flag for guides changes nothing here, because this stack has no guides layer.
        EXPECT_EQ(tagStrings(document.graphicsForSelectionCheckIncludeGuides(true)), row.selectCheck);
    }
}

TEST(DocumentLayers, visibleListRulesBeyondTheMode)
{
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    document.setLayerSelect(LayerSelectMode::SelectAll);
    // With this switch the active layer is moved to the front of the drawn list and the others
    // keep their order: Top, Paper, Hidden, Bottom becomes Paper, Top, Hidden, Bottom. The mode is
    // SelectAll so that the Off layer takes part as well.
    document.setLayerShowActiveAbove(true);
    std::vector<CLVLayer *> drawn;
    document.loadVisibleLayers(&drawn);
    EXPECT_EQ(layerNames(drawn), names({"Paper", "Top", "Hidden", "Bottom"}));
    EXPECT_EQ(layerNames(document.layers()), names({"Top", "Paper", "Hidden", "Bottom"})) << "the stack stays";
    // The graphics follow the rearranged list, not the stack, and run in reverse. Paper is first
    // in the layer list and therefore last here, drawn over the others.
    EXPECT_EQ(tagStrings(document.graphicsForVisibleLayersIncludeGuides(false)),
              names({"Bottom", "Hidden", "Top", "Paper"}));

    document.setDocLoadPhase(4);
    drawn.clear();
    document.loadVisibleLayers(&drawn);
    EXPECT_TRUE(drawn.empty()) << "nothing is known to be drawn before phase 5";
    // The load phase also governs the test of a single layer, even for the active one, which is
    // drawn in the modes 1 to 13 once the document is loaded.
    EXPECT_FALSE(document.visibleLoadedLayer(document.activeLayer()));

    // One layer is drawn in every mode, even the unrecognised one.
    CLVDocument single;
    // Sets the loaded phase first, because before phase 5 the list would be empty whatever the
    // mode and the number of layers.
    single.setDocLoadPhase(kDocLoadPhaseLoaded);
    // Mode 14 is the telling one: with four layers it draws nothing, with a single layer it still
    // draws Paper.
    for (const std::int32_t mode : {0, 1, 8, 14}) {
        single.setLayerSelect(LayerSelectMode(mode));
        drawn.clear();
        single.loadVisibleLayers(&drawn);
        EXPECT_EQ(layerNames(drawn), names({"Paper"})) << mode;
    }
}

TEST(DocumentLayers, graphicsOfLayerSetsComeBottomFirst)
{
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    // The lock on Bottom matters only to the query for unlocked layers. Bottom still counts as an
    // On layer in the other lists.
    fixture.layer(3)->setLayerLock(true);
    EXPECT_EQ(tagStrings(document.graphicsForOnLayersIncludeGuides(false)), names({"Bottom", "Paper", "Top"}));
    EXPECT_EQ(tagStrings(document.graphicsForOffLayersIncludeGuides(false)), names({"Hidden"}));
    // The lock decides here, not the state: Hidden is Off but listed, Bottom is On but locked and
    // left out.
    EXPECT_EQ(tagStrings(document.graphicsForAllInstanciatedUnlockedLayersIncludeGuides(false)),
              names({"Hidden", "Paper", "Top"}));
    // Both the above and the below set include the active layer. The above set runs bottom first,
    // the below set runs down from the active layer, so Paper comes first in both.
    EXPECT_EQ(tagStrings(document.graphicsForAllAboveLayersIncludeGuides(false)), names({"Paper", "Top"}));
    EXPECT_EQ(tagStrings(document.graphicsForAllBelowLayersIncludeGuides(false)),
              names({"Paper", "Hidden", "Bottom"}));
    EXPECT_EQ(layerNames(document.onLayers()), names({"Top", "Paper", "Bottom"}));
    EXPECT_EQ(layerNames(document.offLayers()), names({"Hidden"}));

    document.setLayerSelect(LayerSelectMode::ShowBelow);
    // Starting at Paper, the Off layer Hidden is skipped because the mode shows only On layers
    // below. The result is bottom first, unlike the below set checked earlier, and the locked
    // Bottom is still in it.
    EXPECT_EQ(tagStrings(document.graphicsForLayersIncludingAndBelowLayer(fixture.layer(1))),
              names({"Bottom", "Paper"}));
    EXPECT_TRUE(document.graphicsForLayersIncludingAndBelowLayer(nullptr).empty());
    document.setLayerSelect(LayerSelectMode::ActiveOnly);
    // The mode limits the result, not the layer passed in: asked from Bottom with only the active
    // layer shown, the answer is Paper, although Paper lies above Bottom.
    EXPECT_EQ(tagStrings(document.graphicsForLayersIncludingAndBelowLayer(fixture.layer(3))), names({"Paper"}));

    // Compares addresses, not contents: the method returns a reference to the layer's own list, so
    // a caller sees later insertions and must not keep it beyond the layer.
    EXPECT_EQ(&document.graphicsForActiveLayer(), &document.activeLayer()->graphics()) << "the live list";

    // A layer that hides dimensions keeps them out of what is drawn.
    struct Dimension : CLVGraphic {
        [[nodiscard]] bool isDimension() const override { return true; }
    };
    auto dimension = std::make_shared<Dimension>();
    dimension->setGraphicTagString(QStringLiteral("Dimension"));
    // Index 1 puts the dimension behind the graphic Paper already has, which is why the full list
    // below reads Paper, Dimension.
    fixture.layer(1)->insertGraphic(dimension, 1);
    fixture.layer(1)->setHideDimensions(true);
    document.setLayerSelect(LayerSelectMode::ShowOthers);
    // Both queries run in the same mode on the same layers. Only the first looks at the layer's
    // flag, so Dimension is missing there and present in the second.
    EXPECT_EQ(tagStrings(document.graphicsForVisibleLayersRespectingHideDimensions()),
              names({"Bottom", "Paper", "Top"}));
    EXPECT_EQ(tagStrings(document.graphicsForVisibleLayersIncludeGuides(false)),
              names({"Bottom", "Paper", "Dimension", "Top"}));
}

// Active and remove are stack indexes with 0 at the top. The names in after are listed top first.
struct RemovalCase {
    const char *name;
    Index active;
    Index remove;
    QStringList after;
    const char *activeAfter;
};

TEST(DocumentLayers, removalRulesAndTheActiveLayer)
{
    // When the active layer goes, the layer below takes over, and at the bottom the one above.
    // Removing index 3 makes Hidden active although it was Off. Removing index 2 while index 1 is
    // active leaves Paper active. Indexes outside 0 to 3 remove nothing.
    const RemovalCase cases[] = {
        {"paper is never removed", 1, 1, names({"Top", "Paper", "Hidden", "Bottom"}), "Paper"},
        {"active at the top passes down", 0, 0, names({"Paper", "Hidden", "Bottom"}), "Paper"},
        {"active at the bottom passes up", 3, 3, names({"Top", "Paper", "Hidden"}), "Hidden"},
        {"another layer keeps the active one", 1, 2, names({"Top", "Paper", "Bottom"}), "Paper"},
        {"past the end", 1, 4, names({"Top", "Paper", "Hidden", "Bottom"}), "Paper"},
        {"negative", 1, -1, names({"Top", "Paper", "Hidden", "Bottom"}), "Paper"},
        {"not found", 1, kNotFound, names({"Top", "Paper", "Hidden", "Bottom"}), "Paper"},
    };
    for (const RemovalCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A removal changes the stack, so each row needs its own document.
        FourLayerDocument fixture;
        CLVDocument &document = *fixture.document;
        document.setActiveLayer(fixture.layer(row.active));
        const QString before = documentDump(document);
        // The group is opened before it is known whether anything will be removed. For the refused
        // rows it stays empty, and an empty group must not leave a step to undo.
        document.undoManager().beginUndoGrouping();
        const std::shared_ptr<CLVLayer> removed = document.removeLayerAtIndex(row.remove);
        document.undoManager().endUndoGrouping();
        EXPECT_EQ(layerNames(document.layers()), row.after);
        ASSERT_NE(document.activeLayer(), nullptr);
        EXPECT_EQ(document.activeLayer()->layerName(), QString::fromLatin1(row.activeAfter));
        EXPECT_EQ(document.activeLayer()->layerState(), LayerState::Active);
        // The active layer counts as an On layer, so the On and Off lists together cover the
        // stack. With Hidden removed that is 3 and 0; with nothing removed it is 3 and 1.
        EXPECT_EQ(document.onLayers().size() + document.offLayers().size(), document.layers().size());
        if (!removed) {
            // A refused removal returns null and must leave the whole dump as it was, not only the
            // order of the layers.
            EXPECT_EQ(documentDump(document), before);
            EXPECT_FALSE(document.undoManager().canUndo());
            continue;
        }
        // The returned pointer keeps the layer alive outside the stack. Its link to the document,
        // and that of its graphics, must be gone by then, or they would still act on a drawing
        // they no longer belong to.
        EXPECT_EQ(removed->layerDocument(), nullptr);
        EXPECT_EQ(removed->graphics().front()->graphicDocument(), nullptr);
        // Undo puts the very same layer object back, so the pointer held here shows the document
        // link again.
        ASSERT_TRUE(document.undoManager().undo());
        EXPECT_EQ(layerNames(document.layers()), names({"Top", "Paper", "Hidden", "Bottom"}));
        EXPECT_EQ(removed->layerDocument(), &document);
    }

    // The only layer stays, whatever its name.
    CLVDocument single;
    // The layer is not called Paper, so the rule that protects the Paper layer cannot be what
    // keeps it.
    single.setLayers({namedLayer(QStringLiteral("Plan"))});
    EXPECT_EQ(single.removeLayerAtIndex(0), nullptr);
    EXPECT_EQ(single.layers().size(), 1u);
}

// Every layer edit is undone and redone step by step: the dumps (layer order, states, graphics
// with their layer indexes and back references) retrace the same sequence.
TEST(DocumentLayers, layerEditsUndoAndRedoStepByStep)
{
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    UndoManager &undo = document.undoManager();
    // The new layer has the name of an existing one and arrives marked Active, so adding it must
    // settle the name as well as the stack.
    std::shared_ptr<CLVLayer> extra = namedLayer(QStringLiteral("Top"), LayerState::Active);
    extra->insertGraphic(std::make_shared<CLVGraphic>(), 0);
    extra->insertGraphic(std::make_shared<CLVGraphic>(), 0);
    // The edits are closures because they depend on each other: fixture.layer(4) is looked up when
    // its step runs, and index 4 exists only after the first edit has added a fifth layer.
    const std::function<void()> edits[] = {
        [&] { document.addLayer(extra); },
        [&] { document.moveLayer(extra.get(), 0); },
        [&] { document.moveLayer(fixture.layer(4), 2); },
        [&] {
            // As the layers drawer does: a snapshot first, then the change of states.
            document.setValuesForLayersWithRecordArray(CLVDocument::recordLayerStates(document.layers()));
            // Applying the record of the current states alters none of them. It registers the undo
            // that brings these states back, which covers the change of the active layer made here
            // in the same group.
            document.setActiveLayer(extra.get());
        },
        [&] {
            // The snapshot is needed again because removing the active layer hands its Active
            // state to a neighbour, and undo has to return both states.
            document.setValuesForLayersWithRecordArray(CLVDocument::recordLayerStates(document.layers()));
            document.removeLayer(extra.get());
        },
        [&] {
            // The reversed order is built as a separate list, because the swap takes the new list
            // together with the one the document still holds.
            CLVDocument::LayerList reversed(document.layers().rbegin(), document.layers().rend());
            document.swapWithUndoNewLayers(reversed, document.layers());
        },
    };
    // Entry 0 is the state before any edit and entry n the state after edit n, so six edits leave
    // seven dumps.
    std::vector<QString> dumps{documentDump(document)};
    for (const auto &edit : edits) {
        // One group per edit, so that one call of undo takes back all that an edit registered,
        // such as the snapshot and the removal together.
        undo.beginUndoGrouping();
        edit();
        undo.endUndoGrouping();
        dumps.push_back(documentDump(document));
        EXPECT_NE(dumps.back(), dumps[dumps.size() - 2]) << "each edit changes something";
        EXPECT_FALSE(dumps.back().contains(u'!')) << dumps.back().toStdString();
    }
    EXPECT_EQ(extra->layerName(), QStringLiteral("Top--1")) << "a second Top is renamed";
    // The name belongs to the latest group, here the swap of the whole list.
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Re-order Layers"));
    // Step counts from 6 down to 1: undoing edit 6 must give dump 5, undoing edit 1 gives dump 0.
    // The index is unsigned, so the loop has to stop before step - 1 would wrap.
    for (auto step = dumps.size() - 1; step > 0; --step) {
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(documentDump(document), dumps[step - 1]) << "undo to step " << step - 1;
    }
    // Redo goes the other way and starts at 1, since the undo loop has ended at dump 0.
    for (std::size_t step = 1; step < dumps.size(); ++step) {
        ASSERT_TRUE(undo.redo());
        EXPECT_EQ(documentDump(document), dumps[step]) << "redo to step " << step;
    }
}

TEST(DocumentLayers, installingAListChoosesOneActiveLayer)
{
    CLVDocument document;
    auto first = namedLayer(QStringLiteral("A"), LayerState::Active);
    auto second = namedLayer(QStringLiteral("B"), LayerState::Active);
    // Two layers claim to be active. The first in stack order keeps the state and the other is
    // turned On, so the list ends with exactly one active layer.
    document.setLayers({namedLayer(QStringLiteral("Z"), LayerState::Off), first, second});
    EXPECT_EQ(document.activeLayer(), first.get());
    EXPECT_EQ(second->layerState(), LayerState::On);

    document.setLayers({namedLayer(QStringLiteral("C")), namedLayer(QStringLiteral("D"))});
    EXPECT_EQ(document.activeLayer()->layerName(), QStringLiteral("C")) << "the first without an Active one";
    // The test's own pointer keeps the layer alive after the document has dropped it, which makes
    // its cleared link readable.
    EXPECT_EQ(first->layerDocument(), nullptr) << "replaced layers forget the document";

    // The empty list is refused as a whole: C and D stay installed.
    document.setLayers({});
    EXPECT_EQ(document.layers().size(), 2u) << "an empty list would leave no active layer";

    // Names: the last of equal names wins; a third equal name counts up.
    document.setLayers({namedLayer(QStringLiteral("Plan")), namedLayer(QStringLiteral("Plan"))});
    // Installing a list does not rename, so two layers called Plan stand at 0 and 1 and the search
    // returns 1.
    EXPECT_EQ(document.indexOfLayerWithName(QStringLiteral("Plan")), 1);
    // The search is case sensitive, and a missing name gives kNotFound, not an index.
    EXPECT_EQ(document.indexOfLayerWithName(QStringLiteral("plan")), kNotFound);
    auto third = namedLayer(QStringLiteral("Plan--1"));
    document.insertLayer(third, 0);
    EXPECT_EQ(third->layerName(), QStringLiteral("Plan--1"));
    auto fourth = namedLayer(QStringLiteral("Plan"));
    // Inserting does rename. Plan is in use and so is Plan--1, hence Plan--2. kNotFound as the
    // index appends at the bottom, which after the earlier insertion at 0 is index 3.
    document.insertLayer(fourth, kNotFound);
    EXPECT_EQ(fourth->layerName(), QStringLiteral("Plan--2"));
    EXPECT_EQ(document.indexForLayer(fourth.get()), 3);
    auto unnamed = std::make_shared<CLVLayer>();
    document.insertLayer(unnamed, 0);
    // A second layer without a name must not cause the renaming that a repeated real name would.
    document.insertLayer(std::make_shared<CLVLayer>(), 0);
    EXPECT_TRUE(unnamed->layerName().isEmpty()) << "no name, no clash";
}

TEST(DocumentLayers, replacingTheListTouchesNoReleasedLayer)
{
    // The deleter only marks the layer and keeps its storage, so a write after release shows.
    std::unique_ptr<CLVLayer> storage = std::make_unique<CLVLayer>();
    // Set by the deleter. It and the storage are declared before the document, so both still exist
    // when the document is destroyed.
    CLVLayer *released = nullptr;
    CLVDocument document;
    // Off serves as the mark because a replaced active layer would be turned On: a late write by
    // the document changes the mark visibly.
    std::shared_ptr<CLVLayer> old(storage.get(), [&released](CLVLayer *layer) {
        layer->setLayerState(LayerState::Off);
        released = layer;
    });
    old->setLayerState(LayerState::Active);
    document.setLayers({old});
    // Gives up the test's own reference, so the document holds the last one and the next setLayers
    // releases the layer.
    old.reset();
    document.setLayers({namedLayer(QStringLiteral("New"))});
    ASSERT_EQ(released, storage.get());
    // Turning the former active layer On after the old list was dropped would show as On here. In
    // real use that write would hit freed memory.
    EXPECT_EQ(storage->layerState(), LayerState::Off) << "the old active layer was written after its release";
}

TEST(DocumentLayers, activatingALayerTellsTheWindowAndTheScaleFollowers)
{
    // Declared before the document that uses its services, so it is destroyed after it.
    FakeApplicationHost application;
    FourLayerDocument fixture(application.services);
    CLVDocument &document = *fixture.document;
    fixture.controller.rulerOn = true;
    // Paper was active, so it falls back to On, and selection, layers menu and view are told once
    // each.
    document.setActiveLayer(fixture.layer(3));
    EXPECT_EQ(fixture.layer(1)->layerState(), LayerState::On);
    EXPECT_EQ(fixture.controller.selectionsCleared, 1);
    EXPECT_EQ(fixture.controller.layersMenuSyncs, 1);
    EXPECT_EQ(fixture.view.onScreenUpdates, 1);
    EXPECT_EQ(application.scalePanelSyncs, 0) << "one scale for all layers";

    document.setIndependentLayerScales(true);
    document.setScalePanelInspectingLayerName(QStringLiteral("Top"));
    document.setActiveLayer(fixture.layer(0));
    EXPECT_EQ(application.scalePanelSyncs, 1);
    // One invalidation after two activations: the first, made while all layers shared one scale,
    // did not touch the ruler.
    EXPECT_EQ(fixture.controller.rulerInvalidations, 1);
    // The panel was inspecting a layer by name. Activating a layer clears that name, even though
    // the layer activated is the one it named.
    EXPECT_TRUE(document.scalePanelInspectingLayerName().isEmpty());

    auto stranger = namedLayer(QStringLiteral("Stranger"));
    document.setActiveLayer(stranger.get());
    document.setActiveLayer(nullptr);
    // Neither a layer outside the stack nor null is accepted, and the present active layer is
    // kept, so the document is not left without one.
    EXPECT_EQ(document.activeLayer(), fixture.layer(0)) << "only a layer of the list becomes active";
}

TEST(DocumentLayers, guidesLayerFollowsTheGridPair)
{
    FakeApplicationHost application;
    FourLayerDocument fixture(application.services);
    CLVDocument &document = *fixture.document;
    // Without the setting no layer is made, but the layers drawer is synchronised all the same.
    document.syncGuidesLayer();
    EXPECT_EQ(document.guidesLayer(), nullptr) << "no setting, no guides layer";
    EXPECT_EQ(fixture.controller.layersDrawerSyncs, 1);

    fixture.grid.guidesLayerSetting = true;
    document.syncGuidesLayer();
    CLVLayer *guides = document.guidesLayer();
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides, document.layers().back().get()) << "at the bottom of the stack";
    EXPECT_EQ(guides->layerState(), LayerState::On);
    EXPECT_TRUE(guides->layerLoaded());
    EXPECT_FALSE(fixture.grid.snapGuidelines) << "guide snapping is the user's switch alone";
    // Nor does a later sync turn it on.
    document.syncGuidesLayer();
    EXPECT_EQ(document.layers().size(), 5u) << "made once";
    EXPECT_FALSE(fixture.grid.snapGuidelines);

    auto guideGraphic = std::make_shared<CLVGraphic>();
    guideGraphic->setGraphicTagString(QStringLiteral("Guides"));
    guides->insertGraphic(guideGraphic, 0);
    document.setLayerSelect(LayerSelectMode::ShowOthers);
    // In this mode only Paper would answer. The flag adds the guides, and they come after the
    // layer's graphics although the guides layer is at the bottom of the stack.
    EXPECT_EQ(tagStrings(document.graphicsForSelectionCheckIncludeGuides(true)), names({"Paper", "Guides"}));
    EXPECT_EQ(tagStrings(document.graphicsForSelectionCheckIncludeGuides(false)), names({"Paper"}));
    std::vector<CLVLayer *> drawn;
    document.setLayerSelect(LayerSelectMode::ActiveOnly);
    document.loadVisibleLayers(&drawn);
    // The mode alone would list Paper only; the guides layer is added behind it.
    EXPECT_EQ(layerNames(drawn), names({"Paper", "Guides"})) << "guides are drawn while they snap";
    EXPECT_FALSE(document.graphicsForAllLayersIncludeGuides(false).back() == guideGraphic);
    document.setActiveLayer(guides);
    // The list runs bottom first, so the guides layer at the bottom of the stack supplies the
    // first graphic. The flag is false here, and being active overrides it.
    EXPECT_EQ(document.graphicsForAllLayersIncludeGuides(false).front(), guideGraphic) << "unless it is active";
    // Makes Paper active again, so the switching off and the removal below deal with a guides
    // layer that is not active.
    document.setActiveLayer(fixture.layer(1));

    fixture.grid.guidesLayerSetting = false;
    document.syncGuidesLayer();
    EXPECT_EQ(guides->layerState(), LayerState::Off) << "switched off, not removed";

    // Removing the guides layer also concerns the grid panel, which is synchronised once, and the
    // document no longer reports a guides layer.
    document.removeLayer(guides);
    EXPECT_EQ(application.gridPanelSyncs, 1);
    EXPECT_EQ(document.guidesLayer(), nullptr);
}

TEST(DocumentLayers, layerStateRecordRestoresStatesAndTheActiveLayer)
{
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    const PlistArray before = CLVDocument::recordLayerStates(document.layers());
    // Four entries per layer, in stack order: name, state, a dictionary and a boolean. Four layers
    // make 16, and the state of layer n is at 4n + 1.
    ASSERT_EQ(before.count(), 16);

    // The changes cover a state, the dimension flag, the opacity and the active layer, so
    // restoring just the states would not pass.
    fixture.layer(2)->setLayerState(LayerState::On);
    fixture.layer(0)->setHideDimensions(true);
    const double opacity = fixture.layer(3)->layerColorMod()->opacityColorMod();
    fixture.layer(3)->layerColorMod()->setOpacityColorMod(opacity / 2);
    document.setActiveLayer(fixture.layer(3));
    document.undoManager().beginUndoGrouping();
    document.setValuesForLayersWithRecordArray(before);
    document.undoManager().endUndoGrouping();
    // Recording again and comparing the records checks all 16 entries at once.
    EXPECT_EQ(CLVDocument::recordLayerStates(document.layers()), before);
    EXPECT_EQ(document.activeLayer(), fixture.layer(1));
    EXPECT_EQ(fixture.layer(3)->layerColorMod()->opacityColorMod(), opacity);

    // Applying a record can itself be undone: the values from just before it return, including the
    // halved opacity and Bottom as the active layer.
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(document.activeLayer(), fixture.layer(3));
    EXPECT_TRUE(fixture.layer(0)->hideDimensions());
    EXPECT_EQ(fixture.layer(3)->layerColorMod()->opacityColorMod(), opacity / 2);

    // The layer active before the record must end in its recorded state, Off too: making the
    // recorded layer active (which turns the former one On) comes first.
    PlistArray activeOff = CLVDocument::recordLayerStates(document.layers());
    // Entry 13 is the state of Bottom, the layer active now, and entry 5 in the next line is the
    // state of Paper.
    activeOff.replace(3 * 4 + 1, PlistValue::integer(std::int64_t(LayerState::Off)));
    activeOff.replace(1 * 4 + 1, PlistValue::integer(std::int64_t(LayerState::Active)));
    document.setValuesForLayersWithRecordArray(activeOff);
    EXPECT_EQ(document.activeLayer(), fixture.layer(1));
    // Had Paper been activated last, Bottom would have been turned On after its Off was written.
    EXPECT_EQ(fixture.layer(3)->layerState(), LayerState::Off);

    // Short records, unknown names and wrong types change nothing.
    PlistArray odd;
    // The nine entries make three groups. The first names a layer that does not exist, the second
    // has the integer 7 where a name belongs, and the third has the valid name Top but ends before
    // its state.
    odd.append(PlistValue::string(QStringLiteral("Nobody")));
    odd.append(PlistValue::integer(3));
    odd.append(PlistValue(PlistDictionary()));
    odd.append(PlistValue::boolean(true));
    odd.append(PlistValue::integer(7));
    odd.append(PlistValue::integer(3));
    odd.append(PlistValue(PlistDictionary()));
    odd.append(PlistValue::boolean(true));
    odd.append(PlistValue::string(QStringLiteral("Top")));
    const QString unchanged = documentDump(document);
    document.setValuesForLayersWithRecordArray(odd);
    EXPECT_EQ(documentDump(document), unchanged);
}

TEST(DocumentLayers, layerSelectModeNamesRoundTrip)
{
    // Runs over the modes that have a name. Going there and back also proves the names distinct,
    // since two equal ones could not both lead to their own mode.
    for (std::int32_t mode = 1; mode <= 13; ++mode) {
        const QString name = layerSelectModeName(LayerSelectMode(mode), false);
        EXPECT_FALSE(name.isEmpty()) << mode;
        EXPECT_EQ(layerSelectModeFromName(name, false), LayerSelectMode(mode)) << mode;
    }
    EXPECT_EQ(layerSelectModeFromName(QStringLiteral("Show Above"), false), LayerSelectMode::ShowAbove);
    EXPECT_EQ(layerSelectModeName(LayerSelectMode::SelectAllBelow, false), QStringLiteral("Select All Below"));
    // The lookup is case sensitive, and an unknown name gives Unrecognised.
    EXPECT_EQ(layerSelectModeFromName(QStringLiteral("show above"), false), LayerSelectMode::Unrecognised);
    EXPECT_TRUE(layerSelectModeName(LayerSelectMode::Unrecognised, false).isEmpty());
    // A value past the last mode has no name and gives an empty string.
    EXPECT_TRUE(layerSelectModeName(LayerSelectMode(14), false).isEmpty());
}

} // namespace
} // namespace velloran
