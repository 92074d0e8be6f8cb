/*
 * Tests the layers drawer, from the arithmetic of its layout to drags and commands in an open
 * window. The layout tests call layOutLayersDrawer with plain numbers; most others open a window
 * through the fixture, act on the drawer, its table or its data source, and read the result from
 * the document. Widgets follow the document through deferred syncs, so settle() comes before a
 * control is read, and endStep() closes a step before it is undone. The beeper and the grid pair
 * are replaced in two tests and put back before the objects they refer to are gone.
 */
#include "LayersDrawerFixture.h"

#include "canvas/context/CanvasBeep.h"
#include "support/FakeDocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/EventTracking.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/layers/CLVLayersBackgroundView.h"
#include "ui/layers/LayersDrawerLayout.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// --- layout ---------------------------------------------------------------------------------------

TEST(LayersDrawerLayout, placesTheDrawerBelowTheBarAtEitherEdge)
{
    // With the drawer on the right and no bar, the background is 700 high and its left edge is at
    // 1000 - 266 = 734. The scroll view begins at 30, under the configurations' row (4 + 26), and
    // reaches 2 beyond the bottom: 700 - 30 + 2 = 672. On the left the scroll bar's 15 go first:
    // 685 - 30 + 2 = 657.
    const struct {
        const char *name;
        DrawerEdge edge;
        int bar;
        QRect background;
        QRect scrollView;
    } rows[] = {
        // On the right from the bar down to the bottom; the strip at its left is clear.
        {"right", DrawerEdge::Right, 0, QRect(1000 - 266, 0, 266, 700), QRect(5, 30, 261, 672)},
        {"right below the bar", DrawerEdge::Right, 26, QRect(1000 - 266, 26, 266, 674), QRect(5, 30, 261, 646)},
        // On the left it ends above the zoom strip, the scroll bar's height.
        {"left", DrawerEdge::Left, 0, QRect(0, 0, 266, 685), QRect(0, 30, 261, 657)},
        {"left below the bar", DrawerEdge::Left, 26, QRect(0, 26, 266, 659), QRect(0, 30, 261, 631)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const LayersDrawerFrames frames = layOutLayersDrawer(
            {.superview = {1000, 700}, .width = 266, .edge = row.edge, .attributesBarHeight = row.bar,
             .horizontalScrollerHeight = 15, .flattenButtonWidth = 64});
        EXPECT_EQ(frames.background, row.background);
        EXPECT_EQ(frames.scrollView, row.scrollView);
        // The remaining heights follow from that of the background, so the expectations are
        // computed from it and need no column of their own.
        const int height = row.background.height();
        EXPECT_EQ(frames.configView, QRect(4, 4, 258, 26));
        EXPECT_EQ(frames.container, QSize(261, height - 32));
        // The table takes what the controls leave: the configurations' bottom less 7.
        EXPECT_EQ(frames.table, QRect(12, 5, 236, height - 30 - kLayersControlsHeight - 7));
        // QRect::bottom() is the last row inside the rectangle, so the controls begin one below
        // it, directly under the table.
        EXPECT_EQ(frames.controls.top(), frames.table.bottom() + 1);
        // The flatten button ends 8 beyond the table's right edge: it starts at 12 + 236 - 64 + 8
        // = 192 and ends at 256, while the table ends at 248.
        EXPECT_EQ(frames.flattenButtonX, 12 + 236 - 64 + 8);
        EXPECT_FALSE(frames.scrolls);
    }
}

TEST(LayersDrawerLayout, aTableBelowOneHundredScrollsTheContainerInstead)
{
    // The table gets the height less 30, the controls and 7, which is exactly 100 at a height of
    // 490. At 489 it would get 99, so it is held at 100, the container stays at 490 - 32 = 458,
    // and the view scrolls. At 310 nothing changes but the distance to scroll.
    const struct {
        const char *name;
        int height;
        bool scrolls;
        int tableHeight;
        int containerHeight;
    } rows[] = {
        {"exactly 100 left", 490, false, 100, 458},
        {"one short", 489, true, 100, 458},
        {"far too low", 310, true, 100, 458},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const LayersDrawerFrames frames =
            layOutLayersDrawer({.superview = {900, row.height}, .width = 266, .edge = DrawerEdge::Right});
        EXPECT_EQ(frames.scrolls, row.scrolls);
        EXPECT_EQ(frames.table.height(), row.tableHeight);
        EXPECT_EQ(frames.container.height(), row.containerHeight);
        EXPECT_EQ(frames.table.top(), 5);
    }
}

TEST(LayersDrawer, opensOnEitherEdgeWithTheLayoutNumbers)
{
    for (DrawerEdge edge : {DrawerEdge::Left, DrawerEdge::Right}) {
        SCOPED_TRACE(edge == DrawerEdge::Left ? "left" : "right");
        LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan")}, edge);
        ASSERT_EQ(fixture.drawer().clvDrawerState(), DrawerState::Open);
        const QWidget &content = *fixture.window.window->contentWidget();
        // The width comes from the drawing and the scroll bar's height from the real widget, so
        // the test holds for whichever style draws the window.
        const int width = int(fixture.document().pagesSpec().layersDrawerWidth());
        const int scroller = fixture.window.view->horizontalScrollBar()->height();
        const QRect background = fixture.drawer().layersBkgView()->geometry();
        if (edge == DrawerEdge::Left)
            EXPECT_EQ(background, QRect(0, 0, width, content.height() - scroller));
        else
            EXPECT_EQ(background, QRect(content.width() - width, 0, width, content.height()));
        // The canvas stands beside it.
        const QRect canvas = fixture.window.view->geometry();
        // QRect::right() is the last column inside, so one is added to get the column where a
        // drawer on the right begins. On the left the canvas starts where the drawer ends.
        EXPECT_EQ(edge == DrawerEdge::Left ? canvas.left() : canvas.right() + 1, edge == DrawerEdge::Left ? width : background.left());
        EXPECT_EQ(fixture.table().geometry().width(), width - 30);
        EXPECT_GE(fixture.table().geometry().height(), 100);
        EXPECT_EQ(fixture.table().model()->rowCount(), 2);
        // The active layer's row is selected when the drawer opens.
        EXPECT_EQ(fixture.table().selectedRows(), QList<int>{0});
    }
}

TEST(LayersDrawer, aWindowTooSmallForItGrowsKeepingItsTopEdge)
{
    // The plain window fixture is used because LayersDrawerFixture opens the drawer in its
    // constructor, before the window could be made small.
    DocumentWindowFixture window;
    QMainWindow &main = *window.controller->window();
    main.resize(300, 300);
    // The resize has to reach the window before its top edge is noted; the same goes for the
    // growth after the drawer opens.
    QApplication::processEvents();
    const int top = main.geometry().top();
    window.document->setLayersDrawerEdgePreference(kDrawerEdgeRight);
    window.window->openLayersDrawer();
    QApplication::processEvents();
    const QWidget &content = *window.window->contentWidget();
    // The window grows to fixed amounts above the content's minimum, 120 in width and 190 in
    // height, and not by the width of the drawer.
    EXPECT_EQ(content.width(), content.minimumWidth() + 120);
    EXPECT_EQ(content.height(), content.minimumHeight() + 190);
    // Growing must extend the window downwards; if the top edge moved, the title bar would shift
    // under the user's pointer.
    EXPECT_EQ(main.geometry().top(), top);
    // Low as it is, the table keeps 100 and the drawer scrolls.
    EXPECT_GE(window.window->layersDrawer().layersTableView()->height(), 100);
}

TEST(LayersDrawer, draggingTheInnerEdgeKeepsTheWidthWithTheDrawing)
{
    for (DrawerEdge edge : {DrawerEdge::Right, DrawerEdge::Left}) {
        SCOPED_TRACE(edge == DrawerEdge::Left ? "left" : "right");
        LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan")}, edge);
        CLVLayersBackgroundView &background = *fixture.drawer().layersBkgView();
        // Noted once, before the drags. The rows build on each other, and only the first is
        // relative to this width.
        const double start = background.width();
        // Widening: leftwards on the right, rightwards on the left.
        const double wider = edge == DrawerEdge::Right ? -50 : 50;
        // Forty times the step is 2000 points, far beyond either limit, so these rows land on the
        // limits wherever the previous row left the edge.
        const struct {
            const char *name;
            double by;
            double expected;
        } rows[] = {
            {"50 wider", wider, start + 50},
            {"stops at 700", wider * 40, 700},
            {"stops at 203", -wider * 40, 203},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(row.name);
            const double x0 = 400;
            // The mouse events are queued first, because trackResize runs its own tracking loop
            // and returns after the mouse-up; it could not be fed while it runs.
            ScriptedMouseTrackingSource drag;
            drag.drag({x0 + row.by, 100});
            drag.mouseUp({x0 + row.by, 100});
            background.trackResize({x0, 100}, drag);
            // The drawing keeps the width, the background takes it, and the table follows 30
            // narrower; all three must agree after each drag.
            EXPECT_EQ(fixture.document().pagesSpec().layersDrawerWidth(), row.expected);
            EXPECT_EQ(background.width(), int(row.expected));
            EXPECT_EQ(fixture.table().width(), int(row.expected) - 30);
        }
        // A step of one point changes nothing.
        ScriptedMouseTrackingSource nudge;
        // The last row left the drawer at 203. On the left this step of one point to the right
        // would make it 204 if it counted.
        nudge.drag({401, 100});
        nudge.mouseUp({401, 100});
        background.trackResize({400, 100}, nudge);
        EXPECT_EQ(fixture.document().pagesSpec().layersDrawerWidth(), 203);
        // The strip lies at the inner edge.
        EXPECT_EQ(background.edgeResizeRect().minX(), edge == DrawerEdge::Right ? 0 : background.width() - 5);
    }
}

// --- add, delete ----------------------------------------------------------------------------------

TEST(LayersDrawer, addsNumberedLayersAtTheTopMadeActive)
{
    // Numbering starts at the layer count: one layer gives "Layer 1", two give "Layer 2". With
    // three layers 3 and 4 are taken, so 5 is used. A drawing showing only its active layer
    // changes to ShowOthers; the mode SelectAll is kept.
    const struct {
        const char *name;
        QStringList layers;
        QString expected;
        LayerSelectMode mode;
        LayerSelectMode modeAfter;
    } rows[] = {
        // A new drawing shows only its active layer: the others stay in view once there are two.
        {"a new drawing's first", {"Paper"}, "Layer 1", LayerSelectMode::ActiveOnly, LayerSelectMode::ShowOthers},
        {"from the count", {"Paper", "Plan"}, "Layer 2", LayerSelectMode::ActiveOnly, LayerSelectMode::ShowOthers},
        {"past names taken", {"Paper", "Layer 3", "Layer 4"}, "Layer 5", LayerSelectMode::SelectAll,
         LayerSelectMode::SelectAll},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LayersDrawerFixture fixture(row.layers);
        fixture.document().setLayerSelect(row.mode);
        fixture.drawer().layerAddButton();
        fixture.settle();
        EXPECT_EQ(fixture.document().layerSelect(), row.modeAfter);
        std::vector<CLVLayer *> visible;
        // Every layer must be visible after the addition, the former ones and the new one. In the
        // mode ActiveOnly only one would be.
        fixture.document().loadVisibleLayers(&visible);
        EXPECT_EQ(visible.size(), std::size_t(row.layers.size() + 1));
        EXPECT_EQ(fixture.layer(0).layerName(), row.expected);
        EXPECT_EQ(fixture.document().activeLayer(), &fixture.layer(0));
        // Row 1 is the layer that was active before. The new one took its place at the top, and it
        // changed from Active to On.
        EXPECT_EQ(fixture.layer(1).layerState(), LayerState::On);
        EXPECT_EQ(fixture.table().model()->rowCount(), row.layers.size() + 1);
        EXPECT_EQ(fixture.table().selectedRows(), QList<int>{0});
        // The zoom strip's Add Layer is the same button.
        fixture.window.window->zoomMenuController()->layerAddButton();
        fixture.settle();
        EXPECT_EQ(fixture.document().layers().size(), std::size_t(row.layers.size() + 2));
    }
}

TEST(LayersDrawer, newLayerNamesRunOutAfterTwiceTheCountAndNine)
{
    // Without a document the count is 0, and the name still has to come out.
    CLVLayersDataSource detached;
    EXPECT_EQ(detached.nuLayerName(), QStringLiteral("Layer 0"));
    LayersDrawerFixture fixture({QStringLiteral("Paper")});
    // n = 1: the names 1 to 11 are the candidates.
    for (int n = 1; n <= 11; ++n) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(n));
        fixture.document().addLayer(layer);
    }
    // Now n = 12 and 12 to 33 are tried; 12 is free.
    EXPECT_EQ(fixture.source().nuLayerName(), QStringLiteral("Layer 12"));
}

