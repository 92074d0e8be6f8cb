// The inspector as a palette: refreshed through the seam the model calls, following the main
// window, its drawing menu, a drawing closed under it, layers loaded, and the rename sheet.
#include "InspectorFixture.h"

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/ControlTouches.h"
#include "ui/layers/inspector/CLVGNameChange.h"
#include "ui/menus/palettelist/PaletteToFrontMenu.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

const QString kName = QString::fromLatin1(kGInspectorNameKey);
const QString kUUID = QString::fromLatin1(kGInspectorTagKey);
const QString kProperty1 = QString::fromLatin1(kGInspectorProperty1Key);

// The row may be given by an index in any column. The column is looked up from its key, so the
// tests do not depend on the order of the columns.
QString cellText(InspectorFixture &f, const QModelIndex &row, const char *key)
{
    const int column = CLVDataSourceGInspector::columnOfIdentifier(QString::fromLatin1(key));
    return f.source().data(row.siblingAtColumn(column)).toString();
}

TEST(InspectorPanel, isARegisteredPaletteThatBringPaletteToFrontLists)
{
    const PaletteRegistration *registration = registeredPalette(QString::fromLatin1(kGInspectorPanelClassName));
    ASSERT_NE(registration, nullptr);
    // The addresses are compared, not the contents: the registry must lead to the one shared
    // controller and not to a second panel.
    EXPECT_EQ(&registration->sharedController(), &CLVGInspectorPanel::sharedPanelController());
    EXPECT_EQ(registration->layoutName, QStringLiteral("GInspector"));
    InspectorFixture f;
    EXPECT_EQ(f.panel.panelName(), QStringLiteral("Groups"));
    const std::vector<QWidget *> shown = paletteToFrontWindows();
    const auto found = std::find(shown.begin(), shown.end(), f.panel.window());
    // Asserted because the iterator is dereferenced on the next line, and its distance from the
    // start is the position passed with it.
    ASSERT_NE(found, shown.end());
    EXPECT_EQ(paletteToFrontName(*found, long(found - shown.begin())), QStringLiteral("Vello Look"));
    EXPECT_TRUE(f.panel.window()->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(f.panel.window()->objectName(), QStringLiteral("CLVGInspector"));
}

TEST(InspectorPanel, aGraphicMovedOnTheCanvasShowsItsNewCentre)
{
    // The fixture is given a formatter that writes plain numbers, so the expected texts below do
    // not depend on the drawing's units.
    InspectorFixture f(2, [](const CLVGraphic &, Point centre) {
        return std::optional(std::pair(QString::number(centre.x), QString::number(centre.y)));
    });
    const QModelIndex layer = f.row(0);
    f.outline().expand(layer);
    // Row 2 is the back-most rectangle, the first added, centred at (120, 115).
    const QModelIndex back = f.row(2, layer);
    // This fixes which graphic the row shows before its text is compared; a change in the row
    // order then fails here and not in the numbers.
    ASSERT_EQ(f.record(back)->gRecordTarget().object(), f.window.rects.front().get());
    EXPECT_EQ(cellText(f, back, kGInspectorProperty1Key), QStringLiteral("C:(120, 115)"));
    // The move reports itself through the model's own call, which clears the cached centre.
    f.window.rects.front()->didMoveWithVector(30, 0);
    // Only x changes, 120 + 30 = 150. The row index taken before the move still serves, because
    // clearing a value does not rebuild the rows.
    EXPECT_EQ(cellText(f, back, kGInspectorProperty1Key), QStringLiteral("C:(150, 115)"));
    EXPECT_TRUE(f.outline().isExpanded(layer));
    // Hidden, the inspector is not told: the model asks whether it shows first.
    f.panel.window()->hide();
    EXPECT_EQ(visibleGraphicInspector(&f.document()), nullptr);
}

TEST(InspectorPanel, structuralChangesRebuildTheLayerAndKeepItOpen)
{
    InspectorFixture f;
    const QModelIndex layer = f.row(0);
    f.outline().expand(layer);
    ASSERT_EQ(f.source().rowCount(layer), 3);
    f.addGroup(Rect(10, 10, 20, 20), Rect(40, 10, 20, 20));
    // The layer's row is fetched again, since adding a group rebuilds the rows below it; the old
    // index is not used after that.
    const QModelIndex reopened = f.row(0);
    EXPECT_EQ(f.source().rowCount(reopened), 4);
    // The rebuild makes new rows, so the open state has to be carried over, or every edit on the
    // canvas would fold up the user's outline.
    EXPECT_TRUE(f.outline().isExpanded(reopened));
    EXPECT_TRUE(f.record(f.row(0, reopened))->gRecordTarget().isGroup());
}

TEST(InspectorPanel, followsTheMainWindowAndTellsSameNamedDrawingsByPath)
{
    InspectorFixture f;
    DocumentWindowFixture second;
    // Both files are called plan.vlr in different folders, so the file name alone cannot tell them
    // apart and the menu has to show the paths.
    f.document().setFileURL(QStringLiteral("/tmp/a/plan.vlr"));
    second.document->setFileURL(QStringLiteral("/tmp/b/plan.vlr"));
    MainWindowTracker::shared().drawingWindowActivated(*second.controller);
    // The panel follows the newly active window once pending events have run, hence settle()
    // before its root is read.
    f.settle();
    EXPECT_EQ(f.panel.rootGRecord()->gRecordTarget().object(), second.document.get());
    // The drawing's name is read again once its record is cleared.
    f.panel.changeInTargetDocument();
    EXPECT_EQ(f.panel.window()->windowTitle(), QStringLiteral("Vello Look: plan"));

    f.panel.windowsGInspectorMenuPoppingUp();
    QComboBox &menu = *f.panel.windowGInspectorPopup();
    QStringList titles;
    // The first two entries are not drawings and are skipped. Entry 0 is the current one while the
    // panel follows the top drawing.
    for (int i = 2; i < menu.count(); ++i)
        titles << menu.itemText(i);
    // Sorted so that the comparison does not depend on the order in which the windows are listed.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"/tmp/a/plan.vlr", "/tmp/b/plan.vlr"}));
    EXPECT_EQ(menu.currentIndex(), 0);

    // Chosen, the drawing stays inspected whichever window is main.
    f.panel.inspectSelectWindowAction(QStringLiteral("/tmp/a/plan.vlr"));
    EXPECT_FALSE(f.panel.alwaysTopDrawingGInspect());
    EXPECT_EQ(f.panel.rootGRecord()->gRecordTarget().object(), &f.document());
    MainWindowTracker::shared().drawingWindowActivated(*second.controller);
    f.settle();
    // The same activation switched the root earlier in this test; now it must not, because a
    // chosen drawing is pinned until the top drawing is asked for again.
    EXPECT_EQ(f.panel.rootGRecord()->gRecordTarget().object(), &f.document());
    f.panel.windowsGInspectorMenuPoppingUp();
    EXPECT_EQ(menu.itemText(menu.currentIndex()), QStringLiteral("/tmp/a/plan.vlr"));
    // The panel outlives the fixtures, so following the top drawing is restored and the second
    // document is let go before its window is destroyed.
    f.panel.inspectTopWindowAction();
    f.panel.closingDocument(second.document.get());
}

TEST(InspectorPanel, withOneDrawingChoosingItOnlyLeavesTopDrawing)
{
    InspectorFixture f;
    CLVGRecord *root = f.panel.rootGRecord();
    // The title matches no window, which does not matter with a single drawing: following is
    // switched off and the root stays the very same record.
    f.panel.inspectSelectWindowAction(QStringLiteral("anything"));
    EXPECT_FALSE(f.panel.alwaysTopDrawingGInspect());
    EXPECT_EQ(f.panel.rootGRecord(), root);
    f.panel.inspectTopWindowAction();
    EXPECT_TRUE(f.panel.alwaysTopDrawingGInspect());
}

TEST(InspectorPanel, aDrawingClosedWhileItIsTheRootLeavesANullRoot)
{
    // The fixture is held by pointer so that it can be destroyed in the middle of the test, while
    // the panel lives on.
    auto f = std::make_unique<InspectorFixture>();
    const QModelIndex layer = f->row(0);
    f->select({layer});
    CLVGInspectorPanel &panel = f->panel;
    // The panel has to hear of the closing while the document still exists. It and the data source
    // each hold the root, so both must drop it, or the outline would go on reading a deleted
    // drawing.
    panel.closingDocument(&f->document());
    EXPECT_EQ(panel.rootGRecord(), nullptr);
    EXPECT_EQ(panel.dataSource()->rootGRecord(), nullptr);
    EXPECT_EQ(panel.dataSource()->rowCount(), 0);
    f.reset();
    panel.window()->show();
    panel.syncGInspectorPanel();
    // Syncing with nothing to inspect makes a null record; the root is a null pointer only between
    // the closing and the next sync.
    ASSERT_NE(panel.rootGRecord(), nullptr);
    EXPECT_TRUE(panel.rootGRecord()->isNullRecord());
    EXPECT_EQ(panel.dataSource()->rowCount(), 0);
    EXPECT_TRUE(panel.window()->windowTitle().endsWith(QStringLiteral("Nothing")));
    // No drawing inspected keeps one null record, however often it resyncs.
    for (int i = 0; i < 3; ++i) {
        // Clearing a null record changes its identity, so a lookup by identity would miss it and
        // add another one on every turn. The count after three turns must still be 1.
        panel.rootGRecord()->clearGRecord();
        panel.syncGInspectorPanel();
    }
    EXPECT_EQ(std::count_if(panel.watchRootRecords().begin(), panel.watchRootRecords().end(),
                            [](const auto &record) { return record->isNullRecord(); }),
              1);
    // Hidden again for the tests that follow, as the panel is shared.
    panel.window()->hide();
}

TEST(InspectorPanel, layersLoadedReplaceTheDrawingsRecord)
{
    InspectorFixture f;
    f.outline().expand(f.row(0));
    CLVGRecord *before = f.panel.rootGRecord();
    f.panel.layersLoaded(f.document());
    CLVGRecord *after = f.panel.rootGRecord();
    // The old record is compared by address and not dereferenced, since it need not exist any
    // longer.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->gRecordTarget().object(), &f.document());
    // The data source must move to the new record together with the panel, and the count below
    // shows that the old one is not left beside it.
    EXPECT_EQ(f.source().rootGRecord(), after);
    EXPECT_EQ(std::count_if(f.panel.watchRootRecords().begin(), f.panel.watchRootRecords().end(),
                            [&f](const auto &record) { return record->gRecordTarget().object() == &f.document(); }),
              1);
}

TEST(InspectorPanel, theDrawingMenuFollowsThePreviewsWidth)
{
    InspectorFixture f;
    QWidget &preview = *f.panel.gViewGInspector();
    preview.setFixedWidth(70);
    f.settle();
    // The menu does not grow in proportion to the preview: ten times the width, 70 to 700, takes
    // it from 55 to 280, about five times.
    EXPECT_EQ(f.panel.windowGInspectorPopup()->width(), 55);
    preview.setFixedWidth(700);
    f.settle();
    EXPECT_EQ(f.panel.windowGInspectorPopup()->width(), 280);
    // setFixedWidth() sets both the minimum and the maximum, so both limits are opened again, or
    // the shared preview would stay 700 wide.
    preview.setMinimumWidth(120);
    preview.setMaximumWidth(QWIDGETSIZE_MAX);
}

TEST(InspectorPanel, reportsWaitWhileThePreviewDraws)
{
    InspectorFixture f;
    const QModelIndex notes = f.row(1);
    // This read is more than a check: it puts "Notes 1" into the record's cache. Without it the
    // next read would fetch the new name straight from the layer, and the hold would show no
    // effect.
    EXPECT_EQ(cellText(f, notes, kGInspectorNameKey), QStringLiteral("Notes 1"));
    f.layer(1).setLayerName(QStringLiteral("Site"));
    f.panel.holdOffClearSelection(true);
    f.panel.invalidateGRecWithDocument(&f.document(), &f.layer(1), &f.layer(1), kName, false);
    EXPECT_EQ(cellText(f, notes, kGInspectorNameKey), QStringLiteral("Notes 1"));
    f.panel.holdOffClearSelection(false);
    // The report is sent a second time after the hold ends; the test does not count on the first
    // one being replayed.
    f.panel.invalidateGRecWithDocument(&f.document(), &f.layer(1), &f.layer(1), kName, false);
    EXPECT_EQ(cellText(f, notes, kGInspectorNameKey), QStringLiteral("Site"));
}

struct RenameSheet : ::testing::Test, InspectorFixture {
    // The two indexes are taken once per test. After a rename has been entered they may be out of
    // date, so the tests fetch the row again with row(0, row(0)).
    RenameSheet()
    {
        layerRow = row(0);
        outline().expand(layerRow);
        graphicRow = row(0, layerRow);
        select({graphicRow});
    }
    // Opens the sheet as a double click on the column does; false when none opens.
    bool open(const QModelIndex &index, const char *key)
    {
        return outline().runRenameSheetForIndex(
            index.siblingAtColumn(CLVDataSourceGInspector::columnOfIdentifier(QString::fromLatin1(key))));
    }
    // Confirms through the sheet's own OK path and lets queued updates run, so that the outline
    // shows the result when this returns.
    void enter(const QString &text)
    {
        sheet().gNameTextField()->setText(text);
        sheet().okGNameChangeButton();
        settle();
    }
    [[nodiscard]] CLVGNameChange &sheet() { return panel.getNameChangeController(); }
    // The rectangle added last is the front-most one and therefore the graphic shown at
    // graphicRow.
    [[nodiscard]] CLVGraphic &graphic() const { return *window.rects.back(); }

    // Declared before the fakes, whose handler appends to it: members are destroyed in reverse
    // order, so the list outlives the handler.
    QStringList messages;
    // The shared inspector asks through the fakes it was made with.
    test::SharedPaletteFakes::Scope fakes{
        {.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer) { messages << question.message; }}};
    QModelIndex layerRow;
    QModelIndex graphicRow;
};

