/*
 * Drives a canvas view built over a small fixture document and checks what it repaints, releases,
 * replaces and reports. The repaint tests flush a paint spy on the viewport to drop earlier
 * paints, invalidate something, then compare the region from the next flush with one worked out
 * from the view's own geometry. Other tests send Qt events to the viewport and read back the
 * canvas event the view made of them. Tests with a fixture build a fresh one, so selection, scroll
 * and hold-offs do not carry over from one to the next.
 */
#include "CanvasTestFixture.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/menus/CanvasMenuState.h"

#include "platform/EventTracking.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/dispatch/CanvasGestures.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Where the view repaints a document rectangle: grown by a point, then out to whole pixels.
QRect expectedRepaint(const CLVDocumentView &view, const Rect &documentRect)
{
    // The order matters: the rectangle is snapped to pixels first, then grown by one on each side
    // (a negative inset grows), then aligned outwards. Growing before snapping could move an edge
    // by a pixel and break the exact region comparisons.
    const CanvasGeometry &geometry = view.canvasGeometry();
    return geometry.alignedDeviceRect(rectInset(geometry.centerScanRect(documentRect), -1, -1));
}

TEST(DocumentViewRedraw, invalidatingAGraphicRepaintsItsGrownAlignedBounds)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    PaintRegionSpy spy(view.viewport());
    spy.flush();
    // A scale of 1.5 and a fractional scroll keep edges off whole pixels, so the snapping and
    // aligning have something to round. At 100 percent with a whole-number scroll a missing
    // alignment step could go unnoticed.
    fixture.controller->setZoomPercent(150);
    view.setScrollOrigin({10.3, 20.7});
    // The zoom's tiles come over later turns and repaint as they come: only the one repaint is watched.
    view.drawing().finishDrawing();
    spy.flush();

    view.invalidateGraphic(*fixture.top);
    const QRegion painted = spy.flush();
    const QRect expected = expectedRepaint(view, fixture.top->drawingBounds());
    // Equality, not containment: a view that repainted its whole viewport would fail here.
    EXPECT_EQ(painted, QRegion(expected));
    // Aligned outwards: it covers the exact device rectangle of the grown bounds.
    const Rect device = view.canvasGeometry().documentRectToDevice(rectInset(fixture.top->drawingBounds(), -1, -1));
    // The left edge gets one pixel of slack because the expected rectangle was snapped before it
    // grew, while this one was not. With a device minX of 14.6, a left edge of 15 still passes.
    EXPECT_LE(expected.left(), std::floor(device.minX()) + 1);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the edge just past
    // it. With a device maxX of 80.4, right() must be at least 79.
    EXPECT_GE(expected.right() + 1, std::floor(device.maxX()));
}

TEST(DocumentViewRedraw, theReferenceGraphicAlsoRepaintsItsCentreMark)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Order decides the roles: the first graphic selected becomes the reference and carries the
    // centre mark, and the second gets none. Swapping these two lines would swap the expected
    // regions.
    view.selection().selectGraphic(fixture.top);
    view.selection().selectGraphic(fixture.middle);
    PaintRegionSpy spy(view.viewport());
    spy.flush();
    view.invalidateGraphic(*fixture.top);
    const QRegion painted = spy.flush();
    QRegion expected(expectedRepaint(view, fixture.top->drawingBounds()));
    const CanvasGeometry &geometry = view.canvasGeometry();
    // The mark's bounds are grown and aligned but not snapped first, so expectedRepaint() cannot
    // be used for them.
    expected += geometry.alignedDeviceRect(rectInset(fixture.top->centerMarkBounds(), -1, -1));
    EXPECT_EQ(painted, expected);

    // The second of the selection has no mark to repaint.
    view.invalidateGraphic(*fixture.middle);
    EXPECT_EQ(spy.flush(), QRegion(expectedRepaint(view, fixture.middle->drawingBounds())));
}