TEST(LayersDrawer, deletesAskingOnlyWhenTheLayersHoldGraphics)
{
    // Paper is on row 1 here, so the protection of the paper layer has to go by its name and not
    // by its being first.
    LayersDrawerFixture fixture({"Plan", "Paper", "Empty", "Extra"});
    // The fixture's rectangles are on the first layer, "Plan".
    fixture.table().selectRows({2});
    fixture.drawer().layerDeleteButton();
    fixture.settle();
    EXPECT_TRUE(fixture.questions.empty()) << "an empty layer goes without a question";
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Plan", "Paper", "Extra"}));
    EXPECT_EQ(fixture.document().undoManager().undoActionName(), QStringLiteral("Delete Layer"));

    // Cancelled: the layer stays.
    fixture.endStep();
    fixture.answerWith = 1;
    fixture.table().selectRows({0});
    fixture.drawer().layerDeleteButton();
    // The questions add up over the whole test, so the expected size grows by one with each; the
    // size is asserted because back() needs an entry.
    ASSERT_EQ(fixture.questions.size(), 1u);
    EXPECT_EQ(fixture.questions.back().message, QStringLiteral("Delete Layer"));
    EXPECT_EQ(fixture.questions.back().informativeText, QStringLiteral("Delete layer Plan and 3 graphics on this layer?"));
    EXPECT_EQ(fixture.questions.back().buttons, (QStringList{"Delete", "Cancel"}));
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Plan", "Paper", "Extra"}));

    // With the paper layer among several: said, and the paper layer kept.
    fixture.answerWith = 0;
    // The selection holds Plan, with its three graphics, and Paper. The question is put in the
    // plural for the two selected, though only Plan goes.
    fixture.table().selectRows({0, 1});
    fixture.drawer().layerDeleteButton();
    fixture.settle();
    ASSERT_EQ(fixture.questions.size(), 2u);
    EXPECT_EQ(fixture.questions.back().message, QStringLiteral("Delete Layers"));
    EXPECT_EQ(fixture.questions.back().informativeText, QStringLiteral(" The Paper layer will not be deleted"));
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Paper", "Extra"}));

    // Undone, the layer comes back in its place.
    fixture.endStep();
    // Takes back the last deletion alone: Plan returns to row 0, while "Empty", deleted in an
    // earlier step, stays away.
    fixture.document().undoManager().undo();
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Plan", "Paper", "Extra"}));
}

