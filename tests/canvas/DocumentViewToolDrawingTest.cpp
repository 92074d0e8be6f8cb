// What running tools add to the canvas's repaint, each checked by its place among the passes:
// the create session's overlay, the knife, insert picker and rotator, the tab markers of the
// edited text, and the tape view's share of the repaint.

#include "CanvasDrawTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "canvas/tracking/CanvasMeasuringTape.h"
#include "canvas/drawing/CanvasSessionOverlay.h"
#include "canvas/drawing/CanvasTabMarkers.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/GraphicsContext.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Each kind of drawing in these tests has its own pure colour: magenta for the session overlay and
// the drag image, green for the tool graphics, cyan for the tab markers. The colour of a pixel
// then tells which of them was painted there last.
constexpr QRgb kToolMagentaRgb = qRgb(255, 0, 255);
constexpr QRgb kToolGreenRgb = qRgb(0, 255, 0);
constexpr QRgb kToolCyanRgb = qRgb(0, 255, 255);

// Paints into whichever context is current while the canvas draws. With none current it paints
// nothing, so a call outside a drawing pass shows up as a wrong pixel.
void fillCurrentContext(const Rect &area, const GraphicsColor &color)
{
    if (GraphicsContext *context = GraphicsContext::current()) {
        context->setFillColor(color);
        context->fillRect(area);
    }
}

// Fills its fixed `area` whatever rect it is handed, so the painted pixels do not depend on how
// the repaint is divided; the rects are kept for a check of their own.
class ToolDrawingSession : public CanvasSessionOverlay {
public:
    void drawOverlayWithRect(const Rect &rect) override
    {
        rects.push_back(rect);
        fillCurrentContext(area, {1, 0, 1, 1});
    }

    Rect area;
    std::vector<Rect> rects;
};

// A tool graphic that records the colour modification it was drawn with.
class ToolDrawingGraphic : public CanvasPaintedRect {
public:
    void drawWithRect(const Rect &rect, const CLVColorModification *colorMod, int target) override
    {
        // Only the pointer is recorded; the base class then does the painting, without which the
        // pixel checks would find no green.
        colorMods.push_back(colorMod);
        CanvasPaintedRect::drawWithRect(rect, colorMod, target);
    }

    std::vector<const CLVColorModification *> colorMods;
};

std::shared_ptr<ToolDrawingGraphic> makeToolGraphic(const Rect &bounds)
{
    auto graphic = makeCanvasGraphic<ToolDrawingGraphic>(bounds);
    // This green has to agree with kToolGreenRgb, which the tests look for wherever a tool should
    // show.
    graphic->setGraphicStyle(paintedRectStyle(Color::srgb(0, 1, 0), Color::gray(0), 0));
    return graphic;
}

// Two pixels tell the order. The session covers x 190 to 230 and y 150 to 190, the rubber band
// starts at (220, 170). So (205, 180) lies in the session alone and must be magenta over the red
// graphic, while (225, 180) lies in both and must be neither magenta nor red.
TEST(DocumentViewToolDrawing, theSessionOverlayLiesOverTheGraphicsAndUnderTheRubberBand)
{
    CanvasDrawFixture fixture;
    auto session = std::make_shared<ToolDrawingSession>();
    session->area = {190, 150, 40, 40};
    fixture.view->drawing().overlays().toolSession = session;
    fixture.view->drawing().overlays().rubberbandPath = BezierPath::withRect({220, 170, 40, 40});

    const QImage image = fixture.grab("session-overlay");
    EXPECT_TRUE(rgbNear(image.pixel(205, 180), kToolMagentaRgb)) << "over the red rectangle";
    EXPECT_FALSE(rgbNear(image.pixel(225, 180), kToolMagentaRgb)) << "the rubber band lies over it";
    EXPECT_FALSE(rgbNear(image.pixel(225, 180), kDrawRedRgb));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(session->rects.empty());
    for (const Rect &rect : session->rects)
        EXPECT_TRUE(rectContainsRect(fixture.view->canvasGeometry().canvasRect(), rect));

    // The session has ended: the graphics show again.
    fixture.view->drawing().overlays().toolSession.reset();
    fixture.view->drawing().overlays().rubberbandPath = BezierPath();
    EXPECT_TRUE(rgbNear(fixture.grab().pixel(205, 180), kDrawRedRgb));
}

