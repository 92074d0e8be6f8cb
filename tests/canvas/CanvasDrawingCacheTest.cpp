// The picture of the drawing that the canvas keeps between repaints: after each kind of change
// the window shows exactly what a paint drawn in full shows, the handles and other marks of the
// moment stay above the kept picture, and a repaint with nothing stale draws no graphic. After a
// zoom, a resize or a scroll the picture cannot follow, the old picture stands in while fresh
// tiles come a turn of the event loop at a time.
#include "CanvasDrawTestFixture.h"
#include "GestureTestDoubles.h"
#include "ViewportDragScript.h"

#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/document/CLVDocumentApiLayerChanges.h"
#include "model/group/CLVGroup.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

struct CachedCanvasFixture : CanvasDrawFixture {
    CachedCanvasFixture()
    {
        // A grid under the graphics and a graphic on the guides layer take part too.
        document->setGridPair(&gridLines);
        (void)grab();
    }
    ~CachedCanvasFixture() { document->setGridPair(&grid); }

    // Moves the graphic as the arrow keys do, with its undo.
    void moveWithUndo(const std::shared_ptr<CLVGraphic> &graphic, double dx, double dy)
    {
        moveGraphic(&canvasContextOf(*view), graphic, {0, 0}, {dx, dy});
        endStep();
    }

    CanvasTestGridPair gridLines;
};

// Where two images differ by more than the tolerance in a channel, as a message; empty when
// they are the same.
std::string imageDifference(const QImage &shown, const QImage &full, int tolerance = 0)
{
    if (shown.size() != full.size())
        return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!rgbNear(shown.pixel(x, y), full.pixel(x, y), tolerance) && count++ == 0)
                first = {x, y};
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first.x()) + ", "
           + std::to_string(first.y()) + "): shown " + rgbNear(shown.pixel(first), full.pixel(first), 0).message()
           + " as drawn in full";
}

// The same, between an image grabbed before and what a paint drawn in full shows now: the paint
// in full drops the kept picture, so it must not be taken as another argument of the call that
// takes the image, in an order the compiler chooses.
std::string differenceFromFull(CanvasDrawFixture &fixture, const QImage &shown, int tolerance = 0)
{
    return imageDifference(shown, fixture.grabInFull(), tolerance);
}

struct ChangeCase {
    const char *name;
    std::function<void(CachedCanvasFixture &)> change;
    // A pixel (viewport coordinates) whose colour the change alters, to show it took effect.
    QPoint changed;
    // Edges drawn again in a repaint of a part can differ by a shade from one drawn whole.
    int tolerance = 0;
    // What happens, and is shown, before the change.
    std::function<void(CachedCanvasFixture &)> before = [](CachedCanvasFixture &) {};
};

TEST(CanvasDrawingCache, everyKindOfChangeShowsWhatAFullPaintShows)
{
    const ChangeCase cases[] = {
        {"an edit moves a graphic", [](CachedCanvasFixture &f) { f.moveWithUndo(f.red, 40, 30); }, {205, 165}},
        {"undo puts it back", [](CachedCanvasFixture &f) { ASSERT_TRUE(f.document->undoManager().undo()); },
         {275, 245}, 0, [](CachedCanvasFixture &f) { f.moveWithUndo(f.red, 40, 30); }},
        {"a graphic on the guides layer moves",
         [](CachedCanvasFixture &f) { f.moveWithUndo(f.yellow, -100, 0); },
         {285, 230}},
        {"a style change",
         [](CachedCanvasFixture &f) {
             f.red->willChange();
             f.red->setGraphicStyle(paintedRectStyle(Color::srgb(0, 0, 1), Color::srgb(0, 0, 1), 4));
             f.red->didChange();
         },
         {230, 190}},
        {"a graphic added", [](CachedCanvasFixture &f) {
             f.document->addGraphic(makeStyledRectangle({40, 40, 30, 30}, Color::srgb(0, 0, 1), Color::srgb(0, 0, 1), 2));
         }, {55, 55}},
        // Text is laid out at the window's resolution, in the picture as on the screen.
        {"a text added", [](CachedCanvasFixture &f) {
             auto attributes = std::make_shared<TextRunAttributes>();
             attributes->font = dejaVuSans(14);
             attributes->foreColor = Color::srgb(0, 0, 1);
             auto area = std::make_shared<CLVTextArea>();
             area->setCLVContents({QStringLiteral("Hello canvas"), {TextRun{0, 12, attributes}}});
             area->setHiddenBounds({{60, 260}, {120, 30}});
             auto style = std::make_shared<CLVMutableGraphicStyle>();
             style->setDrawsFill(false);
             style->setDrawsLine(false);
             area->setGraphicStyle(style);
             f.document->addGraphic(area);
         }, {0, 0}},
        {"a graphic removed", [](CachedCanvasFixture &f) { f.document->removeGraphic(f.red); }, {230, 190}},
        {"the other layers hidden",
         [](CachedCanvasFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ActiveOnly); },
         {285, 230}},
        // As the layers menu turns one off: the state alone, with no repaint asked for.
        {"a layer turned off", [](CachedCanvasFixture &f) { f.document->layers().at(1)->setLayerState(LayerState::Off); },
         {285, 230}, 0,
         [](CachedCanvasFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ShowOthers); }},
        {"a layer drawn in outline", [](CachedCanvasFixture &f) { f.document->activeLayer()->outlineLayerAction(); },
         {230, 190}},
        {"the zoom", [](CachedCanvasFixture &f) { f.controller->setZoomPercent(150); }, {205, 165}},
        {"a scroll by whole pixels", [](CachedCanvasFixture &f) { f.view->setScrollOrigin({30, 20}); }, {175, 145}, 2},
        {"a scroll between pixels", [](CachedCanvasFixture &f) { f.view->setScrollOrigin({30.4, 20.7}); },
         {175, 145}},
        {"a scroll at a zoom", [](CachedCanvasFixture &f) {
             f.controller->setZoomPercent(200);
             f.view->setScrollOrigin({100, 80});
             (void)f.grab();
             f.view->setScrollOrigin({120, 70});
         }, {200, 200}, 2},
        {"the page background",
         [](CachedCanvasFixture &f) {
             f.setPages([](CLVPagesSpec &pages) { pages.setBackgroundColor(Color::srgb(0.5, 0.8, 1)); });
         },
         {120, 70}},
        {"the grid shown and hidden", [](CachedCanvasFixture &f) { f.gridLines.shows = false; }, {72, 60}},
        {"the grid moved above the graphics", [](CachedCanvasFixture &f) { f.gridLines.above = true; }, {216, 180}},
    };
    for (const ChangeCase &test : cases) {
        SCOPED_TRACE(test.name);
        CachedCanvasFixture fixture;
        test.before(fixture);
        const QImage before = fixture.grab();
        test.change(fixture);
        const QImage shown = fixture.grab(test.name);
        if (test.changed.isNull())
            EXPECT_NE(imageDifference(before.copy(60, 260, 120, 30), shown.copy(60, 260, 120, 30)), "") << "the text shows";
        else
            EXPECT_NE(before.pixel(test.changed), shown.pixel(test.changed)) << "the change shows";
        EXPECT_EQ(imageDifference(shown, fixture.grabInFull(), test.tolerance), "");
    }
}