TEST(LayersDrawer, deletesTheSelectedRowWhenTwoLayersShareItsName)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Twin"), QStringLiteral("Twin")});
    // The layers are told apart by address, since their names are equal. The second pointer is not
    // used again after the deletion, as its layer may be gone by then.
    CLVLayer *first = &fixture.layer(1);
    CLVLayer *second = &fixture.layer(2);
    fixture.table().selectRows({2});
    EXPECT_EQ(fixture.table().selectedLayers().front().get(), second);
    fixture.drawer().layerDeleteButton();
    fixture.settle();
    ASSERT_EQ(fixture.document().layers().size(), 2u);
    EXPECT_EQ(&fixture.layer(1), first) << "the row's own layer went, not the first of its name";
}

TEST(LayersDrawer, theDeleteButtonAndKeyFollowWhatMayBeDeleted)
{
    // The button and canDelete() differ in one case: with every layer selected the button is
    // enabled, but the table says that nothing may be deleted. Paper alone is refused by both;
    // Paper with another layer is accepted, and the deletion then leaves it out.
    const struct {
        const char *name;
        QStringList layers;
        QList<int> selected;
        bool enabled;
        bool canDelete;
    } rows[] = {
        {"one layer", {"Paper"}, {0}, false, false},
        {"the paper layer alone", {"Paper", "Plan"}, {0}, false, false},
        {"another layer", {"Paper", "Plan"}, {1}, true, true},
        {"every layer", {"Paper", "Plan", "Notes"}, {0, 1, 2}, true, false},
        {"the paper layer and another", {"Paper", "Plan", "Notes"}, {0, 1}, true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LayersDrawerFixture fixture(row.layers);
        fixture.table().selectRows(row.selected);
        fixture.settle();
        EXPECT_EQ(fixture.drawer().layerDeleteButtonControl()->isEnabled(), row.enabled);
        EXPECT_EQ(fixture.table().canDelete(), row.canDelete);
        // The key and the edit command do not pass through the button, so its being disabled does
        // not stop them; each has to make the check itself.
        if (!row.canDelete) {
            // Neither the key nor the command deletes.
            fixture.table().setFocus();
            QTest::keyClick(&fixture.table(), Qt::Key_Delete);
            fixture.table().editResponder()->performAction(QStringLiteral("delete:"), nullptr);
            EXPECT_EQ(fixture.document().layers().size(), std::size_t(row.layers.size()));
        }
    }
}

TEST(LayersDrawer, theDeleteKeyDeletesTheSelectedLayers)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan")});
    fixture.table().selectRows({1});
    // The key event goes to the table itself, and the focus is set first as it would be for a
    // user.
    fixture.table().setFocus();
    QTest::keyClick(&fixture.table(), Qt::Key_Delete);
    fixture.settle();
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Paper"}));
}

