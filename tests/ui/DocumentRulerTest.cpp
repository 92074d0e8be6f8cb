/*
 * Checks a drawing window's ruler from outside, through the widgets it lays beside the canvas, the
 * pixels it paints and the label objects it hands out. Every test builds its own
 * RulerWindowFixture, so zoom, scroll position, units and font changes do not leak from one test
 * to the next. Where a position matters, the expected value comes from the canvas geometry or the
 * scroll bar and not from the ruler itself. Several tests compare label objects by identity: the
 * same object means the ruler moved or restyled it, a different one means the labels were rebuilt.
 */
#include "canvas/CLVDocumentController.h"
#include "foundation/CLVUnits.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowShell.h"

#include "RulerWindowFixture.h"

#include <QFontDialog>
#include <QImage>
#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace velloran;

namespace {

TEST(DocumentRuler, TurnedOnOnceBesideTheCanvas)
{
    RulerWindowFixture fixture;
    ASSERT_NE(fixture.ruler, nullptr);
    ASSERT_TRUE(fixture.ruler->isRulerOn());
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    // The ruler is already on, so this call must change nothing. An equal pointer afterwards shows
    // that the strip was kept and not made anew.
    fixture.ruler->setRulerOn(true);
    EXPECT_EQ(fixture.ruler->horizRulerView(), horizontal);

    const QRect canvas = fixture.canvasWidget->geometry();
    EXPECT_EQ(horizontal->height(), 20);
    // QRect::bottom() is top + height - 1, so a strip at 0 of height 20 ends at row 19 and the
    // canvas has to start at row 20. The same holds for right() below.
    EXPECT_EQ(horizontal->geometry().bottom() + 1, canvas.top());
    EXPECT_EQ(fixture.ruler->vertRulerView()->width(), 18);
    EXPECT_EQ(fixture.ruler->vertRulerView()->geometry().right() + 1, canvas.left());
    // The stepper sits inside the 18 × 20 corner and offers the ten linear patterns.
    EXPECT_TRUE(fixture.ruler->cornerRulerView()->rect().contains(fixture.ruler->tickStepper()->geometry()));
    EXPECT_EQ(fixture.ruler->tickStepper()->maximum(), 9);

    // Turning the ruler off makes the accessors return null, so the pointer held in horizontal is
    // not used from here on.
    fixture.ruler->setRulerOn(false);
    EXPECT_EQ(fixture.ruler->horizRulerView(), nullptr);
    EXPECT_EQ(fixture.ruler->tickStepper(), nullptr);
    // The second call finds the views already gone. It has no expectation of its own; it just has
    // to return.
    fixture.ruler->setRulerOn(false);
}

TEST(DocumentRuler, MajorAndQuarterTicksStandAtTheirCanvasPixels)
{
    RulerWindowFixture fixture;
    for (double zoom : {100.0, 400.0}) {
        SCOPED_TRACE(zoom);
        fixture.controller->setZoomPercent(zoom);
        // The rulers are refreshed by hand after the zoom, so that the labels and the grabbed
        // image both belong to the new scale.
        fixture.ruler->refreshRulers();
        CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
        // Rows and columns of this image are used below as widget coordinates, which holds at a
        // device pixel ratio of 1.
        const QImage image = horizontal->grab().toImage();
        const double factor = zoom / 100;
        const auto labels = horizontal->rulerTextArray();
        // Labels 1 and 2 are read next, so the test stops here if there are fewer than three.
        ASSERT_GE(labels.size(), 3u);
        const RulerLabelSet::Label &label = labels[1];
        const double value = label->pointInDocUnits();
        // The distance between neighbouring major ticks in document units. With a distance of 40
        // at 400 %, the quarter tick stands 0.25 × 40 × 4 = 40 pixels right of its major tick.
        const double interval = labels[2]->pointInDocUnits() - value;
        // Where the canvas shows the document point (value, 0), in the ruler's pixels.
        const Point device = fixture.canvas->geometry().documentToDevice({value, 0});
        const int expected = qRound(device.x);
        EXPECT_NEAR(label->pointInNativeUnits(), device.x, 1.0);
        const int tickRow = image.height() - 6; // within the major tick, above the quarter ticks
        int found = -1;
        // One pixel of slack on either side allows for the ruler rounding its tick differently
        // from qRound.
        for (int x = expected - 1; x <= expected + 1 && found < 0; ++x)
            if (rulerPixelIsInk(image, x, tickRow))
                found = x;
        EXPECT_GE(found, 0) << "no major tick near " << expected;
        // Four pixels further on the row has to be blank, otherwise a strip painted solid would
        // pass for a tick.
        EXPECT_FALSE(rulerPixelIsInk(image, expected + 4, tickRow));
        // The quarter tick, 0.2 of the base height, near the bottom edge.
        const int quarter = qRound(device.x + 0.25 * interval * factor);
        bool quarterInk = false;
        for (int x = quarter - 1; x <= quarter + 1; ++x)
            quarterInk = quarterInk || rulerPixelIsInk(image, x, image.height() - 3);
        EXPECT_TRUE(quarterInk) << quarter;
        // The quarter tick has ink near the bottom edge but none in the row where the major tick
        // does, which proves that it is the shorter of the two.
        EXPECT_FALSE(rulerPixelIsInk(image, quarter, tickRow));
    }
}

TEST(DocumentRuler, TheStepperChangesThePatternInPlace)
{
    RulerWindowFixture fixture;
    fixture.ruler->tickStepperAction(kTickPatternTenths);
    EXPECT_EQ(fixture.ruler->rulerStyle().tickPattern().tickPatternStyle(), kTickPatternTenths);
    // The point is in the stepper's own coordinates. The click steps on from the tenths pattern
    // set above, so the expected pattern depends on that call having come first.
    QTest::mouseClick(fixture.ruler->tickStepper(), Qt::LeftButton, {}, QPoint(6, 3));
    EXPECT_EQ(fixture.ruler->rulerStyle().tickPattern().tickPatternStyle(), kTickPatternArchitectural);
}

TEST(DocumentRuler, ScrollingKeepsTheLabelObjects)
{
    RulerWindowFixture fixture;
    // Zooming in gives the scroll bar the range that the step of ten below needs.
    fixture.controller->setZoomPercent(400);
    fixture.ruler->refreshRulers();
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const auto before = horizontal->rulerTextArray();
    ASSERT_GE(before.size(), 3u);
    const RulerLabelSet::Label second = before[1];
    // Read before scrolling, because the same label object is moved in place and would give the
    // new offset afterwards.
    const double secondOffset = second->pointInNativeUnits();
    QScrollBar *bar = fixture.canvasWidget->horizontalScrollBar();
    const int from = bar->value();
    // Steps away from the near end of the bar: from 4 it goes to 14, from 50 back to 40.
    const int step = from > 10 ? -10 : 10;
    bar->setValue(from + step);
    // QScrollBar clamps values to its range, so this stops the test when the bar had no room for
    // the whole step.
    ASSERT_EQ(bar->value(), from + step);
    // The label of the same value is the same object, moved with the canvas.
    const auto after = horizontal->rulerTextArray();
    const auto kept = std::find(after.begin(), after.end(), second);
    ASSERT_NE(kept, after.end());
    // Labels move against the bar. With a step of -10, a label at 120 has to end at 130.
    EXPECT_DOUBLE_EQ((*kept)->pointInNativeUnits(), secondOffset - step);
    EXPECT_DOUBLE_EQ((*kept)->placedOffset(), secondOffset - step);
}

TEST(DocumentRuler, OnlyTheActiveLayersScaleChangeRebuildsTheLabels)
{
    RulerWindowFixture fixture;
    CLVLayer *active = fixture.document->activeLayer();
    CLVLayer other;
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const auto before = horizontal->rulerTextArray();
    ASSERT_FALSE(before.empty());
    postScaleChangedNotification(&other);
    // The lists compare equal when they hold the same label objects in the same order, so a scale
    // notice from a layer that is not the active one has rebuilt nothing.
    EXPECT_EQ(horizontal->rulerTextArray(), before);

    // The units are changed before the notice is posted, because the labels are rebuilt in answer
    // to the notice and have to find inches by then.
    active->clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsInches));
    postScaleChangedNotification(active);
    const auto after = horizontal->rulerTextArray();
    ASSERT_FALSE(after.empty());
    // The first new label is looked up among all the old ones, so a label that was kept but moved
    // to another place would also be noticed.
    EXPECT_EQ(std::find(before.begin(), before.end(), after.front()), before.end());
    EXPECT_TRUE(after.front()->text().contains(QLatin1Char('.')));
}