TEST_F(RenameSheet, renamesInOneUndoStepAndAnEmptyEntryClearsTheName)
{
    ASSERT_TRUE(open(graphicRow, kGInspectorNameKey));
    EXPECT_TRUE(sheet().isVisible());
    enter(QStringLiteral("Door"));
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_EQ(graphic().nameGraphic(), QStringLiteral("Door"));
    EXPECT_EQ(cellText(*this, row(0, row(0)), kGInspectorNameKey), QStringLiteral("Door"));
    undoStep();
    // Undo takes the name back to no value at all, and so does the empty entry at the end of this
    // test, so an absent name stays different from an empty string.
    EXPECT_FALSE(graphic().nameGraphic());
    select({row(0, row(0))});
    ASSERT_TRUE(open(row(0, row(0)), kGInspectorNameKey));
    enter(QStringLiteral("Door"));
    select({row(0, row(0))});
    ASSERT_TRUE(open(row(0, row(0)), kGInspectorNameKey));
    enter(QString());
    EXPECT_FALSE(graphic().nameGraphic());
}

TEST_F(RenameSheet, aDoubleClickOnASelectedRowOpensTheSheetForItsColumn)
{
    const auto cellCentre = [this](const QModelIndex &index, const char *key) {
        const int column = CLVDataSourceGInspector::columnOfIdentifier(QString::fromLatin1(key));
        return outline().visualRect(index.siblingAtColumn(column)).center();
    };
    // visualRect() answers in viewport coordinates, so the row has to be scrolled into view first
    // for the click to land on it. The click goes to the viewport because that is the widget that
    // receives an item view's mouse events.
    outline().scrollTo(graphicRow);
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, cellCentre(graphicRow, kGInspectorTagKey));
    ASSERT_TRUE(sheet().isVisible());
    // Only the bits in 0x1003 are compared: the tag column gives 0x1000, where the name sheet
    // gives 1. Other option bits are free to change.
    EXPECT_EQ(sheet().nameChangeOptions() & 0x1003u, 0x1000u);
    EXPECT_EQ(sheet().windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet().parentWidget(), panel.window());
    sheet().cancelGNameChangeButton();
}