TEST(CanvasDrawingCache, handlesAndRubberBandsAreDrawnOverThePictureAndLeaveNoTrace)
{
    CachedCanvasFixture fixture;
    const QImage plain = fixture.grab();
    fixture.view->selection().selectGraphic(fixture.red);
    const QImage selected = fixture.grab("cache-selected");
    EXPECT_EQ(imageDifference(selected, fixture.grabInFull()), "");
    // The handle at the red square's top left corner, over the grid line under the graphics.
    EXPECT_TRUE(rgbNear(selected.pixel(200, 160), kDrawHandleRgb));

    // A rubber band over the selection, repainted as the area tool repaints it: shown, then
    // gone without a trace, and the graphic under it is not drawn again for either.
    auto under = fixture.add(makePaintedRect({160, 240, 30, 30}, Color::srgb(0, 0, 1)), nullptr);
    const QImage withUnder = fixture.grab();
    under->drawCount = 0;
    fixture.view->drawing().overlays().rubberbandPath = BezierPath::withRect({150, 150, 100, 100});
    fixture.view->setMarksNeedDisplayInRect({150, 150, 100, 100});
    const QImage banded = fixture.grab("cache-rubber-band");
    EXPECT_EQ(under->drawCount, 0);
    EXPECT_EQ(imageDifference(banded, fixture.grabInFull()), "");
    EXPECT_NE(banded.pixel(170, 170), withUnder.pixel(170, 170));
    // The full paint dropped the picture: drawn again first.
    (void)fixture.grab();
    under->drawCount = 0;
    fixture.view->drawing().overlays().rubberbandPath = BezierPath();
    fixture.view->setMarksNeedDisplayInRect({150, 150, 100, 100});
    EXPECT_EQ(imageDifference(fixture.grab(), withUnder), "");
    EXPECT_EQ(under->drawCount, 0);

    fixture.view->selection().deselectGraphic(*fixture.red);
    fixture.document->removeGraphic(under);
    EXPECT_EQ(imageDifference(fixture.grab("cache-deselected"), plain), "");
}

TEST(CanvasDrawingCache, aDragPictureLeavesTheSelectionOutOfThePictureAndPutsItBack)
{
    CachedCanvasFixture fixture;
    fixture.view->selection().selectGraphic(fixture.red);
    const QImage selected = fixture.grab();
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    fixture.view->drawing().overlays().dragImage = picture;
    const QImage dragging = fixture.grab();
    EXPECT_EQ(imageDifference(dragging, fixture.grabInFull()), "");
    EXPECT_TRUE(rgbNear(dragging.pixel(220, 190), kDrawPageRgb)) << "red moves with the picture";
    fixture.view->drawing().overlays().dragImage = QImage();
    EXPECT_EQ(imageDifference(fixture.grab(), selected), "");
}

TEST(CanvasDrawingCache, aRepaintWithNothingStaleDrawsNoGraphicAndAnInvalidatedOneOnlyThatArea)
{
    CachedCanvasFixture fixture;
    auto counted = fixture.add(makePaintedRect({40, 40, 30, 30}, Color::srgb(0, 0, 1)), nullptr);
    auto far = fixture.add(makePaintedRect({300, 40, 30, 30}, Color::srgb(0, 0, 1)), nullptr);
    (void)fixture.grab();
    counted->drawCount = 0;
    far->drawCount = 0;
    (void)fixture.grab();
    EXPECT_EQ(counted->drawCount, 0);
    EXPECT_EQ(far->drawCount, 0);
    fixture.view->invalidateGraphic(*counted);
    (void)fixture.grab();
    EXPECT_EQ(counted->drawCount, 1);
    EXPECT_EQ(far->drawCount, 0);
    // Drawn in full, every graphic is drawn at every repaint.
    fixture.view->drawing().drawingCache().setEnabled(false);
    (void)fixture.grab();
    (void)fixture.grab();
    EXPECT_EQ(counted->drawCount, 3);
    EXPECT_EQ(far->drawCount, 2);
}