TEST(DocumentViewRedraw, aConnectedDimensionRepaintsWithTheGraphicItMeasures)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto dimension = fixture.add(makeCanvasGraphic<CanvasTestDimension>({{300, 50}, {60, 10}}), nullptr);
    // Registered on the same graphic in the same way as the dimension, but left out of the
    // expected region. A connection alone does not spread a repaint; being a dimension does.
    auto plainConnection = fixture.add(makeCanvasGraphic<CanvasTestRect>({{300, 220}, {30, 30}}), nullptr);
    fixture.bottom->registerConnectionFromGraphic(dimension);
    fixture.bottom->registerConnectionFromGraphic(plainConnection);
    PaintRegionSpy spy(view.viewport());
    spy.flush();

    view.invalidateGraphic(*fixture.bottom);
    QRegion expected(expectedRepaint(view, fixture.bottom->drawingBounds()));
    // The dimension's bounds are not snapped to pixels first.
    expected += view.canvasGeometry().alignedDeviceRect(rectInset(dimension->drawingBounds(), -1, -1));
    EXPECT_EQ(spy.flush(), expected);
}

TEST(DocumentViewRedraw, nothingIsMarkedWithoutADocument)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    PaintRegionSpy spy(view.viewport());
    spy.flush();
    // Both ways of asking for a repaint, by graphic and by rectangle, are tried after the view has
    // let go of its document, and neither may mark a pixel.
    view.deactivateDocumentView();
    view.invalidateGraphic(*fixture.top);
    view.setNeedsDisplayInRect({{0, 0}, {100, 100}});
    EXPECT_TRUE(spy.flush().isEmpty());
}

TEST(DocumentViewRedraw, deactivatingTwiceReleasesOnce)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // A selected graphic, an open text edit and a selected node give the deactivation something of
    // each kind to release.
    view.selection().selectGraphic(fixture.top);
    view.selection().setEditingGraphic(fixture.text);
    view.selection().selectNode(CLVNode(fixture.top->graphicTag(), 1));
    view.deactivateDocumentView();
    EXPECT_EQ(view.graphicController(), nullptr);
    EXPECT_EQ(view.graphicDocument(), nullptr);
    EXPECT_TRUE(view.selection().selectedGraphics().empty());
    EXPECT_TRUE(view.selection().selectedNodes().empty());
    // The edit is killed rather than ended. Ending an edit can change the document, by removing a
    // text left empty for one, so the two counters are kept apart.
    EXPECT_EQ(fixture.text->editsKilled, 1);
    EXPECT_EQ(fixture.text->editsEnded, 0);
    // Frozen lists: nothing rebuilds them.
    EXPECT_TRUE(view.onScreen().visibleGraphics().empty());
    // Read after the lists have been asked for once, so a rebuild caused by that call is already
    // in the number. The second deactivation must then leave it as it is.
    const std::uint64_t rebuilds = view.onScreen().rebuildCount();
    view.deactivateDocumentView();
    view.cleanControllerTriad();
    EXPECT_EQ(fixture.text->editsKilled, 1);
    EXPECT_EQ(view.onScreen().rebuildCount(), rebuilds);
    // Selecting a graphic starts this timer, so it has to be stopped when the view lets go of its
    // document, or it would fire for a view with nothing to prepare.
    EXPECT_FALSE(view.menuState().menuPreparationTimer().isActive());
}

TEST(DocumentViewRedraw, replacingAGraphicOnAnotherLayerKeepsItsPlaceSelectionAndLayerStates)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CLVLayer *paper = fixture.document->activeLayer();
    CLVLayer *guides = fixture.document->layers()[1].get();
    // The graphic to be replaced lies on the first layer, so making the second one active forces
    // the replacement to go by the graphic's own layer and not by the active one.
    fixture.document->setActiveLayer(guides);
    const PlistArray statesBefore = CLVDocument::recordLayerStates(fixture.document->layers());
    view.selection().selectGraphic(fixture.middle);
    const Index index = fixture.middle->graphicLayerIndex();
    auto replacement = makeCanvasGraphic<CanvasTestRect>({{160, 100}, {50, 30}});

    view.modelRoles().replaceGraphic(fixture.middle, replacement);
    EXPECT_EQ(replacement->graphicLayer(), paper);
    EXPECT_EQ(replacement->graphicLayerIndex(), index);
    EXPECT_TRUE(replacement->selected());
    EXPECT_FALSE(fixture.middle->selected());
    EXPECT_EQ(fixture.middle->graphicLayer(), nullptr);
    EXPECT_EQ(fixture.document->activeLayer(), guides);
    // Compares the recorded state of the layers as well as the active one. Code that switches or
    // unlocks a layer to make the exchange has to put it back.
    EXPECT_EQ(CLVDocument::recordLayerStates(fixture.document->layers()), statesBefore);
}

