// The rotate tool on the canvas: the arm drawn with the button down, the turn with the button up
// ended by a click (or by a source that goes away), one "Rotate" step that undo takes back,
// Option's unrotated copy, the conversion of a shape that cannot rotate itself, and an arm that
// crosses nothing.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ovals/CLVOval.h"
#include "attributes/CLVGraphicStyle.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velloran::test {
namespace {

// Plays whole rotate gestures through a real viewport and checks the document afterwards. A test
// adds graphics without history, fills the fixture's phase with moves and clicks, and calls
// rotate, which draws the arm, plays the phase and closes the step; the phase must be filled
// first, because rotate reads it while building its script. A phase without a click leaves the
// turn open for the test to end. Most gestures are a quarter turn about the graphic's centre, so
// its width and height change places. The flattening test skips the gesture and hands a transform
// straight to rotateGraphics.
constexpr double kRotateToolTolerance = 1e-6;

// The bounds are invalidated once the outline is in place, so that hiddenBounds answers for the
// new path and not for the empty one the bar began with.
std::shared_ptr<CLVBezier> rotateToolBar(const Rect &rect)
{
    auto bar = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect(rect);
    bar->setBezPath(std::move(outline));
    bar->invalidateBounds();
    return bar;
}

// Compares the origin and the size, not the far corners. These are non-fatal checks, so one
// failure still reports the other sides and lets the test go on to its undo part.
void expectRectNear(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), kRotateToolTolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), kRotateToolTolerance);
    EXPECT_NEAR(actual.width(), expected.width(), kRotateToolTolerance);
    EXPECT_NEAR(actual.height(), expected.height(), kRotateToolTolerance);
}

// The base builds the view before rotateTools is bound to it, and rotateTools exists before the
// constructor's body hands its address to the gestures.
struct RotateToolFixture : GestureFixture {
    RotateToolFixture()
    {
        tools.actionTool = kRotateActionTool;
        view->gestures().setOperations(&rotateTools);
    }
    // rotateTools is destroyed before the base class and its view, so the gestures must drop the
    // pointer here or they would hold a dangling one during the rest of the teardown.
    ~RotateToolFixture() { view->gestures().setOperations(nullptr); }

    // Adding leaves no undo step, so the first undo in a test takes back the rotation, and canUndo
    // stays false when nothing was rotated. The concrete type is kept for the caller.
    template <class Kind>
    std::shared_ptr<Kind> addQuietly(std::shared_ptr<Kind> graphic)
    {
        return addGraphicWithoutHistory(*document, std::move(graphic));
    }
    // A step of the turn, with the button up: a move, or the ending click.
    struct TurnStep {
        bool click;
        Point point;
        std::uint64_t flags = 0;
    };
    static TurnStep moveTo(Point point) { return {false, point}; }
    static TurnStep clickAt(Point point, std::uint64_t flags = 0) { return {true, point, flags}; }
    // Null both when no drag session is running and when the running one is of another kind.
    [[nodiscard]] CanvasRotateSession *session() const
    {
        return dynamic_cast<CanvasRotateSession *>(view->gestures().dragSession());
    }
    // The arm from the pivot to the end, then the turn through the phase's steps, all through the
    // viewport's events.
    void rotate(Point pivot, Point armEnd)
    {
        ViewportDragScript script(*view);
        // The arm's drag and release are handed to the script before the press, because the
        // turning state is read straight after the press, ahead of play.
        script.drag(armEnd, 100).up(armEnd, 200);
        script.press(pivot);
        // An arm that crosses nothing leaves no turning session, so the count stays 0. It is taken
        // before the phase's steps are added, when no click can have ended the turn yet.
        if (session() && session()->turning())
            ++phasesStarted;
        // The steps follow the arm's 100 and 200 in time: two steps are placed at 1000 and 2000.
        std::uint64_t at = 1000;
        for (const TurnStep &step : phase) {
            if (step.click)
                script.click(step.point, at, step.flags);
            else
                script.move(step.point, at, step.flags);
            at += 1000;
        }
        script.play();
        // Runs even if the turn is still open, so a test that ends the turn later has to call
        // endStep again itself.
        endStep();
    }
    // Looks in the first layer only and gives kNotFound for a graphic that is not there, which is
    // how the tests see that one was replaced.
    [[nodiscard]] Index indexOnPaper(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        return indexInLayer(*document->layers()[0], graphic);
    }

    CanvasToolOperations rotateTools{*view};
    std::vector<TurnStep> phase;
    int phasesStarted = 0;
};