// --- the picture drawn ahead of a scroll -----------------------------------------------------------

// Turns of the event loop until the picture's margin beyond the viewport is drawn too.
void drawAhead(CachedCanvasFixture &fixture)
{
    (void)fixture.grab();
    for (int i = 0; i < 1000 && !fixture.view->drawing().drawingCache().outstandingRegion().isEmpty(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(fixture.view->drawing().drawingCache().outstandingRegion().isEmpty());
}

// Where a document point lies in the viewport.
QPoint viewportPointOf(CachedCanvasFixture &fixture, Point document)
{
    const Point device = fixture.view->canvasGeometry().documentToDevice(document);
    return {int(std::floor(device.x)), int(std::floor(device.y))};
}

// Thousands of graphics changed in one turn of the event loop (an undone Delete of all of them)
// leave a handful of stale pieces, not one each, and the repaint shows every change.
TEST(CanvasDrawingCache, thousandsOfGraphicsChangedAtOnceLeaveFewStalePiecesAndShowWhatAFullPaintShows)
{
    CachedCanvasFixture fixture;
    fixture.document->undoManager().disableUndoRegistration();
    std::vector<std::shared_ptr<CLVRectangle>> dots;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 60; ++column) {
            dots.push_back(makeStyledRectangle({10.0 + 6 * column, 10.0 + 9 * row, 3, 3}, Color::srgb(0, 0, 1),
                                               Color::srgb(0, 0, 1), 0.5));
            fixture.document->addGraphic(dots.back());
        }
    }
    fixture.document->undoManager().enableUndoRegistration();
    const QImage before = fixture.grab();
    const QPoint dot = viewportPointOf(fixture, {11.5, 11.5});
    ASSERT_TRUE(rgbNear(before.pixel(dot), kDrawBlueRgb, 40));

    for (const std::shared_ptr<CLVRectangle> &each : dots) {
        each->willChange();
        each->setGraphicStyle(paintedRectStyle(Color::srgb(1, 0, 0), Color::srgb(1, 0, 0), 0.5));
        each->didChange();
    }
    EXPECT_LT(fixture.view->drawing().drawingCache().outstandingRegion().rectCount(), 200);
    const QImage shown = fixture.grab();
    EXPECT_TRUE(rgbNear(shown.pixel(dot), kDrawRedRgb, 40));
    EXPECT_EQ(differenceFromFull(fixture, shown), "");
}

TEST(CanvasDrawingCache, aScrollIntoWhatIsDrawnAheadDrawsNoGraphicAndShowsWhatAFullPaintShows)
{
    CachedCanvasFixture fixture;
    const int below = fixture.view->viewport()->height() + 40;
    const Point start = fixture.view->canvasGeometry().deviceToDocument({100, double(below)});
    auto ahead = fixture.add(makePaintedRect({start.x, start.y, 30, 30}, Color::srgb(0, 0, 1)), nullptr);
    drawAhead(fixture);
    ahead->drawCount = 0;
    fixture.view->setScrollOrigin({0, 60});
    const QImage shown = fixture.grabAsShown("ahead-scroll");
    EXPECT_EQ(ahead->drawCount, 0) << "the strip the scroll brings in was drawn before it";
    EXPECT_TRUE(rgbNear(shown.pixel(viewportPointOf(fixture, {start.x + 15, start.y + 15})), kDrawBlueRgb));
    EXPECT_EQ(imageDifference(shown, fixture.grabInFull()), "");
}

TEST(CanvasDrawingCache, anEditBeyondTheViewportShowsOnceAScrollBringsItIn)
{
    struct EditCase {
        const char *name;
        std::function<void(CachedCanvasFixture &, CLVGraphic &)> edit;
        QRgb shows;
    };
    const EditCase cases[] = {
        // A change of attributes tells only once it is made.
        {"a style changed with no notice before", [](CachedCanvasFixture &, CLVGraphic &graphic) {
             graphic.setGraphicStyle(paintedRectStyle(Color::srgb(1, 0, 0), Color::srgb(1, 0, 0), 1));
             graphic.didChange();
         }, kDrawRedRgb},
        {"a graphic moved in from far away", [](CachedCanvasFixture &f, CLVGraphic &graphic) {
             f.moveWithUndo(std::static_pointer_cast<CLVGraphic>(graphic.shared_from_this()), 0, -600);
         }, kDrawBlueRgb},
        {"a graphic removed", [](CachedCanvasFixture &f, CLVGraphic &graphic) {
             f.document->removeGraphic(std::static_pointer_cast<CLVGraphic>(graphic.shared_from_this()));
         }, kDrawPageRgb},
    };
    for (const EditCase &test : cases) {
        SCOPED_TRACE(test.name);
        CachedCanvasFixture fixture;
        const int below = fixture.view->viewport()->height() + 40;
        const Point start = fixture.view->canvasGeometry().deviceToDocument({100, double(below)});
        const bool movesIn = std::string(test.name).find("moved in") != std::string::npos;
        auto edited = makeStyledRectangle({start.x, start.y + (movesIn ? 600 : 0), 30, 30}, Color::srgb(0, 0, 1),
                                          Color::srgb(0, 0, 1), 1);
        fixture.document->addGraphic(edited);
        drawAhead(fixture);
        test.edit(fixture, *edited);
        (void)fixture.grab();
        fixture.view->setScrollOrigin({0, 60});
        const QImage shown = fixture.grabAsShown(test.name);
        EXPECT_TRUE(rgbNear(shown.pixel(viewportPointOf(fixture, {start.x + 15, start.y + 15})), test.shows));
        EXPECT_EQ(imageDifference(shown, fixture.grabInFull()), "");
    }
}

