// The measuring tape in a drawing window, as the window makes it: with the tape tool the read-out
// follows the pointer and snaps to a selected rectangle's corner, and an Option-drag from one
// rectangle's corner to the other's, 144 points to its right in a drawing in inches, reads
// "L: 2.00 A: 0.0" at its end; the tape leaves the view at the release; a knob dragged with the
// tape tool reads out the rectangle's size. Over a selected adjustable parabola the read-out shows
// the shift at its vertex handle and a point of the curve in the shape's own axes, with the mark's
// reference lines.
#include "DocumentWindowFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/layer/CLVLayer.h"
#include "model/math/CLVParabolaMath.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/tape/CLVMeasuringTape.h"
#include "ui/tape/CLVTape.h"
#include "ui/tape/CLVTapeView.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

class TapeToolPalette : public WindowToolPalette {
public:
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    void clearAllToolSelections() override {}
    int toolPalletTool() const override { return kTapeActionTool; }
    void resetToolSelectionWithTool(int) override {}
    int checkForArrowAndTape() const override { return kTapeActionTool; }
    void setToolPaletteToolToArrowSelectTool() override {}
    void loadEnablesOfUserToolsPanels(CLVDocumentController &) override {}
    std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &, const CLVCursorSettings &) const override
    {
        return std::nullopt;
    }
};

void sendToViewport(CLVDocumentView &view, QEvent::Type type, Point documentPoint, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers)
{
    QWidget *port = view.viewport();
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    const QPointF local(std::lround(device.x), std::lround(device.y));
    QMouseEvent event(type, local, local, port->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, modifiers);
    QCoreApplication::sendEvent(port, &event);
    QCoreApplication::processEvents();
}