TEST(RotateTool, theArmCrossesTheTurnFollowsTheMouseAndTheClickRotatesInOneStep)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    // A quarter turn about the bar's centre: the arm along +x turns to +y.
    fixture.phase = {fixture.moveTo({80, 80}),
                     fixture.clickAt({50, 100})};

    fixture.rotate({50, 50}, {100, 50});

    EXPECT_EQ(fixture.phasesStarted, 1);
    // The bar spans x 20 to 80 and y 40 to 60; turned about {50, 50} it spans x 40 to 60 and y 20
    // to 80.
    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{bar}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Rotate"));
    // Comparing the whole list also proves that the tool was reset once, not twice.
    EXPECT_EQ(fixture.tools.resets, (std::vector<int>{kArrowActionTool}));
    EXPECT_FALSE(fixture.view->drawing().overlays().rotator);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);

    ASSERT_TRUE(fixture.document->undoManager().undo());
    expectRectNear(bar->hiddenBounds(), {20, 40, 60, 20});
    ASSERT_TRUE(fixture.document->undoManager().redo());
    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});
}

TEST(RotateTool, aHiddenViewportEndsTheTurnWhereItStands)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    // There is no click, so the turn is still open when rotate returns; the last move has already
    // brought it to 90 degrees, and hiding must keep that angle, not drop the turn.
    fixture.phase = {fixture.moveTo({50, 100})};

    fixture.rotate({50, 50}, {100, 50});
    ASSERT_NE(fixture.session(), nullptr);
    fixture.view->viewport()->hide();
    fixture.endStep();

    EXPECT_EQ(fixture.session(), nullptr);
    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Rotate"));
    fixture.view->viewport()->show();
}

TEST(RotateTool, theTurnHasTheMouseMovesAndItsEndingPressToItself)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    QWidget *viewport = fixture.view->viewport();
    // Switched off beforehand, so that tracking found on during the turn was put on by the turn,
    // and tracking found off afterwards was restored to its earlier state.
    viewport->setMouseTracking(false);
    bool queuedRan = false;
    fixture.phase = {fixture.moveTo({80, 80})};
    fixture.rotate({50, 50}, {100, 50});
    ASSERT_NE(fixture.session(), nullptr);
    EXPECT_TRUE(viewport->hasMouseTracking());
    // Outside work waits, and no other button's press reaches the canvas.
    queueMainThreadWork([&queuedRan] { queuedRan = true; });
    // The event loop runs here while the turn is open, yet the queued work must stay waiting; the
    // same call after the ending click lets it through.
    QCoreApplication::processEvents();
    pressOnCanvas(*fixture.view, {60, 60}, Qt::NoModifier, 10000, Qt::RightButton);
    EXPECT_TRUE(fixture.palettes.menus.empty());
    EXPECT_FALSE(queuedRan);

    // The ending press, with Option, rotates and leaves the copy; it begins no other gesture.
    const std::size_t count = fixture.document->layers()[0]->graphics().size();
    ViewportDragScript end(*fixture.view);
    end.click({50, 100}, 0, kOptionKeyModifierFlag).play();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.session(), nullptr);
    EXPECT_FALSE(viewport->hasMouseTracking());
    EXPECT_TRUE(queuedRan);
    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});
    EXPECT_EQ(fixture.document->layers()[0]->graphics().size(), count + 1);
    EXPECT_EQ(fixture.tools.resets, (std::vector<int>{kArrowActionTool}));
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
}

TEST(RotateTool, optionAtTheClickLeavesAnUnrotatedCopyAboveTheOriginal)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    const Index index = fixture.indexOnPaper(bar);
    const std::size_t count = fixture.document->layers()[0]->graphics().size();
    // No move comes first: the click alone sets the angle.
    fixture.phase = {fixture.clickAt({50, 100}, kOptionKeyModifierFlag)};

    fixture.rotate({50, 50}, {100, 50});

    // A reference to the layer's own list, so the size read after the undo below is the current
    // one.
    const auto &list = fixture.document->layers()[0]->graphics();
    ASSERT_EQ(list.size(), count + 1);
    EXPECT_EQ(fixture.indexOnPaper(bar), index);
    // The bar keeps its index and the copy goes directly above it. The size check before this must
    // be fatal, since otherwise this could read past the end.
    const std::shared_ptr<CLVGraphic> copy = list[static_cast<std::size_t>(index) + 1];
    ASSERT_NE(dynamic_cast<CLVBezier *>(copy.get()), nullptr);
    expectRectNear(copy->hiddenBounds(), {20, 40, 60, 20});
    EXPECT_NE(copy->graphicTag(), bar->graphicTag());
    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(list.size(), count);
    expectRectNear(bar->hiddenBounds(), {20, 40, 60, 20});
}

