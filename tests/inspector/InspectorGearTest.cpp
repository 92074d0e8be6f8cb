// The gear menu's enabling and its commands; the preview's cells and its clicks.
#include "InspectorFixture.h"

#include "canvas/CLVDocumentView.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/inspector/CLVGViewGInspector.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The enabled state of each item of the rebuilt menu, by title (submenus' items included).
std::map<QString, bool> gearItems(CLVGInspectorPanel &panel)
{
    // The states are read from the actions after this call, so it has to come first: it brings the
    // menu in line with the rows selected now, and a later change of selection needs a new call.
    panel.callGearMenuPoppingUp();
    std::map<QString, bool> items;
    std::vector<QMenu *> menus{panel.gearMenu()};
    // Submenus wait on a stack, so nesting of any depth is covered. The map makes the visiting
    // order irrelevant, but two items with the same title would share one entry, the last one
    // visited winning. An action that owns a submenu is followed and gets no entry itself.
    while (!menus.empty()) {
        QMenu *menu = menus.back();
        menus.pop_back();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            else if (!action->isSeparator())
                items[action->text()] = action->isEnabled();
        }
    }
    return items;
}

// The names come front-most layer first, so position n here is row n of the outline at the top
// level; the ordering tests below compare by that position.
QStringList layerNames(const CLVDocument &document)
{
    QStringList names;
    for (const auto &layer : document.layers())
        names << layer->layerName();
    return names;
}

TEST(InspectorGear, theMenuHasEveryItemAndFollowsTheRows)
{
    InspectorFixture f;
    std::map<QString, bool> items = gearItems(f.panel);
    const QStringList titles{"Copy", "From Drawing", "From Drawing +", "From Drawing -", "To Drawing", "To Drawing +",
                             "To Drawing -", "Front", "Back", "Forward", "Backward", "Swap", "Above", "Below",
                             "Group", "Ungroup", "Center", "Zoom", "Zoom Tight"};
    // The count is asserted before the lookup because operator[] on a map inserts false for a
    // title that is not there, and a missing menu item would then pass as a disabled one.
    for (const QString &title : titles) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(items.count(title));
        EXPECT_FALSE(items[title]) << "nothing selected anywhere";
    }
    f.outline().expand(f.row(0));
    // These are the two front-most of the layer's three graphics. The third lies behind them,
    // which is why Back stays enabled while Front does not.
    f.select({f.row(0, f.row(0)), f.row(1, f.row(0))});
    items = gearItems(f.panel);
    EXPECT_TRUE(items["Copy"]);
    EXPECT_TRUE(items["To Drawing"]);
    EXPECT_TRUE(items["Group"]);
    EXPECT_FALSE(items["Ungroup"]);
    // The front-most row is selected: nothing goes further front.
    EXPECT_FALSE(items["Front"]);
    EXPECT_TRUE(items["Back"]);
    EXPECT_TRUE(items["Swap"]);
    EXPECT_TRUE(items["Above"]);
}

TEST(InspectorGear, fromDrawingOffersAddAndRemoveBeyondTwentyCanvasGraphics)
{
    InspectorFixture f(2);
    // Registration is off while the test builds its drawing, so these additions leave no undo
    // steps behind; it is turned on again before the part under test.
    f.document().undoManager().disableUndoRegistration();
    for (int i = 0; i < 22; ++i) {
        auto rect = std::make_shared<WindowTestRect>();
        rect->setHiddenBounds(Rect(10 + i, 300, 5, 5));
        f.document().addGraphic(rect);
    }
    f.document().undoManager().enableUndoRegistration();
    f.settle();
    CanvasSelection &selection = f.window.view->selection();
    selection.selectGraphics(f.layer(0).graphics());
    // The fixture's 3 graphics on this layer and the 22 added make 25, which is past the limit of
    // twenty. This is asserted, since the menu checks below mean nothing on a smaller selection.
    ASSERT_EQ(selection.selectedGraphics().size(), 25u);
    std::map<QString, bool> items = gearItems(f.panel);
    EXPECT_TRUE(items["From Drawing"]);
    EXPECT_TRUE(items["From Drawing +"]);
    EXPECT_FALSE(items["From Drawing -"]) << "no rows selected";
    // Any row at all: both, untested.
    f.select({f.row(1)});
    items = gearItems(f.panel);
    EXPECT_TRUE(items["From Drawing +"]);
    EXPECT_TRUE(items["From Drawing -"]);

    // From Drawing selects exactly the canvas's graphics, opening their layer.
    f.panel.selectionFromDrawingAdd(0);
    // The layer was collapsed until this call. The second layer's row, selected just before, is
    // dropped too: 25 records are left and not 26, so an argument of 0 replaces the selection.
    EXPECT_TRUE(f.outline().isExpanded(f.row(0)));
    EXPECT_EQ(f.panel.selectedRecordsInRowOrder().size(), 25u);
    selection.clearSelection();
    // The canvas selection shrinks to one graphic, and -1 takes the rows of the canvas selection
    // out of the selected rows: 25 - 1 = 24.
    selection.selectGraphic(f.window.rects.front());
    f.panel.selectionFromDrawingAdd(-1);
    EXPECT_EQ(f.panel.selectedRecordsInRowOrder().size(), 24u);
}