TEST(TapeWindow, theReadOutSnapsToTheSelectionAndAnOptionDragMeasuresBetweenCorners)
{
    DocumentWindowFixture fixture;
    fixture.document->activeLayer()->clvScale().setUnits(CLVUnits::inches());
    const auto left = fixture.addStyledRectangle({{100, 300}, {40, 30}}, nullptr);
    const auto right = fixture.addStyledRectangle({{244, 300}, {40, 30}}, nullptr);
    fixture.controller->selectGraphics({left, right});
    TapeToolPalette palette;
    fixture.window->setToolPalette(&palette);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification), &palette);
    ASSERT_TRUE(fixture.view->tapeCursorActive());
    CLVTape *tape = fixture.window->tape();
    ASSERT_NE(tape, nullptr);
    ASSERT_EQ(fixture.view->cursorTracking().tape(), tape);
    auto *tapeView = dynamic_cast<CLVTapeView *>(fixture.window->tapeView());
    ASSERT_NE(tapeView, nullptr);

    // The pointer enters the canvas: the read-out comes on with the tape view over the canvas.
    fixture.view->cursorTracking().mouseEntered();
    ASSERT_TRUE(tape->showCursorTape());
    ASSERT_TRUE(tapeView->tapeViewOnScreen());

    // Near the left rectangle's top-left corner the read-out snaps to it and marks it.
    sendToViewport(*fixture.view, QEvent::MouseMove, {101, 301}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(tape->tapeCursorState(), kTapeFoundPoint);
    EXPECT_EQ(tape->cursorTapePoint(), (Point{100, 300}));
    EXPECT_TRUE(tape->tapeCursorView().isVisible());
    EXPECT_FALSE(tapeView->snapMarkPath().isEmpty());
    // Away from the selection the point is free.
    sendToViewport(*fixture.view, QEvent::MouseMove, {180, 200}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(tape->tapeCursorState(), kTapeFoundNothing);
    EXPECT_TRUE(tapeView->snapMarkPath().isEmpty());

    // Option-drag from the corner to the other rectangle's corner.
    sendToViewport(*fixture.view, QEvent::MouseMove, {101, 301}, Qt::NoButton, Qt::NoModifier);
    sendToViewport(*fixture.view, QEvent::MouseButtonPress, {101, 301}, Qt::LeftButton, Qt::AltModifier);
    sendToViewport(*fixture.view, QEvent::MouseMove, {245, 301}, Qt::LeftButton, Qt::AltModifier);
    sendToViewport(*fixture.view, QEvent::MouseMove, {245, 301}, Qt::LeftButton, Qt::AltModifier);
    CLVMeasuringTape *measuring = tapeView->measuringTape();
    ASSERT_NE(measuring, nullptr);
    EXPECT_EQ(measuring->startTape(), (Point{100, 300}));
    EXPECT_EQ(measuring->endTape(), (Point{244, 300}));
    ASSERT_NE(measuring->statsCursorView(), nullptr);
    EXPECT_EQ(measuring->statsCursorView()->cursorTapeString(), QStringLiteral("L: 2.00 A: 0.0"));
    EXPECT_TRUE(measuring->statsCursorView()->isVisible());
    ASSERT_NE(measuring->startCursorView(), nullptr);
    EXPECT_FALSE(measuring->startCursorView()->cursorTapeString().isEmpty()) << "the read-out as it was at the start";
    EXPECT_FALSE(measuring->tapeViewBounds().isEmpty());
    EXPECT_FALSE(measuring->measuringTapeImage().isNull());
    sendToViewport(*fixture.view, QEvent::MouseButtonRelease, {245, 301}, Qt::NoButton, Qt::AltModifier);
    EXPECT_EQ(tapeView->measuringTape(), nullptr);

    // Without Option the tape tool drags knobs as the arrow does, and the read-out shows what the
    // knob sets: the rectangle's size.
    sendToViewport(*fixture.view, QEvent::MouseMove, {140, 330}, Qt::NoButton, Qt::NoModifier);
    sendToViewport(*fixture.view, QEvent::MouseButtonPress, {140, 330}, Qt::LeftButton, Qt::NoModifier);
    sendToViewport(*fixture.view, QEvent::MouseMove, {150, 340}, Qt::LeftButton, Qt::NoModifier);
    sendToViewport(*fixture.view, QEvent::MouseMove, {160, 350}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(tape->tapeCursorState(), 99325);
    EXPECT_DOUBLE_EQ(tape->markInfo().width, 60);
    EXPECT_DOUBLE_EQ(tape->markInfo().height, 50);
    EXPECT_TRUE(tape->tapeCursorView().cursorTapeString().startsWith(QStringLiteral("W: "))) << tape->tapeCursorView().cursorTapeString().toStdString();
    sendToViewport(*fixture.view, QEvent::MouseButtonRelease, {160, 350}, Qt::NoButton, Qt::NoModifier);

    fixture.view->cursorTracking().mouseExited();
    EXPECT_FALSE(tapeView->tapeViewOnScreen());
    fixture.window->setToolPalette(nullptr);
}

TEST(TapeWindow, overAParabolaTheReadOutShowsTheShiftAndAPointInTheShapesOwnAxes)
{
    DocumentWindowFixture fixture;
    // In points, the shift reads as it is stored.
    fixture.document->activeLayer()->clvScale().setUnits(CLVUnits::points());
    // 40 by 100, unturned, about (200, 300): the right edge x = 220 is the base line, the vertex
    // handle a quarter of the height below the middle.
    auto curve = std::make_shared<CLVAdjustParabolic>();
    curve->setCenterRotatedRect({200, 300});
    curve->setWidthRotatedRect(40);
    curve->setHeightRotatedRect(100);
    curve->setAngleRotatedRect(0);
    curve->setXShiftParabola(0.25);
    curve->bezCreate();
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(curve);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.controller->selectGraphics({curve});
    TapeToolPalette palette;
    fixture.window->setToolPalette(&palette);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification), &palette);
    CLVTape *tape = fixture.window->tape();
    ASSERT_NE(tape, nullptr);
    auto *tapeView = dynamic_cast<CLVTapeView *>(fixture.window->tapeView());
    ASSERT_NE(tapeView, nullptr);
    fixture.view->cursorTracking().mouseEntered();
    ASSERT_TRUE(tape->showCursorTape());

    sendToViewport(*fixture.view, QEvent::MouseMove, {219, 326}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(tape->tapeCursorState(), kTapeFoundShift);
    EXPECT_EQ(tape->cursorTapePoint(), (Point{220, 325}));
    EXPECT_EQ(tape->tapeCursorView().cursorTapeString(), QStringLiteral("Shift: 0.250"));
    EXPECT_FALSE(tapeView->snapMarkPath().isEmpty());

    // A point of the curve from the base line's side: X and Y as percentages of the references,
    // the read-out on the curve and the mark's lines to the right edge.
    sendToViewport(*fixture.view, QEvent::MouseMove, {200, 270}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(tape->tapeCursorState(), kTapeFoundOwnAxes);
    const QString ownAxes = tape->tapeCursorView().cursorTapeString();
    EXPECT_TRUE(ownAxes.startsWith(QStringLiteral("Y: ")) && ownAxes.contains(QStringLiteral("% X: ")) && ownAxes.endsWith('%'))
        << ownAxes.toStdString();
    const Point onCurve = tape->cursorTapePoint();
    EXPECT_LT(onCurve.x, 219) << "on the curve, not at its foot on the right edge";
    EXPECT_NEAR(tape->markInfo().xPoint, 220, 1e-9);
    EXPECT_NEAR(tape->markInfo().height, 220 - onCurve.x, 1e-9);
    const QRectF marks = tapeView->snapMarkPath().boundingRect();
    const Point foot = fixture.view->canvasGeometry().documentToDevice({220, onCurve.y});
    EXPECT_GE(marks.right(), foot.x - 1) << "a reference line reaches the base line";

    // With Shift the same point reads as lengths.
    sendToViewport(*fixture.view, QEvent::MouseMove, {200, 271}, Qt::NoButton, Qt::ShiftModifier);
    sendToViewport(*fixture.view, QEvent::MouseMove, {200, 270}, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(tape->tapeCursorState(), kTapeFoundOwnAxes);
    EXPECT_FALSE(tape->tapeCursorView().cursorTapeString().contains('%')) << tape->tapeCursorView().cursorTapeString().toStdString();

    fixture.view->cursorTracking().mouseExited();
    fixture.window->setToolPalette(nullptr);
}

} // namespace
} // namespace velloran::test