// A small repaint, and a scroll into what is drawn ahead, draw a group as a paint in full does:
// its opacity over members that overlap, a member moved inside it.
TEST(CanvasDrawingCache, groupsDrawnInPartsShowWhatAFullPaintShows)
{
    CachedCanvasFixture fixture;
    auto back = makeStyledRectangle({60, 60, 60, 60}, Color::srgb(0, 0, 1), Color::srgb(0, 0, 0), 2);
    auto front = makeStyledRectangle({90, 90, 60, 60}, Color::srgb(0, 0.6, 0), Color::srgb(0, 0, 0), 2);
    auto faded = std::make_shared<CLVGroup>();
    faded->setGroupArray({back, front});
    faded->setGroupOpacity(0.5);
    faded->invalidateBounds();
    auto inner = makeStyledRectangle({170, 250, 40, 40}, Color::srgb(1, 0, 1), Color::srgb(0, 0, 0), 2);
    auto nested = std::make_shared<CLVGroup>();
    nested->setGroupArray({inner});
    nested->invalidateBounds();
    auto outer = std::make_shared<CLVGroup>();
    outer->setGroupArray({nested, makeStyledRectangle({20, 240, 30, 30}, Color::srgb(1, 1, 0), Color::srgb(0, 0, 0), 2)});
    outer->invalidateBounds();
    fixture.document->addGraphic(faded);
    fixture.document->addGraphic(outer);
    drawAhead(fixture);
    EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");

    fixture.moveWithUndo(front, 7, 5);
    EXPECT_EQ(differenceFromFull(fixture, fixture.grab("group-member-moved")), "");
    fixture.moveWithUndo(inner, 30, 20);
    fixture.moveWithUndo(inner, -4, 3);
    EXPECT_EQ(differenceFromFull(fixture, fixture.grab("nested-member-moved")), "");
    drawAhead(fixture);
    fixture.view->setScrollOrigin({0, 50});
    EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown("groups-scrolled")), "");
}

// --- one graphic changing alone --------------------------------------------------------------------

// Draws as a painted rectangle does, multiplied into what lies under it.
class MultiplyingRect : public CanvasPaintedRect {
public:
    void drawWithRect(const Rect &rect, const CLVColorModification *mod, int flags) override
    {
        GraphicsContext *context = GraphicsContext::current();
        if (context)
            context->setBlendMode(BlendMode::Multiply);
        CanvasPaintedRect::drawWithRect(rect, mod, flags);
        if (context)
            context->setBlendMode(BlendMode::Normal);
    }
};

struct FocusCase {
    const char *name;
    // Whether the graphics under and over the moved one are drawn again at every move.
    bool drawsAroundEachTime;
    std::function<void(CachedCanvasFixture &, std::shared_ptr<CanvasPaintedRect> &under,
                       std::shared_ptr<CanvasPaintedRect> &over, std::shared_ptr<CLVGraphic> &moved)>
        setUp;
};

TEST(CanvasDrawingCache, aGraphicMovedAgainAndAgainShowsWhatAFullPaintShowsWithoutDrawingWhatLiesAround)
{
    const FocusCase cases[] = {
        {"a graphic between two others", false,
         [](CachedCanvasFixture &f, auto &under, auto &over, auto &moved) {
             under = f.add(makePaintedRect({180, 150, 50, 50}, Color::srgb(0, 0.6, 0)), nullptr);
             f.document->removeGraphic(f.red);
             f.document->addGraphic(f.red);
             over = f.add(makePaintedRect({220, 190, 50, 50}, Color::srgb(0, 0, 1).withAlpha(0.5)), nullptr);
             moved = f.red;
         }},
        {"a member of a group", false,
         [](CachedCanvasFixture &f, auto &under, auto &over, auto &moved) {
             under = f.add(makePaintedRect({180, 150, 50, 50}, Color::srgb(0, 0.6, 0)), nullptr);
             auto member = makeStyledRectangle({205, 165, 40, 40}, Color::srgb(1, 0, 1), Color::srgb(0, 0, 0), 2);
             auto group = std::make_shared<CLVGroup>();
             group->setGroupArray({member, makeStyledRectangle({400, 300, 20, 20}, Color::srgb(0, 1, 1))});
             group->invalidateBounds();
             f.add(group, nullptr);
             over = f.add(makePaintedRect({220, 190, 50, 50}, Color::srgb(0, 0, 1).withAlpha(0.5)), nullptr);
             moved = member;
         }},
        // What lies over the graphic blends with what is under it: no picture can stand in.
        {"a graphic under one that multiplies", true,
         [](CachedCanvasFixture &f, auto &under, auto &over, auto &moved) {
             under = f.add(makePaintedRect({180, 150, 50, 50}, Color::srgb(0, 0.6, 0)), nullptr);
             f.document->removeGraphic(f.red);
             f.document->addGraphic(f.red);
             auto multiplying = std::make_shared<MultiplyingRect>();
             multiplying->setHiddenBounds({220, 190, 50, 50});
             multiplying->setGraphicStyle(paintedRectStyle(Color::srgb(0.5, 0.5, 1), Color::gray(0), 1));
             over = f.add(multiplying, nullptr);
             moved = f.red;
         }},
    };
    // The same drawing in a second window drawn in full at every paint shows what to expect.
    struct Side {
        CachedCanvasFixture fixture;
        std::shared_ptr<CanvasPaintedRect> under;
        std::shared_ptr<CanvasPaintedRect> over;
        std::shared_ptr<CLVGraphic> moved;
    };
    for (const FocusCase &test : cases) {
        SCOPED_TRACE(test.name);
        Side kept;
        Side full;
        for (Side *side : {&kept, &full})
            test.setUp(side->fixture, side->under, side->over, side->moved);
        full.fixture.view->drawing().drawingCache().setEnabled(false);
        const auto bothSides = [&](const std::function<void(Side &)> &change) {
            change(kept);
            change(full);
            return imageDifference(kept.fixture.grab(), full.fixture.grab(), 1);
        };
        (void)kept.fixture.grab();
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            kept.under->drawCount = 0;
            kept.over->drawCount = 0;
            // Small steps over the two others, then one beyond what the pictures around it were
            // drawn for and clear of both.
            const Point by = step == 4 ? Point{90, 40} : Point{3, 2};
            EXPECT_EQ(bothSides([&](Side &side) { side.fixture.moveWithUndo(side.moved, by.x, by.y); }), "");
            if (step == 2 || step == 3) {
                EXPECT_EQ(kept.under->drawCount > 0, test.drawsAroundEachTime);
                EXPECT_EQ(kept.over->drawCount > 0, test.drawsAroundEachTime);
            }
        }
        EXPECT_EQ(bothSides([](Side &side) {
                      side.over->willChange();
                      side.over->setGraphicStyle(paintedRectStyle(Color::srgb(1, 0.5, 0), Color::gray(0), 1));
                      side.over->didChange();
                      side.fixture.moveWithUndo(side.moved, -3, -2);
                  }),
                  "")
            << "another graphic changed between two moves";
        EXPECT_EQ(bothSides([](Side &side) { side.fixture.moveWithUndo(side.moved, -3, -2); }), "");
        EXPECT_EQ(bothSides([](Side &side) {
                      side.fixture.view->invalidateGraphic(*side.moved);
                      if (side.moved == side.fixture.red)
                          side.fixture.document->removeGraphic(side.fixture.red);
                  }),
                  "")
            << "the moved graphic removed";
    }
}