TEST(InspectorGear, toDrawingSelectsTheTopLevelGraphicsOfTheRows)
{
    InspectorFixture f;
    auto group = f.addGroup(Rect(10, 10, 20, 20), Rect(40, 10, 20, 20));
    f.outline().expand(f.row(0));
    // The new group is the front-most graphic, hence row 0 of the layer, with its members below
    // it. The fixture's three rectangles move to rows 1 to 3.
    f.outline().expand(f.row(0, f.row(0)));
    // A member's atom is its group; a row and its group count once.
    f.select({f.row(0, f.row(0, f.row(0))), f.row(0, f.row(0)), f.row(3, f.row(0))});
    f.panel.selectionToDrawing(0);
    CanvasSelection &selection = f.window.view->selection();
    // Three rows are selected but two graphics result: the member and its group both lead to the
    // group, and row 3 adds the back-most rectangle.
    ASSERT_EQ(selection.selectedGraphics().size(), 2u);
    // With -1 the rows' graphics leave the canvas selection: the rectangle goes, and the group
    // stays although its row is no longer selected.
    f.select({f.row(3, f.row(0))});
    f.panel.selectionToDrawing(-1);
    ASSERT_EQ(selection.selectedGraphics().size(), 1u);
    EXPECT_EQ(selection.selectedGraphics().front(), group);
}

TEST(InspectorGear, layerOrderingIsOneUndoStep)
{
    InspectorFixture f(3);
    const QStringList before = layerNames(f.document());
    // The two front-most: Forward leaves the first and moves the second in front of it.
    f.select({f.row(0), f.row(1)});
    f.panel.sendGInspectorAction(CLVGInspectorPanel::SendCommand::Forward);
    EXPECT_EQ(layerNames(f.document()), QStringList({before[1], before[0], before[2]}));
    // The selection follows the layers to their new rows, so a command can be repeated without
    // selecting again.
    EXPECT_EQ(f.panel.selectedRecordsInRowOrder().size(), 2u);
    // A single undo has to bring back the whole order; if each moved layer registered its own
    // step, the names would still differ here.
    f.undoStep();
    EXPECT_EQ(layerNames(f.document()), before);

    // The two rows need not be neighbours: the outer layers change places and the middle one keeps
    // its position.
    f.select({f.row(0), f.row(2)});
    EXPECT_TRUE(f.panel.sendEnableFlags().swap);
    f.panel.sendGInspectorAction(CLVGInspectorPanel::SendCommand::Swap);
    EXPECT_EQ(layerNames(f.document()), QStringList({before[2], before[1], before[0]}));
    EXPECT_EQ(f.document().undoManager().undoActionName(), QStringLiteral("Re-order Layers"));
    f.undoStep();
    EXPECT_EQ(layerNames(f.document()), before);

    // Both layers pass the first one and keep their order between themselves, so 0, 1, 2 becomes
    // 1, 2, 0.
    f.select({f.row(1), f.row(2)});
    f.panel.sendGInspectorAction(CLVGInspectorPanel::SendCommand::Front);
    EXPECT_EQ(layerNames(f.document()), QStringList({before[1], before[2], before[0]}));
}

