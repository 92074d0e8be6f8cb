// The brushes palette's inspection view: where its marks and their handles sit, which presses
// they take, what a drag of each sends (the guides held apart, the Shift snaps, the y-scale
// travel) and, in the palette, a whole drag as one undo step.
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"

#include "../arrowspalette/ArrowPanelFixture.h"
#include "support/BrushTestBrushes.h"

#include "support/FakeLibraryPasteHost.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/roles/PathRole.h"
#include "platform/EventTracking.h"
#include "platform/ModifierFlags.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/panels/CLVPropertyDragView.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace velloran::test {
namespace {

// A band 100 wide and 20 high: in a view of 216 × 116 (room (8, 8, 200, 100)) it is scaled by 2
// and drawn over (8, 38, 200, 40).
CLVBrushPathsPtr bandSet()
{
    return brushPathSet({BezierPath::withRect(Rect(0, -10, 100, 20))}, brushPathStyle(Color::srgb(0, 0.5, 0)));
}

// What the view sends, and the marks handed back clamped as the palette's sync would.
struct RecordingHost : BrushInspectionHost {
    explicit RecordingHost(CLVBrushInspectionBezierView &v) : view(v) {}
    void markDragStarted() override { ++started; }
    void markDragEnded() override { ++ended; }
    void setStartBetweenFraction(double f) override { sent.push_back(f), view.setStartBetweenMark(f); }
    void setEndBetweenFraction(double f) override { sent.push_back(f), view.setEndBetweenMark(f); }
    void setPhaseFraction(double f) override { sent.push_back(f); }
    void setStartCycleFraction(double f) override { sent.push_back(f); }
    void setEndCycleFraction(double f) override { sent.push_back(f); }
    void setYSCaleCycleFraction(double f) override { sent.push_back(f); }
    CLVBrushInspectionBezierView &view;
    std::vector<double> sent;
    int started = 0;
    int ended = 0;
};

class InspectionView : public ::testing::Test {
protected:
    InspectionView()
    {
        view.resize(216, 116);
        view.setMarkDragHost(&host);
        view.addBrushPlaceholderPath(bandSet());
    }
    // A press at the point and the drags, as the user's one drag.
    bool drag(Point press, std::vector<Point> moves, std::uint64_t flags = 0)
    {
        if (!view.mouseDownAt(press))
            return false;
        for (const Point &p : moves)
            view.pressSessions().deliver({TrackedMouseEventType::LeftMouseDragged, p, flags, 0});
        view.pressSessions().deliver({TrackedMouseEventType::LeftMouseUp, moves.empty() ? press : moves.back(), flags, 0});
        return true;
    }
    static Point middle(const Rect &r) { return Point(r.midX(), r.midY()); }