// The selection tool's press on a selected graphic, as far as a move needs it: the move begins.
class MoveOnPressOperations : public GestureTestOperations {
public:
    explicit MoveOnPressOperations(CLVDocumentView &view) : view_(view) {}
    void actionToolWithEvent(int tool, const CanvasEvent &event) override
    {
        GestureTestOperations::actionToolWithEvent(tool, event);
        view_.gestures().beginMoveSelectionWithEvent(event, [this](bool didMove) { moved = didMove; });
    }
    bool moved = false;

private:
    CLVDocumentView &view_;
};

// A group dragged with the mouse over a graphic under it and one over it, whole pixels at each
// step: each step shows what a paint drawn in full shows, the group's members are not drawn again
// once its picture stands in, a step between pixels draws them, and the release leaves the
// group drawn as it is.
TEST(CanvasDrawingCache, aGroupDraggedByWholePixelsShowsItsPictureMovedAndTheReleaseDrawsIt)
{
    struct Side {
        // Scrolled so that the group's left part lies beyond the viewport's left edge.
        explicit Side(bool cut = false)
        {
            fixture.controller->setToolPalette(&tools);
            fixture.view->gestures().setOperations(&operations);
            CachedCanvasFixture &f = fixture;
            under = makePaintedRect({150, 140, 60, 60}, Color::srgb(0, 0.6, 0));
            f.add(under, nullptr);
            member = makePaintedRect({170, 150, 30, 30}, Color::srgb(1, 0, 1));
            group = std::make_shared<CLVGroup>();
            group->setGroupArray({member, makeStyledRectangle({210, 170, 30, 20}, Color::srgb(0, 1, 1), Color::gray(0), 2)});
            group->invalidateBounds();
            f.add(group, nullptr);
            f.add(makePaintedRect({190, 175, 50, 50}, Color::srgb(0, 0, 1).withAlpha(0.5)), nullptr);
            f.view->selection().selectGraphic(group);
            if (cut)
                f.view->setScrollOrigin({185, 0});
            (void)f.grab();
        }
        ~Side()
        {
            fixture.view->gestures().setOperations(nullptr);
            fixture.controller->setToolPalette(&fixture.palette);
        }
        // Drags from the member's middle through the steps, grabbing after each; returns the
        // grabs, the release's last, and how often the member was drawn at each step.
        std::vector<QImage> drag(const std::vector<Point> &steps, std::vector<int> *memberDraws = nullptr)
        {
            std::vector<QImage> shown;
            ViewportDrag script(*fixture.view);
            std::uint64_t at = 100;
            for (const Point &by : steps) {
                at += 40;
                script.drag(from + by, at).then([&] {
                    member->drawCount = 0;
                    shown.push_back(fixture.grab());
                    if (memberDraws)
                        memberDraws->push_back(member->drawCount);
                });
            }
            script.up(from + steps.back(), at + 40).then([&] { shown.push_back(fixture.grab()); });
            script.pressAt(from);
            return shown;
        }
        // A press and a release where it was, the event loop turned between them; returns how
        // often the member was drawn meanwhile.
        int click()
        {
            member->drawCount = 0;
            ViewportDrag script(*fixture.view);
            script.then([] { QCoreApplication::processEvents(); });
            int draws = 0;
            script.then([&] { draws = member->drawCount; });
            script.up(from, 60);
            script.pressAt(from);
            return draws;
        }
        const Point from{185, 165};
        CachedCanvasFixture fixture;
        GestureTestToolPalette tools;
        MoveOnPressOperations operations{*fixture.view};
        std::shared_ptr<CanvasPaintedRect> under;
        std::shared_ptr<CanvasPaintedRect> member;
        std::shared_ptr<CLVGroup> group;
    };
    // Whole pixels, then half a pixel off and back on them, then a long way clear of the others.
    const std::vector<Point> steps = {{3, 2}, {6, 4}, {9, 6}, {12, 8}, {12.5, 8}, {15, 9}, {18, 10}, {90, 60}, {93, 61}};
    Side kept;
    Side full;
    full.fixture.view->drawing().drawingCache().setEnabled(false);
    std::vector<int> memberDraws;
    const std::vector<QImage> shown = kept.drag(steps, &memberDraws);
    const std::vector<QImage> expected = full.drag(steps);
    ASSERT_TRUE(kept.operations.moved);
    ASSERT_EQ(shown.size(), steps.size() + 1);
    ASSERT_EQ(expected.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imageDifference(shown[i], expected[i], 1), "");
    }
    EXPECT_EQ(kept.group->hiddenBounds(), full.group->hiddenBounds());
    // The pictures are made before the first step, so from the first step on the picture stands
    // in while the steps keep to whole pixels; half a pixel off, the member is drawn.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(memberDraws[i], 0) << "step " << i;
    EXPECT_GT(memberDraws[4], 0);
    EXPECT_EQ(memberDraws[8], 0);
    EXPECT_EQ(imageDifference(shown.back(), kept.fixture.grabInFull()), "") << "after the release";

    // A click makes the pictures once the press is shown, before any drag; the graphic under the
    // group changed after it, the drag that follows shows it changed.
    Side keptClick;
    Side fullClick;
    fullClick.fixture.view->drawing().drawingCache().setEnabled(false);
    EXPECT_GT(keptClick.click(), 0) << "the group's picture made after the press";
    (void)fullClick.click();
    for (Side *side : {&keptClick, &fullClick}) {
        side->under->willChange();
        side->under->setGraphicStyle(paintedRectStyle(Color::srgb(1, 0.5, 0), Color::gray(0), 1));
        side->under->didChange();
        (void)side->fixture.grab();
    }
    const std::vector<QImage> clickShown = keptClick.drag(steps);
    const std::vector<QImage> clickExpected = fullClick.drag(steps);
    ASSERT_EQ(clickShown.size(), clickExpected.size());
    for (std::size_t i = 0; i < clickShown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imageDifference(clickShown[i], clickExpected[i], 1), "");
    }

    // Dragged in from beyond the viewport's edge, the part the picture never held is drawn.
    Side keptCut(true);
    Side fullCut(true);
    fullCut.fixture.view->drawing().drawingCache().setEnabled(false);
    const std::vector<Point> inwards = {{3, 0}, {6, 0}, {9, 0}, {30, 0}, {45, 1}};
    const std::vector<QImage> cutShown = keptCut.drag(inwards);
    const std::vector<QImage> cutExpected = fullCut.drag(inwards);
    ASSERT_EQ(cutShown.size(), cutExpected.size());
    for (std::size_t i = 0; i < cutShown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imageDifference(cutShown[i], cutExpected[i], 1), "");
    }
}

