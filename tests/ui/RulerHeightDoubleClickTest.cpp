// A double click high on the canvas brings back the hidden attribute bar; with the rulers shown,
// the band it answers in is as tall as the window's own horizontal ruler.
#include "RulerWindowFixture.h"

#include "support/widgets/ViewportGesture.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The two presses are stamped at `timestamp` and a millisecond later: a double click whatever
// the machine's speed, and a new series when stamped past the double-click interval.
bool doubleClickAtDocumentPoint(const CanvasContext &canvas, Point point, quint64 timestamp)
{
    const Point device = canvas.geometry().documentToDevice(point);
    const QPointF at{device.x, device.y};
    const auto click = [&](quint64 stamp) {
        return test::runViewportGesture(canvas.eventWidget(), nullptr, at, {}, Qt::NoModifier, stamp);
    };
    return click(timestamp) && click(timestamp + 1);
}

TEST(RulerHeightDoubleClick, theAttributeBarBandFollowsTheWindowsRulerHeight)
{
    RulerWindowFixture fixture;
    ASSERT_NE(fixture.ruler, nullptr);
    ASSERT_NE(fixture.controller->windowParts(), nullptr);
    const HorizontalRulerHeightRole *role = fixture.controller->windowParts()->horizontalRulerHeightRole();
    ASSERT_NE(role, nullptr);
    EXPECT_NE(fixture.controller->windowParts()->drawingSettingsWindow(), nullptr);
    EXPECT_EQ(role->horizontalRulerHeight(), 20); // the factory style's
    // A taller ruler: the band is 24 + 14 = 38 high, 4 more than the factory style's.
    fixture.ruler->rulerStyle().setHeightHorizontalRuler(24);
    fixture.ruler->refreshRulers();
    EXPECT_EQ(role->horizontalRulerHeight(), 24);

    fixture.canvasWidget->verticalScrollBar()->setValue(fixture.canvasWidget->verticalScrollBar()->minimum());
    fixture.canvasWidget->horizontalScrollBar()->setValue(fixture.canvasWidget->horizontalScrollBar()->minimum());
    const auto barShown = [&fixture] { return fixture.document->pagesSpec().displayAttributesBar(); };
    CLVPagesSpec hidden = fixture.document->pagesSpec();
    hidden.setDisplayAttributesBar(false);
    fixture.document->setPagesSpec(hidden);

    // Below the band: an ordinary double click on empty canvas.
    const quint64 start = 1000;
    ASSERT_TRUE(doubleClickAtDocumentPoint(*fixture.canvas, {200, 38.5}, start));
    EXPECT_FALSE(barShown());
    // Inside the taller ruler's band, past the factory ruler's; its presses start a new series.
    const auto later = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 100;
    ASSERT_TRUE(doubleClickAtDocumentPoint(*fixture.canvas, {200, 36}, start + later));
    EXPECT_TRUE(barShown());
}

} // namespace
} // namespace velloran