TEST(DocumentRuler, TheFontLabelChangesTheRulerFont)
{
    RulerWindowFixture fixture;
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    const auto labels = horizontal->rulerTextArray();
    ASSERT_GE(labels.size(), 2u);
    ASSERT_TRUE(labels[1]->isFontKey());
    const QRectF frame = horizontal->rulerTextFrame(*labels[1]);
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, frame.center().toPoint());
    EXPECT_TRUE(horizontal->fontKeySelected());
    ASSERT_NE(horizontal->fontDialog(), nullptr);
    QFont bigger = fixture.ruler->rulerStyle().rulerFont();
    bigger.setPointSizeF(15);
    // The dialog is never accepted: the ruler has to follow the dialog's current font as soon as
    // it changes.
    horizontal->fontDialog()->setCurrentFont(bigger);
    EXPECT_EQ(fixture.ruler->rulerStyle().rulerFont().pointSizeF(), 15);
    // The labels were fetched before the font changed, so this shows that existing label objects
    // take the new font, including one that was not clicked.
    EXPECT_EQ(labels[0]->font().pointSizeF(), 15);
    fixture.ruler->clearRulerStyleEditing();
    EXPECT_FALSE(horizontal->fontKeySelected());
}

TEST(DocumentRuler, OutsideTheMainWindowTheBackgroundIsBlended)
{
    RulerWindowFixture fixture;
    CLVHorizRulerView *horizontal = fixture.ruler->horizRulerView();
    // The active window is set through QApplication directly, so the test does not wait for a
    // window system to grant activation.
    QApplication::setActiveWindow(fixture.controller->window());
    ASSERT_TRUE(horizontal->isActiveWindow());
    EXPECT_EQ(horizontal->rulerBackgroundColor(), QColor(Qt::white));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(horizontal->isActiveWindow());
    const QColor window = rulerWindowColor();
    const QColor blended = horizontal->rulerBackgroundColor();
    // Each channel goes from white (1) towards the window colour by the blend fraction: a fraction
    // of 0.5 and a channel of 0.9 would give 1 + 0.5 × (0.9 - 1) = 0.95. The tolerance covers
    // rounding to 8 bits, where one step is about 0.004.
    EXPECT_NEAR(blended.redF(), 1 + kRulerInactiveBlend * (window.redF() - 1), 0.01);
    EXPECT_NEAR(blended.blueF(), 1 + kRulerInactiveBlend * (window.blueF() - 1), 0.01);
}

} // namespace