// The rubber band spans x 90 to 290 and y 50 to 210 and so covers all three tools: green inside it
// means that a tool was drawn after the band.
TEST(DocumentViewToolDrawing, toolGraphicsDrawUnmodifiedOverTheRubberBandAndUnderTheDragImage)
{
    CanvasDrawFixture fixture;
    CanvasOverlays &overlays = fixture.view->drawing().overlays();
    const auto knife = makeToolGraphic({100, 60, 40, 20});
    const auto picker = makeToolGraphic({150, 60, 40, 20});
    const auto rotator = makeToolGraphic({210, 180, 40, 20});
    overlays.knife = knife;
    overlays.insertPicker = picker;
    overlays.rotator = rotator;
    overlays.rubberbandPath = BezierPath::withRect({90, 50, 200, 160});
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(255, 0, 255));
    overlays.dragImage = picture;
    // The point acts as the picture's lower left corner. At 20 by 20 it covers x 110 to 130 and y
    // 70 to 90, so (115, 75) lies on both the picture and the knife, while (104, 64) shows the
    // knife alone.
    overlays.currentImagePoint = {110, 90};

    const QImage image = fixture.grab("tool-graphics");
    struct Row {
        const char *name;
        QPoint pixel;
        QRgb rgb;
    } const rows[] = {
        {"knife over the rubber band", {104, 64}, kToolGreenRgb},
        {"picker over the rubber band", {170, 70}, kToolGreenRgb},
        {"rotator over the red rectangle", {230, 190}, kToolGreenRgb},
        {"drag image over the knife", {115, 75}, kToolMagentaRgb},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(rgbNear(image.pixel(row.pixel), row.rgb));
    }
    // At x 200 the picker, which ends at 190, is past, but the band still goes on.
    EXPECT_FALSE(rgbNear(image.pixel(200, 70), kDrawPageRgb)) << "the rubber band between the tools";
    for (const ToolDrawingGraphic *tool : {knife.get(), picker.get(), rotator.get()}) {
        ASSERT_FALSE(tool->colorMods.empty());
        // The address is compared: null, or an equal copy of the neutral modification, would fail
        // here.
        for (const CLVColorModification *colorMod : tool->colorMods)
            EXPECT_EQ(colorMod, &CLVColorModification::noColorMod());
    }

    // Loops that have ended leave nothing behind, and the view keeps no tool after deactivation.
    overlays.knife.reset();
    overlays.insertPicker.reset();
    overlays.dragImage = QImage();
    overlays.rubberbandPath = BezierPath();
    // The rotator was left in place on purpose: it must still show at (230, 190) in this picture,
    // and only the deactivation below makes the view let go of it.
    const QImage after = fixture.grab();
    EXPECT_TRUE(rgbNear(after.pixel(104, 64), kDrawPageRgb));
    EXPECT_TRUE(rgbNear(after.pixel(230, 190), kToolGreenRgb));
    fixture.view->deactivateDocumentView();
    // The overlays held the other reference, so a count of 1 leaves just the local pointer.
    EXPECT_EQ(rotator.use_count(), 1);
}

// A tape view whose on-screen answer is set by hand, apart from its widget's real visibility.
// Every marking adds to both lists, so marked[i] and levels[i] belong to the same call.
class ToolDrawingTapeView : public CanvasTapeView {
public:
    explicit ToolDrawingTapeView(QWidget *parent, const CLVDocumentController &controller)
        : widget(parent), controller_(controller)
    {
    }

    bool tapeViewOnScreen() const override { return onScreen; }
    const QWidget *tapeViewWidget() const override { return &widget; }
    void setMousePoint(Point, std::uint64_t) override {}
    std::unique_ptr<CanvasMeasuringTape> makeMeasuringTape() override { return nullptr; }
    void setNeedsDisplayInRect(const QRect &rect) override
    {
        marked.push_back(rect);
        // The level has to be read during the call, since it is back at None once the repaint has
        // returned.
        levels.push_back(controller_.holdOffLevel());
    }

    QWidget widget;
    bool onScreen = false;
    std::vector<QRect> marked;
    std::vector<HoldOffLevel> levels;

private:
    const CLVDocumentController &controller_;
};