TEST_F(RenameSheet, cancelChangesNothingAndTheNameLabelComesBack)
{
    // The sheet is one reused window and the UUID column changes its label, so the original text
    // is saved here to compare with at the next opening for a name.
    const QString label = sheet().gNameTitleField()->text();
    graphic().setGraphicUUID(QStringLiteral("U-1"));
    ASSERT_TRUE(open(graphicRow, kGInspectorTagKey));
    EXPECT_EQ(sheet().gNameTitleField()->text(), QStringLiteral("UUID"));
    sheet().gNameTextField()->setText(QStringLiteral("U-2"));
    sheet().cancelGNameChangeButton();
    EXPECT_EQ(graphic().graphicUUID(), QStringLiteral("U-1"));
    select({graphicRow});
    ASSERT_TRUE(open(graphicRow, kGInspectorNameKey));
    EXPECT_EQ(sheet().gNameTitleField()->text(), label);
    sheet().cancelGNameChangeButton();
    // The second property of a plain graphic or a layer is not editable: the name sheet opens.
    select({row(1)});
    ASSERT_TRUE(open(row(1), kGInspectorProperty2Key));
    EXPECT_EQ(sheet().nameChangeOptions() & 0x1003u, 1u);
    sheet().cancelGNameChangeButton();
}

