// The selection tools palette: its one-shot and lasting tools, the one-tool rule with the main
// palette, the select-action rows' enabling for the main drawing's selection, and the canvas
// cursor it chooses for every palette's tool; driven through its matrix, its radio rows and a
// drawing window's canvas.
#include "DocumentWindowFixture.h"

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "support/widgets/ViewportGesture.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The main palette as the others reach it: it records what it hears and posts as the real one.
class MainPaletteDouble : public CLVToolController, public MainToolPaletteRole {
public:
    // The double has no buttons; what it is told shows in anotherHits and resets instead.
    CLVToolMatrix *toolMatrix() const override { return nullptr; }
    // Posting from here makes the main palette the sender of the notification when another
    // palette's tool is chosen, which the first test checks.
    void anotherToolButtonHit() override
    {
        ++anotherHits;
        postSelectedToolDidChange();
    }
    void deselectAll() override {}
    void clearAllToolSelections() override {}
    // Records the tool asked for but leaves the member of the same name alone, since the parameter
    // hides it. toolPalletTool() therefore keeps answering what the test set.
    void resetToolSelectionWithTool(int tool) override
    {
        resets.push_back(tool);
        postSelectedToolDidChange();
    }
    void setToolPaletteToolToArrowSelectTool() override { tool = kArrowActionTool; }
    void postSelectedToolDidChange() override
    {
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification),
                                                                 this);
    }
    int toolPalletTool() const override { return tool; }
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    // Finds no class and leaves the row and column arguments untouched.
    CLVToolController *toolControllerForClass(const CLVGraphicClass *, const QString &, int *, int *) override
    {
        return nullptr;
    }

    int anotherHits = 0;
    std::vector<int> resets;
    // Starts at the arrow, the tool the canvas tests expect to find in resets after a one-shot
    // tool is used.
    int tool = kArrowActionTool;

protected:
    QWidget *makeWindow() override { return new QWidget(nullptr, Qt::Tool); }
};

// A palette whose held tool must go when a selection tool is chosen.
class HeldToolPalette : public CLVToolController {
public:
    CLVToolMatrix *toolMatrix() const override { return nullptr; }
    // Reads the hold flag after the base class has cleared, so clearedWhileHeld tells whether the
    // hold survived the clearing.
    void clearToolSelection() override
    {
        CLVToolController::clearToolSelection();
        clearedWhileHeld = holdButtonOnUse();
        ++clears;
    }
    int clears = 0;
    // Starts true so that a palette which was not cleared at all also fails the check for false.
    bool clearedWhileHeld = true;

protected:
    QWidget *makeWindow() override { return new QWidget(nullptr, Qt::Tool); }
};

// The shared selection palette between a main palette double and a held technical tool.
struct SelectionToolsRig {
    // Puts the doubles in place, brings the shared palettes to a known state and only then starts
    // to listen, so posts caused by the set-up are not recorded.
    SelectionToolsRig()
    {
        // The lambdas return references to the rig's own members, which the auto & return type
        // ensures; a plain auto would try to copy the palette.
        registerToolPalette(kMainToolPaletteIndex, [this]() -> auto & { return main; });
        registerToolPalette(kTechnicalToolPaletteIndex, [this]() -> auto & { return technical; });
        // The selection palette and the zoom panel are shared by the whole program, so a tool left
        // by an earlier test is dropped here.
        palette.setSelectionTool(kNoSelectionTool);
        palette.setSelectAction(kSelectActionSelect);
        CLVZoomPanel::sharedZoomPanel().clearZoomButtons();
        (void)palette.window();
        NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &note) { posts.push_back(note.object); },
            QString::fromLatin1(kSelectedToolDidChangeNotification), nullptr, this);
    }
    ~SelectionToolsRig()
    {
        // The observer goes first: its lambda writes to posts, and the resets that follow may
        // post.
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
        palette.setSelectionTool(kNoSelectionTool);
        palette.setSelectAction(kSelectActionSelect);
        CLVZoomPanel::sharedZoomPanel().clearZoomButtons();
        // The registered lambdas point into this rig, so they are replaced with null before it
        // dies; the palettes that exist are registered again afterwards.
        registerToolPalette(kMainToolPaletteIndex, nullptr);
        registerToolPalette(kTechnicalToolPaletteIndex, nullptr);
        registerExistingToolPalettes();
    }

    CLVSelectionTools &palette = CLVSelectionTools::sharedSelectionToolPanelController();
    MainPaletteDouble main;
    HeldToolPalette technical;
    // The senders of the tool-change notification in the order heard, so a test can check both who
    // posted and how often.
    std::vector<const void *> posts;
};