// --- the redraw tile by tile ----------------------------------------------------------------------

// A redraw taken a tile at a time, the pointer over the viewport's point.
struct StepByStepFixture : CachedCanvasFixture {
    StepByStepFixture() { view->drawing().tileScheduler().setTurnBudget(0); }
    ~StepByStepFixture() { view->drawing().tileScheduler().setTurnBudget(CanvasTileScheduler::kTurnBudgetMilliseconds); }

    void pointAt(QPoint point) { QCursor::setPos(view->viewport()->mapToGlobal(point)); }
    [[nodiscard]] QPoint corner() const { return {view->viewport()->width() - 4, view->viewport()->height() - 4}; }
    [[nodiscard]] QPoint deviceOf(Point document) const
    {
        const Point device = view->canvasGeometry().documentToDevice(document);
        return {int(device.x), int(device.y)};
    }
    [[nodiscard]] QRegion pending() const { return view->drawing().drawingCache().pendingRegion(); }
    // One turn of the redraw: the event loop until a tile more is drawn.
    void oneTurn()
    {
        const QRegion before = pending();
        for (int i = 0; i < 20 && pending() == before; ++i)
            QCoreApplication::processEvents();
    }
    // Turns of the event loop until the picture is complete; how many it took.
    int drain()
    {
        int turns = 0;
        while (!view->drawing().drawingComplete() && turns < 1000) {
            QCoreApplication::processEvents();
            ++turns;
        }
        return turns;
    }
};

struct FrameChange {
    const char *name;
    std::function<void(StepByStepFixture &)> change;
};