TEST_F(RenameSheet, aUUIDAnotherItemHasIsRefusedWithAMessage)
{
    // One UUID is taken by a graphic and one by a layer, because the check for duplicates covers
    // both kinds of item.
    window.rects.front()->setGraphicUUID(QStringLiteral("TAKEN"));
    layer(1).setLayerUUID(QStringLiteral("LAYER-UUID"));
    for (const char *taken : {"TAKEN", "LAYER-UUID"}) {
        SCOPED_TRACE(taken);
        // Cleared on each turn, so that the count of 1 below is about this entry alone.
        messages.clear();
        select({row(0, row(0))});
        ASSERT_TRUE(open(row(0, row(0)), kGInspectorTagKey));
        enter(QString::fromLatin1(taken));
        EXPECT_NE(graphic().graphicUUID(), QString::fromLatin1(taken));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().contains(QString::fromLatin1(taken)));
    }
    messages.clear();
    select({row(0, row(0))});
    ASSERT_TRUE(open(row(0, row(0)), kGInspectorTagKey));
    enter(QStringLiteral("FREE"));
    EXPECT_EQ(graphic().graphicUUID(), QStringLiteral("FREE"));
    // The column shows the new value, so the rename has also dropped the cached one.
    EXPECT_EQ(cellText(*this, row(0, row(0)), kGInspectorTagKey), QStringLiteral("FREE"));
    EXPECT_TRUE(messages.isEmpty());
    // An empty entry clears it.
    select({row(0, row(0))});
    ASSERT_TRUE(open(row(0, row(0)), kGInspectorTagKey));
    enter(QString());
    EXPECT_FALSE(graphic().graphicUUID());
}

} // namespace
} // namespace velloran::test