TEST(DocumentViewRedraw, replacingAGraphicInNoLayerChangesNothing)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Never added to the document, so it has no layer and no index for the replacement to take
    // over.
    auto loose = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {5, 5}});
    auto replacement = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {5, 5}});
    const std::size_t count = fixture.document->graphicsForActiveLayer().size();
    view.modelRoles().replaceGraphic(loose, replacement);
    EXPECT_EQ(replacement->graphicLayer(), nullptr);
    EXPECT_EQ(fixture.document->graphicsForActiveLayer().size(), count);
}

TEST(DocumentViewRedraw, replacingAShapeCarriesACopyOfItsText)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto replacement = makeCanvasGraphic<CanvasTestRect>({{160, 200}, {90, 40}});
    view.modelRoles().replaceGraphic(fixture.shape, replacement);
    const std::shared_ptr<CLVGraphic> text = replacement->textContained();
    ASSERT_NE(text, nullptr);
    // The replacement holds a text object of its own. Sharing the old one would leave a single
    // text claimed by two shapes.
    EXPECT_NE(text, fixture.text);
    auto *containment = roleOf<TextContainmentRole>(text.get());
    ASSERT_NE(containment, nullptr);
    EXPECT_EQ(containment->containingGraphic(), replacement);
    // The link back to the container is kept twice, as a pointer and as a tag string. Both must
    // name the replacement, or the copy would still refer to the old shape by its tag.
    EXPECT_EQ(containment->containingGraphicTagString(), replacement->graphicTagString());
}

TEST(DocumentViewRedraw, aPageSpecificationWithoutPagesHasNoCursorRectangle)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Without a cursor set there is no rectangle, whatever the pages are.
    EXPECT_FALSE(view.viewCursor().cursorRect());
    view.viewCursor().setGraphicViewCursor(QCursor(Qt::CrossCursor));
    const std::optional<Rect> area = view.viewCursor().cursorRect();
    ASSERT_TRUE(area);
    // Works out to 1908 by 1656, starting at the document's origin.
    EXPECT_EQ(*area, (Rect{{0, 0}, {3 * 612 + 72, 2 * 792 + 72}}));
    // A local copy, so the change reaches the document when it is set again below. The cursor
    // stays set, which leaves the missing pages as the reason for the empty result.
    CLVPagesSpec pages = fixture.document->pagesSpec();
    pages.setPagesAcross(0);
    fixture.document->setPagesSpec(pages);
    EXPECT_FALSE(view.viewCursor().cursorRect());
}

TEST(DocumentViewRedraw, theCursorSwitchesOverThePageArea)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.viewCursor().setGraphicViewCursor(QCursor(Qt::CrossCursor));
    QTest::mouseMove(view.viewport(), QPoint(50, 50));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(view.eventAdapter().mouseLocation());
}

TEST(DocumentViewRedraw, refreshDoesNothingWhileAHoldOffIsInForce)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.selection().selectGraphic(fixture.top);
    // While the hold-off is pushed the refresh returns with the selection intact. After the
    // matching pop the same call clears it, which shows that the first call was held back and had
    // work to do.
    fixture.controller->pushHoldOffSync(HoldOffLevel::Attributes);
    view.refreshViewMenuAction();
    EXPECT_TRUE(fixture.top->selected());
    fixture.controller->popHoldOffSync();
    view.refreshViewMenuAction();
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_TRUE(view.selection().selectedGraphics().empty());
}