TEST(CanvasProgressiveRedraw, afterAFrameChangeTheFirstPaintDrawsTheTileAtThePointerAndLaterTurnsTheRest)
{
    const FrameChange cases[] = {
        {"a zoom", [](StepByStepFixture &f) { f.controller->setZoomPercent(150); }},
        {"a zoom out", [](StepByStepFixture &f) { f.controller->setZoomPercent(50); }},
        {"a resize",
         [](StepByStepFixture &f) { f.controller->window()->resize(f.controller->window()->size() + QSize(60, 40)); }},
        {"a scroll between pixels", [](StepByStepFixture &f) { f.view->setScrollOrigin({30.4, 20.7}); }},
        {"a scroll farther than the viewport", [](StepByStepFixture &f) { f.view->setScrollOrigin({0, 400}); }},
    };
    for (const FrameChange &test : cases) {
        SCOPED_TRACE(test.name);
        StepByStepFixture fixture;
        fixture.pointAt({10, 10});
        test.change(fixture);
        (void)fixture.grabAsShown(test.name);
        EXPECT_FALSE(fixture.view->drawing().drawingComplete());
        EXPECT_EQ(fixture.pending(), QRegion(fixture.view->viewport()->rect())) << "the placeholder shows";
        EXPECT_TRUE(fixture.view->drawing().tileScheduler().scheduled()) << "the tiles are asked for";
        fixture.oneTurn();
        EXPECT_FALSE(fixture.pending().contains({10, 10})) << "the pointer's tile is drawn first";
        EXPECT_TRUE(fixture.pending().contains(fixture.corner()));
        EXPECT_GT(fixture.drain(), 1);
        EXPECT_TRUE(fixture.pending().isEmpty());
        EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");
    }
}

// A resize leaves the spare picture at the old size; once the window is idle it is made at the
// new one, and the next placeholder (a zoom) draws into it rather than into fresh memory.
TEST(CanvasProgressiveRedraw, aResizedWindowOnceIdleHasThePictureForTheNextPlaceholderReady)
{
    CachedCanvasFixture fixture;
    CanvasDrawingCache &cache = fixture.view->drawing().drawingCache();
    EXPECT_FALSE(cache.spareWanted()) << "the first picture comes with its spare";
    fixture.controller->window()->resize(fixture.controller->window()->size() + QSize(60, 40));
    (void)fixture.grabAsShown();
    EXPECT_TRUE(cache.spareWanted());
    EXPECT_TRUE(QTest::qWaitFor([&cache] { return !cache.spareWanted(); }, 5000));
    EXPECT_TRUE(fixture.view->drawing().drawingComplete());
    const std::uint64_t fresh = cache.freshPictures();
    fixture.controller->setZoomPercent(150);
    (void)fixture.grabAsShown();
    EXPECT_EQ(cache.freshPictures(), fresh);
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.view->drawing().drawingComplete(); }, 5000));
    EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");
}

// How many pixels of the image have the colour.
int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += rgbNear(image.pixel(x, y), colour, 8) ? 1 : 0;
    return count;
}

struct OtherDrawing {
    const char *name;
    std::function<void(StepByStepFixture &)> change;
    // The colour of a graphic that the change leaves out or moves: not one pixel of the old
    // picture's graphics may show before the tiles come.
    QRgb gone;
    // What is shown, and drawn whole, before the change.
    std::function<void(StepByStepFixture &)> before = [](StepByStepFixture &) {};
};

TEST(CanvasProgressiveRedraw, anotherDrawingComesTileByTileOverItsBackdropAndNeverShowsTheOldGraphics)
{
    const OtherDrawing cases[] = {
        {"a layer turned off", [](StepByStepFixture &f) { f.document->layers().at(1)->setLayerState(LayerState::Off); },
         kDrawYellowRgb, [](StepByStepFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ShowOthers); }},
        {"the other layers hidden",
         [](StepByStepFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ActiveOnly); }, kDrawYellowRgb},
        {"a layer shown", [](StepByStepFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ShowOthers); },
         kDrawRedRgb, [](StepByStepFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ActiveOnly); }},
        {"the page set-up: a wider canvas margin moves every graphic",
         [](StepByStepFixture &f) { f.setPages([](CLVPagesSpec &pages) { pages.setCanvasMargin(pages.canvasMargin() + 40); }); },
         kDrawRedRgb},
    };
    for (const OtherDrawing &test : cases) {
        SCOPED_TRACE(test.name);
        StepByStepFixture fixture;
        test.before(fixture);
        (void)fixture.grab();
        fixture.pointAt({10, 10});
        const std::uint64_t made = fixture.view->drawing().strokeOutlines().made();
        test.change(fixture);
        const QImage first = fixture.grabAsShown(test.name);
        EXPECT_EQ(fixture.pending(), QRegion(fixture.view->viewport()->rect())) << "the backdrop shows";
        EXPECT_EQ(pixelsOf(first, test.gone), 0) << "no graphic of the old picture shows";
        EXPECT_EQ(pixelsOf(first, kDrawRedRgb) + pixelsOf(first, kDrawYellowRgb), 0) << "the graphics wait for their tiles";
        EXPECT_GT(pixelsOf(first, kDrawPageRgb), 1000) << "the page does not wait";
        EXPECT_EQ(fixture.view->drawing().strokeOutlines().made(), made) << "the first paint strokes no graphic";
        EXPECT_TRUE(fixture.view->drawing().tileScheduler().scheduled()) << "the tiles are asked for";
        fixture.oneTurn();
        EXPECT_FALSE(fixture.pending().contains({10, 10})) << "the pointer's tile is drawn first";
        EXPECT_GT(fixture.drain(), 1);
        EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");
    }
}