TEST(DocumentViewToolDrawing, theRepaintIsMarkedInTheTapeViewWhileItIsOnScreen)
{
    CanvasDrawFixture fixture;
    QWidget *window = fixture.controller->window();
    // The widget inside is a child of the window but is not on the heap, so it must be destroyed
    // before its parent, which would otherwise delete it. Declaring the tape after the fixture
    // gives that order.
    ToolDrawingTapeView tape(window, *fixture.controller);
    tape.widget.setGeometry(50, 40, 120, 90);
    tape.widget.show();
    fixture.view->cursorTracking().setTapeView(&tape);
    QWidget *viewport = fixture.view->viewport();

    // The widget has been shown, yet tapeViewOnScreen() still answers false, and the repaint must
    // go by that answer.
    viewport->repaint(QRect(10, 20, 30, 40));
    EXPECT_TRUE(tape.marked.empty());

    tape.onScreen = true;
    viewport->repaint(QRect(10, 20, 30, 40));
    ASSERT_EQ(tape.marked.size(), 1u);
    // The repainted rect is in viewport coordinates and the tape is marked in its own, with the
    // window as the common ground. If the viewport sat at the window's origin, (10, 20) would
    // become (10 - 50, 20 - 40) = (-40, -20).
    const QPoint expectedTopLeft = viewport->mapTo(window, QPoint(10, 20)) - tape.widget.pos();
    EXPECT_EQ(tape.marked[0], QRect(expectedTopLeft, QSize(30, 40)));
    // Marked inside the repaint's hold-off of panel syncs.
    EXPECT_EQ(tape.levels[0], HoldOffLevel::Full);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);

    // At 200 % the same device pixels are half the document points: still the same area.
    fixture.view->setZoomPercent(200);
    QCoreApplication::processEvents();
    // The zoom's tiles come over later turns and repaint as they come: only the one repaint is watched.
    fixture.view->drawing().finishDrawing();
    QCoreApplication::processEvents();
    tape.marked.clear();
    viewport->repaint(QRect(10, 20, 30, 40));
    ASSERT_EQ(tape.marked.size(), 1u);
    EXPECT_EQ(tape.marked[0], QRect(expectedTopLeft, QSize(30, 40)));
    // The view holds a plain pointer to a local that is destroyed before the fixture, so it is
    // taken back first.
    fixture.view->cursorTracking().setTapeView(nullptr);
}

class ToolDrawingTabMarkers : public CanvasTabMarkers {
public:
    bool tabsOnScreen(const CLVGraphic &graphic) const override
    {
        // Questions are logged apart from drawings, which lets the test tell a graphic that was
        // never considered from one that was asked and not drawn. The list is mutable because this
        // method is const.
        asked.push_back(&graphic);
        return shown;
    }
    void drawTabs(CLVGraphic &graphic) override
    {
        drawn.push_back(&graphic);
        // The strip is 8 high and ends at the top edge of the graphic's box, so its cyan does not
        // mix with the graphic's own fill. The test's pixel (230, 156) falls in the strip of the
        // red graphic.
        const Rect box = graphic.hiddenBounds();
        fillCurrentContext({box.minX(), box.minY() - 8, box.width(), 8}, {0, 1, 1, 1});
    }

    bool shown = true;
    mutable std::vector<const CLVGraphic *> asked;
    std::vector<const CLVGraphic *> drawn;
};

TEST(DocumentViewToolDrawing, onlyTheEditedTextShowsItsTabMarkers)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    ToolDrawingTabMarkers markers;
    view.drawing().setTabMarkers(&markers);
    // A graphic that is selected but not edited, to show that selection alone brings no markers.
    view.selection().selectGraphic(fixture.yellow);

    // Nothing is edited: no graphic is even asked.
    (void)fixture.grab();
    EXPECT_TRUE(markers.asked.empty());

    view.selection().setEditingGraphic(fixture.red);
    const QImage image = fixture.grab("tab-markers");
    ASSERT_FALSE(markers.drawn.empty());
    for (const CLVGraphic *graphic : markers.drawn)
        EXPECT_EQ(graphic, fixture.red.get());
    for (const CLVGraphic *graphic : markers.asked)
        EXPECT_EQ(graphic, fixture.red.get());
    EXPECT_TRUE(rgbNear(image.pixel(230, 156), kToolCyanRgb));

    struct Row {
        const char *name;
        std::function<void()> change;
    } const rows[] = {
        {"the text hides its markers", [&] { markers.shown = false; }},
        {"handles are hidden", [&] { view.setKnobsHidden(true); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both conditions are put back before each row, so that only the row's own change can hide
        // the markers.
        markers.shown = true;
        view.setKnobsHidden(false);
        row.change();
        // Emptied after the change and before the grab, so that an entry can only come from the
        // repaint being checked.
        markers.drawn.clear();
        EXPECT_TRUE(rgbNear(fixture.grab().pixel(230, 156), kDrawPageRgb));
        EXPECT_TRUE(markers.drawn.empty());
    }
    // The markers are destroyed before the fixture, so the view must not keep their address.
    view.drawing().setTabMarkers(nullptr);
}

} // namespace
} // namespace velloran::test