// Lets the tests name places on the drawing; the view's own geometry turns them into the device
// points that the viewport gestures take.
QPointF canvasPointOf(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    return {device.x, device.y};
}

TEST(SelectionToolsPalette, aClickedToolClearsEveryOtherToolAndTheMainPalettePostsOnce)
{
    // Touch tools are in column 0 and include tools in column 1 for the first two rows. In the
    // last row, top pick is in column 1 and bottom pick in column 0.
    const struct {
        int row;
        int column;
        int tool;
        const char *identifier;
    } cells[] = {
        {0, 0, kRectTouchSelectionTool, "RectangleTouchActionTool"},
        {0, 1, kRectIncludeSelectionTool, "RectangleIncludeActionTool"},
        {1, 0, kFreeTouchSelectionTool, "FreeTouchActionTool"},
        {1, 1, kFreeIncludeSelectionTool, "FreeIncludeActionTool"},
        {2, 1, kTopPickSelectionTool, "TopPickActionTool"},
        {2, 0, kBottomPickSelectionTool, "BottomPickActionTool"},
    };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.identifier);
        // A new rig for each cell starts the hit, post and clear counts from zero.
        SelectionToolsRig rig;
        // A held technical tool and an active zoom drag are both set up as rivals that the click
        // has to end.
        rig.technical.setHoldButtonOnUse(true);
        CLVZoomPanel::sharedZoomPanel().setZoomDrag(true);

        rig.palette.toolMatrix()->performClick(cell.row, cell.column);

        EXPECT_EQ(rig.palette.selectionTool(), cell.tool);
        EXPECT_EQ(rig.main.anotherHits, 1);
        // One entry, sent by the main palette: a post from the selection palette itself, or a
        // second message to the main one, would make the list differ.
        EXPECT_EQ(rig.posts, std::vector<const void *>{&rig.main});
        EXPECT_EQ(rig.technical.clears, 1);
        // The hold has to be released by the time the clearing is done, or the technical palette
        // would keep its tool beside the new one.
        EXPECT_FALSE(rig.technical.clearedWhileHeld);
        EXPECT_FALSE(CLVZoomPanel::sharedZoomPanel().zoomDrag());
        EXPECT_EQ(rig.palette.toolMatrix()->selectedCell(), std::make_pair(cell.row, cell.column));

        // The cell is found by its identifier, for quick keys and user tools; never by a class.
        int row = -1;
        int column = -1;
        // With a null class the identifier alone decides, and the cell comes back through the two
        // pointers.
        EXPECT_TRUE(rig.palette.toolControllerHasClass(nullptr, QLatin1String(cell.identifier), &row, &column));
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(cell.row, cell.column));
        EXPECT_EQ(rig.palette.identifierActionToolAtRow(cell.row, cell.column), QLatin1String(cell.identifier));
    }
    SelectionToolsRig rig;
    // The arrow is no tool of this palette, so the search fails; the row and column pointers may
    // be null here.
    EXPECT_FALSE(rig.palette.toolControllerHasClass(nullptr, QStringLiteral("ArrowActionTool"), nullptr, nullptr));
    // A row and column of -1 stand for no cell, as selectedCell() reports it, and give an empty
    // identifier.
    EXPECT_TRUE(rig.palette.identifierActionToolAtRow(-1, -1).isEmpty());
}

TEST(SelectionToolsPalette, aOneShotToolReturnsToTheMainPalettesToolAfterOneUseALastingOneStays)
{
    // The lassos, instant alpha and the bucket are one-shot; the two pick tools last. The
    // kNoSelectionTool row ends with no tool in either case, so for it the empty resets list is
    // the check that counts.
    const struct {
        int tool;
        bool oneShot;
    } tools[] = {
        {kNoSelectionTool, false},         {kRectTouchSelectionTool, true},   {kRectIncludeSelectionTool, true},
        {kFreeTouchSelectionTool, true},   {kFreeIncludeSelectionTool, true}, {kTopPickSelectionTool, false},
        {kBottomPickSelectionTool, false}, {kInstantAlphaSelectionTool, true}, {kBucketFillSelectionTool, true},
    };
    for (const auto &row : tools) {
        SCOPED_TRACE(row.tool);
        SelectionToolsRig rig;
        rig.palette.setSelectionTool(row.tool);
        // The argument is the tool to go back to. After kRectTouchSelectionTool the main palette
        // is sent kTapeActionTool once; after kTopPickSelectionTool it is sent nothing and the
        // pick stays.
        rig.palette.selectionToolWasUsedResetTool(kTapeActionTool);
        EXPECT_EQ(rig.palette.selectionTool(), row.oneShot ? kNoSelectionTool : row.tool);
        EXPECT_EQ(rig.main.resets, row.oneShot ? std::vector<int>{kTapeActionTool} : std::vector<int>{});
        // A spent tool must leave no button pressed in the matrix, which is the pair -1, -1.
        if (row.oneShot)
            EXPECT_EQ(rig.palette.toolMatrix()->selectedCell(), std::make_pair(-1, -1));
    }
}