TEST(CanvasProgressiveRedraw, theOldPictureStandsInMovedAndScaledAndTheWindowShowsWhereItHasNothing)
{
    StepByStepFixture fixture;
    fixture.pointAt({10, 10});
    fixture.controller->setZoomPercent(200);
    fixture.view->setScrollOrigin({150, 120});
    const QImage larger = fixture.grabAsShown("progressive-placeholder-larger");
    const QPoint inRed = fixture.deviceOf({230, 190});
    ASSERT_TRUE(fixture.pending().contains(inRed));
    EXPECT_TRUE(rgbNear(larger.pixel(inRed), kDrawRedRgb, 8)) << "the red square, scaled";
    (void)fixture.drain();

    fixture.view->setScrollOrigin({0, 0});
    (void)fixture.drain();
    fixture.controller->setZoomPercent(50);
    const QImage smaller = fixture.grabAsShown("progressive-placeholder-smaller");
    ASSERT_TRUE(fixture.pending().contains(fixture.corner()));
    EXPECT_EQ(QColor(smaller.pixel(fixture.corner())), fixture.view->palette().color(QPalette::Window));
}

TEST(CanvasProgressiveRedraw, anEditDuringTheRedrawIsDrawnAtOnceAndTheOldStateIsNotKept)
{
    StepByStepFixture fixture;
    fixture.pointAt(fixture.corner());
    fixture.controller->setZoomPercent(150);
    fixture.view->setScrollOrigin({150, 120});
    (void)fixture.grabAsShown();
    const QPoint left = fixture.deviceOf({210, 170});
    const QPoint arrived = fixture.deviceOf({290, 240});
    ASSERT_TRUE(fixture.pending().contains(left));
    ASSERT_TRUE(fixture.pending().contains(arrived));
    fixture.moveWithUndo(fixture.red, 40, 30);
    const QImage edited = fixture.grabAsShown("progressive-edit");
    EXPECT_TRUE(rgbNear(edited.pixel(arrived), kDrawRedRgb));
    EXPECT_TRUE(rgbNear(edited.pixel(left), kDrawPageRgb)) << "the placeholder's red is gone";
    (void)fixture.drain();
    EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");
}

TEST(CanvasProgressiveRedraw, aSecondZoomDuringTheRedrawStartsAgainAndNeverKeepsTilesOfTheFirst)
{
    StepByStepFixture fixture;
    fixture.pointAt({10, 10});
    fixture.controller->setZoomPercent(150);
    (void)fixture.grabAsShown();
    fixture.oneTurn();
    ASSERT_FALSE(fixture.pending().contains({10, 10}));
    fixture.pointAt(fixture.corner());
    fixture.controller->setZoomPercent(200);
    (void)fixture.grabAsShown();
    EXPECT_TRUE(fixture.pending().contains({10, 10})) << "the tile drawn at the first zoom is a placeholder now";
    fixture.oneTurn();
    EXPECT_TRUE(fixture.pending().contains({10, 10}));
    EXPECT_FALSE(fixture.pending().contains(fixture.corner()));
    (void)fixture.drain();
    EXPECT_EQ(differenceFromFull(fixture, fixture.grabAsShown(), 1), "");
}

TEST(CanvasProgressiveRedraw, theTilesOfARegionComeNearestTheFocusFirstAndCoverItOnce)
{
    const QRegion region = QRegion(0, 0, 300, 200) - QRegion(100, 50, 20, 20);
    const std::vector<QRegion> tiles = CanvasTileScheduler::tilesNearestFirst(region, 2, {290, 190});
    // At a pixel ratio of 2 a tile is 64 points square: 5 columns by 4 rows.
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_TRUE(tiles.front().contains({290, 190}));
    EXPECT_TRUE(tiles.back().contains({5, 5}));
    QRegion covered;
    for (const QRegion &tile : tiles) {
        EXPECT_TRUE((covered & tile).isEmpty());
        EXPECT_TRUE(tile.boundingRect().width() <= 64 && tile.boundingRect().height() <= 64);
        covered += tile;
    }
    EXPECT_EQ(covered, region);
    // At 1.5 a tile is 86 points, 129 pixels: tiles meet on whole pixels.
    for (const QRegion &tile : CanvasTileScheduler::tilesNearestFirst(QRegion(0, 0, 300, 200), 1.5, {0, 0}))
        for (const QRect &rect : tile)
            EXPECT_TRUE(rect.x() % 86 == 0 && rect.y() % 86 == 0) << rect.x() << ", " << rect.y();
}

TEST(CanvasProgressiveRedraw, afterAFrameChangeAPaintStartsNoTileBeforeALaterTurnHasMeasuredOne)
{
    CanvasTileScheduler scheduler;
    {
        CanvasTileScheduler::Turn cheap(scheduler, CanvasTileScheduler::Turn::Kind::Paint);
        EXPECT_TRUE(cheap.mayStartTile()) << "nothing measured yet, the budget holds a tile";
        cheap.tileStarted();
        cheap.tileDone();
    }
    scheduler.frameChanged();
    CanvasTileScheduler::Turn paint(scheduler, CanvasTileScheduler::Turn::Kind::Paint);
    EXPECT_FALSE(paint.mayStartTile()) << "the tiles of the last frame were cheap; those of this one are not known";
    CanvasTileScheduler::Turn later(scheduler, CanvasTileScheduler::Turn::Kind::Progress);
    EXPECT_TRUE(later.mayStartTile());
    later.tileStarted();
    later.tileDone();
    for (int i = 0; i < 12; ++i) {
        CanvasTileScheduler::Turn turn(scheduler, CanvasTileScheduler::Turn::Kind::Progress);
        turn.tileStarted();
        turn.tileDone();
    }
    CanvasTileScheduler::Turn next(scheduler, CanvasTileScheduler::Turn::Kind::Paint);
    EXPECT_TRUE(next.mayStartTile()) << "cheap tiles measured at the new frame";
}

} // namespace
} // namespace velloran::test