// --- flatten --------------------------------------------------------------------------------------

TEST(LayersDrawer, flattensIntoOneNewLayerKeepingTheClipboardAndUndoesStepByStep)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan")});
    CLVDocument &document = fixture.document();
    // Goes onto Paper, which is active at this point; the next one goes onto Plan. The flattened
    // layer therefore has to gather graphics from two layers.
    fixture.window.addStyledRectangle({{50, 50}, {20, 20}}, nullptr);
    document.setActiveLayer(&fixture.layer(1));
    fixture.window.addStyledRectangle({{150, 50}, {20, 20}}, nullptr);
    document.setLayerSelect(LayerSelectMode::ShowAll);
    // Put there to show that flattening leaves the clipboard as the user had it.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    // Counted before flattening, while the mode ShowAll makes both layers visible; fewer than two
    // would make the test pass without showing anything.
    const std::size_t visible = document.graphicsForVisibleLayersIncludeGuides(false).size();
    ASSERT_GE(visible, 2u);

    fixture.drawer().layerFlattenButton();
    fixture.settle();
    // Closes the flatten step so that the undo below takes back the whole of it and nothing more.
    fixture.endStep();
    ASSERT_EQ(document.layers().size(), 3u);
    CLVLayer *flat = &fixture.layer(0);
    // The name is numbered like that of any new layer: two layers existed, so it is "Layer 2".
    EXPECT_EQ(flat->layerName(), QStringLiteral("Layer 2"));
    EXPECT_EQ(document.activeLayer(), flat);
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ActiveOnly);
    EXPECT_GE(flat->graphics().size(), 2u);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Flatten Layers"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));

    // One undo: the new layer gone, the mode back.
    document.undoManager().undo();
    EXPECT_EQ(document.layers().size(), 2u);
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ShowAll);
    // Redo: the layer again, active, with its graphics, the drawing showing it alone.
    document.undoManager().redo();
    ASSERT_EQ(document.layers().size(), 3u);
    EXPECT_EQ(document.activeLayer(), &fixture.layer(0));
    EXPECT_EQ(fixture.layer(0).graphics().size(), flat->graphics().size());
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ActiveOnly);
    // And undone again.
    document.undoManager().undo();
    EXPECT_EQ(document.layers().size(), 2u);
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ShowAll);
    EXPECT_EQ(fixture.table().model()->rowCount(), 2);
}

// --- the cells ------------------------------------------------------------------------------------