TEST(DocumentViewRedraw, aMousePressEndsTextEditingAndCountsClicks)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.selection().setEditingGraphic(fixture.text);
    // The shift key is held so that the modifier can be found again in the view's current event,
    // which still stands after the click is over.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    EXPECT_EQ(fixture.text->editsEnded, 1);
    EXPECT_EQ(view.selection().editingGraphic(), nullptr);
    EXPECT_EQ(view.currentEvent().modifierFlags, kShiftKeyModifierFlag);
    // Qt's own order for a triple click: press, release, double click, release, press.
    QWidget *port = view.viewport();
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonRelease, QEvent::MouseButtonPress};
    // A release repeats the count of the press before it. The double click arrives as its own
    // event type and counts as 2, and the plain press after it must carry on to 3 instead of
    // starting again at 1.
    const int expectedCounts[] = {1, 1, 2, 2, 3};
    std::uint64_t time = 100000;
    for (std::size_t i = 0; i < std::size(sequence); ++i) {
        const bool release = sequence[i] == QEvent::MouseButtonRelease;
        // On a release the left button is the one that changed but is no longer held, hence the
        // empty set of held buttons.
        QMouseEvent event(sequence[i], QPointF(60, 40), port->mapToGlobal(QPointF(60, 40)), Qt::LeftButton,
                          release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Stamps run from 100060 to 100300 in steps of 60 milliseconds, so the presses follow each
        // other closely enough to count as one run of clicks.
        event.setTimestamp(time += 60);
        QCoreApplication::sendEvent(port, &event);
        EXPECT_EQ(view.currentEvent().clickCount, expectedCounts[i]) << i;
    }
    // Keys go to the view itself, not to its viewport. Qt gives an arrow key no text, so the
    // character has to be made from the key code.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.currentEvent().charactersIgnoringModifiers, QString(QChar(kLeftArrowFunctionKey)));
}

TEST(DocumentViewRedraw, aDragSessionHearsWindowLocations)
{
    // The viewport's drags reach a running session as canvas events in window coordinates,
    // with their modifiers, and the release ends what the session is given.
    struct RecordingSession final : CanvasToolSession {
        std::vector<CanvasEvent> dragged;
        std::vector<CanvasEvent> released;
        void mouseDragged(const CanvasEvent &event) override { dragged.push_back(event); }
        void mouseUp(const CanvasEvent &event) override { released.push_back(event); }
    };
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Sets document points apart from viewport points, so that a session given the wrong kind of
    // coordinates shows up.
    view.setScrollOrigin({100, 50});
    QWidget *port = view.viewport();
    auto session = std::make_shared<RecordingSession>();
    view.gestures().beginDragSession(session);
    QMouseEvent drag(QEvent::MouseMove, QPointF(30, 40), QPointF(30, 40), QPointF(30, 40), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(port, &drag);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(35, 45), QPointF(35, 45), QPointF(35, 45), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &up);
    view.gestures().dragSessionDidFinish();
    ASSERT_EQ(session->dragged.size(), 1u);
    // The viewport need not sit at the window's corner, so the expected point is mapped through
    // its parents and not taken as (30, 40).
    const QPoint inWindow = port->mapTo(port->window(), QPoint(30, 40));
    EXPECT_EQ(session->dragged[0].locationInWindow, (Point{double(inWindow.x()), double(inWindow.y())}));
    EXPECT_EQ(session->dragged[0].modifierFlags, kShiftKeyModifierFlag);
    // Converting back adds the scroll: 30 + 100 = 130 and 40 + 50 = 90.
    EXPECT_EQ(view.convertPointFromWindow(session->dragged[0].locationInWindow), (Point{130, 90}));
    ASSERT_EQ(session->released.size(), 1u);
    EXPECT_EQ(session->released[0].type, CanvasEventType::LeftMouseUp);
}

TEST(DocumentViewRedraw, theFlagsWordKeepsItsBitNumbers)
{
    // No fixture here: a document could set further flags, and the whole word is compared.
    CLVDocumentView view;
    // Set-up leaves the two highlight bits and nothing else; the caches start invalid.
    EXPECT_EQ(view.docViewFlags(), std::uint64_t{0x60});
    view.setKnobsHidden(true);
    view.setLastFocusClickValid(true);
    view.setTapeCursorActive(true);
    view.setCrossOversPresent(true);
    view.setHoldOffColorSync(true);
    view.setAbstractFillActive(true);
    // The low byte comes to 0x60 + 0x02 + 0x10 = 0x72. The ull suffix is needed because bits 42
    // and up lie beyond a 32-bit int. Comparing the whole word also catches a setter that touches
    // a neighbour's bit.
    const std::uint64_t expected = 0x60 | (1ull << 1) | (1ull << 4) | (1ull << 42) | (1ull << 45) | (1ull << 47) |
                                   (1ull << 49);
    EXPECT_EQ(view.docViewFlags(), expected);
    // Marking the point valid does not set it: it keeps its starting value until a click is
    // stored.
    EXPECT_EQ(view.lastFocusClickPoint(), (Point{-5000, -5000}));
}

} // namespace
} // namespace velloran::test