TEST(SelectionToolsPalette, onTheCanvasALassoServesOneDragAndTopPickStaysForEveryClick)
{
    SelectionToolsRig rig;
    // Declared after the rig and so destroyed before it: the window closes while the rig's
    // palettes are still registered.
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    // The window gives its canvas the shared palette.
    ASSERT_EQ(fixture.view->gestures().selectionToolsPalette(),
              static_cast<CanvasSelectionToolsPalette *>(&rig.palette));
    QWidget *viewport = fixture.view->viewport();

    rig.palette.rectTouchLassoAction();
    // The drag spans 60 to 180 across and 60 to 120 down in the drawing, which touches two of the
    // fixture's rectangles.
    ASSERT_TRUE(dragThroughViewport(viewport, {canvasPointOf(*fixture.view, {60, 60}), canvasPointOf(*fixture.view, {120, 110}),
                                               canvasPointOf(*fixture.view, {180, 120})}));
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2U);
    EXPECT_EQ(rig.palette.selectionTool(), kNoSelectionTool);
    // The canvas hands the main palette its arrow back once the drag is over.
    EXPECT_EQ(rig.main.resets, std::vector<int>{kArrowActionTool});

    rig.palette.topPickAction();
    // A gesture of a single point is a click in place. The second click is what shows that the
    // first did not use the tool up.
    for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(dragThroughViewport(viewport, {canvasPointOf(*fixture.view, {240, 115})}));
        EXPECT_EQ(rig.palette.selectionTool(), kTopPickSelectionTool);
    }
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1U);
    EXPECT_EQ(fixture.view->selection().selectedGraphics()[0], fixture.rects[2]);
    // Still the single reset from the lasso: the two picks added none.
    EXPECT_EQ(rig.main.resets.size(), 1U);
}

TEST(SelectionToolsPalette, theBucketServesOneFillAndAToolChosenDuringTheFillStays)
{
    SelectionToolsRig rig;
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);

    // A click with the bucket fills there and returns to the main palette's arrow.
    rig.palette.setSelectionTool(kBucketFillSelectionTool);
    ASSERT_TRUE(dragThroughViewport(fixture.view->viewport(), {canvasPointOf(*fixture.view, {300, 300})}));
    // The fill may already be finished by now, in which case there is nothing pending to wait for.
    if (CanvasAbstractFill *pending = CanvasAbstractFill::pendingAbstractFill())
        pending->waitForMap();
    // Runs the event loop until the fill ends, for five seconds at most, because the tool is given
    // back only as the fill finishes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fixture.view->abstractFillActive(); }, 5000));
    EXPECT_EQ(rig.palette.selectionTool(), kNoSelectionTool);
    EXPECT_EQ(rig.main.resets, std::vector<int>{kArrowActionTool});

    // A fill ended by the choice of another tool leaves that tool chosen.
    rig.main.resets.clear();
    rig.palette.chooseBucketTool(true);
    EXPECT_EQ(rig.palette.selectionTool(), kBucketFillSelectionTool);
    rig.palette.freeTouchLassoAction();
    // The bucket is no longer the chosen tool when this call comes, so it must neither drop the
    // lasso nor reset the main palette.
    rig.palette.returnToArrowTool();
    EXPECT_EQ(rig.palette.selectionTool(), kFreeTouchSelectionTool);
    EXPECT_TRUE(rig.main.resets.empty());
}