TEST(LayersTable, theActiveAndOnBoxesKeepOneLayerActive)
{
    // Counts the beeps instead of sounding them. The beeper refers to this variable, so the former
    // one is put back before the variable goes; the inner block closes the window first, so
    // nothing can beep in between.
    int beeps = 0;
    const auto previous = setCanvasBeeper([&beeps] { ++beeps; });
    {
        LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Plan"), QStringLiteral("Notes")});
        CLVDocument &document = fixture.document();
        CLVLayersDataSource &source = fixture.source();
        // The boxes show the states.
        document.setActiveLayer(&fixture.layer(1));
        fixture.layer(2).setLayerState(LayerState::Off);
        fixture.settle();
        const int active = CLVLayersDataSource::ActiveColumn;
        const int on = CLVLayersDataSource::OnColumn;
        // objectValue takes the column and then the row, and setObjectValue the value, the column
        // and the row. An active layer also counts as On, so row 1 shows both boxes checked.
        EXPECT_EQ(source.objectValue(active, 1).toInt(), 1);
        EXPECT_EQ(source.objectValue(on, 1).toInt(), 1);
        EXPECT_EQ(source.objectValue(on, 0).toInt(), 1);
        EXPECT_EQ(source.objectValue(on, 2).toInt(), 0);

        // Unchecking Active hands over to the first other layer that is On.
        source.setObjectValue(0, active, 1);
        EXPECT_EQ(document.activeLayer(), &fixture.layer(0));
        EXPECT_EQ(fixture.layer(1).layerState(), LayerState::On);
        // With no other layer On, the first layer takes over.
        document.setActiveLayer(&fixture.layer(2));
        fixture.layer(0).setLayerState(LayerState::Off);
        fixture.layer(1).setLayerState(LayerState::Off);
        // Rows 0 and 1 are both Off, so there is no layer that is On to hand over to. Row 0
        // becomes active all the same, since a drawing has to have an active layer.
        source.setObjectValue(0, active, 2);
        EXPECT_EQ(document.activeLayer(), &fixture.layer(0));
        // The first layer, active with nothing On beside it, stays and beeps.
        fixture.layer(2).setLayerState(LayerState::Off);
        source.setObjectValue(0, active, 0);
        EXPECT_EQ(document.activeLayer(), &fixture.layer(0));
        EXPECT_EQ(beeps, 1);
        // Switching the active layer off passes Active on and leaves it Off; so does the same
        // with no layer to pass to, which beeps.
        fixture.layer(1).setLayerState(LayerState::On);
        // Row 0 is active and row 1 is On again, so clearing the On box of row 0 does two things:
        // row 1 becomes active and row 0 ends Off.
        source.setObjectValue(0, on, 0);
        EXPECT_EQ(document.activeLayer(), &fixture.layer(1));
        EXPECT_EQ(fixture.layer(0).layerState(), LayerState::Off);
        // On a layer that is not active the box simply switches between On and Off and the active
        // layer is left alone.
        source.setObjectValue(1, on, 2);
        EXPECT_EQ(fixture.layer(2).layerState(), LayerState::On);
        source.setObjectValue(0, on, 2);
        EXPECT_EQ(fixture.layer(2).layerState(), LayerState::Off);
        // Edits are not undoable.
        EXPECT_FALSE(document.undoManager().canUndo());
        // A row past the last and an unknown column.
        source.setObjectValue(1, on, 7);
        source.setObjectValue(QStringLiteral("x"), CLVLayersDataSource::NGraphicsColumn, 1);
        EXPECT_EQ(beeps, 2);
    }
    setCanvasBeeper(previous);
}

TEST(LayersTable, theGuidesLayerSwitchesGuideSnapping)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Guides")});
    // Declared after the fixture and therefore destroyed before it. The document would be left
    // with a pointer to it, so the former pair is put back at the end.
    FakeDocumentGridPair grids;
    DocumentGridPair *previous = fixture.document().gridPair();
    fixture.document().setGridPair(&grids);
    // The layer is recognised by its name, "Guides". Its On box sets the layer's state and also
    // both switches of the grid pair, off here and on again below.
    fixture.source().setObjectValue(0, CLVLayersDataSource::OnColumn, 1);
    EXPECT_FALSE(grids.snapGuidelines);
    EXPECT_FALSE(grids.guidesLayerSetting);
    EXPECT_EQ(fixture.layer(1).layerState(), LayerState::Off);
    fixture.source().setObjectValue(1, CLVLayersDataSource::OnColumn, 1);
    EXPECT_TRUE(grids.snapGuidelines);
    EXPECT_TRUE(grids.guidesLayerSetting);
    fixture.document().setGridPair(previous);
}

TEST(LayersTable, namesAreEditedExceptThoseOfThePaperAndGuidesLayers)
{
    LayersDrawerFixture fixture({QStringLiteral("Paper"), QStringLiteral("Guides"), QStringLiteral("Plan")});
    const int name = CLVLayersDataSource::NameColumn;
    EXPECT_FALSE(fixture.drawer().shouldEditTableColumn(name, 0));
    EXPECT_FALSE(fixture.drawer().shouldEditTableColumn(name, 1));
    EXPECT_TRUE(fixture.drawer().shouldEditTableColumn(name, 2));
    EXPECT_FALSE(fixture.drawer().shouldEditTableColumn(CLVLayersDataSource::LockColumn, 2));
    // Row 3 is one past the last and must be answered with false, not looked up.
    EXPECT_FALSE(fixture.drawer().shouldEditTableColumn(name, 3));
    // The model's flags have to agree with shouldEditTableColumn, because the view goes by the
    // flags when it decides whether to open an editor.
    EXPECT_TRUE(fixture.source().flags(fixture.source().index(2, name)) & Qt::ItemIsEditable);
    EXPECT_FALSE(fixture.source().flags(fixture.source().index(0, name)) & Qt::ItemIsEditable);
    fixture.source().setData(fixture.source().index(2, name), QStringLiteral("Elevation"), Qt::EditRole);
    EXPECT_EQ(fixture.layer(2).layerName(), QStringLiteral("Elevation"));
    // The document refuses a reserved sequence; the name stays.
    fixture.source().setData(fixture.source().index(2, name), QStringLiteral("A--B"), Qt::EditRole);
    EXPECT_EQ(fixture.layer(2).layerName(), QStringLiteral("Elevation"));
}

