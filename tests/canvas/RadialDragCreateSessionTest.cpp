// Spirals and the modified circles drawn out from their centre in one drag through the view: real
// presses, moves and releases on the viewport as the tool operations route them, and a pen whose
// pressure sets the line width of what it draws, through a test tablet and the drawing's own.
#include "GestureTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/CanvasDocumentTablet.h"
#include "canvas/CanvasViewCreationHost.h"
#include "canvas/creation/CanvasCentreDragCreateSessions.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVTablet.h"
#include "model/graphic/GraphicKind.h"
#include "model/layer/CLVLayer.h"
#include "model/math/CLVCorner.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/arcs/CLVSpiral.h"
#include "model/shapes/modcircles/CLVCogCircle.h"
#include "model/shapes/modcircles/CLVFlatCircle.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

class PressureTablet final : public CreationTablet {
public:
    double lineWidthWithPressure(double pressure) override { return 10 * pressure; }
    // No maximum is kept, so there is nothing to reset.
    void resetMaxPressure() override {}
};

// Runs the view's gestures through the program's tool operations and can draw either as a mouse or
// as a pen, depending on the pressure passed to drag.
struct RadialDragFixture : GestureFixture {
    RadialDragFixture() : toolOperations(*view) { view->gestures().setOperations(&toolOperations); }
    ~RadialDragFixture()
    {
        // Put back while toolOperations still exists; members of this struct are destroyed before
        // the base fixture and its view.
        view->gestures().setOperations(&operations);
        // The tests' tablets are locals declared after the fixture and so are gone by now; the
        // host must not keep a pointer to one.
        view->creationHost().setCreationTablet(nullptr);
        tools.chosen = nullptr;
    }
    [[nodiscard]] std::size_t graphicCount() const { return document->activeLayer()->graphics().size(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastGraphic() const { return document->activeLayer()->graphics().back(); }

    // A press, moves and a release on the viewport at document points; with a pressure, each
    // move comes from the pen: its tablet event first, then the mouse event Qt makes of it.
    void drag(Point from, std::initializer_list<Point> through, double pressure = 0)
    {
        send(QEvent::MouseButtonPress, from, pressure);
        for (Point p : through)
            send(QEvent::MouseMove, p, pressure);
        // Released at the last point, so the list must hold at least one.
        send(QEvent::MouseButtonRelease, *(through.end() - 1), pressure);
    }
    // A pressure of 0 stands for the mouse. Anything above it marks all the mouse events as coming
    // from the stylus, but only moves are preceded by a tablet event.
    void send(QEvent::Type type, Point point, double pressure)
    {
        const Point device = view->canvasGeometry().documentToDevice(point);
        const QPointF local(device.x, device.y);
        const QPointF global = view->viewport()->mapToGlobal(local);
        const bool held = type != QEvent::MouseButtonRelease;
        if (pressure > 0 && type == QEvent::MouseMove) {
            // Pressure is the only pen reading given; tilt, rotation and the rest are zero. The
            // left button is held, as in a drag.
            QTabletEvent tablet(QEvent::TabletMove, &stylus, local, global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                                Qt::NoButton, Qt::LeftButton);
            // Must go out before the mouse event, so that the pressure is known when the move it
            // belongs to is handled.
            QCoreApplication::sendEvent(view->viewport(), &tablet);
        }
        clock_ += 20;
        QMouseEvent event(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                          pressure > 0 ? &stylus : QPointingDevice::primaryPointingDevice());
        event.setTimestamp(clock_);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    CanvasToolOperations toolOperations;
    // Declares the pressure capability, as a real pen would. The events refer to it by address,
    // and as a member it outlives them.
    QPointingDevice stylus{QStringLiteral("test pen"), 77, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
    std::uint64_t clock_ = 9000000;
};

TEST(RadialDragCreateSession, eachModifiedCircleIsDrawnFromItsCentreToItsModification)
{
    const struct {
        // A reference, so the class of the graphic made can be compared with it by address.
        const CLVGraphicClass &graphicClass;
        // Where the modification ends up: the cog's tip, the flat's middle.
        Point (*modification)(CLVGraphic &);
    } rows[] = {
        {CLVCogCircle::staticGraphicClass(), [](CLVGraphic &g) { return dynamic_cast<CLVCogCircle &>(g).tipPoint(); }},
        {CLVKeyCircle::staticGraphicClass(), [](CLVGraphic &g) { return dynamic_cast<CLVCogCircle &>(g).tipPoint(); }},
        {CLVFlatCircle::staticGraphicClass(), [](CLVGraphic &g) { return g.pointForKnob(kModifiedCircleTipKnob); }},
        {CLVDoubleFlatCircle::staticGraphicClass(), [](CLVGraphic &g) { return g.pointForKnob(kModifiedCircleTipKnob); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.graphicClass.name);
        RadialDragFixture fixture;
        fixture.tools.chosen = &row.graphicClass;
        const std::size_t before = fixture.graphicCount();
        // Pressed at the centre and released 50 straight below it, after a detour through (220,
        // 210) that must not affect the result.
        fixture.drag({200, 200}, {{220, 210}, {200, 250}});
        ASSERT_EQ(fixture.graphicCount(), before + 1);
        const std::shared_ptr<CLVGraphic> made = fixture.lastGraphic();
        ASSERT_EQ(&made->graphicClass(), &row.graphicClass);
        auto *circle = dynamic_cast<CLVModifiedCircle *>(made.get());
        ASSERT_NE(circle, nullptr);
        EXPECT_LT(pointDistance(circle->centerModifiedCircle(), {200, 200}), 1e-6);
        // The pointer ends 50 from the centre, yet the radius is 60 for all four kinds: the drag
        // places the modification, not the rim of the circle.
        EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 60, 1e-6);
        EXPECT_LT(pointDistance(row.modification(*made), {200, 250}), 1e-6);
        EXPECT_FALSE(circle->path().isEmpty());

        // A press and release in place draws nothing.
        fixture.drag({300, 300}, {{300, 300}});
        // The drag included a move, but to the same point. With no distance from the centre there
        // is no radius, and the count stays the same.
        EXPECT_EQ(fixture.graphicCount(), before + 1);
    }
}

TEST(RadialDragCreateSession, aPensPressureSetsTheLineWidthOfASpiralOrACog)
{
    for (const CLVGraphicClass *graphicClass : {&CLVSpiral::staticGraphicClass(), &CLVCogCircle::staticGraphicClass()}) {
        SCOPED_TRACE(graphicClass->name);
        RadialDragFixture fixture;
        // Handed over by address, so it has to live through both drags.
        PressureTablet tablet;
        fixture.view->creationHost().setCreationTablet(&tablet);
        fixture.tools.chosen = graphicClass;
        // Pen moves at pressure 0.4; the test tablet turns that into 10 * 0.4 = 4.
        fixture.drag({200, 200}, {{240, 200}, {260, 200}}, 0.4);
        const std::shared_ptr<CLVGraphic> pen = fixture.lastGraphic();
        ASSERT_EQ(&pen->graphicClass(), graphicClass);
        // Stops here if there is no style, since the next line reads through it.
        ASSERT_TRUE(pen->graphicStyle());
        EXPECT_NEAR(pen->graphicStyle()->lineWidth(), 4, 1e-9);

        // The mouse keeps the drawing's width.
        fixture.drag({400, 200}, {{440, 200}, {460, 200}});
        const std::shared_ptr<CLVGraphic> mouse = fixture.lastGraphic();
        // Had the second drag made nothing, the last graphic would still be the pen's and the
        // width check would look at the wrong one.
        ASSERT_NE(mouse, pen);
        // The tablet is still set, but a drag without pressure sends no tablet events, so its
        // width of 4 must not carry over.
        EXPECT_NE(mouse->graphicStyle()->lineWidth(), 4);
    }
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(RadialDragCreateSession, thePenPressesThroughTheDrawingsOwnTablet)
{
    for (const CLVGraphicClass *graphicClass : {&CLVRectangle::staticGraphicClass(), &CLVCorner::staticGraphicClass()}) {
        SCOPED_TRACE(graphicClass->name);
        RadialDragFixture fixture;
        // Works on a copy of the drawing's tablet, changes its pen action to pressure and hands it
        // back. Ownership moves to the document, so pressing is empty afterwards.
        std::unique_ptr<CLVTablet> pressing = fixture.document->clvTablet().copy();
        pressing->setPenAction(std::int32_t(PenAction::Pressure));
        fixture.document->setCLVTablet(std::move(pressing));
        CanvasDocumentTablet tablet(*fixture.document);
        // The same tablet goes to the creation host and to the gestures; both are set before the
        // drag.
        fixture.view->creationHost().setCreationTablet(&tablet);
        fixture.view->gestures().setTablet(&tablet);
        fixture.tools.chosen = graphicClass;
        fixture.drag({200, 200}, {{230, 210}, {260, 240}}, 0.4);
        // The fixture's destructor clears only the creation host's pointer. This one has to be
        // cleared here, before the local tablet goes out of scope.
        fixture.view->gestures().setTablet(nullptr);
        const std::shared_ptr<CLVGraphic> made = fixture.lastGraphic();
        ASSERT_EQ(&made->graphicClass(), graphicClass);
        // The drawing's factory tablet: 50 x pressure x the starting width, within 0.5 and 25.
        const std::shared_ptr<CLVGraphic> plain = graphicClass->make();
        // The width a new graphic of this class has before any pressure is applied, or 0 if it has
        // no style.
        const double start = plain->graphicStyle() ? plain->graphicStyle()->lineWidth() : 0;
        ASSERT_TRUE(made->graphicStyle());
        // At pressure 0.4 the factor is 50 * 0.4 = 20. A starting width of 1 gives 20, a width of
        // 2 would give 40 and be cut to 25, and 0 would be raised to 0.5.
        EXPECT_NEAR(made->graphicStyle()->lineWidth(), std::clamp(50 * 0.4 * start, 0.5, 25.0), 1e-6);
        // Drawing also leaves the starting width in the document's tablet, where the pressure is
        // scaled from it.
        EXPECT_DOUBLE_EQ(fixture.document->clvTablet().startingLineWidth(), start);
        // Checked for the corner only: its knob takes x from the release at (260, 240) and y from
        // the press at (200, 200).
        if (auto *corner = graphicOfKind<CLVCorner>(made.get()))
            EXPECT_LT(pointDistance(corner->cornerKnobPoint(), {260, 200}), 1e-6);
    }
}

} // namespace
} // namespace velloran::test