TEST(SelectionToolsPalette, deselectAndAddAreOfferedOnlyForWhatIsSelectedAndWhatIsLeft)
{
    SelectionToolsRig rig;
    DocumentWindowFixture fixture;
    // The rows follow the selection of the main drawing, so this window has to be the active one
    // first.
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    QButtonGroup *radio = rig.palette.selectActionRadio();
    ASSERT_TRUE(radio);
    // Reads the three rows, select, deselect and add, afresh at each call.
    const auto enabledRows = [&] {
        return std::vector<bool>{radio->button(0)->isEnabled(), radio->button(1)->isEnabled(),
                                 radio->button(2)->isEnabled()};
    };
    // Select is enabled in every case and deselect needs a selection. Add needs a selection and
    // something still unselected: with one graphic selected it is offered, with all three it is
    // not.
    const struct {
        std::size_t selected;
        std::vector<bool> enabled;
    } rows[] = {
        {1, {true, true, true}},
        {3, {true, true, false}},
        {0, {true, false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.selected);
        fixture.view->selection().clearSelection();
        // A count of 0 passes an empty range, so that row tests the state with nothing selected.
        fixture.view->selection().selectGraphics({fixture.rects.begin(), fixture.rects.begin() + std::ptrdiff_t(row.selected)});
        // Compared straight after the change with no event loop run between, so the rows have to
        // be updated within the selection call itself.
        EXPECT_EQ(enabledRows(), row.enabled);
    }

    // With a selection, the deselect row is chosen and kept; when the selection goes, select
    // comes back.
    fixture.view->selection().selectGraphics({fixture.rects[0]});
    // Works only while something is selected, as click() does nothing on a disabled button.
    radio->button(kSelectActionDeselect)->click();
    EXPECT_EQ(rig.palette.selectAction(), kSelectActionDeselect);
    EXPECT_EQ(radio->checkedId(), kSelectActionDeselect);
    fixture.view->selection().clearSelection();
    // Nothing was called on the palette: losing the selection is enough to bring the action and
    // the checked row back to select.
    EXPECT_EQ(rig.palette.selectAction(), kSelectActionSelect);
    EXPECT_EQ(radio->checkedId(), kSelectActionSelect);
}

TEST(SelectionToolsPalette, theCursorFollowsTheToolOfEveryPaletteThenTheExtendedCursorThenTheArrow)
{
    // Starting from the factory settings keeps a user's saved cursor choice out of the results.
    const CLVCursorSettings factory = factoryCursorSettings();
    struct Row {
        const char *name;
        int selectionTool;
        int mainTool;
        bool zoomDrag;
        bool zoomInteractive;
        int cursorMode;
        int extendedSetting;
        std::optional<ToolCursor> expected; // none: the arrow
    };
    // The rows show the order of precedence: a selection tool wins over the knife, a zoom drag
    // wins over the knife too, and the extended cursor comes in only when none of these has a
    // cursor. It needs both a cursor mode and a setting other than 0: mode 1 with setting 2 gives
    // the circle, while 0 with 2 and 1 with 0 give the arrow. Selection tool 9 has no cursor and
    // also keeps the hand from being used, so mode 1 with setting 1 gives the reticle.
    const Row rows[] = {
        {"rect touch lasso", kRectTouchSelectionTool, kKnifeActionTool, false, false, 0, 0, ToolCursor::RectLasso},
        {"rect include lasso", kRectIncludeSelectionTool, 0, false, false, 0, 0, ToolCursor::RectLasso},
        {"free lasso", kFreeIncludeSelectionTool, 0, false, false, 0, 0, ToolCursor::FreeLasso},
        {"top pick", kTopPickSelectionTool, 0, false, false, 0, 0, ToolCursor::TopPick},
        {"bottom pick", kBottomPickSelectionTool, 0, false, false, 0, 0, ToolCursor::BottomPick},
        {"instant alpha", kInstantAlphaSelectionTool, 0, false, false, 0, 0, ToolCursor::InstantAlpha},
        {"bucket fill", kBucketFillSelectionTool, 0, false, false, 0, 0, ToolCursor::PaintBucket},
        {"hand", 0, kHandActionTool, false, false, 0, 0, ToolCursor::Hand},
        {"rotate", 0, kRotateActionTool, false, false, 0, 0, ToolCursor::Rotate},
        {"knife", 0, kKnifeActionTool, false, false, 0, 0, ToolCursor::Knife},
        {"insert", 0, kInsertActionTool, false, false, 0, 0, ToolCursor::BezInsert},
        {"node edit", 0, kNodeEditActionTool, false, false, 0, 0, ToolCursor::NodeEdit},
        {"zoom drag over the knife", 0, kKnifeActionTool, true, false, 0, 0, ToolCursor::Zoom},
        {"interactive zoom", 0, kArrowActionTool, false, true, 0, 0, ToolCursor::ZoomInteractive},
        {"arrow", 0, kArrowActionTool, false, false, 0, 0, std::nullopt},
        {"tape with circle extended cursor", 0, kTapeActionTool, false, false, 1, 2, ToolCursor::CircleExtended},
        {"arrow with cross extended cursor", 0, kArrowActionTool, false, false, 2, 4, ToolCursor::CrossExtended},
        {"tape, extended cursors off", 0, kTapeActionTool, false, false, 0, 2, std::nullopt},
        {"extended cursor with the plain pointer", 0, kTapeActionTool, false, false, 1, 0, std::nullopt},
        {"unknown selection tool", 9, kHandActionTool, false, false, 1, 1, ToolCursor::ReticleExtended},
        {"lasso over the extended cursor", kFreeTouchSelectionTool, 0, false, false, 1, 3, ToolCursor::FreeLasso},
    };
    SelectionToolsRig rig;
    CLVDocument document;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One rig serves all the rows, so each round sets every input again; a zoom flag left from
        // the row before would change the result.
        rig.palette.setSelectionTool(row.selectionTool);
        rig.main.tool = row.mainTool;
        CLVZoomPanel &zoom = CLVZoomPanel::sharedZoomPanel();
        zoom.setZoomDrag(row.zoomDrag);
        zoom.setZoomInteractive(row.zoomInteractive);
        document.setCursorMode(row.cursorMode);
        CLVCursorSettings settings = factory;
        settings.extendedCursorCursor = row.extendedSetting;

        const std::optional<QCursor> cursor = rig.palette.selectionToolCursorForDocument(document, settings);
        // A cursor is returned even when no tool has one, since the plain arrow is itself an
        // answer.
        ASSERT_TRUE(cursor);
        if (!row.expected) {
            EXPECT_EQ(cursor->shape(), Qt::ArrowCursor);
            continue;
        }
        const QCursor expected = rig.palette.toolCursor(*row.expected);
        EXPECT_EQ(cursor->shape(), expected.shape());
        // Pixmaps loaded separately have different cache keys even for the same picture, so equal
        // keys mean both cursors share one image.
        EXPECT_EQ(cursor->pixmap().cacheKey(), expected.pixmap().cacheKey());
        // The palettes' cursor images ship: each is drawn from its image with its hot spot. (The
        // paint bucket is the canvas's own cursor, whose image may still be missing.)
        if (*row.expected != ToolCursor::PaintBucket) {
            // Without this check, two cursors that had both fallen back to the same standard shape
            // would pass as equal.
            EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
            EXPECT_EQ(cursor->hotSpot(), toolCursorImage(*row.expected).hotSpot);
        }
    }
}