TEST(InspectorGear, membersKeepTheirOrderAsTheyGoFront)
{
    InspectorFixture f;
    auto group = f.addGroup(Rect(10, 10, 20, 20), Rect(40, 10, 20, 20));
    f.document().undoManager().disableUndoRegistration();
    for (int i = 0; i < 3; ++i) {
        auto member = std::make_shared<WindowTestRect>();
        member->setHiddenBounds(Rect(70 + 30 * i, 10, 20, 20));
        // Index 0 is the back of the group, so each new member goes behind the one inserted before
        // it, and the last one inserted ends up at index 0.
        group->groupInsertGraphic(member, 0);
    }
    f.document().undoManager().enableUndoRegistration();
    // Painting order: three new members at the back, then the first two.
    const CLVGraphic::GraphicList before = group->groupArray();
    f.settle();
    // The index is taken after settle(), because adding graphics rebuilds the rows and an index
    // fetched earlier may no longer fit them.
    const QModelIndex groupRow = f.row(0, f.row(0));
    f.outline().expand(f.row(0));
    f.outline().expand(f.row(0, f.row(0)));
    // Rows 2 to 4 are the back three, front-most first.
    f.select({f.row(2, groupRow), f.row(3, groupRow), f.row(4, groupRow)});
    f.panel.sendGInspectorAction(CLVGInspectorPanel::SendCommand::Front);
    const CLVGraphic::GraphicList after = group->groupArray();
    // With five members, row r shows array index 4 - r, so rows 2, 3 and 4 are indexes 2, 1 and 0.
    // They move to the end of the array as 0, 1, 2; handling them in row order without care would
    // turn them round.
    EXPECT_EQ(after, CLVGraphic::GraphicList({before[3], before[4], before[0], before[1], before[2]}));
    EXPECT_EQ(f.panel.selectedRecordsInRowOrder().size(), 3u);
    f.undoStep();
    EXPECT_EQ(group->groupArray(), before);
}

TEST(InspectorGear, groupNeedsOneLayerAndUngroupKeepsTheActiveLayer)
{
    InspectorFixture f;
    f.outline().expand(f.row(0));
    f.outline().expand(f.row(1));
    f.document().undoManager().disableUndoRegistration();
    // A new graphic goes to the active layer, so the second layer is made active just for this
    // addition and the first one is put back afterwards.
    f.document().setActiveLayer(&f.layer(1));
    auto other = std::make_shared<WindowTestRect>();
    other->setHiddenBounds(Rect(300, 300, 10, 10));
    f.document().addGraphic(other);
    f.document().setActiveLayer(&f.layer(0));
    f.document().undoManager().enableUndoRegistration();
    f.settle();
    f.outline().expand(f.row(1));
    // One graphic from each layer: a group lives on one layer, so the command must be off.
    f.select({f.row(0, f.row(0)), f.row(0, f.row(1))});
    EXPECT_FALSE(f.panel.enableGroupGInspect());

    f.select({f.row(0, f.row(0)), f.row(1, f.row(0))});
    ASSERT_TRUE(f.panel.enableGroupGInspect());
    f.panel.groupGInspectAction();
    f.settle();
    // Two of the three graphics go into one group: 3 - 2 + 1 = 2. The group takes the front-most
    // place, which is the end of the list.
    ASSERT_EQ(f.layer(0).graphics().size(), 2u);
    EXPECT_TRUE(CLVGroup::asGroup(f.layer(0).graphics().back()));

    // Grouped on the other layer, then ungrouped from the inspector: the active layer stays.
    f.document().setActiveLayer(&f.layer(1));
    f.settle();
    f.outline().expand(f.row(0));
    f.select({f.row(0, f.row(0))});
    ASSERT_TRUE(f.panel.enableUngroupGInspect());
    f.panel.ungroupGInspectAction();
    f.settle();
    // The group gives way to its two members, 2 - 1 + 2 = 3, on the first layer although the
    // second is active.
    EXPECT_EQ(f.layer(0).graphics().size(), 3u);
    EXPECT_EQ(f.document().activeLayer(), &f.layer(1));
}

TEST(InspectorGear, zoomOnALineOnlyCentres)
{
    InspectorFixture f;
    auto line = std::make_shared<WindowTestRect>();
    // The height of 1 is not above the 3 points needed for zooming, although the width of 200 is.
    // The centre is (100 + 200 / 2, 400 + 1 / 2) = (200, 400.5).
    line->setHiddenBounds(Rect(100, 400, 200, 1));
    f.document().undoManager().disableUndoRegistration();
    f.document().addGraphic(line);
    f.document().undoManager().enableUndoRegistration();
    f.settle();
    f.outline().expand(f.row(0));
    f.select({f.row(0, f.row(0))});
    const double zoom = f.document().zoomPercent();
    f.panel.centerSelectionGInspectWithZoom(1);
    EXPECT_EQ(f.document().zoomPercent(), zoom);
    EXPECT_EQ(f.document().zoomCenter(), Point(200, 400.5));
    // A box wider and taller than 3 points zooms: 0.55 of the fit, 0.85 for Zoom Tight.
    f.select({f.row(1, f.row(0))});
    f.panel.centerSelectionGInspectWithZoom(1);
    const double loose = f.document().zoomPercent();
    f.panel.centerSelectionGInspectWithZoom(-1);
    // Dividing the two zooms cancels the fit itself, so the check does not depend on the size of
    // the window: 0.85 / 0.55 is about 1.545.
    EXPECT_NEAR(f.document().zoomPercent() / loose, 0.85 / 0.55, 1e-9);
}