    CLVBrushInspectionBezierView view;
    RecordingHost host{view};
};

TEST_F(InspectionView, TheSetIsFittedAndEachShownMarkHasItsHandleRectangle)
{
    EXPECT_EQ(view.workPathBounds(), Rect(8, 38, 200, 40));
    view.setBetweenMarks(0.3, 0.7);
    view.setPhaseMark(1.4);
    view.setStartCycleMark(0.25);
    view.setEndCycleMark(0.75);
    view.setYScaleCycleMark(7);
    view.layoutMarks();
    // Handles hang below an apex half the border above the room's bottom.
    EXPECT_EQ(view.startBetweenRect(), Rect(58, -6, 20, 20));
    EXPECT_EQ(view.endBetweenRect(), Rect(138, -6, 20, 20));
    // A phase beyond 1 is drawn, and kept, as 1: at 40 % of the room.
    EXPECT_EQ(view.phaseMark(), 1);
    EXPECT_EQ(view.phaseRect(), Rect(78, -6, 20, 20));
    EXPECT_EQ(view.startCycleRect(), Rect(48, 24, 20, 20));
    EXPECT_EQ(view.endCycleRect(), Rect(148, 24, 20, 20));
    // 7 is drawn as 5, at 90 % of the upper half; 0.1 as 0.2, at 90 % of the lower.
    EXPECT_EQ(view.yScaleCycleMark(), 5);
    EXPECT_EQ(view.yScaleCycleRect(), Rect(0, 93, 20, 20));
    view.setYScaleCycleMark(0.1);
    view.layoutMarks();
    EXPECT_EQ(view.yScaleCycleMark(), 0.2);
    EXPECT_EQ(view.yScaleCycleRect(), Rect(0, 3, 20, 20));
    // The start cycle point rides on the outline, its end where the outline comes back to that height.
    EXPECT_EQ(view.startCyclePoint().x, 58);
    EXPECT_EQ(view.endCyclePoint().y, view.startCyclePoint().y);
}

TEST_F(InspectionView, GuidesTooNearTheEndShowNoHandlesAndAMissGoesToTheBase)
{
    view.setBetweenMarks(0.005, 0.7);
    view.clearPhaseMark();
    view.layoutMarks();
    EXPECT_EQ(view.startBetweenRect(), Rect());
    EXPECT_EQ(view.endBetweenRect(), Rect());
    EXPECT_FALSE(drag(Point(148, 4), {Point(160, 4)}));
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.started, 0);
    // Nothing inspected: no press is taken.
    view.addBrushPlaceholderPath(nullptr);
    view.setBetweenMarks(0.3, 0.7);
    EXPECT_FALSE(drag(Point(68, 4), {Point(80, 4)}));
}

TEST_F(InspectionView, ADraggedGuideIsSentOnlyWhileHeldApartFromTheOther)
{
    view.setBetweenMarks(0.3, 0.7);
    view.layoutMarks();
    const Point at = middle(view.startBetweenRect());
    // 20 points of 200 is 0.1; a move of 0.1 point or less is no move; within 0.05 of the end
    // guide nothing is sent.
    ASSERT_TRUE(drag(at, {Point(at.x + 20, at.y), Point(at.x + 20.05, at.y), Point(at.x + 72, at.y)}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_DOUBLE_EQ(host.sent[0], 0.4);
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.ended, 1);
    host.sent.clear();
    view.setBetweenMarks(0.3, 0.7);
    view.layoutMarks();
    const Point end = middle(view.endBetweenRect());
    ASSERT_TRUE(drag(end, {Point(end.x + 40, end.y), Point(end.x - 75, end.y)}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_DOUBLE_EQ(host.sent[0], 0.9);
}

TEST_F(InspectionView, ThePhaseTravelsOverFortyPercentOfTheRoom)
{
    view.setPhaseMark(0.5);
    view.layoutMarks();
    const Point at = middle(view.phaseRect());
    ASSERT_TRUE(drag(at, {Point(at.x + 8, at.y)}));
    EXPECT_EQ(host.sent, (std::vector<double>{0.6}));
}

TEST_F(InspectionView, ShiftSnapsTheStartCycleToEighthsAndTheYScaleToItsTable)
{
    view.setStartCycleMark(0.3);
    view.setEndCycleMark(0.8);
    view.setYScaleCycleMark(1);
    view.layoutMarks();
    const Point start = middle(view.startCycleRect());
    ASSERT_TRUE(drag(start, {Point(start.x + 3, start.y), Point(start.x + 17, start.y), Point(start.x - 31, start.y)},
                     kShiftKeyModifierFlag));
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent, (std::vector<double>{0.25, 0.375, 0.125}));
    host.sent.clear();
    // From 1 (the middle) down by 15.75 points of the 40-point unit is 0.3: Shift gives 0.25.
    const Point scale = middle(view.yScaleCycleRect());
    ASSERT_TRUE(drag(scale, {Point(scale.x, scale.y - 15.75)}, kShiftKeyModifierFlag));
    ASSERT_TRUE(drag(scale, {Point(scale.x, scale.y - 15.75)}));
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], 0.25);
    EXPECT_NEAR(host.sent[1], 0.3, 1e-9);
}