TEST(SelectionToolsPalette, aMissingCursorImageShowsTheStandardShapeAndIsTriedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The empty folder serves as a bundle without any images. It is declared before the cursors
    // that are built on it, so it outlives them.
    const Bundle bundle(dir.path());
    ToolCursors cursors(bundle);
    EXPECT_FALSE(cursors.imageCursor(ToolCursor::RectLasso));
    // Each tool has a standard shape of its own to fall back on: the cross for the rectangle
    // lasso, the open hand for the hand.
    EXPECT_EQ(cursors.cursor(ToolCursor::RectLasso).shape(), Qt::CrossCursor);
    EXPECT_EQ(cursors.cursor(ToolCursor::Hand).shape(), Qt::OpenHandCursor);

    // QFile::copy creates no folders, so the target folder has to exist first.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cursors")));
    ASSERT_TRUE(QFile::copy(Bundle::main().pathForResource(QStringLiteral("cursors/CLVRectLassoCursor"), QStringLiteral("png")),
                            dir.filePath(QStringLiteral("cursors/CLVRectLassoCursor.png"))));
    // The same ToolCursors object is asked again: the earlier failure must not have been
    // remembered, or the cross would still come back.
    const QCursor made = cursors.cursor(ToolCursor::RectLasso);
    EXPECT_EQ(made.shape(), Qt::BitmapCursor);
    EXPECT_EQ(made.hotSpot(), QPoint(1, 1));
}

} // namespace
} // namespace velloran::test