TEST(InspectorPreview, selectedRowsFillTheCellsAndClicksFindOnlyGraphics)
{
    InspectorFixture f;
    CLVGViewGInspector &preview = *f.panel.gViewGInspector();
    f.outline().expand(f.row(0));
    f.select({f.row(0, f.row(0)), f.row(1, f.row(0)), f.row(0)});
    // The cells are stored while the preview paints, and repaint() paints at once, so the count
    // and the rectangles can be read on the next line.
    preview.repaint();
    ASSERT_EQ(preview.drawnCellCount(), 3);
    // The layer's row comes first in row order: its cell takes no click.
    const QPointF layerCell = toQRectF(preview.storedCells()[0]).center();
    const QPointF graphicCell = toQRectF(preview.storedCells()[1]).center();
    CLVGRecord *found = nullptr;
    EXPECT_EQ(preview.actOnPoint(layerCell, &found), kPreviewNoPressedCell);
    // This point near the corner lies in no cell; the answer is the same as for a cell that takes
    // no click.
    EXPECT_EQ(preview.actOnPoint(QPointF(1, 1), &found), kPreviewNoPressedCell);
    EXPECT_EQ(preview.actOnPoint(graphicCell, &found), 1);
    ASSERT_NE(found, nullptr);
    // Pressing frames the row in the outline until the button comes up.
    QTest::mousePress(&preview, Qt::LeftButton, {}, graphicCell.toPoint());
    EXPECT_EQ(preview.pressedCell(), 1);
    EXPECT_TRUE(f.outline().highlightOn());
    QTest::mouseRelease(&preview, Qt::LeftButton, {}, graphicCell.toPoint());
    EXPECT_EQ(preview.pressedCell(), kPreviewNoPressedCell);
    EXPECT_FALSE(f.outline().highlightOn());
}

TEST(InspectorPreview, atMostFiveHundredCellsAndThenNoClicks)
{
    InspectorFixture f;
    f.document().undoManager().disableUndoRegistration();
    for (int i = 0; i < 600; ++i) {
        auto rect = std::make_shared<WindowTestRect>();
        // The index is split into 50 columns and 12 rows, 10 points apart. Graphic 123, for
        // example, goes to (230, 20), and boxes of 8 points do not touch.
        rect->setHiddenBounds(Rect(i % 50 * 10, i / 50 * 10, 8, 8));
        f.document().addGraphic(rect);
    }
    f.document().undoManager().enableUndoRegistration();
    f.settle();
    CLVGViewGInspector &preview = *f.panel.gViewGInspector();
    f.panel.window()->resize(1400, 900);
    f.outline().expand(f.row(0));
    // The rows are selected as one range from column 0 to column 5 instead of index by index, and
    // ClearAndSelect drops the selection of the previous call.
    const auto selectFirst = [&f](int n) {
        QItemSelection rows;
        rows.select(f.row(0, f.row(0)), f.row(n - 1, f.row(0)).siblingAtColumn(5));
        f.outline().selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    };
    // The store grows to 505 cells for 500: 600 selected rows are not below that.
    ASSERT_EQ(preview.cellCapacity(), 100);
    selectFirst(600);
    preview.repaint();
    EXPECT_EQ(preview.drawnCellCount(), 500);
    EXPECT_EQ(preview.cellCapacity(), 505);
    // Cell 10 has been drawn and has a rectangle, yet clicks are off as long as 500 rows or more
    // are selected. The record argument may be null when only the cell number is wanted.
    EXPECT_EQ(preview.actOnPoint(toQRectF(preview.storedCells()[10]).center(), nullptr), kPreviewNoPressedCell);
    selectFirst(400);
    preview.repaint();
    EXPECT_EQ(preview.drawnCellCount(), 400);
    // With 400 rows clicks work again, and the last cell, number 399, answers with its own index.
    EXPECT_EQ(preview.actOnPoint(toQRectF(preview.storedCells()[399]).center(), nullptr), 399);
}

} // namespace
} // namespace velloran::test