// The window's own mouse, read in the widget's y-down coordinates, drives the marks y up: the
// press finds the start cycle handle below the middle, and a move up raises the y scale.
TEST_F(InspectionView, TheWindowsMouseIsReadYUp)
{
    view.setStartCycleMark(0.3);
    view.setEndCycleMark(0.8);
    view.setYScaleCycleMark(1);
    view.layoutMarks();
    const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    };
    const auto dragBy = [&](const Rect &handle, QPointF by) {
        const QPointF press(handle.midX(), view.height() - handle.midY());
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        send(QEvent::MouseMove, press + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, press + by, Qt::NoButton);
    };
    dragBy(view.startCycleRect(), QPointF(20, 0));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_NEAR(host.sent[0], 0.4, 1e-9);
    dragBy(view.yScaleCycleRect(), QPointF(0, -16));
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_NEAR(host.sent[1], 1 + 0.4 * 4 / 0.45, 1e-9);
}

TEST(InspectionYScale, PositionsAndSnapsFollowTheTable)
{
    struct Case {
        double scale;
        double position;
    };
    for (const Case c : {Case{1, 0.5}, Case{5, 0.95}, Case{0.2, 0.05}, Case{3, 0.725}, Case{0.6, 0.275}}) {
        EXPECT_NEAR(yScaleCyclePosition(c.scale), c.position, 1e-12) << c.scale;
        EXPECT_NEAR(yScaleCycleFromPosition(c.position), c.scale, 1e-12) << c.scale;
    }
    struct Snap {
        double scale;
        double snapped;
    };
    for (const Snap s : {Snap{4.6, 5}, Snap{4.5, 4}, Snap{2.6, 3}, Snap{1.6, 2}, Snap{0.9, 1}, Snap{0.7, 0.75}, Snap{0.36, 0.5},
                         Snap{0.3, 0.25}, Snap{0.23, 0.2}, Snap{-1, 0.2}})
        EXPECT_EQ(snappedYScaleCycle(s.scale), s.snapped) << s.scale;
    for (const Snap s : {Snap{0.374, 0.25}, Snap{0.375, 0.375}, Snap{0.999, 0.875}, Snap{-0.1, 0}})
        EXPECT_EQ(snappedCycleFraction(s.scale), s.snapped) << s.scale;
}

TEST_F(InspectionView, WithNoSetOnlyTheFrameIsDrawn)
{
    view.addBrushPlaceholderPath(nullptr);
    view.setBetweenMarks(0.3, 0.7);
    const QImage empty = view.grab().toImage();
    view.addBrushPlaceholderPath(bandSet());
    const QImage drawn = view.grab().toImage();
    // The middle of the view: background without a set, the green band with one.
    const QPoint middle(empty.width() / 2, empty.height() / 2);
    EXPECT_EQ(empty.pixelColor(middle), empty.pixelColor(QPoint(empty.width() / 4, empty.height() / 4)));
    // Above the axis, inside the band.
    const QColor band = drawn.pixelColor(QPoint(drawn.width() / 3, drawn.height() / 2 - 10));
    EXPECT_GT(band.green(), 100);
    EXPECT_LT(band.red(), 60);
}