TEST(RotateTool, aShapeThatCannotRotateIsConvertedFirstAndUndoBringsItBack)
{
    RotateToolFixture fixture;
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({20, 40, 60, 20});
    oval->invalidateBounds();
    fixture.addQuietly(oval);
    const Index index = fixture.indexOnPaper(oval);
    fixture.phase = {fixture.clickAt({50, 100})};

    fixture.rotate({50, 50}, {100, 50});

    EXPECT_EQ(fixture.indexOnPaper(oval), kNotFound);
    // Held by value, so the converted graphic stays alive after undo takes it off the paper and
    // can still be looked up.
    const CLVDocumentView::GraphicList turned = fixture.selection();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(fixture.indexOnPaper(turned[0]), index);
    EXPECT_STRNE(turned[0]->graphicClass().name, "CLVOval");
    const Rect bounds = turned[0]->hiddenBounds();
    // The outline is now a converted one, hence the looser tolerance; the centre stays at x 50 and
    // the old width of 60 has become the height.
    EXPECT_NEAR(bounds.midX(), 50, 1e-3);
    EXPECT_NEAR(bounds.height(), 60, 1e-3);

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.indexOnPaper(oval), index);
    EXPECT_EQ(fixture.indexOnPaper(turned[0]), kNotFound);
    expectRectNear(oval->hiddenBounds(), {20, 40, 60, 20});
}

TEST(RotateTool, aConvertedShapeTakesItsTextAlongAsAPair)
{
    RotateToolFixture fixture;
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({20, 40, 60, 20});
    oval->invalidateBounds();
    fixture.addQuietly(oval);
    auto label = fixture.addQuietly(makeCanvasGraphic<CanvasTestTextArea>({{30, 45}, {40, 10}}));
    fixture.view->modelRoles().linkIDSForGraphic(oval, label);
    // Counted with the oval and its label both on the paper; the count must not change, as a
    // converted pair takes the place of the old pair.
    const std::size_t count = fixture.document->layers()[0]->graphics().size();
    fixture.phase = {fixture.clickAt({50, 100})};

    fixture.rotate({50, 50}, {100, 50});

    EXPECT_EQ(fixture.indexOnPaper(oval), kNotFound);
    EXPECT_EQ(fixture.indexOnPaper(label), kNotFound);
    EXPECT_EQ(fixture.document->layers()[0]->graphics().size(), count);
    const CLVDocumentView::GraphicList turned = fixture.selection();
    ASSERT_FALSE(turned.empty());
    const std::shared_ptr<CLVGraphic> text = turned[0]->textContained();
    ASSERT_NE(text, nullptr);
    // The text must lie directly above its shape, so the two stay neighbours in the layer.
    EXPECT_EQ(fixture.indexOnPaper(text), fixture.indexOnPaper(turned[0]) + 1);

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(fixture.indexOnPaper(oval), kNotFound);
    EXPECT_NE(fixture.indexOnPaper(label), kNotFound);
    EXPECT_EQ(fixture.document->layers()[0]->graphics().size(), count);
}

TEST(RotateTool, anArmThatCrossesNothingChangesNothingButResetsTheTool)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));

    // The arm runs from y 90 to y 95, while the bar ends at y 60, so it meets nothing and the
    // phase can stay empty.
    fixture.rotate({50, 90}, {90, 95});

    EXPECT_EQ(fixture.phasesStarted, 0);
    expectRectNear(bar->hiddenBounds(), {20, 40, 60, 20});
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    EXPECT_EQ(fixture.tools.resets, (std::vector<int>{kArrowActionTool}));
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
}

TEST(RotateTool, aFlatteningTransformChangesNothing)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    // Scaling by 0.02 would leave the 60 by 20 bar at 1.2 by 0.4. Such a transform is refused
    // whole: the bar keeps its bounds and no undo step is made.
    rotateGraphics(fixture.view->canvasContext(), {bar}, CLVAffineTrans(AffineTransform::scaling(0.02, 0.02)));
    fixture.endStep();
    expectRectNear(bar->hiddenBounds(), {20, 40, 60, 20});
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// A text inside a shape turns with the shape, even when the text alone is selected: the shape
// turns, the text stays tied to it, turned by the shape's quarter turn once.
TEST(RotateTool, aTextInsideATurnedShapeTurnsWithItOnce)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({20, 40, 60, 20}));
    auto label = fixture.addQuietly(std::make_shared<CLVTextArea>());
    // The text gets its bounds by hand and has them marked valid, whereas the bar's are
    // invalidated to come from its path.
    label->setHiddenBounds({20, 40, 60, 20});
    label->setHiddenBoundsValid(true);
    fixture.view->modelRoles().linkIDSForGraphic(bar, label);
    fixture.view->selection().selectGraphic(label);
    fixture.phase = {fixture.clickAt({50, 100})};

    fixture.rotate({50, 50}, {100, 50});

    expectRectNear(bar->hiddenBounds(), {40, 20, 20, 60});
    const std::shared_ptr<CLVGraphic> text = bar->textContained();
    ASSERT_NE(text, nullptr);
    const auto *area = dynamic_cast<const CLVTextArea *>(text.get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->containingGraphic(), bar);
    // acos(0) is a quarter turn, about 1.5708. A text turned once with the shape and once for
    // being selected would give twice that.
    EXPECT_NEAR(area->rotateRadiansText(), std::acos(0.0), 1e-9);
    EXPECT_EQ(fixture.indexOnPaper(text), fixture.indexOnPaper(bar) + 1);
    const auto &list = fixture.document->layers()[0]->graphics();
    // Exactly one text may be left in the layer: turning must not leave a second one beside the
    // linked text.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const auto &graphic) { return dynamic_cast<const CLVTextArea *>(graphic.get()) != nullptr; }),
              1);

    ASSERT_TRUE(fixture.document->undoManager().undo());
    expectRectNear(bar->hiddenBounds(), {20, 40, 60, 20});
    // Undo gives back the same text object, so the area pointer taken from it before is still good
    // for the next check.
    EXPECT_EQ(bar->textContained(), text);
    EXPECT_NEAR(area->rotateRadiansText(), 0, 1e-9);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