// --- moving rows ----------------------------------------------------------------------------------

TEST(LayersTable, movesTheDraggedRowsAndUndoesTheMove)
{
    // The target is a gap counted in the order before the move: 0 is above the first row and 4
    // below the last. For {0, 2} to 4, A and C are taken out, which leaves B and D, and are put
    // after them: B, D, A, C, with rows 2 and 3 selected. An empty selection means that it is not
    // checked.
    const struct {
        const char *name;
        QList<int> rows;
        int to;
        QStringList order;
        QList<int> selected;
    } rows[] = {
        {"row 2 between rows 0 and 1", {2}, 1, {"A", "C", "B", "D"}, {1}},
        {"row 2 between rows 2 and 3 stays", {2}, 3, {"A", "B", "C", "D"}, {2}},
        {"row 2 onto its own place stays", {2}, 2, {"A", "B", "C", "D"}, {}},
        {"rows 0 and 2 to the end", {0, 2}, 4, {"B", "D", "A", "C"}, {2, 3}},
        {"rows 1 and 3 to the top", {1, 3}, 0, {"B", "D", "A", "C"}, {0, 1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LayersDrawerFixture fixture({"A", "B", "C", "D"});
        // A selection other than the moved rows, so that undo can be seen to restore it and not
        // merely to keep what the move selected.
        fixture.table().selectRows({0, 3});
        fixture.table().moveLayersAtRows(row.rows, row.to);
        EXPECT_EQ(fixture.layerNames(), row.order);
        if (!row.selected.isEmpty())
            EXPECT_EQ(fixture.table().selectedRows(), row.selected);
        fixture.endStep();
        fixture.document().undoManager().undo();
        EXPECT_EQ(fixture.layerNames(), (QStringList{"A", "B", "C", "D"}));
        EXPECT_EQ(fixture.table().selectedRows(), (QList<int>{0, 3})) << "the selection before the move";
        // Redo is checked for the order alone.
        fixture.document().undoManager().redo();
        EXPECT_EQ(fixture.layerNames(), row.order);
    }
}

TEST(LayersTable, movesTheDraggedLayerWhenAnotherHasItsName)
{
    LayersDrawerFixture fixture({"Twin", "B", "Twin"});
    // Kept by address, because the name "Twin" does not tell which of the two layers was moved.
    CLVLayer *dragged = &fixture.layer(2);
    // The layer on row 2 goes into the gap between rows 0 and 1. Looked up by name, the first Twin
    // would be taken instead, and it would stay where it is.
    fixture.table().moveLayersAtRows({2}, 1);
    EXPECT_EQ(&fixture.layer(1), dragged);
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Twin", "Twin", "B"}));
}

TEST(LayersTable, theRowsTextNamesStateAndLayer)
{
    LayersDrawerFixture fixture({"Paper", "Plan"});
    fixture.layer(1).setLayerState(LayerState::Off);
    // Each row gives its state, a tab, its name and a line break, in the order of the rows; the
    // active layer reads "Active", not "On".
    EXPECT_EQ(fixture.source().rowsText({0, 1}), QStringLiteral("Active\tPaper\nOff\tPlan\n"));
    std::unique_ptr<QMimeData> data(fixture.source().mimeData({fixture.source().index(1, 0)}));
    EXPECT_EQ(data->text(), QStringLiteral("Off\tPlan\n"));
    // This is the kind that carries graphics dropped on a row, so a dragged layer must not offer
    // it, or it could be taken for loose graphics.
    EXPECT_FALSE(data->hasFormat(QStringLiteral("application/x-velloran-copy")));
}

TEST(LayersTable, neverLeavesTheSelectionEmpty)
{
    LayersDrawerFixture fixture({"Paper", "Plan"});
    fixture.table().selectRows({1});
    // Cleared through the selection model, past the table's own methods; the table still has to
    // bring the former row back.
    fixture.table().selectionModel()->clearSelection();
    EXPECT_EQ(fixture.table().selectedRows(), QList<int>{1});
}

// --- the layer-select pop-up ----------------------------------------------------------------------

TEST(LayersDrawer, withOneLayerTheOthersModesAndTheActiveAboveBoxAreOff)
{
    LayersDrawerFixture fixture({"Paper"});
    QComboBox &popup = *fixture.drawer().layerSelectPopup();
    EXPECT_EQ(popup.count(), 13);
    EXPECT_EQ(popup.currentText(), QStringLiteral("Active Only"));
    // The items' enabled state is only reachable through the item model, which a QComboBox uses
    // unless it is given another.
    auto *model = qobject_cast<QStandardItemModel *>(popup.model());
    ASSERT_TRUE(model);
    // These entries depend on there being other layers, so they are disabled while there is only
    // one.
    EXPECT_FALSE(model->item(1)->isEnabled());
    EXPECT_FALSE(model->item(3)->isEnabled());
    EXPECT_FALSE(fixture.drawer().layerActiveAboveCheckBox()->isEnabled());
    EXPECT_FALSE(fixture.drawer().layerDeleteButtonControl()->isEnabled());
    // With a second layer the modes are offered again and the choice reaches the document.
    fixture.drawer().layerAddButton();
    fixture.settle();
    EXPECT_TRUE(model->item(1)->isEnabled());
    // The action is given the title, not an index, so the entry's wording is part of what decides
    // the mode.
    fixture.drawer().layerSelectPopupButtonAction(QStringLiteral("Show All"));
    fixture.settle();
    EXPECT_EQ(fixture.document().layerSelect(), LayerSelectMode::ShowAll);
    EXPECT_EQ(popup.currentText(), QStringLiteral("Show All"));
    EXPECT_TRUE(fixture.drawer().layerActiveAboveCheckBox()->isEnabled());
    fixture.drawer().layerActiveAboveAction();
    EXPECT_TRUE(fixture.document().layerShowActiveAbove());
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// Graphics of the canvas's copy kind, as a drag from a canvas carries them.
std::unique_ptr<QMimeData> copiedGraphics(CLVDocument &document, Rect bounds)
{
    // The rectangle is never added to the document; it is only encoded by it. If that gives
    // nothing, the data is returned without the format and the drop assertions in the test fail.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(bounds);
    auto data = std::make_unique<QMimeData>();
    if (const std::optional<QByteArray> copy = document.documentCopeePasteDataForGraphics({rectangle}))
        data->setData(QStringLiteral("application/x-velloran-copy"), *copy);
    return data;
}

TEST(LayersTable, graphicsDroppedOnARowGoIntoThatLayer)
{
    LayersDrawerFixture fixture({"Paper", "Plan", "Hidden"});
    CLVDocument &document = fixture.document();
    CLVLayersDataSource &source = fixture.source();
    // The other layers that are On are shown and their graphics may be selected.
    document.setLayerSelect(LayerSelectMode::SelectOthers);
    fixture.layer(2).setLayerState(LayerState::Off);
    // Follows Qt's convention for drops: a drop on a row passes that row as the parent with row
    // and column -1, while a drop between rows passes the row below the gap and an invalid parent.
    const auto onRow = [&](int row) { return source.index(row, 0); };

    // On a shown layer's row: into it, with a tag of this drawing, and selected.
    const std::unique_ptr<QMimeData> visible = copiedGraphics(document, {{120, 120}, {30, 30}});
    ASSERT_TRUE(source.canDropMimeData(visible.get(), Qt::CopyAction, -1, -1, onRow(1)));
    ASSERT_TRUE(source.dropMimeData(visible.get(), Qt::CopyAction, -1, -1, onRow(1)));
    ASSERT_EQ(fixture.layer(1).graphics().size(), 1u);
    // The graphic is in sight where it was copied, so it keeps its place; the tolerance of 1
    // leaves room for what the bounds add around the shape.
    const Rect kept = fixture.layer(1).graphics().front()->hiddenBounds();
    EXPECT_NEAR(kept.origin.x, 120, 1);
    // Only the dropped graphic is selected, although the first layer holds three others.
    EXPECT_EQ(fixture.window.view->selection().selectedGraphics().size(), 1u);

    // Dropped again: a second graphic with a tag of its own.
    ASSERT_TRUE(source.dropMimeData(visible.get(), Qt::CopyAction, -1, -1, onRow(1)));
    ASSERT_EQ(fixture.layer(1).graphics().size(), 2u);
    EXPECT_NE(fixture.layer(1).graphics()[0]->graphicTag(), fixture.layer(1).graphics()[1]->graphicTag());

    // Far out of sight: brought to the middle of the visible canvas.
    const std::unique_ptr<QMimeData> far = copiedGraphics(document, {{9000, 9000}, {30, 30}});
    ASSERT_TRUE(source.dropMimeData(far.get(), Qt::CopyAction, -1, -1, onRow(0)));
    const Point centre = fixture.window.controller->currentScreenCenter();
    // The first layer already holds the fixture's rectangles, and the dropped one comes last. Its
    // centre is compared, as it is the middle of the graphic that is brought to the middle of the
    // view.
    const Rect moved = fixture.layer(0).graphics().back()->hiddenBounds();
    EXPECT_NEAR(moved.center().x, centre.x, 1);
    EXPECT_NEAR(moved.center().y, centre.y, 1);

    // A hidden layer's row, a row beyond the list and data of another kind are refused; between
    // rows, the row past the last names the last layer (hidden here).
    EXPECT_FALSE(source.canDropMimeData(visible.get(), Qt::CopyAction, -1, -1, onRow(2)));
    // Row 3 is the gap after the last of three layers and counts as the last one, Hidden, which is
    // Off. Row 5 lies beyond any gap and names none.
    EXPECT_FALSE(source.canDropMimeData(visible.get(), Qt::CopyAction, 3, 0, {}));
    EXPECT_FALSE(source.canDropMimeData(visible.get(), Qt::CopyAction, 5, 0, {}));
    fixture.layer(2).setLayerState(LayerState::On);
    // The same drop is accepted once the layer is On, so it was the layer's state and not the row
    // that refused it above.
    EXPECT_TRUE(source.canDropMimeData(visible.get(), Qt::CopyAction, 3, 0, {}));
    QMimeData text;
    text.setText(QStringLiteral("On\tPlan\n"));
    EXPECT_FALSE(source.canDropMimeData(&text, Qt::CopyAction, -1, -1, onRow(1)));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(LayersDrawer, theColorSpacePopupChecksAndMapsTheSelectedLayers)
{
    LayersDrawerFixture fixture({"Paper", "Plan"});
    CLVDocument &document = fixture.document();
    QComboBox &popup = *fixture.drawer().layerColorSpacePopup();
    // Seven spaces, a separator, "Check" and the not-applicable item.
    ASSERT_EQ(popup.count(), 10);
    EXPECT_EQ(popup.itemText(0), QStringLiteral("Various"));
    EXPECT_EQ(popup.itemText(8), QStringLiteral("Check"));
    EXPECT_EQ(popup.itemText(9), QStringLiteral("--NA--"));
    // An empty layer has no colour space.
    fixture.table().selectRows({1});
    fixture.settle();
    EXPECT_EQ(popup.currentText(), QStringLiteral("--NA--"));
    // "Check" and "Various" change nothing.
    for (const QString &title : {QStringLiteral("Check"), QStringLiteral("Various"), QStringLiteral("--NA--")}) {
        SCOPED_TRACE(title.toStdString());
        fixture.drawer().layerColorSpaceAction(title);
        // Checked after every title, so a step registered by one of them is not hidden by the
        // next.
        EXPECT_FALSE(document.undoManager().canUndo());
    }
    // A space maps the layer's colours as one step of its own.
    fixture.table().selectRows({0});
    fixture.settle();
    // The entry after "Various" is taken by its place, so the test does not depend on how the
    // space is called.
    fixture.drawer().layerColorSpaceAction(popup.itemText(1));
    fixture.endStep();
    EXPECT_TRUE(document.undoManager().canUndo());
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Map Layer Color Space"));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(LayersTable, answersEditDeleteOnlyWhileItHasTheFocus)
{
    LayersDrawerFixture fixture({"Paper", "Plan"});
    CLVDocumentWindow &window = *fixture.window.window;
    fixture.window.view->setFocus();
    // The change of focus reaches the window through events, so they are run before the window is
    // asked who has it.
    QApplication::processEvents();
    EXPECT_EQ(window.focusedLayersTableResponder(), nullptr);
    fixture.table().setFocus();
    QApplication::processEvents();
    ActionResponder *responder = window.focusedLayersTableResponder();
    ASSERT_NE(responder, nullptr);
    QAction item;
    // The menu item carries the name of its action in this property; validateMenuItem needs it to
    // know which command it is asked about.
    item.setProperty("action", QStringLiteral("delete:"));
    // The paper layer alone may not go; the other layer may.
    fixture.table().selectRows({0});
    // Two different answers: the table takes delete: whenever it has the focus, while the
    // validation says whether the present selection allows it. For Paper alone the command is
    // known but disabled.
    EXPECT_TRUE(responder->respondsToAction(QStringLiteral("delete:")));
    EXPECT_FALSE(responder->validateMenuItem(&item));
    fixture.table().selectRows({1});
    EXPECT_TRUE(responder->validateMenuItem(&item));
    responder->performAction(QStringLiteral("delete:"), &item);
    fixture.settle();
    EXPECT_EQ(fixture.layerNames(), (QStringList{"Paper"}));
    // A closed drawer answers nothing.
    window.openLayersDrawer();
    EXPECT_EQ(window.focusedLayersTableResponder(), nullptr);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(LayersDrawer, standsBelowTheAttributeBarWhileTheDrawingShowsIt)
{
    for (DrawerEdge edge : {DrawerEdge::Left, DrawerEdge::Right}) {
        SCOPED_TRACE(edge == DrawerEdge::Left ? "left" : "right");
        LayersDrawerFixture fixture({"Paper", "Plan"}, edge);
        // Two steps are needed: this one sets what the drawing asks for, and the next makes the
        // window follow it.
        fixture.window.setPages([](CLVPagesSpec &spec) { spec.setDisplayAttributesBar(true); });
        fixture.window.window->setAttributesBarOn();
        QApplication::processEvents();
        const QWidget &content = *fixture.window.window->contentWidget();
        const int bar = int(fixture.window.window->attributesBarHeightShown());
        // The layout test above uses the same 26. It is asserted, because with a bar of height 0
        // the comparisons below would hold without showing anything.
        ASSERT_EQ(bar, 26);
        const QRect background = fixture.drawer().layersBkgView()->geometry();
        EXPECT_EQ(background.top(), bar);
        // Only on the left does the drawer stop above the strip beside the horizontal scroll bar;
        // on the right it reaches the bottom, so nothing is taken off.
        const int scroller = edge == DrawerEdge::Left ? fixture.window.view->horizontalScrollBar()->height() : 0;
        EXPECT_EQ(background.height(), content.height() - bar - scroller);
    }
}

} // namespace
} // namespace velloran::test