// The palette: a drag of a guide over a selected path is one "Change Brush" step, whose undo
// gives the path its brush back; the guide sent is clamped by the palette.
class InspectionInPalette : public PaletteOverDrawing<CLVBrushesPanel, CLVBrush> {
protected:
    InspectionInPalette() : PaletteOverDrawing<CLVBrushesPanel, CLVBrush>(kBrushDefaultsKey, &setUserDefault<CLVBrush>)
    {
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    // The palette's drags end here, their data kept.
    CLVPanelServices paletteServices() override
    {
        CLVPanelServices services;
        services.drags = [this](QDrag &drag) {
            dragged = pasteboardData(*drag.mimeData(), kBrushPasteboardType);
            return PaletteDragOutcome{};
        };
        return services;
    }
    QTemporaryDir data;
    QTemporaryDir config;
    QByteArray dragged;
};

TEST_F(InspectionInPalette, AGuideDragIsOneChangeBrushStep)
{
    const auto path = addPath(nullptr);
    CLVMutableBrush stretch(*brushLaying(BrushType::StretchBetween, bandSet()));
    stretch.setStartGuideFraction(0.3);
    stretch.setEndGuideFraction(0.7);
    path->setBrush(stretch.brush());
    const std::shared_ptr<const CLVBrush> before = path->brush();
    select({path});
    palette->syncPanel();
    CLVBrushInspectionBezierView *inspection = palette->brushBezierView();
    inspection->layoutMarks();
    const Rect handle = inspection->startBetweenRect();
    ASSERT_GT(handle.width(), 0);
    const Point at(handle.midX(), handle.midY());
    const double unit = inspection->workPathBounds().width();
    ASSERT_TRUE(inspection->mouseDownAt(at));
    for (const TrackedMouseEvent &event : {TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, Point(at.x + 0.1 * unit, at.y), 0, 0},
                                           TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, Point(at.x + 0.2 * unit, at.y), 0, 0},
                                           TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, Point(at.x + 0.2 * unit, at.y), 0, 0}})
        inspection->pressSessions().deliver(event);
    EXPECT_NEAR(path->brush()->startGuideFraction(), 0.5, 1e-9);
    // The view shows the guide the palette kept.
    EXPECT_NEAR(inspection->startBetweenMark(), 0.5, 1e-9);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Brush"));
    undo().undo();
    EXPECT_EQ(path->brush(), before);
    EXPECT_FALSE(undo().canUndo());
}

// With no window-shade icon the fine scale takes the corner and the drag icon sits left of it;
// the icon drags the shown brush, which a library keeps as a brushed path.
TEST_F(InspectionInPalette, TheDragIconCarriesTheShownBrushToALibrary)
{
    QWidget *window = palette->window();
    EXPECT_EQ(palette->rollupView(), nullptr);
    EXPECT_TRUE(palette->rollupInstalled());
    auto *fineScale = dynamic_cast<QWidget *>(palette->fineScaleView());
    CLVPropertyDragView *icon = palette->propertyDragView();
    ASSERT_TRUE(fineScale && icon);
    // A point from the right edge, the drag icon just left of it; both follow a resize.
    const auto expectCornerIcons = [&] {
        EXPECT_EQ(fineScale->geometry(), QRect(QPoint(window->width() - fineScale->width() - 1, 0), fineScale->size()));
        EXPECT_EQ(icon->geometry(), QRect(QPoint(fineScale->x() - icon->width(), 0), icon->size()));
    };
    expectCornerIcons();
    window->resize(window->width() + 40, window->height());
    QCoreApplication::sendPostedEvents();
    expectCornerIcons();

    const auto path = addPath(nullptr);
    path->setBrush(brushLaying(BrushType::Interval, bandSet()));
    select({path});
    palette->syncPanel();
    const QPoint start(icon->width() / 2, icon->height() / 2);
    for (const auto &[type, at] : {std::pair{QEvent::MouseButtonPress, start}, std::pair{QEvent::MouseMove, start + QPoint(8, 0)}}) {
        QMouseEvent event(type, QPointF(at), icon->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &event);
    }
    ASSERT_FALSE(dragged.isEmpty());
    FakeLibraryPasteHost library;
    ASSERT_TRUE(pasteAttributeWithData(library, LibraryAttributeKind::Brush, dragged, kNotFound));
    const auto element = library.library.libCollectionElement().libElementAtIndex(0);
    ASSERT_TRUE(element && element->graphicElement());
    const PathRole *kept = element->graphicElement()->role<PathRole>();
    ASSERT_TRUE(kept && kept->brush());
    EXPECT_TRUE(kept->brush()->targetMatches(*path->brush()));
}

} // namespace
} // namespace velloran::test