int rotateToolBluePixels(const QImage &image, const QRect &region)
{
    int count = 0;
    // The region is clamped to the image, so parts outside count as nothing. Both ends are
    // inclusive, as bottom() and right() of a QRect name its last row and column.
    for (int y = std::max(region.top(), 0); y <= std::min(region.bottom(), image.height() - 1); ++y)
        for (int x = std::max(region.left(), 0); x <= std::min(region.right(), image.width() - 1); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pure blue counts and white does not, since its red is 255. A pixel half blue and
            // half white, about {127, 127, 255}, is left out too, so faint glyph edges do not
            // count.
            count += qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
        }
    return count;
}

// On the screen: the blue text of a long bar lies across the bar; once the bar stands upright,
// the text stands upright inside it and nothing of it is left where the bar lay.
TEST(RotateTool, theTextOfATurnedShapeIsDrawnTurnedInsideIt)
{
    RotateToolFixture fixture;
    auto bar = fixture.addQuietly(rotateToolBar({60, 60, 120, 30}));
    auto plain = std::make_shared<CLVMutableGraphicStyle>();
    // With neither fill nor line the bar itself paints nothing, so the blue pixels counted come
    // from the text.
    plain->setDrawsFill(false);
    plain->setDrawsLine(false);
    bar->setGraphicStyle(plain);
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(14);
    attributes->foreColor = Color::srgb(0, 0, 1);
    auto label = std::make_shared<CLVTextArea>();
    label->setCLVContents({QStringLiteral("WWWW"), {TextRun{0, 4, attributes}}});
    label->setHiddenBounds({60, 60, 120, 30});
    label->setHiddenBoundsValid(true);
    label->setGraphicStyle(plain);
    fixture.addQuietly(label);
    fixture.view->modelRoles().linkIDSForGraphic(bar, label);
    const auto deviceRect = [&fixture](const Rect &rect) {
        const Point a = fixture.view->canvasGeometry().documentToDevice(rect.origin);
        const Point b = fixture.view->canvasGeometry().documentToDevice({rect.maxX(), rect.maxY()});
        // A QRect made from two points includes the second, hence the 1 taken off. At scale 1
        // without scrolling, {60, 60, 120, 30} gives the corners {60, 60} and {179, 89}, which is
        // 120 by 30 pixels.
        return QRect(QPoint(int(a.x), int(a.y)), QPoint(int(b.x) - 1, int(b.y) - 1));
    };
    const QImage before = fixture.view->viewport()->grab().toImage();
    // Fatal, because the zero counts after the turn would prove nothing if the text had never been
    // drawn.
    ASSERT_GT(rotateToolBluePixels(before, deviceRect({60, 60, 120, 30})), 40);

    fixture.view->selection().selectGraphic(label);
    // A quarter turn about the bar's centre {120, 75}: the arm points along +x to 190, and the
    // click lies the same 70 away along +y.
    fixture.phase = {fixture.clickAt({120, 145})};
    fixture.rotate({120, 75}, {190, 75});
    QCoreApplication::processEvents();

    expectRectNear(bar->hiddenBounds(), {105, 15, 30, 120});
    const QImage after = fixture.view->viewport()->grab().toImage();
    EXPECT_GT(rotateToolBluePixels(after, deviceRect({105, 15, 30, 120})), 40);
    // These two regions cover the ends of the old bar, x 55 to 100 and 140 to 185, and stop 5
    // short of the upright bar at 105 to 135, so text still lying across would show here.
    EXPECT_EQ(rotateToolBluePixels(after, deviceRect({55, 55, 45, 40})), 0);
    EXPECT_EQ(rotateToolBluePixels(after, deviceRect({140, 55, 45, 40})), 0);
}

} // namespace
} // namespace velloran::test
